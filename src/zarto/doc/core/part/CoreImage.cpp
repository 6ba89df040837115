/*
 * Places a picture on the page, optionally cut to the shape of a clip part, and derives the
 * package entry names it is stored under. Those names are built from the part's identifier, so
 * zrtNew checks an identifier that was read before adopting it. The clip part is held beside the
 * image with the image as its parent; clipPart, postSerialize and cloning each set that link
 * again.
 */
#include "zarto/doc/core/part/CoreImage.h"

#include "zarto/doc/core/part/Path.h"
#include "zarto/io/zrt/AbsZrtWriter.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/LogEntry.h"

namespace zarto::doc::core {

namespace {
bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

// Yields folder, slash, name and extension; for the name "a1" and ".png" the result ends in
// "/a1.png".
std::string entryName(std::string_view name, std::string_view extension) {
    std::string s(CoreImage::kFolder);
    s += "/";
    s += name;
    s += extension;
    return s;
}
}  // namespace

bool CoreImage::isSafeFileName(std::string_view name) {
    if (name.empty() || name.size() > 200) return false;
    for (char c : name)
        if (!isNameChar(c)) return false;
    // Single dots pass but a double one does not: "a.b" is accepted, "a..b" refused. Slashes
    // already failed the character test.
    return name.find("..") == std::string_view::npos;
}

Ref<CoreImage> CoreImage::brandNew(Ref<AbsToolkitImage> image, double x, double y, double w, double h) {
    auto part = makeRef<CoreImage>();
    part->setUUID();
    part->image_ = std::move(image);
    // The size is turned into a far corner: x 10 with width 30 gives x2 40.
    part->boundary(makeRef<RectBoundary>(part.get(), x, y, x + w, y + h));
    return part;
}

Ref<CoreImage> CoreImage::zrtNew(Ref<AbsToolkitImage> image, const std::string& identifier) {
    auto part = makeRef<CoreImage>();
    part->image_ = std::move(image);
    if (isSafeFileName(identifier)) {
        part->uuid(identifier);
    } else {
        // The identifier becomes an entry name of the package written next.
        part->setUUID();
        sys::util::AbsLogger::logUserAndFile(
            sys::util::LogEntry(std::string("W124"), std::string("Warning: Unsafe image identifier in ZRT file")));
    }
    return part;
}

std::string CoreImage::fileNameBackslash(std::string_view name) { return entryName(name, ".png"); }

std::string CoreImage::fileNamePNG() const { return entryName(uuid(), ".png"); }
std::string CoreImage::fileNameJPG() const { return entryName(uuid(), ".jpg"); }

void CoreImage::clipPart(Ref<Part> clip) {
    // The old clip part may live on through other references, so it must not keep pointing at this
    // image.
    if (clip_) clip_->parent(nullptr);
    clip_ = std::move(clip);
    // The clip part reaches its line values (and so its inside) through the image.
    if (clip_) clip_->parent(this);
}

void CoreImage::paintSelf(sys::central::AbsGraphicContext& gc, const RectDouble&) {
    if (!image_) return;
    const RectDouble r = boundary().rectOuterNormDispStacked(gc.tran(), gc.stack());
    if (!clip_) {
        gc.drawImage(*image_, r);
        return;
    }
    // A path clips by its own outline, while another kind of part clips by its inner rectangle.
    // Either branch pushes exactly one clip, which the single popClip after drawing takes off
    // again.
    if (auto* path = dynamic_cast<Path*>(clip_.get())) {
        gc.startNewPath();
        path->pathBoundary().appendSegments(gc);
        gc.pushClipPath(shortName());
    } else {
        gc.pushClip(shortName(), clip_->boundary().rectInnerNormDispStacked(gc.tran(), gc.stack()));
    }
    gc.drawImage(*image_, r);
    gc.popClip();
}

void CoreImage::writeZRT(io::zrt::AbsZrtWriter& writer) {
    writer.writeImage(*this);
    DocComposite::writeZRT(writer);
}

void CoreImage::preSerlialize() {
    if (image_) image_->preSerlialize();
    DocComposite::preSerlialize();
}

void CoreImage::postSerialize() {
    SinglePart::postSerialize();
    if (image_) image_->postSerialize();
    if (clip_) {
        clip_->parent(this);
        clip_->postSerialize();
    }
}

void CoreImage::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const CoreImage*>(&source);
    if (!src) throw sys::util::TypeError("CoreImage::setCloneValues");
    SinglePart::setCloneValues(source);
    uuid(src->uuid());
    image_ = src->image_;
    // The picture is shared with the source, but the clip part is cloned because it has only one
    // parent link; sharing it would detach it from the source image.
    clipPart(src->clip_ ? cloneOf(*src->clip_) : nullptr);
}

}  // namespace zarto::doc::core

#pragma once
// The image part: a picture placed on a page, perhaps shown only inside a
// clip part (a rectangle or a path). Its identifier also names the
// picture's file inside the package, so it must be safe as a file name.
#include <string>
#include <string_view>

#include "zarto/doc/core/part/AbsToolkitImage.h"
#include "zarto/doc/core/part/SinglePart.h"

namespace zarto::doc::core {

class CoreImage : public SinglePart {
public:
    static constexpr std::string_view kFolder = "images";

    CoreImage() = default;
    // A pasted picture over (x, y)-(x + w, y + h) with a new identifier; no
    // style and no clip part.
    static Ref<CoreImage> brandNew(Ref<AbsToolkitImage> image, double x, double y, double w, double h);
    // For the document readers: the picture and the stored identifier. An
    // identifier that is no safe file name is replaced by a new one, and
    // the replacement is reported (W124).
    static Ref<CoreImage> zrtNew(Ref<AbsToolkitImage> image, const std::string& identifier);
    // "images/" + name + ".png": the entry a reader opens for an image element.
    static std::string fileNameBackslash(std::string_view name);
    // Letters, digits, ".", "_" and "-" only, without "..", and not empty
    // nor longer than 200 characters.
    static bool isSafeFileName(std::string_view name);

    AbsToolkitImage* image() const { return image_.get(); }
    void image(Ref<AbsToolkitImage> image) { image_ = std::move(image); }
    // The part whose area limits what is shown of the picture, or none.
    Part* clipPart() const { return clip_.get(); }
    void clipPart(Ref<Part> clip);

    std::string fileName() const { return fileNamePNG(); }
    std::string fileNamePNG() const;
    std::string fileNameJPG() const;
    std::string fileNameJpgOrPng(bool jpeg) const { return jpeg ? fileNameJPG() : fileNamePNG(); }

    std::string_view idPrefix() const override { return "image"; }
    std::string_view shortName() const override { return "Image"; }
    bool shouldPreserveAspect() const override { return true; }
    // The picture scaled into the display rectangle, clipped to the clip
    // part's inside (a path clips by the even-odd rule).
    void paintSelf(sys::central::AbsGraphicContext& gc, const RectDouble& clip) override;
    void writeZRT(io::zrt::AbsZrtWriter& writer) override;
    void preSerlialize() override;
    // A new identifier, then the picture rebuilt.
    void postSerialize() override;
    Ref<CoreComponent> newClone() const override { return makeRef<CoreImage>(); }
    // The identifier and the picture are shared with the source; the clip
    // part is copied.
    void setCloneValues(const CoreComponent& source) override;

private:
    Ref<AbsToolkitImage> image_;
    Ref<Part> clip_;
};

}  // namespace zarto::doc::core

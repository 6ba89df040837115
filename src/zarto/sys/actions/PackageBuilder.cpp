/*
 * Makes, reads, saves and exports packages. Saves and exports share writeReplacing: a format
 * writer fills a temporary file, runSteps tells whether every stage succeeded, and only then does
 * that file take the target's name. The builder's file description, new flag and undo history
 * change only after that has worked. Reading from memory uses the same path as reading from a
 * file, with the bytes reachable through bytesToRead for that time.
 */
#include "zarto/sys/actions/PackageBuilder.h"

#include <filesystem>
#include <new>
#include <system_error>

#include "zarto/op/core/OperationsManager.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/FileCalls.h"
#include "zarto/sys/util/LogEntry.h"
#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/Uuid.h"
#include "zarto/sys/util/ZrtFileSystem.h"

namespace zarto::sys::actions {

using doc::core::makeRef;
using doc::core::Ref;
using util::FileDesc;

namespace {

Ref<FileDesc> copyOf(const FileDesc& d) { return makeRef<FileDesc>(d.dir(), d.name(), d.ext()); }

void report(const char* code, const char* message) { util::AbsLogger::logUserAndFile(util::LogEntry(code, message)); }

// The result is ignored on purpose: when the writer failed early there may be no file to remove.
void removeQuietly(const std::string& path) { util::FileCalls::current().unlink(path.c_str()); }

// Open, visit, save, close; close follows every open. True only when every step succeeded.
template <class Visit>
bool runSteps(io::zrt::AbsZrtWriter& writer, Visit&& visit) {
    if (!writer.openZipFile()) {
        writer.closeZipFile();
        return false;
    }
    visit(writer);
    // Fonts come after the visit and are skipped when the visit left the writer failed.
    const bool written = !writer.failed() && writer.saveFontsToZipFile();
    // Kept in a variable of its own: written as one && expression, the close would be skipped
    // whenever the writing had failed.
    const bool closed = writer.closeZipFile();
    return written && closed;
}

}  // namespace

PackageBuilder::PackageBuilder(Ref<FileDesc> fileDesc, std::shared_ptr<central::AbsToolkitFactory> factory,
                               io::zrt::ZrtFormat& format)
    : fileDesc_(std::move(fileDesc)), factory_(std::move(factory)), format_(&format) {}

Ref<PackageBuilder> PackageBuilder::newPackageBuilder(bool createdNew,
                                                      std::shared_ptr<central::AbsToolkitFactory> factory,
                                                      io::zrt::ZrtFormat& format) {
    auto desc =
        makeRef<FileDesc>(util::ZrtFileSystem::newPackageFolder(), std::string(util::ZrtFileSystem::newPackageName),
                          std::string(util::ZrtFileSystem::docExtension));
    auto builder = makeRef<PackageBuilder>(std::move(desc), std::move(factory), format);
    // The factory parameter was moved into the builder above and is empty by now, hence the
    // member. The caller must pass a factory, as it is dereferenced here.
    builder->package_ = doc::core::CorePackage::newPackage(*builder->factory_);
    builder->new_ = true;
    builder->createdNew_ = createdNew;
    return builder;
}

PackageBuilder& PackageBuilder::buildPackageFromZRT() {
    // Dropped before anything can fail, so that a failed read never leaves the previous package in
    // place.
    package_ = nullptr;
    if (!fileDesc_ || !factory_) {  // a clone: nothing to read
        report("E011", "Build ZRT package exception");
        return *this;
    }
    try {
        auto reader = format_->newVersionReader(*this);
        // Built into a local first: package_ is set only once the reader has returned. A reader
        // that answers none without throwing leaves the package absent, and no E011 is added.
        Ref<doc::core::CorePackage> package = reader->buildPackage(*factory_);
        package_ = std::move(package);
        fileDesc_ = copyOf(*fileDesc_);
        new_ = false;
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, so that running out of memory reaches
        // the caller instead of being reported as an unreadable file.
        throw;
    } catch (const std::exception&) {
        package_ = nullptr;
        report("E011", "Build ZRT package exception");
    }
    return *this;
}

PackageBuilder& PackageBuilder::buildPackageFromBytes(std::string_view bytes) {
    // Clears the pointer on every way out, a rethrown bad_alloc included. It points at this call's
    // own parameter and would dangle after the return.
    struct Reading {
        const std::string_view*& slot;
        ~Reading() { slot = nullptr; }
    } reading{bytesToRead_};
    bytesToRead_ = &bytes;
    return buildPackageFromZRT();
}

bool PackageBuilder::writeReplacing(const FileDesc& target, util::FunctionRef<bool(const FileDesc&)> write) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A link is kept: the file it points to is the one replaced.
    fs::path replaced(target.fullPath());
    if (fs::is_symlink(replaced, ec)) {
        // This fails for a link whose target does not exist; the path then stays as given and the
        // rename replaces the link itself.
        const fs::path resolved = fs::canonical(replaced, ec);
        if (!ec) replaced = resolved;
    }
    // Same folder, so the rename never crosses file systems and replaces the
    // old file in one step: at every moment the old or the new file is there.
    const std::string folder = replaced.parent_path().string();
    // A bare file name has an empty parent path, so the target's own dir is used instead. The
    // random name keeps the temporary file from colliding with a file already in the folder.
    const FileDesc temp(folder.empty() ? target.dir() : std::optional<std::string>(folder), util::Uuid::random(),
                        target.ext());
    const std::string tempPath = temp.fullPath();
    bool ok = false;
    try {
        ok = write(temp);
    } catch (...) {
        // A throwing writer must not leave its half-written file behind; the exception itself
        // still goes to the caller.
        removeQuietly(tempPath);
        throw;
    }
    if (ok) {
        // The new file keeps the old one's permissions, and is on the disk
        // before it takes the old one's name.
        util::FileCalls& calls = util::FileCalls::current();
        // For a target that does not exist yet there are no permissions to copy, and the new file
        // keeps those it was created with. The result of chmod is not checked, so failing to copy
        // them does not stop the save.
        const fs::file_status old = fs::status(replaced, ec);
        if (!ec && fs::exists(old)) calls.chmod(tempPath.c_str(), static_cast<mode_t>(old.permissions()));
        ok = util::FileCalls::syncFile(tempPath);
        if (ok) ok = calls.rename(tempPath.c_str(), replaced.c_str()) == 0;
        // Reports only a failed sync or rename; a false answer from write arrives here without a
        // message of its own.
        if (!ok) report("E043", "Close ZRT file exception");
    }
    if (!ok) removeQuietly(tempPath);
    return ok;
}

bool PackageBuilder::writePackage(const FileDesc& target) {
    return writeReplacing(target, [this](const FileDesc& temp) {
        // The writer gets the package's present file as well as the temporary one. fileDesc_ must
        // therefore still name the old file here, and saveToFileZip changes it only afterwards.
        auto writer = format_->newWriter(*this, *fileDesc_, temp, false, 0.0f);
        return runSteps(*writer, [this](io::zrt::AbsZrtWriter& w) { package_->writeZRT(w); });
    });
}

void PackageBuilder::saved() {
    new_ = false;
    if (operations_ != nullptr) operations_->discardHistory();
}

bool PackageBuilder::saveToFileZip(const FileDesc& target) {
    if (!package_ || !writePackage(target)) return false;
    // A copy, so the builder does not depend on the caller's object, and passing the builder's own
    // description works as well.
    fileDesc_ = copyOf(target);
    saved();
    return true;
}

bool PackageBuilder::saveCurrentToFileZip() {
    // package_ is only ever set on a builder that has a file description, so testing it also
    // covers the dereference.
    if (!package_ || !writePackage(*fileDesc_)) return false;
    saved();
    return true;
}

std::string PackageBuilder::buildExportFileName(const doc::core::CoreBook& book, std::string_view formatWord,
                                                float jpegQuality) {
    // A book's name comes from a document: it must never reach another
    // folder or make a name the file system treats specially.
    std::string name = book.name();
    for (char& c : name) {
        // Compared as unsigned: where char is signed, the bytes of a UTF-8 letter such as é would
        // be negative, pass the test for below 32 and turn into underscores.
        const auto b = static_cast<unsigned char>(c);
        if (b < 32 || b == 127 || c == ' ' || c == '/' || c == '\\') c = '_';
    }
    // The loop leaves dots alone, so these two names are caught here: "." becomes "_" and ".."
    // becomes "__".
    if (name == "." || name == "..") name.assign(name.size(), '_');
    name.push_back('-');
    name.append(util::NumberText::shortestFloat(jpegQuality));
    name.push_back('-');
    name.append(formatWord);
    return name;
}

bool PackageBuilder::exportBook(doc::core::CoreBook& book, PackageBuilder& builder, bool jpegImages, float jpegQuality,
                                bool mobi) {
    if (!builder.fileDesc_) return false;
    const std::string_view word = mobi ? util::ZrtFileSystem::kf8Suffix : util::ZrtFileSystem::epubSuffix;
    const std::string_view ext = mobi ? util::ZrtFileSystem::kf8Extension : util::ZrtFileSystem::epubExtension;
    const FileDesc target(builder.fileDesc().dir(), buildExportFileName(book, word, jpegQuality), std::string(ext));
    io::zrt::ZrtFormat& format = *builder.format_;
    // Like a save: an e-book of that name is replaced only by a complete one.
    return builder.writeReplacing(target, [&](const FileDesc& temp) {
        auto writer = mobi ? format.newMobiWriter(book, builder, jpegImages, jpegQuality, temp, builder.fileDesc())
                           : format.newEPUB3Writer(book, builder, jpegImages, jpegQuality, temp, builder.fileDesc());
        // Has to be set before runSteps, which is where the fonts are saved.
        writer->embedFonts = true;
        return runSteps(*writer, [&book](io::zrt::AbsZrtWriter& w) { book.writeZRT(w); });
    });
}

bool PackageBuilder::saveCurrentBookAsEpub(doc::core::CoreBook& book, PackageBuilder& builder, bool jpegImages,
                                           float jpegQuality) {
    return exportBook(book, builder, jpegImages, jpegQuality, false);
}

bool PackageBuilder::saveCurrentBookAsMobi(doc::core::CoreBook& book, PackageBuilder& builder, bool jpegImages,
                                           float jpegQuality) {
    return exportBook(book, builder, jpegImages, jpegQuality, true);
}

void PackageBuilder::printMid(util::TabbedStream& s) const {
    s.write("[");
    if (fileDesc_) s.write(fileDesc_->name());
    s.write("]");
}

Ref<doc::core::CoreComponent> PackageBuilder::newClone() const { return makeRef<PackageBuilder>(); }

}  // namespace zarto::sys::actions

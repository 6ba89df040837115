#pragma once
// The companion of one open package: the package, the file it was read from
// or is saved to, and the toolkit factory. It makes new packages, reads them
// from files, saves them safely and exports books.
#include <memory>
#include <string>
#include <string_view>

#include "zarto/Forward.h"
#include "zarto/doc/core/object/CoreComponent.h"
#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/io/zrt/ZrtFormat.h"
#include "zarto/sys/central/AbsToolkitFactory.h"
#include "zarto/sys/util/FileDesc.h"
#include "zarto/sys/util/FunctionRef.h"

namespace zarto::sys::actions {

class PackageBuilder : public doc::core::CoreComponent {
public:
    // For opening a file: no package yet, neither flag set.
    PackageBuilder(doc::core::Ref<util::FileDesc> fileDesc, std::shared_ptr<central::AbsToolkitFactory> factory,
                   io::zrt::ZrtFormat& format = io::zrt::ZrtFormat::standard());

    // A brand-new package (one book "New Book" with one page), marked new,
    // in the default file "New Package.zrt" of the new-packages folder.
    static doc::core::Ref<PackageBuilder> newPackageBuilder(
        bool createdNew, std::shared_ptr<central::AbsToolkitFactory> factory,
        io::zrt::ZrtFormat& format = io::zrt::ZrtFormat::standard());

    // Reads the described file; afterwards the package is absent when the
    // read failed (the reader reported why; what escaped it is "E011").
    PackageBuilder& buildPackageFromZRT();
    // The same over a package file held in memory (the bytes are read, never
    // kept); the described file is not touched.
    PackageBuilder& buildPackageFromBytes(std::string_view bytes);
    // While buildPackageFromBytes reads: the bytes; else none.
    const std::string_view* bytesToRead() const { return bytesToRead_; }

    // Writes the package into the file, replacing it only once the new file
    // is complete. On success the builder names that file, the package is no
    // longer new and its undo history is gone; on failure nothing changed,
    // on disk or here, and no temporary file is left. Answers success.
    bool saveToFileZip(const util::FileDesc& target);
    // The same over the package's own file.
    bool saveCurrentToFileZip();

    // The book's name made safe as a file name, "-", the quality, "-", the word.
    static std::string buildExportFileName(const doc::core::CoreBook& book, std::string_view formatWord,
                                           float jpegQuality);
    // Write the book as an e-book beside the package's file; answer success.
    static bool saveCurrentBookAsEpub(doc::core::CoreBook& book, PackageBuilder& builder, bool jpegImages,
                                      float jpegQuality);
    static bool saveCurrentBookAsMobi(doc::core::CoreBook& book, PackageBuilder& builder, bool jpegImages,
                                      float jpegQuality);

    bool isNew() const { return new_; }
    bool isCreatedNew() const { return createdNew_; }
    // Every builder but a clone has a file description.
    const util::FileDesc& fileDesc() const { return *fileDesc_; }
    doc::core::CorePackage* package() const { return package_.get(); }
    central::AbsToolkitFactory* factory() const { return factory_.get(); }
    // The undo stack a successful save empties; its package panel sets and clears it.
    void operationsManager(op::core::OperationsManager* manager) { operations_ = manager; }

    void printMid(util::TabbedStream& s) const override;
    // An empty builder: no package, no file.
    doc::core::Ref<doc::core::CoreComponent> newClone() const override;

    // The empty builder of a clone.
    PackageBuilder() = default;

private:
    // Writes through a temporary file in the target's folder, renamed over
    // the target once every step of `write` (given the temporary file)
    // succeeded; otherwise the target stays as it was.
    bool writeReplacing(const util::FileDesc& target, util::FunctionRef<bool(const util::FileDesc&)> write);
    bool writePackage(const util::FileDesc& target);
    void saved();
    static bool exportBook(doc::core::CoreBook& book, PackageBuilder& builder, bool jpegImages, float jpegQuality,
                           bool mobi);

    bool new_ = false;
    bool createdNew_ = false;
    doc::core::Ref<util::FileDesc> fileDesc_;
    doc::core::Ref<doc::core::CorePackage> package_;
    std::shared_ptr<central::AbsToolkitFactory> factory_;
    io::zrt::ZrtFormat* format_ = &io::zrt::ZrtFormat::standard();
    op::core::OperationsManager* operations_ = nullptr;
    const std::string_view* bytesToRead_ = nullptr;
};

}  // namespace zarto::sys::actions

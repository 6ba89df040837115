#pragma once
// The e-book writers: the writer visitor over one book, writing a
// fixed-layout EPUB 3 or KF8 file. The two flavours differ in their export
// settings and page geometry.
#include "zarto/Forward.h"
#include "zarto/doc/core/object/Ref.h"
#include "zarto/io/zrt/AbsZrtWriter.h"
#include "zarto/sys/util/FileDesc.h"

namespace zarto::io::zrt::epub {

class AbsEPUB3Writer : public AbsZrtWriter {
public:
    // target: the e-book file; source: the package's file (its fonts).
    AbsEPUB3Writer(doc::core::CoreBook& book, sys::actions::PackageBuilder& builder, bool jpegImages, float jpegQuality,
                   const sys::util::FileDesc& target, const sys::util::FileDesc& source);

    // Store the fonts the book uses and declare them; the export sets it.
    bool embedFonts = false;

    void writeBookStart(doc::core::CoreBook&) override {}
    void writeBook(doc::core::CoreBook&) override {}
    void writeBookEnd(doc::core::CoreBook&) override {}
    void writePage(doc::core::CorePage&) override {}
    void writePageEnd(doc::core::CorePage&) override {}
    void writeRectPart(doc::core::RectPart&) override {}
    void writeEllipse(doc::core::EllipsePart&) override {}
    void writeLine(doc::core::LinePart&) override {}
    void writeCell(doc::core::Cell&) override {}
    void writeTextCanvas(doc::core::TextCanvas&) override {}

    // The pages are not written by this build yet: opening refuses ("E042")
    // rather than leave an empty e-book behind.
    bool openZipFile() override;

    doc::core::CoreBook& book() const { return book_; }
    const sys::util::FileDesc& target() const { return *target_; }
    const sys::util::FileDesc& source() const { return *source_; }
    bool jpegImages() const { return jpegImages_; }
    float jpegQuality() const { return jpegQuality_; }

private:
    doc::core::CoreBook& book_;
    sys::actions::PackageBuilder& builder_;
    bool jpegImages_;
    float jpegQuality_;
    doc::core::Ref<sys::util::FileDesc> target_;
    doc::core::Ref<sys::util::FileDesc> source_;
};

// EPUB 3.
class EPUB3Writer : public AbsEPUB3Writer {
public:
    using AbsEPUB3Writer::AbsEPUB3Writer;
};

// KF8, an EPUB 3 file with the Kindle's page geometry.
class MobiWriter : public AbsEPUB3Writer {
public:
    using AbsEPUB3Writer::AbsEPUB3Writer;
};

}  // namespace zarto::io::zrt::epub

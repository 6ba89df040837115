#pragma once
// The document writer: writes a package into a zip file with content.xml,
// manifest.xml and the embedded fonts, copied from the package's former file.
#include "zarto/Forward.h"
#include "zarto/doc/core/object/Ref.h"
#include "zarto/io/zrt/AbsZrtWriter.h"
#include "zarto/sys/util/FileDesc.h"

namespace zarto::io::zrt {

class ZrtWriter : public AbsZrtWriter {
public:
    // source: the package's current file (its fonts); target: the file to write.
    ZrtWriter(sys::actions::PackageBuilder& builder, const sys::util::FileDesc& source,
              const sys::util::FileDesc& target, bool jpegImages, float jpegQuality);

    void writeBookStart(doc::core::CoreBook&) override {}
    void writeBook(doc::core::CoreBook&) override {}
    void writeBookEnd(doc::core::CoreBook&) override {}
    void writePage(doc::core::CorePage&) override {}
    void writePageEnd(doc::core::CorePage&) override {}
    void writeRectPart(doc::core::RectPart&) override {}
    void writeEllipse(doc::core::EllipsePart&) override {}
    void writeLine(doc::core::LinePart&) override {}

    // The content of a document is not written by this build yet: opening
    // refuses ("E042") so that no file is ever replaced by an empty one.
    bool openZipFile() override;

    const sys::util::FileDesc& source() const { return *source_; }
    const sys::util::FileDesc& target() const { return *target_; }

private:
    sys::actions::PackageBuilder& builder_;
    doc::core::Ref<sys::util::FileDesc> source_;
    doc::core::Ref<sys::util::FileDesc> target_;
    bool jpegImages_;
    float jpegQuality_;
};

}  // namespace zarto::io::zrt

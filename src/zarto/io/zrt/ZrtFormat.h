/*
 * Puts the creation of readers and writers behind virtual calls, so that code given a ZrtFormat
 * reference need not name the concrete writers. A subclass may override one method and keep the
 * defaults for the rest. Each result is a unique_ptr, which hands the new object to the caller.
 */
#pragma once
// Makes the readers and writers that package building runs: the program's
// own, or a test's stand-ins.
#include <memory>

#include "zarto/io/zrt/AbsZrtWriter.h"
#include "zarto/io/zrt/ZrtVersionReader.h"
#include "zarto/io/zrt/epub/AbsEPUB3Writer.h"
#include "zarto/sys/util/FileDesc.h"

namespace zarto::io::zrt {

class ZrtFormat {
public:
    // Virtual so that a subclass deleted through a ZrtFormat pointer is destroyed whole.
    virtual ~ZrtFormat() = default;

    // Unlike the writers, the reader is answered as ZrtVersionReader itself, so a replacement has
    // to derive from that class.
    virtual std::unique_ptr<ZrtVersionReader> newVersionReader(sys::actions::PackageBuilder& builder);
    virtual std::unique_ptr<AbsZrtWriter> newWriter(sys::actions::PackageBuilder& builder,
                                                    const sys::util::FileDesc& source,
                                                    const sys::util::FileDesc& target, bool jpegImages,
                                                    float jpegQuality);
    virtual std::unique_ptr<epub::AbsEPUB3Writer> newEPUB3Writer(doc::core::CoreBook& book,
                                                                 sys::actions::PackageBuilder& builder, bool jpegImages,
                                                                 float jpegQuality, const sys::util::FileDesc& target,
                                                                 const sys::util::FileDesc& source);
    // Shares its return type with newEPUB3Writer(), so a caller can drive either result through
    // the same interface.
    virtual std::unique_ptr<epub::AbsEPUB3Writer> newMobiWriter(doc::core::CoreBook& book,
                                                                sys::actions::PackageBuilder& builder, bool jpegImages,
                                                                float jpegQuality, const sys::util::FileDesc& target,
                                                                const sys::util::FileDesc& source);

    // The program's readers and writers.
    static ZrtFormat& standard();
};

}  // namespace zarto::io::zrt

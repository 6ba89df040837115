/*
 * Builds the default reader and writers, each call passing its arguments on unchanged to a new
 * object that the caller then owns. The format keeps nothing of what it makes, so calls need no
 * order and do not affect each other.
 */
#include "zarto/io/zrt/ZrtFormat.h"

#include "zarto/io/zrt/ZrtWriter.h"

namespace zarto::io::zrt {

std::unique_ptr<ZrtVersionReader> ZrtFormat::newVersionReader(sys::actions::PackageBuilder& builder) {
    return std::make_unique<ZrtVersionReader>(builder);
}

// Source comes before target here, but after it in the two methods below; both are FileDesc, so a
// swapped pair would still compile.
std::unique_ptr<AbsZrtWriter> ZrtFormat::newWriter(sys::actions::PackageBuilder& builder,
                                                   const sys::util::FileDesc& source, const sys::util::FileDesc& target,
                                                   bool jpegImages, float jpegQuality) {
    return std::make_unique<ZrtWriter>(builder, source, target, jpegImages, jpegQuality);
}

std::unique_ptr<epub::AbsEPUB3Writer> ZrtFormat::newEPUB3Writer(doc::core::CoreBook& book,
                                                                sys::actions::PackageBuilder& builder, bool jpegImages,
                                                                float jpegQuality, const sys::util::FileDesc& target,
                                                                const sys::util::FileDesc& source) {
    return std::make_unique<epub::EPUB3Writer>(book, builder, jpegImages, jpegQuality, target, source);
}

// Takes the same arguments as newEPUB3Writer() and answers the same base type, so only the choice
// of method decides which writer runs.
std::unique_ptr<epub::AbsEPUB3Writer> ZrtFormat::newMobiWriter(doc::core::CoreBook& book,
                                                               sys::actions::PackageBuilder& builder, bool jpegImages,
                                                               float jpegQuality, const sys::util::FileDesc& target,
                                                               const sys::util::FileDesc& source) {
    return std::make_unique<epub::MobiWriter>(book, builder, jpegImages, jpegQuality, target, source);
}

ZrtFormat& ZrtFormat::standard() {
    // Made on the first call and shared by all later ones; the language runs this initialisation
    // once even when threads arrive together.
    static ZrtFormat format;
    return format;
}

}  // namespace zarto::io::zrt

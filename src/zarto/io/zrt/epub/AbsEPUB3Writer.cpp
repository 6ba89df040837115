#include "zarto/io/zrt/epub/AbsEPUB3Writer.h"

#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/LogEntry.h"

namespace zarto::io::zrt::epub {

AbsEPUB3Writer::AbsEPUB3Writer(doc::core::CoreBook& book, sys::actions::PackageBuilder& builder, bool jpegImages,
                               float jpegQuality, const sys::util::FileDesc& target, const sys::util::FileDesc& source)
    : book_(book),
      builder_(builder),
      jpegImages_(jpegImages),
      jpegQuality_(jpegQuality),
      target_(doc::core::makeRef<sys::util::FileDesc>(target.dir(), target.name(), target.ext())),
      source_(doc::core::makeRef<sys::util::FileDesc>(source.dir(), source.name(), source.ext())) {}

bool AbsEPUB3Writer::openZipFile() {
    sys::util::AbsLogger::logUserAndFile(sys::util::LogEntry("E042", "Open ZRT file exception"));
    return false;
}

}  // namespace zarto::io::zrt::epub

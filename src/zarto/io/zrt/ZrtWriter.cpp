#include "zarto/io/zrt/ZrtWriter.h"

#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/LogEntry.h"

namespace zarto::io::zrt {

ZrtWriter::ZrtWriter(sys::actions::PackageBuilder& builder, const sys::util::FileDesc& source,
                     const sys::util::FileDesc& target, bool jpegImages, float jpegQuality)
    : builder_(builder),
      source_(doc::core::makeRef<sys::util::FileDesc>(source.dir(), source.name(), source.ext())),
      target_(doc::core::makeRef<sys::util::FileDesc>(target.dir(), target.name(), target.ext())),
      jpegImages_(jpegImages),
      jpegQuality_(jpegQuality) {}

bool ZrtWriter::openZipFile() {
    sys::util::AbsLogger::logUserAndFile(sys::util::LogEntry("E042", "Open ZRT file exception"));
    return false;
}

}  // namespace zarto::io::zrt

#include "zarto/io/zrt/ZrtVersionReader.h"

#include "zarto/io/xml/W3CXmlDocument.h"
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/LogEntry.h"

namespace zarto::io::zrt {

void ZrtVersionReader::reportFailure() {
    sys::util::AbsLogger::logUserAndFile(sys::util::LogEntry("E004", "Build ZRT IO exception"));
}

doc::core::Ref<doc::core::CorePackage> ZrtVersionReader::buildPackage(sys::central::AbsToolkitFactory& factory) {
    const ZipReader zip(builder_.fileDesc().fullPath());
    std::optional<std::string> content;
    if (zip.isOpen()) content = zip.readEntry("content.xml", ZipReader::maxXmlEntryBytes);
    if (!content) {
        reportFailure();
        return nullptr;
    }
    xml::W3CXmlDocument document(std::move(*content));
    document.parse();
    if (!document.root()) {
        reportFailure();
        return nullptr;
    }
    return readVersion(*document.root(), factory);
}

doc::core::Ref<doc::core::CorePackage> ZrtVersionReader::readVersion(const xml::W3CXmlElement&,
                                                                     sys::central::AbsToolkitFactory&) {
    reportFailure();
    return nullptr;
}

}  // namespace zarto::io::zrt

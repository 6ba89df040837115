#include "zarto/io/zrt/ZrtVersionReader.h"

#include <system_error>

#include "zarto/io/xml/W3CXmlDocument.h"
#include "zarto/io/zrt/ContentPipeline.h"
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/io/zrt/ZrtLimits.h"
#include "zarto/io/zrt/ZrtReaderV000.h"
#include "zarto/io/zrt/ZrtReaderV100.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/BlockArena.h"
#include "zarto/sys/util/ByteBlock.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/LogEntry.h"

namespace zarto::io::zrt {

ZrtVersionReader::ZrtVersionReader(sys::actions::PackageBuilder& builder) : builder_(builder) {}

ZrtVersionReader::~ZrtVersionReader() = default;

void ZrtVersionReader::reportFailure() {
    sys::util::AbsLogger::logUserAndFile(sys::util::LogEntry("E004", "Build ZRT IO exception"));
}

std::string ZrtVersionReader::versionOf(pugi::xml_node root) {
    const pugi::xml_node version = ZrtReaderV000::below(root, "zarto:version");
    if (!version) return "v000";
    return std::string(ZrtReaderV000::required(version, "zarto:zrt-version"));
}

doc::core::Ref<doc::core::CorePackage> ZrtVersionReader::buildPackage(sys::central::AbsToolkitFactory& factory) {
    // The zip, the document and the reader live for this opening only, and
    // go on every road out of it.
    struct Close {
        ZrtVersionReader& r;
        ~Close() {
            r.reader_.reset();
            r.root_ = pugi::xml_node();
            r.pipeline_.reset();
            r.document_.reset();
            r.zip_.reset();
        }
    } close{*this};
    // The package's objects are made by the ten thousand here: cut one after
    // another from chunks rather than each taken from the heap.
    const sys::util::BlockArena::Scope cutFromChunks;
    try {
        zip_ = std::make_unique<ZipReader>(builder_.fileDesc().fullPath());
        if (!zip_->isOpen()) throw sys::util::IoError("Not a zip file");
        if (auto package = buildPiecewise(factory)) return *package;
        sys::util::ByteBlock content;
        switch (zip_->readEntryInto("content.xml", ZrtLimits::contentBytes, content)) {
            case ZipReader::ReadStatus::read:
                break;
            case ZipReader::ReadStatus::unopened:  // none, or one whose stated size is over the cap
                throw ZrtFormatError("No readable content.xml");
            case ZipReader::ReadStatus::failed:
                throw sys::util::IoError("content.xml unreadable");
        }
        document_ = std::make_unique<xml::W3CXmlDocument>(std::move(content));
        document_->parse();
        if (!document_->root()) throw ZrtFormatError("content.xml does not parse");
        root_ = document_->root()->element();
        const std::string version = versionOf(root_);
        if (version == "v000") {
            reader_ = std::make_unique<ZrtReaderV000>(*this);
        } else if (version == "1.00") {
            reader_ = std::make_unique<ZrtReaderV100>(*this);
        } else {
            throw ZrtFormatError("Unknown format version " + version);
        }
        return reader_->buildPackage(factory);
    } catch (const sys::util::IoError&) {
        reportFailure();
        return nullptr;
    }
}

std::optional<doc::core::Ref<doc::core::CorePackage>> ZrtVersionReader::buildPiecewise(
    sys::central::AbsToolkitFactory& factory) {
    std::optional<ZipReader::Deflated> stored =
        zip_->readDeflated("content.xml", minPiecewiseBytes, ZrtLimits::contentBytes);
    if (!stored) return std::nullopt;
    try {
        pipeline_ = std::make_unique<ContentPipeline>(std::move(*stored), pageRunBytes);
    } catch (const std::system_error&) {
        return std::nullopt;  // no thread to be had: read whole
    }
    // The head must answer as the whole text would: the version and the
    // styles are those of the whole text only when the head has them.
    const pugi::xml_node head = pipeline_->headRoot();
    bool fit = false;
    if (head) {
        try {
            fit = versionOf(head) == "1.00" && ZrtReaderV000::below(head, "zarto:styles");
        } catch (const ZrtFormatError&) {
            fit = false;  // read whole, to fail there as it fails
        }
    }
    if (fit) {
        root_ = head;
        reader_ = std::make_unique<ZrtReaderV100>(*this);
        sys::util::LogHold hold;
        doc::core::Ref<doc::core::CorePackage> package;
        try {
            package = reader_->buildPackage(factory);
        } catch (const ContentPipeline::Abandoned&) {
            // The text does not read in pieces: read whole below.
        } catch (...) {
            // The package's own fault, when the text itself is sound.
            if (pipeline_->finish()) {
                hold.release();
                throw;
            }
        }
        if (package && pipeline_->finish()) {
            hold.release();
            return package;
        }
    }
    reader_.reset();
    root_ = pugi::xml_node();
    pipeline_.reset();
    return std::nullopt;
}

}  // namespace zarto::io::zrt

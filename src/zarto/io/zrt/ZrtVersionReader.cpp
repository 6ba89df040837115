/*
 * Opens the zip from the builder's bytes or file, reads content.xml, parses it and picks a reader
 * by the version found in the document. The chosen reader gets this object itself and reaches the
 * parsed root, the zip and the builder through its accessors. Those members are filled step by
 * step during buildPackage and emptied when it ends, so root() and zip() serve only while a
 * package is being built.
 */
#include "zarto/io/zrt/ZrtVersionReader.h"

#include "zarto/io/xml/W3CXmlDocument.h"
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

// Defined here, where the types held by the unique_ptr members are complete; the header only
// declares them.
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
            // The reader goes first because it works on the others, and the root handle is cleared
            // before the document that owns its node.
            r.reader_.reset();
            r.root_ = pugi::xml_node();
            r.document_.reset();
            r.zip_.reset();
        }
    } close{*this};
    // The package's objects are made by the ten thousand here: cut one after
    // another from chunks rather than each taken from the heap.
    const sys::util::BlockArena::Scope cutFromChunks;
    try {
        if (const std::string_view* bytes = builder_.bytesToRead())
            zip_ = std::make_unique<ZipReader>(ZipReader::InMemory{}, *bytes);
        else
            zip_ = std::make_unique<ZipReader>(builder_.fileDesc().fullPath());
        if (!zip_->isOpen()) throw sys::util::IoError("Not a zip file");
        sys::util::ByteBlock content;
        // The two failures part ways: "unopened" raises a format error that leaves this method,
        // while "failed" raises an IoError, caught below and turned into a null result.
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
        // A document without a version element yields "v000" and takes the first branch; "1.00"
        // takes the second, and any other text is refused.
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

}  // namespace zarto::io::zrt

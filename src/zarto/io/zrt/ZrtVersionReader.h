#pragma once
// Opens a package file, parses its content.xml and hands the document to the
// reader of its format version, which builds and finishes the package.
// Input/output failures (no file, no zip, an entry that cannot be read) are
// reported here ("E004") and give no package; every other failure of the
// reading is raised on to the package builder ("E011").
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <pugixml.hpp>

#include "zarto/Forward.h"
#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/io/zrt/AbsZRT.h"

namespace zarto::io::xml {
class W3CXmlDocument;
}

namespace zarto::io::zrt {

class ZipReader;
class ZrtReaderV000;

// A document that cannot be read as a package: a missing element or
// attribute, a text that is no number where one is required, a reference
// to nothing. Nothing of the package under construction survives it.
struct ZrtFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ZrtVersionReader : public AbsZRT {
public:
    // Reads the file that the builder's description names.
    explicit ZrtVersionReader(sys::actions::PackageBuilder& builder);
    ~ZrtVersionReader() override;
    ZrtVersionReader(const ZrtVersionReader&) = delete;
    ZrtVersionReader& operator=(const ZrtVersionReader&) = delete;

    virtual doc::core::Ref<doc::core::CorePackage> buildPackage(sys::central::AbsToolkitFactory& factory);

    // While a package is built: the parsed document's root, the open zip.
    pugi::xml_node root() const { return root_; }
    const ZipReader& zip() const { return *zip_; }
    sys::actions::PackageBuilder& builder() const { return builder_; }

    // "v000" for a document without a "version" element, else its
    // "zrt-version" text (a version element without one is a format error).
    static std::string versionOf(pugi::xml_node root);

protected:
    static void reportFailure();

private:
    sys::actions::PackageBuilder& builder_;
    std::unique_ptr<ZipReader> zip_;
    std::unique_ptr<xml::W3CXmlDocument> document_;
    pugi::xml_node root_;
    std::unique_ptr<ZrtReaderV000> reader_;
};

}  // namespace zarto::io::zrt

#pragma once
// A document of the platform parser: every XML file the program reads is
// parsed here, and the settings file is built and printed here.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "zarto/Forward.h"
#include "zarto/io/xml/AbsXml.h"
#include "zarto/io/xml/W3CXmlElement.h"
#include "zarto/sys/util/ByteBlock.h"

namespace zarto::io::xml {

class W3CXmlDocument : public AbsW3CXML {
public:
    // Files are outside input: a larger text or a deeper tree is not read.
    static constexpr size_t maxInputBytes = size_t{512} << 20;
    static constexpr int maxDepth = 256;

    // For reading: the bytes to parse, taken as they are.
    explicit W3CXmlDocument(sys::util::ByteBlock input) : input_(std::move(input)) {}
    // The same from a text, copied.
    explicit W3CXmlDocument(std::string_view input);

    // Parses the input as UTF-8. Malformed, oversized or too deep input
    // leaves no root; the cause goes to standard error, nothing is logged
    // (the callers report under their own codes). No DTD is read and no
    // entity but the predefined ones and character references is expanded.
    // The text is parsed where it lies, without a copy: only the first call
    // parses, later ones keep its result.
    void parse();
    // Parses a piece of a larger text where it lies, reporting nothing: a
    // whole document, or the content of an element (a fragment) whose
    // children stand `level` deep among the nodes below the document element
    // (its children are at 0). Options, limits and the merging of texts are
    // those of parse(). False for a malformed or too deep piece.
    static bool parsePiece(pugi::xml_document& into, char* text, size_t size, bool fragment, int level);
    // The document element, always under the zarto "document" tag.
    const std::optional<W3CXmlElement>& root() const { return root_; }

    // A new document with an empty zarto:document root.
    static std::unique_ptr<W3CXmlDocument> newWriteDocment();
    // Declares the zarto namespace on the root (this one namespace only).
    void addNameSpace();
    // A new element of this document named by the tag's qualified name, in
    // none of its elements until appended.
    W3CXmlElement newElement(const ZrtXmlNameSpace_Tag& tag);
    // An element of this document that belongs to no element.
    pugi::xml_node newDetachedNode(std::string_view name);

    // The header, a carriage return, the root at level 0.
    void toString(sys::util::TabbedStream& s) const override;
    using AbsW3CXML::toString;
    // A failed write is reported ("E029") and answered false.
    bool prettyPrint(AbsOutputStream& out) const;

    W3CXmlDocument() = default;
    // Elements point into the parsed tree: the document stays where it is.
    W3CXmlDocument(const W3CXmlDocument&) = delete;
    W3CXmlDocument& operator=(const W3CXmlDocument&) = delete;

private:
    sys::util::ByteBlock input_;  // the parsed tree's names and texts point into it
    bool parsed_ = false;
    pugi::xml_document document_;
    std::optional<W3CXmlElement> root_;
    pugi::xml_node detached_;  // holds the elements made but not yet appended
};

}  // namespace zarto::io::xml

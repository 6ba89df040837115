#pragma once
// An element of a parsed (or parser-built) document, with the tag it was
// found or made under. Every lookup goes by qualified name: the parser does
// not process namespaces.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "zarto/io/xml/AbsXml.h"
#include "zarto/io/xml/ZrtXmlNameSpace_Tag.h"

namespace zarto::io::xml {

// A lookup through an element that was not found, or of an attribute the
// element lacks where the caller needs it.
struct XmlLookupError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class W3CXmlElement : public AbsW3CXML {
public:
    W3CXmlElement(pugi::xml_node element, ZrtXmlNameSpace_Tag tag) : element_(element), tag_(std::move(tag)) {}

    // Null only for a getElementNamed that found nothing.
    pugi::xml_node element() const { return element_; }
    const ZrtXmlNameSpace_Tag& tag() const { return tag_; }

    // The first descendant at any depth, in document order, named by the tag.
    std::optional<W3CXmlElement> getChild(const ZrtXmlNameSpace_Tag& tag) const;
    // The same search; when nothing is found the answer holds no element and
    // every lookup through it throws XmlLookupError.
    W3CXmlElement getElementNamed(const ZrtXmlNameSpace_Tag& tag) const;
    // The direct child elements, each under a tag made from its node name.
    std::vector<W3CXmlElement> getChildren() const;
    // The direct child elements named by the tag; deeper ones are not searched.
    std::vector<W3CXmlElement> getChildren(const ZrtXmlNameSpace_Tag& tag) const;
    // Absent for a missing attribute and for an empty value alike.
    std::optional<std::string> getAttributeValue(const ZrtXmlNameSpace_Tag& tag) const;
    // The attribute as a number: trimmed and parsed; a text that is no
    // number is reported ("E033") and gives -1.0; a missing attribute
    // throws XmlLookupError.
    double getDouble(const ZrtXmlNameSpace_Tag& tag) const;
    double getDoubleValueExcept(const ZrtXmlNameSpace_Tag& tag) const { return getDouble(tag); }
    // The same for the attribute named exactly by the text.
    double getDoubleValueExceptNoNS(std::string_view name) const;
    // The direct text children (no CDATA sections, no comments).
    std::vector<pugi::xml_node> getTextChildren() const;
    // All text below the element, CDATA included, in document order.
    std::string getTextContent() const;
    // Local names only; namespaces are not compared.
    bool isNamed(const ZrtXmlNameSpace_Tag& tag) const { return tag_.name() == tag.name(); }
    // Sets or replaces the attribute named by the tag.
    void setAttribute(const ZrtXmlNameSpace_Tag& tag, std::string_view value);
    // Moves the element, made by the same document, to the end of this one's children.
    void appendChild(const W3CXmlElement& child);

    void printAttributes(sys::util::TabbedStream& s) const;
    void printChildren(sys::util::TabbedStream& s) const override;
    void printLine(sys::util::TabbedStream& s) const override {}
    void toString(sys::util::TabbedStream& s) const override;
    using AbsW3CXML::toString;

private:
    pugi::xml_node checked() const;

    pugi::xml_node element_;
    ZrtXmlNameSpace_Tag tag_;
};

}  // namespace zarto::io::xml

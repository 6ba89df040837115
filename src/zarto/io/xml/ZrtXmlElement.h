#pragma once
// The program's own write-only XML tree: elements own their children and
// attributes; a document owns its root and prints the whole tree in the one
// layout of every XML file the program writes.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zarto/Forward.h"
#include "zarto/io/xml/AbsXml.h"
#include "zarto/io/xml/ZrtNamespace.h"

namespace zarto::io::xml {

class ZrtXmlAttribute : public AbsZrtXML {
public:
    ZrtXmlAttribute(std::string name, std::string value, ZrtXmlElement* element, const ZrtNamespace* nameSpace)
        : name_(std::move(name)), value_(std::move(value)), element_(element), nameSpace_(nameSpace) {}

    const std::string& name() const { return name_; }
    const std::string& value() const { return value_; }
    void value(std::string v) { value_ = std::move(v); }
    ZrtXmlElement* element() const { return element_; }
    const ZrtNamespace* nameSpace() const { return nameSpace_; }

private:
    std::string name_;
    std::string value_;
    ZrtXmlElement* element_;  // the owner
    const ZrtNamespace* nameSpace_;
};

class ZrtXmlElement : public AbsZrtXML {
public:
    explicit ZrtXmlElement(std::string name, const ZrtNamespace* nameSpace = nullptr)
        : name_(std::move(name)), nameSpace_(nameSpace) {}
    explicit ZrtXmlElement(const ZrtXmlNameSpace_Tag& tag);
    ZrtXmlElement(const ZrtXmlElement&) = delete;
    ZrtXmlElement& operator=(const ZrtXmlElement&) = delete;

    // With text the element prints that text as its whole content.
    std::optional<std::string> text;
    // Declared as this element's default namespace: this element and its
    // descendants print its names without prefix.
    const ZrtNamespace* defaultNameSpace = nullptr;
    // Declared on this element, in the order added.
    std::vector<const ZrtNamespace*> nameSpaces;

    const std::string& name() const { return name_; }
    const ZrtNamespace* nameSpace() const { return nameSpace_; }
    ZrtXmlElement* parent() const { return parent_; }
    const std::vector<std::unique_ptr<ZrtXmlElement>>& children() const { return children_; }
    const std::vector<ZrtXmlAttribute>& attributes() const { return attributes_; }

    // Takes the child and answers it. A child that has a parent already, or
    // this element or one of its ancestors, is refused with std::logic_error
    // and stays with the caller: two owners would free it twice.
    ZrtXmlElement& appendChild(std::unique_ptr<ZrtXmlElement>&& child);
    // Hands the child back to the caller, without parent; null when it is not a child.
    std::unique_ptr<ZrtXmlElement> removeChild(ZrtXmlElement& child);

    // Setting an attribute the element has (same name and prefix) replaces its value.
    void setAttribute(const ZrtXmlNameSpace_Tag& tag, std::string value);
    void setAttribute(std::string name, std::string value, const ZrtNamespace* nameSpace);
    // The text as the only item, or nothing.
    std::vector<std::string> getTextChildren() const;
    // Whether this element or an ancestor declares a default namespace with
    // the namespace's prefix.
    bool isInDefaultNameSpace(const ZrtNamespace* nameSpace) const;

    void printNameSpaces(sys::util::TabbedStream& s) const;
    void printAttributes(sys::util::TabbedStream& s) const;
    void printChildren(sys::util::TabbedStream& s) const override;
    void printLine(sys::util::TabbedStream& s) const override {}
    // The element at the writer's level: whatever precedes its "<" is the caller's.
    void toString(sys::util::TabbedStream& s) const override;
    using AbsZrtXML::toString;

    // The escaping of every XML file the program writes: "&" and "<", ">"
    // after "]]" in text, the double quote in values; code points from 128
    // up as references. Characters XML cannot hold are replaced so that a
    // printed file always reads back: controls (other than tab, line feed,
    // carriage return) by a blank, broken UTF-8, surrogates and U+FFFE/U+FFFF
    // by U+FFFD.
    static void writeEscapedText(sys::util::TabbedStream& s, std::string_view text);
    static void writeEscapedValue(sys::util::TabbedStream& s, std::string_view value);

private:
    // The bare local name when shortened by a default namespace, else the qualified name.
    void writeName(sys::util::TabbedStream& s, bool shortened) const;

    std::string name_;
    const ZrtNamespace* nameSpace_;
    ZrtXmlElement* parent_ = nullptr;
    std::vector<std::unique_ptr<ZrtXmlElement>> children_;
    std::vector<ZrtXmlAttribute> attributes_;
};

class ZrtXmlDocument : public AbsZrtXML {
public:
    static constexpr std::string_view standardHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

    std::string header{standardHeader};

    ZrtXmlElement* root() const { return root_.get(); }
    // The document owns the root; a root with a parent is refused (std::logic_error).
    ZrtXmlElement& setRoot(std::unique_ptr<ZrtXmlElement>&& root);

    // The header, a carriage return, then the root at level 0.
    void toString(sys::util::TabbedStream& s) const override;
    using AbsZrtXML::toString;
    // Prints the whole text into the open entry. A failed write is reported
    // ("E029") and answered false, so the caller keeps any earlier file.
    bool prettyPrint(AbsOutputStream& out) const;

private:
    std::unique_ptr<ZrtXmlElement> root_;
};

}  // namespace zarto::io::xml

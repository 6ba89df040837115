/*
 * Searches, edits and prints elements of a pugixml tree through handles that pair a node with the
 * tag it was found or made under. Lookups and edits go through checked(), so a handle left by a
 * failed search throws instead of passing for an empty element. Printing recurses between toString
 * and printChildren, which share the stream's level, and takes the element's name from the tag,
 * not from the node.
 */
#include "zarto/io/xml/W3CXmlElement.h"

#include <algorithm>
#include <cstring>

#include "zarto/io/xml/ZrtXmlElement.h"
#include "zarto/sys/util/Util.h"

namespace zarto::io::xml {

using sys::util::TabbedStream;

namespace {

// The next node after n in document order below top, or null; no recursion,
// so the tree's depth never decides the stack.
pugi::xml_node nextInOrder(pugi::xml_node n, pugi::xml_node top) {
    if (n.first_child()) return n.first_child();
    // Climbs until an ancestor has a next sibling. If top holds a and c, and a holds b, the order
    // is a, b, c: from b it climbs to a, whose sibling is c. Stopping at top before its siblings
    // are looked at keeps the walk inside the subtree.
    while (n && n != top) {
        if (n.next_sibling()) return n.next_sibling();
        n = n.parent();
    }
    return {};
}

void writeCR(TabbedStream& s) { s.write(std::string_view(&TabbedStream::CR, 1)); }

}  // namespace

pugi::xml_node W3CXmlElement::checked() const {
    if (!element_) throw XmlLookupError("No element " + tag_.fullXmlName());
    return element_;
}

std::optional<W3CXmlElement> W3CXmlElement::getChild(const ZrtXmlNameSpace_Tag& tag) const {
    const pugi::xml_node top = checked();
    const std::string name = tag.fullXmlName();
    // The walk starts below top, so an element never finds itself. A match deep inside an earlier
    // child wins over a later direct child.
    for (pugi::xml_node n = nextInOrder(top, top); n; n = nextInOrder(n, top))
        if (n.type() == pugi::node_element && name == n.name()) return W3CXmlElement(n, tag);
    return std::nullopt;
}

W3CXmlElement W3CXmlElement::getElementNamed(const ZrtXmlNameSpace_Tag& tag) const {
    if (auto found = getChild(tag)) return std::move(*found);
    return W3CXmlElement(pugi::xml_node(), tag);
}

std::vector<W3CXmlElement> W3CXmlElement::getChildren() const {
    std::vector<W3CXmlElement> out;
    for (pugi::xml_node n : checked().children())
        if (n.type() == pugi::node_element) out.emplace_back(n, parseString(n.name()));
    return out;
}

std::vector<W3CXmlElement> W3CXmlElement::getChildren(const ZrtXmlNameSpace_Tag& tag) const {
    std::vector<W3CXmlElement> out;
    const std::string name = tag.fullXmlName();
    for (pugi::xml_node n : checked().children())
        if (n.type() == pugi::node_element && name == n.name()) out.emplace_back(n, tag);
    return out;
}

std::optional<std::string> W3CXmlElement::getAttributeValue(const ZrtXmlNameSpace_Tag& tag) const {
    const pugi::xml_attribute a = checked().attribute(tag.fullXmlName().c_str());
    if (!a || *a.value() == '\0') return std::nullopt;
    return std::string(a.value());
}

double W3CXmlElement::getDouble(const ZrtXmlNameSpace_Tag& tag) const {
    return getDoubleValueExceptNoNS(tag.fullXmlName());
}

double W3CXmlElement::getDoubleValueExceptNoNS(std::string_view name) const {
    // pugixml wants a zero-terminated name, which a string_view does not promise, hence the copy.
    const pugi::xml_attribute a = checked().attribute(std::string(name).c_str());
    if (!a) throw XmlLookupError("No attribute " + std::string(name));
    // An attribute that is present but empty still reaches the conversion, whereas
    // getAttributeValue treats it as absent.
    return sys::util::Util::StringToDouble(a.value());
}

std::vector<pugi::xml_node> W3CXmlElement::getTextChildren() const {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node n : checked().children())
        if (n.type() == pugi::node_pcdata) out.push_back(n);
    return out;
}

std::string W3CXmlElement::getTextContent() const {
    const pugi::xml_node top = checked();
    std::string out;
    // Pieces are joined without a separator: text a, an element holding b, then text c give abc.
    for (pugi::xml_node n = nextInOrder(top, top); n; n = nextInOrder(n, top))
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out.append(n.value());
    return out;
}

void W3CXmlElement::setAttribute(const ZrtXmlNameSpace_Tag& tag, std::string_view value) {
    pugi::xml_node e = checked();
    const std::string name = tag.fullXmlName();
    pugi::xml_attribute a = e.attribute(name.c_str());
    // An existing attribute keeps its place in the list; a new one goes to the end.
    if (!a) a = e.append_attribute(name.c_str());
    a.set_value(std::string(value).c_str());
}

void W3CXmlElement::appendChild(const W3CXmlElement& child) {
    pugi::xml_node parent = checked();
    // pugixml refuses the move with a null node when the child belongs to another document, or is
    // this element or one of its ancestors.
    if (!parent.append_move(child.checked())) throw std::logic_error("appendChild: the element cannot go there");
}

void W3CXmlElement::printAttributes(TabbedStream& s) const {
    // Sorted by qualified name, as a DOM attribute map keeps them.
    std::vector<pugi::xml_attribute> attributes(element_.attributes_begin(), element_.attributes_end());
    // Names compare byte by byte; being stable, the sort leaves attributes of equal name in
    // document order.
    std::stable_sort(attributes.begin(), attributes.end(),
                     [](pugi::xml_attribute a, pugi::xml_attribute b) { return std::strcmp(a.name(), b.name()) < 0; });
    for (pugi::xml_attribute a : attributes) {
        s.write(" ");
        s.write(a.name());
        s.write("=\"");
        ZrtXmlElement::writeEscapedValue(s, a.value());
        s.write("\"");
    }
}

void W3CXmlElement::printChildren(TabbedStream& s) const {
    // Raised before the first tab, so that the children's indentation and all they print below go
    // by the deeper level.
    ++s.level;
    for (const W3CXmlElement& child : getChildren()) {
        s.tab();
        s.tab();
        child.toString(s);
    }
    --s.level;
}

void W3CXmlElement::toString(TabbedStream& s) const {
    const pugi::xml_node e = checked();
    const std::string q = tag_.fullXmlName();
    s.write("<");
    s.write(q);
    printAttributes(s);
    const std::vector<pugi::xml_node> texts = getTextChildren();
    bool hasElement = false;
    for (pugi::xml_node n : e.children()) hasElement = hasElement || n.type() == pugi::node_element;
    // Exactly one direct text child selects the one-line form, and this is tested first: element
    // children beside that text are not printed. CDATA sections and comments do not count as texts
    // here.
    if (texts.size() == 1) {
        s.write(">");
        ZrtXmlElement::writeEscapedText(s, texts.front().value());
        s.write("</");
        s.write(q);
        s.write(">");
    } else if (hasElement) {
        s.write(">");
        // The tab goes before the carriage return, so it ends this line instead of indenting the
        // next, as the blanks do in ZrtXmlElement::print.
        s.tab();
        writeCR(s);
        printChildren(s);
        // printChildren has restored the level, so these two tabs match the two written before
        // this element's start tag when a parent printed it.
        s.tab();
        s.tab();
        s.write("</");
        s.write(q);
        s.write(">");
    } else {
        s.write("/>");
    }
    s.tab();
    writeCR(s);
}

}  // namespace zarto::io::xml

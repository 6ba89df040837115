#include "zarto/io/zrt/AbsZRT.h"

#include <array>
#include <string>

#include "zarto/io/xml/ZrtNamespace.h"
#include "zarto/io/xml/ZrtXmlNameSpace_Tag.h"

namespace zarto::io::zrt {

namespace {

// The eighteen-page view was once left without a text and came back from a
// save as one page: it has the last one.
constexpr std::array<std::string_view, 6> kViewTexts = {"onePage",   "twoPage", "fourPage",
                                                        "eightPage", "book",    "eighteenPage"};

// The node after n in document order within top's subtree; null past its end.
// A loop, not recursion: a read file decides the depth.
pugi::xml_node nextInOrder(pugi::xml_node n, const pugi::xml_node& top) {
    if (pugi::xml_node child = n.first_child()) return child;
    while (n && n != top) {
        if (pugi::xml_node sibling = n.next_sibling()) return sibling;
        n = n.parent();
    }
    return {};
}

}  // namespace

std::vector<pugi::xml_node> AbsZRT::getAttributeChildren(const pugi::xml_node& node) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element) out.push_back(child);
    return out;
}

pugi::xml_node AbsZRT::getChild(const pugi::xml_node& element, const xml::ZrtXmlNameSpace_Tag& tag) {
    const std::string name = tag.fullXmlName();
    for (pugi::xml_node n = nextInOrder(element, element); n; n = nextInOrder(n, element))
        if (n.type() == pugi::node_element && name == n.name()) return n;
    return {};
}

xml::ZrtXmlNameSpace_Tag AbsZRT::parseString(std::string_view qualifiedName) {
    const size_t colon = qualifiedName.find(':');
    if (colon == std::string_view::npos || colon == 0) return xml::ZrtXmlNameSpace_Tag(std::string(qualifiedName));
    return xml::ZrtXmlNameSpace_Tag(std::string(qualifiedName.substr(colon + 1)),
                                    nameSpaceForPrefix(qualifiedName.substr(0, colon)));
}

const xml::ZrtNamespace* AbsZRT::nameSpaceForPrefix(std::string_view prefix) {
    using xml::ZrtNamespace;
    // The svg prefix answers the second svg constant: reading never prints a URI.
    static const ZrtNamespace* const known[] = {&ZrtNamespace::zartoNamespace, &ZrtNamespace::svgNSNamespace,
                                                &ZrtNamespace::xlinkNamespace, &ZrtNamespace::containerNamespace,
                                                &ZrtNamespace::xmlNamespace,   &ZrtNamespace::opfNamespace,
                                                &ZrtNamespace::epubNamespace,  &ZrtNamespace::dcNamespace};
    for (const ZrtNamespace* ns : known)
        if (ns->prefix() == prefix) return ns;
    return nullptr;
}

int32_t AbsZRT::preferredViewFromZRT(std::string_view text) {
    for (size_t i = 0; i < kViewTexts.size(); ++i)
        if (kViewTexts[i] == text) return static_cast<int32_t>(i) + 1;
    return -1;
}

std::optional<std::string_view> AbsZRT::preferredViewToZRT(int32_t code) {
    if (code < 1 || code > static_cast<int32_t>(kViewTexts.size())) return std::nullopt;
    return kViewTexts[static_cast<size_t>(code) - 1];
}

}  // namespace zarto::io::zrt

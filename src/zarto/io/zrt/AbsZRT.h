#pragma once
// The base of every reader and writer of the program's XML files, and of the
// XML classes themselves: qualified names turned into tags, element lookups
// in parsed documents, and the texts of a book's preferred view.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "zarto/Forward.h"
#include "zarto/doc/core/object/ZrtObj.h"

namespace zarto::io::zrt {

class AbsZRT : public doc::core::ZrtObj {
public:
    // The node's children that are elements, in document order; text,
    // comments and processing instructions are left out.
    static std::vector<pugi::xml_node> getAttributeChildren(const pugi::xml_node& node);
    // The first element below the given one, at any depth and in document
    // order, whose name as written is the tag's qualified name; a null node
    // when there is none. Prefixes are compared as text, never URIs.
    static pugi::xml_node getChild(const pugi::xml_node& element, const xml::ZrtXmlNameSpace_Tag& tag);
    // "prefix:local" with a known prefix gives the local name in that
    // namespace; an unknown prefix gives the local name in no namespace; a
    // name without a ":" after its first character is the local name alone.
    static xml::ZrtXmlNameSpace_Tag parseString(std::string_view qualifiedName);
    // The namespace read files use for a prefix; null for any other prefix
    // ("xhtml" included: nothing is read in it).
    static const xml::ZrtNamespace* nameSpaceForPrefix(std::string_view prefix);
    // "onePage" 1, "twoPage" 2, "fourPage" 3, "eightPage" 4, "book" 5,
    // "eighteenPage" 6, exactly; any other text -1.
    static int32_t preferredViewFromZRT(std::string_view text);
    // The text of a view code 1 to 6; nothing for any other code.
    static std::optional<std::string_view> preferredViewToZRT(int32_t code);
};

}  // namespace zarto::io::zrt

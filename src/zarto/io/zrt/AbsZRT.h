#pragma once
// The base of every reader and writer of the program's XML files, and of the
// XML classes themselves: qualified names turned into tags.
#include <string_view>

#include "zarto/Forward.h"
#include "zarto/doc/core/object/ZrtObj.h"

namespace zarto::io::zrt {

class AbsZRT : public doc::core::ZrtObj {
public:
    // "prefix:local" with a known prefix gives the local name in that
    // namespace; an unknown prefix gives the local name in no namespace; a
    // name without a ":" after its first character is the local name alone.
    static xml::ZrtXmlNameSpace_Tag parseString(std::string_view qualifiedName);
    // The namespace read files use for a prefix; null for any other prefix
    // ("xhtml" included: nothing is read in it).
    static const xml::ZrtNamespace* nameSpaceForPrefix(std::string_view prefix);
};

}  // namespace zarto::io::zrt

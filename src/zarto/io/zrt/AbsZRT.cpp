#include "zarto/io/zrt/AbsZRT.h"

#include "zarto/io/xml/ZrtNamespace.h"
#include "zarto/io/xml/ZrtXmlNameSpace_Tag.h"

namespace zarto::io::zrt {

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

}  // namespace zarto::io::zrt

/*
 * Defines the shared namespace constants, which are built during static initialization, so static
 * objects in other files must not read them while being initialized themselves.
 */
#include "zarto/io/xml/ZrtNamespace.h"

namespace zarto::io::xml {

const ZrtNamespace ZrtNamespace::zartoNamespace{"zarto", zartoUri};
const ZrtNamespace ZrtNamespace::svgNamespace{"svg", "http://www.w3.org/2000/svg"};
// samePrefixAs takes this and svgNamespace for one, as both prefixes are svg; a comparison by
// address, as in ZrtXmlElement::printNameSpaces, tells them apart.
const ZrtNamespace ZrtNamespace::svgNSNamespace{"svg", "svgNS"};
const ZrtNamespace ZrtNamespace::xlinkNamespace{"xlink", "http://www.w3.org/1999/xlink"};
const ZrtNamespace ZrtNamespace::xmlNamespace{"xml", "http://www.w3.org/XML/1998/namespace"};
const ZrtNamespace ZrtNamespace::xhtmlNamespace{"xhtml", "http://www.w3.org/1999/xhtml"};
const ZrtNamespace ZrtNamespace::epubNamespace{"epub", "http://www.idpf.org/2007/ops"};
const ZrtNamespace ZrtNamespace::opfNamespace{"opf", "http://www.idpf.org/2007/opf"};
const ZrtNamespace ZrtNamespace::dcNamespace{"dc", "http://purl.org/dc/elements/1.1/"};
const ZrtNamespace ZrtNamespace::containerNamespace{"container", "urn:oasis:names:tc:opendocument:xmlns:container"};

}  // namespace zarto::io::xml

/*
 * Defines the constant element and attribute names of the XML the program handles, and the
 * operations on such names. Each constant pairs a local name and a namespace with the qualified
 * name spelled out as a literal, so a printer can use it without joining strings. For other pairs
 * fullXmlName builds the same form at run time, and comparison goes by local name and namespace
 * rather than by the qualified text.
 */
#include "zarto/io/xml/ZrtXmlNameSpace_Tag.h"

#include "zarto/io/xml/W3CXmlDocument.h"

namespace zarto::io::xml {

// The text must be a string literal: adjacent literals are joined by the compiler, so "a" becomes
// "zarto:a". The prefix written here has to match the namespace's own, or this name and the one
// from fullXmlName would differ.
#define ZRT_DEFINE_ZARTO_TAG(id, text) \
    const ZrtXmlNameSpace_Tag ZrtXmlNameSpace_Tag::id{text, &ZrtNamespace::zartoNamespace, "zarto:" text};
ZRT_ZARTO_TAGS(ZRT_DEFINE_ZARTO_TAG)
#undef ZRT_DEFINE_ZARTO_TAG
#define ZRT_DEFINE_SVG_TAG(id, text) \
    const ZrtXmlNameSpace_Tag ZrtXmlNameSpace_Tag::id{text, &ZrtNamespace::svgNamespace, "svg:" text};
ZRT_SVG_TAGS(ZRT_DEFINE_SVG_TAG)
#undef ZRT_DEFINE_SVG_TAG
const ZrtXmlNameSpace_Tag ZrtXmlNameSpace_Tag::xlinkHref{"href", &ZrtNamespace::xlinkNamespace, "xlink:href"};
const ZrtXmlNameSpace_Tag ZrtXmlNameSpace_Tag::xhtmlHtml{"html", &ZrtNamespace::xhtmlNamespace, "xhtml:html"};
const ZrtXmlNameSpace_Tag ZrtXmlNameSpace_Tag::xhtmlHead{"head", &ZrtNamespace::xhtmlNamespace, "xhtml:head"};
const ZrtXmlNameSpace_Tag ZrtXmlNameSpace_Tag::xhtmlTitle{"title", &ZrtNamespace::xhtmlNamespace, "xhtml:title"};
const ZrtXmlNameSpace_Tag ZrtXmlNameSpace_Tag::xhtmlMeta{"meta", &ZrtNamespace::xhtmlNamespace, "xhtml:meta"};
const ZrtXmlNameSpace_Tag ZrtXmlNameSpace_Tag::xhtmlStyle{"style", &ZrtNamespace::xhtmlNamespace, "xhtml:style"};
const ZrtXmlNameSpace_Tag ZrtXmlNameSpace_Tag::xhtmlBody{"body", &ZrtNamespace::xhtmlNamespace, "xhtml:body"};
const ZrtXmlNameSpace_Tag ZrtXmlNameSpace_Tag::xhtmlSpan{"span", &ZrtNamespace::xhtmlNamespace, "xhtml:span"};
const ZrtXmlNameSpace_Tag ZrtXmlNameSpace_Tag::epubType{"type", &ZrtNamespace::epubNamespace, "epub:type"};
const ZrtXmlNameSpace_Tag ZrtXmlNameSpace_Tag::containerContainer{"container", &ZrtNamespace::containerNamespace,
                                                                  "container:container"};
const ZrtXmlNameSpace_Tag ZrtXmlNameSpace_Tag::containerRootfiles{"rootfiles", &ZrtNamespace::containerNamespace,
                                                                  "container:rootfiles"};
const ZrtXmlNameSpace_Tag ZrtXmlNameSpace_Tag::containerRootfile{"rootfile", &ZrtNamespace::containerNamespace,
                                                                 "container:rootfile"};
// The xml prefix is bound by the XML namespaces standard itself and needs no declaration in a
// file.
const ZrtXmlNameSpace_Tag ZrtXmlNameSpace_Tag::xmlId{"id", &ZrtNamespace::xmlNamespace, "xml:id"};

// No name gives an empty string; a null namespace or an empty prefix gives the bare name.
std::string ZrtXmlNameSpace_Tag::fullXmlName(std::optional<std::string_view> name, const ZrtNamespace* nameSpace) {
    if (!name) return {};
    if (nameSpace == nullptr || nameSpace->prefix().empty()) return std::string(*name);
    std::string out;
    // Sized for one allocation at most: "xlink" and "href" take 5 + 1 + 4 = 10 characters.
    out.reserve(nameSpace->prefix().size() + 1 + name->size());
    out.append(nameSpace->prefix()).push_back(':');
    out.append(*name);
    return out;
}

bool ZrtXmlNameSpace_Tag::operator==(const ZrtXmlNameSpace_Tag& other) const {
    if (name_ != other.name_) return false;
    // With a null on either side the tags are equal only if both are null, which also keeps null
    // away from the call below.
    if (nameSpace_ == nullptr || other.nameSpace_ == nullptr) return nameSpace_ == other.nameSpace_;
    return nameSpace_->samePrefixAs(other.nameSpace_);
}

void ZrtXmlNameSpace_Tag::printLine(sys::util::TabbedStream& s) const { s.write(fullXmlName()); }

// Only the local name is passed on; the namespace and its prefix are not.
pugi::xml_node ZrtXmlNameSpace_Tag::newElement(W3CXmlDocument& document) const {
    return document.newDetachedNode(name_);
}

}  // namespace zarto::io::xml

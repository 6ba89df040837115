#include "zarto/io/xml/ZrtXmlNameSpace_Tag.h"

#include "zarto/io/xml/W3CXmlDocument.h"

namespace zarto::io::xml {

#define ZRT_DEFINE_ZARTO_TAG(id, text) \
    const ZrtXmlNameSpace_Tag ZrtXmlNameSpace_Tag::id{text, &ZrtNamespace::zartoNamespace, "zarto:" text};
ZRT_ZARTO_TAGS(ZRT_DEFINE_ZARTO_TAG)
#undef ZRT_DEFINE_ZARTO_TAG
#define ZRT_DEFINE_SVG_TAG(id, text) \
    const ZrtXmlNameSpace_Tag ZrtXmlNameSpace_Tag::id{text, &ZrtNamespace::svgNamespace, "svg:" text};
ZRT_SVG_TAGS(ZRT_DEFINE_SVG_TAG)
#undef ZRT_DEFINE_SVG_TAG
const ZrtXmlNameSpace_Tag ZrtXmlNameSpace_Tag::xlinkHref{"href", &ZrtNamespace::xlinkNamespace, "xlink:href"};
const ZrtXmlNameSpace_Tag ZrtXmlNameSpace_Tag::xmlId{"id", &ZrtNamespace::xmlNamespace, "xml:id"};

std::string ZrtXmlNameSpace_Tag::fullXmlName(std::optional<std::string_view> name, const ZrtNamespace* nameSpace) {
    if (!name) return {};
    if (nameSpace == nullptr || nameSpace->prefix().empty()) return std::string(*name);
    std::string out;
    out.reserve(nameSpace->prefix().size() + 1 + name->size());
    out.append(nameSpace->prefix()).push_back(':');
    out.append(*name);
    return out;
}

bool ZrtXmlNameSpace_Tag::operator==(const ZrtXmlNameSpace_Tag& other) const {
    if (name_ != other.name_) return false;
    if (nameSpace_ == nullptr || other.nameSpace_ == nullptr) return nameSpace_ == other.nameSpace_;
    return nameSpace_->samePrefixAs(other.nameSpace_);
}

void ZrtXmlNameSpace_Tag::printLine(sys::util::TabbedStream& s) const { s.write(fullXmlName()); }

pugi::xml_node ZrtXmlNameSpace_Tag::newElement(W3CXmlDocument& document) const {
    return document.newDetachedNode(name_);
}

}  // namespace zarto::io::xml

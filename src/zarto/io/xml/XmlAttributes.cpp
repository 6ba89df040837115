#include "zarto/io/xml/XmlAttributes.h"

#include <cstring>

namespace zarto::io::xml {

XmlAttributes::XmlAttributes(pugi::xml_node element) : element_(element) {
    pugi::xml_attribute a = element.first_attribute();
    for (; isSet(a) && count_ < kept; a = a.next_attribute()) {
        const char* name = a.name();
        entries_[count_++] = Entry{name, std::strlen(name), a.value()};
    }
    rest_ = a;
}

const char* XmlAttributes::valueInRest(std::string_view name) const {
    for (pugi::xml_attribute a = rest_; isSet(a); a = a.next_attribute())
        if (std::string_view(a.name()) == name) return a.value();
    return nullptr;
}

}  // namespace zarto::io::xml

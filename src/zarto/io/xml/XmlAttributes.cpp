#include "zarto/io/xml/XmlAttributes.h"

#include <cstring>

namespace zarto::io::xml {

XmlAttributes::XmlAttributes(pugi::xml_node element) : element_(element) {
    // Counted in a local: the member would be stored and read back around
    // every library call.
    size_t count = 0;
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        if (count == kept) {
            rest_ = a;
            break;
        }
        const char* name = a.name();
        entries_[count++] = Entry{name, std::strlen(name), a.value()};
    }
    count_ = count;
}

const char* XmlAttributes::valueInRest(std::string_view name) const {
    for (pugi::xml_attribute a = *rest_; a; a = a.next_attribute())
        if (std::string_view(a.name()) == name) return a.value();
    return nullptr;
}

}  // namespace zarto::io::xml

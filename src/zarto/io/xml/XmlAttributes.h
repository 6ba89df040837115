#pragma once
// The attributes of one parsed element, read once in document order. A
// reader asks an element for several attributes; pugixml would scan the
// element with a full text compare for each. Here every name is measured
// once, and a look-up compares lengths before it compares any text.
#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>

#include <pugixml.hpp>

namespace zarto::io::xml {

class XmlAttributes {
public:
    explicit XmlAttributes(pugi::xml_node element);

    XmlAttributes(const XmlAttributes&) = delete;
    XmlAttributes& operator=(const XmlAttributes&) = delete;

    pugi::xml_node element() const { return element_; }

    // The text of the first attribute of the name, null when the element
    // has none of that name. In line: the readers ask for several names in
    // a row, and the kept list is a few entries long.
    const char* value(std::string_view name) const {
        const Entry* const end = entries_ + count_;
        for (const Entry* e = entries_; e != end; ++e)
            if (e->size == name.size() && std::memcmp(e->name, name.data(), name.size()) == 0) return e->value;
        return rest_ ? valueInRest(name) : nullptr;
    }

private:
    const char* valueInRest(std::string_view name) const;

    struct Entry {
        const char* name;
        size_t size;
        const char* value;
    };
    // Elements of the package formats carry at most eight or so; the rest of
    // a longer list is searched where it lies.
    static constexpr size_t kept = 16;

    pugi::xml_node element_;
    Entry entries_[kept];
    size_t count_ = 0;
    // The first attribute not kept, if any. An optional, not an empty
    // handle: a handle is made and tested by library calls, and nearly
    // every element has no rest.
    std::optional<pugi::xml_attribute> rest_;
};

}  // namespace zarto::io::xml

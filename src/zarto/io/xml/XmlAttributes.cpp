#include "zarto/io/xml/XmlAttributes.h"

#include <cstdint>
#include <cstring>

namespace zarto::io::xml {

XmlAttributes::XmlAttributes(pugi::xml_node element) : element_(element) {
    // Counted in a local: the member would be stored and read back around
    // every library call.
    size_t count = 0;
    pugi::xml_attribute a = element.first_attribute();
    for (; isSet(a) && count < kept; a = a.next_attribute()) {
        const char* name = a.name();
        entries_[count++] = Entry{name, std::strlen(name), a.value()};
    }
    count_ = count;
    rest_ = a;
}

namespace {

template <class Word>
Word load(const char* p) {
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Two texts of the length n alike: compared as words, the last one
// overlapping the one before, and bytes below four. No call at all: one
// would make the look-up keep its values in saved registers, at the cost of
// saving and restoring them on every look-up.
bool sameText(const char* a, const char* b, size_t n) {
    if (n < 4) {
        for (size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    if (n < 8) return load<uint32_t>(a) == load<uint32_t>(b) && load<uint32_t>(a + n - 4) == load<uint32_t>(b + n - 4);
    for (size_t i = 0; i + 8 < n; i += 8)
        if (load<uint64_t>(a + i) != load<uint64_t>(b + i)) return false;
    return load<uint64_t>(a + n - 8) == load<uint64_t>(b + n - 8);
}

}  // namespace

const char* XmlAttributes::value(std::string_view name) const {
    // Not unrolled: the bound is the table's size, and sixteen unrolled
    // compares would take many cache lines for the few a look-up usually
    // runs through.
    const Entry* const end = entries_ + count_;
#pragma GCC unroll 1
    for (const Entry* e = entries_; e != end; ++e)
        if (e->size == name.size() && sameText(e->name, name.data(), name.size())) return e->value;
    return isSet(rest_) ? valueInRest(name) : nullptr;
}

const char* XmlAttributes::valueInRest(std::string_view name) const {
    for (pugi::xml_attribute a = rest_; isSet(a); a = a.next_attribute())
        if (std::string_view(a.name()) == name) return a.value();
    return nullptr;
}

}  // namespace zarto::io::xml

#include "zarto/sys/util/TextTable.h"

#include <cstring>

namespace zarto::sys::util {

uint64_t TextTable::hashOf(std::u16string_view text) {
    // FNV-1a over the UTF-16 units, then a multiply that spreads the low
    // bits the mask keeps over the whole word.
    uint64_t h = 14695981039346656037ull;
    for (const char16_t c : text) {
        h ^= static_cast<uint64_t>(c);
        h *= 1099511628211ull;
    }
    return h ^ (h >> 29);
}

namespace {
// Equality needs no order of the units: their bytes compare in one call
// rather than unit by unit.
bool sameText(const std::u16string& kept, std::u16string_view text) {
    // An empty view may point nowhere, which memcmp must not be given.
    return kept.size() == text.size() &&
           (text.empty() || std::memcmp(kept.data(), text.data(), text.size() * sizeof(char16_t)) == 0);
}
}  // namespace

size_t TextTable::slotOf(std::u16string_view text, uint64_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = static_cast<size_t>(hash * 0x9E3779B97F4A7C15ull >> 32) & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (!s.used || (s.hash == hash && sameText(s.text, text))) return i;
    }
}

const double* TextTable::find(std::u16string_view text) const {
    if (size_ == 0) return nullptr;
    const Slot& s = slots_[slotOf(text, hashOf(text))];
    // The pointer lasts until a later insert grows the table or clear empties it.
    return s.used ? &s.value : nullptr;
}

void TextTable::insert(std::u16string_view text, double value) {
    // With 16 slots the ninth insert finds 2 * 9 > 16 and grows to 32; at that point even
    // replacing a value grows.
    if (2 * (size_ + 1) > slots_.size()) grow();
    const uint64_t hash = hashOf(text);
    Slot& s = slots_[slotOf(text, hash)];
    if (!s.used) {
        s.used = true;
        s.hash = hash;
        s.text = std::u16string(text);
        ++size_;
    }
    s.value = value;
}

void TextTable::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_ = std::vector<Slot>(old.empty() ? 16 : 2 * old.size());
    for (Slot& o : old) {
        if (!o.used) continue;
        // The mask has changed, so each text is placed anew, from its kept hash.
        Slot& s = slots_[slotOf(o.text, o.hash)];
        s = std::move(o);
    }
}

void TextTable::clear() {
    slots_.clear();
    size_ = 0;
}

}  // namespace zarto::sys::util

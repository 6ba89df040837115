/*
 * Classifies one UTF-16 code unit: ASCII by plain comparisons that never touch the table,
 * everything else by a binary search over its ascending ranges. A code unit in no range is neither
 * letter nor digit.
 */
#include "zarto/doc/exp/CharClass.h"

#include <algorithm>

namespace zarto::doc::exp {

namespace {
const CharClass::Range* find(char16_t c) {
    const CharClass::Range* end = CharClass::RANGES + CharClass::RANGE_COUNT;
    const CharClass::Range* r =
        std::upper_bound(CharClass::RANGES, end, c, [](char16_t v, const CharClass::Range& x) { return v < x.first; });
    // Every range starts above c, so there is none to step back to.
    if (r == CharClass::RANGES) return nullptr;
    --r;
    return c <= r->last ? r : nullptr;
}
}  // namespace

bool CharClass::isLetter(char16_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const Range* r = find(c);
    return r && r->kind == kLetter;
}

bool CharClass::isLetterOrDigit(char16_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return find(c) != nullptr;
}

}  // namespace zarto::doc::exp

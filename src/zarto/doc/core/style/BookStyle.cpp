/*
 * Validates and interns book styles, so that equal layouts share one object. The default is built
 * on first use, and newBookStyle, initWriteFlag and getExistingStyle call presets() before they
 * touch the table so that it is registered ahead of other interned styles.
 */
#include "zarto/doc/core/style/BookStyle.h"

#include "zarto/doc/core/style/StyleHash.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::doc::core {

using zarto::sys::util::InvalidArgument;
using zarto::sys::util::NumberText;
using zarto::sys::util::Utf;

struct BookStyle::Presets {
    // This reference keeps the default alive and registered even when no book uses it.
    Ref<const BookStyle> def = intern(BookStyle(1, "horz", 5, 18.0));
};

const BookStyle::Presets& BookStyle::presets() {
    static const Presets made;
    return made;
}

Ref<const BookStyle> BookStyle::newBookStyle(int32_t numOfColumns,
                                             const std::optional<std::string>& pageScrollDirection,
                                             int32_t preferredView, double pageGap) {
    if (numOfColumns < 1)
        throw InvalidArgument("Book style needs at least one column: " + NumberText::intText(numOfColumns));
    if (!pageScrollDirection) throw InvalidArgument("Book style needs a page scroll direction");
    // Comes before intern so that asking for 1, "horz", 5 and 18.0 answers the default object
    // itself, not a separate equal one.
    presets();
    return intern(BookStyle(numOfColumns, pageScrollDirection, preferredView, pageGap));
}

const Ref<const BookStyle>& BookStyle::defaultStyle() { return presets().def; }

void BookStyle::initWriteFlag() {
    presets();
    clearWriteFlags<BookStyle>();
}

std::optional<std::string> BookStyle::otherPageScrollDirection() const {
    if (pageScrollDirection_ == "vert") return "horz";
    if (pageScrollDirection_ == "horz") return "vert";
    return std::nullopt;
}

// The exact type is checked first, which makes the static cast valid. The gap is compared without
// tolerance.
bool BookStyle::equals(const Style& other) const {
    if (typeid(other) != typeid(BookStyle)) return false;
    const auto& o = static_cast<const BookStyle&>(other);
    return o.pageScrollDirection_ == pageScrollDirection_ && o.pageGap_ == pageGap_ &&
           o.numOfColumns_ == numOfColumns_ && o.preferredView_ == preferredView_;
}

// Covers the same four fields as equals, so equal styles hash alike; a field added to one must be
// added to the other.
int32_t BookStyle::hashCode() const {
    // An empty clone has no direction; it hashes as the empty text.
    uint32_t h = static_cast<uint32_t>(pageScrollDirection_ ? Utf::textHash(*pageScrollDirection_) : 0) + 527u;
    h = 31u * h + static_cast<uint32_t>(preferredView_);
    h = 31u * h + static_cast<uint32_t>(numOfColumns_);
    h = 31u * h + static_cast<uint32_t>(StyleHash::doubleLowBits(pageGap_));
    return static_cast<int32_t>(h);
}

std::string BookStyle::toString() const {
    return "cols = " + NumberText::intText(numOfColumns_) + " " + pageScrollDirection_.value_or("null");
}

Ref<const Style> BookStyle::getExistingStyle() const {
    presets();
    return reintern(*this);
}

}  // namespace zarto::doc::core

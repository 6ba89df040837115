/*
 * Prints a point's coordinate values and fills a clone with copies of them; both steps accept a
 * coordinate that has no value.
 */
#include "zarto/doc/core/part/CorePoint.h"

#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/NumberText.h"

namespace zarto::doc::core {

using sys::util::NumberText;

namespace {
std::string whole(const Ref<Double>& v, const char* missing) {
    // Cut towards zero, not rounded: 12.9 prints as 12 and -3.7 as -3.
    return v ? NumberText::intText(sys::util::truncToInt64(v->number())) : std::string(missing);
}
std::string raw(const Ref<Double>& v, const char* missing) { return v ? v->rawString() : std::string(missing); }
}  // namespace

void CorePoint::printMid(sys::util::TabbedStream& s) const {
    const std::string wx = whole(x_, "xa");
    const std::string wy = whole(y_, "ya");
    s.tab();
    s.write("[D(" + wx + " " + wy + ")]  [F(" + wx + " " + wy + ")]  [RAW(" + raw(x_, "xa") + " " + raw(y_, "ya") +
            ")]");
}

void CorePoint::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const CorePoint*>(&source);
    // Tested before either coordinate is assigned, so a source of another kind leaves this point
    // unchanged.
    if (!src) throw sys::util::TypeError("CorePoint::setCloneValues");
    x_ = src->x_ ? cloneOf(*src->x_) : nullptr;
    y_ = src->y_ ? cloneOf(*src->y_) : nullptr;
}

}  // namespace zarto::doc::core

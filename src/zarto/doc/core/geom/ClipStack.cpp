/*
 * Keeps the open clips in a vector whose first entry, the base, is made by the constructor and
 * survives every pop, so top() can read the back without a check.
 */
#include "zarto/doc/core/geom/ClipStack.h"

#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/TabbedStream.h"

namespace zarto::doc::core {

using sys::util::NumberText;

Ref<CoreComponent> ClipRect::newClone() const { return makeRef<ClipRect>(); }

void ClipRect::setCloneValues(const CoreComponent& source) {
    // A source of another kind makes this reference cast throw std::bad_cast before either field
    // changes.
    const auto& s = dynamic_cast<const ClipRect&>(source);
    label_ = s.label_;
    rect_ = s.rect_;
}

ClipStack::ClipStack(std::string label, const RectDouble& base) {
    // Room for the base and 99 clips, 100 entries; a push past that moves them all, so a reference
    // from top() or entry() does not outlast it.
    entries_.reserve(static_cast<size_t>(kDesignDepth) + 1);
    entries_.emplace_back(std::move(label), base);
}

void ClipStack::push(std::string_view label, const RectDouble& rect) {
    entries_.emplace_back(std::string(label), rect);
}

bool ClipStack::pop() noexcept {
    if (entries_.size() <= 1) return false;
    entries_.pop_back();
    return true;
}

const ClipRect& ClipStack::entry(int32_t i) const {
    // With three entries depth() is 2, so 0 to 2 pass and 3 throws.
    if (i < 0 || i > depth()) throw sys::util::IndexOutOfRange("Clip stack index out of range");
    return entries_[static_cast<size_t>(i)];
}

std::string ClipStack::toString() const {
    auto f = [](double v) { return NumberText::printfFixed(v, 4, 3); };
    sys::util::TabbedStream s;
    s.writeCR("Clip Stack");
    for (const ClipRect& e : entries_) {
        std::string line;
        if (const auto& r = e.rect()) {
            line = f(r->x) + "  " + f(r->y) + "    " + f(r->x2) + "  " + f(r->y2);
        } else {
            line = "null";
        }
        line += "    ";
        line += e.label().value_or("null");
        s.writeCR(line);
    }
    return s.toString();
}

}  // namespace zarto::doc::core

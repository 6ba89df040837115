#include "zarto/tool/sel/TransientGroup.h"

#include <algorithm>
#include <limits>

#include "zarto/doc/core/style/NullStyle.h"

namespace zarto::tool::sel {

using doc::core::makeRef;
using doc::core::Part;
using doc::core::RectDouble;
using doc::core::Ref;

TransientGroup::TransientGroup() {
    boundary(makeRef<TransientGroupBoundary>());
    graphStyle(doc::core::NullStyle::instance());
}

void TransientGroup::addElement(Ref<Part> part) {
    if (part) elements_.push_back(std::move(part));
}

void TransientGroup::setBoundaryDispNoRotation(const RectDouble& disp, int32_t flag) {
    // The old rectangle is taken once: the group's extent follows its members
    // while they move.
    const RectDouble old = rectMidderDisp();
    const double sx = old.w == 0 ? 0.0 : disp.w / old.w;
    const double sy = old.h == 0 ? 0.0 : disp.h / old.h;
    for (const Ref<Part>& member : elements_) member->scaleBoundryDispPreserveAspect(old, disp, flag, sx, sy);
}

RectDouble TransientGroupBoundary::box() const {
    auto* group = dynamic_cast<const TransientGroup*>(parent());
    if (!group || group->groupElements().empty()) return RectDouble(0, 0, 0, 0);
    constexpr double inf = std::numeric_limits<double>::infinity();
    double x = inf, y = inf, x2 = -inf, y2 = -inf;
    for (const Ref<Part>& member : group->groupElements()) {
        const doc::core::Boundary& b = member->boundary();
        x = std::min({x, b.x(), b.x2()});
        y = std::min({y, b.y(), b.y2()});
        x2 = std::max({x2, b.x(), b.x2()});
        y2 = std::max({y2, b.y(), b.y2()});
    }
    return RectDouble(x, y, x2, y2);
}

Ref<RectDouble> TransientGroupBoundary::rect() const { return makeRef<RectDouble>(box()); }

}  // namespace zarto::tool::sel

#include "zarto/tool/sel/TransientGroup.h"

#include "zarto/doc/core/style/NullStyle.h"

namespace zarto::tool::sel {

using doc::core::makeRef;
using doc::core::Part;
using doc::core::RectDouble;
using doc::core::Ref;

TransientGroup::TransientGroup() : members_(makeRef<doc::core::ManyComposite>()) {
    boundary(makeRef<doc::core::GroupBoundary>());
    graphStyle(doc::core::NullStyle::instance());
}

void TransientGroup::addElement(Ref<Part> part) {
    if (!part) return;
    members_->add(part);
    elements_.push_back(std::move(part));
}

void TransientGroup::setBoundaryDispNoRotation(const RectDouble& disp, int32_t flag) {
    // The old rectangle is taken once: the group's extent follows its members
    // while they move.
    const RectDouble old = rectMidderDisp();
    const double sx = old.w == 0 ? 0.0 : disp.w / old.w;
    const double sy = old.h == 0 ? 0.0 : disp.h / old.h;
    for (const Ref<Part>& member : elements_) member->scaleBoundryDispPreserveAspect(old, disp, flag, sx, sy);
}

}  // namespace zarto::tool::sel

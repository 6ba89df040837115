#include "zarto/op/sel/GroupCompOperation.h"

#include <algorithm>

#include "zarto/op/core/CreatePartOperation.h"
#include "zarto/op/core/MovePartOperation.h"
#include "zarto/op/sel/MarqueeOperation.h"

namespace zarto::op::sel {

using doc::core::makeRef;
using doc::core::Part;
using doc::core::Ref;

GroupCompOperation::GroupCompOperation(tool::sel::Marquee& marquee)
    : CompositeOperationNew(marquee), group_(doc::core::Group::brandNew()) {
    for (Part* p : marquee.parts()) members_.emplace_back(p);
    const doc::core::RectDouble r = rect();
    group_->boundary(makeRef<doc::core::RectBoundary>(group_.get(), r.x, r.y, r.x2, r.y2));
    // Keys are not renumbered and may have gaps: the page's part count
    // plus one could put the group below a part its members stood above.
    int64_t top = -1;
    for (const Ref<Part>& m : members_) top = std::max(top, m->zOrder());
    group_->zOrder(top);

    tool::sel::PartSelection* activeSel = marquee.activeSel();
    Part* activePart = activeSel ? activeSel->part() : nullptr;
    doc::core::CorePage* page = activePart ? activePart->page() : nullptr;
    core::CompositeOperation& steps = inner();
    auto create = makeRef<core::CreatePartOperation>(marquee);
    if (page) create->set(*page, group_);
    steps.add(create);
    steps.add(makeRef<TogglePartOperation>(marquee, *group_));
    steps.add(makeRef<ActivatePartOperation>(marquee, *group_, activeSel));
    for (const Ref<Part>& m : members_) {
        steps.add(makeRef<TogglePartOperation>(marquee, *m));
        tool::sel::PartSelection* own = marquee.selectionFor(m.get());
        steps.add(makeRef<core::MovePartOperation>(own ? static_cast<sys::actions::Tooltip&>(*own) : marquee, *m));
    }
}

doc::core::RectDouble GroupCompOperation::rect() const {
    std::vector<Part*> parts;
    parts.reserve(members_.size());
    for (const Ref<Part>& m : members_) parts.push_back(m.get());
    return doc::core::GroupBoundary::unionOf(parts);
}

void GroupCompOperation::midExec() {
    // Each member leaves its page for the group, moved by minus the
    // group's corner; the group's list sorts them by their kept keys.
    group_->gather(members_);
    inner().midExec();
}

}  // namespace zarto::op::sel

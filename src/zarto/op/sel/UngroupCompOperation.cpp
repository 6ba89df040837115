#include "zarto/op/sel/UngroupCompOperation.h"

#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/core/DeletePartOperation.h"
#include "zarto/op/core/MovePartOperation.h"
#include "zarto/op/sel/MarqueeOperation.h"

namespace zarto::op::sel {

using doc::core::makeRef;
using doc::core::Part;
using doc::core::Ref;

namespace {
// The group's selection leaves the marquee and comes back on undo; a
// selection already out (or already back) is left as it is, so the step
// agrees with a delete step that moves the selection itself.
class LeaveMarqueeOperation : public MarqueeOperation {
public:
    LeaveMarqueeOperation(tool::sel::Marquee& marquee, tool::sel::PartSelection& sel)
        : MarqueeOperation(marquee), sel_(&sel) {}
    void midExec() override {
        if (isMember()) marquee().removeSel(*sel_);
    }
    void midUndo() override {
        if (!isMember()) marquee().addSel(sel_);
    }
    std::string_view shortName() const override { return "LeaveMarqueeOperation"; }

private:
    bool isMember() const {
        for (const Ref<tool::sel::PartSelection>& s : marquee().selList())
            if (s.get() == sel_.get()) return true;
        return false;
    }
    Ref<tool::sel::PartSelection> sel_;
};
}  // namespace

UngroupCompOperation::UngroupCompOperation(tool::sel::Marquee& marquee) : CompositeOperationNew(marquee) {
    tool::sel::PartSelection* groupSel = marquee.activeSel();
    group_ = Ref<doc::core::RealGroup>(groupSel ? dynamic_cast<doc::core::RealGroup*>(groupSel->part()) : nullptr);
    // Without a page the members would have nowhere to go: no steps.
    if (!group_ || !group_->page()) {
        group_ = nullptr;
        return;
    }
    for (const Ref<doc::core::Node>& n : group_->groupElements().snapshot())
        if (auto* p = dynamic_cast<Part*>(n.get())) members_.emplace_back(p);
    core::CompositeOperation& steps = inner();
    for (const Ref<Part>& m : members_) {
        steps.add(makeRef<core::MovePartOperation>(marquee, *m));
        steps.add(makeRef<TogglePartOperation>(marquee, *m));
    }
    steps.add(makeRef<LeaveMarqueeOperation>(marquee, *groupSel));
    steps.add(makeRef<core::DeletePartOperation>(*groupSel, *group_));
    if (!members_.empty()) steps.add(makeRef<ActivatePartOperation>(marquee, *members_.front(), groupSel));
}

void UngroupCompOperation::midExec() {
    doc::core::CorePage* page = group_ ? group_->page() : nullptr;
    if (!page) {
        CompositeOperationNew::midExec();
        return;
    }
    const doc::core::RectDouble r = group_->boundary().extent();
    for (const Ref<Part>& m : members_) {
        m->deleteSelf();
        m->boundary().moveBy(r.x, r.y);
        // Keeps the key it had in the group: sorted in among the page's parts.
        page->add(Ref<doc::core::DocComposite>(m));
    }
    CompositeOperationNew::midExec();
}

}  // namespace zarto::op::sel

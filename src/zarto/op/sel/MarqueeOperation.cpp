/*
 * Changes which parts a marquee holds and which selection is active, in steps that can be undone
 * and redone. The first execution records the selection objects it met and left, and undo and redo
 * put those same objects back instead of making new ones. When the last member leaves, the tool
 * moves off the marquee; redo repeats that move, and undo first makes the marquee current again.
 */
#include "zarto/op/sel/MarqueeOperation.h"

#include "zarto/tool/tip/Tool.h"

namespace zarto::op::sel {

using doc::core::Ref;
using tool::sel::PartSelection;

ActivatePartOperation::ActivatePartOperation(tool::sel::Marquee& marquee, doc::core::Part& part,
                                             PartSelection* previous)
    : MarqueeOperation(marquee), part_(&part), previous_(previous) {}

// The selection is looked up now and not in the constructor, because an earlier step of the same
// composite may be what selects the part: GroupCompOperation toggles its new group in just before
// activating it.
void ActivatePartOperation::midExec() {
    next_ = Ref<PartSelection>(marquee().selectionFor(part_.get()));
    marquee().activeSel(next_.get());
}

void ActivatePartOperation::midRedo() { marquee().activeSel(next_.get()); }

void ActivatePartOperation::midUndo() { marquee().activeSel(previous_.get()); }

void CyclePartOperation::toggle(int32_t d) {
    tool::sel::Marquee& m = marquee();
    const int32_t n = m.count();
    // Nothing to cycle through: no modulo by 0.
    if (n == 0) return;
    // Stays -1 when no member is active, so a step of +1 lands on index 0. With 4 members and the
    // last active, +1 gives (3 + 4 + 1) % 4 = 0 and wraps to the first; from the first, -1 gives
    // 3.
    int32_t i = -1;
    for (int32_t k = 0; k < n; ++k)
        if (m.selList()[static_cast<size_t>(k)].get() == m.activeSel()) i = k;
    // d is +1 or -1, so i + n + d is never negative; a wider step is taken
    // to its remainder first.
    const int32_t at = ((i + n + d % n) % n + n) % n;
    m.activeSel(m.selList()[static_cast<size_t>(at)].get());
}

TogglePartOperation::TogglePartOperation(tool::sel::Marquee& marquee, doc::core::Part& part)
    : MarqueeOperation(marquee), part_(&part) {}

namespace {
// The marquee is current again, from whatever the tool shows now.
void showMarquee(tool::sel::Marquee& m) {
    if (tool::tip::Tool* t = m.tool()) t->replaceWith(m);
}
// After the last member left: the tool leaves the marquee.
Ref<sys::actions::Tooltip> leaveWhenEmpty(tool::sel::Marquee& m) {
    tool::tip::Tool* t = m.tool();
    if (m.count() == 0 && t) {
        // Popped only while the marquee is the current tip; otherwise the pop would remove some
        // other tip. The tip current afterwards is returned for redo to show.
        if (t->currentTip() == &m) t->pop();
        return Ref<sys::actions::Tooltip>(t->currentTip());
    }
    return Ref<sys::actions::Tooltip>(&m);
}
// The tip the first execution ended on becomes current.
void showTip(tool::sel::Marquee& m, sys::actions::Tooltip* tip) {
    tool::tip::Tool* t = m.tool();
    if (t && tip) t->replaceWith(*tip);
}
}  // namespace

void TogglePartOperation::midExec() {
    tool::sel::Marquee& m = marquee();
    // Both are taken before the toggle, which may change the active selection as well as the
    // part's own.
    activeBefore_ = Ref<PartSelection>(m.activeSel());
    selBefore_ = Ref<PartSelection>(m.selectionFor(part_.get()));
    m.xorAddPart(part_.get());
    activeAfter_ = Ref<PartSelection>(m.activeSel());
    selAfter_ = Ref<PartSelection>(m.selectionFor(part_.get()));
    tipAfter_ = leaveWhenEmpty(m);
}

void TogglePartOperation::midRedo() {
    tool::sel::Marquee& m = marquee();
    m.xorAddSel(selAfter_, part_.get());
    // Set explicitly after the toggle, so the active selection is the recorded one whatever the
    // toggle chose.
    m.activeSel(activeAfter_.get());
    showTip(m, tipAfter_.get());
}

void TogglePartOperation::midUndo() {
    tool::sel::Marquee& m = marquee();
    showMarquee(m);
    m.xorAddSel(selBefore_, part_.get());
    m.activeSel(activeBefore_.get());
}

void UnselectActivePartOperation::midExec() {
    tool::sel::Marquee& m = marquee();
    removed_ = Ref<PartSelection>(m.activeSel());
    // With no active selection removed_ stays empty, and redo and undo then skip their remove and
    // add.
    if (removed_) m.removeSel(*removed_);
    activeAfter_ = Ref<PartSelection>(m.activeSel());
    tipAfter_ = leaveWhenEmpty(m);
}

void UnselectActivePartOperation::midRedo() {
    tool::sel::Marquee& m = marquee();
    if (removed_) m.removeSel(*removed_);
    m.activeSel(activeAfter_.get());
    showTip(m, tipAfter_.get());
}

void UnselectActivePartOperation::midUndo() {
    tool::sel::Marquee& m = marquee();
    showMarquee(m);
    if (removed_) m.addSel(removed_);
    // The removed selection was the active one, so it serves as the record of both.
    m.activeSel(removed_.get());
}

}  // namespace zarto::op::sel

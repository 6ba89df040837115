#pragma once
// The operations that change the marquee's selection, not the document:
// which parts it holds and which of its members is the active one. They
// are recorded, undone and redone like any operation and never mark the
// package modified. A toggle or an unselect that takes the last member
// also takes the marquee off its tool; undoing it puts it back.
//
// Each keeps the selection objects it moved by Ref, so that a redo puts
// back the very same member (with its handles) that the first execution
// made or took out.
#include <cstdint>

#include "zarto/doc/core/tree/Part.h"
#include "zarto/op/app/ViewOperation.h"
#include "zarto/tool/sel/Marquee.h"

namespace zarto::op::sel {

class MarqueeOperation : public app::ViewOperation {
public:
    explicit MarqueeOperation(tool::sel::Marquee& marquee) : ViewOperation(marquee) {}
    tool::sel::Marquee& marquee() const { return static_cast<tool::sel::Marquee&>(tip()); }

protected:
    // The marquee's frame, in the operation's book panel.
    void repaintMarquee() { marquee().repaint(bookPanel()); }
};

// Makes the part's member the active one (a step of grouping and ungrouping).
class ActivatePartOperation : public MarqueeOperation {
public:
    ActivatePartOperation(tool::sel::Marquee& marquee, doc::core::Part& part, tool::sel::PartSelection* previous);

    void midExec() override;
    void midRedo() override;
    void midUndo() override;
    std::string_view shortName() const override { return "ActivatePartOperation"; }

private:
    doc::core::Ref<doc::core::Part> part_;
    doc::core::Ref<tool::sel::PartSelection> previous_;
    doc::core::Ref<tool::sel::PartSelection> next_;
};

// Page Up (+1) and Page Down (-1): the next or the previous member becomes
// active, wrapping at the ends.
class CyclePartOperation : public MarqueeOperation {
public:
    CyclePartOperation(tool::sel::Marquee& marquee, int32_t step) : MarqueeOperation(marquee), step_(step) {}

    int32_t step() const { return step_; }
    // The member d places on from the active one becomes active; nothing
    // without members.
    void toggle(int32_t d);
    void midExec() override { toggle(step_); }
    void midUndo() override { toggle(-step_); }
    void repaintFX_PRE() override { repaintMarquee(); }
    std::string_view shortName() const override { return "CyclePartOperation"; }

private:
    int32_t step_;
};

// Control-click: the part leaves the marquee, or joins it.
class TogglePartOperation : public MarqueeOperation {
public:
    TogglePartOperation(tool::sel::Marquee& marquee, doc::core::Part& part);

    void midExec() override;
    void midRedo() override;
    void midUndo() override;
    void repaintFX_PRE() override { repaintMarquee(); }
    void repaintFX_POST() override { repaintMarquee(); }
    std::string_view shortName() const override { return "TogglePartOperation"; }

private:
    doc::core::Ref<doc::core::Part> part_;
    doc::core::Ref<tool::sel::PartSelection> activeBefore_;
    doc::core::Ref<tool::sel::PartSelection> activeAfter_;
    doc::core::Ref<tool::sel::PartSelection> selBefore_;
    doc::core::Ref<tool::sel::PartSelection> selAfter_;
    doc::core::Ref<sys::actions::Tooltip> tipAfter_;
};

// Control-U: the active member leaves; the first remaining one becomes active.
class UnselectActivePartOperation : public MarqueeOperation {
public:
    explicit UnselectActivePartOperation(tool::sel::Marquee& marquee) : MarqueeOperation(marquee) {}

    void midExec() override;
    void midRedo() override;
    void midUndo() override;
    void repaintFX_PRE() override { repaintMarquee(); }
    void repaintFX_POST() override { repaintMarquee(); }
    std::string_view shortName() const override { return "UnselectActivePartOperation"; }

private:
    doc::core::Ref<tool::sel::PartSelection> removed_;
    doc::core::Ref<tool::sel::PartSelection> activeAfter_;
    doc::core::Ref<sys::actions::Tooltip> tipAfter_;
};

}  // namespace zarto::op::sel

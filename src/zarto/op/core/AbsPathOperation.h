#pragma once
// The steps of the path creation tool: each changes the tool's own state
// (its current strategy, the points of the step in progress, the segments of
// the figure under construction, the path under construction) and counts as
// a change of the package, so every click marks it modified. Their tip is
// the path tool; they hold what their undo needs by Ref.
#include <vector>

#include "zarto/doc/core/part/Path.h"
#include "zarto/op/core/MovePartOperation.h"
#include "zarto/tool/tip/PathTooltip.h"

namespace zarto::op::core {

class AbsPathOperation : public PartOperation {
public:
    explicit AbsPathOperation(tool::tip::PathTooltip& tool) : PartOperation(tool), tool_(&tool) {}

protected:
    tool::tip::PathTooltip& tool() const { return *tool_; }

private:
    tool::tip::PathTooltip* tool_;  // the tip, which the base holds
};

// A click that placed a point of a step not yet complete: the press placed
// it already; undo and redo move the index.
class PathAddPointOperation : public AbsPathOperation {
public:
    using AbsPathOperation::AbsPathOperation;
    void midExec() override {}
    // One index on.
    void midRedo() override;
    // One index back, truncating: from 0 to -1.
    void midUndo() override;
    std::string_view shortName() const override { return "PathAddPointOperation"; }
};

// A segment onto the tool's current figure (the one current when the step
// runs); held by the figure while appended, by the operation while undone.
class PathAddSegmentOperation : public AbsPathOperation {
public:
    PathAddSegmentOperation(tool::tip::PathTooltip& tool, doc::core::Ref<doc::core::PathSegment> segment)
        : AbsPathOperation(tool), segment_(std::move(segment)) {}
    doc::core::PathSegment& segment() const { return *segment_; }
    void midExec() override;
    void midUndo() override;
    std::string_view shortName() const override { return "PathAddSegmentOperation"; }

private:
    doc::core::Ref<doc::core::PathSegment> segment_;
};

// A change of strategy.
class PathChangeTipOperation : public AbsPathOperation {
public:
    using Strategy = tool::tip::PathTooltip::PathTip;
    PathChangeTipOperation(tool::tip::PathTooltip& tool, Strategy& before, Strategy& after)
        : AbsPathOperation(tool), before_(&before), after_(&after) {}
    void midExec() override;
    void midUndo() override;
    // The path tool, three deeper.
    void printChildren(sys::util::TabbedStream& s) const override;
    std::string_view shortName() const override { return "ChangeTipOperation"; }

private:
    // Both owned by the tool, which the base holds.
    Strategy* before_;
    Strategy* after_;
};

// A fresh path under construction after a finish; undo brings the old one
// back, redo the same fresh one.
class PathInitPathToolOperation : public AbsPathOperation {
public:
    using AbsPathOperation::AbsPathOperation;
    void midExec() override;
    void midRedo() override;
    void midUndo() override;
    std::string_view shortName() const override { return "PathInitPathToolOperation"; }

private:
    doc::core::Ref<doc::core::Path> pathBefore_;
    doc::core::Ref<doc::core::SubPath> subPathBefore_;
    doc::core::Ref<doc::core::Path> pathAfter_;
    doc::core::Ref<doc::core::SubPath> subPathAfter_;
};

// A completed step: the strategy's points kept and its index back to -1;
// undo gives the points back with the index before the last click.
class PathInitTipOperation : public AbsPathOperation {
public:
    explicit PathInitTipOperation(tool::tip::PathTooltip& tool);
    void midExec() override;
    void midUndo() override;
    std::string_view shortName() const override { return "PathInitTipOperation"; }

private:
    std::vector<double> xs_;
    std::vector<double> ys_;
};

}  // namespace zarto::op::core

/*
 * Makes the steps of drawing a path undoable by changing the path tool itself. The exec, undo and
 * redo methods look up the current tip and figure when they run, so they must run in recorded
 * order to meet the same objects again.
 */
#include "zarto/op/core/AbsPathOperation.h"

#include "zarto/doc/core/part/SubPath.h"
#include "zarto/sys/util/TabbedStream.h"

namespace zarto::op::core {

void PathAddPointOperation::midRedo() {
    auto& s = tool().currentTip();
    // With three points per step, -1 goes to 0 and 0 to 1.
    s.index((s.index() + 1) % s.pointsPerStep());
}

void PathAddPointOperation::midUndo() {
    auto& s = tool().currentTip();
    // The remainder keeps the sign in C++: (0 - 1) % 3 is -1, not 2.
    s.index((s.index() - 1) % s.pointsPerStep());
}

void PathAddSegmentOperation::midExec() { tool().subPath().appendSegment(segment_); }

// A segment in no figure, or in another, stays where it is.
void PathAddSegmentOperation::midUndo() { tool().subPath().removeSegment(*segment_); }

void PathChangeTipOperation::midExec() { tool().activateTip(*after_); }

void PathChangeTipOperation::midUndo() { tool().activateTip(*before_); }

void PathChangeTipOperation::printChildren(sys::util::TabbedStream& s) const {
    s.level += 3;
    tool().print(s);
    s.level -= 3;
}

void PathInitPathToolOperation::midExec() {
    // The old pair must be held before initPath replaces it. The new pair is read afterwards, so
    // that redo gives back the same objects instead of fresh ones.
    pathBefore_ = doc::core::Ref<doc::core::Path>(&tool().path());
    subPathBefore_ = doc::core::Ref<doc::core::SubPath>(&tool().subPath());
    tool().initPath();
    pathAfter_ = doc::core::Ref<doc::core::Path>(&tool().path());
    subPathAfter_ = doc::core::Ref<doc::core::SubPath>(&tool().subPath());
}

void PathInitPathToolOperation::midRedo() { tool().path(pathAfter_, subPathAfter_); }

void PathInitPathToolOperation::midUndo() { tool().path(pathBefore_, subPathBefore_); }

PathInitTipOperation::PathInitTipOperation(tool::tip::PathTooltip& tool)
    : AbsPathOperation(tool),
      xs_(static_cast<size_t>(tool.currentTip().pointsPerStep())),
      ys_(static_cast<size_t>(tool.currentTip().pointsPerStep())) {}

void PathInitTipOperation::midExec() {
    auto& s = tool().currentTip();
    xs_ = s.xs();
    ys_ = s.ys();
    s.index(-1);
}

void PathInitTipOperation::midUndo() {
    auto& s = tool().currentTip();
    s.points(xs_, ys_);
    // Three points per step give 1; a single point gives -1, the index midExec leaves.
    s.index(s.pointsPerStep() - 2);
}

}  // namespace zarto::op::core

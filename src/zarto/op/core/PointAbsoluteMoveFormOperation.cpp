#include "zarto/op/core/PointAbsoluteMoveFormOperation.h"

#include "zarto/op/core/CacheOperation.h"
#include "zarto/op/core/ShiftOperation.h"
#include "zarto/tool/sel/Marquee.h"
#include "zarto/tool/sel/TransientGroup.h"

namespace zarto::op::core {

using doc::core::makeRef;

PointAbsoluteMoveFormOperation::PointAbsoluteMoveFormOperation(tool::sel::PointSelection& handle, bool reflow)
    : CompositeOperationNew(handle) {
    inner().undoForward(true);
    doc::core::Part* part = handle.part();
    if (!part) return;
    // The frame's group is no part of any page: what moves are its members.
    if (auto* group = dynamic_cast<tool::sel::TransientGroup*>(part)) {
        for (doc::core::Part* member : group->elements()) addSteps(*member, reflow);
    } else {
        addSteps(*part, reflow);
    }
}

void PointAbsoluteMoveFormOperation::addSteps(doc::core::Part& part, bool reflow) {
    tool::sel::PointSelection& h = handle();
    moves_.push_back(makeRef<MovePartOperation>(h, part));
    inner().add(moves_.back());
    if (reflow) inner().add(makeRef<ShiftOperation>(h, part));
    inner().add(makeRef<CacheOperation>(h, part));
}

void PointAbsoluteMoveFormOperation::midUndo() {
    CompositeOperationNew::midUndo();
    for (const doc::core::Ref<MovePartOperation>& m : moves_) m->placeAt(true);
}

void PointAbsoluteMoveFormOperation::midRedo() {
    CompositeOperationNew::midRedo();
    for (const doc::core::Ref<MovePartOperation>& m : moves_) m->placeAt(false);
}

void PointAbsoluteMoveFormOperation::repaintFX_PRE() {
    // Inside a geometry command, which repaints the whole marquee before
    // and after: the marquee's frame is the union of all its parts, and
    // working it out for every moved part would cost the square of them.
    if (holdingPaints()) return;
    tool::sel::PartSelection* owner = handle().owner();
    if (auto* m = owner ? dynamic_cast<tool::sel::Marquee*>(owner->parent()) : nullptr) m->repaint(bookPanel());
}

}  // namespace zarto::op::core

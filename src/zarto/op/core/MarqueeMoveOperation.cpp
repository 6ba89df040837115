/*
 * Builds one step per marquee member and, after undo or redo, runs a second pass over the parts'
 * list places. The pass is needed because the steps put parts back one at a time, so a later one
 * can shift the index of an earlier one. Both repaint hooks mark the marquee as it stands when
 * they are called.
 */
#include "zarto/op/core/MarqueeMoveOperation.h"

#include "zarto/doc/core/container/CoreComposite.h"
#include "zarto/op/core/MovePartOperation.h"
#include "zarto/op/core/RepaintOperation.h"
#include "zarto/tool/sel/Marquee.h"

namespace zarto::op::core {

using doc::core::makeRef;

MarqueeMoveOperation::MarqueeMoveOperation(tool::sel::Marquee& marquee, bool reflow)
    : CompositeOperationNew(marquee), reflow_(reflow) {
    inner().add(makeRef<RepaintOperation>(marquee, marquee));
    for (const doc::core::Ref<tool::sel::PartSelection>& sel : marquee.selList())
        inner().add(sel->moveOperation(reflow));
    inner().add(makeRef<RepaintOperation>(marquee, marquee));
}

MarqueeMoveOperation::~MarqueeMoveOperation() = default;

tool::sel::Marquee& MarqueeMoveOperation::marquee() const { return static_cast<tool::sel::Marquee&>(tip()); }

// No placing pass here: on execution a move step only records, so the list order is already the
// one to keep.
void MarqueeMoveOperation::midExec() { CompositeOperationNew::midExec(); }

void MarqueeMoveOperation::midRedo() {
    CompositeOperationNew::midRedo();
    placeParts(true);
}

void MarqueeMoveOperation::midUndo() {
    CompositeOperationNew::midUndo();
    placeParts(false);
}

void MarqueeMoveOperation::placeParts(bool after) {
    const CompositeOperation::Children& steps = inner().children();
    // The first and last steps are the repaints and are skipped: three members with one step each
    // make five steps, of which 1 to 3 are visited.
    for (size_t i = 1; i + 1 < steps.size(); ++i) {
        auto* step = dynamic_cast<CompositeOperation*>(steps[i].get());
        if (!step) continue;
        for (const doc::core::Ref<Operation>& child : step->children())
            if (auto* move = dynamic_cast<MovePartOperation*>(child.get())) move->placeAt(!after);
    }
}

void MarqueeMoveOperation::repaintFX_PRE() { marquee().repaint(bookPanel()); }

void MarqueeMoveOperation::repaintFX_POST() { marquee().repaint(bookPanel()); }

}  // namespace zarto::op::core

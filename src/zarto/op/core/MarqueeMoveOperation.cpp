#include "zarto/op/core/MarqueeMoveOperation.h"

#include "zarto/op/core/RepaintOperation.h"

namespace zarto::op::core {

MarqueeMoveOperation::MarqueeMoveOperation(tool::sel::Marquee& marquee, bool reflow)
    : CompositeOperationNew(marquee), reflow_(reflow) {
    inner().add(doc::core::makeRef<RepaintOperation>(marquee, marquee));
    for (const doc::core::Ref<tool::sel::PartSelection>& s : marquee.selList()) {
        doc::core::Ref<CompositeOperation> step = s->moveOperation(reflow);
        for (const doc::core::Ref<Operation>& o : step->children())
            if (auto move = doc::core::refDynCast<MovePartOperation>(o)) moves_.push_back(std::move(move));
        inner().add(std::move(step));
    }
    inner().add(doc::core::makeRef<RepaintOperation>(marquee, marquee));
}

void MarqueeMoveOperation::midUndo() {
    CompositeOperationNew::midUndo();
    for (const doc::core::Ref<MovePartOperation>& m : moves_) m->placeAt(true);
}

void MarqueeMoveOperation::midRedo() {
    CompositeOperationNew::midRedo();
    for (const doc::core::Ref<MovePartOperation>& m : moves_) m->placeAt(false);
}

void MarqueeMoveOperation::repaintFX_PRE() { marquee().repaint(bookPanel()); }

}  // namespace zarto::op::core

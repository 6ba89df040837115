/*
 * Restores a part's stacking from a recorded index plus the keys of its siblings. The constructor
 * records the place before, restack moves the part and records the place after, and putBack
 * returns to either. Keys are matched by position, so undo and redo need the same siblings in the
 * list.
 */
#include "zarto/op/core/AbsZReorderOperation.h"

#include "zarto/doc/core/container/CoreComposite.h"
#include "zarto/sys/actions/Tooltip.h"

namespace zarto::op::core {

using doc::core::CompPart;
using doc::core::DocComposite;
using doc::core::Ref;

AbsZReorderOperation::AbsZReorderOperation(sys::actions::Tooltip& tip, doc::core::Part& part)
    : AbsMovePartOperation(tip), part_(&part), before_(placeNow()) {}

CompPart* AbsZReorderOperation::stack() const {
    DocComposite* parent = part_->parent() ? part_->parent()->asComposite() : nullptr;
    return parent ? dynamic_cast<CompPart*>(parent) : nullptr;
}

AbsZReorderOperation::Place AbsZReorderOperation::placeNow() const {
    Place p;
    CompPart* parts = stack();
    if (!parts) return p;
    p.index = parts->children().indexOf(part_.get());
    parts->forEachChild([&p](DocComposite& c) {
        if (doc::core::Part* part = c.asPart()) p.keys.push_back(part->zOrder());
    });
    return p;
}

void AbsZReorderOperation::restack(void (CompPart::*move)(doc::core::Part&)) {
    CompPart* parts = stack();
    if (!parts) return;
    (parts->*move)(*part_);
    after_ = placeNow();
}

void AbsZReorderOperation::putBack(const Place& place) {
    CompPart* parts = stack();
    // An index of -1 means no place was recorded, so the list stays as it is.
    if (!parts || place.index < 0) return;
    Ref<DocComposite> keep(part_.get());
    parts->remove(part_.get());
    parts->add(place.index, keep);
    // The list is in the recorded order again, so the keys go back by position.
    size_t i = 0;
    // With keys 2, 5, 9 and the part moved from index 0 to 2, undo reinserts it at 0 and hands out
    // 2, 5, 9 again.
    parts->forEachChild([&place, &i](DocComposite& c) {
        doc::core::Part* part = c.asPart();
        if (part && i < place.keys.size()) part->zOrder(place.keys[i++]);
    });
}

void AbsZReorderOperation::repaintFX_PRE() { tip().repaint(bookPanel()); }

}  // namespace zarto::op::core

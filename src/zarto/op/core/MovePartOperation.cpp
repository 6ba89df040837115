#include "zarto/op/core/MovePartOperation.h"

#include "zarto/doc/core/container/CoreComposite.h"
#include "zarto/sys/util/TabbedStream.h"

namespace zarto::op::core {

using doc::core::Boundary;
using doc::core::DocComposite;
using doc::core::Ref;

MovePartOperation::MovePartOperation(sys::actions::Tooltip& tip, doc::core::Part& part)
    : AbsMovePartOperation(tip), part_(&part), before_(placeNow()) {}

MovePartOperation::Place MovePartOperation::placeNow() const {
    Place p;
    p.boundary = doc::core::refCast<Boundary>(part_->boundary().cloneZRT());
    DocComposite* parent = part_->parent() ? part_->parent()->asComposite() : nullptr;
    p.parent = Ref<DocComposite>(parent);
    p.zOrder = part_->zOrder();
    p.index = parent ? parent->children().indexOf(part_.get()) : -1;
    return p;
}

void MovePartOperation::midExec() { after_ = placeNow(); }

void MovePartOperation::putBack(const Place& place) {
    if (place.boundary) part_->boundary().copyValuesFrom(*place.boundary);
    Ref<doc::core::Part> keep = part_;
    if (DocComposite* now = part_->parent() ? part_->parent()->asComposite() : nullptr) now->remove(part_.get());
    part_->zOrder(place.zOrder);
    if (place.parent) place.parent->add(keep);
}

void MovePartOperation::printChildren(sys::util::TabbedStream& s) const {
    s.level += 4;
    s.tab();
    s.write("{Z=");
    s.write(static_cast<double>(part_->zOrder()));
    s.write("}");
    part_->printLineCR(s);
    s.level -= 4;
}

}  // namespace zarto::op::core

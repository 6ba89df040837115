#include "zarto/op/core/MovePartOperation.h"

#include "zarto/doc/core/container/CoreComposite.h"
#include "zarto/doc/core/part/Group.h"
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
    keepMembers(*part_, p.members);
    return p;
}

void MovePartOperation::keepMembers(const doc::core::Part& part,
                                    std::vector<std::pair<Ref<doc::core::Part>, Ref<Boundary>>>& into) {
    const auto* group = dynamic_cast<const doc::core::AbsGroup*>(&part);
    if (!group) return;
    group->groupElements().forEach([&into](doc::core::Node& n) {
        auto* member = dynamic_cast<doc::core::Part*>(&n);
        if (!member) return;
        into.emplace_back(Ref<doc::core::Part>(member), doc::core::refCast<Boundary>(member->boundary().cloneZRT()));
        keepMembers(*member, into);
    });
}

void MovePartOperation::midExec() { after_ = placeNow(); }

void MovePartOperation::putBack(const Place& place) {
    if (place.boundary) part_->boundary().copyValuesFrom(*place.boundary);
    for (const auto& [member, boundary] : place.members) member->boundary().copyValuesFrom(*boundary);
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

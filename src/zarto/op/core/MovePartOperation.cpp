/*
 * Takes snapshots of a part's place and writes them back. placeNow fills one for the constructor
 * and one for midExec; putBack restores the geometry first, then the key and the list position.
 * placeAt corrects only the list position, for a caller that has put several parts back and needs
 * their final order.
 */
#include "zarto/op/core/MovePartOperation.h"

#include "zarto/doc/core/container/CoreComposite.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/sys/util/TabbedStream.h"

namespace zarto::op::core {

using doc::core::Boundary;
using doc::core::DocComposite;
using doc::core::Ref;

// part_ is declared ahead of before_ and so is already set when placeNow reads it.
MovePartOperation::MovePartOperation(sys::actions::Tooltip& tip, doc::core::Part& part)
    : AbsMovePartOperation(tip), part_(&part), before_(placeNow()) {}

MovePartOperation::Place MovePartOperation::placeNow() const {
    Place p;
    p.boundary = doc::core::refCast<Boundary>(part_->boundary().cloneZRT());
    DocComposite* parent = part_->parent() ? part_->parent()->asComposite() : nullptr;
    p.parent = Ref<DocComposite>(parent);
    p.zOrder = part_->zOrder();
    p.index = parent ? parent->children().indexOf(part_.get()) : -1;
    if (auto* group = dynamic_cast<doc::core::AbsGroup*>(part_.get())) addMembers(*group, p.members);
    return p;
}

// Goes down through nested groups into one flat list, so putBack restores all depths with a single
// loop.
void MovePartOperation::addMembers(const doc::core::AbsGroup& group, std::vector<Member>& into) {
    // The group's elements, not its children: a marquee's frame keeps no
    // children of its own, yet its members move with it.
    group.groupElements().forEach([&into](doc::core::Node& n) {
        auto* m = dynamic_cast<doc::core::Part*>(&n);
        if (!m) return;
        into.push_back({Ref<doc::core::Part>(m), doc::core::refCast<Boundary>(m->boundary().cloneZRT())});
        if (auto* inner = dynamic_cast<const doc::core::AbsGroup*>(m)) addMembers(*inner, into);
    });
}

void MovePartOperation::midExec() { after_ = placeNow(); }

void MovePartOperation::putBack(const Place& place) {
    // Values are copied into the part's existing boundary object, so the snapshot stays untouched
    // for the next undo or redo.
    if (place.boundary) part_->boundary().copyValuesFrom(*place.boundary);
    for (const Member& m : place.members) m.part->boundary().copyValuesFrom(*m.boundary);
    Ref<doc::core::Part> keep = part_;
    DocComposite* now = part_->parent() ? part_->parent()->asComposite() : nullptr;
    // Taken out even when the parent stays the same, so that the key changes while the part is off
    // the list and a sorted add files it by the new key.
    if (now) now->remove(part_.get());
    part_->zOrder(place.zOrder);
    // A place without a parent leaves the part off any list. The index test below counts the list
    // without the part, so an index equal to the count is valid: the last of three has index 2,
    // two remain, and it goes back at the end.
    if (!place.parent) return;
    // Back in the list it never left: at its very index, as parts sharing
    // its key would otherwise let it change places with them.
    if (now == place.parent.get() && place.index >= 0 && place.index <= place.parent->children().count())
        place.parent->add(place.index, keep);
    else
        place.parent->add(keep);
}

void MovePartOperation::placeAt(bool before) {
    const Place& place = before ? before_ : after_;
    DocComposite* parent = place.parent.get();
    if (!parent || part_->parent() != parent) return;
    doc::core::CoreComposite& list = parent->children();
    // Here the part is still in the list, so the index must be below the count, unlike in putBack.
    if (place.index < 0 || place.index >= list.count() || list.indexOf(part_.get()) < 0) return;
    list.moveTo(place.index, Ref<doc::core::Node>(part_.get()));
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

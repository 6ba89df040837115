/*
 * Takes a part out of its parent's child list and later reinserts it from what was recorded. The
 * package is reached through the part, so names are unregistered before the removal and registered
 * after the return. The parent and index are recorded anew by each execution that finds a parent,
 * while the key, the member and the marquee stay as the constructor took them.
 */
#include "zarto/op/core/DeletePartOperation.h"

#include "zarto/doc/core/container/CoreComposite.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/sys/util/TabbedStream.h"

namespace zarto::op::core {

using doc::core::DocComposite;
using doc::core::Ref;

namespace {
DocComposite* parentOf(const doc::core::Part& part) { return part.parent() ? part.parent()->asComposite() : nullptr; }
}  // namespace

DeletePartOperation::DeletePartOperation(sys::actions::Tooltip& tip, doc::core::Part& part)
    : AbsMovePartOperation(tip), part_(&part), page_(part.page()), parent_(parentOf(part)), zOrder_(part.zOrder()) {
    // Taken now: leaving the marquee clears the member's parent link.
    if (auto* member = dynamic_cast<tool::sel::PartSelection*>(&tip)) {
        if (auto* marquee = dynamic_cast<tool::sel::Marquee*>(member->parent())) {
            member_ = Ref<tool::sel::PartSelection>(member);
            marquee_ = Ref<tool::sel::Marquee>(marquee);
        }
    }
}

void DeletePartOperation::midExec() {
    // Looked up afresh: a part that nothing holds now ends the step before any record changes.
    DocComposite* parent = parentOf(*part_);
    if (!parent) return;
    parent_ = Ref<DocComposite>(parent);
    // Read before the removal, as the part has no index afterwards.
    index_ = parent->children().indexOf(part_.get());
    // Unregistered while the package can still be reached from the part:
    // a name of a deleted cell must not resolve.
    if (doc::core::CorePackage* package = part_->pack()) part_->removeYourExp(*package);
    parent->remove(part_.get());
    if (marquee_) marquee_->removeSel(*member_);
}

void DeletePartOperation::midUndo() {
    // An index of -1 means no execution has recorded a place, and a part with a parent is already
    // held; in both cases nothing is inserted.
    if (!parent_ || index_ < 0 || part_->parent()) return;
    part_->zOrder(zOrder_);
    parent_->add(index_, part_);
    if (doc::core::CorePackage* package = part_->pack()) part_->addYourExp(*package);
    if (marquee_) marquee_->addSel(member_);
}

void DeletePartOperation::toString(sys::util::TabbedStream& s) const { s.write(shortName()); }

}  // namespace zarto::op::core

/*
 * Keeps an ordered member list and a separate holder for the active member in step. Adding writes
 * the list first, then the holder, where the new child displaces the previous active member. Order
 * and lookup come from the list; the holder alone tells which member is active.
 */
#include "zarto/doc/core/container/ActiveComposite.h"

#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

ActiveComposite::ActiveComposite() : activeHolder_(makeRef<OneComposite>()), members_(makeRef<ManyComposite>()) {}

void ActiveComposite::add(Ref<Node> child) {
    members_->add(child);
    activeHolder_->add(std::move(child));
}

void ActiveComposite::add(int32_t index, Ref<Node> child) {
    members_->add(index, child);
    activeHolder_->add(std::move(child));
}

std::unique_ptr<ChildIterator> ActiveComposite::iter() const { return members_->iter(activeHolder_); }

void ActiveComposite::remove(const Node* child) {
    if (members_->indexOf(child) < 0) return;
    members_->remove(child);
    // The holder still keeps an active child alive here; for another child only the address is
    // compared, so it may already be gone.
    if (active().get() != child) return;
    if (members_->count() == 0)
        activeHolder_->removeAll();
    else
        activeHolder_->add(members_->first());
}

void ActiveComposite::removeAll() {
    members_->removeAll();
    activeHolder_->removeAll();
}

void ActiveComposite::activate(Ref<Node> member) {
    if (members_->count() == 0 && member) {
        add(std::move(member));
        return;
    }
    // Checked before either container changes, so a throw leaves both as they were.
    if (members_->indexOf(member.get()) < 0)
        throw zarto::sys::util::IndexOutOfRange("ActiveComposite::activate: not a member");
    activeHolder_->add(member);
    members_->moveTo(0, std::move(member));
}

Ref<CoreComponent> ActiveComposite::newClone() const { return makeRef<ActiveComposite>(); }

void ActiveComposite::postSerialize() {
    CoreComponent::postSerialize();
    activeHolder_->postSerialize();
    members_->postSerialize();
}

}  // namespace zarto::doc::core

#pragma once
// A list of members of which one is active: the open packages of the root
// panel, the book panels of a package panel, the view adapters of a book
// panel. The active member is null exactly when there are no members.
#include "zarto/doc/core/container/CoreComposite.h"
#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/container/OneComposite.h"

namespace zarto::doc::core {

class ActiveComposite : public CoreComposite {
public:
    // Takes three ids in this order: the container, its holder, its list.
    ActiveComposite();

    // Appends the child, which becomes the active member.
    void add(Ref<Node> child) override;
    void forEach(zarto::sys::util::FunctionRef<void(Node&)> f) const override { members_->forEach(f); }
    void forEachUnheld(zarto::sys::util::FunctionRef<void(Node&)> f) const override { members_->forEachUnheld(f); }
    // Inserts as the member list does; the child becomes the active member.
    void add(int32_t index, Ref<Node> child) override;
    // 1 when there is an active member, else 0 (not the number of members).
    int32_t count() const override { return activeHolder_->count(); }
    // Entry 0 of the members; no members raises IndexOutOfRange.
    Ref<Node> first() const override { return members_->first(); }
    Ref<Node> get(int32_t index) const override { return members_->get(index); }
    int32_t indexOf(const Node* child) const override { return members_->indexOf(child); }
    // Live over the members, as for ManyComposite; its remove keeps the active
    // member valid as remove() does.
    std::unique_ptr<ChildIterator> iter() const override;
    // Nothing: the order changes only by activation.
    void moveTo(int32_t index, Ref<Node> child) override {}
    // When the active member goes, entry 0 becomes active (or none is).
    void remove(const Node* child) override;
    void removeAll() override;

    // Makes a member active and swaps it to position 0. A non-member raises
    // IndexOutOfRange and nothing changes, except that an empty list takes it
    // as its one, active member.
    void activate(Ref<Node> member);
    Ref<Node> active() const { return activeHolder_->first(); }
    const ManyComposite& members() const noexcept { return *members_; }

    Ref<CoreComponent> newClone() const override;
    // Own id, the holder's and the list's ids, and the active member (if any).
    void postSerialize() override;
    void printChildren(sys::util::TabbedStream& s) const override { members_->printChildren(s); }
    std::string_view shortName() const override { return "ActiveComposite"; }

private:
    Ref<OneComposite> activeHolder_;
    Ref<ManyComposite> members_;
};

}  // namespace zarto::doc::core

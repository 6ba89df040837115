#pragma once
// Holds at most one child; a new child replaces the held one.
#include "zarto/doc/core/container/CoreComposite.h"

namespace zarto::doc::core {

class OneComposite : public CoreComposite {
public:
    OneComposite() = default;

    void add(Ref<Node> child) override { child_ = std::move(child); }
    void forEach(zarto::sys::util::FunctionRef<void(Node&)> f) const override;
    // A debug build raises ConcurrentModification when the call replaced or
    // removed the child.
    void forEachUnheld(zarto::sys::util::FunctionRef<void(Node&)> f) const override;
    // The index is not used.
    void add(int32_t index, Ref<Node> child) override { add(std::move(child)); }
    int32_t count() const override { return child_ ? 1 : 0; }
    Ref<Node> first() const override { return child_; }
    // Position 0 is the held child (or null); any other position is out of range.
    Ref<Node> get(int32_t index) const override;
    int32_t indexOf(const Node* child) const override { return child && child == child_.get() ? 0 : -1; }
    // Walks a copy: removing the child during the walk still yields it once.
    std::unique_ptr<ChildIterator> iter() const override { return snapshotIter(child_); }
    void moveTo(int32_t index, Ref<Node> child) override {}
    // Empties the holder, whichever child is named.
    void remove(const Node* child) override { child_ = nullptr; }
    void removeAll() override { child_ = nullptr; }

    Ref<CoreComponent> newClone() const override;
    // Own id, then the held child's; an empty holder has only its own id to step.
    void postSerialize() override;
    void printChildren(sys::util::TabbedStream& s) const override;
    std::string_view shortName() const override { return "OneComposite"; }

private:
    Ref<Node> child_;
};

}  // namespace zarto::doc::core

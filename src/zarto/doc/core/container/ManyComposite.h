#pragma once
// An ordered list of children. Walks are live over the current array: adding
// or removing during a walk makes its next step raise ConcurrentModification,
// replacing an entry does not. removeAll installs a new array, so a walk begun
// before it goes on over the old entries.
#include <memory>
#include <vector>

#include "zarto/Forward.h"
#include "zarto/doc/core/container/CoreComposite.h"

namespace zarto::doc::core {

class ManyComposite : public CoreComposite {
public:
    ManyComposite();

    // A null child is refused (InvalidArgument): walks hand out references.
    void add(Ref<Node> child) override;
    void forEach(zarto::sys::util::FunctionRef<void(Node&)> f) const override;
    // The array is kept as forEach keeps it; an entry replaced under a
    // child's call also counts as a change in a debug build.
    void forEachUnheld(zarto::sys::util::FunctionRef<void(Node&)> f) const override;
    // Appends when index is not below the count; a negative index raises IndexOutOfRange.
    void add(int32_t index, Ref<Node> child) override;
    int32_t count() const override { return static_cast<int32_t>(elements_->items.size()); }
    // Entry 0; an empty list raises IndexOutOfRange.
    Ref<Node> first() const override;
    Ref<Node> get(int32_t index) const override;
    // Position of the first entry that is this very object, else -1.
    int32_t indexOf(const Node* child) const override;
    std::unique_ptr<ChildIterator> iter() const override;
    // Swaps: the entry at index goes to the child's old position, the child to index.
    // A child not in the list, or an index outside the list, raises IndexOutOfRange.
    void moveTo(int32_t index, Ref<Node> child) override;
    // Removes the first identical entry; nothing when absent.
    void remove(const Node* child) override;
    void removeAll() override;

    // Entry index without taking a reference (no count is touched), for
    // searches over the sorted list; the index must be inside the list.
    Node* peek(int32_t index) const noexcept { return elements_->items[static_cast<size_t>(index)].get(); }
    // The entry at count - 1; an empty list raises IndexOutOfRange.
    Ref<Node> last() const;
    // Replaces entry index; an index outside the list raises IndexOutOfRange.
    void set(int32_t index, Ref<Node> child);

    Ref<CoreComponent> newClone() const override;
    void printChildren(sys::util::TabbedStream& s) const override;
    std::string_view shortName() const override { return "ManyComposite"; }

private:
    friend class ActiveComposite;
    friend class ManyIterator;

    // The array and its count of structural changes; walks share it.
    struct Entries {
        std::vector<Ref<Node>> items;
        uint64_t changes = 0;
    };

    // A live walk that, when given the holder of an active member, keeps that
    // member valid when it removes it.
    std::unique_ptr<ChildIterator> iter(Ref<OneComposite> activeHolder) const;
    void checkIndex(int32_t index, const char* op) const;

    std::shared_ptr<Entries> elements_;
};

}  // namespace zarto::doc::core

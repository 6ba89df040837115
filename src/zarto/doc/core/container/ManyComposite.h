#pragma once
// An ordered list of children. Walks are live over the current array: adding
// or removing during a walk makes its next step raise ConcurrentModification,
// replacing an entry does not. removeAll installs a new array, so a walk begun
// before it goes on over the old entries.
#include <cstdint>
#include <memory>

#include "zarto/Forward.h"
#include "zarto/doc/core/container/CoreComposite.h"
#include "zarto/sys/util/InlineVector.h"

namespace zarto::doc::core {

class ManyComposite : public CoreComposite {
public:
    ManyComposite();
    // Its array is made in the heap block of the object at block when that
    // block has a room left for it (see CompanionBlock), else on its own.
    explicit ManyComposite(const void* block);
    // The size of the room an owner names for a list's array.
    static constexpr size_t entriesRoom() noexcept { return sizeof(Entries); }

    // A null child is refused (InvalidArgument): walks hand out references.
    void add(Ref<Node> child) override;
    void forEach(zarto::sys::util::FunctionRef<void(Node&)> f) const override;
    // The array is kept as forEach keeps it; an entry replaced under a
    // child's call also counts as a change in a debug build.
    void forEachUnheld(zarto::sys::util::FunctionRef<void(Node&)> f) const override;
    // The same walk, inline, for a caller that knows the list's kind: the
    // paint walk calls each child directly instead of through a reference.
    template <class F>
    void forEachUnheldInline(F&& f) const {
        const SharedEntries entries = elements_;
        const uint64_t expected = entries->changes;
        for (size_t i = 0; i < entries->items.size(); ++i) {
            Node* child = entries->items[i].get();
#ifndef NDEBUG
            const Ref<Node> held(child);
            f(*child);
            if (entries->items.size() <= i || entries->items[i].get() != child) changedDuringWalk();
#else
            f(*child);
#endif
            if (entries->changes != expected) changedDuringWalk();
        }
    }
    // The same walk, where next(from, count) answers the first index from
    // `from` on (or count) that must be visited, passing the others by: a
    // cheap test that changes nothing, so the list is checked only after
    // the entries f visits. Once f answers false, next is no longer asked
    // and every further entry is visited.
    template <class Next, class F>
    void forEachUnheldInline(Next&& next, F&& f) const {
        const SharedEntries entries = elements_;
        const uint64_t expected = entries->changes;
        // Until a change the array stays where it is and as long.
        const Ref<Node>* items = entries->items.data();
        const size_t count = entries->items.size();
        bool passing = true;
        for (size_t i = next(size_t{0}, count); i < count; i = passing ? next(i + 1, count) : i + 1) {
            Node* child = items[i].get();
#ifndef NDEBUG
            const Ref<Node> held(child);
            passing = f(*child) && passing;
            if (entries->items.size() <= i || entries->items[i].get() != child) changedDuringWalk();
#else
            passing = f(*child) && passing;
#endif
            if (entries->changes != expected) changedDuringWalk();
        }
    }
    // Differs after any entry is added, removed, replaced or moved, and
    // between any two arrays (removeAll makes a new one): who keeps
    // something per entry tells by it whether the entries are where they were.
    uint64_t order() const noexcept { return elements_->order; }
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

    // Most lists hold a few children (a figure's segments, a group's
    // members): these stay in the array's own block.
    static constexpr size_t kInlineEntries = 4;

    // The array and its count of structural changes; walks share it. Counted
    // without atomics: a list is touched only on its document's thread.
    struct Entries {
        sys::util::InlineVector<Ref<Node>, kInlineEntries> items;
        uint64_t changes = 0;
        uint64_t order = nextOrder();
        uint32_t holders = 0;
        bool inRoom = false;  // made in another object's heap block
    };

    // A holder of an Entries; the last one ends it.
    class SharedEntries {
    public:
        explicit SharedEntries(Entries* e) noexcept : e_(e) { ++e_->holders; }
        SharedEntries(const SharedEntries& o) noexcept : e_(o.e_) { ++e_->holders; }
        SharedEntries& operator=(SharedEntries o) noexcept {
            // The old array ends after the new one is in place, as its
            // children's teardown may look at the list.
            Entries* old = e_;
            e_ = o.e_;
            o.e_ = old;
            return *this;
        }
        ~SharedEntries() {
            if (--e_->holders == 0) end(e_);
        }
        Entries* operator->() const noexcept { return e_; }
        Entries& operator*() const noexcept { return *e_; }

    private:
        static void end(Entries* e) noexcept;
        Entries* e_;
    };
    // A number no array had before (see order()).
    static uint64_t nextOrder() noexcept;
    // A fresh, empty array, in block's room when it has one.
    static SharedEntries newEntries(const void* block);

    // A live walk that, when given the holder of an active member, keeps that
    // member valid when it removes it.
    std::unique_ptr<ChildIterator> iter(Ref<OneComposite> activeHolder) const;
    void checkIndex(int32_t index, const char* op) const;
    // Raises ConcurrentModification.
    [[noreturn]] static void changedDuringWalk();

    SharedEntries elements_;
};

}  // namespace zarto::doc::core

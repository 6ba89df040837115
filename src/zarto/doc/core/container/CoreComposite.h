#pragma once
// The child container of a tree element. Owners never touch the storage; they
// go through these operations, so one owner class can hold no child, one, an
// ordered list, a linked list of tiles or a list with an active member.
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "zarto/doc/core/object/CoreComponent.h"
#include "zarto/doc/core/tree/Node.h"
#include "zarto/sys/util/FunctionRef.h"

namespace zarto::doc::core {

// A walk over a container's children, made by CoreComposite::iter.
class ChildIterator {
public:
    virtual ~ChildIterator() = default;
    virtual bool hasNext() = 0;
    // The next child; a list changed under a live walk raises ConcurrentModification.
    virtual Ref<Node> next() = 0;
    // Removes the child returned last, where the kind supports it.
    virtual void remove() = 0;
};

// Input iterator over an iter() walk, for range-for loops.
class ChildCursor {
public:
    using value_type = Ref<Node>;
    using difference_type = std::ptrdiff_t;

    explicit ChildCursor(std::unique_ptr<ChildIterator> it) : it_(std::move(it)) { step(); }
    const Ref<Node>& operator*() const { return current_; }
    ChildCursor& operator++() {
        step();
        return *this;
    }
    void operator++(int) { step(); }
    bool operator==(std::default_sentinel_t) const { return done_; }

private:
    void step();

    std::unique_ptr<ChildIterator> it_;
    Ref<Node> current_;
    bool done_ = false;
};

class CoreComposite : public CoreComponent {
public:
    CoreComposite() = default;
    // A container belongs to one owner; copies are made by cloneZRT only.
    CoreComposite(const CoreComposite&) = delete;
    CoreComposite& operator=(const CoreComposite&) = delete;

    virtual void add(Ref<Node> child) = 0;
    // Applies f to every child in iter order without allocating.
    virtual void forEach(zarto::sys::util::FunctionRef<void(Node&)> f) const = 0;
    // forEach for a walk that changes no tree (painting), without holding
    // the children. A debug build holds them all the same and raises
    // ConcurrentModification when the list changed under a child's call.
    virtual void forEachUnheld(zarto::sys::util::FunctionRef<void(Node&)> f) const { forEach(f); }
    // The same as iter().
    std::unique_ptr<ChildIterator> iterator() const { return iter(); }
    virtual void add(int32_t index, Ref<Node> child) = 0;
    virtual int32_t count() const = 0;
    virtual Ref<Node> first() const = 0;
    virtual Ref<Node> get(int32_t index) const = 0;
    virtual int32_t indexOf(const Node* child) const = 0;
    virtual std::unique_ptr<ChildIterator> iter() const = 0;
    virtual void moveTo(int32_t index, Ref<Node> child) = 0;
    virtual void remove(const Node* child) = 0;
    virtual void removeAll() = 0;

    // The children as they are now, for walks that may change the container.
    std::vector<Ref<Node>> snapshot() const;

    ChildCursor begin() const { return ChildCursor(iter()); }
    std::default_sentinel_t end() const { return {}; }

protected:
    // A walk over a copy taken now: the child, when not null, or nothing.
    static std::unique_ptr<ChildIterator> snapshotIter(Ref<Node> only);
};

}  // namespace zarto::doc::core

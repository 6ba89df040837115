#pragma once
// Base of everything that can be copied: object ids, the clone protocol, the
// hooks around serialised copies, and the intrusive count that Ref uses.
#include <atomic>
#include <cstdint>

#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/core/object/ZrtObj.h"
#include "zarto/sys/util/CompanionBlock.h"

namespace zarto::doc::core {

namespace oid_detail {
// The ids this thread may still hand out: [next, end). A thread takes a
// block from the process-wide counter and counts inside it, so an id costs
// one thread-local increment; ids stay unique across threads and increase
// within a thread (until the 32-bit range wraps, by design).
struct OidBlock {
    uint32_t next = 0;
    uint32_t end = 0;
};
inline constinit thread_local OidBlock oidBlock;
// Takes a fresh block for this thread and answers its first id.
uint32_t drawOidBlock() noexcept;
}  // namespace oid_detail

class CoreComponent : public ZrtObj {
public:
    CoreComponent() noexcept : oid_(nextOid()) {}
    // A copy is a new object: it takes a new id and starts unowned.
    CoreComponent(const CoreComponent&) noexcept : oid_(nextOid()) {}
    // A move keeps the object's identity (the source is going away).
    CoreComponent(CoreComponent&& o) noexcept : oid_(o.oid_) {}
    CoreComponent& operator=(const CoreComponent&) noexcept { return *this; }
    CoreComponent& operator=(CoreComponent&&) noexcept { return *this; }
    ~CoreComponent() override = default;

    int32_t oid() const noexcept { return oid_; }
    // A copy rebuilt from serialised data first takes the id its source had
    // (postSerialize then raises it).
    void oidOfSource(int32_t source) noexcept { oid_ = source; }

    // Ordering used to sort child lists; 0 unless a kind orders itself.
    virtual int32_t compareTo(const CoreComponent& other) const { return 0; }
    // A new, empty instance of the receiver's own class.
    virtual Ref<CoreComponent> newClone() const = 0;
    // Called on a copy rebuilt from serialised data; adds 100000000 to the id.
    virtual void postSerialize();
    // Called just before the object is written out as a serialised copy.
    virtual void preSerlialize() {}
    // Copies the source's values into the receiver.
    virtual void setCloneValues(const CoreComponent& source) {}

    // newClone, then setCloneValues with the receiver as source.
    Ref<CoreComponent> cloneZRT() const;
    // Whether the parent link is set (tree nodes only); reports through the
    // stream logger's consistency switch.
    bool isConsistent() const;

    void printOID(sys::util::TabbedStream& s) const override;

    void retain() const noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
    // Only the count's step and its test are inline at every holder; the
    // ending itself is rare and kept in one place.
    void release() const noexcept {
        const int32_t before = refs_.fetch_sub(1, std::memory_order_acq_rel);
        if ((before & kCountBits) == 1) [[unlikely]]
            endLastHold(before);
    }
    int32_t refCount() const noexcept { return refs_.load(std::memory_order_relaxed) & kCountBits; }
    // Whether this is a document composite: marked once by its constructor,
    // so that a walk over a tree tells one without a virtual question.
    bool markedComposite() const noexcept { return (refs_.load(std::memory_order_relaxed) & kComposite) != 0; }
    // For makeRefIn only: the object was made in another's heap block and
    // ends in place when its last holder lets go. Nobody holds it yet, so the
    // mark needs no atomic step (one per tile of a text being read).
    void markInBlock() noexcept {
        refs_.store(refs_.load(std::memory_order_relaxed) | kInBlock, std::memory_order_relaxed);
    }

    // The id the next component made on this thread will get (when no
    // other thread takes a block in between).
    static int32_t peekOidCounter() noexcept;
    // An id drawn now for an object made later, which takes it in place of
    // a new one: the ids after it are those the object would have left.
    struct DrawnOid {
        int32_t oid;
    };
    static DrawnOid drawOid() noexcept { return {nextOid()}; }
    // The next id this thread hands out; other threads keep their blocks.
    static void setOidCounterForTesting(int32_t next) noexcept;

protected:
    explicit CoreComponent(DrawnOid drawn) noexcept : oid_(drawn.oid) {}
    // For the few places that must change an id by rule.
    void setOid(int32_t oid) noexcept { oid_ = oid; }
    // For the document composite's constructor only: nobody holds the
    // object yet, so the mark needs no atomic step.
    void markComposite() noexcept {
        refs_.store(refs_.load(std::memory_order_relaxed) | kComposite, std::memory_order_relaxed);
    }

private:
    static int32_t nextOid() noexcept {
        oid_detail::OidBlock& b = oid_detail::oidBlock;
        if (b.next != b.end) return static_cast<int32_t>(b.next++);
        return static_cast<int32_t>(oid_detail::drawOidBlock());
    }

    // The count of holders, a mark for an object made in a shared block and
    // one for a document composite.
    static constexpr int32_t kInBlock = int32_t{1} << 30;
    static constexpr int32_t kComposite = int32_t{1} << 29;
    static constexpr int32_t kCountBits = kComposite - 1;
    // The last holder let go: ends the object in its block or deletes it.
    [[gnu::noinline, gnu::cold]] void endLastHold(int32_t before) const noexcept;
    void endInBlock() const noexcept;

    int32_t oid_;
    mutable std::atomic<int32_t> refs_{0};
};

// A new T made in the heap block of the object at block, where that object
// routes its allocation through sys::util::CompanionBlock and has a room
// left for T; else a T on its own. Either way an ordinary Ref: a holder may
// keep it past that object.
template <class T, class... Args>
Ref<T> makeRefIn(const void* block, Args&&... args) {
    // No room: nothing was made and the arguments are untouched.
    if (T* t = sys::util::CompanionBlock::makeCompanion<T>(block, std::forward<Args>(args)...)) {
        t->markInBlock();
        return Ref<T>(t);
    }
    return makeRef<T>(std::forward<Args>(args)...);
}

// cloneZRT typed as the receiver's own class.
template <class T>
Ref<T> cloneOf(const T& source) {
    return refCast<T>(source.cloneZRT());
}

}  // namespace zarto::doc::core

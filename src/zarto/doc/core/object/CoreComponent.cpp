#include "zarto/doc/core/object/CoreComponent.h"

#include "zarto/doc/core/tree/Node.h"
#include "zarto/sys/util/AbsLogger.h"

namespace zarto::doc::core {

namespace {
// Several threads make components (the caret thread reports failures), so
// the counter that blocks are drawn from is atomic; it wraps at the end of
// the 32-bit range by design.
std::atomic<uint32_t> oidCounter{1};
constexpr uint32_t kOidBlock = 1024;
}  // namespace

uint32_t oid_detail::drawOidBlock() noexcept {
    const uint32_t first = oidCounter.fetch_add(kOidBlock, std::memory_order_relaxed);
    oidBlock.next = first + 1;
    oidBlock.end = first + kOidBlock;
    return first;
}

void CoreComponent::endLastHold(int32_t before) const noexcept {
    if (before & kInBlock)
        endInBlock();
    else
        delete this;
}

void CoreComponent::endInBlock() const noexcept {
    // The block is known by the whole object's address, which a base of a
    // kind with several bases need not share.
    const void* whole = dynamic_cast<const void*>(this);
    this->~CoreComponent();
    sys::util::CompanionBlock::endRoom(whole);
}

int32_t CoreComponent::peekOidCounter() noexcept {
    const oid_detail::OidBlock& b = oid_detail::oidBlock;
    if (b.next != b.end) return static_cast<int32_t>(b.next);
    return static_cast<int32_t>(oidCounter.load(std::memory_order_relaxed));
}

void CoreComponent::setOidCounterForTesting(int32_t next) noexcept {
    oidCounter.store(static_cast<uint32_t>(next), std::memory_order_relaxed);
    oid_detail::oidBlock = {};
}

void CoreComponent::postSerialize() { oid_ = static_cast<int32_t>(static_cast<uint32_t>(oid_) + 100000000u); }

Ref<CoreComponent> CoreComponent::cloneZRT() const {
    Ref<CoreComponent> copy = newClone();
    if (copy) copy->setCloneValues(*this);
    return copy;
}

bool CoreComponent::isConsistent() const {
    sys::util::AbsLogger::streamLogger().LogConsistent(shortName());
    // Only tree nodes are asked; anything else has no parent link to check.
    auto* node = dynamic_cast<const Node*>(this);
    return node && node->parent() != nullptr;
}

void CoreComponent::printOID(sys::util::TabbedStream& s) const {
    s.write("[");
    s.write(static_cast<int32_t>(oid_ % 1000));
    s.write("]");
}

}  // namespace zarto::doc::core

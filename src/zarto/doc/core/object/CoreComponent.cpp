#include "zarto/doc/core/object/CoreComponent.h"

#include "zarto/doc/core/tree/Node.h"
#include "zarto/sys/util/AbsLogger.h"

namespace zarto::doc::core {

namespace {
// Several threads make components (the caret thread reports failures), so
// the counter is atomic; it wraps at the end of the 32-bit range by design.
std::atomic<uint32_t> oidCounter{1};
}  // namespace

int32_t CoreComponent::nextOid() noexcept {
    return static_cast<int32_t>(oidCounter.fetch_add(1, std::memory_order_relaxed));
}

int32_t CoreComponent::peekOidCounter() noexcept {
    return static_cast<int32_t>(oidCounter.load(std::memory_order_relaxed));
}

void CoreComponent::setOidCounterForTesting(int32_t next) noexcept {
    oidCounter.store(static_cast<uint32_t>(next), std::memory_order_relaxed);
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

/*
 * Each walk, the id step and the print test the one child reference before using it, since it may
 * be null.
 */
#include "zarto/doc/core/container/OneComposite.h"

#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

void OneComposite::forEach(zarto::sys::util::FunctionRef<void(Node&)> f) const {
    // Held here so that removing the child inside f leaves it alive for the call.
    if (Ref<Node> only = child_) f(*only);
}

void OneComposite::forEachUnheld(zarto::sys::util::FunctionRef<void(Node&)> f) const {
    Node* only = child_.get();
    if (!only) return;
#ifndef NDEBUG
    // A release build takes no reference, so f must not let the child die while using it; here the
    // hold also stops a new child from reusing the address, which would defeat the comparison.
    const Ref<Node> held(only);
    f(*only);
    if (child_.get() != only) throw zarto::sys::util::ConcurrentModification("child replaced during a walk");
#else
    f(*only);
#endif
}

Ref<Node> OneComposite::get(int32_t index) const {
    if (index != 0) throw zarto::sys::util::IndexOutOfRange("OneComposite::get: position " + std::to_string(index));
    return child_;
}

// The clone starts empty; the child is not copied here.
Ref<CoreComponent> OneComposite::newClone() const { return makeRef<OneComposite>(); }

void OneComposite::postSerialize() {
    CoreComponent::postSerialize();
    if (child_) child_->postSerialize();
}

void OneComposite::printChildren(sys::util::TabbedStream& s) const {
    if (!child_) return;
    ++s.level;
    child_->print(s);
    --s.level;
}

}  // namespace zarto::doc::core

/*
 * Truth values exist as two shared instances, made on first call, and as ordinary ones that take a
 * parent; equality goes by code, so the two sorts match.
 */
#include "zarto/doc/core/value/Bool.h"

#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

const Ref<Bool>& Bool::TRUE() {
    static const Ref<Bool> instance(new Bool(true, Shared{}));
    return instance;
}

const Ref<Bool>& Bool::FALSE() {
    static const Ref<Bool> instance(new Bool(false, Shared{}));
    return instance;
}

bool Bool::equals(const DataType& other) const {
    if (typeid(other) != typeid(Bool)) return false;
    return static_cast<const Bool&>(other).code_ == code_;
}

void Bool::parent(Node* p) {
    if (!shared_) DataType::parent(p);
}

void Bool::setCloneValues(const CoreComponent& source) {
    auto* b = dynamic_cast<const Bool*>(&source);
    if (!b) throw zarto::sys::util::TypeError("Bool::setCloneValues");
    // shared_ stays as it is, so a clone of a shared instance can still take a parent.
    code_ = b->code_;
}

}  // namespace zarto::doc::core

#pragma once
#include "zarto/doc/core/value/DataType.h"

namespace zarto::doc::core {

// The one undefined value; equal only to itself.
class Undefined : public DataType {
public:
    static const Ref<Undefined>& UNDEFINED();

    bool isUndefined() const override { return true; }
    std::string string() const override { return ""; }
    std::string_view shortName() const override { return "<Undefined>"; }
    // There is only the one undefined value: a copy is the shared instance
    // itself, so that identity equality holds for copies too.
    Ref<CoreComponent> newClone() const override { return UNDEFINED(); }
    // The shared instance belongs to no holder.
    void parent(Node* p) override {}
    using DataType::parent;

private:
    Undefined() = default;
};

}  // namespace zarto::doc::core

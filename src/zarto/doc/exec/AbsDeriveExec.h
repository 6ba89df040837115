#pragma once
// The style derivers: each answers the registered style equal to the given
// one with one property replaced by the given value; the given style is left
// as it is. Derivers hold nothing, so one may serve any number of elements.
#include <type_traits>

#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/exec/AbsExec.h"

namespace zarto::doc::exec {

class AbsDeriveExec : public AbsExec {
protected:
    AbsDeriveExec() = default;
};

// The deriver form, typed by the style class S it takes and the kind of value
// V it puts in place; Base is DeriveTextStyleExec or DeriveGraphStyleExec.
// A deriver may answer no style (a null Ref) where S cannot carry the
// property; callers then leave the element with the style it has.
template <class Base, class S, class V>
class DeriveExecOf : public Base {
public:
    using StyleType = S;
    using Value = V;
    // Numbers and codes by value, colours and texts by reference.
    using Arg = std::conditional_t<std::is_arithmetic_v<V>, V, const V&>;

    virtual core::Ref<const S> exec(const S& style, Arg value) const = 0;
};

}  // namespace zarto::doc::exec

#pragma once
// Root of the style functors and of the enabling predicates.
//
// A functor is asked in exactly one of three forms, and each form is a typed
// abstract class of its own, so that asking a functor in another form does
// not compile:
// - the enabling predicate, exec() -> yes or no: AbsPredicateExec below;
// - the property reader, exec(element) -> StyleValuesSet: TextStyleBasicExec
//   (any document element) and GraphStyleBasicExec (any holder of a graphic
//   style), under AbsStyleBasicExec;
// - the style deriver, exec(style, value) -> style: DeriveExecOf<...> under
//   DeriveTextStyleExec and DeriveGraphStyleExec, typed by the style it takes
//   and by the kind of value (alignment code, number, colour or none, text).
#include "zarto/doc/core/object/ZrtObj.h"

namespace zarto::doc::exec {

class AbsExec : public core::ZrtObj {
protected:
    AbsExec() = default;
};

// The enabling predicate: whether a control is enabled.
class AbsPredicateExec : public AbsExec {
public:
    virtual bool exec() const = 0;
};

}  // namespace zarto::doc::exec

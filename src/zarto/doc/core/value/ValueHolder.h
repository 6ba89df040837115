#pragma once
// The elements that hold a formula value: cells, check boxes, expression
// fields. Named holders can be referred to from other formulas.
#include <string>

#include "zarto/doc/core/value/DataType.h"

namespace zarto::doc::core {

class ValueHolder {
public:
    virtual ~ValueHolder() = default;
    // Whether the holder carries a non-empty name.
    virtual bool hasName() const = 0;
    virtual std::string name() const = 0;
    // The holder's current value.
    virtual Ref<DataType> value() const = 0;
    // Whether the holder's value is a formula held as an `Expression` (a check
    // box with a formula, an expression field); a cell, whose value is its
    // text evaluated, answers false without evaluating.
    virtual bool holdsExpression() const {
        Ref<DataType> v = value();
        return v && v->isExpression();
    }
};

}  // namespace zarto::doc::core

#pragma once
// The elements that hold a formula value: cells, check boxes, expression
// fields. Named holders can be referred to from other formulas.
#include <cstdint>
#include <string>

#include "zarto/doc/core/value/DataType.h"

namespace zarto::doc::core {

class ExpressionRegistery;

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

    // Where the holder's last registration stood among a registry's
    // registrations. A holder that leaves a package keeps it, so that the
    // same holder put back (an undo) takes its former place again and a
    // name it shares with other holders means what it meant before.
    struct Place {
        uint64_t registry = 0;  // the registry's serial; 0 for none
        uint64_t rank = 0;
        bool operator==(const Place&) const = default;
    };
    const Place& registrationPlace() const { return place_; }
    // The place the next registration takes (none: after all others).
    void registrationPlace(Place place) { place_ = place; }

protected:
    ValueHolder() = default;
    // A copy is another holder: it has stood nowhere yet.
    ValueHolder(const ValueHolder&) {}
    ValueHolder& operator=(const ValueHolder&) { return *this; }

private:
    friend class ExpressionRegistery;
    Place place_;
};

}  // namespace zarto::doc::core

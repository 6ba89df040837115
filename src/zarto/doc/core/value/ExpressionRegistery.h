#pragma once
// A package's named values: each name's holder, the named holders in order
// of registration, and the holders whose value is a formula. Holders are
// owned by the document tree; they register and unregister themselves.
//
// Beside the lists the registry keeps, for every name, the formula holders
// whose formulas name it, in the order they joined the formula list, so
// that a change of one value reaches its dependants without asking every
// holder of the package. A holder's names are read from its formula when it
// joins the list (a holder changes its formula by leaving and joining again).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "zarto/Forward.h"
#include "zarto/doc/core/object/ZrtObj.h"
#include "zarto/doc/core/value/ValueHolder.h"
#include "zarto/sys/util/InsertionOrder.h"

namespace zarto::doc::core {

class ExpressionRegistery : public ZrtObj {
public:
    // A named holder goes into the map under its name (replacing an earlier
    // one) and to the end of `order`; an unnamed one is ignored.
    void addNamed(ValueHolder* holder);
    // A named holder's name leaves the map, whoever holds it there, and the
    // holder's first entry leaves `order`; an unnamed one is ignored.
    void removeNamed(ValueHolder* holder);
    // The formula holders add and remove themselves (first occurrence).
    void addExpression(ValueHolder* holder);
    void removeExpression(ValueHolder* holder);
    // Room for this many more holders, each named and holding a formula at
    // most, so a reading registering them all never regrows the tables.
    // Nothing else changes: no answer depends on the tables' own order.
    void reserve(size_t holders);

    // The holder registered last under the name, or null.
    ValueHolder* holderNamed(const std::string& name) const;
    const std::unordered_map<std::string, ValueHolder*>& names() const { return names_; }
    std::vector<ValueHolder*> expressions() const { return expressions_.toVector(); }
    std::vector<ValueHolder*> order() const { return order_.toVector(); }
    bool hasExpression(const ValueHolder* holder) const;
    // The formula holders whose formula names `name`, in list order.
    const std::vector<ValueHolder*>& dependantsOf(const std::string& name) const;

    // Names map (sorted), the named formula holders in order of registration
    // and the formula list, one line each.
    void toString(sys::util::TabbedStream& s) const override;
    using ZrtObj::toString;

private:
    struct Formula {
        // The parsed formula the holder joined with, shared with its value:
        // its names are those the formula refers to. None for a holder
        // whose value is no formula.
        std::shared_ptr<const exp::ParsedFormula> parsed;
        const std::vector<std::string>& names() const;
    };
    static std::shared_ptr<const exp::ParsedFormula> parsedOf(const ValueHolder& holder);

    std::unordered_map<std::string, ValueHolder*> names_;  // holders not owned
    sys::util::InsertionOrder<ValueHolder*> expressions_;
    sys::util::InsertionOrder<ValueHolder*> order_;
    std::unordered_map<const ValueHolder*, Formula> formulas_;               // one entry per listed holder
    std::unordered_map<std::string, std::vector<ValueHolder*>> dependants_;  // name -> holders, list order
};

}  // namespace zarto::doc::core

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
//
// Every registration has a rank, later ones higher; a name means the holder
// of its highest-ranked registration. A holder that leaves keeps its rank
// (`ValueHolder::registrationPlace`) and takes it again when it comes back
// to the same registry, so that taking holders out and putting them back
// (an undo) changes no name's meaning.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "zarto/Forward.h"
#include "zarto/doc/core/object/ZrtObj.h"
#include "zarto/doc/core/value/ValueHolder.h"
#include "zarto/sys/util/InlineVector.h"
#include "zarto/sys/util/InsertionOrder.h"

namespace zarto::doc::core {

class ExpressionRegistery : public ZrtObj {
public:
    // Under each name, its registrations by rank; the last holds the name.
    struct Registration {
        uint64_t rank;
        ValueHolder* holder;  // not owned
    };
    using Registrations = sys::util::InlineVector<Registration, 1>;

    ExpressionRegistery();

    // A named holder is registered under its name: at the place it held here
    // before, else after all others (it then holds the name). An unnamed one
    // is ignored.
    void addNamed(ValueHolder* holder);
    // A named holder's earliest registration goes; the name falls back to
    // the holder registered last of those left, or leaves the map. An
    // unnamed one is ignored.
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
    const std::unordered_map<std::string, Registrations>& names() const { return names_; }
    std::vector<ValueHolder*> expressions() const { return expressions_.toVector(); }
    // Every registration's holder, by rank (a holder registered twice twice).
    std::vector<ValueHolder*> order() const;
    bool hasExpression(const ValueHolder* holder) const;
    // The formula holders whose formula names `name`, in list order.
    const std::vector<ValueHolder*>& dependantsOf(const std::string& name) const;
    // Whether any formula names a value.
    bool hasDependants() const { return !dependants_.empty(); }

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

    const uint64_t serial_;  // tells this registry's places from another's
    uint64_t lastRank_ = 0;
    std::unordered_map<std::string, Registrations> names_;
    sys::util::InsertionOrder<ValueHolder*> expressions_;
    std::unordered_map<const ValueHolder*, Formula> formulas_;               // one entry per listed holder
    std::unordered_map<std::string, std::vector<ValueHolder*>> dependants_;  // name -> holders, list order
};

}  // namespace zarto::doc::core

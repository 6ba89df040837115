#pragma once
// A package's named values: each name's holder, the named holders in order
// of registration, and the holders whose value is a formula. Holders are
// owned by the document tree; they register and unregister themselves.
#include <string>
#include <unordered_map>
#include <vector>

#include "zarto/doc/core/object/ZrtObj.h"
#include "zarto/doc/core/value/ValueHolder.h"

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
    void addExpression(ValueHolder* holder) { expressions_.push_back(holder); }
    void removeExpression(ValueHolder* holder);

    // The holder registered last under the name, or null.
    ValueHolder* holderNamed(const std::string& name) const;
    const std::unordered_map<std::string, ValueHolder*>& names() const { return names_; }
    const std::vector<ValueHolder*>& expressions() const { return expressions_; }
    const std::vector<ValueHolder*>& order() const { return order_; }

private:
    std::unordered_map<std::string, ValueHolder*> names_;  // holders not owned
    std::vector<ValueHolder*> expressions_;
    std::vector<ValueHolder*> order_;
};

}  // namespace zarto::doc::core

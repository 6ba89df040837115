#include "zarto/doc/core/value/ExpressionRegistery.h"

#include <algorithm>

namespace zarto::doc::core {

namespace {
void removeFirst(std::vector<ValueHolder*>& list, ValueHolder* holder) {
    auto it = std::find(list.begin(), list.end(), holder);
    if (it != list.end()) list.erase(it);
}
}  // namespace

void ExpressionRegistery::addNamed(ValueHolder* holder) {
    if (!holder->hasName()) return;
    names_[holder->name()] = holder;
    order_.push_back(holder);
}

void ExpressionRegistery::removeNamed(ValueHolder* holder) {
    if (!holder->hasName()) return;
    names_.erase(holder->name());
    removeFirst(order_, holder);
}

void ExpressionRegistery::removeExpression(ValueHolder* holder) { removeFirst(expressions_, holder); }

ValueHolder* ExpressionRegistery::holderNamed(const std::string& name) const {
    auto it = names_.find(name);
    return it == names_.end() ? nullptr : it->second;
}

}  // namespace zarto::doc::core

/*
 * Evaluates the operand units of a formula: a name is looked up anew on each call, while a number
 * and the undefined literal answer a fixed value.
 */
#include "zarto/doc/exp/ZeroyExpression.h"

#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/doc/exp/Parser.h"

namespace zarto::doc::exp {

core::Ref<core::DataType> ExpressionIdentifier::eval(const Parser& parser) const {
    const auto& symbols = parser.symbols();
    // A symbol hides a package value of the same name; with no package, an unknown name is
    // undefined.
    if (auto it = symbols.find(name_); it != symbols.end()) return it->second;
    core::CorePackage* pack = parser.pack();
    return pack ? pack->evalOf(name_) : core::Ref<core::DataType>(core::Undefined::UNDEFINED());
}

core::Ref<core::DataType> ExpressionNumber::eval(const Parser& parser) const { return value_; }

core::Ref<core::DataType> ExpressionUndefined::eval(const Parser& parser) const { return core::Undefined::UNDEFINED(); }

}  // namespace zarto::doc::exp

/*
 * Folds an infix operator with its two neighbours in the parser's unit list into a tree node, and
 * later computes that node's value. Folding must come first: the name queries and evaluation fail
 * on an operator still without operands. Evaluation goes down through the children, stops at an
 * undefined one, and hands two defined values to the operator's own combine, which checks their
 * kind and builds the result.
 */
#include "zarto/doc/exp/BinaryOperator.h"

#include <algorithm>
#include <cmath>

#include "zarto/doc/core/value/Bool.h"
#include "zarto/doc/core/value/Double.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/doc/exp/FormulaError.h"
#include "zarto/doc/exp/Parser.h"

namespace zarto::doc::exp {

using core::Bool;
using core::DataType;
using core::Double;
using core::makeRef;
using core::Ref;

namespace {
const Ref<Bool>& truthOf(bool b) { return b ? Bool::TRUE() : Bool::FALSE(); }
}  // namespace

bool BinaryOperator::convertToExp(Parser& parser) {
    if (converted()) return false;
    AbsExpression* l = asExpression(parser.leftOf(this));
    AbsExpression* r = asExpression(parser.rightOf(this));
    if (!l || !r)
        throw FormulaError(FormulaError::Kind::Malformed, "operator \"" + printedForm() + "\" without two operands");
    // Both operands leave the list and this unit takes their place, so a later fold sees the whole
    // subtree as one neighbour: in 1+2*3, once * has taken 2 and 3, + finds * on its right. A unit
    // must stand in front of the left operand, as before is used untested; after may be null.
    AbsUnit* before = l->prev();
    AbsUnit* after = r->next();
    before->next(this);
    prev(before);
    next(after);
    if (after) after->prev(this);
    left_ = l;
    right_ = r;
    // For 1+1+1 folded from the left, the first + gets height 2 and the second 3.
    markConverted(std::max(l->height(), r->height()) + 1);
    return true;
}

bool BinaryOperator::dependsOn(const Parser& parser, const std::string& name) const {
    requireFolded();
    return left_->dependsOn(parser, name) || right_->dependsOn(parser, name);
}

void BinaryOperator::collectNames(std::vector<std::string>& names) const {
    requireFolded();
    left_->collectNames(names);
    right_->collectNames(names);
}

Ref<DataType> BinaryOperator::eval(const Parser& parser) const {
    requireFolded();
    Ref<DataType> l = left_->evaluate(parser);
    if (l->isUndefined()) return core::Undefined::UNDEFINED();
    Ref<DataType> r = right_->evaluate(parser);
    if (r->isUndefined()) return core::Undefined::UNDEFINED();
    return combine(*l, *r);
}

void BinaryOperator::printChildren(sys::util::TabbedStream& s) const {
    ++s.level;
    // Both children are still null when an operator is printed before it has folded.
    if (left_) left_->print(s);
    if (right_) right_->print(s);
    --s.level;
}

const Double& BinaryOperator::numeric(const DataType& v) const {
    auto* d = dynamic_cast<const Double*>(&v);
    if (!d)
        throw FormulaError(FormulaError::Kind::Evaluation,
                           "operator \"" + printedForm() + "\" needs numbers, not " + std::string(v.shortName()));
    return *d;
}

double BinaryOperator::number(const DataType& v) const { return numeric(v).value(); }

bool BinaryOperator::truth(const DataType& v) const {
    if (!dynamic_cast<const Bool*>(&v))
        throw FormulaError(FormulaError::Kind::Evaluation,
                           "operator \"" + printedForm() + "\" needs truth values, not " + std::string(v.shortName()));
    return v.bool_();
}

Ref<DataType> TimesOperator::combine(const DataType& l, const DataType& r) const {
    return makeRef<Double>(number(l) * number(r));
}

Ref<DataType> DivideOperator::combine(const DataType& l, const DataType& r) const {
    return makeRef<Double>(number(l) / number(r));
}

Ref<DataType> ModOperator::combine(const DataType& l, const DataType& r) const {
    // The sign follows the dividend: -7 % 3 gives -1, and 7 % -3 gives 1.
    return makeRef<Double>(std::fmod(number(l), number(r)));
}

Ref<DataType> PlusOperator::combine(const DataType& l, const DataType& r) const {
    return makeRef<Double>(number(l) + number(r));
}

Ref<DataType> MinusOperator::combine(const DataType& l, const DataType& r) const {
    return makeRef<Double>(number(l) - number(r));
}

Ref<DataType> LessThanOperator::combine(const DataType& l, const DataType& r) const {
    // Both kinds are checked before the comparison, so a wrong operand fails with this operator's
    // printed form in the message.
    const Double& a = numeric(l);
    const Double& b = numeric(r);
    return a.lessThan(&b);
}

Ref<DataType> LessThanOrEqualOperator::combine(const DataType& l, const DataType& r) const {
    const Double& a = numeric(l);
    const Double& b = numeric(r);
    return a.lessThanOrEqual(&b);
}

Ref<DataType> GreaterThanOperator::combine(const DataType& l, const DataType& r) const {
    const Double& a = numeric(l);
    const Double& b = numeric(r);
    return a.greaterThan(&b);
}

Ref<DataType> GreaterThanOrEqualOperator::combine(const DataType& l, const DataType& r) const {
    const Double& a = numeric(l);
    const Double& b = numeric(r);
    // Asked with the sides swapped: 5 >= 3 becomes 3 <= 5.
    return b.lessThanOrEqual(&a);
}

Ref<DataType> EqualsOperator::combine(const DataType& l, const DataType& r) const {
    return truthOf(number(l) == number(r));
}

Ref<DataType> NotEqualsOperator::combine(const DataType& l, const DataType& r) const {
    // Negating == makes NaN unequal to every number, itself included.
    return truthOf(!(number(l) == number(r)));
}

Ref<DataType> XorOperator::combine(const DataType& l, const DataType& r) const { return truthOf(truth(l) != truth(r)); }

Ref<DataType> AndOperator::combine(const DataType& l, const DataType& r) const {
    // Both operands are read before combining, so the right one's kind is checked even when the
    // left decides: false & 5 fails instead of giving false.
    const bool a = truth(l);
    const bool b = truth(r);
    return truthOf(a && b);
}

Ref<DataType> OrOperator::combine(const DataType& l, const DataType& r) const {
    // Likewise, true | 5 fails instead of giving true.
    const bool a = truth(l);
    const bool b = truth(r);
    return truthOf(a || b);
}

}  // namespace zarto::doc::exp

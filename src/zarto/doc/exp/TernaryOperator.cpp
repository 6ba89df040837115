/*
 * Folds a "?" with its neighbours into one conditional expression and evaluates it. The fold must
 * come first: it sets the three child pointers that the queries and the evaluation follow, and
 * requireFolded() guards them there.
 */
#include "zarto/doc/exp/TernaryOperator.h"

#include <algorithm>

#include "zarto/doc/core/value/DataType.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/doc/exp/FormulaError.h"
#include "zarto/doc/exp/Parser.h"

namespace zarto::doc::exp {

bool QuestionOperator::convertToExp(Parser& parser) {
    if (converted()) return false;
    AbsExpression* condition = asExpression(parser.leftOf(this));
    AbsUnit* thenUnit = parser.rightOf(this);
    // rightOf() answers null at the end of the range, so a "?" in a group cannot reach past its
    // ")".
    AbsUnit* colon = thenUnit ? parser.rightOf(thenUnit) : nullptr;
    AbsUnit* elseUnit = colon ? parser.rightOf(colon) : nullptr;
    AbsExpression* thenBranch = asExpression(thenUnit);
    AbsExpression* elseBranch = asExpression(elseUnit);
    if (!condition || !thenBranch || !colon || !elseBranch)
        throw FormulaError(FormulaError::Kind::Malformed, "\"?\" without a condition and two branches");
    AbsUnit* before = condition->prev();
    AbsUnit* after = elseBranch->next();
    // From "a ? 1 : 2" only the "?" stays between head and tail; the units taken out remain owned
    // by the formula.
    before->next(this);
    prev(before);
    next(after);
    if (after) after->prev(this);
    condition_ = condition;
    thenBranch_ = thenBranch;
    elseBranch_ = elseBranch;
    markConverted(std::max({condition->height(), thenBranch->height(), elseBranch->height()}) + 1);
    return true;
}

bool QuestionOperator::dependsOn(const Parser& parser, const std::string& name) const {
    requireFolded();
    // Both branches count, though eval() takes one: the choice is known only on evaluation.
    return condition_->dependsOn(parser, name) || thenBranch_->dependsOn(parser, name) ||
           elseBranch_->dependsOn(parser, name);
}

void QuestionOperator::collectNames(std::vector<std::string>& names) const {
    requireFolded();
    condition_->collectNames(names);
    thenBranch_->collectNames(names);
    elseBranch_->collectNames(names);
}

core::Ref<core::DataType> QuestionOperator::eval(const Parser& parser) const {
    requireFolded();
    core::Ref<core::DataType> c = condition_->evaluate(parser);
    if (c->isUndefined()) return core::Undefined::UNDEFINED();
    // A failure that the other branch would raise does not surface.
    return (c->bool_() ? thenBranch_ : elseBranch_)->evaluate(parser);
}

void QuestionOperator::printChildren(sys::util::TabbedStream& s) const {
    ++s.level;
    // The pointers are null before the fold, so an unfolded "?" prints without children.
    for (const AbsExpression* child : {condition_, thenBranch_, elseBranch_})
        if (child) child->print(s);
    --s.level;
}

}  // namespace zarto::doc::exp

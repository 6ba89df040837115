#pragma once
// The conditional "?" with ":", level 14.
#include "zarto/doc/exp/AbsExpression.h"

namespace zarto::doc::exp {

class TernaryOperator : public AbsExpression {
public:
    using AbsExpression::AbsExpression;
};

class QuestionOperator : public TernaryOperator {
public:
    QuestionOperator() : TernaryOperator(14) {}

    AbsExpression* condition() const { return condition_; }
    AbsExpression* thenBranch() const { return thenBranch_; }
    AbsExpression* elseBranch() const { return elseBranch_; }

    // Condition to the left; then-branch, one unit of any kind (normally
    // ":", dropped) and the else-branch to the right.
    bool convertToExp(Parser& parser) override;
    bool dependsOn(const Parser& parser, const std::string& name) const override;
    void collectNames(std::vector<std::string>& names) const override;
    // An undefined condition gives undefined; a true `Bool` chooses the
    // then-branch, everything else the else-branch; only that one is evaluated.
    core::Ref<core::DataType> eval(const Parser& parser) const override;
    void printChildren(sys::util::TabbedStream& s) const override;
    std::string printedForm() const override { return "?"; }

private:
    AbsExpression* condition_ = nullptr;
    AbsExpression* thenBranch_ = nullptr;
    AbsExpression* elseBranch_ = nullptr;
};

}  // namespace zarto::doc::exp

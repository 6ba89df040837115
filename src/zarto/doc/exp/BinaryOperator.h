#pragma once
// Operators between two operands, levels 4 to 13.
#include "zarto/Forward.h"
#include "zarto/doc/exp/AbsExpression.h"

namespace zarto::doc::exp {

class BinaryOperator : public AbsExpression {
public:
    using AbsExpression::AbsExpression;

    AbsExpression* left() const { return left_; }
    AbsExpression* right() const { return right_; }

    // Takes both neighbours as operands; fails when either is missing or is
    // no expression unit.
    bool convertToExp(Parser& parser) override;
    bool dependsOn(const Parser& parser, const std::string& name) const override;
    void collectNames(std::vector<std::string>& names) const override;
    // Left first: undefined there is the result and the right side is not
    // evaluated; then the right; then the operator on two defined values.
    core::Ref<core::DataType> eval(const Parser& parser) const override;
    void printChildren(sys::util::TabbedStream& s) const override;

protected:
    virtual core::Ref<core::DataType> combine(const core::DataType& l, const core::DataType& r) const = 0;
    // The operand as a number or a truth value; any other kind fails.
    const core::Double& numeric(const core::DataType& v) const;
    double number(const core::DataType& v) const;
    bool truth(const core::DataType& v) const;

private:
    AbsExpression* left_ = nullptr;
    AbsExpression* right_ = nullptr;
};

#define ZARTO_BINARY_OPERATOR(Name, Level, Form)                                                            \
    class Name : public BinaryOperator {                                                                    \
    public:                                                                                                 \
        Name() : BinaryOperator(Level) {}                                                                   \
        std::string printedForm() const override { return Form; }                                           \
                                                                                                            \
    protected:                                                                                              \
        core::Ref<core::DataType> combine(const core::DataType& l, const core::DataType& r) const override; \
    };

ZARTO_BINARY_OPERATOR(TimesOperator, 4, "*")
ZARTO_BINARY_OPERATOR(DivideOperator, 4, "/")
// The remainder with the quotient truncated towards zero: the sign of the dividend.
ZARTO_BINARY_OPERATOR(ModOperator, 4, "%")
ZARTO_BINARY_OPERATOR(PlusOperator, 5, "+")
ZARTO_BINARY_OPERATOR(MinusOperator, 5, "-")
ZARTO_BINARY_OPERATOR(LessThanOperator, 7, "<")
ZARTO_BINARY_OPERATOR(LessThanOrEqualOperator, 7, "<=")
ZARTO_BINARY_OPERATOR(GreaterThanOperator, 7, ">")
ZARTO_BINARY_OPERATOR(GreaterThanOrEqualOperator, 7, ">=")
ZARTO_BINARY_OPERATOR(EqualsOperator, 8, "==")
ZARTO_BINARY_OPERATOR(NotEqualsOperator, 8, "!=")
// Exclusive or of two truth values, written "^".
ZARTO_BINARY_OPERATOR(XorOperator, 10, "XOR")
ZARTO_BINARY_OPERATOR(AndOperator, 12, "&")
ZARTO_BINARY_OPERATOR(OrOperator, 13, "|")

#undef ZARTO_BINARY_OPERATOR

}  // namespace zarto::doc::exp

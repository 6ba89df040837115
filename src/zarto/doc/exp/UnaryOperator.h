#pragma once
// Operators with one operand to their right: "!", the signs and "(".
#include "zarto/doc/exp/AbsExpression.h"

namespace zarto::doc::exp {

class UnaryOperator : public AbsExpression {
public:
    using AbsExpression::AbsExpression;

    AbsExpression* operand() const { return operand_; }

    // Takes the right neighbour as the operand; fails without one.
    bool convertToExp(Parser& parser) override;
    bool dependsOn(const Parser& parser, const std::string& name) const override;
    void collectNames(std::vector<std::string>& names) const override;
    void printChildren(sys::util::TabbedStream& s) const override;

protected:
    // The operand's value: undefined stays undefined, a number is wanted.
    core::Ref<core::DataType> numberOperand(const Parser& parser, double& value) const;

private:
    AbsExpression* operand_ = nullptr;
};

// Logical not of a truth value; undefined stays undefined.
class NotOperator : public UnaryOperator {
public:
    NotOperator() : UnaryOperator(2) {}
    core::Ref<core::DataType> eval(const Parser& parser) const override;
    std::string printedForm() const override { return "!"; }
};

// "+" and "-" are scanned as signs; after an operand they give way to the
// binary operator of level 5.
class UPlusOperator : public UnaryOperator {
public:
    UPlusOperator() : UnaryOperator(2) {}
    bool convertToExp(Parser& parser) override;
    core::Ref<core::DataType> eval(const Parser& parser) const override;
    std::string printedForm() const override { return "+"; }
};

class UMinusOperator : public UnaryOperator {
public:
    UMinusOperator() : UnaryOperator(2) {}
    bool convertToExp(Parser& parser) override;
    core::Ref<core::DataType> eval(const Parser& parser) const override;
    std::string printedForm() const override { return "-"; }
};

// Opens a group. A closed group is replaced by its content; only an unclosed
// one stays a unit, and evaluating it fails.
class LParenOperator : public UnaryOperator {
public:
    LParenOperator() : UnaryOperator(1) {}
    bool convertToExp(Parser& parser) override;
    bool dependsOn(const Parser& parser, const std::string& name) const override { return false; }
    void collectNames(std::vector<std::string>& names) const override {}
    core::Ref<core::DataType> eval(const Parser& parser) const override;
    std::string printedForm() const override { return "("; }
};

}  // namespace zarto::doc::exp

#pragma once
// The operand units: a name, a number, the undefined literal. They never fold.
#include <string>

#include "zarto/doc/core/value/Double.h"
#include "zarto/doc/exp/AbsExpression.h"

namespace zarto::doc::exp {

class ZeroyExpression : public AbsExpression {
public:
    ZeroyExpression() : AbsExpression(0) {}
    bool isZeroy() const override { return true; }
};

// A name, resolved in the parser's symbol table and then in its package
// every time the formula is evaluated.
class ExpressionIdentifier : public ZeroyExpression {
public:
    explicit ExpressionIdentifier(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    bool dependsOn(const Parser& parser, const std::string& name) const override { return name_ == name; }
    void collectNames(std::vector<std::string>& names) const override { names.push_back(name_); }
    core::Ref<core::DataType> eval(const Parser& parser) const override;
    std::string printedForm() const override { return name_; }

private:
    std::string name_;
};

// A number literal; its value is made when the text is scanned.
class ExpressionNumber : public ZeroyExpression {
public:
    explicit ExpressionNumber(double value) : value_(core::makeRef<core::Double>(value)) {}
    const core::Ref<core::Double>& value() const { return value_; }

    bool dependsOn(const Parser& parser, const std::string& name) const override { return false; }
    void collectNames(std::vector<std::string>& names) const override {}
    core::Ref<core::DataType> eval(const Parser& parser) const override;
    // "%.2f".
    std::string printedForm() const override { return value_->string(); }

private:
    core::Ref<core::Double> value_;
};

// The literal isUndefined.
class ExpressionUndefined : public ZeroyExpression {
public:
    bool dependsOn(const Parser& parser, const std::string& name) const override { return false; }
    void collectNames(std::vector<std::string>& names) const override {}
    core::Ref<core::DataType> eval(const Parser& parser) const override;
    std::string printedForm() const override { return "Undefined"; }
};

}  // namespace zarto::doc::exp

#pragma once
// Stand-ins for the holders of named values (check boxes and expression
// fields) in a package with one book, so that formulas evaluate and refresh
// as they do in a document.
#include <string>
#include <vector>

#include "support/FakeToolkit.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/value/DataType.h"
#include "zarto/doc/core/value/ValueHolder.h"

namespace zarto::test {

// A holder whose value is a formula (an Expression of its text) or a plain
// value. Its refresh does what a check box's does: nothing for its own name
// or without a formula; otherwise, when the formula depends on the changed
// name (a formula that fails counts as not depending), it repaints (counted
// and written to the package's log) and hands its own name on.
class FormulaHolder : public doc::core::DocComposite, public doc::core::ValueHolder {
public:
    FormulaHolder(std::string name, doc::core::Ref<doc::core::DataType> value, std::vector<std::string>* log)
        : name_(std::move(name)), value_(std::move(value)), log_(log) {
        if (value_) value_->parent(this);
    }

    int repaints = 0;

    bool hasName() const override { return !name_.empty(); }
    std::string name() const override { return name_; }
    doc::core::Ref<doc::core::DataType> value() const override { return value_; }
    void propagateDown(const std::string& changed) override;
    // "<" and the value's raw text (a formula's source) and ">".
    void printMid(sys::util::TabbedStream& s) const override;
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return nullptr; }

private:
    std::string name_;
    doc::core::Ref<doc::core::DataType> value_;
    std::vector<std::string>* log_;
};

// A package with one book; holders hang below the book and register as a
// check box does (named value first, then the formula list).
class FormulaPackage {
public:
    FormulaPackage();

    doc::core::CorePackage& package() { return *package_; }
    doc::core::ExpressionRegistery& registry() { return package_->registry(); }
    doc::core::CoreBook& book() { return *book_; }

    // A registered holder whose value is the formula.
    FormulaHolder& formula(const std::string& name, const std::string& text);
    // A registered holder of a plain value.
    FormulaHolder& plain(const std::string& name, doc::core::Ref<doc::core::DataType> value);
    // Registers (unregisters) as a check box does.
    void join(FormulaHolder& h);
    void leave(FormulaHolder& h);
    // The value of a formula in this package, as a holder would evaluate it.
    doc::core::Ref<doc::core::DataType> eval(const std::string& text);

    // Names of the holders that repainted, in order.
    std::vector<std::string> log;

private:
    FakeToolkitFactory factory_;
    doc::core::Ref<doc::core::CorePackage> package_;
    doc::core::Ref<doc::core::CoreBook> book_;
    std::vector<doc::core::Ref<FormulaHolder>> holders_;
};

}  // namespace zarto::test

/*
 * Carries a changed name through the formulas that depend on it. A holder logs its repaint before
 * it hands its own name to the package, so it stands in the log ahead of the holders that name
 * then refreshes. New holders get the book as parent first and are registered after that.
 */
#include "support/FormulaHolders.h"

#include "zarto/doc/core/value/Expression.h"
#include "zarto/doc/exp/Parser.h"

namespace zarto::test {

using namespace zarto::doc::core;

void FormulaHolder::propagateDown(const std::string& changed) {
    // Without the own-name test a formula that mentions its own name would refresh itself again
    // and again.
    if (changed == name_ || !value_ || !value_->isExpression()) return;
    CorePackage* package = pack();
    doc::exp::Parser parser(static_cast<const Expression&>(*value_).parsed(), package);
    try {
        parser.parse();
        if (!parser.dependsOn(changed)) return;
    } catch (const doc::exp::FormulaError&) {
        return;
    }
    ++repaints;
    if (log_) log_->push_back(name_.empty() ? "?" : name_);
    if (hasName() && package) package->propagateDown(name_);
}

void FormulaHolder::printMid(sys::util::TabbedStream& s) const {
    s.write("<");
    if (value_) s.write(value_->rawString());
    s.write(">");
}

FormulaPackage::FormulaPackage() : package_(CorePackage::brandNew(factory_)), book_(CoreBook::brandNew()) {
    package_->add(book_);
}

FormulaHolder& FormulaPackage::formula(const std::string& name, const std::string& text) {
    // The vector keeps Refs, so the returned reference stays good when the vector grows.
    holders_.push_back(makeRef<FormulaHolder>(name, makeRef<Expression>(text), &log));
    holders_.back()->setParentLink(book_.get());
    join(*holders_.back());
    return *holders_.back();
}

FormulaHolder& FormulaPackage::plain(const std::string& name, Ref<DataType> value) {
    holders_.push_back(makeRef<FormulaHolder>(name, std::move(value), &log));
    holders_.back()->setParentLink(book_.get());
    join(*holders_.back());
    return *holders_.back();
}

void FormulaPackage::join(FormulaHolder& h) {
    package_->addNamed(h);
    if (h.holdsExpression()) package_->registry().addExpression(&h);
}

// Only the registrations go; holders_ keeps its Ref, so the holder lives on and can join again.
void FormulaPackage::leave(FormulaHolder& h) {
    package_->removeNamed(h);
    if (h.holdsExpression()) package_->registry().removeExpression(&h);
}

Ref<DataType> FormulaPackage::eval(const std::string& text) {
    doc::exp::Parser parser(text, package_.get());
    // A FormulaError thrown here reaches the caller, while propagateDown swallows it.
    parser.parse();
    return parser.eval();
}

}  // namespace zarto::test

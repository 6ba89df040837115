// Named values of a package: registration, look-up and recalculation.
#include <gtest/gtest.h>

#include <sstream>

#include "support/FakeToolkit.h"
#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/value/Double.h"
#include "zarto/doc/core/value/Expression.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/doc/core/value/ValueHolder.h"

using namespace zarto::doc::core;
using zarto::test::FakeToolkitFactory;

namespace {

// A formula holder standing in for a check box or an expression field: its
// formula is a list of the names it refers to, blank-separated.
class Holder : public DocComposite, public ValueHolder {
public:
    // Keeps the package by reference and the log by pointer without owning either, so both must
    // outlive the holder. The formula is made in the body and is handed this holder.
    Holder(CorePackage& p, std::string n, std::string refs, std::vector<std::string>* log)
        : package(p), name_(std::move(n)), log_(log) {
        formula = makeRef<Expression>(refs, this);
    }
    CorePackage& package;
    Ref<Expression> formula;
    // Runs in the middle of a walk, after the log entry and before the change is handed on, so a
    // test can alter the registry at that moment.
    std::function<void()> onRecalc;

    bool hasName() const override { return !name_.empty(); }
    std::string name() const override { return name_; }
    Ref<DataType> value() const override { return formula; }
    void propagateDown(const std::string& changed) override {
        if (changed == name_) return;  // never for its own name
        std::istringstream refs(formula->rawString());
        // Whole words are compared, so a change of a leaves a formula naming ab alone. Returning
        // after the first match gives one log entry even if the formula repeats the name.
        for (std::string r; refs >> r;)
            if (r == changed) {
                log_->push_back(name_.empty() ? "?" : name_);
                if (onRecalc) onRecalc();
                // Hands the change on depth first, so what depends on this holder is logged after
                // it. A holder without a name ends the path, since no formula can refer to it.
                if (hasName()) package.propagateDown(name_);
                return;
            }
    }
    // The name goes in before the expression, so the recalculation that addNamed starts does not
    // reach this holder yet.
    void registerWith() {
        package.addNamed(*this);
        package.registry().addExpression(this);
    }
    void leave() {
        package.registry().removeExpression(this);
        package.removeNamed(*this);
    }
    Ref<CoreComponent> newClone() const override { return nullptr; }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

// A plain named value.
class NamedValue : public DocComposite, public ValueHolder {
public:
    NamedValue(std::string n, double v) : name_(std::move(n)), value_(makeRef<Double>(v)) {}
    bool hasName() const override { return !name_.empty(); }
    std::string name() const override { return name_; }
    Ref<DataType> value() const override { return value_; }
    Ref<CoreComponent> newClone() const override { return nullptr; }

private:
    std::string name_;
    Ref<Double> value_;
};

struct Names : ::testing::Test {
    FakeToolkitFactory factory;
    Ref<CorePackage> package = CorePackage::brandNew(factory);
    std::vector<std::string> log;
    std::vector<Ref<Holder>> keep;
    // The fixture's keep list holds the holders while the registry refers to them. The returned
    // reference stays valid when the list grows, because the vector moves its Refs and not the
    // holders.
    Holder& holder(std::string name, std::string refs) {
        keep.push_back(makeRef<Holder>(*package, std::move(name), std::move(refs), &log));
        keep.back()->registerWith();
        return *keep.back();
    }
};

}  // namespace

TEST_F(Names, LookUpAndEvaluation) {
    NamedValue a("a", 4.5);
    package->addNamed(a);
    EXPECT_EQ(package->valueAt("a")->number(), 4.5);
    EXPECT_EQ(package->evalOf("a")->number(), 4.5);
    // An unknown name gives the shared Undefined object and not null, so the result can be asked
    // isUndefined directly.
    EXPECT_EQ(package->valueAt("b").get(), Undefined::UNDEFINED().get());
    EXPECT_EQ(package->evalOf("b").get(), Undefined::UNDEFINED().get());
    NamedValue unnamed("", 1.0);
    package->addNamed(unnamed);
    // The count stays at 1 because a holder without a name is not entered.
    EXPECT_EQ(package->registry().names().size(), 1u);
    package->removeNamed(a);
    EXPECT_TRUE(package->valueAt("a")->isUndefined());
}

TEST_F(Names, RegisteringRecalculatesWhatUsesTheName) {
    holder("b", "a");
    holder("", "b");
    NamedValue a("a", 1.0);
    log.clear();
    package->addNamed(a);
    // Adding a recalculates b, which names it; b then hands on its own name and reaches the
    // unnamed holder, logged as a question mark.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "?"}));
    log.clear();
    package->propagateDown("");
    EXPECT_TRUE(log.empty());
    package->propagateDown("b");  // a holder never recalculates for its own name
    EXPECT_EQ(log, (std::vector<std::string>{"?"}));
}

TEST_F(Names, FormulasNamingEachOtherStop) {
    holder("x", "y");
    holder("y", "x");
    // Registering y has already recalculated x, whose formula names it, so the log is not empty at
    // this point.
    log.clear();
    package->propagateDown("x");
    // The change of x reaches y, and y's change reaches x, which hands on x again. That inner call
    // must end there, or the two would call each other without end; a holder's check for its own
    // name does not stop a loop of two.
    EXPECT_EQ(log, (std::vector<std::string>{"y", "x"}));
    log.clear();
    package->propagateDown("x");  // a second change is handed on again
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Names, HoldersMayComeAndGoDuringTheWalk) {
    Holder& first = holder("p", "a");
    Holder& second = holder("q", "a");
    holder("r", "a");
    // The first holder's recalculation removes the second and adds a new one.
    first.onRecalc = [&] {
        second.leave();
        holder("s", "a");
    };
    log.clear();
    package->propagateDown("a");
    // The removed q is skipped although it was registered when the walk began, and the new s waits
    // for the next change. The walk still goes on to r, so a removal must not make it lose its
    // place.
    EXPECT_EQ(log, (std::vector<std::string>{"p", "r"}));
}

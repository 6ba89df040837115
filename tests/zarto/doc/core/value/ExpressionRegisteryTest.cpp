// The registry of named values with real formulas: the index of dependants,
// the refresh that runs through chains of formulas, and the debug text.
#include "zarto/doc/core/value/ExpressionRegistery.h"

#include <gtest/gtest.h>

#include "support/DebugText.h"
#include "support/FormulaHolders.h"
#include "zarto/doc/core/value/Double.h"
#include "zarto/doc/core/value/Undefined.h"

using namespace zarto::doc::core;
using zarto::test::FormulaHolder;
using zarto::test::FormulaPackage;

namespace {
using Names = std::vector<std::string>;
using Holders = std::vector<ValueHolder*>;
}  // namespace

TEST(ExpressionRegistery, RefreshRunsThroughChainsReachingEachDependantOnce) {
    FormulaPackage f;
    FormulaHolder& a = f.plain("a", makeRef<Double>(1.0));
    FormulaHolder& b = f.formula("b", "a*2");
    FormulaHolder& both = f.formula("both", "a+b");
    FormulaHolder& c = f.formula("c", "b+1");
    FormulaHolder& other = f.formula("other", "z+1");
    f.log.clear();
    f.package().propagateDown("a");
    EXPECT_EQ(f.log, (Names{"b", "both", "c"}));
    for (FormulaHolder* h : {&b, &both, &c}) EXPECT_EQ(h->repaints, 1) << h->name();
    EXPECT_EQ(other.repaints, 0);
    EXPECT_EQ(a.repaints, 0);
    // A later change is a new walk: everything is refreshed again.
    f.log.clear();
    f.package().propagateDown("a");
    EXPECT_EQ(f.log, (Names{"b", "both", "c"}));
    // The values follow, computed when asked.
    EXPECT_EQ(c.value()->number(), 3.0);
}

TEST(ExpressionRegistery, DependantsInTheOrderTheyJoined) {
    FormulaPackage f;
    FormulaHolder& r = f.formula("r", "a+1");
    FormulaHolder& p = f.formula("p", "1+a");
    f.formula("q", "a");
    f.log.clear();
    f.package().propagateDown("a");
    EXPECT_EQ(f.log, (Names{"r", "p", "q"}));
    // Leaving and joining again (a check box taking a new value) goes to the end.
    f.leave(p);
    f.join(p);
    f.leave(r);
    f.log.clear();
    f.package().propagateDown("a");
    EXPECT_EQ(f.log, (Names{"q", "p"}));
}

TEST(ExpressionRegistery, IndexHoldsWhatTheFormulasDependOn) {
    FormulaPackage f;
    FormulaHolder& plus = f.formula("plus", "a+1");
    FormulaHolder& xr = f.formula("xor", "b^a");  // "^" answers its operands' dependencies
    f.formula("first", "1 a");                    // only the first unit counts
    f.formula("unfolded", "-*a");                 // its dependency test fails
    f.formula("unclosed", "(a+1");
    f.formula("bad", "a+");
    FormulaHolder& unnamed = f.formula("", "c?a:b");
    const ExpressionRegistery& r = f.registry();
    EXPECT_EQ(r.dependantsOf("a"), (Holders{&plus, &xr, &unnamed}));
    EXPECT_EQ(r.dependantsOf("b"), (Holders{&xr, &unnamed}));
    EXPECT_EQ(r.dependantsOf("zz"), Holders{});
    EXPECT_EQ(r.expressions().size(), 7u);

    // A holder listed twice stays a dependant until it has left twice.
    f.registry().addExpression(&plus);
    f.registry().removeExpression(&plus);
    EXPECT_EQ(r.dependantsOf("a"), (Holders{&plus, &xr, &unnamed}));
    f.registry().removeExpression(&plus);
    EXPECT_EQ(r.dependantsOf("a"), (Holders{&xr, &unnamed}));
    EXPECT_FALSE(r.hasExpression(&plus));
    EXPECT_TRUE(r.hasExpression(&xr));

    // Only the dependants are asked, so unrelated and failing formulas stay quiet.
    f.log.clear();
    f.package().propagateDown("a");
    EXPECT_EQ(f.log, (Names{"xor", "?"}));
}

// Making room for holders, before the first or between them, changes no
// answer: the names, their order, the formulas and their dependants, and
// the refresh.
TEST(ExpressionRegistery, RoomMadeForHoldersChangesNoAnswer) {
    for (const size_t room : {size_t{0}, size_t{1}, size_t{3}, size_t{500}}) {
        SCOPED_TRACE(room);
        FormulaPackage f;
        f.registry().reserve(room);
        FormulaHolder& a = f.plain("a", makeRef<Double>(2.0));
        FormulaHolder& b = f.formula("b", "a*3");
        f.registry().reserve(room);
        FormulaHolder& c = f.formula("c", "b+a");
        FormulaHolder& again = f.plain("a", makeRef<Double>(5.0));  // the later holder of a name wins
        const ExpressionRegistery& r = f.registry();
        EXPECT_EQ(r.holderNamed("a"), &again);
        EXPECT_EQ(r.holderNamed("b"), &b);
        EXPECT_EQ(r.holderNamed("nothing"), nullptr);
        EXPECT_EQ(r.order(), (Holders{&a, &b, &c, &again}));
        EXPECT_EQ(r.expressions(), (Holders{&b, &c}));
        EXPECT_EQ(r.dependantsOf("a"), (Holders{&b, &c}));
        EXPECT_EQ(r.dependantsOf("b"), (Holders{&c}));
        EXPECT_EQ(c.value()->number(), 20.0);
        f.log.clear();
        f.package().propagateDown("a");
        EXPECT_EQ(f.log, (Names{"b", "c"}));
    }
}

TEST(ExpressionRegistery, RemovedNameBecomesUndefinedAndRefreshes) {
    FormulaPackage f;
    FormulaHolder& x = f.plain("x", makeRef<Double>(4.0));
    FormulaHolder& y = f.formula("y", "x+1");
    EXPECT_EQ(y.value()->number(), 5.0);
    f.log.clear();
    f.leave(x);
    EXPECT_EQ(f.log, (Names{"y"}));
    EXPECT_TRUE(y.value()->isUndefined());
    EXPECT_EQ(f.package().valueAt("x").get(), Undefined::UNDEFINED().get());
}

TEST(ExpressionRegistery, RefreshesThatDoNothing) {
    FormulaPackage f;
    FormulaHolder& self = f.formula("x", "x+1");
    f.log.clear();
    f.package().propagateDown("");
    f.package().propagateDown("x");  // a holder is never refreshed by its own name
    f.package().propagateDown("nobody");
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(self.repaints, 0);
}

TEST(ExpressionRegistery, CirclesOfNamesStop) {
    FormulaPackage f;
    f.formula("x", "y");
    f.formula("y", "x");
    f.formula("p", "r+1");
    f.formula("q", "p*2");
    f.formula("r", "q-1");
    f.log.clear();
    f.package().propagateDown("x");
    EXPECT_EQ(f.log, (Names{"y", "x"}));
    f.log.clear();
    f.package().propagateDown("p");
    EXPECT_EQ(f.log, (Names{"q", "r", "p"}));
}

TEST(ExpressionRegistery, LongChainsRefreshWithoutNesting) {
    FormulaPackage f;
    const int chain = 10000;
    f.plain("h0", makeRef<Double>(0.0));
    for (int i = 1; i <= chain; ++i) f.formula("h" + std::to_string(i), "h" + std::to_string(i - 1) + "+1");
    f.log.clear();
    f.package().propagateDown("h0");
    ASSERT_EQ(f.log.size(), static_cast<size_t>(chain));
    EXPECT_EQ(f.log.front(), "h1");
    EXPECT_EQ(f.log.back(), "h" + std::to_string(chain));
}

TEST(ExpressionRegistery, DebugText) {
    FormulaPackage f;
    f.plain("x", makeRef<Double>(1.0));
    f.formula("y", "x*2");
    f.formula("", "y+1");
    f.plain("Größe", makeRef<Double>(2.5));
    f.formula("a_very_long_name_here", "x");
    zarto::sys::util::TabbedStream s;
    s.level = 3;  // the lists are written without indentation
    f.registry().toString(s);
    EXPECT_DEBUG_TEXT(s.toString(),
                      "******************************** Names Map ********************************\r"
                      "0  Größe           <2.50>\r"
                      "1  a_very_long_name_here<x>\r"
                      "2  x               <1.00>\r"
                      "3  y               <x*2>\r"
                      "******************************** Names in order ********************************\r"
                      "0  y               <x*2>\r"
                      "1  a_very_long_name_here<x>\r"
                      "******************************** Expressions ********************************\r"
                      "0  y               x*2             \r"
                      "1                  y+1             \r"
                      "2  a_very_long_name_herex               \r");
}

#include "zarto/doc/core/value/Expression.h"

#include <gtest/gtest.h>

#include "support/DebugText.h"
#include "support/FormulaHolders.h"
#include "zarto/doc/core/value/Double.h"
#include "zarto/doc/core/value/ExpressionRegistery.h"
#include "zarto/doc/core/value/Text.h"
#include "zarto/doc/exp/Parser.h"
#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/Utf.h"

using namespace zarto::doc::core;

namespace {

class Holder : public Node, public ValueHolder {
public:
    explicit Holder(std::string name = "") : name_(std::move(name)) {}
    bool hasName() const override { return !name_.empty(); }
    std::string name() const override { return name_; }
    Ref<DataType> value() const override { return makeRef<Text>("v"); }
    Ref<CoreComponent> newClone() const override { return makeRef<Holder>(); }

private:
    std::string name_;
};

}  // namespace

TEST(Expression, OutsideABookEvaluatesToAnEmptyText) {
    Holder holder;
    auto e = makeRef<Expression>("a+1", &holder);
    EXPECT_EQ(e->parent(), &holder);
    EXPECT_TRUE(e->isExpression());
    EXPECT_FALSE(Text("a+1").isExpression());
    Ref<DataType> v = e->eval();
    ASSERT_TRUE(dynamic_cast<Text*>(v.get()));
    EXPECT_EQ(v->string(), "");
    EXPECT_EQ(e->string(), "");
    EXPECT_EQ(e->rawString(), "a+1");
    EXPECT_EQ(Expression("1 +* (").rawString(), "1 +* (");  // the source, even when malformed
}

TEST(Expression, EqualityHashAndOrderFollowTheSourceText) {
    Expression a("a+1"), b("a+1"), c("a+2"), none(std::nullopt), none2(std::nullopt);
    EXPECT_TRUE(a.equals(b));
    EXPECT_EQ(a.hashCode(), b.hashCode());
    EXPECT_EQ(a.hashCode(), zarto::sys::util::Utf::textHash("a+1"));
    EXPECT_FALSE(a.equals(c));
    EXPECT_FALSE(a.equals(Text("a+1")));
    EXPECT_FALSE(Text("a+1").equals(a));
    EXPECT_TRUE(none.equals(none2));
    EXPECT_FALSE(none.equals(a));
    EXPECT_EQ(none.hashCode(), 777);

    EXPECT_EQ(a.compareTo(b), 0);
    EXPECT_EQ(a.compareTo(c), '1' - '2');
    EXPECT_EQ(Expression("ab").compareTo(Expression("a")), 1);
    EXPECT_EQ(Expression("a").compareTo(Expression("abc")), -2);
}

TEST(Expression, TextsAndCopies) {
    Expression e("x*2");
    EXPECT_EQ(e.toString(), "Expression: x*2");
    EXPECT_EQ(Expression(std::nullopt).toString(), "Expression: null");
    zarto::sys::util::TabbedStream s;
    e.print(s);
    EXPECT_DEBUG_TEXT(s.toString(), "[Exp][" + zarto::sys::util::NumberText::intText(e.oid() % 1000) + "]<x*2:>\r");

    Ref<Expression> copy = cloneOf(e);
    EXPECT_EQ(copy->text(), "x*2");
    EXPECT_GT(copy->oid(), e.oid());
    EXPECT_EQ(copy->parent(), nullptr);
}

TEST(ExpressionRegistery, NamesOrderAndRemoval) {
    Holder x1("x"), y("y"), x2("x"), unnamed;
    ExpressionRegistery r;
    for (Holder* h : {&x1, &y, &x2, &unnamed}) r.addNamed(h);
    EXPECT_EQ(r.holderNamed("x"), &x2);
    EXPECT_EQ(r.holderNamed("y"), &y);
    EXPECT_EQ(r.names().size(), 2u);
    EXPECT_EQ(r.order(), (std::vector<ValueHolder*>{&x1, &y, &x2}));

    r.removeNamed(&x1);  // only its own registration: x2 still holds the name
    EXPECT_EQ(r.holderNamed("x"), &x2);
    EXPECT_EQ(r.order(), (std::vector<ValueHolder*>{&y, &x2}));
    r.removeNamed(&unnamed);
    EXPECT_EQ(r.order().size(), 2u);

    r.addNamed(&y);  // registered twice: in the order twice, removed once at a time
    r.removeNamed(&y);
    EXPECT_EQ(r.order(), (std::vector<ValueHolder*>{&x2, &y}));
}

// A holder that leaves takes only its own registration away: the name falls
// back to the holder registered last of those left. The same holder put back
// takes its former place, so every name means what it meant before; a new
// holder, or one that was never here, comes after all others.
TEST(ExpressionRegistery, HoldersThatLeaveAndComeBackKeepWhatEachNameMeans) {
    Holder x1("x"), y("y"), x2("x"), x3("x");
    ExpressionRegistery r;
    for (Holder* h : {&x1, &y, &x2}) r.addNamed(h);
    using Holders = std::vector<ValueHolder*>;
    struct Case {
        std::vector<Holder*> out;  // taken out in this order, then put back in this order
        Holder* meanwhile;         // what x means while they are out
    };
    for (const Case& c : {Case{{&x2}, &x1}, Case{{&x1}, &x2}, Case{{&x1, &x2}, nullptr}, Case{{&x2, &x1}, nullptr},
                          Case{{&x2, &y}, &x1}}) {
        for (Holder* h : c.out) r.removeNamed(h);
        EXPECT_EQ(r.holderNamed("x"), c.meanwhile) << c.out.size();
        for (Holder* h : c.out) r.addNamed(h);
        EXPECT_EQ(r.holderNamed("x"), &x2);
        EXPECT_EQ(r.holderNamed("y"), &y);
        EXPECT_EQ(r.order(), (Holders{&x1, &y, &x2}));
    }
    r.addNamed(&x3);
    EXPECT_EQ(r.holderNamed("x"), &x3);
    r.removeNamed(&x3);
    EXPECT_EQ(r.holderNamed("x"), &x2);

    // Another registry puts a holder that stood in this one after its own.
    Holder z("x");
    ExpressionRegistery other;
    other.addNamed(&z);
    r.removeNamed(&x1);
    other.addNamed(&x1);
    EXPECT_EQ(other.holderNamed("x"), &x1);
    EXPECT_EQ(other.order(), (Holders{&z, &x1}));
}

TEST(ExpressionRegistery, FormulaHoldersAddAndRemoveThemselves) {
    Holder a("a"), unnamed;
    ExpressionRegistery r;
    r.addExpression(&unnamed);
    r.addExpression(&a);
    r.addExpression(&unnamed);
    EXPECT_TRUE(r.names().empty());
    r.removeExpression(&unnamed);
    EXPECT_EQ(r.expressions(), (std::vector<ValueHolder*>{&a, &unnamed}));
    r.removeExpression(&a);
    r.removeExpression(&a);
    EXPECT_EQ(r.expressions(), (std::vector<ValueHolder*>{&unnamed}));
}

namespace {
using zarto::test::FormulaPackage;
}  // namespace

TEST(Expression, InsideABookEvaluatesInItsPackageOnEveryRequest) {
    FormulaPackage f;
    zarto::test::FormulaHolder& x = f.plain("x", makeRef<zarto::doc::core::Double>(3.0));
    Ref<DataType> y = f.formula("y", "x*2").value();
    ASSERT_TRUE(y->isExpression());
    EXPECT_EQ(y->number(), 6.0);
    EXPECT_EQ(y->string(), "6.00");
    EXPECT_EQ(y->stringUnformated(), "6.0");
    EXPECT_FALSE(y->bool_());
    EXPECT_FALSE(y->isUndefined());
    EXPECT_EQ(y->rawString(), "x*2");
    Ref<DataType> value = y->eval();
    EXPECT_FALSE(value->isExpression());
    EXPECT_EQ(value->number(), 6.0);

    // Nothing of a result is kept: a new value of x shows at the next request.
    f.leave(x);
    EXPECT_TRUE(y->isUndefined());
    f.plain("x", makeRef<zarto::doc::core::Double>(5.0));
    EXPECT_EQ(y->number(), 10.0);

    // A formula of truth values shows a text too.
    Ref<DataType> truth = f.formula("t", "x>1").value();
    EXPECT_TRUE(truth->bool_());
    EXPECT_EQ(truth->string(), "true");
    EXPECT_EQ(truth->stringUnformated(), "true");
}

TEST(Expression, AMalformedFormulaFailsOnEveryViewButItsSource) {
    FormulaPackage f;
    Ref<DataType> bad = f.formula("bad", "x *").value();
    EXPECT_EQ(bad->rawString(), "x *");
    EXPECT_THROW(bad->string(), zarto::doc::exp::FormulaError);
    EXPECT_THROW(bad->number(), zarto::doc::exp::FormulaError);
    EXPECT_THROW(bad->eval(), zarto::doc::exp::FormulaError);
    EXPECT_THROW(f.formula("empty", "").value()->eval(), zarto::doc::exp::FormulaError);
    // The debug print shows it without a value instead of failing.
    zarto::sys::util::TabbedStream s;
    bad->printMid(s);
    EXPECT_EQ(s.toString(), "<x *:>");
}

TEST(Expression, TheTreeIsParsedOnceAndSharedByCopies) {
    FormulaPackage f;
    f.plain("x", makeRef<zarto::doc::core::Double>(1.0));
    Ref<DataType> v = f.formula("y", "x+1").value();
    auto& e = static_cast<Expression&>(*v);
    const auto tree = e.parsed();
    EXPECT_EQ(e.number(), 2.0);
    EXPECT_EQ(e.number(), 2.0);
    EXPECT_EQ(e.parsed(), tree);
    EXPECT_EQ(tree->names, (std::vector<std::string>{"x"}));
    Ref<Expression> copy = cloneOf(e);
    EXPECT_EQ(copy->parsed(), tree);
    // A failure is kept too, and fails the same way.
    Expression bad("1+");
    ASSERT_TRUE(bad.parsed()->failure);
    EXPECT_EQ(bad.parsed()->failure->kind(), zarto::doc::exp::FormulaError::Kind::Malformed);
}

// The parser: folding by levels, evaluation of the operators, failures,
// nesting bounds, dependencies and the debug print.
#include "zarto/doc/exp/Parser.h"

#include <gtest/gtest.h>

#include "support/DebugText.h"
#include "support/FormulaHolders.h"
#include "zarto/doc/core/value/Bool.h"
#include "zarto/doc/core/value/Double.h"
#include "zarto/doc/core/value/Expression.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/doc/exp/AbsExpression.h"

using namespace zarto::doc::core;
using namespace zarto::doc::exp;
using zarto::test::FormulaPackage;

namespace {

const char* kindName(FormulaError::Kind k) {
    switch (k) {
        case FormulaError::Kind::NumberFormat:
            return "NumberFormat";
        case FormulaError::Kind::Malformed:
            return "Malformed";
        case FormulaError::Kind::Evaluation:
            return "Evaluation";
        case FormulaError::Kind::TooDeep:
            return "TooDeep";
        case FormulaError::Kind::Circular:
            return "Circular";
    }
    return "?";
}

// A value or a failure as a short text: "7.0", "true", "undefined", "fails: Kind".
std::string describe(const Ref<DataType>& v) {
    if (v->isUndefined()) return v.get() == Undefined::UNDEFINED().get() ? "undefined" : "another undefined";
    if (auto* b = dynamic_cast<Bool*>(v.get())) return b->bool_() ? "true" : "false";
    if (auto* d = dynamic_cast<Double*>(v.get())) return d->stringUnformated();
    return "other: " + v->string();
}

std::string run(const std::string& text, CorePackage* pack = nullptr) {
    try {
        Parser p(text, pack);
        p.parse();
        return describe(p.eval());
    } catch (const FormulaError& e) {
        return std::string("fails: ") + kindName(e.kind());
    }
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

struct Case {
    const char* text;
    const char* result;
};

void expectAll(std::initializer_list<Case> cases, CorePackage* pack = nullptr) {
    for (const Case& c : cases) EXPECT_EQ(run(c.text, pack), c.result) << c.text;
}

}  // namespace

TEST(Parser, FoldsByLevels) {
    expectAll({
        {"1+2*3", "7.0"},
        {"(1+2)*3", "9.0"},
        {"2*3+1", "7.0"},
        {"10-4-3", "3.0"},  // left to right
        {"8/4*2", "4.0"},   // (8/4)*2
        {"2*-3", "-6.0"},   // a sign after an operator is unary
        {"-2*3", "-6.0"},
        {"-1+2", "1.0"},  // unary binds tighter than binary
        {"--5", "5.0"},   // unary nests from the right
        {"- - -5", "-5.0"},
        {"(1+2)-3", "0.0"},  // a sign after a group is binary
        {"(4+2)+1", "7.0"},
        {"((2))-(1)", "1.0"},
        {" ( 1 + 2 ) * 3 ", "9.0"},
        {"1<2?1:2?3:4", "4.0"},  // (1<2?1:2)?3:4: the condition 1 is no truth value
        {"1 2", "1.0"},          // the first of two units side by side wins
        {"(1 2)", "1.0"},
        {"1+2)", "3.0"},  // a trailing ")" changes nothing
        {"1;", "1.0"},
        {"1\t", "1.0"},
        {"1+*2", "1.0"},  // "*" takes the binary "+" as its left operand; 1 stays first
        {"+3", "3.0"},
    });
}

TEST(Parser, MalformedFormulasFail) {
    expectAll({
        {"", "fails: Malformed"},
        {"   ", "fails: Malformed"},
        {")", "fails: Malformed"},
        {":", "fails: Malformed"},
        {"()", "fails: Malformed"},
        {"()+1", "fails: Malformed"},
        {"1+", "fails: Malformed"},
        {"+", "fails: Malformed"},
        {"*2", "fails: Malformed"},
        {"1*", "fails: Malformed"},
        {"1+)", "fails: Malformed"},
        {"?1:2", "fails: Malformed"},
        {"1?2", "fails: Malformed"},
        {"1?2:", "fails: Malformed"},
        {"1?2:)", "fails: Malformed"},
        // Inside a group the operators see only the group: "*" must not take the "(" itself.
        {"(*1)", "fails: Malformed"},
        {"(1+)", "fails: Malformed"},
        {"(1?2)", "fails: Malformed"},
        // An operator that never got operands, an unclosed group: only evaluation fails.
        {"-*2", "fails: Evaluation"},
        {"(1+2", "fails: Evaluation"},
        {"((1)", "fails: Evaluation"},
        {"2*(3", "fails: Evaluation"},
        {"1<2==1<2", "fails: Evaluation"},  // (1<2)==(1<2): "==" compares numbers only
        // Number runs that are no numbers, hexadecimal floating point included.
        {"12abc", "fails: NumberFormat"},
        {"0x10", "fails: NumberFormat"},
        {"0x1.8p1", "fails: NumberFormat"},
        {"1e-3", "fails: NumberFormat"},
    });
}

TEST(Parser, Arithmetic) {
    expectAll({
        {"7/2", "3.5"},
        {"7%2", "1.0"},
        {"7%-2", "1.0"},  // the remainder takes the dividend's sign
        {"-7%2", "-1.0"},
        {"7.5%2", "1.5"},
        {"1/0", "Infinity"},
        {"-1/0", "-Infinity"},
        {"0/0", "NaN"},
        {"5%0", "NaN"},
        {"1e999-1e999", "NaN"},
        {"0.1+0.2", "0.30000000000000004"},
    });
}

TEST(Parser, ComparisonsAndTruthValues) {
    expectAll({
        {"3>=3", "true"},
        {"3<=3", "true"},
        {"3>3", "false"},
        {"3<3", "false"},
        {"2>=3", "false"},
        {"3>2", "true"},
        {"0/0>1", "false"},
        {"0/0<1", "false"},
        {"0/0<=0/0", "false"},
        {"0/0>=0/0", "false"},
        {"0/0==0/0", "false"},
        {"0/0!=0/0", "true"},
        {"0==-0", "true"},
        {"1==1", "true"},
        {"1!=1", "false"},
        {"1<2 & 2<3", "true"},
        {"1<2 & 2>3", "false"},
        {"1==2 | 1<2", "true"},
        {"1==2 | 1>2", "false"},
        {"1<2 & 1", "fails: Evaluation"},  // a number where a truth value is needed
        {"1>2 & 1", "fails: Evaluation"},  // kinds are checked before the result
        {"1 & 1", "fails: Evaluation"},
        {"1<2+1", "true"},  // "+" folds before "<"
        {"1<2==1", "fails: Evaluation"},
    });
}

TEST(Parser, SharedTruthValuesAndNewOnes) {
    auto eval = [](const char* text) {
        Parser p(text, nullptr);
        return p.eval();
    };
    EXPECT_EQ(eval("1==1").get(), Bool::TRUE().get());
    EXPECT_EQ(eval("1!=1").get(), Bool::FALSE().get());
    EXPECT_EQ(eval("1<2&1<2").get(), Bool::TRUE().get());
    Ref<DataType> less = eval("1<2");
    EXPECT_NE(less.get(), Bool::TRUE().get());
    EXPECT_TRUE(less->equals(*Bool::TRUE()));
}

TEST(Parser, ConditionalChoosesOneBranch) {
    expectAll({
        {"1<2 ? 10 : 20", "10.0"},
        {"1>2 ? 10 : 20", "20.0"},
        {"1 ? 10 : 20", "20.0"},         // a number is not true
        {"1<2 ? 10 : 1+(1<2)", "10.0"},  // the branch not chosen is never evaluated
        {"1>2 ? 10 : 1+(1<2)", "fails: Evaluation"},
        {"isUndefined ? 1 : 2", "undefined"},  // neither branch
        {"1<2 ? isUndefined : 2", "undefined"},
        {"1<2 ? 1 ; 2", "1.0"},  // the unit in the place of ":" is dropped whatever it is
    });
}

TEST(Parser, UndefinedSpreads) {
    expectAll({
        {"isUndefined", "undefined"},
        {"UNDEFINED", "undefined"},
        {"isUndefined*2", "undefined"},
        {"2*isUndefined", "undefined"},
        {"UNDEFINED==1", "undefined"},
        {"-isUndefined", "undefined"},
        {"+isUndefined", "undefined"},
        {"1+x", "undefined"},  // no package: every name is undefined
        {"x?1:2", "undefined"},
        {"isUndefined & 1", "undefined"},  // undefined on the left: the right is not looked at
        {"1 & isUndefined", "undefined"},  // undefined comes before the kinds
        {"-(1<2)", "fails: Evaluation"},
        {"+(1<2)", "fails: Evaluation"},
    });
}

TEST(Parser, NotAndExclusiveOr) {
    expectAll({
        {"!(1<2)", "false"},
        {"!(1>2)", "true"},
        {"!!(1<2)", "true"},
        {"!isUndefined", "undefined"},
        {"!1", "fails: Evaluation"},
        {"(1<2)^(1>2)", "true"},
        {"(1<2)^(2>1)", "false"},
        {"(1>2)^(2<1)", "false"},
        {"isUndefined^(1<2)", "undefined"},
        {"(1<2)^isUndefined", "undefined"},
        {"1^(1<2)", "fails: Evaluation"},
        {"(1<2)^1", "fails: Evaluation"},
    });
    Parser p("!(1<2)", nullptr);
    EXPECT_EQ(p.eval().get(), Bool::FALSE().get());
}

TEST(Parser, NamesResolveInThePackageOnEveryEvaluation) {
    FormulaPackage f;
    CorePackage* pack = &f.package();
    auto x = makeRef<Double>(4.0);
    f.plain("x", x);
    f.plain("UNDEFINED", makeRef<Double>(5.0));
    f.plain("box", Bool::TRUE());
    f.formula("y", "x*2");
    expectAll(
        {
            {"-x", "-4.0"},
            {"x+1", "5.0"},
            {"X", "undefined"},  // names are case sensitive
            {"UNDEFINED", "undefined"},
            {"UNDEFINED+1", "undefined"},
            {"box & 1<2", "true"},
            {"y+1", "9.0"},
            {"box+1", "fails: Evaluation"},
        },
        pack);
    {
        Parser p("+x", pack);
        EXPECT_EQ(p.eval().get(), x.get());  // the named value itself
    }
    // A parsed formula evaluated again sees the current values.
    Parser p("y+1", pack);
    EXPECT_EQ(describe(p.eval()), "9.0");
    f.plain("x", makeRef<Double>(5.0));  // registered last under x: x is now 5
    EXPECT_EQ(describe(p.eval()), "11.0");
    EXPECT_EQ(describe(p.eval()), "11.0");
}

TEST(Parser, AFailingReferencedFormulaFailsTheReferringOne) {
    FormulaPackage f;
    f.formula("bad", "1+");
    f.formula("kind", "1<2&1");
    expectAll({{"bad*2", "fails: Malformed"}, {"kind ? 1 : 2", "fails: Evaluation"}, {"1 2 bad", "1.0"}}, &f.package());
}

TEST(Parser, FormulasThatReachThemselvesFail) {
    FormulaPackage f;
    f.formula("x", "y+1");
    f.formula("y", "x+1");
    f.formula("self", "1+self");
    f.formula("z", "x<1 ? 1 : 2");
    expectAll({{"x", "fails: Circular"}, {"self", "fails: Circular"}, {"z", "fails: Circular"}}, &f.package());
    // After a failure the package evaluates normally again.
    f.plain("w", makeRef<Double>(1.0));
    EXPECT_EQ(run("w+1", &f.package()), "2.0");
    // The same holder twice in one formula is no circle.
    f.formula("twice", "w+w");
    EXPECT_EQ(run("twice*twice", &f.package()), "4.0");
}

TEST(Parser, NestingIsBounded) {
    const int max = AbsExpression::MAX_HEIGHT;
    ASSERT_EQ(max, 1000);
    // 999 operators over 1000 operands: a tree of 1000 levels.
    EXPECT_EQ(run(repeat("1+", max - 1) + "1"), "1000.0");
    EXPECT_EQ(run(repeat("1+", max) + "1"), "fails: TooDeep");
    EXPECT_EQ(run(repeat("-", max - 1) + "5"), "-5.0");
    EXPECT_EQ(run(repeat("-", max) + "5"), "fails: TooDeep");
    EXPECT_EQ(run(repeat("(", Parser::MAX_GROUP_DEPTH) + "1" + repeat(")", Parser::MAX_GROUP_DEPTH)), "1.0");
    EXPECT_EQ(run(repeat("(", Parser::MAX_GROUP_DEPTH + 1) + "1" + repeat(")", Parser::MAX_GROUP_DEPTH + 1)),
              "fails: TooDeep");
    // Far beyond the bounds nothing overflows: the formula only fails.
    EXPECT_EQ(run(repeat("(", 20000)), "fails: TooDeep");
    EXPECT_EQ(run(repeat("1+", 20000) + "1"), "fails: TooDeep");
    EXPECT_EQ(run(repeat("-", 20000) + "5"), "fails: TooDeep");
    EXPECT_EQ(run(repeat("!", 20000) + "a"), "fails: TooDeep");
    EXPECT_EQ(run("1<2" + repeat("?1:1<2", 20000)), "fails: TooDeep");
    // Wide but shallow formulas are fine.
    EXPECT_EQ(run(repeat("((1)+(2)) ", 20000)), "3.0");
}

TEST(Parser, ReferencesNestedTooDeeplyFail) {
    FormulaPackage f;
    f.plain("h0", makeRef<Double>(0.0));
    const int chain = 4000;
    for (int i = 1; i <= chain; ++i) f.formula("h" + std::to_string(i), "h" + std::to_string(i - 1) + "+1");
    EXPECT_EQ(run("h300", &f.package()), "300.0");
    EXPECT_EQ(run("h" + std::to_string(chain), &f.package()), "fails: TooDeep");
    EXPECT_EQ(run("h300", &f.package()), "300.0");  // the count is back to zero
}

TEST(Parser, ParsesOnceAndKeepsAFailureUnparsed) {
    Parser bad("1+", nullptr);
    EXPECT_FALSE(bad.parsed());
    for (int i = 0; i < 2; ++i) {
        try {
            bad.parse();
            ADD_FAILURE() << "parsed";
        } catch (const FormulaError& e) {
            EXPECT_EQ(e.kind(), FormulaError::Kind::Malformed);
        }
        EXPECT_FALSE(bad.parsed());
    }
    Parser good("1+2", nullptr);
    good.parse();
    EXPECT_TRUE(good.parsed());
    const auto formula = good.formula();
    zarto::sys::util::TabbedStream before;
    good.printChildren(before);
    good.parse();
    zarto::sys::util::TabbedStream after;
    good.printChildren(after);
    EXPECT_EQ(good.formula(), formula);
    EXPECT_EQ(before.toString(), after.toString());
    EXPECT_EQ(describe(good.eval()), "3.0");
    EXPECT_EQ(describe(good.eval()), "3.0");  // evaluation leaves the tree as it is
}

TEST(Parser, Dependencies) {
    struct DepCase {
        const char* text;
        const char* name;
        bool depends;
    };
    const DepCase cases[] = {
        {"a*2", "a", true},
        {"a*2", "b", false},
        {"2*(b-a)", "a", true},
        {"a?b:c", "c", true},
        {"a^b", "b", true},
        {"!a", "a", true},
        {"-(a)", "a", true},
        {"(x+1", "x", false},
        {"1+*x", "x", false},
        {"1 x", "x", false},
        {"x", "X", false},
        {"", "x", false},
        {"isUndefined", "isUndefined", false},
        {"UNDEFINED", "UNDEFINED", true},
    };
    for (const DepCase& c : cases) {
        Parser p(c.text, nullptr);
        try {
            EXPECT_EQ(p.dependsOn(c.name), c.depends) << c.text << " on " << c.name;
        } catch (const FormulaError&) {
            ADD_FAILURE() << c.text << " failed";
        }
    }
    // An operator that never folded fails the question once it is asked.
    Parser unfolded("-*x", nullptr);
    EXPECT_THROW(unfolded.dependsOn("x"), FormulaError);
    // The names a formula depends on are those met before such an operator.
    Parser partly("a & -*x", nullptr);
    partly.parse();
    EXPECT_EQ(partly.formula()->names, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(partly.dependsOn("a"));
    EXPECT_THROW(partly.dependsOn("x"), FormulaError);
    Parser several("b+a*b+c?a:d", nullptr);
    several.parse();
    EXPECT_EQ(several.formula()->names, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(Parser, DebugPrintOfTheTree) {
    auto print = [](const char* text) {
        Parser p(text, nullptr);
        p.parse();
        zarto::sys::util::TabbedStream s;
        p.printChildren(s);
        return s.toString();
    };
    EXPECT_DEBUG_TEXT(print("1+a*2"), "FIRST\r+\r  1.00\r  *\r    a\r    2.00\rLAST\r");
    EXPECT_DEBUG_TEXT(print("c?-x:isUndefined"), "FIRST\r?\r  c\r  -\r    x\r  Undefined\rLAST\r");
    EXPECT_DEBUG_TEXT(print("(1<2)^!b|y>=2"),
                      "FIRST\r|\r  XOR\r    <\r      1.00\r      2.00\r    !\r      b\r  >=\r    y\r    2.00\rLAST\r");
    // What stays in the list stays in the print: an unclosed "(", units after the first.
    EXPECT_DEBUG_TEXT(print("(1+2"), "FIRST\r(\r+\r  1.00\r  2.00\rLAST\r");
    EXPECT_DEBUG_TEXT(print("1 2 ;)"), "FIRST\r1.00\r2.00\r;\r)\rLAST\r");
    EXPECT_DEBUG_TEXT(print("a=b\t"), "FIRST\ra\r=\rb\rINVALID\rLAST\r");
    // The print follows the writer's indentation.
    Parser p("-a", nullptr);
    p.parse();
    zarto::sys::util::TabbedStream s;
    s.level = 1;
    p.printChildren(s);
    EXPECT_DEBUG_TEXT(s.toString(), "  FIRST\r  -\r    a\r  LAST\r");
}

TEST(FormulaCache, ParsesAgainOnlyWhenTheTextChanges) {
    FormulaCache cache;
    const auto first = cache.formulaFor("a+1");
    EXPECT_EQ(cache.formulaFor("a+1"), first);
    const auto second = cache.formulaFor("a+2");
    EXPECT_NE(second, first);
    EXPECT_EQ(cache.formulaFor("a+2"), second);
    // A failure is kept and fails the same way every time.
    const auto bad = cache.formulaFor("a+");
    ASSERT_TRUE(bad->failure);
    for (int i = 0; i < 2; ++i) {
        Parser p(cache.formulaFor("a+"), nullptr);
        try {
            p.parse();
            ADD_FAILURE();
        } catch (const FormulaError& e) {
            EXPECT_EQ(e.kind(), FormulaError::Kind::Malformed);
            EXPECT_STREQ(e.what(), bad->failure->what());
        }
    }
}

TEST(FormulaCache, OneTreeServesEveryPackage) {
    FormulaPackage one, two;
    one.plain("x", makeRef<Double>(1.0));
    two.plain("x", makeRef<Double>(2.0));
    const auto tree = Parser::parseShared("x*10");
    Parser a(tree, &one.package());
    Parser b(tree, &two.package());
    EXPECT_EQ(describe(a.eval()), "10.0");
    EXPECT_EQ(describe(b.eval()), "20.0");
    EXPECT_EQ(describe(a.eval()), "10.0");
}

// The formula values: their views, texts, equality and hashing, copies.
#include "zarto/doc/core/value/DataType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>

#include "zarto/doc/core/value/Bool.h"
#include "zarto/doc/core/value/Date.h"
#include "zarto/doc/core/value/Double.h"
#include "zarto/doc/core/value/ObjectType.h"
#include "zarto/doc/core/value/Text.h"
#include "zarto/doc/core/value/Undefined.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;

namespace {

using ValueSet = std::unordered_set<Ref<DataType>, DataTypeHash, DataTypeEq>;

// Counts what is left once duplicates are dropped. Equality alone does not merge two values: the
// set compares values whose hashes agree, so equal values must also hash alike to be counted once.
size_t distinct(std::initializer_list<Ref<DataType>> values) { return ValueSet(values).size(); }

const double NaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(DataType, EveryValueAnswersEveryView) {
    struct Case {
        const char* what;
        Ref<DataType> value;
        // Truth is not inferred from content: 2.5 and a non-empty text both answer false, and of
        // the rows below just the two true Bools answer true.
        bool truth;
        bool undefined;
        // Every row but the Double's expects -999.0, so asking a text, a colour or even a Bool for
        // its number gives this fixed answer and does not throw.
        double number;
        std::string shown;
        std::string stored;
    };
    const std::vector<Case> cases = {
        {"true", Bool::TRUE(), true, false, -999.0, "true", "true"},
        {"false", Bool::FALSE(), false, false, -999.0, "false", "false"},
        {"new true", makeRef<Bool>(true), true, false, -999.0, "true", "true"},
        {"number", makeRef<Double>(2.5), false, false, 2.5, "2.50", "2.5"},
        {"text", makeRef<Text>("Größe"), false, false, -999.0, "Größe", "Größe"},
        {"no text", makeRef<Text>(std::nullopt), false, false, -999.0, "", ""},
        {"colour", makeRef<ObjectType>(ZrtColor(1, 2, 3, 255)), false, false, -999.0,
         "zarto.doc.supp.ZrtColor[r=1,g=2,b=3]", "zarto.doc.supp.ZrtColor[r=1,g=2,b=3]"},
        {"undefined", Undefined::UNDEFINED(), false, true, -999.0, "", ""},
        {"date", makeRef<Date>(), false, false, -999.0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value->bool_(), c.truth);
        EXPECT_EQ(c.value->isUndefined(), c.undefined);
        EXPECT_EQ(c.value->number(), c.number);
        EXPECT_EQ(c.value->string(), c.shown);
        // The raw text of a plain value is the formatted one: 2.5 gives "2.50" here, while
        // stringUnformated below gives "2.5".
        EXPECT_EQ(c.value->rawString(), c.shown);
        EXPECT_EQ(c.value->stringUnformated(), c.stored);
        EXPECT_EQ(c.value->eval().get(), c.value.get());  // a plain value is its own value
        EXPECT_FALSE(c.value->isExpression());
    }
}

TEST(Double, ShownWithTwoDecimalsRoundedHalfUpFromTheShortestDigits) {
    struct Case {
        double value;
        const char* shown;   // "%.2f" of the shortest decimal digits
        const char* stored;  // shortest text that reads back
    };
    // Rounding the binary value would fail several rows: 2.675 is held as slightly less and would
    // give 2.67, but its digits "2.675" round up to 2.68. 0.125 is held exactly, and half up gives
    // 0.13 where half to even gives 0.12. 9.995 checks that the carry reaches the whole part. The
    // stored form turns to an exponent between 0.001 and 0.0001, and 1e7 has one too.
    const Case cases[] =
        {
            {2.5, "2.50", "2.5"},          {0.125, "0.13", "0.125"},
            {1.005, "1.01", "1.005"},  // the double is a little below 1.005; its shortest digits are not
            {2.675, "2.68", "2.675"},      {9.995, "10.00", "9.995"},
            {0.0001, "0.00", "1.0E-4"},    {0.001, "0.00", "0.001"},
            {12.0, "12.00", "12.0"},       {-2.5, "-2.50", "-2.5"},
            {1e7, "10000000.00", "1.0E7"}, {-0.0, "-0.00", "-0.0"},
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Double d(c.value);
        EXPECT_EQ(d.string(), c.shown);
        EXPECT_EQ(d.stringUnformated(), c.stored);
        // The debug text carries the rounded form, so 0.0001 reads "Double: 0.00" and its digits
        // are lost there.
        EXPECT_EQ(d.toString(), std::string("Double: ") + c.shown);
    }
}

TEST(DataType, SetsOfValuesHoldEqualValuesOnce) {
    const Ref<DataType> undefined = Undefined::UNDEFINED();
    EXPECT_EQ(distinct({makeRef<Double>(12.0), makeRef<Double>(12.0)}), 1u);
    // The two zeros have different bit patterns but compare equal, so their hashes must agree as
    // well. They differ in the sign bit alone, which lies outside the low 32 bits that make the
    // hash.
    EXPECT_EQ(distinct({makeRef<Double>(0.0), makeRef<Double>(-0.0)}), 1u);
    EXPECT_EQ(distinct({makeRef<Double>(NaN), makeRef<Double>(NaN)}), 2u);  // a NaN equals nothing
    // A colour built from one number is opaque: 0x10, 0x20, 0x30 are 16, 32, 48, and alpha becomes
    // 255.
    EXPECT_EQ(distinct({makeRef<ObjectType>(ZrtColor(0x102030)), makeRef<ObjectType>(ZrtColor(16, 32, 48, 255))}), 1u);
    EXPECT_EQ(distinct({makeRef<ObjectType>(std::nullopt), makeRef<ObjectType>(std::nullopt)}), 1u);
    // A missing colour is a value of its own and must not be merged with colour 0.
    EXPECT_EQ(distinct({makeRef<ObjectType>(std::nullopt), makeRef<ObjectType>(ZrtColor(0))}), 2u);
    EXPECT_EQ(distinct({undefined, undefined}), 1u);
    EXPECT_EQ(distinct({makeRef<Text>(std::nullopt), makeRef<Text>(std::nullopt)}), 1u);
    // Both show as "", so the views cannot tell a missing text from an empty one; equality has to.
    EXPECT_EQ(distinct({makeRef<Text>(std::nullopt), makeRef<Text>("")}), 2u);
    // A newly made true merges with the shared one, which leaves one true and one false.
    EXPECT_EQ(distinct({makeRef<Bool>(true), Bool::TRUE(), makeRef<Bool>(false)}), 2u);
    EXPECT_EQ(distinct({makeRef<Date>(), makeRef<Date>()}), 2u);  // dates compare by identity
    // Values of different kinds are never equal.
    EXPECT_EQ(distinct({makeRef<Double>(12.0), makeRef<Text>("12.00"), undefined, Bool::TRUE()}), 4u);
}

TEST(DataType, HashCodes) {
    EXPECT_EQ(Bool::TRUE()->hashCode(), 22);
    EXPECT_EQ(Bool::FALSE()->hashCode(), 11);
    // Each character is added to 31 times the sum so far: 'a' is 97 and 'b' is 98, giving 3105.
    EXPECT_EQ(Text("ab").hashCode(), 97 * 31 + 98);
    EXPECT_EQ(Text(std::nullopt).hashCode(), 777);
    // A missing colour hashes like a missing text, so telling the kinds apart is left to equality.
    EXPECT_EQ(ObjectType(std::nullopt).hashCode(), 777);
    // The alpha byte sets the top bit, so as a signed number the hash is negative, -15720400.
    EXPECT_EQ(ObjectType(ZrtColor(0x102030)).hashCode(), static_cast<int32_t>(0xFF102030u));
    // The low 32 bits of the pattern: 0.1 is 0x3FB999999999999A, 2.5 is 0x4004000000000000.
    EXPECT_EQ(Double(0.1).hashCode(), static_cast<int32_t>(0x9999999Au));
    EXPECT_EQ(Double(2.5).hashCode(), 0);
    // Equal hashes do not make NaNs equal: two of them still take two places in a set.
    EXPECT_EQ(Double(NaN).hashCode(), Double(-NaN).hashCode());
}

TEST(Double, ComparisonsGiveNewTruthValues) {
    Double three(3.0), two(2.0), nan(NaN);
    Ref<DataType> greater = three.greaterThan(&two);
    ASSERT_TRUE(dynamic_cast<Bool*>(greater.get()));
    EXPECT_TRUE(greater->equals(*Bool::TRUE()));
    // The result equals the shared true but is another object, so callers must test it with equals
    // or bool_, not by address.
    EXPECT_NE(greater.get(), Bool::TRUE().get());
    // A missing operand gives the shared undefined value, not false.
    EXPECT_EQ(three.greaterThan(nullptr).get(), Undefined::UNDEFINED().get());
    EXPECT_EQ(three.lessThan(nullptr).get(), Undefined::UNDEFINED().get());

    struct Case {
        const char* what;
        Ref<DataType> result;
        bool truth;
    };
    // The NaN rows rule out building one comparison by negating another: 3>NaN is false, yet
    // NaN<=3 must not become true for that reason.
    const Case cases[] = {
        {"3>2", three.greaterThan(&two), true},       {"2>3", two.greaterThan(&three), false},
        {"3>3", three.greaterThan(&three), false},    {"2<3", two.lessThan(&three), true},
        {"3<3", three.lessThan(&three), false},       {"3<=3", three.lessThanOrEqual(&three), true},
        {"3<=2", three.lessThanOrEqual(&two), false}, {"3>NaN", three.greaterThan(&nan), false},
        {"NaN<3", nan.lessThan(&three), false},       {"NaN<=NaN", nan.lessThanOrEqual(&nan), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result->bool_(), c.truth) << c.what;
}

TEST(DataType, CopiesKeepTheContent) {
    Ref<Double> number = cloneOf(Double(12.5));
    EXPECT_EQ(number->value(), 12.5);
    Ref<Text> text = cloneOf(Text("x"));
    EXPECT_EQ(text->text(), "x");
    Ref<ObjectType> colour = cloneOf(ObjectType(ZrtColor(0x102030)));
    EXPECT_EQ(colour->color()->argb(), static_cast<int32_t>(0xFF102030u));

    // A check box that is on copies its value as true again, a new object.
    Ref<Bool> on = cloneOf(*Bool::TRUE());
    EXPECT_TRUE(on->bool_());
    EXPECT_NE(on.get(), Bool::TRUE().get());
    EXPECT_FALSE(cloneOf(*Bool::FALSE())->bool_());

    Date date;
    // Dates compare by identity, so the copy can be checked just for being a separate object.
    Ref<Date> otherDate = cloneOf(date);
    EXPECT_NE(otherDate.get(), &date);

    // The undefined value stays the one instance, so a copy is still undefined
    // by identity (copying an undefined check box).
    Ref<CoreComponent> undefined = Undefined::UNDEFINED()->cloneZRT();
    EXPECT_EQ(undefined.get(), Undefined::UNDEFINED().get());
    EXPECT_TRUE(refCast<DataType>(undefined)->equals(*Undefined::UNDEFINED()));
}

TEST(DataType, SharedInstancesBelongToNoHolder) {
    Text holder("holder");  // any node will do
    // One shared instance can serve many holders at once, so a parent kept in it would be wrong
    // for all but the last. It would also still point at this local holder after the test ends.
    Bool::TRUE()->parent(&holder);
    Undefined::UNDEFINED()->parent(&holder);
    EXPECT_EQ(Bool::TRUE()->parent(), nullptr);
    EXPECT_EQ(Undefined::UNDEFINED()->parent(), nullptr);
    // A Bool made for one holder does keep its parent, so the refusal belongs to the shared
    // instances and not to the type.
    Bool own(true);
    own.parent(&holder);
    EXPECT_EQ(own.parent(), &holder);
}

TEST(DataType, DebugForms) {
    EXPECT_EQ(Bool::TRUE()->shortName(), "Bool");
    EXPECT_EQ(Double(1).shortName(), "Double");
    EXPECT_EQ(Undefined::UNDEFINED()->shortName(), "<Undefined>");
    EXPECT_EQ(Text("a").shortName(), "Text");
    EXPECT_EQ(ObjectType().shortName(), "ObjectType");
    EXPECT_EQ(Date().shortName(), "Date");
    EXPECT_EQ(Text("ab").toString(), "Text: ab");

    zarto::sys::util::TabbedStream s;
    Bool::TRUE()->printMid(s);
    Bool::FALSE()->printMid(s);
    Double(2.5).printMid(s);
    Text("t").printMid(s);
    Undefined::UNDEFINED()->printMid(s);
    // Five calls leave three pieces, because Text and Undefined print nothing here. Bool prints a
    // capital letter, unlike its string(), and the number appears in its rounded form.
    EXPECT_EQ(s.toString(), "<True><False><2.50>");
}

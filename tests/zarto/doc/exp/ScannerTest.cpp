// The scanner: which units a text is cut into.
#include "zarto/doc/exp/Scanner.h"

#include <gtest/gtest.h>

#include "zarto/doc/exp/AbsExpression.h"
#include "zarto/doc/exp/CharClass.h"
#include "zarto/doc/exp/FormulaError.h"
#include "zarto/doc/exp/PlainSymbol.h"
#include "zarto/doc/exp/ZeroyExpression.h"
#include "zarto/sys/util/Utf.h"

using namespace zarto::doc::exp;
using zarto::doc::core::className;
using zarto::sys::util::Utf;

namespace {

// Each unit up to the end marker: "id:name", "num:stored text", or its class.
std::vector<std::string> scan(std::u16string_view text) {
    // A u16string_view does not turn into a string by itself, so the text is copied explicitly for
    // the scanner.
    Scanner scanner{std::u16string(text)};
    std::vector<std::string> units;
    for (;;) {
        std::unique_ptr<AbsUnit> u = scanner.nextToken();
        // The end marker is tested before anything is recorded, so an empty or blank text gives an
        // empty list.
        if (dynamic_cast<EofSymbol*>(u.get())) break;
        // Identifiers and numbers are listed with their content, since their class alone would not
        // show what was cut. For the rest, typeid on the dereferenced pointer gives the class of
        // the actual object, not AbsUnit.
        if (auto* id = dynamic_cast<ExpressionIdentifier*>(u.get()))
            units.push_back("id:" + id->name());
        else if (auto* n = dynamic_cast<ExpressionNumber*>(u.get()))
            units.push_back("num:" + n->value()->stringUnformated());
        else
            units.emplace_back(className(typeid(*u)));
        // The loop gives up at 101 units, so a scanner that stands still fails the comparison
        // instead of hanging the test.
        if (units.size() > 100) break;  // a scanner that stops moving
    }
    return units;
}

using Units = std::vector<std::string>;

}  // namespace

TEST(Scanner, SymbolSequences) {
    struct Case {
        std::u16string text;
        Units units;
    };
    // The longest operator wins: ">=" is one unit, while "> =" with a blank between gives two. A
    // blank separates units and leaves none, but a tab or line break comes out as InvalidSymbol. A
    // number may end in a dot or in d or F, but cannot begin with a dot: ".5" is a DotSymbol and
    // then 5.0. "1e999" is too large for a double and becomes Infinity, not an error. In "1_000"
    // the underscore ends the number and opens an identifier.
    const Case cases[] = {
        {u"", {}},
        {u"   ", {}},
        {u"a>=b", {"id:a", "GreaterThanOrEqualOperator", "id:b"}},
        {u"a> =b", {"id:a", "GreaterThanOperator", "AssignmentSymbol", "id:b"}},
        {u"a<=b<c", {"id:a", "LessThanOrEqualOperator", "id:b", "LessThanOperator", "id:c"}},
        {u"a!=b", {"id:a", "NotEqualsOperator", "id:b"}},
        {u"!a", {"NotOperator", "id:a"}},
        {u"a!", {"id:a", "NotOperator"}},
        {u"a=", {"id:a", "AssignmentSymbol"}},
        {u"x==1", {"id:x", "EqualsOperator", "num:1.0"}},
        {u"x=1", {"id:x", "AssignmentSymbol", "num:1.0"}},
        {u"isUndefined", {"ExpressionUndefined"}},
        {u"IsUndefined isUndefined2", {"id:IsUndefined", "id:isUndefined2"}},
        {u"UNDEFINED", {"id:UNDEFINED"}},
        {u"a\tb", {"id:a", "InvalidSymbol", "id:b"}},
        {u"a\nb\r", {"id:a", "InvalidSymbol", "id:b", "InvalidSymbol"}},
        {u"a b", {"id:a", "id:b"}},
        {u"3.50", {"num:3.5"}},
        {u".5", {"DotSymbol", "num:5.0"}},
        {u"12. 7d 2F 1e3 1E2", {"num:12.0", "num:7.0", "num:2.0", "num:1000.0", "num:100.0"}},
        {u"1e999", {"num:Infinity"}},
        {u"1_000", {"num:1.0", "id:_000"}},
        {u"Größe _x1 x\u0663", {"id:Größe", "id:_x1", "id:x\u0663"}},
        // A digit of another script starts no token.
        {u"\u0663x", {"InvalidSymbol", "id:x"}},
        // A letter outside the Basic Multilingual Plane is two surrogates, neither a letter.
        {u"\U0001D400", {"InvalidSymbol", "InvalidSymbol"}},
        {u"(%&*+-/:;<?[]^|)",
         {"LParenOperator", "ModOperator", "AndOperator", "TimesOperator", "UPlusOperator", "UMinusOperator",
          "DivideOperator", "ColonSymbol", "SemicolonSymbol", "LessThanOperator", "QuestionOperator", "LSQUARE",
          "RSQUARE", "XorOperator", "OrOperator", "RParenSymbol"}},
        {u"\"#$',@\\`{}~\u00d7",
         {"InvalidSymbol", "InvalidSymbol", "InvalidSymbol", "InvalidSymbol", "InvalidSymbol", "InvalidSymbol",
          "InvalidSymbol", "InvalidSymbol", "InvalidSymbol", "InvalidSymbol", "InvalidSymbol", "InvalidSymbol"}},
    };
    for (const Case& c : cases) EXPECT_EQ(scan(c.text), c.units) << Utf::toUtf8(c.text);
}

// Letters and digits directly behind a number belong to its run, and the run must be a number as a
// whole: "12abc" is not cut into 12 and abc. In "1e-3" the minus ends the run, which leaves "1e",
// and that is no number. The hexadecimal rows, such as "0x1.8p1", must fail even though some C
// library parsers accept them.
TEST(Scanner, NumberRunsThatAreNoNumbersFail) {
    for (std::u16string text :
         {u"12abc", u"1.2.3", u"1e", u"1e-3", u"0x10", u"0x1.8p1", u"0X1P3", u"1\u0663", u"1é", u"1dd"}) {
        SCOPED_TRACE(Utf::toUtf8(text));
        try {
            // Reaching the line after this call means nothing was thrown. ADD_FAILURE is not
            // fatal, so the remaining texts are still tried.
            scan(text);
            ADD_FAILURE() << "scanned";
        } catch (const FormulaError& e) {
            EXPECT_EQ(e.kind(), FormulaError::Kind::NumberFormat);
        }
    }
}

TEST(Scanner, OperatorsCarryTheirLevels) {
    struct Case {
        std::u16string text;
        int32_t level;
    };
    // A lone "+" or "-" has level 2 like "!", because the scanner hands out the unary classes
    // UPlusOperator and UMinusOperator. Operands have level 0.
    const Case cases[] = {{u"(", 1},  {u"!", 2},  {u"+", 2},  {u"-", 2},  {u"*", 4},  {u"/", 4},  {u"%", 4},
                          {u"<", 7},  {u"<=", 7}, {u">", 7},  {u">=", 7}, {u"==", 8}, {u"!=", 8}, {u"^", 10},
                          {u"&", 12}, {u"|", 13}, {u"?", 14}, {u"a", 0},  {u"1", 0}};
    for (const Case& c : cases) {
        Scanner s(c.text);
        std::unique_ptr<AbsUnit> u = s.nextToken();
        // This must be a fatal check: the static_cast below is not verified at run time and would
        // be undefined for a unit that is no AbsExpression.
        ASSERT_TRUE(u->isOperator()) << Utf::toUtf8(c.text);
        EXPECT_EQ(static_cast<AbsExpression*>(u.get())->level(), c.level) << Utf::toUtf8(c.text);
        // Operands answer true to isOperator as well, so isZeroy is what tells them from real
        // operators: true for "a" and "1", false for "(" with level 1.
        EXPECT_EQ(u->isZeroy(), c.level == 0);
    }
    // The counterexample: a semicolon is a unit but no operator, so it must not be cast to
    // AbsExpression.
    Scanner s(u";");
    EXPECT_FALSE(s.nextToken()->isOperator());
}

TEST(Scanner, EndIsFinalAndEveryTokenIsANewUnit) {
    Scanner s(u"isUndefined isUndefined");
    // Looking at the next character does not consume it: the position stays 0 and the first token
    // still starts at the "i".
    EXPECT_EQ(s.nextChar(), 'i');
    EXPECT_EQ(s.position(), 0);
    std::unique_ptr<AbsUnit> a = s.nextToken();
    std::unique_ptr<AbsUnit> b = s.nextToken();
    // Both units are alive here, so equal addresses could only mean a shared object. Had the first
    // been freed, the second might have reused its memory.
    EXPECT_NE(a.get(), b.get());
    EXPECT_TRUE(dynamic_cast<ExpressionUndefined*>(b.get()));
    EXPECT_EQ(s.nextChar(), -1);
    // Asking again at the end gives a new end marker and does not move: 11 characters, a blank and
    // 11 characters make position 23.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(dynamic_cast<EofSymbol*>(s.nextToken().get()));
        EXPECT_EQ(s.position(), 23);
    }
}

TEST(CharClass, LettersAndDigitsByUnicodeCategory) {
    // The expected categories below belong to this Unicode version; with other data the table has
    // to be checked again.
    EXPECT_STREQ(CharClass::UNICODE_VERSION, "15.0.0");
    struct Case {
        char16_t c;
        bool letter;
        bool letterOrDigit;
    };
    // Letters are the categories Lu, Ll, Lt, Lm and Lo, and the digits added to them are Nd alone,
    // so a Roman numeral (Nl) or a combining mark is neither. The underscore is neither too,
    // although the scanner lets an identifier begin with it.
    const Case cases[] = {
        {u'A', true, true},     {u'z', true, true},   {u'5', false, true},
        {u'_', false, false},   {u' ', false, false}, {0x00AA, true, true},  // ª Lo
        {0x00B5, true, true},                                                // µ Ll
        {0x00D7, false, false},                                              // × Sm
        {0x01C5, true, true},                                                // ǅ Lt
        {0x02B0, true, true},                                                // ʰ Lm
        {0x0301, false, false},                                              // combining acute, Mn
        {0x0663, false, true},                                               // Arabic-Indic three, Nd
        {0x2160, false, false},                                              // Roman numeral one, Nl
        {0x3005, true, true},                                                // 々 Lm
        {0x4E00, true, true},    // first CJK ideograph (a range in the data)
        {0x9FFF, true, true},    // last CJK ideograph of Unicode 14 and 15
        {0xAC00, true, true},    // first Hangul syllable
        {0xD7A3, true, true},    // last Hangul syllable
        {0xD800, false, false},  // surrogate
        {0xDC00, false, false},  // surrogate
        {0xFF10, false, true},   // fullwidth zero, Nd
        {0xFFFF, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharClass::isLetter(c.c), c.letter) << std::hex << static_cast<int>(c.c);
        EXPECT_EQ(CharClass::isLetterOrDigit(c.c), c.letterOrDigit) << std::hex << static_cast<int>(c.c);
    }
    // The ranges must be in ascending order without overlap. A range may hold a single character,
    // with first equal to last, and two ranges may touch. The first entry has no predecessor, and
    // i - 1 would wrap around for it.
    for (size_t i = 0; i < CharClass::RANGE_COUNT; ++i) {
        ASSERT_LE(CharClass::RANGES[i].first, CharClass::RANGES[i].last);
        if (i > 0) {
            ASSERT_LT(CharClass::RANGES[i - 1].last, CharClass::RANGES[i].first);
        }
    }
}

/*
 * Turns formula text into units, choosing by the first character after any spaces: an ASCII digit
 * starts a number, "_" or a letter an identifier, anything else is punctuation, looked up with one
 * character of lookahead for "=". position_ is the only state that changes; it moves past what
 * each unit covers, so calls must follow one another. The caller owns each unit.
 */
#include "zarto/doc/exp/Scanner.h"

#include <optional>

#include "zarto/doc/exp/BinaryOperator.h"
#include "zarto/doc/exp/CharClass.h"
#include "zarto/doc/exp/FormulaError.h"
#include "zarto/doc/exp/PlainSymbol.h"
#include "zarto/doc/exp/TernaryOperator.h"
#include "zarto/doc/exp/UnaryOperator.h"
#include "zarto/doc/exp/ZeroyExpression.h"
#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::doc::exp {

namespace {
// ASCII only, unlike isLetterOrDigit(): a digit of another script starts no number, but inside a
// run it is taken along and makes the run fail.
bool isDigit(char16_t c) { return c >= '0' && c <= '9'; }

// The decimal literal of a number run: digits, an optional point with
// optional digits, an optional exponent of "e" or "E" and digits, and one
// optional type letter. Hexadecimal forms and digits of other scripts are
// no numbers here.
std::optional<double> decimalValue(std::u16string_view run) {
    size_t i = 0;
    auto digits = [&] {
        const size_t start = i;
        while (i < run.size() && isDigit(run[i])) ++i;
        return i - start;
    };
    if (digits() == 0) return std::nullopt;
    if (i < run.size() && run[i] == '.') {
        ++i;
        // The count is ignored, so "1." is a number.
        digits();
    }
    if (i < run.size() && (run[i] == 'e' || run[i] == 'E')) {
        ++i;
        // The exponent takes no sign: the run of "1e-5" ends before the "-", so only "1e" arrives
        // here and fails.
        if (digits() == 0) return std::nullopt;
    }
    if (i < run.size() && (run[i] == 'd' || run[i] == 'D' || run[i] == 'f' || run[i] == 'F')) ++i;
    // Whatever is left over spoils the run: "1.2.3" stops at its second point.
    if (i != run.size()) return std::nullopt;
    // Only ASCII is left, so the text converts unit for unit.
    const std::string ascii(run.begin(), run.end());
    return sys::util::NumberText::parseDouble(ascii);
}
}  // namespace

int32_t Scanner::nextChar() const {
    return position_ < static_cast<int32_t>(text_.size()) ? static_cast<int32_t>(text_[position_]) : -1;
}

// Only the plain space is skipped; a tab is left to nextToken(), which makes it an InvalidSymbol.
bool Scanner::skipSpaces() {
    const int32_t size = static_cast<int32_t>(text_.size());
    while (position_ < size && text_[position_] == u' ') ++position_;
    return position_ < size;
}

std::unique_ptr<AbsUnit> Scanner::nextToken() {
    const int32_t size = static_cast<int32_t>(text_.size());
    if (!skipSpaces()) return std::make_unique<EofSymbol>();

    const char16_t c = text_[position_];
    if (isDigit(c)) return readNumber();
    if (c == u'_' || CharClass::isLetter(c)) return readIdentifier();

    const char16_t second = position_ + 1 < size ? text_[position_ + 1] : 0;
    const bool equalsNext = second == u'=';
    // c is consumed before the choice, for the default case too; a unit made without moving would
    // keep the parser's loop from ending.
    ++position_;
    // Takes the "=" as well. The two characters must touch: "< =" gives a LessThanOperator and an
    // AssignmentSymbol.
    auto two = [&](auto unit) {
        ++position_;
        return unit;
    };
    switch (c) {
        case u'(':
            return std::make_unique<LParenOperator>();
        case u')':
            return std::make_unique<RParenSymbol>();
        case u'!':
            if (equalsNext) return two(std::make_unique<NotEqualsOperator>());
            return std::make_unique<NotOperator>();
        case u'%':
            return std::make_unique<ModOperator>();
        case u'&':
            return std::make_unique<AndOperator>();
        case u'*':
            return std::make_unique<TimesOperator>();
        // A sign always starts as unary; while folding, one that follows an operand is replaced by
        // the binary operator.
        case u'+':
            return std::make_unique<UPlusOperator>();
        case u'-':
            return std::make_unique<UMinusOperator>();
        case u'.':
            return std::make_unique<DotSymbol>();
        case u'/':
            return std::make_unique<DivideOperator>();
        case u':':
            return std::make_unique<ColonSymbol>();
        case u';':
            return std::make_unique<SemicolonSymbol>();
        case u'<':
            if (equalsNext) return two(std::make_unique<LessThanOrEqualOperator>());
            return std::make_unique<LessThanOperator>();
        case u'=':
            if (equalsNext) return two(std::make_unique<EqualsOperator>());
            return std::make_unique<AssignmentSymbol>();
        case u'>':
            if (equalsNext) return two(std::make_unique<GreaterThanOrEqualOperator>());
            return std::make_unique<GreaterThanOperator>();
        case u'?':
            return std::make_unique<QuestionOperator>();
        case u'[':
            return std::make_unique<LSQUARE>();
        case u']':
            return std::make_unique<RSQUARE>();
        case u'^':
            return std::make_unique<XorOperator>();
        case u'|':
            return std::make_unique<OrOperator>();
        // A character outside the Basic Multilingual Plane ends here twice, once for each
        // surrogate.
        default:
            return std::make_unique<InvalidSymbol>();
    }
}

std::unique_ptr<AbsUnit> Scanner::readIdentifier() {
    const int32_t start = position_;
    const int32_t size = static_cast<int32_t>(text_.size());
    while (position_ < size && (text_[position_] == u'_' || CharClass::isLetterOrDigit(text_[position_]))) ++position_;
    const std::u16string_view name(text_.data() + start, static_cast<size_t>(position_ - start));
    // Compared with the whole run, case included: "isUndefined2" is a plain identifier.
    if (name == u"isUndefined") return std::make_unique<ExpressionUndefined>();
    return std::make_unique<ExpressionIdentifier>(sys::util::Utf::toUtf8(name));
}

// The run takes letters and further points greedily, so that "12abc" fails as one piece and does
// not become a number and a name. An underscore ends it: "12_a" gives the number 12, then the
// identifier "_a".
std::unique_ptr<AbsUnit> Scanner::readNumber() {
    const int32_t start = position_;
    const int32_t size = static_cast<int32_t>(text_.size());
    while (position_ < size && (text_[position_] == u'.' || CharClass::isLetterOrDigit(text_[position_]))) ++position_;
    const std::u16string_view run(text_.data() + start, static_cast<size_t>(position_ - start));
    std::optional<double> value = decimalValue(run);
    if (!value)
        throw FormulaError(FormulaError::Kind::NumberFormat, "not a number: \"" + sys::util::Utf::toUtf8(run) + "\"");
    return std::make_unique<ExpressionNumber>(*value);
}

}  // namespace zarto::doc::exp

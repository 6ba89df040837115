/*
 * Turns formula text into a value on demand. eval runs a parser over the kept tree with the
 * package of the holder's book, and the truth, number and text views go through it, so a result
 * follows changes in the names. Equality, hash and order use the source text alone and never
 * evaluate.
 */
#include "zarto/doc/core/value/Expression.h"

#include <algorithm>

#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/value/Text.h"
#include "zarto/doc/exp/Parser.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::doc::core {

using zarto::sys::util::Utf;

Ref<DataType> Expression::eval() const {
    CoreBook* b = book();
    if (!b) return makeRef<Text>("");
    exp::Parser parser(parsed(), b->pack());
    parser.parse();
    return parser.eval();
}

const std::shared_ptr<const exp::ParsedFormula>& Expression::parsed() const {
    if (!parsed_) parsed_ = exp::Parser::parseShared(text_.value_or(""));
    return parsed_;
}

bool Expression::equals(const DataType& other) const {
    if (typeid(other) != typeid(Expression)) return false;
    // A missing text differs from an empty one here, although parsed and compareTo treat both as
    // empty.
    return static_cast<const Expression&>(other).text_ == text_;
}

int32_t Expression::hashCode() const { return text_ ? Utf::textHash(*text_) : 777; }

int32_t Expression::compareTo(const CoreComponent& other) const {
    auto* e = dynamic_cast<const Expression*>(&other);
    if (!e) return 0;
    const std::u16string a = Utf::toUtf16(text_.value_or(""));
    const std::u16string b = Utf::toUtf16(e->text_.value_or(""));
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<int32_t>(a[i]) - static_cast<int32_t>(b[i]);
    // One text begins with the other here, so the shorter comes first: A1 against A10 gives 2 - 3
    // = -1.
    return static_cast<int32_t>(a.size()) - static_cast<int32_t>(b.size());
}

void Expression::printMid(sys::util::TabbedStream& s) const {
    s.write("<");
    s.write(text_.value_or(""));
    s.write(":");
    try {
        s.write(string());
    } catch (const exp::FormulaError&) {
        // A debug print shows a failing formula without its value.
    }
    s.write(">");
}

void Expression::setCloneValues(const CoreComponent& source) {
    auto* e = dynamic_cast<const Expression*>(&source);
    if (!e) throw zarto::sys::util::TypeError("Expression::setCloneValues");
    // Text and tree are replaced together, because parsed keeps a tree it finds and would go on
    // using one from the former text.
    text_ = e->text_;
    parsed_ = e->parsed_;  // the same text parses to the same tree
}

}  // namespace zarto::doc::core

/*
 * Folds the unit list of one formula text into an expression tree and answers queries on it. A
 * parse links the scanned units between head and tail, lets the operators of each level swallow
 * their neighbours, then collects the names. The result, or the failure, ends up in formula_,
 * which later calls and other parsers read. The passes and the folding units share the range head_
 * to tail_, the counts in unfolded_ and placed_, the unit that took a folded one's place.
 */
#include "zarto/doc/exp/Parser.h"

#include <algorithm>

#include "zarto/doc/core/value/DataType.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/doc/exp/AbsExpression.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::doc::exp {

bool ParsedFormula::dependsOn(std::string_view name) const {
    return std::find(names.begin(), names.end(), name) != names.end();
}

Parser::Parser(std::string_view text, core::CorePackage* pack) : pack_(pack), text_(text) {}

// text_ stays empty here; parse() then reads only the shared formula.
Parser::Parser(std::shared_ptr<const ParsedFormula> formula, core::CorePackage* pack)
    : pack_(pack), formula_(std::move(formula)) {}

const std::map<std::string, core::Ref<core::DataType>, std::less<>>& Parser::symbols() {
    static const std::map<std::string, core::Ref<core::DataType>, std::less<>> table{
        {"UNDEFINED", core::Undefined::UNDEFINED()}};
    return table;
}

FirstSymbol* Parser::first() const { return building_ ? building_->first : formula_ ? formula_->first : nullptr; }

LastSymbol* Parser::last() const { return building_ ? building_->last : formula_ ? formula_->last : nullptr; }

void Parser::parse() {
    if (parsed_) return;
    if (formula_) {
        // Each parse over a failed formula throws a copy of the kept failure.
        if (formula_->failure) throw *formula_->failure;
        parsed_ = true;
        return;
    }
    building_ = std::make_shared<ParsedFormula>();
    try {
        scanAll();
        convertToExpTree(building_->first, building_->last);
    } catch (const FormulaError& e) {
        // Only the failure is kept: a second parse fails the same way.
        auto failed = std::make_shared<ParsedFormula>();
        failed->failure = e;
        formula_ = std::move(failed);
        building_.reset();
        throw;
    }
    // An empty text parses: the unit after the head is then the tail, which is no expression, so
    // no names are collected and root() fails later.
    if (AbsExpression* root = asExpression(building_->first->next())) {
        std::vector<std::string>& names = building_->names;
        try {
            root->collectNames(names);
        } catch (const FormulaError&) {
            // The names met before an operator without operands are still named.
        }
        // unique drops only adjacent duplicates, hence the sort.
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
    }
    formula_ = std::move(building_);
    parsed_ = true;
}

void Parser::append(AbsUnit* u) {
    if (lastAppended_) lastAppended_->next(u);
    u->prev(lastAppended_);
    lastAppended_ = u;
}

void Parser::countUnfolded(int32_t level) {
    if (level >= 1 && level <= 16) ++unfolded_[static_cast<size_t>(level)];
}

void Parser::scanAll() {
    if (!building_) building_ = std::make_shared<ParsedFormula>();
    scanner_.emplace(sys::util::Utf::toUtf16(text_));
    // Room for a unit per character: the list then grows only for a long
    // formula's folded operators.
    building_->units.reserve(text_.size());
    lastAppended_ = nullptr;
    building_->first = &building_->head;
    append(building_->first);
    // The end is seen before asking for a unit, so the scanner never hands
    // out its end marker here: none is made only to be dropped.
    while (scanner_->skipSpaces()) {
        std::unique_ptr<AbsUnit> unit = scanner_->nextToken();
        AbsUnit* raw = unit.get();
        building_->units.push_back(std::move(unit));
        if (AbsExpression* e = asExpression(raw)) countUnfolded(e->level());
        append(raw);
    }
    building_->last = &building_->tail;
    append(building_->last);
}

// The range a pass folds in: neighbours beyond its head and tail do not exist.
struct Parser::Range {
    Parser& parser;
    AbsUnit* const outerHead;
    AbsUnit* const outerTail;
    Range(Parser& p, AbsUnit* head, AbsUnit* tail)
        : parser(p), outerHead(std::exchange(p.head_, head)), outerTail(std::exchange(p.tail_, tail)) {}
    // Runs on a throw too, and gives the outer pass its range back after a group inside it has
    // folded its own content.
    ~Range() {
        parser.head_ = outerHead;
        parser.tail_ = outerTail;
    }
};

void Parser::convertToExpTree(AbsUnit* head, AbsUnit* tail) {
    // A level with nothing left to fold is passed over before its pass is
    // set up: a short formula has one or two levels of its own.
    const auto pending = [this](int32_t level) { return unfolded_[static_cast<size_t>(level)] > 0; };
    if (pending(1)) convertToExp(1, head, tail);
    if (pending(2)) convertToExpReverse(2, head, tail);
    // Each level is checked when its turn comes, as a fold can add operators of a later one: in
    // "1-2" the sign becomes a level 5 operator, counted by make().
    for (int32_t level = 3; level <= 16; ++level)
        if (pending(level)) convertToExp(level, head, tail);
}

void Parser::convertToExp(int32_t level, AbsUnit* head, AbsUnit* tail) {
    if (head->next() == tail) return;
    Range range(*this, head, tail);
    for (;;) {
        if (unfolded_[static_cast<size_t>(level)] <= 0) return;
        int folds = 0;
        AbsUnit* u = head->next();
        while (u && u != tail) {
            AbsExpression* e = asExpression(u);
            if (e && e->level() == level && e->convertToExp(*this)) {
                ++folds;
                countFolded(level);
                // A unit that gave its place away is out of the list, so the walk goes on after
                // its replacement. In "(1)*2" that is the 1, and the next unit is "*".
                AbsUnit* at = takePlaced();
                u = (at ? at : u)->next();
            } else {
                u = u->next();
            }
        }
        if (folds == 0) return;
    }
}

// Right to left, so that a prefix operator finds its operand already folded: in "2 - -3" the
// second sign takes the 3 first, then the first sign finds the 2 on its left and gives way to a
// binary operator.
void Parser::convertToExpReverse(int32_t level, AbsUnit* head, AbsUnit* tail) {
    if (head->next() == tail) return;
    Range range(*this, head, tail);
    for (;;) {
        if (unfolded_[static_cast<size_t>(level)] <= 0) return;
        int folds = 0;
        AbsUnit* u = tail->prev();
        while (u && u != head) {
            AbsUnit* left = u->prev();
            AbsExpression* e = asExpression(u);
            if (e && e->level() == level && e->convertToExp(*this)) {
                ++folds;
                countFolded(level);
            }
            // Cleared so that no later fold mistakes it for its own replacement.
            takePlaced();
            u = left;
        }
        if (folds == 0) return;
    }
}

// The range's ends count as no neighbour, so an operator right after the head or an opening "("
// finds no operand there.
AbsUnit* Parser::leftOf(const AbsUnit* u) const {
    AbsUnit* l = u->prev();
    return l == head_ ? nullptr : l;
}

AbsUnit* Parser::rightOf(const AbsUnit* u) const {
    AbsUnit* r = u->next();
    return r == tail_ ? nullptr : r;
}

void Parser::enterGroup() {
    // 1000 open groups pass; the 1001st fails.
    if (++groupDepth_ > MAX_GROUP_DEPTH) throw FormulaError(FormulaError::Kind::TooDeep, "groups nested too deeply");
}

const AbsExpression* Parser::root() {
    parse();
    // parse() throws for a failed text, so the head exists here.
    const AbsExpression* e = asExpression(first()->next());
    if (!e) throw FormulaError(FormulaError::Kind::Malformed, "the formula is no expression");
    return e;
}

core::Ref<core::DataType> Parser::eval() { return root()->evaluate(*this); }

bool Parser::dependsOn(const std::string& name) {
    parse();
    const AbsExpression* e = asExpression(first()->next());
    // A first unit that is no expression answers false, where root() would fail.
    return e && e->dependsOn(*this, name);
}

void Parser::printChildren(sys::util::TabbedStream& s) const {
    const AbsUnit* end = last();
    for (const AbsUnit* u = first(); u; u = u->next()) {
        u->print(s);
        if (u == end) break;
    }
}

std::shared_ptr<const ParsedFormula> Parser::parseShared(std::string_view text) {
    Parser parser(text, nullptr);
    try {
        parser.parse();
    } catch (const FormulaError&) {
        // kept in the formula
    }
    // Success and failure both set formula_, so the result is not null.
    return parser.formula_;
}

const std::shared_ptr<const ParsedFormula>& FormulaCache::formulaFor(std::string_view text) {
    // The null test covers the first call: an empty text equals the still empty text_, yet nothing
    // has been parsed. A kept failure counts as parsed.
    if (!formula_ || text != text_) {
        formula_ = Parser::parseShared(text);
        text_ = text;
    }
    return formula_;
}

}  // namespace zarto::doc::exp

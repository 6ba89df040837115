#pragma once
// Turns one formula text into an expression tree and evaluates it. The text
// is cut into a list of units between a head and a tail, and the list is
// folded by precedence levels 1 to 16: each operator of the current level
// swallows its neighbours until one unit stands for each expression. The
// value of a formula is that of the first unit left in the list.
//
// The tree depends only on the text, so a parsed formula (or its failure)
// can be shared: a parser made over a shared `ParsedFormula` evaluates it
// with its own package, resolving names anew on every evaluation.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "zarto/Forward.h"
#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/core/object/ZrtObj.h"
#include "zarto/doc/exp/FormulaError.h"
#include "zarto/doc/exp/PlainSymbol.h"
#include "zarto/doc/exp/Scanner.h"

namespace zarto::doc::exp {

// The result of parsing one text: the folded unit list, or the failure.
class ParsedFormula {
public:
    // Every unit made for the text but the list's two ends, the dropped ones
    // included; links between them are plain pointers, so the formula is
    // never copied.
    std::vector<std::unique_ptr<AbsUnit>> units;
    // The ends every scanned text has, kept in the formula itself: two heap
    // blocks fewer per formula.
    FirstSymbol head;
    LastSymbol tail;
    // The ends once the text is scanned (head and tail), else none.
    FirstSymbol* first = nullptr;
    LastSymbol* last = nullptr;
    // The names the formula depends on (those dependsOn answers true for).
    std::vector<std::string> names;
    // Set when the text does not parse; parsing it again fails the same way.
    std::optional<FormulaError> failure;

    bool dependsOn(std::string_view name) const;
};

class Parser : public core::ZrtObj {
public:
    // Deepest nesting of groups; beyond it the formula fails.
    static constexpr int MAX_GROUP_DEPTH = 1000;

    Parser(std::string_view text, core::CorePackage* pack);
    // Over a formula parsed before (its failure included).
    Parser(std::shared_ptr<const ParsedFormula> formula, core::CorePackage* pack);

    // Parses the text once (scan, then the level passes); a failure leaves
    // `parsed` unset and reaches the caller.
    void parse();
    void scanAll();
    // The sixteen level passes over the units strictly between head and tail.
    void convertToExpTree(AbsUnit* head, AbsUnit* tail);
    // One left-to-right pass of a level, repeated while it folds.
    void convertToExp(int32_t level, AbsUnit* head, AbsUnit* tail);
    // The right-to-left pass, for level 2.
    void convertToExpReverse(int32_t level, AbsUnit* head, AbsUnit* tail);

    // The value of the first unit after the head (parses first if needed);
    // a formula whose first unit is no expression fails.
    core::Ref<core::DataType> eval();
    // Whether the formula names the identifier.
    bool dependsOn(const std::string& name);

    bool parsed() const { return parsed_; }
    const std::string& text() const { return text_; }
    core::CorePackage* pack() const { return pack_; }
    // Consulted before the package: "UNDEFINED" is always the undefined value.
    static const std::map<std::string, core::Ref<core::DataType>, std::less<>>& symbols();
    const Scanner* scanner() const { return scanner_ ? &*scanner_ : nullptr; }
    FirstSymbol* first() const;
    LastSymbol* last() const;
    // The parsed formula to share; none before `parse`.
    std::shared_ptr<const ParsedFormula> formula() const { return formula_; }

    // The unit list from head to tail, each unit with its subtree.
    void printChildren(sys::util::TabbedStream& s) const override;

    // Parses a text into a shareable formula; never fails (a failure is kept in it).
    static std::shared_ptr<const ParsedFormula> parseShared(std::string_view text);

    // For the units while they fold: neighbours inside the range being
    // folded (none beyond its head and tail), new units owned by the formula,
    // and the unit that took a folding unit's place.
    AbsUnit* leftOf(const AbsUnit* u) const;
    AbsUnit* rightOf(const AbsUnit* u) const;
    AbsUnit* rangeTail() const { return tail_; }
    template <class T>
    T* make() {
        auto unit = std::make_unique<T>();
        T* raw = unit.get();
        building_->units.push_back(std::move(unit));
        if constexpr (std::is_base_of_v<AbsExpression, T>) countUnfolded(raw->level());
        return raw;
    }
    // An operator that folded outside the passes' own walk (an inner group).
    void countFolded(int32_t level) { --unfolded_[static_cast<size_t>(level)]; }
    void placed(AbsUnit* u) { placed_ = u; }
    AbsUnit* takePlaced() { return std::exchange(placed_, nullptr); }
    // Counts open groups while they fold; fails beyond MAX_GROUP_DEPTH.
    void enterGroup();
    void leaveGroup() { --groupDepth_; }

private:
    struct Range;
    const ParsedFormula& tree() const { return building_ ? *building_ : *formula_; }
    const AbsExpression* root();
    void append(AbsUnit* u);
    void countUnfolded(int32_t level);

    std::optional<Scanner> scanner_;
    core::CorePackage* pack_;
    std::string text_;
    bool parsed_ = false;

    std::shared_ptr<const ParsedFormula> formula_;  // after parse
    std::shared_ptr<ParsedFormula> building_;       // during parse
    AbsUnit* lastAppended_ = nullptr;
    AbsUnit* head_ = nullptr;
    AbsUnit* tail_ = nullptr;
    AbsUnit* placed_ = nullptr;
    int groupDepth_ = 0;
    // Operators of each level not yet folded: a level without any is not
    // walked at all, so a long formula costs a walk per level it uses.
    std::array<int32_t, 17> unfolded_{};
};

// The parsed form of a holder's formula, parsed again only when the text
// differs from the one parsed last.
class FormulaCache {
public:
    const std::shared_ptr<const ParsedFormula>& formulaFor(std::string_view text);

private:
    std::string text_;
    std::shared_ptr<const ParsedFormula> formula_;
};

}  // namespace zarto::doc::exp

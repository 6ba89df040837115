#include "zarto/tool/sel/StyleSpanActionAgent.h"

#include <typeinfo>

#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/op/core/AbsStyleOperationComposite.h"
#include "zarto/tool/sel/TextSelection.h"

namespace zarto::tool::sel {

using doc::core::StyleValuesSet;
using doc::core::Tile;
using doc::core::VisibleLine;
using doc::core::VisibleToken;

StyleSpanActionAgent::StyleSpanActionAgent(TextSelection& selection) : AbsActionAgent({}), selection_(&selection) {}

StyleSpanActionAgent::~StyleSpanActionAgent() = default;

void StyleSpanActionAgent::execTextStyleOperations(const sys::actions::TextStyleChange& change, sys::actions::Tooltip&,
                                                   bool relayout, bool cache) {
    record(*selection_,
           op::core::AbsTextStyleOperationComposite::spanTextStyleOperations(change, *selection_, relayout, cache));
}

std::pair<VisibleToken*, VisibleToken*> StyleSpanActionAgent::tokens() const {
    const doc::core::TokenRef& first = selection_->firstRef();
    const doc::core::TokenRef& last = selection_->lastRef();
    VisibleToken* start = first.token();
    if (start && first.isAtEnd()) start = start->nextVisToken();
    VisibleToken* stop = last.token();
    if (stop && last.offset() != 0) stop = stop->nextVisToken();
    return {start, stop};
}

StyleValuesSet StyleSpanActionAgent::styleSet(const doc::exec::TextStyleBasicExec& state) const {
    const auto [start, stop] = tokens();
    StyleValuesSet values;
    for (VisibleToken* t = start; t && t != stop; t = t->nextVisToken()) values.addAll(state.exec(*t));
    return values;
}

namespace {

using doc::core::TextStyle;

// The values of the tokens of [from, to), for readers of their own style
// values. A token's own values come from its style alone, and from whether
// it is a paragraph token (those answer the paragraph values of the same
// style); a set keeps each value once. So a token of a style and kind
// already gathered adds nothing, and a run in one style costs a compare a
// token: a run of words is broken by its paragraph tokens only, so the last
// style of each kind is kept. A token without a style answers no values.
// A line met whole gives only its tokens that bring a style in, kept with it
// while its tokens stay the same: after an edit only the lines it touched
// are walked again.
class RunGather {
public:
    RunGather(std::span<const doc::exec::TextStyleBasicExec* const> readers, std::vector<StyleValuesSet>& sets)
        : readers_(readers), sets_(&sets) {}

    void visit(const VisibleToken& t) {
        const TextStyle*& seen = last_[t.isParag() ? 1 : 0];
        const TextStyle* style = t.textStyle().get();
        if (style == seen) return;
        seen = style;
        for (std::size_t i = 0; i < readers_.size(); ++i) (*sets_)[i].addAll(readers_[i]->exec(t));
    }

private:
    std::span<const doc::exec::TextStyleBasicExec* const> readers_;
    std::vector<StyleValuesSet>* sets_;
    const TextStyle* last_[2] = {nullptr, nullptr};
};

// The last answers of styleSets. A window refreshes after every step, and
// most steps change no text: the next refresh asks the same of the same
// tokens, which cost a walk down the whole range again. The answers stand
// while no chain or token style anywhere changed (Tile::editCount), for the
// same ends and readers. Never freed: values must not go after the statics
// they may hold at exit.
struct KeptAnswers {
    const VisibleToken* start = nullptr;
    const VisibleToken* stop = nullptr;
    std::vector<const doc::exec::TextStyleBasicExec*> readers;
    std::vector<const std::type_info*> readerTypes;
    uint64_t edits = 0;
    std::vector<StyleValuesSet> sets;

    bool answers(const VisibleToken* from, const VisibleToken* to,
                 std::span<const doc::exec::TextStyleBasicExec* const> asked) const {
        if (from != start || to != stop || edits != doc::core::Tile::editCount() || asked.size() != readers.size())
            return false;
        for (std::size_t i = 0; i < asked.size(); ++i)
            if (asked[i] != readers[i] || typeid(*asked[i]) != *readerTypes[i]) return false;
        return true;
    }
};

KeptAnswers& keptAnswers() {
    static KeptAnswers& kept = *new KeptAnswers;
    return kept;
}

}  // namespace

std::vector<StyleValuesSet> StyleSpanActionAgent::styleSets(
    std::span<const doc::exec::TextStyleBasicExec* const> readers) const {
    const auto [start, stop] = tokens();
    KeptAnswers& kept = keptAnswers();
    if (kept.answers(start, stop, readers)) return kept.sets;
    const uint64_t edits = doc::core::Tile::editCount();
    std::vector<StyleValuesSet> sets(readers.size());
    RunGather gather(readers, sets);
    const doc::core::AbsLine* stopLine = stop ? stop->line() : nullptr;
    for (const Tile* t = start; t && t != stop; t = t->next().get()) {
        const Tile::ChainKind kind = t->chainKind();
        if (kind == Tile::ChainKind::notToken) break;
        if (kind >= Tile::ChainKind::visible) {
            gather.visit(static_cast<const VisibleToken&>(*t));
        } else if (const VisibleLine* line = VisibleLine::ofLeftPad(*t); line && line != stopLine) {
            for (const VisibleToken* first : line->styleFirsts()) gather.visit(*first);
            t = line->rightPad();
        }
    }
    kept.start = start;
    kept.stop = stop;
    kept.readers.assign(readers.begin(), readers.end());
    kept.readerTypes.clear();
    for (const auto* r : readers) kept.readerTypes.push_back(&typeid(*r));
    kept.edits = edits;
    kept.sets = sets;
    return sets;
}

}  // namespace zarto::tool::sel

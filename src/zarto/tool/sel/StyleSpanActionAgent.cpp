#include "zarto/tool/sel/StyleSpanActionAgent.h"

#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/op/core/AbsStyleOperationComposite.h"
#include "zarto/tool/sel/TextSelection.h"

namespace zarto::tool::sel {

using doc::core::StyleValuesSet;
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

std::vector<StyleValuesSet> StyleSpanActionAgent::styleSets(
    std::span<const doc::exec::TextStyleBasicExec* const> readers) const {
    const auto [start, stop] = tokens();
    std::vector<StyleValuesSet> sets(readers.size());
    for (VisibleToken* t = start; t && t != stop; t = t->nextVisToken())
        for (std::size_t i = 0; i < readers.size(); ++i) sets[i].addAll(readers[i]->exec(*t));
    return sets;
}

}  // namespace zarto::tool::sel

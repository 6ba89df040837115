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

StyleValuesSet StyleSpanActionAgent::styleSet(const doc::exec::TextStyleBasicExec& state) const {
    const doc::core::TokenRef& first = selection_->firstRef();
    const doc::core::TokenRef& last = selection_->lastRef();
    VisibleToken* start = first.token();
    if (start && first.isAtEnd()) start = start->nextVisToken();
    VisibleToken* stop = last.token();
    if (stop && last.offset() != 0) stop = stop->nextVisToken();
    StyleValuesSet values;
    for (VisibleToken* t = start; t && t != stop; t = t->nextVisToken()) values.addAll(state.exec(*t));
    return values;
}

}  // namespace zarto::tool::sel

/*
 * Records paragraph style changes against the text selection given at construction.
 */
#include "zarto/tool/sel/StyleParagActionAgent.h"

#include "zarto/op/core/AbsStyleOperationComposite.h"
#include "zarto/tool/sel/TextSelection.h"

namespace zarto::tool::sel {

// The selection is held through a Ref, so it lives at least as long as the agent.
StyleParagActionAgent::StyleParagActionAgent(const std::vector<doc::core::ParagToken*>& parags,
                                             TextSelection& selection)
    : AbsActionAgent(asTargets(parags)), selection_(&selection) {}

StyleParagActionAgent::~StyleParagActionAgent() = default;

// The tip, relayout and cache arguments are ignored, so their values change nothing here.
void StyleParagActionAgent::execTextStyleOperations(const sys::actions::TextStyleChange& change, sys::actions::Tooltip&,
                                                    bool, bool) {
    record(*selection_,
           op::core::AbsTextStyleOperationComposite::paragTextStyleOperations(targets(), change, *selection_));
}

}  // namespace zarto::tool::sel

/*
 * Builds graphic and text style operations over the selected parts and records each on the tip
 * passed in.
 */
#include "zarto/tool/sel/StylePartActionAgent.h"

#include "zarto/op/core/AbsStyleOperationComposite.h"

namespace zarto::tool::sel {

void StylePartActionAgent::execGraphStylePartOperations(const sys::actions::GraphStyleChange& change,
                                                        sys::actions::Tooltip& tip, bool relayout) {
    record(tip,
           op::core::GraphStylePartOperationComposite::partGraphStylePartOperations(targets(), change, tip, relayout));
}

void StylePartActionAgent::execTextStyleOperations(const sys::actions::TextStyleChange& change,
                                                   sys::actions::Tooltip& tip, bool relayout, bool cache) {
    // All targets go in, whatever their kind; this agent does not pick out the text frames itself.
    record(tip, doc::core::makeRef<op::core::PartTextStyleOperationComposite>(targets(), change, tip, relayout, cache));
}

}  // namespace zarto::tool::sel

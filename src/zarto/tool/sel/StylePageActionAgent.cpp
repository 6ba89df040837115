/*
 * Builds a page style operation from the pages held as targets and records it on the tip the
 * command names.
 */
#include "zarto/tool/sel/StylePageActionAgent.h"

#include "zarto/op/core/AbsStyleOperationComposite.h"

namespace zarto::tool::sel {

void StylePageActionAgent::execGraphStylePageOperations(const sys::actions::GraphStyleChange& change,
                                                        sys::actions::Tooltip& tip) {
    record(tip, op::core::GraphStylePageOperationComposite::pageGraphStylePageOperations(targets(), change, tip));
}

}  // namespace zarto::tool::sel

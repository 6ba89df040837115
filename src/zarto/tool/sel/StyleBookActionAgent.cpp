/*
 * Turns style changes into operations on the selected books and records them. The constructor
 * hands the books to the base class as targets, and each exec method builds its operation from
 * those targets and passes it to record. The same tip is given to the operation and to the
 * recording.
 */
#include "zarto/tool/sel/StyleBookActionAgent.h"

#include "zarto/op/core/AbsStyleOperationComposite.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/sys/actions/Tooltip.h"

namespace zarto::tool::sel {

using op::core::GraphStylePageOperationComposite;
using op::core::GraphStylePartOperationComposite;

StyleBookActionAgent::StyleBookActionAgent(const std::vector<doc::core::Ref<doc::core::CoreBook>>& books)
    : AbsActionAgent(asTargets(books)) {}

void StyleBookActionAgent::execGraphStylePageOperations(const sys::actions::GraphStyleChange& change,
                                                        sys::actions::Tooltip& tip) {
    record(tip, GraphStylePageOperationComposite::bookGraphStylePageOperations(targets(), change, tip));
}

void StyleBookActionAgent::execGraphStylePartOperations(const sys::actions::GraphStyleChange& change,
                                                        sys::actions::Tooltip& tip, bool relayout) {
    record(tip, GraphStylePartOperationComposite::bookGraphStylePartOperations(targets(), change, tip, relayout));
}

void StyleBookActionAgent::execTextStyleOperations(const sys::actions::TextStyleChange& change,
                                                   sys::actions::Tooltip& tip, bool relayout, bool cache) {
    // Only text changes carry the cache flag; it goes on to the composite unchanged, as relayout
    // does.
    record(tip, doc::core::makeRef<op::core::BookTextStyleOperationComposite>(targets(), change, tip, relayout, cache));
}

}  // namespace zarto::tool::sel

#include "zarto/op/core/MarqueeMoveOperation.h"

#include "zarto/op/core/RepaintOperation.h"

namespace zarto::op::core {

MarqueeMoveOperation::MarqueeMoveOperation(tool::sel::Marquee& marquee, bool reflow)
    : CompositeOperationNew(marquee), reflow_(reflow) {
    inner().add(doc::core::makeRef<RepaintOperation>(marquee, marquee));
    for (const doc::core::Ref<tool::sel::PartSelection>& s : marquee.selList()) inner().add(s->moveOperation(reflow));
    inner().add(doc::core::makeRef<RepaintOperation>(marquee, marquee));
}

void MarqueeMoveOperation::repaintFX_PRE() { marquee().repaint(bookPanel()); }

}  // namespace zarto::op::core

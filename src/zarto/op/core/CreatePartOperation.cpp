/*
 * Adds a part to a page and takes it off again, marking the screen areas this touches. The part's
 * parent link decides whether a step applies: midExec acts on a part without a parent, midUndo
 * only while the parent is this page. The corners serve the repaint marks alone and have no effect
 * on the part.
 */
#include "zarto/op/core/CreatePartOperation.h"

#include <algorithm>

#include "zarto/app/inter/AppBookPanel_I.h"

namespace zarto::op::core {

using doc::core::RectDouble;

CreatePartOperation::CreatePartOperation(sys::actions::Tooltip& tip) : PartOperation(tip) {}

CreatePartOperation::CreatePartOperation(sys::actions::Tooltip& tip, doc::core::CorePage& page,
                                         doc::core::Ref<doc::core::Part> part)
    : PartOperation(tip), page_(&page), part_(std::move(part)) {}

void CreatePartOperation::set(doc::core::CorePage& page, doc::core::Ref<doc::core::Part> part) {
    page_ = doc::core::Ref<doc::core::CorePage>(&page);
    part_ = std::move(part);
}

// Each marks the part's area itself too: a composite runs only these steps
// of its children, not their repaints.
void CreatePartOperation::midExec() {
    if (!page_ || !part_ || part_->parent()) return;
    page_->add(part_);
    part_->repaint();
}

void CreatePartOperation::midUndo() {
    if (!page_ || !part_ || part_->parent() != page_.get()) return;
    // Marked before the removal, while the part is still on its page; midExec marks after the add
    // for the same reason.
    part_->repaint();
    page_->remove(part_.get());
}

void CreatePartOperation::repaintFX_PRE() {
    // A drag may run in any direction, so the corners are put in order first: (50, 80) and (10,
    // 20) mark from (9, 19) to (52, 82).
    if (auto* panel = bookPanel())
        panel->repaint(RectDouble(std::min(x1_, x2_) - 1.0, std::min(y1_, y2_) - 1.0, std::max(x1_, x2_) + 2.0,
                                  std::max(y1_, y2_) + 2.0));
}

void CreatePartOperation::repaintFX_POST() {
    repaintFX_PRE();
    if (part_) part_->repaint();
}

}  // namespace zarto::op::core

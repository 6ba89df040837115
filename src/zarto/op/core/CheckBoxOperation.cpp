/*
 * Reads the box's value at construction, before any toggle, so the operation must be built before
 * the box changes.
 */
#include "zarto/op/core/CheckBoxOperation.h"

#include "zarto/sys/actions/Tooltip.h"

namespace zarto::op::core {

CheckBoxOperation::CheckBoxOperation(sys::actions::Tooltip& tip, doc::core::CheckBox& box)
    : PartOperation(tip), box_(&box), oldValue_(box.value()) {}

void CheckBoxOperation::repaintFX_POST() {
    tip().repaint(bookPanel());
    box_->repaint();
}

}  // namespace zarto::op::core

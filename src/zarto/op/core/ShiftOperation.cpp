/*
 * Reflows the target's text; a tip of another kind passes null.
 */
#include "zarto/op/core/ShiftOperation.h"

#include "zarto/tool/sel/TextSelection.h"

namespace zarto::op::core {

void ShiftOperation::midExec() { target_->shift33(dynamic_cast<tool::sel::TextSelection*>(&tip())); }

}  // namespace zarto::op::core

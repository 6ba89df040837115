/*
 * Turns the release into an undoable toggle: the part kept since the press goes with the owning
 * marquee to the operations manager; without a manager nothing changes.
 */
#include "zarto/tool/sel/PartToggleHandler.h"

#include "zarto/op/core/OperationsManager.h"
#include "zarto/op/sel/MarqueeOperation.h"
#include "zarto/tool/sel/Marquee.h"

namespace zarto::tool::sel {

PartToggleHandler::PartToggleHandler(Marquee& owner, doc::core::Part& part) : MouseHandler(owner), part_(&part) {}

void PartToggleHandler::releasedAt(const MouseEvent&, double, double) {
    if (op::core::OperationsManager* manager = owner().opMan())
        manager->exec(doc::core::makeRef<op::sel::TogglePartOperation>(static_cast<Marquee&>(owner()), *part_));
}

}  // namespace zarto::tool::sel

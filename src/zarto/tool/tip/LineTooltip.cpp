/*
 * Ends a line gesture on release: the press point and the last drag point are both mapped onto the
 * release page, and the gesture ends even without such a page.
 */
#include "zarto/tool/tip/LineTooltip.h"

#include "zarto/op/core/CreatePartOperation.h"

namespace zarto::tool::tip {

void LineTooltip::mouseReleased(const MouseEvent&, double, double) {
    if (!pending() || !dragging()) return;
    if (doc::core::CorePage* page = releasePage()) {
        double fx1 = 0, fy1 = 0, fx2 = 0, fy2 = 0;
        toForm(*page, pressX(), pressY(), fx1, fy1);
        toForm(*page, currentX(), currentY(), fx2, fy2);
        if (doc::core::Ref<doc::core::Part> part = create(*page, fx1, fy1, fx2, fy2)) part->repaint();
    }
    endGesture();
}

}  // namespace zarto::tool::tip

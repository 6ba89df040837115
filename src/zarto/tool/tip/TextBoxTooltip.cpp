/*
 * Runs the base's creation, undo step included, before the new cell's text is measured and then
 * cached; a null part is passed on as it is.
 */
#include "zarto/tool/tip/TextBoxTooltip.h"

namespace zarto::tool::tip {

doc::core::Ref<doc::core::Part> TextBoxTooltip::create(doc::core::CorePage& page, double x, double y, double x2,
                                                       double y2) {
    doc::core::Ref<doc::core::Part> part = RectBasedTooltip::create(page, x, y, x2, y2);
    if (doc::core::Cell* cell = part ? part->asCell() : nullptr) {
        cell->setMetricsPropagate();
        cell->cachePropagate();
    }
    return part;
}

}  // namespace zarto::tool::tip

/*
 * Builds the point handles after the base constructor has made its nine, so a path's first point
 * is handle 9.
 */
#include "zarto/tool/sel/PathSelection.h"

#include "zarto/doc/core/part/Path.h"
#include "zarto/tool/sel/SelPolyPoint.h"

namespace zarto::tool::sel {

PathSelection::PathSelection(doc::core::Ref<doc::core::Path> path) : PartSelection(path) {
    if (!path) return;
    for (doc::core::Ref<doc::core::AbsPoint>& point : path->collectPoints())
        add(doc::core::makeRef<SelPolyPoint>(std::move(point)));
}

}  // namespace zarto::tool::sel

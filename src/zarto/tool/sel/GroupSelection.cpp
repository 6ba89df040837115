#include "zarto/tool/sel/GroupSelection.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/search/Search.h"
#include "zarto/doc/core/tree/CompPart.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::tool::sel {

bool GroupSelection::canUngroup() const {
    // A group without members (a file may hold one) has no member to leave
    // selected; Delete still removes it.
    const auto* group = dynamic_cast<const doc::core::CompPart*>(part());
    if (!group || group->children().count() == 0) return false;
    tip::Tool* t = tool();
    app::core::AbsBookView* view = t && t->adapter() ? t->adapter()->view() : nullptr;
    if (!view) return true;
    const SelFrameTopLeft& a = topLeft();
    const SelFrameBottomRight& b = bottomRight();
    return doc::core::Search::findPageFrameDisp(*view, a.xMidDisp(), a.yMidDisp()) ==
           doc::core::Search::findPageFrameDisp(*view, b.xMidDisp(), b.yMidDisp());
}

}  // namespace zarto::tool::sel

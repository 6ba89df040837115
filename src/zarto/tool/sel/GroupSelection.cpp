#include "zarto/tool/sel/GroupSelection.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/search/Search.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::tool::sel {

bool GroupSelection::canUngroup() const {
    tip::Tool* t = tool();
    app::core::AbsBookView* view = t && t->adapter() ? t->adapter()->view() : nullptr;
    if (!view) return true;
    const SelFrameTopLeft& a = topLeft();
    const SelFrameBottomRight& b = bottomRight();
    return doc::core::Search::findPageFrameDisp(*view, a.xMidDisp(), a.yMidDisp()) ==
           doc::core::Search::findPageFrameDisp(*view, b.xMidDisp(), b.yMidDisp());
}

}  // namespace zarto::tool::sel

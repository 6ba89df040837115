/*
 * Leads creation tools from their tool through its adapter to the view, the book panel and the
 * page under a display point. A missing step on the way gives null, so callers test the answer
 * before using it.
 */
#include "zarto/tool/tip/CreationTip.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/search/Search.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::tool::tip {

void CreationTip::repaint() {
    if (lastPart_) lastPart_->repaint();
}

app::inter::AppBookPanel_I* CreationTip::bookPanel() const {
    Tool* t = tool();
    return t && t->adapter() ? t->adapter()->bookPanel() : nullptr;
}

app::core::AbsBookView* CreationTip::view() const {
    Tool* t = tool();
    return t && t->adapter() ? t->adapter()->view() : nullptr;
}

doc::core::CorePage* CreationTip::pageAtDisp(double x, double y) const {
    app::core::AbsBookView* v = view();
    return v ? doc::core::Search::findPageFrameDisp(*v, x, y) : nullptr;
}

}  // namespace zarto::tool::tip

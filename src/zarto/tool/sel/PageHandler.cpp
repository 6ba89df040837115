/*
 * Makes the page found at a press the current tip's selection, provided the mode grants both
 * rightB and rightA and the page is no shadow.
 */
#include "zarto/tool/sel/PageHandler.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/doc/core/part/Security.h"
#include "zarto/doc/core/search/Search.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/tool/sel/PageSelection.h"

namespace zarto::tool::sel {

bool PageHandler::trySelection(const MouseEvent& e, double x, double y) {
    return appMode().rightB() && tryPageTouchingSelection(e, x, y);
}

bool PageHandler::tryPageTouchingSelection(const MouseEvent&, double x, double y) {
    if (!appMode().rightA()) return false;
    app::core::AbsBookView* v = view();
    doc::core::CorePage* page = v ? doc::core::Search::findPageTouching(*v, x, y) : nullptr;
    if (!page || page->shadow()) return false;
    auto sel = doc::core::makeRef<PageSelection>(page);
    // Must precede the handler made below: its base constructor reads the owner's tool once and
    // keeps it.
    sel->ownTool(tool());
    owner().changeTipToOp(*sel);
    sel->mouseHandler(std::make_unique<PageHandler>(*sel));
    return true;
}

}  // namespace zarto::tool::sel

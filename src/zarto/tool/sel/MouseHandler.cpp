/*
 * Passes one gesture's drags and release on to the derived handlers and finds the view, panel and
 * mode they work with. Nothing here lowers the released flag again, so a further gesture needs a
 * new handler. View and panel are looked up through the tool at each call, and come back null when
 * a link on the way is absent.
 */
#include "zarto/tool/sel/MouseHandler.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/doc/core/part/Security.h"
#include "zarto/sys/actions/Tooltip.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::tool::sel {

MouseHandler::MouseHandler(sys::actions::Tooltip& owner) : owner_(&owner), tool_(owner.tool()) {}

void MouseHandler::mouseDragged(const MouseEvent& e, double x, double y) {
    if (!released_) dragged(e, x, y);
}

void MouseHandler::mouseReleased(const MouseEvent& e, double x, double y) {
    if (released_) return;
    // Set first: what the release does may hand it on again.
    released_ = true;
    releasedAt(e, x, y);
}

app::core::AbsBookView* MouseHandler::view() const {
    app::core::BookAdapter* adapter = tool_ ? tool_->adapter() : nullptr;
    return adapter ? adapter->view() : nullptr;
}

app::inter::AppBookPanel_I* MouseHandler::bookPanel() const {
    app::core::BookAdapter* adapter = tool_ ? tool_->adapter() : nullptr;
    return adapter ? adapter->bookPanel() : nullptr;
}

const doc::core::AppSecurity& MouseHandler::appMode() const {
    // Asked of the owner at each call, unlike the tool, which was fixed at construction.
    app::inter::AppMainWindow_I* w = owner_->win();
    return w ? w->appSecurity() : *doc::core::AppSecurity::full();
}

}  // namespace zarto::tool::sel

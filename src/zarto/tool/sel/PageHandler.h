#pragma once
// The book selection's page step, while the mode lets presses select pages:
// a press on a page's frame (the margin around a real page, not the page's
// inside) selects that page, recorded. The page selection then keeps a
// handler of its own that does nothing with the gesture's drags and release.
#include "zarto/tool/sel/MouseHandler.h"

namespace zarto::tool::sel {

class PageHandler : public MouseHandler {
public:
    explicit PageHandler(sys::actions::Tooltip& owner) : MouseHandler(owner) {}

    bool trySelection(const MouseEvent& e, double x, double y);
    bool tryPageTouchingSelection(const MouseEvent& e, double x, double y);
    std::string_view shortName() const override { return "PageHandler"; }
};

}  // namespace zarto::tool::sel

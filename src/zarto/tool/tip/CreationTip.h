#pragma once
// The base of the creation tools (rectangle, ellipse, line, text box and
// path): a tip that remembers the last part it made and stands alone, so
// Escape leaves it for nothing.
#include "zarto/doc/core/tree/Part.h"
#include "zarto/sys/actions/Tooltip.h"

namespace zarto::tool::tip {

class CreationTip : public sys::actions::Tooltip {
public:
    doc::core::Part* lastPart() const { return lastPart_.get(); }

    // The last part made repaints itself (nothing while it is on no page).
    void repaint() override;
    Tooltip* parentPrimaryTip() const override { return nullptr; }

protected:
    void lastPart(doc::core::Ref<doc::core::Part> part) { lastPart_ = std::move(part); }
    // The book panel of the tool's view; none outside a view.
    app::inter::AppBookPanel_I* bookPanel() const;
    // The view of the tool's adapter; none outside a view.
    app::core::AbsBookView* view() const;
    // The page whose frame holds the display point, or none.
    doc::core::CorePage* pageAtDisp(double x, double y) const;

private:
    // Held, not owned by the page: undo may take it off while the tip lives.
    doc::core::Ref<doc::core::Part> lastPart_;
};

}  // namespace zarto::tool::tip

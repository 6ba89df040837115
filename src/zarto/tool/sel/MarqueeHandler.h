#pragma once
// The book selection's last press step, while the mode lets presses select
// parts: a press on the outline of exactly one part selects it in a new
// marquee and goes on dragging it in the same gesture; any other press
// starts a rubber band, and its release selects every part the band meets.
#include "zarto/doc/core/geom/RectDouble.h"
#include "zarto/doc/supp/ZrtColor.h"
#include "zarto/tool/sel/MouseHandler.h"

namespace zarto::tool::sel {

class MarqueeHandler : public MouseHandler {
public:
    explicit MarqueeHandler(sys::actions::Tooltip& owner) : MouseHandler(owner) {}

    static doc::supp::ZrtColor bandColor() noexcept { return doc::supp::ZrtColor(0xC0F0F0); }
    static constexpr double kBandWidth = 2.0;

    // Takes every press the mode allows.
    bool trySelection(const MouseEvent& e, double x, double y);
    // The one part touched: a new marquee over it, recorded, with a drag of
    // its middle handle begun.
    bool tryPartTouchingSelection(const MouseEvent& e, double x, double y);
    // A new marquee over every part the band meets, recorded; none met
    // selects nothing.
    bool tryPartsIntersectingSelection();

    // The band from the press to the latest pointer, corners in order.
    doc::core::RectDouble band() const;
    bool active() const { return active_; }
    // The band's area, a little wider than its line, marked on the panel.
    void repaint();
    void paintSelf(sys::central::AbsGraphicContext& gc, const doc::core::RectDouble& area) override;
    std::string_view shortName() const override { return "MarqueeHandler"; }

protected:
    void dragged(const MouseEvent& e, double x, double y) override;
    void releasedAt(const MouseEvent& e, double x, double y) override;

private:
    double startX_ = 0, startY_ = 0, currentX_ = 0, currentY_ = 0;
    bool active_ = false;
};

}  // namespace zarto::tool::sel

#pragma once
// The handle on one point of a selected path: an end point or a control
// point of a segment. It refers to the path's live point; dragging it
// moves that point, so the path changes shape. It sits on the drawn point,
// the path's display transform applied.
#include "zarto/doc/core/geom/PointDouble.h"
#include "zarto/tool/sel/PointSelection.h"

namespace zarto::tool::sel {

class SelPolyPoint : public PointSelection {
public:
    static doc::supp::ZrtColor pointColor() noexcept { return doc::supp::ZrtColor(0xA020F0); }

    explicit SelPolyPoint(doc::core::Ref<doc::core::AbsPoint> point = nullptr);

    doc::core::AbsPoint* pathPoint() const { return point_.get(); }

    // The point in display coordinates.
    double xMidDisp() const override;
    double yMidDisp() const override;
    // The square around it.
    doc::core::RectDouble rect() const override;
    // Purple, whichever member is active.
    doc::supp::ZrtColor lineColorPartInherited() const override { return pointColor(); }
    // The point's own coordinates.
    double xPointValue() const override { return point_ ? point_->x() : 0.0; }
    double yPointValue() const override { return point_ ? point_->y() : 0.0; }
    // The drag puts the point at the pointer (the press offsets are not
    // used); shift changes nothing.
    void moveToDispWithOffset(double x, double y, bool preserve) override { moveToDisp(x, y); }
    // The point goes to the display point; the path changes page with its
    // centre. A point that is not finite is ignored.
    void moveToDisp(double x, double y);

    // The console's editors: the point takes (x, y), or moves by (dx, dy),
    // one recorded step each; preserve is not used.
    void moveToForm(bool preserve, double x, double y) override;
    void moveByForm(bool preserve, double dx, double dy) override;
    // The relative move editor, then the absolute point editor; losing the
    // focus hides both.
    void takeFocus() override { showPointEditors(); }
    void loseFocus() override { hidePointEditors(); }

    std::string_view shortName() const override { return "SelPolyPoint"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<SelPolyPoint>(); }
    // Cloning copies nothing into the new handle.
    void setCloneValues(const doc::core::CoreComponent&) override {}

private:
    doc::core::PointDouble anchor() const;

    doc::core::Ref<doc::core::AbsPoint> point_;
};

}  // namespace zarto::tool::sel

#pragma once
// The drag of one handle of a marquee: the press prepares the move of every
// member (recorded nothing yet) and notes where on the square it fell; each
// drag moves the handle, which moves or resizes the parts at once; the
// release records the whole drag as one step. A gesture that stays under
// one display unit on both axes is a click: the parts go back and the
// clicked handle becomes the current tip (not one of the frame around
// several parts, nor the middle handle a press on an unselected part
// gave). A drag that leaves a part on a shadow page is taken back.
#include "zarto/doc/core/object/Ref.h"
#include "zarto/tool/sel/MouseHandler.h"

namespace zarto::tool::sel {

class PointHandler : public MouseHandler {
public:
    // `selectedOnPress`: the press itself selected the part.
    PointHandler(Marquee& owner, PointSelection& handle, bool selectedOnPress);
    ~PointHandler() override;

    // Starts the drag at the press point.
    void mousePressed(const MouseEvent& e, double x, double y);
    // Whether a part of the marquee lies on a shadow page.
    bool anyShadowParents() const;

    PointSelection& handle() const { return *handle_; }
    bool selectedOnPress() const { return selectedOnPress_; }
    std::string_view shortName() const override { return "PointHandler"; }

protected:
    void dragged(const MouseEvent& e, double x, double y) override;
    void releasedAt(const MouseEvent& e, double x, double y) override;

private:
    Marquee& marquee() const;
    // This gesture's move while the tool still keeps it, or none.
    op::core::MarqueeMoveOperation* move() const;

    doc::core::Ref<PointSelection> handle_;
    // Kept by the tool: the operation holds the marquee that holds us.
    op::core::MarqueeMoveOperation* move_ = nullptr;
    double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
    bool selectedOnPress_;
};

}  // namespace zarto::tool::sel

#pragma once
// Putting a new part on a page: made by a creation tool (the drag's
// rectangle kept in its corners, which its repaint steps mark) or by a
// composite for a part made whole. Execute and redo add the part on top of
// the page; undo takes it off again. The part keeps the z-order key it got
// the first time, so redo returns it to the same place.
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/tree/Part.h"
#include "zarto/op/core/MovePartOperation.h"

namespace zarto::op::core {

class CreatePartOperation : public PartOperation {
public:
    // The creator fills in the page, the part and the corners.
    explicit CreatePartOperation(sys::actions::Tooltip& tip);
    CreatePartOperation(sys::actions::Tooltip& tip, doc::core::CorePage& page, doc::core::Ref<doc::core::Part> part);

    doc::core::CorePage* page() const { return page_.get(); }
    doc::core::Part* part() const { return part_.get(); }
    void set(doc::core::CorePage& page, doc::core::Ref<doc::core::Part> part);
    // Display coordinates of the drag's corners.
    void firstCorner(double x, double y) {
        x1_ = x;
        y1_ = y;
    }
    void secondCorner(double x, double y) {
        x2_ = x;
        y2_ = y;
    }
    double x1() const { return x1_; }
    double y1() const { return y1_; }
    double x2() const { return x2_; }
    double y2() const { return y2_; }

    // Without a page or a part there is nothing to add or take off.
    void midExec() override;
    void midUndo() override;
    // The corners' rectangle, grown 1 to the left and top and 2 to the right
    // and bottom, so that a frame drawn on its edges is covered.
    void repaintFX_PRE() override;
    // The same, then the part.
    void repaintFX_POST() override;
    std::string_view shortName() const override { return "CreatePartOperation"; }

private:
    doc::core::Ref<doc::core::CorePage> page_;
    doc::core::Ref<doc::core::Part> part_;
    double x1_ = 0.0, y1_ = 0.0, x2_ = 0.0, y2_ = 0.0;
};

}  // namespace zarto::op::core

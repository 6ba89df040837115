#pragma once
// A vertical pan by the scroll bar: one gesture is one operation, from the
// offset before it to the last offset it reached.
#include "zarto/op/app/AdapterOperation.h"

namespace zarto::op::app {

class PanYOperation : public AdapterOperation {
public:
    PanYOperation(sys::actions::Tooltip& tip, double newY, double oldY);
    // The old offset is the adapter's current one.
    static doc::core::Ref<PanYOperation> yPan(sys::actions::Tooltip& tip, double y);

    double newY() const { return newY_; }
    void newY(double y) { newY_ = y; }
    double oldY() const { return oldY_; }
    // Applies the new offset during the gesture: recorded nothing, refreshes nothing.
    void midExecContinue();

    void midExec() override;
    void midUndo() override;
    // Undo and redo also set the scroll bar; a gesture's own steps leave it to the user.
    void midRedo() override;
    void repaintFX_POST() override { repaintAdapter(); }
    void repaintFX_PRE() override { repaintAdapter(); }
    std::string_view shortName() const override { return "PanYOperation"; }

private:
    double newY_ = 0.0;
    double oldY_ = 0.0;
};

}  // namespace zarto::op::app

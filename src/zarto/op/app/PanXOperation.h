#pragma once
// A horizontal pan by the scroll bar: one gesture is one operation, from the
// offset before it to the last offset it reached.
#include "zarto/op/app/AdapterOperation.h"

namespace zarto::op::app {

class PanXOperation : public AdapterOperation {
public:
    PanXOperation(sys::actions::Tooltip& tip, double newX, double oldX);
    // The old offset is the adapter's current one.
    static doc::core::Ref<PanXOperation> xPan(sys::actions::Tooltip& tip, double x);

    double newX() const { return newX_; }
    void newX(double x) { newX_ = x; }
    double oldX() const { return oldX_; }
    // Applies the new offset during the gesture: recorded nothing, refreshes nothing.
    void midExecContinue();

    void midExec() override;
    void midUndo() override;
    // Undo and redo also set the scroll bar; a gesture's own steps leave it to the user.
    void midRedo() override;
    void repaintFX_POST() override { repaintAdapter(); }
    void repaintFX_PRE() override { repaintAdapter(); }
    std::string_view shortName() const override { return "PanXOperation"; }

private:
    double newX_ = 0.0;
    double oldX_ = 0.0;
};

}  // namespace zarto::op::app

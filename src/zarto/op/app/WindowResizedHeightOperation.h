#pragma once
// After the main window changed size: the view is placed anew for the canvas
// from its saved normalised centre. Run directly, never recorded; undo and
// redo do nothing.
#include "zarto/op/app/AdapterOperation.h"

namespace zarto::op::app {

class WindowResizedHeightOperation : public AdapterOperation {
public:
    using AdapterOperation::AdapterOperation;
    void midExec() override;
    void midRedo() override {}
    void midUndo() override {}
    void repaintFX_POST() override;
    void repaintFX_PRE() override;
    std::string_view shortName() const override { return "WindowResizedHeightOperation"; }
};

class WindowResizedWidthOperation : public WindowResizedHeightOperation {
public:
    using WindowResizedHeightOperation::WindowResizedHeightOperation;
    std::string_view shortName() const override { return "WindowResizedWidthOperation"; }
};

}  // namespace zarto::op::app

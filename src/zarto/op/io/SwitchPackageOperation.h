#pragma once
// Making another open package the active one. Run directly, never recorded;
// every package keeps its own undo stack.
#include "zarto/op/io/AbsRootPanelperation.h"

namespace zarto::op::io {

class SwitchPackageOperation : public AbsRootPanelperation {
public:
    SwitchPackageOperation(zarto::app::inter::AppRootPanel_I& root, zarto::app::inter::AppPackagePanel_I& target);

    void midExec() override;
    void midRedo() override {}
    void midUndo() override {}
    void repaintFX_POST() override {}
    void repaintFX_PRE() override {}

private:
    zarto::app::inter::AppPackagePanel_I* target_;    // held by the root panel
    zarto::app::inter::AppPackagePanel_I* previous_;  // the same; none with no package active
};

}  // namespace zarto::op::io

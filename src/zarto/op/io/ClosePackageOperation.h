#pragma once
// Closing the active package with all its books: its panel leaves the root
// panel (taking its undo stack along) and the first package panel left, if
// any, becomes active. Run directly, never recorded.
#include "zarto/app/inter/AppPackagePanel_I.h"
#include "zarto/op/io/AbsRootPanelperation.h"

namespace zarto::op::io {

class ClosePackageOperation : public AbsRootPanelperation {
public:
    explicit ClosePackageOperation(zarto::app::inter::AppRootPanel_I& root);

    zarto::app::inter::AppPackagePanel_I* nextPanel() const { return next_; }

    void drawFX() override;
    void midExec() override;
    void midRedo() override {}
    void midUndo() override {}
    void repaintFX_POST() override {}
    void repaintFX_PRE() override {}

private:
    // Kept only while the operation runs: a closed package is freed with it.
    zarto::app::inter::KeptPanel<zarto::app::inter::AppPackagePanel_I> closed_;
    zarto::app::inter::AppPackagePanel_I* next_ = nullptr;  // held by the root panel
};

}  // namespace zarto::op::io

#pragma once
// Base of the operations on the main window's root panel (new, open, close
// and switch packages, adding another file's pages): they have no tip, and
// they are shown in the active book panel of the active package panel.
#include "zarto/Forward.h"
#include "zarto/op/core/Operation.h"

namespace zarto::op::io {

class AbsRootPanelperation : public core::Operation {
public:
    explicit AbsRootPanelperation(zarto::app::inter::AppRootPanel_I& root) : root_(&root) {}

    zarto::app::inter::AppRootPanel_I& rootPanel() const { return *root_; }
    // None when no package is active or its package panel shows no book.
    zarto::app::inter::AppBookPanel_I* bookPanel() const override;
    zarto::app::inter::AppMainWindow_I* win() const override;

private:
    zarto::app::inter::AppRootPanel_I* root_;  // not owned; outlives every operation
};

}  // namespace zarto::op::io

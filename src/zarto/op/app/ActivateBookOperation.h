#pragma once
// Selecting a book's tab: the book panel becomes the package's active one.
// A view change: recorded, but it never marks the package as modified.
#include "zarto/op/app/BookOperation.h"

namespace zarto::op::app {

class ActivateBookOperation : public BookOperation {
public:
    ActivateBookOperation(sys::actions::Tooltip& tip, zarto::app::inter::AppPackagePanel_I& pack,
                          zarto::app::inter::AppBookPanel_I& target);

    zarto::app::inter::AppBookPanel_I* currentPanel() const { return current_.get(); }
    void drawFX() override;
    void midExec() override { togglePanels(previous_.get(), target_.get()); }
    void midUndo() override { togglePanels(target_.get(), previous_.get()); }
    bool modifiesDocument() const override { return false; }
    void repaintFX_POST() override;

private:
    void togglePanels(zarto::app::inter::AppBookPanel_I* losing, zarto::app::inter::AppBookPanel_I* gaining);

    zarto::app::inter::AppPackagePanel_I* pack_;  // outlives its undo stack
    zarto::app::inter::KeptPanel<zarto::app::inter::AppBookPanel_I> target_, previous_, current_;
};

}  // namespace zarto::op::app

#pragma once
// One item of the Window menu: a check item for one open package, named by
// the full path of its file, marked while it is the active package; choosing
// it makes that package the active one.
#include "zartofx/app/act/FX_AbsButtonAction.h"
#include "zartofx/app/core/FX_AppPackagePanel.h"

namespace zartofx::app::act {

class FX_ActivatePackageManuAction : public FX_AbsButtonAction {
public:
    // The item number is the recorder's level: 10 for the menu's first item.
    FX_ActivatePackageManuAction(zarto::app::inter::AppMainWindow_I* owner, core::FX_AppPackagePanel& panel,
                                 int itemNumber);

    core::FX_AppPackagePanel* packagePanel() const { return panel_.get(); }
    // The check item; there is no button.
    QWidget* fxNode() const override { return nullptr; }
    void myActionPerformed(QObject* event) override;
    // Marked exactly when the facade's current builder is the package's.
    void updateUI() override;

private:
    // Compared by identity. Held, so that an item chosen after its package
    // closed (before the next rebuild) finds a panel, which is no member.
    zarto::doc::core::Ref<core::FX_AppPackagePanel> panel_;
};

}  // namespace zartofx::app::act

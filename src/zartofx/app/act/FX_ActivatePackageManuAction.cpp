/*
 * Builds a checkable menu action for one package and turns a choice of it into a switch of the
 * active package. A trigger runs through the base class to `myActionPerformed`, which compares the
 * held panel with the root panel's state before it calls the facade. `updateUI` takes the mark
 * from the facade's current builder, so a switch made elsewhere shows at the next refresh.
 */
#include "zartofx/app/act/FX_ActivatePackageManuAction.h"

#include <algorithm>

#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/app/inter/AppRootPanel_I.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/actions/UserActions.h"
#include "zarto/sys/util/FileDesc.h"
#include "zartofx/app/core/FX_AppRootPanel.h"

namespace zartofx::app::act {

namespace {
// Read once, in the constructor; a panel without a builder gives an empty label.
std::string pathOf(const core::FX_AppPackagePanel& panel) {
    auto* builder = panel.builder();
    return builder ? builder->fileDesc().fullPath() : std::string();
}

zarto::sys::actions::UserActions* facadeOf(zarto::app::inter::AppMainWindow_I* window) {
    return window ? dynamic_cast<zarto::sys::actions::UserActions*>(window->userActions()) : nullptr;
}
}  // namespace

FX_ActivatePackageManuAction::FX_ActivatePackageManuAction(zarto::app::inter::AppMainWindow_I* owner,
                                                           core::FX_AppPackagePanel& panel, int itemNumber)
    : FX_AbsButtonAction(owner, pathOf(panel), 191, MenuOnly{}), panel_(&panel) {
    // Checked while its package is the active one.
    readsOnly(zarto::app::inter::refresh::kActive);
    auto* item = new QAction(QString::fromStdString(label()));
    item->setCheckable(true);
    menuItem(item);
    QObject::connect(item, &QAction::triggered, item,
                     [this, item] { fromToolkit(label().c_str(), [this, item] { actionPerformed(item); }); });
    level(itemNumber);
}

void FX_ActivatePackageManuAction::myActionPerformed(QObject*) {
    auto* facade = facadeOf(owner());
    if (!facade) return;
    auto* root = dynamic_cast<core::FX_AppRootPanel*>(owner()->rootPanel());
    // Choosing the package that is already active ends here and sends no command.
    if (!root || root->activePackPanel() == panel_.get()) return;
    // A package closed since the menu was built is not brought back.
    const auto open = root->packPanelList();
    if (std::find(open.begin(), open.end(), panel_.get()) == open.end()) return;
    facade->activatePackPanelAction(*panel_);
}

void FX_ActivatePackageManuAction::updateUI() {
    auto* facade = facadeOf(owner());
    // The middle test keeps the item unmarked when both builders are null, which would otherwise
    // compare equal.
    const bool marked = facade && facade->packBuilder() && facade->packBuilder() == panel_->builder();
    // Qt flips a checkable action before it emits `triggered`, so the mark is set again from the
    // facade's state.
    if (QAction* item = menuItem()) item->setChecked(marked);
}

}  // namespace zartofx::app::act

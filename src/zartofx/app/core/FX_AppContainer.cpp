/*
 * Finds a panel's surroundings in two directions: up the parent links to the package and root
 * panels, and down from the active package panel to its book panel, adapter and book. Each step
 * that finds nothing ends the search with null.
 */
#include "zartofx/app/core/FX_AppContainer.h"

#include <QWidget>

#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppBookPanel_I.h"

namespace zartofx::app::core {

const FX_AppContainer* FX_AppContainer::parentContainer() const {
    const FX_AppElement* p = parentElementFx();
    // A parent that is no container ends the walk, even if a container stands above it.
    return p ? p->asContainer() : nullptr;
}

zarto::app::inter::AppPackagePanel_I* FX_AppContainer::packPanel() const {
    const auto* p = parentContainer();
    return p ? p->packPanel() : nullptr;
}

zarto::app::inter::AppRootPanel_I* FX_AppContainer::rootPanel() const {
    const auto* p = parentContainer();
    return p ? p->rootPanel() : nullptr;
}

zarto::app::inter::AppBookPanel_I* FX_AppContainer::activeBookPanel() const {
    const FX_AppContainer* pack = activePackPanel();
    // A package panel that does not answer for itself would ask itself again.
    if (!pack || pack == this) return nullptr;
    return pack->activeBookPanel();
}

zarto::app::core::BookAdapter* FX_AppContainer::activeAdapter() const {
    // Checked separately because an override of activeBookPanel may answer without an active
    // package panel.
    if (!activePackPanel()) return nullptr;
    auto* bookPanel = activeBookPanel();
    return bookPanel ? bookPanel->activeAdapter() : nullptr;
}

zarto::doc::core::CoreBook* FX_AppContainer::activeBook() const {
    auto* adapter = activeAdapter();
    return adapter ? adapter->book() : nullptr;
}

FX_AppPanel::FX_AppPanel(FX_AbsAppComposite* parent, std::string name) {
    ownReadsOnly(zarto::app::inter::refresh::kNone);  // its children only
    fxObject(new QWidget);
    label(std::move(name));
    // The parameter hides the setter's name, so this-> is required.
    this->parent(parent);
}

QWidget* FX_AppPanel::pane() const { return qobject_cast<QWidget*>(fxObject()); }

}  // namespace zartofx::app::core

#pragma once
// The "Window" menu: one check item per open package, in the root panel's
// order, the active package marked. It has no fixed items; every refresh
// of the main window builds it anew.
#include <QMenu>
#include <vector>

#include "zartofx/app/core/FX_AppContainer.h"
#include "zartofx/app/core/FxOwned.h"

namespace zartofx::app::act {
class FX_ActivatePackageManuAction;
}

namespace zartofx::app::fx {

class FX_WindowMenu : public core::FX_AppContainer {
public:
    // The main window passes "Window", and adds the menu to its children.
    FX_WindowMenu(core::FX_AbsAppComposite* window, const std::string& name);
    ~FX_WindowMenu() override;

    QMenu* menu() const { return menu_.get(); }
    // None: the main window puts the menu itself into its menu bar.
    QWidget* fxNode() const override { return nullptr; }
    // Empties the menu and lists the open packages again.
    void updateUI() override;
    std::vector<act::FX_ActivatePackageManuAction*> items() const;

private:
    core::FxOwned<QMenu> menu_;
    // The items of the previous build: the chosen one may still be running
    // its command (the refresh after it rebuilds the menu), so they go only
    // once the toolkit is back in its event loop.
    std::vector<zarto::doc::core::Ref<core::FX_AppElement>> retired_;
    bool dropQueued_ = false;
};

}  // namespace zartofx::app::fx

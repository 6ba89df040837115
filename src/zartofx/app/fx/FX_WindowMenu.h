#pragma once
// The "Window" menu: one check item per open package, in the root panel's
// order, the active package marked. It has no fixed items; a refresh of
// the main window builds it anew when the packages or their names changed,
// and otherwise only sets the marks again.
#include <QMenu>
#include <string>
#include <vector>

#include "zartofx/app/core/FX_AppContainer.h"
#include "zartofx/app/core/FxOwned.h"

namespace zartofx::app::act {
class FX_ActivatePackageManuAction;
}
namespace zartofx::app::core {
class FX_AppPackagePanel;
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
    // Lists the open packages again, or only marks the active one when the
    // list is the one shown.
    void updateUI() override;
    std::vector<act::FX_ActivatePackageManuAction*> items() const;

private:
    core::FxOwned<QMenu> menu_;
    // The items of the previous build: the chosen one may still be running
    // its command (the refresh after it rebuilds the menu), so they go only
    // once the toolkit is back in its event loop.
    std::vector<zarto::doc::core::Ref<core::FX_AppElement>> retired_;
    bool dropQueued_ = false;
    // What the items show: each package's panel and name, in menu order.
    // The items hold their panels, so a listed panel is never another's
    // at the same address.
    struct Listed {
        const core::FX_AppPackagePanel* panel;
        std::string name;
        bool operator==(const Listed&) const = default;
    };
    std::vector<Listed> listed_;
};

}  // namespace zartofx::app::fx

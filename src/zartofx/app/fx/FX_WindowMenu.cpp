/*
 * Keeps a menu in step with the root panel's packages. Each refresh takes a snapshot of panels and
 * paths and compares it with the last one: an equal snapshot only updates the items, a different
 * one replaces them all. Replaced items are parked and released later from the event loop.
 */
#include "zartofx/app/fx/FX_WindowMenu.h"

#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/util/FileDesc.h"
#include "zartofx/app/act/FX_ActivatePackageManuAction.h"
#include "zartofx/app/core/FX_AppRootPanel.h"

namespace zartofx::app::fx {

FX_WindowMenu::FX_WindowMenu(core::FX_AbsAppComposite* window, const std::string& name)
    : menu_(new QMenu(QString::fromStdString(name))) {
    // The open packages' file paths and which of them is active.
    ownReadsOnly(zarto::app::inter::refresh::kActive | zarto::app::inter::refresh::kFile);
    label(name);
    parent(window);
}

FX_WindowMenu::~FX_WindowMenu() = default;

std::vector<act::FX_ActivatePackageManuAction*> FX_WindowMenu::items() const {
    std::vector<act::FX_ActivatePackageManuAction*> list;
    for (const auto& c : children())
        if (auto* item = dynamic_cast<act::FX_ActivatePackageManuAction*>(c.get())) list.push_back(item);
    return list;
}

namespace {
// A panel without a builder gives an empty path; two such panels still differ in the snapshot by
// their address.
std::string pathOf(const core::FX_AppPackagePanel& panel) {
    auto* builder = panel.builder();
    return builder ? builder->fileDesc().fullPath() : std::string();
}
}  // namespace

void FX_WindowMenu::updateUI() {
    auto* window = win();
    auto* root = window ? dynamic_cast<core::FX_AppRootPanel*>(window->rootPanel()) : nullptr;
    std::vector<Listed> now;
    if (root)
        for (auto* panel : root->packPanelList()) now.push_back({panel, pathOf(*panel)});
    // The same packages under the same names: only the marks may have moved.
    // Every refresh comes here, and rebuilding the items costs a key press
    // more than its drawing.
    if (now == listed_ && static_cast<size_t>(menu_->actions().size()) == now.size()) {
        for (auto* item : items()) item->updateUI();
        return;
    }
    // Stored before the early return below, so an emptied list is remembered too.
    listed_ = std::move(now);
    menu_->clear();
    while (!children().empty()) {
        // The reference is kept before the removal, so the item outlives leaving the child list.
        retired_.push_back(children().back());
        remove(*children().back());
    }
    // One drop is pending at a time: a second rebuild before it runs only adds to the parked
    // items. With the menu as context, the call is discarded if the menu dies first.
    if (!retired_.empty() && !dropQueued_) {
        dropQueued_ = true;
        QMetaObject::invokeMethod(
            menu_.get(),
            [this] {
                dropQueued_ = false;
                // Moved out first, so the member is already empty while the items are destroyed at
                // the end of the call.
                auto gone = std::move(retired_);
                retired_.clear();
            },
            Qt::QueuedConnection);
    }
    if (!root || root->packagePanelCount() == 0) return;
    // Numbers restart at each rebuild: three packages get 10, 11 and 12.
    int number = 10;
    for (auto* panel : root->packPanelList()) {
        auto item = zarto::doc::core::makeRef<act::FX_ActivatePackageManuAction>(window, *panel, number++);
        add(*item);
        item->updateUI();
        if (QAction* a = item->menuItem()) menu_->addAction(a);
    }
}

}  // namespace zartofx::app::fx

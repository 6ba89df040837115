#include "zartofx/app/fx/FX_WindowMenu.h"

#include "zarto/app/inter/AppMainWindow_I.h"
#include "zartofx/app/act/FX_ActivatePackageManuAction.h"
#include "zartofx/app/core/FX_AppRootPanel.h"

namespace zartofx::app::fx {

FX_WindowMenu::FX_WindowMenu(core::FX_AbsAppComposite* window, const std::string& name)
    : menu_(new QMenu(QString::fromStdString(name))) {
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

void FX_WindowMenu::updateUI() {
    menu_->clear();
    while (!children().empty()) {
        retired_.push_back(children().back());
        remove(*children().back());
    }
    if (!retired_.empty() && !dropQueued_) {
        dropQueued_ = true;
        QMetaObject::invokeMethod(
            menu_.get(),
            [this] {
                dropQueued_ = false;
                auto gone = std::move(retired_);
                retired_.clear();
            },
            Qt::QueuedConnection);
    }
    auto* window = win();
    auto* root = window ? dynamic_cast<core::FX_AppRootPanel*>(window->rootPanel()) : nullptr;
    if (!root || root->packagePanelCount() == 0) return;
    int number = 10;
    for (auto* panel : root->packPanelList()) {
        auto item = zarto::doc::core::makeRef<act::FX_ActivatePackageManuAction>(window, *panel, number++);
        add(*item);
        item->updateUI();
        if (QAction* a = item->menuItem()) menu_->addAction(a);
    }
}

}  // namespace zartofx::app::fx

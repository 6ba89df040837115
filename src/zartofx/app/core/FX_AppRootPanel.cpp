/*
 * Manages the open package panels through members_, a list of references kept beside the base
 * class's child list, and active_, a plain pointer to one of those members. Adding or removing a
 * package panel changes both lists and then settles active_, so that it points to a member or is
 * null. Other elements pass straight to the base class. The widget reported here is whatever the
 * main window currently has in its centre.
 */
#include "zartofx/app/core/FX_AppRootPanel.h"

#include <QWidget>
#include <algorithm>

#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/central/AbsClipboard.h"
#include "zartofx/app/core/FX_AppMainWindow.h"
#include "zartofx/app/core/FxBoundary.h"
#include "zartofx/sys/fx/FX_Clipboard.h"

namespace zartofx::app::core {

using zarto::doc::core::makeRef;
using zarto::doc::core::Ref;

FX_AppRootPanel::FX_AppRootPanel(FX_AppMainWindow* window)
    : clipboard_(std::make_unique<zartofx::sys::fx::FX_Clipboard>()) {
    ownReadsOnly(zarto::app::inter::refresh::kNone);  // its children only
    label("FX_AppRootPanel");
    boundary(makeRef<FxAppRootPanelBoundary>(this));
    parent(window);
}

FX_AppRootPanel::~FX_AppRootPanel() = default;

FX_AppMainWindow* FX_AppRootPanel::mainWindow() const { return dynamic_cast<FX_AppMainWindow*>(win()); }

zarto::app::inter::KeptPanel<zarto::app::inter::AppPackagePanel_I> FX_AppRootPanel::newPackagePanel(
    zarto::sys::actions::PackageBuilder& builder) {
    auto panel = FX_AppPackagePanel::newPackagePanel(Ref<zarto::sys::actions::PackageBuilder>(&builder), win());
    // Built while the local reference still holds the new panel, which is not in members_ yet.
    return zarto::app::inter::KeptPanel<zarto::app::inter::AppPackagePanel_I>(panel.get());
}

void FX_AppRootPanel::add(std::size_t index, FX_AppElement& child) {
    auto* panel = dynamic_cast<FX_AppPackagePanel*>(&child);
    // Checked before the base class sees the child, so a repeated add neither enters it twice nor
    // makes it active again.
    if (panel && std::any_of(members_.begin(), members_.end(), [&](const auto& m) { return m.get() == panel; })) return;
    FX_AbsAppPanel::add(index, child);
    if (!panel) return;
    // An index past the end appends: 5 with two members becomes 2.
    const auto at = std::min(index, members_.size());
    members_.insert(members_.begin() + static_cast<std::ptrdiff_t>(at), Ref<FX_AppPackagePanel>(panel));
    active_ = panel;
}

void FX_AppRootPanel::add(zarto::app::inter::AppPackagePanel_I& panel) {
    if (auto* p = dynamic_cast<FX_AppPackagePanel*>(&panel)) add(*p);
}

void FX_AppRootPanel::activatePackage(zarto::app::inter::AppPackagePanel_I& panel) {
    auto it = std::find_if(members_.begin(), members_.end(), [&](const auto& m) { return m.get() == &panel; });
    if (it == members_.end()) return;
    // A swap, unlike the rotation used for book panels: activating C in A, B, C gives C, B, A.
    std::iter_swap(members_.begin(), it);
    active_ = members_.front().get();
}

void FX_AppRootPanel::remove(zarto::app::inter::AppPackagePanel_I& panel) {
    if (auto* p = dynamic_cast<FX_AppPackagePanel*>(&panel)) remove(static_cast<zarto::app::core::AbsAppElement&>(*p));
}

// Only package panels are in members_; any other child is just handed to the base class.
void FX_AppRootPanel::remove(zarto::app::core::AbsAppElement& child) {
    auto it = std::find_if(members_.begin(), members_.end(), [&](const auto& m) { return m.get() == &child; });
    if (it == members_.end()) {
        FX_AbsAppPanel::remove(child);
        return;
    }
    // Held until the end: the member list and the child list let go of it here.
    Ref<FX_AppPackagePanel> gone = *it;
    members_.erase(it);
    FX_AbsAppPanel::remove(child);
    // Compared while gone still holds the panel. With A, B and A active, removing A makes B
    // active; removing the last one leaves null.
    if (active_ == gone.get()) active_ = members_.empty() ? nullptr : members_.front().get();
    // Happens even when the removed panel was not the active one, so the centre must be filled
    // again afterwards, for instance through hookToMainWinGridPane.
    if (auto* window = mainWindow()) window->setCenterPane(nullptr);
}

std::vector<FX_AppPackagePanel*> FX_AppRootPanel::packPanelList() const {
    std::vector<FX_AppPackagePanel*> list;
    list.reserve(members_.size());
    for (const auto& m : members_) list.push_back(m.get());
    return list;
}

std::vector<zarto::app::inter::AppPackagePanel_I*> FX_AppRootPanel::packagePanels() const {
    std::vector<zarto::app::inter::AppPackagePanel_I*> list;
    list.reserve(members_.size());
    for (const auto& m : members_) list.push_back(m.get());
    return list;
}

// The answer follows the member order, which activatePackage changes: right after an activation
// the active package is asked first. Null means that no manager reports changes.
FX_AppPackagePanel* FX_AppRootPanel::firstNeedToSavePanel() const {
    for (const auto& m : members_)
        if (auto* manager = m->opMan(); manager && manager->isModified()) return m.get();
    return nullptr;
}

zarto::sys::actions::PackageBuilder* FX_AppRootPanel::firstNeedToSaveBuilder() const {
    auto* panel = firstNeedToSavePanel();
    return panel ? panel->builder() : nullptr;
}

zarto::app::inter::AppBookPanel_I* FX_AppRootPanel::activeBookPanel() const {
    return active_ ? active_->activeBookPanel() : nullptr;
}

// The panel has no widget of its own, so the result can change with each setCenterPane and should
// not be stored.
QWidget* FX_AppRootPanel::fxNode() const {
    auto* window = mainWindow();
    return window ? window->centerPane() : nullptr;
}

// Comes from the boundary set in the constructor, with 0.0 as the answer when there is none; h
// works alike.
double FX_AppRootPanel::w() const {
    auto* b = boundary();
    return b ? b->w() : 0.0;
}

double FX_AppRootPanel::h() const {
    auto* b = boundary();
    return b ? b->h() : 0.0;
}

}  // namespace zartofx::app::core

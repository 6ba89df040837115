#pragma once
// The one container of the open packages: one package panel per package,
// one of them active, in an order that activation changes (the activated
// panel swaps places with the first). It holds the application's one
// clipboard and answers the size of the main window's centre pane.
#include <memory>
#include <vector>

#include "zarto/app/inter/AppRootPanel_I.h"
#include "zartofx/app/core/FX_AppContainer.h"
#include "zartofx/app/core/FX_AppPackagePanel.h"

namespace zartofx::app::core {

class FX_AppMainWindow;

class FX_AppRootPanel : public FX_AbsAppPanel, public zarto::app::inter::AppRootPanel_I {
public:
    // The window is the panel's parent; the caller adds the panel to it.
    explicit FX_AppRootPanel(FX_AppMainWindow* window = nullptr);
    ~FX_AppRootPanel() override;

    // A package panel for the builder's package, with the main window as the
    // book panels' owner; not yet a member.
    zarto::app::inter::KeptPanel<zarto::app::inter::AppPackagePanel_I> newPackagePanel(
        zarto::sys::actions::PackageBuilder& builder) override;

    // A package panel joins at the end (or at the index) and becomes active;
    // other elements are plain children.
    void add(std::size_t index, FX_AppElement& child) override;
    using FX_AbsAppComposite::add;
    void add(zarto::app::inter::AppPackagePanel_I& panel) override;
    void add(FX_AppPackagePanel& panel) { add(static_cast<FX_AppElement&>(panel)); }
    // Active, and swapped with the panel at index 0.
    void activatePackage(zarto::app::inter::AppPackagePanel_I& panel) override;
    // Takes the panel out (the first one left becomes active if it was the
    // active one) and empties the window's centre.
    void remove(zarto::app::inter::AppPackagePanel_I& panel) override;
    void remove(zarto::app::core::AbsAppElement& child) override;
    void remove(FX_AppPackagePanel& panel) { remove(static_cast<zarto::app::core::AbsAppElement&>(panel)); }

    FX_AppPackagePanel* activePackPanel() const override { return active_; }
    // The package panels in member order.
    std::vector<FX_AppPackagePanel*> packPanelList() const;
    std::vector<zarto::app::inter::AppPackagePanel_I*> packagePanels() const override;
    int32_t packagePanelCount() const override { return static_cast<int32_t>(members_.size()); }
    // The first package panel in member order whose undo stack reports changes.
    FX_AppPackagePanel* firstNeedToSavePanel() const;
    zarto::sys::actions::PackageBuilder* firstNeedToSaveBuilder() const override;

    zarto::sys::central::AbsClipboard* clipboard() const override { return clipboard_.get(); }
    zarto::app::core::BookAdapter* activeAdapter() const override { return FX_AppContainer::activeAdapter(); }
    zarto::app::inter::AppBookPanel_I* activeBookPanel() const override;
    zarto::doc::core::CoreBook* activeBook() const override { return FX_AppContainer::activeBook(); }
    zarto::app::inter::AppRootPanel_I* rootPanel() const override { return const_cast<FX_AppRootPanel*>(this); }
    zarto::app::inter::AppMainWindow_I* win() const override { return FX_AbsAppPanel::win(); }

    // The main window's centre pane, and its size.
    QWidget* fxNode() const override;
    double w() const;
    double h() const;

    std::string_view shortName() const override { return "FX_RootPanel"; }
    std::string_view tinyName() const override { return "FX_RootPanel"; }

private:
    FX_AppMainWindow* mainWindow() const;

    std::vector<zarto::doc::core::Ref<FX_AppPackagePanel>> members_;
    FX_AppPackagePanel* active_ = nullptr;
    std::unique_ptr<zarto::sys::central::AbsClipboard> clipboard_;
};

}  // namespace zartofx::app::core

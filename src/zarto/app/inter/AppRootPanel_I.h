#pragma once
// The root panel as the core sees it: it holds the open package panels in
// the order they were added, one active, and the application's one
// clipboard. Members past the first two answer neutral values here.
#include <cstdint>
#include <vector>

#include "zarto/Forward.h"
#include "zarto/app/inter/KeptPanel.h"

namespace zarto::app::inter {

class AppRootPanel_I {
public:
    virtual ~AppRootPanel_I() = default;

    virtual zarto::sys::central::AbsClipboard* clipboard() const = 0;
    // The number of open package panels.
    virtual int32_t packagePanelCount() const = 0;
    // The active adapter of the active book panel of the active package
    // panel; none with no package open.
    virtual app::core::BookAdapter* activeAdapter() const { return nullptr; }

    // The main window that holds the root panel.
    virtual AppMainWindow_I* win() const { return nullptr; }
    // The open package panels in their order: each joins at the end, and an
    // activated one swaps places with the first.
    virtual std::vector<AppPackagePanel_I*> packagePanels() const { return {}; }
    virtual AppPackagePanel_I* activePackPanel() const { return nullptr; }
    // The active book panel of the active package panel; none without.
    virtual AppBookPanel_I* activeBookPanel() const { return nullptr; }
    // The book of the active adapter; none with no package open.
    virtual doc::core::CoreBook* activeBook() const { return nullptr; }
    // A package panel for the builder's package, one book panel (a tab) per
    // book in book order; not yet added.
    virtual KeptPanel<AppPackagePanel_I> newPackagePanel(sys::actions::PackageBuilder& builder) { return {}; }
    // Appends a package panel; `activatePackage` makes it the active one.
    virtual void add(AppPackagePanel_I& panel) {}
    virtual void activatePackage(AppPackagePanel_I& panel) {}
    // Takes the package panel out and clears the window's centre; when it was
    // the active one, the first panel left (if any) becomes active.
    virtual void remove(AppPackagePanel_I& panel) {}
    // The builder of the first open package with unsaved changes, or none.
    virtual sys::actions::PackageBuilder* firstNeedToSaveBuilder() const { return nullptr; }
};

}  // namespace zarto::app::inter

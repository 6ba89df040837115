#pragma once
// The package panel as the core sees it: the tab pane of one open package,
// which holds the package's builder and undo stack for the panel's whole
// life, and one book panel per book. It keeps its book panels in a list in
// which the active one stands first; the tabs keep their own order.
// Members past the first answer neutral values here.
#include <cstdint>
#include <vector>

#include "zarto/Forward.h"
#include "zarto/app/inter/KeptPanel.h"

namespace zarto::app::inter {

class AppPackagePanel_I {
public:
    virtual ~AppPackagePanel_I() = default;

    // The package's operations manager.
    virtual zarto::op::core::OperationsManager* opMan() const = 0;
    // The builder that holds the package and its file.
    virtual sys::actions::PackageBuilder* builder() const { return nullptr; }

    // The book panels, the active one first (the most recently active next).
    virtual std::vector<AppBookPanel_I*> bookPanels() const { return {}; }
    // The book panels in the order of their tabs.
    virtual std::vector<AppBookPanel_I*> tabs() const { return {}; }
    virtual AppBookPanel_I* activeBookPanel() const { return nullptr; }
    // Makes the panel active: it moves to the front of the list, the tabs stay.
    virtual void activateBookPanel(AppBookPanel_I& panel) {}
    // Puts the panel into the list at `listIndex` and its tab at `tabIndex`.
    virtual void insertBookPanel(AppBookPanel_I& panel, int32_t listIndex, int32_t tabIndex) {}
    // Takes the panel out of the list and its tab out of the tabs.
    virtual void removeBookPanel(AppBookPanel_I& panel) {}
    virtual void selectBookPanelTab(AppBookPanel_I& panel) {}
    // Shows the active book panel in the window's centre: the tabs with two
    // or more books, else the book panel alone.
    virtual void hookToMainWinGridPane(AppMainWindow_I* window) {}
    // Repaints the panel's tab later on the toolkit's thread.
    virtual void forcePaintTab(AppBookPanel_I& panel) {}
    // Forward to the active book panel.
    virtual void takeFocus22() {}
    virtual void loseFocus22() {}
    // A book panel with its six view adapters for the book, shown in the
    // book's view mode; the book is in no package yet.
    virtual KeptPanel<AppBookPanel_I> newBookPanelFor(doc::core::Ref<doc::core::CoreBook> book) { return {}; }
};

}  // namespace zarto::app::inter

#pragma once
// One open package: its builder and undo stack for the panel's whole life,
// and a tab pane with one tab per book. The book panels stand in a list in
// which the active one is first (the most recently active next); the tabs
// keep their own order. A tab the user chooses becomes a book activation
// in the core; the core's own selection of a tab does not.
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "zarto/app/inter/AppPackagePanel_I.h"
#include "zarto/doc/core/geom/RectDouble.h"
#include "zartofx/app/core/FX_AppContainer.h"
#include "zartofx/app/core/FxOwned.h"

#include <QTabWidget>

namespace zarto::app::inter {
class AppMainWindow_I;
}

namespace zartofx::app::core {

class FX_AppPackagePanel : public FX_AppContainer, public zarto::app::inter::AppPackagePanel_I {
public:
    // Makes a book panel (an element that is also a book panel) for a book
    // of a package; the toolkit's book panel unless a test sets another
    // (none puts the toolkit's back).
    using BookPanelMaker = std::function<zarto::doc::core::Ref<FX_AppElement>(
        zarto::app::inter::AppMainWindow_I* owner, zarto::doc::core::Ref<zarto::doc::core::CoreBook> book)>;
    static void bookPanelMaker(BookPanelMaker maker);

    explicit FX_AppPackagePanel(zarto::doc::core::Ref<zarto::sys::actions::PackageBuilder> builder);
    ~FX_AppPackagePanel() override;

    // The panel for the builder's package with one book panel per book, in
    // book order; the last one is active. Not yet added to the root panel.
    static zarto::doc::core::Ref<FX_AppPackagePanel> newPackagePanel(
        zarto::doc::core::Ref<zarto::sys::actions::PackageBuilder> builder, zarto::app::inter::AppMainWindow_I* owner);

    // The core's view of the panel.
    zarto::op::core::OperationsManager* opMan() const override { return manager_.get(); }
    zarto::sys::actions::PackageBuilder* builder() const override { return builder_.get(); }
    std::vector<zarto::app::inter::AppBookPanel_I*> bookPanels() const override;
    std::vector<zarto::app::inter::AppBookPanel_I*> tabs() const override;
    zarto::app::inter::AppBookPanel_I* activeBookPanel() const override { return active_; }
    void activateBookPanel(zarto::app::inter::AppBookPanel_I& panel) override;
    // The panel becomes a child (and the active book panel) and its tab goes
    // to the tab index; an index past the end appends.
    void insertBookPanel(zarto::app::inter::AppBookPanel_I& panel, int32_t listIndex, int32_t tabIndex) override;
    void removeBookPanel(zarto::app::inter::AppBookPanel_I& panel) override;
    void selectBookPanelTab(zarto::app::inter::AppBookPanel_I& panel) override;
    void hookToMainWinGridPane(zarto::app::inter::AppMainWindow_I* window) override;
    // Repaints and paints the active book panel of that later moment on the
    // toolkit's thread; nothing when the panel is gone by then.
    void forcePaintTab(zarto::app::inter::AppBookPanel_I& panel) override;
    void takeFocus22() override;
    void loseFocus22() override;
    zarto::app::inter::KeptPanel<zarto::app::inter::AppBookPanel_I> newBookPanelFor(
        zarto::doc::core::Ref<zarto::doc::core::CoreBook> book) override;

    // The index of the tab page in the tab pane; -99 when it holds no such tab.
    int getTabIndex(const QWidget* tab) const;
    // The tab page of a book panel; none for a panel that is not here.
    QWidget* tabOf(const zarto::app::inter::AppBookPanel_I& panel) const;
    // The reaction to a change of the selected tab.
    void stateChanged();

    zarto::doc::core::CorePackage* pack() const override;
    zarto::app::inter::AppPackagePanel_I* packPanel() const override { return const_cast<FX_AppPackagePanel*>(this); }
    // The tab pane.
    QWidget* fxNode() const override;
    QTabWidget* tabPane() const { return tabPane_.get(); }
    // (0, 0) to the tab pane's width and height.
    zarto::doc::core::Ref<zarto::doc::core::RectDouble> rect() const;
    // The book panels refresh, then each tab shows its book's current name.
    void updateUI() override;

    void printMid(zarto::sys::util::TabbedStream& s) const override;
    std::string_view shortName() const override;
    std::string_view tinyName() const override { return "FX_AppPackagePanel"; }

private:
    struct Book {
        zarto::doc::core::Ref<FX_AppElement> element;
        zarto::app::inter::AppBookPanel_I* panel;
        // The tab page that holds the book panel's node: the book panel's own
        // tab, or one made here for a panel without one.
        QPointer<QWidget> page;
        bool ownPage = false;
    };
    Book* find(const zarto::app::inter::AppBookPanel_I& panel);
    const Book* find(const zarto::app::inter::AppBookPanel_I& panel) const;
    QWidget* makePage(Book& book);
    // Puts the book panel's node back into its page when it was shown alone.
    void refillPage(const Book& book);
    // Takes the book's tab out of the tab pane, so that the pane never
    // deletes what belongs to the book panel.
    void takeOut(Book& book);
    static std::string tabText(const zarto::app::inter::AppBookPanel_I& panel);

    zarto::doc::core::Ref<zarto::sys::actions::PackageBuilder> builder_;
    zarto::doc::core::Ref<zarto::op::core::OperationsManager> manager_;
    std::vector<Book> list_;                                    // the active one first
    std::vector<zarto::app::inter::AppBookPanel_I*> tabOrder_;  // as the tab pane shows them
    zarto::app::inter::AppBookPanel_I* active_ = nullptr;
    FxOwned<QTabWidget> tabPane_;
    // Set while the panel itself changes the tabs: the toolkit's reports of
    // those changes are no choice of the user.
    int changingTabs_ = 0;
    mutable std::string shortName_;
};

}  // namespace zartofx::app::core

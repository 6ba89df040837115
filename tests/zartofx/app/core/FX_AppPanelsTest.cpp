// The root and package panels in a main window of the base: packages opened
// through the facade with the fake reader, book panels as stand-ins with
// their real view adapters.
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/FakeZrtFormat.h"
#include "support/PanelFakes.h"
#include "support/TempHome.h"
#include "zarto/app/core/EventLogger.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/FileDesc.h"
#include "zarto/sys/util/TabbedStream.h"
#include "zartofx/app/core/FX_AppPackagePanel.h"
#include "zartofx/app/core/FX_AppRootPanel.h"
#include "zartofx/app/core/FxBoundary.h"
#include "zartofx/support/FxFakes.h"
#include "zartofx/support/FxWindowFakes.h"

namespace zartofx::test {
namespace {

using app::core::FX_AppPackagePanel;
using zarto::app::inter::AppBookPanel_I;
using zarto::doc::core::makeRef;
using zarto::doc::core::RectDouble;
using zarto::doc::core::Ref;

// A window with the fake reader and toolkit, stand-in book panels and a
// temporary home; packages open as books of the given page counts.
struct PanelDesk {
    // With the toolkit's own book panels, or with stand-ins.
    explicit PanelDesk(bool realBookPanels = false) {
        ensureQtApp();
        if (!realBookPanels) standIns.emplace();
        zarto::test::Desk::installFakeToolkit();
        window.stage()->show();
    }
    ~PanelDesk() { zarto::sys::central::AbsToolkitFactory::installProvider(nullptr); }
    PanelDesk(const PanelDesk&) = delete;
    PanelDesk& operator=(const PanelDesk&) = delete;

    FX_AppPackagePanel& open(const std::string& file, std::vector<int> books) {
        format.bookPages = std::move(books);
        window.userActions()->openFileAction(file);
        return *root().activePackPanel();
    }
    app::core::FX_AppRootPanel& root() const { return *window.rootPanel(); }
    static std::vector<std::string> tabTexts(const FX_AppPackagePanel& p) {
        std::vector<std::string> texts;
        for (int i = 0; i < p.tabPane()->count(); ++i) texts.push_back(p.tabPane()->tabText(i).toStdString());
        return texts;
    }
    static std::vector<std::string> bookNames(const std::vector<AppBookPanel_I*>& panels) {
        std::vector<std::string> names;
        for (auto* p : panels) names.push_back(p->book()->name());
        return names;
    }
    // Clicks the tab as the user would.
    static void clickTab(const FX_AppPackagePanel& p, int index) {
        QTabBar* bar = p.tabPane()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    zarto::test::TempHome home;
    zarto::test::FakeZrtFormat format;
    std::optional<StandInBookPanels> standIns;
    TestMainWindow window{format};
};

TEST(PackagePanels, BooksBecomeTabsInBookOrderAndOneBookIsShownWithoutTabs) {
    struct Case {
        std::vector<int> books;
        std::vector<std::string> tabs;
        bool tabPaneInCentre;
    };
    const Case cases[] = {
        {{1, 2, 3}, {"Book 1", "Book 2", "Book 3"}, true},
        {{2, 2}, {"Book 1", "Book 2"}, true},
        {{4}, {"Book 1"}, false},
    };
    for (const bool real : {false, true})
        for (const auto& c : cases) {
            PanelDesk d(real);
            auto& pack = d.open("/p/a.zrt", c.books);
            EXPECT_EQ(PanelDesk::tabTexts(pack), c.tabs);
            EXPECT_EQ(PanelDesk::bookNames(pack.tabs()), c.tabs);
            // Opening makes the first book the active one and selects its tab.
            EXPECT_EQ(pack.activeBookPanel(), pack.tabs().front());
            EXPECT_EQ(pack.tabPane()->currentIndex(), 0);
            QWidget* centre = d.window.centerNode();
            if (c.tabPaneInCentre) {
                EXPECT_EQ(centre, pack.tabPane());
            } else {
                // The book panel's own node, and no tab strip anywhere on screen.
                auto* element = dynamic_cast<app::core::FX_AppElement*>(pack.activeBookPanel());
                EXPECT_EQ(centre, element->fxNode());
                EXPECT_FALSE(pack.tabPane()->isVisible());
            }
            EXPECT_EQ(centre->parentWidget(), d.window.centerPane());
            EXPECT_FALSE(pack.tabPane()->tabsClosable());
            EXPECT_FALSE(pack.tabPane()->isMovable());
        }
}

TEST(PackagePanels, AChosenTabRunsOneActivationAndTheCoresOwnSelectionNone) {
    PanelDesk d;
    auto& pack = d.open("/p/a.zrt", {1, 1, 1});
    auto& ops = *pack.opMan();
    const int32_t before = ops.count();
    const int refreshes = d.window.refreshes;
    const auto tabs = pack.tabs();

    zarto::sys::util::AbsLogger::eventLoggerOn = true;
    testing::internal::CaptureStdout();
    PanelDesk::clickTab(pack, 1);
    const std::string recorded = testing::internal::GetCapturedStdout();
    zarto::sys::util::AbsLogger::eventLoggerOn = false;

    EXPECT_EQ(ops.count(), before + 1);
    EXPECT_EQ(pack.activeBookPanel(), tabs[1]);
    EXPECT_EQ(pack.bookPanels().front(), tabs[1]);
    EXPECT_EQ(pack.tabPane()->currentIndex(), 1);
    EXPECT_FALSE(ops.isModified());
    // The undo stack refreshes the window after the activation, and the panel once more.
    EXPECT_GE(d.window.refreshes, refreshes + 1);
    EXPECT_NE(recorded.find("Tab,Index,1,1,;"), std::string::npos) << recorded;

    // The core activates the third book: it selects the tab itself, which
    // must not come back as a second activation.
    d.window.userActions()->activateBookAction(pack, *tabs[2]);
    EXPECT_EQ(ops.count(), before + 2);
    EXPECT_EQ(pack.activeBookPanel(), tabs[2]);
    EXPECT_EQ(pack.tabPane()->currentIndex(), 2);
    // Clicking the tab already shown does nothing.
    PanelDesk::clickTab(pack, 2);
    EXPECT_EQ(ops.count(), before + 2);
}

TEST(PackagePanels, DeletingTheShownBookActivatesTheLastShownOtherOneOnly) {
    for (const bool real : {false, true}) {
        SCOPED_TRACE(real ? "toolkit book panels" : "stand-ins");
        PanelDesk d(real);
        auto& pack = d.open("/p/a.zrt", {1, 1, 1});
        const auto tabs = pack.tabs();
        PanelDesk::clickTab(pack, 2);
        auto& ops = *pack.opMan();
        const int32_t before = ops.count();
        // The toolkit would select the neighbouring tab (book 2) as the shown
        // one goes; the core shows the one active before it (book 1) instead,
        // and nothing else is activated meanwhile.
        d.window.userActions()->deleteBookAction();
        EXPECT_EQ(ops.count(), before + 1);
        EXPECT_EQ(PanelDesk::tabTexts(pack), (std::vector<std::string>{"Book 1", "Book 2"}));
        EXPECT_EQ(pack.activeBookPanel(), tabs[0]);
        EXPECT_EQ(pack.tabPane()->currentIndex(), 0);
        // Undo puts the book and its tab back in place.
        ops.undo();
        EXPECT_EQ(PanelDesk::tabTexts(pack), (std::vector<std::string>{"Book 1", "Book 2", "Book 3"}));
        EXPECT_EQ(pack.activeBookPanel(), tabs[2]);
        EXPECT_EQ(pack.tabPane()->currentIndex(), 2);
        EXPECT_EQ(d.window.centerNode(), pack.tabPane());
    }
}

TEST(PackagePanels, ABookAddedToAOneBookPackageBringsTheTabsAndUndoTakesThemAway) {
    for (const bool real : {false, true}) {
        SCOPED_TRACE(real ? "toolkit book panels" : "stand-ins");
        PanelDesk d(real);
        auto& pack = d.open("/p/a.zrt", {2});
        auto* first = dynamic_cast<app::core::FX_AppElement*>(pack.activeBookPanel());
        ASSERT_EQ(d.window.centerNode(), first->fxNode());
        d.window.userActions()->addBookAction();
        ASSERT_EQ(pack.tabPane()->count(), 2);
        EXPECT_EQ(d.window.centerNode(), pack.tabPane());
        // The first book's node went back into its tab.
        EXPECT_EQ(first->fxNode()->parentWidget(), pack.tabOf(*pack.tabs()[1]));
        pack.opMan()->undo();
        EXPECT_EQ(pack.tabPane()->count(), 1);
        EXPECT_EQ(d.window.centerNode(), first->fxNode());
        EXPECT_TRUE(first->fxNode()->isVisible());
    }
}

TEST(PackagePanels, TabIndexesAreThePanesOwnAndMinus99ForAnyOtherTab) {
    PanelDesk d;
    auto& a = d.open("/p/a.zrt", {1, 1});
    auto& b = d.open("/p/b.zrt", {1, 1, 1});
    EXPECT_EQ(b.getTabIndex(b.tabOf(*b.tabs()[2])), 2);
    EXPECT_EQ(b.getTabIndex(a.tabOf(*a.tabs()[0])), -99);
    EXPECT_EQ(b.getTabIndex(nullptr), -99);
    FX_AppPackagePanel empty(nullptr);
    EXPECT_EQ(empty.getTabIndex(a.tabOf(*a.tabs()[0])), -99);
    // A pane without tabs selects none, and its listener does nothing.
    EXPECT_EQ(empty.tabPane()->currentWidget(), nullptr);
    empty.stateChanged();
}

TEST(PackagePanels, ARenamedBookShowsItsNameOnTheTabAfterTheRefresh) {
    PanelDesk d;
    auto& pack = d.open("/p/a.zrt", {1, 1});
    pack.tabs()[1]->book()->name("Cover \xC3\xA9");
    d.window.updateUI();
    EXPECT_EQ(PanelDesk::tabTexts(pack), (std::vector<std::string>{"Book 1", "Cover \xC3\xA9"}));
}

TEST(PackagePanels, AForcedPaintRunsLaterOnTheThenActivePanelAndNotAfterThePanelIsGone) {
    PanelDesk d;
    auto& pack = d.open("/p/a.zrt", {1, 1});
    auto* first = dynamic_cast<StandInBookPanel*>(pack.tabs()[0]);
    auto* second = dynamic_cast<StandInBookPanel*>(pack.tabs()[1]);
    pack.forcePaintTab(*first);
    const int paints = first->paints;
    EXPECT_EQ(first->paints, paints);
    // Another book becomes active before the task runs: that one is painted.
    PanelDesk::clickTab(pack, 1);
    const int secondPaints = second->paints;
    QApplication::processEvents();
    EXPECT_EQ(second->paints, secondPaints + 1);
    EXPECT_EQ(first->paints, paints);

    // A package panel that dies before its task runs takes the task with it.
    Ref<StandInBookPanel> kept(second);
    {
        auto gone = FX_AppPackagePanel::newPackagePanel(
            zarto::sys::actions::PackageBuilder::newPackageBuilder(
                true, zarto::sys::central::AbsToolkitFactory::newFactory(), d.format),
            &d.window);
        gone->insertBookPanel(*kept, 0, 0);
        gone->forcePaintTab(*kept);
        d.root().remove(pack);
    }
    const int keptPaints = kept->paints;
    QApplication::processEvents();
    EXPECT_EQ(kept->paints, keptPaints);
}

TEST(RootPanel, ActivationSwapsWithTheFirstAndRemovalActivatesTheFirstLeft) {
    PanelDesk d;
    auto& a = d.open("/p/a.zrt", {1});
    auto& b = d.open("/p/b.zrt", {1});
    auto& c = d.open("/p/c.zrt", {1});
    auto& root = d.root();
    using List = std::vector<FX_AppPackagePanel*>;
    // Each package joins at the end and its activation swaps it to the front.
    EXPECT_EQ(root.packPanelList(), (List{&c, &a, &b}));
    // The third becomes active at index 0; the first takes its place.
    d.window.userActions()->activatePackPanelAction(b);
    EXPECT_EQ(root.activePackPanel(), &b);
    EXPECT_EQ(root.packPanelList(), (List{&b, &a, &c}));
    // Activating the one already first changes nothing.
    root.activatePackage(b);
    EXPECT_EQ(root.packPanelList(), (List{&b, &a, &c}));
    EXPECT_EQ(d.window.centerNode(), dynamic_cast<app::core::FX_AppElement*>(b.activeBookPanel())->fxNode());
    EXPECT_EQ(d.window.activePack(), b.pack());

    // Removing the active one of three: the first left (a) is active and the centre empty.
    root.remove(b);
    EXPECT_EQ(root.packPanelList(), (List{&a, &c}));
    EXPECT_EQ(root.activePackPanel(), &a);
    EXPECT_EQ(d.window.centerNode(), nullptr);
    // Removing one that is not active leaves the active one.
    root.remove(c);
    EXPECT_EQ(root.activePackPanel(), &a);
    root.remove(a);
    EXPECT_EQ(root.activePackPanel(), nullptr);
    EXPECT_FALSE(d.window.bookOpen());
    EXPECT_EQ(d.window.activePack(), nullptr);
}

TEST(RootPanel, ClosingTheActivePackageShowsTheFirstLeft) {
    PanelDesk d;
    auto& a = d.open("/p/a.zrt", {1, 1});
    d.open("/p/b.zrt", {1});
    d.window.userActions()->closeCurrentBook();
    EXPECT_EQ(d.root().packPanelList(), (std::vector<FX_AppPackagePanel*>{&a}));
    EXPECT_EQ(d.window.centerNode(), a.tabPane());
    d.window.userActions()->closeCurrentBook();
    EXPECT_EQ(d.window.centerNode(), nullptr);
    EXPECT_FALSE(d.window.bookOpen());
}

TEST(RootPanel, TheFirstPackageWithUnsavedChangesInMemberOrderNeedsSaving) {
    PanelDesk d;
    auto& a = d.open("/p/a.zrt", {1});
    auto& b = d.open("/p/b.zrt", {1});
    EXPECT_EQ(d.root().firstNeedToSaveBuilder(), nullptr);
    d.window.userActions()->addBookAction();  // b is active: b changes
    d.root().activatePackage(a);
    EXPECT_EQ(d.root().firstNeedToSavePanel(), &b);
    EXPECT_EQ(d.root().firstNeedToSaveBuilder(), b.builder());
    b.opMan()->markSaved();
    EXPECT_EQ(d.root().firstNeedToSaveBuilder(), nullptr);
    // The clipboard until the real one: present, holding nothing.
    ASSERT_NE(d.root().clipboard(), nullptr);
    EXPECT_FALSE(d.root().clipboard()->canInputBook());
}

TEST(Boundaries, AnElementIsMeasuredFromItsNodeAndThePanelsFromTheCorner) {
    ensureQtApp();
    QWidget parentWidget;
    parentWidget.resize(500, 400);
    struct Element : app::core::FX_AppElement {
        Element() { fxObject(new QWidget); }
    } panel;
    panel.fxNode()->setParent(&parentWidget);
    panel.fxNode()->setGeometry(10, 20, 300, 40);
    app::core::FxBoundary element(&panel);
    app::core::FxAppRootPanelBoundary corner(&panel);
    struct Case {
        const char* what;
        double value, expected;
    };
    const Case cases[] = {
        {"x", element.x(), 10},
        {"y", element.y(), 20},
        {"w", element.w(), 300},
        {"h", element.h(), 40},
        {"x2", element.x2(), 310},
        {"y2", element.y2(), 60},
        {"xMid", element.xMid(), 160},
        {"yMid", element.yMid(), 40},
        {"corner x", corner.x(), 0},
        {"corner y", corner.y(), 0},
        {"corner x2", corner.x2(), 300},
        {"corner y2", corner.y2(), 40},
        {"corner xMid", corner.xMid(), 150},
        {"corner yMid", corner.yMid(), 20},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value, c.expected) << c.what;
    zarto::sys::util::TabbedStream s;
    element.printBoundary(s);
    EXPECT_EQ(s.toString(), "[" + RectDouble(10, 20, 310, 60).rectString() + "]");
    // Without an owner everything is 0.
    auto loose = element.newClone();
    EXPECT_EQ(dynamic_cast<app::core::FxBoundary&>(*loose).x2(), 0.0);
    EXPECT_NE(dynamic_cast<app::core::FxAppRootPanelBoundary*>(corner.newClone().get()), nullptr);
}

}  // namespace
}  // namespace zartofx::test

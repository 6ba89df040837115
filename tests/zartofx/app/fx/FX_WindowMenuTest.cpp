// The Window menu of a test window with packages opened through the facade.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/FakeZrtFormat.h"
#include "support/PanelFakes.h"
#include "support/TempHome.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/util/FileDesc.h"
#include "zartofx/app/act/FX_ActivatePackageManuAction.h"
#include "zartofx/app/fx/FX_WindowMenu.h"
#include "zartofx/support/FxFakes.h"
#include "zartofx/support/FxWindowFakes.h"

namespace zartofx::test {
namespace {

struct MenuDesk {
    MenuDesk() {
        ensureQtApp();
        zarto::test::Desk::installFakeToolkit();
    }
    ~MenuDesk() { zarto::sys::central::AbsToolkitFactory::installProvider(nullptr); }
    MenuDesk(const MenuDesk&) = delete;
    MenuDesk& operator=(const MenuDesk&) = delete;

    void open(const std::string& file) {
        format.bookPages = {1};
        window.userActions()->openFileAction(file);
        window.updateUI();
    }
    QMenu& menu() const { return *window.windowMenu().menu(); }
    // Each item's text and mark, in menu order.
    std::vector<std::string> shown() const {
        std::vector<std::string> items;
        for (QAction* a : menu().actions()) items.push_back(a->text().toStdString() + (a->isChecked() ? " *" : ""));
        return items;
    }

    zarto::test::TempHome home;
    zarto::test::FakeZrtFormat format;
    StandInBookPanels standIns;
    TestMainWindow window{format};
};

TEST(WindowMenu, IsEmptyWithoutPackagesAndWithoutARootPanel) {
    MenuDesk d;
    d.window.updateUI();
    EXPECT_TRUE(d.menu().actions().isEmpty());
    EXPECT_EQ(d.menu().title().toStdString(), "Window");
    EXPECT_EQ(d.window.windowMenu().fxNode(), nullptr);
    TestMainWindow bare(d.format, false);
    bare.updateUI();
    EXPECT_TRUE(bare.windowMenu().menu()->actions().isEmpty());
}

TEST(WindowMenu, ListsThePackagesInTheRootPanelsOrderWithOnlyTheActiveOneMarked) {
    MenuDesk d;
    d.open("/p/a.zrt");
    d.open("/p/b.zrt");
    // b is active and, swapped to the front, listed first.
    EXPECT_EQ(d.shown(), (std::vector<std::string>{"/p/b.zrt *", "/p/a.zrt"}));
    const auto items = d.window.windowMenu().items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->level(), 10);
    EXPECT_EQ(items[1]->level(), 11);
    EXPECT_EQ(items[0]->eventId(), 191);
    EXPECT_EQ(items[0]->fxNode(), nullptr);
    // A new package is listed under its builder's default file.
    d.window.userActions()->newPackageAction();
    d.window.updateUI();
    const std::string fresh = d.window.userActions()->packBuilder()->fileDesc().fullPath();
    EXPECT_NE(fresh.find("New Package"), std::string::npos) << fresh;
    EXPECT_EQ(d.shown().front(), fresh + " *");
}

TEST(WindowMenu, ChoosingTheMarkedItemChangesNothingAndTheOtherOneSwitches) {
    MenuDesk d;
    d.open("/p/a.zrt");
    d.open("/p/b.zrt");
    auto* b = d.window.rootPanel()->activePackPanel();
    // The click toggles the check item's own mark; the refresh sets it again
    // on the same item, as the list did not change.
    QPointer<QAction> chosen = d.menu().actions()[0];
    chosen->trigger();
    EXPECT_EQ(d.window.rootPanel()->activePackPanel(), b);
    EXPECT_EQ(d.shown(), (std::vector<std::string>{"/p/b.zrt *", "/p/a.zrt"}));
    QApplication::processEvents();
    EXPECT_EQ(d.menu().actions()[0], chosen.data());

    QPointer<QAction> other = d.menu().actions()[1];
    other->trigger();
    auto* a = d.window.rootPanel()->activePackPanel();
    EXPECT_NE(a, b);
    EXPECT_EQ(d.shown(), (std::vector<std::string>{"/p/a.zrt *", "/p/b.zrt"}));
    // The chosen item was still running its command when the menu was
    // rebuilt in the new order: it goes once the toolkit is back in its
    // loop, not before.
    EXPECT_FALSE(other.isNull());
    QApplication::processEvents();
    EXPECT_TRUE(other.isNull());
    EXPECT_EQ(d.window.centerNode(), dynamic_cast<app::core::FX_AppElement*>(a->activeBookPanel())->fxNode());

    // After a close only the package left is listed.
    d.window.userActions()->closeCurrentBook();
    d.window.updateUI();
    EXPECT_EQ(d.shown(), (std::vector<std::string>{"/p/b.zrt *"}));
    QApplication::processEvents();
}

}  // namespace
}  // namespace zartofx::test

namespace zartofx::test {
namespace {

TEST(WindowMenu, AnItemOfAPackageClosedBeforeTheNextRebuildBringsNothingBack) {
    MenuDesk d;
    d.open("/p/a.zrt");
    d.open("/p/b.zrt");
    QAction* b = d.menu().actions()[0];
    // Closed by a way that has not refreshed the window yet.
    d.window.userActions()->closeCurrentBook();
    auto* left = d.window.rootPanel()->activePackPanel();
    ASSERT_NE(left, nullptr);
    b->trigger();
    EXPECT_EQ(d.window.rootPanel()->packagePanelCount(), 1);
    EXPECT_EQ(d.window.rootPanel()->activePackPanel(), left);
    EXPECT_EQ(d.shown(), (std::vector<std::string>{"/p/a.zrt *"}));
    QApplication::processEvents();
}

}  // namespace
}  // namespace zartofx::test

namespace zartofx::test {
namespace {

// A refresh that finds the packages and their names as listed keeps the
// items and only moves the mark; any change to the list or a name shows.
TEST(WindowMenu, KeepsItsItemsUntilThePackagesOrTheirNamesChange) {
    MenuDesk d;
    d.open("/p/a.zrt");
    d.open("/p/b.zrt");
    auto* ua = d.window.userActions();
    const QList<QAction*> first = d.menu().actions();
    d.window.updateUI();
    EXPECT_EQ(d.menu().actions(), first);

    // Another book in the active package: the same packages, the same items.
    ua->addBookAction();
    d.window.updateUI();
    EXPECT_EQ(d.menu().actions(), first);
    EXPECT_EQ(d.shown(), (std::vector<std::string>{"/p/b.zrt *", "/p/a.zrt"}));

    // Saved under another name: the item shows the new one.
    const zarto::sys::util::FileDesc renamed(d.home.path().string(), "renamed", "zrt");
    ASSERT_TRUE(ua->packBuilder()->saveToFileZip(renamed));
    d.window.updateUI();
    EXPECT_EQ(d.shown(), (std::vector<std::string>{renamed.fullPath() + " *", "/p/a.zrt"}));

    // A package opened (swapped to the front) and one closed.
    d.open("/p/c.zrt");
    EXPECT_EQ(d.shown(), (std::vector<std::string>{"/p/c.zrt *", "/p/a.zrt", renamed.fullPath()}));
    ua->closeCurrentBook();
    d.window.updateUI();
    EXPECT_EQ(d.shown().size(), 2u);
    EXPECT_EQ(d.shown().front().back(), '*');
    QApplication::processEvents();
}

}  // namespace
}  // namespace zartofx::test

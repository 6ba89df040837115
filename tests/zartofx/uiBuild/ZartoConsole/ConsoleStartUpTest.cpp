// The console as the start routine makes it: beside the main window at its
// stored place, refreshed with the window, its place written back at exit.
#include <QWidget>
#include <string>

#include <gtest/gtest.h>

#include "support/TempHome.h"
#include "zarto/io/settings/ZartoSettings.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zartofx/support/FxFakes.h"
#include "zartofx/uiBuild/BrisVale/FX_ZartoFX.h"
#include "zartofx/uiBuild/BrisVale/StoredSettings.h"
#include "zartofx/uiBuild/BrisVale/ZartoFX.h"
#include "zartofx/uiBuild/ZartoConsole/ZartoConsoleFX2.h"

namespace zartofx::uiBuild::ZartoConsole {
namespace {

class ConsoleStartUpTest : public zarto::test::TempHomeTest {
protected:
    void SetUp() override { test::ensureQtApp(); }
    void TearDown() override {
        if (app.mainWindow())
            app.mainWindow()->stopCaretThread();
        else
            delete top;
    }
    ZartoConsoleFX2& console() const { return *app.mainWindow()->console(); }

    QWidget* const top = new QWidget;  // the window takes it over
    BrisVale::ZartoFX app;
};

TEST_F(ConsoleStartUpTest, AFirstRunShowsTheConsoleAtItsDefaultPlace) {
    app.start(top);
    ASSERT_NE(app.mainWindow()->console(), nullptr);
    QWidget* w = console().window();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->pos(), QPoint(1450, 480));
    EXPECT_EQ(w->size(), QSize(1210, 539));
    EXPECT_EQ(w->windowTitle().toStdString(), "Brisvale Console");
    EXPECT_EQ(&zarto::sys::util::AbsLogger::userLogger(), &console().logger());
}

// Value by value: 300.7 gives 300; 0 and less, not a number, the
// infinities and what lies beyond a screen's int give their defaults.
TEST_F(ConsoleStartUpTest, StoredPlacesAreTruncatedAndBadOnesGiveTheDefaults) {
    struct Row {
        const char *x, *y;
        QPoint expected;
    };
    for (const Row& r :
         {Row{"300.7", "120.2", {300, 120}}, Row{"0.0", "-4.0", {1450, 480}}, Row{"-1.0", "250.0", {1450, 250}},
          Row{"NaN", "77.9", {1450, 77}}, Row{"612.9", "Infinity", {612, 480}}, Row{"-Infinity", "3.0E9", {1450, 480}},
          Row{"3.0E9", "612.9", {1450, 612}}, Row{"NaN", "NaN", {1450, 480}}}) {
        zarto::test::TempHome fresh;
        test::StoredSettings stored;
        stored.consoleX = r.x;
        stored.consoleY = r.y;
        stored.write();
        BrisVale::ZartoFX run;
        run.start(new QWidget);
        EXPECT_EQ(run.mainWindow()->console()->window()->pos(), r.expected) << r.x << " " << r.y;
        EXPECT_EQ(run.mainWindow()->console()->window()->size(), QSize(1210, 539));
        run.mainWindow()->stopCaretThread();
    }
}

// Moved and then closed with its close box: exit still writes where it was.
TEST_F(ConsoleStartUpTest, ExitWritesTheConsolesLastPlace) {
    app.start(top);
    console().window()->move(333, 222);
    console().window()->close();
    app.mainWindow()->exitApp();
    zarto::io::settings::ZartoSettings back;
    back.read();
    EXPECT_EQ(back.consoleX, 333.0);
    EXPECT_EQ(back.consoleY, 222.0);
}

}  // namespace
}  // namespace zartofx::uiBuild::ZartoConsole

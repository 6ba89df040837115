// A package of two books in a window of the main window base, on a real X
// server: run under `xvfb-run -a` with QT_QPA_PLATFORM=xcb; skipped
// offscreen. The screen shows the tabs, the grey around the pages, white
// pages with their shadows and both scroll bars; a drag of the horizontal
// bar moves the pages and one undo brings them back. With ZARTO_WINDOW_SHOT
// set to a file name the screen's picture of the window is saved there.
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTest>
#include <cstdlib>

#include <gtest/gtest.h>

#include "support/FakeZrtFormat.h"
#include "support/TempHome.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/op/core/OperationsManager.h"
#include "zartofx/app/act/FX_AppScrollBar.h"
#include "zartofx/app/core/FX_AppBookPanel.h"
#include "zartofx/support/FxFakes.h"
#include "zartofx/support/FxWindowFakes.h"
#include "zartofx/sys/fx/ZrtFxFactory.h"

namespace zartofx::test {
namespace {

int count(const QImage& image, const QRect& area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) == colour;
    return n;
}

QPoint sliderCentre(QScrollBar& bar) {
    QStyleOptionSlider opt;
    opt.initFrom(&bar);
    opt.orientation = bar.orientation();
    opt.minimum = bar.minimum();
    opt.maximum = bar.maximum();
    opt.sliderPosition = bar.sliderPosition();
    opt.sliderValue = bar.value();
    opt.singleStep = bar.singleStep();
    opt.pageStep = bar.pageStep();
    opt.subControls = QStyle::SC_All;
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, &bar).center();
}

void send(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), QPointF(w.mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

TEST(XvfbWindow, TwoBooksShowTabsPagesAndBarsAndADragOfTheBarIsOneUndoStep) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server (xvfb-run)";
    zarto::test::TempHome home;
    zarto::test::FakeZrtFormat format;
    sys::fx::ZrtFxFactory::install();
    format.bookPages = {2, 3};
    TestMainWindow window(format);
    window.stage()->setWindowTitle("Brisvale window check");
    window.stage()->resize(900, 700);
    window.stage()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.stage()));
    window.userActions()->openFileAction("/p/two books.zrt");
    window.updateUI();
    QTest::qWait(200);
    // Two pages side by side at zoom 1: wider and taller than the canvas.
    window.userActions()->twoPageModeAction();
    window.userActions()->zoomAction(1.0);
    window.updateUI();
    QTest::qWait(300);

    auto* pack = window.rootPanel()->activePackPanel();
    ASSERT_NE(pack, nullptr);
    auto* book = dynamic_cast<app::core::FX_AppBookPanel*>(pack->activeBookPanel());
    ASSERT_NE(book, nullptr);
    QScrollBar& xBar = *book->scrollBarX()->scrollBar();
    QScrollBar& yBar = *book->scrollBarY()->scrollBar();
    EXPECT_TRUE(pack->tabPane()->tabBar()->isVisible());
    EXPECT_EQ(pack->tabPane()->tabText(0).toStdString(), "Book 1");
    EXPECT_EQ(pack->tabPane()->tabText(1).toStdString(), "Book 2");
    EXPECT_TRUE(xBar.isVisible() && xBar.isEnabled());
    EXPECT_TRUE(yBar.isVisible() && yBar.isEnabled());

    const QImage shot =
        window.stage()->screen()->grabWindow(window.stage()->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    if (const char* file = std::getenv("ZARTO_WINDOW_SHOT")) shot.save(QString::fromUtf8(file));
    // What the screen shows of the canvas: white paper, the light grey gap
    // around and between the pages and the pages' darker shadow bands.
    const QPoint at = book->canvas()->mapTo(window.stage(), QPoint(0, 0));
    const QRect canvasArea(at, book->canvas()->size());
    ASSERT_TRUE(shot.rect().contains(canvasArea));
    EXPECT_GT(count(shot, canvasArea, qRgb(220, 220, 220)), 5 * canvasArea.height());
    EXPECT_GT(count(shot, canvasArea, qRgb(255, 255, 255)), canvasArea.width() * canvasArea.height() / 4);
    EXPECT_GT(count(shot, canvasArea, qRgb(160, 160, 160)), 2 * canvasArea.height());
    // The tab strip is on screen above the canvas.
    const QRect strip(pack->tabPane()->tabBar()->mapTo(window.stage(), QPoint(0, 0)),
                      pack->tabPane()->tabBar()->size());
    EXPECT_LT(strip.bottom(), canvasArea.top());

    // Drag the horizontal bar's slider 60 pixels to the right.
    const QImage before = book->canvas()->backingImage().copy();
    const double scrollBefore = book->activeAdapter()->adapterBoundary().scrollX;
    auto* undo = pack->opMan();
    const int32_t steps = undo->count();
    QPoint p = sliderCentre(xBar);
    send(xBar, QEvent::MouseButtonPress, p, Qt::LeftButton);
    for (int i = 0; i < 6; ++i) {
        p += QPoint(10, 0);
        send(xBar, QEvent::MouseMove, p, Qt::LeftButton);
    }
    send(xBar, QEvent::MouseButtonRelease, p, Qt::NoButton);
    QTest::qWait(100);
    EXPECT_GT(book->activeAdapter()->adapterBoundary().scrollX, scrollBefore);
    EXPECT_NE(book->canvas()->backingImage(), before);
    EXPECT_EQ(undo->count(), steps + 1);

    window.userActions()->undoAction();
    QTest::qWait(100);
    EXPECT_EQ(book->activeAdapter()->adapterBoundary().scrollX, scrollBefore);
    EXPECT_EQ(xBar.value(), static_cast<int>(scrollBefore + 0.5));
    EXPECT_EQ(book->canvas()->backingImage(), before);

    zarto::sys::central::AbsToolkitFactory::installProvider(nullptr);
    zarto::sys::central::AbsToolkitFactory::installRunLater(nullptr);
}

}  // namespace
}  // namespace zartofx::test

// Selections painted by a real book panel in a window on an X server: run
// under `xvfb-run -a` with QT_QPA_PLATFORM=xcb; skipped offscreen. A marquee
// of a rectangle, a path and an image over two pages shows its members'
// handles and the frame around them, and a selected page its highlighted
// frame; what the X server shows of the canvas is the canvas's backing image
// (painted off the screen) pixel for pixel. With ZARTO_SHOT_DIR set the
// pictures are saved there as 39-handles.png and 39-page.png, the backing
// images beside them as 39-handles-offscreen.png and 39-page-offscreen.png.
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <cstdlib>

#include <gtest/gtest.h>

#include "support/FakeZrtFormat.h"
#include "support/TempHome.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/PathSegment.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/tool/sel/Marquee.h"
#include "zarto/tool/sel/PageSelection.h"
#include "zarto/tool/tip/Tool.h"
#include "zartofx/app/core/FX_AppBookPanel.h"
#include "zartofx/support/FxFakes.h"
#include "zartofx/support/FxWindowFakes.h"
#include "zartofx/sys/fx/FX_ZrtCanvas.h"
#include "zartofx/sys/fx/ZrtFxFactory.h"
#include "zartofx/sys/fx/ZrtFxImage.h"

namespace zartofx::test {
namespace {

using namespace zarto::doc::core;

int count(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
}

int differing(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// What the X server shows of the canvas and what the panel painted into its
// backing image, after the panel repainted whole; saved under `name`.
struct Pictures {
    QImage shown, painted;
};

Pictures picture(TestMainWindow& window, app::core::FX_AppBookPanel& book, const char* name) {
    book.repaint();
    book.paintCanvas_FX();
    book.canvas()->update();
    QTest::qWait(300);
    const QImage whole =
        window.stage()->screen()->grabWindow(window.stage()->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint at = book.canvas()->mapTo(window.stage(), QPoint(0, 0));
    Pictures p{whole.copy(QRect(at, book.canvas()->size())),
               book.canvas()->backingImage().convertToFormat(QImage::Format_RGB32)};
    if (const char* dir = std::getenv("ZARTO_SHOT_DIR")) {
        p.shown.save(QString::fromUtf8(dir) + "/" + name + ".png");
        p.painted.save(QString::fromUtf8(dir) + "/" + name + "-offscreen.png");
    }
    return p;
}

TEST(XvfbSelection, AMarqueeOverTwoPagesAndASelectedPageShowAsPainted) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server (xvfb-run)";
    zarto::test::TempHome home;
    zarto::test::FakeZrtFormat format;
    sys::fx::ZrtFxFactory::install();
    format.bookPages = {2};
    TestMainWindow window(format);
    window.stage()->setWindowTitle("Brisvale selection check");
    window.stage()->resize(1100, 700);
    window.stage()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.stage()));
    window.userActions()->openFileAction("/p/selection.zrt");
    window.userActions()->twoPageModeAction();
    window.userActions()->zoomAction(0.75);
    window.updateUI();
    QTest::qWait(300);

    auto* pack = window.rootPanel()->activePackPanel();
    ASSERT_NE(pack, nullptr);
    auto* book = dynamic_cast<app::core::FX_AppBookPanel*>(pack->activeBookPanel());
    ASSERT_NE(book, nullptr);
    zarto::tool::tip::Tool& tool = *book->activeAdapter()->tool();
    CoreBook& model = *book->book();
    ASSERT_EQ(model.pageCount(), 2);

    // The parts, made by the model: a rectangle and a path on the first
    // page, an image on the second.
    auto rect = RectPart::brandNew(60, 80, 260, 200);
    rect->graphStyle(GraphStyle::defaultStyle());
    model.pageFrameAt(0).add(rect);
    auto path = Path::brandNew();
    path->graphStyle(GraphStyle::defaultStyle());
    path->startNewSubpath();
    path->appendSegment(makeRef<MoveSegment>(100, 300));
    path->appendSegment(makeRef<LineSegment>(300, 260));
    path->appendSegment(makeRef<LineSegment>(380, 420));
    path->appendSegment(makeRef<LineSegment>(160, 460));
    model.pageFrameAt(0).add(path);
    QImage picture0(80, 60, QImage::Format_ARGB32);
    picture0.fill(qRgb(250, 180, 40));
    auto image = CoreImage::brandNew(makeRef<sys::fx::ZrtFxImage>(picture0), 120, 140, 200, 150);
    model.pageFrameAt(1).add(image);

    auto marquee = makeRef<zarto::tool::sel::Marquee>();
    marquee->ownTool(&tool);
    marquee->init();
    for (Part* p : std::initializer_list<Part*>{rect.get(), path.get(), image.get()}) marquee->addPart(p);
    tool.push(*marquee);
    const Pictures handles = picture(window, *book, "39-handles");
    ASSERT_EQ(handles.shown.size(), handles.painted.size());
    EXPECT_EQ(differing(handles.shown, handles.painted), 0);
    // The active rectangle's handles, the others', the frame's and the path's points.
    EXPECT_GT(count(handles.shown, qRgb(255, 0, 255)), 9 * 30);
    EXPECT_GT(count(handles.shown, qRgb(0, 0, 255)), 18 * 30);
    EXPECT_GT(count(handles.shown, qRgb(0, 255, 0)), 9 * 60);
    EXPECT_GT(count(handles.shown, qRgb(160, 32, 240)), 4 * 30);

    tool.pop();
    auto selected = makeRef<zarto::tool::sel::PageSelection>(&model.pageFrameAt(1));
    tool.push(*selected);
    const Pictures page = picture(window, *book, "39-page");
    ASSERT_EQ(page.shown.size(), page.painted.size());
    EXPECT_EQ(differing(page.shown, page.painted), 0);
    EXPECT_GT(count(page.shown, qRgb(192, 240, 240)), 1000);
    EXPECT_EQ(count(page.shown, qRgb(255, 0, 255)), 0);
    if (std::getenv("ZARTO_SHOT_DIR")) QTest::qWait(3000);

    tool.pop();
    zarto::sys::central::AbsToolkitFactory::installProvider(nullptr);
    zarto::sys::central::AbsToolkitFactory::installRunLater(nullptr);
}

}  // namespace
}  // namespace zartofx::test

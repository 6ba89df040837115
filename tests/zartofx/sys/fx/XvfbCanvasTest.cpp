// The canvas in a real window: run under `xvfb-run -a` with
// QT_QPA_PLATFORM=xcb; skipped offscreen. What the X server shows of the
// window must be the backing image pixel for pixel. With ZARTO_SHOT_DIR set
// both pictures are saved there and the window stays up three seconds.
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zartofx/sys/fx/FX_FontManager.h"
#include "zartofx/sys/fx/FX_GraphicContext.h"
#include "zartofx/sys/fx/FX_ZrtCanvas.h"
#include "zartofx/sys/fx/FxTestToken.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zartofx::sys::fx::FX_GraphicContext;
using zartofx::sys::fx::FX_ZrtCanvas;

namespace {

// A page with shapes, a path and a line of text.
void paintPage(FX_GraphicContext& gc, const QRect& area) {
    const RectDouble everywhere(area.x(), area.y(), area.x() + area.width(), area.y() + area.height());
    gc.pushClip("FX_AppBookPanel", everywhere);
    gc.fillRectDisp(everywhere, ZrtColor(210, 210, 210, 255));
    gc.fillRect(RectDouble(20, 20, 300, 220), ZrtColor(255, 255, 255, 255));
    auto rect = RectPart::brandNew(40, 40, 140, 100);
    rect->graphStyle(GraphStyle::defaultStyle());
    rect->paint(gc, everywhere);
    auto oval = EllipsePart::brandNew(160, 40, 280, 110);
    oval->graphStyle(GraphStyle::defaultStyle());
    oval->paint(gc, everywhere);
    gc.startNewPath();
    gc.moveTo(40, 200);
    gc.quadTo(90, 120, 140, 200);
    gc.curveTo(170, 120, 230, 230, 280, 150);
    gc.lineTo(280, 200);
    gc.closePath();
    gc.printPath(ZrtColor(120, 160, 255, 255), ZrtColor(0, 0, 128, 255), 1.0, 1.5, 1.5);
    auto token = makeRef<zartofx::test::GlyphToken>(u"Brisvale", "Tinos", 18.0);
    // Laid out at its natural width, as the text model would.
    const double w = zartofx::sys::fx::FX_FontManager::widthMetrics("Tinos", u"Brisvale", 18.0);
    gc.drawString(u"Brisvale", RectDouble(40, 110, 40 + w, 135), *token, ZrtColor(0, 0, 0, 255), 130);
    gc.popClip();
}

TEST(XvfbCanvas, TheWindowShowsTheBackingImage) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server (xvfb-run)";
    FX_ZrtCanvas canvas([] { return nullptr; });
    canvas.setPainter(paintPage);
    canvas.setWindowTitle("Brisvale canvas check");
    canvas.resize(320, 240);
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    QTest::qWait(200);
    const QImage shown = canvas.screen()->grabWindow(canvas.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage painted = canvas.backingImage().convertToFormat(QImage::Format_RGB32);
    if (const char* dir = std::getenv("ZARTO_SHOT_DIR")) {
        shown.save(QString::fromUtf8(dir) + "/28-canvas-xvfb.png");
        painted.save(QString::fromUtf8(dir) + "/28-canvas-offscreen.png");
        // Time for an outside screenshot (imagemagick's import) of the window.
        QTest::qWait(3000);
    }
    ASSERT_EQ(shown.size(), painted.size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) differing += shown.pixel(x, y) != painted.pixel(x, y);
    EXPECT_EQ(differing, 0);
    // The page is there: white paper, the default fill inside the rectangle.
    EXPECT_EQ(shown.pixel(25, 25), qRgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(5, 5), qRgb(210, 210, 210));
}

}  // namespace

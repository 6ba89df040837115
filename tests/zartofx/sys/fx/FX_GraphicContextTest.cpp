#include "zartofx/sys/fx/FX_GraphicContext.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TextFixture.h"
#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/sys/central/KeptGlyphs.h"
#include "zartofx/sys/fx/FX_FontManager.h"
#include "zartofx/sys/fx/FxTestToken.h"

using zarto::doc::core::makeRef;
using zarto::doc::core::Matrix;
using zarto::doc::core::RectDouble;
using zarto::doc::core::Transform;
using zarto::doc::supp::ZrtColor;
using zartofx::sys::fx::FX_FontManager;
using zartofx::sys::fx::FX_GraphicContext;
using zartofx::test::GlyphToken;

namespace {

const ZrtColor kBlack(0, 0, 0, 255);
const ZrtColor kRed(255, 0, 0, 255);
const ZrtColor kBlue(0, 0, 255, 255);
constexpr QRgb kWhite = 0xFFFFFFFF;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// dpp, reduction, affine, zoom, pixel factor, spare.
Transform view(double zoom = 1.0, double reduction = 1.0) { return Transform(1.0, reduction, 1.0, zoom, 1.0, 1.0); }

class GraphicContextTest : public ::testing::Test {
protected:
    GraphicContextTest() : image(100, 100, QImage::Format_ARGB32) { image.fill(kWhite); }

    QRgb at(int x, int y) const { return image.pixel(x, y); }
    // Pixels of column x (or row y) in the colour.
    int countInColumn(int x, QRgb c) const {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) n += image.pixel(x, y) == c;
        return n;
    }
    int countAll(QRgb c) const {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == c;
        return n;
    }
    bool untouched() const { return countAll(kWhite) == image.width() * image.height(); }

    QImage image;
};

TEST_F(GraphicContextTest, RectangleEdgesRoundAndPathPointsTruncate) {
    {
        FX_GraphicContext gc(view(), 1, image);
        gc.fillRectDisp(RectDouble(10.4, 10.4, 20.5, 20.5), kBlack);
    }
    // floor(10.4 + 0.5) = 10 to floor(20.5 + 0.5) = 21: pixels 10 to 20.
    EXPECT_EQ(at(9, 15), kWhite);
    EXPECT_EQ(at(10, 15), qRgb(0, 0, 0));
    EXPECT_EQ(at(20, 15), qRgb(0, 0, 0));
    EXPECT_EQ(at(21, 15), kWhite);
    EXPECT_EQ(at(15, 9), kWhite);
    EXPECT_EQ(at(15, 21), kWhite);

    image.fill(kWhite);
    {
        FX_GraphicContext gc(view(), 1, image);
        gc.startNewPath();
        gc.moveTo(40.9, 40.9);
        gc.lineTo(60.9, 40.9);
        gc.lineTo(60.9, 60.9);
        gc.lineTo(40.9, 60.9);
        gc.closePath();
        gc.printPath(kBlack, kBlack, 1.0, 0.0, 0.0);
    }
    // The corner 40.9 lands on 40, so the pixel from 40 to 41 is inside.
    EXPECT_EQ(at(40, 50), qRgb(0, 0, 0));
    EXPECT_EQ(at(39, 50), kWhite);
    EXPECT_EQ(at(50, 40), qRgb(0, 0, 0));
    EXPECT_EQ(at(60, 50), kWhite);
}

TEST_F(GraphicContextTest, ThinLinesAreOnePixelFadedTowardsWhite) {
    struct Case {
        double form;
        double disp;
        QRgb colour;
        int rows;
    };
    // c + floor(t * (255 - c)) with t = 1 - width.
    const Case cases[] = {
        {0.5, 0.5, qRgb(127, 127, 127), 1},
        {0.25, 0.25, qRgb(191, 191, 191), 1},
        {1.0, 3.0, qRgb(0, 0, 0), 3},
        {2.0, 1.0, qRgb(0, 0, 0), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        image.fill(kWhite);
        {
            FX_GraphicContext gc(view(), 1, image);
            gc.startNewPath();
            gc.moveTo(10, 50);
            gc.lineTo(90, 50);
            gc.printPath(kRed, kBlack, 0.0, c.form, c.disp);
        }
        EXPECT_EQ(countInColumn(50, c.colour), c.rows);
        EXPECT_EQ(countInColumn(50, kWhite), 100 - c.rows);
    }
}

TEST_F(GraphicContextTest, FillsAreOpaqueAndOpacityZeroFillsNothing) {
    {
        FX_GraphicContext gc(view(), 1, image);
        gc.fillRectDisp(RectDouble(0, 0, 10, 10), ZrtColor(255, 0, 0, 0x40));
        // Opacity 0 without an outline: neither the ellipse nor the path paints.
        gc.printEllipse(RectDouble(20, 20, 60, 60), kBlue, kBlue, 0.0, 1.0, 0.0);
        gc.startNewPath();
        gc.moveTo(20, 70);
        gc.lineTo(60, 70);
        gc.lineTo(60, 90);
        gc.closePath();
        gc.printPath(kBlue, kBlue, 0.0, 1.0, 0.0);
    }
    EXPECT_EQ(at(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(countAll(qRgb(255, 0, 0)), 100);
    EXPECT_EQ(countAll(kWhite), 100 * 100 - 100);
}

TEST_F(GraphicContextTest, ZeroWidthEllipseIsStrokedButNotFilled) {
    {
        FX_GraphicContext gc(view(), 1, image);
        gc.printEllipse(RectDouble(40, 10, 40, 60), kRed, kBlue, 1.0, 1.0, 1.0);
    }
    EXPECT_EQ(countAll(qRgb(255, 0, 0)), 0);
    EXPECT_GT(countInColumn(40, qRgb(0, 0, 255)), 40);
    // A wide one is filled and stroked.
    image.fill(kWhite);
    {
        FX_GraphicContext gc(view(), 1, image);
        gc.printEllipse(RectDouble(10, 10, 60, 60), kRed, kBlue, 1.0, 1.0, 1.0);
    }
    EXPECT_EQ(at(35, 35), qRgb(255, 0, 0));
    EXPECT_EQ(at(35, 10), qRgb(0, 0, 255));
    EXPECT_EQ(at(5, 5), kWhite);
}

TEST_F(GraphicContextTest, GuidesRunAcrossTheViewOrFillANarrowPart) {
    const QRgb guide = qRgb(255, 190, 190);
    {
        FX_GraphicContext gc(view(), 1, image);
        gc.drawGuides(RectDouble(20, 20, 60, 60), RectDouble(21, 21, 59, 59), FX_GraphicContext::guideColor(), 1.0);
    }
    // One-pixel bands along the edges, across the whole view.
    EXPECT_EQ(at(95, 20), guide);
    EXPECT_EQ(at(2, 59), guide);
    EXPECT_EQ(at(20, 2), guide);
    EXPECT_EQ(at(59, 97), guide);
    EXPECT_EQ(at(40, 40), kWhite);
    EXPECT_EQ(at(95, 21), kWhite);

    image.fill(kWhite);
    {
        FX_GraphicContext gc(view(), 1, image);
        // One pixel wide: no wider than the line.
        gc.drawGuides(RectDouble(30, 20, 31, 40), RectDouble(30, 20, 30, 40), FX_GraphicContext::guideColor(), 1.0);
    }
    EXPECT_EQ(countAll(guide), 20);
    EXPECT_EQ(at(30, 30), guide);
    EXPECT_EQ(at(90, 20), kWhite);
}

TEST_F(GraphicContextTest, FramesAreFourCentredBands) {
    {
        FX_GraphicContext gc(view(), 1, image);
        gc.drawRectFrameDisp(RectDouble(10, 10, 30, 30), kBlack, 2.0);
    }
    const QRgb black = qRgb(0, 0, 0);
    // Bands from 9 to 11 around each edge.
    EXPECT_EQ(at(20, 9), black);
    EXPECT_EQ(at(20, 10), black);
    EXPECT_EQ(at(20, 11), kWhite);
    EXPECT_EQ(at(9, 20), black);
    EXPECT_EQ(at(30, 20), black);
    EXPECT_EQ(at(31, 31), kWhite);
    EXPECT_EQ(at(9, 9), black);
    EXPECT_EQ(at(20, 20), kWhite);
}

TEST_F(GraphicContextTest, NestedClipsPaintTheirIntersection) {
    FX_GraphicContext gc(view(), 1, image);
    EXPECT_FALSE(gc.getClipBounds());
    gc.pushClip("Outer", RectDouble(0, 0, 50, 50));
    gc.pushClip("Inner", RectDouble(30, 30, 80, 80));
    EXPECT_EQ(gc.getClipBounds()->x, 30);
    gc.fillRectDisp(RectDouble(0, 0, 100, 100), kRed);
    gc.popClip();
    ASSERT_TRUE(gc.getClipBounds());
    EXPECT_EQ(gc.getClipBounds()->x2, 50);
    gc.fillRectDisp(RectDouble(0, 0, 20, 20), kBlue);
    gc.fillRectDisp(RectDouble(60, 60, 100, 100), kBlue);
    gc.popClip();
    gc.painter().end();
    EXPECT_EQ(countAll(qRgb(255, 0, 0)), 20 * 20);
    EXPECT_EQ(at(30, 30), qRgb(255, 0, 0));
    EXPECT_EQ(at(55, 55), kWhite);
    EXPECT_EQ(countAll(qRgb(0, 0, 255)), 20 * 20);
    EXPECT_EQ(at(70, 70), kWhite);
}

// A clip at fractions of a pixel takes the pixels whose centres lie
// inside it, a centre on the left or top edge left out and one on the
// right or bottom edge kept; nested, the pixels both take.
TEST_F(GraphicContextTest, FractionalClipsTakeThePixelsWhoseCentresTheyHold) {
    struct Case {
        const char* name;
        std::vector<RectDouble> clips;
        QRect pixels;  // what a fill of everything paints
    };
    const Case cases[] = {
        {"whole pixels", {RectDouble(10, 20, 30, 25)}, QRect(QPoint(10, 20), QPoint(29, 24))},
        {"centres on the edges", {RectDouble(2.5, 3.5, 10.5, 7.5)}, QRect(QPoint(3, 4), QPoint(10, 7))},
        {"just short of the centres", {RectDouble(2.49, 3.51, 10.49, 7.51)}, QRect(QPoint(2, 4), QPoint(9, 7))},
        {"nested",
         {RectDouble(0.4, 0.6, 20.6, 20.4), RectDouble(10.5, -5, 40, 15.5)},
         QRect(QPoint(11, 1), QPoint(20, 15))},
        {"nested, off the image",
         {RectDouble(-30.2, -8, 12.7, 40), RectDouble(-10, 39.2, 5, 200)},
         QRect(QPoint(0, 39), QPoint(4, 39))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.fill(kWhite);
        {
            FX_GraphicContext gc(view(), 1, image);
            for (const RectDouble& r : c.clips) gc.pushClip("Clip", r);
            gc.fillRectDisp(RectDouble(0, 0, 100, 100), kRed);
            for (size_t i = 0; i < c.clips.size(); ++i) gc.popClip();
        }
        EXPECT_EQ(countAll(qRgb(255, 0, 0)), c.pixels.width() * c.pixels.height());
        EXPECT_EQ(at(c.pixels.left(), c.pixels.top()), qRgb(255, 0, 0));
        EXPECT_EQ(at(c.pixels.right(), c.pixels.bottom()), qRgb(255, 0, 0));
    }
}

TEST_F(GraphicContextTest, OverlappingFillsLeaveTheLastColourOnEveryPixel) {
    // A fill, a clip pushed or the clip popped; corners in display pixels.
    struct Step {
        char op;  // 'f' fill, 'c' clip, 'p' pop, 'w' the painter read (all asked for drawn)
        RectDouble r;
        char colour = ' ';
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> rows;  // the 8 x 6 pixels at the origin; '.' untouched
    };
    const Case cases[] = {
        {"nested",
         {{'f', {0, 0, 8, 6}, 'r'}, {'f', {2, 0, 6, 6}, 'g'}, {'f', {3, 2, 5, 4}, 'b'}},
         {"rrggggrr", "rrggggrr", "rrgbbgrr", "rrgbbgrr", "rrggggrr", "rrggggrr"}},
        {"crossing",
         {{'f', {0, 0, 5, 4}, 'r'}, {'f', {3, 2, 8, 6}, 'g'}},
         {"rrrrr...", "rrrrr...", "rrrggggg", "rrrggggg", "...ggggg", "...ggggg"}},
        {"covered whole, then corners given in reverse",
         {{'f', {2, 1, 4, 3}, 'r'}, {'f', {0, 0, 8, 6}, 'g'}, {'f', {6, 4, 2, 2}, 'b'}},
         {"gggggggg", "gggggggg", "ggbbbbgg", "ggbbbbgg", "gggggggg", "gggggggg"}},
        {"the same rectangle twice",
         {{'f', {1, 1, 7, 5}, 'r'}, {'f', {1, 1, 7, 5}, 'g'}},
         {"........", ".gggggg.", ".gggggg.", ".gggggg.", ".gggggg.", "........"}},
        {"a fill inside a clip stays inside after the pop",
         {{'c', {0, 0, 4, 6}}, {'f', {0, 0, 8, 6}, 'r'}, {'p', {}}, {'f', {6, 0, 8, 6}, 'g'}},
         {"rrrr..gg", "rrrr..gg", "rrrr..gg", "rrrr..gg", "rrrr..gg", "rrrr..gg"}},
        {"a fill before a clip is not cut by it",
         {{'f', {0, 0, 8, 6}, 'r'}, {'c', {0, 0, 8, 3}}, {'f', {4, 0, 8, 6}, 'g'}, {'p', {}}},
         {"rrrrgggg", "rrrrgggg", "rrrrgggg", "rrrrrrrr", "rrrrrrrr", "rrrrrrrr"}},
        {"both under one clip",
         {{'c', {0, 0, 8, 3}}, {'f', {0, 0, 8, 6}, 'r'}, {'f', {4, 0, 8, 6}, 'g'}, {'p', {}}},
         {"rrrrgggg", "rrrrgggg", "rrrrgggg", "........", "........", "........"}},
        {"a clip holding the one before it keeps that one, also after its pop",
         {{'c', {0, 0, 4, 6}},
          {'c', {-1, 0, 8, 9}},
          {'f', {0, 0, 8, 6}, 'r'},
          {'p', {}},
          {'f', {0, 0, 8, 3}, 'g'},
          {'p', {}},
          {'f', {6, 0, 8, 6}, 'b'}},
         {"gggg..bb", "gggg..bb", "gggg..bb", "rrrr..bb", "rrrr..bb", "rrrr..bb"}},
        {"fills on both sides of a clip holding the one before are cut as one",
         {{'c', {0, 0, 8, 3}},
          {'f', {0, 0, 8, 6}, 'r'},
          {'c', {0, 0, 8, 3}},
          {'f', {4, 0, 8, 6}, 'g'},
          {'p', {}},
          {'p', {}}},
         {"rrrrgggg", "rrrrgggg", "rrrrgggg", "........", "........", "........"}},
        {"crossing clips neither holding the other take their intersection",
         {{'c', {0, 0, 8, 3}}, {'c', {0, 0, 4, 6}}, {'f', {0, 0, 8, 6}, 'r'}, {'p', {}}, {'p', {}}},
         {"rrrr....", "rrrr....", "rrrr....", "........", "........", "........"}},
        {"at fractions, a slightly larger clip keeps the pixels of the first",
         {{'c', {0.5, 0.5, 7.5, 5.5}}, {'c', {0.4, 0.4, 7.6, 5.6}}, {'f', {0, 0, 8, 6}, 'r'}, {'p', {}}, {'p', {}}},
         {"........", ".rrrrrrr", ".rrrrrrr", ".rrrrrrr", ".rrrrrrr", ".rrrrrrr"}},
        {"a fill before a narrower clip, one inside it reaching past it, one after its pop",
         {{'f', {0, 0, 8, 6}, 'r'}, {'c', {2, 1, 6, 5}}, {'f', {0, 0, 8, 6}, 'g'}, {'p', {}}, {'f', {7, 0, 8, 6}, 'b'}},
         {"rrrrrrrb", "rrggggrb", "rrggggrb", "rrggggrb", "rrggggrb", "rrrrrrrb"}},
        {"the same, with the painter read inside the narrower clip",
         {{'f', {0, 0, 8, 6}, 'r'},
          {'c', {2, 1, 6, 5}},
          {'f', {0, 0, 8, 6}, 'g'},
          {'w', {}},
          {'p', {}},
          {'f', {7, 0, 8, 6}, 'b'}},
         {"rrrrrrrb", "rrggggrb", "rrggggrb", "rrggggrb", "rrggggrb", "rrrrrrrb"}},
        {"at fractions, fills on both sides of a clip inside a clip",
         {{'c', {0.5, 0.5, 7.5, 5.5}},
          {'f', {0, 0, 8, 6}, 'r'},
          {'c', {2.5, 2.5, 5.5, 3.5}},
          {'f', {0, 0, 8, 6}, 'g'},
          {'p', {}},
          {'f', {0, 0, 2, 2}, 'b'},
          {'p', {}}},
         {"........", ".brrrrrr", ".rrrrrrr", ".rrgggrr", ".rrrrrrr", ".rrrrrrr"}},
    };
    auto colour = [](char c) { return c == 'r' ? kRed : c == 'g' ? ZrtColor(0, 255, 0, 255) : kBlue; };
    auto name = [](QRgb p) {
        return p == kWhite            ? '.'
               : p == qRgb(255, 0, 0) ? 'r'
               : p == qRgb(0, 255, 0) ? 'g'
               : p == qRgb(0, 0, 255) ? 'b'
                                      : '?';
    };
    // The image is read once the context is gone, and once through its
    // painter while the context lives: both show every fill asked for.
    for (const bool throughPainter : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (throughPainter ? ", read through the painter" : ""));
            image.fill(kWhite);
            {
                FX_GraphicContext gc(view(), 1, image);
                for (const Step& s : c.steps) {
                    if (s.op == 'f') gc.fillRectDisp(s.r, colour(s.colour));
                    if (s.op == 'c') gc.pushClip("test", s.r);
                    if (s.op == 'p') gc.popClip();
                    if (s.op == 'w') gc.painter();
                }
                if (throughPainter) gc.painter().end();
            }
            std::vector<std::string> rows;
            int untouched = 0;
            for (int y = 0; y < 6; ++y) {
                std::string row;
                for (int x = 0; x < 8; ++x) row += name(at(x, y));
                untouched += static_cast<int>(std::count(row.begin(), row.end(), '.'));
                rows.push_back(row);
            }
            EXPECT_EQ(rows, c.rows);
            // Nothing beyond the corner.
            EXPECT_EQ(countAll(kWhite), 100 * 100 - 48 + untouched);
        }
}

TEST_F(GraphicContextTest, PathClipFillsEvenOddInsideItsPathOnly) {
    FX_GraphicContext gc(view(), 1, image);
    // A 60-wide square with a 20-wide square hole: even-odd leaves the hole out.
    gc.startNewPath();
    gc.moveTo(10, 10);
    gc.lineTo(70, 10);
    gc.lineTo(70, 70);
    gc.lineTo(10, 70);
    gc.closePath();
    gc.moveTo(30, 30);
    gc.lineTo(50, 30);
    gc.lineTo(50, 50);
    gc.lineTo(30, 50);
    gc.closePath();
    gc.pushClipPath("Image");
    gc.fillRectDisp(RectDouble(0, 0, 100, 100), kRed);
    gc.popClip();
    gc.fillRectDisp(RectDouble(80, 80, 90, 90), kBlue);
    gc.painter().end();
    EXPECT_EQ(at(15, 15), qRgb(255, 0, 0));
    EXPECT_EQ(at(40, 40), kWhite);
    EXPECT_EQ(at(5, 5), kWhite);
    EXPECT_EQ(at(85, 85), qRgb(0, 0, 255));
    EXPECT_EQ(countAll(qRgb(255, 0, 0)), 60 * 60 - 20 * 20);
}

TEST_F(GraphicContextTest, RotationClosedBeforeItsClipLeavesLaterPartsUnrotated) {
    FX_GraphicContext gc(view(), 1, image);
    // A quarter turn: (x, y) -> (100 - y, x).
    const Matrix quarter(0, 1, -1, 0, 100, 0);
    // A rotated cell that clips its children, closed in a block's order.
    gc.setPartRotation(quarter);
    EXPECT_EQ(gc.rotationMatrix().c(), -1);
    gc.pushClip("Cell", RectDouble(0, 0, 100, 100));
    gc.popPartRotation();
    gc.popClip();
    EXPECT_EQ(gc.rotationMatrix().c(), 0);
    EXPECT_EQ(gc.rotationMatrix().a(), 1);
    gc.fillRectDisp(RectDouble(10, 10, 30, 20), kBlack);
    gc.painter().end();
    EXPECT_EQ(at(20, 15), qRgb(0, 0, 0));
    EXPECT_EQ(at(85, 20), kWhite);
    EXPECT_EQ(countAll(qRgb(0, 0, 0)), 20 * 10);
}

TEST_F(GraphicContextTest, NestedRotationsPopToTheEnclosingOne) {
    FX_GraphicContext gc(view(), 1, image);
    const Matrix quarter(0, 1, -1, 0, 100, 0);
    gc.setPartRotation(quarter);
    gc.setPartRotation(Matrix(1, 0, 0, 1, 5, 0));
    EXPECT_EQ(gc.rotationMatrix().tx(), 5);
    gc.popPartRotation();
    EXPECT_EQ(gc.rotationMatrix().tx(), 100);
    gc.fillRectDisp(RectDouble(10, 10, 30, 20), kBlack);
    gc.popPartRotation();
    gc.popPartRotation();  // one too many: stays at the identity
    EXPECT_EQ(gc.rotationMatrix().tx(), 0);
    gc.painter().end();
    EXPECT_EQ(at(85, 20), qRgb(0, 0, 0));
    EXPECT_EQ(at(20, 15), kWhite);
}

TEST_F(GraphicContextTest, UndefinedAndHugeCoordinatesAndZeroWidthsPaintSafely) {
    {
        FX_GraphicContext gc(view(), 1, image);
        gc.fillRectDisp(RectDouble(kNaN, 0, 50, 50), kRed);
        gc.drawLineDev(RectDouble(0, 10, 90, 10), kRed, 0.0);  // Qt would draw a cosmetic line
        gc.drawLineDev(RectDouble(0, kNaN, 90, 10), kRed, 1.0);
        gc.startNewPath();
        gc.moveTo(kNaN, 5);
        gc.lineTo(90, 20);
        gc.printPath(kRed, kRed, 0.0, kNaN, 1.0);  // an undefined width strokes nothing
        gc.drawQuadDev(0, 0, kNaN, 5, 90, 90);
    }
    EXPECT_TRUE(untouched());
    {
        FX_GraphicContext gc(Transform(1.0, 1.0, 1.0, 1.0, kNaN, 1.0), 1, image);
        gc.fillRectDisp(RectDouble(0, 0, 50, 50), kRed);
    }
    EXPECT_TRUE(untouched());
    {
        FX_GraphicContext gc(view(), 1, image);
        gc.fillRectDisp(RectDouble(-1e300, -1e300, 1e300, 1e300), kRed);
    }
    EXPECT_EQ(countAll(qRgb(255, 0, 0)), 100 * 100);
}

TEST_F(GraphicContextTest, PixelFactorScalesAfterRounding) {
    FX_GraphicContext gc(Transform(1.0, 1.0, 1.0, 1.0, 2.0, 1.0), 1, image);
    // trunc(2 * floor(10.4 + 0.5)) = 20; P1 truncates 2 * 10.9 = 21.8 to 21.
    EXPECT_EQ(gc.px(10.4), 20);
    EXPECT_EQ(gc.px(10.6), 22);
    EXPECT_EQ(gc.pathPx(10.9), 21);
    EXPECT_EQ(gc.pathPx(-10.9), -21);
    EXPECT_EQ(gc.px(1e300), static_cast<int>(FX_GraphicContext::kMaxPixel));
    EXPECT_FALSE(gc.px(kNaN));
}

TEST_F(GraphicContextTest, SwitchesAndDebugText) {
    FX_GraphicContext gc(view(), 1, image);
    EXPECT_TRUE(gc.isDisplayMode());
    EXPECT_FALSE(gc.outline() || gc.partGuidline() || gc.paragMarker());
    gc.outline(true);
    EXPECT_TRUE(gc.outline());
    const std::string text = gc.toString();
    EXPECT_NE(text.find("GC Clip: NULL\r\r"), std::string::npos);
    EXPECT_NE(text.find("Clip Stack\r"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 3), "\r\r\r");
    FX_GraphicContext other(view(), 2, image);
    EXPECT_FALSE(other.isDisplayMode());
}

// --- fitted glyph text ------------------------------------------------------

TEST(FittedGlyphText, MonospacedCharactersShareTheWidthEvenly) {
    // Cousine: every character has the same advance.
    const auto p = FX_FontManager::fittedPositions("Cousine", 20.0, u"ab", 21.0);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0], 0.0);
    EXPECT_NEAR(p[1], 10.5, 1e-9);
    EXPECT_EQ(p[2], 21.0);
    const auto q = FX_FontManager::fittedPositions("Tinos", 17.0, u"Wide iiii", 123.25);
    ASSERT_EQ(q.size(), 10u);
    EXPECT_EQ(q.front(), 0.0);
    EXPECT_EQ(q.back(), 123.25);
    for (size_t i = 1; i < q.size(); ++i) EXPECT_LT(q[i - 1], q[i]);
    EXPECT_EQ(FX_FontManager::fittedPositions("Tinos", 17.0, u"", 40.0), std::vector<double>{0.0});
}

TEST(FittedGlyphText, TextMeasuredZeroWideKeepsFinitePositions) {
    // Zero-width spaces measure 0: no scale can fit them.
    ASSERT_EQ(FX_FontManager::widthMetrics("Tinos", u"\u200B\u200B", 12.0), 0.0);
    const auto p = FX_FontManager::fittedPositions("Tinos", 12.0, u"\u200B\u200B", 30.0);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0], 0.0);
    EXPECT_EQ(p[1], 0.0);
    EXPECT_EQ(p[2], 30.0);
}

TEST(FittedGlyphText, SurrogatePairIsOneCharacter) {
    const std::u16string text = u"a\U0001F600b";
    ASSERT_EQ(text.size(), 4u);
    const auto p = FX_FontManager::fittedPositions("Tinos", 20.0, text, 80.0);
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[2], p[1]);
    EXPECT_GT(p[3], p[1]);
    EXPECT_EQ(p[4], 80.0);
    const auto runs = FX_GraphicContext::glyphRuns(text, p);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, u"a");
    EXPECT_EQ(runs[1].text, u"\U0001F600");
    EXPECT_EQ(runs[1].x, p[1]);
    EXPECT_EQ(runs[2].text, u"b");
    EXPECT_EQ(runs[2].x, p[3]);
    // A lone high surrogate at the end stays a character of its own.
    EXPECT_EQ(FX_GraphicContext::glyphRuns(u"a\xD83D", {0, 5, 9}).size(), 2u);
}

TEST(FittedGlyphText, FontSizeFollowsTheView) {
    QImage image(10, 10, QImage::Format_ARGB32);
    FX_GraphicContext zoomed(view(2.0), 1, image);
    EXPECT_EQ(zoomed.fontPixelSize(12.0), 24.0);
    FX_GraphicContext reduced(view(2.0, 0.96), 1, image);
    EXPECT_EQ(reduced.fontPixelSize(12.0), static_cast<double>(23.04f));
    // A 24-pixel Cousine advances 0.6 em per character (1229/2048).
    EXPECT_NEAR(FX_FontManager::widthMetrics("Cousine", u"mmmmmmmmmm", 24.0), 144.0, 1.5);
    EXPECT_NEAR(FX_FontManager::widthMetrics("Cousine", u"mmmmmmmmmm", 12.0), 72.0, 1.5);
    auto token = makeRef<GlyphToken>(u"abcd", "Cousine", 12.0);
    const auto p = zoomed.grphyPositions(*token, 40.0);
    ASSERT_EQ(p.size(), 5u);
    EXPECT_NEAR(p[2], 20.0, 1e-9);
    EXPECT_NEAR(zoomed.painter().font().pointSizeF() * image.logicalDpiY() / 72.0, 24.0, 0.01);
}

TEST(FittedGlyphText, DrawStringPaintsFromTheRoundedStartPoint) {
    QImage image(200, 60, QImage::Format_ARGB32);
    image.fill(kWhite);
    auto token = makeRef<GlyphToken>(u"HH", "Arimo", 30.0);
    {
        FX_GraphicContext gc(view(), 1, image);
        gc.drawString(u"HH", RectDouble(40.4, 10, 120.4, 50), *token, kBlack, 40.4);
    }
    int minX = 200, maxY = -1;
    std::vector<int> inkPerColumn(200, 0);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                minX = std::min(minX, x);
                maxY = std::max(maxY, y);
                ++inkPerColumn[x];
            }
    // Start x = 40; the second H is placed at half the fitted width 80, so
    // each glyph keeps its natural size and a gap opens between them.
    EXPECT_GE(minX, 40);
    EXPECT_LE(minX, 46);
    for (int x = 64; x < 80; ++x) EXPECT_EQ(inkPerColumn[x], 0) << x;
    EXPECT_GT(inkPerColumn[83], 10);
    // Nothing below the baseline at floor(40.4 + 0.5) = 40.
    EXPECT_LE(maxY, 40);
    EXPECT_GE(maxY, 38);
}

// Words in a row in one context, each in its own colour, then fills: every
// word shows its colour only, and no fill drawn after them gets an outline.
TEST(FittedGlyphText, WordsInARowTakeTheirOwnColoursAndLeaveNoPenToLaterFills) {
    QImage image(400, 120, QImage::Format_ARGB32);
    image.fill(kWhite);
    auto token = makeRef<GlyphToken>(u"HH", "Arimo", 30.0);
    const ZrtColor green(0, 160, 0, 255);
    struct Word {
        double x;
        ZrtColor color;
    };
    // The same colour twice, a change, and back to the first.
    const Word words[] = {{10, kRed}, {110, kRed}, {210, kBlue}, {310, kRed}};
    {
        FX_GraphicContext gc(view(), 1, image);
        for (const Word& w : words) gc.drawString(u"HH", RectDouble(w.x, 10, w.x + 60, 50), *token, w.color, 40);
        gc.printEllipse(RectDouble(10, 60, 90, 110), green, kBlue, 1.0, 1.0, 0.0);
        gc.startNewPath();
        gc.moveTo(110, 60);
        gc.lineTo(190, 60);
        gc.lineTo(150, 110);
        gc.closePath();
        gc.printPath(green, kBlue, 1.0, 1.0, 0.0);
        gc.fillRect(RectDouble(210, 60, 290, 110), green);
    }
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 0, 255)};
    for (const Word& w : words) {
        SCOPED_TRACE(w.x);
        const QRgb own = qRgb(w.color.red(), w.color.green(), w.color.blue());
        int mine = 0, others = 0;
        for (int y = 0; y < 55; ++y)
            for (int x = static_cast<int>(w.x) - 5; x < static_cast<int>(w.x) + 90; ++x) {
                const QRgb p = image.pixel(x, y);
                mine += p == own;
                for (QRgb c : colours) others += c != own && p == c;
            }
        // The stems of the two H's are solid in the word's colour.
        EXPECT_GT(mine, 40);
        EXPECT_EQ(others, 0);
    }
    // Below the words: the three fills in green, with no edge in a word's colour.
    int filled = 0;
    for (int y = 55; y < 120; ++y)
        for (int x = 0; x < 400; ++x) {
            const QRgb p = image.pixel(x, y);
            ASSERT_TRUE(p == kWhite || p == qRgb(0, 160, 0)) << x << "," << y;
            filled += p != kWhite;
        }
    EXPECT_GT(filled, 80 * 50);
}

}  // namespace

namespace {

// A face as its file holds it, read apart from the font manager.
QRawFont faceFromFile(const std::string& file, double pixels) {
    QFile f(QString::fromStdString("/usr/share/fonts/truetype/croscore/" + file));
    if (!f.open(QIODevice::ReadOnly)) return QRawFont();
    return QRawFont(f.readAll(), pixels);
}

}  // namespace

// A 24-point word at zoom 1 is drawn in the face its full name names, bold
// where the name says so, never in the toolkit's fallback.
TEST(FittedGlyphText, AFullFaceNameDrawsThatFaceItsGlyphsAndAdvances) {
    FX_FontManager::loadZartoPackagedFonts();
    const std::u16string word = u"Hamburgefonstiv";
    const QString qword = QString::fromStdU16String(word);
    struct Case {
        const char* name;
        const char* file;
    };
    const Case cases[] = {{"Tinos Regular", "Tinos-Regular.ttf"},     {"Tinos Bold", "Tinos-Bold.ttf"},
                          {"Arimo Regular", "Arimo-Regular.ttf"},     {"Arimo Bold", "Arimo-Bold.ttf"},
                          {"Cousine Regular", "Cousine-Regular.ttf"}, {"Cousine Bold", "Cousine-Bold.ttf"}};
    const QRawFont fallback = FX_FontManager::rawFont("No Such Face", 24.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRawFont own = faceFromFile(c.file, 24.0);
        ASSERT_TRUE(own.isValid());
        const auto ownAdvances = own.advancesForGlyphIndexes(own.glyphIndexesForString(qword));
        ASSERT_EQ(ownAdvances.size(), qword.size());
        // The glyphs drawn come from the face's own file.
        const QRawFont& drawn = FX_FontManager::rawFont(c.name, 24.0);
        EXPECT_EQ(drawn.familyName(), own.familyName());
        EXPECT_EQ(drawn.styleName(), own.styleName());
        EXPECT_EQ(drawn.glyphIndexesForString(qword), own.glyphIndexesForString(qword));
        EXPECT_EQ(drawn.advancesForGlyphIndexes(drawn.glyphIndexesForString(qword)), ownAdvances);
        EXPECT_NE(fallback.familyName(), own.familyName());
        // The text model measures in the same face: the loaded face's own
        // metrics, as the toolkit's database gives them for its family and style.
        QFont loaded = QFontDatabase::font(own.familyName(), own.styleName(), 12);
        loaded.setPixelSize(24);
        const QFontMetricsF fm(loaded);
        std::vector<double> edges;
        for (qsizetype i = 0; i <= qword.size(); ++i) edges.push_back(fm.horizontalAdvance(qword.left(i)));
        EXPECT_NEAR(FX_FontManager::widthMetrics(c.name, word, 24.0), edges.back(), 1e-6);
        EXPECT_GT(std::abs(FX_FontManager::widthMetrics("No Such Face", word, 24.0) - edges.back()), 1.0);

        // Drawn on a canvas, the word is the face's glyphs at those edges.
        QImage image(400, 40, QImage::Format_ARGB32), expected(400, 40, QImage::Format_ARGB32);
        image.fill(kWhite);
        expected.fill(kWhite);
        auto token = makeRef<GlyphToken>(word, c.name, 24.0);
        {
            FX_GraphicContext gc(view(), 1, image);
            gc.drawString(word, RectDouble(10, 0, 10 + edges.back(), 30), *token, kBlack, 30);
        }
        {
            QPainter p(&expected);
            QGlyphRun run;
            run.setRawFont(own);
            run.setGlyphIndexes(own.glyphIndexesForString(qword));
            QList<QPointF> at;
            for (qsizetype i = 0; i < qword.size(); ++i) at.push_back(QPointF(edges[static_cast<size_t>(i)], 0.0));
            run.setPositions(at);
            p.setPen(Qt::black);
            p.drawGlyphRun(QPointF(10, 30), run);
        }
        EXPECT_TRUE(image == expected);
    }
}

namespace {

// The word drawn by a context of the zoom into a fresh image.
QImage drawnWord(zarto::doc::core::AbsToken& token, const std::u16string& text, double zoom, double width) {
    QImage image(400, 80, QImage::Format_ARGB32);
    image.fill(kWhite);
    FX_GraphicContext gc(view(zoom), 1, image);
    gc.drawString(text, RectDouble(10, 0, 10 + width, 30), token, kBlack, 30);
    return image;
}

}  // namespace

// A word in a line keeps the glyph run it was drawn with and draws it again
// as long as its font, the zoom and its fitted width are the same; what it
// draws is always what a word drawn afresh looks like.
TEST(FittedGlyphText, AWordDrawsTheGlyphRunItKeptUntilItsFontZoomOrWidthChanges) {
    FX_FontManager::loadZartoPackagedFonts();
    zarto::test::TextFixture f;
    zarto::doc::core::Cell& cell = f.cell(0, 0, 400, 100);
    const auto arimo = zarto::doc::core::FragmentStyle::newFragmentStyle(
        "Arimo Regular", std::nullopt, zarto::doc::core::TextStyle::UNDERLINE_UNSET, 20.0, 87.0, 88.0);
    const auto tinos = arimo->deriveFontName("Tinos Bold");
    zarto::doc::core::TextToken& word =
        zarto::test::TextFixture::addText(zarto::test::TextFixture::firstLine(cell), u"Hamburg", arimo);
    const std::u16string text = word.text();
    auto fresh = [&](const char* font, double zoom, double width) {
        auto plain = makeRef<GlyphToken>(text, font, 20.0);
        return drawnWord(*plain, text, zoom, width);
    };
    struct Step {
        const char* what;
        double zoom, width;
        bool restyle, keeps;
        const char* font;
    };
    const Step steps[] = {
        {"first drawing", 1.0, 90.0, false, false, "Arimo Regular"},
        {"the same again", 1.0, 90.0, false, true, "Arimo Regular"},
        {"zoomed", 2.0, 90.0, false, false, "Arimo Regular"},
        {"zoomed again", 2.0, 90.0, false, true, "Arimo Regular"},
        {"wider", 2.0, 120.0, false, false, "Arimo Regular"},
        {"another font", 2.0, 120.0, true, false, "Tinos Bold"},
        {"another font again", 2.0, 120.0, false, true, "Tinos Bold"},
    };
    const zarto::sys::central::KeptGlyphs* before = nullptr;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.restyle) {
            word.textStyle(tinos);
            EXPECT_EQ(word.keptGlyphs(), nullptr);
            before = nullptr;
        }
        const QImage drawn = drawnWord(word, text, s.zoom, s.width);
        ASSERT_NE(word.keptGlyphs(), nullptr);
        // A run made anew is made before the old one goes, so its address differs.
        EXPECT_EQ(word.keptGlyphs() == before, s.keeps);
        before = word.keptGlyphs();
        EXPECT_TRUE(drawn == fresh(s.font, s.zoom, s.width));
    }
}

namespace {

// One step of a line's paint: a word (its font, size, colour, left edge and
// fitted width on a baseline), a fill, or a clip pushed or popped.
struct LineStep {
    enum Kind { kWord, kFill, kClip, kPop } kind;
    const char16_t* text = u"";
    const char* font = "";
    double points = 0, x = 0, width = 0, baseline = 0;
    QRgb color = 0;
    QRect rect;
};

LineStep word(const char16_t* text, const char* font, double points, QRgb color, double x, double width,
              double baseline) {
    return {LineStep::kWord, text, font, points, x, width, baseline, color, {}};
}
LineStep fill(QRect r, QRgb color) { return {LineStep::kFill, u"", "", 0, 0, 0, 0, color, r}; }
LineStep clip(QRect r) { return {LineStep::kClip, u"", "", 0, 0, 0, 0, 0, r}; }
LineStep pop() { return {LineStep::kPop, u"", "", 0, 0, 0, 0, 0, {}}; }

ZrtColor zrt(QRgb c) { return ZrtColor(qRed(c), qGreen(c), qBlue(c), 255); }

// The steps drawn bare, each word its own glyph run from its own point.
QImage drawnBare(const std::vector<LineStep>& steps) {
    QImage image(420, 140, QImage::Format_ARGB32);
    image.fill(kWhite);
    QPainter p(&image);
    for (const LineStep& s : steps) {
        switch (s.kind) {
            case LineStep::kWord: {
                const std::u16string text(s.text);
                const QRawFont& raw = FX_FontManager::rawFont(s.font, s.points);
                // The width as the context reads it off the word's rectangle.
                const auto edges = FX_FontManager::fittedPositions(s.font, s.points, text, (s.x + s.width) - s.x);
                QList<QPointF> at;
                for (size_t i = 0; i < text.size(); ++i) at.push_back(QPointF(edges[i], 0.0));
                QGlyphRun run;
                run.setRawFont(raw);
                run.setGlyphIndexes(raw.glyphIndexesForString(QString::fromStdU16String(text)));
                run.setPositions(at);
                p.setPen(QColor(s.color));
                p.drawGlyphRun(QPointF(s.x, s.baseline), run);
                break;
            }
            case LineStep::kFill:
                p.fillRect(s.rect, QColor(s.color));
                break;
            case LineStep::kClip:
                p.save();
                p.setClipRect(s.rect, Qt::IntersectClip);
                break;
            case LineStep::kPop:
                p.restore();
                break;
        }
    }
    return image;
}

}  // namespace

// Words in a row go to Qt together, yet every pixel is what drawing them one
// by one gives: across changes of font, size and colour, a selection fill
// laid over the end of one word and under the next, stretched (justified)
// words, and a clip that cuts words at both its edges. Drawn twice: the
// second time the words draw the glyph runs they kept.
TEST(FittedGlyphText, WordsDrawnTogetherLookAsDrawnOneByOne) {
    FX_FontManager::loadZartoPackagedFonts();
    const QRgb black = qRgb(0, 0, 0), red = qRgb(220, 0, 0), select = qRgb(170, 200, 255);
    const std::vector<LineStep> steps = {
        // A line with mixed styles.
        word(u"Hamburg", "Arimo Regular", 20, black, 10, 80.3, 30),
        word(u"font", "Arimo Regular", 20, black, 95, 40.7, 30),
        word(u"Tinos", "Tinos Bold", 20, black, 140, 55.2, 30),
        word(u"red", "Arimo Regular", 20, red, 200, 30.6, 30),
        fill(QRect(224, 12, 40, 24), select),
        word(u"sel", "Arimo Regular", 20, black, 230, 28.1, 30),
        word(u"small", "Arimo Regular", 14, black, 265, 40.4, 30),
        word(u"again", "Arimo Regular", 20, black, 310, 52.9, 30),
        // A justified line: the words stretched well past their natural widths.
        word(u"stretched", "Arimo Regular", 20, black, 10, 150.45, 70),
        word(u"far", "Arimo Regular", 20, black, 180, 61.7, 70),
        word(u"apart", "Arimo Regular", 20, black, 260, 140.2, 70),
        // A clipped cell: its clip cuts the first and the last word.
        clip(QRect(60, 84, 120, 40)),
        word(u"clipped", "Tinos Bold", 20, black, 40, 72.5, 110),
        word(u"cell", "Tinos Bold", 20, black, 115, 36.3, 110),
        word(u"edge", "Tinos Bold", 20, black, 155, 45.0, 110),
        pop(),
        word(u"after", "Tinos Bold", 20, black, 210, 44.8, 110),
    };
    const QImage expected = drawnBare(steps);
    // The fonts are there: each of the three rows of words has ink.
    for (int row : {0, 40, 80}) {
        int ink = 0;
        for (int y = row; y < row + 40; ++y)
            for (int x = 0; x < expected.width(); ++x) ink += qGray(expected.pixel(x, y)) < 100;
        EXPECT_GT(ink, 200) << row;
    }
    zarto::test::TextFixture f;
    zarto::doc::core::Cell& cell = f.cell(0, 0, 400, 100);
    std::vector<zarto::doc::core::TextToken*> tokens;
    for (const LineStep& s : steps) {
        if (s.kind != LineStep::kWord) continue;
        const auto style = zarto::doc::core::FragmentStyle::newFragmentStyle(
            s.font, std::nullopt, zarto::doc::core::TextStyle::UNDERLINE_UNSET, s.points, 87.0, 88.0);
        tokens.push_back(&zarto::test::TextFixture::addText(zarto::test::TextFixture::firstLine(cell), s.text, style));
    }
    for (const char* pass : {"made afresh", "kept"}) {
        SCOPED_TRACE(pass);
        QImage image(expected.size(), QImage::Format_ARGB32);
        image.fill(kWhite);
        {
            FX_GraphicContext gc(view(), 1, image);
            size_t k = 0;
            for (const LineStep& s : steps) {
                switch (s.kind) {
                    case LineStep::kWord:
                        gc.drawString(s.text, RectDouble(s.x, s.baseline - 20, s.x + s.width, s.baseline + 5),
                                      *tokens[k++], zrt(s.color), s.baseline);
                        break;
                    case LineStep::kFill:
                        gc.fillRect(RectDouble(s.rect.x(), s.rect.y(), s.rect.x() + s.rect.width(),
                                               s.rect.y() + s.rect.height()),
                                    zrt(s.color));
                        break;
                    case LineStep::kClip:
                        gc.pushClip("cell", RectDouble(s.rect.x(), s.rect.y(), s.rect.x() + s.rect.width(),
                                                       s.rect.y() + s.rect.height()));
                        break;
                    case LineStep::kPop:
                        gc.popClip();
                        break;
                }
            }
        }
        for (auto* t : tokens) EXPECT_NE(t->keptGlyphs(), nullptr);
        int differing = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) differing += image.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

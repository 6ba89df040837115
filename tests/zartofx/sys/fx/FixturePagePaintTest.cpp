// The program's own drawing of the e-book fixture's first page, as the
// e-book comparison takes it: a translucent fill blends with the white
// beneath, and a level line is drawn, also when only a small area around it
// is painted again.
#include <QImage>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "support/EbookFixture.h"
#include "support/TempHome.h"
#include "zarto/doc/core/geom/Transform.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/central/AbsToolkitFactory.h"
#include "zarto/sys/util/FileDesc.h"
#include "zartofx/support/FxFakes.h"
#include "zartofx/sys/fx/FX_FontManager.h"
#include "zartofx/sys/fx/FX_GraphicContext.h"
#include "zartofx/sys/fx/ZrtFxFactory.h"

namespace zartofx::sys::fx {
namespace {

namespace fs = std::filesystem;
using namespace zarto::doc::core;
using zarto::sys::actions::PackageBuilder;
using zarto::sys::central::AbsToolkitFactory;
using zarto::sys::util::FileDesc;

class FixturePagePaintTest : public zarto::test::TempHomeTest {
protected:
    void SetUp() override {
        test::ensureQtApp();
        ZrtFxFactory::install();
        FX_FontManager::loadZartoPackagedFonts();
        const fs::path dir = home.path() / "docs";
        fs::create_directories(dir);
        const fs::path file = dir / "fixture.zrt";
        ASSERT_TRUE(zarto::test::writeGeneratedPackage(file, zarto::test::sixPageFixture()));
        builder = makeRef<PackageBuilder>(FileDesc::newDesc(file.string()), AbsToolkitFactory::newFactory());
        builder->buildPackageFromZRT();
        ASSERT_NE(builder->package(), nullptr);
    }

    // Page 1 alone at zoom 1 on white, painted within `clip` (page points).
    QImage paintFirstPage(const RectDouble& clip) {
        auto& book = static_cast<CoreBook&>(*builder->package()->children().first());
        CorePage& page = book.pageFrameAt(0);
        QImage canvas(612, 792, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        {
            FX_GraphicContext gc(Transform(1.0, 0.96, 1.0, 1.0, 1.0, 1.0), 1, canvas);
            gc.stack().translate("page alone", -page.boundary().x(), -page.boundary().y());
            page.paint(gc, clip);
        }
        return canvas;
    }

    static int darkInColumn(const QImage& image, int x, int y, int y2) {
        int n = 0;
        for (int y0 = y; y0 <= y2; ++y0)
            if (qGray(image.pixel(x, y0)) < 64) ++n;
        return n;
    }

    Ref<PackageBuilder> builder;
};

TEST_F(FixturePagePaintTest, TranslucentFillBlendsWithTheWhiteBeneath) {
    const QImage page = paintFirstPage(RectDouble(0, 0, 612, 792));
    // rect-1: #FF8000 at opacity 0.6 (alpha 153) over white gives about
    // (255, 179, 102), not the full orange.
    const QColor c = page.pixelColor(160, 110);
    EXPECT_EQ(c.red(), 255);
    EXPECT_NEAR(c.green(), 179, 2);
    EXPECT_NEAR(c.blue(), 102, 2);
}

TEST_F(FixturePagePaintTest, LevelLineIsDrawnAlsoWhenASmallAreaIsRepainted) {
    // line-1 from (40, 320) to (570, 320), 2 pt black: its rectangle is
    // empty, its stroke two pixels high.
    const struct {
        const char* what;
        RectDouble clip;
    } cases[] = {
        {"whole page", RectDouble(0, 0, 612, 792)},
        {"small area on the line", RectDouble(290, 314, 310, 326)},
        {"area just above the line", RectDouble(290, 300, 310, 319.5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage page = paintFirstPage(c.clip);
        EXPECT_GE(darkInColumn(page, 300, 316, 324), 2);
        // Nothing dark beside it in that column: the stroke is thin.
        EXPECT_EQ(darkInColumn(page, 300, 300, 315) + darkInColumn(page, 300, 325, 340), 0);
    }
    // The ends: drawn from x 40 to x 570 and no farther.
    const QImage page = paintFirstPage(RectDouble(0, 0, 612, 792));
    EXPECT_GE(darkInColumn(page, 42, 316, 324), 1);
    EXPECT_GE(darkInColumn(page, 568, 316, 324), 1);
    EXPECT_EQ(darkInColumn(page, 30, 316, 324) + darkInColumn(page, 580, 316, 324), 0);
}

}  // namespace
}  // namespace zartofx::sys::fx

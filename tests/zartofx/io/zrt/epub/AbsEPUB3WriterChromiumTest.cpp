// An exported book as a browser draws it against the program's own drawing
// of each page: every page of both flavours, unzipped, is drawn by headless
// Chromium at its own viewport (W x H CSS pixels) and brought down to the
// page's points; the program paints the page alone at zoom 1 into a toolkit
// image, which writes it as PNG. On white, the mean difference over every
// pixel and channel, D = sum |a - b| / (3 * 255 * W * H), stays below 0.02.
// The pictures and their differences are kept in ZARTO_SHOT_DIR when it is
// set, else in a folder of the system's temporary folder, with the package
// (fixture.zrt); the worst D and its difference picture are printed. Two
// books are tried: three pages made here, and the six-page package that
// epubcheck checks, read from its file, with and without its settings file.
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/EbookFixture.h"
#include "support/TempHome.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/geom/Transform.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/LinePart.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/PathSegment.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/style/ParagStyle.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/io/zrt/epub/AbsEPUB3Writer.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/central/AbsToolkitFactory.h"
#include "zarto/sys/util/FileDesc.h"
#include "zarto/sys/util/OutputStream.h"
#include "zartofx/support/FxFakes.h"
#include "zartofx/sys/fx/FX_FontManager.h"
#include "zartofx/sys/fx/FX_GraphicContext.h"
#include "zartofx/sys/fx/ZrtFxFactory.h"
#include "zartofx/sys/fx/ZrtFxImage.h"

namespace zartofx::sys::fx {
namespace {

namespace fs = std::filesystem;
using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::sys::actions::PackageBuilder;
using zarto::sys::central::AbsToolkitFactory;
using zarto::sys::util::FileDesc;

constexpr int kPageW = 612;
constexpr int kPageH = 792;

bool onPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

Ref<const CellStyle> cellStyle(const std::string& font, double size, const ZrtColor& color) {
    return CellStyle::newCellStyle(font, color, TextStyle::UNDERLINE_UNSET, ParagStyle::ALIGN_HORZ_UNSET,
                                   CellStyle::ALIGN_VERT_UNSET, size, ParagStyle::LINE_SPACE_UNSET,
                                   TextStyle::WORD_SPACE_UNSET, TextStyle::CHAR_SPACE_UNSET);
}

Ref<Cell> textCell(double x, double y, double x2, double y2, std::u16string_view text, Ref<const CellStyle> style) {
    Ref<Cell> cell = Cell::brandNew(x, y, x2, y2);
    cell->cellStyle(std::move(style));
    zarto::test::TextFixture::setText(*cell, text);
    return cell;
}

auto graph(const ZrtColor& line, const ZrtColor& fill, double thickness, double opacity = 1.0) {
    return GraphStyle::newGraphStyle(fill, line, thickness, opacity);
}

// A picture of colour bands, w by h pixels.
Ref<ZrtFxImage> picture(int w, int h, const QColor& a, const QColor& b) {
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixelColor(x, y, (x / 10 + y / 10) % 2 ? a : b);
    return makeRef<ZrtFxImage>(img);
}

// The picture's pixels on white, brought down by whole blocks of f by f.
QImage onWhiteDown(const QImage& source, int f) {
    QImage flat(source.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, source);
    QImage out(flat.width() / f, flat.height() / f, QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (int j = 0; j < f; ++j)
                for (int i = 0; i < f; ++i) {
                    const QRgb p = flat.pixel(x * f + i, y * f + j);
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                }
            const int n = f * f;
            out.setPixel(x, y, qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n));
        }
    return out;
}

// D of two pictures of the same size; the difference picture is white where
// they agree.
double meanDifference(const QImage& a, const QImage& b, QImage& diff) {
    diff = QImage(a.size(), QImage::Format_RGB32);
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int dr = std::abs(qRed(p) - qRed(q));
            const int dg = std::abs(qGreen(p) - qGreen(q));
            const int db = std::abs(qBlue(p) - qBlue(q));
            sum += dr + dg + db;
            diff.setPixel(x, y, qRgb(255 - dr, 255 - dg, 255 - db));
        }
    return sum / (3.0 * 255.0 * a.width() * a.height());
}

class EbookInChromiumTest : public zarto::test::TempHomeTest {
protected:
    void SetUp() override {
        test::ensureQtApp();
        // A KF8 page's viewport is 12240 by 15840 pixels, drawn at half that.
        QImageReader::setAllocationLimit(1024);
        for (const char* face : {"Tinos-Regular.ttf", "Arimo-Regular.ttf", "Cousine-Regular.ttf"})
            if (!fs::exists(fs::path("/usr/share/fonts/truetype/croscore") / face))
                GTEST_SKIP() << "fonts-croscore is not installed";
        if (!onPath("chromium") || !onPath("unzip")) GTEST_SKIP() << "chromium and unzip are needed";
        ZrtFxFactory::install();
        FX_FontManager::loadZartoPackagedFonts();
        const char* shots = std::getenv("ZARTO_SHOT_DIR");
        out = shots && *shots ? fs::path(shots) : fs::temp_directory_path() / "brisvale-ebook-compare";
        fs::create_directories(out);
    }

    // Three pages: words in the three faces, shapes, pictures (one cut to a
    // rectangle), a turned cell and a group.
    void buildBook() {
        builder = PackageBuilder::newPackageBuilder(true, AbsToolkitFactory::newFactory());
        auto& book = static_cast<CoreBook&>(*builder->package()->children().first());
        book.addNewPage();
        book.addNewPage();
        std::vector<Cell*> cells;
        auto add = [&cells](CorePage& page, Ref<DocComposite> part) {
            if (auto* c = dynamic_cast<Cell*>(part.get())) cells.push_back(c);
            page.add(std::move(part));
        };
        const ZrtColor black(0, 0, 0, 255);

        CorePage& one = book.pageFrameAt(0);
        add(one, textCell(60, 50, 560, 110, u"Brisvale Publisher", cellStyle("Tinos Regular", 32.0, black)));
        add(one, textCell(60, 120, 560, 260,
                          u"Fixed layout pages keep every word where the program laid it out, in the faces the "
                          u"book embeds.\nA second paragraph follows in the same sans serif face.",
                          cellStyle("Arimo Regular", 14.0, ZrtColor(0x20, 0x30, 0x80, 255))));
        add(one, textCell(60, 270, 560, 310, u"int main() { return 0; }", cellStyle("Cousine Regular", 13.0, black)));
        auto rect = RectPart::brandNew(60, 330, 260, 430);
        rect->graphStyle(graph(ZrtColor(0, 0, 255, 255), ZrtColor(255, 128, 0, 255), 4.0));
        add(one, rect);
        auto oval = EllipsePart::brandNew(300, 330, 540, 430);
        oval->graphStyle(graph(ZrtColor(0, 96, 0, 255), ZrtColor(128, 192, 255, 255), 2.0));
        add(one, oval);
        add(one, CoreImage::brandNew(picture(120, 80, QColor(200, 40, 40), QColor(250, 220, 60)), 60, 460, 240, 160));
        auto clipped =
            CoreImage::brandNew(picture(60, 60, QColor(40, 120, 40), QColor(230, 230, 255)), 320, 460, 220, 220);
        clipped->clipPart(RectPart::brandNew(340, 480, 500, 600));
        add(one, clipped);

        CorePage& two = book.pageFrameAt(1);
        auto turned = textCell(100, 100, 400, 200, u"A turned cell turns its words with its frame.",
                               cellStyle("Arimo Regular", 16.0, black));
        turned->rotation(15.0);
        add(two, turned);
        auto a = RectPart::brandNew(80, 400, 280, 520);
        a->graphStyle(graph(ZrtColor(128, 0, 128, 255), ZrtColor(255, 230, 240, 255), 3.0));
        auto b = EllipsePart::brandNew(300, 420, 500, 560);
        b->graphStyle(graph(ZrtColor(0, 0, 0, 255), ZrtColor(200, 255, 200, 255), 1.0));
        auto member = textCell(100, 430, 260, 500, u"In a group", cellStyle("Tinos Regular", 20.0, black));
        cells.push_back(member.get());
        two.add(a);
        two.add(b);
        two.add(member);
        auto group = Group::brandNew();
        group->gather({a, b, member});
        two.add(group);
        auto path = Path::brandNew();
        path->startNewSubpath();
        path->appendSegment(makeRef<MoveSegment>(100, 650));
        path->appendSegment(makeRef<QuadSegment>(200, 580, 300, 650));
        path->appendSegment(makeRef<CubicSegment>(350, 700, 450, 600, 500, 680));
        path->appendSegment(makeRef<LineSegment>(500, 720));
        path->closeSubpath();
        path->graphStyle(graph(ZrtColor(0, 0, 128, 255), ZrtColor(120, 160, 255, 255), 2.0));
        add(two, path);

        CorePage& three = book.pageFrameAt(2);
        auto tr = RectPart::brandNew(100, 100, 300, 200);
        tr->rotation(30.0);
        tr->graphStyle(graph(ZrtColor(200, 0, 0, 255), ZrtColor(255, 255, 255, 255), 3.0));
        add(three, tr);
        auto te = EllipsePart::brandNew(320, 100, 520, 200);
        te->rotation(-20.0);
        te->graphStyle(graph(ZrtColor(0, 0, 0, 255), ZrtColor(255, 240, 160, 255), 2.0));
        add(three, te);
        add(three,
            textCell(60, 300, 560, 420, u"Mono and serif words: Tinos, Arimo and Cousine are the croscore faces.",
                     cellStyle("Cousine Regular", 12.0, black)));
        add(three, CoreImage::brandNew(picture(100, 50, QColor(0, 0, 0), QColor(255, 255, 255)), 150, 450, 300, 300));

        book.setMetricsAndCachePropagate();
        for (Cell* c : cells) {
            c->setMetricsPropagate();
            c->shift33(nullptr);
            c->cachePropagate();
        }
        ASSERT_TRUE(builder->saveToFileZip(FileDesc(home.path().string(), "fixture", "zrt")));
        // Kept with the pictures, for a look at it in the program.
        std::error_code ec;
        fs::copy_file(home.path() / "fixture.zrt", out / "fixture.zrt", fs::copy_options::overwrite_existing, ec);
    }

    // The page painted alone at zoom 1, written as PNG by the toolkit image
    // and read back.
    QImage programPicture(CorePage& page, const fs::path& file) const {
        QImage canvas(kPageW, kPageH, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        {
            FX_GraphicContext gc(Transform(1.0, 0.96, 1.0, 1.0, 1.0, 1.0), 1, canvas);
            // A page stands half its book's page gap in from its frame's corner.
            gc.stack().translate("page alone", -page.boundary().x(), -page.boundary().y());
            page.paint(gc, RectDouble(0, 0, kPageW, kPageH));
        }
        zarto::sys::util::MemoryOutputStream png;
        EXPECT_TRUE(ZrtFxImage(canvas).writePNG(png));
        QImage read;
        EXPECT_TRUE(read.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
        read.save(QString::fromStdString(file.string()));
        return onWhiteDown(read, 1);
    }

    // Chromium's drawing of the page at its viewport, brought down to points.
    QImage browserPicture(const fs::path& page, int unitsWide, int unitsHigh, const fs::path& file) const {
        const fs::path shot = home.path() / "shot.png";
        fs::remove(shot);
        // Half the viewport's pixels are drawn (the least scale Chromium
        // takes), then blocks of them averaged.
        const std::string command =
            "timeout 90 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars "
            "--allow-file-access-from-files --force-device-scale-factor=0.5 "
            "--user-data-dir=" +
            (home.path() / "chromium").string() + " --window-size=" + std::to_string(unitsWide) + "," +
            std::to_string(unitsHigh) + " --screenshot=" + shot.string() + " file://" + page.string() +
            " >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        QImage taken(QString::fromStdString(shot.string()));
        EXPECT_FALSE(taken.isNull()) << command;
        if (taken.isNull()) return {};
        taken.save(QString::fromStdString(file.string()));
        return onWhiteDown(taken, taken.width() / kPageW);
    }

    // Both flavours of the book, exported beside its package as
    // <stem>-0.0-<flavour>.epub, page by page against the program's drawing;
    // the worst D so far and its difference picture are kept.
    void compareEveryPage(CoreBook& book, const fs::path& dir, const std::string& stem, const std::string& tag,
                          std::initializer_list<bool> flavours = {false, true}) {
        for (bool mobi : flavours) {
            const std::string flavour = mobi ? "KF8" : "EPUB3";
            ASSERT_TRUE(mobi ? PackageBuilder::saveCurrentBookAsMobi(book, *builder, false, 0.0f)
                             : PackageBuilder::saveCurrentBookAsEpub(book, *builder, false, 0.0f));
            const fs::path file = dir / (stem + "-0.0-" + flavour + ".epub");
            const fs::path unzipped = home.path() / (tag + flavour);
            ASSERT_EQ(std::system(("unzip -q -o " + file.string() + " -d " + unzipped.string()).c_str()), 0);
            const int scale = mobi ? 20 : 10;
            for (int64_t i = 0; i < book.pageCount(); ++i) {
                std::string name = zarto::io::zrt::epub::AbsEPUB3Writer::pageFileNameAndExt(i + 1);
                name.resize(name.size() - std::string_view(".xhtml").size());
                const std::string shot = tag + flavour + "-" + name;
                SCOPED_TRACE(shot);
                const QImage mine = programPicture(book.pageFrameAt(i), out / (shot + "-program.png"));
                const QImage theirs = browserPicture(unzipped / "pages" / (name + ".xhtml"), kPageW * scale,
                                                     kPageH * scale, out / (shot + "-chromium.png"));
                ASSERT_EQ(theirs.size(), mine.size());
                QImage diff;
                const double d = meanDifference(mine, theirs, diff);
                const fs::path diffFile = out / (shot + "-diff.png");
                diff.save(QString::fromStdString(diffFile.string()));
                std::cout << shot << ": D = " << d << " (" << diffFile.string() << ")\n";
                EXPECT_LT(d, 0.02);
                if (d >= worst) {
                    worst = d;
                    worstDiff = diffFile.string();
                }
            }
        }
    }

    void TearDown() override {
        if (!worstDiff.empty()) {
            std::cout << "worst D = " << worst << " (" << worstDiff << ")\n";
            RecordProperty("worstD", std::to_string(worst));
        }
    }

    double worst = 0.0;
    std::string worstDiff;

    fs::path out;
    Ref<PackageBuilder> builder;
};

TEST_F(EbookInChromiumTest, EveryPageOfBothFlavoursLooksAsTheProgramDrawsIt) {
    buildBook();
    compareEveryPage(static_cast<CoreBook&>(*builder->package()->children().first()), home.path(), "New_Book", "");
}

// The text chained from page one on to page two included. One flavour with
// or without the settings file a test, each a minute or more of Chromium's
// time for KF8 (ctest gives each its own, longer timeout).
struct SixPageCase {
    bool mobi;
    bool settings;
};

class SixPageInChromiumTest : public EbookInChromiumTest, public ::testing::WithParamInterface<SixPageCase> {};

TEST_P(SixPageInChromiumTest, EveryPageLooksAsTheProgramDrawsIt) {
    const fs::path dir = home.path() / "docs";
    fs::create_directories(dir);
    ASSERT_TRUE(zarto::test::writeGeneratedPackage(dir / "fixture.zrt", zarto::test::sixPageFixture()));
    if (GetParam().settings)
        std::ofstream(dir / "fixture.epubExport", std::ios::binary) << zarto::test::fullExportSettings();
    builder =
        makeRef<PackageBuilder>(FileDesc::newDesc((dir / "fixture.zrt").string()), AbsToolkitFactory::newFactory());
    builder->buildPackageFromZRT();
    ASSERT_NE(builder->package(), nullptr);
    auto& book = static_cast<CoreBook&>(*builder->package()->children().first());
    ASSERT_EQ(book.pageCount(), 6);
    compareEveryPage(book, dir, "Fixture_Book", GetParam().settings ? "six-settings-" : "six-", {GetParam().mobi});
}

INSTANTIATE_TEST_SUITE_P(FlavoursAndSettings, SixPageInChromiumTest,
                         ::testing::Values(SixPageCase{false, false}, SixPageCase{true, false},
                                           SixPageCase{false, true}, SixPageCase{true, true}),
                         [](const auto& info) {
                             return std::string(info.param.mobi ? "KF8" : "EPUB3") +
                                    (info.param.settings ? "WithSettings" : "");
                         });

}  // namespace
}  // namespace zartofx::sys::fx

#include "zartofx/app/fx/FX_Icons.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zartofx/support/FxFakes.h"

using zartofx::app::fx::FX_Icons;
using zartofx::app::fx::FX_ImageView;

namespace {

// A 2 by 1 GIF, written byte by byte: header, screen, two-colour table,
// image descriptor, LZW data (code size 2), trailer.
const unsigned char kGif2x1[] = {'G',  'I',  'F',  '8',  '9',  'a',  0x02, 0x00, 0x01, 0x00, 0x80, 0x00,
                                 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x2C, 0x00, 0x00, 0x00, 0x00,
                                 0x02, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x0A, 0x00, 0x3B};

class IconsTest : public ::testing::Test {
protected:
    void SetUp() override {
        zartofx::test::ensureQtApp();
        dir = std::filesystem::temp_directory_path() /
              ("icons-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "icons");
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        FX_Icons::init((dir / "gone").string());
    }
    void write(const std::string& name) {
        std::ofstream f(dir / "icons" / name, std::ios::binary);
        f.write(reinterpret_cast<const char*>(kGif2x1), sizeof kGif2x1);
    }
    std::filesystem::path dir;
};

TEST_F(IconsTest, TheTableHas190DistinctNamesWithTheirExactCase) {
    const auto& names = FX_Icons::names();
    const std::set<std::string_view> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), 190u);
    for (const char* n : {"New16.gif", "Ecllipse.gif", "fitBook25.gif", "EyeHelper17 2.gif", "PageFillColor17.gif"})
        EXPECT_TRUE(distinct.count(n)) << n;
    EXPECT_EQ(names.front(), "New16.gif");
    EXPECT_EQ(names.back(), "PageFillColor17.gif");
}

TEST_F(IconsTest, FilesLoadByExactNameAndAMissingFileIsAnEmptyPictureSilently) {
    write("New16.gif");
    write("EyeHelper17 2.gif");
    write("FitBook25.gif");  // another case: not the entry "fitBook25.gif"
    write(std::string(FX_Icons::logoName));
    testing::internal::CaptureStderr();
    FX_Icons::init(dir.string());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    const FX_ImageView& neu = FX_Icons::imageView("New16.gif");
    ASSERT_FALSE(neu.isEmpty());
    EXPECT_EQ(neu.image()->size(), QSize(2, 1));
    EXPECT_EQ(neu.image()->pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(neu.image()->pixelColor(1, 0), QColor(0, 0, 255));

    const FX_ImageView& eye = FX_Icons::imageView("EyeHelper17 2.gif");
    EXPECT_EQ(eye.image()->size(), QSize(2, 1));
    EXPECT_NE(eye.uri().find("EyeHelper17%202.gif"), std::string::npos) << eye.uri();
    EXPECT_EQ(eye.uri().rfind("file://", 0), 0u);

    const FX_ImageView& fit = FX_Icons::imageView("fitBook25.gif");
    ASSERT_FALSE(fit.isEmpty());  // an entry, with an empty picture
    EXPECT_TRUE(fit.image()->isNull());
    EXPECT_TRUE(FX_Icons::imageView("FitBook25.gif").isEmpty());  // no entry of that name
    EXPECT_EQ(FX_Icons::logoImage().size(), QSize(2, 1));

    const FX_ImageView copy = FX_ImageView::Duplicate(eye);
    EXPECT_EQ(copy.uri(), eye.uri());
    EXPECT_EQ(copy.image()->size(), QSize(2, 1));
    EXPECT_TRUE(FX_ImageView::Duplicate(FX_ImageView()).isEmpty());
}

// The size an icon is drawn at is the number its name ends in; a name with
// a second index after it ("Outline17_2", "EyeHelper17 2") and a name without
// a size are 17 pixels square.
int expectedSide(std::string_view name) {
    std::string stem(name.substr(0, name.size() - 4));
    if (stem.size() > 2 && (stem.ends_with("_2") || stem.ends_with(" 2"))) stem.resize(stem.size() - 2);
    if (stem.size() >= 2) {
        const std::string last = stem.substr(stem.size() - 2);
        for (const char* side : {"16", "17", "18", "24", "25", "72"})
            if (last == side) return std::stoi(last);
    }
    return 17;
}

int opaquePixels(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) n += qAlpha(argb.pixel(x, y)) != 0;
    return n;
}

TEST_F(IconsTest, TheSizeRuleOfTheTestMatchesHandPickedNames) {
    const std::vector<std::pair<std::string_view, int>> cases{{"New16.gif", 16},
                                                              {"Add24.gif", 24},
                                                              {"Selection72.gif", 72},
                                                              {"Exp.gif", 17},
                                                              {"DoubleBuffer18.gif", 18},
                                                              {"Kf8Export25.gif", 25},
                                                              {"Outline17_2.gif", 17},
                                                              {"EyeHelper17 2.gif", 17},
                                                              {"UpFolder_RightTab_17_2.gif", 17},
                                                              {"ChainPaint2_17.gif", 17},
                                                              {"SeparatorVert05.gif", 17},
                                                              {"PageEighteen25.gif", 25}};
    for (const auto& [name, side] : cases) EXPECT_EQ(expectedSide(name), side) << name;
}

// The shipped folder: every file of the table decodes at its size, no two
// show the same picture, only the two blank icons are empty, every other one
// lets its button's ground show through (no tile), and the icons the colour
// combos repaint are silhouettes with a transparent ground.
TEST_F(IconsTest, TheShippedIconsDecodeAtTheirSizesAndAreAllDifferent) {
    FX_Icons::init(ZARTO_SHIPPED_RESOURCES);
    EXPECT_FALSE(FX_Icons::logoImage().isNull());
    std::vector<std::pair<std::string_view, QImage>> pictures;
    for (const std::string_view name : FX_Icons::names()) {
        const FX_ImageView& view = FX_Icons::imageView(name);
        ASSERT_FALSE(view.isEmpty()) << name;
        const QImage& image = *view.image();
        const int side = expectedSide(name);
        EXPECT_EQ(image.size(), QSize(side, side)) << name;
        const int opaque = opaquePixels(image);
        if (name.starts_with("BlankIcon")) {
            EXPECT_EQ(opaque, 0) << name;
        } else {
            EXPECT_GT(opaque, 0) << name;
            EXPECT_LT(opaque, side * side) << name << " has no transparent pixel";
        }
        pictures.emplace_back(name, image.convertToFormat(QImage::Format_ARGB32));
    }
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_FALSE(pictures[i].second == pictures[j].second)
                << pictures[i].first << " and " << pictures[j].first << " show the same picture";

    // A colour combo paints every visible pixel of its icon's top-left 17 by
    // 17 in the chosen colour: the silhouette must leave most of it clear.
    for (const char* combo :
         {"FontColorSolid.gif", "LineColor17_2.gif", "PartFillColor17.gif", "PageFillColor17.gif"}) {
        const QImage& image = *FX_Icons::imageView(combo).image();
        EXPECT_LT(opaquePixels(image.copy(0, 0, 17, 17)), 17 * 17 * 3 / 4) << combo;
    }
}

}  // namespace

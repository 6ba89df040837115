#include "zartofx/app/fx/FX_Icons.h"

#include <filesystem>
#include <fstream>
#include <set>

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

}  // namespace

// What a save writes of the model's values, seen through the file and the
// package opened from it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/FakeToolkit.h"
#include "support/FileText.h"
#include "support/PackageFiles.h"
#include "support/TempHome.h"
#include "support/TestLogger.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/PathSegment.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/part/Security.h"
#include "zarto/doc/core/style/AbsPageSizeStyle.h"
#include "zarto/doc/core/style/BookStyle.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/sys/actions/PackageBuilder.h"

namespace zarto::io::zrt {
namespace {

namespace fs = std::filesystem;
using doc::core::AbsPageSizeStyle;
using doc::core::BookStyle;
using doc::core::CellStyle;
using doc::core::CoreBook;
using doc::core::CorePage;
using doc::core::GraphStyle;
using doc::core::makeRef;
using doc::core::Ref;
using sys::actions::PackageBuilder;
using sys::util::FileDesc;
using Report = test::TestLogger::Report;

// Shared by the cases below, so that a value built from them can't pass for a number, whether it
// is stored as given or worked with first.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One toolkit factory serves both the builder that saves and the one that opens the file again, so
// both sides of a round trip run on the same fake toolkit.
class ZrtWriterValuesTest : public test::TempHomeTest {
protected:
    // Every call builds a new package. A test that spoils or restyles one leaves nothing behind
    // for the next round of its loop.
    Ref<PackageBuilder> fresh() { return PackageBuilder::newPackageBuilder(true, factory); }
    // The cast is unchecked: child i of the package has to exist and be a CoreBook, as child 0 of
    // a package from fresh() is.
    static CoreBook& bookOf(PackageBuilder& b, int i = 0) {
        return static_cast<CoreBook&>(*b.package()->children().get(i));
    }
    // An absent entry comes back as "<missing>" instead of throwing, so a search in the result
    // fails and the message can show why.
    static std::string contentOf(const fs::path& file) {
        return ZipReader(file.string()).readEntry("content.xml", ZipReader::maxXmlEntryBytes).value_or("<missing>");
    }

    std::shared_ptr<test::FakeToolkitFactory> factory = std::make_shared<test::FakeToolkitFactory>();
};

// A number the model holds that is NaN or infinite would be printed as
// "NaN" or "Infinity", which no reading takes: the save fails instead, says
// so, and leaves the file it would have replaced as it was.
TEST_F(ZrtWriterValuesTest, ANumberThatIsNotFiniteFailsTheSaveAndKeepsTheOldFile) {
    using namespace doc::core;  // NOLINT(google-build-using-namespace)
    // Adds to the first page of the first book. The part is taken by value and moved on, so a
    // caller may keep its own reference.
    const auto onPage = [](PackageBuilder& b, Ref<Part> part) { bookOf(b).pageFrameAt(0).add(std::move(part)); };
    // Varies the font size and the word spacing alone. The other numbers are unset or 0.0, so a
    // save that fails on this style fails because of the one value a case passes in.
    const auto cellStyle = [](double size, double word) {
        return CellStyle::newCellStyle("Tinos Regular", std::nullopt, TextStyle::NOT_UNDERLINED,
                                       ParagStyle::ALIGN_HORZ_UNSET, CellStyle::ALIGN_VERT_UNSET, size,
                                       ParagStyle::LINE_SPACE_UNSET, word, 0.0);
    };
    // The change is kept as a function because each case needs a builder of its own, made inside
    // the loop. The functions hold onPage and cellStyle by reference, which works while they run
    // within this test.
    struct Case {
        const char* name;
        std::function<void(PackageBuilder&)> spoil;
    };
    // One value is spoiled per case, and together they reach parts, path segments, text styles,
    // graph styles and the book's own styles. A number printed without the check in one of these
    // places shows up under its case name.
    const Case cases[] = {
        {"a rotation",
         [&](PackageBuilder& b) {
             auto r = RectPart::brandNew(0, 0, 10, 10);
             r->rotation(kNaN);
             onPage(b, r);
         }},
        {"a turned cell's middle",
         [&](PackageBuilder& b) {
             // The cell runs from x = 0 to infinity, so the middle it turns about, halfway between
             // the two, is infinite as well, although the angle of 30 is an ordinary number.
             auto c = Cell::brandNew(0, 0, kInf, 10);
             c->rotation(30.0);
             onPage(b, c);
         }},
        {"a coordinate", [&](PackageBuilder& b) { onPage(b, RectPart::brandNew(0, 0, -kInf, 10)); }},
        {"a path point",
         [&](PackageBuilder& b) {
             auto p = Path::brandNew();
             p->startNewSubpath();
             p->appendSegment(makeRef<MoveSegment>(1, 2));
             // The move before it has finite coordinates, so the writer has already got through
             // one good segment when it meets the NaN.
             p->appendSegment(makeRef<LineSegment>(kNaN, 4));
             onPage(b, p);
         }},
        {"a font size", [&](PackageBuilder& b) { bookOf(b).textStyle33(cellStyle(kNaN, 0.0)); }},
        {"a word spacing", [&](PackageBuilder& b) { bookOf(b).textStyle33(cellStyle(12.0, kInf)); }},
        {"a line width",
         [&](PackageBuilder& b) {
             auto r = RectPart::brandNew(0, 0, 10, 10);
             r->graphStyle(GraphStyle::newGraphStyle(std::nullopt, std::nullopt, kInf, 1.0));
             onPage(b, r);
         }},
        {"an opacity",
         [&](PackageBuilder& b) {
             // This style belongs to the page itself and not to a part on it. Its line width of
             // 1.0 is finite, which leaves the opacity as the one bad number.
             bookOf(b).pageFrameAt(0).graphStyle(GraphStyle::newGraphStyle(std::nullopt, std::nullopt, 1.0, kNaN));
         }},
        {"a page gap", [](PackageBuilder& b) { bookOf(b).bookStyle = BookStyle::newBookStyle(1, "horz", 1, kNaN); }},
        {"a page width",
         [](PackageBuilder& b) {
             // The height of 700 is finite, so the width alone has to stop the save.
             bookOf(b).pageSizeStyle =
                 AbsPageSizeStyle::newPageSizeStyle("Custom", "XXX", AbsPageSizeStyle::PORTRAIT, kInf, 700);
         }},
    };
    // Must name the same file as the FileDesc in the saves below: the home folder, "kept" and
    // "zrt".
    const fs::path target = home.path() / "kept.zrt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for every case, so each starts from known bytes. The stream is a temporary
        // that closes at the end of this statement, before the save touches the file.
        std::ofstream(target, std::ios::binary) << "the old package";
        auto builder = fresh();
        c.spoil(*builder);
        // Installed after the value is spoiled, so the reports compared below are those of the
        // save and not of building the model.
        test::ScopedTestLogger log;
        EXPECT_FALSE(builder->saveToFileZip(FileDesc(home.path().string(), "kept", "zrt")));
        EXPECT_EQ(log.reports(), (std::vector<Report>{{"E030", "Output UTF8 exception"}}));
        EXPECT_EQ(test::fileText(target), "the old package");
        // The one entry is kept.zrt. A temporary file left by the failed save would make it two.
        EXPECT_EQ(std::distance(fs::directory_iterator(home.path()), fs::directory_iterator()), 1)
            << "no temporary file left";
    }
    // The same package without the spoiled number saves.
    test::ScopedTestLogger log;
    // Same folder and name as in the failing cases, so this save replaces the old bytes the last
    // case left. It shows that the failures came from the numbers and not from the target or the
    // package.
    EXPECT_TRUE(fresh()->saveToFileZip(FileDesc(home.path().string(), "kept", "zrt")));
    EXPECT_TRUE(log.reports().empty());
}

// Each of the six view modes comes back from a save as the mode it was.
TEST_F(ZrtWriterValuesTest, EveryViewModeSurvivesASave) {
    // Pairs the number in the model with the word in content.xml. The numbers differ, so the files
    // view1 to view6 made from them don't overwrite one another.
    const std::pair<int32_t, const char*> modes[] = {{1, "onePage"},   {2, "twoPage"}, {3, "fourPage"},
                                                     {4, "eightPage"}, {5, "book"},    {6, "eighteenPage"}};
    for (const auto& [mode, text] : modes) {
        SCOPED_TRACE(text);
        auto builder = fresh();
        // The column count of 2 differs from every mode except 2, so a mix-up of the two values
        // would show in the other five rounds.
        bookOf(*builder).bookStyle = BookStyle::newBookStyle(2, "vert", mode, 4.5);
        const std::string name = "view" + std::to_string(mode);
        ASSERT_TRUE(builder->saveToFileZip(FileDesc(home.path().string(), name, "zrt")));
        const fs::path file = home.path() / (name + ".zrt");
        // The word is looked up in the file as well, since a wrong word that is both written and
        // read the same way would pass the round trip.
        EXPECT_NE(contentOf(file).find("zarto:preferred-view=\"" + std::string(text) + "\""), std::string::npos);
        // The opened package is checked for null before the book is reached through its builder.
        // It stays in a variable because the book belongs to it.
        const test::Opened again = test::openPackage(file, factory);
        ASSERT_NE(again.package(), nullptr);
        EXPECT_TRUE(again.reports.empty());
        EXPECT_EQ(bookOf(*again.builder).bookStyle->preferredView(), mode);
        EXPECT_EQ(bookOf(*again.builder).bookStyle->numOfColumns(), 2);
    }
}

}  // namespace
}  // namespace zarto::io::zrt

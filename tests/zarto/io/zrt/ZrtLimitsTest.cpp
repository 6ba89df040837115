/*
 * Checks the writer and reader of packages at their size and depth bounds: what just fits must
 * survive a round trip, and what is one step over must be refused. A test generates a package
 * file, opens it, and saves the opened model through fixture helpers that collect the reports of
 * the save. The limits are static values lowered at run time, so the order of setting a limit,
 * opening and saving decides which side meets it. The last tests damage the input instead, to show
 * what a save draws from the opened model.
 */
#include "zarto/io/zrt/ZrtLimits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/FakeToolkit.h"
#include "support/FileText.h"
#include "support/GeneratedPackages.h"
#include "support/PackageFiles.h"
#include "support/TempHome.h"
#include "support/TestLogger.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TextStream.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/value/Text.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/util/FileDesc.h"

namespace zarto::io::zrt {
namespace {

namespace fs = std::filesystem;
using doc::core::makeRef;
using doc::core::Ref;
using sys::actions::PackageBuilder;
using sys::util::FileDesc;
using Report = test::TestLogger::Report;

// Puts every size limit back as it was.
struct LimitsKept {
    // Read when the object is made, so it must exist before a test lowers a limit; made later, it
    // would restore the lowered value.
    size_t content = ZrtLimits::contentBytes;
    size_t picture = ZrtLimits::pictureBytes;
    size_t font = ZrtLimits::fontBytes;
    ~LimitsKept() {
        ZrtLimits::contentBytes = content;
        ZrtLimits::pictureBytes = picture;
        ZrtLimits::fontBytes = font;
    }
};

class ZrtLimitsTest : public test::TempHomeTest {
protected:
    fs::path file(const std::string& name) const { return home.path() / name; }
    test::Opened open(const std::string& name) { return test::openPackage(file(name), factory); }
    // Saves the opened package as the file; the reports of the save.
    std::vector<Report> saveAs(const test::Opened& opened, const std::string& name, bool& saved) {
        // In place before the save starts, so the returned list belongs to this save; the reports
        // of opening are kept in Opened.
        test::ScopedTestLogger log;
        saved = opened.builder->saveToFileZip(*FileDesc::newDesc(file(name).string()));
        return log.reports();
    }
    // Saved as `name`, opened again without a report, and saved again: the
    // second file holds what the first does, entry by entry.
    void expectRoundTrip(const test::Opened& opened, const std::string& name) {
        bool saved = false;
        EXPECT_TRUE(saveAs(opened, name, saved).empty());
        ASSERT_TRUE(saved);
        const test::Opened again = open(name);
        ASSERT_NE(again.package(), nullptr);
        EXPECT_TRUE(again.reports.empty());
        // A failed ASSERT leaves only this helper, and the calling test goes on with its next
        // statement.
        ASSERT_TRUE(saveAs(again, name + ".again", saved).empty());
        ASSERT_TRUE(saved);
        const auto first = test::zipEntries(file(name));
        // Two empty lists would compare equal, so an empty one is ruled out first.
        EXPECT_FALSE(first.empty());
        EXPECT_EQ(first, test::zipEntries(file(name + ".again")));
    }
    // The save of the opened package over an existing file is refused with
    // the report; the file is as it was.
    void expectRefused(const test::Opened& opened, const Report& report) {
        const std::string old = "the file that was there";
        // The stream is a temporary that ends with this statement, so the old text is written and
        // closed before the save touches the path.
        std::ofstream(file("kept.zrt"), std::ios::binary) << old;
        bool saved = true;
        EXPECT_EQ(saveAs(opened, "kept.zrt", saved), std::vector<Report>{report});
        EXPECT_FALSE(saved);
        EXPECT_EQ(test::fileText(file("kept.zrt")), old);
    }
    test::Opened generated(uint32_t seed, const test::PackageShape& shape) {
        // ASSERT cannot be used in a function that returns a value; callers check the package for
        // null before using it.
        EXPECT_TRUE(test::writeGeneratedPackage(file("gen.zrt"), test::generatedPackage(seed, shape)));
        return open("gen.zrt");
    }

    std::shared_ptr<test::FakeToolkitFactory> factory = std::make_shared<test::FakeToolkitFactory>();
    // Destroyed with the fixture, which googletest makes anew for each test, so lowered limits are
    // undone even when an ASSERT ends a test early.
    LimitsKept kept;
};

// Too deep a nest and too long a content text give this same report, whereas a picture gives E046
// and a font E040.
const Report kE030{"E030", "Output UTF8 exception"};

// The bytes of the entry of that name in the file; none when it has none.
std::optional<std::string> entryOf(const fs::path& zip, const std::string& name) {
    for (auto& [entry, bytes] : test::zipEntries(zip))
        if (entry == name) return bytes;
    return std::nullopt;
}

TEST_F(ZrtLimitsTest, GeneratedPackagesOpenAgainToTheSameModel) {
    // The shapes come from one running sequence with a fixed start, so each run repeats them.
    // Starting the loop at a later seed would give that seed another shape.
    std::mt19937 random(2026);
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        test::PackageShape shape;
        shape.books = 1 + static_cast<int>(random() % 2);
        shape.pages = 1 + static_cast<int>(random() % 3);
        shape.partsPerPage = static_cast<int>(random() % 9);
        // One draw decides whether there is a picture, a second its size: 0, or 10 to 2009 bytes.
        // The font line works alike, with 0 or 20 to 5019.
        shape.pictureBytes = random() % 2 ? 10 + random() % 2000 : 0;
        shape.fontBytes = random() % 2 ? 20 + random() % 5000 : 0;
        const test::Opened o = generated(seed, shape);
        ASSERT_NE(o.package(), nullptr);
        EXPECT_TRUE(o.reports.empty());
        expectRoundTrip(o, "saved.zrt");
    }
}

// Groups nested that deep on the first page, the innermost holding the part.
void nest(doc::core::CorePage& page, int depth, Ref<doc::core::Part> part) {
    // Built from the inside out: with depth 2 the part goes into one group, that group into a
    // second, and the second onto the page. With depth 0 the page gets the part itself.
    Ref<doc::core::Part> inner = std::move(part);
    for (int i = 0; i < depth; ++i) {
        auto group = doc::core::Group::brandNew();
        group->add(inner);
        inner = group;
    }
    page.add(inner);
}

Ref<doc::core::Cell> cellWithText() {
    auto cell = doc::core::Cell::brandNew(10, 10, 200, 60);
    auto& line = *dynamic_cast<doc::core::VisibleLine*>(cell->textCanvas()->topLine()->nextLine());
    // Each token goes in just before the right pad, so behind those already placed, which keeps
    // the text in reading order.
    doc::core::TextStream stream(doc::core::Text("deep text"), doc::core::FragmentStyle::nullStyle());
    while (!stream.atEnd()) line.insertBefore(*line.rightPad(), stream.nextToken());
    return cell;
}

TEST_F(ZrtLimitsTest, PartsNestedAsDeepAsAReaderTakesAreSavedAndOnePastIsRefused) {
    // A cell's text is its deepest node, four below the cell; a rectangle
    // has none below it.
    struct Case {
        const char* name;
        int fits;
        std::function<Ref<doc::core::Part>()> make;
    };
    // The two constants agree: xmlDepth - 8 groups, the cell and its four levels make xmlDepth -
    // 3, and so do xmlDepth - 4 groups and one rectangle. Three levels are left for what encloses
    // the parts.
    const Case cases[] = {
        {"a cell with text", ZrtLimits::xmlDepth - 8, [] { return cellWithText(); }},
        {"a rectangle", ZrtLimits::xmlDepth - 4, [] { return doc::core::RectPart::brandNew(1, 2, 30, 40); }},
    };
    for (const Case& c : cases) {
        for (int depth : {c.fits, c.fits + 1}) {
            SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(depth) + " groups");
            // A fresh package for each depth, since nest adds to the page and would leave an
            // earlier nest beside the new one.
            const test::Opened o = generated(3, test::PackageShape{1, 1, 0});
            ASSERT_NE(o.package(), nullptr);
            auto& book = static_cast<doc::core::CoreBook&>(*o.package()->children().first());
            nest(book.pageFrameAt(0), depth, c.make());
            if (depth == c.fits) {
                expectRoundTrip(o, "deep.zrt");
            } else {
                expectRefused(o, kE030);
            }
        }
    }
}

TEST_F(ZrtLimitsTest, AContentTextAtItsLimitIsSavedAndOnePastIsRefused) {
    const test::Opened o = generated(5, test::PackageShape{2, 3, 6});
    ASSERT_NE(o.package(), nullptr);
    bool saved = false;
    // The size is measured, not computed: a save under the normal limit shows how long this
    // model's content text is.
    ASSERT_TRUE(saveAs(o, "measure.zrt", saved).empty());
    ASSERT_TRUE(saved);
    size_t size = 0;
    for (const auto& [name, bytes] : test::zipEntries(file("measure.zrt")))
        if (name == "content.xml") size = bytes.size();
    // The size is still 0 if no content.xml was found; stopping here also keeps size - 1 from
    // wrapping round to a huge limit.
    ASSERT_GT(size, 1000u);
    // The round trip opens the file under this limit too, so the reader must also take exactly
    // this many bytes.
    ZrtLimits::contentBytes = size;
    expectRoundTrip(o, "at.zrt");
    ZrtLimits::contentBytes = size - 1;
    expectRefused(o, kE030);
    // And a reader at that limit refuses the file saved at the size.
    EXPECT_EQ(open("at.zrt").package(), nullptr);
}

TEST_F(ZrtLimitsTest, APictureAtItsLimitIsSavedAndOnePastIsRefused) {
    const size_t size = 4096;
    // Set before the package is made, so that opening already meets a picture of exactly the
    // limit.
    ZrtLimits::pictureBytes = size;
    const test::Opened o = generated(9, test::PackageShape{1, 1, 0, 0, 0, size, 0});
    ASSERT_NE(o.package(), nullptr);
    EXPECT_TRUE(o.reports.empty());
    expectRoundTrip(o, "at.zrt");
    // The model is the one opened before; only the limit has moved, from 4096 to 4095.
    ZrtLimits::pictureBytes = size - 1;
    expectRefused(o, {"E046", "Save image exception"});
}

TEST_F(ZrtLimitsTest, AnEmbeddedFontAtItsLimitIsSavedAndOnePastIsRefused) {
    const size_t size = 6000;
    ZrtLimits::fontBytes = size;
    const test::Opened o = generated(11, test::PackageShape{1, 2, 4, 0, 0, 0, size});
    ASSERT_NE(o.package(), nullptr);
    EXPECT_TRUE(o.reports.empty());
    ASSERT_NE(o.package()->fontManager()->getExtFont(test::kGeneratedFace), nullptr);
    expectRoundTrip(o, "at.zrt");
    // The round trip compares two saves with each other and would pass if both lacked the font, so
    // its presence is checked here.
    EXPECT_TRUE(entryOf(file("at.zrt"), "fonts/Emb.ttf"));
    ZrtLimits::fontBytes = size - 1;
    expectRefused(o, {"E040", "Save font to ZRT file exception"});
    // A reader at that limit leaves the font out and opens the rest.
    const test::Opened past = open("at.zrt");
    ASSERT_NE(past.package(), nullptr);
    EXPECT_EQ(past.reports, (std::vector<Report>{{"E047", "Load fonts from ZRT file exception"}}));
    EXPECT_EQ(past.package()->fontManager()->getExtFont(test::kGeneratedFace), nullptr);
}

TEST_F(ZrtLimitsTest, EmbeddedFontsAreSavedFromTheBytesTakenAtOpeningWhenTheOldFileIsGone) {
    // A cell whose every span is in the embedded face: a save stores the
    // fonts its texts use.
    auto entries = test::generatedPackage(13, test::PackageShape{1, 1, 3, 1, 0, 0, 3000});
    std::string& content = entries.back().second;
    // The text searched for is 12 characters long, the length replaced. The new tag has a space
    // after the element name, so searching on from the same place cannot find it again.
    for (size_t at = 0; (at = content.find("<zarto:span>", at)) != std::string::npos;)
        content.replace(at, 12, "<zarto:span zarto:text-style=\"T1\">");
    ASSERT_TRUE(test::writeGeneratedPackage(file("gen.zrt"), entries));
    const test::Opened o = open("gen.zrt");
    ASSERT_NE(o.package(), nullptr);
    ASSERT_TRUE(o.reports.empty());
    const std::string font = entryOf(file("gen.zrt"), "fonts/Emb.ttf").value_or("");
    // A missing entry has become an empty string and stops the test here, so the comparison after
    // the save cannot pass on nothing.
    ASSERT_EQ(font.substr(0, 9), std::string(test::kGeneratedFace) + "\n");
    fs::remove(file("gen.zrt"));
    bool saved = false;
    EXPECT_TRUE(saveAs(o, "moved.zrt", saved).empty());
    ASSERT_TRUE(saved);
    EXPECT_EQ(entryOf(file("moved.zrt"), "fonts/Emb.ttf"), font);
    const std::string manifest = entryOf(file("moved.zrt"), "manifest.xml").value_or("");
    EXPECT_NE(manifest.find("href=\"fonts/Emb.ttf\""), std::string::npos);
}

TEST_F(ZrtLimitsTest, AMissingPictureOrAnUnnamedStyleLeavesTheRestOpenAndSavesAgain) {
    auto entries = test::generatedPackage(17, test::PackageShape{1, 2, 3, 0, 0, 40, 0});
    // The one picture's entry goes; a style element loses its name.
    std::erase_if(entries, [](const auto& e) { return e.first == "images/image-only.png"; });
    // Taken after the erase, which can move the entries and invalidate a reference taken earlier.
    std::string& content = entries.back().second;
    const std::string named = "<zarto:style zarto:name=\"G2\" zarto:family=\"graphic\">";
    // If the generated text no longer holds this exact G2 element, find gives npos and insert
    // throws. The place matters as well, because the expected W131 text gives a position.
    content.insert(content.find(named),
                   "<zarto:style zarto:family=\"graphic\"><zarto:graphic-properties/></zarto:style>");
    ASSERT_TRUE(test::writeGeneratedPackage(file("gen.zrt"), entries));
    const test::Opened o = open("gen.zrt");
    ASSERT_NE(o.package(), nullptr);
    EXPECT_EQ(o.reports, (std::vector<Report>{
                             {"W131", "Warning: Style element without name in ZRT file: zarto:style 5 of the styles"},
                             {"W132", "Warning: Missing picture in ZRT file: images/image-only.png"}}));
    // The image is there without its picture, and is saved so.
    bool saved = false;
    EXPECT_TRUE(saveAs(o, "saved.zrt", saved).empty());
    ASSERT_TRUE(saved);
    const test::Opened again = open("saved.zrt");
    ASSERT_NE(again.package(), nullptr);
    // No W131 this time: the nameless style was not written back. The image still refers to its
    // picture, so W132 returns.
    EXPECT_EQ(again.reports,
              (std::vector<Report>{{"W132", "Warning: Missing picture in ZRT file: images/image-only.png"}}));
    // No picture is made up for it: the saved file's entries are the opened
    // one's, the fonts folder and the manifest.
    auto names = [](const fs::path& zip) {
        std::set<std::string> out;
        for (const auto& e : test::zipEntries(zip)) out.insert(e.first);
        return out;
    };
    std::set<std::string> expected = names(file("gen.zrt"));
    expected.insert({"fonts/", "manifest.xml"});
    EXPECT_EQ(names(file("saved.zrt")), expected);
}

}  // namespace
}  // namespace zarto::io::zrt

// Cells, their text and images in exported pages, on the fake font manager
// (12 points: every character 6 wide, 12 high, ascent 10). Every position
// below is worked out by hand from the cell's rectangle, its frame and the
// fake metrics; the default frame is 2 thick, so a cell's text starts 1 in
// from its corner.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/FakeImage.h"
#include "support/FakeToolkit.h"
#include "support/PngFile.h"
#include "support/TempHome.h"
#include "support/TestLogger.h"
#include "support/TextFixture.h"
#include "support/ZipFiles.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/Chain.h"
#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/style/ParagStyle.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/io/zrt/epub/AbsEPUB3Writer.h"
#include "zarto/io/zrt/png/ArgbImageWrapper.h"
#include "zarto/io/zrt/png/PNGWriter.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/central/AbsExtFont.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::io::zrt::epub {
namespace {

namespace fs = std::filesystem;
using namespace doc::core;
using doc::supp::ZrtColor;
using sys::actions::PackageBuilder;
using sys::util::FileDesc;
using Report = test::TestLogger::Report;

// A picture of one colour that the real encoder writes.
class PixelImage : public AbsToolkitImage {
public:
    PixelImage(int32_t w, int32_t h) : w_(w), h_(h) {}
    int32_t width() const override { return w_; }
    int32_t height() const override { return h_; }
    // Runs the real encoder, so the exported entry is a true PNG whose header can be checked for
    // the picture's own size.
    bool writePNG(sys::util::OutputStream& out) override {
        struct Pixels : png::ArgbImageWrapper {
            using ArgbImageWrapper::ArgbImageWrapper;
            // One opaque colour for every position: alpha FF, red 20, green 80, blue C0. The
            // position doesn't matter, so the two parameters stay unnamed.
            uint32_t getArgb(int32_t, int32_t) const override { return 0xFF2080C0u; }
        };
        png::PNGWriter writer(out, png::PNGType::RGBA, -1);
        writer.write(Pixels(w_, h_));
        // Closed before returning, so the stream has the finished file when the caller uses it.
        writer.close();
        return true;
    }
    // Size is all the state there is, so a new image of the same size is a full copy.
    Ref<CoreComponent> newClone() const override { return makeRef<PixelImage>(w_, h_); }

private:
    int32_t w_, h_;
};

// A test puts parts on a page, lays out any text, saves the package and exports the book, then
// reads the entries of the exported file. Saving and exporting are separate steps so that a test
// can change the model or clear the log in between.
class EbookCellsAndImagesTest : public test::TempHomeTest {
protected:
    // The builder has to exist before fonts() is called, since the font manager is reached through
    // its package. The font's file is written first, so the path handed to addFont already leads
    // to something.
    EbookCellsAndImagesTest() {
        dir = home.path() / "F";
        fs::create_directories(dir);
        builder = PackageBuilder::newPackageBuilder(true, factory);
        const std::string file = (home.path() / "OpenSans.ttf").string();
        // No real font: the export copies the bytes, and a test compares the copied entry with
        // this text.
        std::ofstream(file, std::ios::binary) << "font bytes";
        fonts().addFont("Open Sans", "OpenSans.ttf", file, sys::central::AbsExtFont::USER_SUPPLIED_FONT);
    }
    // The cast holds because the package was built with the fake factory.
    test::FakeFontManager& fonts() const {
        return static_cast<test::FakeFontManager&>(*builder->package()->fontManager());
    }
    CoreBook& book() const { return static_cast<CoreBook&>(*builder->package()->children().first()); }
    CorePage& page(int i = 0) const { return book().pageFrameAt(i); }

    // A cell of the text ("\n" starts a paragraph), laid out.
    static Ref<Cell> textCell(double x, double y, double x2, double y2, std::u16string_view text) {
        // Takes two corners, not a corner and a size: (100, 50, 400, 200) is a cell 300 wide and
        // 150 high.
        Ref<Cell> cell = Cell::brandNew(x, y, x2, y2);
        test::TextFixture::setText(*cell, text);
        return cell;
    }
    // Called once the cell is where it belongs, on its page and in its group if it has one, and
    // after styles are set. Text or styles changed later need another call before the positions
    // can be relied on.
    static void layOut(Cell& cell) {
        cell.setMetricsPropagate();
        cell.shift33(nullptr);
        cell.cachePropagate();
    }
    // The visible tokens of the cell's lines, paragraph tokens included.
    static std::vector<VisibleToken*> tokens(const Cell& cell) {
        // Starts behind the top line and ends at the first pad. Within a line, it walks from
        // behind the left pad up to the right pad, so the pads, which are no tokens, are never
        // cast. The pointers are plain and last as long as the cell keeps its tokens.
        std::vector<VisibleToken*> out;
        const TextCanvas& canvas = *cell.textCanvas();
        for (AbsLine* l = canvas.topLine()->nextLine(); l && !l->isPad(); l = l->nextLine()) {
            auto& line = static_cast<VisibleLine&>(*l);
            for (Tile* t = line.leftPad()->next().get(); t && t != line.rightPad(); t = t->next().get())
                out.push_back(static_cast<VisibleToken*>(t));
        }
        return out;
    }

    // Built from the book's default name, with "_" for its blank. A test that renames the book has
    // to work out its own path.
    fs::path exported() const { return dir / "New_Book-0.0-EPUB3.epub"; }
    // Saves the package and exports the book; the export must succeed.
    void exportBook() const {
        // An ASSERT that fails in these helpers returns from the helper alone; the test that
        // called it carries on.
        save();
        exportOnly();
    }
    // The name p counts: the export takes its settings from p.epubExport in the same folder, which
    // the translation test writes.
    void save() const { ASSERT_TRUE(builder->saveToFileZip(FileDesc(dir.string(), "p", "zrt"))); }
    void exportOnly() const { ASSERT_TRUE(PackageBuilder::saveCurrentBookAsEpub(book(), *builder, false, 0.0f)); }
    std::string entry(const std::string& name) const {
        // Opens the file again on every call, so it sees the latest export. An absent entry reads
        // as "<missing>".
        return ZipReader(exported().string()).readEntry(name, ZipReader::maxXmlEntryBytes).value_or("<missing>");
    }
    // Keeps the order of the zip's directory, which the tests use to check that pictures stand
    // before their page.
    std::vector<std::string> entryNames() const {
        std::vector<std::string> names;
        for (const auto& e : test::zipDirectory(exported())) names.push_back(e.name);
        return names;
    }
    // The drawing of the first page after its background, one element a line
    // without the layout's blanks.
    std::string drawing(const std::string& pageFile = "pages/page0001.xhtml") {
        // Saves and exports first. A test that has already exported, or has changed the model
        // since its save, calls drawingOf instead.
        exportBook();
        return drawingOf(pageFile);
    }
    std::string drawingOf(const std::string& pageFile) const {
        const std::string text = entry(pageFile);
        std::string out;
        // Read from the inside out: find the background rectangle at 0,0, then its fill-opacity,
        // then the carriage return that ends its line. Lines in the page end with a carriage
        // return alone. In "<missing>" there is none, so the loop doesn't run and the result is
        // empty.
        size_t at = text.find('\r', text.find("fill-opacity", text.find("<rect x=\"0\" y=\"0\"")));
        for (size_t next; (next = text.find('\r', at + 1)) != std::string::npos; at = next) {
            // Takes what lies between two carriage returns, without either. A line of blanks is
            // emptied by the next statement; the one after it then erases from npos + 1, which
            // wraps to 0 and does no harm.
            std::string line = text.substr(at + 1, next - at - 1);
            line.erase(0, line.find_first_not_of(' '));
            line.erase(line.find_last_not_of(' ') + 1);
            // The closing tags of the page around the drawing are of no interest.
            if (line == "</svg>") break;
            out += line + "\n";
        }
        return out;
    }

    std::shared_ptr<test::FakeToolkitFactory> factory = std::make_shared<test::FakeToolkitFactory>();
    // Declared before the builder and so destroyed after it: reports made while the builder goes
    // still have this log to land in.
    test::ScopedTestLogger log;
    fs::path dir;
    Ref<PackageBuilder> builder;
};

// Two paragraphs, "ab cd" and "efg", in a cell at (100, 50): the first line's
// top is 1 below the cell's (half the frame), its baseline 10 lower; the
// second line is 12 further down. "cd" follows "ab" (12) and the blank (6).
const std::string kTwoParagraphs =
    "<g zarto:type=\"cell\">\n"
    "<rect x=\"1000.000\" width=\"3000.000\" y=\"500.000\" height=\"1500.000\" stroke-width=\"20.0\" "
    "stroke=\"#000000\" fill=\"#FFFFFF\" fill-opacity=\"1.0\"/>\n"
    "<g zarto:type=\"text-canvas\">\n"
    "<g zarto:type=\"line\">\n"
    "<text x=\"1010.000\" y=\"610.000\">ab</text>\n"
    "<text x=\"1190.000\" y=\"610.000\">cd</text>\n"
    "</g>\n"
    "<g zarto:type=\"line\">\n"
    "<text x=\"1010.000\" y=\"730.000\">efg</text>\n"
    "</g>\n"
    "</g>\n"
    "</g>\n";

// Positions are written ten times as large as in the model: "cd" stands at 100 + 1 + 12 + 6 = 119,
// written 1190.000, and the second baseline at 50 + 1 + 10 + 12 = 73, written 730.000.
TEST_F(EbookCellsAndImagesTest, EveryWordStandsAtItsBaselineOnThePageAlsoInAGroup) {
    // The same cell alone on the first page, in a group on the second.
    book().addNewPage();
    Ref<Cell> alone = textCell(100, 50, 400, 200, u"ab cd\nefg");
    page(0).add(alone);
    layOut(*alone);
    auto rect = RectPart::brandNew(20, 30, 40, 45);
    page(1).add(rect);
    // Same corners as the cell on the first page, so one expected string serves both pages.
    Ref<Cell> member = textCell(100, 50, 400, 200, u"ab cd\nefg");
    page(1).add(member);
    auto group = Group::brandNew();
    // Both parts are on the page before they are gathered, and the group is added after that. The
    // cell is laid out last, when its coordinates are already those of a member.
    group->gather({rect, member});
    page(1).add(group);
    layOut(*member);
    // Guards the test itself: if the member still held 100, the second page would prove nothing
    // about turning group coordinates back into page coordinates.
    ASSERT_NE(member->boundary().x(), 100.0);  // held relative to the group
    exportBook();
    EXPECT_EQ(drawingOf("pages/page0001.xhtml"), kTwoParagraphs);
    // The group leaves no element of its own; its members appear in order. The rectangle from (20,
    // 30) to (40, 45) is 20 wide and 15 high, written 200.000 and 150.000.
    EXPECT_EQ(drawingOf("pages/page0002.xhtml"),
              "<rect zarto:type=\"rect\" x=\"200.000\" width=\"200.000\" y=\"300.000\" height=\"150.000\" "
              "stroke-width=\"20.0\" stroke=\"#000000\" fill=\"#FFFFFF\" fill-opacity=\"1.0\"/>\n" +
                  kTwoParagraphs);
}

TEST_F(EbookCellsAndImagesTest, TextChainedOnToTheNextPageStandsInTheCellItFlowedInto) {
    // A cell 58 wide inside its frame and 18 high takes "aa bb cc" and the
    // line's break; "dd" and the next paragraph flow on into the cell on page 2.
    book().addNewPage();
    // "aa bb cc " is 9 characters, 54 wide, and fits into 58; with "dd" it would be 66. One line
    // of 12 fits into the height of 18, two lines of 24 do not.
    Ref<Cell> first = textCell(100, 50, 160, 70, u"aa bb cc dd\nee");
    Ref<Cell> second = Cell::brandNew(200, 300, 300, 400);
    TextCanvas& onward = *second->textCanvas();
    // The text is to come from the first cell alone, so what the new canvas starts with is taken
    // out before the two are joined.
    onward.removeFirst();
    page(0).add(first);
    page(1).add(second);
    auto link = makeRef<Chain>();
    // The link holds plain pointers to both cells. The first cell is given the reference itself,
    // the second a plain pointer.
    link->from = first.get();
    link->to = second.get();
    second->chainIn(link.get());
    first->chainOut(link);
    first->chainedOnward(true);
    // Joins the lines of the two canvases into one run, next to the link between the cells, so
    // that text can pass from the bottom of the first into the second.
    Tile::link(*first->textCanvas()->bottomLine(), *onward.topLine());
    // Both cells are measured before the text is moved, since the one shift33 call on the first
    // cell also fills the second. The positions of both are cached after that, when the lines have
    // settled.
    first->setMetricsPropagate();
    second->setMetricsPropagate();
    first->shift33(nullptr);
    first->cachePropagate();
    second->cachePropagate();
    // Brackets hold a line, "^" marks the start of a paragraph and "|" the step to the next cell.
    // "dd" has no "^" because it goes on with a paragraph begun in the first cell. Checked before
    // the export, so a wrong flow isn't mistaken for a wrong drawing.
    ASSERT_EQ(test::TextFixture::chainLines(*first), "[^aa bb cc ] | [dd][^ee]");
    exportBook();
    const std::string frame1 =
        "<rect x=\"1000.000\" width=\"600.000\" y=\"500.000\" height=\"200.000\" stroke-width=\"20.0\" "
        "stroke=\"#000000\" fill=\"#FFFFFF\" fill-opacity=\"1.0\"/>\n";
    const std::string frame2 =
        "<rect x=\"2000.000\" width=\"1000.000\" y=\"3000.000\" height=\"1000.000\" stroke-width=\"20.0\" "
        "stroke=\"#000000\" fill=\"#FFFFFF\" fill-opacity=\"1.0\"/>\n";
    // Each word starts 18 after the one before: two characters of 6 and a blank of 6. The blank at
    // the end of the line gets no element.
    EXPECT_EQ(drawingOf("pages/page0001.xhtml"), "<g zarto:type=\"cell\">\n" + frame1 +
                                                     "<g zarto:type=\"text-canvas\">\n"
                                                     "<g zarto:type=\"line\">\n"
                                                     "<text x=\"1010.000\" y=\"610.000\">aa</text>\n"
                                                     "<text x=\"1190.000\" y=\"610.000\">bb</text>\n"
                                                     "<text x=\"1370.000\" y=\"610.000\">cc</text>\n"
                                                     "</g>\n</g>\n</g>\n");
    // Positions follow the second cell: x is 200 + 1, the baselines 300 + 1 + 10 = 311 and 12
    // lower at 323.
    EXPECT_EQ(drawingOf("pages/page0002.xhtml"), "<g zarto:type=\"cell\">\n" + frame2 +
                                                     "<g zarto:type=\"text-canvas\">\n"
                                                     "<g zarto:type=\"line\">\n"
                                                     "<text x=\"2010.000\" y=\"3110.000\">dd</text>\n"
                                                     "</g>\n"
                                                     "<g zarto:type=\"line\">\n"
                                                     "<text x=\"2010.000\" y=\"3230.000\">ee</text>\n"
                                                     "</g>\n</g>\n</g>\n");
}

TEST_F(EbookCellsAndImagesTest, EachLevelWritesOnlyTheTextValuesItSets) {
    Ref<Cell> cell = textCell(100, 50, 400, 200, u"ab cd ef gh\nij");
    // Sets the font name and nothing else, so font-family is the one text attribute expected on
    // the cell's group.
    cell->cellStyle(CellStyle::newCellStyle("Open Sans", std::nullopt, TextStyle::UNDERLINE_UNSET,
                                            ParagStyle::ALIGN_HORZ_UNSET, CellStyle::ALIGN_VERT_UNSET,
                                            TextStyle::FONT_SIZE_UNSET, ParagStyle::LINE_SPACE_UNSET,
                                            TextStyle::WORD_SPACE_UNSET, TextStyle::CHAR_SPACE_UNSET));
    // Taken before the cell is laid out, and used below to style single tokens by their index.
    const std::vector<VisibleToken*> t = tokens(*cell);
    // First, ab, " ", cd, " ", ef, " ", gh; CR, ij.
    ASSERT_EQ(t.size(), 10u);
    // Token 8 opens the second paragraph. What it sets goes on that line's group, and "ij" under
    // it repeats none of it.
    t[8]->textStyle(ParagStyle::newParagStyle("X", ZrtColor(0x0000FF), TextStyle::UNDERLINE_UNSET,
                                              ParagStyle::ALIGN_HORZ_UNSET, 12.0, ParagStyle::LINE_SPACE_UNSET,
                                              TextStyle::WORD_SPACE_UNSET, 0.5));
    // A style that sets nothing. Each style derived from it sets one value, so an extra attribute
    // on a word would show that an unset value was written.
    const Ref<const TextStyle> none = FragmentStyle::nullStyle();
    t[1]->textStyle(none->deriveFontColor(ZrtColor(0xFF0000)));
    t[3]->textStyle(none->deriveFontSize(12.0));
    // A spacing of 0 is set here, yet "ef" is expected without letter-spacing: it changes nothing
    // against what already holds.
    t[5]->textStyle(none->deriveCharSpace(0.0));
    // "gh" is the last word of its line, so its wider spacing pushes no other word along and the
    // positions stay simple multiples of 6.
    t[7]->textStyle(none->deriveCharSpace(0.5));
    page().add(cell);
    layOut(*cell);
    const std::string drawn = drawing();
    // A font size of 12 is written as 115.200, which is 9.6 for each point, while a spacing of 0.5
    // becomes 5.000 on the tenfold scale of the positions. The blank in the font's name becomes
    // "_".
    EXPECT_EQ(drawn,
              "<g zarto:type=\"cell\" font-family=\"Open_Sans\">\n"
              "<rect x=\"1000.000\" width=\"3000.000\" y=\"500.000\" height=\"1500.000\" stroke-width=\"20.0\" "
              "stroke=\"#000000\" fill=\"#FFFFFF\" fill-opacity=\"1.0\"/>\n"
              "<g zarto:type=\"text-canvas\">\n"
              "<g zarto:type=\"line\">\n"
              "<text x=\"1010.000\" y=\"610.000\" fill=\"#FF0000\">ab</text>\n"
              "<text x=\"1190.000\" y=\"610.000\" font-size=\"115.200\">cd</text>\n"
              "<text x=\"1370.000\" y=\"610.000\">ef</text>\n"
              "<text x=\"1550.000\" y=\"610.000\" letter-spacing=\"5.000\">gh</text>\n"
              "</g>\n"
              "<g zarto:type=\"line\" font-size=\"115.200\" fill=\"#0000FF\" letter-spacing=\"5.000\">\n"
              "<text x=\"1010.000\" y=\"730.000\">ij</text>\n"
              "</g>\n"
              "</g>\n"
              "</g>\n");
    // The font is embedded under its own file and declared on the page.
    EXPECT_NE(entry("pages/page0001.xhtml").find("@font-face {font-family:Open_Sans;src: url(../fonts/OpenSans.ttf);}"),
              std::string::npos);
    // The bytes come through unchanged, although they are no font.
    EXPECT_EQ(entry("fonts/OpenSans.ttf"), "font bytes");
}

TEST_F(EbookCellsAndImagesTest, AFontWhoseFileCannotBeReadGetsNoRuleOnAnyPage) {
    // The folder "missing" is never created, so the font is known to the manager but its file
    // can't be opened.
    fonts().addFont("Gone Face", "Gone.ttf", (home.path() / "missing" / "Gone.ttf").string(),
                    sys::central::AbsExtFont::USER_SUPPLIED_FONT);
    book().addNewPage();
    // The first page uses the font that can't be read, the second the one that can, so the loss of
    // one must not take the other's rule with it.
    for (int i = 0; i < 2; ++i) {
        Ref<Cell> cell = textCell(10, 10, 300, 100, u"ab");
        cell->cellStyle(CellStyle::newCellStyle(
            i == 0 ? "Gone Face" : "Open Sans", std::nullopt, TextStyle::UNDERLINE_UNSET, ParagStyle::ALIGN_HORZ_UNSET,
            CellStyle::ALIGN_VERT_UNSET, TextStyle::FONT_SIZE_UNSET, ParagStyle::LINE_SPACE_UNSET,
            TextStyle::WORD_SPACE_UNSET, TextStyle::CHAR_SPACE_UNSET));
        page(i).add(cell);
        layOut(*cell);
    }
    save();
    // Drops what the save reported, so the comparison below covers the export alone.
    log.clear();
    exportOnly();
    // The file is missed once, when the fonts are stored.
    EXPECT_EQ(log.reports(), (std::vector<Report>{{"W117", "Warning: Brisvale Export settings file not found"},
                                                  {"E039", "Save ZRT file exception"}}));
    for (const char* name : {"pages/page0001.xhtml", "pages/page0002.xhtml"})
        EXPECT_EQ(entry(name).find("Gone.ttf"), std::string::npos) << name;
    // The unreadable font was the only one on this page, which leaves the style element empty.
    EXPECT_NE(entry("pages/page0001.xhtml").find("<style></style>"), std::string::npos);
    EXPECT_NE(entry("pages/page0002.xhtml").find("@font-face {font-family:Open_Sans;src: url(../fonts/OpenSans.ttf);}"),
              std::string::npos);
}

TEST_F(EbookCellsAndImagesTest, OnlyTextRunningBelowTheCellIsClippedAndATurnedCellTurnsItsGroupOnly) {
    // Two lines end at 24 in the canvas: below a cell 20 high, inside one 30 high.
    Ref<Cell> over = textCell(0, 0, 100, 20, u"ab\ncd");
    // The cell is 100 by 20, so it turns about (50, 10), written 500.000 and 100.000.
    over->rotation(30.0);
    // A frame of width 0 takes no room: the text starts at x = 0 and its baselines are 10 and 22.
    // This cell's group also carries a stroke-opacity of 0.
    over->graphStyle(GraphStyle::newGraphStyle(std::nullopt, std::nullopt, 0.0, GraphStyle::UNSET_OPACITY));
    // With its frame of 2 it has 28 inside, enough for the 24 of two lines, so neither a clip nor
    // a turn is expected on its group.
    Ref<Cell> fits = textCell(200, 0, 300, 30, u"ef\ngh");
    page().add(over);
    page().add(fits);
    layOut(*over);
    layOut(*fits);
    // The clip's id in the page is the cell's own identifier, which differs from cell to cell, so
    // the expected text is put together around it. Turn and clip sit on the same group, and in SVG
    // the clip then turns along with the cell.
    const std::string id = std::string(over->uuid());
    // Without a frame the text starts at the cell's corner; the clip is the
    // whole cell, its inside.
    EXPECT_EQ(drawing(),
              "<g zarto:type=\"cell\" transform=\"rotate(30.000,500.000, 100.000)\" stroke-opacity=\"0\" "
              "clip-path=\"url(#" +
                  id +
                  ")\">\n"
                  "<rect x=\"0.000\" width=\"1000.000\" y=\"0.000\" height=\"200.000\" stroke-width=\"0.0\" "
                  "stroke=\"#000000\" fill=\"#FFFFFF\" fill-opacity=\"1.0\"/>\n"
                  "<defs>\n"
                  "<clipPath id=\"" +
                  id +
                  "\">\n"
                  "<rect x=\"0.000\" y=\"0.000\" width=\"1000.000\" height=\"200.000\"/>\n"
                  "</clipPath>\n"
                  "</defs>\n"
                  "<g zarto:type=\"text-canvas\">\n"
                  "<g zarto:type=\"line\">\n"
                  "<text x=\"0.000\" y=\"100.000\">ab</text>\n"
                  "</g>\n"
                  "<g zarto:type=\"line\">\n"
                  "<text x=\"0.000\" y=\"220.000\">cd</text>\n"
                  "</g>\n"
                  "</g>\n"
                  "</g>\n"
                  "<g zarto:type=\"cell\">\n"
                  "<rect x=\"2000.000\" width=\"1000.000\" y=\"0.000\" height=\"300.000\" stroke-width=\"20.0\" "
                  "stroke=\"#000000\" fill=\"#FFFFFF\" fill-opacity=\"1.0\"/>\n"
                  "<g zarto:type=\"text-canvas\">\n"
                  "<g zarto:type=\"line\">\n"
                  "<text x=\"2010.000\" y=\"110.000\">ef</text>\n"
                  "</g>\n"
                  "<g zarto:type=\"line\">\n"
                  "<text x=\"2010.000\" y=\"230.000\">gh</text>\n"
                  "</g>\n"
                  "</g>\n"
                  "</g>\n");
}

TEST_F(EbookCellsAndImagesTest, ImagesAreStretchedOverTheirRectanglesClippedAndStoredOnceAsPNGBeforeTheirPage) {
    // 100 by 50 pixels over a square of 300 points at (10, 20).
    auto stretched = CoreImage::brandNew(makeRef<PixelImage>(100, 50), 10, 20, 300, 300);
    // The last two numbers of an image are its width and height, unlike those of cells and
    // rectangles, which are a second corner.
    page().add(stretched);
    // Cut to the rectangle (20, 30)-(60, 80).
    auto clipped = CoreImage::brandNew(makeRef<PixelImage>(4, 3), 15, 25, 100, 100);
    // The clip has page coordinates of its own and doesn't follow the image's corner: (20, 30) to
    // (60, 80) is written as 200, 300 with a size of 400 by 500.
    clipped->clipPart(RectPart::brandNew(20, 30, 60, 80));
    clipped->rotation(45.0);  // never turned in an e-book
    page().add(clipped);
    // In a group, at its page position.
    auto member = CoreImage::brandNew(makeRef<PixelImage>(2, 2), 400, 500, 10, 20);
    auto other = RectPart::brandNew(380, 490, 390, 495);
    page().add(other);
    page().add(member);
    auto group = Group::brandNew();
    group->gather({other, member});
    page().add(group);
    // Saved before the identifier below is changed, so the odd one is met by the export alone.
    save();
    // An identifier that is no entry name or id is written with "_".
    clipped->uuid("image-1+2/..");
    // "+" and "/" turn into "_", while "-" and the dots stay. The entry is the id with ".png"
    // behind it, hence three dots in "image-1_2_...png".
    exportOnly();
    const std::string a(stretched->uuid());
    const std::string m(member->uuid());
    const std::string xlink = "<image xmlns:xlink=\"http://www.w3.org/1999/xlink\" zarto:type=\"imageCanvas\" ";
    EXPECT_EQ(drawingOf("pages/page0001.xhtml"),
              "<g zarto:type=\"image\">\n" + xlink + "preserveAspectRatio=\"none\" xlink:href=\"../images/" + a +
                  ".png\" x=\"100.000\" y=\"200.000\" width=\"3000.000\" height=\"3000.000\"/>\n"
                  "</g>\n"
                  "<g zarto:type=\"image\">\n"
                  "<defs>\n"
                  "<clipPath id=\"image-1_2_..\">\n"
                  "<rect x=\"200.000\" width=\"400.000\" y=\"300.000\" height=\"500.000\"/>\n"
                  "</clipPath>\n"
                  "</defs>\n" +
                  xlink +
                  "preserveAspectRatio=\"none\" clip-path=\"url(#image-1_2_..)\" "
                  "xlink:href=\"../images/image-1_2_...png\" x=\"150.000\" y=\"250.000\" width=\"1000.000\" "
                  "height=\"1000.000\"/>\n"
                  "</g>\n"
                  "<rect zarto:type=\"rect\" x=\"3800.000\" width=\"100.000\" y=\"4900.000\" height=\"50.000\" "
                  "stroke-width=\"20.0\" stroke=\"#000000\" fill=\"#FFFFFF\" fill-opacity=\"1.0\"/>\n"
                  "<g zarto:type=\"image\">\n" +
                  xlink + "preserveAspectRatio=\"none\" xlink:href=\"../images/" + m +
                  ".png\" x=\"4000.000\" y=\"5000.000\" width=\"100.000\" height=\"200.000\"/>\n"
                  "</g>\n");
    const std::vector<std::string> names = entryNames();
    // The copy of the first five names below would run past the end of a shorter list.
    ASSERT_GE(names.size(), 5u);
    // The pictures come in the order they are drawn, between mimetype and the page that shows
    // them.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
              (std::vector<std::string>{"mimetype", "images/" + a + ".png", "images/image-1_2_...png",
                                        "images/" + m + ".png", "pages/page0001.xhtml"}));
    // The picture keeps its own pixels.
    const std::string bytes = ZipReader(exported().string()).readEntry("images/" + a + ".png", 1 << 20).value_or("");
    const std::span<const uint8_t> file(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    const auto chunks = test::parsePngChunks(file);
    ASSERT_TRUE(chunks && !chunks->empty());
    const std::vector<uint8_t>& ihdr = chunks->front().data;
    ASSERT_EQ(chunks->front().type, "IHDR");
    ASSERT_GE(ihdr.size(), 8u);
    // A PNG header starts with width and height, four bytes each with the highest first. They are
    // 100 and 50, so the picture wasn't resized to the square of 300 it is drawn in.
    EXPECT_EQ((ihdr[0] << 24) | (ihdr[1] << 16) | (ihdr[2] << 8) | ihdr[3], 100);
    EXPECT_EQ((ihdr[4] << 24) | (ihdr[5] << 16) | (ihdr[6] << 8) | ihdr[7], 50);
    // The outside check may give no answer, and then the test rests on the header alone.
    if (auto accepted = test::pngcheckAccepts(file, home.path())) {
        EXPECT_TRUE(*accepted);
    }
}

TEST_F(EbookCellsAndImagesTest, APictureReadFromAFileThatShowsAsDrawnGoesInAsThatFileAndEveryPictureIsStored) {
    // Spells "file read". It needn't be a PNG, since these bytes are expected to be passed on as
    // they are.
    const std::vector<uint8_t> file = {'f', 'i', 'l', 'e', ' ', 'r', 'e', 'a', 'd'};
    auto read = makeRef<test::FakeImage>(2, 2);
    // Differs from the source bytes, so the text found in an entry tells which of the two ways it
    // came.
    read->png = "encoded anew";
    read->source = std::make_shared<const std::vector<uint8_t>>(file);
    auto drawn = makeRef<test::FakeImage>(2, 2);
    drawn->png = "encoded drawing";
    Ref<CoreImage> a = CoreImage::brandNew(read, 10, 10, 50, 50);
    Ref<CoreImage> b = CoreImage::brandNew(drawn, 60, 10, 90, 50);
    page().add(a);
    page().add(b);
    exportBook();
    const std::string nameA = "images/" + std::string(a->uuid()) + ".png";
    const std::string nameB = "images/" + std::string(b->uuid()) + ".png";
    EXPECT_EQ(entry(nameA), "file read");
    EXPECT_EQ(entry(nameB), "encoded drawing");
    // Finished PNG files gain nothing from a second deflate.
    std::map<std::string, uint16_t> methods;
    // In a zip, method 0 is stored and 8 is deflated. A name that isn't in the map would read as 0
    // too, but the checks above have already found both pictures.
    for (const auto& e : test::zipDirectory(exported())) methods[e.name] = e.method;
    EXPECT_EQ(methods[nameA], 0);
    EXPECT_EQ(methods[nameB], 0);
    EXPECT_EQ(methods["pages/page0001.xhtml"], 8);
    // The package itself keeps the program's own encoding.
    EXPECT_EQ(ZipReader((dir / "p.zrt").string()).readEntry(nameA, 1 << 20).value_or(""), "encoded anew");
}

TEST_F(EbookCellsAndImagesTest, PicturesEncodedOnHelperThreadsKeepTheirPlacesBeforeTheirPages) {
    // Pictures to encode on both pages, with one read from a file between.
    book().addNewPage();
    std::vector<Ref<CoreImage>> images;
    for (int i = 0; i < 5; ++i) {
        auto picture = makeRef<test::FakeImage>(2, 2);
        picture->png = "picture " + std::to_string(i);
        // Picture 2 offers no job and has source bytes instead, so it is at hand at once while its
        // neighbours still have to be encoded.
        picture->offersJob = i != 2;
        if (i == 2) picture->source = std::make_shared<const std::vector<uint8_t>>(3, uint8_t{'r'});
        images.push_back(CoreImage::brandNew(picture, 10.0 * i, 10, 10.0 * i + 8, 50));
        // Pictures 0 to 2 go on the first page, 3 and 4 on the second.
        page(i < 3 ? 0 : 1).add(images.back());
    }
    exportBook();
    auto name = [&images](int i) { return "images/" + std::string(images[static_cast<size_t>(i)]->uuid()) + ".png"; };
    const std::vector<std::string> names = entryNames();
    // Seven entries: mimetype, three pictures, the first page and two more pictures. The
    // comparison skips mimetype.
    ASSERT_GE(names.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(names.begin() + 1, names.begin() + 7),
              (std::vector<std::string>{name(0), name(1), name(2), "pages/page0001.xhtml", name(3), name(4)}));
    // Names in the right order aren't enough: each entry must also hold its own picture, whichever
    // job was done first.
    for (int i : {0, 1, 3, 4}) EXPECT_EQ(entry(name(i)), "picture " + std::to_string(i)) << i;
    EXPECT_EQ(entry(name(2)), "rrr");
    for (const auto& e : test::zipDirectory(exported())) {
        if (e.name.rfind("images/", 0) == 0) {
            EXPECT_EQ(e.method, 0) << e.name;
        }
    }
    // Only the package's own save wrote them on the UI thread.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<test::FakeImage&>(*images[static_cast<size_t>(i)]->image()).written, 1) << i;
}

TEST_F(EbookCellsAndImagesTest, APictureThatCannotBeEncodedFailsTheExportWithoutAFile) {
    auto broken = makeRef<test::FakeImage>(2, 2);
    // Offers a job like a good picture and fails when it is run, so the error arises while the
    // export is under way.
    broken->offersJob = true;
    broken->jobFails = true;
    page().add(CoreImage::brandNew(broken, 10, 10, 50, 50));
    // A picture with nothing wrong beside the broken one: a single failure is enough to stop the
    // export.
    page().add(CoreImage::brandNew(makeRef<test::FakeImage>(2, 2), 60, 10, 90, 50));
    save();
    log.clear();
    // Called directly, since exportOnly would demand success.
    EXPECT_FALSE(PackageBuilder::saveCurrentBookAsEpub(book(), *builder, false, 0.0f));
    const std::vector<Report> reports = log.reports();
    // Asks for this report to be among them and leaves room for others, such as the one about the
    // settings file.
    EXPECT_NE(std::find(reports.begin(), reports.end(), Report{"E046", "Save image exception"}), reports.end());
    EXPECT_TRUE(test::zipDirectory(exported()).empty());
}

TEST_F(EbookCellsAndImagesTest, TranslationShiftsWordsPicturesAndClipsButNoSize) {
    // Has to carry the package's name and lie in its folder, and be written before drawing()
    // exports. It shifts by 1 and -2 in model units and asks for one decimal.
    std::ofstream(dir / "p.epubExport", std::ios::binary)
        << "<r><zarto:commonExportAttributes><zarto:translate-x>1</zarto:translate-x>"
           "<zarto:translate-y>-2</zarto:translate-y><zarto:precision>1</zarto:precision>"
           "</zarto:commonExportAttributes><zarto:toc/><zarto:landmarks/></r>";
    // The corner (10, 20) moves to (11, 18), written 110.0 and 180.0; the size of 30 by 40 stays.
    auto image = CoreImage::brandNew(makeRef<PixelImage>(2, 2), 10, 20, 30, 40);
    // The clip moves with the picture: (12, 22) becomes (13, 20), and its 8 by 8 stays.
    image->clipPart(RectPart::brandNew(12, 22, 20, 30));
    page().add(image);
    // Two lines need 24 and the cell is 20 high, so there is a text clip to shift too. It lands at
    // (1, -2), and the baselines 10 and 22 go to 8 and 20.
    Ref<Cell> cell = textCell(0, 0, 100, 20, u"ab\ncd");
    cell->graphStyle(GraphStyle::newGraphStyle(std::nullopt, std::nullopt, 0.0, GraphStyle::UNSET_OPACITY));
    page().add(cell);
    layOut(*cell);
    const std::string drawn = drawing();
    // Looks for single pieces, since the full drawing also holds identifiers that are of no
    // concern here.
    for (const char* part : {"<rect x=\"130.0\" width=\"80.0\" y=\"200.0\" height=\"80.0\"/>",
                             "x=\"110.0\" y=\"180.0\" width=\"300.0\" height=\"400.0\"/>",
                             "<rect x=\"10.0\" y=\"-20.0\" width=\"1000.0\" height=\"200.0\"/>",
                             "<text x=\"10.0\" y=\"80.0\">ab</text>", "<text x=\"10.0\" y=\"200.0\">cd</text>"})
        EXPECT_NE(drawn.find(part), std::string::npos) << part << "\n" << drawn;
}

TEST_F(EbookCellsAndImagesTest, AnImageWithoutPixelsIsReportedAndLeftOutWhileTheExportCompletes) {
    // Two ways to have no pixels: an image of size 0 by 0, and no image at all.
    page().add(CoreImage::brandNew(makeRef<test::FakeImage>(0, 0), 10, 10, 50, 50));
    page().add(CoreImage::brandNew(nullptr, 10, 10, 50, 50));
    // Comes after both bad images, so finding it in the drawing shows that the page went on behind
    // them.
    page().add(RectPart::brandNew(1, 2, 11, 7));
    save();
    log.clear();
    exportOnly();
    const Report e046{"E046", "Save image exception"};
    // One E046 for each of the two images, and no more.
    EXPECT_EQ(log.reports(),
              (std::vector<Report>{{"W117", "Warning: Brisvale Export settings file not found"}, e046, e046}));
    // The images leave nothing behind in the drawing, not even an empty group.
    EXPECT_EQ(drawingOf("pages/page0001.xhtml"),
              "<rect zarto:type=\"rect\" x=\"10.000\" width=\"100.000\" y=\"20.000\" height=\"50.000\" "
              "stroke-width=\"20.0\" stroke=\"#000000\" fill=\"#FFFFFF\" fill-opacity=\"1.0\"/>\n");
    for (const std::string& name : entryNames()) EXPECT_EQ(name.rfind("images/", 0), std::string::npos) << name;
}

TEST_F(EbookCellsAndImagesTest, TextsThatNeedEscapingParseAndReadBackFromEveryEntry) {
    // Holds markup characters, a quote, a two-byte and a four-byte UTF-8 character, and a blank.
    // The book's name also goes into the exported file's name.
    const std::string name = "Bk <&\"\xC3\xA9\xF0\x9F\x98\x80>";
    book().name(name);
    // A control character becomes a blank; the rest stays as it is.
    const std::u16string words[] = {u"a<b", u"&c", u"\"d\"", u"\u00e9", u"\U0001F600", u"x\u0007y"};
    std::u16string text;
    // Joined by single blanks, with none in front of the first, so each word becomes a token and a
    // text element of its own.
    for (const std::u16string& w : words) text += (text.empty() ? u"" : u" ") + w;
    Ref<Cell> cell = textCell(10, 10, 500, 100, text);
    page().add(cell);
    layOut(*cell);
    save();
    exportOnly();
    // The blank is the one character replaced here; the markup characters are escaped inside the
    // entries but stay as they are in the file's name.
    const fs::path file = dir / "Bk_<&\"\xC3\xA9\xF0\x9F\x98\x80>-0.0-EPUB3.epub";
    ASSERT_TRUE(fs::exists(file));
    std::vector<std::string> read;
    for (const auto& e : test::zipDirectory(file)) {
        // Takes in the entries that hold XML and passes over the rest, such as mimetype.
        if (!e.name.ends_with(".xhtml") && !e.name.ends_with(".xml") && !e.name.ends_with(".opf")) continue;
        const std::string bytes = ZipReader(file.string()).readEntry(e.name, ZipReader::maxXmlEntryBytes).value_or("");
        pugi::xml_document parsed;
        ASSERT_TRUE(parsed.load_string(bytes.c_str())) << e.name;
        if (e.name != "pages/page0001.xhtml") continue;
        // Matched by local name, so a namespace or prefix on the element doesn't matter. The
        // parser has already turned escapes back into characters.
        for (const pugi::xpath_node& n : parsed.select_nodes("//*[local-name()='text']"))
            read.emplace_back(n.node().child_value());
    }
    // "x y" comes back as one element: the blank that stands in for the control character doesn't
    // split the word.
    EXPECT_EQ(read, (std::vector<std::string>{"a<b", "&c", "\"d\"", "\xC3\xA9", "\xF0\x9F\x98\x80", "x y"}));
}

}  // namespace
}  // namespace zarto::io::zrt::epub

/*
 * Opens hand-written packages of the first format and checks the model and the reports that come
 * out. String builders wrap parts in a page, a book and one shared set of styles; the fixture zips
 * the text with its pictures and opens the file. One test follows a rich page part by part and
 * pins down where each value is read from. The other runs a table of small variations that
 * separates what the format requires from what it lets pass. Both use the same builders, so a
 * change to one alters the input of many cases.
 */
#include "zarto/io/zrt/ZrtReaderV000.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/FakeToolkit.h"
#include "support/PackageFiles.h"
#include "support/TempHome.h"
#include "support/TestLogger.h"
#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/AbsPageSizeStyle.h"
#include "zarto/doc/core/style/BookStyle.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/style/ParagStyle.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/ExpToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/value/Bool.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::io::zrt {
namespace {

namespace fs = std::filesystem;
using doc::core::CellStyle;
using doc::core::CoreBook;
using doc::core::GraphStyle;
using doc::core::ParagStyle;
using doc::supp::ZrtColor;
using test::Opened;
using Report = test::TestLogger::Report;

// In the table of requirements below, this report goes with a package that does not open, while
// E033 and E037 go with one that does.
const Report kE011{"E011", "Build ZRT package exception"};
const Report kE033{"E033", "Failed to prase double number in ZRT file exception"};
const Report kE037{"E037", "Build image in ZRT file exception"};

// The first format's styles, by the layout of its files: SVG property
// names, each element named by "name" whatever its own name.
const std::string kStyles =
    "<zarto:styles>"
    "<svg:style zarto:name=\"book\"><zarto:book-properties zarto:number-of-columns=\"2\" "
    "zarto:page-scroll-direction=\"horz\" zarto:page-gap=\"10.0\" zarto:preferred-view=\"twoPage\"/></svg:style>"
    "<zarto:style zarto:name=\"white\"><zarto:graphic-properties svg:fill=\"#FFFFFF\" svg:stroke=\"#000000\" "
    "svg:stroke-width=\"1.0pt\" svg:fill-opacity=\"1.0\"/></zarto:style>"
    "<zarto:style zarto:name=\"red\"><zarto:graphic-properties svg:fill=\"0xFF0000\"/></zarto:style>"
    "<zarto:style zarto:name=\"NULL\"><zarto:graphic-properties/></zarto:style>"
    "<zarto:style zarto:name=\"body\"><zarto:text-properties svg:font-family=\"Arimo\" svg:font-size=\"11pt\" "
    "svg:color=\"#0000FF\" svg:text-decoration=\"solid\"/><zarto:paragraph-properties "
    "zarto:text-horizontal-align=\"right\" zarto:text-vertical-align=\"center\" zarto:line-space=\"1.5pt\" "
    "zarto:word-space=\"2.0pt\"/></zarto:style>"
    "</zarto:styles>";

// The styles stand ahead of the package element, and every document built here carries the same
// ones, so a class or style name in a test must be one of theirs unless a failed lookup is wanted.
// An empty argument gives a package without books.
std::string oldDocument(const std::string& books) {
    return "<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\" xmlns:zarto=\"urn:old\">" + kStyles +
           "<zarto:package zarto:line-mode=\"x\">" + books + "</zarto:package></svg:svg>";
}
// Left open on purpose: whoever uses it adds the pages and the closing tag. Its four style names
// refer to the shared styles.
const std::string kBookOpen =
    "<svg:g zarto:name=\"Old\" zarto:cell-style=\"body\" zarto:book-style=\"book\" zarto:page-style=\"white\" "
    "zarto:part-style=\"red\">";
// Closes both the page and the book, so the argument holds only whole part elements.
std::string onePage(const std::string& parts) {
    return oldDocument(kBookOpen + "<svg:g xml:id=\"p1\" class=\"white\">" + parts + "</svg:g></svg:g>");
}
// Corners, not a width and height: the right edge is 11 and the bottom 22. The first corner has no
// prefix and the second has the zarto one, a difference that the svg:x row of the table depends
// on.
const std::string kGeometry = "x=\"1\" y=\"2\" zarto:x2=\"11\" zarto:y2=\"22\"";

class ZrtReaderV000Test : public test::TempHomeTest {
protected:
    Opened open(const test::ZipEntries& entries) {
        // The counter goes up with each call, giving old1.zrt, old2.zrt and so on, so the rows of
        // a table never share a file.
        const fs::path file = home.path() / ("old" + std::to_string(++files) + ".zrt");
        test::writeZip(file, entries);
        return test::openPackage(file, factory);
    }
    // Reads through the package pointer, so a test has to know that the package opened before
    // calling this or partOf.
    static CoreBook& bookOf(const Opened& o) { return static_cast<CoreBook&>(*o.package()->children().first()); }
    // The index counts the parts made on the first page, in the order of the file; elements that
    // make no part take up no index.
    static doc::core::Part& partOf(const Opened& o, int i) {
        return static_cast<doc::core::Part&>(*bookOf(o).pageFrameAt(0).children().get(i));
    }

    std::shared_ptr<test::FakeToolkitFactory> factory = std::make_shared<test::FakeToolkitFactory>();
    int files = 0;
};

TEST_F(ZrtReaderV000Test, AFirstFormatPackageMadeByHandOpens) {
    const Opened o = open(
        {{"content.xml",
          onePage("<svg:rect xml:id=\"r1\" class=\"red\" " + kGeometry +
                  " zarto:rotation=\"45\"/>"
                  "<svg:g zarto:type=\"group\" xml:id=\"g1\" class=\"white\" x=\"0\" y=\"0\" zarto:x2=\"100\" "
                  "zarto:y2=\"50\"><svg:ellipse class=\"red\" " +
                  kGeometry +
                  "/></svg:g>"
                  "<svg:g zarto:type=\"cell\" xml:id=\"c1\" class=\"body\" zarto:cell-security=\"CS2\">"
                  "<svg:rect class=\"white\" " +
                  kGeometry +
                  "/><svg:rect class=\"red\" x=\"0\" y=\"0\"/>"
                  "<svg:g zarto:name=\"total\"><svg:g zarto:first=\"y\" class=\"NULL\" y=\"0\" height=\"12\">"
                  "<svg:text class=\"NULL\">old  text</svg:text><svg:text class=\"body\" zarto:formula=\"NULL\" "
                  "zarto:name=\"n\">ignored</svg:text><svg:text class=\"NULL\" zarto:formula=\"\">!</svg:text></svg:g>"
                  "<svg:g zarto:cr=\"y\" class=\"body\" y=\"12\" height=\"12\"/><svg:g y=\"24\" height=\"12\"/>"
                  "</svg:g></svg:g>"
                  "<svg:g zarto:type=\"checkbox\" xml:id=\"cb\" zarto:value=\"undefined\" zarto:name=\"maybe\">"
                  "<svg:rect class=\"red\" " +
                  kGeometry +
                  "/></svg:g>"
                  "<svg:g zarto:type=\"image\" class=\"white\" xml:id=\"ignored\"><svg:defs><svg:clipPath id=\"pic7\">"
                  "<svg:rect " +
                  kGeometry +
                  "/></svg:clipPath></svg:defs><svg:image/></svg:g>"
                  "<svg:path class=\"red\" id=\"path-1\" d=\"M 0 0 L 5 5 Z\" zarto:rotation=\"9\"/>"
                  "<svg:rect zarto:type=\"pageRect\"/><svg:text>ignored</svg:text>")},
         {"images/pic7.png", "PNG"}});
    // Has to stop the test, since everything after it reads through the package.
    ASSERT_NE(o.package(), nullptr);
    EXPECT_TRUE(o.reports.empty());
    CoreBook& book = bookOf(o);
    EXPECT_EQ(book.name(), "Old");
    // The page style is a graphic style; the page size is a new book's.
    EXPECT_EQ(book.graphPageStyle().get(),
              GraphStyle::newGraphStyle(ZrtColor(0xFFFFFF), ZrtColor(0x000000), 1.0, 1.0).get());
    EXPECT_EQ(book.pageSizeStyle, doc::core::AbsPageSizeStyle::letterPortrait());
    // Columns and view come from the book style, which the book names in its own attribute; the
    // word twoPage is read as 2.
    EXPECT_EQ(book.bookStyle->numOfColumns(), 2);
    EXPECT_EQ(book.bookStyle->preferredView(), 2);
    // The book's default cell style: spacings 0.0 whatever the file holds.
    EXPECT_EQ(book.textStyle(), CellStyle::newCellStyle("Arimo", ZrtColor(0x0000FF), 78, 83, 12, 11.0, 1.5, 0.0, 0.0));
    // The page has eight child elements. The rectangle marked pageRect and the loose text make no
    // part, and the ellipse counts as the group's child, which leaves six.
    ASSERT_EQ(book.pageFrameAt(0).children().count(), 6);

    auto& rect = dynamic_cast<doc::core::RectPart&>(partOf(o, 0));
    // Taken from xml:id, unlike the path at the end of the page, which is named by a plain id.
    EXPECT_EQ(rect.uuid(), "r1");
    EXPECT_EQ(rect.rotation(), 45.0);
    EXPECT_EQ(rect.boundary().x2(), 11.0);
    auto& group = dynamic_cast<doc::core::Group&>(partOf(o, 1));
    // The member ellipse ends at 11, so a boundary worked out from the members could not give 100.
    EXPECT_EQ(group.boundary().x2(), 100.0);  // its own rectangle, not its members'
    EXPECT_EQ(group.children().count(), 1);

    // Cell geometry and graphic style from the first svg rect; the canvas's
    // name; a cell's own style keeps the file's word spacing.
    auto& cell = dynamic_cast<doc::core::Cell&>(partOf(o, 2));
    EXPECT_EQ(cell.uuid(), "c1");
    EXPECT_EQ(cell.name(), "total");
    EXPECT_EQ(cell.rights().code(), "CS2");
    // The cell element has no geometry of its own. Its second rectangle is red and lacks the far
    // corner, so reading that one instead would show up here and in the graphic style.
    EXPECT_EQ(cell.boundary().y2(), 22.0);
    // The addresses are compared, not the values, so this holds only while newGraphStyle gives one
    // shared object for equal arguments.
    EXPECT_EQ(cell.graphStyle().get(),
              GraphStyle::newGraphStyle(ZrtColor(0xFFFFFF), ZrtColor(0x000000), 1.0, 1.0).get());
    // Cell and book both name the style body, yet the 2.0pt of word spacing arrives as 2.0 here
    // and as 0.0 in the book's style. The font size of 11pt and line spacing of 1.5pt are the same
    // in both.
    EXPECT_EQ(cell.cellStyle(), CellStyle::newCellStyle("Arimo", ZrtColor(0x0000FF), 78, 83, 12, 11.0, 1.5, 2.0, 88.0));
    EXPECT_EQ(cell.textCanvas()->lines().count(), 5);  // top, the three lines read, bottom
    // "NULL" is a formula like any other here; an empty formula leaves text.
    const doc::core::AbsLine& opening = *cell.textCanvas()->topLine()->nextLine();
    std::string text;
    int fields = 0;
    // Starts after the first token and stops before the last, so the tokens at the two ends of the
    // line are left out of the text and the count.
    for (const doc::core::Tile* t = opening.firstToken()->next().get(); t != opening.lastToken(); t = t->next().get()) {
        if (const auto* field = dynamic_cast<const doc::core::ExpToken*>(t)) {
            ++fields;
            EXPECT_EQ(field->name(), "n");
            continue;
        }
        // A cast to a reference throws when the token is of another kind, so an unexpected token
        // fails the test instead of being passed over.
        text += sys::util::Utf::toUtf8(dynamic_cast<const doc::core::VisibleToken&>(*t).string());
    }
    // Both spaces between the words are kept. The word inside the span with a formula is missing
    // because that span became the field counted below, while the span with the empty formula gave
    // its exclamation mark.
    EXPECT_EQ(text, "old  text!");
    EXPECT_EQ(fields, 1);

    auto& box = dynamic_cast<doc::core::CheckBox&>(partOf(o, 3));
    EXPECT_EQ(box.value().get(), doc::core::Undefined::UNDEFINED().get());
    // The name is read from the group element around the rectangle, as are the value and the id.
    EXPECT_EQ(box.name(), "maybe");
    // The clip path's id names the image and its picture; no clip part.
    auto& image = dynamic_cast<doc::core::CoreImage&>(partOf(o, 4));
    EXPECT_EQ(image.uuid(), "pic7");
    EXPECT_EQ(image.clipPart(), nullptr);
    // The geometry is that of the rectangle inside the clip path; neither the image's group nor
    // its svg:image element has any.
    EXPECT_EQ(image.boundary().x(), 1.0);
    auto& path = dynamic_cast<doc::core::Path&>(partOf(o, 5));
    EXPECT_EQ(path.uuid(), "path-1");
    EXPECT_EQ(path.rotation(), 0.0);  // not read in this format
    // The path data is a single run from M to Z and gives one entry.
    EXPECT_EQ(path.pathBoundary().count(), 1);
}

TEST_F(ZrtReaderV000Test, TheFirstFormatsRequirementsAndDefaults) {
    // Opens a page for the two rows that write their book element out by hand; they close the page
    // and the book themselves.
    const std::string page = "<svg:g class=\"white\">";
    struct Row {
        const char* name;
        std::string content;
        std::vector<Report> reports;
        // Kept apart from the reports because a report does not by itself mean failure: a line
        // with a bad number or a picture that does not decode is reported, and the package still
        // opens.
        bool opens;
    };
    // Each row breaks or leaves out one thing. Some show a rule only next to the test above: a
    // line without a class passes there, but the same omission on a line marked zarto:first is
    // refused here. The first row must open although its book names no cell style and its part
    // style is NULL, which the shared styles define.
    const std::vector<Row> rows = {
        {"a book without a cell style or with NULL",
         oldDocument("<svg:g zarto:book-style=\"book\" zarto:page-style=\"white\" zarto:part-style=\"NULL\">" + page +
                     "</svg:g></svg:g>"),
         {},
         true},
        {"a book without part-style",
         oldDocument("<svg:g zarto:book-style=\"book\" zarto:page-style=\"white\">" + page + "</svg:g></svg:g>"),
         {kE011},
         false},
        {"a rect whose x carries the svg prefix",
         onePage("<svg:rect class=\"red\" svg:x=\"1\" y=\"2\" zarto:x2=\"3\" zarto:y2=\"4\"/>"),
         {kE011},
         false},
        {"a rect whose class names nothing", onePage("<svg:rect class=\"blue\" " + kGeometry + "/>"), {kE011}, false},
        {"a rect without class", onePage("<svg:rect " + kGeometry + "/>"), {kE011}, false},
        {"a line whose y is no number",
         onePage("<svg:g zarto:type=\"cell\" xml:id=\"c\" class=\"NULL\"><svg:rect class=\"red\" " + kGeometry +
                 "/><svg:g><svg:g y=\"top\" height=\"1\"/></svg:g></svg:g>"),
         {kE033},
         true},
        {"a first line without class",
         onePage("<svg:g zarto:type=\"cell\" xml:id=\"c\" class=\"NULL\"><svg:rect class=\"red\" " + kGeometry +
                 "/><svg:g><svg:g zarto:first=\"1\" y=\"0\" height=\"1\"/></svg:g></svg:g>"),
         {kE011},
         false},
        {"a span without class",
         onePage("<svg:g zarto:type=\"cell\" xml:id=\"c\" class=\"NULL\"><svg:rect class=\"red\" " + kGeometry +
                 "/><svg:g><svg:g y=\"0\" height=\"1\"><svg:text>t</svg:text></svg:g></svg:g></svg:g>"),
         {kE011},
         false},
        {"a chain to NULL",
         onePage("<svg:g zarto:type=\"cell\" xml:id=\"c\" class=\"NULL\" zarto:chained-to=\"NULL\"><svg:rect "
                 "class=\"red\" " +
                 kGeometry + "/><svg:g/></svg:g>"),
         {kE011},
         false},
        {"a cell without id",
         onePage("<svg:g zarto:type=\"cell\" class=\"NULL\"><svg:rect class=\"red\" " + kGeometry +
                 "/><svg:g/></svg:g>"),
         {kE011},
         false},
        {"an image whose picture does not decode",
         onePage("<svg:g zarto:type=\"image\" class=\"red\"><svg:defs><svg:clipPath id=\"bad\"><svg:rect " + kGeometry +
                 "/></svg:clipPath></svg:defs></svg:g>"),
         {kE037},
         true},
        {"an image without defs", onePage("<svg:g zarto:type=\"image\" class=\"red\"/>"), {kE011}, false},
        {"no package", "<svg:svg xmlns:zarto=\"urn:old\">" + kStyles + "</svg:svg>", {kE011}, false},
        {"no books", oldDocument(""), {kE011}, false},
        {"a book without pages gets one", oldDocument(kBookOpen + "</svg:g>"), {}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row gets the picture entry, but only the image row with the id bad refers to it.
        // Its bytes are what makes that row fail to decode; the bytes PNG passed without a report
        // above.
        const Opened o = open({{"content.xml", row.content}, {"images/bad.png", "BAD"}});
        // EXPECT and not ASSERT, so one wrong row does not keep the later ones from running.
        EXPECT_EQ(o.package() != nullptr, row.opens);
        // Compares the whole list, so an additional report fails a row just as a missing one does.
        EXPECT_EQ(o.reports, row.reports);
        // Rows that are meant to fail have no package for bookOf to read.
        if (o.package() != nullptr) {
            // Matters most for the last row, whose book element holds no page at all and still has
            // to end up with one.
            EXPECT_GE(bookOf(o).pageCount(), 1);
        }
    }
}

}  // namespace
}  // namespace zarto::io::zrt

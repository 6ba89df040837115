/*
 * Builds documents through the model's own classes and compares what ZrtWriter makes of them with
 * expected text, byte for byte where it matters. Most tests change the one-page package of the
 * fixture and call content(), which runs a fresh writer without a zip; others save through
 * PackageBuilder and read the entries back. The constants and small helpers at the top cut out or
 * compose the parts of the expected text. Part identifiers are set by hand wherever the expected
 * text names them, and styles get their names in the order of first use, so the order of the steps
 * in a test shapes its result.
 */
#include "zarto/io/zrt/ZrtWriter.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/FakeImage.h"
#include "support/FakeToolkit.h"
#include "support/FileText.h"
#include "support/TempHome.h"
#include "support/TestLogger.h"
#include "support/TextFixture.h"
#include "support/UnwrittenPart.h"
#include "support/ZipFiles.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/LinePart.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ExpToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/SeparatorToken.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/value/Bool.h"
#include "zarto/doc/core/value/Expression.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/io/xml/ZrtXmlNameSpace_Tag.h"
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::io::zrt {
namespace {

namespace fs = std::filesystem;
using doc::core::AbsPageSizeStyle;
using doc::core::BookStyle;
using doc::core::CellStyle;
using doc::core::CoreBook;
using doc::core::CorePage;
using doc::core::FragmentStyle;
using doc::core::GraphStyle;
using doc::core::makeRef;
using doc::core::ParagStyle;
using doc::core::Ref;
using doc::core::TextStyle;
using doc::supp::ZrtColor;
using sys::actions::PackageBuilder;
using sys::util::FileDesc;
using Report = test::TestLogger::Report;

// The files below are written by hand from the format's description: the
// header, carriage returns, four blanks a level before a line and two a level
// before its carriage return.
void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Lines end in a carriage return alone, with no line feed, in the header as well as in the
// elements below it.
const std::string kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r";
// The root is level 0 and the version level 1, so the version line has four blanks before it and
// two after it. A level 3 line such as cell-properties has twelve and six.
const std::string kRootOpen =
    "<zarto:document xmlns:zarto=\"http://www.brisvale-publisher.org/2026/zarto\" "
    "xmlns:xml=\"http://www.w3.org/XML/1998/namespace\" xmlns:svg=\"http://www.w3.org/2000/svg\">\r"
    "    <zarto:version zarto:zrt-version=\"1.00\"/>  \r";
// The four styles of a new book: its default cell style, book style, page
// size and the one graphic style it uses for pages and parts alike.
const std::string kNewBookStyles =
    "        <zarto:style zarto:name=\"C1\" zarto:family=\"cell\">    \r"
    "            <zarto:cell-properties zarto:text-vertical-align=\"top\"/>      \r"
    "            <zarto:paragraph-properties zarto:text-horizontal-align=\"left\" zarto:line-space=\"0.0pt\"/>      \r"
    "            <zarto:span-properties zarto:text-fill-color=\"#000000\" zarto:font-name=\"Tinos Regular\" "
    "zarto:font-size=\"12.0pt\" zarto:text-decoration=\"normal\" zarto:word-space=\"0.0pt\" "
    "zarto:char-space=\"0.0pt\"/>      \r"
    "        </zarto:style>    \r"
    "        <zarto:style zarto:name=\"B1\" zarto:family=\"book\">    \r"
    "            <zarto:book-properties zarto:number-of-columns=\"1\" zarto:page-scroll-direction=\"horz\" "
    "zarto:page-gap=\"18.0\" zarto:preferred-view=\"book\"/>      \r"
    "        </zarto:style>    \r"
    "        <zarto:style zarto:name=\"PS1\" zarto:family=\"page\">    \r"
    "            <zarto:page-properties zarto:page-size-name=\"Letter\" zarto:page-width=\"612.0\" "
    "zarto:page-height=\"792.0\" zarto:print-orientation=\"portrait\" zarto:backgroud-color=\"#FFFFFF\"/>      \r"
    "        </zarto:style>    \r"
    "        <zarto:style zarto:name=\"G1\" zarto:family=\"graphic\">    \r"
    "            <zarto:graphic-properties zarto:shape-line-width=\"2.0pt\" zarto:shape-line-color=\"#000000\" "
    "zarto:shape-fill-color=\"#FFFFFF\" zarto:shape-fill-opacity=\"1.0\"/>      \r"
    "        </zarto:style>    \r";
// All five style references are names from kNewBookStyles, with G1 standing for pages and parts
// both. A test that adds styles therefore starts at C2 or G2.
const std::string kNewBookOpen =
    "        <zarto:book zarto:name=\"New Book\" zarto:text-style=\"C1\" zarto:book-style=\"B1\" "
    "zarto:page-style=\"PS1\" zarto:page-graph-style=\"G1\" zarto:part-graph-style=\"G1\">    \r";
// Put together from the constants above while the program starts. Within one source file such
// constants are set up from top to bottom, so this has to stay below the ones it uses.
const std::string kNewPackageContent = kHeader + kRootOpen + "    <zarto:styles>  \r" + kNewBookStyles +
                                       "    </zarto:styles>  \r"
                                       "    <zarto:package>  \r" +
                                       kNewBookOpen +
                                       "            <zarto:page xml:id=\"page-1\"/>      \r"
                                       "        </zarto:book>    \r"
                                       "    </zarto:package>  \r"
                                       "</zarto:document>\r";
// Both lists are written even if they have no items, so a package without images still has the two
// empty elements.
const std::string kEmptyManifest = kHeader +
                                   "<zarto:manifest xmlns:zarto=\"http://www.brisvale-publisher.org/2026/zarto\">\r"
                                   "    <zarto:font-list/>  \r"
                                   "    <zarto:image-list/>  \r"
                                   "</zarto:manifest>\r";

// Words and blanks as the text reader cuts them, appended before the line's
// right pad: a run of blanks (tabs included) is one white-space token.
void addText(doc::core::VisibleLine& line, std::u16string_view text,
             Ref<const TextStyle> style = FragmentStyle::nullStyle()) {
    // Here i is the start of the current run and j the first place behind it. The text u"Hello "
    // gives the word Hello and one blank token; an empty text adds nothing.
    size_t i = 0;
    while (i < text.size()) {
        // The kind of the first character decides the kind of the whole run: the loop below goes
        // on while each next character gives the same answer.
        const bool blank = text[i] == u' ' || text[i] == u'\t';
        size_t j = i;
        while (j < text.size() && (text[j] == u' ' || text[j] == u'\t') == blank) ++j;
        std::u16string part(text.substr(i, j - i));
        Ref<doc::core::VisibleToken> token;
        if (blank)
            token = makeRef<doc::core::WhiteToken>(std::move(part), style);
        else
            token = makeRef<doc::core::TextToken>(std::move(part), style);
        // Inserting before the right pad puts each token behind those already there, so the tokens
        // keep the order of the text.
        line.insertBefore(*line.rightPad(), std::move(token));
        // Since at least one character was taken, i grows in each round and the loop ends.
        i = j;
    }
}

// Makes a field without a style. An empty name leaves the written span without a name attribute,
// as the text test below shows.
Ref<doc::core::ExpToken> field(const std::string& formula, const std::string& name) {
    auto token = makeRef<doc::core::ExpToken>(formula, FragmentStyle::nullStyle());
    token->nameField(name);
    return token;
}

// Holds a new one-page package whose page has a fixed identifier, and a logger that stands from
// before the package is made.
class ZrtWriterTest : public test::TempHomeTest {
protected:
    ZrtWriterTest() {
        dir = home.path() / "docs";
        fs::create_directories(dir);
        // The factory has its value already, since members with an initialiser are set before this
        // body runs.
        builder = PackageBuilder::newPackageBuilder(true, factory);
        // The expected texts name the page, so its identifier has to be the same in every run.
        firstBook().pageFrameAt(0).uuid("page-1");
    }
    // The cast is unchecked; it relies on the first child of the package being a book, as in a new
    // package.
    CoreBook& firstBook() const { return static_cast<CoreBook&>(*builder->package()->children().first()); }
    FileDesc fileIn(const char* name) const { return FileDesc(dir.string(), name, "zrt"); }
    // The document as the writer builds it, without a zip.
    std::string contentOf(ZrtWriter& writer) const {
        // Writing fills the writer's document, which stays in memory and is printed as a whole.
        // The writer keeps what it has named and written, so a writer passed in twice would not
        // start afresh.
        builder->package()->writeZRT(writer);
        return writer.contentDocument().toString();
    }
    std::string content() const {
        // A writer of its own for each call makes the style names begin at 1 again. The two file
        // descriptions are needed to construct it, but no zip is written on this path.
        ZrtWriter writer(*builder, fileIn("old"), fileIn("new"), false, 0.0f);
        return contentOf(writer);
    }
    static std::string entry(const fs::path& file, const char* name) {
        // A missing entry becomes a visible text, so a comparison fails with something readable
        // instead of an exception.
        return ZipReader(file.string()).readEntry(name, ZipReader::maxXmlEntryBytes).value_or("<missing>");
    }

    std::shared_ptr<test::FakeToolkitFactory> factory = std::make_shared<test::FakeToolkitFactory>();
    // Declared before the builder, so it is set up first and taken down last, and reports made
    // while the package is created are caught too.
    test::ScopedTestLogger log;
    fs::path dir;
    Ref<PackageBuilder> builder;
};

TEST_F(ZrtWriterTest, ANewOnePagePackageSavesTheGoldenContentAndManifest) {
    ASSERT_TRUE(builder->saveToFileZip(fileIn("new")));
    const fs::path file = dir / "new.zrt";
    EXPECT_EQ(entry(file, "content.xml"), kNewPackageContent);
    EXPECT_EQ(entry(file, "manifest.xml"), kEmptyManifest);
    // An untouched package must save without any warning; an equal content alone would not show
    // that.
    EXPECT_TRUE(log.reports().empty());
}

TEST_F(ZrtWriterTest, ShapesCarryTheirIdentifierStyleBoundaryAndRotation) {
    CorePage& page = firstBook().pageFrameAt(0);
    page.graphStyle(GraphStyle::defaultStyle());  // the book's own: named G1 again
    // The first argument is the fill colour and the second the line colour, here absent. With the
    // thickness of 0.5 the written style has two properties only, since the unset ones are left
    // out.
    auto red = GraphStyle::newGraphStyle(ZrtColor(0xFF0000), std::nullopt, 0.5, GraphStyle::UNSET_OPACITY);
    auto rect = doc::core::RectPart::brandNew(10, 20, 110, 70);
    rect->uuid("rect-1");
    rect->rotation(90.0);
    auto ellipse = doc::core::EllipsePart::brandNew(0, 0, 50, 25);
    ellipse->uuid("ellipse-1");
    // The ellipse is the first to use this style, which makes it G2, and the line below names the
    // same one. The rectangle keeps its own unset style and so gets no style attribute.
    ellipse->graphStyle(red);
    ellipse->rotation(-45.5);
    auto line = makeRef<doc::core::LinePart>();
    line->uuid("line-1");
    line->graphStyle(red);
    // Very small and very large numbers take an exponent: 1.0e-4 is written 1.0E-4 and 12345678 is
    // written 1.2345678E7, while 0.25 stays plain. Whole numbers keep a decimal place, as in 3.0.
    line->boundary().x(1.0e-4);
    line->boundary().x2(12345678.0);
    line->boundary().y(0.25);
    line->boundary().y2(3.0);
    page.add(rect);
    page.add(ellipse);
    page.add(line);

    // The page names G1 here because it was given the default style explicitly. In a new book the
    // page has no such attribute.
    EXPECT_EQ(content(),
              kHeader + kRootOpen + "    <zarto:styles>  \r" + kNewBookStyles +
                  "        <zarto:style zarto:name=\"G2\" zarto:family=\"graphic\">    \r"
                  "            <zarto:graphic-properties zarto:shape-line-width=\"0.5pt\" "
                  "zarto:shape-fill-color=\"#FF0000\"/>      \r"
                  "        </zarto:style>    \r"
                  "    </zarto:styles>  \r"
                  "    <zarto:package>  \r" +
                  kNewBookOpen +
                  "            <zarto:page xml:id=\"page-1\" zarto:graph-style=\"G1\">      \r"
                  "                <zarto:rectangle xml:id=\"rect-1\" zarto:x=\"10.0\" zarto:x2=\"110.0\" "
                  "zarto:y=\"20.0\" zarto:y2=\"70.0\" zarto:rotation=\"90.0\"/>        \r"
                  "                <zarto:ellipse xml:id=\"ellipse-1\" zarto:graph-style=\"G2\" zarto:x=\"0.0\" "
                  "zarto:x2=\"50.0\" zarto:y=\"0.0\" zarto:y2=\"25.0\" zarto:rotation=\"-45.5\"/>        \r"
                  "                <zarto:line xml:id=\"line-1\" zarto:graph-style=\"G2\" zarto:x=\"1.0E-4\" "
                  "zarto:x2=\"1.2345678E7\" zarto:y=\"0.25\" zarto:y2=\"3.0\" zarto:rotation=\"0.0\"/>        \r"
                  "            </zarto:page>      \r"
                  "        </zarto:book>    \r"
                  "    </zarto:package>  \r"
                  "</zarto:document>\r");
}

TEST_F(ZrtWriterTest, EachStyleIsWrittenOnceAndEveryUseNamesIt) {
    // Three pages; the second and third share one graphic style object.
    CoreBook& book = firstBook();
    // Fill and opacity are set and the line is not, so the written element holds exactly these two
    // properties.
    auto blue = GraphStyle::newGraphStyle(ZrtColor(0x0000FF), std::nullopt, GraphStyle::UNSET_LINE_THICKNESS, 0.5);
    CorePage& second = book.addNewPage();
    CorePage& third = book.addNewPage();
    second.uuid("page-2");
    third.uuid("page-3");
    // The two pages share one object, so the writer has to recognise it on the third page and
    // reuse the name it gave on the second.
    second.graphStyle(blue);
    third.graphStyle(blue);
    const std::string text = content();
    const std::string blueStyle =
        "        <zarto:style zarto:name=\"G2\" zarto:family=\"graphic\">    \r"
        "            <zarto:graphic-properties zarto:shape-fill-color=\"#0000FF\" zarto:shape-fill-opacity=\"0.5\"/>"
        "      \r"
        "        </zarto:style>    \r";
    // Searching for the new book's styles, the blue one and the closing tag in a row also proves
    // that there is no third graphic style after it.
    EXPECT_NE(text.find(kNewBookStyles + blueStyle + "    </zarto:styles>"), std::string::npos) << text;
    // The first page was not given a style and stays without the attribute, so the style of a
    // later page does not reach back to it.
    EXPECT_NE(text.find("            <zarto:page xml:id=\"page-1\"/>      \r"
                        "            <zarto:page xml:id=\"page-2\" zarto:graph-style=\"G2\"/>      \r"
                        "            <zarto:page xml:id=\"page-3\" zarto:graph-style=\"G2\"/>      \r"),
              std::string::npos)
        << text;
}

TEST_F(ZrtWriterTest, AWrittenFlagLeftSetElsewhereNeverCostsAStyleItsElement) {
    // The order counts: the writer must exist before the flags are set, or its own start would
    // clear them and the test would show nothing.
    ZrtWriter writer(*builder, fileIn("old"), fileIn("new"), false, 0.0f);
    // Set after the writer cleared the flags, as another writer's walk would.
    GraphStyle::defaultStyle()->writeFlag(true);
    CellStyle::defaultStyle()->writeFlag(true);
    // Both styles still appear in full, so the writer has to decide from what it has written
    // itself and not from a flag that others can set.
    EXPECT_EQ(contentOf(writer), kNewPackageContent);
}

TEST_F(ZrtWriterTest, NamesCountFromOneInEverySaveAndFamily) {
    // Another book with styles of its own, saved first, does not shift the names.
    auto other = PackageBuilder::newPackageBuilder(true, factory);
    // This book has a graphic style and a page size unlike those of the fixture's book, so
    // leftovers from its save would show up in the comparison below.
    CoreBook& otherBook = static_cast<CoreBook&>(*other->package()->children().first());
    otherBook.graphStyle(GraphStyle::newGraphStyle(ZrtColor(0x123456), std::nullopt, 3.0, 1.0));
    otherBook.pageSizeStyle = AbsPageSizeStyle::newPageSizeStyle("Custom", "", AbsPageSizeStyle::LANDSCAPE, 100, 200);
    ZrtWriter first(*other, fileIn("old"), fileIn("x"), false, 0.0f);
    // The first writer has to run to the end for real, because names are given while the styles
    // are written.
    other->package()->writeZRT(first);
    // Two calls in a row show that neither the other book's save nor this book's own first save
    // leaves a count behind.
    EXPECT_EQ(content(), kNewPackageContent);
    EXPECT_EQ(content(), kNewPackageContent);
}

TEST_F(ZrtWriterTest, StyleSetsLeaveNoElementAndNoName) {
    ZrtWriter writer(*builder, fileIn("old"), fileIn("new"), false, 0.0f);
    // No value means that there is nothing to name, so the caller can leave the style attribute
    // out. A null pointer is treated like the unset style.
    EXPECT_EQ(writer.writeGraphicStyle(GraphStyle::nullStyle().get()), std::nullopt);
    EXPECT_EQ(writer.writeGraphicStyle(nullptr), std::nullopt);
    EXPECT_EQ(writer.writeCellStyle(CellStyle::nullStyle().get()), std::nullopt);
    EXPECT_EQ(writer.writeParagStyle(ParagStyle::nullStyle().get()), std::nullopt);
    EXPECT_EQ(writer.writeFragStyle(FragmentStyle::nullStyle().get()), std::nullopt);
    // A fragment style equal to the unset one by value but made apart is not written either.
    auto blank = FragmentStyle::newFragmentStyle("X", std::nullopt, TextStyle::UNDERLINE_UNSET, -1.0, 87.0, 88.0);
    // Here the font X, the size -1.0 and the spacings 87.0 and 88.0 count as unset, so the
    // comparison goes by values and not by the object.
    EXPECT_EQ(writer.writeFragStyle(blank.get()), std::nullopt);
    // Any one property set makes a graphic style worth writing.
    EXPECT_EQ(writer.writeGraphicStyle(
                  GraphStyle::newGraphStyle(std::nullopt, std::nullopt, GraphStyle::UNSET_LINE_THICKNESS, 0.0).get()),
              "G1");
    // The font name X was passed in above and still is not counted as used, since that style was
    // not written.
    EXPECT_TRUE(writer.usedFonts().empty());
}

TEST_F(ZrtWriterTest, TextStylePropertiesAndCodesWithoutText) {
    // One writer serves all the cases, so the two cell styles become C1 and C2, while the
    // paragraph and text styles start at P1 and T1: each family counts for itself.
    ZrtWriter writer(*builder, fileIn("old"), fileIn("new"), false, 0.0f);
    struct Case {
        Ref<const TextStyle> style;
        std::string name;
        std::string element;
    };
    // In the first case 85 counts as no alignment and leaves the attribute out; in the second 7
    // and 3 are set but have no text and give -1. The last case has a colour with four components,
    // of which the three for red, green and blue are written, as #1020AB.
    const Case cases[] = {
        // A cell style whose alignment is unset still has its three children;
        // a set code without a text is written "-1".
        {CellStyle::newCellStyle("X", std::nullopt, 79, 85, CellStyle::ALIGN_VERT_UNSET, -1.0, -999.0, 87.0, 88.0),
         "C1",
         "<zarto:style zarto:name=\"C1\" zarto:family=\"cell\">    \r"
         "            <zarto:cell-properties/>      \r"
         "            <zarto:paragraph-properties/>      \r"
         "            <zarto:span-properties zarto:text-decoration=\"normal\"/>      \r"
         "        </zarto:style>"},
        {CellStyle::newCellStyle("X", std::nullopt, 77, 7, 3, -1.0, 14.5, 87.0, 88.0), "C2",
         "<zarto:style zarto:name=\"C2\" zarto:family=\"cell\">    \r"
         "            <zarto:cell-properties zarto:text-vertical-align=\"-1\"/>      \r"
         "            <zarto:paragraph-properties zarto:text-horizontal-align=\"-1\" zarto:line-space=\"14.5pt\"/>"
         "      \r"
         "            <zarto:span-properties/>      \r"
         "        </zarto:style>"},
        {ParagStyle::newParagStyle("Arimo", std::nullopt, 78, ParagStyle::ALIGN_JUSTIFY_ALL, -1.0, -999.0, 87.0, 88.0),
         "P1",
         "<zarto:style zarto:name=\"P1\" zarto:family=\"paragraph\">    \r"
         "            <zarto:paragraph-properties zarto:text-horizontal-align=\"justify-all\"/>      \r"
         "            <zarto:span-properties zarto:font-name=\"Arimo\" zarto:text-decoration=\"solid\"/>      \r"
         "        </zarto:style>"},
        {FragmentStyle::newFragmentStyle("Cousine", ZrtColor(0x10, 0x20, 0xAB, 0x80), 77, 9.25, 0.5, -2.0), "T1",
         "<zarto:style zarto:name=\"T1\" zarto:family=\"text\">    \r"
         "            <zarto:span-properties zarto:text-fill-color=\"#1020AB\" zarto:font-name=\"Cousine\" "
         "zarto:font-size=\"9.25pt\" zarto:word-space=\"0.5pt\" zarto:char-space=\"-2.0pt\"/>      \r"
         "        </zarto:style>"},
    };
    for (const Case& c : cases) {
        std::optional<std::string> name;
        // The writer has one method for each family, so the concrete type has to be found before
        // the right one can be called.
        if (auto* cell = dynamic_cast<const CellStyle*>(c.style.get())) {
            name = writer.writeCellStyle(cell);
        } else if (auto* parag = dynamic_cast<const ParagStyle*>(c.style.get())) {
            name = writer.writeParagStyle(parag);
        } else {
            name = writer.writeFragStyle(dynamic_cast<const FragmentStyle*>(c.style.get()));
        }
        EXPECT_EQ(name, c.name);
        // The document grows from case to case, so the element is searched for in it instead of
        // being compared with the whole.
        EXPECT_NE(writer.contentDocument().toString().find(c.element), std::string::npos) << c.element;
    }
    // A set, so each font counts once however many styles use it. The X of the two cell styles is
    // missing because it stands for no font.
    EXPECT_EQ(writer.usedFonts(), (std::set<std::string>{"Arimo", "Cousine"}));
}

TEST_F(ZrtWriterTest, ViewsAndOrientationsWithoutATextReadBackAsDefaults) {
    CoreBook& book = firstBook();
    // The view code 7 is written as onePage, and the gap of 0.0001 takes the exponent form 1.0E-4.
    book.bookStyle = BookStyle::newBookStyle(2, "vert", 7, 0.0001);  // a code no view has
    // The orientation 9 has no text and is written as NA; the sizes go out as given, 300.5 and
    // 400.0.
    book.pageSizeStyle = AbsPageSizeStyle::newPageSizeStyle("Custom", "", 9, 300.5, 400.0);
    const std::string text = content();
    EXPECT_NE(text.find("<zarto:book-properties zarto:number-of-columns=\"2\" zarto:page-scroll-direction=\"vert\" "
                        "zarto:page-gap=\"1.0E-4\" zarto:preferred-view=\"onePage\"/>"),
              std::string::npos)
        << text;
    EXPECT_NE(
        text.find("<zarto:page-properties zarto:page-size-name=\"Custom\" zarto:page-width=\"300.5\" "
                  "zarto:page-height=\"400.0\" zarto:print-orientation=\"NA\" zarto:backgroud-color=\"#FFFFFF\"/>"),
        std::string::npos)
        << text;
}

TEST_F(ZrtWriterTest, WithoutDocumentAttributesOnlyTypeAndOtherNamespacesStay) {
    ZrtWriter writer(*builder, fileIn("old"), fileIn("new"), false, 0.0f);
    using Tag = xml::ZrtXmlNameSpace_Tag;
    // The flag acts on the writer as a whole, at the moment an attribute is set; nothing is
    // removed from an element afterwards.
    writer.documentAttributesFlag = false;
    xml::ZrtXmlElement e(Tag::svgRect);
    // The name and the identifier are dropped. The type, the svg width and the attribute without a
    // prefix pass, in the order in which they were set.
    writer.setAttribute(e, Tag::zartoName, "dropped");
    writer.setAttribute(e, Tag::xmlId, "dropped");
    writer.setAttribute(e, Tag::zartoType, "clip");
    writer.setAttribute(e, Tag::svgWidth, "1.0");
    writer.setAttribute(e, Tag("href"), "a.png");
    // At level 0 there are no blanks before the element or before its carriage return.
    EXPECT_EQ(e.toString(), "<svg:rect zarto:type=\"clip\" svg:width=\"1.0\" href=\"a.png\"/>\r");
}

TEST_F(ZrtWriterTest, APartWithoutAWriteOperationFailsTheSaveInsteadOfVanishing) {
    firstBook().pageFrameAt(0).add(makeRef<test::UnwrittenPart>());
    // The target exists before the save, so the test can tell a file left alone from one that was
    // written and lost again.
    writeFile(dir / "kept.zrt", "old bytes");
    // The failure has to reach the caller as false. If the part were merely skipped, the save
    // would look good and the user would lose it.
    EXPECT_FALSE(builder->saveToFileZip(fileIn("kept")));
    EXPECT_EQ(test::fileText(dir / "kept.zrt"), "old bytes");
    EXPECT_EQ(log.reports(), (std::vector<Report>{{"E030", "Output UTF8 exception"}}));
    // A failed save must not mark the package as saved, or a later step could take the old file
    // for the current state.
    EXPECT_TRUE(builder->isNew());
    // The one entry is kept.zrt itself, so no half-written or temporary file may stay behind in
    // the directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(ZrtWriterTest, PartsOutsideAPageHaveNowhereToGoAndFailTheSave) {
    // The group gets a member so that writing it would have something to go into as well.
    auto group = doc::core::Group::brandNew();
    group->add(doc::core::RectPart::brandNew(0, 0, 5, 5));
    const Ref<doc::core::Part> parts[] = {
        group,
        doc::core::CheckBox::brandNew(0, 0, 10, 10),
        doc::core::CoreImage::brandNew(makeRef<test::FakeImage>(), 0, 0, 10, 10),
        doc::core::Path::brandNewLineSegment(0, 0, 10, 10),
        doc::core::Cell::brandNew(0, 0, 10, 10),
    };
    for (const Ref<doc::core::Part>& part : parts) {
        SCOPED_TRACE(part->shortName());
        // The logger belongs to the fixture and lives through the loop, so it is emptied for each
        // part.
        log.clear();
        // A writer that failed is not used for the next part; failed() would then be true from the
        // start.
        ZrtWriter writer(*builder, fileIn("old"), fileIn("new"), false, 0.0f);
        // Called on the part directly, so no page element is open in the writer when the part
        // looks for its place.
        part->writeZRT(writer);
        EXPECT_TRUE(writer.failed());
        // Exactly one report for each part, the group with its member included.
        EXPECT_EQ(log.reports(), (std::vector<Report>{{"E030", "Output UTF8 exception"}}));
    }
}

TEST_F(ZrtWriterTest, ABookWithoutAPageSizeIsNotWrittenAsAnUnreadableFile) {
    // Page size is the one style a book needs here; taking it away leaves the rest of the package
    // as new.
    firstBook().pageSizeStyle = nullptr;
    ZrtWriter writer(*builder, fileIn("old"), fileIn("new"), false, 0.0f);
    builder->package()->writeZRT(writer);
    // The failure shows on the writer itself, before any zip is involved, together with a single
    // report.
    EXPECT_TRUE(writer.failed());
    EXPECT_EQ(log.reports(), (std::vector<Report>{{"E030", "Output UTF8 exception"}}));
}

TEST_F(ZrtWriterTest, TextFromTheDocumentAlwaysPrintsAFileThatParses) {
    // The zero character is added on its own because it would end a literal. The name also holds
    // other control characters, bytes that are not UTF-8, an encoded surrogate and the end mark of
    // character data.
    firstBook().name(std::string("<b>&\"x\"\x01") + '\0' + "\x1f\t end \xC3\xA9 \xFF\xFE \xED\xA0\x80 ]]>");
    ASSERT_TRUE(builder->saveToFileZip(fileIn("odd")));
    // Three control characters before the tab become three blanks. The quotes are references since
    // the text stands in an attribute, while the greater-than sign stays as it is.
    const std::string text = entry(dir / "odd.zrt", "content.xml");
    // The tab as a reference, or it would read back as a blank.
    EXPECT_NE(text.find("zarto:name=\"&lt;b>&amp;&quot;x&quot;   &#x9; end &#xe9; "), std::string::npos) << text;
    writeFile(dir / "content.xml", text);
    // xmllint has to be on the path. It leaves with 0 only if the document is well formed, so this
    // judges the escaping independently of the project's own reader.
    EXPECT_EQ(std::system(("xmllint --noout " + (dir / "content.xml").string()).c_str()), 0);
}

// The elements of the first page, one per line of the printed file, with
// the page's own indentation (a part is four levels deep).
std::string pageLines(const std::string& text) {
    // Finds the opening tag without its end, so a page with more attributes is found too. The
    // closing tag is searched for with its twelve blanks, which the result must not include.
    const size_t open = text.find("<zarto:page xml:id=\"page-1\"");
    const size_t close = text.find("            </zarto:page>");
    // A page without parts is written as one closed element and has no closing tag, which ends
    // here when it is the only page.
    if (open == std::string::npos || close == std::string::npos) return "<no page>";
    // Starts behind the first carriage return after the tag, so the result begins with the
    // indentation of the first part.
    const size_t from = text.find('\r', open) + 1;
    return text.substr(from, close - from);
}

TEST_F(ZrtWriterTest, CheckBoxesCarryTheirValueNameFormulaAndRights) {
    CorePage& page = firstBook().pageFrameAt(0);
    auto red = GraphStyle::newGraphStyle(ZrtColor(0xFF0000), std::nullopt, 0.5, GraphStyle::UNSET_OPACITY);
    // Adds each box to the page at once, so the boxes appear in the order of the calls. The empty
    // name must leave no name attribute.
    auto box = [&](const char* id, Ref<doc::core::DataType> value, const char* name) {
        auto b = doc::core::CheckBox::brandNew(0, 0, 20, 20);
        b->uuid(id);
        b->name(name);
        b->value(std::move(value));
        page.add(b);
        return b;
    };
    // The only box with a style, a rotation and rights of its own. The others show what stands in
    // their place: no style attribute, 0.0 and the code CBS1.
    auto named = box("check-a", doc::core::Bool::TRUE(), "agree");
    named->graphStyle(red);
    named->rotation(30.0);
    named->rights(doc::core::CheckboxSecurity::securityForCode("CBS4"));
    box("check-b", doc::core::Bool::FALSE(), "");
    box("check-c", doc::core::Undefined::UNDEFINED(), "");
    // A formula is written twice over, as its result and as its source: 1==1 gives the value true
    // beside the formula 1==1, and 1<0 gives false with the sign escaped.
    box("check-d", makeRef<doc::core::Expression>("1==1"), "sure");
    box("check-e", makeRef<doc::core::Expression>("1<0"), "");
    // A formula that fails costs its result, not the file.
    box("check-f", makeRef<doc::core::Expression>("1+"), "");
    EXPECT_EQ(pageLines(content()),
              "                <zarto:checkbox xml:id=\"check-a\" zarto:graph-style=\"G2\" zarto:value=\"true\" "
              "zarto:name=\"agree\" zarto:checkbox-security=\"CBS4\" zarto:x=\"0.0\" zarto:x2=\"20.0\" "
              "zarto:y=\"0.0\" zarto:y2=\"20.0\" zarto:rotation=\"30.0\"/>        \r"
              "                <zarto:checkbox xml:id=\"check-b\" zarto:value=\"false\" "
              "zarto:checkbox-security=\"CBS1\" zarto:x=\"0.0\" zarto:x2=\"20.0\" zarto:y=\"0.0\" "
              "zarto:y2=\"20.0\" zarto:rotation=\"0.0\"/>        \r"
              "                <zarto:checkbox xml:id=\"check-c\" zarto:value=\"undefined\" "
              "zarto:checkbox-security=\"CBS1\" zarto:x=\"0.0\" zarto:x2=\"20.0\" zarto:y=\"0.0\" "
              "zarto:y2=\"20.0\" zarto:rotation=\"0.0\"/>        \r"
              "                <zarto:checkbox xml:id=\"check-d\" zarto:value=\"true\" zarto:name=\"sure\" "
              "zarto:formula=\"1==1\" zarto:checkbox-security=\"CBS1\" zarto:x=\"0.0\" zarto:x2=\"20.0\" "
              "zarto:y=\"0.0\" zarto:y2=\"20.0\" zarto:rotation=\"0.0\"/>        \r"
              "                <zarto:checkbox xml:id=\"check-e\" zarto:value=\"false\" zarto:formula=\"1&lt;0\" "
              "zarto:checkbox-security=\"CBS1\" zarto:x=\"0.0\" zarto:x2=\"20.0\" zarto:y=\"0.0\" "
              "zarto:y2=\"20.0\" zarto:rotation=\"0.0\"/>        \r"
              "                <zarto:checkbox xml:id=\"check-f\" zarto:value=\"undefined\" zarto:formula=\"1+\" "
              "zarto:checkbox-security=\"CBS1\" zarto:x=\"0.0\" zarto:x2=\"20.0\" zarto:y=\"0.0\" "
              "zarto:y2=\"20.0\" zarto:rotation=\"0.0\"/>        \r");
    // Six boxes and one report: only 1+ cannot be evaluated. Its value is written as undefined and
    // its source is kept.
    EXPECT_EQ(log.reports(), (std::vector<Report>{{"E062", "Parse checkbox expression exception"}}));
}

TEST_F(ZrtWriterTest, AFailingFormulaLeavesTheSaveGoodAndItsSourceStored) {
    auto b = doc::core::CheckBox::brandNew(0, 0, 20, 20);
    // An open bracket and a missing operand, so there is no result to write.
    b->value(makeRef<doc::core::Expression>("(1+"));
    firstBook().pageFrameAt(0).add(b);
    // The save returns true although there is a report, so a report alone does not make a save
    // fail.
    ASSERT_TRUE(builder->saveToFileZip(fileIn("formula")));
    const std::string text = entry(dir / "formula.zrt", "content.xml");
    // Value and source are looked for side by side, so the undefined value must belong to this
    // very formula.
    EXPECT_NE(text.find("zarto:value=\"undefined\" zarto:formula=\"(1+\""), std::string::npos) << text;
    EXPECT_EQ(log.reports(), (std::vector<Report>{{"E062", "Parse checkbox expression exception"}}));
}

TEST_F(ZrtWriterTest, GroupsNestTheirMembersAndRadioGroupsAreTyped) {
    CorePage& page = firstBook().pageFrameAt(0);
    // Makes a rectangle from its two corners, not from a corner and a size.
    auto rect = [](const char* id, double x, double y, double x2, double y2) {
        auto r = doc::core::RectPart::brandNew(x, y, x2, y2);
        r->uuid(id);
        return r;
    };
    // The bounds of a group come from its members. Here they span 50 to 60, 70 to 80 and 50 to 80
    // across, so the outer group is written from 50 to 80 with a width of 30; the same holds
    // downwards.
    auto outer = doc::core::Group::brandNew();
    outer->uuid("group-1");
    // A group names its style in svg:class, where single parts use zarto:graph-style.
    outer->graphStyle(GraphStyle::newGraphStyle(ZrtColor(0x00FF00), std::nullopt, 1.0, 1.0));
    outer->add(rect("rect-1", 50, 50, 60, 60));
    auto inner = doc::core::Group::brandNew();
    inner->uuid("group-2");
    // The rotation is written on the inner group alone; its rectangle keeps 0.0 and its edges are
    // not turned.
    inner->rotation(15.0);
    inner->add(rect("rect-2", 70, 50, 80, 60));
    outer->add(inner);
    outer->add(rect("rect-3", 50, 70, 80, 80));
    page.add(outer);
    auto radio = makeRef<doc::core::RadioGroup>();
    radio->uuid("radio-1");
    // The same y places a box and picks its value, true for the box at 0.0. The boxes cover 0 to
    // 10 and 20 to 30, so the radio group is 30 high, gap included.
    for (auto [id, y] : {std::pair{"check-1", 0.0}, std::pair{"check-2", 20.0}}) {
        auto b = doc::core::CheckBox::brandNew(30, y, 40, y + 10);
        b->uuid(id);
        b->value(y == 0.0 ? doc::core::Bool::TRUE() : doc::core::Bool::FALSE());
        radio->add(b);
    }
    page.add(radio);
    page.add(rect("rect-4", 0, 0, 1, 1));  // back on the page after the groups
    // The stretch that both boxes share, between their values and their vertical edges.
    const std::string box = " zarto:checkbox-security=\"CBS1\" zarto:x=\"30.0\" zarto:x2=\"40.0\" ";
    EXPECT_EQ(pageLines(content()),
              "                <svg:g zarto:type=\"group\" xml:id=\"group-1\" zarto:rotation=\"0.0\" "
              "svg:class=\"G2\" zarto:x=\"50.0\" zarto:x2=\"80.0\" svg:width=\"30.0\" zarto:y=\"50.0\" "
              "zarto:y2=\"80.0\" svg:height=\"30.0\">        \r"
              "                    <zarto:rectangle xml:id=\"rect-1\" zarto:x=\"50.0\" zarto:x2=\"60.0\" "
              "zarto:y=\"50.0\" zarto:y2=\"60.0\" zarto:rotation=\"0.0\"/>          \r"
              "                    <svg:g zarto:type=\"group\" xml:id=\"group-2\" zarto:rotation=\"15.0\" "
              "zarto:x=\"70.0\" zarto:x2=\"80.0\" svg:width=\"10.0\" zarto:y=\"50.0\" zarto:y2=\"60.0\" "
              "svg:height=\"10.0\">          \r"
              "                        <zarto:rectangle xml:id=\"rect-2\" zarto:x=\"70.0\" zarto:x2=\"80.0\" "
              "zarto:y=\"50.0\" zarto:y2=\"60.0\" zarto:rotation=\"0.0\"/>            \r"
              "                    </svg:g>          \r"
              "                    <zarto:rectangle xml:id=\"rect-3\" zarto:x=\"50.0\" zarto:x2=\"80.0\" "
              "zarto:y=\"70.0\" zarto:y2=\"80.0\" zarto:rotation=\"0.0\"/>          \r"
              "                </svg:g>        \r"
              "                <svg:g zarto:type=\"radio\" xml:id=\"radio-1\" zarto:rotation=\"0.0\" zarto:x=\"30.0\" "
              "zarto:x2=\"40.0\" svg:width=\"10.0\" zarto:y=\"0.0\" zarto:y2=\"30.0\" svg:height=\"30.0\">        \r"
              "                    <zarto:checkbox xml:id=\"check-1\" zarto:value=\"true\"" +
                  box +
                  "zarto:y=\"0.0\" zarto:y2=\"10.0\" zarto:rotation=\"0.0\"/>          \r"
                  "                    <zarto:checkbox xml:id=\"check-2\" zarto:value=\"false\"" +
                  box +
                  "zarto:y=\"20.0\" zarto:y2=\"30.0\" zarto:rotation=\"0.0\"/>          \r"
                  "                </svg:g>        \r"
                  "                <zarto:rectangle xml:id=\"rect-4\" zarto:x=\"0.0\" zarto:x2=\"1.0\" zarto:y=\"0.0\" "
                  "zarto:y2=\"1.0\" zarto:rotation=\"0.0\"/>        \r");
}

TEST_F(ZrtWriterTest, AGroupsWrittenWidthAndHeightAreTheDifferencesOfItsWrittenEdges) {
    // A stored rectangle, as a read file gives a group, moved by steps whose
    // sums leave its kept size a rounding away from its edges' difference:
    // the written size must be the one a reader of the edges finds, or each
    // save of the read file writes another.
    CorePage& page = firstBook().pageFrameAt(0);
    auto radio = makeRef<doc::core::RadioGroup>();
    radio->add(doc::core::CheckBox::brandNew(0, 0, 10, 20));
    page.add(radio);
    // Replaces the bounds that came from the member, so the size is from now on kept beside the
    // edges and not derived from them.
    radio->boundary(makeRef<doc::core::RectBoundary>(radio.get(), 0.1, 0.2, 10.3, 20.3));
    // 0.7 has no exact binary form, so each step rounds the two edges separately while the kept
    // size stays as it was.
    for (int i = 0; i < 3; ++i) radio->boundary().moveBy(0.7, 0.7);
    const doc::core::Boundary& b = radio->boundary();
    // These two guard the test itself: if the kept size still equalled the difference of the
    // edges, the checks at the end would pass without proving a thing.
    ASSERT_NE(b.w(), b.x2() - b.x());
    ASSERT_NE(b.h(), b.y2() - b.y());
    const std::string text = content();
    const size_t group = text.find("<svg:g zarto:type=\"radio\"");
    ASSERT_NE(group, std::string::npos);
    // Cut at the end of the opening tag, so an edge of the check box inside the group cannot be
    // taken for one of the group.
    const std::string element = text.substr(group, text.find('>', group) - group);
    // The equals sign and quote after the name keep zarto:x from matching zarto:x2. The three
    // characters added below are the blank, the equals sign and the opening quote.
    auto number = [&element](const std::string& name) {
        const size_t at = element.find(" " + name + "=\"");
        EXPECT_NE(at, std::string::npos) << name;
        const char* first = element.data() + at + name.size() + 3;
        double v = 0;
        // Reads up to the closing quote, where the number ends, and does not depend on the locale.
        std::from_chars(first, element.data() + element.size(), v);
        return v;
    };
    // Compared exactly and not with a tolerance, since a difference in the last digit is the very
    // thing looked for.
    EXPECT_EQ(number("svg:width"), number("zarto:x2") - number("zarto:x"));
    EXPECT_EQ(number("svg:height"), number("zarto:y2") - number("zarto:y"));
}

TEST_F(ZrtWriterTest, PathDataIsOneCommandPerSegmentEachEndingInABlank) {
    CorePage& page = firstBook().pageFrameAt(0);
    // Puts the path on the page while it is still empty; the segments added later are written
    // because the page holds the same object.
    auto path = [&](const char* id) {
        auto p = doc::core::Path::brandNew();
        p->uuid(id);
        page.add(p);
        return p;
    };
    using namespace doc::core;
    auto triangle = path("path-1");
    // A figure has to be started before segments are added to it.
    triangle->startNewSubpath();
    triangle->appendSegment(makeRef<MoveSegment>(0, 0));
    triangle->appendSegment(makeRef<LineSegment>(10, 0));
    triangle->appendSegment(makeRef<LineSegment>(10, 10));
    // Closing becomes the letter Z without numbers; no line back to the start is written.
    triangle->closeSubpath();
    auto curves = path("path-2");
    curves->graphStyle(GraphStyle::newGraphStyle(ZrtColor(0xFF0000), std::nullopt, 0.5, GraphStyle::UNSET_OPACITY));
    curves->startNewSubpath();
    curves->appendSegment(makeRef<MoveSegment>(0, 0));
    // A quadratic segment has two points and a cubic one three, written with their control points
    // first: Q 1.0 2.0 3.0 4.0.
    curves->appendSegment(makeRef<QuadSegment>(1, 2, 3, 4));
    curves->appendSegment(makeRef<CubicSegment>(5, 6, 7, 8, 9.5, 10));
    // The second figure goes into the same attribute, where its own M sets it apart from the
    // first.
    curves->startNewSubpath();
    curves->appendSegment(makeRef<MoveSegment>(20, -20));
    curves->appendSegment(makeRef<LineSegment>(1.0e-4, 2.5e7));
    path("path-3");  // no figure at all
    // A path gets no edges in the file, since its data already holds each coordinate. A path
    // without figures still has the attribute, but empty.
    EXPECT_EQ(pageLines(content()),
              "                <zarto:path xml:id=\"path-1\" zarto:rotation=\"0.0\" "
              "zarto:d=\"M 0.0 0.0 L 10.0 0.0 L 10.0 10.0 Z \"/>        \r"
              "                <zarto:path xml:id=\"path-2\" zarto:graph-style=\"G2\" zarto:rotation=\"0.0\" "
              "zarto:d=\"M 0.0 0.0 Q 1.0 2.0 3.0 4.0 C 5.0 6.0 7.0 8.0 9.5 10.0 M 20.0 -20.0 L 1.0E-4 2.5E7 \"/>"
              "        \r"
              "                <zarto:path xml:id=\"path-3\" zarto:rotation=\"0.0\" zarto:d=\"\"/>        \r");
}

TEST_F(ZrtWriterTest, ImagesGoFirstIntoTheZipWithTheirCanvasClipAndManifestItem) {
    CorePage& page = firstBook().pageFrameAt(0);
    CorePage& second = firstBook().addNewPage();
    second.uuid("page-2");
    // The four numbers are a corner and a size, unlike those of the rectangle below: 100, 50, 100,
    // 100 reaches from 100 to 200 and from 50 to 150. The centre used by the rotation is therefore
    // 150, 100.
    auto rotated = doc::core::CoreImage::brandNew(makeRef<test::FakeImage>(), 100, 50, 100, 100);
    rotated->uuid("image-1");
    rotated->rotation(90.0);
    // The clip becomes a child element of type clip, with edges but without identifier, style or
    // rotation.
    rotated->clipPart(doc::core::RectPart::brandNew(110, 60, 190, 140));
    page.add(rotated);
    auto clipped = doc::core::CoreImage::brandNew(makeRef<test::FakeImage>(), 0, 0, 10, 20);
    clipped->uuid("image-2");
    clipped->graphStyle(GraphStyle::newGraphStyle(ZrtColor(0xFF0000), std::nullopt, 0.5, GraphStyle::UNSET_OPACITY));
    // A clip can be a path as well, and is then written with its data in place of edges.
    clipped->clipPart(doc::core::Path::brandNewLineSegment(0, 0, 10, 20));
    second.add(clipped);
    ASSERT_TRUE(builder->saveToFileZip(fileIn("pictures")));
    const fs::path file = dir / "pictures.zrt";
    std::vector<std::string> names;
    for (const test::ZipEntryInfo& e : test::zipDirectory(file)) names.push_back(e.name);
    // The list follows the zip directory, so it checks the order too: images by page, then the
    // fonts folder, the content and the manifest last.
    EXPECT_EQ(names, (std::vector<std::string>{"images/image-1.png", "images/image-2.png", "fonts/", "content.xml",
                                               "manifest.xml"}));
    // PNG is all that the fake image writes, so the entry shows that its bytes arrive unchanged.
    EXPECT_EQ(entry(file, "images/image-1.png"), "PNG");
    const std::string text = entry(file, "content.xml");
    EXPECT_EQ(pageLines(text),
              "                <zarto:image xml:id=\"image-1\" svg:transform=\"rotate(90.0,150.0, 100.0)\" "
              "zarto:x=\"100.0\" zarto:x2=\"200.0\" zarto:y=\"50.0\" zarto:y2=\"150.0\" zarto:rotation=\"90.0\">"
              "        \r"
              "                    <zarto:image-canvas zarto:x=\"100.0\" zarto:y=\"50.0\" zarto:x2=\"200.0\" "
              "zarto:y2=\"150.0\"/>          \r"
              "                    <zarto:rectangle zarto:type=\"clip\" zarto:x=\"110.0\" zarto:x2=\"190.0\" "
              "zarto:y=\"60.0\" zarto:y2=\"140.0\"/>          \r"
              "                </zarto:image>        \r");
    // An image without rotation has no transform attribute, yet its rotation is written as 0.0.
    EXPECT_NE(text.find("            <zarto:page xml:id=\"page-2\">      \r"
                        "                <zarto:image xml:id=\"image-2\" zarto:graph-style=\"G2\" zarto:x=\"0.0\" "
                        "zarto:x2=\"10.0\" zarto:y=\"0.0\" zarto:y2=\"20.0\" zarto:rotation=\"0.0\">        \r"
                        "                    <zarto:image-canvas zarto:x=\"0.0\" zarto:y=\"0.0\" zarto:x2=\"10.0\" "
                        "zarto:y2=\"20.0\"/>          \r"
                        "                    <zarto:path zarto:type=\"clip\" zarto:d=\"M 0.0 0.0 L 10.0 20.0 \"/>"
                        "          \r"
                        "                </zarto:image>        \r"),
              std::string::npos)
        << text;
    // Pages count from 1 in the manifest, and each item names its image by the full path inside
    // the zip.
    EXPECT_EQ(entry(file, "manifest.xml"),
              kHeader +
                  "<zarto:manifest xmlns:zarto=\"http://www.brisvale-publisher.org/2026/zarto\">\r"
                  "    <zarto:font-list/>  \r"
                  "    <zarto:image-list>  \r"
                  "        <zarto:item page-num=\"1\" href=\"images/image-1.png\" media-type=\"image/png\"/>    \r"
                  "        <zarto:item page-num=\"2\" href=\"images/image-2.png\" media-type=\"image/png\"/>    \r"
                  "    </zarto:image-list>  \r"
                  "</zarto:manifest>\r");
    EXPECT_TRUE(log.reports().empty());
}

TEST_F(ZrtWriterTest, AnImageIdentifierThatIsNoSafeEntryNameIsReplacedBeforeItIsWritten) {
    auto image = doc::core::CoreImage::brandNew(makeRef<test::FakeImage>(), 0, 0, 10, 10);
    // An image identifier becomes part of an entry name, and this one would lead out of the images
    // folder.
    image->uuid("../../etc/x");
    firstBook().pageFrameAt(0).add(image);
    ASSERT_TRUE(builder->saveToFileZip(fileIn("renamed")));
    // The new identifier is kept in the model and not only in the file, which is why the next
    // lines can ask the image for its name.
    EXPECT_TRUE(doc::core::CoreImage::isSafeFileName(image->uuid()));
    EXPECT_EQ(entry(dir / "renamed.zrt", image->fileName().c_str()), "PNG");
    const std::string text = entry(dir / "renamed.zrt", "content.xml");
    // Content and entry must carry the same new identifier, or a reader could not find the bytes
    // of the image.
    EXPECT_NE(text.find("<zarto:image xml:id=\"" + std::string(image->uuid()) + "\""), std::string::npos) << text;
    // No part of the refused identifier may be left anywhere in the content.
    EXPECT_EQ(text.find("etc"), std::string::npos);
    EXPECT_EQ(log.reports(), (std::vector<Report>{{"W124", "Warning: Unsafe image identifier in ZRT file"}}));
}

TEST_F(ZrtWriterTest, CellsCarryTheirChainTransformStylesRightsAndCanvasName) {
    CorePage& page = firstBook().pageFrameAt(0);
    CorePage& second = firstBook().addNewPage();
    second.uuid("page-2");
    auto first = doc::core::Cell::brandNew(100, 50, 200, 150);
    first->uuid("text-1");
    first->rotation(90.0);
    first->name("price");
    // Only the font is set, which is enough to make this a style apart from the book's C1, so it
    // is written as C2.
    first->cellStyle(CellStyle::newCellStyle("Arimo", std::nullopt, CellStyle::UNDERLINE_UNSET,
                                             ParagStyle::ALIGN_HORZ_UNSET, CellStyle::ALIGN_VERT_UNSET, -1.0, -999.0,
                                             87.0, 88.0));
    first->graphStyle(GraphStyle::newGraphStyle(ZrtColor(0xFF0000), std::nullopt, 0.5, GraphStyle::UNSET_OPACITY));
    first->rights(doc::core::CellSecurity::securityForCode("CS3"));
    auto next = doc::core::Cell::brandNew(0, 0, 10, 10);
    next->uuid("text-2");
    page.add(first);
    second.add(next);
    // A link is stored from both sides: the link knows its two cells, and each cell knows the
    // link. The first holds it as its way out, and the next receives its plain address as its way
    // in.
    auto link = makeRef<doc::core::Chain>();
    link->from = first.get();
    link->to = next.get();
    next->chainIn(link.get());
    first->chainOut(link);
    const std::string text = content();
    // The rotation is written twice, as a transform about the centre 150, 100 and as a plain
    // number. The cell's name goes to its text canvas and not to the cell.
    EXPECT_NE(text.find("                <zarto:cell xml:id=\"text-1\" zarto:chained-to=\"text-2\" "
                        "svg:transform=\"rotate(90.0,150.0, 100.0)\" zarto:text-style=\"C2\" zarto:graph-style=\"G2\" "
                        "zarto:cell-security=\"CS3\" zarto:x=\"100.0\" zarto:x2=\"200.0\" zarto:y=\"50.0\" "
                        "zarto:y2=\"150.0\" zarto:rotation=\"90.0\">        \r"
                        "                    <zarto:text-canvas zarto:name=\"price\""),
              std::string::npos)
        << text;
    // The last cell of the chain has no link to write, and an unnamed canvas no name.
    EXPECT_NE(text.find("                <zarto:cell xml:id=\"text-2\" zarto:cell-security=\"CS1\" zarto:x=\"0.0\" "
                        "zarto:x2=\"10.0\" zarto:y=\"0.0\" zarto:y2=\"10.0\" zarto:rotation=\"0.0\">        \r"
                        "                    <zarto:text-canvas"),
              std::string::npos)
        << text;
}

// The lines of a cell after its canvas element, up to the cell's end.
std::string canvasLines(const std::string& text, const std::string& cellId) {
    // Searches forward from the cell to its canvas and on to the canvas end, so the canvas of an
    // earlier cell cannot be picked up.
    const size_t cell = text.find("<zarto:cell xml:id=\"" + cellId + "\"");
    const size_t canvas = text.find("<zarto:text-canvas", cell);
    const size_t end = text.find("                    </zarto:text-canvas>", canvas);
    // One check at the end is enough: a search that starts from npos finds nothing and gives npos
    // again.
    if (cell == std::string::npos || canvas == std::string::npos || end == std::string::npos) return "<no canvas>";
    // Leaves out the line of the canvas element itself, so the result holds just the text lines.
    const size_t from = text.find('\r', canvas) + 1;
    return text.substr(from, end - from);
}

TEST_F(ZrtWriterTest, TextIsWrittenLineByLineInSpansOfOneStyleAndFieldsOfTheirOwn) {
    using doc::core::VisibleLine;
    using test::TextFixture;
    CorePage& page = firstBook().pageFrameAt(0);
    CorePage& second = firstBook().addNewPage();
    second.uuid("page-2");
    auto upper = doc::core::Cell::brandNew(10, 10, 110, 60);
    upper->uuid("text-1");
    page.add(upper);
    auto lower = doc::core::Cell::brandNew(0, 0, 100, 50);
    lower->uuid("text-2");
    // Without this the lower cell would begin with a first line of its own, and the flow from
    // above would not be a continuation.
    lower->textCanvas()->removeFirst();  // its text flows in from above
    second.add(lower);
    // The chain alone does not join the texts; the line ends are linked separately below.
    auto link = makeRef<doc::core::Chain>();
    link->from = upper.get();
    link->to = lower.get();
    lower->chainIn(link.get());
    upper->chainOut(link);
    upper->chainedOnward(true);
    // Bottom and top line are tiles themselves, so joining them makes one run of tiles through
    // both cells. Each cell must nevertheless write only the lines of its own canvas.
    doc::core::Tile::link(*upper->textCanvas()->bottomLine(), *lower->textCanvas()->topLine());

    // The colour is the only property set, so the style T1 holds just that.
    auto red = FragmentStyle::newFragmentStyle("X", ZrtColor(0xFF0000), TextStyle::UNDERLINE_UNSET, -1.0, 87.0, 88.0);
    auto centred = ParagStyle::newParagStyle("X", std::nullopt, TextStyle::UNDERLINE_UNSET, ParagStyle::ALIGN_CENTER,
                                             -1.0, -999.0, 87.0, 88.0);
    // For single tokens that addText cannot make, such as fields, separators and breaks. They go
    // in at the same place, so the calls can be mixed freely.
    auto add = [](VisibleLine& line, Ref<doc::core::VisibleToken> token) {
        line.insertBefore(*line.rightPad(), std::move(token));
    };
    // The opening line: words and a blank of one style, a word of another,
    // a field, a word and a tab, a separator (which splits, and is not
    // written), a word.
    VisibleLine& opening = TextFixture::firstLine(*upper);
    // Two tokens, Hello and a blank, come out as one span because they share a style.
    addText(opening, u"Hello ");
    addText(opening, u"big", red);
    // A field is a span of its own even beside text of the same style, and it is written with its
    // source, its name and its value, 3.0.
    add(opening, field("1+2", "sum"));
    addText(opening, u"world\t");
    // The texts around it have the same style and would otherwise be one span; the file has two,
    // the first with its tab turned into a blank.
    add(opening, makeRef<doc::core::SeparatorToken>());
    addText(opening, u"end");
    // A line that continues the paragraph.
    addText(TextFixture::addLine(*upper), u"<more> & \xD800");
    // A later paragraph with a style of its own; one holding only its break.
    VisibleLine& later = TextFixture::addLine(*upper);
    // The break at the head of a line marks it with cr and lends it the paragraph style, which is
    // why the style P1 stands on the line and not on the span.
    auto cr = makeRef<doc::core::CarriageReturn>();
    cr->textStyle33(centred);
    add(later, cr);
    addText(later, u"para");
    add(TextFixture::addLine(*upper), makeRef<doc::core::CarriageReturn>());
    // A line without tokens: the next one's first token is no head of it.
    TextFixture::addLine(*upper);
    // The style is the object already used in the upper cell, so this span names T1 again.
    addText(TextFixture::addLine(*lower), u"tail", red);
    // A field whose formula fails keeps its source; its text is empty.
    add(TextFixture::addLine(*lower), field("(1+", ""));

    const std::string text = content();
    // Only the opening line is marked as first. A line with just a break, and one with nothing,
    // are written as closed elements, told apart by the cr attribute.
    EXPECT_EQ(canvasLines(text, "text-1"),
              "                        <zarto:text-line zarto:first=\"true\">            \r"
              "                            <zarto:span>Hello </zarto:span>              \r"
              "                            <zarto:span zarto:text-style=\"T1\">big</zarto:span>              \r"
              "                            <zarto:span zarto:formula=\"1+2\" zarto:name=\"sum\">3.0</zarto:span>"
              "              \r"
              "                            <zarto:span>world </zarto:span>              \r"
              "                            <zarto:span>end</zarto:span>              \r"
              "                        </zarto:text-line>            \r"
              "                        <zarto:text-line>            \r"
              "                            <zarto:span>&lt;more> &amp; &#xfffd;</zarto:span>              \r"
              "                        </zarto:text-line>            \r"
              "                        <zarto:text-line zarto:text-style=\"P1\" zarto:cr=\"true\">            \r"
              "                            <zarto:span>para</zarto:span>              \r"
              "                        </zarto:text-line>            \r"
              "                        <zarto:text-line zarto:cr=\"true\"/>            \r"
              "                        <zarto:text-line/>            \r");
    // Neither line is marked as first, because the lower cell's own first line was removed. The
    // failed field is an empty element with its formula.
    EXPECT_EQ(canvasLines(text, "text-2"),
              "                        <zarto:text-line>            \r"
              "                            <zarto:span zarto:text-style=\"T1\">tail</zarto:span>              \r"
              "                        </zarto:text-line>            \r"
              "                        <zarto:text-line>            \r"
              "                            <zarto:span zarto:formula=\"(1+\"></zarto:span>              \r"
              "                        </zarto:text-line>            \r");
    // T1 comes before P1 because the red word is met before the styled paragraph; both follow the
    // styles of the new book.
    EXPECT_NE(text.find("        <zarto:style zarto:name=\"T1\" zarto:family=\"text\">    \r"
                        "            <zarto:span-properties zarto:text-fill-color=\"#FF0000\"/>      \r"
                        "        </zarto:style>    \r"
                        "        <zarto:style zarto:name=\"P1\" zarto:family=\"paragraph\">    \r"
                        "            <zarto:paragraph-properties zarto:text-horizontal-align=\"center\"/>      \r"
                        "            <zarto:span-properties/>      \r"
                        "        </zarto:style>    \r"
                        "    </zarto:styles>"),
              std::string::npos)
        << text;
    // A failed formula in the text gives E060, where a check box gives E062, and it is reported
    // once for the save.
    EXPECT_EQ(log.reports(), (std::vector<Report>{{"E060", "Parse Brisvale expression exception"}}));
}

TEST_F(ZrtWriterTest, SpanTextIsPrintedWithTheEscapingOfTextAndOnlyCharactersXmlHolds) {
    // One line a case, the span's text as the file must hold it.
    struct Case {
        std::u16string text;
        std::string printed;
    };
    // Only a greater-than sign straight behind two brackets is escaped: ]]]> is, ]]x> is not, and
    // a control character between them becomes a blank and breaks the sequence. Surrogates are
    // joined as casts because a character name in a literal cannot stand for one; of three in a
    // row, the first is alone and the other two make 1f600.
    const Case cases[] = {
        {u"a&b<c", "a&amp;b&lt;c"},
        {u"say \"hi\" 'x'", "say \"hi\" 'x'"},
        {u"a]]>b", "a]]&gt;b"},
        {u"]>x>", "]>x>"},
        {u"]]]>", "]]]&gt;"},
        {u"]]x>", "]]x>"},
        {u"]]\u00e9>", "]]&#xe9;>"},
        {u"\u00ff\u0080\u4e2d", "&#xff;&#x80;&#x4e2d;"},
        {u"\U0001F600!", "&#x1f600;!"},
        {u"\uFFFE\uFFFF\uFFFD", "&#xfffd;&#xfffd;&#xfffd;"},
        {std::u16string(u"a") + char16_t(0xDC00) + u"z", "a&#xfffd;z"},
        {std::u16string(u"a") + char16_t(0xD83D), "a&#xfffd;"},
        {std::u16string(1, char16_t(0xD83D)) + char16_t(0xD83D) + char16_t(0xDE00), "&#xfffd;&#x1f600;"},
        {std::u16string(u"x") + char16_t(1) + char16_t(0x1F) + u"\n\ry", "x    y"},
        {std::u16string(u"]]") + char16_t(2) + u">", "]] >"},
        // Longer texts, where the plain stretches go eight at a time.
        {u"abcdefgh]]>ijklmnop", "abcdefgh]]&gt;ijklmnop"},
        {u"abcdefg]]>xyz", "abcdefg]]&gt;xyz"},
        {u"]]abcdefgh>", "]]abcdefgh>"},
        {u"0123456789abcdef&", "0123456789abcdef&amp;"},
        {u"01234567\u00e989abcdef\u00e9", "01234567&#xe9;89abcdef&#xe9;"},
        {std::u16string(u"0123456789") + char16_t(9) + u"abcdefgh", "0123456789 abcdefgh"},
    };
    CorePage& page = firstBook().pageFrameAt(0);
    auto cell = doc::core::Cell::brandNew(10, 10, 110, 60);
    cell->uuid("text-1");
    page.add(cell);
    std::string expected;
    bool firstLine = true;
    // The expected text is built beside the lines themselves, so a new case needs only one row in
    // the table.
    for (const Case& c : cases) {
        doc::core::VisibleLine& line =
            firstLine ? test::TextFixture::firstLine(*cell) : test::TextFixture::addLine(*cell);
        // The text goes in as one token and not through addText, which would cut it at the blanks;
        // a run such as ]]> and its neighbours reach the printer in one piece.
        line.insertBefore(*line.rightPad(), makeRef<doc::core::TextToken>(c.text, FragmentStyle::nullStyle()));
        expected += std::string("                        <zarto:text-line") +
                    (firstLine ? " zarto:first=\"true\"" : "") +
                    ">            \r"
                    "                            <zarto:span>" +
                    c.printed +
                    "</zarto:span>              \r"
                    "                        </zarto:text-line>            \r";
        // Only the first case uses the line the cell came with; each later one adds a line,
        // without the first mark.
        firstLine = false;
    }
    // All cases are compared in a single string, so a wrong one shows with its neighbours.
    EXPECT_EQ(canvasLines(content(), "text-1"), expected);
}

TEST_F(ZrtWriterTest, CuttingSpansStepsPastTokensThatJoinNothingAndEndsAtTheStop) {
    auto cell = doc::core::Cell::brandNew(0, 0, 100, 50);
    firstBook().pageFrameAt(0).add(cell);
    doc::core::VisibleLine& line = test::TextFixture::firstLine(*cell);
    auto add = [&line](Ref<doc::core::VisibleToken> token) {
        // The plain pointer is taken before the move, since the reference is empty after it. The
        // line keeps the token alive.
        doc::core::VisibleToken* t = token.get();
        line.insertBefore(*line.rightPad(), std::move(token));
        return t;
    };
    doc::core::VisibleToken* a = add(makeRef<doc::core::TextToken>(u"a", FragmentStyle::nullStyle()));
    doc::core::VisibleToken* split = add(makeRef<doc::core::SeparatorToken>());
    add(makeRef<doc::core::CarriageReturn>());  // a break inside a line
    doc::core::VisibleToken* b = add(makeRef<doc::core::TextToken>(u"b", FragmentStyle::nullStyle()));
    doc::core::VisibleToken* c = add(makeRef<doc::core::TextToken>(u"c", FragmentStyle::nullStyle()));
    // The second argument is a stop and not the last token: c itself must not appear in any span.
    TokenSpanParag spans(a, c);
    EXPECT_EQ(spans.shortName(), "TokenSpan");
    std::vector<std::vector<doc::core::VisibleToken*>> cut;
    // The guard ends the loop if the cursor ever stood still, so a mistake in stepping fails the
    // comparison instead of hanging the run.
    for (int guard = 0; spans.hasMore() && guard < 10; ++guard) cut.push_back(spans.nextSpan().tokens());
    // The separator and the break inside the line each take a step of their own and give an empty
    // list. They are neither joined to a span nor allowed to stop the cutting.
    EXPECT_EQ(cut, (std::vector<std::vector<doc::core::VisibleToken*>>{{a}, {}, {}, {b}}));
    EXPECT_EQ(spans.cursor(), c);
    // Begun on a separator that is also the stop, the call must still return, with nothing in it.
    EXPECT_EQ(TokenSpanParag(split, split).nextSpan().tokens().size(), 0u);
    EXPECT_EQ(TokenSpanParag(nullptr, nullptr).hasMore(), false);
}

TEST_F(ZrtWriterTest, CuttingRunsGathersTheCharactersOfEachRunButNeverAFieldsValue) {
    auto cell = doc::core::Cell::brandNew(0, 0, 100, 50);
    firstBook().pageFrameAt(0).add(cell);
    doc::core::VisibleLine& line = test::TextFixture::firstLine(*cell);
    auto add = [&line](Ref<doc::core::VisibleToken> token) {
        doc::core::VisibleToken* t = token.get();
        line.insertBefore(*line.rightPad(), std::move(token));
        return t;
    };
    // Style is what divides the runs here, so two styles are enough: the plain one is shared by
    // the word, the blank, the field and the last word.
    const Ref<const FragmentStyle> plain = FragmentStyle::nullStyle();
    const Ref<const FragmentStyle> red = FragmentStyle::newFragmentStyle(
        "X", doc::supp::ZrtColor(0xFF0000), doc::core::TextStyle::UNDERLINE_UNSET, -1.0, -1.0, -1.0);
    // Word and blank have the same style and must come out as the one run café with its blank.
    doc::core::VisibleToken* first = add(makeRef<doc::core::TextToken>(u"caf\u00e9", plain));
    add(makeRef<doc::core::WhiteToken>(u" ", plain));
    add(makeRef<doc::core::TextToken>(u"\U0001F600", red));
    add(makeRef<doc::core::ExpToken>("1/0", plain));  // a value that fails is never asked here
    add(makeRef<doc::core::TextToken>(u"end", plain));
    struct Cut {
        std::u16string units;
        bool field;
        // Lets the vectors of cuts be compared as a whole, member by member.
        bool operator==(const Cut&) const = default;
    };
    std::vector<Cut> cuts;
    // With null as the stop, the cutting goes on to the end of the tokens.
    TokenSpanParag spans(first, nullptr);
    for (int guard = 0; spans.hasMore() && guard < 10; ++guard) {
        // The bar shows that nextRun appends to the string it is given; if it replaced the
        // content, the bar would be missing from the cuts.
        std::u16string units = u"|";
        const TokenSpanParag::Run run = spans.nextRun(&units);
        ASSERT_NE(run.first, nullptr);
        // A run ends where the next one begins, so its end and the cursor must be the same token.
        EXPECT_EQ(run.end, spans.cursor());
        cuts.push_back({units, run.first->isExp()});
    }
    // The field yields nothing but the bar: its run is marked as a field and its characters are
    // left for the caller to get.
    EXPECT_EQ(cuts,
              (std::vector<Cut>{{u"|caf\u00e9 ", false}, {u"|\U0001F600", false}, {u"|", true}, {u"|end", false}}));
}

// Every part kind on two pages, written by hand: nested groups, a radio
// group, a formula check box, a clipped image, a path, and a rotated cell
// whose text flows on into a cell on the next page, with first, continued
// and later-paragraph lines, spans split by style and an expression field.
const std::string kEveryKindContent =
    kHeader + kRootOpen + "    <zarto:styles>  \r" + kNewBookStyles +
    "        <zarto:style zarto:name=\"G2\" zarto:family=\"graphic\">    \r"
    "            <zarto:graphic-properties zarto:shape-line-width=\"0.5pt\" zarto:shape-fill-color=\"#FF0000\"/>      "
    "\r"
    "        </zarto:style>    \r"
    "        <zarto:style zarto:name=\"T1\" zarto:family=\"text\">    \r"
    "            <zarto:span-properties zarto:text-fill-color=\"#FF0000\"/>      \r"
    "        </zarto:style>    \r"
    "        <zarto:style zarto:name=\"P1\" zarto:family=\"paragraph\">    \r"
    "            <zarto:paragraph-properties zarto:text-horizontal-align=\"center\"/>      \r"
    "            <zarto:span-properties/>      \r"
    "        </zarto:style>    \r"
    "    </zarto:styles>  \r"
    "    <zarto:package>  \r" +
    kNewBookOpen +
    "            <zarto:page xml:id=\"page-1\">      \r"
    "                <zarto:rectangle xml:id=\"rect-1\" zarto:x=\"10.0\" zarto:x2=\"110.0\" zarto:y=\"20.0\" "
    "zarto:y2=\"70.0\" zarto:rotation=\"0.0\"/>        \r"
    "                <zarto:ellipse xml:id=\"ellipse-1\" zarto:graph-style=\"G2\" zarto:x=\"0.0\" zarto:x2=\"50.0\" "
    "zarto:y=\"0.0\" zarto:y2=\"25.0\" zarto:rotation=\"-45.5\"/>        \r"
    "                <zarto:line xml:id=\"line-1\" zarto:graph-style=\"G2\" zarto:x=\"1.0\" zarto:x2=\"2.0\" "
    "zarto:y=\"3.0\" zarto:y2=\"4.0\" zarto:rotation=\"0.0\"/>        \r"
    "                <svg:g zarto:type=\"group\" xml:id=\"group-1\" zarto:rotation=\"0.0\" zarto:x=\"50.0\" "
    "zarto:x2=\"80.0\" svg:width=\"30.0\" zarto:y=\"50.0\" zarto:y2=\"60.0\" svg:height=\"10.0\">        \r"
    "                    <zarto:rectangle xml:id=\"rect-2\" zarto:x=\"50.0\" zarto:x2=\"60.0\" zarto:y=\"50.0\" "
    "zarto:y2=\"60.0\" zarto:rotation=\"0.0\"/>          \r"
    "                    <svg:g zarto:type=\"group\" xml:id=\"group-2\" zarto:rotation=\"0.0\" zarto:x=\"70.0\" "
    "zarto:x2=\"80.0\" svg:width=\"10.0\" zarto:y=\"50.0\" zarto:y2=\"60.0\" svg:height=\"10.0\">          \r"
    "                        <zarto:ellipse xml:id=\"ellipse-2\" zarto:x=\"70.0\" zarto:x2=\"80.0\" zarto:y=\"50.0\" "
    "zarto:y2=\"60.0\" zarto:rotation=\"0.0\"/>            \r"
    "                    </svg:g>          \r"
    "                </svg:g>        \r"
    "                <svg:g zarto:type=\"radio\" xml:id=\"radio-1\" zarto:rotation=\"0.0\" zarto:x=\"30.0\" "
    "zarto:x2=\"40.0\" svg:width=\"10.0\" zarto:y=\"0.0\" zarto:y2=\"30.0\" svg:height=\"30.0\">        \r"
    "                    <zarto:checkbox xml:id=\"check-1\" zarto:value=\"true\" zarto:checkbox-security=\"CBS1\" "
    "zarto:x=\"30.0\" zarto:x2=\"40.0\" zarto:y=\"0.0\" zarto:y2=\"10.0\" zarto:rotation=\"0.0\"/>          \r"
    "                    <zarto:checkbox xml:id=\"check-2\" zarto:value=\"false\" zarto:checkbox-security=\"CBS1\" "
    "zarto:x=\"30.0\" zarto:x2=\"40.0\" zarto:y=\"20.0\" zarto:y2=\"30.0\" zarto:rotation=\"0.0\"/>          \r"
    "                </svg:g>        \r"
    "                <zarto:checkbox xml:id=\"check-3\" zarto:value=\"true\" zarto:name=\"sure\" "
    "zarto:formula=\"1==1\" zarto:checkbox-security=\"CBS1\" zarto:x=\"0.0\" zarto:x2=\"10.0\" zarto:y=\"100.0\" "
    "zarto:y2=\"110.0\" zarto:rotation=\"0.0\"/>        \r"
    "                <zarto:path xml:id=\"path-1\" zarto:rotation=\"0.0\" "
    "zarto:d=\"M 0.0 0.0 L 10.0 0.0 L 10.0 10.0 Z \"/>        \r"
    "                <zarto:image xml:id=\"image-1\" svg:transform=\"rotate(90.0,150.0, 100.0)\" zarto:x=\"100.0\" "
    "zarto:x2=\"200.0\" zarto:y=\"50.0\" zarto:y2=\"150.0\" zarto:rotation=\"90.0\">        \r"
    "                    <zarto:image-canvas zarto:x=\"100.0\" zarto:y=\"50.0\" zarto:x2=\"200.0\" "
    "zarto:y2=\"150.0\"/>          \r"
    "                    <zarto:rectangle zarto:type=\"clip\" zarto:x=\"110.0\" zarto:x2=\"190.0\" zarto:y=\"60.0\" "
    "zarto:y2=\"140.0\"/>          \r"
    "                </zarto:image>        \r"
    "                <zarto:cell xml:id=\"text-1\" zarto:chained-to=\"text-2\" "
    "svg:transform=\"rotate(90.0,150.0, 100.0)\" zarto:cell-security=\"CS1\" zarto:x=\"100.0\" zarto:x2=\"200.0\" "
    "zarto:y=\"50.0\" zarto:y2=\"150.0\" zarto:rotation=\"90.0\">        \r"
    "                    <zarto:text-canvas zarto:name=\"price\">          \r"
    "                        <zarto:text-line zarto:first=\"true\">            \r"
    "                            <zarto:span>Hello </zarto:span>              \r"
    "                            <zarto:span zarto:text-style=\"T1\">big</zarto:span>              \r"
    "                            <zarto:span zarto:formula=\"1+2\" zarto:name=\"sum\">3.0</zarto:span>              \r"
    "                        </zarto:text-line>            \r"
    "                        <zarto:text-line>            \r"
    "                            <zarto:span>more</zarto:span>              \r"
    "                        </zarto:text-line>            \r"
    "                        <zarto:text-line zarto:text-style=\"P1\" zarto:cr=\"true\">            \r"
    "                            <zarto:span>para</zarto:span>              \r"
    "                        </zarto:text-line>            \r"
    "                    </zarto:text-canvas>          \r"
    "                </zarto:cell>        \r"
    "            </zarto:page>      \r"
    "            <zarto:page xml:id=\"page-2\">      \r"
    "                <zarto:cell xml:id=\"text-2\" zarto:cell-security=\"CS1\" zarto:x=\"0.0\" zarto:x2=\"100.0\" "
    "zarto:y=\"0.0\" zarto:y2=\"50.0\" zarto:rotation=\"0.0\">        \r"
    "                    <zarto:text-canvas>          \r"
    "                        <zarto:text-line>            \r"
    "                            <zarto:span zarto:text-style=\"T1\">tail</zarto:span>              \r"
    "                        </zarto:text-line>            \r"
    "                    </zarto:text-canvas>          \r"
    "                </zarto:cell>        \r"
    "            </zarto:page>      \r"
    "        </zarto:book>    \r"
    "    </zarto:package>  \r"
    "</zarto:document>\r";

TEST_F(ZrtWriterTest, APackageOfEveryKindSavesTheSecondGoldenContentTwiceAlike) {
    using namespace doc::core;
    using test::TextFixture;
    CoreBook& book = firstBook();
    CorePage& page = book.pageFrameAt(0);
    CorePage& second = book.addNewPage();
    second.uuid("page-2");
    auto red = GraphStyle::newGraphStyle(ZrtColor(0xFF0000), std::nullopt, 0.5, GraphStyle::UNSET_OPACITY);
    // Sets the identifier and hands the part back in its own type, so it can be used inside add()
    // or kept for further settings.
    auto withId = [](auto part, const char* id) {
        part->uuid(id);
        return part;
    };

    page.add(withId(RectPart::brandNew(10, 20, 110, 70), "rect-1"));
    auto ellipse = withId(EllipsePart::brandNew(0, 0, 50, 25), "ellipse-1");
    // Ellipse and line share the one red style, which is therefore G2 in both elements.
    ellipse->graphStyle(red);
    ellipse->rotation(-45.5);
    page.add(ellipse);
    auto line = withId(makeRef<LinePart>(), "line-1");
    line->graphStyle(red);
    // The order is x, y, x2, y2: the values 1, 3, 2, 4 are written as x 1.0, x2 2.0, y 3.0 and y2
    // 4.0.
    line->boundary().rect(makeRef<RectDouble>(1, 3, 2, 4));
    page.add(line);
    // The members lie from 50 to 80 across and from 50 to 60 down, and the golden text expects the
    // group to be 30 wide and 10 high.
    auto outer = withId(Group::brandNew(), "group-1");
    outer->add(withId(RectPart::brandNew(50, 50, 60, 60), "rect-2"));
    auto inner = withId(Group::brandNew(), "group-2");
    inner->add(withId(EllipsePart::brandNew(70, 50, 80, 60), "ellipse-2"));
    // The inner group already has its member when it is added, so its bounds are complete before
    // the outer group takes it in.
    outer->add(inner);
    page.add(outer);
    auto radio = withId(makeRef<RadioGroup>(), "radio-1");
    auto on = withId(CheckBox::brandNew(30, 0, 40, 10), "check-1");
    on->value(Bool::TRUE());
    auto off = withId(CheckBox::brandNew(30, 20, 40, 30), "check-2");
    off->value(Bool::FALSE());
    radio->add(on);
    radio->add(off);
    page.add(radio);
    auto formula = withId(CheckBox::brandNew(0, 100, 10, 110), "check-3");
    formula->name("sure");
    // The golden text expects both the source and the result, true.
    formula->value(makeRef<Expression>("1==1"));
    page.add(formula);
    auto path = withId(Path::brandNew(), "path-1");
    path->startNewSubpath();
    path->appendSegment(makeRef<MoveSegment>(0, 0));
    path->appendSegment(makeRef<LineSegment>(10, 0));
    path->appendSegment(makeRef<LineSegment>(10, 10));
    path->closeSubpath();
    page.add(path);
    auto image = withId(CoreImage::brandNew(makeRef<test::FakeImage>(), 100, 50, 100, 100), "image-1");
    image->rotation(90.0);
    image->clipPart(RectPart::brandNew(110, 60, 190, 140));
    page.add(image);

    // From here on the order matters: both cells exist and lie on their pages before they are
    // chained, and they are chained before the text goes in.
    auto upper = withId(Cell::brandNew(100, 50, 200, 150), "text-1");
    upper->rotation(90.0);
    upper->name("price");
    page.add(upper);
    auto lower = withId(Cell::brandNew(0, 0, 100, 50), "text-2");
    // The golden text has no first mark on the second page, so the lower cell must lose the first
    // line it was made with.
    lower->textCanvas()->removeFirst();
    second.add(lower);
    auto link = makeRef<Chain>();
    link->from = upper.get();
    link->to = lower.get();
    lower->chainIn(link.get());
    upper->chainOut(link);
    upper->chainedOnward(true);
    Tile::link(*upper->textCanvas()->bottomLine(), *lower->textCanvas()->topLine());
    // Used once in each cell, this style has to appear as T1 on both pages and only once among the
    // styles.
    auto redText =
        FragmentStyle::newFragmentStyle("X", ZrtColor(0xFF0000), TextStyle::UNDERLINE_UNSET, -1.0, 87.0, 88.0);
    auto add = [](VisibleLine& l, Ref<VisibleToken> token) { l.insertBefore(*l.rightPad(), std::move(token)); };
    VisibleLine& opening = TextFixture::firstLine(*upper);
    addText(opening, u"Hello ");
    addText(opening, u"big", redText);
    add(opening, field("1+2", "sum"));
    addText(TextFixture::addLine(*upper), u"more");
    VisibleLine& later = TextFixture::addLine(*upper);
    auto cr = makeRef<CarriageReturn>();
    // The break carries the centred paragraph style, and the line written for it names P1.
    cr->textStyle33(ParagStyle::newParagStyle("X", std::nullopt, TextStyle::UNDERLINE_UNSET, ParagStyle::ALIGN_CENTER,
                                              -1.0, -999.0, 87.0, 88.0));
    add(later, cr);
    addText(later, u"para");
    // Added to the lower canvas itself, so the line is written on the second page although the
    // text runs on from the first.
    addText(TextFixture::addLine(*lower), u"tail", redText);

    ASSERT_TRUE(builder->saveToFileZip(fileIn("every")));
    const fs::path file = dir / "every.zrt";
    EXPECT_EQ(entry(file, "content.xml"), kEveryKindContent);
    // The same builder saves again under another name. Any state left by the first save, such as
    // style names or flags, would show as a difference here.
    ASSERT_TRUE(builder->saveToFileZip(fileIn("again")));
    EXPECT_EQ(entry(dir / "again.zrt", "content.xml"), kEveryKindContent);
    EXPECT_TRUE(log.reports().empty());
    // Checkers that no one here wrote accept the file and both documents.
    EXPECT_EQ(std::system(("unzip -tq " + file.string() + " > /dev/null").c_str()), 0);
    // The entries are copied out of the zip into plain files because xmllint is given paths.
    writeFile(dir / "content.xml", entry(file, "content.xml"));
    writeFile(dir / "manifest.xml", entry(file, "manifest.xml"));
    // Both files go to one call, which must find the two of them well formed to leave with 0.
    EXPECT_EQ(
        std::system(
            ("xmllint --noout " + (dir / "content.xml").string() + " " + (dir / "manifest.xml").string()).c_str()),
        0);
}

TEST_F(ZrtWriterTest, ALongBooksContentIsStoredWholeAndInOrder) {
    // Megabytes of content reach the zip in many pieces: each piece in its
    // place, the sizes and CRC of the whole entry right.
    CoreBook& book = firstBook();
    // 300 pages with 25 rectangles each make 7500 parts. A new book has one page already, so only
    // 299 are added.
    for (int p = 0; p < 300; ++p) {
        CorePage& page = p == 0 ? book.pageFrameAt(0) : book.addNewPage();
        // Both corners depend on the page and the position, so a piece stored twice or in the
        // wrong place changes the text.
        for (int i = 0; i < 25; ++i) page.add(doc::core::RectPart::brandNew(i, p, i + 10.5, p + 20.25));
    }
    // Printed from the same model that is saved next, so the identifiers, which are not set here,
    // are equal on both sides.
    const std::string expected = content();
    // Guards the purpose of the test: content below one mebibyte, 1048576 bytes, would not be long
    // enough to count as a long book.
    ASSERT_GT(expected.size(), size_t{1} << 20);
    ASSERT_TRUE(builder->saveToFileZip(fileIn("long")));
    const fs::path file = dir / "long.zrt";
    // With -t unzip unpacks each entry in memory and compares it with its stored checksum, so a
    // wrong CRC or size makes the exit code differ from 0.
    EXPECT_EQ(std::system(("unzip -tq " + file.string() + " > /dev/null").c_str()), 0);
    const std::string stored = entry(file, "content.xml");
    // Sizes first, since two numbers can be shown in a failure message where the texts cannot.
    EXPECT_EQ(stored.size(), expected.size());
    EXPECT_TRUE(stored == expected);  // not printed: megabytes
    const std::vector<test::ZipEntryInfo> entries = test::zipDirectory(file);
    // The three are the fonts folder, the content and the manifest. The count is asserted because
    // the next lines index into the list.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].name, "content.xml");
    EXPECT_EQ(entries[1].method, 8);  // deflated
    EXPECT_TRUE(log.reports().empty());
}

}  // namespace
}  // namespace zarto::io::zrt

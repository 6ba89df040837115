// E-book exports of packages saved in a temporary home: the zip's entries
// read back from its own bytes, the fixed entries and page documents
// compared with texts written by hand, the drawing of shapes.
#include "zarto/io/zrt/epub/AbsEPUB3Writer.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/FakeToolkit.h"
#include "support/FileText.h"
#include "support/TempHome.h"
#include "support/TestLogger.h"
#include "support/ZipFiles.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/LinePart.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/PathSegment.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/io/xml/W3CXmlDocument.h"
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/io/zrt/ZrtFormat.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/central/AbsExtFont.h"

namespace zarto::io::zrt::epub {
namespace {

namespace fs = std::filesystem;
using doc::core::CoreBook;
using doc::core::CorePage;
using doc::core::GraphStyle;
using doc::core::makeRef;
using doc::core::Ref;
using doc::supp::ZrtColor;
using sys::actions::PackageBuilder;
using sys::util::FileDesc;
using Report = test::TestLogger::Report;

// The printer's layout: four blanks a level before a line, two a level
// before its carriage return.
const std::string kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r";
// The whole text of META-INF/container.xml, compared byte for byte. It names package.opf as the
// book's root file and is the same for both flavours. Lines end in a lone carriage return, so an
// editor that normalises line ends must not touch these escapes.
const std::string kContainer =
    kHeader +
    "<container:container xmlns:container=\"urn:oasis:names:tc:opendocument:xmlns:container\" version=\"1.0\">\r"
    "    <container:rootfiles>  \r"
    "        <container:rootfile full-path=\"package.opf\" media-type=\"application/oebps-package+xml\"/>    \r"
    "    </container:rootfiles>  \r"
    "</container:container>\r";

// A page without parts of a new book, with its font declared.
std::string emptyPage(const std::string& meta, const std::string& outer, const std::string& size,
                      const std::string& pageSvg, const std::string& background) {
    // The five parameters are the places where the EPUB3 and KF8 pages differ: viewport content,
    // outer svg attributes, font size, inner svg box and background size. The rest is fixed text,
    // including the blanks before the returns, so a change in the printer's layout shows up here
    // and in kContainer.
    return kHeader +
           "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\">\r"
           "    <head>  \r"
           "        <title>page0001.xhtml</title>    \r"
           "        <meta name=\"viewport\" content=\"" +
           meta +
           "\"/>    \r"
           "        <style>@font-face {font-family:Tinos_Regular;src: url(../fonts/Tinos-Regular.ttf);}  </style>    \r"
           "    </head>  \r"
           "    <body>  \r"
           "        <svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xml=\"http://www.w3.org/XML/1998/namespace\" " +
           outer +
           ">    \r"
           "            <svg xmlns:zarto=\"http://www.brisvale-publisher.org/2026/zarto\" zarto:type=\"page\" "
           "font-size=\"" +
           size + "\" font-family=\"Tinos_Regular\" fill=\"#000000\" " + pageSvg +
           ">      \r"
           "                <rect x=\"0\" y=\"0\" " +
           background +
           " stroke-width=\"0.0\" stroke=\"#000000\" fill=\"#FFFFFF\" fill-opacity=\"1.0\"/>        \r"
           "            </svg>      \r"
           "        </svg>    \r"
           "        <span id=\"page0001\" epub:type=\"pagebreak\"/>    \r"
           "    </body>  \r"
           "</html>\r";
}

// Gives each test a package in its own temporary home. The usual path is to change book() or
// page(), write settings() if wanted, save() the package as F/p.zrt, export it into the same
// folder and read the result back with entry() or drawing(). Saving must come before the export,
// because the package's file decides where the e-book goes and where the settings file is looked
// for. The helpers reach the package through builder, so they follow along when a test puts
// another builder there.
class EPUB3WriterTest : public test::TempHomeTest {
protected:
    EPUB3WriterTest() {
        dir = home.path() / "F";
        fs::create_directories(dir);
        builder = PackageBuilder::newPackageBuilder(true, factory);
        // The font file lies in the home and not in F, so tests that list F see just the package
        // and the e-books. Its ten bytes are no real font; they are compared again after the
        // export as the content of the font entry.
        fontFile = (home.path() / "Tinos-Regular.ttf").string();
        std::ofstream(fontFile, std::ios::binary) << "font bytes";
        fonts().addFont("Tinos Regular", "Tinos-Regular.ttf", fontFile, sys::central::AbsExtFont::ZARTO_PACKAGED_FONT);
    }
    // An unchecked downcast: it holds because the builder was made with the fake toolkit factory.
    // A builder made with another factory would make this undefined.
    test::FakeFontManager& fonts() const {
        return static_cast<test::FakeFontManager&>(*builder->package()->fontManager());
    }
    // Takes the package's first child as the book, also unchecked, so a test must not put another
    // kind of child first.
    CoreBook& book() const { return static_cast<CoreBook&>(*builder->package()->children().first()); }
    CorePage& page(int i = 0) const { return book().pageFrameAt(i); }
    // The assertion makes this helper return, not the test that called it: after a failed save the
    // test runs on and its later checks fail as well.
    void save() const { ASSERT_TRUE(builder->saveToFileZip(FileDesc(dir.string(), "p", "zrt"))); }
    // The settings file is found by the package's name, p, in the package's folder, so it has to
    // exist before the export, not before the save. The stream is a temporary and closes at the
    // end of the statement, which puts the text on disk in time. The argument lands inside the
    // common attributes; the other two sections stay empty.
    void settings(const std::string& common) const {
        std::ofstream(dir / "p.epubExport", std::ios::binary)
            << "<r><zarto:commonExportAttributes>" + common +
                   "</zarto:commonExportAttributes><zarto:toc/><zarto:landmarks/></r>";
    }
    // Knows the file name of a book still called "New Book", whose blank becomes an underscore.
    // After a rename this path matches no e-book, and the test has to spell out the name itself.
    fs::path exported(bool mobi) const {
        return dir / (book().name() == "New Book" ? (mobi ? "New_Book-0.0-KF8.epub" : "New_Book-0.0-EPUB3.epub")
                                                  : "other.epub");
    }
    bool exportBook(bool mobi) const {
        return mobi ? PackageBuilder::saveCurrentBookAsMobi(book(), *builder, false, 0.0f)
                    : PackageBuilder::saveCurrentBookAsEpub(book(), *builder, false, 0.0f);
    }
    // An entry that isn't there gives the text "<missing>" instead of an exception, so the
    // comparison fails with a readable message.
    static std::string entry(const fs::path& file, const std::string& name) {
        return ZipReader(file.string()).readEntry(name, ZipReader::maxXmlEntryBytes).value_or("<missing>");
    }
    // The first page's drawn parts, one element a line without the layout's blanks.
    std::string drawing(bool mobi = false) {
        // Saves and exports by itself, so parts and settings must be in place before the call.
        save();
        EXPECT_TRUE(exportBook(mobi));
        const std::string text = entry(exported(mobi), "pages/page0001.xhtml");
        std::string out;
        // The inner search finds the background rectangle, the outer one its last attribute, and
        // the next line moves to the return that ends it; drawn parts begin after that. If the
        // entry is missing, both searches give npos, at + 1 wraps to 0, no return is found and the
        // result is empty.
        size_t at = text.find("fill-opacity", text.find("<rect x=\"0\" y=\"0\""));
        at = text.find('\r', at);
        for (size_t next; (next = text.find('\r', at + 1)) != std::string::npos; at = next) {
            std::string line = text.substr(at + 1, next - at - 1);
            // Strips the indentation in front and the blanks the printer puts before the return. A
            // line of blanks alone is emptied: the first erase removes it all, and npos + 1 is 0
            // in the second.
            line.erase(0, line.find_first_not_of(' '));
            line.erase(line.find_last_not_of(' ') + 1);
            // The first closing svg tag ends the page's inner svg, so the span and the closing
            // tags after it stay out of the result.
            if (line == "</svg>") break;
            out += line + "\n";
        }
        return out;
    }

    // Kept as a member because a test that makes a second builder passes the same factory again.
    std::shared_ptr<test::FakeToolkitFactory> factory = std::make_shared<test::FakeToolkitFactory>();
    test::ScopedTestLogger log;
    fs::path dir;
    std::string fontFile;
    Ref<PackageBuilder> builder;
};

TEST_F(EPUB3WriterTest, ASavedBookBecomesAZipOfStoredMimetypeDeflatedPagesContainerAndFonts) {
    book().addNewPage();
    book().addNewPage();
    save();
    const std::string package = test::fileText(dir / "p.zrt");
    // Drops what the save reported, so the check at the end counts the two exports alone.
    log.clear();
    // Both flavours go into the same folder under different names, so the second export does not
    // overwrite the first.
    for (bool mobi : {false, true}) {
        ASSERT_TRUE(exportBook(mobi));
        const fs::path file = exported(mobi);
        const std::vector<test::ZipEntryInfo> entries = test::zipDirectory(file);
        std::vector<std::string> names;
        for (const auto& e : entries) names.push_back(e.name);
        // The order is part of the check. The EPUB container format wants mimetype as the first
        // entry, uncompressed and without an extra field, so that its text stands at a fixed
        // place: 30 bytes of local header plus 8 of name put it at byte 38.
        EXPECT_EQ(names, (std::vector<std::string>{"mimetype", "pages/page0001.xhtml", "pages/page0002.xhtml",
                                                   "pages/page0003.xhtml", "META-INF/container.xml", "nav.xhtml",
                                                   "package.opf", "fonts/", "fonts/Tinos-Regular.ttf"}));
        ASSERT_FALSE(entries.empty());
        const test::ZipEntryInfo& mime = entries[0];
        EXPECT_EQ(mime.method, 0);  // stored
        // The length of "application/epub+zip": 11 + 1 + 8 characters. Stored without compression,
        // both sizes are equal.
        EXPECT_EQ(mime.size, 20u);
        EXPECT_EQ(mime.compressedSize, 20u);
        EXPECT_EQ(mime.crc, 0x2CAB616Fu);
        EXPECT_EQ(mime.localExtraLength, 0);
        EXPECT_EQ(mime.extraLength, 0);
        EXPECT_EQ(entry(file, "mimetype"), "application/epub+zip");
        // The header of the zip begins with the mimetype's local record: the
        // name at 30, its bytes right after it.
        EXPECT_EQ(test::fileText(file).substr(30, 28), "mimetypeapplication/epub+zip");
        for (size_t i = 1; i < entries.size(); ++i) {
            if (entries[i].name == "fonts/") continue;  // a folder holds no bytes
            EXPECT_EQ(entries[i].method, 8) << entries[i].name;
            // Bits 1 and 2 of a deflated entry tell its level: 01 for 8 and 9.
            EXPECT_EQ(entries[i].flags & 6, 2) << entries[i].name;
        }
        EXPECT_EQ(entry(file, "META-INF/container.xml"), kContainer);
        EXPECT_EQ(entry(file, "fonts/Tinos-Regular.ttf"), "font bytes");
        for (const char* page : {"pages/page0001.xhtml", "pages/page0002.xhtml", "pages/page0003.xhtml",
                                 "META-INF/container.xml", "nav.xhtml", "package.opf"}) {
            // A plain text comparison covers the container alone; for the other documents this
            // makes sure that they are well-formed and have a root.
            xml::W3CXmlDocument parsed(entry(file, page));
            parsed.parse();
            EXPECT_TRUE(parsed.root().has_value()) << page;
        }
    }
    // No settings file: a warning each time, and nothing else.
    const Report w117{"W117", "Warning: Brisvale Export settings file not found"};
    EXPECT_EQ(log.reports(), (std::vector<Report>{w117, w117}));
    EXPECT_EQ(test::fileText(dir / "p.zrt"), package);  // the package is untouched
}

// One saved package exported twice. EPUB3 writes ten output units for one page unit, so a page of
// 612 by 792 becomes 6120 by 7920; KF8 writes twenty, which also doubles the font size from
// 115.200 to 230.400. The EPUB3 page scales to its viewport with 100%, while the KF8 page has
// fixed sizes.
TEST_F(EPUB3WriterTest, PagesCarryTheFlavoursGeometry) {
    save();
    ASSERT_TRUE(exportBook(false));
    EXPECT_EQ(
        entry(exported(false), "pages/page0001.xhtml"),
        emptyPage("width=6120, height=7920",
                  "viewBox=\"0 0 6120 7920\" preserveAspectRatio=\"xMidYMid meet\" width=\"100%\" height=\"100%\"",
                  "115.200", "x=\"0\" y=\"0\" width=\"6120\" height=\"7920\"",
                  "width=\"6120.000\" height=\"7920.000\""));
    ASSERT_TRUE(exportBook(true));
    EXPECT_EQ(
        entry(exported(true), "pages/page0001.xhtml"),
        emptyPage("width=device-width, height=device-height, initial-scale=1.0",
                  "viewBox=\"0 0 12240 15840\" preserveAspectRatio=\"xMidYMid meet\" width=\"12240\" height=\"15840\"",
                  "230.400", "x=\"0\" y=\"0\" width=\"12240\" height=\"15840\"",
                  "width=\"12240.000\" height=\"15840.000\""));
}

TEST_F(EPUB3WriterTest, AScaledSizeThatIsNoWholeNumberIsCutInTheGeometryAndKeptInTheBackground) {
    // These sizes replace the book's own. Times ten, 595.35 gives 5953.5: viewport, viewBox and
    // svg size drop the fraction, the background keeps it as 5953.500. The height of 1e300 is far
    // beyond an int and must end at 2147483647 rather than in an undefined conversion.
    settings("<zarto:page-width>595.35</zarto:page-width><zarto:page-height>1e300</zarto:page-height>");
    save();
    ASSERT_TRUE(exportBook(false));
    const std::string text = entry(exported(false), "pages/page0001.xhtml");
    // The height saturates at 32 bits in whole output units.
    EXPECT_NE(text.find("content=\"width=5953, height=2147483647\""), std::string::npos) << text;
    EXPECT_NE(text.find("viewBox=\"0 0 5953 2147483647\""), std::string::npos);
    EXPECT_NE(text.find("width=\"5953\" height=\"2147483647\">"), std::string::npos);
    EXPECT_NE(text.find("<rect x=\"0\" y=\"0\" width=\"5953.500\""), std::string::npos);
}

TEST_F(EPUB3WriterTest, NamesStayInThePackagesFolderAndAnOldEbookIsReplaced) {
    save();
    // Renamed after the save, so the export takes the name from the book in memory. The slash
    // becomes an underscore, which turns "../x" into ".._x"; taken as a path, the name would lead
    // to the home folder, the place checked below.
    book().name("../x");
    std::ofstream(dir / ".._x-0.0-EPUB3.epub") << "old";
    ASSERT_TRUE(exportBook(false));
    EXPECT_EQ(entry(dir / ".._x-0.0-EPUB3.epub", "mimetype"), "application/epub+zip");
    EXPECT_FALSE(fs::exists(home.path() / "x-0.0-EPUB3.epub"));
    std::set<std::string> files;
    // A directory is listed in no particular order, hence the set.
    for (const auto& e : fs::directory_iterator(dir)) files.insert(e.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{".._x-0.0-EPUB3.epub", "p.zrt"}));  // no temporary file left
}

// Leaves out save(), so the builder still has the folder it was given at the start. The export
// must return false and report the failure last; earlier reports are not looked at.
TEST_F(EPUB3WriterTest, AFolderThatCannotTakeTheFileStopsTheExportAndWritesNothing) {
    // A never-saved package exports to the new-packages folder, here missing.
    fs::remove_all(fs::path(builder->fileDesc().dir().value_or("")));
    EXPECT_FALSE(exportBook(false));
    EXPECT_EQ(log.reports().back(), (Report{"E042", "Open ZRT file exception"}));
}

TEST_F(EPUB3WriterTest, FontsWithoutRecordAndSettingsFailuresDoNotStopTheExport) {
    // Empties the fake manager, including the font registered by the constructor, while the page
    // still uses that font.
    fonts().fonts.clear();
    std::ofstream(dir / "p.epubExport") << "<not closed";
    save();
    log.clear();
    ASSERT_TRUE(exportBook(false));
    // The exact list shows two things: a broken settings file is reported once and the export goes
    // on, and a font without a record is not reported at all.
    EXPECT_EQ(log.reports(), (std::vector<Report>{{"E118", "Brisvale Export settings file parse exception"}}));
    const std::string text = entry(exported(false), "pages/page0001.xhtml");
    EXPECT_NE(text.find("<style></style>"), std::string::npos);  // the element stays, empty
    // No font follows, so no font folder either.
    EXPECT_EQ(test::zipDirectory(exported(false)).back().name, "package.opf");
}

TEST_F(EPUB3WriterTest, FontRulesNameEmbeddedFontsByTheirEntryAndOthersInTheFontFolder) {
    struct Case {
        const char* kind;
        const char* file;
        std::string rule;
    };
    // The embedded font's file name already contains its folder and must not get it twice; the
    // user's font is a bare name and gets it added. Both addresses start with "../" because the
    // pages lie in their own folder. Each text runs from the opening to the closing style tag, so
    // a page with a second rule would not match.
    const Case cases[] = {
        {sys::central::AbsExtFont::EMBEDDED_FONT, "fonts/A.ttf",
         "<style>@font-face {font-family:Tinos_Regular;src: url(../fonts/A.ttf);}  </style>"},
        {sys::central::AbsExtFont::USER_SUPPLIED_FONT, "B.ttf",
         "<style>@font-face {font-family:Tinos_Regular;src: url(../fonts/B.ttf);}  </style>"},
    };
    save();
    for (const Case& c : cases) {
        fonts().addFont("Tinos Regular", c.file, fontFile, c.kind, true);
        // An embedded font's bytes are those taken when its package was opened.
        if (std::string(c.kind) == sys::central::AbsExtFont::EMBEDDED_FONT)
            fonts().keepEmbeddedFontBytes(c.file, "font bytes");
        ASSERT_TRUE(exportBook(false));
        EXPECT_NE(entry(exported(false), "pages/page0001.xhtml").find(c.rule), std::string::npos) << c.file;
    }
}

TEST_F(EPUB3WriterTest, ShapesAreDrawnWithTheirNumberTextsWhateverTheLocale) {
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because the next setlocale call may overwrite the text the pointer refers
    // to.
    const std::string previous = before ? before : "C";
    // German number texts use a decimal comma, which would break the SVG if the writer formatted
    // by the locale. Where this locale is not installed the call returns null and changes nothing;
    // the test then still checks the drawing, but not the independence from the locale.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // The arguments are two corners: width 11 - 1 = 10 is written as 100.000, height 7 - 2 = 5 as
    // 50.000, and the rotation turns about the centre (6, 4.5), written as 60.000, 45.000.
    auto rect = doc::core::RectPart::brandNew(1, 2, 11, 7);
    rect->rotation(30.0);
    page().add(rect);
    auto thin = doc::core::RectPart::brandNew(0, 0, 1, 1);
    // The first colour is the fill and the second the stroke; an absent one is drawn as white fill
    // or black stroke. The stroke width is scaled, 1.5 to 15.0, the opacity is not.
    thin->graphStyle(GraphStyle::newGraphStyle(std::nullopt, ZrtColor(0xFF0000), 1.5, 0.35));
    page().add(thin);
    auto faint = doc::core::EllipsePart::brandNew(0, 0, 10, 4);
    // An opacity this small is written with an exponent, 1.0E-4, and a stroke of width 0 still
    // gets its attributes.
    faint->graphStyle(GraphStyle::newGraphStyle(ZrtColor(0x00FF00), std::nullopt, 0.0, 0.0001));
    faint->rotation(-45.0);
    page().add(faint);
    auto line = makeRef<doc::core::LinePart>();
    // The line runs backwards, from (5, 6) to (1, 2). The ends must keep that order and are not
    // sorted as corners would be; the rotation uses the midpoint (3, 4).
    line->boundary().x(5.0);
    line->boundary().y(6.0);
    line->boundary().x2(1.0);
    line->boundary().y2(2.0);
    line->rotation(10.0);
    page().add(line);
    // The expected text has no element for the check box: the export passes over it and goes on.
    page().add(doc::core::CheckBox::brandNew(0, 0, 5, 5));
    const std::string drawn = drawing();
    // Restored before the comparison, so neither a failed check nor a later test runs with the
    // changed locale.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(drawn,
              "<rect zarto:type=\"rect\" transform=\"rotate(30.000,60.000, 45.000)\" x=\"10.000\" width=\"100.000\" "
              "y=\"20.000\" height=\"50.000\" stroke-width=\"20.0\" stroke=\"#000000\" fill=\"#FFFFFF\" "
              "fill-opacity=\"1.0\"/>\n"
              "<rect zarto:type=\"rect\" x=\"0.000\" width=\"10.000\" y=\"0.000\" height=\"10.000\" "
              "stroke-width=\"15.0\" stroke=\"#FF0000\" fill=\"#FFFFFF\" fill-opacity=\"0.35\"/>\n"
              "<ellipse zarto:type=\"ellipse\" transform=\"rotate(-45.000,50.000, 20.000)\" cx=\"50.000\" "
              "cy=\"20.000\" rx=\"50.000\" ry=\"20.000\" stroke-width=\"0.0\" stroke=\"#000000\" fill=\"#00FF00\" "
              "fill-opacity=\"1.0E-4\"/>\n"
              "<line zarto:type=\"line\" transform=\"rotate(10.000,30.000, 40.000)\" x1=\"50.000\" y1=\"60.000\" "
              "x2=\"10.000\" y2=\"20.000\" stroke-width=\"20.0\" stroke=\"#000000\"/>\n");
    EXPECT_EQ(drawn.find("xml:id"), std::string::npos);
}

TEST_F(EPUB3WriterTest, PrecisionAndTranslationShapePositionsButNotSizesOrStrokes) {
    settings(
        "<zarto:precision>0</zarto:precision><zarto:translate-x>1</zarto:translate-x>"
        "<zarto:translate-y>-1</zarto:translate-y>");
    // The translation is added in page units before scaling: x is (72 + 1) * 10 = 730 and y is (72
    // - 1) * 10 = 710, while width 720 and height 15 stay as they were. The centre moves along:
    // (72.75 - 1) * 10 = 717.5 is written as 718. The angle 0.5 becomes 1, so halves round up and
    // not to the even neighbour. The stroke keeps its one decimal whatever the precision.
    auto rect = doc::core::RectPart::brandNew(72, 72, 144, 73.5);
    rect->graphStyle(GraphStyle::newGraphStyle(std::nullopt, std::nullopt, 1.5, GraphStyle::UNSET_OPACITY));
    rect->rotation(0.5);
    page().add(rect);
    EXPECT_EQ(drawing(),
              "<rect zarto:type=\"rect\" transform=\"rotate(1,1090, 718)\" x=\"730\" width=\"720\" "
              "y=\"710\" height=\"15\" stroke-width=\"15.0\" stroke=\"#000000\" fill=\"#FFFFFF\" "
              "fill-opacity=\"1.0\"/>\n");
}

TEST_F(EPUB3WriterTest, PathsWriteAbsoluteCommandsEachEndingInABlankAndNeverTurn) {
    settings("<zarto:precision>1</zarto:precision>");
    using namespace doc::core;
    // Closing the subpath gives the final Z. The rotation set below must leave no trace: the
    // expected path has no transform and its points are unturned.
    auto triangle = Path::brandNew();
    triangle->startNewSubpath();
    triangle->appendSegment(makeRef<MoveSegment>(0, 0));
    triangle->appendSegment(makeRef<LineSegment>(10, 0));
    triangle->appendSegment(makeRef<LineSegment>(10, 10));
    triangle->closeSubpath();
    triangle->rotation(20.0);
    page().add(triangle);
    // Left open, so no Z follows. The quadratic segment writes one control point and the end, the
    // cubic one two control points and the end.
    auto curves = Path::brandNew();
    curves->startNewSubpath();
    curves->appendSegment(makeRef<MoveSegment>(1, 1));
    curves->appendSegment(makeRef<QuadSegment>(2, 2, 3, 1));
    curves->appendSegment(makeRef<CubicSegment>(4, 0, 5, 2, 6, 1));
    page().add(curves);
    // A path without segments is not skipped; it is drawn with an empty d.
    page().add(Path::brandNew());
    EXPECT_EQ(drawing(),
              "<path stroke-width=\"20.0\" stroke=\"#000000\" fill=\"#FFFFFF\" fill-opacity=\"1.0\" "
              "d=\"M 0.0 0.0 L 100.0 0.0 L 100.0 100.0 Z \"/>\n"
              "<path stroke-width=\"20.0\" stroke=\"#000000\" fill=\"#FFFFFF\" fill-opacity=\"1.0\" "
              "d=\"M 10.0 10.0 Q 20.0 20.0 30.0 10.0 C 40.0 0.0 50.0 20.0 60.0 10.0 \"/>\n"
              "<path stroke-width=\"20.0\" stroke=\"#000000\" fill=\"#FFFFFF\" fill-opacity=\"1.0\" d=\"\"/>\n");
}

TEST_F(EPUB3WriterTest, GroupMembersAreDrawnAtTheirPagePositionsWithoutAGroupElement) {
    using namespace doc::core;
    auto a = RectPart::brandNew(10, 10, 20, 20);
    auto b = RectPart::brandNew(30, 40, 50, 60);
    b->rotation(90.0);
    auto path = Path::brandNew();
    path->startNewSubpath();
    path->appendSegment(makeRef<MoveSegment>(15, 15));
    path->appendSegment(makeRef<LineSegment>(25, 35));
    // The parts are on the page before the group gathers them, and the expected texts are the
    // positions they have here: b has its centre at (40, 50), written as 400.000, 500.000.
    page().add(a);
    page().add(b);
    page().add(path);
    auto group = Group::brandNew();
    group->gather({a, b, path});
    page().add(group);
    // Guards the meaning of the test: if the members kept page coordinates, the drawing would come
    // out right without the writer adding the group's position back.
    ASSERT_NE(a->boundary().x(), 10.0);  // held relative to the group
    EXPECT_EQ(drawing(),
              "<rect zarto:type=\"rect\" x=\"100.000\" width=\"100.000\" y=\"100.000\" height=\"100.000\" "
              "stroke-width=\"20.0\" stroke=\"#000000\" fill=\"#FFFFFF\" fill-opacity=\"1.0\"/>\n"
              "<rect zarto:type=\"rect\" transform=\"rotate(90.000,400.000, 500.000)\" x=\"300.000\" "
              "width=\"200.000\" y=\"400.000\" height=\"200.000\" stroke-width=\"20.0\" stroke=\"#000000\" "
              "fill=\"#FFFFFF\" fill-opacity=\"1.0\"/>\n"
              "<path stroke-width=\"20.0\" stroke=\"#000000\" fill=\"#FFFFFF\" fill-opacity=\"1.0\" "
              "d=\"M 150.000 150.000 L 250.000 350.000 \"/>\n");
}

// Twenty output units for one page unit instead of ten: x = 1 gives 20.000, the width of 10 gives
// 200.000, and the default stroke grows from 20.0 to 40.0.
TEST_F(EPUB3WriterTest, KF8DrawsEverythingTwiceAsLarge) {
    page().add(doc::core::RectPart::brandNew(1, 2, 11, 7));
    EXPECT_EQ(drawing(true),
              "<rect zarto:type=\"rect\" x=\"20.000\" width=\"200.000\" y=\"40.000\" "
              "height=\"100.000\" stroke-width=\"40.0\" stroke=\"#000000\" fill=\"#FFFFFF\" "
              "fill-opacity=\"1.0\"/>\n");
}

// A writer whose second page finds its entry name taken, through a format
// that makes it for the export.
class CollidingWriter : public EPUB3Writer {
public:
    using EPUB3Writer::EPUB3Writer;
    // The name is the one a second page gets, so the clash needs a book of at least two pages;
    // with a single page this would just be one more entry.
    void writeBook(CoreBook& b) override {
        EPUB3Writer::writeBook(b);
        addEntry("pages/page0002.xhtml", "taken");
    }
};

// Puts the colliding writer into an otherwise normal export: the builder asks its format for the
// writer, and the arguments are handed on unchanged.
class CollidingFormat : public ZrtFormat {
public:
    std::unique_ptr<AbsEPUB3Writer> newEPUB3Writer(CoreBook& book, PackageBuilder& builder, bool jpeg, float quality,
                                                   const FileDesc& target, const FileDesc& source) override {
        return std::make_unique<CollidingWriter>(book, builder, jpeg, quality, target, source);
    }
};

TEST_F(EPUB3WriterTest, APageThatCannotBeWrittenFailsTheExportAndKeepsTheOldEbook) {
    CollidingFormat format;
    // Replaces the fixture's builder. The package in it is new, so the second page has to be added
    // and the package saved again before the export.
    builder = PackageBuilder::newPackageBuilder(true, factory, format);
    book().addNewPage();
    save();
    // Stands exactly where the export would put its result. That it still reads "old" afterwards
    // shows that the target is not touched until the new book is complete, and the folder listing
    // shows that the half-written one is gone.
    std::ofstream(exported(false)) << "old";
    log.clear();
    EXPECT_FALSE(exportBook(false));
    EXPECT_EQ(test::fileText(exported(false)), "old");
    std::set<std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) files.insert(e.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{"New_Book-0.0-EPUB3.epub", "p.zrt"}));
    bool reported = false;
    // The message is searched inside the log's lines, as it is only part of a line's text.
    for (const std::string& line : log.lines())
        reported = reported || line.find("Save page Exception!!") != std::string::npos;
    EXPECT_TRUE(reported);
}

// Four digits are a minimum and not a limit: 10000 keeps all five instead of being cut to a name
// another page already has.
TEST_F(EPUB3WriterTest, PageFileNamesPadToFourDigits) {
    EXPECT_EQ(AbsEPUB3Writer::pageFileNameAndExt(1), "page0001.xhtml");
    EXPECT_EQ(AbsEPUB3Writer::pageFileNameAndExt(9999), "page9999.xhtml");
    EXPECT_EQ(AbsEPUB3Writer::pageFileNameAndExt(10000), "page10000.xhtml");
}

}  // namespace
}  // namespace zarto::io::zrt::epub

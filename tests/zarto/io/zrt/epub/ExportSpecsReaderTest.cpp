/*
 * Writes small settings files into a temporary folder, reads them back as an export record, and
 * compares the fields and the logged reports with fixed values. A typical case writes its text
 * with settings(), clears the log, and calls read(), which makes a fresh reader for the package
 * MyBook.zrt. Together the cases pin down an order: the built-in record comes first, the keys are
 * laid over it, then the table of contents is replaced and last the landmarks. A failure on the
 * way therefore keeps what was set before it. The log gathers reports for a whole test, so loops
 * have to clear it before each read.
 */
#include "zarto/io/zrt/epub/ExportSpecsReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempHome.h"
#include "support/TestLogger.h"

namespace zarto::io::zrt::epub {
namespace {

namespace fs = std::filesystem;
using doc::core::ExportSpec;
using Report = test::TestLogger::Report;

constexpr int32_t kEpub = ExportSpecsReader::kEpub3;
constexpr int32_t kKf8 = ExportSpecsReader::kKf8;

// The lists a file without them leaves alone, so that a case needs not repeat them.
const std::string kLists =
    "<zarto:toc><zarto:pageItem><zarto:pageNumber>1</zarto:pageNumber><zarto:text>T</zarto:text></zarto:pageItem>"
    "</zarto:toc><zarto:landmarks/>";

// Gives each test its own temporary folder and log. The package is merely named, never created:
// the reader needs its folder and base name to find the settings file beside it.
class ExportSpecsReaderTest : public test::TempHomeTest {
protected:
    fs::path dir() const { return home.path(); }
    sys::util::FileDesc package() const { return sys::util::FileDesc(dir().string(), "MyBook", "zrt"); }
    // Replaces the whole file, so a loop can call it once per case. Binary mode keeps line breaks
    // exactly as the case spells them, and the temporary stream closes before the function
    // returns, so a read right after it sees all the text.
    void settings(const std::string& text) const {
        std::ofstream(dir() / "MyBook.epubExport", std::ios::binary) << text;
    }
    // A new reader for each call, so nothing read in one case can carry over into the next.
    ExportSpec read(int32_t kind) const { return ExportSpecsReader(package(), kind).readFromFile(); }

    test::ScopedTestLogger log;
};

// The path is worked out from the package name alone, with epubExport in place of zrt; no settings
// file exists at this point.
TEST_F(ExportSpecsReaderTest, TheFileLiesBesideThePackageUnderItsBaseName) {
    EXPECT_EQ(ExportSpecsReader(package(), kEpub).getSettingsFile(), (dir() / "MyBook.epubExport").string());
}

TEST_F(ExportSpecsReaderTest, WithoutAFileTheBuiltInRecordHoldsWithTheFlavoursScale) {
    // 7 is neither of the two known kinds. The expectations below treat it like KF8, with scale 20
    // and the KF8 name, so anything other than EPUB 3 falls on that side.
    for (int32_t kind : {kEpub, kKf8, 7}) {
        log.clear();
        const ExportSpec s = read(kind);
        // The comparison covers the whole list: a missing file gives exactly one warning, and no
        // parse error follows it.
        EXPECT_EQ(log.reports(), (std::vector<Report>{{"W117", "Warning: Brisvale Export settings file not found"}}));
        EXPECT_EQ(s.globalScale, kind == kEpub ? 10 : 20) << kind;
        EXPECT_EQ(s.formatName, kind == kEpub ? "EPUB 3.0" : "KF8");
        EXPECT_EQ(s.title, "My Title");
        EXPECT_EQ(s.pageWidth, 612.0);
        EXPECT_EQ(s.pageHeight, 792.0);
        EXPECT_EQ(s.precision, 3);
        // ASSERT rather than EXPECT, because the lines below index the first item and must not run
        // on an empty list.
        ASSERT_EQ(s.tocItems.size(), 1u);
        EXPECT_EQ(s.tocItems[0].text, "Page 1");
        EXPECT_EQ(s.tocItems[0].pageNumber, 1);
        ASSERT_EQ(s.landmarkItems.size(), 1u);
        EXPECT_EQ(s.landmarkItems[0].text, "First Page");
        EXPECT_EQ(s.landmarkItems[0].pageNumber, 1);
        EXPECT_EQ(s.landmarkItems[0].type, "bodymatter");
    }
}

// One key in the flavour's section, the common one and the other flavour's,
// as a case gives them; what the EPUB 3 record then holds.
TEST_F(ExportSpecsReaderTest, TheFlavoursSectionBeatsTheCommonOneAndValuesAreCheckedAsTheyAreRead) {
    // The initial values given here equal the built-in EPUB 3 record, so a case spells out only
    // what its text should change. The page width has no such value and is stated each time.
    struct Case {
        const char* name;
        std::string epub, common, mobi;
        double pageWidth;
        int32_t precision = 3;
        int32_t scale = 10;
        std::string title = "My Title";
    };
    // The flavour's key decides even when its value is bad: "abc" beside a common 500 gives the
    // built-in 612, not 500. Sizes that are negative, infinite or not a number also give 612.
    // Precision is clamped to 0 through 20, so -2 becomes 0 and 99 becomes 20, but 99999999999
    // does not fit 32 bits and gives the default 3 instead of the upper limit. A scale of 0 leaves
    // 10. An empty title is a value in its own right and hides the common one.
    const Case cases[] = {
        {"flavour beats common", "<zarto:page-width>300</zarto:page-width>", "<zarto:page-width>400</zarto:page-width>",
         "", 300.0},
        {"common alone", "", "<zarto:page-width>400</zarto:page-width>", "", 400.0},
        {"the other flavour is not seen", "", "", "<zarto:page-width>400</zarto:page-width>", 612.0},
        {"no number: the default, common unused", "<zarto:page-width>abc</zarto:page-width>",
         "<zarto:page-width>500</zarto:page-width>", "", 612.0},
        {"blanks and line breaks around", "<zarto:page-width> 500\n</zarto:page-width>", "", "", 500.0},
        {"exponent", "<zarto:page-width>5e2</zarto:page-width>", "", "", 500.0},
        {"hexadecimal is no decimal", "<zarto:page-width>0x1p9</zarto:page-width>", "", "", 612.0},
        {"negative size", "<zarto:page-width>-5</zarto:page-width>", "", "", 612.0},
        {"infinite size", "<zarto:page-width>1e999</zarto:page-width>", "", "", 612.0},
        {"NaN", "<zarto:page-width>NaN</zarto:page-width>", "", "", 612.0},
        {"text joined below the key", "<zarto:page-width>4<b>5</b>0</zarto:page-width>", "", "", 450.0},
        {"precision clamped up", "<zarto:precision>-2</zarto:precision>", "", "", 612.0, 0},
        {"precision clamped down", "<zarto:precision>99</zarto:precision>", "", "", 612.0, 20},
        {"precision beyond 32 bits", "<zarto:precision>99999999999</zarto:precision>", "", "", 612.0, 3},
        {"scale zero kept out", "<zarto:global-scale>0</zarto:global-scale>", "", "", 612.0, 3, 10},
        {"scale set", "<zarto:global-scale> 4 </zarto:global-scale>", "", "", 612.0, 3, 4},
        {"empty title", "<zarto:title></zarto:title>", "<zarto:title>Common</zarto:title>", "", 612.0, 3, 10, ""},
        {"nested key found at depth", "<x><zarto:title>Deep</zarto:title></x>", "", "", 612.0, 3, 10, "Deep"},
    };
    for (const Case& c : cases) {
        // All three sections are written even when empty, and the lists are appended because a
        // file without them logs an error, which would break the check for an empty log.
        settings("<zarto:document><zarto:epubExportAttributes>" + c.epub +
                 "</zarto:epubExportAttributes><zarto:commonExportAttributes>" + c.common +
                 "</zarto:commonExportAttributes><zarto:mobiExportAttributes>" + c.mobi +
                 "</zarto:mobiExportAttributes>" + kLists + "</zarto:document>");
        log.clear();
        const ExportSpec s = read(kEpub);
        EXPECT_TRUE(log.reports().empty()) << c.name;
        EXPECT_EQ(s.pageWidth, c.pageWidth) << c.name;
        EXPECT_EQ(s.precision, c.precision) << c.name;
        EXPECT_EQ(s.globalScale, c.scale) << c.name;
        EXPECT_EQ(s.title, c.title) << c.name;
    }
}

TEST_F(ExportSpecsReaderTest, EveryKeyReachesItsField) {
    // The root's name and the address bound to the prefix are arbitrary here, and other cases bind
    // no address at all: keys have to be found by their prefixed names. The values differ from the
    // built-in ones where those are known, so a key that went unread would show.
    settings(
        "<any xmlns:zarto=\"urn:whatever\"><zarto:mobiExportAttributes>"
        "<zarto:title>T</zarto:title><zarto:identifier>I</zarto:identifier><zarto:version>2</zarto:version>"
        "<zarto:page-one>3</zarto:page-one><zarto:pre-page-one>-2</zarto:pre-page-one>"
        "<zarto:image-jpeg-quality>x</zarto:image-jpeg-quality><zarto:image-scale>0.5</zarto:image-scale>"
        "<zarto:cover-jpeg-quality>0.7</zarto:cover-jpeg-quality><zarto:cover-scale>2</zarto:cover-scale>"
        "<zarto:language>de</zarto:language><zarto:publisher>P</zarto:publisher><zarto:rights>R</zarto:rights>"
        "<zarto:creator>C</zarto:creator><zarto:subject>S</zarto:subject>"
        "<zarto:cover-background-color>000000</zarto:cover-background-color><zarto:margin-x>9</zarto:margin-x>"
        "<zarto:page-width>100</zarto:page-width><zarto:page-height>200</zarto:page-height>"
        "<zarto:translate-x>-1.5</zarto:translate-x><zarto:translate-y>2.5</zarto:translate-y>"
        "<zarto:global-scale>30</zarto:global-scale><zarto:precision>1</zarto:precision>"
        "<zarto:orientation>landscape</zarto:orientation><zarto:spread>none</zarto:spread>"
        "</zarto:mobiExportAttributes>" +
        kLists + "</any>");
    // The keys stand in the mobi section, so the read must be for KF8. The image quality of "x" is
    // no number, yet the log has to stay empty: a bad value is passed over without a report.
    const ExportSpec s = read(kKf8);
    EXPECT_TRUE(log.reports().empty());
    EXPECT_EQ(s.title, "T");
    EXPECT_EQ(s.identifier, "I");
    EXPECT_EQ(s.version, "2");
    EXPECT_EQ(s.pageOne, 3);
    // Negative numbers are legal here and for the translations below, unlike for page sizes, where
    // they give way to the default.
    EXPECT_EQ(s.prePageOne, -2);
    EXPECT_EQ(s.imageScale, 0.5);
    EXPECT_EQ(s.coverJpegQuality, 0.7);
    EXPECT_EQ(s.coverScale, 2.0);
    EXPECT_EQ(s.language, "de");
    EXPECT_EQ(s.publisher, "P");
    EXPECT_EQ(s.rights, "R");
    EXPECT_EQ(s.creator, "C");
    EXPECT_EQ(s.subject, "S");
    EXPECT_EQ(s.coverBackgroundColor, "000000");
    EXPECT_EQ(s.pageWidth, 100.0);
    EXPECT_EQ(s.pageHeight, 200.0);
    EXPECT_EQ(s.translateX, -1.5);
    EXPECT_EQ(s.translateY, 2.5);
    // 30 lies above both built-in scales, 10 and 20, and is taken as it stands.
    EXPECT_EQ(s.globalScale, 30);
    EXPECT_EQ(s.precision, 1);
    EXPECT_EQ(s.orientation, "landscape");
    EXPECT_EQ(s.spread, "none");
    EXPECT_EQ(s.formatName, "KF8");
}

TEST_F(ExportSpecsReaderTest, TheListsComeFromTheWholeFileAndSkipIncompleteItems) {
    // Of the five contents entries two survive. Page 4 does, as blanks around its number are
    // ignored, and page 8 does, although its text precedes its number. Page 5 lacks a text, "six"
    // is no number, and page 7 sits inside another element instead of directly in the list. Among
    // the landmarks, "Cover", "title--page" and the entry without a type are dropped, which leaves
    // the first and the last.
    settings(
        "<zarto:document><zarto:mobiExportAttributes><zarto:toc>"
        "<zarto:pageItem><zarto:pageNumber> 4 </zarto:pageNumber><zarto:text>Four</zarto:text></zarto:pageItem>"
        "<zarto:pageItem><zarto:pageNumber>5</zarto:pageNumber></zarto:pageItem>"
        "<zarto:pageItem><zarto:pageNumber>six</zarto:pageNumber><zarto:text>Six</zarto:text></zarto:pageItem>"
        "<x><zarto:pageItem><zarto:pageNumber>7</zarto:pageNumber><zarto:text>Deep</zarto:text></zarto:pageItem></x>"
        "<zarto:pageItem><zarto:text>Eight</zarto:text><zarto:pageNumber>8</zarto:pageNumber></zarto:pageItem>"
        "</zarto:toc></zarto:mobiExportAttributes><zarto:landmarks>"
        "<zarto:pageItem zarto:type=\"cover\"><zarto:pageNumber>1</zarto:pageNumber><zarto:text>C</zarto:text>"
        "</zarto:pageItem>"
        "<zarto:pageItem zarto:type=\"Cover\"><zarto:pageNumber>2</zarto:pageNumber><zarto:text>X</zarto:text>"
        "</zarto:pageItem>"
        "<zarto:pageItem zarto:type=\"title--page\"><zarto:pageNumber>2</zarto:pageNumber><zarto:text>X</zarto:text>"
        "</zarto:pageItem>"
        "<zarto:pageItem><zarto:pageNumber>2</zarto:pageNumber><zarto:text>X</zarto:text></zarto:pageItem>"
        "<zarto:pageItem zarto:type=\"acknowledgments\"><zarto:pageNumber>9</zarto:pageNumber>"
        "<zarto:text>Thanks</zarto:text></zarto:pageItem>"
        "</zarto:landmarks></zarto:document>");
    const ExportSpec s = read(kEpub);  // the toc stands in the KF8 section
    EXPECT_TRUE(log.reports().empty());
    ASSERT_EQ(s.tocItems.size(), 2u);
    EXPECT_EQ(s.tocItems[0].text, "Four");
    EXPECT_EQ(s.tocItems[0].pageNumber, 4);
    EXPECT_EQ(s.tocItems[1].text, "Eight");
    EXPECT_EQ(s.tocItems[1].pageNumber, 8);
    ASSERT_EQ(s.landmarkItems.size(), 2u);
    EXPECT_EQ(s.landmarkItems[0].type, "cover");
    EXPECT_EQ(s.landmarkItems[0].text, "C");
    EXPECT_EQ(s.landmarkItems[1].type, "acknowledgments");
    EXPECT_EQ(s.landmarkItems[1].pageNumber, 9);
}

TEST_F(ExportSpecsReaderTest, FailuresAreReportedAndKeepWhatWasReadBefore) {
    const Report e118{"E118", "Brisvale Export settings file parse exception"};
    const Report e120{"E120", "Brisvale Export settings file null pointer exception"};
    // An empty landmark stands for an empty list; otherwise it is the text of the first entry.
    struct Case {
        const char* name;
        std::string text;
        std::vector<Report> reports;
        std::string title;
        size_t toc;  // entries; the built-in list has one
        std::string landmark;
    };
    const std::string title =
        "<zarto:commonExportAttributes><zarto:title>Kept</zarto:title>"
        "</zarto:commonExportAttributes>";
    // The first text never closes its root, so parsing fails before any key is applied and the
    // title stays built in, although the file holds "Kept". Without a toc the keys have already
    // been applied, and both lists stay built in. With a toc but no landmarks, the contents are
    // already replaced by an empty list while the landmarks keep their default. Two empty lists
    // are valid: both end up empty and nothing is reported.
    const Case cases[] = {
        {"malformed", "<zarto:document>" + title, {e118}, "My Title", 1, "First Page"},
        {"empty file", "", {e118}, "My Title", 1, "First Page"},
        {"no toc: keys kept, lists built in", "<r>" + title + "</r>", {e120}, "Kept", 1, "First Page"},
        {"toc without landmarks", "<r>" + title + "<zarto:toc/></r>", {e120}, "Kept", 0, "First Page"},
        {"empty lists", "<r><zarto:toc/><zarto:landmarks/></r>", {}, "My Title", 0, ""},
    };
    for (const Case& c : cases) {
        settings(c.text);
        log.clear();
        const ExportSpec s = read(kEpub);
        EXPECT_EQ(log.reports(), c.reports) << c.name;
        EXPECT_EQ(s.title, c.title) << c.name;
        EXPECT_EQ(s.tocItems.size(), c.toc) << c.name;
        // The size is tested first because the last case leaves no landmark, and indexing an empty
        // vector is undefined.
        EXPECT_EQ(s.landmarkItems.empty() ? "" : s.landmarkItems[0].text, c.landmark) << c.name;
        // The flavour's scale has to be in place whatever goes wrong, so it cannot depend on the
        // file being parsed.
        EXPECT_EQ(s.globalScale, 10) << c.name;
    }
}

// A path that exists is not enough: a folder must lead to the same single warning as a missing
// file, without an attempt to parse it. The returned record is not examined here.
TEST_F(ExportSpecsReaderTest, AFolderInTheFilesPlaceIsNoFile) {
    fs::create_directories(dir() / "MyBook.epubExport");
    read(kEpub);
    EXPECT_EQ(log.reports(), (std::vector<Report>{{"W117", "Warning: Brisvale Export settings file not found"}}));
}

// The match is exact: a capital letter, a trailing blank or a doubled hyphen is enough for
// refusal, and an absent type stays absent. Results are compared as optional strings, so the text
// is compared and not the pointers.
TEST_F(ExportSpecsReaderTest, OnlyTheTwelveStructuralTypesAreAccepted) {
    for (const char* t : {"cover", "toc", "bodymatter", "title-page", "frontmatter", "backmatter", "loi", "lot",
                          "preface", "bibliography", "glossary", "acknowledgments"})
        EXPECT_EQ(ExportSpecsReader::validateEpubType(std::string(t)), std::optional<std::string>(t));
    for (const char* t : {"", "Cover", "cover ", "title--page", "index"})
        EXPECT_EQ(ExportSpecsReader::validateEpubType(std::string(t)), std::nullopt) << t;
    EXPECT_EQ(ExportSpecsReader::validateEpubType(std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace zarto::io::zrt::epub

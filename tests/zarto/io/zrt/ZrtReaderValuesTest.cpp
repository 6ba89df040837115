/*
 * Opens small packages made from one XML template and checks how the reader treats unusual
 * character data, numbers and rights codes. A test composes the page body, document() wraps it in
 * styles, and openContent() zips the result and opens it, which yields the reports and the model
 * together. The model is then looked into by position, so the order in which a page body lists its
 * parts must match the indexes given to partOf(). The last test also saves the package it opened
 * and opens it a second time.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/FakeToolkit.h"
#include "support/PackageFiles.h"
#include "support/TempHome.h"
#include "support/TestLogger.h"
#include "zarto/doc/core/geom/Boundary.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/Security.h"
#include "zarto/doc/core/style/AbsPageSizeStyle.h"
#include "zarto/doc/core/style/BookStyle.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/style/TextStyle.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/io/zrt/ZrtVersionReader.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::io::zrt {
namespace {

namespace fs = std::filesystem;
using test::Opened;
using Report = test::TestLogger::Report;

// The attribute texts of the document below, by the name the cases use.
using Texts = std::map<std::string, std::string>;
// Each text here reads without a report, so when a case swaps in one other text, a changed outcome
// comes from that text. The keys double as the row names of the number test, which looks them up
// with at().
const Texts kTexts = {
    {"rotation", "0.0"},      {"font size", "14.0pt"}, {"word spacing", "3.0pt"}, {"line width", "2.0pt"},
    {"opacity", "0.5"},       {"page gap", "10.0"},    {"coordinate", "0.0"},     {"page width", "500.0"},
    {"page height", "700.0"}, {"path number", "1.0"},
};

// The quotes are part of the result, so the template strings end right at the equals sign. Nothing
// is escaped: a text holding a quote, an ampersand or a less-than sign would change the markup
// around it. An unknown name throws.
std::string quoted(const Texts& t, const char* name) { return "\"" + t.at(name) + "\""; }

// One cell with a style of its own, one rectangle with a graphic style, one
// turned ellipse and one path, on one page of one book.
std::string document(const std::string& pageBody, const Texts& t = kTexts) {
    // The page body goes in as finished markup, not as text. Only the style attributes are taken
    // from t; a caller that also varies the parts has to build the body from the same map, as
    // document(fourParts(texts), texts) does.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><zarto:document xmlns:zarto=\"urn:z\" "
           "xmlns:xml=\"http://www.w3.org/XML/1998/namespace\" xmlns:svg=\"http://www.w3.org/2000/svg\">"
           "<zarto:version zarto:zrt-version=\"1.00\"/><zarto:styles>"
           "<zarto:style zarto:name=\"B1\" zarto:family=\"book\"><zarto:book-properties "
           "zarto:number-of-columns=\"1\" zarto:page-scroll-direction=\"horz\" zarto:page-gap=" +
           quoted(t, "page gap") +
           " zarto:preferred-view=\"onePage\"/></zarto:style>"
           "<zarto:style zarto:name=\"PS1\" zarto:family=\"page\"><zarto:page-properties "
           "zarto:page-size-name=\"Custom\" zarto:page-width=" +
           quoted(t, "page width") + " zarto:page-height=" + quoted(t, "page height") +
           " zarto:print-orientation=\"portrait\"/></zarto:style>"
           "<zarto:style zarto:name=\"C1\" zarto:family=\"cell\"><zarto:cell-properties/>"
           "<zarto:paragraph-properties/><zarto:span-properties zarto:font-size=" +
           quoted(t, "font size") + " zarto:word-space=" + quoted(t, "word spacing") +
           "/></zarto:style>"
           "<zarto:style zarto:name=\"G1\" zarto:family=\"graphic\"><zarto:graphic-properties "
           "zarto:shape-line-width=" +
           quoted(t, "line width") + " zarto:shape-fill-opacity=" + quoted(t, "opacity") +
           "/></zarto:style>"
           "</zarto:styles><zarto:package><zarto:book zarto:book-style=\"B1\" zarto:page-style=\"PS1\">"
           "<zarto:page xml:id=\"p1\">" +
           pageBody + "</zarto:page></zarto:book></zarto:package></zarto:document>";
}

// The order written here fixes the indexes for partOf(): 0 is the cell, 1 the rectangle, 2 the
// ellipse and 3 the path. Moving a part means changing the lambdas of the number test too.
std::string fourParts(const Texts& t) {
    // The cell names style C1 and the rectangle G1, which is how the font size, word spacing, line
    // width and opacity in document() reach a part that the test can ask for them.
    return "<zarto:cell xml:id=\"c\" zarto:text-style=\"C1\" zarto:x=\"0\" zarto:y=\"0\" zarto:x2=\"90\" "
           "zarto:y2=\"40\"><zarto:text-canvas/></zarto:cell>"
           "<zarto:rectangle zarto:graph-style=\"G1\" zarto:x=" +
           quoted(t, "coordinate") +
           " zarto:y=\"1.0\" zarto:x2=\"9.0\" zarto:y2=\"9.0\"/>"
           "<zarto:ellipse zarto:rotation=" +
           quoted(t, "rotation") +
           " zarto:x=\"0\" zarto:y=\"0\" zarto:x2=\"9\" zarto:y2=\"9\"/>"
           "<zarto:path zarto:d=\"M " +
           t.at("path number") + " 2.0 L 5.0 6.0\"/>";
}

// Reports compare by code and message together, so the wording of these three constants has to
// match what is logged letter for letter.
const Report kE011{"E011", "Build ZRT package exception"};
const Report kE033{"E033", "Failed to prase double number in ZRT file exception"};
const Report kW121{"W121", "Warning: Unknown security code in ZRT file"};

class ZrtReaderValuesTest : public test::TempHomeTest {
protected:
    // Each call writes a file of its own, f1.zrt, then f2.zrt and so on, so packages opened side
    // by side in one test do not overwrite one another.
    Opened openContent(const std::string& content) {
        const fs::path file = home.path() / ("f" + std::to_string(++files) + ".zrt");
        test::writeZip(file, {{"content.xml", content}});
        return test::openPackage(file, factory);
    }
    // The cast is unchecked and the package is dereferenced, so a test must know that the package
    // opened before it calls this or partOf().
    static doc::core::CoreBook& bookOf(const Opened& o) {
        return static_cast<doc::core::CoreBook&>(*o.package()->children().get(0));
    }
    // Looks at the first page of the first book only. The result is the base type; a test that
    // needs a cell or a check box casts it with dynamic_cast, which throws on a reference of the
    // wrong kind.
    static doc::core::Part& partOf(const Opened& o, int i) {
        return static_cast<doc::core::Part&>(*bookOf(o).pageFrameAt(0).children().get(i));
    }

    std::shared_ptr<test::FakeToolkitFactory> factory = std::make_shared<test::FakeToolkitFactory>();
    int files = 0;
};

// The text of a cell's lines, token after token.
std::string cellText(doc::core::Cell& cell) {
    std::string out;
    // The canvas is used through a reference without a null check, so the cell passed in must have
    // one.
    const doc::core::TextCanvas& canvas = *cell.textCanvas();
    // The walk starts behind the top line and stops at the bottom line, because those two only
    // frame the text. The token loop does the same with the first and last token of a line, and
    // skips tokens that are not visible ones.
    for (const doc::core::AbsLine* line = canvas.topLine()->nextLine(); line != nullptr && line != canvas.bottomLine();
         line = line->nextLine())
        for (const doc::core::Tile* t = line->firstToken()->next().get(); t != nullptr && t != line->lastToken();
             t = t->next().get())
            if (const auto* token = dynamic_cast<const doc::core::VisibleToken*>(t))
                out += sys::util::Utf::toUtf8(token->string());
    // Lines are joined with nothing between them, so two cells that differ only in where a line
    // ends give the same string.
    return out;
}

TEST_F(ZrtReaderValuesTest, ASpanWrittenAsCharacterDataReadsAsItsEscapedForm) {
    // Wraps the spans in one cell with one line, so both spellings of a case differ in nothing but
    // the span markup.
    const auto cell = [](const std::string& span) {
        return "<zarto:cell xml:id=\"c\" zarto:x=\"0\" zarto:y=\"0\" zarto:x2=\"90\" zarto:y2=\"40\">"
               "<zarto:text-canvas><zarto:text-line zarto:first=\"yes\">" +
               span + "</zarto:text-line></zarto:text-canvas></zarto:cell>";
    };
    struct Case {
        const char* name;
        std::string cdata;
        std::string escaped;
    };
    // Each pair is the same text spelled twice. In the second case x, the data <&> and y have to
    // join into one text, x<&>y, with nothing lost at the seams; in the third a blank on its own
    // must survive between two words.
    const Case cases[] = {
        {"all of it", "<zarto:span><![CDATA[a <b> & c]]></zarto:span>", "<zarto:span>a &lt;b> &amp; c</zarto:span>"},
        {"between texts", "<zarto:span>x<![CDATA[<&>]]>y</zarto:span>", "<zarto:span>x&lt;&amp;>y</zarto:span>"},
        {"blanks only", "<zarto:span>a</zarto:span><zarto:span><![CDATA[ ]]></zarto:span><zarto:span>b</zarto:span>",
         "<zarto:span>a</zarto:span><zarto:span> </zarto:span><zarto:span>b</zarto:span>"},
        {"an end tag inside", "<zarto:span><![CDATA[</zarto:page>]]></zarto:span>",
         "<zarto:span>&lt;/zarto:page></zarto:span>"},
    };
    // A lone surrogate given by reference is one replacement character.
    const Opened lone = openContent(document(cell("<zarto:span>a&#xd800;b</zarto:span>")));
    ASSERT_NE(lone.package(), nullptr);
    // The three escaped bytes are U+FFFD in UTF-8. The literal is cut before the b because b is a
    // hexadecimal digit and would otherwise be taken into the last escape.
    EXPECT_EQ(cellText(dynamic_cast<doc::core::Cell&>(partOf(lone, 0))),
              "a\xEF\xBF\xBD"
              "b");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Opened asData = openContent(document(cell(c.cdata)));
        const Opened asText = openContent(document(cell(c.escaped)));
        ASSERT_NE(asData.package(), nullptr);
        ASSERT_NE(asText.package(), nullptr);
        // The two readings are compared with each other, so this holds whatever the reader reports
        // for such a document, as long as the spelling makes no difference.
        EXPECT_EQ(asData.reports, asText.reports);
        const std::string expected = cellText(dynamic_cast<doc::core::Cell&>(partOf(asText, 0)));
        // Without this check a reader that dropped the text in both spellings would pass, since
        // two empty strings are equal.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(cellText(dynamic_cast<doc::core::Cell&>(partOf(asData, 0))), expected);
    }
}

// What opening gave: whether the package opened, what was reported and the
// value the model holds for the attribute.
struct Outcome {
    bool opens;
    std::vector<Report> reports;
    // Compared only for a package that opens; for kFails it just keeps its 0.0.
    double held = 0.0;
};
// A failed reading leaves no package and exactly one report, so a second report for the same text
// would fail the case.
const Outcome kFails{false, {kE011}};
Outcome reads(double v) { return {true, {}, v}; }
Outcome reported(double v) { return {true, {kE033}, v}; }

// NaN and the infinities, an overflow among them, are refused by every
// number the readers take: where a text that is no number fails the
// reading, they fail it too; a coordinate reads as -1.0 with E033. An
// underflow is the zero it rounds to.
TEST_F(ZrtReaderValuesTest, NumbersThatAreNotFiniteAreRefusedAsTextsThatAreNoNumbers) {
    using doc::core::Part;
    // The order is the one of Row::outcomes, index by index. 1e400 lies above the range of a
    // double and 1e-400 below its smallest value above zero, which is about 4.9e-324.
    const char* const values[] = {"NaN", "Infinity", "-Infinity", "1e400", "1e-400", "12px", ""};
    const auto cellStyle = [](const Opened& o) { return dynamic_cast<doc::core::Cell&>(partOf(o, 0)).cellStyle(); };
    const auto graph = [](const Opened& o) { return partOf(o, 1).ownGraphStyle(); };
    // The four texts that are no finite number fail the reading.
    const auto rowOf = [](const Outcome& underflow, const Outcome& px, const Outcome& empty) {
        // A row states only what differs between attributes: the results for 1e-400, 12px and the
        // empty text, in that order. The four leading failures are filled in here.
        return std::array<Outcome, 7>{kFails, kFails, kFails, kFails, underflow, px, empty};
    };
    // One attribute with the unit its numbers carry, the way to find its value in the model and
    // the seven expected outcomes.
    struct Row {
        const char* name;
        const char* unit;
        std::function<double(const Opened&)> held;
        std::array<Outcome, 7> outcomes;
    };
    // The lambdas that use cellStyle or graph hold them by reference, so the table must not
    // outlive this test body. The coordinate row is spelled out in full because its first four
    // texts open the package instead of failing.
    const Row rows[] = {
        {"rotation", "", [](const Opened& o) { return partOf(o, 2).rotation(); },
         rowOf(reads(0.0), kFails, reads(0.0))},
        // A size without "pt" or "cm" reads as -1.0: for a font size that is unset.
        {"font size", "pt", [&](const Opened& o) { return cellStyle(o)->fontSize(); },
         rowOf(reads(0.0), reads(-1.0), reads(doc::core::TextStyle::FONT_SIZE_UNSET))},
        {"word spacing", "pt", [&](const Opened& o) { return cellStyle(o)->wordSpace(); },
         rowOf(reads(0.0), reads(-1.0), reads(doc::core::TextStyle::WORD_SPACE_UNSET))},
        {"line width", "pt", [&](const Opened& o) { return graph(o)->lineThickness(); },
         rowOf(reads(0.0), reads(-1.0), reads(doc::core::GraphStyle::UNSET_LINE_THICKNESS))},
        {"opacity", "", [&](const Opened& o) { return graph(o)->opacity(); },
         rowOf(reads(0.0), kFails, reads(doc::core::GraphStyle::UNSET_OPACITY))},
        {"page gap", "", [](const Opened& o) { return bookOf(o).bookStyle->pageGap(); },
         rowOf(reads(0.0), kFails, kFails)},
        {"coordinate",
         "",
         [](const Opened& o) { return partOf(o, 1).boundary().x(); },
         {reported(-1.0), reported(-1.0), reported(-1.0), reported(-1.0), reads(0.0), reported(-1.0), reported(-1.0)}},
        // A page without width is refused as well.
        {"page width", "", [](const Opened& o) { return bookOf(o).pageSizeStyle->width(); },
         rowOf(kFails, kFails, kFails)},
        {"page height", "", [](const Opened& o) { return bookOf(o).pageSizeStyle->height(); },
         rowOf(kFails, kFails, kFails)},
        {"path number", "", [](const Opened& o) { return partOf(o, 3).boundary().x(); },
         rowOf(reads(0.0), kFails, kFails)},
    };
    for (const Row& row : rows) {
        for (size_t v = 0; v < std::size(values); ++v) {
            const std::string value = values[v];
            // The unit is added to the first five texts only. For the font size, NaN becomes NaNpt
            // and 1e-400 becomes 1e-400pt, while 12px and the empty text are tested as they stand.
            const std::string text = v < 5 ? value + row.unit : value;
            SCOPED_TRACE(std::string(row.name) + " \"" + text + "\"");
            Texts texts = kTexts;
            // Using at() instead of the index operator makes a row whose name is not a key throw;
            // otherwise the row would add an unused entry and test the unchanged document.
            texts.at(row.name) = text;
            const Opened o = openContent(document(fourParts(texts), texts));
            const Outcome& expected = row.outcomes[v];
            // These are EXPECT checks, so one wrong outcome does not end the loop and the
            // remaining texts are still tried.
            EXPECT_EQ(o.package() != nullptr, expected.opens);
            EXPECT_EQ(o.reports, expected.reports);
            // Both conditions are needed: the model can be asked only if there is one, and for a
            // package that should have failed, the held value states nothing.
            if (o.package() != nullptr && expected.opens) {
                EXPECT_EQ(row.held(o), expected.held);
            }
        }
    }
    // The document as it stands opens without a word.
    const Opened plain = openContent(document(fourParts(kTexts)));
    // This is the control for the table above: with the default texts there is no report, so the
    // reports in the rows stem from the replaced text.
    ASSERT_NE(plain.package(), nullptr);
    EXPECT_TRUE(plain.reports.empty());
}

// Editing rights of a newer file, unknown here, are saved back as they were
// read; meanwhile the parts behave as new ones.
TEST_F(ZrtReaderValuesTest, UnknownRightsCodesAreWrittenBackAsTheyWereRead) {
    const std::string parts =
        "<zarto:cell xml:id=\"c\" zarto:cell-security=\"CS9\" zarto:x=\"0\" zarto:y=\"0\" zarto:x2=\"90\" "
        "zarto:y2=\"40\"><zarto:text-canvas/></zarto:cell>"
        "<zarto:checkbox xml:id=\"b\" zarto:value=\"true\" zarto:checkbox-security=\"CBS2\" zarto:x=\"0\" "
        "zarto:y=\"50\" zarto:x2=\"9\" zarto:y2=\"59\"/>";
    // Checks and collects in one go: the four rights flags must equal those of the default
    // security of each kind, while the returned string keeps the codes as read, the cell's first.
    const auto codes = [](const Opened& o) {
        const auto& cell = dynamic_cast<const doc::core::Cell&>(partOf(o, 0));
        const auto& box = dynamic_cast<const doc::core::CheckBox&>(partOf(o, 1));
        const auto rights = [](const doc::core::Security& s) {
            return std::vector<bool>{s.rightA(), s.rightB(), s.rightC(), s.rightD()};
        };
        EXPECT_EQ(rights(cell.rights()), rights(*doc::core::CellSecurity::defaultSecurity()));
        EXPECT_EQ(rights(box.rights()), rights(*doc::core::CheckboxSecurity::defaultSecurity()));
        return cell.rights().code() + " " + box.rights().code();
    };
    const Opened first = openContent(document(parts));
    ASSERT_NE(first.package(), nullptr);
    // One warning for the cell and one for the check box.
    EXPECT_EQ(first.reports, (std::vector<Report>{kW121, kW121}));
    EXPECT_EQ(codes(first), "CS9 CBS2");

    test::ScopedTestLogger log;
    ASSERT_TRUE(first.builder->saveToFileZip(sys::util::FileDesc(home.path().string(), "saved", "zrt")));
    // A missing entry becomes an empty string, so the two searches below fail with a message
    // instead of an exception.
    const std::string content = ZipReader((home.path() / "saved.zrt").string())
                                    .readEntry("content.xml", ZipReader::maxXmlEntryBytes)
                                    .value_or("");
    EXPECT_NE(content.find("zarto:cell-security=\"CS9\""), std::string::npos) << content;
    EXPECT_NE(content.find("zarto:checkbox-security=\"CBS2\""), std::string::npos) << content;
    const Opened again = test::openPackage(home.path() / "saved.zrt", factory);
    ASSERT_NE(again.package(), nullptr);
    // The codes are still unknown on the second reading, so the same two warnings must come again;
    // this shows the codes travelled through the file and were not replaced on saving.
    EXPECT_EQ(again.reports, (std::vector<Report>{kW121, kW121}));
    EXPECT_EQ(codes(again), "CS9 CBS2");
}

}  // namespace
}  // namespace zarto::io::zrt

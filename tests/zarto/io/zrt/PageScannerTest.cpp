#include "zarto/io/zrt/PageScanner.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace zarto::io::zrt {
namespace {

using PageRun = PageScanner::Run;

// What a scan of the whole text found, the text handed over `step` bytes at
// a time (0: at once).
struct Found {
    bool ok;
    bool head;
    size_t headEnd;
    size_t headBook;
    std::vector<std::string> open;
    std::vector<PageRun> runs;
};

Found scanText(const std::string& text, size_t runBytes, size_t step = 0) {
    PageScanner scanner(runBytes);
    bool ok = true;
    if (step == 0) {
        ok = scanner.scan(text.data(), text.size(), true);
    } else {
        for (size_t size = 0; ok && size < text.size();) {
            size = std::min(size + step, text.size());
            ok = scanner.scan(text.data(), size, size == text.size());
        }
    }
    std::vector<std::string> open(scanner.openAtHead().begin(), scanner.openAtHead().end());
    return {ok, scanner.headFound(), scanner.headEnd(), scanner.headBook(), open, scanner.runs()};
}

// Where the n-th occurrence of a mark starts (n from 0), and where the n-th
// ends.
size_t at(const std::string& text, std::string_view mark, int n = 0) {
    size_t p = text.find(mark);
    while (n-- > 0) p = text.find(mark, p + 1);
    return p;
}
size_t after(const std::string& text, std::string_view mark, int n = 0) { return at(text, mark, n) + mark.size(); }

const std::string kHead =
    "<?xml version=\"1.0\"?><zarto:document a=\"1\"><zarto:version zarto:zrt-version=\"1.00\"/>"
    "<zarto:styles><zarto:style zarto:name=\"G1\"/></zarto:styles>";

TEST(PageScannerTest, RunsOfPagesAreFoundWithTheHeadBeforeThem) {
    const std::string text = kHead +
                             "<zarto:package>\n<zarto:book zarto:name=\"A\"> <zarto:page x=\"1\"><zarto:rectangle/>"
                             "</zarto:page>\n<zarto:page/> <zarto:page><zarto:cell><zarto:text-canvas/></zarto:cell>"
                             "</zarto:page> </zarto:book></zarto:package></zarto:document>";
    const size_t first = at(text, "<zarto:page");
    const size_t last = after(text, "</zarto:page>", 1);
    // All pages in one run, or each in its own; the same fed a byte at a
    // time, or a few.
    for (size_t step : {size_t{0}, size_t{1}, size_t{3}, size_t{7}}) {
        SCOPED_TRACE(step);
        const Found all = scanText(text, 1 << 20, step);
        ASSERT_TRUE(all.ok);
        ASSERT_TRUE(all.head);
        EXPECT_EQ(all.headEnd, first);
        EXPECT_EQ(all.headBook, 0U);
        EXPECT_EQ(all.open, (std::vector<std::string>{"zarto:document", "zarto:package", "zarto:book"}));
        EXPECT_EQ(all.runs, (std::vector<PageRun>{{first, last, 0}}));
        const Found each = scanText(text, 1, step);
        ASSERT_TRUE(each.ok);
        EXPECT_EQ(each.runs, (std::vector<PageRun>{{first, after(text, "</zarto:page>"), 0},
                                                   {at(text, "<zarto:page/>"), after(text, "<zarto:page/>"), 0},
                                                   {at(text, "<zarto:page>"), last, 0}}));
    }
}

TEST(PageScannerTest, RunsEndWithTheirBookAndCountEveryBook) {
    const std::string text = kHead +
                             "<zarto:package><zarto:book/><zarto:book><zarto:page/><zarto:page></zarto:page>"
                             "<zarto:note/></zarto:book><zarto:other><zarto:page/></zarto:other><zarto:book>"
                             "<zarto:page/></zarto:book></zarto:package></zarto:document>";
    const Found found = scanText(text, 1 << 20);
    ASSERT_TRUE(found.ok);
    EXPECT_EQ(found.headBook, 1U);
    // The second book's run stops at its last page, not at the note; the
    // page under another element is none of a book's.
    EXPECT_EQ(found.runs, (std::vector<PageRun>{{at(text, "<zarto:page/>"), after(text, "</zarto:page>"), 1},
                                                {at(text, "<zarto:page/>", 2), after(text, "<zarto:page/>", 2), 2}}));
}

TEST(PageScannerTest, OnlyThePagesOfTheFirstPackageUnderTheDocumentAreCut) {
    const std::string page = "<zarto:book><zarto:page/></zarto:book>";
    struct Row {
        const char* name;
        std::string text;
        bool cut;
    };
    const std::vector<Row> rows = {
        {"the first package", kHead + "<zarto:package>" + page + "</zarto:package></zarto:document>", true},
        {"a second package", kHead + "<zarto:package/><zarto:package>" + page + "</zarto:package></zarto:document>",
         false},
        {"a first package deeper down",
         kHead + "<zarto:x><zarto:package>" + page + "</zarto:package></zarto:x></zarto:document>", false},
        // The document element is the text's first; a parser reads no
        // package of a later one.
        {"a package of a second top element",
         kHead + "</zarto:document><zarto:document><zarto:package>" + page + "</zarto:package></zarto:document>",
         false},
        {"a package after an empty top element",
         "<zarto:document/><zarto:document><zarto:package>" + page + "</zarto:package></zarto:document>", false},
        {"markup in comments, texts and quotes",
         kHead + "<!-- <zarto:package><zarto:book><zarto:page> --><![CDATA[<zarto:page>]]><?pi <zarto:page>?>"
                 "<zarto:x a=\"<zarto:package>\" b='\">'/><zarto:package><zarto:book c=\"<zarto:page/>\">"
                 "</zarto:book></zarto:package></zarto:document>",
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Found found = scanText(row.text, 1);
        ASSERT_TRUE(found.ok);
        EXPECT_EQ(found.head, row.cut);
        EXPECT_EQ(found.runs.size(), row.cut ? 1U : 0U);
    }
}

TEST(PageScannerTest, APageEndsAtItsFirstEndTagOfThatName) {
    // Within a page only its end tag is looked for: "</zarto:pages>" is
    // none, blanks may stand before the ">", and one in a comment is taken
    // (the parsing of the run then fails, and the text is read whole).
    const std::string text = kHead +
                             "<zarto:package><zarto:book><zarto:page><zarto:pages></zarto:pages></zarto:page  >"
                             "<zarto:page><!-- </zarto:page> --></zarto:page></zarto:book></zarto:package>"
                             "</zarto:document>";
    for (size_t step : {size_t{0}, size_t{1}, size_t{5}}) {
        SCOPED_TRACE(step);
        const Found found = scanText(text, 1, step);
        // The depth is off by the comment's page end: the text ends with an
        // element open.
        EXPECT_FALSE(found.ok);
        ASSERT_GE(found.runs.size(), 2U);
        EXPECT_EQ(found.runs[0], (PageRun{at(text, "<zarto:page>"), after(text, "</zarto:page  >"), 0}));
        EXPECT_EQ(found.runs[1], (PageRun{at(text, "<zarto:page>", 1), after(text, "</zarto:page>"), 0}));
    }
}

TEST(PageScannerTest, WhatTheScanDoesNotFollowEndsIt) {
    const std::string body = "<zarto:package><zarto:book><zarto:page/></zarto:book></zarto:package>";
    const std::vector<std::pair<const char*, std::string>> rows = {
        {"a document type", "<!DOCTYPE x [<!ENTITY e \"<zarto:page>\">]><zarto:document>" + body + "</zarto:document>"},
        {"a text cut inside a tag", kHead + "<zarto:package a=\"1"},
        {"a comment left open", kHead + "<!-- " + body},
        {"an element left open", kHead + body},
        {"an end tag with nothing open", "</zarto:document>"},
        {"a < that opens nothing", kHead + "< zarto:x/>" + body + "</zarto:document>"},
        {"a / inside a tag", kHead + "<zarto:x / >" + body + "</zarto:document>"},
    };
    for (const auto& [name, text] : rows) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(scanText(text, 1).ok);
        EXPECT_FALSE(scanText(text, 1, 2).ok);
    }
}

}  // namespace
}  // namespace zarto::io::zrt

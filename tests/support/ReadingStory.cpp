/*
 * Puts together, as plain strings, the two XML entries of a package holding one chained story. The
 * helpers nest: canvas makes the text lines, cell wraps a canvas in a frame and names the next
 * frame, and page wraps the cells; readingStory joins the pages with the styles and adds the
 * manifest. Nothing is escaped on the way, so texts and ids must be free of characters that XML
 * reserves.
 */
#include "support/ReadingStory.h"

#include <string>
#include <vector>

namespace zarto::test {

namespace {

const std::string kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r";

// The names C1, B1, PS1 and G1 are referred to by the book element below, and C1 also by every
// cell, so a style can be renamed only together with its uses.
const std::string kStyles =
    "<zarto:style zarto:name=\"C1\" zarto:family=\"cell\"><zarto:cell-properties zarto:text-vertical-align=\"top\"/>"
    "<zarto:paragraph-properties zarto:text-horizontal-align=\"left\" zarto:line-space=\"0.0pt\"/>"
    "<zarto:span-properties zarto:text-fill-color=\"#000000\" zarto:font-name=\"Tinos Regular\" "
    "zarto:font-size=\"12.0pt\" zarto:text-decoration=\"normal\" zarto:word-space=\"0.0pt\" "
    "zarto:char-space=\"0.0pt\"/></zarto:style>"
    "<zarto:style zarto:name=\"B1\" zarto:family=\"book\"><zarto:book-properties zarto:number-of-columns=\"1\" "
    "zarto:page-scroll-direction=\"horz\" zarto:page-gap=\"18.0\" zarto:preferred-view=\"onePage\"/></zarto:style>"
    "<zarto:style zarto:name=\"PS1\" zarto:family=\"page\"><zarto:page-properties zarto:page-size-name=\"Letter\" "
    "zarto:page-width=\"612.0\" zarto:page-height=\"792.0\" zarto:print-orientation=\"portrait\" "
    "zarto:backgroud-color=\"#FFFFFF\"/></zarto:style>"
    "<zarto:style zarto:name=\"G1\" zarto:family=\"graphic\"><zarto:graphic-properties "
    "zarto:shape-line-width=\"1.0pt\" zarto:shape-line-color=\"#000000\" zarto:shape-fill-color=\"#FFFFFF\" "
    "zarto:shape-fill-opacity=\"1.0\"/></zarto:style>";

// A line of text, or an empty one for "", each starting a paragraph; the
// chain's very first line carries the chain's first token instead.
std::string canvas(const std::vector<std::string>& lines, bool first) {
    std::string out = "<zarto:text-canvas>";
    for (size_t i = 0; i < lines.size(); ++i) {
        out += std::string("<zarto:text-line ") + (i == 0 && first ? "zarto:first" : "zarto:cr") + "=\"true\">";
        if (!lines[i].empty()) out += "<zarto:span>" + lines[i] + "</zarto:span>";
        out += "</zarto:text-line>";
    }
    return out + "</zarto:text-canvas>";
}

// An empty chainedTo leaves the attribute out, which ends the chain at this cell. The coordinates
// are whole numbers with ".0" put behind them, so 60 is written as "60.0".
std::string cell(const std::string& id, int x, int y, int x2, int y2, const std::string& text,
                 const std::string& chainedTo) {
    return "<zarto:cell xml:id=\"" + id + "\" zarto:text-style=\"C1\"" +
           (chainedTo.empty() ? "" : " zarto:chained-to=\"" + chainedTo + "\"") + " zarto:x=\"" + std::to_string(x) +
           ".0\" zarto:y=\"" + std::to_string(y) + ".0\" zarto:x2=\"" + std::to_string(x2) + ".0\" zarto:y2=\"" +
           std::to_string(y2) + ".0\" zarto:rotation=\"0.0\">" + text + "</zarto:cell>";
}

std::string page(const std::string& id, const std::string& parts) {
    return "<zarto:page xml:id=\"" + id + "\">" + parts + "</zarto:page>";
}

}  // namespace

GeneratedEntries readingStory() {
    // The leading blank parts the words from the line's name: "A1" becomes "A1 reads on along the
    // story".
    const std::string words = " reads on along the story";
    // The frames are chained a, b, c, d by id, across the page borders. Only frame-a passes true
    // to canvas, because the chain has a single first token; each chainedTo must match the id of
    // the next cell exactly.
    const std::string pages =
        page("page-1", cell("frame-a", 60, 60, 560, 260,
                            canvas({"A1" + words, "A2" + words, "", "", "A3" + words, "A4" + words}, true), "frame-b") +
                           cell("frame-b", 60, 400, 560, 560, canvas({"B1" + words, "B2" + words, "B3" + words}, false),
                                "frame-c")) +
        page("page-2",
             cell("frame-c", 60, 300, 560, 500, canvas({"C1" + words, "C2" + words, "C3" + words}, false), "frame-d")) +
        page("page-3", cell("frame-d", 60, 60, 560, 260, canvas({"D1" + words, "D2" + words, ""}, false), ""));
    const std::string content =
        kHeader +
        "<zarto:document xmlns:zarto=\"http://www.brisvale-publisher.org/2026/zarto\" "
        "xmlns:xml=\"http://www.w3.org/XML/1998/namespace\" xmlns:svg=\"http://www.w3.org/2000/svg\">"
        "<zarto:version zarto:zrt-version=\"1.00\"/><zarto:styles>" +
        kStyles +
        "</zarto:styles><zarto:package><zarto:book zarto:name=\"Reading\" zarto:text-style=\"C1\" "
        "zarto:book-style=\"B1\" zarto:page-style=\"PS1\" zarto:page-graph-style=\"G1\" "
        "zarto:part-graph-style=\"G1\">" +
        pages + "</zarto:book></zarto:package></zarto:document>\r";
    // Both lists are empty, as the story holds text only.
    const std::string manifest = kHeader +
                                 "<zarto:manifest xmlns:zarto=\"http://www.brisvale-publisher.org/2026/zarto\">"
                                 "<zarto:font-list/><zarto:image-list/></zarto:manifest>\r";
    return {{"content.xml", content}, {"manifest.xml", manifest}};
}

}  // namespace zarto::test

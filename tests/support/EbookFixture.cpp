/*
 * Builds whole documents as XML text, with pictures drawn on the spot, and returns them as pairs
 * of entry name and content. Small helpers each write one element; canvas, cell and page wrap
 * their results, and package sets the pages between the fixed styles and a manifest. One fixture
 * lays out six different pages by hand, another repeats a pattern to a requested size, and the
 * export settings are a document of their own. The helpers neither escape nor check their
 * arguments, so ids must be unique, style names must exist in kStyles and text must already be
 * valid XML.
 */
#include "support/EbookFixture.h"

#include <vector>

#include "zarto/io/zrt/png/ArgbImageWrapper.h"
#include "zarto/io/zrt/png/PNGWriter.h"
#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/OutputStream.h"

namespace zarto::test {

namespace {

// The line ends with a carriage return alone, as do the content and manifest texts that start with
// this header.
const std::string kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r";

// Opaque fills only: the program paints a fill opaque whatever its opacity,
// while the e-book writes the opacity, and the pages are compared with the
// program's own drawing of them.
const std::string kStyles =
    "<zarto:style zarto:name=\"C1\" zarto:family=\"cell\"><zarto:cell-properties zarto:text-vertical-align=\"top\"/>"
    "<zarto:paragraph-properties zarto:text-horizontal-align=\"left\" zarto:line-space=\"0.0pt\"/>"
    "<zarto:span-properties zarto:text-fill-color=\"#000000\" zarto:font-name=\"Tinos Regular\" "
    "zarto:font-size=\"12.0pt\" zarto:text-decoration=\"normal\" zarto:word-space=\"0.0pt\" "
    "zarto:char-space=\"0.0pt\"/></zarto:style>"
    "<zarto:style zarto:name=\"B1\" zarto:family=\"book\"><zarto:book-properties zarto:number-of-columns=\"1\" "
    "zarto:page-scroll-direction=\"horz\" zarto:page-gap=\"18.0\" zarto:preferred-view=\"book\"/></zarto:style>"
    "<zarto:style zarto:name=\"PS1\" zarto:family=\"page\"><zarto:page-properties zarto:page-size-name=\"Letter\" "
    "zarto:page-width=\"612.0\" zarto:page-height=\"792.0\" zarto:print-orientation=\"portrait\" "
    "zarto:backgroud-color=\"#FFFFFF\"/></zarto:style>"
    "<zarto:style zarto:name=\"G1\" zarto:family=\"graphic\"><zarto:graphic-properties "
    "zarto:shape-line-width=\"2.0pt\" zarto:shape-line-color=\"#000000\" zarto:shape-fill-color=\"#FFFFFF\" "
    "zarto:shape-fill-opacity=\"1.0\"/></zarto:style>"
    "<zarto:style zarto:name=\"G2\" zarto:family=\"graphic\"><zarto:graphic-properties "
    "zarto:shape-line-width=\"4.0pt\" zarto:shape-line-color=\"#0000FF\" zarto:shape-fill-color=\"#FF8000\" "
    "zarto:shape-fill-opacity=\"1.0\"/></zarto:style>"
    "<zarto:style zarto:name=\"G3\" zarto:family=\"graphic\"><zarto:graphic-properties "
    "zarto:shape-line-width=\"1.0pt\" zarto:shape-line-color=\"#006000\" zarto:shape-fill-color=\"#80C0FF\" "
    "zarto:shape-fill-opacity=\"1.0\"/></zarto:style>"
    "<zarto:style zarto:name=\"TA\" zarto:family=\"text\"><zarto:span-properties zarto:font-name=\"Arimo Regular\" "
    "zarto:font-size=\"14.0pt\" zarto:text-fill-color=\"#A00000\"/></zarto:style>"
    "<zarto:style zarto:name=\"TC\" zarto:family=\"text\"><zarto:span-properties "
    "zarto:font-name=\"Cousine Regular\" zarto:font-size=\"11.0pt\" zarto:char-space=\"0.5pt\"/></zarto:style>";

// std::to_string would write six decimals, as in 60.000000.
std::string num(double v) { return sys::util::NumberText::shortest(v); }

// x2 and y2 are the opposite corner, not a size: 60, 60, 260, 160 describes a box 200 wide and 100
// high. The result has no space around it, so callers add their own before it.
std::string box(double x, double y, double x2, double y2, double rotation = 0.0) {
    return "zarto:x=\"" + num(x) + "\" zarto:y=\"" + num(y) + "\" zarto:x2=\"" + num(x2) + "\" zarto:y2=\"" + num(y2) +
           "\" zarto:rotation=\"" + num(rotation) + "\"";
}

std::string rect(const std::string& id, double x, double y, double x2, double y2, double rotation = 0.0,
                 const char* style = "G2") {
    return "<zarto:rectangle xml:id=\"" + id + "\" zarto:graph-style=\"" + style + "\" " + box(x, y, x2, y2, rotation) +
           "/>";
}

std::string ellipse(const std::string& id, double x, double y, double x2, double y2, double rotation = 0.0) {
    return "<zarto:ellipse xml:id=\"" + id + "\" zarto:graph-style=\"G3\" " + box(x, y, x2, y2, rotation) + "/>";
}

// Names no style of its own, unlike the other shapes; the book element names G1 as its
// part-graph-style.
std::string line(const std::string& id, double x, double y, double x2, double y2) {
    return "<zarto:line xml:id=\"" + id + "\" " + box(x, y, x2, y2) + "/>";
}

// dx and dy shift every point, so one figure serves any place: with 80 and 340 it starts at 80,340
// and its straight edge ends at 160,350. The outline has a line, a quadratic curve, a cubic curve
// and a close. All its points, control points included, lie within 120 across and 100 down from
// the start.
std::string path(const std::string& id, double dx, double dy) {
    return "<zarto:path xml:id=\"" + id + "\" zarto:graph-style=\"G3\" zarto:rotation=\"0.0\" zarto:d=\"M " + num(dx) +
           " " + num(dy) + " L " + num(dx + 80) + " " + num(dy + 10) + " Q " + num(dx + 120) + " " + num(dy + 60) +
           " " + num(dx + 60) + " " + num(dy + 90) + " C " + num(dx + 30) + " " + num(dy + 100) + " " + num(dx) + " " +
           num(dy + 70) + " " + num(dx + 10) + " " + num(dy + 40) + " Z\"/>";
}

// A null style leaves the attribute out instead of writing an empty one, so the words name no
// style of their own.
std::string span(const std::string& text, const char* style = nullptr) {
    return std::string("<zarto:span") + (style ? std::string(" zarto:text-style=\"") + style + "\"" : "") + ">" + text +
           "</zarto:span>";
}

// Lines of a canvas: the first starts the text's paragraph when `first`.
std::string canvas(const std::vector<std::string>& lines, bool first) {
    std::string out = "<zarto:text-canvas>";
    for (size_t i = 0; i < lines.size(); ++i)
        out += std::string("<zarto:text-line") + (i == 0 && first ? " zarto:first=\"true\"" : "") + ">" + lines[i] +
               "</zarto:text-line>";
    return out + "</zarto:text-canvas>";
}

// The link is written on the earlier cell alone: text-1 names text-2, and text-2 names nothing.
// The parameter box hides the function of that name, so callers pass the finished attributes.
std::string cell(const std::string& id, const std::string& box, const std::string& canvasText,
                 const std::string& chainedTo = "") {
    return "<zarto:cell xml:id=\"" + id + "\" zarto:text-style=\"C1\"" +
           (chainedTo.empty() ? "" : " zarto:chained-to=\"" + chainedTo + "\"") + " " + box + ">" + canvasText +
           "</zarto:cell>";
}

// The id also ties the element to its picture: callers add an entry under images/ with the same
// name and the ending .png. A clip is a complete child element, so it changes the image from a
// self-closing tag to an open and close pair.
std::string image(const std::string& id, double x, double y, double x2, double y2, const std::string& clip = "") {
    return "<zarto:image xml:id=\"" + id + "\" " + box(x, y, x2, y2) +
           (clip.empty() ? "/>" : ">" + clip + "</zarto:image>");
}

std::string page(const std::string& id, const std::string& parts) {
    return "<zarto:page xml:id=\"" + id + "\">" + parts + "</zarto:page>";
}

// The book element refers to the styles C1, B1, PS1 and G1, so renaming one in kStyles means
// changing it here too. The result holds just the content and the manifest; callers with images
// append the picture entries themselves.
GeneratedEntries package(const std::string& bookName, const std::string& pages) {
    const std::string content =
        kHeader +
        "<zarto:document xmlns:zarto=\"http://www.brisvale-publisher.org/2026/zarto\" "
        "xmlns:xml=\"http://www.w3.org/XML/1998/namespace\" xmlns:svg=\"http://www.w3.org/2000/svg\">"
        "<zarto:version zarto:zrt-version=\"1.00\"/><zarto:styles>" +
        kStyles + "</zarto:styles><zarto:package><zarto:book zarto:name=\"" + bookName +
        "\" zarto:text-style=\"C1\" zarto:book-style=\"B1\" zarto:page-style=\"PS1\" zarto:page-graph-style=\"G1\" "
        "zarto:part-graph-style=\"G1\">" +
        pages + "</zarto:book></zarto:package></zarto:document>\r";
    const std::string manifest = kHeader +
                                 "<zarto:manifest xmlns:zarto=\"http://www.brisvale-publisher.org/2026/zarto\">"
                                 "<zarto:font-list/><zarto:image-list/></zarto:manifest>\r";
    return {{"content.xml", content}, {"manifest.xml", manifest}};
}

// Horizontal bands of colour with a diagonal, so that a drawing shows its
// place and its clip.
class BandsImage : public io::zrt::png::ArgbImageWrapper {
public:
    using ArgbImageWrapper::ArgbImageWrapper;
    uint32_t getArgb(int32_t x, int32_t y) const override {
        // Scales the column to the height in whole numbers: at 120 by 90, columns 60 and 61 both
        // mark row 45. Tested before the bands, so the black diagonal runs over them.
        if (x * height() / width() == y) return 0xFF000000u;
        static constexpr uint32_t bands[] = {0xFFE04040u, 0xFF40A040u, 0xFF4060E0u, 0xFFE0C020u};
        // Splits the height into four bands: at height 90, row 22 gives 88 / 90 = 0 and row 23
        // gives 92 / 90 = 1. Rows inside the image give 0 to 3. Multiplying before dividing
        // matters, as y / height alone would be 0 for each of them.
        return bands[(4 * y / height()) % 4];
    }
};

}  // namespace

std::string fixturePng(int32_t w, int32_t h) {
    sys::util::MemoryOutputStream out;
    {
        // The inner block closes and destroys the writer before out is read, so the bytes taken
        // below include everything it had to write.
        io::zrt::png::PNGWriter writer(out, io::zrt::png::PNGType::RGB, 6);
        writer.write(BandsImage(w, h));
        writer.close();
    }
    // PNG data contains zero bytes, so the length is passed along; building the string from the
    // pointer alone would stop at the first zero.
    return std::string(reinterpret_cast<const char*>(out.data()), out.size());
}

// Each page has its own subject: simple shapes with the start of a chained text, the rest of that
// text with a clipped image, turned parts, a group, crossing lines, and shapes where the rectangle
// uses style G1. The contents list in fullExportSettings names pages 1, 2, 3, 4 and 6 by these
// subjects, so moving a page means changing that list as well.
GeneratedEntries sixPageFixture() {
    const std::string words =
        "The export draws every page as one drawing, with words at their baselines in the faces the text names.";
    std::vector<std::string> first;
    // Each line goes from the cell's own style to TA, then TC, and back. The 40 characters end
    // inside a word, at "one drawi", and the line number has one digit, so all six lines have the
    // same length.
    for (int i = 0; i < 6; ++i)
        first.push_back(span(words.substr(0, 40)) + span(" Arimo ", "TA") + span("and Cousine ", "TC") +
                        span("line " + std::to_string(i + 1)));
    std::vector<std::string> rest;
    for (int i = 0; i < 4; ++i) rest.push_back(span("continued on page two, line " + std::to_string(i + 1)));
    // The parts inside group-1 are written from an origin of 0,0 and fit the size of the group's
    // box, 400 by 300, although that box itself starts at 60,60.
    const std::string pages =
        page("page-1", image("image-cover", 330, 60, 570, 240) + rect("rect-1", 60, 60, 260, 160) +
                           ellipse("ellipse-1", 60, 200, 260, 290) + line("line-1", 40, 320, 570, 320) +
                           cell("text-1", box(60, 360, 560, 480), canvas(first, true), "text-2")) +
        page("page-2",
             cell("text-2", box(60, 60, 560, 300), canvas(rest, false)) + path("path-1", 80, 340) +
                 image("image-clipped", 300, 340, 560, 540, "<zarto:rectangle " + box(320, 360, 500, 490) + "/>")) +
        page("page-3",
             rect("rect-turned", 80, 80, 280, 180, 30.0) + ellipse("ellipse-turned", 320, 80, 540, 200, -20.0) +
                 "<zarto:cell xml:id=\"text-turned\" zarto:text-style=\"C1\" " + box(100, 300, 460, 400, 15.0) + ">" +
                 canvas({span("A turned cell") + span(" in Arimo", "TA")}, true) + "</zarto:cell>") +
        page("page-4", "<svg:g zarto:type=\"group\" xml:id=\"group-1\" " + box(60, 60, 460, 360) + ">" +
                           rect("rect-in-group", 0, 0, 150, 100) + ellipse("ellipse-in-group", 200, 0, 380, 120) +
                           path("path-in-group", 20, 150) + "</svg:g>" + rect("rect-after-group", 60, 500, 300, 600)) +
        page("page-5",
             line("line-2", 60, 100, 560, 700) + line("line-3", 60, 700, 560, 100) + path("path-2", 200, 300)) +
        page("page-6", rect("rect-2", 100, 100, 300, 200, 0.0, "G1") + ellipse("ellipse-2", 100, 300, 500, 600));
    GeneratedEntries entries = package("Fixture Book", pages);
    // The cover picture has the proportions of its frame, 120 by 90 in 240 by 180; the clipped
    // one, 100 by 50 in 260 by 200, does not.
    entries.emplace_back("images/image-cover.png", fixturePng(120, 90));
    entries.emplace_back("images/image-clipped.png", fixturePng(100, 50));
    return entries;
}

GeneratedEntries longBook(const LongBookShape& shape) {
    std::string pages;
    // Drawn and compressed once; each page then gets an entry of its own with a copy of the same
    // bytes.
    const std::string picture = fixturePng(shape.pictureWidth, shape.pictureHeight);
    GeneratedEntries pictures;
    for (int p = 1; p <= shape.pages; ++p) {
        const std::string n = std::to_string(p);
        std::string parts = image("image-" + n, 330, 40, 570, 220);
        for (int s = 0; s < shape.shapes; ++s) {
            // Page and shape number together keep ids apart over the whole book: shape 7 of page 3
            // gets 3-7, after the name of its kind.
            const std::string id = n + "-" + std::to_string(s);
            // Four shapes stand in a row, with whole-number division picking the row: shape 6 is
            // in row 1, column 2, at x 320 and y 290. The number of shapes is not limited here;
            // shape 20 starts at y 490 and reaches into the text cell, which begins at 500.
            const double y = 240 + (s / 4) * 50.0;
            const double x = 40 + (s % 4) * 140.0;
            // Every fifth shape gets an angle while the kinds repeat every four, so the angle
            // moves through the kinds: shape 0 is a rectangle, 5 an ellipse, 10 a line and 15 a
            // path. Lines and paths are written without it, so only rectangles and ellipses turn.
            const double turn = s % 5 == 0 ? 12.5 : 0.0;
            switch (s % 4) {
                case 0:
                    parts += rect("rect-" + id, x, y, x + 100, y + 40, turn);
                    break;
                case 1:
                    parts += ellipse("ellipse-" + id, x, y, x + 100, y + 40, turn);
                    break;
                case 2:
                    parts += line("line-" + id, x, y, x + 100, y + 40);
                    break;
                default:
                    parts += path("path-" + id, x, y);
            }
        }
        // The words in lines of ten.
        std::vector<std::string> lines;
        // The inner bound also stops at the total, so 25 words give two full lines and one with
        // word20 to word24. With no words the cell is still written, around a canvas without
        // lines.
        for (int w = 0; w < shape.words; w += 10) {
            std::string text;
            for (int k = w; k < w + 10 && k < shape.words; ++k) text += (k > w ? " word" : "word") + std::to_string(k);
            lines.push_back(span(text));
        }
        parts += cell("text-" + n, box(40, 500, 570, 760), canvas(lines, true));
        pages += page("page-" + n, parts);
        pictures.emplace_back("images/image-" + n + ".png", picture);
    }
    GeneratedEntries entries = package("Long Book", pages);
    // Pictures are gathered apart because package can only run once all pages are written; they
    // follow the content and manifest in page order.
    entries.insert(entries.end(), pictures.begin(), pictures.end());
    return entries;
}

// The page numbers below belong to the six-page fixture, and the page size of 612 by 792 repeats
// that of style PS1. The two export kinds have different global scales, 10 and 20, so reading one
// in place of the other gives a wrong number. The ampersand in the title is already escaped, as
// this text goes out unchanged.
std::string fullExportSettings() {
    // An empty type leaves the attribute out: the contents entries have none, while the landmarks
    // give cover and bodymatter.
    const auto item = [](int page, const std::string& text, const std::string& type = "") {
        return "<zarto:pageItem" + (type.empty() ? "" : " zarto:type=\"" + type + "\"") + "><zarto:pageNumber>" +
               std::to_string(page) + "</zarto:pageNumber><zarto:text>" + text + "</zarto:text></zarto:pageItem>";
    };
    return kHeader +
           "<zarto:document xmlns:zarto=\"http://www.brisvale-publisher.org/2026/zarto\">"
           "<zarto:commonExportAttributes>"
           "<zarto:title>The Fixture &amp; its Pages</zarto:title>"
           "<zarto:identifier>urn:isbn:9780000000002</zarto:identifier>"
           "<zarto:version>2.01</zarto:version><zarto:creator>Brisvale Tests</zarto:creator>"
           "<zarto:subject>Export checks</zarto:subject><zarto:language>en-GB</zarto:language>"
           "<zarto:publisher>Brisvale</zarto:publisher><zarto:rights>None reserved</zarto:rights>"
           "<zarto:orientation>landscape</zarto:orientation><zarto:spread>none</zarto:spread>"
           "<zarto:page-width>612</zarto:page-width><zarto:page-height>792</zarto:page-height>"
           "<zarto:precision>2</zarto:precision><zarto:translate-x>0</zarto:translate-x>"
           "<zarto:translate-y>0</zarto:translate-y><zarto:margin-x>0</zarto:margin-x><zarto:margin-x2>0</"
           "zarto:margin-x2>"
           "<zarto:margin-y>0</zarto:margin-y><zarto:margin-y2>0</zarto:margin-y2>"
           "<zarto:image-scale>1.0</zarto:image-scale><zarto:image-jpeg-quality>0.9</zarto:image-jpeg-quality>"
           "<zarto:cover-scale>1.0</zarto:cover-scale><zarto:cover-jpeg-quality>0.9</zarto:cover-jpeg-quality>"
           "<zarto:cover-background-color>FFFFFF</zarto:cover-background-color>"
           "<zarto:pre-page-one>2</zarto:pre-page-one><zarto:page-one>4</zarto:page-one>"
           "</zarto:commonExportAttributes>"
           "<zarto:epubExportAttributes><zarto:global-scale>10</zarto:global-scale></zarto:epubExportAttributes>"
           "<zarto:mobiExportAttributes><zarto:global-scale>20</zarto:global-scale></zarto:mobiExportAttributes>"
           "<zarto:toc>" +
           item(1, "Shapes and a cover") + item(2, "The chained text") + item(3, "Turned parts") + item(4, "A group") +
           item(6, "The last page") + "</zarto:toc><zarto:landmarks>" + item(1, "Cover", "cover") +
           item(3, "Start", "bodymatter") + "</zarto:landmarks></zarto:document>";
}

}  // namespace zarto::test

// Package files no writer of ours would make, opened as the program opens a
// file: each is refused with its report or opens with its warnings to the
// model it states, whole and in pieces, with nothing written anywhere but
// the one file a test saves. Sanitizers watch every row.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/FakeToolkit.h"
#include "support/PackageFiles.h"
#include "support/TempHome.h"
#include "support/TestLogger.h"
#include "support/ZipFiles.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/LinePart.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/io/zrt/ZrtLimits.h"
#include "zarto/io/zrt/ZrtVersionReader.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/central/AbsFontManager.h"
#include "zarto/sys/util/FileDesc.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::io::zrt {
namespace {

namespace fs = std::filesystem;
using namespace doc::core;  // NOLINT(google-build-using-namespace): the summary names every part kind
using Report = test::TestLogger::Report;
using test::RawZipEntry;

const Report kE004{"E004", "Build ZRT IO exception"};
const Report kE011{"E011", "Build ZRT package exception"};
const Report kE033{"E033", "Failed to prase double number in ZRT file exception"};
const Report kE037{"E037", "Build image in ZRT file exception"};
const Report kE047{"E047", "Load fonts from ZRT file exception"};
// The number counts style elements: kStyles holds five, so the nameless one a row appends is the
// sixth. Adding a style to kStyles means changing this text.
const Report kW131{"W131", "Warning: Style element without name in ZRT file: zarto:style 6 of the styles"};
// The entry name is the one the reader looked up, folder and ending included, such as
// images/im1.png for the identifier im1.
Report missingPicture(const std::string& entry) { return {"W132", "Warning: Missing picture in ZRT file: " + entry}; }

// The limits under which the table runs: small, so that bombs stay small.
constexpr size_t kContentCap = size_t{1} << 20;
// The bomb rows inflate to 40 times this, 163840 bytes, which is far over the limit and still
// cheap to build for each run.
constexpr size_t kPictureCap = 4096;
constexpr size_t kFontCap = 4096;

// The other pieces refer to these names, C1 for cells and B1, PS1 and G1 for the book. T1 is the
// only style naming the face Emb Face, the one fontBytes writes, so a row opts into the embedded
// font by using T1.
const std::string kStyles =
    "<zarto:style zarto:name=\"C1\" zarto:family=\"cell\"><zarto:cell-properties/><zarto:paragraph-properties/>"
    "<zarto:span-properties zarto:font-name=\"Arimo\" zarto:font-size=\"12.0pt\"/></zarto:style>"
    "<zarto:style zarto:name=\"B1\" zarto:family=\"book\"><zarto:book-properties zarto:number-of-columns=\"1\" "
    "zarto:page-scroll-direction=\"vert\" zarto:page-gap=\"10\" zarto:preferred-view=\"onePage\"/></zarto:style>"
    "<zarto:style zarto:name=\"PS1\" zarto:family=\"page\"><zarto:page-properties zarto:page-size-name=\"A5\" "
    "zarto:page-width=\"420.0\" zarto:page-height=\"595.0\" zarto:print-orientation=\"portrait\"/></zarto:style>"
    "<zarto:style zarto:name=\"G1\" zarto:family=\"graphic\"><zarto:graphic-properties "
    "zarto:shape-line-width=\"1.0pt\"/></zarto:style>"
    "<zarto:style zarto:name=\"T1\" zarto:family=\"text\"><zarto:span-properties zarto:font-name=\"Emb Face\" "
    "zarto:font-size=\"11.0pt\"/></zarto:style>";
// Leaves the document element open. documentOf closes it, and a row that uses the head directly
// has to do so itself.
const std::string kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><zarto:document xmlns:zarto=\"urn:z\" "
    "xmlns:xml=\"http://www.w3.org/XML/1998/namespace\" xmlns:svg=\"http://www.w3.org/2000/svg\">"
    "<zarto:version zarto:zrt-version=\"1.00\"/>";
const std::string kBook =
    "<zarto:book zarto:name=\"Atlas\" zarto:text-style=\"C1\" zarto:book-style=\"B1\" zarto:page-style=\"PS1\" "
    "zarto:page-graph-style=\"G1\" zarto:part-graph-style=\"G1\">";
const std::string kBox = "zarto:x=\"1\" zarto:y=\"2\" zarto:x2=\"30\" zarto:y2=\"40\"";
const std::string kRect = "<zarto:rectangle xml:id=\"r1\" " + kBox + "/>";

// Extra styles go behind the five fixed ones, and the styles stand ahead of the package that names
// them.
std::string documentOf(const std::string& packageBody, const std::string& extraStyles = "") {
    return kHead + "<zarto:styles>" + kStyles + extraStyles + "</zarto:styles><zarto:package>" + packageBody +
           "</zarto:package></zarto:document>";
}
std::string onePage(const std::string& pageBody, const std::string& extraStyles = "") {
    return documentOf(kBook + "<zarto:page xml:id=\"p1\">" + pageBody + "</zarto:page></zarto:book>", extraStyles);
}
// One text line marked as the first of its paragraph, so the cell's text is simply the texts of
// its spans in a row.
std::string cellOf(const std::string& spans) {
    return "<zarto:cell xml:id=\"c1\" zarto:text-style=\"C1\" " + kBox +
           "><zarto:text-canvas><zarto:text-line zarto:first=\"yes\">" + spans +
           "</zarto:text-line></zarto:text-canvas></zarto:cell>";
}
// The text goes in unescaped, which lets rows place entity references and raw bytes in it. Without
// a style the attribute is left out altogether, not written empty.
std::string spanOf(const std::string& text, const std::string& style = "") {
    return "<zarto:span" + (style.empty() ? "" : " zarto:text-style=\"" + style + "\"") + ">" + text + "</zarto:span>";
}
std::string imageOf(const std::string& id) { return "<zarto:image xml:id=\"" + id + "\" " + kBox + "/>"; }
std::string repeated(const std::string& piece, size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}
// The depth must not be negative, as the cast would turn it into a huge count. A depth of 2 with
// kRect inside gives two openings, the rectangle and two closings.
std::string nestedIn(const std::string& open, const std::string& close, int depth, const std::string& inner) {
    return repeated(open, static_cast<size_t>(depth)) + inner + repeated(close, static_cast<size_t>(depth));
}
const std::string kGroupOpen = "<svg:g zarto:type=\"group\" " + kBox + ">";

// A font the test font manager takes: its face name on the first line.
std::string fontBytes(size_t size) {
    // Nine bytes of face line, then letters chosen by position, so the padding starts with j (9 %
    // 26 = 9). A size below nine would cut into the face name.
    std::string out = "Emb Face\n";
    while (out.size() < size) out.push_back(static_cast<char>('a' + out.size() % 26));
    out.resize(size);
    return out;
}
std::string pngBytes(size_t size) {
    // Starts with the letters PNG, which is what separates it from the GIF89a bytes of the row
    // whose picture does not decode.
    std::string out = "PNG";
    out.resize(size, 'p');
    return out;
}

// The adjustment shifts only the number of entries the end record states; the entries themselves
// are all written.
std::string zipOf(std::vector<RawZipEntry> entries, int countAdjust = 0) { return test::rawZip(entries, countAdjust); }
std::string contentOnly(const std::string& content) { return zipOf({test::deflatedEntry("content.xml", content)}); }
RawZipEntry content(const std::string& text) { return test::deflatedEntry("content.xml", text); }
// An entry whose headers state another inflated size than its data has.
RawZipEntry lyingAboutSize(RawZipEntry e, uint32_t stated) {
    // Only the stated number changes. The stored data still inflates to its full length, so a
    // reader that trusts the header and one that counts the bytes come to different results.
    e.size = stated;
    return e;
}

// What the opened model holds, written so a row can say it in one line:
// the books by name, each page's parts in stacking order ("r" rectangle, "e"
// ellipse, "l" line, "p" path, "x" check box, "i" image and "i-" one without
// its picture, "c'text'" a cell, "g(...)" a group, "o(...)" a radio group),
// pages apart by "/", and "+font" when the embedded face was loaded.
std::string partsOf(const DocComposite& holder);
// The first type that matches wins, so the order counts for a part that is of two of these types.
// RadioGroup is asked ahead of Group to keep o(...) apart from g(...).
std::string partOf(const Part& part) {
    if (auto* cell = dynamic_cast<const Cell*>(&part)) {
        std::string text = sys::util::Utf::toUtf8(cell->textCanvas()->string());
        return "c'" + text + "'";
    }
    if (dynamic_cast<const CheckBox*>(&part)) return "x";
    if (auto* image = dynamic_cast<const CoreImage*>(&part)) return image->image() ? "i" : "i-";
    if (dynamic_cast<const EllipsePart*>(&part)) return "e";
    if (dynamic_cast<const LinePart*>(&part)) return "l";
    if (dynamic_cast<const Path*>(&part)) return "p";
    if (dynamic_cast<const RectPart*>(&part)) return "r";
    if (auto* radio = dynamic_cast<const RadioGroup*>(&part)) return "o(" + partsOf(*radio) + ")";
    if (auto* group = dynamic_cast<const Group*>(&part)) return "g(" + partsOf(*group) + ")";
    return "?";
}
// Calls partOf, which calls back here for groups, so nesting shows as nested brackets: a group
// holding a rectangle beside an ellipse reads "g(r) e". The cast relies on every child of the
// holder being a Part.
std::string partsOf(const DocComposite& holder) {
    std::string out;
    for (int i = 0; i < holder.children().count(); ++i) {
        if (i > 0) out += " ";
        out += partOf(static_cast<const Part&>(*holder.children().get(i)));
    }
    return out;
}
// A book of two pages reads "Atlas: r / e", and a second book would follow after " | ". A page
// without parts adds nothing after its separator.
std::string summaryOf(const CorePackage& package) {
    std::string out;
    for (int b = 0; b < package.children().count(); ++b) {
        const auto& book = static_cast<const CoreBook&>(*package.children().get(b));
        if (b > 0) out += " | ";
        out += book.name() + ":";
        for (int p = 0; p < book.pageCount(); ++p) out += (p > 0 ? " / " : " ") + partsOf(book.pageFrameAt(p));
    }
    // Asks the package's own font manager for the face, so the mark shows that the font was loaded
    // and not merely that a style names it.
    if (package.fontManager() && package.fontManager()->getExtFont("Emb Face")) out += " +font";
    return out;
}

struct Row {
    const char* what;
    // A function and not the bytes, so the large files are built one at a time when their row runs
    // and are not all kept in the table.
    std::function<std::string()> file;
    // Refused: the reports and no package. Opened: the reports and what the
    // model holds.
    std::vector<Report> reports;
    bool opens = false;
    // With no model the table test skips the comparison of the summary, but the row is still saved
    // and opened again there.
    const char* model = nullptr;  // none: written out in a test of its own
};

// The summary of nestedIn with the same depth and one rectangle inside: deepGroups(2) is
// "g(g(r))".
std::string deepGroups(int depth) {
    std::string model = "r";
    for (int i = 0; i < depth; ++i) model = "g(" + model + ")";
    return model;
}

const std::vector<Row>& rows() {
    // Built once, on the first call, and shared by both tests. The limits must already be lowered
    // whenever a row's file is read, not when the table is made.
    static const std::vector<Row> table = [] {
        std::vector<Row> t;
        auto refused = [&](const char* what, std::function<std::string()> file, Report report) {
            t.push_back({what, std::move(file), {std::move(report)}, false, nullptr});
        };
        auto opens = [&](const char* what, std::function<std::string()> file, std::vector<Report> reports,
                         const char* model) {
            t.push_back({what, std::move(file), std::move(reports), true, model});
        };
        // Rows capture this by value, since their functions are called long after this local is
        // gone.
        const std::string good = onePage(kRect);

        // The zip itself.
        refused(
            "an empty file", [] { return std::string(); }, kE004);
        refused(
            "text that is no zip", [] { return std::string("content.xml: <zarto:document/>"); }, kE004);
        // A well-formed archive with nothing in it, so the report is the one for a package without
        // content and not the one for a broken zip.
        refused(
            "a zip without entries", [] { return zipOf({}); }, kE011);
        refused(
            "a zip cut in half",
            [good] {
                std::string z = contentOnly(good);
                return z.substr(0, z.size() / 2);
            },
            kE004);
        refused(
            "a zip without the last byte of its end record",
            [good] {
                std::string z = contentOnly(good);
                z.pop_back();
                return z;
            },
            kE004);
        refused(
            "an end record stating one entry more", [good] { return zipOf({content(good)}, 1); }, kE004);
        // The directory does hold an entry while the count says 0. That contradiction counts as a
        // broken archive, unlike the truly empty zip above.
        refused(
            "an end record stating no entries at all", [good] { return zipOf({content(good)}, -1); }, kE004);
        refused(
            "only a local header, no directory",
            [good] {
                std::string z = contentOnly(good);
                // This signature begins the central directory in the zip format, so what is kept
                // is the local header and its data, complete but with nothing to list them.
                return z.substr(0, z.find("PK\x01\x02"));
            },
            kE004);
        refused(
            "content.xml's deflated data damaged",
            [good] {
                RawZipEntry e = content(good);
                // Flips bits of one byte in the middle of the deflated data. The checksum and
                // sizes keep their values, so they no longer belong to what the data gives.
                e.stored[e.stored.size() / 2] ^= 0x5A;
                return zipOf({e});
            },
            kE004);
        refused(
            "content.xml's checksum wrong",
            [good] {
                RawZipEntry e = content(good);
                // The data inflates properly here; only the number it is compared with is off by
                // one bit.
                e.crc ^= 1;
                return zipOf({e});
            },
            kE004);
        refused(
            "content.xml stored encrypted",
            [good] {
                RawZipEntry e = content(good);
                // Bit 0 of the flags marks an entry as encrypted. The data is left as it was, so
                // the flag alone brings the refusal.
                e.flags |= 1;
                return zipOf({e});
            },
            kE011);
        refused(
            "content.xml in an unknown compression method",
            [good] {
                RawZipEntry e = content(good);
                e.method = 99;
                return zipOf({e});
            },
            kE004);
        // The stated 2147483647 bytes are over the 1 MiB limit, so the refusal can come from the
        // number alone and nothing that large need be allocated.
        refused(
            "content.xml stated 2 GiB long", [good] { return zipOf({lyingAboutSize(content(good), 0x7FFFFFFF)}); },
            kE011);
        // All ones in a size says the true one is in a Zip64 field, which is not there.
        refused(
            "content.xml stated 4 GiB long", [good] { return zipOf({lyingAboutSize(content(good), 0xFFFFFFFF)}); },
            kE004);
        refused(
            "a content bomb: 8 MiB of blanks stated at their size",
            [] { return zipOf({content(kHead + std::string(size_t{8} << 20, ' ') + "</zarto:document>")}); }, kE011);
        refused(
            "a content bomb stating half the limit",
            [] {
                // More than 3 MiB of content that states 512 KiB. The stated size is within the
                // limit, so the entry must be stopped by what really comes out of it, which gives
                // the report for a broken archive.
                RawZipEntry e = content(onePage(kRect + std::string(3 * kContentCap, ' ')));
                return zipOf({lyingAboutSize(e, kContentCap / 2)});
            },
            kE004);
        opens(
            "content.xml stated a byte short",
            [good] {
                // A size that is wrong by a single byte is forgiven, and the whole model is
                // expected, unlike the bomb above with its false size.
                RawZipEntry e = content(good);
                return zipOf({lyingAboutSize(e, e.size - 1)});
            },
            {}, "Atlas: r");
        refused(
            "no content.xml, only other entries",
            [] {
                // The second name differs from content.xml only in its capitals, so the row also
                // holds the lookup to the exact spelling.
                return zipOf({test::storedEntry("mimetype", "application/zip"), test::storedEntry("Content.XML", "x")});
            },
            kE011);
        refused(
            "content.xml under an absolute name", [good] { return zipOf({test::deflatedEntry("/content.xml", good)}); },
            kE011);
        refused(
            "content.xml under a name climbing out",
            [good] { return zipOf({test::deflatedEntry("../content.xml", good)}); }, kE011);
        refused(
            "content.xml as a folder", [] { return zipOf({test::storedEntry("content.xml/", "")}); }, kE011);
        opens(
            "content.xml's local header naming another file",
            [good] {
                RawZipEntry e = content(good);
                // The directory still says content.xml and the entry is found by that. The path in
                // the local header must have no effect, neither on the lookup nor as a place to
                // write.
                e.localName = "../../hostile-escape.xml";
                return zipOf({e});
            },
            {}, "Atlas: r");
        opens(
            "a mimetype entry saying something else first",
            [good] {
                return zipOf({test::storedEntry("mimetype", "application/x-not-this"), content(good)});
            },
            {}, "Atlas: r");
        opens(
            "a mimetype entry of binary bytes",
            [good] {
                // The length is given because the first byte is zero and would end the string.
                // What the entry says has no bearing on whether the package opens.
                return zipOf({test::storedEntry("mimetype", std::string("\0\xff\x01", 3)), content(good)});
            },
            {}, "Atlas: r");
        opens(
            "entries climbing out and absolute ones beside content.xml",
            [good] {
                // Entries nobody asks for are passed over without a report. The table test looks
                // for the files these paths would create, beside the home folder and in /tmp.
                return zipOf({test::storedEntry("../../hostile-escape.txt", "out"),
                              test::storedEntry("/tmp/hostile-escape.txt", "out"), content(good)});
            },
            {}, "Atlas: r");
        opens(
            "five thousand empty entries",
            [good] {
                std::vector<RawZipEntry> entries;
                // The content comes last, behind all the others, so the whole directory has to be
                // gone through to find it.
                for (int i = 0; i < 5000; ++i) entries.push_back(test::storedEntry("junk/" + std::to_string(i), ""));
                entries.push_back(content(good));
                return zipOf(entries);
            },
            {}, "Atlas: r");

        // Two entries of one name: the directory's first is the one read.
        opens(
            "content.xml twice, the first sound",
            [good] {
                // The second copy is no XML and would be refused if it were read, so opening
                // proves which one was taken.
                return zipOf({content(good), content("not xml")});
            },
            {}, "Atlas: r");

        // Fonts.
        opens(
            "an embedded font",
            [] {
                // Below the 4096-byte limit, and the span uses T1, whose face is the one on the
                // font's first line.
                return zipOf({test::deflatedEntry("fonts/Emb.ttf", fontBytes(1000)),
                              content(onePage(cellOf(spanOf("hi", "T1"))))});
            },
            {}, "Atlas: c'hi' +font");
        // A face that no entry supplies is not an error: the text stays, nothing is logged, and
        // only the +font mark is absent.
        opens(
            "a font that is missing: the text names a face no entry has",
            [] { return contentOnly(onePage(cellOf(spanOf("hi", "T1")))); }, {}, "Atlas: c'hi'");
        opens(
            "a font entry that does not load",
            [] {
                return zipOf({test::storedEntry("fonts/Bad.ttf", "no face line"), content(onePage(kRect))});
            },
            {kE047}, "Atlas: r");
        opens(
            "a font entry over the limit",
            [] {
                // One byte over the limit. A font too large costs only the font and one report,
                // whereas a picture too large, further down, refuses the package.
                return zipOf({test::deflatedEntry("fonts/Emb.ttf", fontBytes(kFontCap + 1)), content(onePage(kRect))});
            },
            {kE047}, "Atlas: r");
        opens(
            "a font bomb stating half the limit",
            [] {
                // Inflates to 163840 bytes and states 2048, so the check of the stated size passes
                // and the limit must hold during inflation as well.
                RawZipEntry e = test::deflatedEntry("fonts/Emb.ttf", fontBytes(40 * kFontCap));
                return zipOf({lyingAboutSize(e, kFontCap / 2), content(onePage(kRect))});
            },
            {kE047}, "Atlas: r");
        opens(
            "a font entry climbing out of its folder",
            [] {
                return zipOf(
                    {test::storedEntry("fonts/../../hostile-escape.ttf", fontBytes(100)), content(onePage(kRect))});
            },
            {kE047}, "Atlas: r");
        opens(
            "a font entry in a folder below fonts",
            [] {
                return zipOf({test::storedEntry("fonts/sub/Emb.ttf", fontBytes(100)), content(onePage(kRect))});
            },
            {kE047}, "Atlas: r");
        opens(
            "a font entry under an absolute name is not one of the package's fonts",
            [] {
                // The leading slash takes the name out of the fonts folder, so it is an entry like
                // any other unknown one and draws no report.
                return zipOf({test::storedEntry("/fonts/Emb.ttf", fontBytes(100)), content(onePage(kRect))});
            },
            {}, "Atlas: r");
        opens(
            "a font entry with a broken checksum",
            [] {
                RawZipEntry e = test::deflatedEntry("fonts/Emb.ttf", fontBytes(1000));
                e.crc ^= 0x100;
                return zipOf({e, content(onePage(kRect))});
            },
            {kE047}, "Atlas: r");

        // Pictures.
        opens(
            "a picture",
            [] {
                return zipOf({test::storedEntry("images/im1.png", pngBytes(100)), content(onePage(imageOf("im1")))});
            },
            {}, "Atlas: i");
        // The image part stays in the model without its picture, shown as "i-". A picture that is
        // there but does not decode, in the next row, takes the image part away with it.
        opens(
            "a picture that is missing", [] { return contentOnly(onePage(imageOf("im1") + kRect)); },
            {missingPicture("images/im1.png")}, "Atlas: i- r");
        opens(
            "a picture that does not decode",
            [] {
                return zipOf({test::storedEntry("images/im1.png", "GIF89a"), content(onePage(imageOf("im1") + kRect))});
            },
            {kE037}, "Atlas: r");
        opens(
            "a picture bomb stating half the limit",
            [] {
                RawZipEntry e = test::deflatedEntry("images/im1.png", pngBytes(40 * kPictureCap));
                return zipOf({lyingAboutSize(e, kPictureCap / 2), content(onePage(imageOf("im1") + kRect))});
            },
            {kE037}, "Atlas: r");
        refused(
            "a picture over the limit",
            [] {
                // Honestly stated at 4097 bytes and refused as a whole, while the bomb above with
                // its false size loses only the image.
                return zipOf({test::deflatedEntry("images/im1.png", pngBytes(kPictureCap + 1)),
                              content(onePage(imageOf("im1")))});
            },
            kE011);
        opens(
            "an image whose identifier climbs out of the package",
            [] {
                // The zip entry has the name that images/../../hostile-escape.png comes to once
                // the dots are resolved. It must still count as missing, since names are compared
                // as written. The warning about the missing picture comes before the one about the
                // identifier.
                return zipOf({test::storedEntry("../hostile-escape.png", pngBytes(100)),
                              content(onePage(imageOf("../../hostile-escape")))});
            },
            {missingPicture("images/../../hostile-escape.png"),
             {"W124", "Warning: Unsafe image identifier in ZRT file"}},
            "Atlas: i-");

        // The XML.
        refused(
            "an empty content.xml", [] { return contentOnly(""); }, kE011);
        refused(
            "a content.xml that is no XML", [] { return contentOnly("Brisvale"); }, kE011);
        // The two closing tags at the end have 33 characters, so taking off 30 leaves "</z", a tag
        // broken off in the middle.
        refused(
            "a content.xml cut short", [good] { return contentOnly(good.substr(0, good.size() - 30)); }, kE011);
        refused(
            "elements closed out of order",
            [] {
                // The group is still open when the page is closed, so the tags cross.
                return contentOnly(
                    onePage("<svg:g zarto:type=\"group\" " + kBox + ">" + kRect + "</zarto:page></svg:g>"));
            },
            kE011);
        // The parser reads the first document element; nothing after it is read.
        opens(
            "two document elements", [good] { return contentOnly(good + "<zarto:document/>"); }, {}, "Atlas: r");
        refused(
            "no package element", [] { return contentOnly(kHead + "<zarto:styles/></zarto:document>"); }, kE011);
        refused(
            "a package without books", [] { return contentOnly(documentOf("")); }, kE011);
        refused(
            "a version of the future",
            [] {
                std::string c = onePage(kRect);
                // The XML declaration says 1.0 followed by a quote, so the first "1.00" found is
                // the value of the zrt-version attribute.
                c.replace(c.find("1.00"), 4, "2.00");
                return contentOnly(c);
            },
            kE011);
        refused(
            "unknown elements nested past what a reader takes",
            [] { return contentOnly(onePage(nestedIn("<zarto:x>", "</zarto:x>", ZrtLimits::xmlDepth, ""))); }, kE011);
        // Far deeper than a reader calling itself once for each level could be sure to survive on
        // its stack, so the depth has to be limited while parsing.
        refused(
            "sixty thousand nested elements", [] { return contentOnly(onePage(nestedIn("<a>", "</a>", 60000, ""))); },
            kE011);
        // The page is the fourth level of the document, so the innermost group stands at level 4 +
        // (xmlDepth - 4) = xmlDepth, with the rectangle one below. The next row adds a single
        // group and is refused.
        opens(
            "groups nested as deep as a page takes",
            [] { return contentOnly(onePage(nestedIn(kGroupOpen, "</svg:g>", ZrtLimits::xmlDepth - 4, kRect))); }, {},
            nullptr);  // the model is written below
        refused(
            "groups nested one deeper than a page takes",
            [] { return contentOnly(onePage(nestedIn(kGroupOpen, "</svg:g>", ZrtLimits::xmlDepth - 3, kRect))); },
            kE011);
        opens(
            "a billion laughs: entities declared are never expanded",
            [] {
                std::string doctype = "<!DOCTYPE d [<!ENTITY lol \"lol\">";
                // Each entity is ten references to the one before it: lol1 stands for ten "lol",
                // lol2 for a hundred, and lol9 would expand to a thousand million.
                for (int i = 1; i <= 9; ++i)
                    doctype += "<!ENTITY lol" + std::to_string(i) + " \"" +
                               repeated("&lol" + (i > 1 ? std::to_string(i - 1) : std::string()) + ";", 10) + "\">";
                // The document type must stand between the XML declaration and the root element,
                // hence the insertion ahead of the root's tag. The reference comes back as the
                // literal text &lol9;.
                std::string c = onePage(cellOf(spanOf("&lol9;")));
                c.insert(c.find("<zarto:document"), doctype + "]>");
                return contentOnly(c);
            },
            {}, "Atlas: c'&lol9;'");
        opens(
            "an external entity is never fetched",
            [] {
                std::string c = onePage(cellOf(spanOf("&xxe;")));
                // The entity names a local file by its address. The model keeps the reference as
                // literal text, so nothing of such a file gets into the cell.
                c.insert(c.find("<zarto:document"), "<!DOCTYPE d [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>");
                return contentOnly(c);
            },
            {}, "Atlas: c'&xxe;'");
        opens(
            "comments and processing instructions among the parts",
            [] { return contentOnly(onePage("<!-- a note -->" + kRect + "<?brisvale later?>")); }, {}, "Atlas: r");
        opens(
            "elements no reader knows among the parts, with parts inside them",
            [] {
                // An unknown element is skipped together with all it holds, so of the two
                // rectangles only the one behind it is in the model.
                return contentOnly(onePage("<zarto:spaceship zarto:x=\"1\">" + kRect + "</zarto:spaceship>" + kRect));
            },
            {}, "Atlas: r");
        opens(
            "attributes no reader knows",
            [] { return contentOnly(onePage("<zarto:rectangle zarto:warp=\"9\" svg:glow=\"yes\" " + kBox + "/>")); },
            {}, "Atlas: r");
        opens(
            "a rectangle with thirty thousand attributes",
            [] {
                // Each name carries its number, since repeating an attribute within one element
                // would make the XML ill-formed. The coordinates come last, behind all the unknown
                // ones.
                std::string attrs;
                for (int i = 0; i < 30000; ++i)
                    attrs += " zarto:a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
                return contentOnly(onePage("<zarto:rectangle" + attrs + " " + kBox + "/>"));
            },
            {}, "Atlas: r");
        opens(
            "an identifier half a megabyte long",
            [] {
                return contentOnly(
                    onePage("<zarto:rectangle xml:id=\"" + std::string(500000, 'k') + "\" " + kBox + "/>"));
            },
            {}, "Atlas: r");
        // These rectangles have no identifier, unlike kRect, so the page does not repeat one id
        // four thousand times.
        opens(
            "a page of four thousand rectangles",
            [] { return contentOnly(onePage(repeated("<zarto:rectangle " + kBox + "/>", 4000))); }, {}, nullptr);
        opens(
            "a line of twenty thousand spans",
            [] { return contentOnly(onePage(cellOf(repeated(spanOf("a"), 20000)))); }, {}, nullptr);
        opens(
            "a path of fifty thousand segments",
            [] {
                return contentOnly(onePage("<zarto:path zarto:d=\"M 0 0 " + repeated("L 1.5 2.5 ", 50000) + "Z\"/>"));
            },
            {}, "Atlas: p");
        opens(
            "a byte order mark before the declaration", [good] { return contentOnly("\xEF\xBB\xBF" + good); }, {},
            "Atlas: r");
        opens(
            "a declaration naming another encoding than the UTF-8 it is",
            [] {
                // The accented letter is two bytes in UTF-8. A reader that obeyed the declaration
                // would make two letters of them, so the expected text shows that the bytes are
                // taken as UTF-8 regardless.
                std::string c = onePage(cellOf(spanOf("caf\xC3\xA9")));
                c.replace(c.find("UTF-8"), 5, "ISO-8859-1");
                return contentOnly(c);
            },
            {}, "Atlas: c'caf\xC3\xA9'");
        refused(
            "a content.xml in UTF-16",
            [] {
                const std::u16string wide = sys::util::Utf::toUtf16(onePage(kRect));
                // The mark of little-endian UTF-16; the loop then writes the low byte of each unit
                // ahead of the high one to match it.
                std::string bytes = "\xFF\xFE";
                for (char16_t c : wide) {
                    bytes.push_back(static_cast<char>(c & 0xFF));
                    bytes.push_back(static_cast<char>(c >> 8));
                }
                return contentOnly(bytes);
            },
            kE011);
        opens(
            "bytes that are no UTF-8 in a text",
            [] {
                // The literal is split because a hex escape takes in every hex digit after it, and
                // b is one. FF can never occur in UTF-8, and C3 lacks the byte that should follow
                // it; each becomes one U+FFFD.
                return contentOnly(
                    onePage(cellOf(spanOf("a\xFF"
                                          "b\xC3"))));
            },
            {},
            "Atlas: c'a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD'");
        // ED A0 80 is the three-byte pattern for U+D800, a surrogate, which UTF-8 does not allow.
        // The result is checked in the last test, which leaves open how many replacement
        // characters the three bytes give.
        opens(
            "a surrogate written in UTF-8 in a text",
            [] { return contentOnly(onePage(cellOf(spanOf("x\xED\xA0\x80y")))); }, {}, nullptr);
        refused(
            "a character reference to the character 0", [] { return contentOnly(onePage(cellOf(spanOf("a&#0;b")))); },
            kE011);
        // Unlike the reference to character 0, these do not refuse the file. What stands in their
        // place is not fixed; the last test checks only the start and the end of the text.
        opens(
            "character references to surrogates and past the last character",
            [] { return contentOnly(onePage(cellOf(spanOf("a&#xD800;c&#x110000;d")))); }, {}, nullptr);
        opens(
            "an entity no one declared", [] { return contentOnly(onePage(cellOf(spanOf("&nothing;")))); }, {},
            "Atlas: c'&nothing;'");

        // What the reader makes of the elements.
        opens(
            "a coordinate that is no number",
            [] {
                // A bad number is reported and the rectangle still stays in the model. Leaving the
                // attribute out, as the next row does, refuses the package.
                return contentOnly(
                    onePage("<zarto:rectangle zarto:x=\"abc\" zarto:y=\"2\" zarto:x2=\"3\" zarto:y2=\"4\"/>"));
            },
            {kE033}, "Atlas: r");
        refused(
            "a rectangle without x",
            [] { return contentOnly(onePage("<zarto:rectangle zarto:y=\"2\" zarto:x2=\"3\" zarto:y2=\"4\"/>")); },
            kE011);
        refused(
            "a path command short of numbers", [] { return contentOnly(onePage("<zarto:path zarto:d=\"M 1\"/>")); },
            kE011);
        // A bad number in a path refuses the package, where a bad coordinate of a rectangle only
        // gives a report.
        refused(
            "a path number that is no number", [] { return contentOnly(onePage("<zarto:path zarto:d=\"M 1 one\"/>")); },
            kE011);
        refused(
            "a style name that names no style",
            [] { return contentOnly(onePage("<zarto:rectangle zarto:graph-style=\"G9\" " + kBox + "/>")); }, kE011);
        opens(
            "a style element without a name",
            [] { return contentOnly(onePage(kRect, "<zarto:style zarto:family=\"graphic\"/>")); }, {kW131}, "Atlas: r");
        refused(
            "a cell without its canvas",
            [] { return contentOnly(onePage("<zarto:cell zarto:text-style=\"C1\" " + kBox + "/>")); }, kE011);
        refused(
            "a chain to no cell",
            [] {
                std::string cell = cellOf(spanOf("a"));
                // Puts the attribute in front of the cell's identifier. No cell on the page is
                // called nobody, so the link cannot be resolved.
                cell.insert(cell.find(" xml:id"), " zarto:chained-to=\"nobody\"");
                return contentOnly(onePage(cell));
            },
            kE011);
        refused(
            "a check box with neither formula nor value",
            [] { return contentOnly(onePage("<zarto:checkbox " + kBox + "/>")); }, kE011);
        refused(
            "a second book that does not read leaves nothing of the first",
            [] {
                // The first book is sound. The package is refused as one, so no half-read package
                // with only that book may be handed out.
                return contentOnly(documentOf(kBook + "<zarto:page>" + kRect + "</zarto:page></zarto:book>" +
                                              "<zarto:book zarto:book-style=\"B1\"/>"));
            },
            kE011);
        opens(
            "a radio group and a group by their type whatever their names",
            [] {
                // The type attribute decides over the element name: a rectangle of type radio
                // becomes o(x) and an ellipse of type group becomes g().
                return contentOnly(onePage("<zarto:rectangle zarto:type=\"radio\" " + kBox +
                                           "><zarto:checkbox zarto:value=\"true\" " + kBox +
                                           "/></zarto:rectangle><zarto:ellipse zarto:type=\"group\" " + kBox + "/>"));
            },
            {}, "Atlas: o(x) g()");
        // Only the member is dropped; the radio group itself stays and is empty.
        opens(
            "a radio group holding a rectangle",
            [] { return contentOnly(onePage("<svg:g zarto:type=\"radio\" " + kBox + ">" + kRect + "</svg:g>")); },
            {{"W123", "Warning: Radio group member is not a check box in ZRT file"}}, "Atlas: o()");
        return t;
    }();
    return table;
}

// Everything below a folder, by path.
std::set<std::string> filesBelow(const fs::path& folder) {
    std::set<std::string> out;
    // Folders are listed as well as files, so a folder created by mistake would show up too.
    for (const auto& e : fs::recursive_directory_iterator(folder)) out.insert(fs::relative(e.path(), folder).string());
    return out;
}

class HostilePackagesTest : public test::TempHomeTest {
protected:
    // The old limits are already saved by then, as the member initialisers below run when the
    // fixture is constructed.
    void SetUp() override {
        ZrtLimits::contentBytes = kContentCap;
        ZrtLimits::pictureBytes = kPictureCap;
        ZrtLimits::fontBytes = kFontCap;
    }
    void TearDown() override {
        // The limits are shared by the whole program, so without this later tests would run with
        // the small ones.
        ZrtLimits::contentBytes = content;
        ZrtLimits::pictureBytes = picture;
        ZrtLimits::fontBytes = font;
    }

    // Must be initialised from the limits before SetUp lowers them, and be changed nowhere else,
    // or TearDown would restore the wrong values.
    size_t content = ZrtLimits::contentBytes, picture = ZrtLimits::pictureBytes, font = ZrtLimits::fontBytes;
    std::shared_ptr<test::FakeToolkitFactory> factory = std::make_shared<test::FakeToolkitFactory>();
};

bool hasError(const std::vector<Report>& reports) {
    // Error codes begin with E and warnings with W, so a warning such as W132 does not count here.
    return std::any_of(reports.begin(), reports.end(), [](const Report& r) { return r.code.starts_with("E"); });
}

TEST_F(HostilePackagesTest, EachFileIsRefusedOrOpensAsItsRowSays) {
    // A floor on the size of the table, so that rows cannot go missing unnoticed.
    EXPECT_GE(rows().size(), 65u);
    // Two folders deep on purpose: a name climbing by ../../ from the package's own folder ends in
    // the home folder, where the listing below would show it.
    const fs::path folder = home.path() / "in" / "deeper";
    fs::create_directories(folder);
    const fs::path file = folder / "hostile.zrt";
    const fs::path saved = folder / "saved.zrt";
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.what);
        { std::ofstream(file, std::ios::binary | std::ios::trunc) << row.file(); }
        // Taken after the package file is written, so the listing includes it and any later
        // difference comes from opening or saving.
        const std::set<std::string> before = filesBelow(home.path());
        const test::Opened o = test::openPackage(file, factory);
        // The whole list is compared, so an additional warning fails the row just as a missing one
        // does.
        EXPECT_EQ(o.reports, row.reports);
        // The reading wrote nothing, here or beside the home folder.
        EXPECT_EQ(filesBelow(home.path()), before);
        // The listing covers only the home folder. These checks reach the two other places the
        // names in the table point to, its parent folder and /tmp.
        for (const char* name :
             {"hostile-escape.txt", "hostile-escape.xml", "hostile-escape.ttf", "hostile-escape.png"}) {
            EXPECT_FALSE(fs::exists(home.path().parent_path() / name)) << name;
            EXPECT_FALSE(fs::exists(fs::path("/tmp") / name)) << name;
        }
        if (!row.opens) {
            // A refused file must not hand out a partly read package, and there is nothing to
            // save, so the row ends here.
            EXPECT_EQ(o.package(), nullptr);
            continue;
        }
        ASSERT_NE(o.package(), nullptr);
        if (row.model != nullptr) {
            EXPECT_EQ(summaryOf(*o.package()), row.model);
        }
        // What opens saves, and what is saved opens again, holding the same.
        test::ScopedTestLogger log;
        // Runs under a logger of its own, so reports made while saving are not mixed with those of
        // the opening. A failed assertion ends the whole test, with the rows behind it not run.
        ASSERT_TRUE(o.builder->saveToFileZip(*sys::util::FileDesc::newDesc(saved.string())));
        EXPECT_FALSE(hasError(log.reports()));
        const test::Opened again = test::openPackage(saved, factory);
        ASSERT_NE(again.package(), nullptr);
        // Warnings are allowed: a package whose picture was missing may well be reported again for
        // the same reason.
        EXPECT_FALSE(hasError(again.reports));
        // Compares the two openings with each other, so the rows without a written model are
        // covered too, and an embedded font has to survive the saving.
        EXPECT_EQ(summaryOf(*again.package()), summaryOf(*o.package()));
        std::set<std::string> after = before;
        // The listing from before plus the saved file and nothing else, so a temporary file left
        // behind by saving would fail the row.
        after.insert(fs::relative(saved, home.path()).string());
        EXPECT_EQ(filesBelow(home.path()), after);
        // Otherwise the file would be in the next row's first listing, and that row would save
        // over an existing file.
        fs::remove(saved);
    }
}

// The rows whose model is too long to write in one line.
TEST_F(HostilePackagesTest, LongModelsAreWhatTheFileHolds) {
    const fs::path file = home.path() / "long.zrt";
    // Finds the row by its exact description, so a row renamed in the table has to be renamed here
    // as well.
    auto openRow = [&](const std::string& what) {
        const auto& table = rows();
        auto it = std::find_if(table.begin(), table.end(), [&](const Row& r) { return what == r.what; });
        EXPECT_NE(it, table.end());
        { std::ofstream(file, std::ios::binary | std::ios::trunc) << it->file(); }
        return test::openPackage(file, factory);
    };
    {
        const test::Opened o = openRow("groups nested as deep as a page takes");
        ASSERT_NE(o.package(), nullptr);
        EXPECT_EQ(summaryOf(*o.package()), "Atlas: " + deepGroups(ZrtLimits::xmlDepth - 4));
    }
    {
        const test::Opened o = openRow("a page of four thousand rectangles");
        ASSERT_NE(o.package(), nullptr);
        std::string model = "Atlas: r";
        // Starts at 1 because the first r is already in the string, without a blank before it.
        for (int i = 1; i < 4000; ++i) model += " r";
        EXPECT_EQ(summaryOf(*o.package()), model);
    }
    {
        const test::Opened o = openRow("a line of twenty thousand spans");
        ASSERT_NE(o.package(), nullptr);
        EXPECT_EQ(summaryOf(*o.package()), "Atlas: c'" + std::string(20000, 'a') + "'");
    }
    {
        // Each malformed sequence is one replacement character.
        const test::Opened o = openRow("a surrogate written in UTF-8 in a text");
        ASSERT_NE(o.package(), nullptr);
        const std::string model = summaryOf(*o.package());
        // Only the start and the end are fixed: x and at least one replacement character, then y
        // as the last letter.
        EXPECT_TRUE(model.starts_with("Atlas: c'x\xEF\xBF\xBD")) << model;
        EXPECT_TRUE(model.ends_with("y'")) << model;
    }
    {
        const test::Opened o = openRow("character references to surrogates and past the last character");
        ASSERT_NE(o.package(), nullptr);
        const std::string model = summaryOf(*o.package());
        // The letters around the two references must survive; what the references themselves turn
        // into is left open.
        EXPECT_TRUE(model.starts_with("Atlas: c'a")) << model;
        EXPECT_TRUE(model.ends_with("d'")) << model;
    }
}

}  // namespace
}  // namespace zarto::io::zrt

/*
 * Builds a package in memory from a seed, writes such a package as a zip and reads the entries of
 * a zip back. The XML is composed first, and the ids of the pictures placed in it are noted on the
 * way, because their entries are made from those ids afterwards. Entries are pairs of name and
 * bytes in archive order, and reading returns the same form, so a written file can be compared
 * with its source pair by pair.
 */
#include "support/GeneratedPackages.h"

#include <zip.h>

#include <list>
#include <random>

namespace zarto::test {

namespace {

// The markup made below refers to these styles by name (C1, B1, PS1, G1, G2, P1), so a renamed
// style needs its references renamed too. T1 comes from textStyle, as its face depends on the
// shape.
const char* const kStyles =
    "<zarto:style zarto:name=\"C1\" zarto:family=\"cell\">"
    "<zarto:cell-properties zarto:text-vertical-align=\"bottom\"/>"
    "<zarto:paragraph-properties zarto:text-horizontal-align=\"center\" zarto:line-space=\"2.0pt\"/>"
    "<zarto:span-properties zarto:text-fill-color=\"#112233\" zarto:font-name=\"Tinos\" zarto:font-size=\"14.0pt\"/>"
    "</zarto:style>"
    "<zarto:style zarto:name=\"B1\" zarto:family=\"book\"><zarto:book-properties zarto:number-of-columns=\"2\" "
    "zarto:page-scroll-direction=\"vert\" zarto:page-gap=\"12.5\" zarto:preferred-view=\"fourPage\"/></zarto:style>"
    "<zarto:style zarto:name=\"PS1\" zarto:family=\"page\"><zarto:page-properties zarto:page-size-name=\"Custom\" "
    "zarto:page-width=\"500.0\" zarto:page-height=\"700.0\" zarto:print-orientation=\"landscape\"/></zarto:style>"
    "<zarto:style zarto:name=\"G1\" zarto:family=\"graphic\"><zarto:graphic-properties "
    "zarto:shape-line-width=\"2.0pt\" zarto:shape-line-color=\"#000000\" zarto:shape-fill-color=\"#FFFFFF\" "
    "zarto:shape-fill-opacity=\"1.0\"/></zarto:style>"
    "<zarto:style zarto:name=\"G2\" zarto:family=\"graphic\"><zarto:graphic-properties "
    "zarto:shape-fill-color=\"#FF0000\" zarto:shape-line-width=\"0.5pt\"/></zarto:style>"
    "<zarto:style zarto:name=\"P1\" zarto:family=\"paragraph\">"
    "<zarto:paragraph-properties zarto:text-horizontal-align=\"right\"/><zarto:span-properties/></zarto:style>";

// A text style in the embedded face, or in a system face when there is no font.
std::string textStyle(bool embedded) {
    return std::string(
               "<zarto:style zarto:name=\"T1\" zarto:family=\"text\"><zarto:span-properties "
               "zarto:font-name=\"") +
           (embedded ? kGeneratedFace : "Arimo") +
           "\" zarto:font-size=\"11.0pt\" zarto:text-decoration=\"solid\"/></zarto:style>";
}

// Good for one make(): the id counter and the picture list are not reset. All choices come from
// one random sequence, so a draw added or removed changes what follows it for the same seed.
class Maker {
public:
    Maker(uint32_t seed, const PackageShape& shape) : random_(seed), shape_(shape) {}

    GeneratedEntries make() {
        std::string content =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><zarto:document xmlns:zarto=\"urn:z\" "
            "xmlns:xml=\"http://www.w3.org/XML/1998/namespace\" xmlns:svg=\"http://www.w3.org/2000/svg\">"
            "<zarto:version zarto:zrt-version=\"1.00\"/><zarto:styles>";
        content += kStyles;
        content += textStyle(shape_.fontBytes > 0);
        content += "</zarto:styles><zarto:package>";
        for (int b = 0; b < shape_.books; ++b) {
            content += "<zarto:book zarto:name=\"Book " + std::to_string(b + 1) +
                       "\" zarto:text-style=\"C1\" zarto:book-style=\"B1\" zarto:page-style=\"PS1\" "
                       "zarto:page-graph-style=\"G1\" zarto:part-graph-style=\"G1\">";
            for (int p = 0; p < shape_.pages; ++p) {
                content += "<zarto:page xml:id=\"page-" + std::to_string(b) + "-" + std::to_string(p) + "\">";
                // The nested groups and the large picture go on the first page of the first book
                // only, ahead of its random parts.
                if (b == 0 && p == 0) content += nested();
                // Groups can nest two deep: part(2) may hold a group of part(1), and that one a
                // group of part(0), which makes no groups.
                for (int k = 0; k < shape_.partsPerPage; ++k) content += part(2);
                content += "</zarto:page>";
            }
            content += "</zarto:book>";
        }
        content += "</zarto:package></zarto:document>";
        GeneratedEntries entries;
        if (shape_.pictureBytes > 0) {
            std::string png = "PNG";
            while (png.size() < shape_.pictureBytes) png.push_back(static_cast<char>(random_()));
            // Cuts the start as well when fewer than three bytes are asked for: 2 gives "PN", 5
            // gives "PNG" and two random bytes.
            png.resize(shape_.pictureBytes);
            entries.emplace_back("images/image-only.png", png);
        }
        // Must come after the content is made, since part() fills the list. The id in the bytes
        // makes each of these pictures different: image-7 gets "PNGimage-7".
        for (const std::string& id : pictures_) entries.emplace_back("images/" + id + ".png", "PNG" + id);
        if (shape_.fontBytes > 0) {
            // The face name and its line break take 9 bytes; a smaller fontBytes cuts into them.
            std::string font = std::string(kGeneratedFace) + "\n";
            while (font.size() < shape_.fontBytes) font.push_back(static_cast<char>(random_()));
            font.resize(shape_.fontBytes);
            entries.emplace_back("fonts/Emb.ttf", font);
        }
        entries.emplace_back("content.xml", content);
        return entries;
    }

private:
    // From 0 to n - 1; n must be positive. The engine's raw output is used because the standard
    // fixes it, while the results of its distributions may differ between libraries.
    int pick(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }
    // One counter serves all kinds, so no number comes twice, whatever the prefix.
    std::string id(const char* kind) { return std::string(kind) + "-" + std::to_string(++ids_); }
    // to_string gives six decimals; trailing zeros go, but one digit stays after the point:
    // 12.500000 becomes 12.5 and 400.000000 becomes 400.0.
    std::string num(double v) {
        std::string t = std::to_string(v);
        while (t.size() > 1 && t.back() == '0' && t[t.size() - 2] != '.') t.pop_back();
        return t;
    }
    // The second corner lies 1 to 90 beyond the first in both directions, so a box is never empty
    // or reversed.
    std::string box() {
        const double x = pick(400), y = pick(600);
        return "zarto:x=\"" + num(x) + "\" zarto:y=\"" + num(y) + "\" zarto:x2=\"" + num(x + 1 + pick(90)) +
               "\" zarto:y2=\"" + num(y + 1 + pick(90)) + "\"";
    }
    std::string rotation() {
        static const char* const angles[] = {"0.0", "12.5", "-30.0", "90.0"};
        return std::string(" zarto:rotation=\"") + angles[pick(4)] + "\"";
    }
    std::string words() {
        // The words go into the XML as they are, so markup characters are already escaped here.
        // The pool also holds UTF-8 characters of two and four bytes and a blank entry that makes
        // runs of spaces.
        static const char* const pool[] = {"Brisvale", "caf\xC3\xA9", "&lt;b&gt;", "&amp;", "\xF0\x9F\x98\x80",
                                           "pages",    "1.5",         "quote\"",   "  ",    "tab"};
        std::string out;
        for (int i = 0, n = 1 + pick(6); i < n; ++i) {
            if (i > 0) out += ' ';
            out += pool[pick(10)];
        }
        return out;
    }
    std::string cell() {
        std::string out = "<zarto:cell xml:id=\"" + id("text") + "\" zarto:text-style=\"C1\" " + box() + rotation() +
                          "><zarto:text-canvas zarto:name=\"cell" + std::to_string(ids_) + "\">";
        // The count is drawn once, in the initializer; drawn in the condition it would change on
        // every round.
        for (int l = 0, n = 1 + pick(3); l < n; ++l) {
            out += l == 0 ? "<zarto:text-line zarto:first=\"yes\" zarto:text-style=\"P1\">"
                          : "<zarto:text-line zarto:cr=\"yes\">";
            for (int s = 0, m = 1 + pick(3); s < m; ++s)
                out += std::string("<zarto:span") + (pick(2) ? " zarto:text-style=\"T1\"" : "") + ">" + words() +
                       " </zarto:span>";
            out += "</zarto:text-line>";
        }
        return out + "</zarto:text-canvas></zarto:cell>";
    }
    std::string part(int depthLeft) {
        // Only the value 8 leads to a group, and it is drawn only while depth is left, which ends
        // the recursion. Cells have two of the values and so come up twice as often as any other
        // kind.
        switch (pick(depthLeft > 0 ? 9 : 8)) {
            case 0:
                return "<zarto:rectangle xml:id=\"" + id("rect") + "\" zarto:graph-style=\"G2\" " + box() + rotation() +
                       "/>";
            case 1:
                return "<zarto:ellipse xml:id=\"" + id("ellipse") + "\" " + box() + rotation() + "/>";
            case 2:
                return "<zarto:line xml:id=\"" + id("line") + "\" " + box() + "/>";
            case 3:
                return "<zarto:checkbox xml:id=\"" + id("check") + "\" zarto:name=\"box" + std::to_string(ids_) +
                       "\" " + (pick(2) ? "zarto:value=\"true\"" : "zarto:formula=\"1 &lt; 2\"") + " " + box() + "/>";
            case 4:
                return "<zarto:path xml:id=\"" + id("path") +
                       "\" zarto:d=\"M 1.5 2.0 L 30.0 40.0 Q 5.0 6.0 7.0 8.0 "
                       "C 9.0 10.0 11.0 12.0 13.0 14.0 Z \"/>";
            case 5: {
                // Kept in a variable because the element and the picture's entry must carry the
                // same id.
                const std::string image = id("image");
                pictures_.push_back(image);
                return "<zarto:image xml:id=\"" + image + "\" " + box() + rotation() +
                       (pick(2) ? "><zarto:rectangle zarto:type=\"clip\" " + box() + "/></zarto:image>" : "/>");
            }
            case 6:
            case 7:
                return cell();
            default: {
                std::string out = "<svg:g zarto:type=\"group\" xml:id=\"" + id("group") + "\" " + box() + ">";
                for (int k = 0, n = 1 + pick(3); k < n; ++k) out += part(depthLeft - 1);
                return out + "</svg:g>";
            }
        }
    }
    // Two separate towers: with cellNesting 2 and groupNesting 3 it makes two groups around a
    // cell, then three groups of which the innermost is empty. The id image-only has no number, so
    // it cannot clash with a counted one, and it matches the entry name used in make().
    std::string nested() {
        std::string out;
        for (int i = 0; i < shape_.cellNesting; ++i)
            out += "<svg:g zarto:type=\"group\" xml:id=\"" + id("group") + "\" " + box() + ">";
        if (shape_.cellNesting > 0) out += cell();
        for (int i = 0; i < shape_.cellNesting; ++i) out += "</svg:g>";
        for (int i = 0; i < shape_.groupNesting; ++i)
            out += "<svg:g zarto:type=\"group\" xml:id=\"" + id("group") + "\" " + box() + ">";
        for (int i = 0; i < shape_.groupNesting; ++i) out += "</svg:g>";
        if (shape_.pictureBytes > 0) out += "<zarto:image xml:id=\"image-only\" " + box() + "/>";
        return out;
    }

    std::mt19937 random_;
    PackageShape shape_;
    int ids_ = 0;
    std::vector<std::string> pictures_;
};

}  // namespace

GeneratedEntries generatedPackage(uint32_t seed, const PackageShape& shape) { return Maker(seed, shape).make(); }

bool writeGeneratedPackage(const std::filesystem::path& file, const GeneratedEntries& entries) {
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) return false;
    for (const auto& [name, bytes] : entries) {
        // The final 0 leaves the bytes with the caller: libzip neither copies nor frees them, so
        // entries must live until zip_close has read them.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        // Without the overwrite flag a name that is already in the archive is refused, so a
        // duplicate entry gives false.
        if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // zip_file_add takes the source over only when it succeeds; after a failure it is
            // still ours to free.
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    // The data is compressed and written only now, so a full disk shows here and not in the loop.
    return zip_close(archive) == 0;
}

std::vector<std::pair<std::string, std::string>> zipEntries(const std::filesystem::path& file) {
    std::vector<std::pair<std::string, std::string>> out;
    int error = 0;
    // ZIP_CHECKCONS adds consistency checks, and an archive that fails them does not open.
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr) return out;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    bool damaged = false;
    for (zip_int64_t i = 0; i < count && !damaged; ++i) {
        zip_file_t* f = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (f == nullptr) {
            damaged = true;
            break;
        }
        std::string bytes;
        char block[65536];
        zip_int64_t n;
        while ((n = zip_fread(f, block, sizeof block)) > 0) bytes.append(block, static_cast<size_t>(n));
        if (n < 0) damaged = true;  // a checksum that does not match ends the read with an error
        zip_fclose(f);
        // The name belongs to the archive, so it is copied into the pair before the archive is
        // discarded.
        out.emplace_back(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0), std::move(bytes));
    }
    zip_discard(archive);
    // All or nothing: one damaged entry drops those already read, so the result looks like that of
    // an empty archive.
    if (damaged) out.clear();
    return out;
}

}  // namespace zarto::test

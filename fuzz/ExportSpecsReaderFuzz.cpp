// Export settings files: whatever the text, the record holds values the
// writers can use (a positive scale, a precision of 0 to 20, finite sizes
// and offsets, accepted landmark types), no list has more items than the
// text has page items, a text without a list keeps the built-in one, and
// reading the same text again gives the same record.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "zarto/io/zrt/epub/ExportSpecsReader.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/FileDesc.h"

using zarto::doc::core::ExportSpec;
using zarto::io::zrt::epub::ExportSpecsReader;

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The search resumes one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa". It sees raw text, not elements, so an opening and a closing tag count as two,
// and a word inside a longer name counts as well.
size_t count(std::string_view text, std::string_view word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

bool sameValues(const ExportSpec& a, const ExportSpec& b) {
    if (a.tocItems.size() != b.tocItems.size() || a.landmarkItems.size() != b.landmarkItems.size()) return false;
    for (size_t i = 0; i < a.tocItems.size(); ++i)
        if (a.tocItems[i].text != b.tocItems[i].text || a.tocItems[i].pageNumber != b.tocItems[i].pageNumber)
            return false;
    for (size_t i = 0; i < a.landmarkItems.size(); ++i)
        if (a.landmarkItems[i].type != b.landmarkItems[i].type || a.landmarkItems[i].text != b.landmarkItems[i].text)
            return false;
    // Numbers are compared exactly, with no tolerance, since both records come from the same text.
    // The fields are listed by hand, so a new one takes part only once it is added here.
    return a.title == b.title && a.version == b.version && a.pageWidth == b.pageWidth && a.pageHeight == b.pageHeight &&
           a.globalScale == b.globalScale && a.precision == b.precision && a.translateX == b.translateX &&
           a.translateY == b.translateY && a.pageOne == b.pageOne && a.orientation == b.orientation &&
           a.spread == b.spread;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the flavour, so an input of one byte is still a run, with an empty
    // text.
    if (size < 1 || size > 4096) return 0;
    zarto::sys::util::LogHold quiet;  // the reports go with it
    // An even byte selects EPUB 3 and an odd one KF8: '0' (0x30) gives the first, '1' (0x31) the
    // second.
    const int32_t kind = data[0] % 2 == 0 ? ExportSpecsReader::kEpub3 : ExportSpecsReader::kKf8;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const zarto::sys::util::FileDesc package(std::string("/nonexistent"), "p", "zrt");

    const ExportSpec s = ExportSpecsReader(package, kind).readFromText(text);
    if (s.globalScale <= 0) fail("a scale that is not positive");
    if (s.precision < 0 || s.precision > ExportSpecsReader::maxPrecision) fail("a precision outside 0..20");
    // The finite test must stand beside the sign test, because NaN < 0.0 is false and would pass
    // it alone. A size of zero is let through.
    for (double v : {s.pageWidth, s.pageHeight})
        if (!std::isfinite(v) || v < 0.0) fail("a page size that is negative or not finite");
    for (double v : {s.translateX, s.translateY, s.coverJpegQuality})
        if (!std::isfinite(v)) fail("an offset that is not finite");
    for (double v : {s.imageScale, s.coverScale})
        if (!std::isfinite(v) || v <= 0.0) fail("an image scale that is not positive");
    if (s.formatName != (kind == ExportSpecsReader::kEpub3 ? "EPUB 3.0" : "KF8")) fail("the flavour's name");
    for (const auto& l : s.landmarkItems)
        if (!ExportSpecsReader::validateEpubType(l.type)) fail("a landmark of a type not accepted");
    const size_t items = count(text, "zarto:pageItem");
    if (count(text, "zarto:toc") == 0 && (s.tocItems.size() != 1 || s.tocItems[0].text != "Page 1"))
        fail("a text without a table of contents changed the built-in one");
    if (count(text, "zarto:landmarks") == 0 && (s.landmarkItems.size() != 1 || s.landmarkItems[0].type != "bodymatter"))
        fail("a text without landmarks changed the built-in ones");
    // The count covers the whole text, not this list alone, so it is only an upper bound. One
    // entry passes even without a page item, which leaves room for the built-in one: 0 counted
    // items with 1 entry pass, 1 with 2 entries fail.
    if (count(text, "zarto:toc") > 0 && s.tocItems.size() > items && s.tocItems.size() != 1)
        fail("more entries than page items");
    if (count(text, "zarto:landmarks") > 0 && s.landmarkItems.size() > items && s.landmarkItems.size() != 1)
        fail("more landmarks than page items");

    // A second reader is built, so state kept inside the first cannot carry over into this record.
    const ExportSpec again = ExportSpecsReader(package, kind).readFromText(text);
    if (!sameValues(s, again)) fail("the same text read twice gave two records");
    return 0;
}

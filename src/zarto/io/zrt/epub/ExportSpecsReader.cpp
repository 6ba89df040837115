/*
 * Turns the export settings XML stored beside a package into an ExportSpec, with a usable value
 * for whatever is absent or does not read. The constructor prepares defaults for the flavour,
 * readFromFile loads the bytes under a size limit, and readFromText parses them and overwrites the
 * spec field by field. Plain values come from the flavour's section first and then the common one,
 * while the two page lists hang directly from the root. Problems are logged, not thrown, and the
 * spec as filled so far is returned. Each return moves the spec out of the reader, so a reader
 * serves one read.
 */
#include "zarto/io/zrt/epub/ExportSpecsReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "zarto/io/xml/W3CXmlDocument.h"
#include "zarto/io/xml/W3CXmlElement.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/LogEntry.h"
#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/ZrtFileSystem.h"

namespace zarto::io::zrt::epub {

namespace {

using Tag = xml::ZrtXmlNameSpace_Tag;
using xml::W3CXmlElement;
using Section = std::optional<W3CXmlElement>;
using sys::util::NumberText;

void report(const char* code, const char* message) {
    sys::util::AbsLogger::logUserAndFile(sys::util::LogEntry(code, message));
}

// The key's element: in the flavour's section first, else in the common one.
std::optional<std::string> keyText(const Tag& key, const Section& flavour, const Section& common) {
    // The first section that has the element decides, even if its text is empty or unreadable. An
    // absent section is skipped, so a file with only the common section still works.
    for (const Section* s : {&flavour, &common}) {
        if (!*s) continue;
        if (auto e = (*s)->getChild(key)) return e->getTextContent();
    }
    return std::nullopt;
}

// Typed lookups over the two sections, each with its own fallback. It keeps references, so both
// sections must outlive it; readFromText holds them as locals beside it.
class Keys {
public:
    Keys(const Section& flavour, const Section& common) : flavour_(flavour), common_(common) {}

    // The fallback replaces a missing element only; text that is present is taken as it stands.
    std::string text(const Tag& key, std::string fallback) const {
        return keyText(key, flavour_, common_).value_or(std::move(fallback));
    }
    // A value that does not read as a number gives the default; the common
    // section is not asked then.
    int32_t integer(const Tag& key, int32_t fallback) const {
        const auto t = keyText(key, flavour_, common_);
        if (!t) return fallback;
        return NumberText::parseInt(*t).value_or(fallback);
    }
    // Only finite numbers: an infinite size or offset would reach every
    // coordinate of the e-book.
    double number(const Tag& key, double fallback) const {
        // For example, "1,5", "0x10" and "nan" each fail the character check and give the
        // fallback. Blanks and control characters pass it and are left to parseDouble.
        const auto t = keyText(key, flavour_, common_);
        if (!t) return fallback;
        // A plain decimal only: no hexadecimal form, no type letter.
        for (char c : *t)
            if (static_cast<unsigned char>(c) > 32 &&
                std::string_view("0123456789+-.eE").find(c) == std::string_view::npos)
                return fallback;
        const std::optional<double> v = NumberText::parseDouble(*t);
        return v && std::isfinite(*v) ? *v : fallback;
    }
    // Zero is a valid size, but a negative one gives the fallback: "-5" for the page width yields
    // 612.
    double size(const Tag& key, double fallback) const {
        const double v = number(key, fallback);
        return v >= 0.0 ? v : fallback;
    }
    // Stricter than size: zero is refused too, so "0" for the image scale yields 1.
    double scale(const Tag& key, double fallback) const {
        const double v = number(key, fallback);
        return v > 0.0 ? v : fallback;
    }

private:
    const Section& flavour_;
    const Section& common_;
};

// A page item's page number and text, both required; a page number that is
// no whole number leaves the item out.
bool readItem(const W3CXmlElement& item, std::string& text, int32_t& page) {
    // The outputs are written only once both elements exist and the number has parsed, so a false
    // return leaves the caller's variables untouched.
    const auto number = item.getChild(Tag::zartoPageNumber);
    const auto label = item.getChild(Tag::zartoText);
    if (!number || !label) return false;
    const std::optional<int32_t> n = NumberText::parseInt(number->getTextContent());
    if (!n) return false;
    text = label->getTextContent();
    page = *n;
    return true;
}

}  // namespace

// The settings file shares the package's folder and name and differs only in its extension.
std::string AbsSpecReader::getSettingsFile() const {
    const sys::util::FileDesc file(packageFile_.dir(), packageFile_.name(),
                                   std::string(sys::util::ZrtFileSystem::exportSpecExtension));
    return file.fullPath();
}

// Any kind other than kEpub3 is treated as KF8. The scale set here is also the fallback when the
// file gives none.
ExportSpecsReader::ExportSpecsReader(const sys::util::FileDesc& packageFile, int32_t kind)
    : AbsSpecReader(packageFile), kind_(kind), spec_(doc::core::ExportSpec::DefaultExportSpecs()) {
    spec_.formatName = kind == kEpub3 ? "EPUB 3.0" : "KF8";
    spec_.globalScale = kind == kEpub3 ? 10 : 20;
}

doc::core::ExportSpec ExportSpecsReader::readFromFile() {
    const std::string path = getSettingsFile();
    std::error_code ec;
    // A folder opens here but is no settings file.
    std::FILE* file = std::filesystem::is_directory(path, ec) ? nullptr : std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        report("W117", "Warning: Brisvale Export settings file not found");
        return std::move(spec_);
    }
    std::string text;
    bool failed = false;
    char buffer[8192];
    for (;;) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, file);
        text.append(buffer, n);
        // Checked after each block, so memory use passes the limit by less than one buffer.
        // Without it a huge file would be read whole.
        if (text.size() > maxFileBytes) failed = true;
        if (n < sizeof buffer || failed) {
            // A short read means end of file or an error, and only ferror tells them apart. A file
            // of exactly 8192 bytes takes a second read, which returns 0 and ends the loop.
            failed = failed || std::ferror(file) != 0;
            break;
        }
    }
    std::fclose(file);
    if (failed) {
        report("E119", "Brisvale Export settings file IO exception");
        return std::move(spec_);
    }
    return readFromText(text);
}

doc::core::ExportSpec ExportSpecsReader::readFromText(std::string_view input) {
    doc::core::ExportSpec& s = spec_;
    xml::W3CXmlDocument document(input);
    document.parse();
    if (!document.root()) {
        report("E118", "Brisvale Export settings file parse exception");
        return std::move(spec_);
    }
    const W3CXmlElement& root = *document.root();
    const Section common = root.getChild(Tag::zartoCommonExportAttributes);
    const Section flavour =
        root.getChild(kind_ == kEpub3 ? Tag::zartoEpubExportAttributes : Tag::zartoMobiExportAttributes);
    const Keys keys(flavour, common);

    // From here a missing key gets the literal on its line, not the value the constructor put in
    // the spec; those survive only if the file cannot be read or parsed.
    s.title = keys.text(Tag::zartoTitle, "My Title");
    // The uuid() argument is evaluated before the lookup, even when the file has an identifier.
    s.identifier = keys.text(Tag::zartoIdentifier, doc::core::ExportSpec::uuid());
    s.version = keys.text(Tag::zartoVersion, "1.00");
    s.pageOne = keys.integer(Tag::zartoPageOne, 1);
    s.prePageOne = keys.integer(Tag::zartoPrePageOne, 1);
    (void)keys.number(Tag::zartoImageJpegQuality, 1.0);  // looked up, never used
    s.imageScale = keys.scale(Tag::zartoImageScale, 1.0);
    s.coverJpegQuality = keys.number(Tag::zartoCoverJpegQuality, 1.0);
    s.coverScale = keys.scale(Tag::zartoCoverScale, 1.0);
    s.language = keys.text(Tag::zartoLanguage, "en-US");
    s.publisher = keys.text(Tag::zartoPublisher, "My Publisher");
    s.rights = keys.text(Tag::zartoRights, "All rights reserved");
    s.creator = keys.text(Tag::zartoCreator, "My Creator");
    s.subject = keys.text(Tag::zartoSubject, "My Subject");
    s.coverBackgroundColor = keys.text(Tag::zartoCoverBackgroundColor, "FFFFFF");
    for (const Tag* margin : {&Tag::zartoMarginX, &Tag::zartoMarginY, &Tag::zartoMarginX2, &Tag::zartoMarginY2})
        (void)keys.number(*margin, 0.0);  // margins have no effect on the pages
    s.pageWidth = keys.size(Tag::zartoPageWidth, 612.0);
    s.pageHeight = keys.size(Tag::zartoPageHeight, 792.0);
    s.translateX = keys.number(Tag::zartoTranslateX, 0.0);
    s.translateY = keys.number(Tag::zartoTranslateY, 0.0);
    // Zero or a negative number keeps the flavour's scale: for EPUB 3, "-5" leaves 10 and "25"
    // gives 25.
    const int32_t scale = keys.integer(Tag::zartoGlobalScale, s.globalScale);
    if (scale > 0) s.globalScale = scale;
    // Out-of-range values are pulled to the nearest limit, so "-2" becomes 0, whereas unreadable
    // text becomes 3.
    s.precision = std::clamp(keys.integer(Tag::zartoPrecision, 3), 0, maxPrecision);
    s.orientation = keys.text(Tag::zartoOrientation, "auto");
    s.spread = keys.text(Tag::zartoSpread, "auto");

    // The lists are looked up in the whole file, not per section.
    const Section toc = root.getChild(Tag::zartoToc);
    // Without this element the landmarks are not read either, but the values set above are kept.
    if (!toc) {
        report("E120", "Brisvale Export settings file null pointer exception");
        return std::move(spec_);
    }
    std::vector<doc::core::TocPageItem> tocItems;
    for (const W3CXmlElement& item : toc->getChildren(Tag::zartoPageItem)) {
        std::string text;
        int32_t page = 0;
        if (readItem(item, text, page)) tocItems.emplace_back(std::move(text), page);
    }
    // Replaces the default list, so an element without valid items leaves the list empty.
    s.tocItems = std::move(tocItems);

    const Section landmarks = root.getChild(Tag::zartoLandmarks);
    if (!landmarks) {
        report("E120", "Brisvale Export settings file null pointer exception");
        return std::move(spec_);
    }
    std::vector<doc::core::LandmarksPageItem> landmarkItems;
    for (const W3CXmlElement& item : landmarks->getChildren(Tag::zartoPageItem)) {
        // An item with a missing or unaccepted type is dropped before its number and text are
        // read.
        const std::optional<std::string> type = validateEpubType(item.getAttributeValue(Tag::zartoType));
        if (!type) continue;
        std::string text;
        int32_t page = 0;
        if (readItem(item, text, page)) landmarkItems.emplace_back(std::move(text), page, *type);
    }
    s.landmarkItems = std::move(landmarkItems);
    return std::move(spec_);
}

// The match is exact and case-sensitive: "toc" passes, "TOC" does not.
std::optional<std::string> ExportSpecsReader::validateEpubType(const std::optional<std::string>& type) {
    static constexpr std::string_view accepted[] = {"cover",       "toc",          "bodymatter", "title-page",
                                                    "frontmatter", "backmatter",   "loi",        "lot",
                                                    "preface",     "bibliography", "glossary",   "acknowledgments"};
    if (!type) return std::nullopt;
    for (std::string_view a : accepted)
        if (*type == a) return type;
    return std::nullopt;
}

}  // namespace zarto::io::zrt::epub

#pragma once
// The e-book export record of a book: publication metadata, rendition
// settings, navigation entries, scales, page geometry and page-label
// numbering. A plain mutable value, made only with its defaults; the maker
// then sets formatName and globalScale for its export format.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "zarto/doc/core/object/ZrtObj.h"

namespace zarto::doc::core {

// Base of the export records; no fields and no operations.
class AbsSpec {
protected:
    AbsSpec() = default;
    ~AbsSpec() = default;
};

// A table of contents entry.
class TocPageItem : public ZrtObj {
public:
    TocPageItem(std::string text, int32_t pageNumber) : text(std::move(text)), pageNumber(pageNumber) {}

    std::string text;
    int32_t pageNumber;
};

// A landmarks entry; `type` is its epub:type, such as "bodymatter".
class LandmarksPageItem : public TocPageItem {
public:
    LandmarksPageItem(std::string text, int32_t pageNumber, std::string type)
        : TocPageItem(std::move(text), pageNumber), type(std::move(type)) {}

    std::string type;
};

class ExportSpec : public AbsSpec {
public:
    // A new record with the defaults below, a new identifier and the time of
    // the call; every record owns its own values.
    static ExportSpec DefaultExportSpecs() { return ExportSpec(); }
    // "urn:uuid:" and a new random lower-case version 4 UUID, 45 characters:
    // a UUID URN, as the package document's identifier must be.
    static std::string uuid();

    std::string title = "My Title";
    std::string identifier = uuid();
    std::string version = "1.00";
    std::string isbn = "NO ISBN";
    std::string creator = "My Creator";
    std::string subject = "My Subject";
    std::string language = "en-US";
    std::string publisher = "My Publisher";
    std::string formatName = "OVERRIDE";  // "EPUB 3.0" or "KF8", set by the maker
    std::string rights = "All rights reserved";
    std::string modified = now();
    std::string layout = "pre-paginated";
    std::string renditionExtra = "UUUUU";
    std::string orientation = "auto";
    std::optional<std::string> spread;
    std::string fixedLayout = "true";
    std::string pageResolution = "yyyyyyXzzzzz";
    std::string regionMagnification = "true";
    std::string coverBackgroundColor = "FFFFFF";
    std::vector<TocPageItem> tocItems{TocPageItem("Page 1", 1)};
    std::vector<LandmarksPageItem> landmarkItems{LandmarksPageItem("First Page", 1, "bodymatter")};
    double coverJpegQuality = 1.0;
    double coverScale = 1.0;
    double imageScale = 1.0;
    double pageWidth = 612.0;   // points
    double pageHeight = 792.0;  // points
    double translateX = 0.0;    // points
    double translateY = 0.0;    // points
    int32_t globalScale = 0;    // 10 for "EPUB 3.0", 20 for "KF8", set by the maker
    int32_t precision = 3;
    int32_t prePageOne = 1;
    int32_t pageOne = 1;

private:
    ExportSpec() = default;
    // The clock's time in UTC as "YYYY-MM-DDTHH:MM:SSZ" (the EPUB modified form).
    static std::string now();
};

}  // namespace zarto::doc::core

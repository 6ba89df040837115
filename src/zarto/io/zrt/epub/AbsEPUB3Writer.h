#pragma once
// The e-book writers: the writer visitor over one book, writing a
// fixed-layout EPUB 3 or KF8 file. Every page becomes an XHTML document with
// one inline SVG drawing of the page; the two flavours differ in their export
// settings and page geometry.
//
// The zip holds, in order: "mimetype" (stored), per page its images under
// "images/" and its document under "pages/", "META-INF/container.xml",
// "nav.xhtml", "package.opf", then "fonts/" with the used fonts.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zarto/Forward.h"
#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/core/tree/ExportSpec.h"
#include "zarto/doc/supp/ZrtColor.h"
#include "zarto/io/xml/ZrtXmlElement.h"
#include "zarto/io/zrt/AbsZrtWriter.h"
#include "zarto/sys/util/FileDesc.h"

namespace zarto::io::zrt::epub {

class AbsEPUB3Writer : public AbsZrtWriter {
public:
    // Entries after "mimetype" are deflated at this level.
    static constexpr int ebookDeflateLevel = 8;
    static constexpr std::string_view mimeType = "application/epub+zip";

    // target: the e-book file; source: the package's file (its fonts and
    // its export settings file).
    AbsEPUB3Writer(doc::core::CoreBook& book, sys::actions::PackageBuilder& builder, bool jpegImages, float jpegQuality,
                   const sys::util::FileDesc& target, const sys::util::FileDesc& source);
    ~AbsEPUB3Writer() override;

    // Store the fonts the book uses and declare them; the export sets it.
    bool embedFonts = false;

    void writeBookStart(doc::core::CoreBook&) override {}
    void writeBook(doc::core::CoreBook& book) override;
    void writeBookEnd(doc::core::CoreBook& book) override;
    void writePage(doc::core::CorePage& page) override;
    void writePageEnd(doc::core::CorePage& page) override;
    void writeRectPart(doc::core::RectPart& part) override;
    void writeEllipse(doc::core::EllipsePart& part) override;
    void writeLine(doc::core::LinePart& part) override;
    void writePath(doc::core::Path& path) override;
    void writeMoveSegment(doc::core::MoveSegment& segment) override;
    void writeLineSegment(doc::core::LineSegment& segment) override;
    void writeQuadSegment(doc::core::QuadSegment& segment) override;
    void writeCubicSegment(doc::core::CubicSegment& segment) override;
    void writeCloseSegment(doc::core::CloseSegment& segment) override;
    // Groups add no element: their members are drawn straight into the page,
    // at their page positions.
    void writeGroup(doc::core::RealGroup& group, std::string_view kind) override;
    void endGroup() override;
    // Check boxes do not appear in an e-book.
    void writeCheckBox(doc::core::CheckBox&) override {}
    // A cell's group: its frame, the clip of text that runs below it, and
    // its canvas, which the model writes right after it.
    void writeCell(doc::core::Cell& cell) override;
    // The canvas's group with one group per line; every word is a text
    // element at its laid-out baseline on the page.
    void writeTextCanvas(doc::core::TextCanvas& canvas) override;
    // A group with the picture stretched over the part's rectangle, cut to
    // its clip part's; the pixels go into the zip as PNG once per image.
    void writeImage(doc::core::CoreImage& image) override;
    // The settings' cover or image scale. No step of an export asks for it:
    // pictures keep their own pixel size in an e-book.
    double imageScale(bool cover) override { return cover ? exportSpec_.coverScale : exportSpec_.imageScale; }

    // The flavour's page geometry: the viewport meta element, the outer svg
    // and the page's svg.
    virtual void addMetaBookPageAttributes(xml::ZrtXmlElement& meta, xml::ZrtXmlElement& outerSvg,
                                           xml::ZrtXmlElement& pageSvg) {}

    // The first entry: "application/epub+zip", stored ("E076").
    void saveMimeType();
    // "META-INF/container.xml", naming "package.opf" as the root file ("E077").
    void saveBookMetaInf(doc::core::CoreBook& book);
    // "page0001.xhtml" for page number 1.
    static std::string pageFileNameAndExt(int64_t pageNumber);
    // The page size in output units: the global scale times the settings' size.
    double pageWidthMargined() const;
    double pageHeightMargined() const;
    // The same truncated to whole output units, saturating at 32 bits.
    int32_t pageWidthUnits() const;
    int32_t pageHeightUnits() const;

    // The attribute filter: attributes of the program's namespace and of the
    // xml namespace reach an e-book only as "type".
    void setAttribute(xml::ZrtXmlElement& element, const xml::ZrtXmlNameSpace_Tag& tag, std::string_view value);

    // The image's manifest item, when the image store just wrote its entry:
    // the page writer calls it right after saveImageToZip, so that a page's
    // images come before the page in the manifest.
    void addToManifestImage(const doc::core::CoreImage& image);
    // The package document is printed before the fonts are stored: their
    // items come from the end of the book.
    void addToManifestFont(const std::string& faceName, AbsZrtWriter& writer) override {}
    // The "fonts/" entry and one entry per font file the pages declare;
    // nothing at all when no font is stored.
    bool saveFontsToZipFile() override;
    // The first image part of the book's first page, not inside a group; null when none.
    static const doc::core::CoreImage* coverImage(const doc::core::CoreBook& book);
    // An identifier as an e-book id or entry name: every character outside
    // letters, digits, ".", "_" and "-" becomes "_".
    static std::string ebookName(std::string_view identifier);
    // "X" and the image's identifier, as an e-book id; "" for none.
    static std::string imageItemId(const doc::core::CoreImage* image);
    // The image's entry: "images/", its identifier as an entry name, ".png".
    std::string imageEntryName(const doc::core::CoreImage& image) const;
    // A used face as the e-book stores it: the record's font name, its
    // entry and its file's bytes. Null for a face without record, a system
    // face, or one whose file cannot be had (reported once, E039 or E040):
    // such a face gets no rule, item or entry.
    struct EbookFont {
        std::string fontName;
        std::string entry;
        std::string bytes;
        bool embedded = false;
    };
    const EbookFont* ebookFont(const std::string& face);

    // A page's printed label: "c" before pre-page-one, roman numerals before
    // page-one, then decimal numbers from 1.
    std::string printedPageNumber(int64_t pageNumber) const;
    // Lower case; "Invalid Roman Number Value" outside 1 to 3999.
    static std::string IntegerToRomanNumeral(int64_t n);

    // Number texts: v times the global scale with the decimals given.
    std::string doubleToString(double v, int32_t decimals) const;
    std::string doubleToStringFontSize(double v, int32_t decimals) const { return doubleToString(v, decimals); }
    std::string doubleToStringStrokeWidth(double v, int32_t decimals) const { return doubleToString(v, decimals); }
    // Positions: translated first, then scaled, with the settings' precision.
    std::string xText(double x) const;
    std::string yText(double y) const;
    // Sizes: scaled only.
    std::string sizeText(double v) const { return doubleToString(v, exportSpec_.precision); }
    // An angle in degrees, not scaled.
    std::string angleText(double degrees) const;
    // The shortest text that reads back, scientific outside 0.001 .. 10^7.
    static std::string opacityText(double opacity);
    // "#RRGGBB"; "none" for no colour.
    static std::string colorText(const std::optional<doc::supp::ZrtColor>& color);

    void addGraphStyleAttributesToSVG(xml::ZrtXmlElement& element, double lineThickness,
                                      const std::optional<doc::supp::ZrtColor>& lineColor,
                                      const std::optional<doc::supp::ZrtColor>& fillColor, double opacity);
    // x, width, y, height of the rectangle, at its page position.
    void writeBoundary(xml::ZrtXmlElement& element, const doc::core::RectDouble& r);
    void writeBoundaryAndRotation(const doc::core::Part& part, xml::ZrtXmlElement& element);
    // A rect of the part's rectangle and the given values, appended to the parent.
    xml::ZrtXmlElement& addSvgRect(const doc::core::Part& part, xml::ZrtXmlElement& parent,
                                   const std::optional<doc::supp::ZrtColor>& lineColor,
                                   const std::optional<doc::supp::ZrtColor>& fillColor, double lineThickness,
                                   double opacity);
    // The text values the style itself sets; its font joins the used fonts.
    void addTextStyleAttributesToSVG(const doc::core::TextStyle& style, xml::ZrtXmlElement& element);
    // The cell's group with its type, rotation, frame and stroke opacity, in
    // the current container; null outside a page.
    xml::ZrtXmlElement* writeCellSuper(doc::core::Cell& cell);
    // One line's group and a text element per word.
    void writeLine(doc::core::VisibleLine& line);

    const doc::core::ExportSpec& exportSpec() const { return exportSpec_; }
    doc::core::CoreBook& book() const { return *coreBook_; }
    const sys::util::FileDesc& target() const { return *targetFile(); }
    const sys::util::FileDesc& source() const { return *previousFile(); }

protected:
    // Loads the export settings of the flavour's kind; the flavours call it
    // while they are made.
    void loadExportSpec(int32_t kind);

    // ---- the package document "package.opf" ----
    // Its skeleton with every metadata element; the flavours add theirs after it.
    virtual void initOpf(doc::core::CoreBook& book);
    // A page's item ("svg") and its itemref, right-hand for odd page numbers.
    void addManifestItem(doc::core::CorePage& page, int64_t pageNumber);
    void addSpineItem(doc::core::CorePage& page, int64_t pageNumber);
    // The font items, one per font file, in the order of the face names.
    void addFontManifestItems();
    void addNavManifestItem();
    void savePackageOPF(doc::core::CoreBook& book);

    // ---- the navigation document "nav.xhtml" ----
    void initNav(doc::core::CoreBook& book);
    void addPageListItem(doc::core::CorePage& page, int64_t pageNumber);
    // The table of contents and the landmarks of the settings, for pages of the book only.
    void writeNav();
    void writeLandmarks();
    void saveNav(doc::core::CoreBook& book);

    xml::ZrtXmlElement* opfMetadataEle() const { return opfMetadata_; }

    // The page's svg, into which the parts are drawn.
    xml::ZrtXmlElement* pageEle() const { return pageSvg_.get(); }
    xml::ZrtXmlElement* currentContainerEle() const { return currentContainer_; }
    xml::ZrtXmlElement* frameEle() const { return frameEle_; }

private:
    void addFontFaceSVGDeclaration(xml::ZrtXmlElement& head);
    void savePageToZip(doc::core::CorePage& page, const std::string& fileName, const xml::ZrtXmlDocument& document);
    // The rotation about the point (a page position), unless the angle is 0.
    void writeRotation(xml::ZrtXmlElement& element, double degrees, double xMid, double yMid);
    void addPathCommand(std::string_view letter, std::initializer_list<double> xy);
    // v times the global scale with the decimals, appended; set as the attribute.
    void appendScaled(std::string& out, double v, int32_t decimals) const;
    void putScaled(xml::ZrtXmlElement& element, const xml::ZrtXmlNameSpace_Tag& tag, double v, int32_t decimals);
    // "#RRGGBB"; "none" for no colour.
    static void putColor(xml::ZrtXmlElement& element, const xml::ZrtXmlNameSpace_Tag& tag,
                         const std::optional<doc::supp::ZrtColor>& color);
    // A new element of the tag in the current container; null outside a page.
    xml::ZrtXmlElement* partElement(const xml::ZrtXmlNameSpace_Tag& tag);
    // Where the current group's members stand on the page.
    double offsetX() const { return offsets_.empty() ? 0.0 : offsets_.back().first; }
    double offsetY() const { return offsets_.empty() ? 0.0 : offsets_.back().second; }

    doc::core::CoreBook* coreBook_;
    doc::core::ExportSpec exportSpec_ = doc::core::ExportSpec::DefaultExportSpecs();
    // The page's svg while its parts are drawn; the page document takes it at the page end.
    std::unique_ptr<xml::ZrtXmlElement> pageSvg_;
    xml::ZrtXmlElement* currentContainer_ = nullptr;
    xml::ZrtXmlElement* frameEle_ = nullptr;
    // The group of the cell just written, until its canvas is; then the
    // canvas's group, into which its lines go.
    xml::ZrtXmlElement* cellEle_ = nullptr;
    xml::ZrtXmlElement* textBoxEle_ = nullptr;
    xml::ZrtXmlElement* pathEle_ = nullptr;
    std::string pathAttribString_;
    std::string scratch_;   // the text of the attribute being set
    std::string wordText_;  // the text of the word being written
    std::vector<std::pair<double, double>> offsets_;

    void addTocItem(int32_t pageNumber, const std::string& text);
    void addLandmarksItem(int32_t pageNumber, const std::string& type, const std::string& text);
    bool inBook(int64_t pageNumber) const;

    xml::ZrtXmlDocument opfDocument_;
    xml::ZrtXmlElement* opfMetadata_ = nullptr;
    xml::ZrtXmlElement* opfManifest_ = nullptr;
    xml::ZrtXmlElement* opfSpine_ = nullptr;
    xml::ZrtXmlElement* coverMeta_ = nullptr;
    std::string coverId_;
    bool coverStored_ = false;  // the cover's picture has its item
    xml::ZrtXmlDocument navDocument_;
    xml::ZrtXmlElement* navLandOl_ = nullptr;
    xml::ZrtXmlElement* navToc_ = nullptr;
    xml::ZrtXmlElement* navPageList_ = nullptr;
    // Every used face looked up so far, null for one the e-book cannot store.
    std::map<std::string, std::unique_ptr<EbookFont>> fonts_;
};

// EPUB 3.
class EPUB3Writer : public AbsEPUB3Writer {
public:
    EPUB3Writer(doc::core::CoreBook& book, sys::actions::PackageBuilder& builder, bool jpegImages, float jpegQuality,
                const sys::util::FileDesc& target, const sys::util::FileDesc& source);
    void initOpf(doc::core::CoreBook& book) override;
    void addMetaBookPageAttributes(xml::ZrtXmlElement& meta, xml::ZrtXmlElement& outerSvg,
                                   xml::ZrtXmlElement& pageSvg) override;
};

// KF8, an EPUB 3 file with the Kindle's device viewport.
class MobiWriter : public AbsEPUB3Writer {
public:
    MobiWriter(doc::core::CoreBook& book, sys::actions::PackageBuilder& builder, bool jpegImages, float jpegQuality,
               const sys::util::FileDesc& target, const sys::util::FileDesc& source);
    void initOpf(doc::core::CoreBook& book) override;
    void addMetaBookPageAttributes(xml::ZrtXmlElement& meta, xml::ZrtXmlElement& outerSvg,
                                   xml::ZrtXmlElement& pageSvg) override;
};

}  // namespace zarto::io::zrt::epub

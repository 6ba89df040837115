/*
 * Turns a book into a fixed-layout e-book: one XHTML file per page holding an SVG drawing, plus
 * the navigation and package documents. As the book is walked, writePage starts a detached SVG
 * tree, the part writers append to it through currentContainer_, and writePageEnd wraps it in
 * XHTML, registers it in the manifest, spine and page list, and stores it. writeBook has to come
 * first, because it builds the two document trees the pages add to, and writeBookEnd last, because
 * it completes and prints them. Fonts gather in usedFonts while text is styled and are loaded
 * through one cache, ebookFont. The concrete writers at the end choose the export settings and add
 * their own metadata and page sizing.
 */
#include "zarto/io/zrt/epub/AbsEPUB3Writer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "zarto/doc/core/geom/MatrixStack.h"
#include "zarto/doc/core/geom/RectDouble.h"
#include "zarto/doc/core/geom/Transform.h"
#include "zarto/doc/core/part/AbsToolkitImage.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/LinePart.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/PathBoundary.h"
#include "zarto/doc/core/part/PathSegment.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/part/SubPath.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/style/TextStyle.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/tree/Part.h"
#include "zarto/io/xml/AbsOutputStream.h"
#include "zarto/io/xml/ZrtNamespace.h"
#include "zarto/io/xml/ZrtXmlNameSpace_Tag.h"
#include "zarto/io/zrt/ZrtLimits.h"
#include "zarto/io/zrt/epub/ExportSpecsReader.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/central/AbsExtFont.h"
#include "zarto/sys/central/AbsFontManager.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/ExactType.h"
#include "zarto/sys/util/FileCalls.h"
#include "zarto/sys/util/LogEntry.h"
#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/Utf.h"
#include "zarto/sys/util/Util.h"

namespace zarto::io::zrt::epub {

using Tag = xml::ZrtXmlNameSpace_Tag;
using sys::util::NumberText;
using xml::ZrtNamespace;
using xml::ZrtXmlElement;

namespace {

// The identity of the tag's namespace, by prefix (the reader's tags are
// made apart from the constants).
bool inNamespace(const Tag& tag, const ZrtNamespace& ns) { return ns.samePrefixAs(tag.nameSpace()); }

std::string intText(int32_t v) { return NumberText::intText(v); }

// Carries its slash, so its length is also the number of characters ebookFont cuts off to get the
// bare file name.
constexpr std::string_view kFontFolder = "fonts/";

}  // namespace

// Takes target before source, while the base class takes source first, so the two are swapped in
// the base call. Both have the same type, so the compiler would not notice a mix-up. The export
// settings are not loaded here: the derived constructors do that, since the kind differs between
// them.
AbsEPUB3Writer::AbsEPUB3Writer(doc::core::CoreBook& book, sys::actions::PackageBuilder& builder, bool jpegImages,
                               float jpegQuality, const sys::util::FileDesc& target, const sys::util::FileDesc& source)
    : AbsZrtWriter(builder, source, target, jpegImages, jpegQuality), coreBook_(&book) {
    // With this off, setAttribute drops the program's own attributes, and the callers that test it
    // first skip making their texts.
    documentAttributesFlag = false;
    imagesFlag = true;
    keepPictureFiles();
}

AbsEPUB3Writer::~AbsEPUB3Writer() = default;

// Reads the settings from the package's current file. Scale, translation, precision, page size and
// the metadata texts all come from exportSpec_, so this has to run before writeBook; both derived
// constructors call it.
void AbsEPUB3Writer::loadExportSpec(int32_t kind) {
    ExportSpecsReader reader(*previousFile(), kind);
    exportSpec_ = reader.readFromFile();
}

// ---- the book ----

void AbsEPUB3Writer::writeBook(doc::core::CoreBook& book) {
    // The EPUB container format wants the mimetype entry first in the zip, so this stays ahead of
    // whatever else adds an entry.
    saveMimeType();
    // Both trees are built before the first page, because writePageEnd and writeImage add their
    // items to them while the walk goes on. initOpf also fixes the cover's id, which
    // addToManifestImage compares with later.
    initNav(book);
    initOpf(book);
    coreBook_ = &book;
    // Every page declares the fonts used so far; the book's own comes first,
    // so that the first page declares it too.
    if (const auto& style = book.textStyle()) {
        const std::string& font = style->fontName();
        if (!font.empty() && font != doc::core::TextStyle::FONT_NAME_UNSET) usedFonts().insert(font);
    }
}

void AbsEPUB3Writer::writeBookEnd(doc::core::CoreBook& book) {
    // The font items wait until here because usedFonts grows until the last page is drawn. The
    // order below matters too: manifest items before savePackageOPF prints the manifest, and the
    // contents and landmark entries before saveNav prints the navigation. An item added after its
    // document is printed would not reach the zip.
    if (embedFonts) addFontManifestItems();
    addNavManifestItem();
    saveBookMetaInf(book);
    writeNav();
    writeLandmarks();
    saveNav(book);
    savePackageOPF(book);
}

void AbsEPUB3Writer::saveMimeType() {
    // The mimetype entry must lie uncompressed in the zip, so that a reader finds its text as
    // plain bytes. The level is set back before the result is looked at, so a failure here does
    // not leave later entries uncompressed.
    setDeflateLevel(0);
    const bool added = addStoredEntry("mimetype", std::string(mimeType));
    setDeflateLevel(ebookDeflateLevel);
    if (!added) fail("E076", "EPUB3 Mime exception");
}

// Writes the container file by which a reading system finds the package document. The path given
// here has to match the entry name used in savePackageOPF.
void AbsEPUB3Writer::saveBookMetaInf(doc::core::CoreBook&) {
    xml::ZrtXmlDocument meta;
    auto root = std::make_unique<ZrtXmlElement>(Tag::containerContainer);
    root->nameSpaces.push_back(&ZrtNamespace::containerNamespace);
    root->setAttribute("version", "1.0", nullptr);
    ZrtXmlElement& rootfile = root->appendElement(Tag::containerRootfiles).appendElement(Tag::containerRootfile);
    rootfile.setAttribute("full-path", "package.opf", nullptr);
    rootfile.setAttribute("media-type", "application/oebps-package+xml", nullptr);
    meta.setRoot(std::move(root));
    if (!addEntry("META-INF/container.xml", meta.printed())) fail("E077", "EPUB3 meta exception");
}

// ---- pages ----

std::string AbsEPUB3Writer::pageFileNameAndExt(int64_t pageNumber) {
    // The sign is taken off first, so that the padding counts digits alone and the minus goes
    // before the zeros: 7 gives "page0007.xhtml", -5 gives "page-0005.xhtml", and 12345 keeps its
    // five digits. The zip entry, manifest id, spine reference and navigation links are all made
    // from this text.
    std::string digits = NumberText::intText(pageNumber < 0 ? -pageNumber : pageNumber);
    std::string name = "page";
    if (pageNumber < 0) name.push_back('-');
    if (digits.size() < 4) name.append(4 - digits.size(), '0');
    name += digits;
    name += ".xhtml";
    return name;
}

// The width in output units. A page width of 595.5 at a global scale of 1.5 gives 893.25, which
// pageWidthUnits cuts to 893.
double AbsEPUB3Writer::pageWidthMargined() const {
    return static_cast<double>(exportSpec_.globalScale) * exportSpec_.pageWidth;
}

double AbsEPUB3Writer::pageHeightMargined() const {
    return static_cast<double>(exportSpec_.globalScale) * exportSpec_.pageHeight;
}

int32_t AbsEPUB3Writer::pageWidthUnits() const { return sys::util::truncToInt32(pageWidthMargined()); }
int32_t AbsEPUB3Writer::pageHeightUnits() const { return sys::util::truncToInt32(pageHeightMargined()); }

// Starts the page's drawing as a tree of its own, not yet attached to a document. Its size and the
// book's text style are added in writePageEnd, once the parts are in place.
void AbsEPUB3Writer::writePage(doc::core::CorePage& page) {
    pageSvg_ = std::make_unique<ZrtXmlElement>(Tag::svgSvg);
    pageSvg_->nameSpaces.push_back(&ZrtNamespace::zartoNamespace);
    setAttribute(*pageSvg_, Tag::zartoType, "page");
    setAttribute(*pageSvg_, Tag::xmlId, page.uuid());
    // Starts the page without group offsets, so a group left open on the page before cannot shift
    // this one.
    offsets_.clear();

    // SVG paints in document order, so the page's rectangle has to be the first child to lie
    // behind the parts. Its line thickness of 0 keeps the black line colour from showing.
    ZrtXmlElement& background = pageSvg_->appendElement(Tag::svgRect);
    background.addPlainAttribute(Tag::svgX, "0");
    background.addPlainAttribute(Tag::svgY, "0");
    background.addPlainAttribute(Tag::svgWidth, sizeText(exportSpec_.pageWidth));
    background.addPlainAttribute(Tag::svgHeight, sizeText(exportSpec_.pageHeight));
    addGraphStyleAttributesToSVG(background, 0.0, doc::supp::ZrtColor(0, 0, 0, 255), page.fillColorPage(),
                                 page.opacityPage());
    // From here until writePageEnd, partElement answers an element; outside that span it answers
    // null and the part writers draw nothing.
    currentContainer_ = pageSvg_.get();
}

void AbsEPUB3Writer::writePageEnd(doc::core::CorePage& page) {
    if (!pageSvg_) return;  // a page end without its start
    // The page's own book is asked first, and the book of this writer stands in when the page has
    // none.
    doc::core::CoreBook* book = page.book() ? page.book() : coreBook_;
    // Page numbers count from 1 by position in the book: index 0 is page 1, "page0001.xhtml". A
    // page the book does not know has index -1 and so gets number 0.
    const int32_t index = book ? book->children().indexOf(&page) : -1;
    const int64_t number = static_cast<int64_t>(index) + 1;
    const std::string fileName = pageFileNameAndExt(number);

    auto html = std::make_unique<ZrtXmlElement>(Tag::xhtmlHtml);
    html->defaultNameSpace = &ZrtNamespace::xhtmlNamespace;
    html->nameSpaces.push_back(&ZrtNamespace::xhtmlNamespace);
    html->nameSpaces.push_back(&ZrtNamespace::epubNamespace);
    ZrtXmlElement& head = html->appendElement(Tag::xhtmlHead);
    head.appendElement(Tag::xhtmlTitle).setText(fileName);
    ZrtXmlElement& meta = head.appendElement(Tag::xhtmlMeta);
    // Runs after the page's parts were written, so the fonts they use are already in usedFonts and
    // are declared on this page.
    addFontFaceSVGDeclaration(head);
    ZrtXmlElement& body = html->appendElement(Tag::xhtmlBody);

    // The finished drawing leaves the member, and the pointers into it are cleared with it: the
    // tree is freed at the end of this method, and a part or canvas arriving later must not write
    // through a stale pointer.
    std::unique_ptr<ZrtXmlElement> pageSvg = std::move(pageSvg_);
    currentContainer_ = nullptr;
    frameEle_ = nullptr;
    cellEle_ = nullptr;
    textBoxEle_ = nullptr;
    auto outer = std::make_unique<ZrtXmlElement>(Tag::svgSvg);
    outer->defaultNameSpace = &ZrtNamespace::svgNamespace;
    outer->nameSpaces.push_back(&ZrtNamespace::svgNamespace);
    outer->nameSpaces.push_back(&ZrtNamespace::xmlNamespace);
    // Set on the page's svg, the book's text style is the default that text elements inherit.
    // Cell, paragraph and word styles further in override what they set themselves.
    if (book && book->textStyle()) addTextStyleAttributesToSVG(*book->textStyle(), *pageSvg);
    // Has to come before appendChild, since the move there leaves pageSvg empty.
    addMetaBookPageAttributes(meta, *outer, *pageSvg);
    outer->appendChild(std::move(pageSvg));
    body.appendChild(std::move(outer));
    ZrtXmlElement& marker = body.appendElement(Tag::xhtmlSpan);
    // The page marker's id is the file name without its six characters ".xhtml", for example
    // "page0001".
    marker.setAttribute("id", fileName.substr(0, fileName.size() - 6), nullptr);
    marker.setAttribute(Tag::epubType, "pagebreak");

    xml::ZrtXmlDocument document;
    document.setRoot(std::move(html));
    // The same number goes to the three lists and the same file name to the zip, which keeps
    // links, ids and entry in step.
    addManifestItem(page, number);
    addSpineItem(page, number);
    addPageListItem(page, number);
    savePageToZip(page, fileName, document);
}

// Writes one font-face rule for each used font that ebookFont can supply; a system face or one
// that could not be loaded gets no rule. The family name goes through underscored here and in
// addTextStyleAttributesToSVG, so a change to one spelling has to be made in both places, or the
// rule no longer meets the text.
void AbsEPUB3Writer::addFontFaceSVGDeclaration(ZrtXmlElement& head) {
    if (!embedFonts) return;
    ZrtXmlElement& style = head.appendElement(Tag::xhtmlStyle);
    std::string rules;
    for (const std::string& face : usedFonts()) {
        const EbookFont* font = ebookFont(face);
        if (font == nullptr) continue;
        rules += "@font-face {font-family:";
        rules += sys::util::Util::underscored(font->fontName);
        // Page files lie in "pages/", one folder below the root, so the path climbs once:
        // "../fonts/Abc.ttf".
        rules += ";src: url(../";
        rules += font->entry;
        rules += ");}\r\n";
    }
    style.setText(clean(rules));
}

// A page that cannot be stored is logged in two places and marks the save as failed; the walk
// itself goes on.
void AbsEPUB3Writer::savePageToZip(doc::core::CorePage&, const std::string& fileName,
                                   const xml::ZrtXmlDocument& document) {
    if (addEntry("pages/" + fileName, document.printed())) return;
    // The user's log has the line as it always had; the file log keeps it too.
    sys::util::AbsLogger::streamLogger().logln("Save page Exception!!");
    sys::util::AbsLogger::logUserAndFile(sys::util::LogEntry(std::nullopt, std::string("Save page Exception!!")));
    markFailed();
}

// ---- the attribute filter and number texts ----

void AbsEPUB3Writer::setAttribute(ZrtXmlElement& element, const Tag& tag, std::string_view value) {
    // Drops attributes of the program's own namespace and of the xml namespace, apart from those
    // named "type". So zarto:type stays in the e-book, while xml:id and zarto:rotation go.
    // Attributes added straight through addPlainAttribute or addAttribute do not pass this test.
    if (!documentAttributesFlag &&
        (inNamespace(tag, ZrtNamespace::zartoNamespace) || inNamespace(tag, ZrtNamespace::xmlNamespace)) &&
        tag.name() != "type")
        return;
    element.addAttribute(tag, value);
}

std::string AbsEPUB3Writer::doubleToString(double v, int32_t decimals) const {
    std::string text;
    appendScaled(text, v, decimals);
    return text;
}

// The single place where the global scale is applied to a drawing number. Callers pass unscaled
// values with offset and translation already added. Scaling a value beforehand would count the
// scale twice.
void AbsEPUB3Writer::appendScaled(std::string& out, double v, int32_t decimals) const {
    NumberText::appendFixed(out, v * static_cast<double>(exportSpec_.globalScale), decimals);
}

void AbsEPUB3Writer::putScaled(ZrtXmlElement& element, const Tag& tag, double v, int32_t decimals) {
    // scratch_ is shared with writeRotation and saves a new string for each number. Its content
    // lasts only until the next use, so a caller may not build a text in it across a call to this
    // method.
    scratch_.clear();
    appendScaled(scratch_, v, decimals);
    element.addPlainAttribute(tag, scratch_);
}

// The translation is added before the scaling: x 10 with a translation of 5 and a scale of 2 gives
// 30, not 25. Group offsets are not included; yText works the same way.
std::string AbsEPUB3Writer::xText(double x) const {
    return doubleToString(x + exportSpec_.translateX, exportSpec_.precision);
}

std::string AbsEPUB3Writer::yText(double y) const {
    return doubleToString(y + exportSpec_.translateY, exportSpec_.precision);
}

// An angle does not depend on the page's size, so it is printed without the global scale.
std::string AbsEPUB3Writer::angleText(double degrees) const {
    return NumberText::fixed(degrees, exportSpec_.precision);
}

std::string AbsEPUB3Writer::opacityText(double opacity) { return NumberText::shortest(opacity); }

std::string AbsEPUB3Writer::colorText(const std::optional<doc::supp::ZrtColor>& color) {
    // "null" is no SVG paint; no colour paints nothing.
    if (!color) return "none";
    return sys::util::Util::colorToHex(color);
}

// Builds the hex text in a small local buffer instead of a string, since shapes call it up to
// twice each. A missing colour becomes "none", as in colorText.
void AbsEPUB3Writer::putColor(ZrtXmlElement& element, const Tag& tag, const std::optional<doc::supp::ZrtColor>& color) {
    if (!color) {
        element.addPlainAttribute(tag, "none");
        return;
    }
    static constexpr char hex[] = "0123456789ABCDEF";
    const int32_t channels[] = {color->red(), color->green(), color->blue()};
    char text[7] = {'#'};
    // Each channel gives two hex digits, the high four bits first: 200 is 12 * 16 + 8, so it
    // prints as "C8".
    for (int i = 0; i < 3; ++i) {
        text[1 + 2 * i] = hex[(channels[i] >> 4) & 15];
        text[2 + 2 * i] = hex[channels[i] & 15];
    }
    element.addPlainAttribute(tag, std::string_view(text, 7));
}

// ---- shared drawing steps ----

void AbsEPUB3Writer::addGraphStyleAttributesToSVG(ZrtXmlElement& element, double lineThickness,
                                                  const std::optional<doc::supp::ZrtColor>& lineColor,
                                                  const std::optional<doc::supp::ZrtColor>& fillColor, double opacity) {
    // The line thickness has one decimal whatever the export precision is. The opacity goes to the
    // fill alone; the stroke gets none from here.
    putScaled(element, Tag::svgStrokeWidth, lineThickness, 1);
    putColor(element, Tag::svgStroke, lineColor);
    putColor(element, Tag::svgFill, fillColor);
    char text[NumberText::kShortestRoom];
    element.addPlainAttribute(Tag::svgFillOpacity, NumberText::shortestInto(opacity, text));
}

// Position and size are treated differently: x and y take the group offset and the translation,
// width and height only the scale. With x 10, w 40, a group offset of 5, a translation of 1 and a
// scale of 2, x becomes 32 and the width 80.
void AbsEPUB3Writer::writeBoundary(ZrtXmlElement& element, const doc::core::RectDouble& r) {
    const int32_t p = exportSpec_.precision;
    putScaled(element, Tag::svgX, r.x + offsetX() + exportSpec_.translateX, p);
    putScaled(element, Tag::svgWidth, r.w, p);
    putScaled(element, Tag::svgY, r.y + offsetY() + exportSpec_.translateY, p);
    putScaled(element, Tag::svgHeight, r.h, p);
}

void AbsEPUB3Writer::writeBoundaryAndRotation(const doc::core::Part& part, ZrtXmlElement& element) {
    writeBoundary(element, part.boundary().extent());
    // Offered to the filter, which drops it in an e-book: its text is not made then.
    if (documentAttributesFlag) setAttribute(element, Tag::zartoRotation, angleText(part.rotation()));
}

// Draws the frame without a transform of its own. writeCellSuper puts it inside a group that is
// already turned, so a rotation here would be applied twice.
ZrtXmlElement& AbsEPUB3Writer::addSvgRect(const doc::core::Part& part, ZrtXmlElement& parent,
                                          const std::optional<doc::supp::ZrtColor>& lineColor,
                                          const std::optional<doc::supp::ZrtColor>& fillColor, double lineThickness,
                                          double opacity) {
    ZrtXmlElement& rect = parent.appendElement(Tag::svgRect);
    writeBoundaryAndRotation(part, rect);
    addGraphStyleAttributesToSVG(rect, lineThickness, lineColor, fillColor, opacity);
    return rect;
}

// Writes just the properties the style sets. What is unset is left out, so that the element
// inherits it from the one around it: word from line, line from cell, cell from page. Writing the
// unset marker values would break that chain.
void AbsEPUB3Writer::addTextStyleAttributesToSVG(const doc::core::TextStyle& style, ZrtXmlElement& element) {
    if (style.fontSize() != doc::core::TextStyle::FONT_SIZE_UNSET) {
        const double reduced = style.fontSize() * doc::core::Transform::viewTransform().reduction;
        element.addPlainAttribute(Tag::svgFontSize, doubleToStringFontSize(reduced, 3));
    }
    const std::string& font = style.fontName();
    if (!font.empty() && font != doc::core::TextStyle::FONT_NAME_UNSET) {
        element.addAttribute(Tag::svgFontFamily, sys::util::Util::underscored(font));
        // This insertion is what gets a font declared and stored: addFontFaceSVGDeclaration,
        // addFontManifestItems and saveFontsToZipFile all go through usedFonts.
        usedFonts().insert(font);
    }
    if (style.fontColor()) element.addPlainAttribute(Tag::svgFill, colorText(style.fontColor()));
    const double spacing = style.charSpace();
    if (spacing != doc::core::TextStyle::CHAR_SPACE_UNSET && spacing != 0.0)
        element.addPlainAttribute(Tag::svgLetterSpacing, doubleToString(spacing, 3));
}

// Turns the element about the given middle, which is in page units with the group offset already
// added by the caller. The translation is added here, as it is for the shape's own coordinates;
// otherwise the shape would turn about a point beside itself. No transform is written for exactly
// 0 degrees.
void AbsEPUB3Writer::writeRotation(ZrtXmlElement& element, double degrees, double xMid, double yMid) {
    if (degrees == 0.0) return;
    // Numbers are appended through appendScaled and not putScaled, because putScaled clears
    // scratch_ and would lose the text begun here.
    scratch_.assign("rotate(");
    NumberText::appendFixed(scratch_, degrees, exportSpec_.precision);
    scratch_ += ',';
    appendScaled(scratch_, xMid + exportSpec_.translateX, exportSpec_.precision);
    scratch_ += ", ";
    appendScaled(scratch_, yMid + exportSpec_.translateY, exportSpec_.precision);
    scratch_ += ')';
    element.addPlainAttribute(Tag::svgTransform, scratch_);
}

// Answers a new child of the page's drawing, or null when no page is being written. The shape
// writers and writeCellSuper test for null first and then leave without touching the page state.
ZrtXmlElement* AbsEPUB3Writer::partElement(const Tag& tag) {
    if (currentContainer_ == nullptr) return nullptr;  // a part outside a page's walk
    return &currentContainer_->appendElement(tag);
}

// ---- shapes ----

void AbsEPUB3Writer::writeRectPart(doc::core::RectPart& part) {
    ZrtXmlElement* rect = partElement(Tag::svgRect);
    if (rect == nullptr) return;
    setAttribute(*rect, Tag::zartoType, "rect");
    setAttribute(*rect, Tag::xmlId, part.uuid());
    // The coordinates written below stay unturned; the transform alone does the turning.
    writeRotation(*rect, part.rotation(), part.xMid() + offsetX(), part.yMid() + offsetY());
    writeBoundaryAndRotation(part, *rect);
    addGraphStyleAttributesToSVG(*rect, part.lineThicknessPartInherited(), part.lineColorPartInherited(),
                                 part.fillColorPartInherited(), part.opacityPartInherited());
    frameEle_ = rect;
}

void AbsEPUB3Writer::writeEllipse(doc::core::EllipsePart& part) {
    ZrtXmlElement* ellipse = partElement(Tag::svgEllipse);
    if (ellipse == nullptr) return;
    setAttribute(*ellipse, Tag::zartoType, "ellipse");
    setAttribute(*ellipse, Tag::xmlId, part.uuid());
    const double mx = part.xMid();
    const double my = part.yMid();
    // An ellipse turns about its middle as it does on the page.
    writeRotation(*ellipse, part.rotation(), mx + offsetX(), my + offsetY());
    const int32_t p = exportSpec_.precision;
    putScaled(*ellipse, Tag::svgCx, mx + offsetX() + exportSpec_.translateX, p);
    putScaled(*ellipse, Tag::svgCy, my + offsetY() + exportSpec_.translateY, p);
    // The radius is the distance from the middle to the boundary's edge: a boundary from x 10 with
    // width 40 has its middle at 30 and a radius of 20. As a length it takes the scale, but
    // neither offset nor translation.
    putScaled(*ellipse, Tag::svgRx, mx - part.boundary().x(), p);
    putScaled(*ellipse, Tag::svgRy, my - part.boundary().y(), p);
    addGraphStyleAttributesToSVG(*ellipse, part.lineThicknessPartInherited(), part.lineColorPartInherited(),
                                 part.fillColorPartInherited(), part.opacityPartInherited());
    frameEle_ = ellipse;
}

void AbsEPUB3Writer::writeLine(doc::core::LinePart& part) {
    // The line runs from its first corner to its second, as it is stored.
    ZrtXmlElement* line = partElement(Tag::svgLine);
    if (line == nullptr) return;
    setAttribute(*line, Tag::zartoType, "line");
    setAttribute(*line, Tag::xmlId, part.uuid());
    const doc::core::Boundary& b = part.boundary();
    writeRotation(*line, part.rotation(), part.xMid() + offsetX(), part.yMid() + offsetY());
    const int32_t p = exportSpec_.precision;
    putScaled(*line, Tag::svgX1, b.x() + offsetX() + exportSpec_.translateX, p);
    putScaled(*line, Tag::svgY1, b.y() + offsetY() + exportSpec_.translateY, p);
    putScaled(*line, Tag::svgX2, b.x2() + offsetX() + exportSpec_.translateX, p);
    putScaled(*line, Tag::svgY2, b.y2() + offsetY() + exportSpec_.translateY, p);
    // A line has no area, so it gets stroke attributes only and does not go through
    // addGraphStyleAttributesToSVG.
    putScaled(*line, Tag::svgStrokeWidth, part.lineThicknessPartInherited(), 1);
    putColor(*line, Tag::svgStroke, part.lineColorPartInherited());
}

void AbsEPUB3Writer::writePath(doc::core::Path& path) {
    ZrtXmlElement* e = partElement(Tag::svgPath);
    if (e == nullptr) return;
    setAttribute(*e, Tag::xmlId, path.uuid());
    if (documentAttributesFlag) setAttribute(*e, Tag::zartoRotation, angleText(path.rotation()));
    addGraphStyleAttributesToSVG(*e, path.lineThicknessPartInherited(), path.lineColorPartInherited(),
                                 path.fillColorPartInherited(), path.opacityPartInherited());
    // The buffer is a member because the segments come back one by one through the write...Segment
    // methods, which append to it. It has to be emptied here, or this path would begin with the
    // commands of the one before.
    pathAttribString_.clear();
    const doc::core::PathBoundary& figures = path.pathBoundary();
    for (int32_t i = 0; i < figures.count(); ++i) {
        pathEle_ = e;
        const doc::core::SubPath& sub = figures.subPath(i);
        // writeZRT hands the segment back to this writer, which adds its command to
        // pathAttribString_. The figures follow one another in a single text, so one path element
        // holds them all.
        for (int32_t j = 0; j < sub.count(); ++j) sub.segment(j).writeZRT(*this);
    }
    e->addPlainAttribute(Tag::svgD, pathAttribString_);
    pathEle_ = nullptr;
}

// Appends a command letter and its coordinates, which must come as x, y pairs because the two axes
// take turns. With a group offset of 5, a translation of 1 and a scale of 2 on both axes, M at
// (10, 20) has the numbers 32 and 52. The points are absolute, so the letters must be the capital
// ones.
void AbsEPUB3Writer::addPathCommand(std::string_view letter, std::initializer_list<double> xy) {
    pathAttribString_ += letter;
    bool isX = true;
    for (double v : xy) {
        pathAttribString_ += ' ';
        appendScaled(pathAttribString_,
                     isX ? v + offsetX() + exportSpec_.translateX : v + offsetY() + exportSpec_.translateY,
                     exportSpec_.precision);
        isX = !isX;
    }
    pathAttribString_ += ' ';
}

void AbsEPUB3Writer::writeMoveSegment(doc::core::MoveSegment& s) { addPathCommand(Tag::svgM.name(), {s.x2(), s.y2()}); }

void AbsEPUB3Writer::writeLineSegment(doc::core::LineSegment& s) { addPathCommand(Tag::svgL.name(), {s.x2(), s.y2()}); }

// SVG wants the control point before the end point; the cubic command likewise takes its two
// control points first.
void AbsEPUB3Writer::writeQuadSegment(doc::core::QuadSegment& s) {
    addPathCommand(Tag::svgQ.name(), {s.control().x(), s.control().y(), s.end().x(), s.end().y()});
}

void AbsEPUB3Writer::writeCubicSegment(doc::core::CubicSegment& s) {
    addPathCommand(Tag::svgC.name(),
                   {s.control1().x(), s.control1().y(), s.control2().x(), s.control2().y(), s.end().x(), s.end().y()});
}

// Closing needs no coordinates, so the empty list leaves just the letter and the blank after it.
void AbsEPUB3Writer::writeCloseSegment(doc::core::CloseSegment&) { addPathCommand(Tag::svgZ.name(), {}); }

// ---- cells and their text ----

xml::ZrtXmlElement* AbsEPUB3Writer::writeCellSuper(doc::core::Cell& cell) {
    // The cell becomes a group holding its frame first and its text canvas later, so the text is
    // painted over the frame.
    ZrtXmlElement* g = partElement(Tag::svgG);
    if (g == nullptr) return nullptr;
    setAttribute(*g, Tag::zartoType, "cell");
    setAttribute(*g, Tag::xmlId, cell.uuid());
    // The group turns the frame and the text together about the cell's middle.
    writeRotation(*g, cell.rotation(), cell.xMid() + offsetX(), cell.yMid() + offsetY());
    const double thickness = cell.lineThicknessPartInherited();
    const std::optional<doc::supp::ZrtColor> lineColor = cell.lineColorPartInherited();
    const std::optional<doc::supp::ZrtColor> fillColor = cell.fillColorPartInherited();
    const double opacity = cell.opacityPartInherited();
    addSvgRect(cell, *g, lineColor, fillColor, thickness, opacity);
    // Set on the group, the value is inherited by the frame, which has no stroke opacity of its
    // own. A frame of thickness 0 is thus fully transparent as well as having no width.
    if (thickness == 0.0) g->addPlainAttribute(Tag::svgStrokeOpacity, "0");
    frameEle_ = g;
    return g;
}

void AbsEPUB3Writer::writeCell(doc::core::Cell& cell) {
    // Cleared before anything can return early. If this cell is not drawn, the canvas that follows
    // finds no cell and draws nothing, instead of landing in the cell before.
    cellEle_ = nullptr;
    textBoxEle_ = nullptr;
    ZrtXmlElement* g = writeCellSuper(cell);
    if (g == nullptr) return;
    cellEle_ = g;
    // Text colour is written as the group's fill. The frame is not recoloured by it, because its
    // rectangle carries a fill attribute of its own.
    if (const auto& style = cell.cellStyle()) addTextStyleAttributesToSVG(*style, *g);
    const doc::core::TextCanvas* canvas = cell.textCanvas();
    if (canvas == nullptr || canvas->bottomLine() == nullptr) return;
    // Only text that runs below the cell is cut to its inside.
    if (!(canvas->bottomLine()->boundary().y() - canvas->lineBase() > cell.boundary().h())) return;
    // The same text names the clip path and is referred to below, so both must come from
    // ebookName.
    const std::string id = ebookName(cell.uuid());
    ZrtXmlElement& clip = g->appendElement(Tag::svgDefs).appendElement(Tag::svgClipPath);
    clip.addAttribute(Tag::svgId, id);
    ZrtXmlElement& rect = clip.appendElement(Tag::svgRect);
    // The rectangle is given in unturned page coordinates. SVG applies a clip path in the
    // coordinate system of the element that refers to it, including that element's transform, so
    // the clip turns with the cell.
    const doc::core::RectDouble inner = cell.boundary().rectInnerFormNotStacked();
    const int32_t p = exportSpec_.precision;
    putScaled(rect, Tag::svgX, inner.x + offsetX() + exportSpec_.translateX, p);
    putScaled(rect, Tag::svgY, inner.y + offsetY() + exportSpec_.translateY, p);
    putScaled(rect, Tag::svgWidth, inner.w, p);
    putScaled(rect, Tag::svgHeight, inner.h, p);
    g->addAttribute(Tag::svgClipPathRef, "url(#" + id + ")");
}

void AbsEPUB3Writer::writeTextCanvas(doc::core::TextCanvas& canvas) {
    // A canvas whose cell was not drawn (outside a page) draws nothing.
    ZrtXmlElement* cellGroup = cellEle_;
    // The cell's group is taken once: a second canvas without a writeCell in between finds null
    // and draws nothing.
    cellEle_ = nullptr;
    textBoxEle_ = nullptr;
    if (cellGroup == nullptr || canvas.topLine() == nullptr) return;
    ZrtXmlElement& g = cellGroup->appendElement(Tag::svgG);
    setAttribute(g, Tag::zartoType, "text-canvas");
    const doc::core::Cell* owner = canvas.ownerCell();
    if (documentAttributesFlag && owner != nullptr && owner->hasName()) setAttribute(g, Tag::zartoName, owner->name());
    // Set just for the loop below. It is where writeLine appends, and a line written outside a
    // canvas finds it null and is skipped.
    textBoxEle_ = &g;
    // Only this canvas's lines: the walk stops at its bottom line, and never
    // goes further than its own count of lines.
    int32_t left = canvas.lines().count();
    for (doc::core::AbsLine* l = canvas.topLine()->nextLine(); l != nullptr && !l->isPad() && left-- > 0;
         l = l->nextLine())
        if (l->isVisibleLine()) writeLine(static_cast<doc::core::VisibleLine&>(*l));
    textBoxEle_ = nullptr;
}

void AbsEPUB3Writer::writeLine(doc::core::VisibleLine& line) {
    // Draws one text line as a group, with the paragraph's text style on the group and one text
    // element for each word.
    if (textBoxEle_ == nullptr) return;
    ZrtXmlElement& g = textBoxEle_->appendElement(Tag::svgG);
    setAttribute(g, Tag::zartoType, "line");
    if (const doc::core::ParagToken* parag = line.paragHolder())
        if (const auto& style = parag->textStyle()) addTextStyleAttributesToSVG(*style, g);
    // The two pads bound the line's tiles. The walk below starts behind the left one and stops at
    // the right one, so without both of them no words are drawn.
    const doc::core::LeftPad* left = line.leftPad();
    const doc::core::RightPad* right = line.rightPad();
    if (left == nullptr || right == nullptr) return;
    // The words' rectangles are in the line's frame: one matrix takes them
    // to the page (the page's frame, unturned: the cell's group turns them).
    doc::core::MatrixStack stack = line.stackPage();
    // Adds the step from the line's own frame to the stack, so that toPage accepts the tokens'
    // boundaries as they are.
    line.setTransformChild(stack);
    const doc::core::Matrix toPage = stack.current();
    // The baseline the window draws the words at: the ascent kept with the line's edges.
    const double ascent = line.ascentCached();
    const int32_t p = exportSpec_.precision;
    for (const doc::core::Tile* t = left->next().get(); t != nullptr && t != right; t = t->next().get()) {
        // Tiles that hold no text, such as other kinds of token, are passed over; the words after
        // them keep their place because each has its own position.
        if (!t->isToken() || !static_cast<const doc::core::AbsToken*>(t)->isTextToken()) continue;
        const auto& token = static_cast<const doc::core::VisibleToken&>(*t);
        const doc::core::Boundary& b = token.boundary();
        // SVG places text by its baseline, while a boundary gives the top. A word at y 4 in a line
        // with ascent 9 therefore goes to 13 before the matrix is applied. Unlike the shapes, no
        // offsetX or offsetY is added: the result is already in the page's frame, and the group's
        // origin would count twice.
        const doc::core::PointDouble at = toPage.apply(b.x(), b.y() + ascent);
        ZrtXmlElement& text = g.appendElement(Tag::svgText);
        putScaled(text, Tag::svgX, at.x() + exportSpec_.translateX, p);
        putScaled(text, Tag::svgY, at.y() + exportSpec_.translateY, p);
        if (const auto& style = token.textStyle()) addTextStyleAttributesToSVG(*style, text);
        // The word's characters, those below 32 as blanks, without a copy of
        // a run's text.
        wordText_.clear();
        // The buffer is reused from word to word. Control characters become blanks because XML 1.0
        // forbids nearly all of them, and one in a word would make the page unreadable.
        const auto put = [this](char32_t cp) { sys::util::Utf::appendUtf8(wordText_, cp < 32 ? U' ' : cp); };
        if (token.isAsciiToken())
            sys::util::Utf::forEachCodePoint(
                std::u16string_view(static_cast<const doc::core::AsciiToken&>(token).text()), put);
        else
            sys::util::Utf::forEachCodePoint(std::u16string_view(token.string()), put);
        text.setText(wordText_);
    }
}

// ---- images ----

void AbsEPUB3Writer::writeImage(doc::core::CoreImage& image) {
    if (currentContainer_ == nullptr) return;  // an image outside a page's walk
    doc::core::AbsToolkitImage* picture = image.image();
    // A part without pixels (its picture was missing or did not decode) has
    // nothing to show: a picture of no size is no PNG, and a reference to
    // an entry that is not there would fail the e-book.
    if (picture == nullptr || picture->width() <= 0 || picture->height() <= 0) {
        report("E046", "Save image exception");
        return;
    }
    // The id serves the clip path and the reference to it. It is the picture's own identifier,
    // reduced to characters that are fit for a name.
    const std::string id = ebookName(image.uuid());
    // addToManifestImage asks imageEntryName again, so drawing, zip entry and manifest item agree
    // on the name as long as all of them use that method.
    const std::string entry = imageEntryName(image);
    ZrtXmlElement& g = currentContainer_->appendElement(Tag::svgG);
    setAttribute(g, Tag::zartoType, "image");
    setAttribute(g, Tag::xmlId, image.uuid());
    const doc::core::Part* clip = image.clipPart();
    if (clip != nullptr) {
        ZrtXmlElement& clipPath = g.appendElement(Tag::svgDefs).appendElement(Tag::svgClipPath);
        clipPath.addAttribute(Tag::svgId, id);
        // The clipping part's boundary takes the same offset and translation as the image below,
        // which keeps the two aligned inside a group.
        writeBoundary(clipPath.appendElement(Tag::svgRect), clip->boundary().extent());
    }
    ZrtXmlElement& e = g.appendElement(Tag::svgImage);
    e.nameSpaces.push_back(&ZrtNamespace::xlinkNamespace);
    setAttribute(e, Tag::zartoType, "imageCanvas");
    // Without this SVG would keep the picture's proportions and leave margins; "none" stretches it
    // to the image's boundary.
    e.addPlainAttribute(Tag::svgPreserveAspectRatio, "none");
    if (clip != nullptr) e.addAttribute(Tag::svgClipPathRef, "url(#" + id + ")");
    // From a file in "pages/" the path has to climb once to reach the picture's folder.
    setAttribute(e, Tag::xlinkHref, "../" + entry);
    const doc::core::RectDouble r = image.boundary().extent();
    const int32_t p = exportSpec_.precision;
    putScaled(e, Tag::svgX, r.x + offsetX() + exportSpec_.translateX, p);
    putScaled(e, Tag::svgY, r.y + offsetY() + exportSpec_.translateY, p);
    putScaled(e, Tag::svgWidth, r.w, p);
    putScaled(e, Tag::svgHeight, r.h, p);
    // The store has to come before the manifest call, which asks imageWritten whether there is an
    // entry to list.
    saveImageToZip(*picture, entry, 1.0);
    addToManifestImage(image);
}

// ---- groups ----

void AbsEPUB3Writer::writeGroup(doc::core::RealGroup& group, std::string_view) {
    // The members' coordinates are relative to the group's origin.
    double ox = 0.0;
    double oy = 0.0;
    group.boundary().origin(ox, oy);
    // Stores the sum with the enclosing groups, so the top entry alone leads to the page: a group
    // at (10, 0) holding one at (5, 5) gives (15, 5) for the inner members. A group has no element
    // of its own here; its members go straight into the page's drawing.
    offsets_.emplace_back(offsetX() + ox, offsetY() + oy);
}

void AbsEPUB3Writer::endGroup() {
    // The test keeps an endGroup without its start from popping an empty list.
    if (!offsets_.empty()) offsets_.pop_back();
}

// ---- the package document ----

namespace {

ZrtXmlElement& opfElement(ZrtXmlElement& parent, std::string_view name) {
    return parent.appendElement(name, &ZrtNamespace::opfNamespace);
}

// The id is left out when empty. It is needed where something refers to the element, as the
// package's unique-identifier does to "pub-id".
ZrtXmlElement& dcElement(ZrtXmlElement& metadata, std::string_view name, std::string_view text,
                         std::string_view id = {}) {
    ZrtXmlElement& e = metadata.appendElement(name, &ZrtNamespace::dcNamespace);
    if (!id.empty()) e.setAttribute("id", id, nullptr);
    e.setText(text);
    return e;
}

// The EPUB 3 form of a metadata entry, with the value as text; namedMeta below writes the older
// form, with the value in an attribute.
ZrtXmlElement& meta(ZrtXmlElement& metadata, std::string_view property, std::string_view text) {
    ZrtXmlElement& e = opfElement(metadata, "meta");
    e.setAttribute("property", property, nullptr);
    e.setText(text);
    return e;
}

ZrtXmlElement& namedMeta(ZrtXmlElement& metadata, std::string_view name, std::string_view content) {
    ZrtXmlElement& e = opfElement(metadata, "meta");
    e.setAttribute("name", name, nullptr);
    e.setAttribute("content", content, nullptr);
    return e;
}

// Made without a namespace of its own, so the unprefixed name falls under the default namespace
// that initOpf declares on the package element.
ZrtXmlElement& manifestItem(ZrtXmlElement& manifest, std::string_view id, std::string_view href) {
    ZrtXmlElement& item = manifest.appendElement("item", nullptr);
    item.setAttribute("id", id, nullptr);
    item.setAttribute("href", href, nullptr);
    return item;
}

}  // namespace

// Makes an identifier fit for ids and file names: letters, digits, dot, underscore and hyphen
// stay, and any other character becomes one underscore. Continuation bytes of UTF-8 are skipped,
// so a two-byte character gives one underscore and not two: "a é" becomes "a__".
std::string AbsEPUB3Writer::ebookName(std::string_view identifier) {
    std::string out;
    out.reserve(identifier.size());
    for (char c : identifier) {
        const auto b = static_cast<unsigned char>(c);
        if ((b & 0xC0) == 0x80) continue;  // the rest of a character already replaced
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                          c == '_' || c == '-';
        out += kept ? c : '_';
    }
    return out;
}

// The empty text for no image is what initOpf writes as the cover when the first page has none.
std::string AbsEPUB3Writer::imageItemId(const doc::core::CoreImage* image) {
    return image ? ebookName(imageManifestID(image)) : std::string();
}

std::string AbsEPUB3Writer::imageEntryName(const doc::core::CoreImage& image) const {
    std::string name(doc::core::CoreImage::kFolder);
    name += '/';
    name += ebookName(image.uuid());
    // The ending follows the chosen picture format; addToManifestImage picks the media type by the
    // same flag, and the two must agree.
    name += jpegImages() ? ".jpg" : ".png";
    return name;
}

const doc::core::CoreImage* AbsEPUB3Writer::coverImage(const doc::core::CoreBook& book) {
    // The cover is the first image among the children of the first page's frame. The exact type
    // test passes over classes derived from CoreImage, and the null test in the loop keeps the
    // first match when more follow.
    if (book.pageCount() == 0) return nullptr;
    const doc::core::CoreImage* cover = nullptr;
    book.pageFrameAt(0).forEachChild([&cover](doc::core::DocComposite& part) {
        if (cover == nullptr && sys::util::isExactly<doc::core::CoreImage>(part))
            cover = static_cast<const doc::core::CoreImage*>(&part);
    });
    return cover;
}

void AbsEPUB3Writer::initOpf(doc::core::CoreBook& book) {
    const doc::core::ExportSpec& spec = exportSpec_;
    auto package = std::make_unique<ZrtXmlElement>("package", &ZrtNamespace::opfNamespace);
    package->defaultNameSpace = &ZrtNamespace::opfNamespace;
    package->nameSpaces.push_back(&ZrtNamespace::opfNamespace);
    package->setAttribute("version", "3.0", nullptr);
    package->setAttribute("prefix", "rendition: http://www.idpf.org/vocab/rendition/#", nullptr);
    package->setAttribute("unique-identifier", "pub-id", nullptr);
    // Pointers to the metadata, manifest and spine elements are kept for the rest of the save.
    // They point into the tree that opfDocument_ takes over at the end, so that tree must stay in
    // place until savePackageOPF has printed it.
    ZrtXmlElement& metadata = opfElement(*package, "metadata");
    metadata.nameSpaces.push_back(&ZrtNamespace::dcNamespace);
    dcElement(metadata, "title", spec.title);
    dcElement(metadata, "identifier", spec.identifier, "pub-id");
    dcElement(metadata, "identifier", spec.version, "version");
    dcElement(metadata, "creator", spec.creator, "creator");
    dcElement(metadata, "subject", spec.subject);
    dcElement(metadata, "language", spec.language);
    dcElement(metadata, "publisher", spec.publisher);
    dcElement(metadata, "format", "epub");
    dcElement(metadata, "rights", spec.rights);
    meta(metadata, "dcterms:modified", spec.modified);
    meta(metadata, "rendition:layout", "pre-paginated");
    // Decided before pages are written, since addToManifestImage needs the id to notice that the
    // cover's picture has been stored.
    coverId_ = imageItemId(coverImage(book));
    coverMeta_ = &namedMeta(metadata, "cover", coverId_);
    opfMetadata_ = &metadata;
    opfManifest_ = &opfElement(*package, "manifest");
    opfSpine_ = &opfElement(*package, "spine");
    opfDocument_.setRoot(std::move(package));
}

void AbsEPUB3Writer::addManifestItem(doc::core::CorePage&, int64_t pageNumber) {
    if (opfManifest_ == nullptr) return;
    const std::string file = pageFileNameAndExt(pageNumber);
    // The file name doubles as the item's id, and addSpineItem refers to the page by it; the two
    // have to be made from the same number.
    ZrtXmlElement& item = manifestItem(*opfManifest_, file, "pages/" + file);
    item.setAttribute("media-type", "application/xhtml+xml", nullptr);
    // EPUB 3 requires a page with embedded SVG to be declared this way.
    item.setAttribute("properties", "svg", nullptr);
}

void AbsEPUB3Writer::addSpineItem(doc::core::CorePage&, int64_t pageNumber) {
    if (opfSpine_ == nullptr) return;
    // The spine gives the reading order, so pages have to arrive here in the order of the book.
    ZrtXmlElement& ref = opfSpine_->appendElement("itemref", nullptr);
    ref.setAttribute("idref", pageFileNameAndExt(pageNumber), nullptr);
    // The first page, number 1, is a right-hand page.
    ref.setAttribute("properties", pageNumber % 2 != 0 ? "page-spread-right" : "page-spread-left", nullptr);
}

void AbsEPUB3Writer::addToManifestImage(const doc::core::CoreImage& image) {
    // Without a stored entry no item is listed, as the manifest may not name a file that is
    // absent.
    if (opfManifest_ == nullptr || !imageWritten()) return;
    const std::string id = imageItemId(&image);
    // Remembers that the cover has a real entry. If this is never reached, savePackageOPF empties
    // the cover reference.
    if (id == coverId_) coverStored_ = true;
    ZrtXmlElement& item = manifestItem(*opfManifest_, id, imageEntryName(image));
    item.setAttribute("media-type", jpegImages() ? "image/jpeg" : "image/png", nullptr);
}

void AbsEPUB3Writer::addFontManifestItems() {
    if (opfManifest_ == nullptr) return;
    // Holds views into the entries owned by fonts_, which stay in place while this method runs.
    std::set<std::string_view> files;
    for (const std::string& face : usedFonts()) {
        const EbookFont* font = ebookFont(face);
        // Two faces of one file share its entry and its item.
        if (font == nullptr || !files.insert(font->entry).second) continue;
        ZrtXmlElement& item = manifestItem(*opfManifest_, ebookName(face), font->entry);
        item.setAttribute("media-type", "application/font-ttf", nullptr);
    }
}

void AbsEPUB3Writer::addNavManifestItem() {
    if (opfManifest_ == nullptr) return;
    ZrtXmlElement& item = manifestItem(*opfManifest_, "toc", "nav.xhtml");
    // This property is how a reading system recognises the navigation document; the EPUB rules ask
    // for exactly one such item.
    item.setAttribute("properties", "nav", nullptr);
    item.setAttribute("media-type", "application/xhtml+xml", nullptr);
}

void AbsEPUB3Writer::savePackageOPF(doc::core::CoreBook&) {
    // A cover whose picture could not be stored names no item: it is none.
    if (coverMeta_ != nullptr && !coverStored_) coverMeta_->setAttribute("content", "", nullptr);
    if (opfDocument_.root() == nullptr || !addEntry("package.opf", opfDocument_.printed()))
        fail("E079", "EPUB3 opf exception");
}

// ---- fonts ----

const AbsEPUB3Writer::EbookFont* AbsEPUB3Writer::ebookFont(const std::string& face) {
    // The slot is made before the outcome is known and starts as null. The ways out that find no
    // usable font leave it so, which means the face is looked up and reported once, and later
    // calls answer null straight away.
    auto [at, added] = fonts_.try_emplace(face);
    if (!added) return at->second.get();
    const sys::central::AbsFontManager* manager =
        builder() && builder()->package() ? builder()->package()->fontManager() : nullptr;
    const sys::central::AbsExtFont* record = manager ? manager->getExtFont(face) : nullptr;
    if (record == nullptr) return nullptr;
    using sys::central::AbsExtFont;
    auto font = std::make_unique<EbookFont>();
    // The record's own name is preferred, and the face asked for is used when it has none.
    font->fontName = record->fontName.value_or(face);
    const std::string file = record->fileName.value_or("");
    const bool embedded = record->source == AbsExtFont::EMBEDDED_FONT;
    font->embedded = embedded;
    if (embedded) {
        // An embedded record's file name already includes the folder, as in "fonts/Abc.ttf". For
        // the other two kinds it is a bare name, and the folder is put in front below.
        font->entry = file;  // its entry in the package's file, "fonts/" and a name
    } else if (record->source == AbsExtFont::ZARTO_PACKAGED_FONT || record->source == AbsExtFont::USER_SUPPLIED_FONT) {
        font->entry = std::string(kFontFolder) + file;
    } else {
        return nullptr;  // a system face is not stored
    }
    // A second face of a file stored already shares its entry.
    for (const auto& [otherFace, other] : fonts_) {
        if (other && other->entry == font->entry) {
            at->second = std::move(font);
            return at->second.get();
        }
    }
    // The record's file name is outside input (an embedded font's comes
    // from the package's file): only "fonts/<name>" is ever written.
    const std::string_view name =
        std::string_view(font->entry).substr(std::min(font->entry.size(), kFontFolder.size()));
    // The entry must begin with the folder and the rest must pass isSafeFileName, or the font is
    // refused. The bound in the line above keeps substr from throwing on an entry shorter than
    // "fonts/", which then fails the prefix test here.
    bool had = font->entry.compare(0, kFontFolder.size(), kFontFolder) == 0 && isSafeFileName(name);
    if (had && embedded) {
        // Embedded bytes come from the font manager, which already holds them, and are copied. A
        // missing font and one larger than the limit are treated alike, as not available.
        const std::string* bytes = manager->embeddedFontBytes(font->entry);
        had = bytes != nullptr && bytes->size() <= ZrtLimits::fontBytes;
        if (had) font->bytes = *bytes;
    } else if (had) {
        // Packaged and user fonts are read from disk under the same size limit. A record without a
        // path asks for the empty path, and whatever status other than read comes back counts as
        // not available.
        had = sys::util::FileCalls::readFile(record->fullPath.value_or(""), ZrtLimits::fontBytes, font->bytes) ==
              sys::util::FileCalls::ReadStatus::read;
    }
    if (!had) {
        // Reported once; the face is then left out of every page and of the package.
        if (embedded)
            report("E040", "Save font to ZRT file exception");
        else
            report("E039", "Save ZRT file exception");
        return nullptr;
    }
    // The slot is filled after the bytes are in hand, so a cached font is one that could be
    // loaded.
    at->second = std::move(font);
    return at->second.get();
}

bool AbsEPUB3Writer::saveFontsToZipFile() {
    // With no zip open there is nothing to store; the answer then just repeats whether the save
    // has failed so far.
    if (!zipOpen()) return !failed();
    bool folderAdded = false;
    for (const std::string& face : usedFonts()) {
        // After a failure no further fonts are added, and the last line reports it.
        if (failed()) break;
        const EbookFont* font = ebookFont(face);
        if (font == nullptr || hasEntry(font->entry)) continue;
        // The folder only before a font: an empty one is no part of an e-book.
        if (!folderAdded && !addFolderEntry(std::string(kFontFolder))) {
            fail("E044", "Save fonts ZRT file exception");
            return false;
        }
        folderAdded = true;
        // The bytes are needed no more once the zip holds them.
        EbookFont& stored = *fonts_.find(face)->second;
        if (!addEntry(stored.entry, std::move(stored.bytes))) {
            if (stored.embedded)
                fail("E040", "Save font to ZRT file exception");
            else
                fail("E039", "Save ZRT file exception");
        }
    }
    return !failed();
}

// ---- the navigation document ----

void AbsEPUB3Writer::initNav(doc::core::CoreBook& book) {
    // Builds the navigation document with three lists, still empty: landmarks, contents and page
    // list. The pointers to them are kept, because page entries arrive during the walk and the
    // other two are filled in writeBookEnd.
    auto html = std::make_unique<ZrtXmlElement>(Tag::xhtmlHtml);
    html->defaultNameSpace = &ZrtNamespace::xhtmlNamespace;
    html->nameSpaces.push_back(&ZrtNamespace::xhtmlNamespace);
    html->nameSpaces.push_back(&ZrtNamespace::epubNamespace);
    html->setAttribute("lang", "en", &ZrtNamespace::xmlNamespace);
    ZrtXmlElement& head = html->appendElement(Tag::xhtmlHead);
    head.appendElement(Tag::xhtmlTitle).setText(book.name());
    head.appendElement(Tag::xhtmlMeta).setAttribute("charset", "utf-8", nullptr);
    ZrtXmlElement& body = html->appendElement(Tag::xhtmlBody);
    ZrtXmlElement& landmarks = body.appendElement("nav", &ZrtNamespace::xhtmlNamespace);
    landmarks.setAttribute(Tag::epubType, "landmarks");
    navLandOl_ = &landmarks.appendElement("ol", &ZrtNamespace::xhtmlNamespace);
    // Adds a nav of the given type and answers its list. The type also serves as the nav's id.
    const auto list = [&body](std::string_view type) {
        ZrtXmlElement& nav = body.appendElement("nav", &ZrtNamespace::xhtmlNamespace);
        nav.setAttribute(Tag::epubType, type);
        nav.setAttribute("id", type, nullptr);
        ZrtXmlElement& ol = nav.appendElement("ol", &ZrtNamespace::xhtmlNamespace);
        ol.setAttribute(Tag::epubType, "list");
        return &ol;
    };
    navToc_ = list("toc");
    navPageList_ = list("page-list");
    navDocument_.setRoot(std::move(html));
}

namespace {

// An li holding an a that links to the page file.
ZrtXmlElement& navEntry(ZrtXmlElement& ol, int64_t pageNumber, std::string_view text) {
    // The link is relative to nav.xhtml, which lies at the root of the zip, so it needs no "../"
    // as the page files do.
    ZrtXmlElement& a =
        ol.appendElement("li", &ZrtNamespace::xhtmlNamespace).appendElement("a", &ZrtNamespace::xhtmlNamespace);
    a.setAttribute("href", "pages/" + AbsEPUB3Writer::pageFileNameAndExt(pageNumber), nullptr);
    a.setText(text);
    return a;
}

}  // namespace

void AbsEPUB3Writer::addPageListItem(doc::core::CorePage&, int64_t pageNumber) {
    // The link goes by position in the book, while the visible text is the printed number, which
    // can differ from it.
    if (navPageList_ != nullptr) navEntry(*navPageList_, pageNumber, printedPageNumber(pageNumber));
}

bool AbsEPUB3Writer::inBook(int64_t pageNumber) const {
    // Contents and landmark items come from the export settings and may name a page the book does
    // not have. Those are left out, since their link would lead to no file. Without a book the
    // count is 0 and no page passes.
    return pageNumber >= 1 && pageNumber <= (coreBook_ ? coreBook_->pageCount() : 0);
}

void AbsEPUB3Writer::addTocItem(int32_t pageNumber, const std::string& text) {
    if (navToc_ != nullptr && inBook(pageNumber)) navEntry(*navToc_, pageNumber, text);
}

void AbsEPUB3Writer::addLandmarksItem(int32_t pageNumber, const std::string& type, const std::string& text) {
    // Items for pages outside the book are dropped here as in addTocItem.
    if (navLandOl_ == nullptr || !inBook(pageNumber)) return;
    ZrtXmlElement& a = navEntry(*navLandOl_, pageNumber, text);
    // Set after the text, printed after href all the same: attributes print in the order set.
    a.setAttribute(Tag::epubType, type);
}

void AbsEPUB3Writer::writeNav() {
    for (const doc::core::TocPageItem& item : exportSpec_.tocItems) addTocItem(item.pageNumber, item.text);
}

void AbsEPUB3Writer::writeLandmarks() {
    for (const doc::core::LandmarksPageItem& item : exportSpec_.landmarkItems)
        addLandmarksItem(item.pageNumber, item.type, item.text);
}

// Turns a position into the number a reader sees: cover pages give "c", then roman numerals, then
// arabic ones. With prePageOne 3 and pageOne 7, page 2 gives "c", page 3 "i", page 6 "iv", page 7
// "1" and page 10 "4".
std::string AbsEPUB3Writer::printedPageNumber(int64_t pageNumber) const {
    const int64_t prePageOne = exportSpec_.prePageOne;
    const int64_t pageOne = exportSpec_.pageOne;
    if (pageNumber < prePageOne) return "c";
    if (pageNumber < pageOne) return IntegerToRomanNumeral(pageNumber - prePageOne + 1);
    return NumberText::intText(pageNumber - pageOne + 1);
}

std::string AbsEPUB3Writer::IntegerToRomanNumeral(int64_t n) {
    // Roman numerals are built for 1 to 3999; a number outside that range gives this text, which
    // then appears as the label.
    if (n < 1 || n > 3999) return "Invalid Roman Number Value";
    static constexpr std::pair<int64_t, std::string_view> numerals[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    std::string text;
    // Takes the largest value that still fits, as often as it fits. The table has to stay in
    // falling order with the pairs such as 900 and 4 included: 1994 gives m, then cm leaves 94, xc
    // leaves 4, and iv ends it as "mcmxciv".
    for (const auto& [value, letters] : numerals) {
        for (; n >= value; n -= value) text += letters;
    }
    return text;
}

void AbsEPUB3Writer::saveNav(doc::core::CoreBook&) {
    // The name must match the item made in addNavManifestItem.
    if (navDocument_.root() == nullptr || !addEntry("nav.xhtml", navDocument_.printed()))
        fail("E078", "EPUB3 nav exception");
}

// ---- the flavours ----

EPUB3Writer::EPUB3Writer(doc::core::CoreBook& book, sys::actions::PackageBuilder& builder, bool jpegImages,
                         float jpegQuality, const sys::util::FileDesc& target, const sys::util::FileDesc& source)
    : AbsEPUB3Writer(book, builder, jpegImages, jpegQuality, target, source) {
    // Done in the constructor, so the settings are in place before the walk begins; the kind
    // selects which settings are read.
    loadExportSpec(ExportSpecsReader::kEpub3);
}

void EPUB3Writer::initOpf(doc::core::CoreBook& book) {
    // The base call has to come first: it creates the metadata element that opfMetadataEle
    // answers.
    AbsEPUB3Writer::initOpf(book);
    meta(*opfMetadataEle(), "rendition:orientation", "portrait");
}

void EPUB3Writer::addMetaBookPageAttributes(ZrtXmlElement& meta, ZrtXmlElement& outerSvg, ZrtXmlElement& pageSvg) {
    // The viewport and the viewBox use the same truncated size, so one unit of the drawing is one
    // unit of the page. The outer svg then fills the window at 100%, and "xMidYMid meet" centres
    // the page and keeps its proportions.
    const std::string w = intText(pageWidthUnits());
    const std::string h = intText(pageHeightUnits());
    meta.setAttribute("name", "viewport", nullptr);
    meta.setAttribute("content", "width=" + w + ", height=" + h, nullptr);
    outerSvg.addPlainAttribute(Tag::svgViewBox, "0 0 " + w + " " + h);
    outerSvg.addPlainAttribute(Tag::svgPreserveAspectRatio, "xMidYMid meet");
    outerSvg.addPlainAttribute(Tag::svgWidth, "100%");
    outerSvg.addPlainAttribute(Tag::svgHeight, "100%");
    pageSvg.addPlainAttribute(Tag::svgX, "0");
    pageSvg.addPlainAttribute(Tag::svgY, "0");
    pageSvg.addPlainAttribute(Tag::svgWidth, w);
    pageSvg.addPlainAttribute(Tag::svgHeight, h);
}

MobiWriter::MobiWriter(doc::core::CoreBook& book, sys::actions::PackageBuilder& builder, bool jpegImages,
                       float jpegQuality, const sys::util::FileDesc& target, const sys::util::FileDesc& source)
    : AbsEPUB3Writer(book, builder, jpegImages, jpegQuality, target, source) {
    loadExportSpec(ExportSpecsReader::kKf8);
}

void MobiWriter::initOpf(doc::core::CoreBook& book) {
    // Comes first here too, for the same reason as in EPUB3Writer: without it there is no metadata
    // element to add to.
    AbsEPUB3Writer::initOpf(book);
    ZrtXmlElement& metadata = *opfMetadataEle();
    meta(metadata, "rendition:orientation", "auto");
    meta(metadata, "rendition:spread", "auto");
    namedMeta(metadata, "fixed-layout", "true");
    // The truncated output size as one text, for example "1190x1684", equal to the width and
    // height given to the page drawings.
    namedMeta(metadata, "original-resolution", intText(pageWidthUnits()) + "x" + intText(pageHeightUnits()));
    namedMeta(metadata, "RegionMagnification", "true");
}

void MobiWriter::addMetaBookPageAttributes(ZrtXmlElement& meta, ZrtXmlElement& outerSvg, ZrtXmlElement& pageSvg) {
    const std::string w = intText(pageWidthUnits());
    const std::string h = intText(pageHeightUnits());
    meta.setAttribute("name", "viewport", nullptr);
    // Unlike EPUB3Writer, the viewport follows the device, and the page's size is given in fixed
    // units on the outer svg instead of 100%.
    meta.setAttribute("content", "width=device-width, height=device-height, initial-scale=1.0", nullptr);
    // The attributes are set by plain name with no namespace, where EPUB3Writer uses tags. The
    // viewBox again has the size of the inner drawing, so its coordinates pass through unchanged.
    outerSvg.setAttribute("viewBox", "0 0 " + w + " " + h, nullptr);
    outerSvg.setAttribute("preserveAspectRatio", "xMidYMid meet", nullptr);
    outerSvg.setAttribute("width", w, nullptr);
    outerSvg.setAttribute("height", h, nullptr);
    pageSvg.setAttribute("x", "0", nullptr);
    pageSvg.setAttribute("y", "0", nullptr);
    pageSvg.setAttribute("width", w, nullptr);
    pageSvg.setAttribute("height", h, nullptr);
}

}  // namespace zarto::io::zrt::epub

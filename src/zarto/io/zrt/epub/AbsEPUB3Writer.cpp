#include "zarto/io/zrt/epub/AbsEPUB3Writer.h"

#include <fcntl.h>

#include <cmath>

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
#include "zarto/io/zrt/epub/ExportSpecsReader.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/central/AbsExtFont.h"
#include "zarto/sys/central/AbsFontManager.h"
#include "zarto/sys/util/AbsLogger.h"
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

}  // namespace

AbsEPUB3Writer::AbsEPUB3Writer(doc::core::CoreBook& book, sys::actions::PackageBuilder& builder, bool jpegImages,
                               float jpegQuality, const sys::util::FileDesc& target, const sys::util::FileDesc& source)
    : AbsZrtWriter(builder, source, target, jpegImages, jpegQuality), coreBook_(&book) {
    documentAttributesFlag = false;
    imagesFlag = true;
}

AbsEPUB3Writer::~AbsEPUB3Writer() = default;

void AbsEPUB3Writer::loadExportSpec(int32_t kind) {
    ExportSpecsReader reader(*previousFile(), kind);
    exportSpec_ = reader.readFromFile();
}

// ---- the book ----

void AbsEPUB3Writer::writeBook(doc::core::CoreBook& book) {
    saveMimeType();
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
    if (embedFonts) addFontManifestItems();
    addNavManifestItem();
    saveBookMetaInf(book);
    writeNav();
    writeLandmarks();
    saveNav(book);
    savePackageOPF(book);
}

void AbsEPUB3Writer::saveMimeType() {
    setDeflateLevel(0);
    const bool added = addStoredEntry("mimetype", std::string(mimeType));
    setDeflateLevel(ebookDeflateLevel);
    if (!added) fail("E076", "EPUB3 Mime exception");
}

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
    std::string digits = NumberText::intText(pageNumber < 0 ? -pageNumber : pageNumber);
    std::string name = "page";
    if (pageNumber < 0) name.push_back('-');
    if (digits.size() < 4) name.append(4 - digits.size(), '0');
    name += digits;
    name += ".xhtml";
    return name;
}

double AbsEPUB3Writer::pageWidthMargined() const {
    return static_cast<double>(exportSpec_.globalScale) * exportSpec_.pageWidth;
}

double AbsEPUB3Writer::pageHeightMargined() const {
    return static_cast<double>(exportSpec_.globalScale) * exportSpec_.pageHeight;
}

int32_t AbsEPUB3Writer::pageWidthUnits() const { return sys::util::truncToInt32(pageWidthMargined()); }
int32_t AbsEPUB3Writer::pageHeightUnits() const { return sys::util::truncToInt32(pageHeightMargined()); }

void AbsEPUB3Writer::writePage(doc::core::CorePage& page) {
    pageSvg_ = std::make_unique<ZrtXmlElement>(Tag::svgSvg);
    pageSvg_->nameSpaces.push_back(&ZrtNamespace::zartoNamespace);
    setAttribute(*pageSvg_, Tag::zartoType, "page");
    setAttribute(*pageSvg_, Tag::xmlId, page.uuid());
    offsets_.clear();

    ZrtXmlElement& background = pageSvg_->appendElement(Tag::svgRect);
    background.addPlainAttribute(Tag::svgX, "0");
    background.addPlainAttribute(Tag::svgY, "0");
    background.addPlainAttribute(Tag::svgWidth, sizeText(exportSpec_.pageWidth));
    background.addPlainAttribute(Tag::svgHeight, sizeText(exportSpec_.pageHeight));
    addGraphStyleAttributesToSVG(background, 0.0, doc::supp::ZrtColor(0, 0, 0, 255), page.fillColorPage(),
                                 page.opacityPage());
    currentContainer_ = pageSvg_.get();
}

void AbsEPUB3Writer::writePageEnd(doc::core::CorePage& page) {
    if (!pageSvg_) return;  // a page end without its start
    doc::core::CoreBook* book = page.book() ? page.book() : coreBook_;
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
    addFontFaceSVGDeclaration(head);
    ZrtXmlElement& body = html->appendElement(Tag::xhtmlBody);

    std::unique_ptr<ZrtXmlElement> pageSvg = std::move(pageSvg_);
    currentContainer_ = nullptr;
    frameEle_ = nullptr;
    cellEle_ = nullptr;
    textBoxEle_ = nullptr;
    auto outer = std::make_unique<ZrtXmlElement>(Tag::svgSvg);
    outer->defaultNameSpace = &ZrtNamespace::svgNamespace;
    outer->nameSpaces.push_back(&ZrtNamespace::svgNamespace);
    outer->nameSpaces.push_back(&ZrtNamespace::xmlNamespace);
    if (book && book->textStyle()) addTextStyleAttributesToSVG(*book->textStyle(), *pageSvg);
    addMetaBookPageAttributes(meta, *outer, *pageSvg);
    outer->appendChild(std::move(pageSvg));
    body.appendChild(std::move(outer));
    ZrtXmlElement& marker = body.appendElement(Tag::xhtmlSpan);
    marker.setAttribute("id", fileName.substr(0, fileName.size() - 6), nullptr);
    marker.setAttribute(Tag::epubType, "pagebreak");

    xml::ZrtXmlDocument document;
    document.setRoot(std::move(html));
    addManifestItem(page);
    addSpineItem(page);
    addPageListItem(page);
    savePageToZip(page, fileName, document);
}

void AbsEPUB3Writer::addFontFaceSVGDeclaration(ZrtXmlElement& head) {
    if (!embedFonts) return;
    ZrtXmlElement& style = head.appendElement(Tag::xhtmlStyle);
    std::string rules;
    const sys::central::AbsFontManager* fonts =
        builder() && builder()->package() ? builder()->package()->fontManager() : nullptr;
    for (const std::string& face : usedFonts()) {
        const sys::central::AbsExtFont* font = fonts ? fonts->getExtFont(face) : nullptr;
        if (font == nullptr || !fontFileAtHand(*fonts, *font)) continue;
        const std::string file = font->fileName.value_or("");
        const bool embedded = font->source == sys::central::AbsExtFont::EMBEDDED_FONT;
        rules += "@font-face {font-family:";
        rules += sys::util::Util::underscored(font->fontName.value_or(face));
        rules += ";src: url(../";
        rules += embedded ? file : "fonts/" + file;
        rules += ");}\r\n";
    }
    style.setText(clean(rules));
}

bool AbsEPUB3Writer::fontFileAtHand(const sys::central::AbsFontManager& fonts, const sys::central::AbsExtFont& font) {
    using sys::central::AbsExtFont;
    const std::string file = font.fileName.value_or("");
    const bool embedded = font.source == AbsExtFont::EMBEDDED_FONT;
    const std::string entry = embedded ? file : "fonts/" + file;
    if (auto known = fontFilesAtHand_.find(entry); known != fontFilesAtHand_.end()) return known->second;
    bool atHand = false;
    if (embedded) {
        atHand = file.starts_with("fonts/") && isSafeFileName(std::string_view(file).substr(6)) &&
                 fonts.embeddedFontBytes(file) != nullptr;
    } else if (font.source == AbsExtFont::ZARTO_PACKAGED_FONT || font.source == AbsExtFont::USER_SUPPLIED_FONT) {
        if (isSafeFileName(file)) {
            sys::util::FileCalls& calls = sys::util::FileCalls::current();
            const int fd = calls.open(font.fullPath.value_or("").c_str(), O_RDONLY | O_CLOEXEC, 0);
            atHand = fd >= 0;
            if (atHand) calls.close(fd);
        }
    }
    fontFilesAtHand_.emplace(entry, atHand);
    return atHand;
}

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

void AbsEPUB3Writer::appendScaled(std::string& out, double v, int32_t decimals) const {
    NumberText::appendFixed(out, v * static_cast<double>(exportSpec_.globalScale), decimals);
}

void AbsEPUB3Writer::putScaled(ZrtXmlElement& element, const Tag& tag, double v, int32_t decimals) {
    scratch_.clear();
    appendScaled(scratch_, v, decimals);
    element.addPlainAttribute(tag, scratch_);
}

std::string AbsEPUB3Writer::xText(double x) const {
    return doubleToString(x + exportSpec_.translateX, exportSpec_.precision);
}

std::string AbsEPUB3Writer::yText(double y) const {
    return doubleToString(y + exportSpec_.translateY, exportSpec_.precision);
}

std::string AbsEPUB3Writer::angleText(double degrees) const {
    return NumberText::fixed(degrees, exportSpec_.precision);
}

std::string AbsEPUB3Writer::opacityText(double opacity) { return NumberText::shortest(opacity); }

std::string AbsEPUB3Writer::colorText(const std::optional<doc::supp::ZrtColor>& color) {
    // "null" is no SVG paint; no colour paints nothing.
    if (!color) return "none";
    return sys::util::Util::colorToHex(color);
}

void AbsEPUB3Writer::putColor(ZrtXmlElement& element, const Tag& tag, const std::optional<doc::supp::ZrtColor>& color) {
    if (!color) {
        element.addPlainAttribute(tag, "none");
        return;
    }
    static constexpr char hex[] = "0123456789ABCDEF";
    const int32_t channels[] = {color->red(), color->green(), color->blue()};
    char text[7] = {'#'};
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
    putScaled(element, Tag::svgStrokeWidth, lineThickness, 1);
    putColor(element, Tag::svgStroke, lineColor);
    putColor(element, Tag::svgFill, fillColor);
    char text[NumberText::kShortestRoom];
    element.addPlainAttribute(Tag::svgFillOpacity, NumberText::shortestInto(opacity, text));
}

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

ZrtXmlElement& AbsEPUB3Writer::addSvgRect(const doc::core::Part& part, ZrtXmlElement& parent,
                                          const std::optional<doc::supp::ZrtColor>& lineColor,
                                          const std::optional<doc::supp::ZrtColor>& fillColor, double lineThickness,
                                          double opacity) {
    ZrtXmlElement& rect = parent.appendElement(Tag::svgRect);
    writeBoundaryAndRotation(part, rect);
    addGraphStyleAttributesToSVG(rect, lineThickness, lineColor, fillColor, opacity);
    return rect;
}

void AbsEPUB3Writer::addTextStyleAttributesToSVG(const doc::core::TextStyle& style, ZrtXmlElement& element) {
    if (style.fontSize() != doc::core::TextStyle::FONT_SIZE_UNSET) {
        const double reduced = style.fontSize() * doc::core::Transform::viewTransform().reduction;
        element.addPlainAttribute(Tag::svgFontSize, doubleToStringFontSize(reduced, 3));
    }
    const std::string& font = style.fontName();
    if (!font.empty() && font != doc::core::TextStyle::FONT_NAME_UNSET) {
        element.addAttribute(Tag::svgFontFamily, sys::util::Util::underscored(font));
        usedFonts().insert(font);
    }
    if (style.fontColor()) element.addPlainAttribute(Tag::svgFill, colorText(style.fontColor()));
    const double spacing = style.charSpace();
    if (spacing != doc::core::TextStyle::CHAR_SPACE_UNSET && spacing != 0.0)
        element.addPlainAttribute(Tag::svgLetterSpacing, doubleToString(spacing, 3));
}

void AbsEPUB3Writer::writeRotation(ZrtXmlElement& element, double degrees, double xMid, double yMid) {
    if (degrees == 0.0) return;
    scratch_.assign("rotate(");
    NumberText::appendFixed(scratch_, degrees, exportSpec_.precision);
    scratch_ += ',';
    appendScaled(scratch_, xMid + exportSpec_.translateX, exportSpec_.precision);
    scratch_ += ", ";
    appendScaled(scratch_, yMid + exportSpec_.translateY, exportSpec_.precision);
    scratch_ += ')';
    element.addPlainAttribute(Tag::svgTransform, scratch_);
}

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
    pathAttribString_.clear();
    const doc::core::PathBoundary& figures = path.pathBoundary();
    for (int32_t i = 0; i < figures.count(); ++i) {
        pathEle_ = e;
        const doc::core::SubPath& sub = figures.subPath(i);
        for (int32_t j = 0; j < sub.count(); ++j) sub.segment(j).writeZRT(*this);
    }
    e->addPlainAttribute(Tag::svgD, pathAttribString_);
    pathEle_ = nullptr;
}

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

void AbsEPUB3Writer::writeQuadSegment(doc::core::QuadSegment& s) {
    addPathCommand(Tag::svgQ.name(), {s.control().x(), s.control().y(), s.end().x(), s.end().y()});
}

void AbsEPUB3Writer::writeCubicSegment(doc::core::CubicSegment& s) {
    addPathCommand(Tag::svgC.name(),
                   {s.control1().x(), s.control1().y(), s.control2().x(), s.control2().y(), s.end().x(), s.end().y()});
}

void AbsEPUB3Writer::writeCloseSegment(doc::core::CloseSegment&) { addPathCommand(Tag::svgZ.name(), {}); }

// ---- cells and their text ----

xml::ZrtXmlElement* AbsEPUB3Writer::writeCellSuper(doc::core::Cell& cell) {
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
    if (thickness == 0.0) g->addPlainAttribute(Tag::svgStrokeOpacity, "0");
    frameEle_ = g;
    return g;
}

void AbsEPUB3Writer::writeCell(doc::core::Cell& cell) {
    cellEle_ = nullptr;
    textBoxEle_ = nullptr;
    ZrtXmlElement* g = writeCellSuper(cell);
    if (g == nullptr) return;
    cellEle_ = g;
    if (const auto& style = cell.cellStyle()) addTextStyleAttributesToSVG(*style, *g);
    const doc::core::TextCanvas* canvas = cell.textCanvas();
    if (canvas == nullptr || canvas->bottomLine() == nullptr) return;
    // Only text that runs below the cell is cut to its inside.
    if (!(canvas->bottomLine()->boundary().y() > cell.boundary().h())) return;
    const std::string id = ebookId(cell.uuid());
    ZrtXmlElement& clip = g->appendElement(Tag::svgDefs).appendElement(Tag::svgClipPath);
    clip.addAttribute(Tag::svgId, id);
    ZrtXmlElement& rect = clip.appendElement(Tag::svgRect);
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
    cellEle_ = nullptr;
    textBoxEle_ = nullptr;
    if (cellGroup == nullptr || canvas.topLine() == nullptr) return;
    ZrtXmlElement& g = cellGroup->appendElement(Tag::svgG);
    setAttribute(g, Tag::zartoType, "text-canvas");
    const doc::core::Cell* owner = canvas.ownerCell();
    if (documentAttributesFlag && owner != nullptr && owner->hasName()) setAttribute(g, Tag::zartoName, owner->name());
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
    if (textBoxEle_ == nullptr) return;
    ZrtXmlElement& g = textBoxEle_->appendElement(Tag::svgG);
    setAttribute(g, Tag::zartoType, "line");
    if (const doc::core::ParagToken* parag = line.paragHolder())
        if (const auto& style = parag->textStyle()) addTextStyleAttributesToSVG(*style, g);
    const doc::core::LeftPad* left = line.leftPad();
    const doc::core::RightPad* right = line.rightPad();
    if (left == nullptr || right == nullptr) return;
    // The words' rectangles are in the line's frame: one matrix takes them
    // to the page (the page's frame, unturned: the cell's group turns them).
    doc::core::MatrixStack stack = line.stackPage();
    line.setTransformChild(stack);
    const doc::core::Matrix toPage = stack.current();
    const double ascent = line.maxChildrenAscentDyna();
    const int32_t p = exportSpec_.precision;
    for (const doc::core::Tile* t = left->next().get(); t != nullptr && t != right; t = t->next().get()) {
        if (!t->isToken() || !static_cast<const doc::core::AbsToken*>(t)->isTextToken()) continue;
        const auto& token = static_cast<const doc::core::VisibleToken&>(*t);
        const doc::core::Boundary& b = token.boundary();
        const doc::core::PointDouble at = toPage.apply(b.x(), b.y() + ascent);
        ZrtXmlElement& text = g.appendElement(Tag::svgText);
        putScaled(text, Tag::svgX, at.x() + exportSpec_.translateX, p);
        putScaled(text, Tag::svgY, at.y() + exportSpec_.translateY, p);
        if (const auto& style = token.textStyle()) addTextStyleAttributesToSVG(*style, text);
        // The word's characters, those below 32 as blanks, without a copy of
        // a run's text.
        wordText_.clear();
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

std::string AbsEPUB3Writer::ebookId(std::string_view identifier) {
    std::string id(identifier);
    for (char& c : id) {
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                          c == '_' || c == '-';
        if (!kept) c = '_';
    }
    return id;
}

std::string AbsEPUB3Writer::imageEntryName(const doc::core::CoreImage& image) {
    return std::string(doc::core::CoreImage::kFolder) + "/" + ebookId(image.uuid()) + ".png";
}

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
    const std::string id = ebookId(image.uuid());
    const std::string entry = imageEntryName(image);
    ZrtXmlElement& g = currentContainer_->appendElement(Tag::svgG);
    setAttribute(g, Tag::zartoType, "image");
    setAttribute(g, Tag::xmlId, image.uuid());
    const doc::core::Part* clip = image.clipPart();
    if (clip != nullptr) {
        ZrtXmlElement& clipPath = g.appendElement(Tag::svgDefs).appendElement(Tag::svgClipPath);
        clipPath.addAttribute(Tag::svgId, id);
        writeBoundary(clipPath.appendElement(Tag::svgRect), clip->boundary().extent());
    }
    ZrtXmlElement& e = g.appendElement(Tag::svgImage);
    e.nameSpaces.push_back(&ZrtNamespace::xlinkNamespace);
    setAttribute(e, Tag::zartoType, "imageCanvas");
    e.addPlainAttribute(Tag::svgPreserveAspectRatio, "none");
    if (clip != nullptr) e.addAttribute(Tag::svgClipPathRef, "url(#" + id + ")");
    setAttribute(e, Tag::xlinkHref, "../" + entry);
    const doc::core::RectDouble r = image.boundary().extent();
    const int32_t p = exportSpec_.precision;
    putScaled(e, Tag::svgX, r.x + offsetX() + exportSpec_.translateX, p);
    putScaled(e, Tag::svgY, r.y + offsetY() + exportSpec_.translateY, p);
    putScaled(e, Tag::svgWidth, r.w, p);
    putScaled(e, Tag::svgHeight, r.h, p);
    saveImageToZip(*picture, entry, 1.0);
    addToManifestImage(image);
}

// ---- groups ----

void AbsEPUB3Writer::writeGroup(doc::core::RealGroup& group, std::string_view) {
    // The members' coordinates are relative to the group's origin.
    double ox = 0.0;
    double oy = 0.0;
    group.boundary().origin(ox, oy);
    offsets_.emplace_back(offsetX() + ox, offsetY() + oy);
}

void AbsEPUB3Writer::endGroup() {
    if (!offsets_.empty()) offsets_.pop_back();
}

// ---- the flavours ----

EPUB3Writer::EPUB3Writer(doc::core::CoreBook& book, sys::actions::PackageBuilder& builder, bool jpegImages,
                         float jpegQuality, const sys::util::FileDesc& target, const sys::util::FileDesc& source)
    : AbsEPUB3Writer(book, builder, jpegImages, jpegQuality, target, source) {
    loadExportSpec(ExportSpecsReader::kEpub3);
}

void EPUB3Writer::addMetaBookPageAttributes(ZrtXmlElement& meta, ZrtXmlElement& outerSvg, ZrtXmlElement& pageSvg) {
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

void MobiWriter::addMetaBookPageAttributes(ZrtXmlElement& meta, ZrtXmlElement& outerSvg, ZrtXmlElement& pageSvg) {
    const std::string w = intText(pageWidthUnits());
    const std::string h = intText(pageHeightUnits());
    meta.setAttribute("name", "viewport", nullptr);
    meta.setAttribute("content", "width=device-width, height=device-height, initial-scale=1.0", nullptr);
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

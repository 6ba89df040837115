#include "zarto/io/zrt/ZrtWriter.h"

#include "zarto/doc/core/part/Cell.h"

#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/LinePart.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/AbsPageSizeStyle.h"
#include "zarto/doc/core/style/BookStyle.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/style/ParagStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/io/xml/AbsOutputStream.h"
#include "zarto/io/xml/ZrtNamespace.h"
#include "zarto/io/xml/ZrtXmlNameSpace_Tag.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/central/AbsExtFont.h"
#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/Util.h"

namespace zarto::io::zrt {

using doc::core::AbsPageSizeStyle;
using doc::core::CellStyle;
using doc::core::GraphStyle;
using doc::core::ParagStyle;
using doc::core::Style;
using doc::core::TextStyle;
using Tag = xml::ZrtXmlNameSpace_Tag;
using xml::ZrtNamespace;
using xml::ZrtXmlElement;

namespace {

std::unique_ptr<ZrtXmlElement> element(const Tag& tag) { return std::make_unique<ZrtXmlElement>(tag); }

}  // namespace

ZrtWriter::ZrtWriter(sys::actions::PackageBuilder& builder, const sys::util::FileDesc& source,
                     const sys::util::FileDesc& target, bool jpegImages, float jpegQuality)
    // The base clears every style's written flag.
    : AbsZrtWriter(builder, source, target, jpegImages, jpegQuality) {
    documentAttributesFlag = true;

    root_ = &content_.setRoot(element(Tag::zartoDocument));
    root_->nameSpaces = {&ZrtNamespace::zartoNamespace, &ZrtNamespace::xmlNamespace, &ZrtNamespace::svgNamespace};

    ZrtXmlElement& manifestRoot = manifest_.setRoot(element(Tag::zartoManifest));
    manifestRoot.nameSpaces = {&ZrtNamespace::zartoNamespace};
    fontList_ = &manifestRoot.appendChild(element(Tag::zartoFontList));
    imageList_ = &manifestRoot.appendChild(element(Tag::zartoImageList));

    ZrtXmlElement& versionElement = root_->appendChild(element(Tag::zartoVersion));
    setAttribute(versionElement, Tag::zartoZrtVersion, version);
    styles_ = &root_->appendChild(element(Tag::zartoStyles));
    package_ = &root_->appendChild(element(Tag::zartoPackage));

    imagesFlag = true;
}

ZrtWriter::~ZrtWriter() = default;

std::string ZrtWriter::number(double v) const { return sys::util::Util::doubleToString(v, numberPrecision_); }

void ZrtWriter::setAttribute(ZrtXmlElement& element, const Tag& tag, std::string value) {
    if (!documentAttributesFlag) {
        const ZrtNamespace* ns = tag.nameSpace();
        const bool documentOrXml =
            ZrtNamespace::zartoNamespace.samePrefixAs(ns) || ZrtNamespace::xmlNamespace.samePrefixAs(ns);
        if (documentOrXml && tag.name() != "type") return;
    }
    element.setAttribute(tag, std::move(value));
}

// ---- books and pages ----

void ZrtWriter::writeBook(doc::core::CoreBook& book) {
    currentBook_ = &book;
    auto bookElement = element(Tag::zartoBook);
    setAttribute(*bookElement, Tag::zartoName, book.name());
    if (auto name = writeCellStyle(book.textStyle().get())) setAttribute(*bookElement, Tag::zartoTextStyle, *name);
    if (auto name = writeBookStyle(book)) setAttribute(*bookElement, Tag::zartoBookStyle, *name);
    if (auto name = writePageSizeStyle(book)) {
        setAttribute(*bookElement, Tag::zartoPageStyle, *name);
    } else if (!failed()) {
        // A book without a page size could not be read back.
        fail("E030", "Output UTF8 exception");
    }
    if (auto name = writeGraphicStyle(book.graphPageStyle().get()))
        setAttribute(*bookElement, Tag::zartoPageGraphStyle, *name);
    if (auto name = writeGraphicStyle(book.partGraphStyle().get()))
        setAttribute(*bookElement, Tag::zartoPartGraphStyle, *name);
    bookElement_ = &package_->appendChild(std::move(bookElement));
    pageElement_ = nullptr;
    containerElement_ = nullptr;
}

void ZrtWriter::writePage(doc::core::CorePage& page) {
    if (bookElement_ == nullptr) {  // a page outside a book's walk has nowhere to go
        if (!failed()) fail("E030", "Output UTF8 exception");
        return;
    }
    ZrtXmlElement& pageElement = bookElement_->appendChild(element(Tag::zartoPage));
    setAttribute(pageElement, Tag::xmlId, page.uuid());
    if (auto name = writeGraphicStyle(page.ownGraphStyle())) setAttribute(pageElement, Tag::zartoGraphStyle, *name);
    pageElement_ = &pageElement;
    containerElement_ = &pageElement;
}

// ---- shapes ----

void ZrtWriter::writeBoundaryXandX2(ZrtXmlElement& element, const doc::core::Part& part) {
    const doc::core::Boundary& b = part.boundary();
    setAttribute(element, Tag::zartoX, number(b.x()));
    setAttribute(element, Tag::zartoX2, number(b.x2()));
    setAttribute(element, Tag::zartoY, number(b.y()));
    setAttribute(element, Tag::zartoY2, number(b.y2()));
}

void ZrtWriter::writeRotation(ZrtXmlElement& element, const doc::core::Part& part) {
    setAttribute(element, Tag::zartoRotation, number(part.rotation()));
}

void ZrtWriter::writeBoundaryXandX2andRotation(ZrtXmlElement& element, const doc::core::Part& part) {
    writeBoundaryXandX2(element, part);
    writeRotation(element, part);
}

void ZrtWriter::writeShape(const Tag& tag, doc::core::Part& part) {
    if (containerElement_ == nullptr) {
        if (!failed()) fail("E030", "Output UTF8 exception");
        return;
    }
    ZrtXmlElement& shape = containerElement_->appendChild(element(tag));
    setAttribute(shape, Tag::xmlId, part.uuid());
    if (auto name = writeGraphicStyle(part.ownGraphStyle())) setAttribute(shape, Tag::zartoGraphStyle, *name);
    writeBoundaryXandX2andRotation(shape, part);
}

void ZrtWriter::writeRectPart(doc::core::RectPart& part) { writeShape(Tag::zartoRectangle, part); }
void ZrtWriter::writeEllipse(doc::core::EllipsePart& part) { writeShape(Tag::zartoEllipse, part); }
void ZrtWriter::writeLine(doc::core::LinePart& part) { writeShape(Tag::zartoLine, part); }

// ---- styles ----

template <class Fill>
std::optional<std::string> ZrtWriter::nameStyle(Family& family, const Style* style, bool neverWritten, Fill&& fill) {
    if (style == nullptr) return std::nullopt;
    // The names of this save decide, not the shared written flag alone: a
    // flag left set by anything else must never cost a style its element.
    if (auto it = family.names.find(style); it != family.names.end()) return it->second.name;
    if (neverWritten) return std::nullopt;
    style->writeFlag(true);
    std::string name = family.prefix + sys::util::NumberText::intText(family.counter++);
    family.names.emplace(style, Family::Named{doc::core::Ref<const Style>(style), name});
    ZrtXmlElement& styleElement = styles_->appendChild(element(Tag::zartoStyle));
    setAttribute(styleElement, Tag::zartoName, name);
    setAttribute(styleElement, Tag::zartoFamily, family.text);
    fill(styleElement);
    return name;
}

std::optional<std::string> ZrtWriter::writeGraphicStyle(const GraphStyle* style) {
    const bool nothingSet = style != nullptr && !style->fillColor() && !style->lineColor() &&
                            style->opacity() == GraphStyle::UNSET_OPACITY &&
                            style->lineThickness() == GraphStyle::UNSET_LINE_THICKNESS;
    return nameStyle(graphic_, style, nothingSet, [&](ZrtXmlElement& styleElement) {
        ZrtXmlElement& props = styleElement.appendChild(element(Tag::zartoGraphicProperties));
        if (style->lineThickness() != GraphStyle::UNSET_LINE_THICKNESS)
            setAttribute(props, Tag::zartoShapeLineWidth, style->lineThicknessToSVG());
        if (style->lineColor()) setAttribute(props, Tag::zartoShapeLineColor, Style::colorToZRT(style->lineColor()));
        if (style->fillColor()) setAttribute(props, Tag::zartoShapeFillColor, Style::colorToZRT(style->fillColor()));
        if (style->opacity() != GraphStyle::UNSET_OPACITY)
            setAttribute(props, Tag::zartoShapeFillOpacity, number(style->opacity()));
    });
}

std::optional<std::string> ZrtWriter::writeBookStyle(const doc::core::CoreBook& book) {
    const doc::core::BookStyle* style = book.bookStyle.get();
    return nameStyle(book_, style, false, [&](ZrtXmlElement& styleElement) {
        ZrtXmlElement& props = styleElement.appendChild(element(Tag::zartoBookProperties));
        setAttribute(props, Tag::zartoNumberOfColumns, sys::util::NumberText::intText(style->numOfColumns()));
        // Every book style made outside a blank clone has a direction.
        setAttribute(props, Tag::zartoPageScrollDirection, style->pageScrollDirection().value_or("horz"));
        setAttribute(props, Tag::zartoPageGap, number(style->pageGap()));
        // The eighteen-page view has no text in this format: it reads back as one page.
        setAttribute(props, Tag::zartoPreferredView,
                     std::string(preferredViewToZRT(style->preferredView()).value_or("onePage")));
    });
}

std::optional<std::string> ZrtWriter::writePageSizeStyle(const doc::core::CoreBook& book) {
    const AbsPageSizeStyle* style = book.pageSizeStyle.get();
    return nameStyle(page_, style, false, [&](ZrtXmlElement& styleElement) {
        ZrtXmlElement& props = styleElement.appendChild(element(Tag::zartoPageProperties));
        setAttribute(props, Tag::zartoPageSizeName, style->sizeName().value_or(std::string(AbsPageSizeStyle::CUSTOM)));
        setAttribute(props, Tag::zartoPageWidth, number(style->width()));
        setAttribute(props, Tag::zartoPageHeight, number(style->height()));
        // An orientation without a text reads back as the orientation-free "NA".
        setAttribute(props, Tag::zartoPrintOrientation,
                     AbsPageSizeStyle::orientationToZRT(style->orientation()).value_or("NA"));
        setAttribute(props, Tag::zartoBackgroudColor, "#FFFFFF");
    });
}

void ZrtWriter::writeParagraphProperties(const ParagStyle& style, ZrtXmlElement& styleElement) {
    ZrtXmlElement& props = styleElement.appendChild(element(Tag::zartoParagraphProperties));
    if (style.alignmentHorz() != ParagStyle::ALIGN_HORZ_UNSET)
        setAttribute(props, Tag::zartoTextHorizontalAlign, ParagStyle::alignmentToZRT(style.alignmentHorz()));
    if (style.lineSpace() != ParagStyle::LINE_SPACE_UNSET)
        setAttribute(props, Tag::zartoLineSpace, TextStyle::lineSpaceToZRT(style.lineSpace()));
}

std::optional<std::string> ZrtWriter::writeCellStyle(const CellStyle* style) {
    const bool unset = style != nullptr && style == CellStyle::nullStyle().get();
    return nameStyle(cell_, style, unset, [&](ZrtXmlElement& styleElement) {
        ZrtXmlElement& cellProps = styleElement.appendChild(element(Tag::zartoCellProperties));
        if (style->alignmentVert() != CellStyle::ALIGN_VERT_UNSET)
            setAttribute(cellProps, Tag::zartoTextVerticalAlign, CellStyle::alignmentVertToZRT(style->alignmentVert()));
        writeParagraphProperties(*style, styleElement);
        writeTextStyleSection(*style, styleElement.appendChild(element(Tag::zartoSpanProperties)));
    });
}

std::optional<std::string> ZrtWriter::writeParagStyle(const ParagStyle* style) {
    const bool unset = style != nullptr && style == ParagStyle::nullStyle().get();
    return nameStyle(paragraph_, style, unset, [&](ZrtXmlElement& styleElement) {
        writeParagraphProperties(*style, styleElement);
        writeTextStyleSection(*style, styleElement.appendChild(element(Tag::zartoSpanProperties)));
    });
}

std::optional<std::string> ZrtWriter::writeFragStyle(const doc::core::FragmentStyle* style) {
    const bool unset = style != nullptr && style->isNull();
    return nameStyle(text_, style, unset, [&](ZrtXmlElement& styleElement) {
        writeTextStyleSection(*style, styleElement.appendChild(element(Tag::zartoSpanProperties)));
    });
}

void ZrtWriter::writeTextStyleSection(const TextStyle& style, ZrtXmlElement& element) {
    if (style.fontColor()) setAttribute(element, Tag::zartoTextFillColor, Style::colorToZRT(style.fontColor()));
    if (style.fontName() != TextStyle::FONT_NAME_UNSET) {
        setAttribute(element, Tag::zartoFontName, style.fontName());
        usedFonts().insert(style.fontName());
    }
    if (style.fontSize() != TextStyle::FONT_SIZE_UNSET)
        setAttribute(element, Tag::zartoFontSize, TextStyle::fontSizeToZRT(style.fontSize()));
    if (style.underline() != TextStyle::UNDERLINE_UNSET)
        setAttribute(element, Tag::zartoTextDecoration,
                     style.underline() == TextStyle::UNDERLINED ? "solid" : "normal");
    if (style.wordSpace() != TextStyle::WORD_SPACE_UNSET)
        setAttribute(element, Tag::zartoWordSpace, TextStyle::wordSpaceToZRT(style.wordSpace()));
    if (style.charSpace() != TextStyle::CHAR_SPACE_UNSET)
        setAttribute(element, Tag::zartoCharSpace, TextStyle::charSpaceToZRT(style.charSpace()));
}

// ---- manifest and the final entries ----

void ZrtWriter::addToManifestFont(const std::string& faceName, AbsZrtWriter&) {
    const doc::core::CorePackage* package = builder() != nullptr ? builder()->package() : nullptr;
    const sys::central::AbsFontManager* fonts = package != nullptr ? package->fontManager() : nullptr;
    const sys::central::AbsExtFont* font = fonts != nullptr ? fonts->getExtFont(faceName) : nullptr;
    if (font == nullptr) return;
    ZrtXmlElement& item = fontList_->appendChild(std::make_unique<ZrtXmlElement>("item"));
    setAttribute(item, Tag("font-name"), faceName);
    setAttribute(item, Tag("id"), sys::util::Util::underscored(faceName));
    setAttribute(item, Tag("href"), font->fileName.value_or(""));
    setAttribute(item, Tag("media-type"), "application/font-ttf");
    setAttribute(item, Tag("font-source"),
                 font->embedded ? fonts->getExtFontSource(faceName) : font->source.value_or(""));
}

void ZrtWriter::writeCell(doc::core::Cell& cell) { writeUnwritablePart(cell); }

bool ZrtWriter::saveFontsToZipFile() {
    if (!AbsZrtWriter::saveFontsToZipFile()) return false;
    if (!zipOpen()) return !failed();
    for (const auto& [name, document] : {std::pair{"content.xml", &content_}, std::pair{"manifest.xml", &manifest_}}) {
        xml::StringOutputStream out;
        if (!document->prettyPrint(out) || !addEntry(name, out.take())) {
            fail("E030", "Output UTF8 exception");
            return false;
        }
    }
    return true;
}

}  // namespace zarto::io::zrt

/*
 * Turns the parsed XML of a package whose names carry the "zarto:" prefix into the document model.
 * Control runs from buildPackage through buildBook and buildGroup to buildContents, which picks a
 * builder for each element and comes back to buildGroup for nested groups. Style names are
 * resolved on the way through the base reader's memos, so a style shared by many parts is built
 * once per family. Cells and check boxes are noted as they are added, because chains, layout and
 * named values can only be settled later: finishPage after a page, finishBook after a book's
 * pages, finishPackage after the last book. Builders report a broken structure by throwing, which
 * ends the reading; an IoError from a picture is caught in buildImage and costs that image alone.
 */
#include "zarto/io/zrt/ZrtReaderV100.h"

#include <typeinfo>
#include <utility>

#include "zarto/doc/core/geom/Boundary.h"
#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/Chain.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/LinePart.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/part/Security.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/value/Bool.h"
#include "zarto/doc/core/value/Expression.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/io/zrt/AbsZrtWriter.h"
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/io/zrt/ZrtLimits.h"
#include "zarto/io/zrt/ZrtUtil.h"
#include "zarto/io/zrt/ZrtVersionReader.h"
#include "zarto/sys/central/AbsFontManager.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/LogEntry.h"

namespace zarto::io::zrt {

using namespace doc::core;  // NOLINT(google-build-using-namespace): the reader builds the whole model

namespace {

// Out of line: one copy of the string's making for every reader function.
[[gnu::noinline]] std::string text(std::string_view v) { return std::string(v); }
// None stays none instead of becoming an empty text, so the style parsers can still tell an absent
// attribute from a written one.
std::optional<std::string> optText(std::optional<std::string_view> v) {
    return v ? std::optional<std::string>(std::string(*v)) : std::nullopt;
}

// The properties of a "span-properties" element, with the unset values for
// what it does not hold.
struct SpanValues {
    std::string fontName;
    std::optional<doc::supp::ZrtColor> fontColor;
    int32_t underline;
    double fontSize;
    // Both spacings are overwritten with 0.0 when the style is a book's default; see
    // buildCellStyle.
    double wordSpace;
    double charSpace;
};

// Relies on attr() giving none for an empty attribute as well as a missing one: font-size=""
// yields FONT_SIZE_UNSET and never reaches parseSize.
SpanValues spanValues(pugi::xml_node props) {
    using R = ZrtReaderV000;
    auto name = R::attr(props, "zarto:font-name");
    auto size = R::attr(props, "zarto:font-size");
    auto word = R::attr(props, "zarto:word-space");
    auto chars = R::attr(props, "zarto:char-space");
    // The values are matched to the fields of SpanValues by position. The last three are all
    // doubles, so swapping two of them, or two fields, would still compile and mix up size and
    // spacing.
    return {name ? text(*name) : std::string(TextStyle::FONT_NAME_UNSET),
            Style::colorFromZRT(optText(R::attr(props, "zarto:text-fill-color"))),
            TextStyle::fontUnderlinedToZRT(optText(R::attr(props, "zarto:text-decoration"))),
            size ? TextStyle::parseSize(*size) : TextStyle::FONT_SIZE_UNSET,
            word ? TextStyle::parseSize(*word) : TextStyle::WORD_SPACE_UNSET,
            chars ? TextStyle::parseSize(*chars) : TextStyle::CHAR_SPACE_UNSET};
}

}  // namespace

// A font that is turned down is logged and passed by, so one bad entry stops neither the other
// fonts nor the books.
void ZrtReaderV100::loadEmbeddedFonts(const ZipReader& zip, sys::central::AbsFontManager& fonts) {
    constexpr std::string_view folder = "fonts/";
    for (std::string& entry : zip.entryNames()) {
        const std::string_view name(entry);
        const bool ttf = name.ends_with(".ttf") || name.ends_with(".TTF");
        // Only the two spellings tested above count: "fonts/A.ttf" and "fonts/A.TTF" go on, while
        // "fonts/A.Ttf" and "fonts/A.otf" are passed by without a log entry.
        if (!name.starts_with(folder) || !ttf) continue;
        // The entry name becomes the font's entry in the next save: one name
        // inside the folder only.
        const std::string_view inside = name.substr(folder.size());
        std::string bytes;
        // The name is tested first, so a rejected one costs no unpacking. The separate search for
        // ".." also turns down a plain name such as "a..ttf". The read is bounded by fontBytes,
        // and any status but read counts as a failure.
        if (!AbsZrtWriter::isSafeFileName(inside) || inside.find("..") != std::string_view::npos ||
            zip.readEntryInto(entry, ZrtLimits::fontBytes, bytes) != ZipReader::ReadStatus::read) {
            sys::util::AbsLogger::logUserAndFile(sys::util::LogEntry("E047", "Load fonts from ZRT file exception"));
            continue;
        }
        // The bytes are kept only for a font the manager accepted, and loading has to come first
        // because the move empties them.
        if (fonts.loadEmbeddedFont(entry, bytes)) fonts.keepEmbeddedFontBytes(entry, std::move(bytes));
    }
}

Ref<CorePackage> ZrtReaderV100::buildPackage(sys::central::AbsToolkitFactory& factory) {
    // Set before any book is read: readPicture decodes through this factory, and it is null until
    // now.
    this->factory(factory);
    Ref<CorePackage> package = CorePackage::brandNew(factory);
    const pugi::xml_node packageElement = requiredBelow(versionReader().root(), "zarto:package");
    // Fonts go in before the first book, since finishPage may lay out cells while later pages are
    // still unread, and that layout measures text.
    if (sys::central::AbsFontManager* fonts = package->fontManager()) loadEmbeddedFonts(versionReader().zip(), *fonts);
    // Walks the direct children of that name in document order; other elements between the books
    // are ignored.
    for (pugi::xml_node b = packageElement.child("zarto:book"); b; b = b.next_sibling("zarto:book"))
        buildBook(b, *package);
    // Every view needs a book to show.
    if (package->children().count() == 0) throw ZrtFormatError("A package without books");
    // Has to wait for the last book: the holders noted in all of them are registered together, and
    // the texts that show a named value are laid out only after that.
    finishPackage(*package);
    return package;
}

Ref<CoreBook> ZrtReaderV100::buildBook(pugi::xml_node bookElement, CorePackage& package) {
    const xml::XmlAttributes element(bookElement);
    // The true marks the book's default style, which is built with other spacings than a cell's
    // style of the same name.
    auto cellStyle = buildCellStyle(attr(element, "zarto:text-style"), true);
    auto bookStyle = buildBookStyle(attr(element, "zarto:book-style"));
    std::optional<std::string_view> pageStyleName = attr(element, "zarto:page-style");
    // The name "B1" is looked up as "PS1"; any other name is used as written.
    if (pageStyleName && *pageStyleName == "B1") pageStyleName = "PS1";
    auto pageSize = buildPageSizeStyle(pageStyleName);
    auto pageGraph = buildGraphStyle(attr(element, "zarto:page-graph-style"));
    auto partGraph = buildGraphStyle(attr(element, "zarto:part-graph-style"));
    Ref<CoreBook> book = makeRef<CoreBook>();
    book->bookStyle = bookStyle;
    book->textStyle33(cellStyle);
    book->graphPageStyle(pageGraph);
    book->graphStyle(partGraph);
    book->name(text(plain(element, "zarto:name")));
    book->pageSizeStyle = pageSize;
    package.add(book);
    for (pugi::xml_node p = bookElement.child("zarto:page"); p; p = p.next_sibling("zarto:page")) {
        Ref<CorePage> page = makeRef<CorePage>();
        // Counted before buildGroup adds the page, so the first page gets 0, the second 1, and so
        // on.
        page->zOrder(book->pageCount());
        // The book is passed twice, as the book being read and as the page's parent. The false
        // keeps buildGroup from asking a page for coordinates.
        buildGroup(*book, *book, xml::XmlAttributes(p), *page, false);
        finishPage();
    }
    // The views show at least one page of every book.
    if (book->pageCount() == 0) book->addNewPage();
    // Comes after all pages, as a chain may name a cell on a later page, and after the page added
    // to an empty book, so that this one is numbered too.
    finishBook(*book);
    return book;
}

// "zarto:graph-style" wins when both are written. An empty one counts as missing: graph-style=""
// with class="G2" gives "G2".
std::optional<std::string_view> ZrtReaderV100::partStyleName(const xml::XmlAttributes& element) {
    if (auto name = attr(element, "zarto:graph-style")) return name;
    return attr(element, "svg:class");
}

void ZrtReaderV100::buildGroup(CoreBook& book, DocComposite& parent, const xml::XmlAttributes& element,
                               CompPart& object, bool isPart) {
    // A Ref made from the plain reference joins the count held in the object itself, so the parent
    // can share it. buildContents passes a group held only by a temporary, which lives until this
    // call returns; from then on the parent's Ref keeps the group.
    Ref<CompPart> keep(&object);
    if (auto id = attr(element, "xml:id")) object.uuid(*id);
    addPart(parent, keep);
    buildContents(book, object, element.element());
    // The writer names a group's style by "class"; pages by "graph-style".
    object.graphStyle(buildGraphStyle(partStyleName(element)));
    if (isPart) {
        // A missing coordinate is a format error in number(), so this branch must stay closed to
        // pages, which are read without any.
        object.boundary(buildBoundry(object, element));
        buildRotation(object, element);
    }
}

// The order of the tests matters, as some look at the local name and others at "zarto:type". A
// cell is a cell whatever its type, and an element typed as a group or radio becomes one even if
// its name is that of a shape. An element that matches nothing is skipped with all it contains.
void ZrtReaderV100::buildContents(CoreBook& book, CompPart& object, pugi::xml_node element) {
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const xml::XmlAttributes attributes(child);
        const std::string_view type = plain(attributes, "zarto:type");
        const std::string_view name = localName(child);
        if (name == "cell") {
            buildCell(book, object, attributes);
        } else if (type == "pageRect") {
            // Must be tested before the name "rectangle", or a rectangle of this type would be
            // built as an ordinary shape.
            continue;
        } else if (name == "image") {
            buildImage(object, attributes);
        } else if (name == "checkbox") {
            buildCheckBox(object, attributes);
        } else if (type == "group") {
            buildGroup(book, object, attributes, *makeRef<Group>(), true);
        } else if (type == "radio") {
            buildGroup(book, object, attributes, *makeRef<RadioGroup>(), true);
        } else if (name == "path") {
            buildPath(object, attributes);
        } else if (name == "rectangle") {
            buildTwoPoint(object, attributes, makeRef<RectPart>());
        } else if (name == "line") {
            buildTwoPoint(object, attributes, makeRef<LinePart>());
        } else if (name == "ellipse") {
            buildTwoPoint(object, attributes, makeRef<EllipsePart>());
        }
    }
}

Ref<RectBoundary> ZrtReaderV100::buildBoundry(Part& part, const xml::XmlAttributes& element) {
    // Read into locals one by one because C++ leaves the order of evaluating call arguments open;
    // this way the first bad coordinate in the order x, y, x2, y2 is the first reported.
    const double x = number(element, "zarto:x");
    const double y = number(element, "zarto:y");
    const double x2 = number(element, "zarto:x2");
    const double y2 = number(element, "zarto:y2");
    return rectOf(part, x, y, x2, y2);
}

// Fills the frame the part already has when nobody else holds it, and makes a new one otherwise.
// The result for the part is meant to be the same either way, so the caller need not know which
// path was taken.
void ZrtReaderV100::buildFrame(Part& part, const xml::XmlAttributes& element) {
    const double x = number(element, "zarto:x");
    const double y = number(element, "zarto:y");
    const double x2 = number(element, "zarto:x2");
    const double y2 = number(element, "zarto:y2");
    // A new shape or check box comes with its frame: the edges go into it
    // rather than into a frame made to replace it.
    FrameBoundary* frame = part.boundaryRef() ? part.boundary().asFrame() : nullptr;
    // A count of one means the part is the sole holder. Writing into a shared frame or rectangle
    // would move whatever else refers to it.
    Boundary* inner = frame && frame->refCount() == 1 ? frame->inner() : nullptr;
    if (inner && inner->refCount() == 1 && typeid(*inner) == typeid(RectBoundary) &&
        static_cast<RectBoundary*>(inner)->storeEdges(x, y, x2, y2))
        return;
    // Also reached when storeEdges returns false: the four values then go through rectOf like
    // those of any other part.
    part.boundary(makeRef<FrameBoundary>(&part, rectOf(part, x, y, x2, y2)));
}

void ZrtReaderV100::buildRotation(Part& part, const xml::XmlAttributes& element) {
    readRotation(part, element, "zarto:rotation");
}

// Shared by rectangles, lines and ellipses; the caller decides the kind by the part it passes. The
// part joins its parent last, with identifier, style, frame and rotation already set.
void ZrtReaderV100::buildTwoPoint(CompPart& parent, const xml::XmlAttributes& element, Ref<Part> part) {
    auto style = buildGraphStyle(partStyleName(element));
    if (auto id = attr(element, "xml:id")) part->uuid(*id);
    part->graphStyle(style);
    buildFrame(*part, element);
    buildRotation(*part, element);
    addPart(parent, part);
}

void ZrtReaderV100::buildCell(CoreBook& book, CompPart& parent, const xml::XmlAttributes& element) {
    auto graph = buildGraphStyle(attr(element, "zarto:graph-style"));
    auto cellStyle = buildCellStyle(attr(element, "zarto:text-style"), false);
    // Uses plain(), not required(): a cell without an identifier reaches zrtNew with an empty text
    // and does not end the reading.
    Ref<Cell> cell = Cell::zrtNew(plain(element, "xml:id"), graph, cellStyle);
    Ref<RectBoundary> inner = buildBoundry(*cell, element);
    buildRotation(*cell, element);
    // An unknown rights code keeps the rights of a new cell, with a warning.
    if (auto code = attr(element, "zarto:cell-security")) cell->rights(CellSecurity::securityForStoredCode(*code));
    const auto chainedTo = attr(element, "zarto:chained-to");
    cell->boundary(makeRefIn<FrameBoundary>(cell.get(), cell.get(), inner));
    const pugi::xml_node canvas = requiredBelow(element.element(), "zarto:text-canvas");
    // A cell's name is written on its text canvas, not on the cell element.
    if (auto name = attr(canvas, "zarto:name")) cell->name(text(*name));
    addPart(parent, cell);
    if (!nullStringOrEmpty(chainedTo)) {
        auto chain = makeRef<Chain>();
        // Only the near end can be filled in now. The far end stays an identifier, since its cell
        // may not have been read yet; finishBook links the two.
        chain->from = cell.get();
        // Taken from the cell, not from the attribute, so that it agrees with the identifier the
        // cell really has.
        chain->fromId = cell->uuid();
        chain->toId = text(*chainedTo);
        cell->chainOut(chain);
    }
    // Placed after the chain is set, so that the chain is noted with the cell, and before the
    // lines are built, so that the cell is noted ahead of the fields in its text.
    noteCell(*cell);
    TextCanvas& textCanvas = *cell->textCanvas();
    // Each line goes in just before the bottom line, which keeps document order: reading A then B
    // leaves A, B, bottom line.
    for (pugi::xml_node l = canvas.child("zarto:text-line"); l; l = l.next_sibling("zarto:text-line"))
        textCanvas.insertBefore(*textCanvas.bottomLine(), buildLine(book, xml::XmlAttributes(l)));
}

// Makes one of three kinds of line. "zarto:first" is tested before "zarto:cr", and for both any
// non-empty text counts, whatever it says. The anchor is the token the spans are to follow: the
// paragraph token where there is one, else the left pad.
Ref<VisibleLine> ZrtReaderV100::buildLine(CoreBook& book, const xml::XmlAttributes& element) {
    Ref<VisibleLine> line;
    AbsToken* anchor = nullptr;
    ParagToken* parag = nullptr;
    if (attr(element, "zarto:first")) {
        line = VisibleLine::newFirstLine();
        // The first token of a first line made just now: no cast to check.
        anchor = parag = static_cast<ParagToken*>(line->leftPad()->next().get());
    } else if (attr(element, "zarto:cr")) {
        line = VisibleLine::newParagLine();
        auto token = makeRef<CarriageReturn>();
        anchor = parag = token.get();
        // From here the line holds the token. The Ref ends with this branch, while parag and
        // anchor are still used below.
        line->addAfter(*line->leftPad(), token);
    } else {
        line = VisibleLine::newLine();
        anchor = line->leftPad();
    }
    // An ordinary line has no paragraph token, so a text style written on it is not looked at.
    if (parag != nullptr) {
        const auto styleName = attr(element, "zarto:text-style");
        parag->textStyle33(nullStringOrEmpty(styleName) ? ParagStyle::nullStyle() : buildParagStyle(styleName));
    }
    buildSpans(book, element.element(), *anchor);
    return line;
}

// The insertion point moves along with the spans. For "a b", a formula and "c", the field goes
// after the last token of "a b", and "c" after the field. An empty span hands back the point it
// was given, so the next one starts there.
void ZrtReaderV100::buildSpans(CoreBook& book, pugi::xml_node element, AbsToken& anchor) {
    AbsToken* at = &anchor;
    for (pugi::xml_node node = element.child("zarto:span"); node; node = node.next_sibling("zarto:span")) {
        const xml::XmlAttributes span(node);
        auto style = buildTextStyle(attr(span, "zarto:text-style"));
        const auto formula = attr(span, "zarto:formula");
        if (nullStringOrEmpty(formula)) {
            // The text may be a view into joined_, which the next span overwrites, so it has to be
            // cut into tokens before the loop goes on.
            at = &realizeAfter(textContent(node, joined_), std::move(style), *at);
        } else {
            // The text inside a span with a formula is not read; the field is made from the
            // formula and the name.
            at = &expressionAfter(book, text(*formula), text(plain(span, "zarto:name")), std::move(style), *at);
        }
    }
}

void ZrtReaderV100::buildCheckBox(CompPart& parent, const xml::XmlAttributes& element) {
    auto graph = buildGraphStyle(attr(element, "zarto:graph-style"));
    Ref<CheckBox> box = makeRef<CheckBox>();
    box->graphStyle(graph);
    // Stands unless a non-empty "zarto:name" is found below.
    box->name("");
    if (auto id = attr(element, "xml:id")) box->uuid(*id);
    buildFrame(*box, element);
    buildRotation(*box, element);
    if (auto code = attr(element, "zarto:checkbox-security"))
        box->rights(CheckboxSecurity::securityForStoredCode(*code));
    // A formula takes precedence over a stored value, and "zarto:value" may then be missing.
    // Without a formula, a missing or empty value is a format error.
    if (auto formula = attr(element, "zarto:formula")) {
        box->value(makeRef<Expression>(text(*formula)));
    } else {
        const std::string_view value = required(element, "zarto:value");
        if (value == "undefined") {
            box->value(Undefined::UNDEFINED());
        } else {
            // Only the exact text "true" gives TRUE; "True" or "1" gives FALSE.
            box->value(value == "true" ? Bool::TRUE() : Bool::FALSE());
        }
    }
    if (auto name = attr(element, "zarto:name")) box->name(text(*name));
    addPart(parent, box);
    noteHolder(*box);
}

void ZrtReaderV100::buildImage(CompPart& parent, const xml::XmlAttributes& element) {
    // Read outside the try block, so a missing identifier leaves this method as an error and is
    // not reported as an unreadable picture.
    const std::string id = text(required(element, "xml:id"));
    try {
        // Looked up under the identifier as written; an unsafe one is given
        // a fresh identifier by the image part, with a warning.
        Ref<AbsToolkitImage> picture = readPicture(id);
        // The picture may be none when the package has no such entry; the image is still built,
        // with its place and style.
        Ref<CoreImage> image = CoreImage::zrtNew(picture, id);
        image->graphStyle(buildGraphStyle(attr(element, "zarto:graph-style")));
        image->boundary(buildBoundry(*image, element));
        buildRotation(*image, element);
        if (Ref<Part> clip = buildClipPart(element.element())) image->clipPart(clip);
        // Added last, so an IoError on the way leaves nothing of this image in the parent.
        addPart(parent, image);
    } catch (const sys::util::IoError&) {
        reportPicture();
    }
}

// Searches at any depth below the image. A rectangle wins over a path even if the path stands
// first, and none of either means no clip. The clip belongs to the image alone: it gets no parent
// and is not noted for finishing.
Ref<Part> ZrtReaderV100::buildClipPart(pugi::xml_node element) {
    if (pugi::xml_node rect = below(element, "zarto:rectangle")) {
        Ref<RectPart> clip = makeRef<RectPart>();
        clip->graphStyle(GraphStyle::clearStyle());
        clip->boundary(makeRef<FrameBoundary>(clip.get(), buildBoundry(*clip, xml::XmlAttributes(rect))));
        return clip;
    }
    if (pugi::xml_node p = below(element, "zarto:path")) {
        Ref<Path> clip = makeRef<Path>();
        clip->graphStyle(GraphStyle::clearStyle());
        buildPathBoundary(*clip, xml::XmlAttributes(p));
        return clip;
    }
    return nullptr;
}

void ZrtReaderV100::buildPath(CompPart& parent, const xml::XmlAttributes& element) {
    Ref<Path> path = makeRef<Path>();
    // Unlike the two-point shapes and groups, a path is not given the style named by "svg:class".
    path->graphStyle(buildGraphStyle(attr(element, "zarto:graph-style")));
    if (auto id = attr(element, "xml:id")) path->uuid(*id);
    // Written on every save: read back, so that a turned path stays turned.
    buildRotation(*path, element);
    addPart(parent, path);
    buildPathBoundary(*path, element);
}

void ZrtReaderV100::buildPathBoundary(Path& path, const xml::XmlAttributes& element) {
    // Asks for the raw value because required() would also refuse an empty text. Here d="" passes
    // and gives readPathData nothing to cut; only a missing attribute raises.
    const char* d = element.value("zarto:d");
    if (d == nullptr) throw ZrtFormatError("A path without d");
    readPathData(path, d);
}

Ref<const GraphStyle> ZrtReaderV100::buildGraphStyle(std::optional<std::string_view> name) {
    if (isNullName(name)) return GraphStyle::nullStyle();
    if (const auto* kept = graphStyles_.find(*name)) return *kept;
    // Stays in place for a style element without graphic properties. A name that no style element
    // carries does not get this far, as styleElementNamed raises.
    Ref<const GraphStyle> style = GraphStyle::nullStyle();
    if (const pugi::xml_node props = below(styleElementNamed(name), "zarto:graphic-properties")) {
        auto width = attr(props, "zarto:shape-line-width");
        auto opacity = attr(props, "zarto:shape-fill-opacity");
        style = GraphStyle::newGraphStyle(colorOf(attr(props, "zarto:shape-fill-color")),
                                          colorOf(attr(props, "zarto:shape-line-color")),
                                          width ? TextStyle::parseSize(*width) : GraphStyle::UNSET_LINE_THICKNESS,
                                          opacity ? Style::parseDouble(text(*opacity)) : GraphStyle::UNSET_OPACITY);
    }
    // The null style is kept too, so the search below the element is not repeated for the same
    // name.
    graphStyles_.keep(*name, style);
    return style;
}

Ref<const CellStyle> ZrtReaderV100::buildCellStyle(std::optional<std::string_view> name, bool bookDefault) {
    if (isNullName(name)) return CellStyle::nullStyle();
    // One name can stand for two different styles, so each use has its own memo. With one memo for
    // both, whichever was asked for first would be handed to the other.
    Memo<CellStyle>& memo = bookDefault ? bookCellStyles_ : cellStyles_;
    if (const auto* kept = memo.find(*name)) return *kept;
    const pugi::xml_node element = styleElementNamed(name);
    SpanValues t = spanValues(requiredBelow(element, "zarto:span-properties"));
    const pugi::xml_node para = requiredBelow(element, "zarto:paragraph-properties");
    const pugi::xml_node cellProps = requiredBelow(element, "zarto:cell-properties");
    // Replaces written and unset spacings alike: a word space of 2 in the style becomes 0.0 for
    // the book, while a cell naming the same style keeps the 2.
    if (bookDefault) t.wordSpace = t.charSpace = 0.0;
    auto line = attr(para, "zarto:line-space");
    auto style = CellStyle::newCellStyle(
        t.fontName, t.fontColor, t.underline,
        ParagStyle::alignmentFromZRT(optText(attr(para, "zarto:text-horizontal-align"))),
        CellStyle::alignmentVertFromZRT(optText(attr(cellProps, "zarto:text-vertical-align"))), t.fontSize,
        line ? TextStyle::parseSize(*line) : ParagStyle::LINE_SPACE_UNSET, t.wordSpace, t.charSpace);
    memo.keep(*name, style);
    return style;
}

// Reads the same element as a cell style would but needs no cell properties, so a style without
// them serves paragraphs and is a format error for a cell.
Ref<const ParagStyle> ZrtReaderV100::buildParagStyle(std::optional<std::string_view> name) {
    if (isNullName(name)) return ParagStyle::nullStyle();
    if (const auto* kept = paragStyles_.find(*name)) return *kept;
    const pugi::xml_node element = styleElementNamed(name);
    const SpanValues t = spanValues(requiredBelow(element, "zarto:span-properties"));
    const pugi::xml_node para = requiredBelow(element, "zarto:paragraph-properties");
    auto line = attr(para, "zarto:line-space");
    auto style = ParagStyle::newParagStyle(
        t.fontName, t.fontColor, t.underline,
        ParagStyle::alignmentFromZRT(optText(attr(para, "zarto:text-horizontal-align"))), t.fontSize,
        line ? TextStyle::parseSize(*line) : ParagStyle::LINE_SPACE_UNSET, t.wordSpace, t.charSpace);
    paragStyles_.keep(*name, style);
    return style;
}

// Needs the span properties alone. Its memo is separate from those of cells and paragraphs, so the
// same name can be used for all three.
Ref<const FragmentStyle> ZrtReaderV100::buildTextStyle(std::optional<std::string_view> name) {
    if (isNullName(name)) return FragmentStyle::nullStyle();
    if (const auto* kept = fragStyles_.find(*name)) return *kept;
    const SpanValues t = spanValues(requiredBelow(styleElementNamed(name), "zarto:span-properties"));
    auto style =
        FragmentStyle::newFragmentStyle(t.fontName, t.fontColor, t.underline, t.fontSize, t.wordSpace, t.charSpace);
    fragStyles_.keep(*name, style);
    return style;
}

}  // namespace zarto::io::zrt

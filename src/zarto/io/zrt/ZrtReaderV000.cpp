#include "zarto/io/zrt/ZrtReaderV000.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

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
#include "zarto/doc/core/part/PathSegment.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/part/Security.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/ExpToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TextStream.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/value/Bool.h"
#include "zarto/doc/core/value/Expression.h"
#include "zarto/doc/core/value/Text.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/doc/exp/Parser.h"
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/io/zrt/ZrtLimits.h"
#include "zarto/io/zrt/ZrtUtil.h"
#include "zarto/io/zrt/ZrtVersionReader.h"
#include "zarto/sys/central/AbsToolkitFactory.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/LogEntry.h"
#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/Utf.h"
#include "zarto/sys/util/Util.h"

namespace zarto::io::zrt {

using namespace doc::core;  // NOLINT(google-build-using-namespace): the reader builds the whole model

namespace {

std::string text(std::string_view v) { return std::string(v); }
std::optional<std::string> text(std::optional<std::string_view> v) {
    if (!v) return std::nullopt;
    return std::string(*v);
}

[[noreturn]] void missing(const char* what, std::string_view name) {
    throw ZrtFormatError(std::string("No ") + what + " " + std::string(name));
}

// Out of line and cold: the reading of every coordinate is then a call and
// a check, without the frame the report needs. NaN and the infinities would
// reach every geometry computation: they are refused as any text that is no
// number is.
[[gnu::noinline, gnu::cold]] double unusualCoordinate() {
    sys::util::AbsLogger::logUserAndFile(
        sys::util::LogEntry("E033", "Failed to prase double number in ZRT file exception"));
    return -1.0;
}

double coordinate(const char* digits) {
    // Read in one scan; a text that is no finite number takes the reporting road.
    if (const std::optional<double> read = sys::util::NumberText::parseTerminatedFiniteDouble(digits)) [[likely]]
        return *read;
    return unusualCoordinate();
}

}  // namespace

// ---- look-ups ----

std::optional<std::string_view> ZrtReaderV000::attr(pugi::xml_node element, const char* name) {
    const pugi::xml_attribute a = element.attribute(name);
    if (!a || *a.value() == '\0') return std::nullopt;
    return std::string_view(a.value());
}

std::string_view ZrtReaderV000::plain(pugi::xml_node element, const char* name) {
    return std::string_view(element.attribute(name).value());
}

std::string_view ZrtReaderV000::required(pugi::xml_node element, const char* name) {
    if (auto v = attr(element, name)) return *v;
    missing("attribute", name);
}

pugi::xml_node ZrtReaderV000::below(pugi::xml_node element, const char* name) {
    // In a loop, not by recursion: the file decides the depth.
    const pugi::xml_node top = element;
    pugi::xml_node n = element.first_child();
    while (n) {
        if (n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0) return n;
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != top && !n.next_sibling()) n = n.parent();
        if (!n || n == top) break;
        n = n.next_sibling();
    }
    return {};
}

pugi::xml_node ZrtReaderV000::requiredBelow(pugi::xml_node element, const char* name) {
    if (pugi::xml_node n = below(element, name)) return n;
    missing("element", name);
}

double ZrtReaderV000::number(pugi::xml_node element, const char* name) {
    const pugi::xml_attribute a = element.attribute(name);
    if (!a) missing("attribute", name);
    return coordinate(a.value());
}

std::string_view ZrtReaderV000::required(const xml::XmlAttributes& element, std::string_view name) {
    if (auto v = attr(element, name)) return *v;
    missing("attribute", name);
}

double ZrtReaderV000::coordinateOf(const char* text, std::string_view name) {
    if (text == nullptr) missing("attribute", name);
    return coordinate(text);
}

std::string_view ZrtReaderV000::localName(pugi::xml_node element) {
    const std::string_view name(element.name());
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::optional<doc::supp::ZrtColor> ZrtReaderV000::colorOf(std::optional<std::string_view> v) {
    return Style::colorFromZRT(text(v));
}

double ZrtReaderV000::sizeOf(std::optional<std::string_view> v, double unset) {
    return v ? TextStyle::parseSize(*v) : unset;
}

// ---- styles shared by both formats ----

pugi::xml_node ZrtReaderV000::styleElementNamed(std::optional<std::string_view> name) {
    if (!name) return {};
    if (!stylesIndexed_) {
        // One pass over the style elements for the whole reading; the first
        // element of a name wins, as a scan from the top would find it.
        const pugi::xml_node styles = requiredBelow(versionReader_.root(), "zarto:styles");
        size_t position = 0;
        for (pugi::xml_node s = styles.first_child(); s; s = s.next_sibling()) {
            if (s.type() != pugi::node_element) continue;
            ++position;
            // No reference can name an element without a name: it is passed
            // by, and the rest of the package opens.
            if (auto name = attr(s, "zarto:name")) {
                styleTable_.emplace(*name, s);
            } else {
                sys::util::AbsLogger::logUserAndFile(sys::util::LogEntry(
                    "W131", "Warning: Style element without name in ZRT file: " + std::string(s.name()) + " " +
                                sys::util::NumberText::intText(static_cast<int64_t>(position)) + " of the styles"));
            }
        }
        stylesIndexed_ = true;
    }
    auto it = styleTable_.find(*name);
    if (it == styleTable_.end()) throw ZrtFormatError("No style named " + std::string(*name));
    return it->second;
}

Ref<const BookStyle> ZrtReaderV000::buildBookStyle(std::optional<std::string_view> name) {
    if (!name) missing("attribute", "zarto:book-style");
    if (const auto* kept = bookStyles_.find(*name)) return *kept;
    const pugi::xml_node props = requiredBelow(styleElementNamed(name), "zarto:book-properties");
    below(styleElementNamed(name), "zarto:page-properties");  // looked up, not used
    const std::string_view columnsText = required(props, "zarto:number-of-columns");
    const auto columns = sys::util::NumberText::decodeInt(columnsText);
    if (!columns) throw sys::util::NumberFormatError("For input string: \"" + text(columnsText) + "\"");
    const double gap = Style::parseDouble(text(required(props, "zarto:page-gap")));
    int32_t view = preferredViewFromZRT(required(props, "zarto:preferred-view"));
    // A view the program has no page mode for would crash the first view
    // made of the book: it opens in the one-page view.
    if (view < 1 || view > 6) view = 1;
    auto style = BookStyle::newBookStyle(*columns, text(attr(props, "zarto:page-scroll-direction")), view, gap);
    bookStyles_.keep(*name, style);
    return style;
}

Ref<const AbsPageSizeStyle> ZrtReaderV000::buildPageSizeStyle(std::optional<std::string_view> name) {
    if (!name) missing("attribute", "zarto:page-style");
    if (const auto* kept = pageSizeStyles_.find(*name)) return *kept;
    const pugi::xml_node element = styleElementNamed(name);
    pugi::xml_node props = below(element, "zarto:page-properties");
    if (!props) props = requiredBelow(element, "zarto:page-layout-properties");
    const double width = Style::parseDouble(text(required(props, "zarto:page-width")));
    const double height = Style::parseDouble(text(required(props, "zarto:page-height")));
    // The views size their page images from these.
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0.0 || height <= 0.0)
        throw ZrtFormatError("Page size out of range");
    const int32_t orientation = AbsPageSizeStyle::orientationFromZRT(text(required(props, "zarto:print-orientation")));
    auto style = AbsPageSizeStyle::newPageSizeStyle(text(plain(props, "zarto:page-size-name")), "XXX", orientation,
                                                    width, height);
    pageSizeStyles_.keep(*name, style);
    return style;
}

// ---- the steps both readers share ----

Ref<RectBoundary> ZrtReaderV000::rectOf(Part& part, double x, double y, double x2, double y2) {
    // Into the part's heap block when it keeps a room for it (a cell does).
    return makeRefIn<RectBoundary>(&part, &part, x, y, x2, y2);
}

void ZrtReaderV000::readRotation(Part& part, pugi::xml_node element, const char* name) {
    if (auto r = attr(element, name)) part.rotation(ZrtUtil::rotationZRT(*r));
}

void ZrtReaderV000::readRotation(Part& part, const xml::XmlAttributes& element, std::string_view name) {
    const char* r = element.value(name);
    if (r == nullptr || *r == '\0') return;
    const std::optional<double> read = sys::util::NumberText::parseTerminatedFiniteDouble(r);
    part.rotation(read ? *read : ZrtUtil::rotationZRT(r));
}

void ZrtReaderV000::addPart(DocComposite& parent, Ref<DocComposite> part) {
    // A page's own add lays the part out at once; the finishing does that
    // for every part in one pass.
    if (parent.isPage()) {
        static_cast<CorePage&>(parent).CompPart::add(std::move(part));
    } else {
        parent.add(std::move(part));
    }
}

void ZrtReaderV000::noteCell(Cell& cell) {
    cells_.push_back(&cell);
    noteHolder(cell);
    if (cell.chainOut() != nullptr) chainsRead_ = true;
}

void ZrtReaderV000::finishPage() {
    // A cell's layout reads its own geometry, styles and text, its book's
    // styles and the package's fonts: all are read by the end of its page,
    // and the numbering of the pages is not among them. Later parts change
    // it only through a field that shows a named value (laid out with the
    // value that the registration at the end decides) or a chain. A cell with a chain out waits for the
    // chain to be linked; a cell that a chain read later runs into is laid
    // out again from the chain's first cell, which recomputes every cache of
    // its canvas. A canvas read without lines waits for its first line, so
    // that the lines made at the end draw their ids in the order they did;
    // the layout itself stores into the boundaries the tiles were made with
    // and draws none.
    if (cells_.size() - pageCells_ < kCellsPerLayout) return;
    for (size_t i = pageCells_; i < cells_.size(); ++i) {
        Cell* cell = cells_[i];
        const TextCanvas* canvas = cell->textCanvas();
        if (!showNames_.contains(cell) && canvas != nullptr && cell->chainOut() == nullptr &&
            canvas->topLine()->nextLine() != canvas->bottomLine()) {
            cell->cachePropagate();
        } else {
            waiting_.push_back(cell);
        }
    }
    pageCells_ = cells_.size();
}

namespace {

// Whether a cell down the chain holds lines: a first line taller than the
// first cell stands in a later one, and the text needs no other.
bool chainHoldsLines(const Cell& first) {
    int32_t steps = 0;
    for (const Cell* c = first.nextCell(); c && c != &first && steps < Cell::kMaxChainWalk; c = c->nextCell(), ++steps)
        if (const TextCanvas* canvas = c->textCanvas(); canvas && canvas->topLine()->nextLine() != canvas->bottomLine())
            return true;
    return false;
}

}  // namespace

bool ZrtReaderV000::chainShowsNames(const Cell& first) const {
    int32_t steps = 0;
    for (const Cell* c = &first; c && steps < Cell::kMaxChainWalk; c = c->nextCell(), ++steps) {
        if (showNames_.contains(c)) return true;
        if (c->nextCell() == &first) break;
    }
    return false;
}

void ZrtReaderV000::finishBook(CoreBook& book) {
    book.paginate();
    // The table by identifier only for a book with chains: most have none.
    if (chainsRead_) {
        cellIds_.reserve(cells_.size());
        for (Cell* cell : cells_) cellIds_.emplace(cell->uuid(), cell);
        for (Cell* cell : cells_)
            if (Chain* chain = cell->chainOut(); chain && (!chain->toId || !cellIds_.contains(*chain->toId)))
                throw ZrtFormatError("Chain to no cell of the book: " + chain->toId.value_or(""));
        for (Cell* cell : cells_)
            if (cell->chainOut() != nullptr) cell->buildChainsClone(cellIds_);
    }
    waiting_.insert(waiting_.end(), cells_.begin() + static_cast<std::ptrdiff_t>(pageCells_), cells_.end());
    // The first cell of a text needs its first line, which the editing and
    // the layout start from; a canvas read without lines gets the line a new
    // cell has. Cells further down a chain continue the text before them.
    // Only cells and the texts in them hold metrics and caches, and the
    // metrics walk of a canvas read sets nothing (only a field keeps
    // metrics): a cell is laid out by its caches alone, just after its first
    // line. A chain is laid out from its first cell and reaches only cells
    // down the chain, which get no first line. A field is laid out with its
    // formula's value, which a name registered later may change: a text with
    // a field that names a value waits for the package's registration.
    for (Cell* cell : waiting_) {
        if (cell->hasIncomingChain()) continue;
        TextCanvas* canvas = cell->textCanvas();
        if (canvas != nullptr && canvas->topLine()->nextLine() == canvas->bottomLine() && !chainHoldsLines(*cell))
            canvas->addAfter(*canvas->topLine(), VisibleLine::newFirstLine());
        if (showNames_.empty() || !chainShowsNames(*cell)) {
            cell->cachePropagate();
        } else {
            afterNames_.push_back(cell);
        }
    }
    showNames_.clear();
    cells_.clear();
    cellIds_.clear();
    waiting_.clear();
    pageCells_ = 0;
    chainsRead_ = false;
}

void ZrtReaderV000::finishPackage(CorePackage& package) const {
    // Only cells, check boxes and fields register, and the list of them read
    // stands for the walk of the package, in the same order, without
    // entering the texts. The registry makes room for all of them at once.
    package.registry().reserve(holders_.size());
    for (size_t i = 0; i < holders_.size(); ++i) {
        holders_[i]->addYourExpOutsideTexts(package);
    }
    // Every name is registered: the fields that show one show their value.
    for (Cell* cell : afterNames_) cell->cachePropagate();
}

void ZrtReaderV000::reportPicture() {
    sys::util::AbsLogger::logUserAndFile(sys::util::LogEntry("E037", "Build image in ZRT file exception"));
}

Ref<AbsToolkitImage> ZrtReaderV000::readPicture(const std::string& identifier) {
    const std::string entry = CoreImage::fileNameBackslash(identifier);
    const ZipReader& zip = versionReader_.zip();
    if (!zip.hasEntry(entry)) {
        // The image keeps its place, size and clip without a picture, and
        // the rest of the package opens.
        sys::util::AbsLogger::logUserAndFile(
            sys::util::LogEntry("W132", "Warning: Missing picture in ZRT file: " + entry));
        return nullptr;
    }
    std::string bytes;
    switch (zip.readEntryInto(entry, ZrtLimits::pictureBytes, bytes)) {
        case ZipReader::ReadStatus::read:
            break;
        case ZipReader::ReadStatus::unopened:  // the entry is there: its stated size is over the cap
            throw ZrtFormatError("Picture larger than the limit: " + entry);
        case ZipReader::ReadStatus::failed:
            throw sys::util::IoError("Picture unreadable: " + entry);
    }
    Ref<AbsToolkitImage> image =
        factory_ != nullptr
            ? factory_->newImage(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
            : nullptr;
    if (!image) throw sys::util::IoError("Picture does not decode: " + entry);
    return image;
}

void ZrtReaderV000::readPathData(Path& path, std::string_view data) {
    size_t pos = 0;
    auto next = [&]() -> std::optional<std::string_view> {
        while (pos < data.size() && data[pos] == ' ') ++pos;
        if (pos >= data.size()) return std::nullopt;
        const size_t end = std::min(data.find(' ', pos), data.size());
        std::string_view token = data.substr(pos, end - pos);
        pos = end;
        return token;
    };
    auto num = [&]() {
        // Nearly every number is written as digits and one fraction digit:
        // read where it stands, without cutting the token first.
        while (pos < data.size() && data[pos] == ' ') ++pos;
        size_t length = 0;
        if (auto v = sys::util::NumberText::parseOneDigitDecimal(data.substr(pos), length)) {
            pos += length;
            return *v;
        }
        auto token = next();
        if (!token) throw ZrtFormatError("Path command without its numbers");
        // Numbers are decimal texts exactly as cut: no trimming, nothing else.
        auto v = sys::util::NumberText::parseFiniteDouble(*token);
        if (!v || token->front() == '\t' || token->back() == '\t')
            throw sys::util::NumberFormatError("For input string: \"" + text(*token) + "\"");
        return *v;
    };
    while (auto token = next()) {
        switch (token->front()) {
            case 'M': {
                path.startNewSubpath();
                const double x = num();
                const double y = num();
                path.appendSegment(makeRef<MoveSegment>(x, y));
                break;
            }
            case 'L': {
                const double x = num();
                const double y = num();
                path.appendSegment(makeRef<LineSegment>(x, y));
                break;
            }
            case 'Q': {
                const double cx = num();
                const double cy = num();
                const double x = num();
                const double y = num();
                path.appendSegment(makeRef<QuadSegment>(cx, cy, x, y));
                break;
            }
            case 'C': {
                double v[6];
                for (double& d : v) d = num();
                path.appendSegment(makeRef<CubicSegment>(v[0], v[1], v[2], v[3], v[4], v[5]));
                break;
            }
            case 'Z':
                path.closeSubpath();
                break;
            default:
                break;
        }
    }
}

std::string_view ZrtReaderV000::textContent(pugi::xml_node element, std::string& joined) {
    // A span's text is nearly always its one character node: cut where it
    // stands. Otherwise the pieces are joined first, so that a character
    // cut between two of them reads as it did.
    const pugi::xml_node only = element.first_child();
    const pugi::xml_node_type onlyType = only.type();
    if (only && !only.next_sibling() && (onlyType == pugi::node_pcdata || onlyType == pugi::node_cdata))
        return only.value();
    joined.clear();
    const pugi::xml_node top = element;
    pugi::xml_node n = element.first_child();
    while (n) {
        const pugi::xml_node_type type = n.type();
        if (type == pugi::node_pcdata || type == pugi::node_cdata) joined.append(n.value());
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != top && !n.next_sibling()) n = n.parent();
        if (!n || n == top) break;
        n = n.next_sibling();
    }
    return joined;
}

AbsToken& ZrtReaderV000::realizeAfter(std::string_view value, Ref<const FragmentStyle> style, AbsToken& anchor) {
    if (value.empty()) return anchor;
    AbsLine* line = anchor.line();
    if (line == nullptr) throw ZrtFormatError("Span text outside a line");
    // A line's text is its spans, each a run of tokens.
    return TextStream(value, std::move(style)).addRestAfter(*line, anchor);
}

AbsToken& ZrtReaderV000::expressionAfter(CoreBook&, const std::string& formula, const std::string& name,
                                         Ref<const FragmentStyle> style, AbsToken& anchor) {
    AbsLine* line = anchor.line();
    if (line == nullptr) throw ZrtFormatError("Field outside a line");
    auto field = makeRef<ExpToken>(formula, std::move(style));
    // Registered with the package's other named values when it is finished.
    if (!name.empty()) field->nameField(name);
    // A formula that names no value (or fails before it names one) shows the
    // same text whatever is registered: its cell is laid out with its page.
    if (cells_.empty()) throw ZrtFormatError("Field outside a cell");
    auto [kept, fresh] = formulas_.try_emplace(formula);
    if (fresh) {
        kept->second = field->expression()->parsed();
    } else {
        field->expression()->shareParsed(kept->second);
    }
    if (!kept->second->names.empty()) showNames_.insert(cells_.back());
    ExpToken& made = *field;
    line->addAfter(anchor, std::move(field));
    noteHolder(made);
    return made;
}

// ---- the first format ----

Ref<CorePackage> ZrtReaderV000::buildPackage(sys::central::AbsToolkitFactory& factory) {
    factory_ = &factory;
    Ref<CorePackage> package = CorePackage::brandNew(factory);
    const pugi::xml_node packageElement = requiredBelow(versionReader_.root(), "zarto:package");
    plain(packageElement, "zarto:line-mode");  // read, no effect
    // This format stores no fonts.
    for (pugi::xml_node g = packageElement.child("svg:g"); g; g = g.next_sibling("svg:g")) buildBook(g, *package);
    // Every view needs a book to show.
    if (package->children().count() == 0) throw ZrtFormatError("A package without books");
    finishPackage(*package);
    return package;
}

Ref<CoreBook> ZrtReaderV000::buildBook(pugi::xml_node element, CorePackage& package) {
    auto cellStyle = buildCellStyle(attr(element, "zarto:cell-style"), true);
    auto bookStyle = buildBookStyle(attr(element, "zarto:book-style"));
    auto pageStyle = buildGraphStyle(required(element, "zarto:page-style"));
    auto partStyle = buildGraphStyle(required(element, "zarto:part-style"));
    Ref<CoreBook> book = makeRef<CoreBook>();
    book->bookStyle = bookStyle;
    book->textStyle33(cellStyle);
    book->graphPageStyle(pageStyle);
    book->graphStyle(partStyle);
    book->name(text(plain(element, "zarto:name")));
    // The format has no page size: a book gets the size of a new book.
    book->pageSizeStyle = AbsPageSizeStyle::letterPortrait();
    package.add(book);
    for (pugi::xml_node g = element.child("svg:g"); g; g = g.next_sibling("svg:g")) {
        Ref<CorePage> page = makeRef<CorePage>();
        page->zOrder(book->pageCount());
        buildGroup(*book, *book, g, *page, false);
        finishPage();
    }
    if (book->pageCount() == 0) {  // a book without pages has nothing to show
        book->addNewPage();
    }
    finishBook(*book);
    return book;
}

void ZrtReaderV000::buildGroup(CoreBook& book, DocComposite& parent, pugi::xml_node element, CompPart& object,
                               bool isPart) {
    Ref<CompPart> keep(&object);
    if (auto id = attr(element, "xml:id")) object.uuid(*id);
    addPart(parent, keep);
    buildContents(book, object, element);
    object.graphStyle(buildGraphStyle(plain(element, "class")));
    if (isPart) {
        const double x = number(element, "x");
        const double y = number(element, "y");
        const double x2 = number(element, "zarto:x2");
        const double y2 = number(element, "zarto:y2");
        readRotation(object, element, "zarto:rotation");
        object.boundary(rectOf(object, x, y, x2, y2));
    }
}

void ZrtReaderV000::buildContents(CoreBook& book, CompPart& object, pugi::xml_node element) {
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view type = plain(child, "zarto:type");
        const std::string_view name = localName(child);
        if (type == "cell") {
            buildCell(book, object, child);
        } else if (type == "pageRect") {
            continue;
        } else if (type == "image") {
            buildImage(object, child);
        } else if (type == "checkbox") {
            buildCheckBox(object, child);
        } else if (type == "group") {
            buildGroup(book, object, child, *makeRef<Group>(), true);
        } else if (type == "radio") {
            buildGroup(book, object, child, *makeRef<RadioGroup>(), true);
        } else if (name == "path") {
            buildPath(object, child);
        } else if (name == "rect") {
            buildTwoPoint(object, child, makeRef<RectPart>());
        } else if (name == "line") {
            buildTwoPoint(object, child, makeRef<LinePart>());
        } else if (name == "ellipse") {
            buildTwoPoint(object, child, makeRef<EllipsePart>());
        }
    }
}

Ref<RectBoundary> ZrtReaderV000::buildBoundry(Part& part, pugi::xml_node element) {
    const double x = number(element, "x");
    const double y = number(element, "y");
    const double x2 = number(element, "zarto:x2");
    const double y2 = number(element, "zarto:y2");
    readRotation(part, element, "zarto:rotation");
    return rectOf(part, x, y, x2, y2);
}

void ZrtReaderV000::buildTwoPoint(CompPart& parent, pugi::xml_node element, Ref<Part> part) {
    auto style = buildGraphStyle(plain(element, "class"));
    if (auto id = attr(element, "xml:id")) part->uuid(*id);
    part->graphStyle(style);
    Ref<RectBoundary> inner = buildBoundry(*part, element);
    part->boundary(makeRef<FrameBoundary>(part.get(), inner));
    addPart(parent, part);
}

void ZrtReaderV000::buildCell(CoreBook& book, CompPart& parent, pugi::xml_node element) {
    const pugi::xml_node geometry = requiredBelow(element, "svg:rect");
    auto graph = buildGraphStyle(plain(geometry, "class"));
    if (!attr(element, "class")) missing("attribute", "class");
    auto cellStyle = buildCellStyle(attr(element, "class"), false);
    Ref<Cell> cell = Cell::zrtNew(required(element, "xml:id"), graph, cellStyle);
    Ref<RectBoundary> inner = buildBoundry(*cell, geometry);
    // An unknown rights code keeps the rights of a new cell, with a warning.
    if (auto code = attr(element, "zarto:cell-security")) cell->rights(CellSecurity::securityForStoredCode(*code));
    const auto chainedTo = attr(element, "zarto:chained-to");
    cell->boundary(makeRefIn<FrameBoundary>(cell.get(), cell.get(), inner));
    const pugi::xml_node canvas = requiredBelow(element, "svg:g");
    if (auto name = attr(canvas, "zarto:name")) cell->name(text(*name));
    addPart(parent, cell);
    if (chainedTo) {
        auto chain = makeRef<Chain>();
        chain->from = cell.get();
        chain->fromId = cell->uuid();
        chain->toId = text(*chainedTo);
        cell->chainOut(chain);
    }
    noteCell(*cell);
    TextCanvas& textCanvas = *cell->textCanvas();
    for (pugi::xml_node g = canvas.child("svg:g"); g; g = g.next_sibling("svg:g"))
        textCanvas.insertBefore(*textCanvas.bottomLine(), buildLine(book, g));
}

Ref<VisibleLine> ZrtReaderV000::buildLine(CoreBook& book, pugi::xml_node element) {
    const bool first = attr(element, "zarto:first").has_value();
    const bool cr = attr(element, "zarto:cr").has_value();
    Ref<VisibleLine> line;
    AbsToken* anchor = nullptr;
    ParagToken* parag = nullptr;
    if (first) {
        line = VisibleLine::newFirstLine();
        anchor = parag = dynamic_cast<ParagToken*>(line->leftPad()->next().get());
    } else if (cr) {
        line = VisibleLine::newParagLine();
        auto token = makeRef<CarriageReturn>();
        anchor = parag = token.get();
        line->addAfter(*line->leftPad(), token);
    } else {
        line = VisibleLine::newLine();
        anchor = line->leftPad();
    }
    if (parag != nullptr) parag->textStyle33(buildParagStyle(attr(element, "class")));
    number(element, "y");  // read on every line, not used
    number(element, "height");
    buildSpans(book, element, *anchor);
    return line;
}

void ZrtReaderV000::buildSpans(CoreBook& book, pugi::xml_node element, AbsToken& anchor) {
    AbsToken* at = &anchor;
    for (pugi::xml_node span = element.child("svg:text"); span; span = span.next_sibling("svg:text")) {
        auto style = buildTextStyle(attr(span, "class"));
        if (auto formula = attr(span, "zarto:formula")) {
            at = &expressionAfter(book, text(*formula), text(plain(span, "zarto:name")), std::move(style), *at);
        } else {
            at = &realizeAfter(textContent(span, joined_), std::move(style), *at);
        }
    }
}

void ZrtReaderV000::buildCheckBox(CompPart& parent, pugi::xml_node element) {
    const pugi::xml_node geometry = requiredBelow(element, "svg:rect");
    auto graph = buildGraphStyle(plain(geometry, "class"));
    Ref<CheckBox> box = makeRef<CheckBox>();
    box->graphStyle(graph);
    box->name("");
    if (auto id = attr(element, "xml:id")) box->uuid(*id);
    Ref<RectBoundary> inner = buildBoundry(*box, geometry);
    box->boundary(makeRef<FrameBoundary>(box.get(), inner));
    if (auto code = attr(element, "zarto:checkbox-security"))
        box->rights(CheckboxSecurity::securityForStoredCode(*code));
    const auto value = attr(element, "zarto:value");
    if (auto formula = attr(element, "zarto:formula")) {
        box->value(makeRef<Expression>(text(*formula)));
    } else if (!value) {
        missing("attribute", "zarto:value");
    } else if (*value == "undefined") {
        box->value(Undefined::UNDEFINED());
    } else {
        box->value(*value == "true" ? Bool::TRUE() : Bool::FALSE());
    }
    if (auto name = attr(element, "zarto:name")) box->name(text(*name));
    addPart(parent, box);
    noteHolder(*box);
}

void ZrtReaderV000::buildImage(CompPart& parent, pugi::xml_node element) {
    try {
        const pugi::xml_node clip = requiredBelow(requiredBelow(element, "svg:defs"), "svg:clipPath");
        const std::string id = text(plain(clip, "id"));
        const pugi::xml_node geometry = requiredBelow(clip, "svg:rect");
        Ref<AbsToolkitImage> picture = readPicture(id);
        const std::string_view styleName = plain(element, "class");
        Ref<CoreImage> image = CoreImage::zrtNew(picture, id);
        image->graphStyle(buildGraphStyle(styleName));
        image->boundary(buildBoundry(*image, geometry));
        addPart(parent, image);
    } catch (const sys::util::IoError&) {
        reportPicture();
    }
}

void ZrtReaderV000::buildPath(CompPart& parent, pugi::xml_node element) {
    Ref<Path> path = makeRef<Path>();
    path->graphStyle(buildGraphStyle(plain(element, "class")));
    path->uuid(plain(element, "id"));
    addPart(parent, path);
    readPathData(*path, plain(element, "d"));
}

Ref<const GraphStyle> ZrtReaderV000::buildGraphStyle(std::string_view name) {
    if (const auto* kept = graphStyles_.find(name)) return *kept;
    // Every name must name a style here, "NULL" and the empty text too.
    const pugi::xml_node props = requiredBelow(styleElementNamed(name), "zarto:graphic-properties");
    auto style = GraphStyle::newGraphStyle(colorOf(attr(props, "svg:fill")), colorOf(attr(props, "svg:stroke")),
                                           sizeOf(attr(props, "svg:stroke-width"), GraphStyle::UNSET_LINE_THICKNESS),
                                           attr(props, "svg:fill-opacity")
                                               ? Style::parseDouble(text(attr(props, "svg:fill-opacity")))
                                               : GraphStyle::UNSET_OPACITY);
    graphStyles_.keep(name, style);
    return style;
}

namespace {

// What the first format's "text-properties" and "paragraph-properties" hold.
struct OldTextValues {
    std::string fontName;
    std::optional<doc::supp::ZrtColor> fontColor;
    int32_t underline;
    double fontSize;
    double wordSpace;
    double charSpace;
};

OldTextValues oldTextValues(pugi::xml_node props) {
    auto a = [&](const char* n) { return ZrtReaderV000::attr(props, n); };
    auto name = a("svg:font-family");
    return {
        name ? std::string(*name) : std::string(TextStyle::FONT_NAME_UNSET),
        Style::colorFromZRT(a("svg:color") ? std::optional<std::string>(std::string(*a("svg:color"))) : std::nullopt),
        TextStyle::fontUnderlinedToZRT(a("svg:text-decoration")
                                           ? std::optional<std::string>(std::string(*a("svg:text-decoration")))
                                           : std::nullopt),
        a("svg:font-size") ? TextStyle::parseSize(*a("svg:font-size")) : TextStyle::FONT_SIZE_UNSET,
        a("zarto:word-space") ? TextStyle::parseSize(*a("zarto:word-space")) : TextStyle::WORD_SPACE_UNSET,
        a("zarto:char-space") ? TextStyle::parseSize(*a("zarto:char-space")) : TextStyle::CHAR_SPACE_UNSET};
}

std::optional<std::string> optText(std::optional<std::string_view> v) {
    return v ? std::optional<std::string>(std::string(*v)) : std::nullopt;
}

}  // namespace

Ref<const CellStyle> ZrtReaderV000::buildCellStyle(std::optional<std::string_view> name, bool bookDefault) {
    if (isNullName(name)) return CellStyle::nullStyle();
    Memo<CellStyle>& memo = bookDefault ? bookCellStyles_ : cellStyles_;
    if (const auto* kept = memo.find(*name)) return *kept;
    const pugi::xml_node element = styleElementNamed(name);
    const OldTextValues t = oldTextValues(requiredBelow(element, "zarto:text-properties"));
    const pugi::xml_node para = requiredBelow(element, "zarto:paragraph-properties");
    const double lineSpace = sizeOf(attr(para, "zarto:line-space"), ParagStyle::LINE_SPACE_UNSET);
    double wordSpace = sizeOf(attr(para, "zarto:word-space"), TextStyle::WORD_SPACE_UNSET);
    double charSpace = TextStyle::CHAR_SPACE_UNSET;
    if (bookDefault) wordSpace = charSpace = 0.0;
    auto style =
        CellStyle::newCellStyle(t.fontName, t.fontColor, t.underline,
                                ParagStyle::alignmentFromZRT(optText(attr(para, "zarto:text-horizontal-align"))),
                                CellStyle::alignmentVertFromZRT(optText(attr(para, "zarto:text-vertical-align"))),
                                t.fontSize, lineSpace, wordSpace, charSpace);
    memo.keep(*name, style);
    return style;
}

Ref<const ParagStyle> ZrtReaderV000::buildParagStyle(std::optional<std::string_view> name) {
    // A first or paragraph line must name its style ("NULL" for none).
    if (!name) missing("attribute", "class");
    if (*name == "NULL") return ParagStyle::nullStyle();
    if (const auto* kept = paragStyles_.find(*name)) return *kept;
    const pugi::xml_node element = styleElementNamed(name);
    const OldTextValues t = oldTextValues(requiredBelow(element, "zarto:text-properties"));
    const pugi::xml_node para = requiredBelow(element, "zarto:paragraph-properties");
    auto style = ParagStyle::newParagStyle(
        t.fontName, t.fontColor, t.underline,
        ParagStyle::alignmentFromZRT(optText(attr(para, "zarto:text-horizontal-align"))), t.fontSize,
        sizeOf(attr(para, "zarto:line-space"), ParagStyle::LINE_SPACE_UNSET),
        sizeOf(attr(para, "zarto:word-space"), TextStyle::WORD_SPACE_UNSET), TextStyle::CHAR_SPACE_UNSET);
    paragStyles_.keep(*name, style);
    return style;
}

Ref<const FragmentStyle> ZrtReaderV000::buildTextStyle(std::optional<std::string_view> name) {
    if (!name) missing("attribute", "class");
    if (*name == "NULL") return FragmentStyle::nullStyle();
    if (const auto* kept = fragStyles_.find(*name)) return *kept;
    const OldTextValues t = oldTextValues(requiredBelow(styleElementNamed(name), "zarto:text-properties"));
    auto style =
        FragmentStyle::newFragmentStyle(t.fontName, t.fontColor, t.underline, t.fontSize, t.wordSpace, t.charSpace);
    fragStyles_.keep(*name, style);
    return style;
}

}  // namespace zarto::io::zrt

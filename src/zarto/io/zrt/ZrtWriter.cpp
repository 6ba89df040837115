#include "zarto/io/zrt/ZrtWriter.h"

#include <array>
#include <cmath>
#include <cstring>
#include <functional>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/LinePart.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/AbsPageSizeStyle.h"
#include "zarto/doc/core/style/BookStyle.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/style/ParagStyle.h"
#include "zarto/doc/core/text/ExpToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/value/ValueHolder.h"
#include "zarto/io/xml/AbsOutputStream.h"
#include "zarto/io/xml/ZrtNamespace.h"
#include "zarto/io/xml/ZrtXmlNameSpace_Tag.h"
#include "zarto/io/zrt/ZrtLimits.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/central/AbsExtFont.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/LogEntry.h"
#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/TabbedStream.h"
#include "zarto/sys/util/Utf.h"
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

// The printed text goes to the deflater in pieces of this size, which stay
// in the processor's cache between the printer and zlib.
constexpr size_t kPrintPiece = size_t{256} << 10;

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
    fontList_ = &manifestRoot.appendElement(Tag::zartoFontList);
    imageList_ = &manifestRoot.appendElement(Tag::zartoImageList);

    ZrtXmlElement& versionElement = root_->appendElement(Tag::zartoVersion);
    setAttribute(versionElement, Tag::zartoZrtVersion, version);
    styles_ = &root_->appendElement(Tag::zartoStyles);
    package_ = &root_->appendElement(Tag::zartoPackage);

    imagesFlag = true;
}

// The style section comes first in content.xml, but is complete only after
// the walk: the text is printed and deflated as the pages come on the
// assumption that the styles named so far are all there are. A style named
// later makes the early text wrong: it is dropped, and printed again from
// the start at the next page (or whole after the walk), as long as that
// repeats no more than has been printed in vain before, so that a book that
// keeps bringing new styles falls back to printing once after the walk.
struct ZrtWriter::EarlyContent {
    EarlyContent(ZrtWriter& w, DeflatingEntry& e)
        : writer(w), entry(e), styles(w.stylesNamed_), print(w.content_, sink, kPrintPiece) {}

    ZrtWriter& writer;
    DeflatingEntry& entry;
    size_t styles;  // the style elements printed
    std::function<void(std::string_view)> sink = [this](std::string_view piece) {
        writer.feedDeflatedEntry(entry, piece);
    };
    xml::ZrtXmlGrowingPrint print;
};

ZrtWriter::~ZrtWriter() = default;

void ZrtWriter::dropEarly() {
    if (!early_) return;
    DeflatingEntry& entry = early_->entry;
    early_.reset();
    dropDeflatedEntry(entry);
}

void ZrtWriter::printEarly(const ZrtXmlElement& next) {
    if (earlyOff_) return;
    if (early_ && early_->styles != stylesNamed_) {
        // A few pieces printed in vain cost next to nothing; beyond that
        // only as much again as has been printed in vain before.
        const size_t printed = early_->print.printedBytes();
        dropEarly();
        if (earlyReprinted_ + printed > 4 * kPrintPiece && earlyReprinted_ > printed) {
            earlyOff_ = true;
            return;
        }
        earlyReprinted_ += printed;
    }
    if (!early_) {
        if (failed()) return;
        DeflatingEntry* entry = startDeflatedEntry();
        if (entry == nullptr) {
            earlyOff_ = true;
            return;
        }
        early_ = std::make_unique<EarlyContent>(*this, *entry);
    }
    if (!early_->print.printUpTo(next)) {
        dropEarly();
        earlyOff_ = true;
    }
}

std::string ZrtWriter::number(double v) const { return sys::util::Util::doubleToString(v, numberPrecision_); }

bool ZrtWriter::printable(double v) {
    if (std::isfinite(v)) [[likely]]
        return true;
    if (!failed()) fail("E030", "Output UTF8 exception");
    return false;
}

void ZrtWriter::setNumber(ZrtXmlElement& element, const Tag& tag, double v) {
    if (!printable(v)) return;
    if (numberPrecision_ != -1) {
        setAttribute(element, tag, number(v));
        return;
    }
    if (!keepsAttribute(tag)) return;
    // Shortest form, written on the stack: a long book has a million numbers.
    // Digits, signs, "." and "E" are never escaped.
    char text[sys::util::NumberText::kShortestRoom];
    element.addPlainAttribute(tag, sys::util::NumberText::shortestInto(v, text));
}

bool ZrtWriter::keepsAttribute(const Tag& tag) const {
    if (documentAttributesFlag) return true;
    const ZrtNamespace* ns = tag.nameSpace();
    const bool documentOrXml =
        ZrtNamespace::zartoNamespace.samePrefixAs(ns) || ZrtNamespace::xmlNamespace.samePrefixAs(ns);
    return !documentOrXml || tag.name() == "type";
}

void ZrtWriter::setAttribute(ZrtXmlElement& element, const Tag& tag, std::string_view value) {
    if (!keepsAttribute(tag)) return;
    // The writer sets each attribute of an element once: no search for one to replace.
    element.addAttribute(tag, value);
}

// ---- books and pages ----

void ZrtWriter::writeBook(doc::core::CoreBook& book) {
    currentBook_ = &book;
    ZrtXmlElement* bookElement = &package_->appendElement(Tag::zartoBook);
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
    bookElement_ = bookElement;
    pageElement_ = nullptr;
    containerElement_ = nullptr;
}

void ZrtWriter::writePage(doc::core::CorePage& page) {
    if (bookElement_ == nullptr) {  // a page outside a book's walk has nowhere to go
        if (!failed()) fail("E030", "Output UTF8 exception");
        return;
    }
    ZrtXmlElement& pageElement = bookElement_->appendElement(Tag::zartoPage);
    setAttribute(pageElement, Tag::xmlId, page.uuid());
    if (auto name = writeGraphicStyle(page.ownGraphStyle())) setAttribute(pageElement, Tag::zartoGraphStyle, *name);
    pageElement_ = &pageElement;
    containerElement_ = &pageElement;
    // Everything before this page is complete but the style section.
    if (zipOpen()) printEarly(pageElement);
}

// ---- shapes ----

void ZrtWriter::writeBoundaryXandX2(ZrtXmlElement& element, const doc::core::Part& part) {
    const doc::core::Boundary& b = part.boundary();
    setNumber(element, Tag::zartoX, b.x());
    setNumber(element, Tag::zartoX2, b.x2());
    setNumber(element, Tag::zartoY, b.y());
    setNumber(element, Tag::zartoY2, b.y2());
}

void ZrtWriter::writeRotation(ZrtXmlElement& element, const doc::core::Part& part) {
    setNumber(element, Tag::zartoRotation, part.rotation());
}

void ZrtWriter::writeBoundaryXandX2andRotation(ZrtXmlElement& element, const doc::core::Part& part) {
    writeBoundaryXandX2(element, part);
    writeRotation(element, part);
}

bool ZrtWriter::fitsDepth(int below) {
    // A page's parts stand 3 deep below the document element's children
    // (package, book, page), each group one deeper; a reader takes no node
    // deeper than its limit.
    const int deepest = 3 + static_cast<int>(enclosingContainers_.size()) + below;
    if (deepest < ZrtLimits::xmlDepth) return true;
    if (!failed()) fail("E030", "Output UTF8 exception");
    return false;
}

ZrtXmlElement* ZrtWriter::partElement(const Tag& tag, int below) {
    if (containerElement_ == nullptr) {  // a part outside a page's walk has nowhere to go
        if (!failed()) fail("E030", "Output UTF8 exception");
        return nullptr;
    }
    if (!fitsDepth(below)) return nullptr;
    return &containerElement_->appendElement(tag);
}

void ZrtWriter::writeTransform(ZrtXmlElement& element, const doc::core::Part& part) {
    if (part.rotation() == 0.0) return;
    if (!printable(part.rotation()) || !printable(part.xMid()) || !printable(part.yMid())) return;
    setAttribute(element, Tag::svgTransform,
                 "rotate(" + number(part.rotation()) + "," + number(part.xMid()) + ", " + number(part.yMid()) + ")");
}

void ZrtWriter::writeShape(const Tag& tag, doc::core::Part& part) {
    ZrtXmlElement* shape = partElement(tag);
    if (shape == nullptr) return;
    setAttribute(*shape, Tag::xmlId, part.uuid());
    if (auto name = writeGraphicStyle(part.ownGraphStyle())) setAttribute(*shape, Tag::zartoGraphStyle, *name);
    writeBoundaryXandX2andRotation(*shape, part);
}

void ZrtWriter::writeRectPart(doc::core::RectPart& part) { writeShape(Tag::zartoRectangle, part); }
void ZrtWriter::writeEllipse(doc::core::EllipsePart& part) { writeShape(Tag::zartoEllipse, part); }
void ZrtWriter::writeLine(doc::core::LinePart& part) { writeShape(Tag::zartoLine, part); }

// ---- check boxes ----

void ZrtWriter::writeCheckBox(doc::core::CheckBox& box) {
    ZrtXmlElement* e = partElement(Tag::zartoCheckbox);
    if (e == nullptr) return;
    setAttribute(*e, Tag::xmlId, box.uuid());
    if (auto name = writeGraphicStyle(box.ownGraphStyle())) setAttribute(*e, Tag::zartoGraphStyle, *name);
    const doc::core::Ref<doc::core::DataType> value = box.value();
    // A formula is stored as its source; its current result goes beside it,
    // for no reader reads it. A formula that fails costs only that result.
    std::string valueText = "undefined";
    try {
        const doc::core::Ref<doc::core::DataType> result = value ? value->eval() : nullptr;
        if (result && !result->isUndefined()) valueText = result->bool_() ? "true" : "false";
    } catch (const std::exception&) {
        report("E062", "Parse checkbox expression exception");
    }
    setAttribute(*e, Tag::zartoValue, valueText);
    if (box.hasName()) setAttribute(*e, Tag::zartoName, box.name());
    if (value && value->isExpression()) setAttribute(*e, Tag::zartoFormula, value->rawString());
    setAttribute(*e, Tag::zartoCheckboxSecurity, box.rights().code());
    writeBoundaryXandX2andRotation(*e, box);
}

// ---- groups ----

void ZrtWriter::writeGroup(doc::core::RealGroup& group, std::string_view kind) {
    if (containerElement_ == nullptr) {
        if (!failed()) fail("E030", "Output UTF8 exception");
        // The members still come, and endGroup after them: keep the pairs even.
        enclosingContainers_.push_back(nullptr);
        return;
    }
    if (!fitsDepth(0)) {
        // Its members are not written either (the save has failed).
        enclosingContainers_.push_back(containerElement_);
        containerElement_ = nullptr;
        return;
    }
    ZrtXmlElement& e = containerElement_->appendElement(Tag::svgG);
    setAttribute(e, Tag::zartoType, kind);
    setAttribute(e, Tag::xmlId, group.uuid());
    setNumber(e, Tag::zartoRotation, group.rotation());
    if (auto name = writeGraphicStyle(group.ownGraphStyle())) setAttribute(e, Tag::svgClass, *name);
    const doc::core::Boundary& b = group.boundary();
    double x, x2, y, y2;
    if (const auto* members = dynamic_cast<const doc::core::GroupBoundary*>(&b)) {
        // The members' union is computed on every read: once for all four.
        const doc::core::Ref<doc::core::RectDouble> r = members->rect();
        x = r->x, x2 = r->x2, y = r->y, y2 = r->y2;
    } else {
        x = b.x(), x2 = b.x2(), y = b.y(), y2 = b.y2();
    }
    // The size from the written edges, as a reader of them finds it: a kept
    // size that moves left a rounding apart would change at every save.
    setNumber(e, Tag::zartoX, x);
    setNumber(e, Tag::zartoX2, x2);
    setNumber(e, Tag::svgWidth, x2 - x);
    setNumber(e, Tag::zartoY, y);
    setNumber(e, Tag::zartoY2, y2);
    setNumber(e, Tag::svgHeight, y2 - y);
    enclosingContainers_.push_back(containerElement_);
    containerElement_ = &e;
}

void ZrtWriter::endGroup() {
    if (enclosingContainers_.empty()) return;  // an end without its start
    containerElement_ = enclosingContainers_.back();
    enclosingContainers_.pop_back();
}

// ---- paths ----

void ZrtWriter::addCommand(const Tag& letter, std::initializer_list<double> numbers) {
    pathData_ += letter.name();
    for (double v : numbers) {
        if (!printable(v)) return;
        pathData_ += ' ';
        char text[sys::util::NumberText::kShortestRoom];
        if (numberPrecision_ == -1)
            pathData_ += sys::util::NumberText::shortestInto(v, text);
        else
            pathData_ += number(v);
    }
    pathData_ += ' ';
}

void ZrtWriter::writeMoveSegment(doc::core::MoveSegment& s) { addCommand(Tag::svgM, {s.x2(), s.y2()}); }
void ZrtWriter::writeLineSegment(doc::core::LineSegment& s) { addCommand(Tag::svgL, {s.x2(), s.y2()}); }
void ZrtWriter::writeQuadSegment(doc::core::QuadSegment& s) {
    addCommand(Tag::svgQ, {s.control().x(), s.control().y(), s.end().x(), s.end().y()});
}
void ZrtWriter::writeCubicSegment(doc::core::CubicSegment& s) {
    addCommand(Tag::svgC,
               {s.control1().x(), s.control1().y(), s.control2().x(), s.control2().y(), s.end().x(), s.end().y()});
}
void ZrtWriter::writeCloseSegment(doc::core::CloseSegment&) { addCommand(Tag::svgZ, {}); }

std::string ZrtWriter::pathData(doc::core::Path& path) {
    pathData_.clear();
    const doc::core::PathBoundary& figures = path.pathBoundary();
    for (int32_t i = 0; i < figures.count(); ++i) {
        const doc::core::SubPath& sub = figures.subPath(i);
        for (int32_t j = 0; j < sub.count(); ++j) sub.segment(j).writeZRT(*this);
    }
    return std::move(pathData_);
}

void ZrtWriter::writePath(doc::core::Path& path) {
    ZrtXmlElement* e = partElement(Tag::zartoPath);
    if (e == nullptr) return;
    setAttribute(*e, Tag::xmlId, path.uuid());
    if (auto name = writeGraphicStyle(path.ownGraphStyle())) setAttribute(*e, Tag::zartoGraphStyle, *name);
    writeRotation(*e, path);
    setAttribute(*e, Tag::zartoD, pathData(path));
}

void ZrtWriter::writePathBoundaryForClip(ZrtXmlElement& element, doc::core::Path& path) {
    setAttribute(element, Tag::zartoD, pathData(path));
}

// ---- images ----

void ZrtWriter::writeImage(doc::core::CoreImage& image) {
    // The identifier names the picture's entry in the zip: one that would
    // not stay a single safe entry name is replaced before anything is written.
    if (!doc::core::CoreImage::isSafeFileName(image.uuid())) {
        image.setUUID();
        sys::util::AbsLogger::logUserAndFile(
            sys::util::LogEntry(std::string("W124"), std::string("Warning: Unsafe image identifier in ZRT file")));
    }
    ZrtXmlElement* e = partElement(Tag::zartoImage, 1);  // its canvas and clip below it
    if (e == nullptr) return;
    setAttribute(*e, Tag::xmlId, image.uuid());
    writeTransform(*e, image);
    if (auto name = writeGraphicStyle(image.ownGraphStyle())) setAttribute(*e, Tag::zartoGraphStyle, *name);
    writeBoundaryXandX2andRotation(*e, image);
    ZrtXmlElement& canvas = e->appendElement(Tag::zartoImageCanvas);
    if (doc::core::Part* clip = image.clipPart()) {
        if (auto* path = dynamic_cast<doc::core::Path*>(clip)) {
            ZrtXmlElement& c = e->appendElement(Tag::zartoPath);
            setAttribute(c, Tag::zartoType, "clip");
            writePathBoundaryForClip(c, *path);
        } else {
            ZrtXmlElement& c = e->appendElement(Tag::zartoRectangle);
            setAttribute(c, Tag::zartoType, "clip");
            writeBoundaryXandX2(c, *clip);
        }
    }
    const doc::core::Boundary& b = image.boundary();
    setNumber(canvas, Tag::zartoX, b.x());
    setNumber(canvas, Tag::zartoY, b.y());
    setNumber(canvas, Tag::zartoX2, b.x2());
    setNumber(canvas, Tag::zartoY2, b.y2());
    // An image read without its picture (its entry was missing) is written
    // without one, and reads back so.
    if (image.image() == nullptr) return;
    if (saveImageToZip(*image.image(), image.fileName(), 1.0)) addToManifestImage(image);
}

void ZrtWriter::addToManifestImage(const doc::core::CoreImage& image) {
    if (!imageWritten()) return;
    const doc::core::CorePage* page = image.page();
    ZrtXmlElement& item = imageList_->appendElement("item", &ZrtNamespace::zartoNamespace);
    setAttribute(item, Tag("page-num"), sys::util::NumberText::intText(page != nullptr ? page->zOrder() + 1 : 0));
    setAttribute(item, Tag("href"), image.fileNameJpgOrPng(jpegImages()));
    setAttribute(item, Tag("media-type"), jpegImages() ? "image/jpeg" : "image/png");
}

// ---- cells ----

void ZrtWriter::writeCell(doc::core::Cell& cell) {
    // Below a cell: its canvas, a line, a span and the span's text.
    ZrtXmlElement* e = partElement(Tag::zartoCell, 4);
    cellElement_ = e;
    canvasElement_ = nullptr;
    if (e == nullptr) return;
    setAttribute(*e, Tag::xmlId, cell.uuid());
    if (cell.isChained()) setAttribute(*e, Tag::zartoChainedTo, cell.nextCell()->uuid());
    writeTransform(*e, cell);
    if (auto name = writeCellStyle(cell.cellStyle().get())) setAttribute(*e, Tag::zartoTextStyle, *name);
    if (auto name = writeGraphicStyle(cell.ownGraphStyle())) setAttribute(*e, Tag::zartoGraphStyle, *name);
    setAttribute(*e, Tag::zartoCellSecurity, cell.rights().code());
    writeBoundaryXandX2andRotation(*e, cell);
}

void ZrtWriter::writeTextCanvas(doc::core::TextCanvas& canvas) {
    if (cellElement_ == nullptr) {  // a canvas whose cell was not written
        if (!failed()) fail("E030", "Output UTF8 exception");
        return;
    }
    ZrtXmlElement& e = cellElement_->appendElement(Tag::zartoTextCanvas);
    canvasElement_ = &e;
    const doc::core::Cell* owner = canvas.cell();
    if (owner != nullptr && owner->hasName()) setAttribute(e, Tag::zartoName, owner->name());
    // Only the lines this canvas holds: the walk ends at its bottom line,
    // and never goes further than its own count of lines.
    int32_t left = canvas.lines().count();
    for (doc::core::AbsLine* l = canvas.topLine() ? canvas.topLine()->nextLine() : nullptr;
         l != nullptr && !l->isPad() && left-- > 0; l = l->nextLine())
        if (l->isVisibleLine()) writeLine(static_cast<doc::core::VisibleLine&>(*l));
}

void ZrtWriter::writeLine(doc::core::VisibleLine& line) {
    ZrtXmlElement& e = canvasElement_->appendElement(Tag::zartoTextLine);
    // The right pad and the next line are apart from the tokens in memory:
    // asked for now, they come while the line's tokens are written.
    __builtin_prefetch(line.rightPad());
    __builtin_prefetch(line.next().get());
    doc::core::VisibleToken* head = line.leftPad() ? line.leftPad()->nextVisToken() : nullptr;
    doc::core::VisibleToken* stop = line.rightPad() ? line.rightPad()->nextVisToken() : nullptr;
    // A line without tokens of its own is written empty: its head would be
    // the next line's first token.
    if (head == nullptr || head == stop || head->line() != &line) return;
    doc::core::VisibleToken* start = head;
    if (head->isParag()) {
        if (auto name = writeParagStyle(dynamic_cast<const ParagStyle*>(head->textStyle().get())))
            setAttribute(e, Tag::zartoTextStyle, *name);
        if (head->isFirst())
            setAttribute(e, Tag::zartoFirst, "true");
        else
            setAttribute(e, Tag::zartoCr, "true");
        start = head->nextVisToken();
    }
    TokenSpanParag spans(start, stop);
    writeAllSpans(spans, e);
}

void ZrtWriter::writeAllSpans(TokenSpanParag& spans, ZrtXmlElement& lineElement) {
    while (spans.hasMore()) {
        // The characters are gathered while the span is cut: one walk of the tokens.
        std::u16string& units = runUnits_;
        units.clear();
        const TokenSpanParag::Run run = spans.nextRun(&units);
        if (run.first == nullptr) continue;
        writeSpanOf(lineElement, *run.first, units);
    }
}

void ZrtWriter::writeSpan(ZrtXmlElement& lineElement, const doc::core::TokenSpan& span) {
    if (span.first() == nullptr) return;
    std::u16string& units = spanUnits_;
    units.clear();
    if (!span.first()->isExp())
        for (const doc::core::VisibleToken* t : span.tokens()) t->appendUnformated(units);
    writeSpanOf(lineElement, *span.first(), units);
}

namespace {

// The UTF-16 units that leave a run of plain characters in span text: the
// escaped ones, "]" (which decides about a later ">"), and controls.
constexpr std::array<bool, 128> kNotPlain = [] {
    std::array<bool, 128> t{};
    for (int c = 0; c < 32; ++c) t[c] = true;
    t['&'] = t['<'] = t['>'] = t[']'] = true;
    return t;
}();

}  // namespace

size_t ZrtWriter::printSpanText(char* out, std::u16string_view text) {
    // One pass from the units to the printed text. Characters below 32 are
    // blanks, lone surrogates and U+FFFE/U+FFFF U+FFFD: nothing XML cannot
    // hold. Then the printer's escaping of text: "&", "<", ">" after "]]",
    // code points from 128 up as references.
    char* p = out;
    int brackets = 0;  // "]" just before
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
#ifdef __SSE2__
        // Eight plain characters at a time: none from 128 up, no control,
        // nothing escaped and no "]"; then they are bytes as they stand.
        if (i + 8 <= n) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            const __m128i ascii =
                _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xFF80))), _mm_setzero_si128());
            __m128i bad = _mm_andnot_si128(ascii, _mm_set1_epi16(-1));
            bad = _mm_or_si128(bad, _mm_cmplt_epi16(v, _mm_set1_epi16(32)));
            for (const short c : {'&', '<', '>', ']'}) bad = _mm_or_si128(bad, _mm_cmpeq_epi16(v, _mm_set1_epi16(c)));
            const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(bad));
            // The plain characters before the first other one go as they stand.
            const size_t plain = mask == 0 ? 8 : static_cast<size_t>(__builtin_ctz(mask)) / 2;
            if (plain > 0) {
                _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(v, v));
                p += plain;
                i += plain;
                brackets = 0;
                continue;
            }
        }
#endif
        const char16_t u = text[i];
        if (u < 0x80) {
            if (!kNotPlain[u]) {
                *p++ = static_cast<char>(u);
                brackets = 0;
            } else if (u < 32) {
                *p++ = ' ';
                brackets = 0;
            } else if (u == ']') {
                *p++ = ']';
                ++brackets;
            } else {
                const std::string_view r = u == '&' ? "&amp;" : u == '<' ? "&lt;" : brackets >= 2 ? "&gt;" : ">";
                std::memcpy(p, r.data(), r.size());
                p += r.size();
                brackets = 0;
            }
            ++i;
            continue;
        }
        char32_t cp = u;
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if ((u >= 0xD800 && u <= 0xDFFF) || u == 0xFFFE || u == 0xFFFF) {
            cp = 0xFFFD;
        }
        p = sys::util::putCharReference(p, cp);
        brackets = 0;
        ++i;
    }
    return static_cast<size_t>(p - out);
}

void ZrtWriter::writeSpanOf(ZrtXmlElement& lineElement, const doc::core::VisibleToken& first,
                            std::u16string_view units) {
    // Text mostly goes back and forth between two styles: the attribute of
    // the last two is kept at hand.
    const doc::core::TextStyle* textStyle = first.textStyle().get();
    SpanStyle* known = nullptr;
    for (SpanStyle& k : spanStyles_)
        if (k.style && k.style.get() == textStyle) known = &k;
    if (known == nullptr) {
        // A first token whose style is no fragment style gives the span no style of its own.
        const auto* style = dynamic_cast<const doc::core::FragmentStyle*>(textStyle);
        const std::optional<std::string> styleName = writeFragStyle(style);
        known = &spanStyles_[nextSpanStyle_];
        nextSpanStyle_ = (nextSpanStyle_ + 1) % spanStyles_.size();
        known->style = doc::core::Ref<const doc::core::TextStyle>(textStyle);
        known->name = style != nullptr && !style->isNull() ? styleName : std::nullopt;
    }
    ZrtXmlElement& e = lineElement.appendElement(Tag::zartoSpan);
    if (known->name) setAttribute(e, Tag::zartoTextStyle, *known->name);
    // A field's kind mark makes it an ExpToken: no cross cast to find its value.
    const doc::core::ValueHolder* field = first.chainKind() == doc::core::Tile::ChainKind::field
                                              ? static_cast<const doc::core::ExpToken*>(&first)
                                          : first.isExp() ? dynamic_cast<const doc::core::ValueHolder*>(&first)
                                                          : nullptr;
    if (field == nullptr) {
        // At most eight bytes a unit: the reference to a character below U+10000.
        if (spanText_.size() < 8 * units.size()) spanText_.resize(8 * units.size());
        e.setPrintedText(std::string_view(spanText_.data(), printSpanText(spanText_.data(), units)));
        return;
    }
    // A field's text is its value now, which no reader reads: a formula that
    // fails leaves the span empty rather than the package unsaved.
    std::string text;
    try {
        const doc::core::Ref<doc::core::DataType> value = field->value();
        setAttribute(e, Tag::zartoFormula, value ? value->rawString() : std::string());
        if (field->hasName()) setAttribute(e, Tag::zartoName, field->name());
        text = clean(value ? value->stringUnformated() : std::string());
    } catch (const std::exception&) {
        report("E060", "Parse Brisvale expression exception");
        text.clear();
    }
    e.setText(text);
}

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
    ZrtXmlElement& styleElement = styles_->appendElement(Tag::zartoStyle);
    ++stylesNamed_;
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
        ZrtXmlElement& props = styleElement.appendElement(Tag::zartoGraphicProperties);
        if (style->lineThickness() != GraphStyle::UNSET_LINE_THICKNESS && printable(style->lineThickness()))
            setAttribute(props, Tag::zartoShapeLineWidth, style->lineThicknessToSVG());
        if (style->lineColor()) setAttribute(props, Tag::zartoShapeLineColor, Style::colorToZRT(style->lineColor()));
        if (style->fillColor()) setAttribute(props, Tag::zartoShapeFillColor, Style::colorToZRT(style->fillColor()));
        if (style->opacity() != GraphStyle::UNSET_OPACITY)
            setNumber(props, Tag::zartoShapeFillOpacity, style->opacity());
    });
}

std::optional<std::string> ZrtWriter::writeBookStyle(const doc::core::CoreBook& book) {
    const doc::core::BookStyle* style = book.bookStyle.get();
    return nameStyle(book_, style, false, [&](ZrtXmlElement& styleElement) {
        ZrtXmlElement& props = styleElement.appendElement(Tag::zartoBookProperties);
        setAttribute(props, Tag::zartoNumberOfColumns, sys::util::NumberText::intText(style->numOfColumns()));
        // Every book style made outside a blank clone has a direction.
        setAttribute(props, Tag::zartoPageScrollDirection, style->pageScrollDirection().value_or("horz"));
        setNumber(props, Tag::zartoPageGap, style->pageGap());
        // A code no view has reads back as one page.
        setAttribute(props, Tag::zartoPreferredView,
                     std::string(preferredViewToZRT(style->preferredView()).value_or("onePage")));
    });
}

std::optional<std::string> ZrtWriter::writePageSizeStyle(const doc::core::CoreBook& book) {
    const AbsPageSizeStyle* style = book.pageSizeStyle.get();
    return nameStyle(page_, style, false, [&](ZrtXmlElement& styleElement) {
        ZrtXmlElement& props = styleElement.appendElement(Tag::zartoPageProperties);
        setAttribute(props, Tag::zartoPageSizeName, style->sizeName().value_or(std::string(AbsPageSizeStyle::CUSTOM)));
        setNumber(props, Tag::zartoPageWidth, style->width());
        setNumber(props, Tag::zartoPageHeight, style->height());
        // An orientation without a text reads back as the orientation-free "NA".
        setAttribute(props, Tag::zartoPrintOrientation,
                     AbsPageSizeStyle::orientationToZRT(style->orientation()).value_or("NA"));
        setAttribute(props, Tag::zartoBackgroudColor, "#FFFFFF");
    });
}

void ZrtWriter::writeParagraphProperties(const ParagStyle& style, ZrtXmlElement& styleElement) {
    ZrtXmlElement& props = styleElement.appendElement(Tag::zartoParagraphProperties);
    if (style.alignmentHorz() != ParagStyle::ALIGN_HORZ_UNSET)
        setAttribute(props, Tag::zartoTextHorizontalAlign, ParagStyle::alignmentToZRT(style.alignmentHorz()));
    if (style.lineSpace() != ParagStyle::LINE_SPACE_UNSET && printable(style.lineSpace()))
        setAttribute(props, Tag::zartoLineSpace, TextStyle::lineSpaceToZRT(style.lineSpace()));
}

std::optional<std::string> ZrtWriter::writeCellStyle(const CellStyle* style) {
    const bool unset = style != nullptr && style == CellStyle::nullStyle().get();
    return nameStyle(cell_, style, unset, [&](ZrtXmlElement& styleElement) {
        ZrtXmlElement& cellProps = styleElement.appendElement(Tag::zartoCellProperties);
        if (style->alignmentVert() != CellStyle::ALIGN_VERT_UNSET)
            setAttribute(cellProps, Tag::zartoTextVerticalAlign, CellStyle::alignmentVertToZRT(style->alignmentVert()));
        writeParagraphProperties(*style, styleElement);
        writeTextStyleSection(*style, styleElement.appendElement(Tag::zartoSpanProperties));
    });
}

std::optional<std::string> ZrtWriter::writeParagStyle(const ParagStyle* style) {
    const bool unset = style != nullptr && style == ParagStyle::nullStyle().get();
    return nameStyle(paragraph_, style, unset, [&](ZrtXmlElement& styleElement) {
        writeParagraphProperties(*style, styleElement);
        writeTextStyleSection(*style, styleElement.appendElement(Tag::zartoSpanProperties));
    });
}

std::optional<std::string> ZrtWriter::writeFragStyle(const doc::core::FragmentStyle* style) {
    const bool unset = style != nullptr && style->isNull();
    return nameStyle(text_, style, unset, [&](ZrtXmlElement& styleElement) {
        writeTextStyleSection(*style, styleElement.appendElement(Tag::zartoSpanProperties));
    });
}

void ZrtWriter::writeTextStyleSection(const TextStyle& style, ZrtXmlElement& element) {
    if (style.fontColor()) setAttribute(element, Tag::zartoTextFillColor, Style::colorToZRT(style.fontColor()));
    if (style.fontName() != TextStyle::FONT_NAME_UNSET) {
        setAttribute(element, Tag::zartoFontName, style.fontName());
        usedFonts().insert(style.fontName());
    }
    if (style.fontSize() != TextStyle::FONT_SIZE_UNSET && printable(style.fontSize()))
        setAttribute(element, Tag::zartoFontSize, TextStyle::fontSizeToZRT(style.fontSize()));
    if (style.underline() != TextStyle::UNDERLINE_UNSET)
        setAttribute(element, Tag::zartoTextDecoration,
                     style.underline() == TextStyle::UNDERLINED ? "solid" : "normal");
    if (style.wordSpace() != TextStyle::WORD_SPACE_UNSET && printable(style.wordSpace()))
        setAttribute(element, Tag::zartoWordSpace, TextStyle::wordSpaceToZRT(style.wordSpace()));
    if (style.charSpace() != TextStyle::CHAR_SPACE_UNSET && printable(style.charSpace()))
        setAttribute(element, Tag::zartoCharSpace, TextStyle::charSpaceToZRT(style.charSpace()));
}

// ---- manifest and the final entries ----

void ZrtWriter::addToManifestFont(const std::string& faceName, AbsZrtWriter&) {
    const doc::core::CorePackage* package = builder() != nullptr ? builder()->package() : nullptr;
    const sys::central::AbsFontManager* fonts = package != nullptr ? package->fontManager() : nullptr;
    const sys::central::AbsExtFont* font = fonts != nullptr ? fonts->getExtFont(faceName) : nullptr;
    if (font == nullptr) return;
    ZrtXmlElement& item = fontList_->appendElement("item", nullptr);
    setAttribute(item, Tag("font-name"), faceName);
    setAttribute(item, Tag("id"), sys::util::Util::underscored(faceName));
    setAttribute(item, Tag("href"), font->fileName.value_or(""));
    setAttribute(item, Tag("media-type"), "application/font-ttf");
    setAttribute(item, Tag("font-source"),
                 font->embedded ? fonts->getExtFontSource(faceName) : font->source.value_or(""));
}

bool ZrtWriter::closeZipFile() {
    dropEarly();  // a save that ends before its content was added
    return AbsZrtWriter::closeZipFile();
}

bool ZrtWriter::saveFontsToZipFile() {
    if (!AbsZrtWriter::saveFontsToZipFile()) return false;
    if (!zipOpen()) return !failed();
    bool contentAdded = false;
    if (early_ && early_->styles == stylesNamed_) {
        early_->print.finish();
        DeflatingEntry& entry = early_->entry;
        early_.reset();
        if (!addDeflatedEntry("content.xml", entry, ZrtLimits::contentBytes)) {
            fail("E030", "Output UTF8 exception");
            return false;
        }
        contentAdded = true;
    } else {
        dropEarly();
    }
    for (const auto& [name, document] : {std::pair{"content.xml", &content_}, std::pair{"manifest.xml", &manifest_}}) {
        if (document == &content_ && contentAdded) continue;
        // The whole text is printed into the deflater, piece by piece, before
        // the entry is added: the text of a long book is large, and a copy of
        // it would cost as much as its deflating.
        const xml::ZrtXmlDocument& printed = *document;
        auto print = [&printed](sys::util::FunctionRef<void(std::string_view)> sink) {
            printed.printInPieces(sink, kPrintPiece);
        };
        // A content.xml longer than a reader takes would make the file unopenable.
        if (!addDeflatedEntry(name, print, document == &content_ ? ZrtLimits::contentBytes : SIZE_MAX)) {
            fail("E030", "Output UTF8 exception");
            return false;
        }
    }
    return true;
}

}  // namespace zarto::io::zrt

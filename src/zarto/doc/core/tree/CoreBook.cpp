/*
 * Keeps an ordered list of pages and the styles at which inheritance ends. Pages enter through the
 * two add methods, which check the type, insert the page and then link it to the book; the methods
 * for adding or removing a single page build on this and renumber the list with paginate. The
 * setters for the text style and the parts' graphic style also announce that measures or part
 * boxes may have changed. Cloning shares the styles, copies the pages and finally re-links the
 * cell chains, which needs all the pages in place.
 */
#include "zarto/doc/core/tree/CoreBook.h"

#include <cmath>

#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/io/zrt/AbsZrtWriter.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/ExactType.h"
#include "zarto/sys/util/NumberText.h"

namespace zarto::doc::core {

using sys::util::IndexOutOfRange;
using sys::util::TypeError;

namespace {
ExportSpec exportSpec(const char* format, int32_t scale) {
    // Everything but the format name and the scale comes from the default specs.
    ExportSpec spec = ExportSpec::DefaultExportSpecs();
    spec.formatName = format;
    spec.globalScale = scale;
    return spec;
}
}  // namespace

CoreBook::CoreBook() : epubSpec(exportSpec("EPUB 3.0", 10)), kf8Spec(exportSpec("KF8", 20)) {
    setChildren(makeRef<ManyComposite>());
}

CoreBook::~CoreBook() {
    forEachChild([this](DocComposite& c) {
        // A page whose link names another book by now keeps that link.
        if (auto* page = dynamic_cast<CorePage*>(&c); page && page->book() == this) page->book(nullptr);
    });
}

Ref<CoreBook> CoreBook::brandNew() {
    auto book = makeRef<CoreBook>();
    book->pageSizeStyle = AbsPageSizeStyle::letterPortrait();
    book->bookStyle = BookStyle::defaultStyle();
    book->textStyle_ = CellStyle::defaultStyle();
    // Parts and pages start from the same default style but hold it in separate fields, so
    // replacing one leaves the other alone.
    book->graphStyle_ = GraphStyle::defaultStyle();
    book->graphPageStyle_ = GraphStyle::defaultStyle();
    return book;
}

CorePage& CoreBook::checkedPage(DocComposite* element) const {
    // A null element fails the cast too and raises the same TypeError.
    auto* page = dynamic_cast<CorePage*>(element);
    if (!page) throw TypeError("A book holds pages only");
    return *page;
}

void CoreBook::add(Ref<DocComposite> element) {
    // The check comes before the list is touched, so a wrong element changes nothing. The
    // reference is also taken here because element is moved from on the next line.
    CorePage& page = checkedPage(element.get());
    children().add(std::move(element));
    page.book(this);
}

void CoreBook::add(int32_t position, Ref<DocComposite> element) {
    CorePage& page = checkedPage(element.get());
    children().add(position, std::move(element));
    page.book(this);
}

CorePage& CoreBook::addNewPage() {
    Ref<CorePage> page = CorePage::brandNew();
    // Keys count from 0, so the page count before the insertion is the key of the new last page:
    // with 3 pages present it gets 3.
    page->zOrder(pageCount());
    CorePage& p = *page;
    add(std::move(page));
    paginate();
    return p;
}

CorePage& CoreBook::addNewPageAt(int32_t position) {
    Ref<CorePage> page = CorePage::brandNew();
    page->zOrder(position);
    CorePage& p = *page;
    add(position, std::move(page));
    // add sets the book link but leaves the tree parent alone, so the parent is set here;
    // removePage undoes both.
    p.parent(this);
    paginate();
    return p;
}

void CoreBook::addPage(int32_t position, Ref<CorePage> page) {
    // The page must not be null: it is dereferenced here, before add makes its type check.
    CorePage& p = *page;
    add(position, std::move(page));
    p.parent(this);
    paginate();
}

void CoreBook::removePage(CorePage& page) {
    // The list may hold the last reference to the page; this one keeps it alive for the calls that
    // follow.
    Ref<CorePage> keep(&page);
    children().remove(&page);
    page.book(nullptr);
    // addNewPageAt and addPage make the book the page's tree parent as well.
    if (page.parent() == this) page.parent(nullptr);
    paginate();
}

void CoreBook::paginate() {
    int64_t number = 0;
    // The position in the list decides, not the old key: taking the middle page from 0, 1, 2
    // leaves 0, 2, which becomes 0, 1.
    forEachChild([&number](DocComposite& c) {
        if (auto* page = dynamic_cast<CorePage*>(&c)) page->zOrder(number++);
    });
}

CorePage& CoreBook::pageFrameAt(int32_t index) const {
    if (index < 0 || index >= pageCount()) throw IndexOutOfRange("page index out of range");
    // The unchecked cast relies on the add methods, which let in nothing but a CorePage.
    return static_cast<CorePage&>(*children().get(index)->asComposite());
}

int32_t CoreBook::numOfRows() const {
    // A book style never has fewer than one column; should one arrive from
    // elsewhere, it counts as one rather than dividing by zero.
    const int32_t columns = bookStyle ? std::max(1, bookStyle->numOfColumns()) : 1;
    // A partly filled last row counts as a row: 7 pages in 3 columns give 2.33, rounded up to 3.
    // The division is done in doubles because an integer one would drop the remainder before ceil
    // sees it. No pages give 0 rows.
    return sys::util::truncToInt32(std::ceil(static_cast<double>(pageCount()) / static_cast<double>(columns)));
}

void CoreBook::textStyle33(Ref<const Style> style) {
    // The cast goes to a local first, so a style of the wrong kind throws while the old one is
    // still in place.
    auto cell = refDynCast<const CellStyle>(style);
    if (!cell) throw TypeError("A book's text style must be a cell style");
    textStyle_ = std::move(cell);
    VisibleToken::measuresMayHaveChanged();
}

void CoreBook::graphStyle(Ref<const Style> style) {
    auto graph = refDynCast<const GraphStyle>(style);
    if (!graph) throw TypeError("A book's graphic style must be a graphic style");
    // The line thickness that parts inherit can come from this style, so the boxes by which
    // painting passes parts by must hear of a new one. setCloneValues and postSerialize replace
    // the style without this setter and make the same call themselves.
    PartBoxes::changed();
    graphStyle_ = std::move(graph);
}

// Without a text style the value sets are empty, whereas the inherited values further down fall
// back on the default style.
StyleValuesSet CoreBook::alignmentHorzSet() const {
    return textStyle_ ? textStyle_->alignmentHorzSet() : StyleValuesSet();
}
StyleValuesSet CoreBook::alignmentVertSet() const {
    return textStyle_ ? textStyle_->alignmentVertSet() : StyleValuesSet();
}
StyleValuesSet CoreBook::charSpaceSet() const { return textStyle_ ? textStyle_->charSpaceSet() : StyleValuesSet(); }
StyleValuesSet CoreBook::fontColorSet() const { return textStyle_ ? textStyle_->fontColorSet() : StyleValuesSet(); }
StyleValuesSet CoreBook::fontNameSet() const { return textStyle_ ? textStyle_->fontNameSet() : StyleValuesSet(); }
StyleValuesSet CoreBook::fontSizeSet() const { return textStyle_ ? textStyle_->fontSizeSet() : StyleValuesSet(); }
StyleValuesSet CoreBook::lineSpaceSet() const { return textStyle_ ? textStyle_->lineSpaceSet() : StyleValuesSet(); }
StyleValuesSet CoreBook::wordSpaceSet() const { return textStyle_ ? textStyle_->wordSpaceSet() : StyleValuesSet(); }
StyleValuesSet CoreBook::fillColorPartSet() const {
    return graphStyle_ ? graphStyle_->fillColorSet() : StyleValuesSet();
}
StyleValuesSet CoreBook::lineColorPartSet() const {
    return graphStyle_ ? graphStyle_->lineColorSet() : StyleValuesSet();
}
StyleValuesSet CoreBook::lineThicknessPartSet() const {
    return graphStyle_ ? graphStyle_->lineThicknessSet() : StyleValuesSet();
}
StyleValuesSet CoreBook::opacityPartSet() const { return graphStyle_ ? graphStyle_->opacitySet() : StyleValuesSet(); }
// The page sets read the page style, not the style that the part sets above use.
StyleValuesSet CoreBook::fillColorPageSet() const {
    return graphPageStyle_ ? graphPageStyle_->fillColorSet() : StyleValuesSet();
}
StyleValuesSet CoreBook::opacityPageSet() const {
    return graphPageStyle_ ? graphPageStyle_->opacitySet() : StyleValuesSet();
}

// A book without a text style (a bare constructed one) answers the default
// cell style's values.
static const CellStyle& textOf(const Ref<const CellStyle>& s) { return s ? *s : *CellStyle::defaultStyle(); }

double CoreBook::charSpaceInherited() const { return textOf(textStyle_).charSpace(); }
std::optional<supp::ZrtColor> CoreBook::fontColorInherited() const { return textOf(textStyle_).fontColor(); }
std::string CoreBook::fontNameInherited() const { return textOf(textStyle_).fontName(); }
double CoreBook::fontSizeInherited() const { return textOf(textStyle_).fontSize(); }
double CoreBook::wordSpaceInherited() const { return textOf(textStyle_).wordSpace(); }
double CoreBook::lineThicknessPartInherited() const {
    // The same fallback as for text: a book without a graphic style answers the default's
    // thickness.
    return (graphStyle_ ? graphStyle_ : GraphStyle::defaultStyle())->lineThickness();
}

CorePackage* CoreBook::pack() const {
    // Every text's metrics ask for the package: nearly always a plain one.
    return sys::util::castExactFirst<CorePackage>(parent());
}

void CoreBook::printChildren(sys::util::TabbedStream& s) const { children().print(s); }

void CoreBook::repaint() {
    forEachChild([](DocComposite& c) {
        if (auto* page = c.asBlock()) page->repaint();
    });
}

void CoreBook::shift33(TwoTokenRef* selection) {
    forEachChild([selection](DocComposite& c) { c.shift33(selection); });
}

void CoreBook::buildChainsClone() {
    // One look-up table per pass instead of a walk over the book per link.
    const CellsById cells = Cell::indexCells(*this);
    // The table covers the cells of the whole book, so a page can also find cells that lie on
    // other pages.
    forEachChild([&cells](DocComposite& c) {
        if (auto* page = dynamic_cast<CorePage*>(&c)) page->buildChainsClone(cells);
    });
}

void CoreBook::writeZRT(io::zrt::AbsZrtWriter& writer) {
    writer.writeBookStart(*this);
    writer.writeBook(*this);
    // The base's writing has to fall between the start and end calls, after the book's own record.
    DocComposite::writeZRT(writer);
    writer.writeBookEnd(*this);
}

void CoreBook::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const CoreBook*>(&source);
    if (!src) throw TypeError("CoreBook::setCloneValues");
    // The style objects are const and are shared with the source by reference; the pages below are
    // cloned.
    bookStyle = src->bookStyle;
    textStyle_ = src->textStyle_;
    graphStyle_ = src->graphStyle_;
    PartBoxes::changed();
    graphPageStyle_ = src->graphPageStyle_;
    pageSizeStyle = src->pageSizeStyle;
    src->forEachChild([this](DocComposite& c) {
        if (auto* page = dynamic_cast<CorePage*>(&c)) add(cloneOf(*page));
    });
    // This waits until the last page is added, because the look-up table is built from the cells
    // the book holds at that moment.
    buildChainsClone();
}

void CoreBook::postSerialize() {
    DocComposite::postSerialize();
    // Each style present is replaced by the one its getExistingStyle answers, cast back to the
    // field's own type; a missing style stays missing.
    if (bookStyle) bookStyle = refCast<const BookStyle>(bookStyle->getExistingStyle());
    if (textStyle_) textStyle_ = refCast<const CellStyle>(textStyle_->getExistingStyle());
    if (graphStyle_) graphStyle_ = refCast<const GraphStyle>(graphStyle_->getExistingStyle());
    PartBoxes::changed();
    if (graphPageStyle_) graphPageStyle_ = refCast<const GraphStyle>(graphPageStyle_->getExistingStyle());
}

}  // namespace zarto::doc::core

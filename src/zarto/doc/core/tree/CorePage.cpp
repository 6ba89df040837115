/*
 * Keeps a sheet's values, parts and rectangle in step with the book it belongs to. Fill colour,
 * opacity and line thickness are looked up in the page's own style first, then through `book_`,
 * and fall back to the default style when there is no book. `PageBoundary` reads size and gap
 * through the same pointer on each call, so a change of book moves the rectangle with nothing to
 * update. `book_` is a bare pointer and may be null, so each use tests it.
 */
#include "zarto/doc/core/tree/CorePage.h"

#include <vector>

#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/io/zrt/AbsZrtWriter.h"
#include "zarto/sys/util/CompanionBlock.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/NumberText.h"

namespace zarto::doc::core {

using supp::ZrtColor;

// `n` covers the page object itself; the list adds room behind it for the part list, its entries
// and the boundary. A companion of another type needs its size entered here.
void* CorePage::operator new(std::size_t n) {
    return sys::util::CompanionBlock::allocate(
        n, {sizeof(ManyComposite), ManyComposite::entriesRoom(), sizeof(PageBoundary)});
}
// Must stay paired with `operator new` above: the block came from `CompanionBlock` and has to go
// back there.
void CorePage::operator delete(void* p) noexcept { sys::util::CompanionBlock::deallocate(p); }

CorePage::CorePage() {
    boundary(makeRefIn<PageBoundary>(this));
    graphStyle(GraphStyle::nullStyle());
}

Ref<CorePage> CorePage::brandNew() {
    auto page = makeRef<CorePage>();
    // The constructor sets no identifier, so a page made through `newClone` does not pass this
    // step.
    page->setUUID();
    return page;
}

void CorePage::paintChildren(sys::central::AbsGraphicContext& gc, const RectDouble& clip) {
    // A named object, so that it lasts until the children are painted; a temporary would end on
    // this line.
    const ChildrenPaintScope scope(*this);
    paintChildrenPassingBy(gc, clip, &partBoxes_);
}

void CorePage::add(Ref<DocComposite> part) {
    // The pointer is taken first because the move empties `part`. Measuring waits until the part
    // is linked, as text values are resolved outward through its parents.
    DocComposite* p = part.get();
    CompPart::add(std::move(part));
    p->setMetricsPropagate();
}

namespace {
// The cells of a page or group, and those of the groups in it, in child order.
void collectCells(DocComposite& parent, std::vector<Cell*>& cells) {
    parent.forEachChild([&cells](DocComposite& c) {
        if (auto* part = dynamic_cast<Part*>(&c); part && part->isCell())
            cells.push_back(static_cast<Cell*>(part));
        else if (dynamic_cast<AbsGroup*>(&c))
            collectCells(c, cells);
    });
}
}  // namespace

void CorePage::shift33(TwoTokenRef* selection) {
    // A page reflows all of its cells, those in its groups too (a page
    // style reaches them alike), whatever the marks say.
    std::vector<Cell*> cells;
    collectCells(*this, cells);
    // Every canvas is marked before the first cell reflows, so no reflow meets an unmarked one
    // further down the list. The list holds bare pointers: a reflow must not remove cells from the
    // page.
    for (Cell* c : cells)
        if (TextCanvas* canvas = c->textCanvas()) canvas->markChanged();
    for (Cell* c : cells) c->shift33(selection);
}

void CorePage::buildChainsClone() {
    // The index spans the whole book, not just this page. A caller with several pages can build it
    // once and use the other overload.
    if (book_) buildChainsClone(Cell::indexCells(*book_));
}

void CorePage::buildChainsClone(const CellsById& cells) {
    forEachChild([&cells](DocComposite& c) {
        auto* part = dynamic_cast<Part*>(&c);
        if (!part) return;
        if (part->isCell())
            static_cast<Cell*>(part)->buildChainsClone(cells);
        else
            part->buildChainsClone();
    });
}

// A page whose book leaves a value out, or that has no book, takes the
// built-in defaults of a new book.
static const GraphStyle& pageStyleOf(const CoreBook* book) {
    if (book && book->graphPageStyle()) return *book->graphPageStyle();
    return *GraphStyle::defaultStyle();
}

std::optional<ZrtColor> CorePage::fillColorPage() const {
    std::optional<ZrtColor> c;
    if (auto* own = ownGraphStyle(); own && own->fillColor())
        c = own->fillColor();
    else
        c = pageStyleOf(book_).fillColor();
    // The shadow branch below reads `c` unchecked, so the default style must carry a colour.
    if (!c) c = GraphStyle::defaultStyle()->fillColor();
    if (!shadow_) return c;
    // Truncates rather than rounds: a channel of 128 gives 102.4 and becomes 102.
    auto darker = [](int32_t channel) { return sys::util::truncToInt32(channel * 0.8); };
    return ZrtColor(darker(c->red()), darker(c->green()), darker(c->blue()), 255);
}

double CorePage::opacityPage() const {
    if (shadow_) return 1.0;
    if (auto* own = ownGraphStyle(); own && own->opacity() != GraphStyle::UNSET_OPACITY) return own->opacity();
    return pageStyleOf(book_).opacity();
}

Ref<const GraphStyle> CorePage::graphPageStyle() const { return refDynCast<const GraphStyle>(graphStyle()); }

// The book is not asked here: a page without its own style answers an empty set, even though
// `fillColorPage` still finds a colour.
StyleValuesSet CorePage::fillColorPageSet() const {
    auto* own = ownGraphStyle();
    return own ? own->fillColorSet() : StyleValuesSet();
}

StyleValuesSet CorePage::opacityPageSet() const {
    auto* own = ownGraphStyle();
    return own ? own->opacitySet() : StyleValuesSet();
}

double CorePage::lineThicknessPartInherited() const {
    if (auto* own = ownGraphStyle(); own && own->lineThickness() != GraphStyle::UNSET_LINE_THICKNESS)
        return own->lineThickness();
    return book_ ? book_->lineThicknessPartInherited() : GraphStyle::defaultStyle()->lineThickness();
}

void CorePage::book(CoreBook* b) {
    // Setting the same book again skips both notices, so kept measures and boxes stay in use.
    if (b != book_) {
        VisibleToken::measuresMayHaveChanged();
        // Its parts' lines may now be the other book's.
        PartBoxes::changed();
    }
    book_ = b;
}

CorePackage* CorePage::pack() const { return book_ ? book_->pack() : nullptr; }

void CorePage::printPre(sys::util::TabbedStream& s) const {
    s.write("(");
    s.write(zOrder());
    s.write(")");
}

void CorePage::printChildren(sys::util::TabbedStream& s) const { children().print(s); }

void CorePage::writeZRT(io::zrt::AbsZrtWriter& writer) {
    // A shadow page writes nothing, its parts included.
    if (shadow_) return;
    writer.writePage(*this);
    DocComposite::writeZRT(writer);
    writer.writePageEnd(*this);
}

void CorePage::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const CorePage*>(&source);
    if (!src) throw sys::util::TypeError("CorePage::setCloneValues");
    Part::setCloneValues(source);
    zOrder(src->zOrder());
    graphStyle(src->graphStyle());
    // A fresh list, so the copies do not join parts already held.
    setChildren(makeRef<ManyComposite>());
    // The parts keep their keys: appended in order, no renumbering.
    src->forEachChild([this](DocComposite& c) {
        Ref<CoreComponent> copy = c.cloneZRT();
        // Naming `DocComposite::add` bypasses the override in this class, which would place each
        // copy by key and measure it.
        if (auto* part = dynamic_cast<DocComposite*>(copy.get())) DocComposite::add(Ref<DocComposite>(part));
    });
}

void CorePage::postSerialize() {
    Part::postSerialize();
    if (auto g = graphStyle()) graphStyle(g->getExistingStyle());
}

double PageBoundary::gap() const {
    const CoreBook* book = owner() ? owner()->book() : nullptr;
    return (book && book->bookStyle ? book->bookStyle : BookStyle::defaultStyle())->pageGap();
}

const AbsPageSizeStyle& PageBoundary::size() const {
    const CoreBook* book = owner() ? owner()->book() : nullptr;
    if (book && book->pageSizeStyle) return *book->pageSizeStyle;
    // Static because the function returns a reference, which must outlive the call.
    static const Ref<const AbsPageSizeStyle> letter = AbsPageSizeStyle::letterPortrait();
    return *letter;
}

double PageBoundary::x() const { return gap() / 2; }
double PageBoundary::y() const { return gap() / 2; }
// The gap shifts both edges alike, so the width stays `pWidth()`: with a gap of 20 and a width of
// 600, x runs from 10 to 610.
double PageBoundary::x2() const { return size().pWidth() + gap() / 2; }
double PageBoundary::y2() const { return size().pHeight() + gap() / 2; }

}  // namespace zarto::doc::core

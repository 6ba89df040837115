/*
 * Shows one page inside a view and works out where its frame lies there. The page sits in a
 * container made for one child, and the frame takes its book, colour and opacity from it. For its
 * place, the boundary goes up to the frame, takes the page and the view from it, and asks the view
 * for the page's cell. The frame must therefore have both its page and its parent view before its
 * place means anything in the grid.
 */
#include "zarto/app/core/PageFrame.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookView.h"
#include "zarto/doc/core/container/OneComposite.h"
#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/ExactType.h"

namespace zarto::app::core {

using namespace zarto::doc::core;
using doc::supp::ZrtColor;

PageFrame::PageFrame() {
    setChildren(makeRef<OneComposite>());
    auto inner = makeRef<PageFrameBoundary>();
    boundary(makeRef<FrameBoundary>(this, std::move(inner)));
    graphStyle_ = GraphStyle::frameStyle();
}

// A page can outlive its frame, so its parent link must not be left pointing at a destroyed one.
PageFrame::~PageFrame() { releasePage(); }

CorePage* PageFrame::page() const {
    Ref<Node> child = children().count() ? children().first() : nullptr;
    DocComposite* c = child ? child->asComposite() : nullptr;
    return c && c->isPage() ? static_cast<CorePage*>(c) : nullptr;
}

void PageFrame::releasePage() {
    CorePage* p = page();
    if (!p) return;
    // Emptying the container may drop the last other reference, and the page is still read after
    // that.
    Ref<CorePage> keep(p);
    children().removeAll();
    // Another view may have framed the page since: its link is not ours to clear.
    if (p->parent() == this) p->setParentLink(nullptr);
}

AbsBookView* PageFrame::view() const {
    Node* p = parent();
    // The whole-book view, the usual parent, is known without a search of the kinds.
    if (p && sys::util::isExactly<BookView>(*p)) return static_cast<BookView*>(p);
    // Covers the other view kinds, and gives null for a frame without a parent.
    return dynamic_cast<AbsBookView*>(p);
}

CoreBook* PageFrame::book() const {
    CorePage* p = page();
    return p ? p->book() : BlockForm::book();
}

std::optional<ZrtColor> PageFrame::fillColor() const {
    CorePage* p = page();
    // An empty frame gets the same grey as a shadow page.
    if (!p || p->shadow()) return ZrtColor(220, 220, 220, 255);
    return p->fillColorPage();
}

double PageFrame::opacity() const {
    CorePage* p = page();
    return p ? p->opacityPage() : 1.0;
}

double PageFrame::lineThicknessPartInherited() const {
    CoreBook* b = book();
    // Without a book, or with a book that has no style, the default style supplies the gap.
    return (b && b->bookStyle ? b->bookStyle : BookStyle::defaultStyle())->pageGap();
}

void PageFrame::paintSelf(sys::central::AbsGraphicContext& gc, const RectDouble&) {
    clear(gc);
    paintHalfBorder(gc);
}

void PageFrame::paintHalfBorder(sys::central::AbsGraphicContext& gc) {
    CorePage* p = page();
    if (!p || p->shadow()) return;
    const RectDouble r = boundary().rectInnerNormDispStacked(gc.tran(), gc.stack());
    const double d = gc.stack().normThicknessFormToDisp(lineThicknessPartInherited() / 4, 1.0);
    // Strips thinner than one display pixel are left out, as happens at small zooms.
    if (d < 1.0) return;
    static const ZrtColor grey(160, 160, 160, 255);
    // Both strips start d in from the page's corner, which gives the look of a shadow cast down
    // and to the right. For a page from (100, 100) to (700, 900) and d = 5, this one covers x 700
    // to 705, y 105 to 905, and the next x 105 to 705, y 900 to 905.
    gc.fillRectDisp(RectDouble(r.x2, r.y + d, r.x2 + d, r.y2 + d), grey);
    gc.fillRectDisp(RectDouble(r.x + d, r.y2, r.x2 + d, r.y2 + d), grey);
}

Ref<CoreComponent> PageFrame::newClone() const { return makeRef<PageFrame>(); }

void PageFrame::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const PageFrame*>(&source);
    if (!src) throw sys::util::TypeError("PageFrame::setCloneValues");
    BlockForm::setCloneValues(source);
    // A fresh container after the block copy leaves room for the one page added below. That page
    // is a clone, because a page has a single parent link and two frames cannot share it.
    setChildren(makeRef<OneComposite>());
    if (CorePage* p = src->page()) add(Ref<DocComposite>(cloneOf(*p)));
}

namespace {
PageFrame* frameOf(const PageFrameBoundary& b) {
    DocComposite* c = b.parent() ? b.parent()->asComposite() : nullptr;
    return c && c->isPageFrame() ? static_cast<PageFrame*>(c) : nullptr;
}
}  // namespace

CorePage* PageFrameBoundary::page() const {
    PageFrame* frame = frameOf(*this);
    return frame ? frame->page() : nullptr;
}

CoreBook* PageFrameBoundary::book() const {
    CorePage* p = page();
    // Unlike the frame's own book(), this has no fallback when there is no page.
    return p ? p->book() : nullptr;
}

namespace {
// The grid cell of the frame's page in its view moved by half a gap; a frame
// outside a view (or without a page) counts as the cell at the origin.
RectDouble placeOf(const PageFrameBoundary& b) {
    PageFrame* frame = frameOf(b);
    CorePage* p = frame ? frame->page() : nullptr;
    const CoreBook* book = p ? p->book() : nullptr;
    const double half = (book && book->bookStyle ? book->bookStyle : BookStyle::defaultStyle())->pageGap() / 2;
    AbsBookView* v = frame ? frame->view() : nullptr;
    if (v && p) {
        const RectDouble r = v->pagePlace(*p);
        // All edges move by the same amount, so the size stays that of the cell: with a gap of 20,
        // a cell from 620 to 1240 becomes 630 to 1250.
        return RectDouble(r.x + half, r.y + half, r.x2 + half, r.y2 + half);
    }
    const Ref<const AbsPageSizeStyle> size =
        book && book->pageSizeStyle ? book->pageSizeStyle : AbsPageSizeStyle::letterPortrait();
    // The cell at the origin is a page plus one gap wide; moved by half a gap, it ends at the page
    // width plus three halves. A width of 600 and a gap of 20 give 10 to 630.
    return RectDouble(half, half, size->pWidth() + 3 * half, size->pHeight() + 3 * half);
}
}  // namespace

const RectDouble& PageFrameBoundary::place() const {
    const uint64_t walk = FixedPlaceWalk::active();
    // The test for 0 comes first because walk_ also starts at 0, and an unfilled place_ would
    // otherwise pass as current. During a walk the first result is kept, so page, view and styles
    // must not change until it ends.
    if (walk == 0 || walk != walk_) {
        place_ = placeOf(*this);
        walk_ = walk;
    }
    return place_;
}

double PageFrameBoundary::x() const { return place().x; }
double PageFrameBoundary::x2() const { return place().x2; }
double PageFrameBoundary::y() const { return place().y; }
double PageFrameBoundary::y2() const { return place().y2; }

Ref<CoreComponent> PageFrameBoundary::newClone() const { return makeRef<PageFrameBoundary>(); }

}  // namespace zarto::app::core

/*
 * Shows a book as a composite of page frames and draws the links between chained cells. Frames
 * enter through addPage and addShadowPage, and the lookups by index, page or point walk that same
 * child list. The book comes from the adapter when there is one, and page size, gap, columns and
 * direction are read from the book's styles with defaults behind them. The start page is kept by
 * the adapter's panel, not here.
 */
#include "zarto/app/core/AbsBookView.h"

#include <algorithm>
#include <typeinfo>

#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/core/PageFrame.h"
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::app::core {

using namespace zarto::doc::core;
using doc::supp::ZrtColor;

AbsBookView::AbsBookView() { setChildren(makeRef<ManyComposite>()); }

// Frames can outlive the view through other references, so their parent pointers are cleared
// before it goes.
AbsBookView::~AbsBookView() { removeAllFrames(); }

CoreBook* AbsBookView::book() const {
    // With an adapter its answer stands, even a null one; the inherited lookup serves only a view
    // without an adapter.
    if (adapter_) return adapter_->book();
    return BlockForm::book();
}

void AbsBookView::addPage(int32_t index) {
    CoreBook* b = book();
    if (!b) return;
    auto frame = makeRef<PageFrame>();
    // This pageFrameAt is the book's, not the view's method of the same name. The frame refers to
    // the book's own page, not to a copy.
    frame->add(Ref<DocComposite>(&b->pageFrameAt(index)));
    add(Ref<DocComposite>(std::move(frame)));
}

void AbsBookView::addShadowPage(int32_t number) {
    Ref<CorePage> page = CorePage::brandNew();
    page->book(book());
    // The number goes in as z-order, which paintChains reads back as the page number.
    page->zOrder(number);
    page->shadow(true);
    auto frame = makeRef<PageFrame>();
    frame->add(Ref<DocComposite>(std::move(page)));
    add(Ref<DocComposite>(std::move(frame)));
}

void AbsBookView::removeAllFrames() {
    // A frame that stays alive elsewhere must not keep a page pointing at it.
    children().forEach([](Node& n) {
        if (auto* frame = dynamic_cast<PageFrame*>(&n)) frame->releasePage();
        n.parent(nullptr);
    });
    children().removeAll();
}

int32_t AbsBookView::frameCount() const { return children().count(); }

PageFrame& AbsBookView::pageFrameAt(int32_t index) const {
    if (index < 0 || index >= frameCount()) throw sys::util::IndexOutOfRange("page frame index out of range");
    // The cast is unchecked, so the child list must hold page frames only. With 3 frames, 0 to 2
    // pass, while -1 and 3 throw.
    return static_cast<PageFrame&>(*children().get(index));
}

CorePage& AbsBookView::pageAt(int32_t index) const {
    CorePage* p = pageFrameAt(index).page();
    if (!p) throw sys::util::IndexOutOfRange("page frame without a page");
    return *p;
}

PageFrame* AbsBookView::frameOf(const CorePage& page) const {
    PageFrame* found = nullptr;
    children().forEach([&](Node& n) {
        auto* frame = dynamic_cast<PageFrame*>(&n);
        // Pages are compared by identity. The walk does not stop at a match, so the test of found
        // keeps the first one.
        if (!found && frame && frame->page() == &page) found = frame;
    });
    return found;
}

CorePage* AbsBookView::findPage(double x, double y) const {
    CorePage* found = nullptr;
    children().forEach([&](Node& n) {
        auto* frame = dynamic_cast<PageFrame*>(&n);
        if (found || !frame) return;
        const RectDouble r = frame->stackFormYesRotation().rectNotProper(*frame->boundary().rect());
        // A hit on a frame without a page leaves found null, and the search goes on to later
        // frames.
        if (r.contains(x, y)) found = frame->page();
    });
    return found;
}

// The upper bound is exclusive: with lower 2 and upper 4, pages 2 and 3 are in view and 4 is not.
bool AbsBookView::isPageInView(int32_t number) const { return lowerPageNum() <= number && number < upperPageNum(); }

double AbsBookView::lineThicknessPartInherited() const { return pageGap(); }

void AbsBookView::paintSelf(sys::central::AbsGraphicContext& gc, const RectDouble&) { clear(gc); }

void AbsBookView::setCloneValues(const CoreComponent& source) {
    BlockForm::setCloneValues(source);
    // Frames are made by loadPages for the clone's own book; sharing the
    // source's would give a frame two parents.
    setChildren(makeRef<ManyComposite>());
}

// Adds up the nested offsets of page, frame and view: a cell from x 10 to 30 on a page at 5, in a
// frame at 100, in a view at 20, has its centre at 20 + 5 + 100 + 20 = 145. The frame must hold a
// page, since it is dereferenced unchecked; paintChains makes sure of that.
PointDouble AbsBookView::centreOf(const Cell& cell, const PageFrame& frame) const {
    const Ref<RectDouble> r = cell.boundary().rect();
    const Boundary& page = frame.page()->boundary();
    const Boundary& f = frame.boundary();
    const Boundary& v = boundary();
    return PointDouble((r->x + r->x2) / 2 + page.x() + f.x() + v.x(), (r->y + r->y2) / 2 + page.y() + f.y() + v.y());
}

void AbsBookView::paintChains(sys::central::AbsGraphicContext& gc, const RectDouble&) {
    static const ZrtColor connector(255, 190, 190, 255);
    // The child transform must be set before the clip is pushed, because the clip rectangle is
    // worked out from the context's current transform and stack. Both are undone at the end.
    gc.setTransformChild(*this);
    gc.pushClip(shortName(), boundary().rectInnerNormDispStacked(gc.tran(), gc.stack()));
    const Boundary& v = boundary();
    auto line = [&gc](const PointDouble& from, const PointDouble& to) {
        gc.drawLine(RectDouble(from.x(), from.y(), to.x(), to.y()), connector, 1.0);
    };
    // The end of a link: the other cell's centre when this view shows its page.
    auto otherEnd = [this](const Cell* other) -> std::optional<PointDouble> {
        CorePage* p = other ? other->page() : nullptr;
        // The range test comes first and spares the frame search for pages out of view. A page in
        // range but without a frame also counts as not shown.
        if (!p || !isPageInView(static_cast<int32_t>(p->zOrder()))) return std::nullopt;
        const PageFrame* f = frameOf(*p);
        if (!f) return std::nullopt;
        return centreOf(*other, *f);
    };
    for (const Ref<Node>& n : children().snapshot()) {
        auto* frame = dynamic_cast<PageFrame*>(n.get());
        CorePage* page = frame ? frame->page() : nullptr;
        if (!page) continue;
        const Boundary& pb = page->boundary();
        const Boundary& fb = frame->boundary();
        page->forEachChild([&](DocComposite& c) {
            // Only exact cells pass: the typeid test skips subclasses of Cell too, and makes the
            // static cast below sound.
            if (typeid(c) != typeid(Cell)) return;
            const auto& cell = static_cast<const Cell&>(c);
            const Cell* source = cell.chainIn() ? cell.chainIn()->from : nullptr;
            const Cell* target = cell.nextCell();
            // The incoming link is tested itself, not its source cell: a link whose from is null
            // still gets a line, drawn to the page's corner.
            if (!cell.chainIn() && !target) return;
            const PointDouble centre = centreOf(cell, *frame);
            if (cell.chainIn()) {
                const PointDouble corner(pb.x() + fb.x() + v.x(), pb.y() + fb.y() + v.y());
                line(centre, otherEnd(source).value_or(corner));
            }
            if (target) {
                const PointDouble beyond(pb.x2() + pb.x() + fb.x() + v.x(), pb.y2() + pb.y() + fb.y() + v.y());
                line(centre, otherEnd(target).value_or(beyond));
            }
        });
    }
    gc.resetTransformChild(*this);
    gc.popClip();
}

double AbsBookView::pageWidth() const {
    CoreBook* b = book();
    // Letter portrait stands in both for a missing book and for a book without a page size.
    return (b && b->pageSizeStyle ? b->pageSizeStyle : AbsPageSizeStyle::letterPortrait())->pWidth();
}

double AbsBookView::pageHeight() const {
    CoreBook* b = book();
    return (b && b->pageSizeStyle ? b->pageSizeStyle : AbsPageSizeStyle::letterPortrait())->pHeight();
}

// The fallback to the default style spares pageGap, columnsForLayout and directionIs a check for a
// missing book.
static const BookStyle& bookStyleOf(const CoreBook* b) {
    return b && b->bookStyle ? *b->bookStyle : *BookStyle::defaultStyle();
}

double AbsBookView::pageGap() const { return bookStyleOf(book()).pageGap(); }

int32_t AbsBookView::columnsForLayout() const {
    // A style read from elsewhere may hold fewer than one column: the layout
    // counts one and leaves the stored value alone.
    return std::max(1, bookStyleOf(book()).numOfColumns());
}

bool AbsBookView::directionIs(std::string_view direction) const {
    const auto& d = bookStyleOf(book()).pageScrollDirection();
    // With no direction set the answer is false whatever is asked.
    return d && *d == direction;
}

int32_t AbsBookView::bookPageCount() const {
    CoreBook* b = book();
    return b ? b->pageCount() : 0;
}

int32_t AbsBookView::startPage() const {
    inter::AppBookPanel_I* panel = adapter_ ? adapter_->bookPanel() : nullptr;
    return panel ? panel->startPageNum() : 0;
}

void AbsBookView::startPage(int32_t page) {
    // Without an adapter or a panel the new number is dropped, and startPage goes on reading 0.
    if (inter::AppBookPanel_I* panel = adapter_ ? adapter_->bookPanel() : nullptr) panel->startPageNum(page);
}

// Null when the boundary has no parent or its parent is not a book view, so callers must check.
AbsBookView* AbsViewBoundary::view() const { return dynamic_cast<AbsBookView*>(parent()); }

}  // namespace zarto::app::core

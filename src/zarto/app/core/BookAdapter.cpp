/*
 * Places, scrolls, zooms and paints the one book view that an adapter shows on its panel's canvas.
 * The canvas size comes from the panel and the view's size from the view under the current
 * transform; setViewX and setViewY turn the two into an offset and a scroll, kept in the adapter's
 * boundary. What carries the position across a zoom is the normalised centre, normX and normY:
 * scrolling saves it, placing reads it. After a change of zoom or canvas, place the view first and
 * then update the scroll bars, which are given the pixel sizes cached by the last placing.
 */
#include "zarto/app/core/BookAdapter.h"

#include <algorithm>
#include <cmath>

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookView.h"
#include "zarto/app/core/PageView.h"
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/doc/core/container/OneComposite.h"
#include "zarto/doc/core/style/AbsPageSizeStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/sys/actions/Tooltip.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/TabbedStream.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::app::core {

using namespace zarto::doc::core;

namespace {
// Nearest whole pixel, halves up; a zoom far out of range saturates instead
// of overflowing.
int32_t pixels(double v) { return sys::util::truncToInt32(std::floor(v + 0.5)); }

// One axis of the view on the canvas: a view smaller than the canvas is
// centred; a larger one starts at 0 and scrolls to its normalised centre,
// never past either end.
struct AxisPlacement {
    // At most one of the two is above 0: a view with room to spare has an offset and no scroll, a
    // larger one a scroll and no offset.
    double offset;
    double scroll;
};
// With a view of 1000 on a canvas of 400, norm 0.5 gives 500 - 200 = 300, while norm 0.9 gives 700
// and is held at the end, 600. A view of 300 on the same canvas gets offset 50 and scroll 0.
AxisPlacement placeOnAxis(double view, double canvas, double norm) {
    return {std::max((canvas - view) / 2, 0.0),
            std::min(std::max(norm * view - canvas / 2, 0.0), std::max(view - canvas, 0.0))};
}
}  // namespace

BookAdapter::BookAdapter() : transform_(Transform::viewTransform()) {
    setChildren(makeRef<OneComposite>());
    boundary(makeRef<BookAdapterBoundary>(this));
}

BookAdapter::BookAdapter(CoreBook* book) : BookAdapter() { tool_ = makeRef<tool::tip::Tool>(this, book); }

BookAdapter::~BookAdapter() = default;

// The panel is set before the view is made, so book() and the canvas sizes already answer while
// the view is constructed.
Ref<BookAdapter> BookAdapter::pageGrid(inter::AppBookPanel_I& panel, int32_t rows, int32_t columns, int32_t viewType) {
    auto a = makeRef<BookAdapter>(panel.book());
    a->bookPanel(&panel);
    a->view(makeRef<PageView>(a.get(), rows, columns, viewType));
    return a;
}

// The last argument is the view type, a code and not a page count; the codes passed here skip 5.
Ref<BookAdapter> BookAdapter::pageViewAdapter(inter::AppBookPanel_I& panel) { return pageGrid(panel, 1, 1, 1); }
Ref<BookAdapter> BookAdapter::twoPageViewAdapter(inter::AppBookPanel_I& panel) { return pageGrid(panel, 1, 2, 2); }
Ref<BookAdapter> BookAdapter::fourPageViewAdapter(inter::AppBookPanel_I& panel) { return pageGrid(panel, 2, 2, 3); }
Ref<BookAdapter> BookAdapter::eightPageViewAdapter(inter::AppBookPanel_I& panel) { return pageGrid(panel, 2, 4, 4); }
Ref<BookAdapter> BookAdapter::eighteenPageViewAdapter(inter::AppBookPanel_I& panel) { return pageGrid(panel, 3, 6, 6); }
Ref<BookAdapter> BookAdapter::bookViewAdapter(inter::AppBookPanel_I& panel) {
    auto a = makeRef<BookAdapter>(panel.book());
    a->bookPanel(&panel);
    a->view(makeRef<BookView>(a.get()));
    return a;
}

AbsBookView* BookAdapter::view() const {
    // Asked many times per refresh: the view handed in, while it is still the
    // child, without a cast; any other child is asked its kind.
    if (view_ && children().indexOf(view_.get()) == 0) return view_.get();
    // The result is null when the child is no book view, so callers test it before use.
    Ref<Node> child = children().first();
    return dynamic_cast<AbsBookView*>(child.get());
}

// The view must not be null, as it is told its adapter at once.
void BookAdapter::view(Ref<AbsBookView> v) {
    v->adapter(this);
    // Kept before the move below empties v; view() compares this reference with the actual child.
    view_ = v;
    add(Ref<DocComposite>(std::move(v)));
}

void BookAdapter::tool(Ref<tool::tip::Tool> t) { tool_ = std::move(t); }

BookAdapterBoundary& BookAdapter::adapterBoundary() const { return static_cast<BookAdapterBoundary&>(boundary()); }

CoreBook* BookAdapter::book() const { return bookPanel_ ? bookPanel_->book() : nullptr; }

double BookAdapter::canvasW() const { return bookPanel_ ? bookPanel_->bookCanvas_w() : 0.0; }
double BookAdapter::canvasH() const { return bookPanel_ ? bookPanel_->bookCanvas_h() : 0.0; }

double BookAdapter::pageViewWidthDisp() const {
    AbsBookView* v = view();
    if (!v) return 0.0;
    // The same stack measures the outer rectangle and converts its width to display units, so the
    // two steps agree.
    const MatrixStack s = v->stackDispYesRotation();
    return s.tranFormToDisp(v->boundary().rectOuterNormFormNotStacked(transform_, s).w);
}

double BookAdapter::viewHeightDisp() const {
    AbsBookView* v = view();
    if (!v) return 0.0;
    const MatrixStack s = v->stackDispYesRotation();
    return s.tranFormToDisp(v->boundary().rectOuterNormFormNotStacked(transform_, s).h);
}

// normX is only read here. When the scroll is held at an end, the wanted centre therefore survives
// and applies again once the view has room for it.
void BookAdapter::setViewX() {
    BookAdapterBoundary& b = adapterBoundary();
    const double vw = pageViewWidthDisp();
    const double cw = canvasW();
    const AxisPlacement at = placeOnAxis(vw, cw, b.normX);
    RectDouble& r = *b.rect();
    // The rectangle stores x, w and x2 separately, so all three are written together.
    r.x = at.offset;
    r.w = vw;
    r.x2 = at.offset + vw;
    b.scrollX = at.scroll;
    canvasW_ = pixels(std::max(cw, 0.0));
    viewW_ = pixels(vw);
}

void BookAdapter::setViewY() {
    BookAdapterBoundary& b = adapterBoundary();
    const double vh = viewHeightDisp();
    const double ch = canvasH();
    const AxisPlacement at = placeOnAxis(vh, ch, b.normY);
    RectDouble& r = *b.rect();
    r.y = at.offset;
    r.h = vh;
    r.y2 = at.offset + vh;
    b.scrollY = at.scroll;
    canvasH_ = pixels(std::max(ch, 0.0));
    viewH_ = pixels(vh);
}

void BookAdapter::setView_XY_WH_Value() {
    setViewX();
    setViewY();
}

void BookAdapter::saveNormX() {
    BookAdapterBoundary& b = adapterBoundary();
    const double cw = canvasW();
    const double vw = pageViewWidthDisp();
    // The inverse of placeOnAxis for a view larger than the canvas: canvas 400, scroll 300 and
    // view 1000 give 500 / 1000 = 0.5. A view that fits counts as centred; this also keeps a width
    // of 0, as without a view, from being a divisor while the canvas width is not negative.
    b.normX = cw < vw ? (cw / 2 + b.scrollX) / vw : 0.5;
}

void BookAdapter::saveNormY() {
    BookAdapterBoundary& b = adapterBoundary();
    const double ch = canvasH();
    const double vh = viewHeightDisp();
    b.normY = ch < vh ? (ch / 2 + b.scrollY) / vh : 0.5;
}

// The value is stored as it comes; the saved centre carries it to the next setViewX, which brings
// the scroll into range.
void BookAdapter::xValueNew(double v) {
    adapterBoundary().scrollX = v;
    saveNormX();
}

void BookAdapter::yValueNew(double v) {
    adapterBoundary().scrollY = v;
    saveNormY();
}

void BookAdapter::updateScrollBars() {
    if (!bookPanel_) return;
    const BookAdapterBoundary& b = adapterBoundary();
    bookPanel_->updateScrollBar_X(pixels(b.scrollX), canvasW_, viewW_);
    bookPanel_->updateScrollBar_Y(pixels(b.scrollY), canvasH_, viewH_);
}

double BookAdapter::zoomValueToFitBook() const {
    AbsBookView* v = view();
    if (!v) return 0.0;
    // A fresh transform and an empty stack make the answer independent of the current zoom. A
    // canvas of 600 by 400 and a view of 1200 by 500 give the smaller of 0.5 and 0.8, so both
    // sides fit.
    const Transform t = Transform::viewTransform();
    const MatrixStack s;
    const RectDouble e = v->boundary().rectOuterNormDispStacked(t, s);
    return std::min(canvasW() / e.w, canvasH() / e.h);
}

BookAdapter::Fit BookAdapter::fitZoom() const {
    const double zoom = zoomValueToFitBook();
    // Without a view or a panel the zoom is no use; it is handed back as it is, for zoomToFit to
    // refuse.
    if (!std::isfinite(zoom) || !(zoom > 0)) return {zoom, false};
    const CoreBook* b = book();
    const Ref<const AbsPageSizeStyle> size =
        b && b->pageSizeStyle ? b->pageSizeStyle : AbsPageSizeStyle::letterPortrait();
    // The page's shorter side in pixels at zoom 1; a side of 800 makes the least zoom
    // kLeastPagePixels / 800.
    const double shorterSide = std::min(size->pWidth(), size->pHeight()) * transform_.dpp;
    const double least = kLeastPagePixels / shorterSide;
    // A page side of 0 makes the least zoom infinite, and then the plain fit stands.
    if (zoom * shorterSide < kLeastPagePixels && std::isfinite(least)) return {least, true};
    return {zoom, false};
}

// On false the transform and the centre are unchanged. On true only the zoom, and perhaps the
// centre, are set; the view moves with the next setView_XY_WH_Value.
bool BookAdapter::zoomToFit() {
    const Fit fit = fitZoom();
    if (!std::isfinite(fit.zoom) || !(fit.zoom > 0)) return false;
    transform_.zoom = fit.zoom;
    // At the least zoom the view may be larger than the canvas. A centre of 0 is held to scroll 0,
    // so the view shows from its top left corner instead of its middle.
    if (fit.floored) {
        adapterBoundary().normX = 0.0;
        adapterBoundary().normY = 0.0;
    }
    return true;
}

void BookAdapter::takeFocus22() {
    if (tool_ && tool_->currentTip()) tool_->currentTip()->takeFocus();
}

void BookAdapter::loseFocus22() {
    if (tool_ && tool_->currentTip()) tool_->currentTip()->loseFocus();
}

// The two steps here are taken back by the two pops in resetTransformChild; a step added to one
// needs its match in the other.
void BookAdapter::setTransformChild(MatrixStack& stack) const {
    stack.translate("Book Adapter", boundary().x(), boundary().y());
    stack.scalePre(transform_.zoom * transform_.dpp);
}

void BookAdapter::resetTransformChild(MatrixStack& stack) const {
    stack.pop();
    stack.pop();
}

inter::AppBookPanel_I* BookAdapter::viewRoot() const {
    // Every block a view shows asks this, several times per repaint.
    const uint64_t walk = doc::core::FixedPlaceWalk::active();
    // Walk 0 means that none is active, and then the parents are searched on each call. Within a
    // walk a null answer is remembered too.
    if (walk != 0 && walk == viewRootWalk_) return viewRoot_;
    inter::AppBookPanel_I* found = nullptr;
    if (!parent())
        found = nullptr;
    else if (auto* panel = dynamic_cast<inter::AppBookPanel_I*>(parent()))
        found = panel;
    else if (auto* e = parentElement())
        found = e->viewRoot();
    viewRoot_ = found;
    viewRootWalk_ = walk;
    return found;
}

void BookAdapter::paint(sys::central::AbsGraphicContext& gc, const RectDouble& dirty) {
    // Painting moves no page: each page frame works out its place, and the
    // view its grid, once for the whole walk rather than at every read.
    const doc::core::FixedPlaceWalk still;
    inter::AppMainWindow_I* w = bookPanel_ ? bookPanel_->win() : nullptr;
    gc.outline(w && w->outline());
    gc.partGuidline(w && w->partGuidline());
    gc.paragMarker(w && w->paragMarker());
    sys::actions::Tooltip* tip = tool_ ? tool_->currentTip() : nullptr;
    if (tip) tip->prePaint(gc, dirty);
    // Read before the child transform goes on, so that the clip is in the coordinates the tool and
    // the tip paint in.
    const RectDouble kept = gc.getClipBounds().value_or(dirty);
    gc.setTransformChild(*this);
    if (AbsBookView* v = view()) {
        // Measured with the child transform in place, so the extent is where the view really
        // lands; only the part of it that is dirty is painted.
        const RectDouble extent = v->boundary().rectOuterNormDispStacked(gc.tran(), gc.stack());
        v->paint(gc, dirty.intersection(extent));
        if (w && w->paintChains()) v->paintChains(gc, dirty);
    }
    // From here on painting is outside the view's scale and offset, and lies over the pages and
    // chains.
    gc.resetTransformChild(*this);
    gc.pushClip("BookAdapter", kept);
    if (tool_) tool_->paint(gc, dirty);
    if (tip) tip->postPaint(gc);
    gc.popClip();
}

void BookAdapter::repaint() {
    if (AbsBookView* v = view()) v->repaint();
}

// The clone starts without a panel, and setCloneValues gives it none, so its book() is null and
// its canvas sizes are 0 until a panel is set.
Ref<CoreComponent> BookAdapter::newClone() const {
    auto a = makeRef<BookAdapter>();
    return a;
}

void BookAdapter::setCloneValues(const CoreComponent& source) {
    // Checked before anything is changed, so a source of another kind leaves this adapter as it
    // was.
    auto* src = dynamic_cast<const BookAdapter*>(&source);
    if (!src) throw sys::util::TypeError("BookAdapter::setCloneValues");
    Block::setCloneValues(source);
    // The clone gets its own container and forgets any earlier view; view() then makes this
    // adapter, not the source, the one its cloned view refers to.
    setChildren(makeRef<OneComposite>());
    view_ = nullptr;
    if (AbsBookView* v = src->view()) view(cloneOf(*v));
    transform_ = src->transform_;
    // The cloned tool has no adapter and no tips: calls on it do nothing.
    if (src->tool_) tool_ = cloneOf(*src->tool_);
}

void BookAdapter::printBoundary(sys::util::TabbedStream& s, std::string_view label, const AbsRect& r) {
    s.write("[");
    s.write(label);
    s.write("][");
    s.write(r.rectString());
    s.write("]");
}

void BookAdapter::printBoundary(sys::util::TabbedStream& s) const {
    // Each part on its own line, indented under the adapter's label.
    auto next = [&s] {
        s.write(std::string_view(&sys::util::TabbedStream::CR, 1));
        s.tab();
    };
    // Without a view the output starts at the scroll values.
    if (AbsBookView* v = view()) {
        printBoundary(s, "Page View FORM", *v->boundary().rect());
        next();
        printBoundary(s, "Page View DISP", RectDouble(0, 0, pageViewWidthDisp(), viewHeightDisp()));
        next();
    }
    const BookAdapterBoundary& b = adapterBoundary();
    s.write("Scroll X = ");
    s.write(b.scrollX);
    s.write(" - Scroll Y = ");
    s.write(b.scrollY);
    s.write(" - Tran: ");
    s.write(transform_.toString());  // ends its own line
    s.tab();
    printBoundary(s, "Viewport DISP", *b.rect());
}

// Without an owner, as newClone makes it, the boundary has no book. Its rectangle is empty until
// the adapter places a view.
BookAdapterBoundary::BookAdapterBoundary() : AbsRectBoundary(nullptr, 0, 0, 0, 0) {}

BookAdapterBoundary::BookAdapterBoundary(BookAdapter* owner) : AbsRectBoundary(owner, 0, 0, 0, 0) {}

CoreBook* BookAdapterBoundary::book() const {
    auto* a = dynamic_cast<BookAdapter*>(parent());
    return a ? a->book() : nullptr;
}

Ref<CoreComponent> BookAdapterBoundary::newClone() const { return makeRef<BookAdapterBoundary>(); }

void BookAdapterBoundary::setCloneValues(const CoreComponent& source) {
    AbsRectBoundary::setCloneValues(source);
    // A source of another kind passes on only what the base class copies and the scroll state
    // stays, where the adapter's own setCloneValues throws.
    if (auto* src = dynamic_cast<const BookAdapterBoundary*>(&source)) {
        scrollX = src->scrollX;
        scrollY = src->scrollY;
        normX = src->normX;
        normY = src->normY;
    }
}

}  // namespace zarto::app::core

/*
 * Builds the widgets for one book and carries its painting, sizing and scrolling. The factory must
 * construct the panel, make the adapters and then choose a view; until that last step active_ is
 * null, and painting and scroll bar updates return early. Repaint requests only widen pending_,
 * and paintCanvas_FX later empties it and lets the active adapter draw that area. The canvas
 * reports its resizes through a callback that first runs a postponed zoom fit, then paints at
 * once.
 */
#include "zartofx/app/core/FX_AppBookPanel.h"

#include <QGridLayout>
#include <QLayout>
#include <QPalette>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/doc/core/style/AbsPageSizeStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/supp/ZrtColor.h"
#include "zarto/sys/util/TabbedStream.h"
#include "zartofx/app/act/FX_AppScrollBar.h"
#include "zartofx/app/core/FX_BookPanelBoundary.h"
#include "zartofx/sys/fx/FX_GraphicContext.h"
#include "zartofx/sys/fx/FX_Tab.h"
#include "zartofx/sys/fx/FX_ZrtCanvas.h"

namespace zartofx::app::core {

using zarto::app::core::BookAdapter;
using zarto::doc::core::CoreBook;
using zarto::doc::core::makeRef;
using zarto::doc::core::RectDouble;
using zarto::doc::core::Ref;

namespace {

// The adapters' places by view mode: 1 one page, 2 two, 3 four, 4 eight,
// 5 the whole book, 6 eighteen pages; kept in the order they are made.
constexpr std::array<std::size_t, 7> kSlotOfMode = {0, 0, 1, 2, 3, 5, 4};

// Guards the index into kSlotOfMode, whose entry 0 is only a filler.
bool isViewMode(int32_t mode) { return mode >= 1 && mode <= 6; }

// The smallest whole-pixel rectangle that covers a display rectangle.
QRect coveringPixels(const RectDouble& r) {
    // Taking the minimum and maximum of each pair also accepts a rectangle whose corners are
    // swapped.
    const double left = std::floor(std::min(r.x, r.x2));
    const double top = std::floor(std::min(r.y, r.y2));
    const double right = std::ceil(std::max(r.x, r.x2));
    const double bottom = std::ceil(std::max(r.y, r.y2));
    // Converting a double that does not fit an int is undefined, so the edges are limited before
    // the cast.
    const double limit = 1 << 24;
    auto clamp = [limit](double v) { return static_cast<int>(std::clamp(v, -limit, limit)); };
    // QRect counts its bottom right corner as inside, hence the -1: x from 10.2 to 20.1 becomes
    // pixels 10 to 20, 11 wide.
    return QRect(QPoint(clamp(left), clamp(top)), QPoint(clamp(right) - 1, clamp(bottom) - 1));
}

}  // namespace

FX_AppBookPanel::FX_AppBookPanel(zarto::app::inter::AppMainWindow_I* owner, Ref<CoreBook> book)
    : owner_(owner), book_(std::move(book)) {
    ownReadsOnly(zarto::app::inter::refresh::kDocument);  // its tab shows the book's name
    label("AppBookPanel");
    boundary(makeRef<FX_BookPanelBoundary>(this));

    // Without a book the tab starts with an empty text.
    tab_.reset(new sys::fx::FX_Tab(book_ ? book_->name() : std::string()));
    tab_->bookPanel(this);

    grid_.reset(new QWidget);
    grid_->setObjectName("AppBookPanel");
    // The grey behind the bars' corner; a style sheet would reach every child.
    QPalette palette = grid_->palette();
    palette.setColor(QPalette::Window, QColor(0xCC, 0xCC, 0xCC));
    grid_->setPalette(palette);
    grid_->setAutoFillBackground(true);
    auto* layout = new QGridLayout(grid_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // All spare room goes to the canvas cell; the bars keep their own thickness.
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(1, 0);
    layout->setRowStretch(1, 0);

    // The owner is asked for its actions at each call, through a plain pointer, so it must outlive
    // the canvas's use of this function.
    canvas_ = new sys::fx::FX_ZrtCanvas([owner] { return owner ? owner->userActions() : nullptr; }, grid_.get());
    canvas_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The callback holds a bare this, so the destructor has to take it back.
    canvas_->setRepainter([this](const QRect& whole) { canvasResized(whole); });
    layout->addWidget(canvas_.data(), 0, 0);

    scrollX_ = makeRef<act::FX_AppScrollBar>(owner, "X Scroll", 320, "X Scroll", Qt::Horizontal);
    add(*scrollX_);
    layout->addWidget(scrollX_->fxNode(), 1, 0);
    scrollY_ = makeRef<act::FX_AppScrollBar>(owner, "Y Scroll", 321, "Y Scroll", Qt::Vertical);
    add(*scrollY_);
    layout->addWidget(scrollY_->fxNode(), 0, 1);

    auto* holder = new QVBoxLayout(tab_.get());
    holder->setContentsMargins(0, 0, 0, 0);
    // This makes the tab the grid's parent widget, so Qt deletes the grid with the tab for as long
    // as it stays there.
    holder->addWidget(grid_.get());
}

FX_AppBookPanel::~FX_AppBookPanel() {
    // Adapters that outlive the panel (held by operations) point nowhere.
    for (auto& a : adapters_) {
        // Slots are empty when the panel was constructed without makeAdapters.
        if (!a) continue;
        // A parent link that leads elsewhere is left as it is.
        if (a->parent() == this) a->parent(nullptr);
        a->bookPanel(nullptr);
    }
    if (auto* b = dynamic_cast<FX_BookPanelBoundary*>(boundary())) b->ownerPanel(nullptr);
    // From here a late resize can no longer call into a panel that is being destroyed.
    if (canvas_) canvas_->setRepainter({});
    if (tab_) tab_->bookPanel(nullptr);
    // The grid may stand outside the tab (a package of one book shows it
    // alone); each goes by itself.
    grid_.reset(nullptr);
    tab_.reset(nullptr);
}

Ref<FX_AppBookPanel> FX_AppBookPanel::newBookPanelFor(zarto::app::inter::AppMainWindow_I* owner, Ref<CoreBook> book) {
    auto panel = makeRef<FX_AppBookPanel>(owner, std::move(book));
    // Must come before setView, which would find only empty slots and leave active_ null.
    panel->makeAdapters();
    const CoreBook* b = panel->book();
    const int32_t preferred = b && b->bookStyle ? b->bookStyle->preferredView() : 1;
    // A stored view outside the six would leave the panel without an
    // adapter, which neither paints nor takes the mouse: the one-page view
    // stands in, and the book keeps what it stores.
    panel->setView(isViewMode(preferred) ? preferred : 1);
    return panel;
}

Ref<FX_AppBookPanel> FX_AppBookPanel::newBookPanel(zarto::app::inter::AppMainWindow_I* owner) {
    Ref<CoreBook> book = CoreBook::brandNew();
    // The page goes in first, so the adapters and the page number check in setView meet a book
    // that has a page.
    book->addNewPage();
    return newBookPanelFor(owner, std::move(book));
}

// The slot order is relied on by kSlotOfMode and by the slot list in zoomFitBookAll; change all
// three together.
void FX_AppBookPanel::makeAdapters() {
    adapters_[0] = BookAdapter::pageViewAdapter(*this);
    adapters_[1] = BookAdapter::twoPageViewAdapter(*this);
    adapters_[2] = BookAdapter::fourPageViewAdapter(*this);
    adapters_[3] = BookAdapter::eightPageViewAdapter(*this);
    adapters_[4] = BookAdapter::eighteenPageViewAdapter(*this);
    adapters_[5] = BookAdapter::bookViewAdapter(*this);
}

BookAdapter* FX_AppBookPanel::adapterOf(int32_t viewMode) const {
    if (!isViewMode(viewMode)) return nullptr;
    // Modes 5 and 6 are crossed over: mode 5 reads slot 5, the whole book, and mode 6 reads slot
    // 4, the eighteen pages.
    return adapters_[kSlotOfMode[static_cast<std::size_t>(viewMode)]].get();
}

void FX_AppBookPanel::setView(int32_t viewMode) {
    BookAdapter* a = adapterOf(viewMode);
    // An unknown mode or an empty slot keeps the current view.
    if (!a) return;
    active_ = a;
    // The adapter that was active before keeps its parent link, which is why the destructor goes
    // through all slots.
    a->parent(this);
    if (auto* v = a->view()) v->normalizePageNum();
}

// --- sizes -------------------------------------------------------------------

void FX_AppBookPanel::layOut() const {
    // Only a visible window is laid out. Activating the layout can resize the canvas and so lead
    // into canvasResized, even from a const size query.
    QWidget* top = grid_ ? grid_->window() : nullptr;
    if (top && top->isVisible() && top->layout()) top->layout()->activate();
}

double FX_AppBookPanel::bookCanvas_w() const {
    layOut();
    // Before its first resize the canvas has no backing image, and its
    // widget size is the toolkit's placeholder.
    return canvas_ && !canvas_->backingImage().isNull() ? canvas_->backingImage().width() : 0.0;
}

double FX_AppBookPanel::bookCanvas_h() const {
    layOut();
    return canvas_ && !canvas_->backingImage().isNull() ? canvas_->backingImage().height() : 0.0;
}

double FX_AppBookPanel::centreWidth() const {
    const double w = owner_ ? owner_->centrePaneWidth() : 0.0;
    if (w > 0) return w;
    // Qt sets WA_Resized once a widget has been given a size; before that width() is only a
    // default, so 0 is returned for unknown.
    return grid_ && grid_->testAttribute(Qt::WA_Resized) ? grid_->width() : 0.0;
}

double FX_AppBookPanel::centreHeight() const {
    const double h = owner_ ? owner_->centrePaneHeight() : 0.0;
    if (h > 0) return h;
    return grid_ && grid_->testAttribute(Qt::WA_Resized) ? grid_->height() : 0.0;
}

double FX_AppBookPanel::w() const { return boundary() ? boundary()->w() : 0.0; }
double FX_AppBookPanel::h() const { return boundary() ? boundary()->h() : 0.0; }
double FX_AppBookPanel::x2() const { return boundary() ? boundary()->x() + w() : 0.0; }
double FX_AppBookPanel::y2() const { return boundary() ? boundary()->y() + h() : 0.0; }
// The qualified name is needed: a plain xMid() would call this override again without end.
double FX_AppBookPanel::xMid() const { return AbsAppElement::xMid(); }
double FX_AppBookPanel::yMid() const { return AbsAppElement::yMid(); }

RectDouble FX_AppBookPanel::rect() const {
    const double x = boundary() ? boundary()->x() : 0.0;
    const double y = boundary() ? boundary()->y() : 0.0;
    return RectDouble(x, y, x2(), y2());
}

const zarto::doc::core::Transform& FX_AppBookPanel::tranDisp() const {
    // Returned by reference, so the fallback has to outlive the call; panels without an active
    // adapter share it.
    static const zarto::doc::core::Transform plain = zarto::doc::core::Transform::viewTransform();
    return active_ ? active_->tranDisp() : plain;
}

// --- repaints and paints ------------------------------------------------------

void FX_AppBookPanel::repaint() { repaint(rect()); }

void FX_AppBookPanel::repaint(const RectDouble& r) {
    // An empty request would otherwise still stretch the pending rectangle to its position.
    if (r.w == 0.0 || r.h == 0.0) return;
    if (!pending_) {
        pending_ = RectDouble(r.x, r.y, r.x2, r.y2);
        return;
    }
    const RectDouble& p = *pending_;
    // The result is the bounding box of both: (0, 0)-(10, 10) joined with (50, 5)-(60, 20) gives
    // (0, 0)-(60, 20), including the gap nobody asked for.
    pending_ = RectDouble(std::min(p.x, r.x), std::min(p.y, r.y), std::max(p.x2, r.x2), std::max(p.y2, r.y2));
}

void FX_AppBookPanel::paintCanvas_FX() {
    if (!pending_) return;
    // Copied and cleared before drawing, so a repaint requested while painting starts a new
    // rectangle and is not lost.
    const RectDouble asked = *pending_;
    pending_.reset();
    // Nothing to draw with or on: no view yet, or a canvas never shown
    // (its first size paints it whole).
    if (!active_ || !canvas_ || canvas_->backingImage().isNull()) return;
    // Only what the canvas shows: the walk then skips what lies beyond it.
    const QImage& image = canvas_->backingImage();
    // For a 400 by 600 image, a request of (-20, 30)-(500, 700) shrinks to (0, 30)-(400, 600).
    const RectDouble dirty = RectDouble(std::min(asked.x, asked.x2), std::min(asked.y, asked.y2),
                                        std::max(asked.x, asked.x2), std::max(asked.y, asked.y2))
                                 .intersection(RectDouble(0.0, 0.0, image.width(), image.height()));
    // Written as a negated test so that a NaN size returns here too.
    if (!(dirty.w > 0 && dirty.h > 0)) return;
    {
        // The block ends the context before the widget is asked to update.
        sys::fx::FX_GraphicContext gc(active_->tranDisp(), 1, *canvas_);
        gc.pushClip("FX_AppBookPanel", dirty);
        // Covers the old pixels first; the adapter then draws over the grey.
        gc.fillRectDisp(dirty, zarto::doc::supp::ZrtColor(kBackGrey, kBackGrey, kBackGrey, 255));
        active_->paint(gc, dirty);
        gc.popClip();
    }
    const QRect shown = coveringPixels(dirty).intersected(canvas_->rect());
    // Qt only schedules this update; the screen changes when the paint event is handled.
    if (!shown.isEmpty()) canvas_->update(shown);
}

void FX_AppBookPanel::canvasResized(const QRect& whole) {
    if (fitPending_ && bookCanvas_w() > 0 && bookCanvas_h() > 0) {
        // Cleared before the fit, because the size queries inside it can activate layouts and
        // enter this method again.
        fitPending_ = false;
        zoomFitBookAll();
        if (active_) {
            active_->setView_XY_WH_Value();
            active_->updateScrollBars();
        }
    }
    repaint(RectDouble(whole.x(), whole.y(), whole.x() + whole.width(), whole.y() + whole.height()));
    paintCanvas_FX();
}

void FX_AppBookPanel::zoomFitBookAll() {
    // Layout is lazy: a canvas not laid out yet answers 0, and a zoom of 0
    // would stay for good. The zooms are kept then, and the fit is made at
    // the canvas's first size.
    if (bookCanvas_w() <= 0 || bookCanvas_h() <= 0) {
        fitPending_ = true;
        return;
    }
    // Slot 4, the eighteen-page view, is not in the list and keeps its zoom.
    for (std::size_t slot : {0u, 1u, 2u, 3u, 5u})
        if (BookAdapter* a = adapters_[slot].get()) a->zoomToFit();
}

// --- scroll bars ------------------------------------------------------------

void FX_AppBookPanel::updateScrollBar_X() {
    if (!active_ || !scrollX_) return;
    // Rounds to the nearest whole number, halves upwards: 12.5 gives 13 and -2.5 gives -2.
    const double value = std::floor(active_->adapterBoundary().scrollX + 0.5);
    // The limits lie just inside the int64_t range, about 9.22e18, since a larger double could not
    // be converted.
    scrollX_->setScrollX(static_cast<int64_t>(std::clamp(value, -9.0e18, 9.0e18)), active_->canvasWidth(), 0,
                         active_->viewWidth());
}

void FX_AppBookPanel::updateScrollBar_Y() {
    if (!active_ || !scrollY_) return;
    const double value = std::floor(active_->adapterBoundary().scrollY + 0.5);
    // The vertical bar uses the same setter, fed with heights.
    scrollY_->setScrollX(static_cast<int64_t>(std::clamp(value, -9.0e18, 9.0e18)), active_->canvasHeight(), 0,
                         active_->viewHeight());
}

// --- focus, refresh, print -----------------------------------------------------

void FX_AppBookPanel::takeFocus22() {
    if (active_) active_->takeFocus22();
}

void FX_AppBookPanel::loseFocus22() {
    if (active_) active_->loseFocus22();
}

void FX_AppBookPanel::updateUI() {
    if (tab_ && book_) {
        const std::string& name = book_->name();
        if (tab_->label() != name) {
            tab_->label(name);
            // The tab pane shows its own copy of the text.
            auto* stack = qobject_cast<QStackedWidget*>(tab_->parentWidget());
            // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is two
            // parents up. Where the tab stands elsewhere, a cast gives null and only the tab's own
            // label changes.
            auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
            if (tabs) {
                const int index = tabs->indexOf(tab_.get());
                if (index >= 0) tabs->setTabText(index, QString::fromStdString(name));
            }
        }
    }
    // Runs even without a tab or a book, so the rest of the refresh is not skipped.
    FX_AppContainer::updateUI();
}

QWidget* FX_AppBookPanel::fxNode() const { return grid_.get(); }

void FX_AppBookPanel::printChildren(zarto::sys::util::TabbedStream& s) const {
    ++s.level;
    if (scrollX_) scrollX_->print(s);
    if (scrollY_) scrollY_->print(s);
    s.tab();
    s.write("[");
    s.write("Book Canvas DISP");
    s.write("]");
    s.write("[");
    // Reads 0 by 0 until the canvas has its first image; asking may also activate a pending
    // layout.
    s.write(RectDouble(0.0, 0.0, bookCanvas_w(), bookCanvas_h()).rectString());
    s.write("]");
    s.write(std::string(1, zarto::sys::util::TabbedStream::CR));
    if (active_) active_->print(s);
    --s.level;
}

}  // namespace zartofx::app::core

#include "zarto/doc/core/part/SinglePart.h"

#include <algorithm>
#include <cmath>

#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/doc/core/geom/Boundary.h"
#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/geom/MatrixStack.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/PartBoxes.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

using supp::ZrtColor;

const ZrtColor& SinglePart::guideColor() {
    static const ZrtColor color(255, 190, 190, 128);
    return color;
}

const ZrtColor& SinglePart::outlineColor() {
    static const ZrtColor color(255, 190, 190, 128);
    return color;
}

FrameBoundary* SinglePart::frameBoundary() const { return boundary().asFrame(); }

namespace {
// The overlays, out of line: most paints draw neither, and the paint of
// every part should not make room for their rectangles.
[[gnu::noinline]] void paintGuides(const Boundary& b, sys::central::AbsGraphicContext& gc, const ZrtColor& color) {
    MatrixStack& stack = gc.stack();
    const double pixel = stack.tranDispToForm(1.0);
    const RectDouble r = b.extent();  // no rectangle on the heap per paint
    gc.drawGuides(r.rectOuterNormForm(stack, pixel), r.rectInnerNormForm(stack, pixel), color, 1.0);
}

[[gnu::noinline]] void paintOutline(const Boundary& b, sys::central::AbsGraphicContext& gc, const ZrtColor& color) {
    gc.drawRectFrameDisp(gc.stack().rect(b.extent()), color, 1.0);
}
}  // namespace

void SinglePart::paint(sys::central::AbsGraphicContext& gc, const RectDouble& clip) {
    // Part::paint, inline.
    if (!onShadowPage()) BlockForm::paint(gc, clip);
    // Overlays are design aids of the screen, never of an export.
    if (!gc.isDisplayMode()) return;
    if (gc.partGuidline()) {
        paintGuides(boundary(), gc, guideColor());
        return;
    }
    if (gc.outline()) paintOutline(boundary(), gc, outlineColor());
}

namespace {
// The corners of a rectangle taken back through the top of a stack, as a
// box in the coordinates below it; false when the mapping is degenerate.
bool boxThrough(const MatrixStack& stack, const RectEdges& r, RectEdges& out, double& perUnit) {
    const Affine& inv = stack.currentInverseElements();
    double xs[4], ys[4];
    inv.apply(r.x, r.y, xs[0], ys[0]);
    inv.apply(r.x2, r.y, xs[1], ys[1]);
    inv.apply(r.x, r.y2, xs[2], ys[2]);
    inv.apply(r.x2, r.y2, xs[3], ys[3]);
    out = RectEdges(std::min({xs[0], xs[1], xs[2], xs[3]}), std::min({ys[0], ys[1], ys[2], ys[3]}),
                    std::max({xs[0], xs[1], xs[2], xs[3]}), std::max({ys[0], ys[1], ys[2], ys[3]}));
    // Unturned (the usual case), the lengths are the scales themselves, as
    // hypot would answer them to the bit.
    perUnit = inv.b == 0.0 && inv.c == 0.0 ? std::max(std::fabs(inv.a), std::fabs(inv.d))
                                           : std::max(std::hypot(inv.a, inv.b), std::hypot(inv.c, inv.d));
    return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.x2) && std::isfinite(out.y2) &&
           std::isfinite(perUnit);
}

// The panel's canvas in the coordinates of a view's children (its page
// frames), kept for one stretch in which nothing moves: a reflow asks it of
// every cell it walks, on pages mostly far from the canvas.
struct CanvasInView {
    uint64_t walk = 0;
    const Block* view = nullptr;
    const app::inter::AppBookPanel_I* panel = nullptr;
    double w = 0.0, h = 0.0;
    bool usable = false;
    RectEdges rect;
    double perDisp = 0.0;  // view units in one display unit, at most
};

const CanvasInView& canvasInView(const Block& view, const app::inter::AppBookPanel_I& panel, uint64_t walk, double w,
                                 double h) {
    // Document state is touched on the UI thread only.
    static CanvasInView kept;
    if (kept.walk == walk && kept.view == &view && kept.panel == &panel && kept.w == w && kept.h == h) return kept;
    kept.walk = walk;
    kept.view = &view;
    kept.panel = &panel;
    kept.w = w;
    kept.h = h;
    MatrixStack s = view.stackDispYesRotation();
    view.setTransformChild(s);
    kept.usable = boxThrough(s, RectEdges(0.0, 0.0, w, h), kept.rect, kept.perDisp);
    return kept;
}
}  // namespace

// Painting passes by a part whose box lies outside the area painted, grown by
// three display units; so a part that lies so outside the whole canvas shows
// nothing there, and its request would add nothing. Answers false whenever
// unsure: outside a stretch of fixed places, off a page in a view, rotated, or
// with a canvas of unknown size.
bool SinglePart::surelyOffCanvas(const app::inter::AppBookPanel_I& panel) {
    const uint64_t walk = FixedPlaceWalk::active();
    if (walk == 0) return false;
    const double w = panel.bookCanvas_w();
    const double h = panel.bookCanvas_h();
    if (!(w > 0 && h > 0)) return false;
    Block* page = parentBlock();
    if (!page || !page->isPage()) return false;
    Block* frame = page->parentBlock();
    if (!frame || !frame->isPageFrame()) return false;
    Block* view = frame->parentBlock();
    if (!view) return false;
    RectEdges box;
    bool lasting = false;
    if (!PartBoxes::measure(*this, box, lasting)) return false;
    const CanvasInView& c = canvasInView(*view, panel, walk, w, h);
    if (!c.usable) return false;
    RectEdges onPage;
    double perView = 1.0;
    double dx = 0.0, dy = 0.0;
    if (view->pageOffset(*frame, *page, dx, dy)) {
        // Two translations: the canvas moves back by their sum, lengths stay.
        onPage = RectEdges(c.rect.x - dx, c.rect.y - dy, c.rect.x2 - dx, c.rect.y2 - dy);
        if (!(std::isfinite(onPage.x) && std::isfinite(onPage.y) && std::isfinite(onPage.x2) &&
              std::isfinite(onPage.y2)))
            return false;
    } else {
        MatrixStack s;
        frame->setTransformChild(s);
        page->setTransformChild(s);
        if (!boxThrough(s, c.rect, onPage, perView)) return false;
    }
    const double m = 3 * c.perDisp * perView;
    if (!std::isfinite(m)) return false;
    return box.x2 < onPage.x - m || box.x > onPage.x2 + m || box.y2 < onPage.y - m || box.y > onPage.y2 + m;
}

void SinglePart::repaint() {
    app::inter::AppBookPanel_I* panel = viewRoot();
    if (!panel) return;
    const app::inter::AppMainWindow_I* win = panel->win();
    if (win && (win->partGuidline() || win->paintChains()) && !win->outline()) {
        // Guides and chain connectors reach across the panel.
        panel->repaint();
        return;
    }
    // The outline reaches beyond the part's box, which painting then measures
    // in full; without it, a part far from the canvas needs no rectangle.
    if (!(win && win->outline()) && surelyOffCanvas(*panel)) return;
    RectDouble r = boundary().rectOuterNormDispYesRotation(tranDisp(), stackDispYesRotation());
    if (win && win->outline()) {
        // The outline is drawn just outside the part.
        Block::repaint(RectDouble(r.x - 1, r.y - 1, r.x2 + 1, r.y2 + 1));
    } else {
        Block::repaint(r);
    }
}

void* TwoPoint::operator new(std::size_t n) {
    return sys::util::CompanionBlock::allocate(n, {sizeof(RectBoundary), sizeof(FrameBoundary)});
}
void TwoPoint::operator delete(void* p) noexcept { sys::util::CompanionBlock::deallocate(p); }

// The inner boundary is made first (an argument), then the frame: the rooms' order.
TwoPoint::TwoPoint() {
    boundary(makeRefIn<FrameBoundary>(this, this, makeRefIn<RectBoundary>(this, this, 0, 0, 0, 0)));
}

void TwoPoint::makeBrandNew(double x, double y, double x2, double y2) {
    boundary().setCorners(x, y, x2, y2);
    graphStyle(GraphStyle::nullStyle());
    setUUID();
}

void TwoPoint::copyFrom(const CoreComponent& source, const char* where) {
    if (typeid(source) != typeid(*this)) throw sys::util::TypeError(where);
    Part::setCloneValues(source);
}

}  // namespace zarto::doc::core

#include "zarto/doc/core/part/SinglePart.h"

#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/style/GraphStyle.h"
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

void SinglePart::repaint() {
    app::inter::AppBookPanel_I* panel = viewRoot();
    if (!panel) return;
    const app::inter::AppMainWindow_I* win = panel->win();
    RectDouble r = boundary().rectOuterNormDispYesRotation(tranDisp(), stackDispYesRotation());
    if (win && win->outline()) {
        // The outline is drawn just outside the part.
        Block::repaint(RectDouble(r.x - 1, r.y - 1, r.x2 + 1, r.y2 + 1));
    } else if (win && (win->partGuidline() || win->paintChains())) {
        // Guides and chain connectors reach across the panel.
        panel->repaint();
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

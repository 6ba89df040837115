#include "support/ViewStandIns.h"

#include "support/RecordingContext.h"
#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/container/OneComposite.h"
#include "zarto/doc/core/tree/CorePage.h"

namespace zarto::test {

void StubPanel::repaint(const RectDouble& r) {
    // A request without area is dropped, so tests that count repaints see just those that cover
    // something.
    if (r.w == 0 || r.h == 0) return;
    repaints.push_back(r);
}

StubAdapter::StubAdapter() {
    setChildren(makeRef<OneComposite>());
    boundary(makeRef<RectBoundary>(this, 0, 0, 2000, 2000));
}

app::inter::AppBookPanel_I* StubAdapter::viewRoot() const {
    if (auto* p = dynamic_cast<app::inter::AppBookPanel_I*>(parent())) return p;
    return DocElement::viewRoot();
}

const Transform& StubAdapter::tranDisp() const {
    // An adapter that finds no panel falls back to the default view transform, so it can be used
    // on its own.
    if (auto* p = viewRoot()) return p->tranDisp();
    return Transform::viewTransform();
}

void StubAdapter::setTransformChild(MatrixStack& s) const {
    const Transform& t = tranDisp();
    s.translate("Book Adapter", -scrollX, -scrollY);
    s.scalePre(t.zoom * t.dpp);
}

void StubAdapter::resetTransformChild(MatrixStack& s) const {
    // Two pops undo the translate and the scale of setTransformChild; a step added there needs its
    // pop here.
    s.pop();
    s.pop();
}

void StubAdapter::view(Ref<DocComposite> v) { add(std::move(v)); }

StubView::StubView() {
    setChildren(makeRef<ManyComposite>());
    boundary(makeRef<RectBoundary>(this, 0, 0, 5000, 5000));
}

StubFrame::StubFrame(double x, double y, double x2, double y2) {
    setChildren(makeRef<OneComposite>());
    boundary(makeRef<RectBoundary>(this, x, y, x2, y2));
}

void StubFrame::page(Ref<DocComposite> p) { add(std::move(p)); }

StubPage::StubPage(double x, double y, double x2, double y2) {
    setChildren(makeRef<ManyComposite>());
    boundary(makeRef<RectBoundary>(this, x, y, x2, y2));
}

TestPart::TestPart(double x, double y, double x2, double y2, std::string n) : name(std::move(n)) {
    boundary(makeRef<RectBoundary>(this, x, y, x2, y2));
}

void TestPart::holdChildren() { setChildren(makeRef<ManyComposite>()); }

void TestPart::paintSelf(zarto::sys::central::AbsGraphicContext& gc, const RectDouble&) {
    if (auto* r = dynamic_cast<RecordingContext*>(&gc)) r->note("paintSelf " + name);
}

void TestPart::setCloneValues(const CoreComponent& source) {
    Part::setCloneValues(source);
    name = static_cast<const TestPart&>(source).name;
}

PlacedPagesView::PlacedPagesView(CoreBook* book) : book_(book) {
    boundary(makeRef<RectBoundary>(this, 0, 0, 5000, 5000));
}

RectDouble PlacedPagesView::cellOf(const CorePage& p) const {
    auto it = cells_.find(p.zOrder());
    // A page whose cell was never placed gets a default rectangle, not an error.
    return it == cells_.end() ? RectDouble() : it->second;
}

// The frame is 630 by 810, so the default page (9, 9)-(621, 801) leaves 9 free on all four sides.
// With dpp at 1.0 the display scale equals the zoom.
ViewChain::ViewChain(double zoom, double fx, double fy)
    : panel(makeRef<StubPanel>()),
      adapter(makeRef<StubAdapter>()),
      view(makeRef<StubView>()),
      frame(makeRef<StubFrame>(fx, fy, fx + 630, fy + 810)),
      page(makeRef<StubPage>()) {
    panel->transform().zoom = zoom;
    panel->transform().dpp = 1.0;
    adapter->parent(panel.get());
    adapter->view(view);
    view->add(frame);
    frame->page(page);
}

// The constructor set this parent by hand from a raw pointer, so it is cleared by hand, before the
// panel can go away under an adapter that a test still holds.
ViewChain::~ViewChain() { adapter->parent(nullptr); }

}  // namespace zarto::test

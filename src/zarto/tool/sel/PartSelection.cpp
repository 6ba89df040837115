/*
 * Frames one part with handles and keeps painting, hit-testing and repainting of that frame
 * together. The constructor fills the handle list in a fixed order that painting relies on, and
 * each handle points back to the selection without owning it. A move is built as a composite
 * operation, and repage can then hand the part to the page its middle lies on. Part and tool may
 * both be absent, so the methods check for them or fall back on the Tooltip defaults.
 */
#include "zarto/tool/sel/PartSelection.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppConsole_I.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/core/CacheOperation.h"
#include "zarto/op/core/CompositeOperation.h"
#include "zarto/op/core/MovePartOperation.h"
#include "zarto/op/core/RepaintOperation.h"
#include "zarto/op/core/ShiftOperation.h"
#include "zarto/sys/actions/AbsActionAgent.h"
#include "zarto/sys/central/AbsClipboard.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/sys/util/TabbedStream.h"
#include "zarto/tool/sel/Marquee.h"
#include "zarto/tool/sel/Transfer.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::tool::sel {

using doc::core::makeRef;
using doc::core::RectDouble;
using doc::core::Ref;

PartSelection::PartSelection(Ref<doc::core::Part> part) : part_(std::move(part)) {
    handles_.reserve(kFrameHandles);
    // The frame handles go in first, row by row from the top left. paintChildren casts the entries
    // below kFrameHandles to SelFramePoint, so a handle of another kind may only be added after
    // them.
    add(makeRef<SelFrameTopLeft>());
    add(makeRef<SelFrameTopCenter>());
    add(makeRef<SelFrameTopRight>());
    add(makeRef<SelFrameMidLeft>());
    add(makeRef<SelFrameMidCenter>());
    add(makeRef<SelFrameMidRight>());
    add(makeRef<SelFrameBottomLeft>());
    add(makeRef<SelFrameBottomCenter>());
    add(makeRef<SelFrameBottomRight>());
}

PartSelection::~PartSelection() {
    // A handle kept by an operation or as the current tip outlives us.
    for (const Ref<PointSelection>& h : handles_)
        if (h->parent() == this) h->parent(nullptr);
}

void PartSelection::add(Ref<PointSelection> handle) {
    if (!handle) return;
    handle->parent(this);
    handles_.push_back(std::move(handle));
}

Ref<op::core::CompositeOperation> PartSelection::moveOperation(bool shift) {
    auto composite = makeRef<op::core::CompositeOperation>(*this);
    composite->undoForward(true);
    // The same repaint step stands at both ends, so the area the part leaves and the one it
    // arrives at are both marked. The shift and the cache step come after the move because they
    // work on the part in its new place.
    composite->add(makeRef<op::core::RepaintOperation>(*this, *this));
    if (part_) {
        composite->add(makeRef<op::core::MovePartOperation>(*this, *part_));
        if (shift) composite->add(makeRef<op::core::ShiftOperation>(*this, *part_));
        composite->add(makeRef<op::core::CacheOperation>(*this, *part_));
    }
    composite->add(makeRef<op::core::RepaintOperation>(*this, *this));
    return composite;
}

void PartSelection::repaint() {
    topLeft().repaint();
    bottomRight().repaint();
    if (part_) part_->repaint();
}

void PartSelection::repaint(app::inter::AppBookPanel_I* panel) {
    topLeft().repaint(panel);
    bottomRight().repaint(panel);
    if (part_) part_->repaint(panel);
}

RectDouble PartSelection::rectRepaint() const {
    const RectDouble a = topLeft().rectRepaint();
    const RectDouble b = bottomRight().rectRepaint();
    // Min and max on both sides keep the result in order even if the two corner handles have
    // changed places. Handles at (0, 0, 6, 6) and (100, 50, 106, 56) give (0, 0, 106, 56).
    return RectDouble(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x2, b.x2), std::max(a.y2, b.y2));
}

void PartSelection::searchPoint(std::vector<PointSelection*>& results, double x, double y) const {
    // On a small part the handles can overlap, so one point may add several; they come in list
    // order, the top left first.
    for (const Ref<PointSelection>& h : handles_)
        if (h->rect().contains(x, y)) results.push_back(h.get());
}

doc::supp::ZrtColor PartSelection::handleColor() const {
    // Tested first, so the active selection of a marquee shows the active colour even when it is a
    // frame selection.
    if (auto* m = dynamic_cast<const Marquee*>(parent()); m && m->activeSel() == this)
        return PointSelection::activeColor();
    if (isFrameSelection()) return PointSelection::frameColor();
    return PointSelection::otherColor();
}

void PartSelection::paintChildren(sys::central::AbsGraphicContext& gc, const RectDouble& area) {
    isConsistent();
    // What every frame handle would work out for itself, once: the frame,
    // the offset, the colour, the width and the current tip.
    const RectDouble frame = part_ ? SelFramePoint::frameOf(*part_) : RectDouble();
    const int32_t out = offset();
    const doc::supp::ZrtColor color = handleColor();
    const double width = isFrameSelection() ? 2.0 : 1.0;
    const tip::Tool* t = tool();
    const Tooltip* current = t ? t->currentTip() : nullptr;
    for (size_t i = 0; i < handles_.size(); ++i) {
        PointSelection& h = *handles_[i];
        // The index alone decides the cast, which holds because the constructor added the frame
        // handles first. Later handles get none of the shared values and paint themselves.
        if (i < kFrameHandles)
            PointSelection::paintSquare(gc, static_cast<SelFramePoint&>(h).squareOn(frame, out), color, width,
                                        current == &h);
        else
            h.paint(gc, area);
    }
}

void PartSelection::repage() {
    if (!part_) return;
    doc::core::CorePage* own = dynamic_cast<doc::core::CorePage*>(part_->parent());
    // A group member stays in its group.
    if (!own) return;
    tip::Tool* t = tool();
    app::core::AbsBookView* view = t && t->adapter() ? t->adapter()->view() : nullptr;
    if (!view) return;
    const RectDouble r = part_->rectMidderForm();
    // The middle of the part decides, not its corner: a rectangle from (10, 20) to (30, 60) is
    // looked up at (20, 40).
    doc::core::CorePage* found = view->findPage((r.x + r.x2) / 2, (r.y + r.y2) / 2);
    if (!found || found == own) return;
    auto* from = dynamic_cast<doc::core::Block*>(own->parent());
    auto* to = dynamic_cast<doc::core::Block*>(found->parent());
    // The shift below subtracts the two boundaries, which has a meaning only when both parents are
    // page frames.
    if (!from || !to || !from->isPageFrame() || !to->isPageFrame()) return;
    // Part coordinates count from the page, so the part must move against the change of frame to
    // stay where it is on the view. From a frame at x 0 to one at x 500 the shift is -500, and a
    // part at 520 ends up at 20.
    part_->boundary().moveBy(from->boundary().x() - to->boundary().x(), from->boundary().y() - to->boundary().y());
    // Holds the part between the remove and the add, when neither page has it, whatever the
    // removal does to part_.
    const Ref<doc::core::Part> keep = part_;
    own->remove(part_.get());
    found->add(keep);
}

double PartSelection::lineThicknessPartInherited() const {
    return part_ ? part_->lineThicknessPartInherited() : Tooltip::lineThicknessPartInherited();
}

void PartSelection::printChildren(sys::util::TabbedStream& s) const {
    if (!part_) return;
    // The part is printed two levels deeper, and the level is put back for whatever is printed
    // next.
    s.level += 2;
    part_->printLineCR(s);
    s.level -= 2;
}

void RectBasedSelection::takeFocus() {
    if (app::inter::AppConsole_I* c = console()) c->loadRelativeMoveEditor();
}

void RectBasedSelection::loseFocus() {
    // Both editors are unloaded, though takeFocus loads just the one for relative moves.
    if (app::inter::AppConsole_I* c = console()) {
        c->unloadEditor();
        c->unloadEditor2();
    }
}

double RectBasedSelection::xPointValue() const { return part() ? part()->boundary().x() : Tooltip::xPointValue(); }

double RectBasedSelection::yPointValue() const { return part() ? part()->boundary().y() : Tooltip::yPointValue(); }

std::unique_ptr<sys::actions::AbsActionAgent> PartSelection::styleAgent(int32_t) const { return nullptr; }

void PartSelection::copyAction() {
    sys::central::AbsClipboard* clip = clipboard();
    // Without a part the clipboard keeps what it holds.
    if (clip && part()) Transfer::putPartData(*clip, {part()}, oid());
}

}  // namespace zarto::tool::sel

/*
 * Gives the handles what they share: the way to their part, press offset, painting, key moves and
 * recorded console edits. The way up runs from the handle to its part selection, and from there to
 * the part or to the marquee; a handle without an owner gets null or an empty answer from these
 * lookups. A drag needs becomeActive first, since it stores the distance that later steps
 * subtract. Arrow keys go through the same press, drag and release as the mouse, while a console
 * edit runs inside an operation of its own.
 */
#include "zarto/tool/sel/PointSelection.h"

#include <cmath>

#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/app/inter/AppConsole_I.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/tree/Part.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/op/core/PointAbsoluteMoveFormOperation.h"
#include "zarto/sys/actions/AbsActionAgent.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/tool/sel/Marquee.h"
#include "zarto/tool/sel/PointHandler.h"
#include "zarto/tool/sel/TransientGroup.h"
#include "zarto/tool/sel/TransientGroupSel.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::tool::sel {

using doc::core::RectDouble;
using doc::supp::ZrtColor;

// The cast also yields null when there is no parent, so callers must test the result.
PartSelection* PointSelection::owner() const { return dynamic_cast<PartSelection*>(parent()); }

doc::core::Part* PointSelection::part() const {
    PartSelection* o = owner();
    return o ? o->part() : nullptr;
}

ZrtColor PointSelection::lineColorPartInherited() const { return owner() ? owner()->handleColor() : otherColor(); }

// Takes both distances off the pointer to get the anchor. With the anchor at 110 and an offset of
// -10 the square's centre is 100; a press at 103 stores 3, and a drag to 123 gives 123 - 3 + 10 =
// 130, so anchor and pointer both moved by 20.
void PointSelection::moveToDispWithOffset(double x, double y, bool preserve) {
    moveToDispNoOffset(x - xPressOffset_ - xOffset(), y - yPressOffset_ - yOffset(), preserve);
}

void PointSelection::becomeActive(double x, double y) {
    const RectDouble r = rect();
    xPressOffset_ = x - (r.x + r.x2) / 2;
    yPressOffset_ = y - (r.y + r.y2) / 2;
}

// The edges are put in order first, so a mirrored rectangle comes out upright. Adding 0.5 before
// the floor takes -2.5 to -2, where std::round would give -3.
RectDouble PointSelection::wholePixels(const RectDouble& r) {
    auto whole = [](double v) { return std::floor(v + 0.5); };
    return RectDouble(whole(std::fmin(r.x, r.x2)), whole(std::fmin(r.y, r.y2)), whole(std::fmax(r.x, r.x2)),
                      whole(std::fmax(r.y, r.y2)));
}

// A square from 100.4 to 110.4 is rounded to 100 and 110, then repainted from 98 to 114.
void PointSelection::repaintSquare(app::inter::AppBookPanel_I& panel, const RectDouble& square) {
    const RectDouble r = wholePixels(square);
    panel.repaint(RectDouble(r.x - 2, r.y - 2, r.x2 + 4, r.y2 + 4));
}

void PointSelection::repaint() {
    doc::core::Part* p = part();
    if (app::inter::AppBookPanel_I* panel = p ? p->viewRoot() : nullptr) repaintSquare(*panel, rect());
}

void PointSelection::repaint(app::inter::AppBookPanel_I* panel) {
    if (panel) repaintSquare(*panel, rect());
}

double PointSelection::lineWidth() const { return dynamic_cast<TransientGroupSel*>(parent()) ? 2.0 : 1.0; }

void PointSelection::paintSquare(sys::central::AbsGraphicContext& gc, const RectDouble& square, const ZrtColor& color,
                                 double width, bool filled) {
    gc.setPaintMode();
    gc.drawRectFrameDisp(square, color, width);
    if (filled) gc.fillRect(square, color);
}

void PointSelection::paint(sys::central::AbsGraphicContext& gc, const RectDouble&) {
    const tip::Tool* t = tool();
    paintSquare(gc, rect(), lineColorPartInherited(), lineWidth(), t && t->currentTip() == this);
}

AbsPartSelection* PointSelection::rootSel() const {
    PartSelection* o = owner();
    return o ? &o->rootSel() : nullptr;
}

void PointSelection::mousePressed(const MouseEvent& e, double x, double y) {
    AbsPartSelection* root = rootSel();
    tip::Tool* t = tool();
    if (!root || !t) return;
    // Keeps this handle alive while the switch lets go of it.
    const doc::core::Ref<Tooltip> self(this);
    changeTipToOp(*root);
    Tooltip* now = t->currentTip();
    // If the switch left this handle current, passing the press on would call this method again
    // without end.
    if (now && now != this) now->mousePressed(e, x, y);
}

sys::actions::Tooltip* PointSelection::parentPrimaryTip() const {
    PartSelection* o = owner();
    return o ? dynamic_cast<Tooltip*>(o->parent()) : nullptr;
}

doc::core::CorePage* PointSelection::page() const {
    doc::core::Part* p = part();
    return p ? p->page() : nullptr;
}

// A handle without a part still answers true; the transient group alone gives false.
bool PointSelection::atLeastOnePageSelected() const {
    doc::core::Part* p = part();
    return !p || !p->isTransientGroup();
}

bool PointSelection::atLeastOneCellSelected() const {
    doc::core::Part* p = part();
    return p && p->isCell();
}

// The group's members stand in for the group, so a caller never gets the transient group itself.
std::vector<doc::core::Part*> PointSelection::parts() const {
    doc::core::Part* p = part();
    if (!p) return {};
    if (auto* group = dynamic_cast<TransientGroup*>(p)) return group->elements();
    return {p};
}

// The list is empty for the transient group and also for a part that lies on no page.
std::vector<doc::core::Ref<doc::core::CorePage>> PointSelection::pages() const {
    doc::core::Part* p = part();
    doc::core::CorePage* own = p && !p->isTransientGroup() ? p->page() : nullptr;
    if (!own) return {};
    return {doc::core::Ref<doc::core::CorePage>(own)};
}

std::unique_ptr<sys::actions::AbsActionAgent> PointSelection::styleAgent(int32_t level) const {
    return partsStyleAgent(level, books(), parts(), pages());
}

// The middle handle is dragged whichever handle has the focus. The owner's parent must be a
// marquee, or the key does nothing.
void PointSelection::moveByOp(const KeyEvent& e, double dx, double dy) {
    PartSelection* o = owner();
    auto* m = o ? dynamic_cast<Marquee*>(o->parent()) : nullptr;
    if (m) dragBy(o->midCenter(), *m, e, dx, dy);
}

void PointSelection::dragBy(PointSelection& handle, Marquee& marquee, const KeyEvent& e, double dx, double dy) {
    // Under one display unit the press chain takes the gesture for a click,
    // which would focus the handle instead of moving anything.
    if (!marquee.opMan() || marquee.count() == 0 || (std::abs(dx) < 1.0 && std::abs(dy) < 1.0)) return;
    MouseEvent m;
    m.modifiers = e.modifiers;
    const double x = handle.xMidDisp();
    const double y = handle.yMidDisp();
    // The gesture the mouse makes, so that keys and drags move alike.
    PointHandler gesture(marquee, handle, false);
    // The press falls on the anchor, not on the square's centre, so the stored distance cancels
    // the display offset. With the anchor at 110 and an offset of -10 the press stores 10; a step
    // of 5 drags to 115, and 115 - 10 + 10 puts the anchor at 115.
    gesture.mousePressed(m, x, y);
    gesture.mouseDragged(m, x + dx, y + dy);
    gesture.mouseReleased(m, x + dx, y + dy);
}

// The order matters: the operation is made while the part is still in its old place, the edit then
// changes the part directly, and midExec completes the step afterwards. Without an operations
// manager the edit stays in effect but is not recorded.
void PointSelection::recordFormEdit(sys::util::FunctionRef<void()> edit) {
    doc::core::Part* p = part();
    if (!p || p->isTransientGroup()) return;
    auto op = doc::core::makeRef<op::core::PointAbsoluteMoveFormOperation>(*this, true);
    op->repaintFX_PRE();
    edit();
    op->midExec();
    if (op::core::OperationsManager* manager = opMan()) manager->push(op, win());
}

void PointSelection::showPointEditors() {
    if (app::inter::AppConsole_I* c = console()) {
        c->loadRelativeMoveEditor();
        c->loadAbsolutePointEditor2();
    }
}

void PointSelection::hidePointEditors() {
    if (app::inter::AppConsole_I* c = console()) {
        c->unloadEditor();
        c->unloadEditor2();
    }
}

}  // namespace zarto::tool::sel

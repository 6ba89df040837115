/*
 * Keeps a list of part selections with one of them active, and turns user commands on them into
 * operations. The membership methods change the list directly and record nothing; a command first
 * checks that it is allowed, then builds an operation and passes it to record, which hands it to
 * the operations manager. Work on a single member goes through activeSel_, work on two or more
 * through the frame selection, which showFrameInView ties to the current view before its geometry
 * is used. Mouse presses run through a fixed order of attempts, each of which may install a mouse
 * handler. init empties the list, so members are added after it.
 */
#include "zarto/tool/sel/Marquee.h"

#include "zarto/sys/central/AbsClipboard.h"
#include "zarto/tool/sel/Transfer.h"

#include <algorithm>
#include <cmath>

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppConsole_I.h"
#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/search/Search.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/app/ZoomOperation.h"
#include "zarto/op/core/AbsZReorderOperation.h"
#include "zarto/op/core/AlignAndStackCompositeOperation.h"
#include "zarto/op/core/ChainOperation.h"
#include "zarto/op/core/CompositeOperation.h"
#include "zarto/op/core/DeletePartOperation.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/op/core/PopMarqueeIfNecessaryOperation.h"
#include "zarto/op/core/RepaintOperation.h"
#include "zarto/op/core/ShiftOperation.h"
#include "zarto/op/sel/GroupCompOperation.h"
#include "zarto/op/sel/MarqueeOperation.h"
#include "zarto/op/sel/UngroupCompOperation.h"
#include "zarto/sys/actions/AbsActionAgent.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/sys/util/TabbedStream.h"
#include "zarto/tool/sel/PartToggleHandler.h"
#include "zarto/tool/sel/PointHandler.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::tool::sel {

using doc::core::makeRef;
using doc::core::Part;
using doc::core::RectDouble;
using doc::core::Ref;

// The frame selection is a child of the marquee but never an entry of selList_, so count() and the
// loops over members leave it out.
Marquee::Marquee() : frameSel_(makeRef<TransientGroupSel>()) { frameSel_->parent(this); }

Marquee::~Marquee() {
    // Operations may keep members and the frame longer than the marquee.
    for (const Ref<PartSelection>& s : selList_)
        if (s->parent() == this) s->parent(nullptr);
    // The test matters because a selection may have been given another parent meanwhile, and that
    // link must stay.
    if (frameSel_->parent() == this) frameSel_->parent(nullptr);
}

void Marquee::init() {
    for (const Ref<PartSelection>& s : selList_)
        if (s->parent() == this) s->parent(nullptr);
    selList_.clear();
    // activeSel_ is a plain pointer that owns nothing; clearing the list may free the member it
    // names, so the two are reset together.
    activeSel_ = nullptr;
    frameSel_->parent(this);
    showFrameInView();
}

// Without a tool or adapter the view is null and the group is detached from its former view. The
// comparison skips the assignment when nothing changed, which makes the call cheap enough to
// repeat before each use of the frame.
void Marquee::showFrameInView() {
    tip::Tool* t = tool();
    app::core::AbsBookView* view = t && t->adapter() ? t->adapter()->view() : nullptr;
    if (frameSel_->group().parent() != view) frameSel_->group().parent(view);
}

// Leaves activeSel_ alone. A caller that uses this instead of addSel must set the active member
// itself, because the branches for a single member use activeSel_ without a null test.
void Marquee::add(Ref<PartSelection> sel) {
    if (!sel) return;
    sel->parent(this);
    selList_.push_back(std::move(sel));
}

void Marquee::addSel(Ref<PartSelection> sel) {
    if (!sel) return;
    // Has to come before add, which fills the list and takes over the reference.
    if (selList_.empty()) activeSel_ = sel.get();
    add(std::move(sel));
}

// The reference is copied into addSel, not moved, because the selection is still needed for the
// repaint and the return value.
Ref<PartSelection> Marquee::addPart(Part* part) {
    Ref<PartSelection> sel = AbsPartSelection::selectionFor(part);
    if (!sel) return nullptr;
    addSel(sel);
    part->repaint();
    sel->repaint();
    return sel;
}

void Marquee::removeSel(PartSelection& sel) {
    // Kept while it leaves: the list may hold its last reference.
    const Ref<PartSelection> keep(&sel);
    // Runs while the selection still has its parent, and before the membership test, so it also
    // reaches a selection that is not in the list.
    sel.loseFocus();
    auto at =
        std::find_if(selList_.begin(), selList_.end(), [&sel](const Ref<PartSelection>& s) { return s.get() == &sel; });
    if (at == selList_.end()) return;
    selList_.erase(at);
    if (sel.parent() == this) sel.parent(nullptr);
    if (activeSel_ != &sel) return;
    // With members A, B and C and A active, removing A makes B active and gives it the focus;
    // removing C instead returns one line earlier and A stays active.
    activeSel_ = selList_.empty() ? nullptr : selList_.front().get();
    if (activeSel_) activeSel_->takeFocus();
}

void Marquee::removePart(Part* part) {
    // For the frame's group selectionFor answers the frame selection; removeSel does not find that
    // in the list, so it loses the focus and no member leaves.
    if (PartSelection* sel = selectionFor(part)) removeSel(*sel);
}

PartSelection* Marquee::selectionFor(const Part* part) const {
    // Without this test a null argument would match a member whose own part is null.
    if (!part) return nullptr;
    for (const Ref<PartSelection>& s : selList_)
        if (s->part() == part) return s.get();
    if (frameSel_->part() == part) return frameSel_.get();
    return nullptr;
}

Ref<PartSelection> Marquee::xorAddPart(Part* part) {
    if (PartSelection* found = selectionFor(part)) {
        // Taken before the removal, since the list may hold the last reference and the caller gets
        // the object back.
        Ref<PartSelection> removed(found);
        removeSel(*found);
        return removed;
    }
    return addPart(part);
}

// Repeating the call with the same selection of the part undoes it: the first call adds the
// object, the second finds it as the part's member and removes it. A member that is removed and
// put back goes to the end of the list, not to its old place.
void Marquee::xorAddSel(Ref<PartSelection> sel, Part* part) {
    if (!sel || sel.get() == selectionFor(part))
        removePart(part);
    else
        addSel(std::move(sel));
}

// Searches from the back: with A, B and C and C active the answer is B. With two members it is
// simply the other one, which is what chaining relies on.
PartSelection* Marquee::otherSelection() const {
    for (auto it = selList_.rbegin(); it != selList_.rend(); ++it)
        if (it->get() != activeSel_) return it->get();
    return nullptr;
}

// Pages are compared by address and listed in the order their first member appears; a member
// without a part or a page adds nothing.
std::vector<Ref<doc::core::CorePage>> Marquee::pages() const {
    std::vector<Ref<doc::core::CorePage>> list;
    for (const Ref<PartSelection>& s : selList_) {
        doc::core::CorePage* page = s->part() ? s->part()->page() : nullptr;
        if (page && std::none_of(list.begin(), list.end(), [page](const auto& p) { return p.get() == page; }))
            list.emplace_back(page);
    }
    return list;
}

std::vector<Part*> Marquee::parts() const {
    std::vector<Part*> list;
    for (const Ref<PartSelection>& s : selList_)
        if (Part* p = s->part(); p && std::find(list.begin(), list.end(), p) == list.end()) list.push_back(p);
    return list;
}

double Marquee::lineThicknessPartInherited() const { return frameSel_->group().lineThicknessPartInherited(); }

// The members paint first, so the frame's handles come out on top of theirs. The transform set for
// the frame must be reset afterwards, or later painting with the same context would inherit it.
void Marquee::paint(sys::central::AbsGraphicContext& gc, const RectDouble& area) {
    paintChildren(gc, area);
    if (count() < 2) return;
    showFrameInView();
    gc.setTransformChild(*this);
    frameSel_->paintChildren(gc, area);
    gc.resetTransformChild(*this);
}

void Marquee::paintChildren(sys::central::AbsGraphicContext& gc, const RectDouble& area) {
    for (const Ref<PartSelection>& s : selList_) s->paint(gc, area);
}

void Marquee::repaint() {
    if (count() == 1) {
        // Safe to follow only because a list with a member is expected to have an active one,
        // which addSel and removeSel maintain.
        activeSel_->repaint();
    } else if (count() >= 2) {
        showFrameInView();
        frameSel_->repaint();
    }
}

void Marquee::repaint(app::inter::AppBookPanel_I* panel) {
    if (count() == 1) {
        activeSel_->repaint(panel);
    } else if (count() >= 2) {
        showFrameInView();
        frameSel_->repaint(panel);
    }
}

RectDouble Marquee::rectRepaint() const {
    if (count() == 1) return activeSel_->rectRepaint();
    if (count() >= 2) return frameSel_->rectRepaint();
    return RectDouble(0, 0, 0, 0);
}

int32_t Marquee::childOffset() const {
    int32_t most = 0;
    for (const Ref<PartSelection>& s : selList_) most = std::max(most, s->childOffset());
    return most;
}

void Marquee::repage() {
    // A member's repage changes no list of ours; the copy keeps each alive.
    const std::vector<Ref<PartSelection>> members = selList_;
    for (const Ref<PartSelection>& s : members) s->repage();
}

// Chaining and grouping.

namespace {
// Answers null for a missing selection, a missing part and a part that is no text frame, so
// callers can pass activeSel_ or otherSelection() unchecked.
doc::core::Cell* cellOf(const PartSelection* sel) {
    Part* part = sel ? sel->part() : nullptr;
    return part && part->isCell() ? part->asCell() : nullptr;
}
}  // namespace

std::vector<doc::core::Cell*> Marquee::allCells() const {
    std::vector<doc::core::Cell*> cells;
    for (const Ref<PartSelection>& s : selList_)
        if (doc::core::Cell* c = cellOf(s.get())) cells.push_back(c);
    return cells;
}

bool Marquee::canChain() const {
    if (count() != 2) return false;
    // The direction comes from which member is active: text flows from the active frame into the
    // other one, so activating the other member reverses the link.
    doc::core::Cell* from = cellOf(activeSel_);
    doc::core::Cell* to = cellOf(otherSelection());
    if (!from || !to || from->isChained() || to->hasIncomingChain()) return false;
    if (!to->textCanvas() || !to->textCanvas()->isEmptyWithFirst()) return false;
    // The other frame starts its chain: from lies in it only when its
    // chain leads on to from, a walk the length of that chain.
    return !from->inSameChain(*to);
}

void Marquee::chainAction() {
    if (!canChain()) return;
    // canChain has just proved that both members exist and are frames, which the two dereferences
    // here depend on.
    record(addChainOperation(*activeSel_, *cellOf(otherSelection())));
}

Ref<op::core::CompositeOperation> Marquee::addChainOperation(PartSelection& sel, doc::core::Cell& target) {
    // The selection must be that of a text frame; the result of cellOf is not tested here.
    doc::core::Cell& from = *cellOf(&sel);
    using op::core::CompositeOperation;
    // The order of the steps counts: the reflows come after the link, so that they lay out text
    // along the new chain. Undo keeps this order too, because a reversed undo would reflow while
    // the link still stood.
    return makeRef<CompositeOperation>(
        *this,
        CompositeOperation::Children{
            makeRef<op::core::RepaintOperation>(*this, sel), makeRef<op::core::RepaintOperation>(*this, target),
            makeRef<op::core::AddChainOperation>(sel, from, target), makeRef<op::core::ShiftOperation>(*this, from),
            makeRef<op::core::ShiftOperation>(*this, target)},
        true);
}

bool Marquee::canUnchain() const {
    return std::any_of(selList_.begin(), selList_.end(), [](const Ref<PartSelection>& s) {
        const doc::core::Cell* c = cellOf(s.get());
        return c && c->isChained();
    });
}

// The steps are all built before the first one runs, so nextCell() reads links that are still
// intact. With a chain A to B to C and all three selected, two steps result: A is cut from B and B
// from C, while C flows on into nothing and adds none. An empty composite is not recorded.
void Marquee::unchainAction() {
    auto all = makeRef<op::core::CompositeOperation>(*this);
    for (const Ref<PartSelection>& s : selList_)
        if (doc::core::Cell* c = cellOf(s.get()); c && c->isChained())
            all->add(deleteChainOperation(*s, *c->nextCell()));
    if (all->count() > 0) record(all);
}

Ref<op::core::CompositeOperation> Marquee::deleteChainOperation(PartSelection& sel, doc::core::Cell& next) {
    doc::core::Cell& from = *cellOf(&sel);
    using op::core::CompositeOperation;
    return makeRef<CompositeOperation>(*this,
                                       CompositeOperation::Children{makeRef<op::core::RepaintOperation>(*this, sel),
                                                                    makeRef<op::core::DeleteChainOperation>(sel, from),
                                                                    makeRef<op::core::ShiftOperation>(*this, from),
                                                                    makeRef<op::core::ShiftOperation>(*this, next)},
                                       true);
}

// Refuses as soon as one member already flows on, so chaining many and unchaining are never
// offered together. Members that are no frames do not count towards the two.
bool Marquee::canChainMany() const {
    if (canUnchain()) return false;
    return allCells().size() >= 2;
}

namespace {
// Whether every member's part has the first member's parent and passes `ok`.
template <class Test>
bool siblings(const std::vector<Ref<PartSelection>>& members, Test ok) {
    if (members.size() < 2) return false;
    const Part* first = members.front()->part();
    const doc::core::Node* parent = first ? first->parent() : nullptr;
    // A missing parent is refused outright; otherwise parts without any parent would compare as
    // equal and pass for siblings.
    if (!parent) return false;
    return std::all_of(members.begin(), members.end(), [&](const Ref<PartSelection>& s) {
        return s->part() && s->part()->parent() == parent && ok(*s->part());
    });
}
}  // namespace

bool Marquee::canGroup() const {
    // Directly on a page: members of a group have boundaries relative to
    // it, and the new group goes onto the page.
    const Part* first = selList_.empty() ? nullptr : selList_.front()->part();
    // Testing the first member is enough, since siblings then demands the same parent of the
    // others.
    if (!first || !first->parent() || first->parent() != first->page()) return false;
    return siblings(selList_, [](const Part&) { return true; });
}

void Marquee::groupAction() {
    if (canGroup()) record(makeRef<op::sel::GroupCompOperation>(*this));
}

bool Marquee::canUngroup() const { return count() == 1 && activeSel_ && activeSel_->canUngroup(); }

void Marquee::ungroupAction() {
    if (canUngroup()) record(makeRef<op::sel::UngroupCompOperation>(*this));
}

// Unlike canGroup this does not ask for the page as the parent, so two check boxes inside one
// group pass.
bool Marquee::canRadio() const {
    return siblings(selList_, [](const Part& p) { return dynamic_cast<const doc::core::CheckBox*>(&p) != nullptr; });
}

// Geometry.

const Part* Marquee::MarqueeExec::reference() const {
    const PartSelection* active = marquee_->activeSel();
    return active ? active->part() : nullptr;
}

void Marquee::MarqueeExec::moveTo(SelFramePoint& handle, double x, double y) const {
    const app::inter::AppMainWindow_I* w = marquee_->win();
    // Without a main window the switch counts as off.
    handle.moveToForm(w && w->preserveWidthHeight(), x, y);
}

namespace {
// A part's edges and middles in form coordinates, without its rotation.
struct Edges {
    // Holds copies of the numbers, so moving a handle afterwards does not alter them.
    double x, y, x2, y2, xMid, yMid;
};
Edges edgesOf(const Part& p) {
    const doc::core::Boundary& b = p.boundary();
    return {b.x(), b.y(), b.x2(), b.y2(), p.xMid(), p.yMid()};
}
}  // namespace

// One edge functor: the handle of the member it moves and the point it
// goes to, from the member's own edges and the reference's.
#define ZARTO_EDGE_EXEC(Name, handle, toX, toY)                         \
    void Marquee::Name::exec(PartSelection& sel) const {                \
        const Part* ref = reference();                                  \
        if (!ref || !sel.part()) return;                                \
        const Edges own = edgesOf(*sel.part()), active = edgesOf(*ref); \
        moveTo(sel.handle(), toX, toY);                                 \
    }
// Take a reference from x 100 to 180 and a member from 30 to 60. Align left sends the member's
// left handle to 100, stack left sends its right handle to 100, stack right sends its left handle
// to 180, and equal width sends its right handle to 30 + 80 = 110. The other coordinate is the
// member's own middle, so the target asks for no shift on that axis.
ZARTO_EDGE_EXEC(GraphAlignLeft, midLeft, active.x, own.yMid)
ZARTO_EDGE_EXEC(GraphAlignRight, midRight, active.x2, own.yMid)
ZARTO_EDGE_EXEC(GraphAlignTop, topCenter, own.xMid, active.y)
ZARTO_EDGE_EXEC(GraphAlignBottom, bottomCenter, own.xMid, active.y2)
ZARTO_EDGE_EXEC(GraphAlignXCenter, midCenter, active.xMid, own.yMid)
ZARTO_EDGE_EXEC(GraphAlignYCenter, midCenter, own.xMid, active.yMid)
ZARTO_EDGE_EXEC(GraphStackLeft, midRight, active.x, own.yMid)
ZARTO_EDGE_EXEC(GraphStackRight, midLeft, active.x2, own.yMid)
ZARTO_EDGE_EXEC(GraphStackTop, bottomCenter, own.xMid, active.y)
ZARTO_EDGE_EXEC(GraphStackBottom, topCenter, own.xMid, active.y2)
ZARTO_EDGE_EXEC(GraphEqualWidth, midRight, own.x + (active.x2 - active.x), own.yMid)
ZARTO_EDGE_EXEC(GraphEqualHeight, bottomCenter, own.xMid, own.y + (active.y2 - active.y))
#undef ZARTO_EDGE_EXEC

// The fits record nothing of their own: the composite's steps keep the
// frames before and after.
void Marquee::GraphCinchX::exec(PartSelection& sel) const {
    if (Part* p = sel.part()) p->cinchX();
}
void Marquee::GraphCinchX2::exec(PartSelection& sel) const {
    if (Part* p = sel.part()) p->cinchX2();
}
void Marquee::GraphCinchY::exec(PartSelection& sel) const {
    if (Part* p = sel.part()) p->cinchY();
}
void Marquee::GraphCinchY2::exec(PartSelection& sel) const {
    if (Part* p = sel.part()) p->cinchY2();
}

// The operation takes ownership of the rule. The rule names this marquee by a plain pointer, so it
// must not be used after the marquee is gone.
void Marquee::alignAndStackExec(std::unique_ptr<MarqueeExec> rule, bool includeActive) {
    if (rule) record(makeRef<op::core::AlignAndStackCompositeOperation>(*this, std::move(rule), includeActive));
}

// The commands that measure against the active member pass false, so that the reference stays
// fixed while the others are handled.
void Marquee::graphAlignLeftButton() { alignAndStackExec(std::make_unique<GraphAlignLeft>(*this), false); }
void Marquee::graphAlignRightButton() { alignAndStackExec(std::make_unique<GraphAlignRight>(*this), false); }
void Marquee::graphAlignTopButton() { alignAndStackExec(std::make_unique<GraphAlignTop>(*this), false); }
void Marquee::graphAlignBottomButton() { alignAndStackExec(std::make_unique<GraphAlignBottom>(*this), false); }
void Marquee::graphAlignXCenterButton() { alignAndStackExec(std::make_unique<GraphAlignXCenter>(*this), false); }
void Marquee::graphAlignYCenterButton() { alignAndStackExec(std::make_unique<GraphAlignYCenter>(*this), false); }
void Marquee::graphStackLeftButton() { alignAndStackExec(std::make_unique<GraphStackLeft>(*this), false); }
void Marquee::graphStackRightButton() { alignAndStackExec(std::make_unique<GraphStackRight>(*this), false); }
void Marquee::graphStackTopButton() { alignAndStackExec(std::make_unique<GraphStackTop>(*this), false); }
void Marquee::graphStackBottomButton() { alignAndStackExec(std::make_unique<GraphStackBottom>(*this), false); }
void Marquee::equalWidthButton() { alignAndStackExec(std::make_unique<GraphEqualWidth>(*this), false); }
void Marquee::equalHeightButton() { alignAndStackExec(std::make_unique<GraphEqualHeight>(*this), false); }
// The fits pass true: they read no reference, only the member's own part, so the active member is
// treated like the rest.
void Marquee::cinchButtonX() { alignAndStackExec(std::make_unique<GraphCinchX>(*this), true); }
void Marquee::cinchButtonX2() { alignAndStackExec(std::make_unique<GraphCinchX2>(*this), true); }
void Marquee::cinchButtonY() { alignAndStackExec(std::make_unique<GraphCinchY>(*this), true); }
void Marquee::cinchButtonY2() { alignAndStackExec(std::make_unique<GraphCinchY2>(*this), true); }

// One member that can be fitted is enough to offer the command, though the command then runs over
// all of them.
bool Marquee::canCinchX() const {
    return std::any_of(selList_.begin(), selList_.end(), [](const Ref<PartSelection>& s) { return s->canCinchX(); });
}

bool Marquee::canCinchY() const {
    return std::any_of(selList_.begin(), selList_.end(), [](const Ref<PartSelection>& s) { return s->canCinchY(); });
}

// With several members none of them is given the focus here, but the relative move editor is
// loaded whatever the count.
void Marquee::takeFocus() {
    if (count() == 1) activeSel_->takeFocus();
    if (app::inter::AppConsole_I* c = console()) c->loadRelativeMoveEditor();
}

void Marquee::loseFocus() {
    if (count() == 1) activeSel_->loseFocus();
    if (app::inter::AppConsole_I* c = console()) c->unloadEditor2();
}

// Without an operations manager the operation is dropped and nothing changes.
void Marquee::record(Ref<op::core::Operation> operation) {
    op::core::OperationsManager* manager = opMan();
    if (manager && operation) manager->exec(std::move(operation));
}

// Drags the frame's middle handle even for a single member, so the frame must be tied to the view
// first.
void Marquee::moveByOp(const KeyEvent& e, double dx, double dy) {
    if (count() == 0) return;
    showFrameInView();
    PointSelection::dragBy(frameSel_->midCenter(), *this, e, dx, dy);
}

double Marquee::xPointValue() const { return activeSel_ ? activeSel_->xPointValue() : -1.0; }

double Marquee::yPointValue() const { return activeSel_ ? activeSel_->yPointValue() : -1.0; }

void Marquee::fitSelectionAction() {
    if (count() == 0) return;
    showFrameInView();
    // A single member is zoomed to through its own part; two or more need the frame's group, which
    // spans them. A single member without a part records nothing.
    const Part* target = count() == 1 ? activeSel_->part() : &frameSel_->group();
    if (target) record(op::app::ZoomOperation::zoomFitSelectionAction(*this, *target, rectRepaint()));
}

namespace {
// The parts and, of groups, their members at every depth: a cell inside a
// selected group goes with it.
void addWithMembers(Part& part, std::vector<Part*>& into) {
    // A group is listed ahead of its members: a group G holding a cell C and a group H with a cell
    // D gives G, C, H, D.
    into.push_back(&part);
    if (auto* group = dynamic_cast<doc::core::AbsGroup*>(&part))
        group->groupElements().forEach([&into](doc::core::Node& n) {
            if (auto* member = dynamic_cast<Part*>(&n)) addWithMembers(*member, into);
        });
}
}  // namespace

bool Marquee::canCopyOrDeleteAllParts() const {
    std::vector<Part*> all;
    for (Part* p : parts()) addWithMembers(*p, all);
    // A second pass is needed because canDeleteWith has to see the complete list. Checked while
    // collecting, a frame could be refused merely because its chained neighbour had not been added
    // yet.
    for (Part* p : all) {
        doc::core::Cell* cell = p->isCell() ? p->asCell() : nullptr;
        if (cell && !cell->canDeleteWith(all)) return false;
    }
    return true;
}

void Marquee::copyAction() {
    if (!canCopy()) return;
    if (count() == 1) {
        // A virtual call, so the kind of selection decides what goes to the clipboard; an image
        // selection, for one, adds its picture.
        onlySelection()->copyAction();
        return;
    }
    if (sys::central::AbsClipboard* clip = clipboard()) Transfer::putPartData(*clip, parts(), oid());
}

void Marquee::cutAction() {
    if (!canCut()) return;
    // The copy must come first, because deleting takes the parts out of the selection that
    // copyAction reads.
    copyAction();
    deleteKey();
}

void Marquee::deleteKey() {
    if (!canDelete()) return;
    auto composite = makeRef<op::core::CompositeOperation>(*this);
    // Placed first because the marquee repaints through its members; once they are gone there
    // would be no area left to repaint.
    composite->add(makeRef<op::core::RepaintOperation>(*this, *this));
    // The list changes as each step runs: the steps are made on a copy.
    const std::vector<Ref<PartSelection>> members = selList_;
    for (const Ref<PartSelection>& s : members)
        if (Part* p = s->part()) composite->add(makeRef<op::core::DeletePartOperation>(*s, *p));
    // Has to be the last step, as the marquee is only empty once the deletions have run.
    composite->add(makeRef<op::core::PopMarqueeIfNecessaryOperation>(*this));
    record(std::move(composite));
}

void Marquee::bringToFrontAction() {
    // The step is made for the active member alone, however many others are selected.
    if (Part* p = activeSel_ ? activeSel_->part() : nullptr)
        record(makeRef<op::core::BringToFrontOperation>(*activeSel_, *p));
}

void Marquee::pushToBackAction() {
    if (Part* p = activeSel_ ? activeSel_->part() : nullptr)
        record(makeRef<op::core::PushToBackOperation>(*activeSel_, *p));
}

void Marquee::pageUpKey(const KeyEvent&) {
    if (count() >= 2) record(makeRef<op::sel::CyclePartOperation>(*this, +1));
}

void Marquee::pageDownKey(const KeyEvent&) {
    if (count() >= 2) record(makeRef<op::sel::CyclePartOperation>(*this, -1));
}

void Marquee::unselectActiveAction() {
    if (activeSel_) record(makeRef<op::sel::UnselectActivePartOperation>(*this));
}

// The order settles presses that fit more than one step. The toggle goes first, or a Control-press
// on a handle would start a drag; handles go before the frame's interior, or a press on a handle
// inside the frame would move all members. The check box is tried even when the mode does not let
// presses select parts.
void Marquee::mousePressed(const MouseEvent& e, double x, double y) {
    // The mode is read afresh before each step: a step may change the tip.
    if (canSelectParts() && tryPartToggle(e, x, y)) return;
    if (canSelectParts() && tryPointHandler(e, x, y)) return;
    if (canSelectParts() && tryContains(e, x, y)) return;
    if (tryCheckBox(e, x, y)) return;
    Selection::mousePressed(e, x, y);
}

bool Marquee::tryPartToggle(const MouseEvent& e, double x, double y) {
    if ((e.modifiers & MouseEvent::CONTROL) == 0) return false;
    Part* part = nullptr;
    const std::vector<PointSelection*> handles = findAllPoint(x, y);
    // Exactly one handle under the press names the part. With none, or with several overlapping,
    // the view is searched for the part touched instead.
    if (handles.size() == 1) {
        part = handles.front()->part();
    } else {
        tip::Tool* t = tool();
        app::core::AbsBookView* view = t && t->adapter() ? t->adapter()->view() : nullptr;
        if (!view) return false;
        const doc::core::SearchResults found = doc::core::Search::findPartTouching(*view, x, y);
        // Two touching parts: neither is meant.
        if (found.elements.size() == 1) part = dynamic_cast<Part*>(found.first());
    }
    // Answering false passes the press on to the next steps, so a Control-press that hits no
    // single part can still start a drag.
    if (!part) return false;
    // The handler is only installed here; it does not receive the press, as the handlers of the
    // next two steps do.
    mouseHandler(std::make_unique<PartToggleHandler>(*this, *part));
    return true;
}

bool Marquee::tryPointHandler(const MouseEvent& e, double x, double y) {
    PointSelection* handle = findClosestPoint(x, y);
    if (!handle) return false;
    // The handler gets the same press that installed it, so the drag starts from this point
    // without waiting for another event.
    mouseHandler(std::make_unique<PointHandler>(*this, *handle, false))->mousePressed(e, x, y);
    return true;
}

bool Marquee::tryContains(const MouseEvent& e, double x, double y) {
    if (selList_.empty()) return false;
    // The hit test takes display coordinates, so the group needs its view before it is asked.
    showFrameInView();
    if (!frameSel_->group().containsDisp(x, y)) return false;
    mouseHandler(std::make_unique<PointHandler>(*this, frameSel_->midCenter(), false))->mousePressed(e, x, y);
    return true;
}

std::vector<PointSelection*> Marquee::findAllPoint(double x, double y) const {
    std::vector<PointSelection*> found;
    for (const Ref<PartSelection>& s : selList_) s->searchPoint(found, x, y);
    // The same limit as in paint: the frame's handles are not drawn for a single member, so they
    // must not catch its presses either.
    if (count() >= 2) {
        // The cast is needed because this search is const; the call changes the parent of the
        // frame's group, not the members.
        const_cast<Marquee*>(this)->showFrameInView();
        frameSel_->searchPoint(found, x, y);
    }
    return found;
}

PointSelection* Marquee::findClosestPoint(double x, double y) const {
    PointSelection* best = nullptr;
    double bestDistance = 0;
    for (PointSelection* h : findAllPoint(x, y)) {
        const double d = std::hypot(h->xMidDisp() - x, h->yMidDisp() - y);
        // The strict comparison keeps the earlier handle on a tie. Members are listed before the
        // frame, so at equal distance, say offsets of (3, 4) and (4, 3) that both give 5, a
        // member's handle wins over the frame's.
        if (!best || d < bestDistance) {
            best = h;
            bestDistance = d;
        }
    }
    return best;
}

sys::actions::Tooltip* Marquee::parentPrimaryTip() const {
    tip::Tool* t = tool();
    return t ? t->defaultTip() : nullptr;
}

void Marquee::printChildren(sys::util::TabbedStream& s) const {
    // Raised for the members and lowered again below, so whatever prints next keeps its own level.
    s.level += 1;
    for (const Ref<PartSelection>& m : selList_) {
        if (m.get() == activeSel_) s.write("*");
        m->print(s);
    }
    s.level -= 1;
}

// Style.

bool Marquee::atLeastOneCellSelected() const {
    const std::vector<Part*> all = parts();
    // parts() leaves out members without a part, so the pointers can be used untested.
    return std::any_of(all.begin(), all.end(), [](const Part* p) { return p->isCell(); });
}

// The lists are gathered at the call, so an agent covers the members of that moment; after a
// change of selection a new one is needed.
std::unique_ptr<sys::actions::AbsActionAgent> Marquee::styleAgent(int32_t level) const {
    return partsStyleAgent(level, books(), parts(), pages());
}

}  // namespace zarto::tool::sel

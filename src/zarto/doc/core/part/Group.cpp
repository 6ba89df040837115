/*
 * Gathers parts into groups and moves, resizes, copies, queries and writes them as one. A group
 * starts with a boundary derived from its members; gather installs a stored rectangle, and member
 * coordinates are then relative to its origin. Which of the two boundaries is in place decides
 * whether a change acts on the members alone or on the rectangle too, with the members re-based to
 * match. Style queries recurse, as a member group answers with its own union. Radio groups filter
 * what joins through add, copies included.
 */
#include "zarto/doc/core/part/Group.h"

#include <algorithm>

#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/style/NullStyle.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/value/Bool.h"
#include "zarto/io/zrt/AbsZrtWriter.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/CompanionBlock.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/LogEntry.h"

namespace zarto::doc::core {

namespace {

// A member is placed by the rule of its kind: groups and paths resize
// themselves (scaling their own members or points), other parts take the
// rectangle as their own.
void placeMember(Part& member, const RectDouble& disp, int32_t flag) {
    if (dynamic_cast<AbsGroup*>(&member) || dynamic_cast<Path*>(&member)) {
        member.setBoundaryDispNoRotation(disp, flag);
    } else {
        member.setBoundaryDispNoRepage(disp);
    }
}

// Moves a member within its group's frame. A group that derives its extent
// from its members moves them instead.
void shiftMember(Part& member, double dx, double dy) {
    auto* group = dynamic_cast<AbsGroup*>(&member);
    // The boundary kind decides: a derived extent has no rectangle to move, while a stored one
    // carries its members along, since their coordinates are relative to it.
    if (group && dynamic_cast<GroupBoundary*>(&group->boundary())) {
        for (const Ref<Node>& n : group->groupElements().snapshot())
            if (auto* p = dynamic_cast<Part*>(n.get())) shiftMember(*p, dx, dy);
        return;
    }
    member.boundary().moveBy(dx, dy);
}

}  // namespace

void AbsGroup::forEachMember(sys::util::FunctionRef<void(Part&)> f) const {
    groupElements().forEach([&f](Node& n) {
        if (auto* p = dynamic_cast<Part*>(&n)) f(*p);
    });
}

namespace {
void collectMemberCells(const AbsGroup& group, std::vector<Cell*>& cells) {
    group.groupElements().forEach([&cells](Node& n) {
        auto* part = dynamic_cast<Part*>(&n);
        if (!part) return;
        // Only member groups are entered, so cells are found at any depth of nested groups but not
        // inside other kinds of part.
        if (part->isCell())
            cells.push_back(static_cast<Cell*>(part));
        else if (auto* inner = dynamic_cast<const AbsGroup*>(part))
            collectMemberCells(*inner, cells);
    });
}
}  // namespace

void AbsGroup::shift33(TwoTokenRef* selection) {
    // The cells are collected first so that no reflow runs during the walk over the members, and
    // the frames are all marked before the first is reflowed.
    std::vector<Cell*> cells;
    collectMemberCells(*this, cells);
    for (Cell* c : cells)
        if (TextCanvas* canvas = c->textCanvas()) canvas->markChanged();
    for (Cell* c : cells) c->shift33(selection);
}

StyleValuesSet AbsGroup::fillColorSet() const {
    StyleValuesSet set;
    forEachMember([&set](Part& p) { set.addAll(p.fillColorPartSet()); });
    return set;
}

StyleValuesSet AbsGroup::lineColorPartSet() const {
    StyleValuesSet set;
    forEachMember([&set](Part& p) { set.addAll(p.lineColorPartSet()); });
    return set;
}

StyleValuesSet AbsGroup::lineThicknessSet() const {
    StyleValuesSet set;
    forEachMember([&set](Part& p) { set.addAll(p.lineThicknessPartSet()); });
    return set;
}

StyleValuesSet AbsGroup::opacityPartSet() const {
    StyleValuesSet set;
    forEachMember([&set](Part& p) { set.addAll(p.opacityPartSet()); });
    return set;
}

StyleValuesSet AbsGroup::opacityPageSet() const {
    StyleValuesSet set;
    forEachMember([&set](Part& p) {
        // Asks the page a member lies on, not the member; a member without a page adds nothing.
        if (CorePage* page = p.page()) set.addAll(page->opacityPartSet());
    });
    return set;
}

double AbsGroup::lineThicknessPartInherited() const {
    // The starting value is also the answer for an empty group and the cap for thicker lines:
    // members of 2 and 0.5 give 0.5, a single one of 120 gives 99.
    double t = 99.0;
    forEachMember([&t](Part& p) { t = std::min(p.lineThicknessPartInherited(), t); });
    return t;
}

void AbsGroup::paint(sys::central::AbsGraphicContext& gc, const RectDouble& clip) { paintChildren(gc, clip); }

void AbsGroup::printChildren(sys::util::TabbedStream& s) const {
    ++s.level;
    groupElements().forEach([&s](Node& n) { n.print(s); });
    --s.level;
}

void AbsGroup::setBoundaryDispNoRotation(const RectDouble& disp, int32_t flag) {
    // Read once, before any member moves: a derived extent changes as members are placed, and
    // later ones would be scaled from a different rectangle.
    const RectDouble o = rectMidderDisp();
    // A group without width gets factor 0, which avoids the division and puts both vertical edges
    // of a member at disp.x.
    const double sx = o.w == 0.0 ? 0.0 : disp.w / o.w;
    const double sy = o.h == 0.0 ? 0.0 : disp.h / o.h;
    // A move keeps the members where they are in the group: placing them
    // through the display and shifting them back would leave rounding
    // errors in their coordinates.
    if (disp.w == o.w && disp.h == o.h && !dynamic_cast<GroupBoundary*>(&boundary())) {
        Part::setBoundaryDispNoRotation(disp, flag);
        return;
    }
    // Placing a member changes neither the list nor the group's origin.
    for (const Ref<Node>& n : groupElements().snapshot()) {
        auto* member = dynamic_cast<Part*>(n.get());
        if (!member) continue;
        const RectDouble r = member->rectMidderDisp();
        // An edge keeps its relative place. When the group goes from x 100-200 to x 300-500 the
        // factor is 2, so a member at 120-150 lands at 340-400.
        const RectDouble moved(disp.x + (r.x - o.x) * sx, disp.y + (r.y - o.y) * sy, disp.x + (r.x2 - o.x) * sx,
                               disp.y + (r.y2 - o.y) * sy);
        placeMember(*member, moved, flag);
    }
    // A derived extent follows the members by itself.
    if (dynamic_cast<GroupBoundary*>(&boundary())) return;
    // The members were placed while the old origin was in force, so it is kept to undo the
    // origin's jump: from 10 to 30 gives dx = -20, and a member at 25 becomes 5, which is the same
    // place, 35, outside the group.
    const double ox = boundary().x();
    const double oy = boundary().y();
    Part::setBoundaryDispNoRotation(disp, flag);
    const double dx = ox - boundary().x();
    const double dy = oy - boundary().y();
    if (dx == 0.0 && dy == 0.0) return;
    forEachMember([dx, dy](Part& p) { shiftMember(p, dx, dy); });
}

void* RealGroup::operator new(std::size_t n) {
    return sys::util::CompanionBlock::allocate(
        n, {sizeof(ManyComposite), ManyComposite::entriesRoom(), sizeof(GroupBoundary), sizeof(RectBoundary)});
}
void RealGroup::operator delete(void* p) noexcept { sys::util::CompanionBlock::deallocate(p); }

RealGroup::RealGroup() {
    // Until a stored rectangle replaces it, the extent follows the members, so a group can be
    // filled before its size is known.
    boundary(makeRefIn<GroupBoundary>(this));
    sys::util::CompanionBlock::keepRooms(this);
    graphStyle(NullStyle::instance());
}

void RealGroup::gather(const std::vector<Ref<Part>>& parts) {
    std::vector<Part*> raw;
    raw.reserve(parts.size());
    for (const Ref<Part>& p : parts)
        if (p) raw.push_back(p.get());
    // Taken before any part leaves its parent or moves, since the rectangle and the shift both
    // rest on the old positions. Parts at (10, 20)-(30, 40) and (50, 25)-(70, 60) give (10,
    // 20)-(70, 60) and end at (0, 0)-(20, 20) and (40, 5)-(60, 40).
    const RectDouble u = GroupBoundary::unionOf(raw);
    boundary(makeRef<RectBoundary>(this, u.x, u.y, u.x2, u.y2));
    for (const Ref<Part>& p : parts) {
        if (!p) continue;
        p->deleteSelf();
        shiftMember(*p, -u.x, -u.y);
        add(Ref<DocComposite>(p));
    }
}

void RealGroup::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const RealGroup*>(&source);
    // The exact type must match: a plain group cannot be filled from a radio group, though both
    // derive from this class.
    if (!src || typeid(*src) != typeid(*this)) throw sys::util::TypeError("RealGroup::setCloneValues");
    Part::setCloneValues(source);
    for (const Ref<Node>& n : src->groupElements().snapshot())
        if (auto* c = n->asComposite()) addMemberCopy(refCast<DocComposite>(c->cloneZRT()));
}

void RealGroup::addMemberCopy(Ref<DocComposite> copy) {
    // Appended in the source's order: the copies keep the source's z orders.
    DocComposite* c = copy.get();
    children().add(std::move(copy));
    c->parent(this);
}

Ref<Group> Group::brandNew() {
    auto group = makeRef<Group>();
    group->setUUID();
    return group;
}

void Group::writeZRT(io::zrt::AbsZrtWriter& writer) {
    writer.writeGroup(*this, "group");
    DocComposite::writeZRT(writer);
    writer.endGroup();
}

bool RadioGroup::accepts(const DocComposite* part) {
    if (dynamic_cast<const CheckBox*>(part)) return true;
    sys::util::AbsLogger::logUserAndFile(sys::util::LogEntry(
        std::string("W123"), std::string("Warning: Radio group member is not a check box in ZRT file")));
    return false;
}

void RadioGroup::add(Ref<DocComposite> part) {
    // A null part is dropped before accepts is asked, so it raises no warning.
    if (part && accepts(part.get())) RealGroup::add(std::move(part));
}

void RadioGroup::add(int32_t index, Ref<DocComposite> part) {
    if (part && accepts(part.get())) RealGroup::add(index, std::move(part));
}

void RadioGroup::setCheck(CheckBox& box) {
    // A box of another group is no member to check.
    if (box.parent() != this || box.isChecked()) return;
    for (const Ref<Node>& n : groupElements().snapshot())
        if (auto* member = dynamic_cast<CheckBox*>(n.get()))
            member->setValue(member == &box ? Bool::TRUE() : Bool::FALSE());
}

void RadioGroup::repaint() {
    forEachMember([](Part& p) { p.repaint(); });
}

void RadioGroup::writeZRT(io::zrt::AbsZrtWriter& writer) {
    writer.writeGroup(*this, "radio");
    DocComposite::writeZRT(writer);
    writer.endGroup();
}

void RadioGroup::addMemberCopy(Ref<DocComposite> copy) { add(std::move(copy)); }

CoreComposite* GroupBoundary::groupElements() const {
    auto* group = dynamic_cast<AbsGroup*>(parent());
    // extent() takes null as no members and gives the zero rectangle.
    return group ? &group->groupElements() : nullptr;
}

RectDouble GroupBoundary::unionOf(const std::vector<Part*>& parts) {
    if (parts.empty()) return RectDouble(0, 0, 0, 0);
    // Each member's extent is asked once: a member that is a group works
    // out its own from its members, so asking per edge would cost four to
    // the power of the nesting.
    const RectDouble e0 = parts.front()->boundary().extent();
    // Starting from the first part and not from zero keeps the origin out of the union. Taking min
    // and max over both corners puts a reversed rectangle in order: (30, 5)-(10, 25) counts as
    // (10, 5)-(30, 25).
    double x = std::min(e0.x, e0.x2), y = std::min(e0.y, e0.y2);
    double x2 = std::max(e0.x, e0.x2), y2 = std::max(e0.y, e0.y2);
    for (size_t i = 1; i < parts.size(); ++i) {
        const RectDouble e = parts[i]->boundary().extent();
        x = std::min({x, e.x, e.x2});
        y = std::min({y, e.y, e.y2});
        x2 = std::max({x2, e.x, e.x2});
        y2 = std::max({y2, e.y, e.y2});
    }
    return RectDouble(x, y, x2, y2);
}

RectDouble GroupBoundary::extent() const {
    std::vector<Part*> members;
    if (CoreComposite* list = groupElements())
        list->forEach([&members](Node& n) {
            if (auto* p = dynamic_cast<Part*>(&n)) members.push_back(p);
        });
    return unionOf(members);
}

Ref<RectDouble> GroupBoundary::rect() const { return makeRef<RectDouble>(extent()); }

}  // namespace zarto::doc::core

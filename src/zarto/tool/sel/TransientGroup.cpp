/*
 * Lets the parts selected in a marquee be scaled, placed and removed as one group. The group keeps
 * no membership of its own: it reads the marquee's selection list at each call, so it follows the
 * selection and is empty without a marquee. Its boundary likewise computes the union of the
 * members in view coordinates whenever it is asked.
 */
#include "zarto/tool/sel/TransientGroup.h"

#include <cmath>

#include "zarto/doc/core/style/NullStyle.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/tool/sel/Marquee.h"
#include "zarto/tool/sel/TransientGroupSel.h"

namespace zarto::tool::sel {

using doc::core::makeRef;
using doc::core::Part;
using doc::core::RectDouble;
using doc::core::Ref;

TransientGroup::TransientGroup() : members_(makeRef<doc::core::ManyComposite>()) {
    boundary(makeRef<TransientGroupBoundary>());
    graphStyle(doc::core::NullStyle::instance());
}

Marquee* TransientGroup::marquee() const { return selection_ ? selection_->marquee() : nullptr; }

// Walks the live selection list, so `f` must not change the selection. Selections without a part
// are skipped.
void TransientGroup::forEachElement(sys::util::FunctionRef<void(Part&)> f) const {
    if (Marquee* m = marquee())
        for (const Ref<PartSelection>& s : m->selList())
            if (Part* p = s->part()) f(*p);
}

// A snapshot, which lets the loops below alter parts without walking the live list. The pointers
// are plain and keep no part alive.
std::vector<Part*> TransientGroup::elements() const {
    std::vector<Part*> list;
    forEachElement([&list](Part& p) { list.push_back(&p); });
    return list;
}

doc::core::CoreComposite& TransientGroup::groupElements() const {
    // A new list each time, as a caller may keep the one it was given while
    // the selection changes.
    auto list = makeRef<doc::core::ManyComposite>();
    forEachElement([&list](Part& p) { list->add(Ref<doc::core::Node>(&p)); });
    // The group holds the newest list, so the returned reference outlasts this call; the next call
    // replaces it.
    const_cast<TransientGroup*>(this)->members_ = std::move(list);
    return *members_;
}

void TransientGroup::setBoundaryDispNoRotation(const RectDouble& disp, int32_t flag) {
    // The old rectangle is taken once: the group's extent follows its members
    // while they move.
    const RectDouble old = rectMidderDisp();
    // A width going from 100 to 150 gives 1.5. An extent of 0 gives factor 0 instead of a division
    // by zero.
    const double sx = old.w == 0 ? 0.0 : disp.w / old.w;
    const double sy = old.h == 0 ? 0.0 : disp.h / old.h;
    for (Part* member : elements()) member->scaleBoundryDispPreserveAspect(old, disp, flag, sx, sy);
}

void TransientGroup::addToPage(doc::core::CorePage& page) {
    if (doc::core::Node* frame = page.parent()) parent(frame->parent());
    for (Part* member : elements()) {
        // Leaving the old parent may drop the last other reference; this one keeps the part alive
        // until it is on the new page.
        const Ref<Part> keep(member);
        member->deleteSelf();
        member->addToPage(page);
    }
}

void TransientGroup::removeFromPage() {
    for (Part* member : elements()) {
        const Ref<Part> keep(member);
        member->deleteSelf();
    }
}

RectDouble TransientGroupBoundary::unionInView(const std::vector<Part*>& parts) {
    bool any = false;
    double x = 0, y = 0, x2 = 0, y2 = 0;
    for (const Part* p : parts) {
        const doc::core::CorePage* page = p->page();
        const auto* frame = page ? dynamic_cast<const doc::core::Block*>(page->parent()) : nullptr;
        // A part whose page no view shows has no place in the view.
        if (!frame || !frame->isPageFrame()) continue;
        doc::core::MatrixStack s;
        frame->setTransformChild(s);
        page->setTransformChild(s);
        const doc::core::Boundary& b = p->boundary();
        const doc::core::PointDouble a = s.point(b.x(), b.y());
        const doc::core::PointDouble c = s.point(b.x2(), b.y2());
        // The transform may swap the corners, so the smaller and larger coordinates are sorted out
        // again.
        const double lx = std::fmin(a.x(), c.x()), hx = std::fmax(a.x(), c.x());
        const double ly = std::fmin(a.y(), c.y()), hy = std::fmax(a.y(), c.y());
        // The first part sets the rectangle outright. Merged with the initial zeros, a part from
        // 50 to 80 would yield 0 to 80.
        if (!any) {
            x = lx, y = ly, x2 = hx, y2 = hy;
            any = true;
        } else {
            x = std::fmin(x, lx), y = std::fmin(y, ly), x2 = std::fmax(x2, hx), y2 = std::fmax(y2, hy);
        }
    }
    return RectDouble(x, y, x2, y2);
}

// Under a parent that is no `TransientGroup` the list is empty and the rectangle is all zeros.
RectDouble TransientGroupBoundary::extent() const {
    auto* group = dynamic_cast<TransientGroup*>(parent());
    return unionInView(group ? group->elements() : std::vector<Part*>{});
}

// A new object each time, so changing it does not move the group.
Ref<RectDouble> TransientGroupBoundary::rect() const { return makeRef<RectDouble>(extent()); }

}  // namespace zarto::tool::sel

#pragma once
// The unsaved group that frames the parts of a multiple selection. Its
// members are the parts of the marquee's members, asked for at every use;
// they stay where they are (on their page). The group is shown through the
// view that holds the members' page frames, its display parent, without
// being one of the view's children, so no writer ever meets it.
// As a group it gathers its members' style values, so that the style
// controls show their one common value or "Mixed"; its extent is the union
// of its members' rectangles in the view.
#include <vector>

#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/sys/util/FunctionRef.h"

namespace zarto::tool::sel {

class TransientGroup : public doc::core::AbsGroup {
public:
    TransientGroup();

    // The selection that made the group (not owned: it owns the group); it
    // clears the link when it dies.
    TransientGroupSel* selection() const { return selection_; }
    void selection(TransientGroupSel* s) { selection_ = s; }
    // The marquee whose members the group frames, or none.
    Marquee* marquee() const;

    // The framed parts in the marquee's order, as a list made afresh; they
    // keep their parents.
    doc::core::CoreComposite& groupElements() const override;
    // The same without the list.
    void forEachElement(sys::util::FunctionRef<void(doc::core::Part&)> f) const;
    std::vector<doc::core::Part*> elements() const;

    std::string_view idPrefix() const override { return "trans"; }
    std::string_view shortName() const override { return "TransientGroup"; }
    bool isTransientGroup() const override { return true; }
    // Resizing the frame moves and scales every member from the group's
    // current display rectangle into the new one; the flag goes on unchanged.
    void setBoundaryDispNoRotation(const doc::core::RectDouble& disp, int32_t flag) override;

    // The paste: the group is shown through the view of the page's frame,
    // then every framed part goes onto the page by its key, in list order
    // (one that still lies elsewhere leaves there first).
    void addToPage(doc::core::CorePage& page) override;
    // Undoing the paste: every framed part leaves its parent.
    void removeFromPage();
    // The group holds no children: adding keeps nothing and leaves the
    // child's parent link alone (it names the page that holds it).
    void add(doc::core::Ref<doc::core::DocComposite> child) override {}
    void add(int32_t index, doc::core::Ref<doc::core::DocComposite> child) override {}

    // A new group with its own boundary and no selection.
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<TransientGroup>(); }

private:
    TransientGroupSel* selection_ = nullptr;  // not owned
    // What groupElements last handed out.
    doc::core::Ref<doc::core::ManyComposite> members_;
};

// The group's extent: no rectangle of its own, every question derives one
// from the members, each corner mapped through its page frame and page into
// the view. So parts on two pages of one view get one frame over both.
class TransientGroupBoundary : public doc::core::DerivedRectBoundary {
public:
    using doc::core::DerivedRectBoundary::rect;
    using doc::core::DerivedRectBoundary::x;
    using doc::core::DerivedRectBoundary::x2;
    using doc::core::DerivedRectBoundary::y;
    using doc::core::DerivedRectBoundary::y2;

    doc::core::Ref<doc::core::RectDouble> rect() const override;
    doc::core::RectDouble extent() const override;
    doc::core::RectEdges extentCorners() const override {
        const doc::core::RectDouble e = extent();
        return doc::core::RectEdges(e.x, e.y, e.x2, e.y2);
    }
    double x() const override { return extent().x; }
    double x2() const override { return extent().x2; }
    double y() const override { return extent().y; }
    double y2() const override { return extent().y2; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override {
        return doc::core::makeRef<TransientGroupBoundary>();
    }

    // The members' union in view coordinates; all zeros without members.
    static doc::core::RectDouble unionInView(const std::vector<doc::core::Part*>& parts);
};

}  // namespace zarto::tool::sel

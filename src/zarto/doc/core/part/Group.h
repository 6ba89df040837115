#pragma once
// Groups: composite parts whose members are other parts. A group has no
// graphic style of its own; it paints by letting its members paint and its
// style queries gather its members' values. A stored group has a rectangle
// of its own, to whose origin its members' coordinates are relative; a group
// not yet given one derives its extent from its members (GroupBoundary).
#include <cstddef>
#include <vector>

#include "zarto/doc/core/geom/Boundary.h"
#include "zarto/doc/core/tree/CompPart.h"

namespace zarto::doc::core {

class CheckBox;

class AbsGroup : public CompPart {
public:
    // The container whose walk yields the members.
    virtual CoreComposite& groupElements() const { return children(); }

    // The union of the members' values (a member group gives its own union).
    StyleValuesSet fillColorPartSet() const override { return fillColorSet(); }
    StyleValuesSet lineColorPartSet() const override;
    StyleValuesSet lineThicknessPartSet() const override { return lineThicknessSet(); }
    StyleValuesSet opacityPageSet() const override;
    StyleValuesSet opacityPartSet() const override;
    StyleValuesSet fillColorSet() const;
    StyleValuesSet lineThicknessSet() const;
    // The thinnest member line, at most 99.
    double lineThicknessPartInherited() const override;

    // The members paint themselves in z order; the group draws nothing.
    void paint(sys::central::AbsGraphicContext& gc, const RectDouble& clip) override;
    void printChildren(sys::util::TabbedStream& s) const override;
    // Scales the members from the group's display rectangle into the new
    // one (member groups and paths resize in turn), then gives a stored
    // group the new rectangle and re-bases its members on its new origin,
    // so that they stay where they were put.
    void setBoundaryDispNoRotation(const RectDouble& disp, int32_t flag) override;
    // Reflows the frames inside, at any depth, whatever their marks say: a
    // resize of the group changed their widths with it.
    void shift33(TwoTokenRef* selection) override;

protected:
    AbsGroup() = default;
    // Each member in list order.
    void forEachMember(sys::util::FunctionRef<void(Part&)> f) const;
};

// The groups stored in documents.
class RealGroup : public AbsGroup {
public:
    // The grouping step: the group takes the union of the parts' rectangles
    // as its own rectangle, and each part leaves its parent and joins the
    // group moved by minus the union's origin (a path moves its points).
    void gather(const std::vector<Ref<Part>>& parts);
    // The part base's copy, then deep copies of the members in order.
    void setCloneValues(const CoreComponent& source) override;

    // The member list and the boundary share the group's heap block, and so
    // does the stored rectangle a reader gives it after its members, when no
    // cell was made in between.
    static void* operator new(std::size_t n);
    static void operator delete(void* p) noexcept;

protected:
    RealGroup();
    // Takes one member's copy during the copy step.
    virtual void addMemberCopy(Ref<DocComposite> copy);
};

class Group : public RealGroup {
public:
    Group() = default;
    // A new, empty group with an identifier, for the grouping operation.
    static Ref<Group> brandNew();

    std::string_view idPrefix() const override { return "group"; }
    std::string_view shortName() const override { return "Group"; }
    void writeZRT(io::zrt::AbsZrtWriter& writer) override;
    Ref<CoreComponent> newClone() const override { return makeRef<Group>(); }
};

// Check boxes of which one at a time is checked. Only check boxes are
// members: any other part offered is refused with a warning (W123).
class RadioGroup : public RealGroup {
public:
    RadioGroup() = default;

    using RealGroup::add;
    void add(Ref<DocComposite> part) override;
    void add(int32_t index, Ref<DocComposite> part) override;
    // Checks the box and unchecks every other member; nothing when it is
    // checked already.
    void setCheck(CheckBox& box);

    bool isRadioGroup() const override { return true; }
    std::string_view idPrefix() const override { return "radio"; }
    // Every member asks for its own redraw.
    void repaint() override;
    using RealGroup::repaint;
    void writeZRT(io::zrt::AbsZrtWriter& writer) override;
    Ref<CoreComponent> newClone() const override { return makeRef<RadioGroup>(); }

protected:
    // Through add, so that a copy holds check boxes only.
    void addMemberCopy(Ref<DocComposite> copy) override;

private:
    // Whether the part may join; reports a part that is not a check box.
    static bool accepts(const DocComposite* part);
};

// The extent of a group not yet given a rectangle: the union of its
// members' rectangles, computed on every read; setting it does nothing.
class GroupBoundary : public DerivedRectBoundary {
public:
    using DerivedRectBoundary::rect;
    using DerivedRectBoundary::x;
    using DerivedRectBoundary::x2;
    using DerivedRectBoundary::y;
    using DerivedRectBoundary::y2;

    Ref<RectDouble> rect() const override;
    RectDouble extent() const override;
    RectEdges extentCorners() const override {
        const RectDouble e = extent();
        return RectEdges(e.x, e.y, e.x2, e.y2);
    }
    double x() const override { return extent().x; }
    double x2() const override { return extent().x2; }
    double y() const override { return extent().y; }
    double y2() const override { return extent().y2; }
    // The owner's members; none without an owning group.
    CoreComposite* groupElements() const;
    Ref<CoreComponent> newClone() const override { return makeRef<GroupBoundary>(); }

    // The true extent of the parts' rectangles (corners in any order); the
    // zero rectangle for none.
    static RectDouble unionOf(const std::vector<Part*>& parts);
};

}  // namespace zarto::doc::core

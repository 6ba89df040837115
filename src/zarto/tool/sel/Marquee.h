#pragma once
// The tip that holds a selection of one or more parts of a view: one part
// selection per part (its members, in the order they were added), one of
// them active, and a frame selection around all of them whose handles
// serve while two or more parts are selected. With one member the marquee
// acts through that member (repaint, focus), with two or more through the
// frame, with none it shows nothing.
//
// Whoever makes a marquee sets its tool, calls init and then adds members.
#include <cstdint>
#include <memory>
#include <vector>

#include "zarto/doc/core/tree/Part.h"
#include "zarto/doc/exec/AbsExec.h"
#include "zarto/tool/sel/AbsPartSelection.h"
#include "zarto/tool/sel/PartSelection.h"
#include "zarto/tool/sel/TransientGroupSel.h"

namespace zarto::tool::sel {

class Marquee : public CompPartSelection {
public:
    // Empty, with its frame selection.
    Marquee();
    // The members and the frame selection no longer name it as their parent.
    ~Marquee() override;

    // Empties the member list and shows the frame selection's group through
    // the view of the tool's adapter (the tool must be set).
    void init();

    const std::vector<doc::core::Ref<PartSelection>>& selList() const { return selList_; }
    int32_t count() const { return static_cast<int32_t>(selList_.size()); }
    // The active member; none while there is none. The selection operations
    // set it directly (without focus or repaint).
    PartSelection* activeSel() const { return activeSel_; }
    void activeSel(PartSelection* sel) { activeSel_ = sel; }
    TransientGroupSel& frameSel() const { return *frameSel_; }

    // Membership.
    // Appends the selection and becomes its parent; nothing else.
    void add(doc::core::Ref<PartSelection> sel);
    // The first member added becomes the active one; later ones never change it.
    void addSel(doc::core::Ref<PartSelection> sel);
    void addSelNoRepaintForTransfer(doc::core::Ref<PartSelection> sel) { addSel(std::move(sel)); }
    // A new selection for the part, added, then the part and the selection
    // repainted; none (and nothing added) for what has no selection kind.
    doc::core::Ref<PartSelection> addPart(doc::core::Part* part);
    // The member loses the focus and leaves; when it was the active one the
    // first remaining member becomes active and takes the focus. A
    // selection that is no member only loses the focus.
    void removeSel(PartSelection& sel);
    void removePart(doc::core::Part* part);
    // The member of the part; the frame selection for its group; else none.
    PartSelection* selectionFor(const doc::core::Part* part) const;
    // Removes the part's selection and answers it, or adds a new one and
    // answers that.
    doc::core::Ref<PartSelection> xorAddPart(doc::core::Part* part);
    // With the selection object given, so that undo and redo put back the
    // very same member: none or the part's own member removes it, another
    // object is added.
    void xorAddSel(doc::core::Ref<PartSelection> sel, doc::core::Part* part);
    // The first member (meant for a marquee of one).
    PartSelection* onlySelection() const { return selList_.empty() ? nullptr : selList_.front().get(); }
    // The last member that is not the active one, or none.
    PartSelection* otherSelection() const;

    // The members' pages and parts, each once.
    std::vector<doc::core::Ref<doc::core::CorePage>> pages() const;
    std::vector<doc::core::Part*> parts() const;
    // The thinnest line the members inherit; 99 without members.
    double lineThicknessPartInherited() const override;

    // Painting: every member's handles, then with two or more the frame's.
    void paint(sys::central::AbsGraphicContext& gc, const doc::core::RectDouble& area) override;
    void paintChildren(sys::central::AbsGraphicContext& gc, const doc::core::RectDouble& area);
    // Through the one member, or the frame; nothing without members.
    void repaint() override;
    void repaint(app::inter::AppBookPanel_I* panel) override;
    // The area of the one member's or the frame's handles; all zeros
    // without members.
    doc::core::RectDouble rectRepaint() const;

    // The largest child offset of the members, at least 0 (10 with a path).
    int32_t childOffset() const;
    // Every member goes to the page under its part's centre, in order.
    void repage();

    // Chaining text frames. The rule: two members, both frames; the active
    // one flows on into nothing, the other has no frame before it, holds no
    // text and is not in the active one's chain (that would close a loop).
    bool canChain() const override;
    // The active frame's text flows on into the other member's frame.
    void chainAction() override;
    // Some member is a frame that flows on into another.
    bool canUnchain() const override;
    // Every member's frame that flows on is cut from its next, in order.
    void unchainAction() override;
    // No member's frame flows on and two or more members are frames.
    bool canChainMany() const;
    bool canChainVert() const override { return canChainMany(); }
    // The members' frames, in member order.
    std::vector<doc::core::Cell*> allCells() const;
    // Repaint both, link, reflow both; undone in the same order.
    doc::core::Ref<op::core::CompositeOperation> addChainOperation(PartSelection& sel, doc::core::Cell& target);
    // Repaint, cut, reflow both; undone in the same order, so that the
    // reflows follow the link put back.
    doc::core::Ref<op::core::CompositeOperation> deleteChainOperation(PartSelection& sel, doc::core::Cell& next);

    // Grouping. Two or more members lying directly on one page.
    bool canGroup() const override;
    void groupAction() override;
    // One member, and it can be dissolved (a group with members over one page).
    bool canUngroup() const override;
    void ungroupAction() override;
    // Two or more check boxes with one parent.
    bool canRadio() const override;

    // Geometry. A command applies its functor to the members, one at a time,
    // with the active member's part as the reference; the whole command is
    // one recorded composite, and every handle a functor moves records its
    // own step after it (undone first, the last moved first).
    class MarqueeExec : public doc::exec::AbsExec {
    public:
        explicit MarqueeExec(Marquee& marquee) : marquee_(&marquee) {}
        Marquee& marquee() const { return *marquee_; }
        // Changes the member's part.
        virtual void exec(PartSelection& sel) const = 0;
        // Whether each change records a step of its own (a handle moved).
        virtual bool recordsItself() const { return true; }

    protected:
        // The active member's part; none without one.
        const doc::core::Part* reference() const;
        // The handle to the point in form coordinates, with the main
        // window's preserve-dimensions switch, recorded by the handle.
        void moveTo(SelFramePoint& handle, double x, double y) const;

    private:
        Marquee* marquee_;
    };
#define ZARTO_MARQUEE_EXEC(Name, records)                       \
    class Name final : public MarqueeExec {                     \
    public:                                                     \
        using MarqueeExec::MarqueeExec;                         \
        void exec(PartSelection& sel) const override;           \
        bool recordsItself() const override { return records; } \
    }
    ZARTO_MARQUEE_EXEC(GraphAlignBottom, true);
    ZARTO_MARQUEE_EXEC(GraphAlignLeft, true);
    ZARTO_MARQUEE_EXEC(GraphAlignRight, true);
    ZARTO_MARQUEE_EXEC(GraphAlignTop, true);
    ZARTO_MARQUEE_EXEC(GraphAlignXCenter, true);
    ZARTO_MARQUEE_EXEC(GraphAlignYCenter, true);
    ZARTO_MARQUEE_EXEC(GraphCinchX, false);
    ZARTO_MARQUEE_EXEC(GraphCinchX2, false);
    ZARTO_MARQUEE_EXEC(GraphCinchY, false);
    ZARTO_MARQUEE_EXEC(GraphCinchY2, false);
    ZARTO_MARQUEE_EXEC(GraphEqualHeight, true);
    ZARTO_MARQUEE_EXEC(GraphEqualWidth, true);
    ZARTO_MARQUEE_EXEC(GraphStackBottom, true);
    ZARTO_MARQUEE_EXEC(GraphStackLeft, true);
    ZARTO_MARQUEE_EXEC(GraphStackRight, true);
    ZARTO_MARQUEE_EXEC(GraphStackTop, true);
#undef ZARTO_MARQUEE_EXEC

    // The align, stack and equal-size commands leave the active member as
    // it is; the cinch commands fit every member's frame, the active one's
    // too.
    void graphAlignLeftButton() override;
    void graphAlignRightButton() override;
    void graphAlignTopButton() override;
    void graphAlignBottomButton() override;
    void graphAlignXCenterButton() override;
    void graphAlignYCenterButton() override;
    void graphStackLeftButton() override;
    void graphStackRightButton() override;
    void graphStackTopButton() override;
    void graphStackBottomButton() override;
    void equalWidthButton() override;
    void equalHeightButton() override;
    void cinchButtonX() override;
    void cinchButtonX2() override;
    void cinchButtonY() override;
    void cinchButtonY2() override;
    // The functor over the members as one recorded composite.
    void alignAndStackExec(std::unique_ptr<MarqueeExec> rule, bool includeActive);
    // Two or more members; some member's frame can be fitted to its text.
    bool canPerformGeometry() const override { return count() >= 2; }
    bool canCinchX() const override;
    bool canCinchY() const override;

    // The focus: the one member's, and the console's relative move editor;
    // losing it hides the second editor holder.
    void takeFocus() override;
    void loseFocus() override;

    // Page Up and Page Down make the next or the previous member active,
    // recorded; nothing with fewer than two members.
    void pageUpKey(const KeyEvent& e) override;
    void pageDownKey(const KeyEvent& e) override;
    // Control-U: the active member leaves, recorded.
    void unselectActiveAction() override;

    // The press chain: while the mode lets presses select parts, a
    // Control-press toggles the one part under it, a handle under the press
    // is dragged, a press inside the frame drags every member; then a check
    // box; otherwise the default tip takes the press, recorded.
    void mousePressed(const MouseEvent& e, double x, double y) override;
    bool tryPartToggle(const MouseEvent& e, double x, double y);
    bool tryPointHandler(const MouseEvent& e, double x, double y);
    bool tryContains(const MouseEvent& e, double x, double y);
    // The handles whose squares hold the display point: the members' in
    // order, then, with two or more members, the frame's.
    std::vector<PointSelection*> findAllPoint(double x, double y) const;
    // Of those, the one whose anchor is nearest the point (the first found
    // on a tie), or none.
    PointSelection* findClosestPoint(double x, double y) const;
    // The arrow keys move every member by 5 display pixels, 1 with shift,
    // each key one recorded move; a part whose centre comes over another
    // page moves onto it.
    bool canLeftKey() const override { return true; }
    bool canRightKey() const override { return true; }
    bool canUpKey() const override { return true; }
    bool canDownKey() const override { return true; }
    void leftKey(const KeyEvent& e) override { moveByOp(e, -PointSelection::step(e), 0); }
    void rightKey(const KeyEvent& e) override { moveByOp(e, PointSelection::step(e), 0); }
    void upKey(const KeyEvent& e) override { moveByOp(e, 0, -PointSelection::step(e)); }
    void downKey(const KeyEvent& e) override { moveByOp(e, 0, PointSelection::step(e)); }
    // A drag of the frame's middle handle by (dx, dy); nothing without members.
    void moveByOp(const KeyEvent& e, double dx, double dy);

    // The active member's point, for the console's point editor; -1 without one.
    double xPointValue() const override;
    double yPointValue() const override;

    // Zooms the view to the members' frame, recorded.
    bool canFitSelection() const override { return count() >= 1; }
    void fitSelectionAction() override;

    // A text frame goes only with every frame it is chained to.
    bool canCopyOrDeleteAllParts() const;
    bool canDelete() const override { return count() >= 1 && canCopyOrDeleteAllParts(); }
    bool canCopy() const override { return canDelete(); }
    bool canCut() const override { return canDelete(); }
    // Two or more members go to the clipboard as parts; one member copies
    // itself (a frame with its text, an image with its picture).
    void copyAction() override;
    // The copy, then the parts deleted as one undo step; the clipboard keeps
    // them through an undo.
    void cutAction() override;
    // Every member's part deleted as one recorded step; then the tool
    // leaves the empty marquee. Nothing while deleting is not allowed.
    void deleteKey() override;
    // Only the active member's part changes its place in the stacking order.
    bool canBringToFront() const override { return count() >= 1; }
    bool canPushToBack() const override { return count() >= 1; }
    void bringToFrontAction() override;
    void pushToBackAction() override;

    // Leaving the marquee returns to the tool's default tip.
    Tooltip* parentPrimaryTip() const override;
    // Each member one level deeper, "*" before the active one.
    void printChildren(sys::util::TabbedStream& s) const override;
    std::string_view shortName() const override { return "Marquee"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<Marquee>(); }

    // Style: what the style controls may act on, and the agent of a level
    // (the books, the members' parts, their pages; none for text levels).
    bool atLeastOnePartSelected() const override { return count() > 0; }
    bool atLeastOnePageSelected() const override { return count() > 0; }
    bool atLeastOneCellSelected() const override;
    std::unique_ptr<sys::actions::AbsActionAgent> styleAgent(int32_t level) const override;

private:
    void record(doc::core::Ref<op::core::Operation> operation);
    // The frame's group is shown through the view of the tool's adapter.
    void showFrameInView();

    doc::core::Ref<TransientGroupSel> frameSel_;
    PartSelection* activeSel_ = nullptr;  // one of selList_, or none
    std::vector<doc::core::Ref<PartSelection>> selList_;
};

}  // namespace zarto::tool::sel

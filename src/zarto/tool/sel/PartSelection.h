#pragma once
// The selection of one part inside the marquee: it holds the part and the
// handles drawn around it (nine frame handles; a path adds one per point),
// finds the handles under a point, builds the undoable move of its part,
// moves the part to the page its centre was dragged onto, and repaints and
// paints its handles. The kinds differ in their offset, their focus and
// the questions that depend on the part's kind.
#include <cstdint>
#include <vector>

#include "zarto/doc/core/tree/Part.h"
#include "zarto/doc/supp/ZrtColor.h"
#include "zarto/tool/sel/AbsPartSelection.h"
#include "zarto/tool/sel/SelFramePoint.h"

namespace zarto::tool::sel {

class PartSelection : public AbsPartSelection {
public:
    // Keeps the part and makes the nine frame handles, in the order of the
    // accessors below.
    explicit PartSelection(doc::core::Ref<doc::core::Part> part);
    // The handles no longer name it as their parent.
    ~PartSelection() override;

    doc::core::Part* part() const { return part_.get(); }
    // Every handle in the order it was added: the nine frame handles first.
    const std::vector<doc::core::Ref<PointSelection>>& handles() const { return handles_; }
    SelFrameTopLeft& topLeft() const { return frameHandle<SelFrameTopLeft>(0); }
    SelFrameTopCenter& topCenter() const { return frameHandle<SelFrameTopCenter>(1); }
    SelFrameTopRight& topRight() const { return frameHandle<SelFrameTopRight>(2); }
    SelFrameMidLeft& midLeft() const { return frameHandle<SelFrameMidLeft>(3); }
    SelFrameMidCenter& midCenter() const { return frameHandle<SelFrameMidCenter>(4); }
    SelFrameMidRight& midRight() const { return frameHandle<SelFrameMidRight>(5); }
    SelFrameBottomLeft& bottomLeft() const { return frameHandle<SelFrameBottomLeft>(6); }
    SelFrameBottomCenter& bottomCenter() const { return frameHandle<SelFrameBottomCenter>(7); }
    SelFrameBottomRight& bottomRight() const { return frameHandle<SelFrameBottomRight>(8); }
    static constexpr size_t kFrameHandles = 9;

    // Appends the handle and becomes its parent.
    void add(doc::core::Ref<PointSelection> handle);

    // The undoable move of the part: a repaint of this selection, the part's
    // move, with `shift` the reflow of its text, the refresh of its cached
    // metrics and a second repaint; undone in the same order.
    doc::core::Ref<op::core::CompositeOperation> moveOperation(bool shift);

    // The two opposite corner handles and the part: the panel merges the
    // requests into one rectangle that covers the whole ring.
    void repaint() override;
    void repaint(app::inter::AppBookPanel_I* panel) override;
    // The rectangle spanning the top-left and bottom-right handles' squares.
    doc::core::RectDouble rectRepaint() const;
    // Style commands reach the parts through the marquee's agent, never a
    // member's.
    std::unique_ptr<sys::actions::AbsActionAgent> styleAgent(int32_t level) const override;
    // Appends every handle whose square holds the display point, in order.
    void searchPoint(std::vector<PointSelection*>& results, double x, double y) const;
    // The handles; the part is painted by its page.
    void paint(sys::central::AbsGraphicContext& gc, const doc::core::RectDouble& area) override {
        paintChildren(gc, area);
    }
    void paintChildren(sys::central::AbsGraphicContext& gc, const doc::core::RectDouble& area);
    // The colour of this selection's handles: of the marquee's active
    // member, of the frame around several parts, or of any other member.
    doc::supp::ZrtColor handleColor() const;
    virtual bool isFrameSelection() const { return false; }

    // Moves the part to the page under its centre, keeping its place on the
    // screen; nothing when that is its own page or no page, or when the
    // part lies in a group (it would leave the group).
    virtual void repage();
    // How far a frame around several selections keeps from this one, and
    // how far this selection's frame handles stand outside its frame.
    virtual int32_t childOffset() const { return 0; }
    virtual int32_t offset() const { return 0; }
    // Whether a drag of a frame handle keeps the frame's ratio.
    virtual bool shouldPreserveAspect() const { return false; }

    double lineThicknessPartInherited() const override;
    // The part's line, two levels deeper.
    void printChildren(sys::util::TabbedStream& s) const override;
    std::string_view shortName() const override { return "PartSelection"; }
    // The part goes to the clipboard as parts (its marquee asked whether it may).
    void copyAction() override;

private:
    template <class H>
    H& frameHandle(size_t i) const {
        return static_cast<H&>(*handles_[i]);
    }

    doc::core::Ref<doc::core::Part> part_;
    std::vector<doc::core::Ref<PointSelection>> handles_;
};

// The selections of parts with a rectangular frame: while one has the
// focus, the console shows its relative move editor.
class RectBasedSelection : public PartSelection {
public:
    using PartSelection::PartSelection;

    void takeFocus() override;
    // Hides both editor holders.
    void loseFocus() override;
    // The part's boundary corner, for the console's point fields.
    double xPointValue() const override;
    double yPointValue() const override;
};

}  // namespace zarto::tool::sel

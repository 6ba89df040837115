#pragma once
// A handle: the small square drawn at a characteristic point of a selected
// part, by which the part is moved, resized or reshaped. A part selection
// makes its handles and holds them as its children; a handle stores nothing
// geometric and works out its square from the part at every call, so it
// follows the part through any change, undo or redo.
//
// A handle is a tip: dragged, a mouse handler drives it; clicked, it becomes
// the tool's current tip and is drawn filled.
#include <cstdint>
#include <vector>

#include "zarto/doc/core/geom/RectDouble.h"
#include "zarto/doc/supp/ZrtColor.h"
#include "zarto/sys/util/FunctionRef.h"
#include "zarto/tool/sel/Selection.h"

namespace zarto::tool::sel {

class PointSelection : public Selection {
public:
    // The handle's outline colours: of the active part's selection, of any
    // other part's selection, and of the frame around several parts.
    static doc::supp::ZrtColor activeColor() noexcept { return doc::supp::ZrtColor(0xFF00FF); }
    static doc::supp::ZrtColor otherColor() noexcept { return doc::supp::ZrtColor(0x0000FF); }
    static doc::supp::ZrtColor frameColor() noexcept { return doc::supp::ZrtColor(0x00FF00); }
    // Every square is this many display pixels wide and high.
    static constexpr double kSide = 10.0;

    // The part selection that owns the handle (its parent), or none.
    PartSelection* owner() const;
    // The owner's part, or none.
    doc::core::Part* part() const;

    // Whether dragging it changes the part's size (the move it records then
    // reflows the part's text).
    virtual bool isShiftRequired() const { return false; }
    // Magenta for the marquee's active member, green for the frame around
    // several parts, else blue.
    virtual doc::supp::ZrtColor lineColorPartInherited() const;
    // Moves the anchor to the display point; each kind says what that means.
    virtual void moveToDispNoOffset(double x, double y, bool preserve) {}
    // One drag step: the anchor keeps the distance from the pointer it had
    // at the press, and the display offset is not added to the frame.
    virtual void moveToDispWithOffset(double x, double y, bool preserve);
    // The square in display coordinates.
    virtual doc::core::RectDouble rect() const = 0;
    // The anchor in form coordinates of the owning part (edge and middle
    // frame handles).
    virtual double xForm() const { return 0.0; }
    virtual double yForm() const { return 0.0; }
    // The anchor in display coordinates, without the display offset.
    virtual double xMidDisp() const = 0;
    virtual double yMidDisp() const = 0;
    // How far the square stands from the anchor, in display pixels.
    virtual int32_t xOffset() const { return 0; }
    virtual int32_t yOffset() const { return 0; }

    // The press: the distance from the square's centre, which the drag keeps.
    void becomeActive(double x, double y);
    double xPressOffset() const { return xPressOffset_; }
    double yPressOffset() const { return yPressOffset_; }

    // The square on whole pixels (halves go up).
    doc::core::RectDouble rectRepaint() const { return wholePixels(rect()); }
    static doc::core::RectDouble wholePixels(const doc::core::RectDouble& square);
    // The whole-pixel square grown by 2 to the top left and 4 to the bottom
    // right, into the panel that shows the owning part, or the one given.
    void repaint() override;
    void repaint(app::inter::AppBookPanel_I* panel) override;
    static void repaintSquare(app::inter::AppBookPanel_I& panel, const doc::core::RectDouble& square);

    // The outline of the square, width 2 on the frame around several parts,
    // filled while the handle is the tool's current tip.
    void paint(sys::central::AbsGraphicContext& gc, const doc::core::RectDouble& area) override;
    static void paintSquare(sys::central::AbsGraphicContext& gc, const doc::core::RectDouble& square,
                            const doc::supp::ZrtColor& color, double width, bool filled);
    // The line width of the owner's squares.
    double lineWidth() const;

    // While the handle is focused the arrow keys move its whole part, 5
    // display pixels, 1 with shift (a corner never resizes); the handle
    // stays focused.
    bool canLeftKey() const override { return true; }
    bool canRightKey() const override { return true; }
    bool canUpKey() const override { return true; }
    bool canDownKey() const override { return true; }
    void leftKey(const KeyEvent& e) override { moveByOp(e, -step(e), 0); }
    void rightKey(const KeyEvent& e) override { moveByOp(e, step(e), 0); }
    void upKey(const KeyEvent& e) override { moveByOp(e, 0, -step(e)); }
    void downKey(const KeyEvent& e) override { moveByOp(e, 0, step(e)); }
    static double step(const KeyEvent& e) { return (e.modifiers & MouseEvent::SHIFT) ? 1.0 : 5.0; }
    // A drag of the owner's middle handle by (dx, dy) from its anchor,
    // recorded as one move.
    void moveByOp(const KeyEvent& e, double dx, double dy);
    // The drag of a handle of one of the marquee's selections from its
    // anchor by (dx, dy), shift taken from the event: a press, one drag and
    // a release through the marquee's press chain handler, recorded as one
    // move of the marquee's parts. Nothing under one display unit.
    static void dragBy(PointSelection& handle, Marquee& marquee, const KeyEvent& e, double dx, double dy);

    // The outermost part selection above the handle (the marquee).
    AbsPartSelection* rootSel() const;
    // A press while the handle is current: a recorded switch to the root
    // selection, which then takes the press; the gesture goes on there.
    void mousePressed(const MouseEvent& e, double x, double y) override;
    // Escape goes back to the marquee (the owner's parent).
    Tooltip* parentPrimaryTip() const override;
    // The owning part's page.
    doc::core::CorePage* page() const override;

    // Style: the owning part is selected, and a frame handle's text frame;
    // the frame around several parts has no page. The transient group is
    // never saved, so its handles hand the group's members to a part
    // change, never the group itself.
    bool atLeastOnePartSelected() const override { return true; }
    bool atLeastOnePageSelected() const override;
    bool atLeastOneCellSelected() const override;
    std::vector<doc::core::Part*> parts() const;
    std::vector<doc::core::Ref<doc::core::CorePage>> pages() const;
    // The book (1), the parts (2), the page (5); none for the text levels.
    std::unique_ptr<sys::actions::AbsActionAgent> styleAgent(int32_t level) const override;

protected:
    PointSelection() = default;
    // One console edit as one recorded step: the part's place before, the
    // edit, the place after with its text reflowed. Nothing on the frame
    // around several parts.
    void recordFormEdit(sys::util::FunctionRef<void()> edit);
    // The console's relative move editor, then its absolute point editor;
    // hiding takes both away.
    void showPointEditors();
    void hidePointEditors();

private:
    double xPressOffset_ = 0.0;
    double yPressOffset_ = 0.0;
};

}  // namespace zarto::tool::sel

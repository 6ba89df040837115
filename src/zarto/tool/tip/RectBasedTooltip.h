#pragma once
// The creation tools that are dragged out: a press starts the drag, a blue
// frame follows the pointer, and the release makes one part on the page
// under the middle of the dragged rectangle, recorded as one undo step. The
// tool stays current; the new part is not selected.
//
// The gesture's operation waits in the tool (`Tool::pendingCreate`): it
// holds this tip, which must not hold it back.
#include "zarto/Forward.h"
#include "zarto/doc/core/geom/RectDouble.h"
#include "zarto/tool/tip/CreationTip.h"

namespace zarto::tool::tip {

class RectBasedTooltip : public CreationTip {
public:
    // Makes the part, places it on the page in the page's coordinates and
    // records the operation; none when there is no gesture of this tip or no
    // undo stack.
    virtual doc::core::Ref<doc::core::Part> create(doc::core::CorePage& page, double x, double y, double x2, double y2);
    // A new part not yet on a page, in form coordinates.
    virtual doc::core::Ref<doc::core::Part> createPart(doc::core::CorePage& page, double x, double y, double x2,
                                                       double y2) = 0;

    // A drag or release without this tip's press does nothing.
    void mouseDragged(const MouseEvent& e, double x, double y) override;
    void mousePressed(const MouseEvent& e, double x, double y) override;
    void mouseReleased(const MouseEvent& e, double x, double y) override;
    // A gesture does not outlive the tool being left.
    void deactivate() override;
    // The drag frame, while dragging.
    void paintSelf(GraphicContext& gc, const doc::core::RectDouble& clip) override;
    // The last part, then the drag rectangle (no margin).
    void repaint() override;

    bool dragging() const { return dragging_; }
    double pressX() const { return pressX_; }
    double pressY() const { return pressY_; }
    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }

protected:
    // The gesture's operation when this tip made it, else none.
    op::core::CreatePartOperation* pending() const;
    // The press and current points spanned, each edge truncated toward zero.
    doc::core::RectDouble dragRectDisp() const;
    // The page for the release: the one under the middle of the drag, when
    // it is no shadow page and both points lie in the view; else none.
    doc::core::CorePage* releasePage() const;
    // A display point in the page's form coordinates.
    static void toForm(const doc::core::CorePage& page, double x, double y, double& fx, double& fy);
    // Ends the gesture: the flag cleared, the frame repainted, the waiting
    // operation let go.
    void endGesture();

private:
    double pressX_ = 0.0, pressY_ = 0.0;
    double currentX_ = 0.0, currentY_ = 0.0;
    bool dragging_ = false;
};

}  // namespace zarto::tool::tip

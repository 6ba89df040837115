#pragma once
// The last line of every canvas: one bottom pad, the space from the last
// text line down to the canvas' bottom, and the flags that tell a chain's
// reflow that text crossed the canvas' borders (never cleared once set).
// Moving lines between canvases comes with the reflow between canvases.
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/PadToken.h"

namespace zarto::doc::core {

class BottomLine : public PadLine {
public:
    BottomLine();
    // A bottom line holding a new bottom pad.
    static Ref<BottomLine> brandNew();

    BottomPad* bottomPad() const { return bottomPad_.get(); }

    bool linePushedIn = false;
    bool tokenMovedIn = false;
    bool linePulledOut = false;
    bool tokenSlidUp = false;
    bool anyChangeFlag() const { return linePushedIn || tokenMovedIn || linePulledOut || tokenSlidUp; }

    AbsToken* firstToken() const override { return bottomPad_.get(); }
    AbsToken* lastToken() const override { return bottomPad_.get(); }
    Tile* findToken(double x) const override { return bottomPad_.get(); }
    // Refreshes its own cache; the walk of this canvas ends here.
    AbsLine* shift55(TwoTokenRef* selection) override;

    // From the bottom of the line before it to the canvas' height.
    double yDyna() const override;
    double y2Dyna() const override;

    void printChildren(sys::util::TabbedStream& s) const override;
    std::string_view shortName() const override { return "BottomLine"; }
    std::string_view tinyName() const override { return "BL"; }
    // A bottom line without a pad; the copy step adds a copy of the
    // source's. The flags start cleared.
    Ref<CoreComponent> newClone() const override { return makeRef<BottomLine>(); }
    void setCloneValues(const CoreComponent& source) override;

private:
    Ref<BottomPad> bottomPad_;
};

}  // namespace zarto::doc::core

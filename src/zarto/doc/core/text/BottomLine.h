#pragma once
// The last line of every canvas: one bottom pad, the space from the last
// text line down to the canvas' bottom, and the flags that tell a chain's
// reflow that text crossed the canvas' borders: cleared when the canvas
// before starts a walk, so they tell what that walk moved.
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/PadToken.h"

namespace zarto::doc::core {

struct KeptTrial;

class BottomLine : public PadLine {
public:
    BottomLine();
    // A bottom line holding a new bottom pad, made in block's next rooms where
    // it has them (makeRefIn), else in a block of its own.
    static Ref<BottomLine> brandNew(const void* block = nullptr);

    BottomPad* bottomPad() const { return bottomPad_.get(); }

    bool linePushedIn = false;
    bool tokenMovedIn = false;
    bool linePulledOut = false;
    bool tokenSlidUp = false;
    bool anyChangeFlag() const { return linePushedIn || tokenMovedIn || linePulledOut || tokenSlidUp; }
    void clearChangeFlags() { linePushedIn = tokenMovedIn = linePulledOut = tokenSlidUp = false; }

    AbsToken* firstToken() const override { return bottomPad_.get(); }
    AbsToken* lastToken() const override { return bottomPad_.get(); }
    Tile* findToken(double x) const override { return bottomPad_.get(); }
    // The bottom line's step: pull the next canvas' first line up when it
    // would fit (the walk goes on with it), else push the last line down
    // while the canvas overflows, refresh the pad lines' caches and end.
    AbsLine* shift55(TwoTokenRef* selection) override;
    // The same step without the pull, after the walk passed its overflow on.
    AbsLine* settle(TwoTokenRef* selection);

    // Where the text ends, as last cached, and the height left below it.
    double yShift() const;
    double hShift() const;
    // The text ends more than 1e-9 below the canvas' bottom.
    bool isOverflown() const;
    // A token sliding down from the last line: a new line here when there is
    // room for it, else on into the next canvas.
    void moveFromTop(Ref<AbsToken> token) override;
    // Whole lines across the border below this canvas, in its reflow walk.
    void pullLineUp(VisibleLine& line);
    void pushLineDown(VisibleLine& line);
    AbsLine* tryPullingLineUpText();
    // What a trial of `head`, the next canvas's first line, answers in
    // `owner` at `width`, kept on the head; none where the trial would not
    // pull the head or reads beyond it and the line after.
    const KeptTrial* keptTrial(VisibleLine& head, const Cell& owner, double width);
    bool tryPushingLineDownText(TwoTokenRef* selection);

    // From the bottom of the line before it to the canvas' height.
    double yDyna() const override;
    double y2Dyna() const override;
    // Its top from the bottom the last line stored (lines cache top down).
    void cacheSelf() override;
    // Its own edges and its pad's.
    void cachePropagate() override { placeWithPad(bottomPad_.get()); }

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

#pragma once
// The tokens without content that frame the text of a canvas: a left and a
// right pad in every line, a top pad in the top line and a bottom pad in the
// bottom line. They cover what no visible token covers, so a hit test always
// finds a token; the left pad's width carries out a line's horizontal
// alignment; and they never hold the caret, handing it to the nearest
// visible token in the right direction.
#include "zarto/doc/core/text/AbsToken.h"
#include "zarto/sys/util/FunctionRef.h"

namespace zarto::doc::core {

class PadToken : public AbsToken {
public:
    bool isPad() const override { return true; }
    bool isVisibleToken() const override { return false; }

    // The caret passes through to the next (previous) visible token, arriving
    // at its very start (end); a character step from the right keeps its count.
    void enterLeftCursor(TokenRef& ref, int32_t n) override;
    void enterRightCursor(TokenRef& ref, int32_t n) override;
    void enterRightChar(TokenRef& ref, int32_t n) override;
    // The free width of the pad's line (a visible line).
    double availSpaceDyna() const;

    void setCloneValues(const CoreComponent& source) override;

protected:
    PadToken() = default;
    // The caret forward from this pad, or back when no visible token follows.
    void sendForward(TokenRef& ref);
    void sendBackward(TokenRef& ref);
};

class LeftPad : public PadToken {
public:
    void takeCursorAtFormat(TokenRef& ref, double x, double y) override { sendForward(ref); }
    void takeCursorAtLineFormat(TokenRef& ref, double x) override { sendForward(ref); }
    double xDyna() const override { return 0.0; }
    // The line's start offset: the alignment shift plus the cell's inset, never negative.
    double x2Dyna() const override;
    // The same for the alignment given; the line's free width is asked only
    // where the alignment shifts by it.
    double leftEdgeFor(int32_t align, sys::util::FunctionRef<double()> freeWidth) const;
    std::string_view shortName() const override { return "LeftPad"; }
    std::string_view tinyName() const override { return "LP"; }
    Ref<CoreComponent> newClone() const override { return makeRef<LeftPad>(); }
};

class RightPad : public PadToken {
public:
    void takeCursorAtFormat(TokenRef& ref, double x, double y) override { sendBackward(ref); }
    void takeCursorAtLineFormat(TokenRef& ref, double x) override { sendBackward(ref); }
    // From the right edge of the tile before it to the canvas' width.
    double xDyna() const override;
    double x2Dyna() const override;
    std::string_view shortName() const override { return "RightPad"; }
    std::string_view tinyName() const override { return "RP"; }
    Ref<CoreComponent> newClone() const override { return makeRef<RightPad>(); }
};

class TopPad : public PadToken {
public:
    void takeCursorAtFormat(TokenRef& ref, double x, double y) override { sendForward(ref); }
    void takeCursorAtLineFormat(TokenRef& ref, double x) override { sendForward(ref); }
    double xDyna() const override { return 0.0; }
    double x2Dyna() const override;
    std::string_view shortName() const override { return "TopPad"; }
    std::string_view tinyName() const override { return "TP"; }
    Ref<CoreComponent> newClone() const override { return makeRef<TopPad>(); }
};

class BottomPad : public PadToken {
public:
    // Forward when the text begins in a later canvas, else back to its end.
    void takeCursorAtFormat(TokenRef& ref, double x, double y) override { takeCursor(ref); }
    void takeCursorAtLineFormat(TokenRef& ref, double x) override { takeCursor(ref); }
    double xDyna() const override { return 0.0; }
    double x2Dyna() const override;
    std::string_view shortName() const override { return "BottomPad"; }
    std::string_view tinyName() const override { return "BP"; }
    Ref<CoreComponent> newClone() const override { return makeRef<BottomPad>(); }

private:
    void takeCursor(TokenRef& ref);
};

}  // namespace zarto::doc::core

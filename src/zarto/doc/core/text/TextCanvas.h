#pragma once
// The text of one cell: its lines in a linked list, between a top and a
// bottom pad line. The layout itself comes with the text model.
#include "zarto/Forward.h"
#include "zarto/doc/core/container/LinkedComposite.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/tree/Block.h"

namespace zarto::doc::core {

class AbsCanvas : public SubPart {};

class TextCanvas : public AbsCanvas {
public:
    TextCanvas();
    // A new empty canvas: the top line, then the bottom line.
    static Ref<TextCanvas> newInstance();

    LinkedComposite& lines() const { return static_cast<LinkedComposite&>(children()); }
    TopLine* topLine() const { return topLine_.get(); }
    BottomLine* bottomLine() const { return bottomLine_.get(); }
    // Inserts a line next to another one of this canvas.
    void insertBefore(Tile& at, Ref<AbsLine> line);
    void addAfter(Tile& at, Ref<AbsLine> line);

    // Reflows the lines from the given one (the first when none).
    void shift55(AbsLine* from, tool::sel::TextSelection* selection) {}
    // Whether text moved into or out of this canvas or a later one of its chain.
    bool canvasChangedInChain() const { return false; }

    Ref<CoreComponent> newClone() const override;
    // A deep copy of the lines, between pad lines of its own.
    void setCloneValues(const CoreComponent& source) override;

private:
    Ref<TopLine> topLine_;
    Ref<BottomLine> bottomLine_;
};

// The extent of a canvas, derived from its cell: the cell's rectangle in the
// cell's own frame.
class TextCanvasBoundary : public DerivedRectBoundary {
public:
    double x() const override { return 0; }
    double y() const override { return 0; }
    double x2() const override;
    double y2() const override;
    RectDouble extent() const override;
    Ref<CoreComponent> newClone() const override { return makeRef<TextCanvasBoundary>(); }

private:
    const Block* cellBlock() const;
};

}  // namespace zarto::doc::core

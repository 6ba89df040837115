#pragma once
// The text of one cell: its lines in a linked list, always in the order top
// line, visible lines, bottom line. Lines and tokens are laid out in the
// canvas' line frame: x from the canvas' left inner edge, y from the line
// base (`lineBase`), where the first visible line starts; vertical alignment
// shifts the whole frame down. The base is 0 after a walk over every line;
// a canvas whose only change is whole lines coming or going at its top
// moves the base instead of its lines, so those lines keep their rectangles.
#include <atomic>
#include <cstdint>
#include <string>

#include "zarto/Forward.h"
#include "zarto/doc/core/container/LinkedComposite.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/BottomLine.h"
#include "zarto/doc/core/text/TopLine.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/tree/Block.h"

namespace zarto::io::zrt {
class AbsZrtWriter;
}

namespace zarto::doc::core {

class Cell;
class TokenPacket;
class VisibleToken;

class AbsCanvas : public SubPart {};

class TextCanvas : public AbsCanvas {
public:
    TextCanvas();
    ~TextCanvas() override;
    TextCanvas(const TextCanvas&) = delete;
    TextCanvas& operator=(const TextCanvas&) = delete;
    // A canvas, its list of lines and its boundary share one heap block.
    static void* operator new(std::size_t n);
    static void operator delete(void* p) noexcept;
    // A new empty canvas: the top line, then the bottom line, their pads
    // linked. The canvas and its lines are made in block's next rooms where
    // it has them (makeRefIn), else each on its own.
    static Ref<TextCanvas> newInstance(const void* block = nullptr);
    TextCanvas* asTextCanvas() override { return this; }

    LinkedComposite& lines() const { return static_cast<LinkedComposite&>(children()); }
    TopLine* topLine() const { return topLine_.get(); }
    BottomLine* bottomLine() const { return bottomLine_.get(); }
    // Inserts a line next to another one of this canvas; the canvas becomes its parent.
    void insertBefore(Tile& at, Ref<AbsLine> line);
    void addAfter(Tile& at, Ref<AbsLine> line);
    // A new first paragraph line after the top line.
    void addFirst();
    // Deletes the first visible line, of this canvas or, when it has none, of
    // the next canvas of the chain; a chain without any changes nothing.
    void removeFirst();

    // The canvas' cell, and the canvases of the cell chain.
    Cell* ownerCell() const;
    TextCanvas* firstCanvas() const;
    TextCanvas* lastCanvas() const;
    TextCanvas* nextCanvas() const;
    TextCanvas* prevCanvas() const;

    // The chain's first visible token (its first token); asked of a chain's first canvas.
    VisibleToken* firstToken() const;
    // Hit tests in the line frame by cached rectangles, on through the
    // following canvases; at a border the upper line wins.
    AbsLine* findLine(double y) const;
    Tile* findToken(double x, double y) const;
    // The width of the canvas' extent, measured once per LineCacheWalk (each
    // time outside one): every line and pad of the canvas asks for it.
    double widthInWalk() const;

    bool isEmptyWithFirst() const;
    // No visible line here nor in any canvas before it in the chain.
    bool isSelfAndAllUpperChainEmpty() const;
    // The laid-out heights of the visible lines, added up.
    double linesHeightSumDyna() const;
    // Whether a chain's reflow goes on past this canvas, asked after its
    // walk: its walk moved text into or out of the next canvas (a change
    // flag there), or the next canvas waits for a walk (marked or resized).
    bool canvasChangedInChain() const;
    // Incremental reflow: a canvas is marked when its text, a style it uses,
    // or the first lines after it changed; a chain's reflow walks only the
    // marked canvases and those whose size changed since their last walk.
    // An unmarked canvas stands where its last walk left it, so walking it
    // again would change nothing.
    void markChanged() {
        mark();
        onlyWholeLinesMoved_ = false;
    }
    bool marked() const { return changed_; }
    // How many canvases are marked, in every document: none means that a
    // chain's reflow finds nothing to walk beyond what it reaches.
    static int64_t markedCount() { return markedCount_.load(std::memory_order_relaxed); }
    // Marked by whole lines moving in or out at the edges from or to a
    // canvas alike: every line that stays keeps its layout.
    void markWholeLinesMoved() { mark(); }
    // A whole line came in on top (pushed on from the canvas before), or the
    // first line left for the canvas before.
    void lineCameOnTop() {
        ++linesOnTop_;
        topMoved_ = true;
    }
    void firstLineLeft();
    // As wide as the other, with the same inset, cell style and book: a line
    // laid out in one is laid out for the other.
    bool isAlike(const TextCanvas& other) const;
    bool needsReflow() const;
    // The canvas' width and height and its cell's text inset. While a
    // `KeptExtent` lasts they are looked up once: a reflow's lines and pads
    // ask for them at every step, and a reflow resizes no cell.
    double width() const { return extentKept_ ? keptWidth_ : boundary().w(); }
    double height() const { return extentKept_ ? keptHeight_ : boundary().h(); }
    double inset() const;
    struct Extent {
        double width = 0.0;
        double height = 0.0;
        double inset = 0.0;
    };
    Extent extent() const { return {width(), height(), inset()}; }
    class KeptExtent {
    public:
        // `known`: the extent as measured a moment before, in the same walk.
        explicit KeptExtent(TextCanvas& canvas, const Extent* known = nullptr);
        ~KeptExtent() { canvas_.extentKept_ = was_; }
        KeptExtent(const KeptExtent&) = delete;
        KeptExtent& operator=(const KeptExtent&) = delete;

    private:
        TextCanvas& canvas_;
        bool was_;
    };
    // Clears the mark and remembers the size the text was laid out at.
    void reflowDone();
    // Where the first visible line starts in the line frame: every line's
    // rectangle stands this much lower than from a top at 0.
    double lineBase() const { return lineBase_; }

    // Reflows every line from the given one (the top line when none) until a
    // line's step answers none; a later line only while no line came on top
    // or left it since the last walk (else the lines above it would stand
    // where they were). `allRepainted`: the cell has asked for its whole
    // area's repaint, so a line that only takes a new top needs no request
    // of its own; then a canvas marked only by whole lines moved at its edges
    // lays out the lines that came on top and passes the others by, moving
    // its base.
    void shift55(AbsLine* from, TwoTokenRef* selection, bool allRepainted = false);

    // The texts of the visible lines, joined with nothing between them.
    std::u16string string() const;
    // The canvas' whole text as a packet: the tokens of every line between
    // the pad lines; an empty packet for an empty canvas.
    Ref<TokenPacket> packetOutput() const;
    void writeTo(std::u16string& out) const;
    void writeZRT(io::zrt::AbsZrtWriter& writer) override;

    // Two levels: the canvas' origin, then the top line's cached offset.
    void setTransformChild(MatrixStack& stack) const override;
    void resetTransformChild(MatrixStack& stack) const override;
    Matrix rotationMatrix(sys::central::AbsGraphicContext& gc) const override;
    // A canvas is never turned, is no part (the outline never widens it),
    // paints nothing of its own and does not clip its lines: its paint is
    // the block's measure and its lines inside the clip, without the rest.
    bool hasRotation() const final { return false; }
    bool clipChild() const final { return false; }
    bool isPart() const final { return false; }
    void paintSelf(sys::central::AbsGraphicContext&, const RectDouble&) final {}
    void paint(sys::central::AbsGraphicContext& gc, const RectDouble& clip) override;
    // The lines, passing by a pad line that would paint nothing: no area on
    // the stack, and neither the eye-helper line nor the caret's line.
    void paintChildren(sys::central::AbsGraphicContext& gc, const RectDouble& clip) override;

    void printChildren(sys::util::TabbedStream& s) const override;
    // Final: the canvas labels its stack level with it on every paint.
    std::string_view shortName() const final { return "Canvas"; }
    Ref<CoreComponent> newClone() const override;
    // A deep copy of the lines, between pad lines of its own; no link to
    // other canvases.
    void setCloneValues(const CoreComponent& source) override;

private:
    // The part of the clip the lines paint in, for a boundary of any kind;
    // none when it has no area.
    RectEdges cutOf(const Boundary& b, const Transform& tran, const MatrixStack& stack, const RectDouble& clip,
                    double* origin) const;

    Ref<TopLine> topLine_;
    Ref<BottomLine> bottomLine_;
    // When the lines that came on top (lineCameOnTop, firstLineLeft) are all
    // a walk must visit: the first line after them, the base set for them.
    AbsLine* passBy();
    // The width and height, from one look at the cell for the canvas' own
    // kind of boundary.
    void measureExtent(double& w, double& h) const;

    void mark() {
        if (!changed_) markedCount_.fetch_add(1, std::memory_order_relaxed);
        changed_ = true;
    }
    // Counted as marked from the start: a new canvas was never walked.
    bool changed_ = (markedCount_.fetch_add(1, std::memory_order_relaxed), true);
    static std::atomic<int64_t> markedCount_;
    // Set when a walk starts, cleared by any mark but a whole-line move
    // between canvases alike.
    bool onlyWholeLinesMoved_ = false;
    int32_t linesOnTop_ = 0;
    // A line came on top or the first one left since the last walk.
    bool topMoved_ = false;
    // The measure mark of the last walk.
    uint64_t laidMark_ = 0;
    double lineBase_ = 0.0;
    double laidWidth_ = -1.0;
    double laidHeight_ = -1.0;
    double laidInset_ = -1.0;
    bool extentKept_ = false;
    double keptWidth_ = 0.0;
    double keptHeight_ = 0.0;
    double keptInset_ = 0.0;
    InWalkMemo widthInWalk_;
};

// The extent of a canvas, derived from its cell: the cell's rectangle less
// its outline, and unbounded downwards unless the text flows on.
class TextCanvasBoundary : public DerivedRectBoundary {
public:
    // The height of a canvas that passes no text on.
    static constexpr double kUnbounded = 1e101;

    Cell* cell() const;
    double x() const override;
    double y() const override;
    double w() const override;
    double h() const override;
    double x2() const override;
    double y2() const override;
    // w() and h() from one look at the cell and its line (the cell, or none):
    // a long chain's reflow asks every canvas for its size.
    const Cell* size(double& w, double& h) const;
    // The four edges from one look at the cell and its line: the paint walk
    // asks for them on every canvas of every pass.
    RectDouble extent() const override;
    RectEdges extentCorners() const override;
    // x and y from one look at the cell's line.
    void origin(double& ox, double& oy) const override;
    // The extent mapped once for both rectangles, without a rectangle object.
    InnerAndOuterRectPair rectInnerAndOuterNormDisp(const Transform& tran, const MatrixStack& stack) const override;
    // The pair and the origin from one look at the cell and its line.
    InnerAndOuterRectPair rectInnerAndOuterNormDispAndOrigin(const Block& holder, const Transform& tran,
                                                             const MatrixStack& stack, double& ox,
                                                             double& oy) const override;
    Ref<CoreComponent> newClone() const override { return makeRef<TextCanvasBoundary>(); }
    // The display rectangle (outer and inner alike, ordered) and the origin
    // of rectInnerAndOuterNormDispAndOrigin, without the pair: what the
    // canvas's paint reads when this kind is its boundary.
    RectEdges edgesAndOrigin(const Block& holder, const MatrixStack& stack, double& ox, double& oy) const;

private:
    double thickness() const;
    static double widthIn(const Cell& c, double thickness);
    static double heightIn(const Cell& c, double thickness);
    // The cell of the canvas `canvas`.
    static Cell* cellOf(const Block* canvas);
    // The edges of extent() for the cell c; `half` is half the line (the
    // origin's x and y).
    static RectEdges extentEdges(const Cell* c, double& half);
};

}  // namespace zarto::doc::core

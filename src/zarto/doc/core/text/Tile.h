#pragma once
// The base of the lines of a text canvas and the tokens of a line: an element
// of a doubly linked list, with the rectangle it was last laid out at. A tile
// keeps that rectangle's edges in its own fields; its boundary object is made
// only when someone asks for it, and from then on holds the edges. A tile
// owns the tile after it (next is a reference) and only points back at the
// one before it, so a list has no cycle and its container owns it through the
// first tile.
//
// Two chains run through the tiles of a text: the line chain (top line,
// lines, bottom line of every canvas of a cell chain in turn) and the token
// chain (every token of those lines in turn). A line's links also keep the
// token chain joined across the line border.
#include <atomic>
#include <cstdint>

#include "zarto/doc/core/tree/Block.h"
#include "zarto/doc/core/tree/PartBoxes.h"
#include "zarto/sys/util/ExactType.h"

namespace zarto::doc::core {

class Tile : public SubPart {
public:
    // A zero rectangle as the cache. Inline, as the constructors of the
    // token kinds are: a reading makes one per word and per space.
    Tile() { drawBoundaryIds(); }
    // Frees a chain that only this tile holds one tile at a time, so long
    // lists do not recurse through their destructors.
    ~Tile() override;
    // Cut from the reading's arena while a document is read
    // (sys::util::CompanionBlock, no rooms).
    static void* operator new(std::size_t n) { return sys::util::CompanionBlock::allocateAlone(n); }
    static void operator delete(void* p) noexcept { sys::util::CompanionBlock::deallocate(p); }

    Tile* prev() const noexcept { return prev_; }
    const Ref<Tile>& next() const noexcept { return next_; }

    // Link setters; lines override them to keep the token chain in step.
    virtual void prev(Tile* tile) {
        countEdit();
        prev_ = tile;
    }
    virtual void next(Ref<Tile> tile) {
        countEdit();
        next_ = std::move(tile);
    }
    // The plain field writes, for lines joining their tokens across a border.
    void prevField(Tile* tile) noexcept {
        countEdit();
        prev_ = tile;
    }
    void nextField(Ref<Tile> tile) noexcept {
        countEdit();
        next_ = std::move(tile);
    }
    // The same, written by `line`, the line that holds the tile as a rule:
    // counted on it without asking the tile's parent what it is.
    void prevFieldBy(AbsLine& line, Tile* tile) noexcept {
        countEditBy(line);
        prev_ = tile;
    }
    void nextFieldBy(AbsLine& line, Ref<Tile> tile) noexcept {
        countEditBy(line);
        next_ = std::move(tile);
    }

    // b, which stands in no list, becomes the next tile of a, and a the
    // previous tile of b, with no edit counted: a maker linking a fresh run
    // before it joins a list, whose joining counts.
    static void chainFresh(Tile& a, Ref<Tile> b) noexcept {
        b->prev_ = &a;
        a.next_ = std::move(b);
    }

    // Counts every change of any chain of tiles (a link set, a tile gone) and
    // of any token's style: what is worked out from a stretch of tokens still
    // holds while the count stands. The links are private here, so no change
    // passes it by. A token's change also counts on its line
    // (AbsLine::tokenEdits).
    static uint64_t editCount() noexcept { return editCount_.load(std::memory_order_relaxed); }

    // b becomes the next tile of a (a's next setter), then a the previous tile
    // of b (b's previous setter).
    static void link(Tile& a, Tile& b);
    // Joins the previous and the next tile, then clears both own links. A tile
    // without both neighbours raises InvalidArgument and nothing changes.
    virtual void unlink();

    virtual bool isPad() const { return false; }
    Tile* asTile() override { return this; }

    // What the walks along the token chain ask of every tile, read without a
    // call: no token (a line), a token without room (a pad), a visible token,
    // a run of characters (text or white space), a field. Each step of the
    // order answers the kind tests of the steps before it with true.
    enum class ChainKind : uint8_t { notToken, token, visible, run, field };
    ChainKind chainKind() const noexcept { return chainKind_; }
    // Whether the tile is a line (asTextLine answers it), read without a
    // call: the line chain's steps ask it of every neighbour.
    bool isLineTile() const noexcept { return isLine_; }

    // Whether the boundary is a plain RectBoundary, of that exact kind.
    bool boundaryIsPlainRect() const noexcept {
        const Boundary* b = boundaryIfMade();
        return !b || sys::util::isExactly<RectBoundary>(*b);
    }

    // The cached edges, read without making a boundary object: the same
    // values the boundary answers.
    double edgeX() const { return boundaryIfMade() ? boundaryIfMade()->x() : x_; }
    double edgeY() const { return boundaryIfMade() ? boundaryIfMade()->y() : y_; }
    double edgeX2() const { return boundaryIfMade() ? boundaryIfMade()->x2() : x2_; }
    double edgeY2() const { return boundaryIfMade() ? boundaryIfMade()->y2() : y2_; }
    double edgeW() const { return boundaryIfMade() ? boundaryIfMade()->w() : x2_ - x_; }
    double edgeH() const { return boundaryIfMade() ? boundaryIfMade()->h() : y2_ - y_; }
    // The same four as a value: what painting reads, with no heap copy.
    RectDouble edgeRect() const { return RectDouble(edgeX(), edgeY(), edgeX2(), edgeY2()); }

    // The laid-out edges, computed from the chain every time they are asked.
    virtual double xDyna() const { return 0.0; }
    virtual double yDyna() const { return 0.0; }
    virtual double x2Dyna() const { return 0.0; }
    virtual double y2Dyna() const { return 0.0; }

    // Stores the laid-out edges as the tile's rectangle, asked x, y, x2, y2.
    virtual void cacheSelf();
    // This tile's cache, then its children's.
    void cachePropagate() override;
    // The same with the edges given: a line's walk works out its tokens' in
    // one pass, as each token's cacheSelf would.
    void cachePropagateAt(double x, double y, double x2, double y2);
    // A copy of the cached rectangle: painting and hit tests read only this.
    Ref<RectDouble> rect() const override;

    // "[<prev id> <-" (or "[NULL <- "), "[* <id> *]", "-> <next id>]" (or "-> NULL").
    void printPost(sys::util::TabbedStream& s) const override;

protected:
    void makeBoundaryOnDemand() const override;
    void copyUnmadeBoundary(const Block& source) override;
    void postSerializeUnmadeBoundary() override;

    // Counts a change of this tile's links or style, on its line too when it
    // is a token. The tile's line at the time is the one whose stretch
    // changed: a token joining another line is linked to a tile that stays
    // there (a pad at least), which counts on that line.
    void countEdit() noexcept;
    // countEdit, knowing a line that may be the tile's parent.
    void countEditBy(AbsLine& line) noexcept;
    // Document state lives on one thread: a plain increment.
    static void countAnyEdit() noexcept { editCount_.store(editCount() + 1, std::memory_order_relaxed); }

    // A member of each kind of tile that names its chain kind. Members are
    // made after the bases, so the most derived kind's mark is the last one
    // written; taking no room, it costs the objects nothing.
    template <ChainKind K>
    struct ChainKindMark {
        explicit ChainKindMark(Tile* tile) noexcept { tile->chainKind_ = K; }
    };

    // Set by the line base's constructor.
    void markLine() noexcept { isLine_ = true; }

    // Stores the edges as the cached rectangle: in the tile's fields while no
    // boundary object is made. A boundary and rectangle held by this tile
    // alone are overwritten; otherwise (an undo record or a caller keeps the
    // old one) the tile lets go of them and keeps the edges itself, as a new
    // boundary would have started.
    void cacheEdges(double x, double y, double x2, double y2);

private:
    // Draws those ids and tells the part boxes, as a new boundary did; so
    // does a tile that has its edges in place of one.
    void drawBoundaryIds() noexcept {
        boundaryOid_ = drawOid().oid;
        rectOid_ = drawOid().oid;
        PartBoxes::changed();
    }

    Tile* prev_ = nullptr;  // not owned
    Ref<Tile> next_;
    // The ids the boundary object and its rectangle take when they are made,
    // drawn when the tile is made (or its edges start anew), as if both had
    // been made then: the ids after them stay as they were.
    int32_t boundaryOid_ = 0;
    int32_t rectOid_ = 0;
    // The edges while no boundary object is made.
    double x_ = 0.0;
    double y_ = 0.0;
    double x2_ = 0.0;
    double y2_ = 0.0;
    // Last, so that the kinds' first small fields take the room after it.
    ChainKind chainKind_ = ChainKind::notToken;
    bool isLine_ = false;
    static inline std::atomic<uint64_t> editCount_{0};
};

}  // namespace zarto::doc::core

#pragma once
// The base of the lines of a text canvas and the tokens of a line: an element
// of a doubly linked list. A tile owns the tile after it (next is a reference)
// and only points back at the one before it, so a list has no cycle and its
// container owns it through the first tile.
#include "zarto/doc/core/tree/Block.h"

namespace zarto::doc::core {

class Tile : public SubPart {
public:
    Tile() = default;
    // Frees a chain that only this tile holds one tile at a time, so long
    // lists do not recurse through their destructors.
    ~Tile() override;

    Tile* previous() const noexcept { return previous_; }
    const Ref<Tile>& next() const noexcept { return next_; }

    // Link setters; lines override them to keep their own state in step.
    virtual void setPrevious(Tile* tile) { previous_ = tile; }
    virtual void setNext(Ref<Tile> tile) { next_ = std::move(tile); }

    // b becomes the next tile of a (a's next setter), then a the previous tile
    // of b (b's previous setter).
    static void link(Tile& a, Tile& b);
    // Joins the previous and the next tile, then clears both own links. A tile
    // without both neighbours raises InvalidArgument and nothing changes.
    void unlink();

private:
    Tile* previous_ = nullptr;  // not owned
    Ref<Tile> next_;
};

}  // namespace zarto::doc::core

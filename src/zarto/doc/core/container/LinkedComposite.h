#pragma once
// The lines of a text canvas or the tokens of a line: a doubly linked list of
// tiles. The tiles carry the links; the container knows only the two ends and
// the count. Its users keep a pad tile at each end for the list's whole life
// and insert and remove only between two tiles; operations that would reach
// past the ends are refused and leave the list unchanged.
#include <concepts>

#include "zarto/Forward.h"
#include "zarto/doc/core/container/CoreComposite.h"
#include "zarto/doc/core/text/Tile.h"

namespace zarto::doc::core {

// Walks tileCount tiles from the first along the next links. Valid while its
// container lives.
class LinkedIterator final : public ChildIterator {
public:
    explicit LinkedIterator(const LinkedComposite& owner);

    bool hasNext() override;
    // A list with fewer linked tiles than its count raises ConcurrentModification.
    Ref<Node> next() override;
    void remove() override {}

private:
    Ref<Tile> current_;
    const LinkedComposite* owner_;
    int32_t index_ = 0;
};

class LinkedComposite : public CoreComposite {
public:
    LinkedComposite() = default;

    // The Node forms check that the child is a tile (TypeError otherwise; a
    // null child raises InvalidArgument) and forward to the Tile forms.
    void add(Ref<Node> child) override;
    void add(int32_t index, Ref<Node> child) override;
    void add(Ref<Tile> tile);
    // index equal to the count appends; otherwise the tile goes before the
    // tile at index. An index above the count, or one that would put the tile
    // before the first tile, raises IndexOutOfRange and changes nothing.
    void add(int32_t index, Ref<Tile> tile);
    template <std::derived_from<Tile> T>
    void add(Ref<T> tile) {
        add(Ref<Tile>(std::move(tile)));
    }
    template <std::derived_from<Tile> T>
    void add(int32_t index, Ref<T> tile) {
        add(index, Ref<Tile>(std::move(tile)));
    }

    void forEach(zarto::sys::util::FunctionRef<void(Node&)> f) const override;
    // Moves on before a tile is handed out, as forEach does. A debug build
    // holds the tiles all the same and raises ConcurrentModification when a
    // call changed what follows its tile.
    void forEachUnheld(zarto::sys::util::FunctionRef<void(Node&)> f) const override;
    int32_t count() const override { return tileCount_; }
    // The first tile, or null.
    Ref<Node> first() const override { return head_; }
    // The tile at index, walked from the first; out of range raises IndexOutOfRange.
    Ref<Node> get(int32_t index) const override;
    int32_t indexOf(const Node* child) const override;
    // Position counted from the first tile; a tile not found answers the count.
    int32_t indexOf(const Tile* tile) const;
    std::unique_ptr<ChildIterator> iter() const override;
    // Nothing (a non-tile child is a type error).
    void moveTo(int32_t index, Ref<Node> child) override;
    // Unlinks the tile. An end tile, or one without both neighbours, raises
    // InvalidArgument and changes nothing.
    void remove(const Node* child) override;
    // Drops every tile; tiles outside the list linked to its ends are
    // unlinked from them.
    void removeAll() override;

    // The tile goes between at and the tile before it; at must not be the first tile.
    void insertBefore(Tile& at, Ref<Tile> tile);
    // The tile goes between at and the tile after it; at must not be the last tile.
    void addAfter(Tile& at, Ref<Tile> tile);
    // Puts the `n` tiles from `first` to `last`, already linked to each other
    // and in no list, between at and the tile after it: two links set,
    // whatever the run's length. The tiles' parents are the caller's to set.
    // `at` being the last tile, or without a tile after it, raises
    // InvalidArgument and changes nothing.
    void spliceAfter(Tile& at, Ref<Tile> first, Tile& last, int32_t n);
    // Moves the `n` tiles from `first` to `last`, inner tiles of this list in
    // one run, into `to` after `at` (not its last tile), keeping their order:
    // four links set, whatever the run's length. The tiles' parents are the
    // caller's to set. An end tile as `first` or `last` raises
    // InvalidArgument and changes nothing.
    void moveRun(Tile& first, Tile& last, int32_t n, LinkedComposite& to, Tile& at);

    const Ref<Tile>& head() const noexcept { return head_; }
    const Ref<Tile>& tail() const noexcept { return tail_; }

    Ref<CoreComponent> newClone() const override;
    // Checks that the source is a linked list; copies nothing.
    void setCloneValues(const CoreComponent& source) override;

private:
    void append(Ref<Tile> tile);
    // Links tile between prev (may be null) and next, and counts it.
    void insertBetween(Tile* prev, Tile& next, Ref<Tile> tile);

    int32_t tileCount_ = 0;
    Ref<Tile> head_;
    // Held too, so the last tile stays valid whatever happens to the links.
    Ref<Tile> tail_;
};

}  // namespace zarto::doc::core

/*
 * Keeps a doubly linked list by changing the links inside the tiles; the list itself holds the two
 * ends and a count. Plain nodes are narrowed to tiles first, and appending and inserting by index
 * each end in a helper that sets links and count together. Walks are bounded by the count and not
 * by a null link, because the last tile may be linked on to tiles of another list. The iterator,
 * forEach and get raise ConcurrentModification when the chain ends before the count is reached.
 */
#include "zarto/doc/core/container/LinkedComposite.h"

#include <string>

#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

using zarto::sys::util::ConcurrentModification;
using zarto::sys::util::IndexOutOfRange;
using zarto::sys::util::InvalidArgument;
using zarto::sys::util::TypeError;

namespace {

// Narrows in two steps: a node that is no composite gives null at the first, a composite that is
// no tile at the second, and both end in the same TypeError. op puts the calling operation into
// the message.
Tile& asTile(const Node* child, const char* op) {
    if (!child) throw InvalidArgument(std::string("LinkedComposite::") + op + ": null child");
    // The list changes the tile's links, which belong to the list that holds it.
    DocComposite* composite = const_cast<Node*>(child)->asComposite();
    Tile* tile = composite ? composite->asTile() : nullptr;
    if (!tile) throw TypeError(std::string("LinkedComposite::") + op + ": the child is not a tile");
    return *tile;
}

Ref<Tile> asTile(const Ref<Node>& child, const char* op) { return Ref<Tile>(&asTile(child.get(), op)); }

void checkTile(const Ref<Tile>& tile, const char* op) {
    if (!tile) throw InvalidArgument(std::string("LinkedComposite::") + op + ": null tile");
}

[[noreturn]] void shorterThanCount() { throw ConcurrentModification("linked list holds fewer tiles than its count"); }

}  // namespace

LinkedIterator::LinkedIterator(const LinkedComposite& owner) : current_(owner.head()), owner_(&owner) {}

// The count is read from the owner at each call, so the end of the walk shifts when tiles are
// added or removed meanwhile.
bool LinkedIterator::hasNext() { return index_ < owner_->count(); }

Ref<Node> LinkedIterator::next() {
    if (index_ >= owner_->count()) throw IndexOutOfRange("no further tile");
    if (!current_) shorterThanCount();
    Ref<Tile> tile = std::move(current_);
    // The follower is held before the tile is handed out, so the walk keeps its place even if the
    // caller unlinks that tile.
    current_ = tile->next();
    ++index_;
    return tile;
}

void LinkedComposite::add(Ref<Node> child) { add(asTile(child, "add")); }

void LinkedComposite::add(int32_t index, Ref<Node> child) { add(index, asTile(child, "add")); }

void LinkedComposite::add(Ref<Tile> tile) {
    checkTile(tile, "add");
    append(std::move(tile));
}

void LinkedComposite::append(Ref<Tile> tile) {
    if (!head_) {
        head_ = tile;
    } else {
        // Must come before tail_ is replaced, as the old last tile is reached through it. In an
        // empty list both ends become the same tile.
        Tile::link(*tail_, *tile);
    }
    tail_ = std::move(tile);
    ++tileCount_;
}

void LinkedComposite::add(int32_t index, Ref<Tile> tile) {
    checkTile(tile, "add");
    // Tested before the range check, so index 0 appends to an empty list but is refused on one
    // that has tiles.
    if (index == tileCount_) return append(std::move(tile));
    // Above the count there is no tile to go before; at 0 or below the tile
    // would go before the first one, outside the list.
    if (index > tileCount_ || index <= 0)
        throw IndexOutOfRange("LinkedComposite::add: position " + std::to_string(index) + " of " +
                              std::to_string(tileCount_));
    Tile* target = head_.get();
    // With five tiles and index 2 this steps twice and stops at the third tile; the new one then
    // goes between the second and the third.
    for (int32_t i = 0; i < index && target; ++i) target = target->next().get();
    if (!target) shorterThanCount();
    insertBetween(target->prev(), *target, std::move(tile));
}

void LinkedComposite::insertBefore(Tile& at, Ref<Tile> tile) {
    checkTile(tile, "insertBefore");
    if (&at == head_.get()) throw InvalidArgument("LinkedComposite::insertBefore: nothing goes before the first tile");
    insertBetween(at.prev(), at, std::move(tile));
}

void LinkedComposite::addAfter(Tile& at, Ref<Tile> tile) {
    checkTile(tile, "addAfter");
    if (&at == tail_.get()) throw InvalidArgument("LinkedComposite::addAfter: nothing goes after the last tile");
    Tile* after = at.next().get();
    if (after) {
        insertBetween(&at, *after, std::move(tile));
    } else {
        Tile::link(at, *tile);
        ++tileCount_;
    }
}

void LinkedComposite::spliceAfter(Tile& at, Ref<Tile> first, Tile& last, int32_t n) {
    checkTile(first, "spliceAfter");
    if (&at == tail_.get() || !at.next())
        throw InvalidArgument("LinkedComposite::spliceAfter: nothing goes after the last tile");
    // The run's end takes hold of the follower before at lets go of it. With A linked to B and a
    // run x, y, the result is A, x, y, B and the count grows by 2. n is not compared with the run:
    // too large a number can make a later walk raise, too small a one makes it stop early.
    Tile::link(last, *at.next());
    Tile::link(at, *first);
    tileCount_ += n;
}

void LinkedComposite::moveRun(Tile& first, Tile& last, int32_t n, LinkedComposite& to, Tile& at) {
    if (&first == head_.get() || &last == tail_.get() || !first.prev() || !last.next())
        throw InvalidArgument("LinkedComposite::moveRun: the end tiles stay in the list");
    if (&at == to.tail_.get() || !at.next())
        throw InvalidArgument("LinkedComposite::moveRun: nothing goes after the last tile");
    // Each link below lets go of a tile the next one takes up again.
    const Ref<Tile> run(&first);
    const Ref<Tile> after = last.next();
    const Ref<Tile> atNext = at.next();
    // Closes the gap while first still knows its old neighbour; the links after it overwrite that.
    // Moving a, b out of H, a, b, c, T to a place between P and Q leaves H, c, T and gives P, a,
    // b, Q, so the counts change by 2 each way.
    Tile::link(*first.prev(), *after);
    Tile::link(last, *atNext);
    Tile::link(at, first);
    tileCount_ -= n;
    to.tileCount_ += n;
}

void LinkedComposite::insertBetween(Tile* prev, Tile& next, Ref<Tile> tile) {
    // The new tile holds next before prev's link to it is replaced. The caller has read prev
    // beforehand, since this link changes what comes before next.
    Tile::link(*tile, next);
    if (prev) Tile::link(*prev, *tile);
    ++tileCount_;
}

void LinkedComposite::forEach(zarto::sys::util::FunctionRef<void(Node&)> f) const {
    // The same steps as LinkedIterator: move on before the tile is handed out.
    Ref<Tile> current = head_;
    for (int32_t i = 0; i < tileCount_; ++i) {
        if (!current) shorterThanCount();
        Ref<Tile> tile = std::move(current);
        current = tile->next();
        f(*tile);
    }
}

void LinkedComposite::forEachUnheld(zarto::sys::util::FunctionRef<void(Node&)> f) const {
    // Raw pointers spare the reference counting for each tile, so f must not unlink tiles.
    Tile* current = head_.get();
    for (int32_t i = 0; i < tileCount_; ++i) {
        if (current == nullptr) shorterThanCount();
        Tile* tile = current;
        current = tile->next().get();
#ifndef NDEBUG
        const Ref<Tile> held(tile);
        const Ref<Tile> after(current);
        f(*tile);
        // Holding the follower keeps its address from being reused, so an equal pointer here means
        // the same tile.
        if (tile->next().get() != current) throw ConcurrentModification("tiles unlinked during a walk");
#else
        f(*tile);
#endif
    }
}

Ref<Node> LinkedComposite::get(int32_t index) const {
    if (index < 0 || index >= tileCount_)
        throw IndexOutOfRange("LinkedComposite::get: position " + std::to_string(index) + " of " +
                              std::to_string(tileCount_));
    Tile* tile = head_.get();
    for (int32_t i = 0; i < index && tile; ++i) tile = tile->next().get();
    if (!tile) shorterThanCount();
    return Ref<Node>(tile);
}

int32_t LinkedComposite::indexOf(const Node* child) const {
    const auto* tile = dynamic_cast<const Tile*>(child);
    if (child && !tile) throw TypeError("LinkedComposite::indexOf: the child is not a tile");
    return indexOf(tile);
}

// A null tile matches nothing and also answers the count, so callers compare the result with
// count() and not with -1.
int32_t LinkedComposite::indexOf(const Tile* tile) const {
    const Tile* at = head_.get();
    for (int32_t i = 0; i < tileCount_ && at; ++i, at = at->next().get())
        if (at == tile) return i;
    return tileCount_;
}

std::unique_ptr<ChildIterator> LinkedComposite::iter() const { return std::make_unique<LinkedIterator>(*this); }

// The order stays as it was and index is not looked at; a null child passes without an error,
// unlike in add and remove.
void LinkedComposite::moveTo(int32_t index, Ref<Node> child) {
    if (child && !dynamic_cast<Tile*>(child.get())) throw TypeError("LinkedComposite::moveTo: the child is not a tile");
}

void LinkedComposite::remove(const Node* child) {
    Tile& tile = asTile(child, "remove");
    if (&tile == head_.get() || &tile == tail_.get())
        throw InvalidArgument("LinkedComposite::remove: the end tiles stay in the list");
    // With the ends refused above, head_ and tail_ need no update. The tile may end here if
    // nothing else holds it, so it is not used afterwards.
    tile.unlink();
    --tileCount_;
}

void LinkedComposite::removeAll() {
    // A list may be joined to tiles of another (the line chain of a cell
    // chain): they let go of its ends, so nothing outside keeps the dropped
    // tiles alive or points back at a tile that is gone.
    if (head_ && head_->prev()) {
        Tile& before = *head_->prev();
        // The neighbour's link is cleared just when it still leads here; if it already leads to
        // another tile, it is left alone.
        if (before.next() == head_) before.next(nullptr);
        head_->prev(nullptr);
    }
    if (tail_ && tail_->next()) {
        // Held because clearing the link from tail_ may drop the last reference to it.
        const Ref<Tile> after = tail_->next();
        if (after->prev() == tail_.get()) after->prev(nullptr);
        tail_->next(nullptr);
    }
    // Links between the dropped tiles stay as they are, so a tile held elsewhere can still lead to
    // its old followers.
    head_ = nullptr;
    tail_ = nullptr;
    tileCount_ = 0;
}

// The clone starts empty, and setCloneValues adds no tiles to it.
Ref<CoreComponent> LinkedComposite::newClone() const { return makeRef<LinkedComposite>(); }

void LinkedComposite::setCloneValues(const CoreComponent& source) {
    if (!dynamic_cast<const LinkedComposite*>(&source))
        throw TypeError("LinkedComposite::setCloneValues: the source is not a linked list");
}

}  // namespace zarto::doc::core

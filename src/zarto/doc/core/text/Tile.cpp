#include "zarto/doc/core/text/Tile.h"

#include <typeinfo>

#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/tree/PartBoxes.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/SameBits.h"

namespace zarto::doc::core {

void Tile::makeBoundaryOnDemand() const {
    installFreshBoundary(
        makeRef<RectBoundary>(DrawnOid{boundaryOid_}, DrawnOid{rectOid_}, const_cast<Tile*>(this), x_, y_, x2_, y2_));
}

void Tile::copyUnmadeBoundary(const Block& source) {
    const auto* src = dynamic_cast<const Tile*>(&source);
    if (!src) throw zarto::sys::util::TypeError("Tile::copyUnmadeBoundary");
    if (boundaryIfMade()) {
        boundary(cloneOf(src->boundary()));
        return;
    }
    // The ids a copy of the source's boundary would have drawn: its own, its
    // rectangle's, and the one the copy of the source's rectangle draws.
    drawBoundaryIds();
    drawOid();
    x_ = src->x_;
    y_ = src->y_;
    x2_ = src->x2_;
    y2_ = src->y2_;
}

void Tile::postSerializeUnmadeBoundary() {
    boundaryOid_ = static_cast<int32_t>(static_cast<uint32_t>(boundaryOid_) + 100000000u);
}

Tile::~Tile() {
    // A stretch of tokens may have ended at this one. Its line, if it has one
    // still, is going too or let go of it through a link (which counted).
    countAnyEdit();
    Ref<Tile> rest = std::move(next_);
    if (rest && rest->prev_ == this) rest->prev_ = nullptr;
    // Detach each tile that nothing else holds from its successor before it
    // goes, so its own destructor has no chain left to free.
    while (rest && rest->refCount() == 1) {
        Ref<Tile> after = std::move(rest->next_);
        if (after && after->prev_ == rest.get()) after->prev_ = nullptr;
        rest = std::move(after);
    }
}

void Tile::countEdit() noexcept {
    countAnyEdit();
    if (chainKind_ == ChainKind::notToken || !parent()) return;
    if (AbsLine* line = parent()->asTextLine()) line->countTokenEdit();
}

void Tile::countEditBy(AbsLine& line) noexcept {
    if (parent() != &line) return countEdit();
    countAnyEdit();
    if (chainKind_ != ChainKind::notToken) line.countTokenEdit();
}

void Tile::link(Tile& a, Tile& b) {
    a.next(Ref<Tile>(&b));
    b.prev(&a);
}

void Tile::unlink() {
    if (!prev_ || !next_) throw zarto::sys::util::InvalidArgument("Tile::unlink: the tile needs both neighbours");
    // The previous tile lets go of this one below; keep it alive to the end.
    Ref<Tile> self(this);
    Ref<Tile> after = next_;
    link(*prev_, *after);
    prev(nullptr);
    next(nullptr);
}

void Tile::cacheSelf() {
    const double x = xDyna();
    const double y = yDyna();
    const double x2 = x2Dyna();
    const double y2 = y2Dyna();
    cacheEdges(x, y, x2, y2);
}

void Tile::cacheEdges(double x, double y, double x2, double y2) {
    // The plain stored kind only: the cache always was one.
    if (Boundary* b = boundaryIfMade()) {
        if (b->refCount() == 1 && b->parent() == this && typeid(*b) == typeid(RectBoundary) &&
            static_cast<RectBoundary*>(b)->storeEdges(x, y, x2, y2))
            return;
        boundary(Ref<Boundary>());
        drawBoundaryIds();
    } else {
        // A reflow stores most pad and line edges as they were: unchanged,
        // nothing a kept box was made from moved. Compared bit for bit, so
        // that a stored -0 gives way to a fresh 0.
        using sys::util::sameBits;
        if (sameBits(x_, x) && sameBits(y_, y) && sameBits(x2_, x2) && sameBits(y2_, y2)) return;
        PartBoxes::changedEdges(this);
    }
    x_ = x;
    y_ = y;
    x2_ = x2;
    y2_ = y2;
}

void Tile::cachePropagate() {
    cacheSelf();
    DocComposite::cachePropagate();
}

void Tile::cachePropagateAt(double x, double y, double x2, double y2) {
    cacheEdges(x, y, x2, y2);
    // A line's walk places every word and space this way, and they hold no
    // list of children.
    if (hasChildList()) DocComposite::cachePropagate();
}

Ref<RectDouble> Tile::rect() const { return makeRef<RectDouble>(edgeRect()); }

void Tile::printPost(sys::util::TabbedStream& s) const {
    if (prev_) {
        s.write("[");
        s.write(prev_->oid());
        s.write(" <-");
    } else {
        s.write("[NULL <- ");
    }
    s.write("[* ");
    s.write(oid());
    s.write(" *]");
    if (next_) {
        s.write("-> ");
        s.write(next_->oid());
        s.write("]");
    } else {
        s.write("-> NULL");
    }
}

}  // namespace zarto::doc::core

#include "zarto/doc/core/text/Tile.h"

#include <typeinfo>

#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

void* Tile::operator new(std::size_t n) { return sys::util::CompanionBlock::allocate(n, {sizeof(RectBoundary)}); }
void Tile::operator delete(void* p) noexcept { sys::util::CompanionBlock::deallocate(p); }

Tile::Tile() { installFreshBoundary(makeRefIn<RectBoundary>(this, this, 0.0, 0.0, 0.0, 0.0)); }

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
    Boundary* b = boundaryRef().get();
    if (b && b->refCount() == 1 && b->parent() == this && typeid(*b) == typeid(RectBoundary) &&
        static_cast<RectBoundary*>(b)->storeEdges(x, y, x2, y2))
        return;
    boundary(makeRef<RectBoundary>(this, x, y, x2, y2));
}

void Tile::cachePropagate() {
    cacheSelf();
    DocComposite::cachePropagate();
}

void Tile::cachePropagateAt(double x, double y, double x2, double y2) {
    cacheEdges(x, y, x2, y2);
    DocComposite::cachePropagate();
}

Ref<RectDouble> Tile::rect() const {
    const Boundary& b = boundary();
    return makeRef<RectDouble>(b.x(), b.y(), b.x2(), b.y2());
}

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

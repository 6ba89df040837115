#include "zarto/doc/core/text/Tile.h"

#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

Tile::~Tile() {
    Ref<Tile> rest = std::move(next_);
    if (rest && rest->previous_ == this) rest->previous_ = nullptr;
    // Detach each tile that nothing else holds from its successor before it
    // goes, so its own destructor has no chain left to free.
    while (rest && rest->refCount() == 1) {
        Ref<Tile> after = std::move(rest->next_);
        if (after && after->previous_ == rest.get()) after->previous_ = nullptr;
        rest = std::move(after);
    }
}

void Tile::link(Tile& a, Tile& b) {
    a.setNext(Ref<Tile>(&b));
    b.setPrevious(&a);
}

void Tile::unlink() {
    if (!previous_ || !next_) throw zarto::sys::util::InvalidArgument("Tile::unlink: the tile needs both neighbours");
    // The previous tile lets go of this one below; keep it alive to the end.
    Ref<Tile> self(this);
    Ref<Tile> after = next_;
    link(*previous_, *after);
    setPrevious(nullptr);
    setNext(nullptr);
}

}  // namespace zarto::doc::core

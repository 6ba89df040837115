#include "zarto/doc/core/tree/CompPart.h"

#include <algorithm>
#include <typeinfo>

#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

void* CompPart::operator new(std::size_t n) {
    return sys::util::CompanionBlock::allocate(n, {sizeof(ManyComposite), ManyComposite::entriesRoom()});
}
void CompPart::operator delete(void* p) noexcept { sys::util::CompanionBlock::deallocate(p); }

CompPart::CompPart() { setChildren(makeRefIn<ManyComposite>(this, this)); }

void CompPart::add(Ref<DocComposite> child) {
    Part* part = child ? child->asPart() : nullptr;
    if (!part) throw sys::util::TypeError("CompPart::add: not a part");
    CoreComposite& list = children();
    const int32_t n = list.count();
    // The list is kept sorted, so the stable sort after an append comes down
    // to inserting after the last part whose key is not above the new one.
    // Probes read the keys through plain pointers: a counted reference per
    // probe would cost two atomic operations each.
    const auto* many = typeid(list) == typeid(ManyComposite) ? static_cast<const ManyComposite*>(&list) : nullptr;
    auto keyAt = [&list, many](int32_t i) {
        Node* node = many ? many->peek(i) : list.get(i).get();
        return static_cast<const Part*>(node->asComposite())->zOrder();
    };
    // A new part goes on top: the count plus one while the keys are 1 to n,
    // above the highest where a paste or a deletion left gaps.
    if (part->zOrder() == -1) part->zOrder(std::max<int64_t>(n, n > 0 ? keyAt(n - 1) : 0) + 1);
    // A new part gets the next key and goes last: one probe of the last
    // entry finds that place without a search.
    int32_t lo = n > 0 && keyAt(n - 1) <= part->zOrder() ? n : 0;
    int32_t hi = n;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (keyAt(mid) <= part->zOrder())
            lo = mid + 1;
        else
            hi = mid;
    }
    list.add(lo, std::move(child));
    part->parent(this);
}

void CompPart::add(int32_t index, Ref<DocComposite> child) {
    if (child && !child->asPart()) throw sys::util::TypeError("CompPart::add: not a part");
    DocComposite::add(index, std::move(child));
}

void CompPart::bringToFront(Part& part) {
    Ref<DocComposite> keep(&part);
    DocComposite::remove(&part);
    // The part's new key is the count plus one: it lands last only once the
    // keys left have no gaps (deletions leave them).
    zReassign();
    part.zOrder(-1);
    add(keep);
    zReassign();
}

void CompPart::pushToBack(Part& part) {
    Ref<DocComposite> keep(&part);
    DocComposite::remove(&part);
    DocComposite::add(0, keep);
    zReassign();
}

void CompPart::zReassign() {
    int64_t key = 1;
    forEachChild([&key](DocComposite& c) {
        if (Part* p = c.asPart()) p->zOrder(key++);
    });
}

void CompPart::cachePropagate() {
    forEachChildUnheld([](DocComposite& c) {
        if (Cell* cell = c.asCell()) {
            // A continuation is covered by the first cell of its chain.
            if (!cell->hasIncomingChain()) cell->cachePropagate();
        } else {
            c.cachePropagate();
        }
    });
}

void CompPart::setMetricsPropagate() {
    forEachChildUnheld([](DocComposite& c) {
        if (Cell* cell = c.asCell()) {
            if (!cell->hasIncomingChain())
                if (DocComposite* canvas = cell->textCanvas()) canvas->DocComposite::setMetricsPropagate();
        } else {
            c.setMetricsPropagate();
        }
    });
}

void CompPart::setMetricsAndCachePropagate() {
    forEachChildUnheld([](DocComposite& c) {
        if (Cell* cell = c.asCell()) {
            if (cell->hasIncomingChain()) return;
            if (DocComposite* canvas = cell->textCanvas()) canvas->DocComposite::setMetricsPropagate();
            cell->cachePropagate();
        } else {
            c.setMetricsAndCachePropagate();
        }
    });
}

}  // namespace zarto::doc::core

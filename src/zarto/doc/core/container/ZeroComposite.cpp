#include "zarto/doc/core/container/ZeroComposite.h"

namespace zarto::doc::core {

Ref<ZeroComposite> ZeroComposite::shared() {
    // Kept by one reference that is never given back, so it outlives every owner.
    static ZeroComposite* const instance = makeRef<ZeroComposite>().detach();
    return Ref<ZeroComposite>(instance);
}

std::unique_ptr<ChildIterator> ZeroComposite::iter() const { return snapshotIter(nullptr); }

Ref<CoreComponent> ZeroComposite::newClone() const { return shared(); }

}  // namespace zarto::doc::core

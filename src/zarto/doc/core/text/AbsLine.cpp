#include "zarto/doc/core/text/AbsLine.h"

#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

// A line caches its laid-out rectangle, relative to its canvas.
AbsLine::AbsLine() {
    setChildren(makeRef<LinkedComposite>());
    boundary(makeRef<RectBoundary>(this, 0, 0, 0, 0));
}

void AbsLine::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const AbsLine*>(&source);
    if (!src) throw sys::util::TypeError("AbsLine::setCloneValues");
    Block::setCloneValues(source);
    src->forEachChild([this](DocComposite& token) {
        Ref<CoreComponent> copy = token.cloneZRT();
        if (auto* t = dynamic_cast<DocComposite*>(copy.get())) add(Ref<DocComposite>(t));
    });
}

}  // namespace zarto::doc::core

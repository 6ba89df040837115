#include "zarto/doc/core/AbsLine.h"

namespace zarto::doc::core {

// A line caches its laid-out rectangle, relative to its canvas.
AbsLine::AbsLine() {
    setChildren(makeRef<LinkedComposite>());
    boundary(makeRef<RectBoundary>(this, 0, 0, 0, 0));
}

}  // namespace zarto::doc::core

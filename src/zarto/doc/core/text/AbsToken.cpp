#include "zarto/doc/core/text/AbsToken.h"

namespace zarto::doc::core {

// A token caches its laid-out rectangle, relative to its line.
AbsToken::AbsToken() { boundary(makeRef<RectBoundary>(this, 0, 0, 0, 0)); }

}  // namespace zarto::doc::core

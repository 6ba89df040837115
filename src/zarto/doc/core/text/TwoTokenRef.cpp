#include "zarto/doc/core/text/TwoTokenRef.h"

#include "zarto/doc/core/text/VisibleToken.h"

namespace zarto::doc::core {

const TokenRef& TwoTokenRef::firstRef(const TokenRef& a, const TokenRef& b) {
    if (a.token() == b.token()) return a.offset() <= b.offset() ? a : b;
    if (!a.token() || !b.token()) return a.token() ? a : b;
    return a.token()->proceeds(*b.token()) ? a : b;
}

}  // namespace zarto::doc::core

/*
 * Creates the single instance on first use and hashes it by address, in keeping with its equality
 * by identity.
 */
#include "zarto/doc/core/style/NullStyle.h"

#include <cstdint>

namespace zarto::doc::core {

const Ref<const NullStyle>& NullStyle::instance() {
    static const Ref<const NullStyle> one(new NullStyle());
    return one;
}

int32_t NullStyle::hashCode() const {
    const auto p = reinterpret_cast<uintptr_t>(this);
    return static_cast<int32_t>(static_cast<uint32_t>(p ^ (p >> 32)));
}

}  // namespace zarto::doc::core

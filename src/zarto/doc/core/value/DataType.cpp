/*
 * Gives the defaults for a value without comparable content: a hash by address, matching equality
 * by identity, and evaluation to itself.
 */
#include "zarto/doc/core/value/DataType.h"

namespace zarto::doc::core {

int32_t DataType::hashCode() const {
    const auto p = reinterpret_cast<uintptr_t>(this);
    return static_cast<int32_t>(static_cast<uint32_t>(p ^ (p >> 32)));
}

Ref<DataType> DataType::eval() const { return Ref<DataType>(const_cast<DataType*>(this)); }

}  // namespace zarto::doc::core

/*
 * Builds the single undefined value on the first call and reuses it afterwards.
 */
#include "zarto/doc/core/value/Undefined.h"

namespace zarto::doc::core {

const Ref<Undefined>& Undefined::UNDEFINED() {
    static const Ref<Undefined> instance(new Undefined());
    return instance;
}

}  // namespace zarto::doc::core

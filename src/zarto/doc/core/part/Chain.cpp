/*
 * Fills a cloned chain link from its source, so that the copy names cloned cells rather than the
 * originals.
 */
#include "zarto/doc/core/part/Chain.h"

#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

void Chain::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const Chain*>(&source);
    if (!src) throw sys::util::TypeError("Chain::setCloneValues");
    // An identifier the source lacks becomes "nullClone", so both are set after cloning.
    fromId = src->fromId.value_or("null") + "Clone";
    toId = src->toId.value_or("null") + "Clone";
}

}  // namespace zarto::doc::core

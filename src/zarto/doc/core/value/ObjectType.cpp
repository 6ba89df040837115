/*
 * Compares and copies colour values, where an absent colour counts as a content of its own.
 */
#include "zarto/doc/core/value/ObjectType.h"

#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

bool ObjectType::equals(const DataType& other) const {
    if (typeid(other) != typeid(ObjectType)) return false;
    const auto& c = static_cast<const ObjectType&>(other).color_;
    // Two absent colours are equal; one absent and one present are not, and argb is not read.
    if (!c || !color_) return !c && !color_;
    return c->argb() == color_->argb();
}

void ObjectType::setCloneValues(const CoreComponent& source) {
    auto* o = dynamic_cast<const ObjectType*>(&source);
    if (!o) throw zarto::sys::util::TypeError("ObjectType::setCloneValues");
    color_ = o->color_;
}

}  // namespace zarto::doc::core

#include "zarto/doc/core/style/StyleValuesSet.h"

#include "zarto/doc/core/value/Text.h"

namespace zarto::doc::core {

bool StyleValuesSet::isMixed() const {
    if (values_.size() >= 2) return true;
    if (values_.empty()) return false;
    auto* t = dynamic_cast<const Text*>(values_.begin()->get());
    return t && typeid(*t) == typeid(Text) && t->text().value_or("") == "Mixed";
}

Ref<DataType> StyleValuesSet::singleValue() const {
    if (values_.empty() || isMixed()) return makeRef<Text>("Mixed");
    return *values_.begin();
}

}  // namespace zarto::doc::core

#include "zarto/doc/core/style/StyleValuesSet.h"

#include "zarto/doc/core/value/Text.h"
#include "zarto/sys/util/ExactType.h"

namespace zarto::doc::core {

void StyleValuesSet::add(const Ref<DataType>& value) {
    if (!value) return;
    if (!one_) {
        one_ = value;
        return;
    }
    if (many_.empty()) {
        if (one_.get() == value.get() || one_->equals(*value)) return;
        many_.insert(one_);
    }
    many_.insert(value);
}

void StyleValuesSet::addAll(const StyleValuesSet& other) {
    if (other.many_.empty()) {
        add(other.one_);
        return;
    }
    for (const auto& v : other.many_) add(v);
}

std::vector<Ref<DataType>> StyleValuesSet::values() const {
    if (!many_.empty()) return {many_.begin(), many_.end()};
    if (one_) return {one_};
    return {};
}

bool StyleValuesSet::isMixed() const {
    if (size() >= 2) return true;
    if (!one_) return false;
    // Only a plain text, no kind derived from it: the exact type says it
    // without a cast (asked of every control's answer on every refresh).
    if (!sys::util::isExactly<Text>(*one_)) return false;
    const std::optional<std::string>& t = static_cast<const Text&>(*one_).text();
    return t && *t == "Mixed";
}

Ref<DataType> StyleValuesSet::singleValue() const {
    if (!one_ || isMixed()) return makeRef<Text>("Mixed");
    return one_;
}

}  // namespace zarto::doc::core

#pragma once
// One style property gathered over a selection: a single value or "Mixed".
#include <unordered_set>

#include "zarto/doc/core/object/ZrtObj.h"
#include "zarto/doc/core/value/DataType.h"

namespace zarto::doc::core {

class StyleValuesSet : public ZrtObj {
public:
    StyleValuesSet() = default;
    explicit StyleValuesSet(Ref<DataType> value) { add(std::move(value)); }

    void add(Ref<DataType> value) {
        if (value) values_.insert(std::move(value));
    }
    void addAll(const StyleValuesSet& other) {
        for (const auto& v : other.values_) values_.insert(v);
    }
    // Two or more members, or the one member is the text "Mixed".
    bool isMixed() const;
    // The one member, else a new text "Mixed".
    Ref<DataType> singleValue() const;

    size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    const std::unordered_set<Ref<DataType>, DataTypeHash, DataTypeEq>& values() const { return values_; }

private:
    std::unordered_set<Ref<DataType>, DataTypeHash, DataTypeEq> values_;
};

}  // namespace zarto::doc::core

#pragma once
// One style property gathered over a selection: a single value or "Mixed".
#include <unordered_set>
#include <vector>

#include "zarto/doc/core/object/ZrtObj.h"
#include "zarto/doc/core/value/DataType.h"

namespace zarto::doc::core {

class StyleValuesSet : public ZrtObj {
public:
    StyleValuesSet() = default;
    explicit StyleValuesSet(Ref<DataType> value) : one_(std::move(value)) {}

    // A member already in takes no reference: a selection adds one per element.
    void add(const Ref<DataType>& value);
    void addAll(const StyleValuesSet& other);
    // Two or more members, or the one member is the text "Mixed".
    bool isMixed() const;
    // The one member, else a new text "Mixed".
    Ref<DataType> singleValue() const;

    size_t size() const { return many_.empty() ? (one_ ? 1 : 0) : many_.size(); }
    bool empty() const { return !one_; }
    // The members, in no particular order.
    std::vector<Ref<DataType>> values() const;

private:
    // A selection gathers one set per element, nearly always of one value:
    // that value lives in one_ and the hash set is only built once a second,
    // different value joins (it then holds every member, one_ included).
    Ref<DataType> one_;
    std::unordered_set<Ref<DataType>, DataTypeHash, DataTypeEq> many_;
};

}  // namespace zarto::doc::core

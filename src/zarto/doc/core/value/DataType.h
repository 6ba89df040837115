#pragma once
// The abstract value of the formula language. Every value answers every view
// (truth, undefinedness, number, three texts, evaluation); a view that does
// not fit a kind gives a fixed default and never fails. Plain values
// evaluate to themselves; equality and hash are by kind and content (values
// of different kinds are never equal), which the style value sets rely on.
#include <cstdint>
#include <string>

#include "zarto/doc/core/tree/Value.h"

namespace zarto::doc::core {

class DataType : public Value {
public:
    using Value::Value;

    virtual bool equals(const DataType& other) const { return this == &other; }
    virtual int32_t hashCode() const;
    // The truth view (`bool` is a keyword): true only for a true `Bool`.
    virtual bool bool_() const { return false; }
    virtual bool isUndefined() const { return false; }
    virtual double number() const { return -999.0; }
    virtual std::string string() const = 0;
    virtual std::string rawString() const { return string(); }
    virtual std::string stringUnformated() const { return string(); }
    Ref<DataType> eval() const override;
};

// Hash and equality adaptors for hash sets of values.
struct DataTypeHash {
    size_t operator()(const Ref<DataType>& v) const {
        return static_cast<size_t>(static_cast<uint32_t>(v->hashCode()));
    }
};
struct DataTypeEq {
    bool operator()(const Ref<DataType>& a, const Ref<DataType>& b) const { return a->equals(*b); }
};

}  // namespace zarto::doc::core

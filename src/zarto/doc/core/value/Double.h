#pragma once
#include "zarto/doc/core/value/DataType.h"

namespace zarto::doc::core {

// A number value.
class Double : public DataType {
public:
    explicit Double(double v = 0.0) : value_(v) {}
    double value() const { return value_; }

    bool equals(const DataType& other) const override;
    int32_t hashCode() const override;
    double number() const override { return value_; }
    // Comparisons in double arithmetic (false whenever a NaN takes part): a
    // new `Bool`, or the undefined value when the other number is missing.
    Ref<DataType> greaterThan(const Double* other) const;
    Ref<DataType> lessThan(const Double* other) const;
    Ref<DataType> lessThanOrEqual(const Double* other) const;
    // "%.2f" form.
    std::string string() const override;
    // The shortest text that reads back as the same number.
    std::string stringUnformated() const override;
    std::string toString() const override { return "Double: " + string(); }
    using DataType::toString;
    std::string_view shortName() const override { return "Double"; }
    void printMid(sys::util::TabbedStream& s) const override;
    Ref<CoreComponent> newClone() const override { return makeRef<Double>(); }
    void setCloneValues(const CoreComponent& source) override;

private:
    double value_;
};

}  // namespace zarto::doc::core

/*
 * Holds an optional colour as a value of the formula language, so it can stand in hash sets beside
 * numbers and texts. Equality and hash both use the packed colour, so equal values hash alike; the
 * text view is empty without a colour.
 */
#pragma once
#include <optional>

#include "zarto/doc/core/value/DataType.h"
#include "zarto/doc/supp/ZrtColor.h"

namespace zarto::doc::core {

// A colour value; the colour may be absent.
class ObjectType : public DataType {
public:
    ObjectType() = default;
    explicit ObjectType(std::optional<supp::ZrtColor> color) : color_(color) {}

    const std::optional<supp::ZrtColor>& color() const { return color_; }

    bool equals(const DataType& other) const override;
    // The packed ARGB value, 777 when absent.
    int32_t hashCode() const override { return color_ ? color_->argb() : 777; }
    std::string string() const override { return color_ ? color_->toString() : ""; }
    Ref<CoreComponent> newClone() const override { return makeRef<ObjectType>(); }
    void setCloneValues(const CoreComponent& source) override;

private:
    std::optional<supp::ZrtColor> color_;
};

}  // namespace zarto::doc::core

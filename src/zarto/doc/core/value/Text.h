/*
 * Holds an optional text as a value of the formula language. The text views turn an absent text
 * into an empty one, so a caller that must tell them apart asks text().
 */
#pragma once
#include <optional>

#include "zarto/doc/core/value/DataType.h"

namespace zarto::doc::core {

// A text value; the text may be absent.
class Text : public DataType {
public:
    Text() = default;
    explicit Text(std::optional<std::string> text) : text_(std::move(text)) {}
    // The pointer must not be null, since a std::string is built from it; an absent text comes
    // from the other constructors.
    explicit Text(const char* text) : text_(std::string(text)) {}

    const std::optional<std::string>& text() const { return text_; }

    bool equals(const DataType& other) const override;
    // The text hash, 777 when absent.
    int32_t hashCode() const override;
    std::string string() const override { return text_.value_or(""); }
    std::string toString() const override { return "Text: " + string(); }
    using DataType::toString;
    Ref<CoreComponent> newClone() const override { return makeRef<Text>(); }
    void setCloneValues(const CoreComponent& source) override;

private:
    std::optional<std::string> text_;
};

}  // namespace zarto::doc::core

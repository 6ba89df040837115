#pragma once
// A formula held as a value: its source text is kept, and every view
// evaluates it anew with the current values of the names it uses; only the
// parsed tree, which depends on the text alone, is kept between evaluations.
// Its tree parent is the holder that owns it.
#include <memory>
#include <optional>
#include <string>

#include "zarto/Forward.h"
#include "zarto/doc/core/value/DataType.h"

namespace zarto::doc::core {

class Expression : public DataType {
public:
    Expression() = default;
    explicit Expression(std::optional<std::string> text, Node* holder = nullptr) : text_(std::move(text)) {
        if (holder) parent(holder);
    }

    const std::optional<std::string>& text() const { return text_; }

    bool isExpression() const override { return true; }
    // The formula's value in the package of the holder's book; an empty text
    // outside a book (a copy on its way through the clipboard). A formula
    // failure (exp::FormulaError) reaches the caller.
    Ref<DataType> eval() const override;
    bool bool_() const override { return eval()->bool_(); }
    bool isUndefined() const override { return eval()->isUndefined(); }
    double number() const override { return eval()->number(); }
    std::string string() const override { return eval()->string(); }
    std::string stringUnformated() const override { return eval()->stringUnformated(); }
    // The source text itself, never evaluated.
    std::string rawString() const override { return text_.value_or(""); }

    // Same source text (or both none); never equal to another kind.
    bool equals(const DataType& other) const override;
    // The text hash of the source, 777 without one.
    int32_t hashCode() const override;
    // Source texts compared by 16-bit character codes, then by length.
    int32_t compareTo(const CoreComponent& other) const override;

    std::string_view shortName() const override { return "Exp"; }
    void printMid(sys::util::TabbedStream& s) const override;
    std::string toString() const override { return "Expression: " + text_.value_or("null"); }
    using DataType::toString;
    Ref<CoreComponent> newClone() const override { return makeRef<Expression>(); }
    void setCloneValues(const CoreComponent& source) override;

    // The parsed source text (or its failure), parsed on first use.
    const std::shared_ptr<const exp::ParsedFormula>& parsed() const;
    // Takes a parse of the same source text made before, in place of its own.
    void shareParsed(std::shared_ptr<const exp::ParsedFormula> parsed) { parsed_ = std::move(parsed); }

private:
    std::optional<std::string> text_;
    mutable std::shared_ptr<const exp::ParsedFormula> parsed_;
};

}  // namespace zarto::doc::core

#pragma once
// Cuts a formula into units from left to right, one unit per call.
#include <cstdint>
#include <memory>
#include <string>

#include "zarto/doc/core/object/ZrtObj.h"
#include "zarto/doc/exp/AbsUnit.h"

namespace zarto::doc::exp {

class Scanner : public core::ZrtObj {
public:
    explicit Scanner(std::u16string text) : text_(std::move(text)) {}

    const std::u16string& text() const { return text_; }
    int32_t position() const { return position_; }

    // The code unit at the position, -1 at the end; never moves.
    int32_t nextChar() const;
    // Moves over spaces; whether a unit follows them.
    bool skipSpaces();
    // The next unit; at the end an end marker, again on every further call.
    // A number run that is no number fails (FormulaError, NumberFormat).
    std::unique_ptr<AbsUnit> nextToken();
    // At the first character of a name: the identifier or the undefined literal.
    std::unique_ptr<AbsUnit> readIdentifier();
    // At the first digit of a number: the number unit.
    std::unique_ptr<AbsUnit> readNumber();

private:
    std::u16string text_;
    int32_t position_ = 0;
};

}  // namespace zarto::doc::exp

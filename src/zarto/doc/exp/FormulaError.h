#pragma once
// The one failure of the formula language: a formula that cannot be scanned,
// folded or evaluated. Callers decide what a failure means for them (a cell
// logs it and shows -1; a reference from another formula fails that one too).
#include <stdexcept>
#include <string>

namespace zarto::doc::exp {

class FormulaError : public std::runtime_error {
public:
    enum class Kind {
        NumberFormat,  // a number run that is no number ("12abc", "1e", "0x10")
        Malformed,     // an operator without its operands, a formula that is no expression
        Evaluation,    // an operand of the wrong kind, an unclosed group, an operator that never folded
        TooDeep,       // nesting beyond what the language evaluates
        Circular,      // a formula that reaches its own holder again through names
    };

    FormulaError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const noexcept { return kind_; }

private:
    Kind kind_;
};

}  // namespace zarto::doc::exp

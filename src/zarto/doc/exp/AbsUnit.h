#pragma once
// What the scanner hands out and the parser strings into its unit list: an
// operand, an operator or a plain symbol. Units are owned by the parsed
// formula they belong to; the list links are plain pointers into it.
#include <string>

#include "zarto/doc/core/object/ZrtObj.h"

namespace zarto::doc::exp {

class AbsUnit : public core::ZrtObj {
public:
    AbsUnit() = default;
    AbsUnit(const AbsUnit&) = delete;
    AbsUnit& operator=(const AbsUnit&) = delete;

    // The neighbours in the unit list; a unit folded below an operator is out
    // of the list and its links no longer mean anything.
    AbsUnit* prev() const { return prev_; }
    void prev(AbsUnit* u) { prev_ = u; }
    AbsUnit* next() const { return next_; }
    void next(AbsUnit* u) { next_ = u; }

    // Expression units (operators and operands) may fold; plain symbols never.
    virtual bool isOperator() const { return false; }
    // The operands: identifier, number, undefined literal.
    virtual bool isZeroy() const { return false; }

    // Only the printed form, without the label the root class prints.
    void printLine(sys::util::TabbedStream& s) const override { s.write(printedForm()); }
    virtual std::string printedForm() const = 0;

private:
    AbsUnit* prev_ = nullptr;
    AbsUnit* next_ = nullptr;
};

}  // namespace zarto::doc::exp

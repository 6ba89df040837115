#include "zarto/doc/exp/AbsExpression.h"

#include "zarto/doc/core/value/DataType.h"
#include "zarto/doc/exp/FormulaError.h"

namespace zarto::doc::exp {

namespace {
// Evaluations in progress on this thread (formulas are evaluated on the UI
// thread; the count is per thread so that no other thread can disturb it).
thread_local int evalDepth = 0;

struct DepthGuard {
    DepthGuard() { ++evalDepth; }
    ~DepthGuard() { --evalDepth; }
};
}  // namespace

core::Ref<core::DataType> AbsExpression::evaluate(const Parser& parser) const {
    if (evalDepth >= MAX_EVAL_DEPTH) throw FormulaError(FormulaError::Kind::TooDeep, "formula nested too deeply");
    DepthGuard guard;
    return eval(parser);
}

void AbsExpression::markConverted(int32_t height) {
    if (height > MAX_HEIGHT) throw FormulaError(FormulaError::Kind::TooDeep, "formula nested too deeply");
    converted_ = true;
    height_ = height;
}

void AbsExpression::requireFolded() const {
    if (!converted_)
        throw FormulaError(FormulaError::Kind::Evaluation, "operator \"" + printedForm() + "\" without operands");
}

}  // namespace zarto::doc::exp

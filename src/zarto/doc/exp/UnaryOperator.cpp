#include "zarto/doc/exp/UnaryOperator.h"

#include "zarto/doc/core/value/Bool.h"
#include "zarto/doc/core/value/Double.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/doc/exp/BinaryOperator.h"
#include "zarto/doc/exp/FormulaError.h"
#include "zarto/doc/exp/Parser.h"
#include "zarto/doc/exp/PlainSymbol.h"

namespace zarto::doc::exp {

using core::DataType;
using core::Ref;

namespace {
[[noreturn]] void missing(const AbsUnit& op) {
    throw FormulaError(FormulaError::Kind::Malformed, "operator \"" + op.printedForm() + "\" without an operand");
}

[[noreturn]] void wrongKind(const AbsUnit& op, const DataType& v) {
    throw FormulaError(FormulaError::Kind::Evaluation,
                       "operator \"" + op.printedForm() + "\" cannot take " + std::string(v.shortName()));
}

// The unit to the left of a sign makes it binary when it is an operand or a
// group that the first level has already folded.
bool endsAnOperand(AbsUnit* u) {
    AbsExpression* e = asExpression(u);
    return e && (e->isZeroy() || (e->converted() && !dynamic_cast<LParenOperator*>(e)));
}

// A sign after an operand gives way to the binary operator of level 5, which
// takes its place in the list and folds in that level's pass.
template <class Binary>
bool signAsBinary(AbsUnit& sign, Parser& parser) {
    if (!endsAnOperand(parser.leftOf(&sign))) return false;
    if (!asExpression(parser.rightOf(&sign))) missing(sign);
    Binary* binary = parser.make<Binary>();
    AbsUnit* before = sign.prev();
    AbsUnit* after = sign.next();
    before->next(binary);
    binary->prev(before);
    binary->next(after);
    after->prev(binary);
    parser.placed(binary);
    return true;
}
}  // namespace

bool UnaryOperator::convertToExp(Parser& parser) {
    if (converted()) return false;
    AbsExpression* right = asExpression(parser.rightOf(this));
    if (!right) missing(*this);
    AbsUnit* after = right->next();
    next(after);
    if (after) after->prev(this);
    operand_ = right;
    markConverted(right->height() + 1);
    return true;
}

bool UnaryOperator::dependsOn(const Parser& parser, const std::string& name) const {
    requireFolded();
    return operand_->dependsOn(parser, name);
}

void UnaryOperator::collectNames(std::vector<std::string>& names) const {
    requireFolded();
    operand_->collectNames(names);
}

void UnaryOperator::printChildren(sys::util::TabbedStream& s) const {
    if (!operand_) return;
    ++s.level;
    operand_->print(s);
    --s.level;
}

Ref<DataType> UnaryOperator::numberOperand(const Parser& parser, double& value) const {
    requireFolded();
    Ref<DataType> v = operand_->evaluate(parser);
    if (v->isUndefined()) return core::Undefined::UNDEFINED();
    auto* d = dynamic_cast<const core::Double*>(v.get());
    if (!d) wrongKind(*this, *v);
    value = d->value();
    return v;
}

Ref<DataType> NotOperator::eval(const Parser& parser) const {
    requireFolded();
    Ref<DataType> v = operand()->evaluate(parser);
    if (v->isUndefined()) return core::Undefined::UNDEFINED();
    if (!dynamic_cast<const core::Bool*>(v.get())) wrongKind(*this, *v);
    return v->bool_() ? core::Bool::FALSE() : core::Bool::TRUE();
}

bool UPlusOperator::convertToExp(Parser& parser) {
    if (converted()) return false;
    return signAsBinary<PlusOperator>(*this, parser) || UnaryOperator::convertToExp(parser);
}

Ref<DataType> UPlusOperator::eval(const Parser& parser) const {
    double value = 0;
    return numberOperand(parser, value);  // the operand's number itself
}

bool UMinusOperator::convertToExp(Parser& parser) {
    if (converted()) return false;
    return signAsBinary<MinusOperator>(*this, parser) || UnaryOperator::convertToExp(parser);
}

Ref<DataType> UMinusOperator::eval(const Parser& parser) const {
    double value = 0;
    Ref<DataType> v = numberOperand(parser, value);
    if (v->isUndefined()) return v;
    return core::makeRef<core::Double>(value * -1.0);
}

bool LParenOperator::convertToExp(Parser& parser) {
    if (converted()) return false;
    parser.enterGroup();
    // Walk right to the first ")"; an inner "(" on the way folds first.
    AbsUnit* end = parser.rangeTail();
    AbsUnit* u = next();
    while (u && u != end && !dynamic_cast<RParenSymbol*>(u)) {
        auto* inner = dynamic_cast<LParenOperator*>(u);
        if (inner && !inner->converted()) {
            if (inner->convertToExp(parser)) parser.countFolded(inner->level());
            AbsUnit* at = parser.takePlaced();
            // An inner group without ")" leaves none for this one either.
            u = at ? at->next() : end;
        } else {
            u = u->next();
        }
    }
    parser.leaveGroup();
    if (!u || u == end) {
        // Unclosed: the "(" stays; the units after it fold as if it were not there.
        markConverted(height());
        return true;
    }
    AbsUnit* close = u;
    AbsUnit* before = prev();
    AbsUnit* after = close->next();
    prev(nullptr);
    close->next(nullptr);
    parser.convertToExpTree(this, close);
    // The unit now right after "(" takes the place of the whole group; for
    // "()" that is the ")" itself.
    AbsUnit* content = next();
    before->next(content);
    content->prev(before);
    content->next(after);
    if (after) after->prev(content);
    markConverted(height());
    parser.placed(content);
    return true;
}

Ref<DataType> LParenOperator::eval(const Parser& parser) const {
    throw FormulaError(FormulaError::Kind::Evaluation, "a group without \")\"");
}

}  // namespace zarto::doc::exp

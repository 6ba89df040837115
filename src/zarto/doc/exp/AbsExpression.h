#pragma once
// The nodes of a folded formula: operands and operators. The parser folds
// them by their precedence level; evaluation walks the tree from the root
// and never changes it, so one tree serves any number of evaluations.
#include <cstdint>
#include <string>
#include <vector>

#include "zarto/Forward.h"
#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/exp/AbsUnit.h"

namespace zarto::doc::exp {

class AbsExpression : public AbsUnit {
public:
    // Deepest nesting of evaluations on one thread, references to other
    // holders included, so that a document cannot exhaust the stack.
    static constexpr int MAX_EVAL_DEPTH = 2000;
    // Deepest tree one formula may fold into ("----5", "1+1+...+1"); beyond
    // it the formula fails like a malformed one.
    static constexpr int32_t MAX_HEIGHT = 1000;

    explicit AbsExpression(int32_t level = 0) : level_(level) {}

    bool isOperator() const override { return true; }

    // Precedence level 1 to 16; 0 for operands.
    int32_t level() const { return level_; }
    // Set once the unit has folded; a folded unit refuses a second fold.
    bool converted() const { return converted_; }
    // Levels of the subtree: 1 for a unit without children.
    int32_t height() const { return height_; }

    // Folds the unit with its neighbours in the parser's list; whether it did.
    virtual bool convertToExp(Parser& parser) { return false; }
    // Whether the subtree names the identifier.
    virtual bool dependsOn(const Parser& parser, const std::string& name) const = 0;
    // Appends the names of the subtree in the order dependsOn asks them, and
    // fails where dependsOn fails, so that the names gathered before a failure
    // are exactly those dependsOn answers true for.
    virtual void collectNames(std::vector<std::string>& names) const = 0;
    // The value of the subtree.
    virtual core::Ref<core::DataType> eval(const Parser& parser) const = 0;

    // eval under the nesting bound; children are evaluated through it.
    core::Ref<core::DataType> evaluate(const Parser& parser) const;

protected:
    // Sets converted and the subtree's height; fails beyond MAX_HEIGHT.
    void markConverted(int32_t height);
    // An operator that never got its operands cannot answer.
    void requireFolded() const;

private:
    int32_t level_;
    bool converted_ = false;
    int32_t height_ = 1;
};

// A unit of the list as an expression unit, or none.
inline AbsExpression* asExpression(AbsUnit* u) {
    return u && u->isOperator() ? static_cast<AbsExpression*>(u) : nullptr;
}

}  // namespace zarto::doc::exp

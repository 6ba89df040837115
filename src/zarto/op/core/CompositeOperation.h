#pragma once
// One user action made of several operations: its children run first to
// last; undo runs them last to first, or first to last for composites whose
// children are built to undo in the order they run (the text edits, the
// style changes). A composite counts as a change of the document whatever
// its children are.
#include <cstdint>
#include <vector>

#include "zarto/op/core/AbsTipOperation.h"

namespace zarto::tool::sel {
class PartSelection;
}

namespace zarto::op::core {

class CompositeOperation : public AbsTipOperation {
public:
    using Children = std::vector<doc::core::Ref<Operation>>;
    using SelectionRef = doc::core::Ref<tool::sel::PartSelection>;

    // Over the children given whole (none are skipped but missing ones).
    CompositeOperation(sys::actions::Tooltip& tip, Children children, bool undoForward);
    // Empty, undoing last to first; children are appended with add.
    explicit CompositeOperation(sys::actions::Tooltip& tip);
    // Empty and without a tip: the inner composite of a composite with its own steps.
    CompositeOperation();
    ~CompositeOperation() override;

    void add(doc::core::Ref<Operation> op);
    const Children& children() const { return children_; }
    int32_t count() const { return static_cast<int32_t>(children_.size()); }
    bool undoForward() const { return undoForward_; }
    void undoForward(bool forward) { undoForward_ = forward; }

    // Selections repainted before and after the change; none by default.
    void preSelections(SelectionRef first, SelectionRef second = nullptr);
    void postSelections(SelectionRef first, SelectionRef second = nullptr);

    void midExec() override;
    // The whole redo of every child, so each paints and refreshes.
    void midRedo() override;
    void midUndo() override;
    void repaintFX_PRE() override;
    void repaintFX_POST() override;

    // The children one level deeper, in order.
    void printChildren(sys::util::TabbedStream& s) const override;
    // "CompositeOperation F" when undo runs forward, else "CompositeOperation R".
    std::string_view shortName() const override;

private:
    // Takes the children from..to (not included) back with `back`, first to
    // last or last to first.
    void takeBack(size_t from, size_t to, bool lastFirst, void (*back)(Operation&)) noexcept;

    Children children_;
    SelectionRef preSelection1_, preSelection2_;
    SelectionRef postSelection1_, postSelection2_;
    bool undoForward_ = false;
};

}  // namespace zarto::op::core

#pragma once
// The undo stack of one package: the recorded operations, the position of
// the last one carried out, and how far redo can reach. It holds every
// operation since the package was opened or last saved; recording a new one
// drops those that could still be redone.
#include <cstdint>
#include <vector>

#include "zarto/doc/core/object/Ref.h"
#include "zarto/op/core/Operation.h"
#include "zarto/tool/sel/TextSelection.h"

namespace zarto::app::inter {
class AppMainWindow_I;
}

namespace zarto::op::core {

class OperationsManager : public doc::core::CoreComponent {
public:
    // Records the operation, then executes it: it is on the stack before its
    // first step runs. One whose execution fails (a composite takes back the
    // steps it did) is not kept and the redo branch stays; the failure is
    // reported to the log.
    void exec(doc::core::Ref<Operation> operation);
    // Records an operation whose change a drag or press has already made,
    // then refreshes the window (when one is given).
    void push(doc::core::Ref<Operation> operation, zarto::app::inter::AppMainWindow_I* window = nullptr);
    // The recording step of exec and push: drops the redo branch, appends.
    void pushPrivate(doc::core::Ref<Operation> operation);
    // Drops every operation above the top.
    void topAll();
    // Undoes the operation at the top and moves the top down; nothing when
    // nothing is done. An undo that fails leaves the top where it was and is
    // reported to the log. Answers whether the top moved.
    bool undo();
    // Moves the top up and redoes the operation there; nothing at the top.
    // A redo that fails leaves the top where it was and is reported.
    // Answers whether the top moved.
    bool redo();
    // What the last undo or redo that went through can have changed: its
    // operation's kinds and the stack; and how many went through so far.
    zarto::app::inter::RefreshKinds lastStepReach() const { return lastStepReach_; }
    int64_t historySteps() const { return historySteps_; }
    // The operation at the top; none when nothing is done.
    Operation* top() const;
    // Whether a done operation changed the document.
    bool isModified() const { return doneModifying_ > 0; }
    // After the package was written: nothing to undo or redo, nothing unsaved.
    void markSaved();
    // The same as markSaved (the package builder's name for it).
    void discardHistory() { markSaved(); }

    // Index of the last operation carried out; -1 when nothing can be undone.
    int32_t topIndex() const { return topIndex_; }
    // Highest index redo can reach; -1 when the stack is empty.
    int32_t topMostIndex() const { return topMostIndex_; }
    int32_t count() const { return static_cast<int32_t>(operations_.size()); }
    Operation& at(int32_t index) const { return *operations_.at(static_cast<size_t>(index)).op; }
    bool canUndo() const { return topIndex_ != -1; }
    bool canRedo() const { return topIndex_ != topMostIndex_ && topMostIndex_ != -1; }

    // "OperationManager Top = <top>  TopMost = <topmost>  SaveIndex = ".
    void printMid(sys::util::TabbedStream& s) const override;
    // A rule line, then every operation, the top one marked "**".
    void printChildren(sys::util::TabbedStream& s) const override;
    std::string_view shortName() const override { return "OperationsManager"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return nullptr; }

private:
    // Takes the operation off the stack wherever it is.
    void forget(const Operation& op);

    // An operation with the selections its last step (exec, undo or redo)
    // moved off the text it took out, which the step reversing it takes back.
    struct Entry {
        doc::core::Ref<Operation> op;
        tool::sel::TextSelection::Places::Moves moved;
        // Where the operation's own text selection stood before it was done
        // and after: its redo and undo start there.
        tool::sel::TextSelection::Spot before, after;
    };
    // The entry of the operation, wherever it is; none when it left the stack.
    Entry* entryOf(const Operation& op);
    void keepMoves(const Operation& op, tool::sel::TextSelection::Places::Moves moved);

    std::vector<Entry> operations_;
    int32_t topIndex_ = -1;
    int32_t topMostIndex_ = -1;
    // How many of the done operations (0 to topIndex) modify the document.
    int32_t doneModifying_ = 0;
    zarto::app::inter::RefreshKinds lastStepReach_ = zarto::app::inter::refresh::kAll;
    int64_t historySteps_ = 0;
};

}  // namespace zarto::op::core

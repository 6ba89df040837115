#pragma once
// The undo stack of one package: the recorded operations, the position of
// the last one carried out, and how far redo can reach.
#include <cstdint>
#include <vector>

#include "zarto/doc/core/object/Ref.h"
#include "zarto/op/core/Operation.h"

namespace zarto::op::core {

class OperationsManager : public doc::core::CoreComponent {
public:
    // Drops whatever could still be redone, records the operation and executes it.
    void exec(doc::core::Ref<Operation> operation);
    // Records an operation that has already been carried out.
    void push(doc::core::Ref<Operation> operation);
    // One step back or forward; nothing when there is nothing to undo or redo.
    void undo();
    void redo();
    // Whether an operation up to the current position changed the document.
    bool isModified() const;
    // After a save: nothing to undo or redo, nothing unsaved.
    void discardHistory();

    // Index of the last operation carried out; -1 when nothing can be undone.
    int32_t topIndex() const { return topIndex_; }
    // Highest index redo can reach; -1 when the stack is empty.
    int32_t topMostIndex() const { return topMostIndex_; }
    int32_t count() const { return static_cast<int32_t>(operations_.size()); }
    Operation& at(int32_t index) const { return *operations_.at(static_cast<size_t>(index)); }

    std::string_view shortName() const override { return "OperationsManager"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return nullptr; }

private:
    void record(doc::core::Ref<Operation> operation);

    std::vector<doc::core::Ref<Operation>> operations_;
    int32_t topIndex_ = -1;
    int32_t topMostIndex_ = -1;
};

}  // namespace zarto::op::core

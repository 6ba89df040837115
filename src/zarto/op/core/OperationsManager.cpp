#include "zarto/op/core/OperationsManager.h"

namespace zarto::op::core {

void OperationsManager::record(doc::core::Ref<Operation> operation) {
    // The undone operations above the top are lost.
    operations_.erase(operations_.begin() + (topIndex_ + 1), operations_.end());
    operations_.push_back(std::move(operation));
    topIndex_ = static_cast<int32_t>(operations_.size()) - 1;
    topMostIndex_ = topIndex_;
}

void OperationsManager::exec(doc::core::Ref<Operation> operation) {
    if (!operation) return;
    Operation& op = *operation;
    record(std::move(operation));
    op.exec();
}

void OperationsManager::push(doc::core::Ref<Operation> operation) {
    if (operation) record(std::move(operation));
}

void OperationsManager::undo() {
    if (topIndex_ < 0) return;
    // Held while it runs: nothing it does may free it under us.
    doc::core::Ref<Operation> op = operations_[static_cast<size_t>(topIndex_)];
    op->undo();
    --topIndex_;
}

void OperationsManager::redo() {
    if (topIndex_ >= topMostIndex_) return;
    ++topIndex_;
    doc::core::Ref<Operation> op = operations_[static_cast<size_t>(topIndex_)];
    op->redo();
}

bool OperationsManager::isModified() const {
    for (int32_t i = 0; i <= topIndex_; ++i)
        if (operations_[static_cast<size_t>(i)]->modifiesDocument()) return true;
    return false;
}

void OperationsManager::discardHistory() {
    operations_.clear();
    topIndex_ = -1;
    topMostIndex_ = -1;
}

}  // namespace zarto::op::core

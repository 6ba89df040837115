#include "zarto/op/core/OperationsManager.h"

namespace zarto::op::core {

void OperationsManager::record(doc::core::Ref<Operation> operation) {
    operations_.resize(static_cast<size_t>(top_ + 1));
    operations_.push_back(std::move(operation));
    top_ = static_cast<int32_t>(operations_.size()) - 1;
    topmost_ = top_;
}

void OperationsManager::exec(doc::core::Ref<Operation> operation) {
    Operation& op = *operation;
    record(std::move(operation));
    op.exec();
}

void OperationsManager::push(doc::core::Ref<Operation> operation) { record(std::move(operation)); }

bool OperationsManager::isModified() const {
    for (int32_t i = 0; i <= top_; ++i)
        if (operations_[static_cast<size_t>(i)]->isModifying()) return true;
    return false;
}

void OperationsManager::discardHistory() {
    operations_.clear();
    top_ = -1;
    topmost_ = -1;
}

}  // namespace zarto::op::core

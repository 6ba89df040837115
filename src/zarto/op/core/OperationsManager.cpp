#include "zarto/op/core/OperationsManager.h"

namespace zarto::op::core {

void OperationsManager::exec(doc::core::Ref<Operation> op) {
    if (!op) return;
    Operation& o = *op;
    pushPrivate(std::move(op));
    o.exec();
}

void OperationsManager::topAll() {
    operations_.erase(operations_.begin() + (topIndex_ + 1), operations_.end());
    topMostIndex_ = topIndex_;
}

void OperationsManager::pushPrivate(doc::core::Ref<Operation> op) {
    topAll();
    ++topIndex_;
    topMostIndex_ = topIndex_;
    operations_.push_back(std::move(op));
}

}  // namespace zarto::op::core

#include "zarto/op/core/OperationsManager.h"

#include <string>

#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/sys/util/TabbedStream.h"

namespace zarto::op::core {

void OperationsManager::topAll() {
    // Only undone operations lie above the top, so the count of done
    // modifying ones stays as it is.
    operations_.erase(operations_.begin() + (topIndex_ + 1), operations_.end());
    topMostIndex_ = topIndex_;
}

void OperationsManager::pushPrivate(doc::core::Ref<Operation> operation) {
    topAll();
    if (operation->modifiesDocument()) ++doneModifying_;
    operations_.push_back(std::move(operation));
    topIndex_ = static_cast<int32_t>(operations_.size()) - 1;
    topMostIndex_ = topIndex_;
}

void OperationsManager::exec(doc::core::Ref<Operation> operation) {
    if (!operation) return;
    // Held here as well: a step may record or drop operations.
    doc::core::Ref<Operation> op = operation;
    pushPrivate(std::move(operation));
    op->exec();
}

void OperationsManager::push(doc::core::Ref<Operation> operation, zarto::app::inter::AppMainWindow_I* window) {
    if (!operation) return;
    pushPrivate(std::move(operation));
    if (window) window->updateUI();
}

void OperationsManager::undo() {
    if (!canUndo()) return;
    doc::core::Ref<Operation> op = operations_[static_cast<size_t>(topIndex_)];
    op->undo();
    --topIndex_;
    if (op->modifiesDocument()) --doneModifying_;
}

void OperationsManager::redo() {
    if (!canRedo()) return;
    ++topIndex_;
    doc::core::Ref<Operation> op = operations_[static_cast<size_t>(topIndex_)];
    if (op->modifiesDocument()) ++doneModifying_;
    op->redo();
}

Operation* OperationsManager::top() const {
    return topIndex_ < 0 ? nullptr : operations_[static_cast<size_t>(topIndex_)].get();
}

void OperationsManager::markSaved() {
    topIndex_ = -1;
    doneModifying_ = 0;
    topAll();
}

void OperationsManager::printMid(sys::util::TabbedStream& s) const {
    s.write("OperationManager ");
    s.write("Top = ");
    s.write(static_cast<double>(topIndex_));
    s.write("  TopMost = ");
    s.write(static_cast<double>(topMostIndex_));
    s.write("  SaveIndex = ");
}

void OperationsManager::printChildren(sys::util::TabbedStream& s) const {
    s.write(std::string(74, '-'));
    s.write(std::string_view(&sys::util::TabbedStream::CR, 1));
    ++s.level;
    for (size_t i = 0; i < operations_.size(); ++i) {
        if (static_cast<int32_t>(i) == topIndex_) s.write("**");
        operations_[i]->print(s);
    }
    --s.level;
}

}  // namespace zarto::op::core

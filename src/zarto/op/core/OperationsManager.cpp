#include "zarto/op/core/OperationsManager.h"

#include <iterator>
#include <string>

#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/op/core/AbsTipOperation.h"
#include "zarto/sys/actions/StyleAnswers.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/LogEntry.h"
#include "zarto/sys/util/TabbedStream.h"
#include "zarto/tool/sel/TextSelection.h"

namespace zarto::op::core {

namespace {
// A step may change what a refresh under way has gathered (a control's
// signal can run a command while the window refreshes): its answers are
// dropped before the step and again after it.
struct AnswersDropped {
    AnswersDropped() { sys::actions::StyleAnswers::forget(); }
    ~AnswersDropped() { sys::actions::StyleAnswers::forget(); }
    AnswersDropped(const AnswersDropped&) = delete;
    AnswersDropped& operator=(const AnswersDropped&) = delete;
};
}  // namespace

void OperationsManager::topAll() {
    // Only undone operations lie above the top, so the count of done
    // modifying ones stays as it is.
    operations_.erase(operations_.begin() + (topIndex_ + 1), operations_.end());
    topMostIndex_ = topIndex_;
}

void OperationsManager::pushPrivate(doc::core::Ref<Operation> operation) {
    topAll();
    if (operation->modifiesDocument()) ++doneModifying_;
    operations_.push_back({std::move(operation), {}, {}, {}});
    topIndex_ = static_cast<int32_t>(operations_.size()) - 1;
    topMostIndex_ = topIndex_;
}

namespace {
void report(const char* code, const char* message) {
    sys::util::AbsLogger::logUserAndFile(sys::util::LogEntry(code, message));
}

// The text selection the operation edits at; none for other operations.
tool::sel::TextSelection* selectionOf(Operation& op) {
    auto* t = dynamic_cast<AbsTipOperation*>(&op);
    return t && t->hasTip() ? dynamic_cast<tool::sel::TextSelection*>(&t->tip()) : nullptr;
}

tool::sel::TextSelection::Spot spotOf(Operation& op) {
    tool::sel::TextSelection* s = selectionOf(op);
    return s ? tool::sel::TextSelection::Spot(*s) : tool::sel::TextSelection::Spot();
}
}  // namespace

void OperationsManager::exec(doc::core::Ref<Operation> operation) {
    if (!operation) return;
    const AnswersDropped dropped;
    // Held here as well: a step may record or drop operations.
    doc::core::Ref<Operation> op = operation;
    // The redo branch is dropped only once the operation went through: one
    // that fails leaves the stack as it was.
    const auto above = operations_.begin() + (topIndex_ + 1);
    std::vector<Entry> branch(std::make_move_iterator(above), std::make_move_iterator(operations_.end()));
    const int32_t before = topIndex_;
    pushPrivate(std::move(operation));
    tool::sel::TextSelection::Spot start = spotOf(*op);
    tool::sel::TextSelection::Places places;
    try {
        op->exec();
    } catch (...) {
        forget(*op);
        if (topIndex_ == before && count() == before + 1) {
            for (auto& o : branch) operations_.push_back(std::move(o));
            topMostIndex_ = count() - 1;
        }
        report("E091", "Operation exception");
    }
    keepMoves(*op, places.putBack());
    if (Entry* e = entryOf(*op)) {
        e->before = std::move(start);
        e->after = spotOf(*op);
    }
}

void OperationsManager::keepMoves(const Operation& op, tool::sel::TextSelection::Places::Moves moved) {
    if (Entry* e = entryOf(op)) e->moved = std::move(moved);
}

OperationsManager::Entry* OperationsManager::entryOf(const Operation& op) {
    // Asked for the step just run, which stands at or near the top: from
    // the top down, so that a long history costs nothing.
    for (auto e = operations_.rbegin(); e != operations_.rend(); ++e)
        if (e->op.get() == &op) return &*e;
    return nullptr;
}

void OperationsManager::forget(const Operation& op) {
    for (int32_t i = count(); i-- > 0;) {
        if (operations_[static_cast<size_t>(i)].op.get() != &op) continue;
        if (i <= topIndex_) {
            --topIndex_;
            if (op.modifiesDocument()) --doneModifying_;
        }
        operations_.erase(operations_.begin() + i);
        break;
    }
    topMostIndex_ = count() - 1;
}

void OperationsManager::push(doc::core::Ref<Operation> operation, zarto::app::inter::AppMainWindow_I* window) {
    if (!operation) return;
    const AnswersDropped dropped;
    pushPrivate(std::move(operation));
    if (window && !Operation::holdingPaints()) window->updateUI();
}

bool OperationsManager::undo() {
    if (!canUndo()) return false;
    const AnswersDropped dropped;
    Entry& entry = operations_[static_cast<size_t>(topIndex_)];
    doc::core::Ref<Operation> op = entry.op;
    entry.after.putBack();
    tool::sel::TextSelection::Places places(&entry.moved);
    try {
        op->undo();
    } catch (...) {
        // Still done: the top stays where it was.
        keepMoves(*op, places.putBack(false));
        report("E092", "Undo operation exception");
        return false;
    }
    keepMoves(*op, places.putBack());
    if (Entry* e = entryOf(*op)) e->before = spotOf(*op);
    lastStepReach_ = op->refreshReach() | zarto::app::inter::refresh::kUndo;
    ++historySteps_;
    --topIndex_;
    if (op->modifiesDocument()) --doneModifying_;
    return true;
}

bool OperationsManager::redo() {
    if (!canRedo()) return false;
    const AnswersDropped dropped;
    Entry& entry = operations_[static_cast<size_t>(topIndex_ + 1)];
    doc::core::Ref<Operation> op = entry.op;
    entry.before.putBack();
    tool::sel::TextSelection::Places places(&entry.moved);
    try {
        // The operation is the top while it runs, as on exec.
        ++topIndex_;
        op->redo();
    } catch (...) {
        --topIndex_;
        keepMoves(*op, places.putBack(false));
        report("E093", "Redo operation exception");
        return false;
    }
    keepMoves(*op, places.putBack());
    if (Entry* e = entryOf(*op)) e->after = spotOf(*op);
    lastStepReach_ = op->refreshReach() | zarto::app::inter::refresh::kUndo;
    ++historySteps_;
    if (op->modifiesDocument()) ++doneModifying_;
    return true;
}

Operation* OperationsManager::top() const {
    return topIndex_ < 0 ? nullptr : operations_[static_cast<size_t>(topIndex_)].op.get();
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
        operations_[i].op->print(s);
    }
    --s.level;
}

}  // namespace zarto::op::core

#include "zarto/op/core/CompositeOperation.h"

#include <vector>

#include "zarto/sys/util/TabbedStream.h"
#include "zarto/tool/sel/PartSelection.h"

namespace zarto::op::core {

CompositeOperation::CompositeOperation(sys::actions::Tooltip& tip, Children children, bool undoForward)
    : AbsTipOperation(tip), undoForward_(undoForward) {
    children_.reserve(children.size());
    for (auto& child : children)
        if (child) children_.push_back(std::move(child));
}

CompositeOperation::CompositeOperation(sys::actions::Tooltip& tip) : AbsTipOperation(tip) {}

CompositeOperation::CompositeOperation() = default;

CompositeOperation::~CompositeOperation() = default;

void CompositeOperation::add(doc::core::Ref<Operation> op) {
    if (op) children_.push_back(std::move(op));
}

void CompositeOperation::preSelections(SelectionRef first, SelectionRef second) {
    preSelection1_ = std::move(first);
    preSelection2_ = std::move(second);
}

void CompositeOperation::postSelections(SelectionRef first, SelectionRef second) {
    postSelection1_ = std::move(first);
    postSelection2_ = std::move(second);
}

// A child may add to the list while it runs (nothing does yet): indices,
// not iterators, and only the children there when the step began.
//
// A child that fails leaves the children that ran before it taken back
// before the failure goes on to the caller, so that the composite changed
// nothing (a child changes nothing when it fails itself). What exec or redo
// did is taken back in the order undo runs, what undo did in the order exec
// runs. A failure while taking back is not reported over the first one.
void CompositeOperation::midExec() {
    const size_t n = children_.size();
    size_t i = 0;
    try {
        for (; i < n; ++i) children_[i]->midExec();
    } catch (...) {
        takeBack(0, i, !undoForward_, [](Operation& child) { child.midUndo(); });
        throw;
    }
}

void CompositeOperation::midRedo() {
    const size_t n = children_.size();
    size_t i = 0;
    try {
        for (; i < n; ++i) children_[i]->redo();
    } catch (...) {
        takeBack(0, i, !undoForward_, [](Operation& child) { child.undo(); });
        throw;
    }
}

void CompositeOperation::midUndo() {
    const size_t n = children_.size();
    size_t i = 0;
    try {
        if (undoForward_) {
            for (; i < n; ++i) children_[i]->midUndo();
        } else {
            for (; i < n; ++i) children_[n - 1 - i]->midUndo();
        }
    } catch (...) {
        // The first i in undo order are undone.
        const size_t from = undoForward_ ? 0 : n - i;
        takeBack(from, from + i, false, [](Operation& child) { child.midRedo(); });
        throw;
    }
}

void CompositeOperation::takeBack(size_t from, size_t to, bool lastFirst, void (*back)(Operation&)) noexcept {
    for (size_t k = 0; k < to - from; ++k) {
        try {
            back(*children_[lastFirst ? to - 1 - k : from + k]);
        } catch (...) {  // the first failure is the one reported
        }
    }
}

void CompositeOperation::repaintFX_PRE() {
    if (preSelection1_) preSelection1_->repaint(bookPanel());
    if (preSelection2_) preSelection2_->repaint(bookPanel());
}

void CompositeOperation::repaintFX_POST() {
    if (postSelection1_) postSelection1_->repaint(bookPanel());
    if (postSelection2_) postSelection2_->repaint(bookPanel());
}

void CompositeOperation::printChildren(sys::util::TabbedStream& s) const {
    ++s.level;
    for (const auto& child : children_) child->print(s);
    --s.level;
}

std::string_view CompositeOperation::shortName() const {
    return undoForward_ ? "CompositeOperation F" : "CompositeOperation R";
}

}  // namespace zarto::op::core

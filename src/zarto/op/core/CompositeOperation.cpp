#include "zarto/op/core/CompositeOperation.h"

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
void CompositeOperation::midExec() {
    const size_t n = children_.size();
    for (size_t i = 0; i < n; ++i) children_[i]->midExec();
}

void CompositeOperation::midRedo() {
    const size_t n = children_.size();
    for (size_t i = 0; i < n; ++i) children_[i]->redo();
}

void CompositeOperation::midUndo() {
    const size_t n = children_.size();
    if (undoForward_) {
        for (size_t i = 0; i < n; ++i) children_[i]->midUndo();
    } else {
        for (size_t i = n; i-- > 0;) children_[i]->midUndo();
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

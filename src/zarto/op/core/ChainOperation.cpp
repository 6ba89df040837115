/*
 * Links and unlinks two cells while keeping one first line for the to cell across undo and redo.
 * link saves that line, and unlink puts it back in place of the one unchaining made.
 */
#include "zarto/op/core/ChainOperation.h"

#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TopLine.h"

namespace zarto::op::core {

using doc::core::AbsLine;
using doc::core::Ref;

namespace {
AbsLine* firstLineOf(const doc::core::Cell& cell) {
    AbsLine* first = cell.textCanvas() ? cell.textCanvas()->topLine()->nextLine() : nullptr;
    return first && first->isVisibleLine() ? first : nullptr;
}
}  // namespace

void ChainOperation::link() {
    // Taken before chainTo, which removes this line from the to cell.
    Ref<AbsLine> first(firstLineOf(*to_));
    from_->chainTo(*to_);
    toFirst_ = std::move(first);
}

void ChainOperation::unlink() {
    from_->unchain();
    AbsLine* made = firstLineOf(*to_);
    if (!made || made == toFirst_.get()) return;
    // With no line kept yet, the new one becomes the kept line.
    if (!toFirst_) {
        toFirst_ = Ref<AbsLine>(made);
        return;
    }
    // The line the unchaining made gives way to the kept one.
    doc::core::TextCanvas& canvas = *to_->textCanvas();
    made->deleteSelf();
    Ref<AbsLine> kept = toFirst_;
    canvas.addAfter(*canvas.topLine(), kept);
    kept->setMetricsPropagate();
    to_->cachePropagate();
}

}  // namespace zarto::op::core

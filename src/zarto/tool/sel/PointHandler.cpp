/*
 * Carries a handle drag from press to release around one move operation, which the tool owns and
 * this handler merely points at. The press hands the operation to the tool, each drag changes the
 * parts at once, and the release either completes and records the operation or undoes it. Drag and
 * release first ask move(), so the gesture stops once the tool no longer keeps this operation.
 */
#include "zarto/tool/sel/PointHandler.h"

#include <algorithm>

#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/core/MarqueeMoveOperation.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/tool/sel/Marquee.h"
#include "zarto/tool/sel/PointSelection.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::tool::sel {

using doc::core::makeRef;
using doc::core::Ref;

PointHandler::PointHandler(Marquee& owner, PointSelection& handle, bool selectedOnPress)
    : MouseHandler(owner), handle_(&handle), selectedOnPress_(selectedOnPress) {}

PointHandler::~PointHandler() = default;

Marquee& PointHandler::marquee() const { return static_cast<Marquee&>(owner()); }

// The pointer is compared before any use, so an operation the tool has dropped or replaced counts
// as none.
op::core::MarqueeMoveOperation* PointHandler::move() const {
    return move_ && tool() && tool()->pendingMove() == move_ ? move_ : nullptr;
}

void PointHandler::mousePressed(const MouseEvent&, double x, double y) {
    minX_ = maxX_ = x;
    minY_ = maxY_ = y;
    if (!tool()) return;
    auto op = makeRef<op::core::MarqueeMoveOperation>(marquee(), handle_->isShiftRequired());
    move_ = op.get();
    tool()->pendingMove(std::move(op));
    handle_->becomeActive(x, y);
}

void PointHandler::dragged(const MouseEvent& e, double x, double y) {
    op::core::MarqueeMoveOperation* op = move();
    if (!op) return;
    minX_ = std::min(x, minX_);
    minY_ = std::min(y, minY_);
    maxX_ = std::max(maxX_, x);
    maxY_ = std::max(maxY_, y);
    // The old place must be repainted before the handle moves, because squares are worked out from
    // the part's current place.
    marquee().repaint();
    handle_->moveToDispWithOffset(x, y, (e.modifiers & MouseEvent::SHIFT) != 0);
    op->repaintFX_POST();
    op->drawFX();
}

void PointHandler::releasedAt(const MouseEvent&, double, double) {
    if (!move()) return;
    // Holds the operation before the tool lets go of it; it is still needed below.
    const Ref<op::core::MarqueeMoveOperation> op(move_);
    tool()->pendingMove(nullptr);
    move_ = nullptr;
    // The extent covers the whole gesture: from 10 to 14 and back to 10 gives 4, which is a move.
    if (maxX_ - minX_ >= 1.0 || maxY_ - minY_ >= 1.0) {
        if (anyShadowParents()) {
            op->midUndo();
            return;
        }
        op->midExec();
        if (op::core::OperationsManager* manager = owner().opMan()) manager->push(op, owner().win());
        return;
    }
    op->midUndo();
    PartSelection* sel = handle_->owner();
    if (!selectedOnPress_ && sel && !sel->isFrameSelection()) owner().changeTipToOp(*handle_);
}

bool PointHandler::anyShadowParents() const {
    bool any = false;
    marquee().frameSel().group().forEachElement([&any](doc::core::Part& part) {
        const doc::core::CorePage* page = part.page();
        if (page && page->shadow()) any = true;
    });
    return any;
}

}  // namespace zarto::tool::sel

#include "zarto/op/app/EyeHelperOperation.h"

#include <optional>

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/geom/Boundary.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/app/LineRefCache.h"
#include "zarto/op/app/PageGoToOperation.h"
#include "zarto/op/app/PanXOperation.h"
#include "zarto/op/app/PanYOperation.h"
#include "zarto/tool/tip/EyeHelperTooltip.h"

namespace zarto::op::app {

using doc::core::makeRef;

EyeHelperOperation::EyeHelperOperation(tool::tip::EyeHelperTooltip& tip, doc::core::AbsLine* target)
    : AdapterOperation(tip), target_(target), before_(makeRef<LineRefCache>(tip)) {
    before_->cacheLoc();
}

EyeHelperOperation::~EyeHelperOperation() = default;

tool::tip::EyeHelperTooltip& EyeHelperOperation::eye() const {
    return static_cast<tool::tip::EyeHelperTooltip&>(tip());
}

// The page change and the pans run inside this step, which then paints the
// canvas and refreshes the window once for all of them.
void EyeHelperOperation::midExec() {
    // A line that left its canvas since the operation was made is no mark.
    doc::core::AbsLine* target = target_ && target_->canvas() && target_->prevLine() ? target_.get() : nullptr;
    std::optional<int32_t> pageAway;
    doc::core::RectDouble r;
    {
        // Until a page change nothing moves: the two repaints and the line's
        // place share the page frames' and the view's places.
        const doc::core::FixedPlaceWalk still;
        eye().setLine(target);
        after_ = makeRef<LineRefCache>(eye());
        after_->cacheLoc();
        if (!target) return;
        auto* v = view();
        if (!v) return;
        if (doc::core::CorePage* page = target->page()) {
            const auto number = static_cast<int32_t>(page->zOrder());
            if (!v->isPageInView(number)) pageAway = number;
        }
        if (!pageAway) r = target->rectMidderDisp();
    }
    if (pageAway) {
        goTo_ = makeRef<PageGoToOperation>(tip(), *pageAway);
        goTo_->execInside();
        // Taken after the page change: it moves the line and may move the scroll values.
        r = target->rectMidderDisp();
    }
    auto* a = adapter();
    if (!a) return;
    const auto& place = a->adapterBoundary();
    const double cw = a->canvasWidth(), ch = a->canvasHeight();
    if (r.x < 0)
        panX_ = PanXOperation::xPan(tip(), place.scrollX + r.x);
    else if (cw < r.x2)
        panX_ = PanXOperation::xPan(tip(), place.scrollX + r.x2 - cw);
    if (panX_) panX_->execInside();
    if (r.y < 0)
        panY_ = PanYOperation::yPan(tip(), place.scrollY + r.y);
    else if (ch < r.y2)
        panY_ = PanYOperation::yPan(tip(), place.scrollY + r.y2 - ch);
    if (panY_) panY_->execInside();
}

void EyeHelperOperation::midRedo() {
    if (after_) after_->restoreLoc();
    if (goTo_) goTo_->redoInside();
    if (panX_) panX_->redoInside();
    if (panY_) panY_->redoInside();
}

// Last first: each pan gives back the scroll value it found, which the page
// change before it had set, and the page change then gives back the page.
void EyeHelperOperation::midUndo() {
    before_->restoreLoc();
    if (panY_) panY_->undoInside();
    if (panX_) panX_->undoInside();
    if (goTo_) goTo_->undoInside();
}

}  // namespace zarto::op::app

#include "zarto/op/app/BookOperation.h"

#include "zarto/app/core/BookAdapter.h"

namespace zarto::op::app {

BookOperation::BookOperation(sys::actions::Tooltip& tip) : AbsTipOperation(tip), panel_(bookPanel()) {}

void BookOperation::repaintFX_POST() { repaintAdapter(); }

void BookOperation::repaintAdapter() const {
    if (auto* a = adapter()) a->Block::repaint(a->bookPanel());
}

}  // namespace zarto::op::app

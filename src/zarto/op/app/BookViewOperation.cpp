/*
 * Both functions end in one repaint of the tip's adapter on its book panel, skipped without an
 * adapter.
 */
#include "zarto/op/app/BookViewOperation.h"

#include "zarto/app/core/BookAdapter.h"

namespace zarto::op::app {

void BookViewOperation::repaintFX_POST() { repaintAdapter(); }

void BookViewOperation::repaintAdapter() const {
    if (auto* a = adapter()) a->Block::repaint(a->bookPanel());
}

}  // namespace zarto::op::app

/*
 * Turns the marked line into a canvas and a number of steps from its top line, and later walks
 * that many steps again to find the line now standing there.
 */
#include "zarto/op/app/LineRefCache.h"

#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/tool/tip/EyeHelperTooltip.h"

namespace zarto::op::app {

using doc::core::AbsLine;
using doc::core::TextCanvas;

LineRefCache::LineRefCache(tool::tip::EyeHelperTooltip& tip) : tip_(&tip) {}

LineRefCache::~LineRefCache() = default;

void LineRefCache::cacheLoc() {
    AbsLine* marked = tip_->line();
    if (!marked) {
        canvas_ = nullptr;
        return;
    }
    TextCanvas* c = marked->canvas();
    // Cleared before the search, so that each way out but a find leaves no canvas, and a restore
    // then marks nothing.
    canvas_ = nullptr;
    if (!c) return;
    int32_t i = 0;
    for (AbsLine* l = c->topLine(); l && l->canvas() == c; l = l->nextLine(), ++i) {
        if (l == marked) {
            canvas_ = doc::core::Ref<TextCanvas>(c);
            index_ = i;
            return;
        }
        if (l == c->bottomLine()) return;
    }
}

AbsLine* LineRefCache::lineNow() const {
    TextCanvas* c = canvas_.get();
    // Index 0 is the top pad line. With index 2 the walk takes two steps, and gives none if the
    // bottom line stands at 1.
    if (!c || index_ < 1) return nullptr;
    const doc::core::CoreBook* book = c->book();
    if (!book || book != tip_->book()) return nullptr;
    AbsLine* l = c->topLine();
    for (int32_t i = 0; l && i < index_; ++i) {
        if (l == c->bottomLine()) return nullptr;
        l = l->nextLine();
    }
    if (!l || l->canvas() != c || !l->isVisibleLine()) return nullptr;
    return l;
}

void LineRefCache::restoreLoc() { tip_->setLine(lineNow()); }

}  // namespace zarto::op::app

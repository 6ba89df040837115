#include "zarto/op/core/PastePartOperation.h"

#include <algorithm>

#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/sys/util/TabbedStream.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::op::core {

using doc::core::CorePage;
using doc::core::Part;

PastePartOperation::PastePartOperation(sys::actions::Tooltip& tip, doc::core::Ref<tool::sel::Marquee> pasted,
                                       CorePage& page)
    : PartOperation(tip), pasted_(std::move(pasted)), book_(page.book()) {
    if (book_) pageNumber_ = book_->children().indexOf(&page);
}

CorePage* PastePartOperation::page() const {
    if (!book_ || pageNumber_ < 0 || pageNumber_ >= book_->pageCount()) return nullptr;
    return &book_->pageFrameAt(pageNumber_);
}

void PastePartOperation::midExec() {
    CorePage* target = page();
    if (!target) return;
    tip().repaint();
    // Each part keeps the key it was copied with and goes to its place
    // among the page's parts by it, after those of an equal key. A part
    // without one (an outside picture, an entry that carried none) goes on
    // top; it keeps the key it gets, so redo puts it back at the same place.
    int64_t top = 0;
    target->forEachChild([&top](doc::core::DocComposite& c) {
        if (const Part* p = c.asPart()) top = std::max(top, p->zOrder());
    });
    for (Part* p : pasted_->parts()) {
        if (p->parent()) continue;
        if (p->zOrder() < 1) p->zOrder(++top);
        target->add(doc::core::Ref<Part>(p));
        if (doc::core::CorePackage* package = p->pack()) p->addYourExp(*package);
    }
    target->cachePropagate();
    if (tool::tip::Tool* t = tip().tool()) {
        pasted_->ownTool(t);
        t->replaceWith(*pasted_);
    }
    pasted_->repaint();
}

void PastePartOperation::midUndo() {
    CorePage* target = page();
    if (!target) return;
    pasted_->repaint();
    if (tool::tip::Tool* t = tip().tool()) t->replaceWith(tip());
    for (Part* p : pasted_->parts()) {
        if (p->parent() != target) continue;
        if (doc::core::CorePackage* package = p->pack()) p->removeYourExp(*package);
        target->remove(p);
    }
}

void PastePartOperation::toString(sys::util::TabbedStream& s) const { s.write(shortName()); }

}  // namespace zarto::op::core

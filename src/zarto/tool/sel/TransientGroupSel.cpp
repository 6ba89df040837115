/*
 * Ties a marquee's frame selection to its group and works out where the frame belongs: the page
 * under its centre and the distance of its handles. The tool, its adapter and the parent marquee
 * may each be missing, and then there is no page, no added offset and no repaging.
 */
#include "zarto/tool/sel/TransientGroupSel.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/search/Search.h"
#include "zarto/tool/sel/Marquee.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::tool::sel {

TransientGroupSel::TransientGroupSel() : PartSelection(doc::core::makeRef<TransientGroup>()) {
    group().selection(this);
}

TransientGroupSel::~TransientGroupSel() {
    // The group may by now name another selection, whose link must stay.
    if (group().selection() == this) group().selection(nullptr);
}

Marquee* TransientGroupSel::marquee() const { return dynamic_cast<Marquee*>(parent()); }

doc::core::CorePage* TransientGroupSel::page() const {
    tip::Tool* t = tool();
    app::core::AbsBookView* view = t && t->adapter() ? t->adapter()->view() : nullptr;
    if (!view) return nullptr;
    const doc::core::RectDouble r = group().rectMidderDispNoRotation();
    return doc::core::Search::findPageFrameDisp(*view, (r.x + r.x2) / 2, (r.y + r.y2) / 2);
}

int32_t TransientGroupSel::offset() const {
    const Marquee* m = marquee();
    return (m ? m->childOffset() : 0) + kOffset;
}

void TransientGroupSel::repage() {
    if (Marquee* m = marquee()) m->repage();
}

}  // namespace zarto::tool::sel

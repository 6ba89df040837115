/*
 * Turns a press into either the drag of one part or a rubber band. The press point is stored as
 * both corners of the band before the part under it is tried, so either outcome starts from the
 * same state. If a part is taken, a new marquee becomes the tip and its own handler gets the
 * press. Otherwise drags move the second corner, and the release hides the band and searches with
 * the corners as they then stand.
 */
#include "zarto/tool/sel/MarqueeHandler.h"

#include <algorithm>

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/doc/core/part/Security.h"
#include "zarto/doc/core/search/Search.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/tool/sel/Marquee.h"
#include "zarto/tool/sel/PointHandler.h"

namespace zarto::tool::sel {

using doc::core::makeRef;
using doc::core::RectDouble;
using doc::core::Ref;

namespace {

Ref<Marquee> newMarquee(tip::Tool* tool) {
    auto m = makeRef<Marquee>();
    m->ownTool(tool);
    m->init();
    return m;
}

}  // namespace

bool MarqueeHandler::trySelection(const MouseEvent& e, double x, double y) {
    // Refused before any field changes, so a press the mode forbids leaves the band as it was.
    if (!appMode().rightB()) return false;
    startX_ = currentX_ = x;
    startY_ = currentY_ = y;
    // The band shows only while this gesture stays a band: when the press
    // takes a part, a later return to the book selection shows none.
    active_ = !tryPartTouchingSelection(e, x, y);
    return true;
}

bool MarqueeHandler::tryPartTouchingSelection(const MouseEvent& e, double x, double y) {
    app::core::AbsBookView* v = view();
    if (!v) return false;
    const doc::core::SearchResults found = doc::core::Search::findPartTouching(*v, x, y);
    if (found.elements.size() != 1) return false;
    auto* part = dynamic_cast<doc::core::Part*>(found.first());
    if (!part) return false;
    const Ref<Marquee> m = newMarquee(tool());
    if (!m->addPart(part)) return false;
    owner().changeTipToOp(*m);
    PartSelection& framed = m->count() == 1 ? *m->onlySelection() : m->frameSel();
    // The button is already down and no second press will come, so the new handler is handed this
    // one to start its drag from.
    m->mouseHandler(std::make_unique<PointHandler>(*m, framed.midCenter(), true))->mousePressed(e, x, y);
    return true;
}

bool MarqueeHandler::tryPartsIntersectingSelection() {
    app::core::AbsBookView* v = view();
    if (!v) return false;
    const doc::core::SearchResults found = doc::core::Search::findPartsIntersecting(*v, band());
    if (found.elements.empty()) return false;
    const Ref<Marquee> m = newMarquee(tool());
    for (const Ref<doc::core::DocElement>& e : found.elements)
        if (auto* part = dynamic_cast<doc::core::Part*>(e.get())) m->addPart(part);
    // Elements that are no parts are skipped and addPart can refuse one, so a search with results
    // may still end with an empty marquee; the tip then stays.
    if (m->count() == 0) return false;
    owner().changeTipToOp(*m);
    return true;
}

RectDouble MarqueeHandler::band() const {
    // A drag may go in any direction: a press at (50, 40) with the pointer now at (20, 90) gives
    // the corners (20, 40) and (50, 90).
    return RectDouble(std::min(startX_, currentX_), std::min(startY_, currentY_), std::max(startX_, currentX_),
                      std::max(startY_, currentY_));
}

void MarqueeHandler::repaint() {
    app::inter::AppBookPanel_I* panel = bookPanel();
    if (!panel) return;
    const RectDouble b = band();
    panel->repaint(RectDouble(b.x - 1.0, b.y - 1.0, b.x2 + 2.0, b.y2 + 2.0));
}

void MarqueeHandler::paintSelf(sys::central::AbsGraphicContext& gc, const RectDouble&) {
    if (active_) gc.drawRectFrameDisp(band(), bandColor(), kBandWidth);
}

void MarqueeHandler::dragged(const MouseEvent&, double x, double y) {
    // Marks the old area before the corner moves; without it a shrinking band would leave its
    // former outline on the panel.
    repaint();
    currentX_ = x;
    currentY_ = y;
    repaint();
    if (app::inter::AppBookPanel_I* panel = bookPanel()) panel->paintCanvas_FX();
}

void MarqueeHandler::releasedAt(const MouseEvent&, double, double) {
    // Cleared before the repaint, so that painting the marked area no longer draws the band. The
    // release's own coordinates are not used: the last drag set the far corner.
    active_ = false;
    repaint();
    tryPartsIntersectingSelection();
}

}  // namespace zarto::tool::sel

/*
 * Keeps a mark on one text line and moves it by key or click. The handlers only work out the
 * target line; the move goes to the operations manager as an EyeHelperOperation, and setLine is
 * what swaps the held line. They read the mark through line(), which answers null once the held
 * line has left its canvas or its list.
 */
#include "zarto/tool/tip/EyeHelperTooltip.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/doc/core/geom/MatrixStack.h"
#include "zarto/doc/core/search/Search.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/TokenRef.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/op/app/EyeHelperOperation.h"
#include "zarto/op/app/LineRefCache.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/sys/central/AbsGraphicContext.h"

namespace zarto::tool::tip {

using doc::core::AbsLine;
using doc::core::makeRef;

namespace {

bool holdsText(const AbsLine& l) {
    return l.isVisibleLine() && !static_cast<const doc::core::VisibleLine&>(l).isEmptyWithParag();
}

}  // namespace

EyeHelperTooltip::EyeHelperTooltip() : cache_(makeRef<op::app::LineRefCache>(*this)) {}

EyeHelperTooltip::~EyeHelperTooltip() = default;

// A line taken out of its list keeps its parent link but has no neighbour.
AbsLine* EyeHelperTooltip::line() const {
    return line_ && line_->canvas() && line_->prevLine() ? line_.get() : nullptr;
}

void EyeHelperTooltip::setLine(AbsLine* l) {
    // The first repaint must run while the old line is still held and the second once the new one
    // is; one call alone would leave the other line stale on screen.
    repaint();
    line_ = doc::core::Ref<AbsLine>(l);
    repaint();
}

// The given line itself counts, so downKey passes the line after the mark; passing the marked line
// would find that same line again.
AbsLine* EyeHelperTooltip::nextVisLineNonEmpty(AbsLine* l) {
    while (l && !holdsText(*l)) l = l->nextVisLine();
    return l;
}

AbsLine* EyeHelperTooltip::prevVisLineNonEmpty(AbsLine* l) {
    while (l && !holdsText(*l)) l = l->prevVisLine();
    return l;
}

void EyeHelperTooltip::repaint() {
    if (AbsLine* l = line()) l->repaint();
}

void EyeHelperTooltip::move(AbsLine* target) {
    if (auto* manager = opMan()) manager->exec(makeRef<op::app::EyeHelperOperation>(*this, target));
}

void EyeHelperTooltip::downKey(const KeyEvent&) {
    AbsLine* l = line();
    if (!l) return;
    if (AbsLine* target = nextVisLineNonEmpty(l->nextVisLine())) move(target);
}

void EyeHelperTooltip::upKey(const KeyEvent&) {
    AbsLine* l = line();
    if (!l) return;
    if (AbsLine* target = prevVisLineNonEmpty(l->prevVisLine())) move(target);
}

void EyeHelperTooltip::mousePressed(const MouseEvent&, double x, double y) {
    app::core::AbsBookView* view = op::app::viewOf(*this);
    if (!view) return;
    // The click comes in display coordinates; the inverse of the view's stack takes it to those
    // the token search is given.
    const doc::core::PointDouble f = view->stackDispYesRotation().currentInverse().apply(x, y);
    doc::core::AbsToken* token = doc::core::Search::findTopTokenForm2(*view, f.x(), f.y());
    if (!token) {
        if (line()) move(nullptr);
        return;
    }
    repaint();
    AbsLine* hit = token->line();
    if (token->isVisibleToken()) {
        doc::core::Ref<doc::core::TokenRef> ref =
            doc::core::TokenRef::newTokenSelection(static_cast<doc::core::VisibleToken&>(*token), f.x(), f.y());
        // The reference made at the point decides the line; if it has no token, the line of the
        // token found first stands.
        if (ref->token()) hit = ref->token()->line();
    }
    move(nextVisLineNonEmpty(hit));
    repaint();
}

void EyeHelperTooltip::prePaint(GraphicContext& gc, const doc::core::RectDouble&) { gc.eyeHelperLine(line()); }

// The mark is kept as a position only while the view is away: the lines may
// be replaced meanwhile.
void EyeHelperTooltip::loseFocus() {
    // cacheLoc is given no line, so it has to run before line_ is cleared.
    cache_->cacheLoc();
    line_ = nullptr;
}

// A view told again that it has the focus keeps the mark it holds.
void EyeHelperTooltip::takeFocus() {
    if (!line_) cache_->restoreLoc();
}

}  // namespace zarto::tool::tip

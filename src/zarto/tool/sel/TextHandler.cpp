/*
 * Turns a press on text, the drags after it and the release into a text selection, and widens it
 * on double and triple clicks. A press builds handler and selection together, and the selection
 * then owns the handler, which points back with a plain pointer. Drags move the second end while
 * the first stays as the anchor. The switch to the new selection runs at the press but waits in
 * the handler until the release either records or undoes it.
 */
#include "zarto/tool/sel/TextHandler.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/Security.h"
#include "zarto/doc/core/search/Search.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/PadToken.h"
#include "zarto/doc/core/text/TokenRef.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/op/app/ChangeTipOperation.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/tool/sel/TextSelection.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::tool::sel {

using doc::core::AbsLine;
using doc::core::makeRef;
using doc::core::Ref;
using doc::core::TokenRef;
using doc::core::VisibleToken;

namespace {

// Without a main window the full mode applies, so a tip outside a window is not restricted here.
const doc::core::AppSecurity& modeOf(const sys::actions::Tooltip& tip) {
    const app::inter::AppMainWindow_I* w = tip.win();
    return w ? w->appSecurity() : *doc::core::AppSecurity::full();
}

}  // namespace

TextHandler::TextHandler(sys::actions::Tooltip& owner) : MouseHandler(owner) {}

TextHandler::~TextHandler() = default;

VisibleToken* TextHandler::tokenAt(double x, double y, double& fx, double& fy) const {
    app::core::AbsBookView* v = view();
    if (!v) return nullptr;
    // The inverse of the view's display transform gives form coordinates. They are written even
    // when no token is hit, because the press goes on to search for a cell with them.
    const doc::core::PointDouble f = v->stackDispYesRotation().currentInverse().apply(x, y);
    fx = f.x();
    fy = f.y();
    doc::core::AbsToken* t = doc::core::Search::findTopTokenForm2(*v, fx, fy);
    return t && t->isVisibleToken() ? static_cast<VisibleToken*>(t) : nullptr;
}

bool TextHandler::trySelection(sys::actions::Tooltip& owner, const MouseEvent& e, double x, double y) {
    const doc::core::AppSecurity& mode = modeOf(owner);
    // Any one of the three is enough to start; canText() decides at the release whether the result
    // stays.
    if (!mode.unrestricted() && !mode.rightC() && !mode.rightD()) return false;
    auto handler = std::make_unique<TextHandler>(owner);
    if (!handler->tool()) return false;
    double fx = 0, fy = 0;
    VisibleToken* token = handler->tokenAt(x, y, fx, fy);
    // Beside or below the text of a frame (an empty frame above all): the
    // caret goes to the nearest place in the frame's text.
    TokenRef nearest;
    if (!token) {
        app::core::AbsBookView* v = handler->view();
        doc::core::Cell* c = v ? doc::core::Search::findTopCellForm(*v, fx, fy) : nullptr;
        if (c && c->textCanvas()) {
            // The cell was found by form coordinates, but this call takes the display ones. The
            // token may still be null afterwards, which the check below catches.
            c->confineAndTakeCursor(x, y, nearest);
            token = nearest.token();
        }
    }
    doc::core::Cell* cell = token ? token->cell() : nullptr;
    if (!cell || !mode.canSelectToken(*cell)) return false;

    auto selection = makeRef<TextSelection>(*token, fx, fy);
    // The constructor placed both ends from the raw point, which lies outside this token, so they
    // are set again to the nearest place.
    if (nearest.token()) {
        selection->refA() = nearest;
        selection->refB() = nearest;
    }
    // The reference stays good after the unique_ptr moves into the selection below, since the
    // object itself does not move.
    TextHandler& h = *handler;
    h.selection_ = selection.get();
    // Must be read before the switch runs, while the earlier tip is still the current one.
    h.startTip(h.tool()->currentTip());
    selection->gestureBusy(true);
    selection->handler(std::move(handler));
    // Runs now, recorded only at the release when the gesture may stay.
    sys::actions::Tooltip* left = h.startTip() ? h.startTip() : &owner;
    h.tipSwitch_ = makeRef<op::app::ChangeTipOperation>(*left, *selection);
    h.tipSwitch_->exec();
    h.anchor_ = makeRef<TokenRef>(selection->refA());
    // All three share one object at first. That is harmless because tracking replaces the pointers
    // and leaves the object they point to unchanged.
    h.previous_ = h.anchor_;
    h.current_ = h.anchor_;
    (void)e;
    return true;
}

// Painted before and after the move, so that lines which leave the selection are refreshed as well
// as those which join it.
void TextHandler::dragged(const MouseEvent&, double x, double y) {
    if (!selection_) return;
    selection_->repaint();
    trackMouse(x, y);
    selection_->repaint();
    paintNow();
}

void TextHandler::trackMouse(double x, double y) {
    if (!selection_ || !current_) return;
    VisibleToken* anchorToken = selection_->refA().token();
    doc::core::Cell* anchorCell = anchorToken ? anchorToken->cell() : nullptr;
    if (!anchorCell) return;
    double fx = 0, fy = 0;
    VisibleToken* token = tokenAt(x, y, fx, fy);
    doc::core::Cell* cell = token ? token->cell() : nullptr;
    repaint();
    // Keeping the last position lets the second repaint() cover the lines a shrinking selection
    // gives up.
    previous_ = current_;
    if (cell && cell->inSameChain(*anchorCell)) {
        current_ = TokenRef::newTokenSelection(*token, fx, fy);
        token->takeCursorAtFormat(selection_->refB(), fx, fy);
    } else {
        // Outside the pressed chain the pointer is confined to the cell last tracked, which may be
        // a later one than the anchor's. If that cell is gone, the second end stays where it is.
        VisibleToken* last = current_->token();
        if (doc::core::Cell* c = last ? last->cell() : nullptr) c->confineAndTakeCursor(x, y, selection_->refB());
        current_ = makeRef<TokenRef>(selection_->refB());
    }
    repaint();
}

bool TextHandler::canText() const {
    if (!selection_) return false;
    const doc::core::AppSecurity& mode = modeOf(*selection_);
    if (mode.unrestricted()) return true;
    VisibleToken* t = selection_->refA().token();
    doc::core::Cell* cell = t ? t->cell() : nullptr;
    if (!cell) return false;
    // A bare caret needs both the mode's and the cell's right; a range needs just the cell's.
    if (selection_->isMerged()) return mode.rightD() && cell->rights().rightB();
    return cell->rights().rightA();
}

void TextHandler::releasedAt(const MouseEvent&, double x, double y) {
    if (!selection_) return;
    // The selection may go with the switch taken back: it stays alive here.
    Ref<TextSelection> keep(selection_);
    trackMouse(x, y);
    // Moving the switch out breaks the ring of switch, selection and handler. If the gesture is
    // allowed but there is no manager, the switch stays in force unrecorded.
    Ref<op::app::ChangeTipOperation> change = std::move(tipSwitch_);
    if (change) {
        op::core::OperationsManager* manager = selection_->opMan();
        if (canText() && manager)
            manager->push(change, selection_->win());
        else if (!canText())
            change->undo();
    }
    selection_->gestureBusy(false);
}

void TextHandler::repaint() const {
    if (!anchor_ || !previous_ || !current_) return;
    auto proceeds = [](const TokenRef& a, const TokenRef& b) {
        return a.token() && b.token() && a.token()->proceeds(*b.token());
    };
    const TokenRef& firstAP = proceeds(*anchor_, *previous_) ? *anchor_ : *previous_;
    const TokenRef& earliest = proceeds(*current_, firstAP) ? *current_ : firstAP;
    const TokenRef& laterAP = proceeds(*anchor_, *previous_) ? *previous_ : *anchor_;
    const TokenRef& latest = proceeds(laterAP, *current_) ? *current_ : laterAP;
    repaint(earliest, latest);
}

void TextHandler::repaint(const TokenRef& first, const TokenRef& last) {
    AbsLine* from = first.token() ? first.token()->line() : nullptr;
    AbsLine* to = last.token() ? last.token()->line() : nullptr;
    if (!from || !to) return;
    // Along the chain of lines, which runs on into the next canvases.
    for (AbsLine* l = from; l; l = l->nextLine()) {
        // The last line is repainted before the test, so a span of one line still gets its
        // repaint.
        l->repaint();
        if (l == to) return;
    }
}

void TextHandler::paintNow() const {
    app::core::BookAdapter* adapter = tool() ? tool()->adapter() : nullptr;
    if (app::inter::AppBookPanel_I* panel = adapter ? adapter->bookPanel() : nullptr) panel->paintCanvas_FX();
}

// Callers check selection_ first. The old extent is repainted before the ends move, the new one
// after.
void TextHandler::selectWhole(VisibleToken& first, VisibleToken& last) {
    selection_->repaint();
    selection_->refA() = TokenRef(&first, 0);
    selection_->refB() = TokenRef(&last, last.length());
    selection_->repaint();
    paintNow();
    if (app::inter::AppMainWindow_I* w = selection_->win()) w->updateUI();
}

void TextHandler::mouseClickedDouble() {
    if (!selection_) return;
    VisibleToken* t = selection_->refA().token();
    // With the first end at offset 4 of a four-character token, the token after it is taken.
    if (t && selection_->refA().isAtEnd()) t = t->nextVisToken();
    // Nothing to take (an empty frame, the text's end): the selection stays.
    if (!t || t->isParag() || t->length() == 0) return;
    selectWhole(*t, *t);
}

void TextHandler::mouseClickedTriple() {
    if (!selection_) return;
    VisibleToken* t = selection_->refA().token();
    auto* line = t ? dynamic_cast<doc::core::VisibleLine*>(t->line()) : nullptr;
    if (!line) return;
    // On a line without text the pads' neighbours may stand on other lines, hence the comparison
    // with the line below.
    VisibleToken* first = line->leftPad() ? line->leftPad()->nextVisToken() : nullptr;
    VisibleToken* last = line->rightPad() ? line->rightPad()->prevVisToken() : nullptr;
    if (first && (first->isCR() || first->isFirst())) first = first->nextVisToken();
    if (!first || !last) return;
    // A line of nothing but its paragraph's opening token holds no text to
    // take: the selection collapses onto its first end.
    if (first->line() != line || last->line() != line || !first->proceeds(*last)) {
        // Repainted while still a range, because the selection picks its painting tip by whether
        // its ends are merged.
        selection_->repaint();
        selection_->refB() = selection_->refA();
        selection_->repaint();
        paintNow();
        return;
    }
    selectWhole(*first, *last);
}

}  // namespace zarto::tool::sel

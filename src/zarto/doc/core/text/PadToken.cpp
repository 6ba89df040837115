#include "zarto/doc/core/text/PadToken.h"

#include <algorithm>
#include <typeinfo>

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/style/ParagStyle.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

namespace {
// The nearest tile past the pads in a direction, as a loop over runs of pads
// (empty canvases of a chain hold nothing but pads).
AbsToken* pastPads(const Tile* from, bool forward) {
    const Tile* t = forward ? from->next().get() : from->prev();
    while (t && t->isToken() && static_cast<const AbsToken*>(t)->isPad()) t = forward ? t->next().get() : t->prev();
    return t && t->isToken() ? static_cast<AbsToken*>(const_cast<Tile*>(t)) : nullptr;
}
}  // namespace

void PadToken::enterLeftCursor(TokenRef& ref, int32_t) {
    if (AbsToken* t = pastPads(this, true)) t->enterLeftCursor(ref, 0);
}

void PadToken::enterRightCursor(TokenRef& ref, int32_t) {
    if (AbsToken* t = pastPads(this, false)) t->enterRightCursor(ref, 0);
}

void PadToken::enterRightChar(TokenRef& ref, int32_t n) {
    if (AbsToken* t = pastPads(this, false)) t->enterRightChar(ref, n);
}

void PadToken::sendForward(TokenRef& ref) {
    // After the end of the text (a top pad of an empty trailing canvas that
    // alignment gave a height) nothing follows: the caret goes to the end.
    if (AbsToken* t = pastPads(this, true)) {
        t->enterLeftCursor(ref, 0);
    } else {
        sendBackward(ref);
    }
}

void PadToken::sendBackward(TokenRef& ref) {
    if (AbsToken* t = pastPads(this, false)) t->enterRightCursor(ref, 0);
}

double PadToken::availSpaceDyna() const {
    auto* l = dynamic_cast<const VisibleLine*>(line());
    if (!l) throw sys::util::TypeError("PadToken::availSpaceDyna: the pad is not in a visible line");
    return l->availSpaceDyna();
}

void PadToken::setCloneValues(const CoreComponent& source) {
    if (typeid(source) != typeid(*this)) throw sys::util::TypeError("PadToken::setCloneValues");
    Block::setCloneValues(source);
}

double LeftPad::x2Dyna() const {
    const AbsLine* line = this->line();
    if (!line || !line->isVisibleLine()) return 0.0;
    const auto* l = static_cast<const VisibleLine*>(line);
    // In a cache walk the pad caches itself and the token after it asks again.
    return l->leftEdgeInWalk().get(
        [this, l] { return leftEdgeFor(l->alignmentHorz(), [this] { return availSpaceDyna(); }); });
}

double LeftPad::leftEdgeFor(int32_t align, sys::util::FunctionRef<double()> freeWidth) const {
    double shift = 0.0;
    switch (align) {
        case ParagStyle::ALIGN_CENTER:
            shift = freeWidth() / 2.0;
            break;
        case ParagStyle::ALIGN_RIGHT:
            shift = freeWidth();
            break;
        default:
            break;
    }
    const Cell* c = cell();
    return std::max(0.0, shift + (c ? c->textInset() : 0.0));
}

double RightPad::xDyna() const {
    const Tile* p = prev();
    return p ? p->x2Dyna() : 0.0;
}

double RightPad::x2Dyna() const {
    const AbsLine* l = line();
    return l ? l->x2Dyna() : 0.0;
}

double TopPad::x2Dyna() const {
    const AbsLine* l = line();
    return l ? l->x2Dyna() : 0.0;
}

double BottomPad::x2Dyna() const {
    const AbsLine* l = line();
    return l ? l->x2Dyna() : 0.0;
}

void BottomPad::takeCursor(TokenRef& ref) {
    const AbsLine* l = line();
    const TextCanvas* c = l ? l->canvas() : nullptr;
    if (c && c->isSelfAndAllUpperChainEmpty()) {
        sendForward(ref);
    } else {
        sendBackward(ref);
    }
}

}  // namespace zarto::doc::core

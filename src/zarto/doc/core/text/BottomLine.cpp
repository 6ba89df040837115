#include "zarto/doc/core/text/BottomLine.h"

#include <stdexcept>

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TrialLine.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

BottomLine::BottomLine() = default;

Ref<BottomLine> BottomLine::brandNew(const void* block) {
    auto line = makeRefIn<BottomLine>(block);
    line->bottomPad_ = makeRefIn<BottomPad>(line.get());
    line->add(line->bottomPad_);
    return line;
}

AbsLine* BottomLine::shift55(TwoTokenRef* selection) {
    repaint();
    if (AbsLine* pulled = tryPullingLineUpText()) return pulled;
    return settle(selection);
}

AbsLine* BottomLine::settle(TwoTokenRef* selection) {
    while (tryPushingLineDownText(selection)) {
    }
    if (TextCanvas* c = canvas(); c && c->topLine()) {
        c->topLine()->repaint();
        c->topLine()->cachePropagate();
        c->topLine()->repaint();
    }
    cachePropagate();
    repaint();
    return nullptr;
}

double BottomLine::yShift() const {
    const AbsLine* p = prevLine();
    const TextCanvas* c = canvas();
    return p ? p->edgeY2() - (c ? c->lineBase() : 0.0) : 0.0;
}

double BottomLine::hShift() const {
    const TextCanvas* c = canvas();
    return (c ? c->height() : 0.0) - yShift();
}

bool BottomLine::isOverflown() const {
    const TextCanvas* c = canvas();
    return c && c->height() + 1e-9 < yShift();
}

void BottomLine::moveFromTop(Ref<AbsToken> token) {
    if (!token) return;
    double need = 0.0;
    if (token->isVisibleToken()) need = static_cast<VisibleToken&>(*token).heightMetricsInstant();
    if (const ParagToken* p = paragHolder()) need += p->lineSpaceInherited();
    AbsLine* after = nextLine();
    TextCanvas* c = canvas();
    // The last canvas of a chain always has room.
    if (c && (hShift() >= need || !after)) {
        token->deleteSelf();
        Ref<VisibleLine> line = VisibleLine::newLine();
        VisibleLine& l = *line;
        c->insertBefore(*this, std::move(line));
        l.addAfter(*l.leftPad(), std::move(token));
        return;
    }
    if (after) after->moveFromTop(std::move(token));
}

void BottomLine::pullLineUp(VisibleLine& line) {
    Ref<VisibleLine> keep(&line);
    TextCanvas* from = line.canvas();
    if (from && from->bottomLine()) from->bottomLine()->linePulledOut = true;
    TextCanvas* to = canvas();
    // A whole line moved keeps its neighbours in the chain: what it was laid
    // out from stays the same.
    const bool alike = from && to && from->isAlike(*to);
    const WholeLineMove whole(alike);
    const bool laid = line.laidOut();
    const bool first = from && from->topLine() && from->topLine()->nextLine() == &line;
    if (first) {
        from->firstLineLeft();
    } else if (from) {
        // Passing lines above it, the line changes their order.
        from->markChanged();
        paragraphsMayHaveMoved();
    }
    // A line that comes from beyond the next canvas passed canvases left
    // empty: each takes its turn to pull again, as a fresh layout would.
    int32_t steps = 0;
    for (TextCanvas* k = from && to ? to->nextCanvas() : nullptr;
         k && k != from && k != to && steps < Cell::kMaxChainWalk; k = k->nextCanvas(), ++steps)
        k->markChanged();
    if (first && alike && from == to->nextCanvas() && to->lines().count() >= 4) {
        // Up from the next canvas's top below two lines of this one: every
        // other mark its leaving and arrival would set falls on this canvas.
        line.leaveForCanvasAbove();
        to->lines().insertBefore(*this, std::move(keep));
        line.parent(to);
        line.markCanvas(*to);
    } else {
        line.deleteSelf();
        if (to) to->insertBefore(*this, std::move(keep));
    }
    line.laidOut(laid);
}

void BottomLine::pushLineDown(VisibleLine& line) {
    AbsLine* after = nextLine();
    TextCanvas* next = after ? after->canvas() : nullptr;
    if (!next || !next->topLine()) return;
    const TextCanvas* from = line.canvas();
    const bool alike = from && from->isAlike(*next);
    const WholeLineMove whole(alike);
    const bool laid = line.laidOut();
    // The line keeps its place in the order of lines, so the marks its
    // leaving set (the two visible lines before it, the lines of its
    // paragraph) stand for its arrival too: only its new canvas is marked.
    if (alike && from == canvas()) {
        // A canvas pushes its lines down in its own walk: the line stays
        // where it is in the chain of lines, which only passes it to the
        // other side of the two pad lines between the canvases.
        line.leaveCanvasInWalk(*next);
    } else {
        Ref<VisibleLine> keep(&line);
        line.deleteSelf();
        next->lines().addAfter(*next->topLine(), std::move(keep));
    }
    line.parent(next);
    line.markCanvas(*next);
    next->lineCameOnTop();
    line.laidOut(laid);
    if (next->bottomLine()) next->bottomLine()->linePushedIn = true;
}

namespace {
// The first line of the canvas after `bottom`'s, when it has one.
VisibleLine* headBelow(const BottomLine& bottom) {
    const AbsLine* top = bottom.nextLine();
    AbsLine* head = top && top->isPad() && top->canvas() != bottom.canvas() ? top->nextLine() : nullptr;
    return head && head->isVisibleLine() ? static_cast<VisibleLine*>(head) : nullptr;
}
}  // namespace

const KeptTrial* BottomLine::keptTrial(VisibleLine& head, const Cell& owner, double width) {
    // Measured in this cell, the head's words give the same answers while
    // neither they nor what they are measured with change.
    if (!head.keepsItsLayout()) return nullptr;
    AbsLine* after = head.nextLine();
    const VisibleLine* next = after && after->isVisibleLine() ? static_cast<const VisibleLine*>(after) : nullptr;
    KeptTrial& kept = head.keptTrial();
    const uint64_t mark = VisibleToken::measureMark();
    const CellStyle* style = owner.cellStyle().get();
    const CoreBook* book = owner.book();
    if (kept.stamp == head.laidStamp() && kept.mark == mark && kept.cellStyle == style && kept.book == book &&
        kept.width == width &&
        (kept.nextStamp == 0 || (next && next->laidStamp() == kept.nextStamp && next->keepsItsLayoutAfter(head))))
        return &kept;
    Ref<TokenPair> p = nextPairPullUp();
    if (!p || p->vLine() != &head) return nullptr;
    // The room decides only after the walk, so one trial serves every room.
    const TrialLine trial(p, owner, width, 0.0);
    bool readsNext = false;
    if (!trial.readsOnly(head, next, readsNext) || (readsNext && !next->keepsItsLayoutAfter(head))) return nullptr;
    kept = {head.laidStamp(), readsNext ? next->laidStamp() : 0, mark, style, book, width};
    trial.keepAnswers(kept);
    return &kept;
}

AbsLine* BottomLine::tryPullingLineUpText() {
    if (isOverflown()) return nullptr;
    const TextCanvas* c = canvas();
    Cell* owner = cell();
    if (!c || !owner) return nullptr;
    const double room = hShift();
    if (VisibleLine* head = headBelow(*this)) {
        if (const KeptTrial* kept = keptTrial(*head, *owner, c->width())) {
#ifndef NDEBUG
            // Kept answers stand for a trial in every respect.
            Ref<TokenPair> p = nextPairPullUp();
            const TrialLine trial(p, *owner, c->width(), room);
            const VisibleToken* first = p ? p->textGroup->first() : nullptr;
            const bool fits = p && p->vLine() == head && !(first && room < first->heightMetricsInstant(*owner)) &&
                              trial.canSupportLine();
            if (fits != TrialLine::supports(*kept, room))
                throw std::logic_error("a kept trial answers otherwise than the trial");
#endif
            if (!TrialLine::supports(*kept, room)) return nullptr;
            pullLineUp(*head);
            return head;
        }
    }
    Ref<TokenPair> p = nextPairPullUp();
    if (!p) return nullptr;
    // No line opens lower than its first word: the room a full cell leaves
    // at its foot is mostly that low, and telling so needs no trial line.
    if (const VisibleToken* first = p->textGroup->first(); first && room < first->heightMetricsInstant(*owner))
        return nullptr;
    const TrialLine trial(p, *owner, c->width(), room);
    if (!trial.canSupportLine()) return nullptr;
    VisibleLine* line = p->vLine();
    if (!line || line->canvas() == c) return nullptr;
    pullLineUp(*line);
    return line;
}

bool BottomLine::tryPushingLineDownText(TwoTokenRef*) {
    if (!isOverflown()) return false;
    AbsLine* last = prevLine();
    // Only a canvas that passes its text on can overflow; without a next
    // canvas (a damaged link) the text stays.
    if (!last || !last->isVisibleLine() || !nextLine()) return false;
    last->repaint();
    pushLineDown(static_cast<VisibleLine&>(*last));
    return true;
}

double BottomLine::yDyna() const {
    const AbsLine* p = prevLine();
    return p ? p->y2Dyna() : 0.0;
}

void BottomLine::cacheSelf() {
    const AbsLine* p = prevLine();
    cacheEdges(xDyna(), p ? p->edgeY2() : 0.0, x2Dyna(), y2Dyna());
}

double BottomLine::y2Dyna() const {
    const TextCanvas* c = canvas();
    return c ? c->height() + c->lineBase() : 0.0;
}

void BottomLine::printChildren(sys::util::TabbedStream& s) const {
    if (!bottomPad_) return;
    ++s.level;
    bottomPad_->print(s);
    --s.level;
}

void BottomLine::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const BottomLine*>(&source);
    if (!src) throw sys::util::TypeError("BottomLine::setCloneValues");
    Block::setCloneValues(source);
    if (src->bottomPad_) {
        bottomPad_ = cloneOf(*src->bottomPad_);
        add(bottomPad_);
    }
}

}  // namespace zarto::doc::core

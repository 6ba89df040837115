#include "zarto/doc/core/text/AbsLine.h"

#include <algorithm>
#include <stdexcept>

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/PadToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TwoTokenRef.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

namespace {
AbsLine* asLine(Tile* t) { return t && t->isLineTile() ? static_cast<AbsLine*>(t) : nullptr; }
}  // namespace

void* AbsLine::operator new(std::size_t n) { return sys::util::CompanionBlock::allocate(n, {sizeof(LinkedComposite)}); }
void AbsLine::operator delete(void* p) noexcept { sys::util::CompanionBlock::deallocate(p); }

AbsLine::AbsLine() {
    markLine();
    setChildren(makeRefIn<LinkedComposite>(this));
}

void AbsLine::next(Ref<Tile> tile) {
    AbsLine* after = asLine(tile.get());
    Tile::next(std::move(tile));
    if (AbsToken* last = lastToken()) {
        AbsToken* first = after ? after->firstToken() : nullptr;
        last->nextFieldBy(*this, Ref<Tile>(first));
    }
}

void AbsLine::prev(Tile* tile) {
    // Another line before this one: the walk back for a paragraph holder
    // takes another way (a chain cut or joined), unless the line moves whole.
    if (!movingWholeLines_) forgetHolders();
    AbsLine* before = asLine(tile);
    Tile::prev(tile);
    if (AbsToken* first = firstToken()) first->prevFieldBy(*this, before ? before->lastToken() : nullptr);
}

AbsLine* AbsLine::nextLine() const { return asLine(next().get()); }
AbsLine* AbsLine::prevLine() const { return asLine(prev()); }

void AbsLine::addAfter(Tile& existing, Ref<AbsToken> token) {
    AbsToken* t = token.get();
    tokens().addAfter(existing, std::move(token));
    t->parent(this);
    layoutChanged();
    if (t->isParag()) paragraphChanged();
}

void AbsLine::addRunAfter(Tile& existing, Ref<AbsToken> first, AbsToken& last, int32_t n, bool parag) {
    tokens().spliceAfter(existing, std::move(first), last, n);
    layoutChanged();
    if (parag) paragraphChanged();
}

void AbsLine::insertBefore(Tile& existing, Ref<AbsToken> token) {
    AbsToken* t = token.get();
    tokens().insertBefore(existing, std::move(token));
    t->parent(this);
    layoutChanged();
    if (t->isParag()) paragraphChanged();
}

void AbsLine::layoutChanged() const {
    // A line moved whole keeps its tokens, and the lines before it keep
    // theirs and the same line after them: only the canvases change.
    const bool keepsMarks = movingWholeLines_;
    if (!keepsMarks) laidOut_ = false;
    TextCanvas* c = canvas();
    if (!c) return;
    markCanvas(*c);
    const AbsLine* p = prevVisLine();
    for (int i = 0; i < 2 && p; ++i, p = p->prevVisLine()) {
        if (!keepsMarks) p->laidOut_ = false;
        if (TextCanvas* pc = p->canvas()) markCanvas(*pc);
    }
}

void AbsLine::paragraphChanged() const {
    for (const AbsLine* l = this; l; l = l->nextLine()) {
        if (l != this && l->paragHere()) break;
        if (!movingWholeLines_) {
            l->laidOut_ = false;
            l->paragMemoMark_ = 0;
        }
        TextCanvas* c = l->canvas();
        // A top line lays nothing out: where a paragraph starts right after
        // it, its canvas keeps what it had.
        const AbsLine* n = c && l == c->topLine() ? l->nextLine() : nullptr;
        if (c && !(n && n->paragHere())) markCanvas(*c);
    }
}

void AbsLine::markCanvas(TextCanvas& c) const {
    if (movingWholeLines_ && movingAlike_)
        c.markWholeLinesMoved();
    else
        c.markChanged();
}

AbsToken* AbsLine::firstToken() const {
    const Ref<Tile>& h = tokens().head();
    return h && h->isToken() ? static_cast<AbsToken*>(h.get()) : nullptr;
}

AbsToken* AbsLine::lastToken() const {
    const Ref<Tile>& t = tokens().tail();
    return t && t->isToken() ? static_cast<AbsToken*>(t.get()) : nullptr;
}

ParagToken* AbsLine::paragHolder() const {
    // Back along the line chain, across canvases, as a loop, to a line that
    // knows its holder or starts a paragraph. Every line passed learns the
    // holder too, so the lines that know it stand first in their paragraph
    // (`forgetHolders` relies on that); pad lines keep none.
    const uint64_t mark = paragMark_;
    ParagToken* found = nullptr;
    const AbsLine* end = nullptr;
    for (const AbsLine* l = this; l; l = l->prevLine()) {
        if (l->paragMemoMark_ == mark) {
            found = l->paragMemo_;
            end = l;
            break;
        }
        if ((found = l->paragHere())) {
            end = l->prevLine();
            break;
        }
    }
    for (const AbsLine* l = this; l != end; l = l->prevLine()) {
        if (l->isPad()) continue;
        l->paragMemo_ = found;
        l->paragMemoMark_ = mark;
    }
#ifndef NDEBUG
    // What the lines know stands for the walk to the paragraph's start.
    const ParagToken* walked = nullptr;
    for (const AbsLine* l = this; l && !walked; l = l->prevLine()) walked = l->paragHere();
    if (walked != found) throw std::logic_error("a line knows another paragraph holder than its walk finds");
#endif
    return found;
}

void AbsLine::forgetHolders() const {
    paragMemoMark_ = 0;
    // Only lines that know their holder pass it on, and they stand first in
    // their paragraph: the first line after this one that does not know, or
    // that starts a paragraph, ends those that may have learnt it here.
    for (const AbsLine* l = nextLine(); l; l = l->nextLine()) {
        if (l->isPad()) {
            // Beyond a canvas without lines may lie a long run of them, with
            // lines past it that learnt their holder here: all lines forget.
            const AbsLine* n = l->nextLine();
            if (n && n->isPad() && n->parent() == l->parent()) {
                paragraphsMayHaveMoved();
                return;
            }
            continue;
        }
        if (l->paragMemoMark_ != paragMark_ || l->paragHere()) break;
        l->paragMemoMark_ = 0;
    }
}

Ref<TokenPair> AbsLine::nextPairPullUp() const {
    AbsToken* last = lastToken();
    return last ? last->nextPair() : nullptr;
}

AbsLine* AbsLine::shift55(TwoTokenRef*) {
    cachePropagate();
    return nextLine();
}

void AbsLine::repaint() {
    if (repaintsHeldFor_ && parent() == repaintsHeldFor_) return;
    Tile::repaint();
}

AbsLine* AbsLine::nextVisLine() const {
    for (AbsLine* l = nextLine(); l; l = l->nextLine())
        if (l->isVisibleLine()) return l;
    return nullptr;
}

AbsLine* AbsLine::prevVisLine() const {
    for (AbsLine* l = prevLine(); l; l = l->prevLine())
        if (l->isVisibleLine()) return l;
    return nullptr;
}

bool AbsLine::isObsecured() const {
    const Cell* c = cell();
    if (!c) return false;
    const TextCanvas* tc = canvas();
    return boundary().y() - (tc ? tc->lineBase() : 0.0) >= c->boundary().rectInnerFormNotStacked().h;
}

bool AbsLine::proceeds(const AbsLine& other) const {
    if (this == &other) return true;
    const Cell* mine = cell();
    const Cell* theirs = other.cell();
    if (mine == theirs) {
        for (const AbsLine* l = nextLine(); l && l->cell() == mine; l = l->nextLine())
            if (l == &other) return true;
        return false;
    }
    for (const Cell* c = mine ? mine->nextCell() : nullptr; c && c != mine; c = c->nextCell())
        if (c == theirs) return true;
    return false;
}

TextCanvas* AbsLine::canvas() const { return parent() ? parent()->asTextCanvas() : nullptr; }

Cell* AbsLine::cell() const {
    const TextCanvas* c = canvas();
    Cell* owner = c ? c->ownerCell() : nullptr;
    return owner ? owner : Tile::cell();
}

double AbsLine::x2Dyna() const {
    const TextCanvas* c = canvas();
    return c ? c->widthInWalk() : 0.0;
}

void AbsLine::paint(sys::central::AbsGraphicContext& gc, const RectDouble& clip) {
    if (gc.eyeHelperLine() == this) gc.fillRect(edgeRect(), supp::ZrtColor(204, 204, 255, 255));
    Block::paint(gc, clip);
    AbsToken* caret = gc.caretToken();
    if (!caret || caret->parent() != this || !caret->isVisibleToken()) return;
    auto* token = static_cast<VisibleToken*>(caret);
    const TwoTokenRef* selection = gc.twoTokenRef();
    const int32_t offset = selection ? selection->caretRef().offset() : 0;
    const double x = token->boundary().x() + token->locToPixDispToForm(offset, gc);
    const double half = gc.stack().tranDispToForm(4.0) / 2;
    const RectDouble r = boundary().rectOuterNormFormNotStacked(gc.tran(), gc.stack());
    double left = x - half;
    double right = x + half;
    if (right - left > r.w) {
        left = r.x;
        right = r.x2;
    } else if (left < r.x) {
        right += r.x - left;
        left = r.x;
    } else if (right > r.x2) {
        left -= right - r.x2;
        right = r.x2;
    }
    gc.fillRect(RectDouble(left, r.y, right, r.y2), supp::ZrtColor(255, 170, 170, 255));
}

Matrix AbsLine::rotationMatrix(sys::central::AbsGraphicContext& gc) const { return gc.rotationMatrix(); }

void AbsLine::setCloneValues(const CoreComponent& source) {
    if (!dynamic_cast<const AbsLine*>(&source)) throw sys::util::TypeError("AbsLine::setCloneValues");
    Block::setCloneValues(source);
}

void* PadLine::operator new(std::size_t n) {
    // Room for either pad: a top line holds a top pad, a bottom line a bottom one.
    constexpr std::size_t pad = sizeof(TopPad) > sizeof(BottomPad) ? sizeof(TopPad) : sizeof(BottomPad);
    return sys::util::CompanionBlock::allocate(n, {sizeof(LinkedComposite), pad});
}
void PadLine::operator delete(void* p) noexcept { sys::util::CompanionBlock::deallocate(p); }

ParagToken* PadLine::paragHolder() const {
    const AbsLine* l = prevLine();
    while (l && l->isPad()) l = l->prevLine();
    return l ? l->paragHolder() : nullptr;
}

void PadLine::placeWithPad(AbsToken* pad) {
    // Only a list that holds the line's own pad alone is placed so; any
    // other is walked.
    const LinkedComposite& list = tokens();
    if (!pad || list.head().get() != pad || list.tail().get() != pad || pad->parent() != this)
        return Tile::cachePropagate();
    cacheSelf();
    pad->cachePropagateAt(0.0, 0.0, x2Dyna(), edgeH());
}

void PadLine::downKey(double x, TokenRef& refA, TokenRef& refB) {
    if (AbsLine* n = nextLine()) n->downKey(x, refA, refB);
}

void PadLine::upKey(double x, TokenRef& refA, TokenRef& refB) {
    if (AbsLine* p = prevLine()) p->upKey(x, refA, refB);
}

}  // namespace zarto::doc::core

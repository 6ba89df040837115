#include "zarto/doc/core/text/VisibleLine.h"

#include <algorithm>
#include <typeinfo>

#include "zarto/doc/core/geom/MatrixStack.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TokenPacket.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/InlineVector.h"
#include "zarto/sys/util/ScopedFlag.h"

namespace zarto::doc::core {

namespace {
const AbsToken* tokenAt(const Tile* t) { return t && t->isToken() ? static_cast<const AbsToken*>(t) : nullptr; }
const VisibleToken* visibleAt(const Tile* t) {
    const AbsToken* a = tokenAt(t);
    return a && a->isVisibleToken() ? static_cast<const VisibleToken*>(a) : nullptr;
}
}  // namespace

namespace {
// Set while newFirstLine makes its line, so that the block names rooms for
// the first token too; other lines are made without them.
thread_local bool makingFirstLine = false;
}  // namespace

void* VisibleLine::operator new(std::size_t n) {
    // In the order the constructors and init ask: the line's list, then each
    // pad (tiles make their boundary objects only when asked for them).
    constexpr std::size_t list = sizeof(LinkedComposite);
    constexpr std::size_t pad = sizeof(LeftPad) > sizeof(RightPad) ? sizeof(LeftPad) : sizeof(RightPad);
    if (makingFirstLine) return sys::util::CompanionBlock::allocate(n, {list, pad, pad, sizeof(FirstToken)});
    return sys::util::CompanionBlock::allocate(n, {list, pad, pad});
}
void VisibleLine::operator delete(void* p) noexcept { sys::util::CompanionBlock::deallocate(p); }

VisibleLine::VisibleLine() = default;

void VisibleLine::freshChildren() {
    // The container the line was made with is the same empty list: keep it
    // when nothing was added to it and nothing else holds it.
    const Ref<CoreComposite>& c = childrenRef();
    if (c && c->refCount() == 1 && typeid(*c) == typeid(LinkedComposite) && c->count() == 0) return;
    setChildren(makeRef<LinkedComposite>());
}

void VisibleLine::init() {
    countTokenEdit();
    freshChildren();
    leftPad_ = makeRefIn<LeftPad>(this);
    rightPad_ = makeRefIn<RightPad>(this);
    add(leftPad_);
    add(rightPad_);
}

Ref<VisibleLine> VisibleLine::newLine() {
    auto line = makeRef<VisibleLine>();
    line->init();
    return line;
}

Ref<VisibleLine> VisibleLine::newFirstLine() {
    Ref<VisibleLine> line;
    {
        const sys::util::ScopedFlag making(makingFirstLine);
        line = makeRef<VisibleLine>();
    }
    line->init();
    line->addAfter(*line->leftPad_, makeRefIn<FirstToken>(line.get()));
    return line;
}

bool VisibleLine::isEmpty() const { return leftPad_ && leftPad_->next().get() == rightPad_.get(); }

bool VisibleLine::isEmptyWithFirst() const {
    if (!leftPad_ || !rightPad_) return false;
    const AbsToken* after = tokenAt(leftPad_->next().get());
    const AbsToken* before = tokenAt(rightPad_->prev());
    return after && before && after->isFirst() && before->isFirst();
}

bool VisibleLine::isEmptyWithParag() const {
    if (!leftPad_ || !rightPad_) return false;
    const AbsToken* after = tokenAt(leftPad_->next().get());
    const AbsToken* before = tokenAt(rightPad_->prev());
    return after && before && after->isParag() && before->isParag();
}

double VisibleLine::maxTokenHeightDyna() const {
    double h = 0.0;
    for (const Tile* t = leftPad_ ? leftPad_->next().get() : nullptr; t && !t->isPad(); t = t->next().get())
        if (const VisibleToken* v = visibleAt(t)) h = std::max(h, v->heightMetricsInstant());
    const ParagToken* p = paragHolder();
    return h + (p ? p->lineSpaceInherited() : 0.0);
}

double VisibleLine::heightInWalk() const {
    return heightInWalk_.get([this] { return maxTokenHeightDyna(); });
}

double VisibleLine::maxChildrenAscentDyna() const {
    double a = 0.0;
    for (const Tile* t = leftPad_ ? leftPad_->next().get() : nullptr; t && t != rightPad_.get(); t = t->next().get())
        if (const VisibleToken* v = visibleAt(t)) a = std::max(a, v->ascentMetricsInstant());
    return a;
}

double VisibleLine::yDyna() const {
    const AbsLine* p = prevLine();
    return p ? p->y2Dyna() : 0.0;
}

double VisibleLine::y2Dyna() const {
    // The lines stack down from the first line above that is not a visible
    // line (the canvas's top line): each bottom is the one above plus its
    // own height, added in that order, as the stored edges are.
    const AbsLine* first = this;
    while (first->prevLine() && first->prevLine()->isVisibleLine()) first = first->prevLine();
    const AbsLine* above = first->prevLine();
    double y2 = above ? above->y2Dyna() : 0.0;
    for (const AbsLine* l = first;; l = l->nextLine()) {
        y2 += static_cast<const VisibleLine*>(l)->maxTokenHeightDyna();
        if (l == this) break;
    }
    return y2;
}

VisibleLine::TokenMaxima VisibleLine::tokenMaxima(const VisibleToken::LineKey& key, WalkWidths* widths) const {
    double h = 0.0;
    double a = 0.0;
    bool pastPad = false;
    size_t beforePad = 0;
    for (const Tile* t = leftPad_ ? leftPad_->next().get() : nullptr; t && t != rightPad_.get(); t = t->next().get()) {
        if (t->chainKind() < ChainKind::visible) {
            pastPad = pastPad || t->isPad();
            continue;
        }
        const VisibleToken::LineMeasures m = static_cast<const VisibleToken*>(t)->lineMeasuresUnder(key);
        if (!pastPad) {
            h = std::max(h, m.height);
            ++beforePad;
        }
        a = std::max(a, m.ascent);
        if (widths) widths->push_back({m.width, m.takesShare});
    }
    return {h, a, beforePad};
}

void VisibleLine::cacheSelf() { cacheSelfUnder(VisibleToken::lineKeyOf(*this), nullptr); }

VisibleLine::TokenMaxima VisibleLine::cacheSelfUnder(const VisibleToken::LineKey& key, WalkWidths* widths) {
    // Lines are cached top down (reflow and the cache walks both go from a
    // canvas's top line), so the line above has stored its bottom already:
    // the top is read there rather than summed over every line above.
    const AbsLine* p = prevLine();
    const double y = !p ? 0.0 : p->isVisibleLine() ? p->edgeY2() : p->y2Dyna();
    const TokenMaxima m = tokenMaxima(key, widths);
    const ParagToken::RunCascade* up = cascadeOf(key);
    const double h = heightInWalk_.get([&] { return m.height + (up ? up->lineSpace : 0.0); });
    cacheEdges(xDyna(), y, x2Dyna(), y + h);
    ascent_ = m.ascent;
    return m;
}

const ParagToken::RunCascade* VisibleLine::cascadeOf(const VisibleToken::LineKey& key) {
    const VisibleToken::MeasureKey& k = key.key;
    return k.parag ? &k.parag->runCascade(k.cellStyle, k.book) : nullptr;
}

double VisibleLine::totalChildrenWidthDyna() const {
    double w = 0.0;
    for (const Tile* t = leftPad_ ? leftPad_->next().get() : nullptr; t && !t->isPad(); t = t->next().get())
        if (const VisibleToken* v = visibleAt(t)) w += v->wPSpaceDyna();
    return w;
}

double VisibleLine::availSpaceDyna() const {
    return availSpaceWith([this] { return totalChildrenWidthDyna(); });
}

double VisibleLine::availSpaceWith(sys::util::FunctionRef<double()> total) const {
    const TextCanvas* c = canvas();
    if (!c) throw sys::util::TypeError("VisibleLine::availSpaceDyna: the line is not in a canvas");
    const Cell* owner = cell();
    return c->width() - total() - 2 * (owner ? owner->textInset() : 0.0);
}

bool VisibleLine::hasRoomDyna(const AbsToken& token) const {
    const TextCanvas* c = canvas();
    if (!c) throw sys::util::TypeError("VisibleLine::hasRoomDyna: the line is not in a canvas");
    double total = 0.0;
    for (const Tile* t = leftPad_ ? leftPad_->next().get() : nullptr; t && t != &token && !t->isPad();
         t = t->next().get())
        if (const VisibleToken* v = visibleAt(t)) total += v->wPSpaceDyna();
    if (const VisibleToken* v = visibleAt(&token)) total += v->wPSpaceDyna();
    return total - c->width() < 1e-11;
}

double VisibleLine::totalChildrenWidthWithoutEndSpacesDyna() const {
    return justifyCountWith([](const VisibleToken& v, size_t) { return v.wPSpaceDyna(); }).width;
}

int32_t VisibleLine::countJustifySpaces() const {
    return justifyCountWith([](const VisibleToken&, size_t) { return 0.0; }).spaces;
}

VisibleLine::JustifyCount VisibleLine::justifyCountWith(
    sys::util::FunctionRef<double(const VisibleToken&, size_t)> width) const {
    JustifyCount count{0, 0.0};
    size_t i = 0;
    for (const Tile* t = leftPad_ ? leftPad_->next().get() : nullptr; t && !t->isPad(); t = t->next().get()) {
        const VisibleToken* v = visibleAt(t);
        if (!v) continue;
        const size_t at = i++;
        if (v->isBlackToken()) {
            count.width += width(*v, at);
        } else if (v->isSpaceToken()) {
            const AbsToken* after = tokenAt(t->next().get());
            if (!after || !after->isBlackToken()) continue;
            count.width += width(*v, at);
            const AbsToken* before = tokenAt(t->prev());
            if (before && before->isBlackToken()) ++count.spaces;
        }
    }
    return count;
}

double VisibleLine::extraJustifySpaceDyna() const { return passShare_ ? *passShare_ : computeExtraJustifySpace(); }

double VisibleLine::computeExtraJustifySpace() const {
    const ParagToken* p = paragHolder();
    return justifyShareWith(p ? p->alignmentHorzInherited() : ParagStyle::ALIGN_HORZ_UNSET,
                            [](const VisibleToken& v, size_t) { return v.wPSpaceDyna(); });
}

double VisibleLine::justifyShareWith(int32_t align,
                                     sys::util::FunctionRef<double(const VisibleToken&, size_t)> width) const {
    if (align != ParagStyle::ALIGN_JUSTIFY_ALL) return 0.0;
    const JustifyCount count = justifyCountWith(width);
    if (count.spaces < 1) return 0.0;
    return (edgeW() - count.width) / count.spaces;
}

void VisibleLine::cachePropagate() {
    const LineCacheWalk walk;
    const VisibleToken::LineKey key = VisibleToken::lineKeyOf(*this);
    // The walk for the line's height measures every visible token once and
    // leaves its width here; the tokens are then placed from these.
    WalkWidths widths;
    const TokenMaxima m = cacheSelfUnder(key, &widths);
    // The alignment's shift and share from those widths, as the left pad's
    // and the white space's own steps would sum them.
    const ParagToken::RunCascade* up = cascadeOf(key);
    const int32_t align = up ? up->alignmentHorz : ParagStyle::ALIGN_HORZ_UNSET;
    const auto walked = [&widths](const VisibleToken&, size_t i) { return widths[i].width; };
    leftEdgeInWalk_.get([&] {
        return leftPad_->leftEdgeFor(align, [&] {
            return availSpaceWith([&] {
                double total = 0.0;
                for (size_t i = 0; i < m.beforePad; ++i) total += widths[i].width;
                return total;
            });
        });
    });
    passShare_ = justifyShareWith(align, walked);
    // Tokens take their left edge from the cached rectangle before them that
    // is kept (a separator keeps none). Runs and fields are cached here at
    // their widths; the other tiles cache themselves. The right pad starts
    // where the widths since the last tile that is no visible token, summed
    // right to left, end: where its xDyna puts it.
    const double h = edgeH();
    const Tile* base = nullptr;
    size_t next = 0;
    size_t sinceBase = 0;
    double x = 0.0;
    for (Tile* t = leftPad_.get(); t; t = t->next().get()) {
        if (t == rightPad_.get()) {
            double sum = 0.0;
            for (size_t i = next; i > sinceBase; --i) sum += widths[i - 1].width;
            const double baseX2 = base ? base->x2Dyna() : 0.0;
            const double start = next == sinceBase ? baseX2 : sum + baseX2;
            t->cachePropagateAt(start, t->yDyna(), t->x2Dyna(), t->y2Dyna());
            break;
        }
        const ChainKind kind = t->chainKind();
        if (kind < ChainKind::visible) {
            t->cachePropagate();
            base = t;
            sinceBase = next;
            x = t->edgeX2();
            continue;
        }
        // Both walks see the same tokens (caching changes none); this only
        // keeps a token the first walk missed from reading past its widths.
        if (next == widths.size())
            widths.push_back({static_cast<const VisibleToken*>(t)->wPSpacePJustifyDyna(), false});
        WalkWidth& w = widths[next++];
        // As the token's own width with its share adds it.
        if (w.takesShare) w.width = w.width + *passShare_;
        if (kind >= ChainKind::run) {
            const double x2 = x + w.width;
            t->cachePropagateAt(x, 0.0, x2, h);
            x = x2;
            continue;
        }
        t->cachePropagate();
        if (!static_cast<const AbsToken*>(t)->isSeparator()) x = t->edgeX2();
    }
    passShare_.reset();
}

void VisibleLine::moveFromTop(Ref<AbsToken> token) {
    token->deleteSelf();
    const AbsToken* first = leftPad_ ? tokenAt(leftPad_->next().get()) : nullptr;
    if (first && typeid(*first) == typeid(CarriageReturn)) {
        // A token never goes in front of a paragraph break.
        TextCanvas* c = canvas();
        if (!c) throw sys::util::TypeError("VisibleLine::moveFromTop: the line is not in a canvas");
        Ref<VisibleLine> nl = newLine();
        VisibleLine& l = *nl;
        c->insertBefore(*this, std::move(nl));
        l.addAfter(*l.leftPad_, std::move(token));
        return;
    }
    addAfter(*leftPad_, std::move(token));
}

void VisibleLine::moveFromBottom(Ref<VisibleToken> token, TwoTokenRef* selection) {
    VisibleToken& t = *token;
    insertBefore(*rightPad_, std::move(token));
    if (Ref<VisibleToken> m = t.merg(selection)) m->setMetrics();
}

void VisibleLine::downKey(double x, TokenRef& refA, TokenRef& refB) {
    const MatrixStack stack = stackFormYesRotation();
    x = std::min(x, edgeW());
    const double y = yMid();
    const PointDouble f = stack.point(x, y);
    const double fx = f.x();
    const double fy = f.y();
    Tile* t = findToken(x);
    if (!t || !t->isToken()) return;
    auto* token = static_cast<AbsToken*>(t);
    token->takeCursorAtFormat(refA, fx, fy);
    token->takeCursorAtFormat(refB, fx, fy);
}

void VisibleLine::upKey(double x, TokenRef& refA, TokenRef& refB) { downKey(x, refA, refB); }

int32_t VisibleLine::alignmentHorz() const {
    const ParagToken* p = paragHolder();
    return p ? p->alignmentHorzInherited() : ParagStyle::ALIGN_HORZ_UNSET;
}

ParagToken* VisibleLine::paragHere() const {
    // A line laid out keeps its tokens until it is marked again: the
    // paragraph token it was laid out under starts it when it is one of
    // them (a holder found above stands in an earlier line), which tells
    // without a look at its first token.
    if (laidOut())
        return laidIn_.parag && laidIn_.parag->parent() == this ? const_cast<ParagToken*>(laidIn_.parag) : nullptr;
    return firstParag();
}

ParagToken* VisibleLine::firstParag() const {
    const AbsToken* f = leftPad_ ? tokenAt(leftPad_->next().get()) : nullptr;
    // An edit's separator may stand in front of the paragraph token.
    if (f && f->isSeparator()) {
        const AbsToken* after = tokenAt(f->next().get());
        if (after && after->isParag()) return static_cast<ParagToken*>(const_cast<AbsToken*>(after));
    }
    return f && f->isParag() ? static_cast<ParagToken*>(const_cast<AbsToken*>(f)) : nullptr;
}

void VisibleLine::addTokens(TokenPacket& packet) const {
    for (AbsToken* t = firstToken(); t; t = t == lastToken() ? nullptr : static_cast<AbsToken*>(t->next().get()))
        if (t->isVisibleToken() && !t->isFirst()) packet.add(Ref<VisibleToken>(static_cast<VisibleToken*>(t)));
}

Tile* VisibleLine::findToken(double x) const {
    for (Tile* t = leftPad_.get(); t; t = t->next().get()) {
        if (t->edgeW() > 0 && t->edgeH() > 0 && x >= t->edgeX() - 1e-11 && t->edgeX2() + 1e-11 >= x) return t;
    }
    return nullptr;
}

std::u16string VisibleLine::string() const {
    std::u16string out;
    for (const Tile* t = leftPad_ ? leftPad_->next().get() : nullptr; t && t != rightPad_.get(); t = t->next().get())
        if (const VisibleToken* v = visibleAt(t)) out += v->string();
    return out;
}

Ref<TokenPair> VisibleLine::lastPair() const {
    if (isEmpty() || !rightPad_) return nullptr;
    VisibleToken* last = rightPad_->prevVisToken();
    return last && last->line() == this ? last->pairPushDown() : nullptr;
}

bool VisibleLine::tryPullingUp33(TwoTokenRef* selection) {
    Ref<TokenPair> p = nextPairPullUp();
    if (!p || !p->textGroup->canPullUpInto(*this)) return false;
    // Nothing to move would repeat for ever.
    if (p->textGroup->isEmpty() && p->spaceGroup->isEmpty()) return false;
    p->slideUpInScope(*this, selection);
    return true;
}

bool VisibleLine::tryPushingDown33(TwoTokenRef* selection) {
    Ref<TokenPair> p = lastPair();
    if (!p || !p->canPushDown()) return false;
    if (p->isAlone()) {
        if (p->textGroup->isBreakable()) p->breakup(selection);
        return false;
    }
    p->slideDownInScope(selection);
    return true;
}

VisibleLine::LaidIn VisibleLine::laidInNow() const {
    const TextCanvas* c = canvas();
    const Cell* owner = cell();
    const ParagToken* p = paragHolder();
    const Cell* pc = p ? p->cell() : nullptr;
    return {c ? c->width() : 0.0,
            owner ? owner->textInset() : 0.0,
            p ? p->keptMark() : VisibleToken::measureMark(),
            p,
            pc ? pc->cellStyle().get() : nullptr,
            pc ? pc->book() : nullptr};
}

bool VisibleLine::keepsItsLayout() const { return laidOut() && canvas() && laidIn_ == laidInNow(); }

bool VisibleLine::keepsItsLayoutAfter(const VisibleLine& before) const {
    // Laid out under the same paragraph token as the line before it, the
    // line starts no paragraph, so it has that line's holder now, and in
    // the same canvas the same width and inset: nothing to look up again.
    if (laidOut() && prevLine() == &before && canvas() && canvas() == before.canvas() && laidIn_ == before.laidIn_)
        return true;
    return keepsItsLayout();
}

void VisibleLine::takeTop() {
    // Laid out as it stands, in a canvas this wide: it takes nothing from the
    // line after it and gives nothing, and its tokens keep their places in
    // it; only the line itself may stand elsewhere now.
    const AbsLine* p = prevLine();
    const double y = !p ? 0.0 : p->isVisibleLine() ? p->edgeY2() : p->y2Dyna();
    cacheEdges(xDyna(), y, x2Dyna(), y + edgeH());
}

AbsLine* VisibleLine::shift55(TwoTokenRef* selection) {
    Ref<VisibleLine> keep(this);
    repaint();
    if (keepsItsLayout()) {
        takeTop();
        repaint();
        return nextLine();
    }
    // Loops, not the attempt calling the next one: a long paragraph pulled
    // into one line must not deepen the stack.
    while (tryPullingUp33(selection)) {
    }
    merg(selection);
    while (tryPushingDown33(selection)) {
    }
    cachePropagate();
    if (canvas()) {
        laidIn_ = laidInNow();
        laidStamp_ = ++lastLaidStamp_;
        laidOut(true);
    }
    repaint();
    return nextLine();
}

void VisibleLine::deleteSelf() {
    Ref<VisibleLine> keep(this);
    layoutChanged();
    if (paragHere()) paragraphChanged();
    leave();
}

void VisibleLine::leaveCanvasInWalk(TextCanvas& next) {
    // The splice holds the line while it moves, and the list it joins after.
    TextCanvas* c = canvas();
    TopLine* top = next.topLine();
    if (!c || !top || c == &next) throw sys::util::InvalidArgument("VisibleLine::leaveCanvasInWalk");
    // With two more visible lines before it in its canvas, every canvas its
    // leaving marks is that one.
    if (c->lines().count() < 5) layoutChanged();
    // Its paragraph token goes with it to a cell alike, so the lines it
    // governs keep all they were laid out and measured from: their canvases
    // need no mark. One splice of the chain of lines moves it.
    c->lines().moveRun(*this, *this, 1, next.lines(), *top);
}

void VisibleLine::moveRunOnTop(VisibleLine& first, VisibleLine& last, TextCanvas& next) {
    TextCanvas* from = first.canvas();
    TopLine* top = next.topLine();
    if (!from || from == &next || !top || last.canvas() != from) return;
    const WholeLineMove whole(true);
    // The lines before the run are the same for every line of it, so the
    // first line's leaving marks what the others' would.
    first.layoutChanged();
    int32_t n = 0;
    for (const AbsLine* l = &first; l; l = l == &last ? nullptr : l->nextLine()) ++n;
    from->lines().moveRun(first, last, n, next.lines(), *top);
    // A paragraph token in the run goes to a cell alike, so the lines it
    // governs further on keep all they were laid out and measured from:
    // their canvases need no mark.
    AbsLine* l = &first;
    for (int32_t i = 0; i < n; ++i, l = l->nextLine()) {
        l->parent(&next);
        next.lineCameOnTop();
    }
    first.markCanvas(next);
    if (next.bottomLine()) next.bottomLine()->linePushedIn = true;
}

void VisibleLine::leaveForCanvasAbove() {
    Ref<VisibleLine> keep(this);
    // The two visible lines before it stand in the canvas it goes to, whose
    // walk's end clears its mark; the lines its paragraph governs further on
    // keep their holder, now in a cell alike.
    if (TextCanvas* c = canvas()) markCanvas(*c);
    leave();
}

void VisibleLine::leave() {
    // Taking the line out of the canvas' list joins its neighbours, which
    // joins their border tokens too, and clears the line's own links.
    DocComposite::deleteSelf();
    if (leftPad_) leftPad_->prevField(nullptr);
    if (rightPad_) rightPad_->nextField(nullptr);
}

void VisibleLine::printChildren(sys::util::TabbedStream& s) const {
    ++s.level;
    for (const Tile* t = leftPad_.get(); t; t = t->next().get()) {
        t->print(s);
        if (t == rightPad_.get()) break;
    }
    --s.level;
}

std::span<const VisibleToken* const> VisibleLine::styleFirsts() const {
    Rare& r = rare();
    if (r.styleFirstsAt == tokenEdits() + 1) return r.styleFirsts;
    r.styleFirsts.clear();
    // A token without a style brings none.
    const TextStyle* last[2] = {nullptr, nullptr};
    const Tile* end = rightPad_.get();
    for (const Tile* t = leftPad_ ? leftPad_->next().get() : nullptr; t && t != end; t = t->next().get()) {
        if (t->chainKind() < ChainKind::visible) continue;
        const auto& token = static_cast<const VisibleToken&>(*t);
        const std::size_t kind = token.isParag() ? 1 : 0;
        const TextStyle* style = token.textStyle().get();
        if (style == last[kind]) continue;
        last[kind] = style;
        r.styleFirsts.push_back(&token);
    }
    r.styleFirstsAt = tokenEdits() + 1;
    return r.styleFirsts;
}

VisibleLine::Rare& VisibleLine::rare() const {
    if (!rare_) rare_ = std::make_unique<Rare>();
    return *rare_;
}

const VisibleLine* VisibleLine::ofLeftPad(const Tile& tile) {
    if (tile.chainKind() != ChainKind::token || !tile.isPad()) return nullptr;
    const AbsLine* line = static_cast<const AbsToken&>(tile).line();
    if (!line || !line->isVisibleLine() || line->firstToken() != &tile) return nullptr;
    return static_cast<const VisibleLine*>(line);
}

void VisibleLine::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const VisibleLine*>(&source);
    if (!src) throw sys::util::TypeError("VisibleLine::setCloneValues");
    Block::setCloneValues(source);
    countTokenEdit();
    freshChildren();
    if (!src->leftPad_ || !src->rightPad_) return;
    leftPad_ = cloneOf(*src->leftPad_);
    rightPad_ = cloneOf(*src->rightPad_);
    add(leftPad_);
    add(rightPad_);
    // A separator is never copied: its clone is none.
    for (const Tile* t = src->leftPad_->next().get(); t && t != src->rightPad_.get(); t = t->next().get())
        if (Ref<AbsToken> copy = cloneOf(*static_cast<const AbsToken*>(t))) insertBefore(*rightPad_, std::move(copy));
}

}  // namespace zarto::doc::core

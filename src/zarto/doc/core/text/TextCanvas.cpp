#include "zarto/doc/core/text/TextCanvas.h"

#include <algorithm>
#include <typeinfo>

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/TokenPacket.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/io/zrt/AbsZrtWriter.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/ExactType.h"
#include "zarto/sys/util/SameBits.h"

namespace zarto::doc::core {

void* TextCanvas::operator new(std::size_t n) {
    return sys::util::CompanionBlock::allocate(n, {sizeof(LinkedComposite), sizeof(TextCanvasBoundary)});
}
void TextCanvas::operator delete(void* p) noexcept { sys::util::CompanionBlock::deallocate(p); }

TextCanvas::TextCanvas() {
    setChildren(makeRefIn<LinkedComposite>(this));
    boundary(makeRefIn<TextCanvasBoundary>(this));
}

std::atomic<int64_t> TextCanvas::markedCount_{0};

TextCanvas::~TextCanvas() {
    if (changed_) markedCount_.fetch_sub(1, std::memory_order_relaxed);
}

Ref<TextCanvas> TextCanvas::newInstance(const void* block) {
    auto canvas = makeRefIn<TextCanvas>(block);
    // A canvas in another's block asks that block for its lines too.
    canvas->topLine_ = TopLine::brandNew(canvas.get());
    canvas->add(canvas->topLine_);
    canvas->bottomLine_ = BottomLine::brandNew(canvas.get());
    canvas->add(canvas->bottomLine_);
    return canvas;
}

namespace {
// A line that comes in changes its canvas; one that starts a paragraph also
// governs the lines after it.
void lineArrived(const AbsLine& l) {
    l.layoutChanged();
    const AbsToken* first = l.firstToken();
    const Tile* after = first && first->isPad() ? first->next().get() : nullptr;
    if (after && after->isToken() && static_cast<const AbsToken*>(after)->isParag()) l.paragraphChanged();
}
}  // namespace

void TextCanvas::insertBefore(Tile& at, Ref<AbsLine> line) {
    AbsLine* l = line.get();
    lines().insertBefore(at, std::move(line));
    l->parent(this);
    lineArrived(*l);
}

void TextCanvas::addAfter(Tile& at, Ref<AbsLine> line) {
    AbsLine* l = line.get();
    lines().addAfter(at, std::move(line));
    l->parent(this);
    lineArrived(*l);
}

bool TextCanvas::needsReflow() const {
    if (changed_) return true;
    if (extentKept_) return keptWidth_ != laidWidth_ || keptHeight_ != laidHeight_ || keptInset_ != laidInset_;
    double w = 0.0;
    double h = 0.0;
    measureExtent(w, h);
    return w != laidWidth_ || h != laidHeight_ || inset() != laidInset_;
}

void TextCanvas::measureExtent(double& w, double& h) const {
    const Boundary& b = boundary();
    if (sys::util::isExactly<TextCanvasBoundary>(b)) {
        static_cast<const TextCanvasBoundary&>(b).size(w, h);
    } else {
        w = b.w();
        h = b.h();
    }
}

void TextCanvas::reflowDone() {
    if (changed_) markedCount_.fetch_sub(1, std::memory_order_relaxed);
    changed_ = false;
    linesOnTop_ = 0;
    topMoved_ = false;
    laidMark_ = VisibleToken::measureMark();
    laidWidth_ = width();
    laidHeight_ = height();
    laidInset_ = inset();
}

double TextCanvas::inset() const {
    if (extentKept_) return keptInset_;
    const Cell* c = ownerCell();
    return c ? c->textInset() : 0.0;
}

TextCanvas::KeptExtent::KeptExtent(TextCanvas& canvas, const Extent* known)
    : canvas_(canvas), was_(canvas.extentKept_) {
    if (known) {
        canvas.keptWidth_ = known->width;
        canvas.keptHeight_ = known->height;
        canvas.keptInset_ = known->inset;
    } else {
        canvas.extentKept_ = false;
        canvas.measureExtent(canvas.keptWidth_, canvas.keptHeight_);
        canvas.keptInset_ = canvas.inset();
    }
    canvas.extentKept_ = true;
}

void TextCanvas::addFirst() {
    Ref<VisibleLine> line = VisibleLine::newFirstLine();
    VisibleLine& l = *line;
    addAfter(*topLine_, std::move(line));
    l.setMetricsPropagate();
}

void TextCanvas::removeFirst() {
    for (TextCanvas* c = this; c; c = c->nextCanvas()) {
        AbsLine* first = c->topLine_->nextLine();
        if (first && first->isVisibleLine()) {
            first->deleteSelf();
            return;
        }
        if (c->nextCanvas() == this) return;
    }
}

Cell* TextCanvas::ownerCell() const {
    Node* p = parent();
    // A cell of the exact kind is known without a cast through the hierarchy.
    if (p && sys::util::isExactly<Cell>(*p)) return static_cast<Cell*>(p);
    return dynamic_cast<Cell*>(p);
}

TextCanvas* TextCanvas::firstCanvas() const {
    const Cell* c = ownerCell();
    if (!c) return const_cast<TextCanvas*>(this);
    // Bounded by the number of cells, so a cyclic chain read from a damaged
    // document cannot loop for ever.
    const Cell* start = c;
    while (const Cell* p = c->prevCell()) {
        if (p == start) break;
        c = p;
    }
    return c->textCanvas();
}

TextCanvas* TextCanvas::lastCanvas() const {
    const Cell* c = ownerCell();
    if (!c) return const_cast<TextCanvas*>(this);
    const Cell* start = c;
    while (const Cell* n = c->nextCell()) {
        if (n == start) break;
        c = n;
    }
    return c->textCanvas();
}

TextCanvas* TextCanvas::nextCanvas() const {
    const Cell* c = ownerCell();
    const Cell* n = c ? c->nextCell() : nullptr;
    return n ? n->textCanvas() : nullptr;
}

TextCanvas* TextCanvas::prevCanvas() const {
    const Cell* c = ownerCell();
    const Cell* p = c ? c->prevCell() : nullptr;
    return p ? p->textCanvas() : nullptr;
}

VisibleToken* TextCanvas::firstToken() const { return topLine_ ? topLine_->topPad()->nextVisToken() : nullptr; }

AbsLine* TextCanvas::findLine(double y) const {
    for (AbsLine* l = topLine_.get(); l; l = l->nextLine()) {
        const Boundary& r = l->boundary();
        if (r.w() <= 0 || r.h() <= 0) continue;
        if (y >= r.y() - 1e-11 && y <= r.y2() + 1e-11) return l;
    }
    return nullptr;
}

Tile* TextCanvas::findToken(double x, double y) const {
    AbsLine* l = findLine(y);
    return l ? l->findToken(x) : nullptr;
}

bool TextCanvas::isEmptyWithFirst() const {
    AbsLine* first = topLine_->nextLine();
    AbsLine* last = bottomLine_->prevLine();
    return first && last && first->isEmptyWithFirst() && last->isEmptyWithFirst();
}

bool TextCanvas::isSelfAndAllUpperChainEmpty() const {
    for (const TextCanvas* c = this; c; c = c->prevCanvas()) {
        if (c->topLine_->next().get() != c->bottomLine_.get()) return false;
        if (c->prevCanvas() == this) break;
    }
    return true;
}

double TextCanvas::linesHeightSumDyna() const {
    double sum = 0.0;
    for (const AbsLine* l = topLine_->nextLine(); l && l != bottomLine_.get(); l = l->nextLine())
        if (l->isVisibleLine()) sum += static_cast<const VisibleLine*>(l)->heightInWalk();
    return sum;
}

bool TextCanvas::canvasChangedInChain() const {
    const TextCanvas* next = nextCanvas();
    if (!next || next == this) return false;
    // Text that crossed into the next canvas marks it too; the flags tell
    // what this canvas's last walk did there, the mark and size what waits.
    const BottomLine* bottom = next->bottomLine();
    return (bottom && bottom->anyChangeFlag()) || next->needsReflow();
}

bool TextCanvas::isAlike(const TextCanvas& other) const {
    const Cell* mine = ownerCell();
    const Cell* theirs = other.ownerCell();
    if (!mine || !theirs) return false;
    return width() == other.width() && mine->textInset() == theirs->textInset() &&
           mine->cellStyle().get() == theirs->cellStyle().get() && mine->book() == theirs->book();
}

void TextCanvas::firstLineLeft() {
    topMoved_ = true;
    if (linesOnTop_ > 0) --linesOnTop_;
}

namespace {
// A line laid out in the walk ends below the canvas: it and every line after
// it would be pushed on, one at a time, into the next canvas. Into one alike
// they go at once, unwalked: laid out there, they come out the same, and
// that canvas passes on in turn what it cannot hold.
bool passedOnFrom(TextCanvas& canvas, AbsLine& line) {
    if (!line.isVisibleLine() || line.canvas() != &canvas) return false;
    if (!(canvas.height() + 1e-9 < line.edgeY2() - canvas.lineBase())) return false;
    BottomLine* bottom = canvas.bottomLine();
    AbsLine* last = bottom ? bottom->prevLine() : nullptr;
    AbsLine* top = bottom ? bottom->nextLine() : nullptr;
    TextCanvas* next = top ? top->canvas() : nullptr;
    if (!last || !last->isVisibleLine() || !next || next == &canvas || next->topLine() != top || !canvas.isAlike(*next))
        return false;
    VisibleLine::moveRunOnTop(static_cast<VisibleLine&>(line), static_cast<VisibleLine&>(*last), *next);
    return true;
}
}  // namespace

AbsLine* TextCanvas::passBy() {
    if (!onlyWholeLinesMoved_ || laidMark_ != VisibleToken::measureMark()) return nullptr;
    if (width() != laidWidth_ || inset() != laidInset_) return nullptr;
    // The lines on top pass by as they are, so they stack from the base
    // with the heights they keep; the first line that stayed ends them.
    AbsLine* first = topLine_->nextLine();
    AbsLine* stayed = first;
    for (int32_t i = 0; i < linesOnTop_; ++i) {
        if (!stayed || !stayed->isVisibleLine() || !static_cast<const VisibleLine*>(stayed)->keepsItsLayout())
            return nullptr;
        stayed = stayed->nextLine();
    }
    if (!stayed || !stayed->isVisibleLine()) return nullptr;
    // The kept edges, read without making a boundary object for each line.
    const double top = stayed->edgeY();
    double base = top;
    for (const AbsLine* l = stayed->prevLine(); l && l != topLine_.get(); l = l->prevLine()) base -= l->edgeH();
    // Summed down again as their walk sums them, they must end at the first
    // line that stayed to the bit, or every line takes its top anew.
    double y = base;
    for (const AbsLine* l = first; l != stayed; l = l->nextLine()) y += l->edgeH();
    if (!sys::util::sameBits(y, top)) return nullptr;
    lineBase_ = base;
    return stayed;
}

void TextCanvas::shift55(AbsLine* from, TwoTokenRef* selection, bool allRepainted) {
    // The next canvas's flags tell what this walk moves across the border.
    if (TextCanvas* next = nextCanvas(); next && next != this && next->bottomLine_)
        next->bottomLine_->clearChangeFlags();
    if (from && from != topLine_.get() && !topMoved_ && from->canvas() == this) {
        // The lines above stand as the last walk left them, from this base.
        onlyWholeLinesMoved_ = true;
        for (AbsLine* l = from; l;) l = l->shift55(selection);
        return;
    }
    AbsLine* stayed = allRepainted ? passBy() : nullptr;
    onlyWholeLinesMoved_ = true;
    if (!stayed) {
        lineBase_ = 0.0;
        for (AbsLine* l = topLine_.get(); l;) {
            AbsLine* after = l->shift55(selection);
            if (after && passedOnFrom(*this, *l)) {
                bottomLine_->repaint();
                bottomLine_->settle(selection);
                return;
            }
            l = after;
        }
        return;
    }
    // The lines on top were found to keep their layout, and their cell asked
    // for its repaint: each only takes its top.
    for (AbsLine* l = topLine_->nextLine(); l && l != stayed; l = l->nextLine())
        static_cast<VisibleLine*>(l)->takeTop();
    for (AbsLine* l = bottomLine_.get(); l;) l = l->shift55(selection);
}

void TextCanvas::writeTo(std::u16string& out) const {
    for (const AbsLine* l = topLine_->nextLine(); l && l != bottomLine_.get(); l = l->nextLine())
        if (l->isVisibleLine()) out += static_cast<const VisibleLine*>(l)->string();
}

std::u16string TextCanvas::string() const {
    std::u16string out;
    writeTo(out);
    return out;
}

Ref<TokenPacket> TextCanvas::packetOutput() const {
    auto packet = makeRef<TokenPacket>();
    for (AbsLine* l = topLine_->nextLine(); l && l != bottomLine_.get(); l = l->nextLine()) l->addTokens(*packet);
    return packet;
}

void TextCanvas::writeZRT(io::zrt::AbsZrtWriter& writer) { writer.writeTextCanvas(*this); }

namespace {
// The origin the canvas's paint measured with its rectangles, for the level
// it pushes just after: the cell and its line are looked up once per paint.
// Painting runs on the UI thread only; the slot is per thread all the same.
struct KnownOrigin {
    const TextCanvas* canvas = nullptr;
    double ox = 0.0;
    double oy = 0.0;
};
thread_local KnownOrigin knownOrigin;

// Sets the slot for one push and clears it after, also when it throws.
class KnownOriginScope {
public:
    KnownOriginScope(const TextCanvas* canvas, double ox, double oy) noexcept { knownOrigin = {canvas, ox, oy}; }
    ~KnownOriginScope() { knownOrigin = {}; }
    KnownOriginScope(const KnownOriginScope&) = delete;
    KnownOriginScope& operator=(const KnownOriginScope&) = delete;
};
}  // namespace

void TextCanvas::setTransformChild(MatrixStack& stack) const {
    // As the block's own level, with the origin read in one look.
    double ox = 0.0;
    double oy = 0.0;
    if (knownOrigin.canvas == this) {
        ox = knownOrigin.ox;
        oy = knownOrigin.oy;
    } else {
        boundary().origin(ox, oy);
    }
    // A tile's own kind of boundary answers without a call.
    const Boundary& top = topLine_->boundary();
    double tx = 0.0;
    double ty = 0.0;
    if (topLine_->boundaryIsPlainRect())
        static_cast<const RectBoundary&>(top).AbsRectBoundary::origin(tx, ty);
    else
        top.origin(tx, ty);
    stack.translateTwice(LastingLabel::of(shortName()), ox, oy, LastingLabel("Canvas TopLine"), -tx, -ty);
}

void TextCanvas::resetTransformChild(MatrixStack& stack) const {
    stack.pop();
    stack.pop();
}

Matrix TextCanvas::rotationMatrix(sys::central::AbsGraphicContext& gc) const { return gc.rotationMatrix(); }

namespace {
// The lines from `tile` on, `n` of them, inside the clip. Watching, a line
// the eye-helper or the caret is on paints whatever its boundary says; not
// watching (the usual case: neither is on a line), no line is compared
// with them.
template <bool Watching>
void paintLineRun(Tile* tile, int32_t n, sys::central::AbsGraphicContext& gc, const MatrixStack& stack,
                  const RectEdges& clip, const RectDouble* clipRect, const Node* eye, const Node* caretLine) {
    // The stack's top as outerHasNoArea reads it, for the lines' own kind
    // of boundary; read again after a line paints.
    bool keepsX = stack.currentElements().c == 0.0;
    bool keepsY = stack.currentElements().b == 0.0;
    // A tile's chain kind answers isToken without a call.
    for (int32_t i = 0; i < n; ++i) {
        if (!tile) throw sys::util::ConcurrentModification("linked list holds fewer tiles than its count");
        if (tile->chainKind() == Tile::ChainKind::notToken && (!Watching || (tile != eye && tile != caretLine))) {
            const Boundary& b = tile->boundary();
            bool nothing;
            if (tile->boundaryIsPlainRect()) {
                // A line's visit measures its rectangle so and stops when it
                // misses the clip: the lines above and below a repainted
                // band are passed by here, without the visit's calls.
                const auto& r = static_cast<const RectBoundary&>(b);
                nothing = r.outerHasNoAreaKeeping(keepsX, keepsY) ||
                          !clip.intersection(stack.edgesProper(r.extentCorners())).hasArea();
            } else {
                nothing = b.outerHasNoArea(stack);
            }
            if (nothing) {
                tile = tile->next().get();
                continue;
            }
        }
        const Ref<Tile> held(tile);
        const Ref<Tile> next = tile->next();
        if (clipRect)
            tile->paint(gc, *clipRect);
        else
            tile->paint(gc, clip.rect());
        keepsX = stack.currentElements().c == 0.0;
        keepsY = stack.currentElements().b == 0.0;
        tile = next.get();
    }
}

// The canvas's lines inside the clip, with the canvas's origin already known
// (or null). The clip's rectangle object is made only for a line that
// paints (or is `clipRect` when the caller has one).
void paintLines(TextCanvas& canvas, sys::central::AbsGraphicContext& gc, const MatrixStack& stack,
                const RectEdges& clip, const RectDouble* clipRect, const double* origin) {
    if (origin) {
        const KnownOriginScope known(&canvas, origin[0], origin[1]);
        gc.setTransformChild(canvas);
    } else {
        gc.setTransformChild(canvas);
    }
    const Node* eye = gc.eyeHelperLine();
    const AbsToken* caret = gc.caretToken();
    const Node* caretLine = caret ? caret->parent() : nullptr;
    const LinkedComposite& list = canvas.lines();
    if (eye || caretLine)
        paintLineRun<true>(list.head().get(), list.count(), gc, stack, clip, clipRect, eye, caretLine);
    else
        paintLineRun<false>(list.head().get(), list.count(), gc, stack, clip, clipRect, nullptr, nullptr);
    gc.resetTransformChild(canvas);
}
}  // namespace

// As Block::paint for an unrotated block that is no part, clips nothing and
// has no paint of its own, step for step.
void TextCanvas::paint(sys::central::AbsGraphicContext& gc, const RectDouble& clip) {
    double origin[2] = {0.0, 0.0};
    const Boundary& b = boundary();
    MatrixStack& stack = gc.stack();
    RectEdges v;
    // The canvas's own kind answers its pair with one rectangle for both
    // (the cut of the inner would pick the same edges again): it is read
    // without the pair. Any other kind, a subclass too, is asked as a block's.
    if (sys::util::isExactly<TextCanvasBoundary>(b))
        v = RectEdges(clip).intersection(
            static_cast<const TextCanvasBoundary&>(b).edgesAndOrigin(*this, stack, origin[0], origin[1]));
    else
        v = cutOf(b, gc.tran(), stack, clip, origin);
    if (v.hasArea()) paintLines(*this, gc, stack, v, nullptr, origin);
}

RectEdges TextCanvas::cutOf(const Boundary& b, const Transform& tran, const MatrixStack& stack, const RectDouble& clip,
                            double* origin) const {
    const InnerAndOuterRectPair io = b.rectInnerAndOuterNormDispAndOrigin(*this, tran, stack, origin[0], origin[1]);
    const RectEdges v = RectEdges(clip).intersection(io.ordered ? io.outer : io.outer.ordered());
    // A canvas's inner rectangle is its outer one. A cut with area has no
    // NaN, lies within the outer rectangle, and a second cut with equal
    // corners picks its own edges again: it is left out.
    if (!v.hasArea() || (io.inner.x == io.outer.x && io.inner.y == io.outer.y && io.inner.x2 == io.outer.x2 &&
                         io.inner.y2 == io.outer.y2))
        return v;
    return v.intersection(io.ordered ? io.inner : io.inner.ordered());
}

// Every line paints as AbsLine::paint: the eye-helper fill, the block visit
// and the caret. A block visit whose outer rectangle has no area ends after
// its measure, so a line of no area that neither the eye-helper nor the
// caret is on paints nothing and is passed by. A line that paints is held
// while it does, and so is the next one, as forEach holds them.
void TextCanvas::paintChildren(sys::central::AbsGraphicContext& gc, const RectDouble& clip) {
    paintLines(*this, gc, gc.stack(), RectEdges(clip), &clip, nullptr);
}

void TextCanvas::printChildren(sys::util::TabbedStream& s) const {
    ++s.level;
    for (const AbsLine* l = topLine_.get(); l; l = l->nextLine()) {
        l->print(s);
        if (l == bottomLine_.get()) break;
    }
    --s.level;
}

Ref<CoreComponent> TextCanvas::newClone() const { return makeRef<TextCanvas>(); }

void TextCanvas::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const TextCanvas*>(&source);
    if (!src) throw sys::util::TypeError("TextCanvas::setCloneValues");
    Block::setCloneValues(source);
    lineBase_ = src->lineBase_;
    setChildren(cloneOf(src->lines()));
    topLine_ = src->topLine_ ? cloneOf(*src->topLine_) : TopLine::brandNew();
    bottomLine_ = src->bottomLine_ ? cloneOf(*src->bottomLine_) : BottomLine::brandNew();
    add(topLine_);
    add(bottomLine_);
    if (!src->topLine_) return;
    for (const AbsLine* l = src->topLine_->nextLine(); l && !l->isPad(); l = l->nextLine())
        insertBefore(*bottomLine_, cloneOf(*l));
}

Cell* TextCanvasBoundary::cellOf(const Block* canvas) {
    Node* p = canvas ? canvas->parent() : nullptr;
    if (!p) return nullptr;
    // A cell of the exact kind is known without its two kind questions.
    if (sys::util::isExactly<Cell>(*p)) return static_cast<Cell*>(p);
    DocComposite* parent = p->asComposite();
    return parent ? parent->asCell() : nullptr;
}

Cell* TextCanvasBoundary::cell() const { return cellOf(owner()); }

double TextCanvasBoundary::thickness() const {
    const Cell* c = cell();
    return c ? c->lineThicknessPartInherited() : 0.0;
}

// x, y, x2 and y2 below, from one look at the cell and one at its line.
RectEdges TextCanvasBoundary::extentEdges(const Cell* c, double& half) {
    if (!c) {
        half = 0.0;
        return RectEdges(0.0, 0.0, 0.0, 0.0);
    }
    double t = 0.0;
    if (!c->lineMeasuredForPaint(t)) t = c->lineThicknessPartInherited();
    const Boundary& b = c->boundary();
    const double x2 = std::max(b.w() - t / 2, t / 2);
    const double y2 = c->chainedOnward() ? std::max(b.h() - t / 2, t / 2) : kUnbounded;
    half = t / 2;
    return RectEdges(t / 2, t / 2, x2, y2);
}

RectDouble TextCanvasBoundary::extent() const {
    double half = 0.0;
    return extentEdges(cell(), half).rect();
}

RectEdges TextCanvasBoundary::extentCorners() const {
    double half = 0.0;
    return extentEdges(cell(), half);
}

// As DerivedRectBoundary's, on the bare edges.
InnerAndOuterRectPair TextCanvasBoundary::rectInnerAndOuterNormDisp(const Transform&, const MatrixStack& stack) const {
    double half = 0.0;
    const RectEdges r = stack.edgesProper(extentEdges(cell(), half));
    return {r, r, 0.0, 0.0, true};
}

// A canvas that holds this boundary is its owner (a block is its own
// composite and its own block).
RectEdges TextCanvasBoundary::edgesAndOrigin(const Block& holder, const MatrixStack& stack, double& ox,
                                             double& oy) const {
    double half = 0.0;
    const Cell* c = cellOf(parent() == &holder ? &holder : owner());
    const RectEdges r = stack.edgesProper(extentEdges(c, half));
    ox = oy = half;
    return r;
}

InnerAndOuterRectPair TextCanvasBoundary::rectInnerAndOuterNormDispAndOrigin(const Block& holder, const Transform&,
                                                                             const MatrixStack& stack, double& ox,
                                                                             double& oy) const {
    const RectEdges r = edgesAndOrigin(holder, stack, ox, oy);
    return {r, r, 0.0, 0.0, true};
}

void TextCanvasBoundary::origin(double& ox, double& oy) const { ox = oy = thickness() / 2; }

double TextCanvasBoundary::x() const { return thickness() / 2; }
double TextCanvasBoundary::y() const { return thickness() / 2; }

double TextCanvas::widthInWalk() const {
    if (extentKept_) return keptWidth_;
    return widthInWalk_.get([this] { return boundary().w(); });
}

double TextCanvasBoundary::widthIn(const Cell& c, double thickness) {
    return std::max(c.boundary().w() - thickness, 0.0);
}

double TextCanvasBoundary::heightIn(const Cell& c, double thickness) {
    return c.chainedOnward() ? std::max(c.boundary().h() - thickness, 0.0) : kUnbounded - thickness;
}

const Cell* TextCanvasBoundary::size(double& w, double& h) const {
    const Cell* c = cell();
    if (!c) {
        w = h = 0.0;
        return nullptr;
    }
    const double t = c->lineThicknessPartInherited();
    w = widthIn(*c, t);
    h = heightIn(*c, t);
    return c;
}

double TextCanvasBoundary::w() const {
    const Cell* c = cell();
    return c ? widthIn(*c, thickness()) : 0.0;
}

double TextCanvasBoundary::x2() const {
    const Cell* c = cell();
    const double t = thickness();
    return c ? std::max(c->boundary().w() - t / 2, t / 2) : 0.0;
}

double TextCanvasBoundary::h() const {
    const Cell* c = cell();
    return c ? heightIn(*c, thickness()) : 0.0;
}

double TextCanvasBoundary::y2() const {
    const Cell* c = cell();
    if (!c) return 0.0;
    const double t = thickness();
    return c->chainedOnward() ? std::max(c->boundary().h() - t / 2, t / 2) : kUnbounded;
}

}  // namespace zarto::doc::core

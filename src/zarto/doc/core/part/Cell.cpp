#include "zarto/doc/core/part/Cell.h"

#include <algorithm>
#include <optional>

#include "zarto/doc/core/container/OneComposite.h"
#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/search/Condition.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/text/BottomLine.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TopLine.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/value/Double.h"
#include "zarto/doc/exp/Parser.h"
#include "zarto/io/zrt/AbsZrtWriter.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/LogEntry.h"
#include "zarto/sys/util/ScopedFlag.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::doc::core {

namespace {
// Set while zrtNew makes its cell, whose canvas comes before its frame.
thread_local bool makingReadCell = false;
}  // namespace

// The frame and its inner boundary are made by whoever makes the cell (a new
// cell, a reader once the cell's text is read): their rooms stay kept for it.
// A cell made for a reader holds its empty canvas too, made in between: the
// canvas, its list and boundary, then each pad line, its list and pad (a
// line or pad makes its boundary object only when asked for it).
void* Cell::operator new(std::size_t n) {
    constexpr std::size_t list = sizeof(LinkedComposite);
    if (makingReadCell)
        return sys::util::CompanionBlock::allocate(
            n,
            {sizeof(OneComposite), sizeof(TextCanvas), list, sizeof(TextCanvasBoundary), sizeof(TopLine), list,
             sizeof(TopPad), sizeof(BottomLine), list, sizeof(BottomPad), sizeof(RectBoundary), sizeof(FrameBoundary)});
    return sys::util::CompanionBlock::allocate(n, {sizeof(OneComposite), sizeof(RectBoundary), sizeof(FrameBoundary)});
}
void Cell::operator delete(void* p) noexcept { sys::util::CompanionBlock::deallocate(p); }

Cell::Cell() : rights_(CellSecurity::defaultSecurity()) {
    setChildren(makeRefIn<OneComposite>(this));
    sys::util::CompanionBlock::keepRooms(this);
}

Cell::~Cell() {
    // Links into cells that outlive this one must not dangle, and no line
    // chain may keep this cell's lines or lead into them.
    cutOnward();
    if (chainIn_ && chainIn_->to == this) chainIn_->to = nullptr;
    chainIn_ = nullptr;
    cutFromPrevious();
}

void Cell::cutOnward() {
    if (chainOut_ && chainOut_->to && chainOut_->to->chainIn_ == chainOut_.get()) chainOut_->to->chainIn_ = nullptr;
    if (chainOut_) chainOut_->to = nullptr;
    chainedOnward_ = false;
    cutLineOnward();
}

void Cell::cutLineOnward() {
    BottomLine* bottom = textCanvas_ ? textCanvas_->bottomLine() : nullptr;
    if (!bottom || !bottom->next()) return;
    Ref<Tile> after = bottom->next();
    if (after->prev() == bottom) after->prev(nullptr);
    bottom->next(nullptr);
}

void Cell::cutFromPrevious() {
    TopLine* top = textCanvas_ ? textCanvas_->topLine() : nullptr;
    Tile* before = top ? top->prev() : nullptr;
    if (!before) return;
    Ref<Tile> keep(top);  // the previous line may hold the last reference
    if (before->next().get() == top) before->next(nullptr);
    top->prev(nullptr);
}

void Cell::chainOut(Ref<Chain> link) {
    if (link.get() == chainOut_.get()) return;
    cutOnward();
    chainOut_ = std::move(link);
}

void Cell::cellStyle(Ref<const CellStyle> style) {
    cellStyle_ = std::move(style);
    VisibleToken::measuresMayHaveChanged();
    invalidateLayout();
}

void Cell::chainTo(Cell& other) {
    if (&other == this || other.chainIn_ || other.leadsTo(*this))
        throw sys::util::InvalidArgument("Cell::chainTo: the target cannot take this cell's text");
    if (isChained()) throw sys::util::InvalidArgument("Cell::chainTo: the cell already flows on");
    if (!textCanvas_ || !other.textCanvas_) throw sys::util::InvalidArgument("Cell::chainTo: a cell without a canvas");
    cutOnward();
    auto link = makeRef<Chain>();
    link->from = this;
    link->to = &other;
    link->fromId = uuid();
    link->toId = other.uuid();
    chainOut_ = link;
    other.chainIn_ = link.get();
    // The target's own (empty) first line goes, so that this cell's text
    // continues at its top.
    other.textCanvas_->removeFirst();
    Tile::link(*textCanvas_->bottomLine(), *other.textCanvas_->topLine());
    chainedOnward_ = true;
}

namespace {
// What a refresh of the whole canvas leaves: a line that keeps its layout
// keeps its tokens' rectangles too (they are the line's own), so only the
// line's rectangle is taken again; every other line is refreshed whole.
void recacheKeepingLayouts(TextCanvas& canvas) {
    const LineCacheWalk walk;
    for (AbsLine* l = canvas.topLine(); l; l = l->nextLine()) {
        if (l->isVisibleLine() && static_cast<VisibleLine*>(l)->keepsItsLayout())
            static_cast<VisibleLine*>(l)->cacheSelf();
        else
            l->cachePropagate();
        if (l == canvas.bottomLine()) break;
    }
}
}  // namespace

void Cell::unchain() {
    Cell* next = nextCell();
    if (!next || !textCanvas_ || !next->textCanvas_) {
        cutOnward();
        chainOut_ = nullptr;
        return;
    }
    BottomLine& bottom = *textCanvas_->bottomLine();
    // Every line after this canvas comes back before its bottom line, in
    // order; moving a line joins the token chain around it. Each keeps its
    // neighbours in the text, so it moves whole: a line laid out for a width
    // and style this canvas shares is passed by at the next reflow, any other
    // is laid out again there. This canvas is walked in full all the same
    // (it no longer passes text on), hence no whole-line mark.
    for (AbsLine* l = bottom.nextVisLine(); l; l = bottom.nextVisLine()) {
        const AbsLine::WholeLineMove whole;
        Ref<AbsLine> keep(l);
        const bool laid = l->laidOut();
        l->deleteSelf();
        textCanvas_->insertBefore(bottom, std::move(keep));
        l->laidOut(laid);
    }
    cutOnward();
    chainOut_ = nullptr;
    next->textCanvas_->addFirst();
    // One refresh for each canvas, rather than one per line moved: the
    // result is the same.
    recacheKeepingLayouts(*textCanvas_);
    next->cachePropagate();
}

Cell* Cell::topCell() const {
    const Cell* c = this;
    for (int32_t steps = 0; c->prevCell() && c->prevCell() != this && steps < kMaxChainWalk; ++steps) c = c->prevCell();
    return const_cast<Cell*>(c);
}

bool Cell::inSameChain(const Cell& other) const { return leadsTo(other) || other.leadsTo(*this); }

bool Cell::canDeleteWith(const std::vector<Part*>& parts) const {
    auto listed = [&parts](const Cell* c) { return std::find(parts.begin(), parts.end(), c) != parts.end(); };
    int32_t steps = 0;
    for (const Cell* c = nextCell(); c && c != this && steps < kMaxChainWalk; c = c->nextCell(), ++steps)
        if (!listed(c)) return false;
    steps = 0;
    for (const Cell* c = prevCell(); c && c != this && steps < kMaxChainWalk; c = c->prevCell(), ++steps)
        if (!listed(c)) return false;
    return true;
}

bool Cell::leadsTo(const Cell& target) const {
    // Chains are simple paths; the bound only guards against links set by hand.
    int32_t steps = 0;
    for (const Cell* c = this; c && steps < kMaxChainWalk; c = c->nextCell(), ++steps)
        if (c == &target) return true;
    return false;
}

Ref<Cell> Cell::brandNew(double x, double y, double x2, double y2) {
    auto cell = makeRef<Cell>();
    cell->boundary(makeRefIn<FrameBoundary>(cell.get(), cell.get(),
                                            makeRefIn<RectBoundary>(cell.get(), cell.get(), x, y, x2, y2)));
    cell->setUUID();
    Ref<TextCanvas> canvas = TextCanvas::newInstance();
    canvas->addAfter(*canvas->topLine(), VisibleLine::newFirstLine());
    cell->textCanvas(std::move(canvas));
    cell->graphStyle(GraphStyle::nullStyle());
    cell->cellStyle_ = CellStyle::nullStyle();
    return cell;
}

namespace {
// A query of the cell style; a cell without one contributes no value.
template <class S>
StyleValuesSet styleQuery(const Ref<const CellStyle>& style, StyleValuesSet (S::*query)() const) {
    return style ? ((*style).*query)() : StyleValuesSet();
}
}  // namespace

StyleValuesSet Cell::alignmentHorzSet() const { return styleQuery(cellStyle_, &ParagStyle::alignmentHorzSet); }
StyleValuesSet Cell::alignmentVertSet() const { return styleQuery(cellStyle_, &CellStyle::alignmentVertSet); }
StyleValuesSet Cell::charSpaceSet() const { return styleQuery(cellStyle_, &TextStyle::charSpaceSet); }
StyleValuesSet Cell::fontColorSet() const { return styleQuery(cellStyle_, &TextStyle::fontColorSet); }
StyleValuesSet Cell::fontNameSet() const { return styleQuery(cellStyle_, &TextStyle::fontNameSet); }
StyleValuesSet Cell::fontSizeSet() const { return styleQuery(cellStyle_, &TextStyle::fontSizeSet); }
StyleValuesSet Cell::lineSpaceSet() const { return styleQuery(cellStyle_, &ParagStyle::lineSpaceSet); }
StyleValuesSet Cell::wordSpaceSet() const { return styleQuery(cellStyle_, &TextStyle::wordSpaceSet); }

void Cell::rights(Ref<const CellSecurity> rights) {
    if (!rights) throw sys::util::InvalidArgument("Cell::rights: none given");
    rights_ = std::move(rights);
}

void Cell::paint(sys::central::AbsGraphicContext& gc, const RectDouble& clip) {
    if (rights_->rightD()) SinglePart::paint(gc, clip);
}

void Cell::textCanvas(Ref<TextCanvas> canvas) {
    // The old canvas leaves every line chain it took part in.
    cutLineOnward();
    cutFromPrevious();
    textCanvas_ = canvas;
    children().removeAll();
    if (canvas) add(std::move(canvas));
}

Ref<Cell> Cell::zrtNew(std::string_view identifier, Ref<const Style> graphStyle, Ref<const CellStyle> cellStyle) {
    Ref<Cell> cell;
    {
        const sys::util::ScopedFlag making(makingReadCell);
        cell = makeRef<Cell>();
    }
    cell->uuid(identifier);
    cell->textCanvas(TextCanvas::newInstance(cell.get()));
    cell->graphStyle(std::move(graphStyle));
    cell->cellStyle_ = std::move(cellStyle);
    return cell;
}

void Cell::propagateUp() {
    if (CorePackage* p = pack()) p->propagateDown(name_);
}

namespace {
// The book's default cell style; a cell outside any book takes a new book's.
const CellStyle& bookCellStyle(const Cell& cell) {
    // The book keeps its style alive while it is asked.
    const CoreBook* b = cell.book();
    const CellStyle* style = b ? b->textStyleHeld() : nullptr;
    return style ? *style : *CellStyle::defaultStyle();
}
const CellStyle* own(const Ref<const CellStyle>& s) { return s.get(); }
}  // namespace

int32_t Cell::alignmentHorzInherited() const {
    if (auto* s = own(cellStyle_); s && s->alignmentHorz() != ParagStyle::ALIGN_HORZ_UNSET) return s->alignmentHorz();
    return bookCellStyle(*this).alignmentHorz();
}

int32_t Cell::alignmentVertInherited() const {
    if (auto* s = own(cellStyle_); s && s->alignmentVert() != CellStyle::ALIGN_VERT_UNSET) return s->alignmentVert();
    return bookCellStyle(*this).alignmentVert();
}

double Cell::charSpaceInherited() const {
    if (auto* s = own(cellStyle_); s && s->charSpace() != TextStyle::CHAR_SPACE_UNSET) return s->charSpace();
    return bookCellStyle(*this).charSpace();
}

std::optional<supp::ZrtColor> Cell::fontColorInherited() const {
    if (auto* s = own(cellStyle_); s && s->fontColor()) return s->fontColor();
    return bookCellStyle(*this).fontColor();
}

std::string Cell::fontNameInherited() const {
    if (auto* s = own(cellStyle_); s && !s->fontName().empty() && s->fontName() != TextStyle::FONT_NAME_UNSET)
        return s->fontName();
    return bookCellStyle(*this).fontName();
}

double Cell::fontSizeInherited() const {
    if (auto* s = own(cellStyle_); s && s->fontSize() != TextStyle::FONT_SIZE_UNSET) return s->fontSize();
    return bookCellStyle(*this).fontSize();
}

double Cell::lineSpaceInherited() const {
    if (auto* s = own(cellStyle_); s && s->lineSpace() != ParagStyle::LINE_SPACE_UNSET) return s->lineSpace();
    return bookCellStyle(*this).lineSpace();
}

double Cell::wordSpaceInherited() const {
    if (auto* s = own(cellStyle_); s && s->wordSpace() != TextStyle::WORD_SPACE_UNSET) return s->wordSpace();
    return bookCellStyle(*this).wordSpace();
}

void Cell::textStyle33(Ref<const Style> style) {
    if (!dynamic_cast<const CellStyle*>(style.get())) throw sys::util::TypeError("Cell::textStyle33: not a cell style");
    // The same road as any other style change: the kept measures are keyed
    // by the style's address, which a freed style's successor may share.
    cellStyle(refCast<const CellStyle>(std::move(style)));
}

double Cell::availableSpaceDyna() const {
    return boundary().h() - (textCanvas_ ? textCanvas_->linesHeightSumDyna() : 0.0);
}

namespace {
// The width of the canvas' first line, or none when it holds no line.
std::optional<double> firstLineWidth(const TextCanvas* canvas) {
    if (!canvas) return std::nullopt;
    AbsLine* first = canvas->topLine()->nextLine();
    if (!first || !first->isVisibleLine()) return std::nullopt;
    return static_cast<VisibleLine*>(first)->totalChildrenWidthDyna();
}
}  // namespace

void Cell::cinchX() {
    if (auto w = firstLineWidth(textCanvas_.get())) boundary().w2(*w + lineThicknessPartInherited());
}

void Cell::cinchX2() {
    if (auto w = firstLineWidth(textCanvas_.get())) boundary().w(*w + lineThicknessPartInherited());
}

double Cell::textEnd() const { return textCanvas_->bottomLine()->boundary().y() - textCanvas_->lineBase(); }

void Cell::cinchY() {
    if (!textCanvas_) return;
    boundary().h2(textEnd() + lineThicknessPartInherited());
}

void Cell::cinchY2() {
    if (!textCanvas_) return;
    boundary().h(textEnd() + lineThicknessPartInherited());
}

bool Cell::confineAndTakeCursor(double x, double y, TokenRef& ref) {
    if (!textCanvas_) return true;
    // Into the canvas' own frame, clamped into the frame's inner rectangle,
    // then into the line frame, which vertical alignment shifts by the top line.
    MatrixStack stack = textCanvas_->stackDispYesRotation();
    textCanvas_->Block::setTransformChild(stack);
    const PointDouble p = stack.currentInverse().apply(x, y);
    const RectDouble inner = boundary().rectInnerFormNotStacked();
    const double cx = std::clamp(p.x(), 0.0, std::max(inner.w, 0.0));
    const double cy = std::clamp(p.y(), 0.0, std::max(inner.h, 0.0));
    const Boundary& top = textCanvas_->topLine()->boundary();
    const double lx = cx + top.x();
    const double ly = cy + top.y();
    Tile* hit = textCanvas_->findToken(lx, ly);
    // Nothing laid out under the point (no cache yet): the end of the text.
    AbsToken* token = hit && hit->isToken() ? static_cast<AbsToken*>(hit) : textCanvas_->bottomLine()->bottomPad();
    token->takeCursorAtLineFormat(ref, lx);
    return true;
}

Ref<DataType> Cell::eval() const {
    const std::u16string text = textCanvas_ ? textCanvas_->string() : std::u16string();
    if (text.empty()) return makeRef<Double>(0.0);
    try {
        const CoreBook* b = book();
        CorePackage* p = b ? dynamic_cast<CorePackage*>(b->parent()) : nullptr;
        if (p) {
            exp::Parser parser(sys::util::Utf::toUtf8(text), p);
            parser.parse();
            if (Ref<DataType> v = parser.eval()) return v;
        }
    } catch (const std::exception&) {
        // Reported below, like a cell that is in no package.
    }
    sys::util::AbsLogger::logUserAndFile(sys::util::LogEntry("E060", "Parse Brisvale expression exception"));
    return makeRef<Double>(-1.0);
}

void Cell::addYourExp(CorePackage& package) {
    package.addNamed(*this);
    DocComposite::addYourExp(package);
}

void Cell::addYourExpOutsideTexts(CorePackage& package) { package.addNamed(*this); }

void Cell::removeYourExp(CorePackage& package) {
    package.removeNamed(*this);
    DocComposite::removeYourExp(package);
}

void Cell::paintSelf(sys::central::AbsGraphicContext& gc, const RectDouble& clip) {
    // Within the paint walk the frame's rectangles and line were measured on
    // this very stack just before: the fill takes the inner one (as clear
    // would) and the line its width, without measuring again. The frame that
    // measured them names itself, so its kind is asked only outside the walk.
    const InnerAndOuterRectPair* measured = measuredForPaint(gc);
    const Boundary* own = boundaryRef().get();
    const FrameBoundary* frame = measured && measured->frame && measured->frame == own ? measured->frame
                                 : own                                                 ? boundaryRef()->asFrame()
                                                                                       : nullptr;
    if (!frame) measured = nullptr;
    if (!measured) {
        if (opacityPartInherited() != 0.0) clear(gc);
        if (frame) {
            const auto line = lineColorPartInherited();
            frame->paintSelf(gc, clip, line ? *line : supp::ZrtColor(0, 0, 0, 255));
        }
        return;
    }
    // The colours and opacity from one look at the styles (as opacity,
    // fillColorAlpha and lineColor each answer them).
    const PaintValues values = paintValuesInherited();
    if (values.opacity != 0.0 && values.fill) {
        const supp::ZrtColor fill = withOpacity(*values.fill, values.opacity);
        if (const RectDouble* inner = measuredInnerForPaint())
            gc.fillRectDisp(*inner, fill);
        else
            gc.fillRectDisp(measured->inner.rect(), fill);
    }
    if (measured->frame == frame)
        frame->paintLine(gc, values.line ? *values.line : supp::ZrtColor(0, 0, 0, 255), *measured);
    else
        frame->paintLine(gc, values.line ? *values.line : supp::ZrtColor(0, 0, 0, 255), measured->line,
                         measured->lineDisp);
}

void Cell::repaintText2() { SinglePart::repaint(); }

void Cell::repaint() {
    // Asking for repaints moves nothing: each page frame is placed once.
    const FixedPlaceWalk walk;
    const Cell* start = this;
    for (Cell* c = this; c; c = c->nextCell()) {
        c->repaintText2();
        if (c->nextCell() == start) break;
    }
}

void Cell::repaintEdited(const Cell* last) {
    const FixedPlaceWalk walk;
    const Cell* start = this;
    for (Cell* c = this; c; c = c->nextCell()) {
        c->repaintText2();
        if (c == last || c->nextCell() == start) break;
    }
}

void Cell::writeZRT(io::zrt::AbsZrtWriter& writer) {
    writer.writeCell(*this);
    DocComposite::writeZRT(writer);
}

void Cell::printMid(sys::util::TabbedStream& s) const {
    std::u16string text = textCanvas_ ? textCanvas_->string() : std::u16string();
    if (text.size() >= 32) {
        size_t cut = 31;
        // Never part a surrogate pair.
        if (text[cut - 1] >= 0xD800 && text[cut - 1] <= 0xDBFF) --cut;
        text.resize(cut);
    }
    s.write("Cell \"");
    s.write(name_);
    s.write("\" {");
    s.write(sys::util::Utf::toUtf8(text));
    s.write("}");
}

void Cell::printChildren(sys::util::TabbedStream& s) const { children().printChildren(s); }

void Cell::toString(sys::util::TabbedStream& s) const {
    print(s);
    const Cell* start = this;
    for (const Cell* c = nextCell(); c && c != start; c = c->nextCell()) {
        s.tab();
        s.write("*************** Chained to *****************");
        s.write(std::string_view(&sys::util::TabbedStream::CR, 1));
        s.level += 2;
        c->print(s);
    }
}

void Cell::cachePropagate() {
    const LineCacheWalk walk;
    for (const Cell* c = this; c; c = c->nextCell())
        if (c->textCanvas_) c->textCanvas_->DocComposite::cachePropagate();
}

void Cell::setMetricsPropagate() {
    if (textCanvas_) textCanvas_->DocComposite::setMetricsPropagate();
}

void Cell::shift33(TwoTokenRef* selection) {
    // Reflow moves lines, never pages: each line moved asks for its repaint.
    const FixedPlaceWalk walk;
    // The walk starts at the first marked canvas before this one, if any:
    // with none marked anywhere, no cell before is looked at.
    Cell* start = this;
    if (TextCanvas::markedCount() > 0) {
        int32_t back = 0;
        for (Cell* p = prevCell(); p && p != this && back < kMaxChainWalk; p = p->prevCell(), ++back)
            if (p->textCanvas_ && p->textCanvas_->marked()) start = p;
    }
    Cell* c = start;
    int32_t steps = 0;
    // Whether the last canvas walked moved text across into the next one or
    // left it waiting for a walk.
    bool reached = false;
    bool passed = false;
    HandOn handOn;
    for (; c && steps < kMaxChainWalk; c = c->nextCell(), ++steps) {
        TextCanvas* canvas = c->textCanvas_.get();
        // A canvas stands as its last walk left it unless it is marked, or
        // its size changed: the size is asked of this cell (whose change the
        // caller reflows) and where the walk reaches, as measuring it asks
        // the cell and its styles.
        const bool walks = canvas && (canvas->marked() || c == this || reached);
        if (walks) c->reflowCanvas(nullptr, selection, &handOn);
        reached = walks && canvas->canvasChangedInChain();
        passed = passed || c == this;
        if (c->nextCell() == start || (passed && !reached && TextCanvas::markedCount() == 0)) break;
    }
}

void Cell::reflowCanvas(AbsLine* from, TwoTokenRef* selection, HandOn* handOn) {
    TextCanvas* canvas = textCanvas_.get();
    const bool known = handOn && canvas && handOn->canvas == canvas;
    if (handOn) handOn->canvas = nullptr;
    if (!canvas) return;
    // A handed-on extent is kept before the question, which then measures nothing.
    std::optional<TextCanvas::KeptExtent> kept;
    if (known) kept.emplace(*canvas, &handOn->extent);
    if (!canvas->needsReflow()) return;
    if (!kept) kept.emplace(*canvas);
    // Lines cross the border below in this walk, and each crossing asks the
    // next canvas for its width again.
    TextCanvas* below = canvas->nextCanvas();
    std::optional<TextCanvas::KeptExtent> keptBelow;
    if (below && below != canvas) keptBelow.emplace(*below);
    if (handOn && keptBelow) *handOn = {below, below->extent()};
    if (chainedOnward()) {
        // A canvas that passes its overflow on shows all its lines inside
        // its cell: one request for the cell's area covers every line the
        // walk moves or lays out.
        repaintText2();
        const AbsLine::HeldRepaints held(*canvas);
        canvas->shift55(from, selection, true);
    } else {
        canvas->shift55(from, selection);
    }
    canvas->reflowDone();
}

void Cell::invalidateLayout() {
    Cell* top = topCell();
    int32_t steps = 0;
    for (Cell* c = top; c && steps < kMaxChainWalk; c = c->nextCell(), ++steps) {
        if (c->textCanvas_) c->textCanvas_->markChanged();
        if (c->nextCell() == top) break;
    }
}

CellsById Cell::indexCells(DocComposite& root) {
    // The cells that a look-up by identifier would find: depth first, in
    // child order, at the part level and never inside text canvases.
    const DepthCondition depth(5);
    const auto cells = ElementKindCondition::of<Cell>();
    SearchResults results;
    root.search(depth, cells, results);
    CellsById byId;
    for (const auto& e : results.elements)
        if (typeid(*e) == typeid(Cell)) byId.emplace(static_cast<Cell&>(*e).uuid(), static_cast<Cell*>(e.get()));
    return byId;
}

void Cell::buildChainsClone(const CellsById& cells) {
    if (!chainOut_) return;
    auto it = chainOut_->toId ? cells.find(*chainOut_->toId) : cells.end();
    Cell* target = it == cells.end() ? nullptr : it->second;
    if (target && chainOut_->to == target && target->chainIn_ == chainOut_.get()) return;  // already linked
    // A missing target (a damaged file, a partial copy) would leave a flag
    // without a cell to flow into; a target that another link already flows
    // into, this cell itself or a cell whose chain leads back here would make
    // two owners of its lines or a cycle of lines: the cell stays unchained.
    if (!target || target == this || target->chainIn_ || target->leadsTo(*this)) {
        sys::util::AbsLogger::logUserAndFile(sys::util::LogEntry("W122", "Warning: chain target refused"));
        cutOnward();
        chainOut_ = nullptr;
        return;
    }
    cutOnward();
    chainOut_->to = target;
    chainOut_->from = this;
    target->chainIn_ = chainOut_.get();
    if (textCanvas_ && target->textCanvas_) Tile::link(*textCanvas_->bottomLine(), *target->textCanvas_->topLine());
    chainedOnward_ = true;
}

void Cell::buildChainsClone() {
    if (!chainOut_) return;
    if (CoreBook* b = book()) buildChainsClone(indexCells(*b));
}

void Cell::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const Cell*>(&source);
    if (!src) throw sys::util::TypeError("Cell::setCloneValues");
    SinglePart::setCloneValues(source);
    if (src->textCanvas_) textCanvas(cloneOf(*src->textCanvas_));
    uuid(std::string(src->uuid()) + "Clone");
    name_ = src->name_;
    chainedOnward_ = src->chainedOnward_;
    cellStyle_ = src->cellStyle_;
    textInset_ = src->textInset_;
    // A copy (pasted, or brought back by an undo) keeps what it may be used for.
    rights_ = src->rights_;
    if (src->chainOut_) {
        chainOut_ = cloneOf(*src->chainOut_);
        chainOut_->from = this;
    }
}

void Cell::renewIdentifiers() {
    SinglePart::renewIdentifiers();
    if (chainIn_) chainIn_->toId = uuid();
    if (chainOut_) chainOut_->fromId = uuid();
}

void Cell::postSerialize() {
    SinglePart::postSerialize();
    setUUID();
    if (cellStyle_) cellStyle_ = refCast<const CellStyle>(cellStyle_->getExistingStyle());
    if (chainIn_) chainIn_->toId = uuid();
    if (chainOut_) {
        chainOut_->CoreComponent::postSerialize();
        chainOut_->fromId = uuid();
        Cell* target = chainOut_->to;
        if (target && textCanvas_ && target->textCanvas_)
            Tile::link(*textCanvas_->bottomLine(), *target->textCanvas_->topLine());
    }
}

}  // namespace zarto::doc::core

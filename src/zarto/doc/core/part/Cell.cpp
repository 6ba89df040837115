#include "zarto/doc/core/part/Cell.h"

#include "zarto/doc/core/container/OneComposite.h"
#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/search/Condition.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/LogEntry.h"

namespace zarto::doc::core {

Cell::Cell() : rights_(CellSecurity::defaultSecurity()) { setChildren(makeRef<OneComposite>()); }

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
    if (after->previous() == bottom) after->setPrevious(nullptr);
    bottom->setNext(nullptr);
}

void Cell::cutFromPrevious() {
    TopLine* top = textCanvas_ ? textCanvas_->topLine() : nullptr;
    Tile* before = top ? top->previous() : nullptr;
    if (!before) return;
    Ref<Tile> keep(top);  // the previous line may hold the last reference
    if (before->next().get() == top) before->setNext(nullptr);
    top->setPrevious(nullptr);
}

void Cell::unchain() {
    cutOnward();
    chainOut_ = nullptr;
}

void Cell::chainOut(Ref<Chain> link) {
    if (link.get() == chainOut_.get()) return;
    unchain();
    chainOut_ = std::move(link);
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
    cell->boundary(makeRef<FrameBoundary>(cell.get(), makeRef<RectBoundary>(cell.get(), x, y, x2, y2)));
    cell->setUUID();
    cell->textCanvas(TextCanvas::newInstance());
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

Ref<DataType> Cell::eval() const { return Undefined::UNDEFINED(); }

void Cell::addYourExp(CorePackage& package) {
    package.addNamed(*this);
    DocComposite::addYourExp(package);
}

void Cell::removeYourExp(CorePackage& package) {
    package.removeNamed(*this);
    DocComposite::removeYourExp(package);
}

void Cell::cachePropagate() {
    for (const Cell* c = this; c; c = c->nextCell())
        if (c->textCanvas_) c->textCanvas_->DocComposite::cachePropagate();
}

void Cell::setMetricsPropagate() {
    if (textCanvas_) textCanvas_->DocComposite::setMetricsPropagate();
}

void Cell::shift33(tool::sel::TextSelection* selection) {
    if (!textCanvas_) return;
    textCanvas_->shift55(nullptr, selection);
    bool changed = textCanvas_->canvasChangedInChain();
    for (Cell* next = nextCell(); changed && next; next = next->nextCell()) {
        if (!next->textCanvas_) break;
        next->textCanvas_->shift55(nullptr, selection);
        changed = next->textCanvas_->canvasChangedInChain();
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
    if (it == cells.end()) return;  // no such cell in the book: the link stays open
    Cell* target = it->second;
    if (chainOut_->to == target && target->chainIn_ == chainOut_.get()) return;  // already linked
    // A target that another link already flows into, this cell itself or a
    // cell whose chain leads back here would make two owners of its lines or
    // a cycle of lines: the cell stays unchained.
    if (target == this || target->chainIn_ || target->leadsTo(*this)) {
        sys::util::AbsLogger::logUserAndFile(sys::util::LogEntry("W122", "Warning: chain target refused"));
        cutOnward();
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
    uuid(src->uuid() + "Clone");
    name_ = src->name_;
    chainedOnward_ = src->chainedOnward_;
    cellStyle_ = src->cellStyle_;
    // A copy (pasted, or brought back by an undo) keeps what it may be used for.
    rights_ = src->rights_;
    if (src->chainOut_) {
        chainOut_ = cloneOf(*src->chainOut_);
        chainOut_->from = this;
    }
}

void Cell::postSerialize() {
    SinglePart::postSerialize();
    setUUID();
    if (cellStyle_) cellStyle_ = refCast<const CellStyle>(cellStyle_->getExistingStyle());
    if (chainIn_) chainIn_->toId = uuid();
}

}  // namespace zarto::doc::core

/*
 * Turns user commands on a view's current tip into recorded operations, and answers its queries
 * from the view, the book and the clipboard. A command climbs from the tip to its tool and on to
 * the adapter, panel or undo stack, and gives up without effect as soon as one link is missing.
 * Most changes are built as an operation and handed to record(), which executes them on the undo
 * stack; style changes instead go through the agent for a cascade level. Style queries look at the
 * answers held by StyleAnswers before they ask an agent, so a style change must drop those answers
 * first.
 */
#include "zarto/sys/actions/Tooltip.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/app/inter/AppPackagePanel_I.h"
#include "zarto/app/inter/AppRootPanel_I.h"
#include "zarto/doc/core/search/Search.h"
#include "zarto/doc/core/style/BookStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/value/Double.h"
#include "zarto/op/app/AbsPageScrollOperation.h"
#include "zarto/op/app/ActivateBookOperation.h"
#include "zarto/op/app/BookStyleOperation.h"
#include "zarto/op/app/ChangeTipOperation.h"
#include "zarto/op/app/NewBookOperation.h"
#include "zarto/op/app/NewPageOperation.h"
#include "zarto/op/app/PageModeOperation.h"
#include "zarto/op/app/PanXOperation.h"
#include "zarto/op/app/PanYOperation.h"
#include "zarto/op/app/ZoomOperation.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/op/core/PastePartOperation.h"
#include "zarto/op/io/AddPagesFromBookOperation.h"
#include "zarto/sys/actions/AbsActionAgent.h"
#include "zarto/sys/actions/StyleAnswers.h"
#include "zarto/sys/central/AbsClipboard.h"
#include "zarto/tool/sel/StyleBookActionAgent.h"
#include "zarto/tool/sel/Transfer.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::sys::actions {

using doc::core::CoreBook;
using doc::core::CorePage;
using doc::core::makeRef;
using doc::core::Ref;
using tool::tip::Tool;

Tooltip::~Tooltip() = default;

// The cast answers null both for a tip without a parent and for a parent that is some other kind
// of element, so walks up the tree end at the first parent that is not a tip.
Tooltip* Tooltip::parentTip() const { return dynamic_cast<Tooltip*>(parent()); }

// The recursion calls the virtual tool() of the parent, so an override in an enclosing tip is
// respected. A tool set on the tip itself wins over the one of its surroundings.
Tool* Tooltip::tool() const {
    if (ownTool_) return ownTool_;
    // Parent links between tips never loop: a tip hangs only under a tip that
    // encloses it.
    Tooltip* p = parentTip();
    return p ? p->tool() : nullptr;
}

// Climbs until parentTip() answers null; a tip that hangs under no other tip is its own root,
// which is why a reference can be returned.
Tooltip& Tooltip::rootTip() {
    Tooltip* t = this;
    while (Tooltip* p = t->parentTip()) t = p;
    return *t;
}

CoreBook* Tooltip::book() const {
    Tool* t = tool();
    app::core::BookAdapter* adapter = t ? t->adapter() : nullptr;
    return adapter ? adapter->book() : nullptr;
}

// Goes through the book panel, so an adapter that has no panel gives no window even though book()
// may still find a book.
app::inter::AppMainWindow_I* Tooltip::win() const {
    Tool* t = tool();
    app::core::BookAdapter* adapter = t ? t->adapter() : nullptr;
    app::inter::AppBookPanel_I* panel = adapter ? adapter->bookPanel() : nullptr;
    return panel ? panel->win() : nullptr;
}

// A missing stack counts as empty, so a caller can use the answer without checking opMan() itself.
bool Tooltip::opManIsEmpty() const {
    op::core::OperationsManager* manager = opMan();
    return !manager || !manager->canUndo();
}

op::core::OperationsManager* Tooltip::opMan() const {
    Tool* t = tool();
    return t ? t->opMan() : nullptr;
}

sys::central::AbsClipboard* Tooltip::clipboard() const {
    Tool* t = tool();
    return t ? t->clipboard() : nullptr;
}

void Tooltip::changeTipToOp(Tooltip& to) {
    if (auto* manager = opMan()) manager->exec(makeRef<op::app::ChangeTipOperation>(*this, to));
}

void Tooltip::escapeAction() {
    if (Tooltip* primary = parentPrimaryTip()) changeTipToOp(*primary);
}

// The accessor is passed as a member pointer, so the activate methods below differ just in the tip
// they name. A tool that answers null for that kind leaves the current tip in place.
void Tooltip::activateToolTip(Tooltip* (Tool::*tipOf)() const) {
    Tool* t = tool();
    if (!t) return;
    if (Tooltip* target = (t->*tipOf)()) t->execChangeTipOperation(*target);
}

void Tooltip::activateSelectionTool() { activateToolTip(&Tool::defaultTip); }
void Tooltip::activateTextTool() { activateToolTip(&Tool::textBoxTip); }
void Tooltip::activateRectangleTool() { activateToolTip(&Tool::rectangleTip); }
void Tooltip::activateLineTool() { activateToolTip(&Tool::lineTip); }
void Tooltip::activateEllipseTool() { activateToolTip(&Tool::ellipseTip); }
void Tooltip::activateEyeHelperTool() { activateToolTip(&Tool::eyeHelperTip); }

// The mode is a pointer to a virtual method, so calling it on the new current tip runs that tip's
// override. From a selection tip, activateBezier() first switches to the path tip and then runs
// activateBezier() again, this time on the path tip. The current tip must be read after the
// switch; read before, it would still be the old one.
void Tooltip::activatePathMode(void (Tooltip::*mode)()) {
    Tool* t = tool();
    if (!t || !t->pathTip()) return;
    t->execChangeTipOperation(*t->pathTip());
    // The path tip chooses the mode in its own override; a current tip that
    // is this very tip (a path tip without one) would only call itself again.
    Tooltip* current = t->currentTip();
    if (current && current != this) (current->*mode)();
}

void Tooltip::activateBezier() { activatePathMode(&Tooltip::activateBezier); }
void Tooltip::activatePoly() { activatePathMode(&Tooltip::activatePoly); }
void Tooltip::activateQuad() { activatePathMode(&Tooltip::activateQuad); }

// Without a book the list is empty rather than holding a null reference, so code that walks it
// needs no null check.
std::vector<Ref<CoreBook>> Tooltip::books() const {
    std::vector<Ref<CoreBook>> list;
    if (CoreBook* b = book()) list.emplace_back(b);
    return list;
}

// These are the same four kinds that pasteAction() tries. Keep the two in step: a kind added here
// alone would offer a paste that does nothing.
bool Tooltip::canPaste() const {
    const sys::central::AbsClipboard* c = clipboard();
    return c && (c->canInputPart() || c->canInputPage() || c->canInputBook() || c->canInputImage());
}

bool Tooltip::canInputBook() const {
    const sys::central::AbsClipboard* c = clipboard();
    return c && c->canInputBook();
}

void Tooltip::copyBookAction() {
    if (ownTool_ && ownTool_->defaultTip()) ownTool_->defaultTip()->copyAction();
}

// The level is left unnamed because the base answers the same book agent for each level; tips with
// a finer selection override this.
std::unique_ptr<AbsActionAgent> Tooltip::styleAgent(int32_t) const {
    return std::make_unique<tool::sel::StyleBookActionAgent>(books());
}

// Style commands and queries.

namespace {

using namespace doc::exec;
using doc::core::StyleValuesSet;

// Shared path of the text style commands: Deriver names the property, and bindChange ties the new
// value to it for the agent to apply. The kept answers are dropped before anything else, even when
// no agent is found, because a query after the change would otherwise return the old values.
template <class Deriver>
void textChange(Tooltip& tip, int32_t level, typename Deriver::Arg value, bool relayout, bool cache) {
    StyleAnswers::forget();
    if (std::unique_ptr<AbsActionAgent> agent = tip.styleAgent(level))
        agent->execTextStyleOperations(bindChange(Deriver(), value), tip, relayout, cache);
}

// The counterpart of textChange for graphic properties of parts. It has no cache flag, since the
// agent's part call takes none.
template <class Deriver>
void partChange(Tooltip& tip, int32_t level, typename Deriver::Arg value, bool relayout) {
    StyleAnswers::forget();
    if (std::unique_ptr<AbsActionAgent> agent = tip.styleAgent(level))
        agent->execGraphStylePartOperations(bindChange(Deriver(), value), tip, relayout);
}

// Page changes carry neither a relayout nor a cache flag; otherwise the steps and their order are
// those of textChange.
template <class Deriver>
void pageChange(Tooltip& tip, int32_t level, typename Deriver::Arg value) {
    StyleAnswers::forget();
    if (std::unique_ptr<AbsActionAgent> agent = tip.styleAgent(level))
        agent->execGraphStylePageOperations(bindChange(Deriver(), value), tip);
}

// The reader type decides at compile time which group of kept answers is searched: readers derived
// from TextStyleBasicExec use the text group, the others the graph group. A kept but empty set is
// still a valid answer and is returned as it is; just a missing one leads on to the agent.
template <class Reader>
StyleValuesSet valuesOf(const Tooltip& tip, int32_t level) {
    if constexpr (std::is_base_of_v<TextStyleBasicExec, Reader>) {
        if (std::optional<StyleValuesSet> kept = StyleAnswers::text<Reader>(tip, level)) return *std::move(kept);
    } else if (std::optional<StyleValuesSet> kept = StyleAnswers::graph<Reader>(tip, level)) {
        return *std::move(kept);
    }
    // Reached when no answer was kept. A null agent means that the tip selects nothing at this
    // level, which gives an empty set.
    std::unique_ptr<AbsActionAgent> agent = tip.styleAgent(level);
    return agent ? agent->styleSet(Reader()) : StyleValuesSet();
}

}  // namespace

// The two alignment commands are the ones that pass true for the cache flag, and they ask for no
// relayout.
void Tooltip::alignTextHorzAction(int32_t code, int32_t level) {
    textChange<AlignTextHorzExec>(*this, level, code, false, true);
}
void Tooltip::alignTextVertAction(int32_t code, int32_t level) {
    textChange<AlignTextVertExec>(*this, level, code, false, true);
}
// Character spacing changes how much room the text takes, so relayout is true. The same holds for
// font name, font size, line spacing and word spacing below.
void Tooltip::charSpaceAction(double space, int32_t level) {
    textChange<CharSpaceStyleExec>(*this, level, space, true, false);
}
// A new color moves no glyph, so neither relayout nor caching is asked for.
void Tooltip::fontColorAction(const Color& color, int32_t level) {
    textChange<FontColorStyleExec>(*this, level, color, false, false);
}
void Tooltip::fontNameAction(const std::string& name, int32_t level) {
    textChange<FontNameStyleExec>(*this, level, name, true, false);
}
void Tooltip::fontSizeAction(double size, int32_t level) {
    textChange<FontSizeStyleExec>(*this, level, size, true, false);
}
void Tooltip::lineSpaceAction(double space, int32_t level) {
    textChange<LineSpaceStyleExec>(*this, level, space, true, false);
}
void Tooltip::wordSpaceAction(double space, int32_t level) {
    textChange<WordSpaceStyleExec>(*this, level, space, true, false);
}
void Tooltip::fillColorPartAction(const Color& color, int32_t level) {
    partChange<DeriveFillColorPartExec>(*this, level, color, false);
}
void Tooltip::lineColorAction(const Color& color, int32_t level) {
    partChange<DeriveLineColorExec>(*this, level, color, false);
}
// The thickness is the one part property here that asks for a relayout; fill color, line color and
// opacity pass false.
void Tooltip::lineThicknessAction(double thickness, int32_t level) {
    partChange<DeriveLineThicknessExec>(*this, level, thickness, true);
}
void Tooltip::opacityPartAction(double opacity, int32_t level) {
    partChange<DeriveOpacityPartExec>(*this, level, opacity, false);
}
// Uses the same deriver as the fill of a part. What makes it a page change is pageChange, which
// sends it to the agent's page operations; opacityPageAction works the same way.
void Tooltip::fillColorPageAction(const Color& color, int32_t level) {
    pageChange<DeriveFillColorPartExec>(*this, level, color);
}
void Tooltip::opacityPageAction(double opacity, int32_t level) {
    pageChange<DeriveOpacityPartExec>(*this, level, opacity);
}

// Each query just picks a reader type for valuesOf. Page fill and page opacity have readers of
// their own, unlike the commands, which share their derivers with the parts.
StyleValuesSet Tooltip::alignmentHorzSet(int32_t level) const { return valuesOf<AlignmentHorzBasicExec>(*this, level); }
StyleValuesSet Tooltip::alignmentVertSet(int32_t level) const { return valuesOf<AlignmentVertBasicExec>(*this, level); }
StyleValuesSet Tooltip::fontCharSpaceSet(int32_t level) const { return valuesOf<CharSpaceBasicExec>(*this, level); }
StyleValuesSet Tooltip::fontColorSet(int32_t level) const { return valuesOf<FontColorBasicExec>(*this, level); }
StyleValuesSet Tooltip::fontNameSet(int32_t level) const { return valuesOf<FontNameBasicExec>(*this, level); }
StyleValuesSet Tooltip::fontSizeSet(int32_t level) const { return valuesOf<FontSizeBasicExec>(*this, level); }
StyleValuesSet Tooltip::fontWordSpaceSet(int32_t level) const { return valuesOf<WordSpaceBasicExec>(*this, level); }
StyleValuesSet Tooltip::lineSpaceSet(int32_t level) const { return valuesOf<LineSpaceBasicExec>(*this, level); }
StyleValuesSet Tooltip::lineColorSet(int32_t level) const { return valuesOf<LineColorBasicExec>(*this, level); }
StyleValuesSet Tooltip::lineThicknessSet(int32_t level) const { return valuesOf<LineThicknessBasicExec>(*this, level); }
StyleValuesSet Tooltip::fillColorPartSet(int32_t level) const { return valuesOf<FillColorPartBasicExec>(*this, level); }
StyleValuesSet Tooltip::opacityPartSet(int32_t level) const { return valuesOf<OpacityPartBasicExec>(*this, level); }
StyleValuesSet Tooltip::fillColorPageSet(int32_t level) const { return valuesOf<FillColorPageBasicExec>(*this, level); }
StyleValuesSet Tooltip::opacityPageSet(int32_t level) const { return valuesOf<OpacityPageBasicExec>(*this, level); }

// Undo and redo.

void Tooltip::undoAction() {
    // Undo and redo are left to the tool instead of being run on opMan() directly, so whatever the
    // tool does around them also happens for commands that arrive here.
    if (Tool* t = tool()) t->undoAction();
}
void Tooltip::redoAction() {
    if (Tool* t = tool()) t->redoAction();
}
void Tooltip::undoAllAction() {
    if (Tool* t = tool()) t->undoAllAction();
}
void Tooltip::redoAllAction() {
    if (Tool* t = tool()) t->redoAllAction();
}
bool Tooltip::needSave() const {
    Tool* t = tool();
    return t && t->needSave();
}
// Without a tool the answer is true, while needSave() answers false.
bool Tooltip::opManAtTop() const {
    Tool* t = tool();
    return !t || t->opManAtTop();
}

// The view commands.

namespace {
app::core::AbsBookView* viewOfTip(const Tooltip& tip) { return op::app::viewOf(tip); }

// Takes a member pointer to a yes-or-no method of the view and answers false where there is no
// view, so the mode and paging queries need no check of their own.
template <class Query>
bool askView(const Tooltip& tip, Query query) {
    app::core::AbsBookView* v = viewOfTip(tip);
    return v && (v->*query)();
}
}  // namespace

namespace {
// The book panel of the tip's view and the package panel that holds it.
app::inter::AppBookPanel_I* viewPanel(const Tooltip& tip) {
    Tool* t = tip.tool();
    app::core::BookAdapter* adapter = t ? t->adapter() : nullptr;
    return adapter ? adapter->bookPanel() : nullptr;
}
// Found from the tip's own view, so the book commands act on the package that shows this tip,
// whichever panel is passed to them.
app::inter::AppPackagePanel_I* viewPackPanel(const Tooltip& tip) {
    auto* panel = viewPanel(tip);
    return panel ? panel->packPanel() : nullptr;
}
}  // namespace

void Tooltip::activateBookAction(app::inter::AppBookPanel_I& panel) {
    auto* pack = viewPackPanel(*this);
    if (pack && opMan()) record(makeRef<op::app::ActivateBookOperation>(*this, *pack, panel));
}

// The pack panel and the undo stack are checked before a book is made, so a call that cannot be
// recorded creates nothing. The page is added before the panel is built, so the panel starts with
// a book that already has its one page.
void Tooltip::addBookAction() {
    auto* pack = viewPackPanel(*this);
    if (!pack || !opMan()) return;
    Ref<CoreBook> book = CoreBook::brandNew();
    book->addNewPage();
    auto panel = pack->newBookPanelFor(book);
    if (panel) record(makeRef<op::app::NewBookOperation>(*this, *pack, std::move(panel)));
}

// The order sets the priority when the clipboard offers several kinds at once: parts and an image
// together paste the parts. The choice is final, so if the chosen kind then turns out to be
// unreadable, the later kinds are not tried.
void Tooltip::pasteAction() {
    const sys::central::AbsClipboard* c = clipboard();
    if (!c) return;
    if (c->canInputPart())
        pastePartOperation();
    else if (c->canInputImage())
        pasteImageOperation();
    else if (c->canInputPage())
        pastePageOperation();
    else if (c->canInputBook())
        pasteBookOperation();
}

// Finds the page in three steps: the page at the center of the view, else the first frame shown,
// else the last page of the book. If the center falls on a shadow page in a book of three pages,
// the result is the page at index 2, not the first frame shown. The comparison with the book also
// rejects a page that the view shows from a different book. A book without pages gives null, and
// callers must expect that.
CorePage* Tooltip::pasteTargetPage() const {
    Tool* t = tool();
    app::core::AbsBookView* view = t && t->adapter() ? t->adapter()->view() : nullptr;
    CoreBook* b = book();
    if (!view || !b) return nullptr;
    CorePage* page = doc::core::Search::findCenterPage(*view);
    if (!page && view->frameCount() > 0) page = &view->pageAt(0);
    // A shadow page stands for a page the book does not have.
    if (!page || page->shadow() || page->book() != b)
        page = b->pageCount() > 0 ? &b->pageFrameAt(b->pageCount() - 1) : nullptr;
    return page;
}

// Checks the clipboard again although pasteAction() already did, because this method can also be
// called directly. Transfer may give back no marquee, and then nothing reaches the undo stack.
void Tooltip::pastePartOperation() {
    const sys::central::AbsClipboard* c = clipboard();
    auto* factory = tool::sel::Transfer::factoryOf(*this);
    CorePage* page = pasteTargetPage();
    if (!c || !factory || !page || !c->canInputPart()) return;
    if (Ref<tool::sel::Marquee> parts = tool::sel::Transfer::getPartInput(*c, *factory, tool()))
        pastePartOperation(*page, std::move(parts));
}

// Unlike parts, an image is read with the target page at hand, so the page has to be known before
// the input is converted. From there on it is recorded as an ordinary paste of parts.
void Tooltip::pasteImageOperation() {
    const sys::central::AbsClipboard* c = clipboard();
    auto* factory = tool::sel::Transfer::factoryOf(*this);
    CorePage* page = pasteTargetPage();
    if (!c || !factory || !page || !c->canInputImage()) return;
    if (Ref<tool::sel::Marquee> image = tool::sel::Transfer::getRawImageInput(*c, *factory, *page, tool()))
        pastePartOperation(*page, std::move(image));
}

// Common end of the part and image pastes; the marquee is moved into the operation, so the
// caller's reference is empty afterwards.
void Tooltip::pastePartOperation(CorePage& page, Ref<tool::sel::Marquee> parts) {
    if (parts && opMan()) record(makeRef<op::core::PastePartOperation>(*this, std::move(parts), page));
}

void Tooltip::pastePageOperation() {
    const sys::central::AbsClipboard* c = clipboard();
    auto* factory = tool::sel::Transfer::factoryOf(*this);
    CoreBook* b = book();
    if (!c || !factory || !b || !opMan() || !c->canInputPage()) return;
    // The position is the page count before the paste: with three pages, at indexes 0 to 2, the
    // new page gets position 3.
    if (Ref<CorePage> page = tool::sel::Transfer::getPageInput(*c, *factory))
        record(makeRef<op::app::PastePageOperation>(*this, std::move(page), *b, b->pageCount()));
}

// Follows addBookAction() with a book read from the clipboard in place of a new one, and records
// the same kind of operation, so undo treats both alike.
void Tooltip::pasteBookOperation() {
    const sys::central::AbsClipboard* c = clipboard();
    auto* factory = tool::sel::Transfer::factoryOf(*this);
    auto* pack = viewPackPanel(*this);
    if (!c || !factory || !pack || !opMan() || !c->canInputBook()) return;
    Ref<CoreBook> pasted = tool::sel::Transfer::getBookInput(*c, *factory);
    if (!pasted) return;
    auto panel = pack->newBookPanelFor(std::move(pasted));
    if (panel) record(makeRef<op::app::NewBookOperation>(*this, *pack, std::move(panel)));
}

// The operation receives the pack panel and no book, so which book goes is settled by the
// operation and not here.
void Tooltip::deleteBookAction() {
    auto* pack = viewPackPanel(*this);
    auto* package = pack ? op::app::bookpanels::packageOf(*pack) : nullptr;
    // The last book stays: a package always shows one.
    if (!package || package->children().count() < 2 || !opMan()) return;
    record(makeRef<op::app::DeleteBookOperation>(*this, *pack));
}

void Tooltip::addPagesFromBookAction(const std::string& file) {
    addPagesFromBookAction(file, io::zrt::ZrtFormat::standard());
}

void Tooltip::addPagesFromBookAction(const std::string& file, io::zrt::ZrtFormat& format) {
    auto* panel = viewPanel(*this);
    // The root panel is looked up through the tip's book panel first and through the main window
    // if that gives none. Without either, the file is not read at all.
    app::inter::AppRootPanel_I* root = panel ? panel->rootPanel() : nullptr;
    if (!root && win()) root = win()->rootPanel();
    if (!root || !opMan()) return;
    auto op = makeRef<op::io::AddPagesFromBookOperation>(*this, file, *root, format);
    // Read first: a file that yields nothing leaves the undo stack alone.
    if (op->prepare()) record(std::move(op));
}

void Tooltip::addPageAction() {
    CoreBook* b = book();
    if (b && opMan()) record(makeRef<op::app::NewPageOperation>(*this, *b, b->pageCount() + 1));
}

// The one gate to the undo stack for the operations built in the view, book and paste commands. A
// null operation is dropped, so the result of a factory can be passed on unchecked. Many callers
// still test opMan() beforehand, which spares them from building an operation that would have
// nowhere to go.
void Tooltip::record(Ref<op::core::Operation> operation) {
    auto* manager = opMan();
    if (manager && operation) manager->exec(std::move(operation));
}

void Tooltip::pageMode(int32_t code) {
    if (opMan()) record(makeRef<op::app::PageModeOperation>(*this, code));
}

// The numbers are codes for PageModeOperation, not page counts: four pages are code 3, eight pages
// code 4 and eighteen pages code 6, while code 5 is the book mode.
void Tooltip::pageModeAction() { pageMode(1); }
void Tooltip::twoPageModeAction() { pageMode(2); }
void Tooltip::fourPageModeAction() { pageMode(3); }
void Tooltip::eightPageModeAction() { pageMode(4); }
void Tooltip::bookModeAction() { pageMode(5); }
void Tooltip::eighteenPageModeAction() { pageMode(6); }

bool Tooltip::isBookMode() const { return askView(*this, &app::core::AbsBookView::isBookMode); }
bool Tooltip::isPageMode() const { return askView(*this, &app::core::AbsBookView::isPageMode); }
bool Tooltip::isOnePageMode() const { return askView(*this, &app::core::AbsBookView::isOnePageMode); }
bool Tooltip::isTwoPageMode() const { return askView(*this, &app::core::AbsBookView::isTwoMode); }
bool Tooltip::isFourPageMode() const { return askView(*this, &app::core::AbsBookView::isFourMode); }

void Tooltip::zoomAction(double zoom) {
    if (opMan()) record(op::app::ZoomOperation::zoom(*this, zoom));
}

// One step multiplies the current zoom by 1.25 and zoomOutAction() divides by the same factor, so
// the two cancel out apart from rounding: 0.8 goes to 1.0 and back to 0.8. The steps are relative,
// so an odd zoom such as 0.9 becomes 1.125 and is not pulled to a round value.
void Tooltip::zoomInAction() {
    if (auto* a = op::app::adapterOf(*this)) zoomAction(a->transform().zoom * 1.25);
}

void Tooltip::zoomOutAction() {
    if (auto* a = op::app::adapterOf(*this)) zoomAction(a->transform().zoom / 1.25);
}

void Tooltip::fitBookAction() {
    auto* a = op::app::adapterOf(*this);
    if (!a || !opMan()) return;
    // The fit of opening: a floored one starts at the first page.
    const app::core::BookAdapter::Fit fit = a->fitZoom();
    // The longer call hands over two zeros besides the zoom, which gives the start at the first
    // page; the shorter one passes the zoom alone.
    if (fit.floored)
        record(op::app::ZoomOperation::zoom(*this, fit.zoom, 0.0, 0.0));
    else
        record(op::app::ZoomOperation::zoom(*this, fit.zoom));
}

// Reads the active adapter of the window's root panel, which need not be the adapter of this tip,
// whereas the zoom commands start from the tip's own. A missing window, root panel or adapter
// gives nullopt rather than an empty set.
std::optional<doc::core::StyleValuesSet> Tooltip::zoomSet() const {
    app::inter::AppMainWindow_I* w = win();
    if (!w || !w->bookOpen()) return std::nullopt;
    app::inter::AppRootPanel_I* root = w->rootPanel();
    app::core::BookAdapter* active = root ? root->activeAdapter() : nullptr;
    if (!active) return std::nullopt;
    return doc::core::StyleValuesSet(makeRef<doc::core::Double>(active->transform().zoom));
}

// The paging commands do not consult the canPage queries below; they record their operation
// whenever there is an undo stack, and the queries serve callers that want to know beforehand.
void Tooltip::pageFirstAction() {
    if (opMan()) record(makeRef<op::app::PageFirstOperation>(*this));
}
void Tooltip::pageLastAction() {
    if (opMan()) record(makeRef<op::app::PageLastOperation>(*this));
}
void Tooltip::pageLeftAction() {
    if (opMan()) record(makeRef<op::app::PageLeftOperation>(*this));
}
void Tooltip::pageRightAction() {
    if (opMan()) record(makeRef<op::app::PageRightOperation>(*this));
}
void Tooltip::pageMinLeftAction() {
    if (opMan()) record(makeRef<op::app::PageMinLeftOperation>(*this));
}
void Tooltip::pageMinRightAction() {
    if (opMan()) record(makeRef<op::app::PageMinRightOperation>(*this));
}

bool Tooltip::canPageFirst() const { return askView(*this, &app::core::AbsBookView::canPageFirst); }
bool Tooltip::canPageLast() const { return askView(*this, &app::core::AbsBookView::canPageLast); }
bool Tooltip::canPageLeft() const { return askView(*this, &app::core::AbsBookView::canPageLeft); }
bool Tooltip::canPageRight() const { return askView(*this, &app::core::AbsBookView::canPageRight); }
bool Tooltip::canPageLeftMin() const { return askView(*this, &app::core::AbsBookView::canPageLeftMin); }

// Answers 0 without a view, as pageTo() does. Both depend on what the view shows, while
// pageTotal() counts the pages of the book.
int32_t Tooltip::pageFrom() const {
    app::core::AbsBookView* v = viewOfTip(*this);
    return v ? v->lowerPageNum() : 0;
}

int32_t Tooltip::pageTo() const {
    app::core::AbsBookView* v = viewOfTip(*this);
    return v ? v->upperPageNum() : 0;
}

int32_t Tooltip::pageTotal() const {
    CoreBook* b = book();
    return b ? b->pageCount() : 0;
}

// The tool and the undo stack share one and the same pan operation, so the reference is copied to
// both and not moved. The tool receives it before it is executed; keep that order, here and in
// scrollY(), so that the tool already holds the operation while it runs.
void Tooltip::scrollX(double x) {
    Tool* t = tool();
    if (!t || !opMan()) return;
    auto op = op::app::PanXOperation::xPan(*this, x);
    t->xPanOp(op);
    record(op);
}

void Tooltip::scrollY(double y) {
    Tool* t = tool();
    if (!t || !opMan()) return;
    auto op = op::app::PanYOperation::yPan(*this, y);
    t->yPanOp(op);
    record(op);
}

int32_t Tooltip::numOfRowsUI() const {
    CoreBook* b = book();
    return b && b->bookStyle ? b->bookStyle->numOfColumns() : 0;
}

// With three columns set, a count of 3 or 0 records nothing and a count of 4 records one
// operation. For a book without a style numOfRowsUI() is 0, so a count of 1 or more is recorded.
// Dropping an equal count keeps a control that merely repeats the current value from adding undo
// steps.
void Tooltip::numOfRowsAction(int32_t count) {
    // A layout needs at least one column; a spinner may still hand 0 over.
    if (count < 1 || count == numOfRowsUI()) return;
    CoreBook* b = book();
    if (b && opMan()) record(makeRef<op::app::BookStyleColumnsOperation>(*this, *b, count));
}

// A book without a style, a style without a direction and a missing book all give the same answer,
// so the result cannot tell a caller which of them it was.
std::string Tooltip::pageScrollDirection() const {
    CoreBook* b = book();
    if (!b || !b->bookStyle) return {};
    return b->bookStyle->pageScrollDirection().value_or(std::string());
}

// No direction is passed along; the operation gets the book alone and has to work out the new
// direction itself.
void Tooltip::pageScrollDirectionAction() {
    CoreBook* b = book();
    if (b && opMan()) record(makeRef<op::app::PageScrollDirectionOperation>(*this, *b));
}

// The operation is made for the tool's current tip, which may differ from the tip that got the
// call, but it is recorded through this tip's stack. A null size is refused before anything is
// built, since the operation takes over the reference.
void Tooltip::pageSetupAction(Ref<const doc::core::AbsPageSizeStyle> size, bool moveParts) {
    tool::tip::Tool* t = tool();
    Tooltip* current = t ? t->currentTip() : nullptr;
    CoreBook* b = book();
    if (!size || !current || !b || !opMan()) return;
    record(makeRef<op::app::PageSizeStyleOperation>(*current, *b, std::move(size), moveParts));
}

}  // namespace zarto::sys::actions

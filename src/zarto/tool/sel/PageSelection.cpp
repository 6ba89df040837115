/*
 * Carries out the page commands on one held page, which selectPage can replace and which may be
 * null. Changes to the book and the zoom are wrapped in operations and go through record to the
 * operations manager. Copy, cut and delete first ask whether the page's text chains would stay
 * whole, which means gathering its parts down through nested groups. Pastes read the clipboard
 * through Transfer and hand the result on, parts and images to the page, a page to its book.
 * Painting enters the transforms of adapter, view and page frame in turn.
 */
#include "zarto/tool/sel/PageSelection.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/core/PageFrame.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/op/app/NewPageOperation.h"
#include "zarto/op/app/ZoomOperation.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/sys/actions/AbsActionAgent.h"
#include "zarto/sys/central/AbsClipboard.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/tool/sel/PageHandler.h"
#include "zarto/tool/sel/StyleBookActionAgent.h"
#include "zarto/tool/sel/StylePageActionAgent.h"
#include "zarto/tool/sel/StylePartActionAgent.h"
#include "zarto/tool/sel/Transfer.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::tool::sel {

using doc::core::CoreBook;
using doc::core::CorePage;
using doc::core::makeRef;
using doc::core::Ref;

namespace {

// The page's z-order serves as its number in the book, and the new-page and paste operations
// receive it as the place to insert at.
int32_t numberOf(const CorePage& page) { return static_cast<int32_t>(page.zOrder()); }

}  // namespace

PageSelection::PageSelection(CorePage* page) : page_(page) {}

void PageSelection::mousePressed(const MouseEvent& e, double x, double y) {
    if (page_ && page_->containsDisp(x, y))
        mouseHandler(std::make_unique<PageHandler>(*this));
    else
        Selection::mousePressed(e, x, y);
}

CoreBook* PageSelection::book() const { return page_ ? page_->book() : nullptr; }

void PageSelection::selectPage(CorePage* page) { page_ = Ref<CorePage>(page); }

std::vector<Ref<CoreBook>> PageSelection::books() const {
    if (CoreBook* b = book()) return {Ref<CoreBook>(b)};
    return {};
}

std::vector<Ref<CorePage>> PageSelection::pages() const {
    if (page_) return {page_};
    return {};
}

std::unique_ptr<sys::actions::AbsActionAgent> PageSelection::styleAgent(int32_t level) const {
    return partsStyleAgent(level, books(), parts(), pages());
}

std::vector<doc::core::Part*> PageSelection::parts() const {
    std::vector<doc::core::Part*> list;
    if (page_)
        page_->forEachChild([&list](doc::core::DocComposite& c) {
            // Only direct children are visited, so a group counts as one part here. The isPart
            // test is what makes the static_cast valid.
            if (c.isPart()) list.push_back(&static_cast<doc::core::Part&>(c));
        });
    return list;
}

namespace {
// The parts and, at any depth, the members of those that are groups.
void withMembers(const std::vector<doc::core::Part*>& parts, std::vector<doc::core::Part*>& all) {
    // A group is listed before its members. A page with part P and a group G that holds A and a
    // group H with B gives P, G, A, H, B.
    for (doc::core::Part* p : parts) {
        all.push_back(p);
        if (auto* group = dynamic_cast<doc::core::AbsGroup*>(p)) {
            std::vector<doc::core::Part*> members;
            group->groupElements().forEach([&members](doc::core::Node& n) {
                if (auto* m = dynamic_cast<doc::core::Part*>(&n)) members.push_back(m);
            });
            withMembers(members, all);
        }
    }
}
}  // namespace

bool PageSelection::canCopyOrDeleteAllParts() const {
    // A frame in a group goes with the page as well: its chain must too.
    std::vector<doc::core::Part*> all;
    withMembers(parts(), all);
    for (doc::core::Part* p : all) {
        // Each cell is judged against the full list, not alone: two chained frames that both lie
        // on the page may go together, while a frame chained to one on another page blocks the
        // command.
        doc::core::Cell* cell = p->isCell() ? p->asCell() : nullptr;
        if (cell && !cell->canDeleteWith(all)) return false;
    }
    return true;
}

bool PageSelection::canDelete() const {
    CoreBook* b = book();
    // A book must keep a page: with a count of 1 the test fails, with 2 one page is left after the
    // delete.
    return b && b->pageCount() >= 2 && canCopyOrDeleteAllParts();
}

void PageSelection::record(Ref<op::core::Operation> operation) {
    op::core::OperationsManager* manager = opMan();
    // Without a manager, or with an empty operation, nothing runs and the book stays unchanged.
    if (manager && operation) manager->exec(std::move(operation));
}

void PageSelection::addPageAction() {
    // A book is found only through page_, so a non-null book also means that page_ can be
    // dereferenced. pastePage relies on the same rule.
    if (CoreBook* b = book()) record(makeRef<op::app::NewPageOperation>(*this, *b, numberOf(*page_)));
}

void PageSelection::deleteKey() {
    // The same check whichever road the command came by.
    if (canDelete()) record(makeRef<op::app::DeletePageOperation>(*this, *page_));
}

void PageSelection::pastePage(Ref<CorePage> copy) {
    CoreBook* b = book();
    if (b && copy) record(makeRef<op::app::PastePageOperation>(*this, std::move(copy), *b, numberOf(*page_)));
}

void PageSelection::fitSelectionAction() {
    if (page_) record(op::app::ZoomOperation::zoomFitPageAction(*this, *page_));
}

namespace {
app::core::PageFrame* frameOf(const CorePage* page) {
    // Null for a page whose parent is no page frame; paint then draws nothing, and repaint marks
    // just the page.
    return page ? dynamic_cast<app::core::PageFrame*>(page->parent()) : nullptr;
}
}  // namespace

void PageSelection::paint(sys::central::AbsGraphicContext& gc, const doc::core::RectDouble& area) {
    app::core::PageFrame* frame = frameOf(page_.get());
    app::core::AbsBookView* view = frame ? frame->view() : nullptr;
    app::core::BookAdapter* adapter = view ? view->adapter() : nullptr;
    // An adapter is reached only through page, frame and view, so past this check none of them is
    // null. Leaving here also comes before the first transform is set, so there is nothing to
    // undo.
    if (!adapter) return;
    gc.setTransformChild(*adapter);
    gc.setTransformChild(*view);
    // The frame reaches half a page gap beyond the page: its outline, one
    // gap wide, rings the page.
    const double t = frame->lineThicknessPartInherited();
    const double td = gc.stack().normThicknessFormToDisp(t, gc.tran().minThicknessDisp);
    // The outline is drawn before the frame's own transform is entered, because the frame's
    // boundary is given in the view's coordinates. A thickness of zero drops the outline but not
    // the page.
    if (t > 0 && td > 0)
        gc.drawRectFrameDisp(gc.stack().edges(frame->boundary().extentCorners()).rect(), highlightColor(), td);
    gc.setTransformChild(*frame);
    page_->paint(gc, area);
    // The transforms are taken back in the reverse of the order in which they were set, leaving
    // the context as the caller gave it.
    gc.resetTransformChild(*frame);
    gc.resetTransformChild(*view);
    gc.resetTransformChild(*adapter);
}

void PageSelection::repaint() {
    // The highlighted outline lies around the page, so marking the page alone would not cover it.
    if (app::core::PageFrame* frame = frameOf(page_.get())) frame->repaint();
    if (page_) page_->repaint();
}

void PageSelection::repaint(app::inter::AppBookPanel_I* panel) {
    if (app::core::PageFrame* frame = frameOf(page_.get())) frame->repaint(panel);
    if (page_) page_->repaint(panel);
}

sys::actions::Tooltip* PageSelection::parentPrimaryTip() const {
    tip::Tool* t = tool();
    return t ? t->defaultTip() : nullptr;
}

bool PageSelection::canCopy() const {
    CoreBook* b = book();
    // One page is enough here because a copy takes nothing out of the book; canCut asks for two.
    return page_ && b && b->pageCount() >= 1 && canCopyOrDeleteAllParts();
}

bool PageSelection::canCut() const {
    CoreBook* b = book();
    return page_ && b && b->pageCount() >= 2 && canCopyOrDeleteAllParts();
}

void PageSelection::copyAction() {
    sys::central::AbsClipboard* clip = clipboard();
    if (clip && canCopy()) Transfer::putPageData(*clip, *page_, oid());
}

void PageSelection::cutAction() {
    if (!canCut()) return;
    // Under the id of a selection of its own: the page, not this tip, is what goes.
    if (sys::central::AbsClipboard* clip = clipboard())
        Transfer::putPageData(*clip, *page_, makeRef<PageSelection>()->oid());
    deleteKey();
}

void PageSelection::pastePartOperation() {
    const sys::central::AbsClipboard* clip = clipboard();
    auto* factory = Transfer::factoryOf(*this);
    if (!clip || !factory || !page_ || !clip->canInputPart()) return;
    // This class's own pastePartOperation, without arguments, hides the base's overload with two,
    // so the call has to name Tooltip.
    if (Ref<Marquee> parts = Transfer::getPartInput(*clip, *factory, tool()))
        Tooltip::pastePartOperation(*page_, std::move(parts));
}

void PageSelection::pasteImageOperation() {
    const sys::central::AbsClipboard* clip = clipboard();
    auto* factory = Transfer::factoryOf(*this);
    if (!clip || !factory || !page_ || !clip->canInputImage()) return;
    if (Ref<Marquee> image = Transfer::getRawImageInput(*clip, *factory, *page_, tool()))
        Tooltip::pastePartOperation(*page_, std::move(image));
}

void PageSelection::pastePageOperation() {
    const sys::central::AbsClipboard* clip = clipboard();
    auto* factory = Transfer::factoryOf(*this);
    // The page is not checked here as in the other pastes: pastePage does nothing when the
    // selection has no book.
    if (!clip || !factory || !clip->canInputPage()) return;
    if (Ref<CorePage> copy = Transfer::getPageInput(*clip, *factory)) pastePage(std::move(copy));
}

}  // namespace zarto::tool::sel

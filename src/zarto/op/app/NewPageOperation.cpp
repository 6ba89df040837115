/*
 * Adds, removes and restores pages, and renames books and fields. Pages move through insertPage
 * and takePage, which keep the book and the package's named values in step; only a newly made page
 * enters through the book's own functions. The operations hold their page while it is out of the
 * book. Where the view is updated, that happens after the book has changed.
 */
#include "zarto/op/app/NewPageOperation.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/sys/actions/Tooltip.h"
#include "zarto/sys/util/TabbedStream.h"

namespace zarto::op::app {

using doc::core::CoreBook;
using doc::core::CorePage;
using doc::core::Ref;

void insertPage(CoreBook& book, int32_t position, Ref<CorePage> page) {
    CorePage& p = *page;
    // In a book of four pages, -1 and 4 append, while 3 is passed on as it is.
    if (position < 0 || position >= book.pageCount())
        book.addPage(book.pageCount(), std::move(page));
    else
        book.addPage(position, std::move(page));
    if (auto* package = book.pack()) p.addYourExp(*package);
}

// The reverse order of insertPage: the named values leave first, then the page. The local
// reference keeps the page alive when the book held the last one.
void takePage(CoreBook& book, CorePage& page) {
    Ref<CorePage> keep(&page);
    if (auto* package = book.pack()) page.removeYourExp(*package);
    book.removePage(page);
}

NewPageOperation::NewPageOperation(sys::actions::Tooltip& tip, CoreBook& book, int32_t index)
    : BookOperation(tip), book_(&book), index_(index) {}

void NewPageOperation::midExec() {
    // With three pages, index 4 appends, while index 3 still goes to addNewPageAt.
    CorePage& p = index_ > book_->pageCount() ? book_->addNewPage() : book_->addNewPageAt(index_);
    page_ = Ref<CorePage>(&p);
    refreshView(adapter());
}

void NewPageOperation::midRedo() {
    if (!page_) return midExec();
    insertPage(*book_, index_, page_);
    refreshView(adapter());
}

void NewPageOperation::midUndo() {
    if (page_) takePage(*book_, *page_);
    refreshView(adapter());
}

// The number is read while the page is still in its book, because undo inserts at it. A page
// without a book leaves book_ null, and both steps then do nothing.
DeletePageOperation::DeletePageOperation(sys::actions::Tooltip& tip, CorePage& page)
    : PageOperation(tip), page_(&page), book_(page.book()), number_(static_cast<int32_t>(page.zOrder())) {}

void DeletePageOperation::refresh() const {
    if (auto* a = adapterOf(tip())) a->Block::repaint(a->bookPanel());
}

void DeletePageOperation::repaintFX_POST() { refresh(); }
void DeletePageOperation::repaintFX_PRE() { refresh(); }

void DeletePageOperation::midExec() {
    if (!book_) return;
    takePage(*book_, *page_);
    auto* a = adapterOf(tip());
    if (a) {
        a->setView_XY_WH_Value();
        a->updateScrollBars();
    }
    const int32_t count = book_->pageCount();
    // Of five pages, deleting number 1 selects the page that moved up to 1; deleting number 4
    // leaves four pages, so 3 is selected. An emptied book selects nothing.
    if (count > 0) tip().selectPage(&book_->pageFrameAt(number_ < count ? number_ : count - 1));
    if (a && a->view()) a->view()->loadPages();
}

void DeletePageOperation::midUndo() {
    if (!book_) return;
    // The page kept its number: it returns to its old place.
    insertPage(*book_, number_, page_);
    auto* a = adapterOf(tip());
    if (a) {
        a->setView_XY_WH_Value();
        a->updateScrollBars();
        if (a->view()) a->view()->loadPages();
    }
    tip().selectPage(page_.get());
}

PastePageOperation::PastePageOperation(sys::actions::Tooltip& tip, Ref<CorePage> page, CoreBook& book, int32_t index,
                                       bool reload)
    : BookOperation(tip), page_(std::move(page)), book_(&book), index_(index), reload_(reload) {}

void PastePageOperation::midExec() {
    insertPage(*book_, index_, page_);
    // Runs after the insertion, since the page is reflowed for the book it now belongs to, and
    // before the view loads the pages.
    page_->shift33(nullptr);
    if (auto* a = reload_ ? adapter() : nullptr) {
        if (a->view()) a->view()->loadPages();
        a->setView_XY_WH_Value();
    }
}

void PastePageOperation::midUndo() {
    takePage(*book_, *page_);
    if (auto* a = reload_ ? adapter() : nullptr) {
        if (a->view()) a->view()->loadPages();
        a->setView_XY_WH_Value();
    }
}

NameOperation::NameOperation(sys::actions::Tooltip& tip, std::string name, CoreBook& book)
    : BookOperation(tip), name_(std::move(name)), book_(&book) {}

NameOperation::NameOperation(sys::actions::Tooltip& tip, std::string name, doc::core::ExpToken& field)
    : BookOperation(tip), name_(std::move(name)), field_(&field) {}

// Renaming A to B leaves A in name_; the next run gives A back to the element and stores B again.
void NameOperation::toggleState() {
    if (book_) {
        std::string old = book_->name();
        book_->name(std::move(name_));
        name_ = std::move(old);
    } else if (field_) {
        // The field's own renaming moves its registration and recalculates
        // the dependants of both names.
        std::string old = field_->name();
        // Read before the renaming, which moves the registration. The incoming name goes to
        // place_, and place_ then takes this old place for the next swap.
        const doc::core::ValueHolder::Place oldPlace = field_->registrationPlace();
        field_->name(std::move(name_), place_);
        name_ = std::move(old);
        place_ = oldPlace;
    }
}

void NameOperation::toString(sys::util::TabbedStream& s) const { s.write("NameOperation"); }

}  // namespace zarto::op::app

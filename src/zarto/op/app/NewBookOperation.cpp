/*
 * Puts a book with its panel into a package, or takes them out, as undoable steps built on shared
 * helpers. The package holds the book and the package panel holds the tab, so each step changes
 * both, the book first, and then shows a panel if there is one to show. The operations keep the
 * book and its panel between steps, so that undo and redo handle the same objects. The places to
 * return to are read in the constructors, before either side changes.
 */
#include "zarto/op/app/NewBookOperation.h"

#include <algorithm>

#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppPackagePanel_I.h"
#include "zarto/doc/core/style/BookStyle.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/sys/actions/PackageBuilder.h"

namespace zarto::op::app {

using doc::core::Ref;
using zarto::app::inter::AppBookPanel_I;
using zarto::app::inter::AppPackagePanel_I;

namespace bookpanels {

// A stored 4 stays 4, while a stored 0 or 7 gives 1; without a book or a style the answer is 5.
int32_t viewModeOf(const doc::core::CoreBook* book) {
    if (!book || !book->bookStyle) return 5;
    // A stored view outside the six (a damaged or foreign file) shows as one
    // page, as the toolkit's panel does from the start; the book keeps it.
    const int32_t mode = book->bookStyle->preferredView();
    return mode >= 1 && mode <= 6 ? mode : 1;
}

doc::core::CorePackage* packageOf(const AppPackagePanel_I& pack) {
    auto* builder = pack.builder();
    return builder ? builder->package() : nullptr;
}

namespace {
int32_t indexIn(const std::vector<AppBookPanel_I*>& panels, const AppBookPanel_I& panel) {
    auto it = std::find(panels.begin(), panels.end(), &panel);
    return it == panels.end() ? -1 : static_cast<int32_t>(it - panels.begin());
}
}  // namespace

int32_t listIndexOf(const AppPackagePanel_I& pack, const AppBookPanel_I& panel) {
    return indexIn(pack.bookPanels(), panel);
}

int32_t tabIndexOf(const AppPackagePanel_I& pack, const AppBookPanel_I& panel) { return indexIn(pack.tabs(), panel); }

void show(AppPackagePanel_I& pack, AppBookPanel_I& panel, zarto::app::inter::AppMainWindow_I* window) {
    pack.activateBookPanel(panel);
    pack.hookToMainWinGridPane(window);
    pack.selectBookPanelTab(panel);
    if (!panel.activeAdapter()) panel.setView(viewModeOf(panel.book()));
    refreshView(panel.activeAdapter());
}

void addBook(doc::core::CorePackage& package, int32_t index, doc::core::Ref<doc::core::CoreBook> book) {
    // Taken before the add gives the reference away: the parent and the named values are set
    // through it afterwards.
    doc::core::CoreBook& b = *book;
    const int32_t count = package.children().count();
    // With three books, -1 and 3 append, while 2 is passed on as an index.
    if (index < 0 || index >= count)
        package.add(std::move(book));
    else
        package.add(index, std::move(book));
    b.parent(&package);
    b.addYourExp(package);
}

void removeBook(doc::core::CorePackage& package, doc::core::CoreBook& book) {
    // Keeps the book alive to the end of the function, even if the package held the only other
    // reference.
    doc::core::Ref<doc::core::CoreBook> keep(&book);
    book.removeYourExp(package);
    package.remove(&book);
}

}  // namespace bookpanels

// The book is read from the member, as the parameter has been moved from by then. This relies on
// newPanel_ being declared before book_ in the class.
NewBookOperation::NewBookOperation(sys::actions::Tooltip& tip, AppPackagePanel_I& pack,
                                   zarto::app::inter::KeptPanel<AppBookPanel_I> newPanel)
    : BookOperation(tip),
      pack_(&pack),
      newPanel_(std::move(newPanel)),
      book_(newPanel_ ? newPanel_->book() : nullptr),
      previous_(pack.activeBookPanel()) {
    // A previous panel missing from the list gives -1, raised to 0 here; without a previous panel
    // the index stays 0. The insertion is therefore never given a negative place.
    if (previous_) previousIndex_ = std::max(bookpanels::listIndexOf(pack, *previous_), 0);
}

// Sets the view mode and fits the zoom at every run, unlike bookpanels::show, which leaves a panel
// that already has an adapter in its present view.
void NewBookOperation::midExec() {
    auto* package = bookpanels::packageOf(*pack_);
    if (!package || !newPanel_ || !book_) return;
    bookpanels::addBook(*package, -1, book_);
    pack_->insertBookPanel(*newPanel_, previousIndex_, previousIndex_);
    pack_->activateBookPanel(*newPanel_);
    pack_->hookToMainWinGridPane(win());
    pack_->selectBookPanelTab(*newPanel_);
    newPanel_->setView(bookpanels::viewModeOf(book_.get()));
    newPanel_->zoomFitBookAll();
    refreshView(newPanel_->activeAdapter());
    pack_->forcePaintTab(*newPanel_);
}

void NewBookOperation::midUndo() {
    auto* package = bookpanels::packageOf(*pack_);
    if (!package || !newPanel_ || !book_) return;
    bookpanels::removeBook(*package, *book_);
    pack_->removeBookPanel(*newPanel_);
    // The previous book is shown again, its tab selected.
    if (previous_) {
        bookpanels::show(*pack_, *previous_, win());
        previous_->takeFocus22();
    }
}

// Reads three separate places while the book is still in: the book's among the package's books,
// the panel's in the list and its tab's. A book may be second in the package while its panel is
// first in the list and third among the tabs, so one number could not serve undo for all three.
DeleteBookOperation::DeleteBookOperation(sys::actions::Tooltip& tip, AppPackagePanel_I& pack)
    : BookOperation(tip), pack_(&pack), deleted_(pack.activeBookPanel()) {
    keptBookPanel(deleted_.get());
    if (!deleted_) return;
    book_ = Ref<doc::core::CoreBook>(deleted_->book());
    listIndex_ = std::max(bookpanels::listIndexOf(pack, *deleted_), 0);
    tabIndex_ = std::max(bookpanels::tabIndexOf(pack, *deleted_), 0);
    if (auto* package = bookpanels::packageOf(pack); package && book_)
        bookIndex_ = package->children().indexOf(book_.get());
}

void DeleteBookOperation::midExec() {
    auto* package = bookpanels::packageOf(*pack_);
    if (!package || !deleted_ || !book_) return;
    bookpanels::removeBook(*package, *book_);
    pack_->removeBookPanel(*deleted_);
    const auto left = pack_->bookPanels();
    next_ = left.empty() ? nullptr : left.front();
    // When the last book goes, both pointers become null, and the paint functions below then do
    // nothing instead of painting the removed panel.
    painted_ = next_;
    if (!next_) return;
    bookpanels::show(*pack_, *next_, win());
    next_->takeFocus22();
    pack_->forcePaintTab(*next_);
}

void DeleteBookOperation::midUndo() {
    auto* package = bookpanels::packageOf(*pack_);
    if (!package || !deleted_ || !book_) return;
    // Its own place among the books (file and export order) and among the tabs.
    bookpanels::addBook(*package, bookIndex_, book_);
    pack_->insertBookPanel(*deleted_, listIndex_, tabIndex_);
    bookpanels::show(*pack_, *deleted_, win());
    deleted_->takeFocus22();
    // From here on the paint functions reach the returned panel and no longer next_.
    painted_ = deleted_.get();
}

void DeleteBookOperation::drawFX() {
    if (painted_) painted_->paintCanvas_FX();
}

void DeleteBookOperation::repaintFX_POST() {
    if (painted_) painted_->repaint();
}

}  // namespace zarto::op::app

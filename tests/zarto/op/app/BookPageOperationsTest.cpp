// Books and pages added, deleted, renamed and appended from another file,
// through the tip's commands on fake package and book panels.
#include <gtest/gtest.h>

#include <vector>

#include "support/PanelFakes.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/style/BookStyle.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/app/NewBookOperation.h"
#include "zarto/op/app/NewPageOperation.h"
#include "zarto/tool/tip/Tool.h"

using namespace zarto::doc::core;
using zarto::test::Desk;
using zarto::test::FakePackagePanel;

namespace {

// Comparing two of these lists compares identity and order, not content. The pointers own nothing:
// a page taken out of its book can be looked at only while something else, such as the operation
// that can put it back, holds it.
std::vector<CorePage*> pagesOf(const CoreBook& book) {
    std::vector<CorePage*> pages;
    for (int32_t i = 0; i < book.pageCount(); ++i) pages.push_back(&book.pageFrameAt(i));
    return pages;
}

// Read in the order of the book's children, so an expected 0, 1, 2, ... checks that each page's
// number agrees with its place.
std::vector<int64_t> numbersOf(const CoreBook& book) {
    std::vector<int64_t> numbers;
    for (auto* p : pagesOf(book)) numbers.push_back(p->zOrder());
    return numbers;
}

// The cast relies on the direct children of a package being books.
std::vector<std::string> bookNames(const CorePackage& package) {
    std::vector<std::string> names;
    package.forEachChild([&names](DocComposite& c) { names.push_back(static_cast<CoreBook&>(c).name()); });
    return names;
}

// A check box named `name` on the page: a holder of a named value.
CheckBox& namedBox(CorePage& page, const std::string& name) {
    auto box = CheckBox::brandNew(10, 10, 30, 30);
    box->name(name);
    // The reference outlives the local Ref because the page holds the box once it is added.
    CheckBox& b = *box;
    page.add(box);
    // The name is registered explicitly, after the box is on its page. A page without a book, or a
    // book without a package, has no registry to enter, and the box then stays unregistered.
    if (auto* package = page.book() ? page.book()->pack() : nullptr) b.addYourExp(*package);
    return b;
}

}  // namespace

TEST(PageOperations, AddedPagesAreAppendedOrInsertedAndRenumbered) {
    Desk d;
    d.open("/docs/a.zrt", {5});
    CoreBook& book = *d.ua.activeBook();
    const auto before = pagesOf(book);
    d.ua.addPageAction();
    ASSERT_EQ(book.pageCount(), 6);
    // Numbers start at zero, so the sixth page carries 5.
    EXPECT_EQ(book.pageFrameAt(5).zOrder(), 5);
    // The index of the last executed operation: 0 after the first one, -1 when none is in effect.
    EXPECT_EQ(d.opMan().topIndex(), 0);
    EXPECT_TRUE(d.opMan().isModified());
    d.ua.undoAction();
    EXPECT_EQ(pagesOf(book), before);

    // Before the page at index 2: the former 2 to 4 become 3 to 5.
    d.opMan().exec(makeRef<zarto::op::app::NewPageOperation>(*d.ua.tooltip(), book, 2));
    ASSERT_EQ(book.pageCount(), 6);
    EXPECT_EQ(numbersOf(book), (std::vector<int64_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(&book.pageFrameAt(3), before[2]);
    EXPECT_EQ(&book.pageFrameAt(5), before[4]);
    // Kept across the undo, so that the redo can be shown to put back this very page and not a
    // newly made one.
    CorePage* added = &book.pageFrameAt(2);
    d.ua.undoAction();
    EXPECT_EQ(pagesOf(book), before);
    EXPECT_EQ(numbersOf(book), (std::vector<int64_t>{0, 1, 2, 3, 4}));
    d.ua.redoAction();
    EXPECT_EQ(&book.pageFrameAt(2), added);  // the same page comes back
}

TEST(PageOperations, ADeletedPageReturnsAsTheSameObjectAtItsPlace) {
    Desk d;
    d.open("/docs/a.zrt", {5});
    CoreBook& book = *d.ua.activeBook();
    const auto before = pagesOf(book);
    struct Case {
        int32_t page;
        int32_t selectedAfter;  // the page now at its number, or the one before
    };
    // Five pages, 0 to 4. Without page 4 there is none at its number, so page 3 is selected;
    // without page 1 the former page 2 sits at index 1 and is selected.
    for (Case c : {Case{4, 3}, Case{1, 1}}) {
        // Records what the operation selects, both when it runs and when it is undone. The
        // operation calls back into this tip, so the tip must still exist at the undo.
        struct Tip : zarto::test::RecordingTip {
            CorePage* selected = nullptr;
            void selectPage(CorePage* p) override { selected = p; }
        };
        auto tip = makeRef<Tip>();
        tip->ownTool(d.adapter().tool());
        d.opMan().exec(makeRef<zarto::op::app::DeletePageOperation>(*tip, *before[c.page]));
        EXPECT_EQ(book.pageCount(), 4);
        EXPECT_EQ(tip->selected, &book.pageFrameAt(c.selectedAfter)) << c.page;
        // The page is out of the book but not destroyed: the undo needs the object itself, and
        // this line reads from it.
        EXPECT_EQ(before[c.page]->book(), nullptr);
        d.opMan().undo();
        EXPECT_EQ(pagesOf(book), before);
        EXPECT_EQ(tip->selected, before[c.page]);
        EXPECT_EQ(numbersOf(book), (std::vector<int64_t>{0, 1, 2, 3, 4}));
    }
}

TEST(PageOperations, PagesOfAnotherFileAreAppendedInBookOrderAndUndoneInOneStep) {
    Desk d;
    d.open("/docs/target.zrt", {4});
    CoreBook& book = *d.ua.activeBook();
    // A baseline, because opening the target may have counted reads of its own.
    const int reads = d.format.reads;
    // The file to be read holds two books, of three and two pages. With the target's four that
    // makes nine.
    d.format.bookPages = {3, 2};
    d.ua.addPagesFromBookAction("/docs/other.zrt");
    EXPECT_EQ(d.format.reads, reads + 1);
    ASSERT_EQ(book.pageCount(), 9);
    EXPECT_EQ(numbersOf(book), (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    const auto after = pagesOf(book);
    // The read pages themselves, the first book's first.
    EXPECT_EQ(std::vector<CorePage*>(after.begin() + 4, after.end()), d.format.madePages);
    // Appended pages must change owner as well as place, or they would still point to the book
    // they were read from.
    for (auto* p : after) EXPECT_EQ(p->book(), &book);
    // Five pages arrive in a single operation, so one undo takes all of them away.
    EXPECT_EQ(d.opMan().topIndex(), 0);
    d.ua.undoAction();
    EXPECT_EQ(book.pageCount(), 4);
    d.ua.redoAction();
    EXPECT_EQ(pagesOf(book), after);
    EXPECT_EQ(d.format.reads, reads + 1);  // read by the first execution only
    // Leaves the append waiting as a redo, which the failed read that follows must not discard.
    d.ua.undoAction();

    // A file that yields no package is read and records nothing.
    d.format.readerAnswer = zarto::test::FakeZrtFormat::ReaderAnswer::nothing;
    d.ua.addPagesFromBookAction("/docs/broken.zrt");
    EXPECT_EQ(d.format.reads, reads + 2);
    EXPECT_EQ(book.pageCount(), 4);
    EXPECT_EQ(d.opMan().topIndex(), -1);
    EXPECT_EQ(d.opMan().topMostIndex(), 0);  // the redo of the first stays
}

TEST(NamedValues, HoldersFollowPagesAndBooksInAndOut) {
    Desk d;
    auto& pack = d.open("/docs/a.zrt", {3, 2});
    CorePackage& package = pack.package();
    CoreBook& first = *d.ua.activeBook();
    namedBox(first.pageFrameAt(1), "onPage");
    ASSERT_TRUE(package.registry().holderNamed("onPage"));

    struct Tip : zarto::test::RecordingTip {};
    auto tip = makeRef<Tip>();
    tip->ownTool(d.adapter().tool());
    d.opMan().exec(makeRef<zarto::op::app::DeletePageOperation>(*tip, first.pageFrameAt(1)));
    EXPECT_FALSE(package.registry().holderNamed("onPage"));
    d.opMan().undo();
    EXPECT_TRUE(package.registry().holderNamed("onPage"));
    d.opMan().redo();
    EXPECT_FALSE(package.registry().holderNamed("onPage"));
    // Puts the box back on its page: the deletion of the whole book further down needs it there.
    d.opMan().undo();

    // Appended pages bring their names into the package, and take them out again.
    d.format.bookPages = {2};
    // The fake format now puts a named box on the pages it makes; the two pages ordered here give
    // "box0" and "box1".
    d.format.namedBoxes = true;
    d.ua.addPagesFromBookAction("/docs/named.zrt");
    EXPECT_TRUE(package.registry().holderNamed("box0"));
    EXPECT_TRUE(package.registry().holderNamed("box1"));
    d.ua.undoAction();
    EXPECT_FALSE(package.registry().holderNamed("box0"));
    d.ua.redoAction();
    EXPECT_TRUE(package.registry().holderNamed("box1"));
    // Takes the appended pages out again, so that the book deleted next holds "onPage" as its
    // remaining name.
    d.ua.undoAction();

    // A deleted book takes its names along, and brings them back.
    d.ua.deleteBookAction();
    // The active book is the first, which holds the box. Its deletion is allowed because the
    // second book remains.
    EXPECT_FALSE(package.registry().holderNamed("onPage"));
    d.ua.undoAction();
    EXPECT_TRUE(package.registry().holderNamed("onPage"));
}

TEST(BookOperations, ANewBookIsAppendedItsTabGoesFirstAndUndoShowsThePreviousBook) {
    Desk d;
    auto& pack = d.open("/docs/a.zrt", {1, 1});
    auto* previous = pack.active;
    d.ua.addBookAction();
    // Package order and tab order differ on purpose: the new book is the last child of the
    // package, yet its tab comes first. An undo has to take it out of both.
    EXPECT_EQ(bookNames(pack.package()), (std::vector<std::string>{"Book 1", "Book 2", "New Book"}));
    EXPECT_EQ(pack.tabNames(), (std::vector<std::string>{"New Book", "Book 1", "Book 2"}));
    ASSERT_TRUE(pack.active);
    EXPECT_EQ(pack.active->shown->name(), "New Book");
    EXPECT_EQ(pack.selectedTab, pack.active);
    EXPECT_EQ(d.ua.activeBook()->pageCount(), 1);
    EXPECT_TRUE(d.opMan().isModified());
    // The new book's own tip records the next steps on the same stack.
    EXPECT_EQ(d.ua.activeAdapter()->tool()->opMan(), pack.manager.get());

    pack.manager->undo();
    EXPECT_EQ(bookNames(pack.package()), (std::vector<std::string>{"Book 1", "Book 2"}));
    EXPECT_EQ(pack.tabNames(), (std::vector<std::string>{"Book 1", "Book 2"}));
    // The same panel object must become active again, not another one showing the same book.
    EXPECT_EQ(pack.active, previous);
    EXPECT_EQ(pack.selectedTab, previous);
    pack.manager->redo();
    EXPECT_EQ(pack.active->shown->name(), "New Book");
}

TEST(BookOperations, ABooksViewModeIsItsPreferredViewOrOnePageForAViewOutsideTheSix) {
    // No book, and below a book without a style, both give 5. That differs from a stored number
    // out of range, which gives 1.
    EXPECT_EQ(zarto::op::app::bookpanels::viewModeOf(nullptr), 5);
    auto book = CoreBook::brandNew();
    book->bookStyle = nullptr;
    EXPECT_EQ(zarto::op::app::bookpanels::viewModeOf(book.get()), 5);
    struct Case {
        int32_t stored, shown;
    };
    for (const Case c : {Case{1, 1}, Case{3, 3}, Case{5, 5}, Case{6, 6}, Case{0, 1}, Case{7, 1}, Case{-2, 1}}) {
        book->bookStyle = BookStyle::newBookStyle(1, "horz", c.stored, 18.0);
        EXPECT_EQ(zarto::op::app::bookpanels::viewModeOf(book.get()), c.shown) << c.stored;
        // Correcting the mode affects what is shown; the book's style keeps the number it was
        // given, even 0, 7 or -2.
        EXPECT_EQ(book->bookStyle->preferredView(), c.stored);
    }
}

TEST(BookOperations, ADeletedBookComesBackAtItsPlaceAmongBooksAndTabs) {
    Desk d;
    auto& pack = d.open("/docs/a.zrt", {1, 1, 1});
    // After this the order of activation is Book 1, then Book 2. Deleting Book 2 therefore leads
    // back to Book 1, although Book 3 would be the next tab.
    d.ua.activateBookAction(pack, *pack.tabOrder[1]);  // Book 2
    d.ua.deleteBookAction();
    EXPECT_EQ(bookNames(pack.package()), (std::vector<std::string>{"Book 1", "Book 3"}));
    EXPECT_EQ(pack.tabNames(), (std::vector<std::string>{"Book 1", "Book 3"}));
    ASSERT_TRUE(pack.active);
    EXPECT_EQ(pack.active->shown->name(), "Book 1");  // the most recently active left
    EXPECT_GT(pack.active->paints, 0);
    d.ua.undoAction();
    EXPECT_EQ(bookNames(pack.package()), (std::vector<std::string>{"Book 1", "Book 2", "Book 3"}));
    EXPECT_EQ(pack.tabNames(), (std::vector<std::string>{"Book 1", "Book 2", "Book 3"}));
    EXPECT_EQ(pack.active->shown->name(), "Book 2");

    // With fewer than two books nothing is deleted.
    Desk single;
    auto& one = single.open("/docs/b.zrt", {1});
    single.ua.deleteBookAction();
    EXPECT_EQ(one.package().children().count(), 1);
    // The refused deletion must leave no operation behind, or an undo would have an empty step.
    EXPECT_FALSE(one.manager->canUndo());
}

TEST(BookOperations, RenamingSwapsTheNameAndTheSameNameRecordsNothing) {
    Desk d;
    auto& pack = d.open("/docs/a.zrt", {1});
    CoreBook& book = *d.ua.activeBook();
    d.ua.nameEnterPressed("Book 1");
    EXPECT_FALSE(pack.manager->canUndo());
    d.ua.nameEnterPressed("Chapters");
    EXPECT_EQ(book.name(), "Chapters");
    d.ua.undoAction();
    EXPECT_EQ(book.name(), "Book 1");
    d.ua.redoAction();
    EXPECT_EQ(book.name(), "Chapters");
    // One record in all: entering the old name added none, and undo and redo move along the stack
    // without changing its length.
    EXPECT_EQ(pack.manager->count(), 1);
}

// The book selection's Delete and its enabling follow the package's book
// count; the name editor shows the active book's name.
TEST(BookOperations, TheBookSelectionDeletesItsBookOnlyWhileAnotherIsLeft) {
    struct Case {
        std::vector<int> books;
        bool deletable;
    };
    // The numbers are pages per book; what decides is how many books there are, not how many pages
    // they have.
    for (const Case& c : {Case{{1}, false}, Case{{2, 1}, true}, Case{{1, 1, 3}, true}}) {
        Desk d;
        auto& pack = d.open("/docs/a.zrt", c.books);
        const int32_t count = pack.package().children().count();
        EXPECT_EQ(d.ua.nameOfSelection(), std::optional<std::string>("Book 1"));
        EXPECT_EQ(d.ua.canDelete(), c.deletable) << count;
        // Sent in the case of a single book too, where the key must do nothing even though
        // canDelete() was not consulted first.
        d.ua.deleteKey();
        EXPECT_EQ(pack.package().children().count(), c.deletable ? count - 1 : count);
        EXPECT_EQ(pack.manager->count(), c.deletable ? 1 : 0);
        if (c.deletable) {
            EXPECT_EQ(d.ua.nameOfSelection(), std::optional<std::string>("Book 2"));
            d.ua.undoAction();
            EXPECT_EQ(bookNames(pack.package()).front(), "Book 1");
        }
    }
}

// Pages appended from a file bring a "box0" of their own, which shadows the
// book's; undoing the append takes only theirs away, and the name means the
// book's box again (redo: the file's).
TEST(NamedValues, UndoingAppendedPagesGivesAShadowedNameBackToItsHolder) {
    Desk d;
    auto& pack = d.open("/docs/a.zrt", {2});
    const ExpressionRegistery& r = pack.package().registry();
    // Deliberately the name the fake format gives to the first box it makes, so that the append
    // collides with it.
    CheckBox& own = namedBox(d.ua.activeBook()->pageFrameAt(1), "box0");
    d.format.bookPages = {1};
    d.format.namedBoxes = true;
    d.ua.addPagesFromBookAction("/docs/named.zrt");
    // The later registration wins. The pointer is kept because the redo must bring back this same
    // holder.
    ValueHolder* appended = r.holderNamed("box0");
    ASSERT_NE(appended, &own);
    ASSERT_NE(appended, nullptr);
    d.ua.undoAction();
    EXPECT_EQ(r.holderNamed("box0"), &own);
    d.ua.redoAction();
    EXPECT_EQ(r.holderNamed("box0"), appended);
    d.ua.undoAction();
    EXPECT_EQ(r.holderNamed("box0"), &own);
}

// A name held in two books means the later registration's holder; deleting
// either book and undoing leaves it meaning that holder.
TEST(NamedValues, UndoingABookDeletionKeepsWhatANameHeldInTwoBooksMeans) {
    for (const int deleted : {0, 1}) {
        SCOPED_TRACE(deleted);
        Desk d;
        auto& pack = d.open("/docs/a.zrt", {1, 1});
        const ExpressionRegistery& r = pack.package().registry();
        // Registration order matters here: "price" goes to the first book, then to the second, so
        // it means the second one's box.
        CheckBox& first = namedBox(pack.tabOrder[0]->shown->pageFrameAt(0), "price");
        CheckBox& second = namedBox(pack.tabOrder[1]->shown->pageFrameAt(0), "price");
        ASSERT_EQ(r.holderNamed("price"), &second);
        // The delete command works on the active book, so the one to be deleted is activated
        // first.
        d.ua.activateBookAction(pack, *pack.tabOrder[deleted]);
        d.ua.deleteBookAction();
        // Without the first book the name still means the second's box; without the second it
        // falls back to the first's.
        EXPECT_EQ(r.holderNamed("price"), deleted == 0 ? &second : &first);
        d.ua.undoAction();
        EXPECT_EQ(r.holderNamed("price"), &second);
        // The order itself has to return. If undoing the deletion of the first book registered its
        // box at the end, that box would become the latest and the name would change its meaning.
        EXPECT_EQ(r.order(), (std::vector<ValueHolder*>{&first, &second}));
        // A second round shows that the restored order survives being taken apart and put together
        // again.
        d.ua.redoAction();
        d.ua.undoAction();
        EXPECT_EQ(r.holderNamed("price"), &second);
    }
}

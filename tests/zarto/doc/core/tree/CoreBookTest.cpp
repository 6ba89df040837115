/*
 * Builds small books, pages and packages in memory and checks how they number their pages, share
 * styles, clone, write themselves out and let go of each other. A page has two upward links that
 * the cases tell apart: book(), set by joining a book, and parent(), which can stay null while the
 * page is in one. Shared styles are compared by address, because an equal copy would pass a
 * comparison by value. The clone case depends on order: cells are linked by id first, and
 * buildChainsClone must run before nextCell is asked.
 */
#include "zarto/doc/core/tree/CoreBook.h"

#include <gtest/gtest.h>

#include "support/DebugText.h"
#include "support/FakeToolkit.h"
#include "support/RecordingWriter.h"
#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/value/Double.h"
#include "zarto/sys/util/Errors.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::test::FakeToolkitFactory;
using zarto::test::RecordingWriter;

namespace {

// Reads the numbers in list order, so a page whose zOrder no longer equals its index shows up as a
// gap, a repeat or a swap in the result.
std::vector<int64_t> numbers(const CoreBook& book) {
    std::vector<int64_t> out;
    out.reserve(static_cast<size_t>(book.pageCount()));
    for (int32_t i = 0; i < book.pageCount(); ++i) out.push_back(book.pageFrameAt(i).zOrder());
    return out;
}

// Two chained cells on a page.
std::pair<Ref<Cell>, Ref<Cell>> chainedPair(CorePage& page) {
    auto a = Cell::brandNew(0, 0, 100, 50);
    auto b = Cell::brandNew(0, 60, 100, 110);
    auto link = makeRef<Chain>();
    // The link gets its from cell and both ids but no to pointer, and b is not told of it. The
    // caller has to run buildChainsClone on the book before it relies on nextCell.
    link->from = a.get();
    link->fromId = a->uuid();
    link->toId = b->uuid();
    a->chainOut(link);
    page.add(a);
    page.add(b);
    return {a, b};
}

}  // namespace

TEST(CorePackage, ANewPackageHoldsOneBookOfOnePage) {
    FakeToolkitFactory factory;
    auto package = CorePackage::newPackage(factory);
    ASSERT_EQ(package->children().count(), 1);
    auto* book = dynamic_cast<CoreBook*>(package->children().get(0).get());
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->name(), "New Book");
    EXPECT_EQ(book->parent(), package.get());
    EXPECT_EQ(book->pack(), package.get());
    ASSERT_EQ(book->pageCount(), 1);
    CorePage& page = book->pageFrameAt(0);
    EXPECT_EQ(page.zOrder(), 0);
    EXPECT_EQ(page.book(), book);
    EXPECT_EQ(page.pack(), package.get());
    // Being in a book does not make the book the page's parent: this page answers book() and
    // pack() while parent() stays null.
    EXPECT_EQ(page.parent(), nullptr);
    EXPECT_EQ(page.uuid().rfind("page-", 0), 0u);
    EXPECT_NE(package->fontManager(), nullptr);
    EXPECT_EQ(package->factory(), &factory);

    auto bare = CorePackage::brandNew(factory);
    EXPECT_EQ(bare->children().count(), 0);
    EXPECT_NE(bare->fontManager(), nullptr);
    // One font manager for each of the two packages, so a package without books has asked the
    // factory for its own as well.
    EXPECT_EQ(factory.fontManagersMade, 2);
}

TEST(CoreBook, DefaultsOfANewBook) {
    auto book = CoreBook::brandNew();
    EXPECT_EQ(book->pageCount(), 0);
    EXPECT_EQ(book->numOfRows(), 0);
    EXPECT_EQ(book->fontSizeInherited(), 12.0);
    EXPECT_EQ(book->fontNameInherited(), "Tinos Regular");
    EXPECT_EQ(book->lineThicknessPartInherited(), 2.0);
    EXPECT_EQ(book->fontSizeSet().singleValue()->number(), 12.0);
    EXPECT_EQ(book->alignmentHorzSet().singleValue()->number(), 81.0);
    // Both styles of a new book start as one shared object, not as two equal ones.
    EXPECT_EQ(book->graphStyle().get(), book->graphPageStyle().get());
    EXPECT_EQ(book->bookStyle.get(), BookStyle::defaultStyle().get());
    EXPECT_EQ(book->pageSizeStyle->pWidth(), 612);
    EXPECT_EQ(book->epubSpec.formatName, "EPUB 3.0");
    EXPECT_EQ(book->epubSpec.globalScale, 10);
    EXPECT_EQ(book->kf8Spec.formatName, "KF8");
    EXPECT_EQ(book->kf8Spec.globalScale, 20);
    EXPECT_EQ(book->depth(), 2);
    EXPECT_EQ(book->book(), book.get());
}

TEST(CoreBook, PageOperationsRenumberThePages) {
    auto book = CoreBook::brandNew();
    CorePage& first = book->addNewPage();
    EXPECT_EQ(first.zOrder(), 0);
    EXPECT_EQ(first.parent(), nullptr);
    EXPECT_EQ(book->numOfRows(), 1);
    book->addNewPage();
    book->addNewPage();
    // Inserting at 0 moves the three pages numbered 0, 1, 2 up to 1, 2, 3. Unlike addNewPage, this
    // call also makes the book the page's parent.
    CorePage& inserted = book->addNewPageAt(0);
    EXPECT_EQ(&book->pageFrameAt(0), &inserted);
    EXPECT_EQ(inserted.parent(), book.get());
    EXPECT_EQ(numbers(*book), (std::vector<int64_t>{0, 1, 2, 3}));

    // A reference of the test's own, taken before the removal, keeps the page alive while it is
    // outside the book.
    Ref<CorePage> removed(&book->pageFrameAt(0));
    book->removePage(*removed);
    EXPECT_EQ(removed->book(), nullptr);
    EXPECT_EQ(numbers(*book), (std::vector<int64_t>{0, 1, 2}));
    EXPECT_EQ(removed->zOrder(), 0);  // a page outside any book keeps its last number

    // The page returns at index 1 still carrying its old number 0, so the final 0, 1, 2, 3 shows
    // that the number was set again from the position.
    book->addPage(1, removed);
    EXPECT_EQ(&book->pageFrameAt(1), removed.get());
    EXPECT_EQ(removed->book(), book.get());
    EXPECT_EQ(numbers(*book), (std::vector<int64_t>{0, 1, 2, 3}));
    // With four pages the valid indexes are 0 to 3, so 4 is the first one past the end.
    EXPECT_THROW(book->pageFrameAt(4), zarto::sys::util::IndexOutOfRange);
    EXPECT_THROW(book->pageFrameAt(-1), zarto::sys::util::IndexOutOfRange);
}

// A refusal has to leave the book as it was: after the throws the page count is still 0 and the
// text style is still the shared default.
TEST(CoreBook, RefusesWhatIsNotAPageOrACellStyle) {
    auto book = CoreBook::brandNew();
    EXPECT_THROW(book->add(Cell::brandNew(0, 0, 1, 1)), zarto::sys::util::TypeError);
    EXPECT_EQ(book->pageCount(), 0);
    EXPECT_THROW(book->textStyle33(ParagStyle::nullStyle()), zarto::sys::util::TypeError);
    EXPECT_EQ(book->textStyle().get(), CellStyle::defaultStyle().get());
}

TEST(CoreBook, RowsForColumns) {
    auto book = CoreBook::brandNew();
    for (int i = 0; i < 7; ++i) book->addNewPage();
    // Rows are the pages divided by the columns, rounded up: 7 pages in 3 columns fill two rows
    // and leave one page for a third, and 8 columns still need one row.
    const struct {
        int columns;
        int rows;
    } cases[] = {{1, 7}, {3, 3}, {7, 1}, {8, 1}};
    for (const auto& c : cases) {
        book->bookStyle = BookStyle::newBookStyle(c.columns, "horz", 5, 18.0);
        EXPECT_EQ(book->numOfRows(), c.rows) << c.columns;
    }
    // A style without columns (an empty copy) does not divide by zero.
    book->bookStyle = refCast<const BookStyle>(BookStyle::defaultStyle()->newClone());
    // Without columns the seven pages are counted as if they stood in a single column.
    EXPECT_EQ(book->numOfRows(), 7);
}

TEST(CoreBook, WriterSeesBookPagesAndPartsInOrder) {
    auto book = CoreBook::brandNew();
    book->addNewPage();
    book->addNewPage();
    // This page is in no book and is written directly, so the empty event list comes from its own
    // shadow flag and not from a book passing it over.
    auto shadow = CorePage::brandNew();
    shadow->shadow(true);
    RecordingWriter w;
    book->writeZRT(w);
    EXPECT_EQ(w.events,
              (std::vector<std::string>{"bookStart", "book", "page", "pageEnd", "page", "pageEnd", "bookEnd"}));
    RecordingWriter none;
    shadow->writeZRT(none);
    EXPECT_TRUE(none.events.empty());
}

TEST(CoreBook, CloneSharesStylesCopiesPagesAndRelinksChains) {
    auto book = CoreBook::brandNew();
    book->name("Atlas");
    book->addNewPage();
    CorePage& second = book->addNewPage();
    auto [a, b] = chainedPair(second);
    book->buildChainsClone();
    ASSERT_EQ(a->nextCell(), b.get());

    auto copy = cloneOf(*book);
    // The copy gets the name of a new book instead of Atlas and an identifier of its own, while
    // the styles below are the very objects of the source.
    EXPECT_EQ(copy->name(), "New Book");
    EXPECT_NE(copy->epubSpec.identifier, book->epubSpec.identifier);
    EXPECT_EQ(copy->textStyle().get(), book->textStyle().get());
    EXPECT_EQ(copy->graphStyle().get(), book->graphStyle().get());
    EXPECT_EQ(copy->bookStyle.get(), book->bookStyle.get());
    EXPECT_EQ(copy->pageSizeStyle.get(), book->pageSizeStyle.get());
    ASSERT_EQ(copy->pageCount(), 2);
    EXPECT_EQ(numbers(*copy), (std::vector<int64_t>{0, 1}));
    EXPECT_EQ(copy->pageFrameAt(1).book(), copy.get());

    CorePage& copied = copy->pageFrameAt(1);
    ASSERT_EQ(copied.children().count(), 2);
    // The cells are copied in list order, so index 0 is the copy of a and index 1 the copy of b.
    auto* ca = dynamic_cast<Cell*>(copied.children().get(0).get());
    auto* cb = dynamic_cast<Cell*>(copied.children().get(1).get());
    ASSERT_TRUE(ca && cb);
    EXPECT_EQ(ca->uuid(), std::string(a->uuid()) + "Clone");
    // The copied link must lead to the copied cell. If it kept the source's pointer, nextCell
    // would give b and tie the copy to the source book.
    EXPECT_EQ(ca->nextCell(), cb);
    // Both ends hold the same Chain object, so the link can be followed from either cell.
    EXPECT_EQ(cb->chainIn(), ca->chainOut());
    EXPECT_TRUE(ca->chainedOnward());
    // Chained cells join their lines too: the bottom line of the first canvas leads to the top
    // line of the next.
    EXPECT_EQ(ca->textCanvas()->bottomLine()->next().get(), cb->textCanvas()->topLine());
    // The source's chain is untouched.
    EXPECT_EQ(a->nextCell(), b.get());
}

TEST(CoreBook, SerialisedCopyReinternsItsStyles) {
    auto book = CoreBook::brandNew();
    // As rebuilt from a serialised copy: equal styles, other objects.
    auto loose = makeRef<GraphStyle>(GraphStyle(ZrtColor(255, 255, 255, 255), ZrtColor(0, 0, 0, 255), 2.0, 1.0));
    book->graphStyle(loose);
    book->graphPageStyle(loose);
    book->postSerialize();
    // Both fields held the loose object until postSerialize, and its values equal the default's,
    // so the address is what shows the exchange for the shared style.
    EXPECT_EQ(book->graphStyle().get(), GraphStyle::defaultStyle().get());
    EXPECT_EQ(book->graphPageStyle().get(), GraphStyle::defaultStyle().get());
}

TEST(CorePackage, CloneCopiesBooksButNotFontsOrNames) {
    FakeToolkitFactory factory;
    auto package = CorePackage::newPackage(factory);
    package->add(CoreBook::brandNew());
    auto copy = cloneOf(*package);
    // One book comes from newPackage and one was added by hand.
    ASSERT_EQ(copy->children().count(), 2);
    EXPECT_NE(copy->children().get(0).get(), package->children().get(0).get());
    EXPECT_EQ(copy->children().get(0)->parent(), copy.get());
    EXPECT_EQ(copy->fontManager(), nullptr);
    EXPECT_EQ(copy->factory(), nullptr);
    EXPECT_TRUE(copy->registry().names().empty());
}

TEST(CorePage, DebugLineStartsWithThePageNumber) {
    auto book = CoreBook::brandNew();
    book->addNewPage();
    book->addNewPage();
    CorePage& third = book->addNewPage();
    zarto::sys::util::TabbedStream s;
    // The third page has number 2 because counting starts at 0, and at level 1 the line opens with
    // two blanks. Searching backwards from position 0 can match at the start of the line and
    // nowhere else.
    s.level = 1;
    third.printLineCR(s);
    EXPECT_EQ(s.toString().rfind("  (2)[Page]", 0), 0u) << zarto::test::showCR(s.toString());
}

// A selection, a search result or an undo record may keep an element after
// its owner is gone; the owner's teardown clears the links that would name it.
TEST(CoreBook, ElementsKeptAfterTheirOwnerDiesLoseTheirBackLinks) {
    // These references are declared outside the block so that they outlive the book, the page and
    // the cell made inside it.
    Ref<Cell> kept = Cell::brandNew(0, 0, 10, 10);
    Ref<Cell> moved = Cell::brandNew(0, 0, 5, 5);
    Ref<CorePage> other = CorePage::brandNew();
    Ref<TextCanvas> canvas;
    Ref<Boundary> frame;
    Ref<CorePage> pageOfBook, removedPage = CorePage::brandNew();
    {
        auto book = CoreBook::brandNew();
        pageOfBook = Ref<CorePage>(&book->addNewPage());
        book->addPage(0, removedPage);  // the book becomes its tree parent as well
        // This page leaves while the book is alive, whereas pageOfBook is still inside when the
        // book dies, so both ways of losing a book are covered.
        book->removePage(*removedPage);

        auto page = CorePage::brandNew();
        book->add(page);
        page->add(kept);
        page->add(moved);
        moved->deleteSelf();
        other->add(moved);  // on another page now: the dying page must leave it alone
        // Once out of the book, the page is torn down at the end of the block by itself, with kept
        // still among its parts.
        book->removePage(*page);

        auto owner = Cell::brandNew(0, 0, 20, 20);
        canvas = Ref<TextCanvas>(owner->textCanvas());
        frame = owner->boundaryRef();
    }
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_EQ(kept->page(), nullptr);
    EXPECT_EQ(kept->book(), nullptr);
    EXPECT_EQ(canvas->parent(), nullptr);
    EXPECT_EQ(canvas->cell(), nullptr);
    EXPECT_EQ(frame->owner(), nullptr);
    auto* frameBoundary = dynamic_cast<FrameBoundary*>(frame.get());
    ASSERT_NE(frameBoundary, nullptr);
    // The frame wraps a second boundary that has an owner link of its own, and that link has to be
    // cleared as well.
    EXPECT_EQ(frameBoundary->inner()->owner(), nullptr);
    EXPECT_EQ(pageOfBook->book(), nullptr);
    EXPECT_EQ(pageOfBook->pack(), nullptr);
    EXPECT_EQ(removedPage->book(), nullptr);
    EXPECT_EQ(removedPage->parent(), nullptr);
    // A dying page may clear a cell's parent only while that parent is the page itself; otherwise
    // this cell would lose its link to the page it now lies on.
    EXPECT_EQ(moved->parent(), other.get());
    EXPECT_EQ(moved->page(), other.get());
}

// The pages of a real package file appended to a book, read by the real
// reader and saved by the real writer.
#include "zarto/op/io/AddPagesFromBookOperation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/AppStandIns.h"
#include "support/FakeToolkit.h"
#include "support/PackageFiles.h"
#include "support/PanelFakes.h"
#include "support/TempHome.h"
#include "support/TestLogger.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/Chain.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"

namespace zarto::op::io {
namespace {

using namespace zarto::doc::core;  // NOLINT(google-build-using-namespace)
using sys::actions::PackageBuilder;
using sys::util::FileDesc;

class TargetRoot : public zarto::test::RecordingRootPanel {
public:
    CoreBook* target = nullptr;
    CoreBook* activeBook() const override { return target; }
};

// Goes page by page and, within a page, in child order, so a cell's index tells which copy it came
// from. It looks at the pages' direct children: a cell inside a group would not be found.
std::vector<Cell*> cellsOf(const CoreBook& book) {
    std::vector<Cell*> cells;
    for (int32_t i = 0; i < book.pageCount(); ++i)
        book.pageFrameAt(i).forEachChild([&cells](DocComposite& c) {
            if (auto* cell = dynamic_cast<Cell*>(&c)) cells.push_back(cell);
        });
    return cells;
}

// Lists each page's own identifier followed by those of its direct parts. The order is part of the
// result, which lets two lists be compared to see whether the same pages stand in the same places.
std::vector<std::string> partIdsOf(const CoreBook& book) {
    std::vector<std::string> ids;
    for (int32_t i = 0; i < book.pageCount(); ++i) {
        ids.emplace_back(book.pageFrameAt(i).uuid());
        book.pageFrameAt(i).forEachChild([&ids](DocComposite& c) {
            if (auto* part = dynamic_cast<Part*>(&c)) ids.emplace_back(part->uuid());
        });
    }
    return ids;
}

// Installs the fake toolkit before a test and takes the provider out again afterwards, so that it
// does not stay installed for tests that run later in the same process.
class AddPagesFromFileTest : public zarto::test::TempHomeTest {
protected:
    void SetUp() override { zarto::test::Desk::installFakeToolkit(); }
    void TearDown() override { sys::central::AbsToolkitFactory::installProvider(nullptr); }
    std::shared_ptr<zarto::test::FakeToolkitFactory> factory = std::make_shared<zarto::test::FakeToolkitFactory>();

    // Two pages, a rectangle on each and a cell on each, the first chained
    // to the second.
    std::string chainedFile() {
        auto builder = PackageBuilder::newPackageBuilder(true, factory);
        CoreBook& book = static_cast<CoreBook&>(*builder->package()->children().first());
        // The new book already has one page; this makes the second that the loop needs.
        book.addNewPage();
        Cell* previous = nullptr;
        for (int p = 0; p < 2; ++p) {
            CorePage& page = book.pageFrameAt(p);
            page.add(RectPart::brandNew(10, 10, 50, 50));
            auto cell = Cell::brandNew(100, 100, 200, 200);
            // Skipped on the first page, where there is no earlier cell. On the second, the link
            // goes out of page 0's cell and names page 1's cell by toId; its to pointer is not set
            // here.
            if (previous) {
                cell->textCanvas(TextCanvas::newInstance());
                auto link = makeRef<Chain>();
                link->from = previous;
                link->fromId = previous->uuid();
                link->toId = cell->uuid();
                previous->chainOut(link);
            }
            // The raw pointer stays good after cell goes out of scope, because the page it is
            // added to next keeps the cell.
            previous = cell.get();
            page.add(cell);
        }
        book.buildChainsClone();
        EXPECT_TRUE(builder->saveToFileZip(FileDesc(home.path().string(), "chained", "zrt")));
        return (home.path() / "chained.zrt").string();
    }
};

// Appending one file twice gives the second copy identifiers of its own: its
// chain joins its own cells, in the book and after a save and an opening,
// where the reader refuses no chain.
TEST_F(AddPagesFromFileTest, AFileAppendedTwiceBringsNewIdentifiersAndKeepsEachCopysChain) {
    const std::string file = chainedFile();
    auto target = PackageBuilder::newPackageBuilder(true, factory);
    CoreBook& book = static_cast<CoreBook&>(*target->package()->children().first());
    TargetRoot root;
    root.target = &book;
    auto tip = makeRef<zarto::test::RecordingTip>();
    auto manager = makeRef<core::OperationsManager>();
    {
        // The block ends this logger before another one is set up for saving. The front() calls in
        // the message run only when the check fails, so they never meet an empty list.
        zarto::test::ScopedTestLogger log;
        for (int i = 0; i < 2; ++i) manager->exec(makeRef<AddPagesFromBookOperation>(*tip, file, root));
        EXPECT_TRUE(log.reports().empty()) << log.reports().front().code << log.reports().front().message;
    }
    // The target's own first page and two pages from each append: 1 + 2 + 2 = 5.
    ASSERT_EQ(book.pageCount(), 5);

    // The target's first page has no cell, so cells 0 and 1 are the first copy and 2 and 3 the
    // second. A failed ASSERT leaves the lambda, not the test.
    auto chainsJoinTheirOwnCopy = [](const CoreBook& b) {
        const std::vector<Cell*> cells = cellsOf(b);
        ASSERT_EQ(cells.size(), 4u);
        for (size_t first : {size_t{0}, size_t{2}}) {
            ASSERT_NE(cells[first]->chainOut(), nullptr) << first;
            EXPECT_EQ(cells[first]->chainOut()->to, cells[first + 1]) << first;
            EXPECT_EQ(cells[first + 1]->chainIn(), cells[first]->chainOut()) << first;
            EXPECT_EQ(cells[first]->chainOut()->fromId, std::string(cells[first]->uuid()));
            EXPECT_EQ(cells[first]->chainOut()->toId, std::string(cells[first + 1]->uuid()));
        }
    };
    auto idsAreUnique = [](const CoreBook& b) {
        const std::vector<std::string> ids = partIdsOf(b);
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
        // Five pages, four rectangles and four cells make 13 identifiers. The set drops repeats,
        // so equal sizes mean none occurs twice.
        EXPECT_EQ(ids.size(), 5u + 4u + 4u);
    };
    chainsJoinTheirOwnCopy(book);
    idsAreUnique(book);

    zarto::test::ScopedTestLogger log;
    ASSERT_TRUE(target->saveToFileZip(FileDesc(home.path().string(), "twice", "zrt")));
    // Must stay in scope while again is used, since that reference points into the package held
    // here.
    const zarto::test::Opened read = zarto::test::openPackage(home.path() / "twice.zrt", factory);
    ASSERT_NE(read.package(), nullptr);
    EXPECT_TRUE(read.reports.empty());
    const CoreBook& again = static_cast<CoreBook&>(*read.package()->children().first());
    ASSERT_EQ(again.pageCount(), 5);
    chainsJoinTheirOwnCopy(again);
    idsAreUnique(again);

    // Undo and redo move the same pages, identifiers and all.
    const std::vector<std::string> ids = partIdsOf(book);
    manager->undo();
    // Each append was a step of its own, so one undo removes the second copy's two pages: 5 - 2 =
    // 3.
    EXPECT_EQ(book.pageCount(), 3);
    manager->redo();
    EXPECT_EQ(partIdsOf(book), ids);
}

}  // namespace
}  // namespace zarto::op::io

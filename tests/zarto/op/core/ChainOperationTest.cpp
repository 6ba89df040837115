#include "zarto/op/core/ChainOperation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/ChainChecker.h"
#include "support/PartOperationFixture.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/op/core/CompositeOperation.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/op/core/RepaintOperation.h"
#include "zarto/op/core/ShiftOperation.h"
#include "zarto/sys/util/Errors.h"

using namespace zarto::doc::core;
using zarto::op::core::AddChainOperation;
using zarto::op::core::CompositeOperation;
using zarto::op::core::DeleteChainOperation;
using zarto::op::core::OperationsManager;
using zarto::op::core::RepaintOperation;
using zarto::op::core::ShiftOperation;
using zarto::test::chainIsSound;
using zarto::test::PartOperationFixture;
using zarto::test::TextFixture;

namespace {

// Frames ten characters wide and two lines high without an outline: A full
// on the first page, B and C empty on the next pages.
struct Frames : PartOperationFixture {
    Cell& a = frame(0, u"aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk");
    Cell& b = frame(1, u"");
    Cell& c = frame(2, u"");

    Cell& frame(int32_t pageIndex, std::u16string_view text) {
        Cell& f = cell(page(pageIndex), 0, 0, 60, 10, "", text);
        f.graphStyle(GraphStyle::newGraphStyle(std::nullopt, std::nullopt, 0.0, 1.0));
        f.shift33(nullptr);
        const double lineHeight = TextFixture::firstLine(f).boundary().h();
        f.boundary().y2(2 * lineHeight + 0.5);
        return f;
    }
    // Repaint, link, reflow both, undone in the order it runs.
    Ref<CompositeOperation> chaining(Cell& from, Cell& to) {
        return makeRef<CompositeOperation>(
            *tip,
            CompositeOperation::Children{makeRef<RepaintOperation>(*tip, from), makeRef<RepaintOperation>(*tip, to),
                                         makeRef<AddChainOperation>(*tip, from, to),
                                         makeRef<ShiftOperation>(*tip, from), makeRef<ShiftOperation>(*tip, to)},
            true);
    }
    // Repaint, cut, reflow both; undone in the order it runs, so that the
    // reflows follow the link put back.
    Ref<CompositeOperation> unchaining(Cell& from) {
        Cell& to = *from.nextCell();
        return makeRef<CompositeOperation>(
            *tip,
            CompositeOperation::Children{makeRef<RepaintOperation>(*tip, from),
                                         makeRef<DeleteChainOperation>(*tip, from), makeRef<ShiftOperation>(*tip, from),
                                         makeRef<ShiftOperation>(*tip, to)},
            true);
    }
    bool sound() { return chainIsSound(a) && chainIsSound(b) && chainIsSound(c); }
};

const std::string kAllInA = "[^aaa bbb ][ccc ddd ][eee fff ][ggg hhh ][iii jjj ][kkk]";
const std::string kAThroughC = "[^aaa bbb ][ccc ddd ] | [eee fff ][ggg hhh ] | [iii jjj ][kkk]";

}  // namespace

// A full frame chained to an empty one on the next page sends its overflow
// there; undo brings it back and leaves the second frame its own empty
// first line; redo flows again.
TEST(ChainOperation, ChainingAFullFrameSendsItsOverflowOnAndUndoBringsItBack) {
    Frames f;
    ASSERT_EQ(TextFixture::lines(f.a), kAllInA);
    OperationsManager m;
    m.exec(f.chaining(f.a, f.b));
    EXPECT_EQ(TextFixture::chainLines(f.a), "[^aaa bbb ][ccc ddd ] | [eee fff ][ggg hhh ][iii jjj ][kkk]");
    EXPECT_TRUE(f.sound());
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(m.undo());
        EXPECT_EQ(TextFixture::lines(f.a), kAllInA);
        EXPECT_FALSE(f.a.isChained());
        EXPECT_EQ(f.b.chainIn(), nullptr);
        EXPECT_EQ(TextFixture::lines(f.b), "[^]");
        EXPECT_TRUE(f.sound());
        ASSERT_TRUE(m.redo());
        EXPECT_EQ(f.a.nextCell(), &f.b);
        EXPECT_EQ(TextFixture::chainLines(f.a), "[^aaa bbb ][ccc ddd ] | [eee fff ][ggg hhh ][iii jjj ][kkk]");
        EXPECT_TRUE(f.sound());
    }
}

// A→B→C unchained at A and then at B leaves three unlinked frames; undo
// puts B's link back first, then A's, and the text flows through all three.
TEST(ChainOperation, UnchainingTwoLinksLeavesThreeFramesAndUndoRelinksLastFirst) {
    Frames f;
    OperationsManager m;
    m.exec(f.chaining(f.a, f.b));
    m.exec(f.chaining(f.b, f.c));
    ASSERT_EQ(TextFixture::chainLines(f.a), kAThroughC);

    auto both = makeRef<CompositeOperation>(*f.tip);
    both->add(f.unchaining(f.a));
    both->add(f.unchaining(f.b));
    m.exec(both);
    for (Cell* cell : {&f.a, &f.b, &f.c}) {
        EXPECT_FALSE(cell->isChained());
        EXPECT_FALSE(cell->hasIncomingChain());
    }
    EXPECT_EQ(TextFixture::lines(f.a), kAllInA);
    EXPECT_EQ(TextFixture::lines(f.b), "[^]");
    EXPECT_EQ(TextFixture::lines(f.c), "[^]");
    EXPECT_TRUE(f.sound());

    // The link that went last comes back first: with B→C back and A still
    // cut, B is a chain's first cell.
    auto& second = static_cast<CompositeOperation&>(*both->children()[1]);
    second.undo();
    EXPECT_EQ(f.b.nextCell(), &f.c);
    EXPECT_FALSE(f.a.isChained());
    second.redo();

    ASSERT_TRUE(m.undo());
    EXPECT_EQ(TextFixture::chainLines(f.a), kAThroughC);
    EXPECT_TRUE(f.sound());
    ASSERT_TRUE(m.redo());
    EXPECT_EQ(TextFixture::lines(f.a), kAllInA);
    EXPECT_EQ(TextFixture::lines(f.c), "[^]");
}

// Unchaining B alone keeps A→B and brings C's text back into B.
TEST(ChainOperation, UnchainingTheMiddleFrameKeepsTheFirstLinkAndTakesTheTextBack) {
    Frames f;
    OperationsManager m;
    m.exec(f.chaining(f.a, f.b));
    m.exec(f.chaining(f.b, f.c));
    m.exec(f.unchaining(f.b));
    EXPECT_EQ(f.a.nextCell(), &f.b);
    EXPECT_FALSE(f.b.isChained());
    EXPECT_EQ(TextFixture::chainLines(f.a), "[^aaa bbb ][ccc ddd ] | [eee fff ][ggg hhh ][iii jjj ][kkk]");
    EXPECT_EQ(TextFixture::lines(f.c), "[^]");
    EXPECT_TRUE(f.sound());
    ASSERT_TRUE(m.undo());
    EXPECT_EQ(TextFixture::chainLines(f.a), kAThroughC);
    EXPECT_TRUE(f.sound());
}

// A cell that leads nowhere has no link to cut.
TEST(ChainOperation, NoUnchainingOfACellThatLeadsNowhere) {
    Frames f;
    EXPECT_THROW(DeleteChainOperation(*f.tip, f.a), zarto::sys::util::InvalidArgument);
}

// Chained and partly unchained, the package saves, reads back with the same
// links and saves again as the same text.
TEST(ChainOperation, ChainsSaveAndReadBackTheSame) {
    Frames f;
    OperationsManager m;
    m.exec(f.chaining(f.a, f.b));
    m.exec(f.chaining(f.b, f.c));
    m.exec(f.unchaining(f.b));
    PartOperationFixture::RoundTrip r = f.saveAndReopen();
    ASSERT_TRUE(r.opened.package());
    EXPECT_EQ(r.saved, r.savedAgain);
    CoreBook& book = static_cast<CoreBook&>(*r.opened.package()->children().first());
    auto cellOn = [&book](int32_t p) { return book.pageFrameAt(p).children().first()->asComposite()->asCell(); };
    Cell* a = cellOn(0);
    Cell* b = cellOn(1);
    Cell* c = cellOn(2);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->uuid(), f.a.uuid());
    EXPECT_EQ(a->nextCell(), b);
    EXPECT_FALSE(b->isChained());
    EXPECT_FALSE(c->hasIncomingChain());
    a->shift33(nullptr);
    EXPECT_EQ(TextFixture::chainLines(*a), TextFixture::chainLines(f.a));
}

// The to cell's own first line is one object through every undo and redo,
// so that a step done in it later (a blank typed) is redone in it.
TEST(ChainOperation, TheNextFramesOwnFirstLineIsTheSameAfterEveryUndoAndRedo) {
    Frames f;
    OperationsManager m;
    const AbsLine* own = &TextFixture::firstLine(f.b);
    m.exec(f.chaining(f.a, f.b));
    ASSERT_TRUE(m.undo());
    EXPECT_EQ(&TextFixture::firstLine(f.b), own);
    ASSERT_TRUE(m.redo());
    m.exec(f.unchaining(f.a));
    const AbsLine* made = &TextFixture::firstLine(f.b);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(m.undo());
        ASSERT_TRUE(m.redo());
        EXPECT_EQ(&TextFixture::firstLine(f.b), made);
        EXPECT_EQ(TextFixture::lines(f.b), "[^]");
        EXPECT_TRUE(f.sound());
    }
}

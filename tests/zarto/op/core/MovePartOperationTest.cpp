#include "zarto/op/core/MovePartOperation.h"

#include <gtest/gtest.h>

#include <array>

#include "support/AppStandIns.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"

using namespace zarto::doc::core;
using zarto::op::core::MovePartOperation;

namespace {

std::array<double, 4> placeOf(const Part& p) {
    const RectDouble r = *p.boundary().rect();
    return {r.x, r.y, r.x2, r.y2};
}

}  // namespace

// A drag moved and resized the middle part of one page onto another page;
// the operation made before the drag and executed after it puts back
// exactly what each side had: boundary, page, key and place in the stack.
TEST(MovePartOperation, UndoAndRedoPutBackThePlaceBeforeAndAfterTheMove) {
    auto book = CoreBook::brandNew();
    CorePage& from = book->addNewPage();
    CorePage& to = book->addNewPage();
    auto a = RectPart::brandNew(0, 0, 10, 10), b = RectPart::brandNew(20, 20, 60, 50),
         c = RectPart::brandNew(5, 5, 15, 15), d = RectPart::brandNew(1, 1, 2, 2);
    from.add(a);
    from.add(b);
    from.add(c);
    to.add(d);
    ASSERT_EQ(b->zOrder(), 2);
    auto tip = makeRef<zarto::test::RecordingTip>();
    auto move = makeRef<MovePartOperation>(*tip, *b);

    // The drag.
    Ref<Part> keep = b;
    from.remove(b.get());
    b->zOrder(-1);
    to.add(keep);
    b->boundary().moveBy(100, 200);
    b->boundary().w(80);
    const std::array<double, 4> after = {120, 220, 200, 250};
    ASSERT_EQ(placeOf(*b), after);
    move->exec();
    ASSERT_EQ(b->page(), &to);
    const int64_t keyAfter = b->zOrder();

    move->undo();
    EXPECT_EQ(placeOf(*b), (std::array<double, 4>{20, 20, 60, 50}));
    EXPECT_EQ(b->page(), &from);
    EXPECT_EQ(b->zOrder(), 2);
    EXPECT_EQ(from.children().indexOf(b.get()), 1);
    EXPECT_EQ(to.children().count(), 1);
    EXPECT_EQ(move->indexBefore(), 1);

    move->redo();
    EXPECT_EQ(placeOf(*b), after);
    EXPECT_EQ(b->page(), &to);
    EXPECT_EQ(b->zOrder(), keyAfter);
    EXPECT_EQ(from.children().count(), 2);
    EXPECT_TRUE(move->modifiesDocument());
}

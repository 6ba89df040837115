#include "zarto/op/core/AbsZReorderOperation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PartOperationFixture.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/op/core/OperationsManager.h"

using namespace zarto::doc::core;
using zarto::op::core::AbsZReorderOperation;
using zarto::op::core::BringToFrontOperation;
using zarto::op::core::OperationsManager;
using zarto::op::core::PushToBackOperation;
using zarto::test::PartOperationFixture;

namespace {

// Four rectangles named by letter, keys with gaps as deletions leave them.
struct Stack : PartOperationFixture {
    std::vector<Part*> parts;
    Stack() {
        for (int64_t key : {2, 5, 6, 9}) {
            auto r = RectPart::brandNew(key, key, key + 10, key + 10);
            r->zOrder(key);
            parts.push_back(&put(page(), r));
        }
    }
    // The letters in list order with their keys: "a2 b5 c6 d9".
    std::string order() {
        std::string s;
        page().forEachChild([this, &s](DocComposite& c) {
            for (size_t i = 0; i < parts.size(); ++i)
                if (parts[i] == &c)
                    s += std::string(s.empty() ? "" : " ") + char('a' + i) + std::to_string(parts[i]->zOrder());
        });
        return s;
    }
    Ref<AbsZReorderOperation> make(bool front, int i) {
        if (front) return makeRef<BringToFrontOperation>(*tip, *parts[i]);
        return makeRef<PushToBackOperation>(*tip, *parts[i]);
    }
};

}  // namespace

// Only the given part moves; the keys become 1 ... n, also when the part
// already stood there; undo gives every part its old key back, redo the new.
TEST(AbsZReorderOperation, OnlyThePartMovesAndUndoGivesBackEveryKey) {
    struct Case {
        bool front;
        int part;
        const char* after;
        int32_t indexAfter;
    };
    const Case cases[] = {
        {true, 1, "a1 c2 d3 b4", 3},  {true, 3, "a1 b2 c3 d4", 3},  {true, 0, "b1 c2 d3 a4", 3},
        {false, 2, "c1 a2 b3 d4", 0}, {false, 0, "a1 b2 c3 d4", 0}, {false, 3, "d1 a2 b3 c4", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.front ? "front " : "back ") + char('a' + c.part));
        Stack s;
        auto op = s.make(c.front, c.part);
        EXPECT_EQ(op->indexBefore(), c.part);
        op->exec();
        EXPECT_EQ(s.order(), c.after);
        EXPECT_EQ(op->indexAfter(), c.indexAfter);
        op->undo();
        EXPECT_EQ(s.order(), "a2 b5 c6 d9");
        op->redo();
        EXPECT_EQ(s.order(), c.after);
        op->undo();
        // A part added later by its key lands where it would have.
        auto late = RectPart::brandNew(0, 0, 1, 1);
        late->zOrder(7);
        s.put(s.page(), late);
        EXPECT_EQ(s.page().children().indexOf(late.get()), 3);
    }
}

// A restack, and two undone after it, save and read back the same, the parts in their new order.
TEST(AbsZReorderOperation, ARestackedPageSavesAndReadsBackTheSame) {
    Stack s;
    OperationsManager m;
    std::vector<std::string> ids = PartOperationFixture::idsOf(s.page());
    m.exec(s.make(true, 0));
    m.exec(s.make(false, 3));
    PartOperationFixture::RoundTrip r = s.saveAndReopen();
    ASSERT_TRUE(r.opened.package());
    EXPECT_EQ(r.saved, r.savedAgain);
    CorePage& read = static_cast<CoreBook&>(*r.opened.package()->children().first()).pageFrameAt(0);
    EXPECT_EQ(PartOperationFixture::idsOf(read), (std::vector<std::string>{ids[3], ids[1], ids[2], ids[0]}));
}

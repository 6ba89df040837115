#include "zarto/op/core/DeletePartOperation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PartOperationFixture.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/value/Bool.h"
#include "zarto/doc/core/value/ExpressionRegistery.h"
#include "zarto/op/core/CompositeOperation.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/sys/util/Utf.h"

using namespace zarto::doc::core;
using zarto::op::core::CompositeOperation;
using zarto::op::core::DeletePartOperation;
using zarto::op::core::OperationsManager;
using zarto::test::PartOperationFixture;

namespace {

std::vector<int64_t> keysOf(const DocComposite& parent) {
    std::vector<int64_t> keys;
    parent.forEachChild([&keys](DocComposite& c) { keys.push_back(c.asPart()->zOrder()); });
    return keys;
}

// One delete step per part, in the order given, as the delete key makes them.
Ref<CompositeOperation> deleting(PartOperationFixture& f, const std::vector<Part*>& parts) {
    auto all = makeRef<CompositeOperation>(*f.tip);
    for (Part* p : parts) all->add(makeRef<DeletePartOperation>(*f.tip, *p));
    return all;
}

}  // namespace

// Keys with gaps (parts deleted before) and parts taken from the middle,
// the end and the start: undo puts each back at its index with its key;
// redo takes the same ones out again.
TEST(DeletePartOperation, SeveralPartsInOneStepComeBackAtTheirIndicesWithTheirKeys) {
    struct Case {
        const char* name;
        std::vector<int> deleted;  // list indices, in the marquee's order
        std::vector<int64_t> keysLeft;
    };
    const Case cases[] = {
        {"middle, end, start", {2, 4, 0}, {3, 7}},
        {"start first", {0, 1, 2}, {7, 9}},
        {"one", {3}, {1, 3, 4, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PartOperationFixture f;
        CorePage& page = f.page();
        std::vector<Part*> parts;
        for (int64_t key : {1, 3, 4, 7, 9}) {
            auto r = RectPart::brandNew(key, key, key + 10, key + 10);
            r->zOrder(key);
            parts.push_back(&f.put(page, r));
        }
        const std::vector<std::string> ids = PartOperationFixture::idsOf(page);
        std::vector<Part*> chosen;
        for (int i : c.deleted) chosen.push_back(parts[i]);
        auto del = deleting(f, chosen);

        del->exec();
        EXPECT_EQ(keysOf(page), c.keysLeft);
        for (Part* p : chosen) EXPECT_EQ(p->parent(), nullptr);
        del->undo();
        EXPECT_EQ(PartOperationFixture::idsOf(page), ids);
        EXPECT_EQ(keysOf(page), (std::vector<int64_t>{1, 3, 4, 7, 9}));
        del->redo();
        EXPECT_EQ(keysOf(page), c.keysLeft);
        del->undo();
        EXPECT_EQ(PartOperationFixture::idsOf(page), ids);
    }
}

// A member of a group returns into its group at its index, not onto the page.
TEST(DeletePartOperation, APartHeldByAGroupReturnsIntoTheGroup) {
    PartOperationFixture f;
    CorePage& page = f.page();
    Group& group = f.put(page, Group::brandNew());
    Part& first = f.put(group, RectPart::brandNew(0, 0, 10, 10));
    Part& middle = f.put(group, RectPart::brandNew(5, 5, 15, 15));
    f.put(group, RectPart::brandNew(9, 9, 19, 19));
    const std::vector<std::string> members = PartOperationFixture::idsOf(group);
    auto del = makeRef<DeletePartOperation>(*f.tip, middle);
    EXPECT_EQ(del->page(), &page);

    del->exec();
    EXPECT_EQ(del->index(), 1);
    EXPECT_EQ(group.children().count(), 2);
    del->undo();
    EXPECT_EQ(middle.parent(), &group);
    EXPECT_EQ(PartOperationFixture::idsOf(group), members);
    EXPECT_EQ(page.children().count(), 1);
    EXPECT_EQ(first.parent(), &group);
}

// A deleted holder's name resolves to nothing and the formulas that name
// it see that; undo makes the name resolve to it again, redo not.
TEST(DeletePartOperation, NamedValuesLeaveAndReturnWithTheirParts) {
    struct Case {
        const char* name;
        const char* valueName;
        bool inGroup;
    };
    const Case cases[] = {{"a named cell", "price", false}, {"a named check box in a deleted group", "flag", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PartOperationFixture f;
        CorePage& page = f.page();
        Part* deleted = nullptr;
        ValueHolder* holder = nullptr;
        if (c.inGroup) {
            Group& group = f.put(page, Group::brandNew());
            CheckBox& box = f.put(group, CheckBox::brandNew(0, 0, 10, 10));
            box.name(c.valueName);
            box.value(Bool::TRUE());
            box.addYourExp(f.package);
            deleted = &group;
            holder = &box;
        } else {
            Cell& cell = f.cell(page, 0, 0, 100, 40, c.valueName, u"12");
            deleted = &cell;
            holder = &cell;
        }
        const Cell& total =
            f.cell(page, 0, 100, 100, 140, "total", zarto::sys::util::Utf::toUtf16(std::string(c.valueName) + "+1"));
        ASSERT_EQ(f.package.registry().holderNamed(c.valueName), holder);
        const double before = total.value()->number();

        OperationsManager m;
        m.exec(makeRef<DeletePartOperation>(*f.tip, *deleted));
        EXPECT_EQ(f.package.registry().holderNamed(c.valueName), nullptr);
        EXPECT_NE(total.value()->number(), before);
        ASSERT_TRUE(m.undo());
        EXPECT_EQ(f.package.registry().holderNamed(c.valueName), holder);
        EXPECT_EQ(total.value()->number(), before);
        ASSERT_TRUE(m.redo());
        EXPECT_EQ(f.package.registry().holderNamed(c.valueName), nullptr);
    }
}

// The operation keeps the part while it is off the page; once the redo
// branch is dropped the part is held by nothing but the test.
TEST(DeletePartOperation, DroppingTheRedoBranchLetsThePartGo) {
    PartOperationFixture f;
    CorePage& page = f.page();
    Ref<RectPart> part = RectPart::brandNew(0, 0, 10, 10);
    f.put(page, part);
    auto other = RectPart::brandNew(20, 20, 30, 30);
    f.put(page, other);
    OperationsManager m;
    m.exec(makeRef<DeletePartOperation>(*f.tip, *part));
    ASSERT_TRUE(m.undo());
    ASSERT_TRUE(m.redo());
    EXPECT_GT(part->refCount(), 1);
    ASSERT_TRUE(m.undo());
    m.exec(makeRef<DeletePartOperation>(*f.tip, *other));  // the first delete's redo is gone
    EXPECT_EQ(part->refCount(), 2);                        // the test and the page
    m.markSaved();
    EXPECT_EQ(other->refCount(), 1);
}

// The page after a delete saves, reads back and saves again as the same
// text, without the deleted part; undone, the part is saved again in its place.
TEST(DeletePartOperation, APageAfterADeleteSavesAndReadsBackTheSame) {
    PartOperationFixture f;
    CorePage& page = f.page();
    f.put(page, RectPart::brandNew(0, 0, 10, 10));
    Cell& cell = f.cell(page, 0, 20, 100, 60, "gone", u"some text");
    f.put(page, RectPart::brandNew(20, 20, 30, 30));
    std::vector<std::string> ids = PartOperationFixture::idsOf(page);
    const std::string cellId(cell.uuid());
    OperationsManager m;
    m.exec(makeRef<DeletePartOperation>(*f.tip, cell));

    PartOperationFixture::RoundTrip deleted = f.saveAndReopen();
    ASSERT_TRUE(deleted.opened.package());
    EXPECT_EQ(deleted.saved, deleted.savedAgain);
    EXPECT_EQ(deleted.saved.find(cellId), std::string::npos);
    EXPECT_EQ(PartOperationFixture::idsOf(
                  static_cast<CoreBook&>(*deleted.opened.package()->children().first()).pageFrameAt(0)),
              (std::vector<std::string>{ids[0], ids[2]}));

    ASSERT_TRUE(m.undo());
    PartOperationFixture::RoundTrip undone = f.saveAndReopen();
    ASSERT_TRUE(undone.opened.package());
    EXPECT_EQ(undone.saved, undone.savedAgain);
    EXPECT_EQ(PartOperationFixture::idsOf(
                  static_cast<CoreBook&>(*undone.opened.package()->children().first()).pageFrameAt(0)),
              ids);
}

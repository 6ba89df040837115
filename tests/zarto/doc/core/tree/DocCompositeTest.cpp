#include "zarto/doc/core/tree/DocComposite.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/RecordingContext.h"
#include "support/RecordingWriter.h"
#include "support/StandInNodes.h"
#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/container/OneComposite.h"
#include "zarto/doc/core/container/ZeroComposite.h"
#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TopLine.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/tree/Value.h"

using namespace zarto::doc::core;
using zarto::test::RecordingContext;
using zarto::test::RecordingWriter;

namespace {

// A composite that holds an ordered list and writes its name.
class Elem : public DocComposite {
public:
    explicit Elem(std::string n = "") : name(std::move(n)) { setChildren(makeRef<ManyComposite>()); }
    std::string name;
    int parentCalls = 0;
    using DocComposite::parent;
    void parent(Node* p) override {
        ++parentCalls;
        DocComposite::parent(p);
    }
    void writeZRT(zarto::io::zrt::AbsZrtWriter& w) override {
        static_cast<RecordingWriter&>(w).note(name);
        DocComposite::writeZRT(w);
    }
    Ref<CoreComponent> newClone() const override { return makeRef<Elem>(); }
};

// A composite that keeps no list of its own, as a token.
class Leaf : public DocComposite {
public:
    Ref<CoreComponent> newClone() const override { return makeRef<Leaf>(); }
};

// A value node of no kind of its own.
class PlainValue : public Value {
public:
    Ref<CoreComponent> newClone() const override { return makeRef<PlainValue>(); }
};

}  // namespace

// The walks tell a composite from its mark instead of asking asComposite:
// every kind, however it was made, must answer both alike, and the mark must
// leave the count of holders as it is.
TEST(DocComposite, EveryKindOfNodeIsToldACompositeExactlyWhenItAnswersItself) {
    auto book = CoreBook::brandNew();
    auto page = CorePage::brandNew();
    book->add(page);
    auto cell = Cell::brandNew(10, 10, 110, 60);
    page->add(cell);
    TextCanvas* canvas = cell->textCanvas();
    ASSERT_NE(canvas, nullptr);
    auto list = makeRef<Elem>("list");
    auto tile = makeRef<zarto::test::PadTile>("tile");
    auto plain = makeRef<zarto::test::PlainNode>();
    auto value = makeRef<PlainValue>();
    auto rect = makeRef<RectBoundary>(cell.get(), 1, 2, 30, 40);
    auto frame = makeRef<FrameBoundary>(cell.get(), rect);
    // Copies made as a clone or a read file makes them.
    auto cellClone = refCast<Cell>(cell->cloneZRT());
    auto elemClone = refCast<Elem>(list->newClone());
    auto rectClone = refCast<RectBoundary>(rect->cloneZRT());

    struct Case {
        const char* kind;
        Node* node;
        bool composite;
    };
    const Case cases[] = {
        {"book", book.get(), true},
        {"page", page.get(), true},
        {"cell", cell.get(), true},
        {"canvas", canvas, true},
        {"top line", canvas->topLine(), true},
        {"bottom line", canvas->bottomLine(), true},
        {"composite of a test", list.get(), true},
        {"tile", tile.get(), true},
        {"cloned cell", cellClone.get(), true},
        {"new clone", elemClone.get(), true},
        {"plain node", plain.get(), false},
        {"value", value.get(), false},
        {"rectangle boundary", rect.get(), false},
        {"frame boundary", frame.get(), false},
        {"cloned boundary", rectClone.get(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_NE(c.node, nullptr);
        EXPECT_EQ(compositeOf(*c.node) != nullptr, c.composite);
        EXPECT_EQ(compositeOf(*c.node), c.node->asComposite());
        // One more holder counts one more, and letting it go counts it off.
        // The mark is no holder: a few holders count as a few.
        const int32_t held = c.node->refCount();
        EXPECT_GE(held, 1);
        EXPECT_LT(held, 16);
        {
            const Ref<Node> again(c.node);
            EXPECT_EQ(c.node->refCount(), held + 1);
        }
        EXPECT_EQ(c.node->refCount(), held);
        EXPECT_EQ(compositeOf(*c.node) != nullptr, c.composite);
    }
    // The cell's text in the clone: its canvas and lines are composites too.
    ASSERT_NE(cellClone->textCanvas(), nullptr);
    EXPECT_EQ(compositeOf(*cellClone->textCanvas()), cellClone->textCanvas());
    EXPECT_EQ(compositeOf(*cellClone->textCanvas()->topLine()), cellClone->textCanvas()->topLine());
}

TEST(DocComposite, AddRemoveAndDeleteKeepParentLinksInStep) {
    auto root = makeRef<Elem>("root");
    auto a = makeRef<Elem>("a");
    auto b = makeRef<Elem>("b");
    root->add(a);
    root->add(0, b);
    EXPECT_EQ(a->parent(), root.get());
    EXPECT_EQ(b->parent(), root.get());
    EXPECT_EQ(root->children().indexOf(b.get()), 0);
    EXPECT_EQ(root->children().indexOf(a.get()), 1);
    EXPECT_TRUE(a->parentLinkOkay());

    root->remove(a.get());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(root->children().count(), 1);
    EXPECT_FALSE(a->parentLinkOkay());

    b->deleteSelf();
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(root->children().count(), 0);
    root->deleteSelf();  // without a parent: nothing happens
    EXPECT_EQ(root->children().count(), 0);
}

// A leaf answers the one shared empty list without holding it (a text
// makes and ends a leaf per word), takes no child, and every walk over its
// children passes over none.
TEST(DocComposite, ALeafAnswersTheSharedEmptyListAndTakesNoChild) {
    const Ref<ZeroComposite> shared = ZeroComposite::shared();
    // The first leaf asked makes the answer's own hold, once for the process.
    std::vector<Ref<Leaf>> leaves{makeRef<Leaf>()};
    EXPECT_EQ(&leaves[0]->children(), shared.get());
    const int32_t holders = shared->refCount();
    for (int i = 0; i < 2; ++i) leaves.push_back(makeRef<Leaf>());
    EXPECT_EQ(shared->refCount(), holders);
    Leaf& leaf = *leaves[0];
    EXPECT_EQ(&leaf.children(), shared.get());
    EXPECT_EQ(leaf.childrenRef().get(), shared.get());

    // As the shared list did: the child is not taken, though it names the leaf.
    auto a = makeRef<Elem>("a");
    auto b = makeRef<Elem>("b");
    leaf.add(a);
    leaf.add(0, b);
    EXPECT_EQ(leaf.children().count(), 0);
    EXPECT_EQ(a->parent(), &leaf);
    EXPECT_EQ(b->parent(), &leaf);
    EXPECT_FALSE(a->parentLinkOkay());
    leaf.remove(a.get());
    EXPECT_EQ(a->parent(), nullptr);

    int visited = 0;
    leaf.forEachChild([&](DocComposite&) { ++visited; });
    leaf.forEachChildUnheld([&](DocComposite&) { ++visited; });
    EXPECT_EQ(visited, 0);
    RecordingWriter w;
    leaf.writeZRT(w);
    EXPECT_TRUE(w.events.empty());
    const int32_t id = leaf.oid();
    leaf.postSerialize();
    EXPECT_EQ(leaf.oid(), id + 100000000);
    leaf.cachePropagate();

    // In a parent's list it is a child like any other.
    auto root = makeRef<Elem>("root");
    root->add(leaves[1]);
    EXPECT_TRUE(leaves[1]->parentLinkOkay());
    leaves.clear();
    EXPECT_EQ(shared->refCount(), holders);
}

TEST(DocComposite, IndexedAddSetsTheLinkWithoutTheVirtualSetter) {
    auto root = makeRef<Elem>();
    auto a = makeRef<Elem>();
    auto b = makeRef<Elem>();
    root->add(a);
    EXPECT_EQ(a->parentCalls, 1);
    root->add(0, b);
    EXPECT_EQ(b->parentCalls, 0);
    EXPECT_EQ(b->parent(), root.get());
}

TEST(DocComposite, ParentLinkOkayFollowsTheParentsList) {
    auto root = makeRef<Elem>();
    auto a = makeRef<Elem>();
    EXPECT_FALSE(a->parentLinkOkay());
    root->add(a);
    EXPECT_TRUE(a->parentLinkOkay());
    root->children().remove(a.get());  // the list forgets it, the link stays
    EXPECT_EQ(a->parent(), root.get());
    EXPECT_FALSE(a->parentLinkOkay());
}

TEST(DocComposite, PostSerializeRestoresParentsAndRaisesIds) {
    auto root = makeRef<Elem>();
    auto a = makeRef<Elem>();
    auto b = makeRef<Elem>();
    root->add(a);
    a->add(b);
    const int32_t ids[] = {root->oid(), a->oid(), b->oid(), root->children().oid()};
    // As after a serialised copy: the links are not carried over.
    a->parent(nullptr);
    b->parent(nullptr);
    root->postSerialize();
    EXPECT_EQ(root->oid(), ids[0] + 100000000);
    EXPECT_EQ(a->oid(), ids[1] + 100000000);
    EXPECT_EQ(b->oid(), ids[2] + 100000000);
    EXPECT_EQ(root->children().oid(), ids[3]);
    EXPECT_EQ(a->parent(), root.get());
    EXPECT_EQ(b->parent(), a.get());
}

TEST(DocComposite, WriterWalksEachElementBeforeItsChildrenInOrder) {
    auto root = makeRef<Elem>("root");
    auto a = makeRef<Elem>("a");
    auto a1 = makeRef<Elem>("a1");
    auto b = makeRef<Elem>("b");
    root->add(a);
    root->add(b);
    a->add(a1);
    RecordingWriter w;
    root->writeZRT(w);
    EXPECT_EQ(w.events, (std::vector<std::string>{"root", "a", "a1", "b"}));
}

TEST(DocElement, DefaultsOfAPlainElement) {
    auto e = makeRef<Elem>();
    EXPECT_EQ(e->depth(), 99);
    EXPECT_FALSE(e->isPage() || e->isPart() || e->isToken());
    EXPECT_TRUE(e->fontSizeSet().empty());
    EXPECT_TRUE(e->alignmentHorzSet().empty());
    EXPECT_EQ(e->merg(e.get()), nullptr);
    EXPECT_EQ(e->cell(), nullptr);
    EXPECT_EQ(e->page(), nullptr);
    EXPECT_EQ(e->viewRoot(), nullptr);
    EXPECT_EQ(e->book(), nullptr);
    EXPECT_EQ(e->pack(), nullptr);

    RecordingContext gc;
    const Matrix m = e->rotationMatrix(gc);
    EXPECT_EQ(m.a(), 1.0);
    EXPECT_EQ(m.d(), 1.0);
    EXPECT_EQ(m.tx(), 0.0);
    e->paint(gc, RectDouble(0, 0, 100, 100));
    EXPECT_TRUE(gc.calls.empty());
    EXPECT_EQ(gc.stack().top(), 0);
}

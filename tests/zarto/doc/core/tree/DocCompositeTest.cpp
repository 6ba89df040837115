#include "zarto/doc/core/tree/DocComposite.h"

#include <gtest/gtest.h>

#include "support/RecordingContext.h"
#include "support/RecordingWriter.h"
#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/container/OneComposite.h"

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

}  // namespace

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

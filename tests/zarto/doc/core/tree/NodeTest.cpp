/*
 * Checks how a node answers from its parent link: book and pack pass the question upward until a
 * node knows the answer, and without a link the answer is null. The chains are built by hand with
 * parent(), and no list of children is involved.
 */
#include "zarto/doc/core/tree/Node.h"

#include <gtest/gtest.h>

#include "support/StandInNodes.h"
#include "zarto/doc/core/value/DataType.h"

using namespace zarto::doc::core;
using zarto::test::PlainNode;
using zarto::test::StandInBook;
using zarto::test::StandInPackage;

TEST(Node, WithoutParentNothingIsKnown) {
    PlainNode node;
    EXPECT_EQ(node.parent(), nullptr);
    EXPECT_EQ(node.book(), nullptr);
    EXPECT_EQ(node.pack(), nullptr);
    EXPECT_EQ(node.eval(), nullptr);
    EXPECT_FALSE(node.hasFormBoundary());
    EXPECT_FALSE(node.parentLinkOkay());
    // With no parent to pass them to, both calls need only return.
    node.propagateDown("x");
    node.repaint(nullptr);
}

TEST(Node, UpwardQuestionsAreAskedOneLevelAtATime) {
    // package <- book <- middle <- leaf
    StandInPackage package;
    StandInBook book;
    PlainNode middle, leaf;
    book.parent(&package);
    middle.parent(&book);
    leaf.parent(&middle);
    EXPECT_EQ(leaf.parent(), &middle);
    EXPECT_EQ(leaf.book(), book.marker());
    EXPECT_EQ(leaf.pack(), package.marker());
    EXPECT_EQ(middle.book(), book.marker());
    // Above the book nobody knows a book.
    EXPECT_EQ(package.book(), nullptr);

    // The nearest node that knows answers.
    StandInBook inner;
    inner.parent(&book);
    // Only the link of middle changes, so the leaf must not go by an answer it gave before.
    middle.parent(&inner);
    EXPECT_EQ(leaf.book(), inner.marker());
    EXPECT_EQ(leaf.pack(), package.marker());

    // Cutting the link ends the answers there.
    middle.parent(nullptr);
    EXPECT_EQ(leaf.book(), nullptr);
    EXPECT_EQ(leaf.pack(), nullptr);
}

TEST(Node, CopyIsNotLinked) {
    PlainNode parent, node;
    node.parent(&parent);
    PlainNode copy(node);
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_NE(copy.oid(), node.oid());
}

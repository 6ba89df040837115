/*
 * Checks the conditions that pick elements out of the document tree and the searches that run on
 * them. A search takes two conditions, the first saying which elements it may look at and the
 * second which of those it collects in SearchResults. Geometric conditions also need a transform
 * and a matrix stack, which the search carries down the tree and adjusts level by level. A full
 * search or a miss must give the stack back at its old height, while a first-hit search leaves it
 * at the level of the hit.
 */
#include <gtest/gtest.h>

#include <set>

#include "support/DebugText.h"
#include "support/SearchFixture.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/search/Condition.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/tree/CorePackage.h"

using namespace zarto::doc::core;
using zarto::test::FixedLine;
using zarto::test::SearchView;
using zarto::test::TestGroup;
using zarto::test::TestPart;

namespace {

// Answers `inner` and notes every element it is asked about.
class Recording : public Condition {
public:
    // Keeps only a reference, so the inner condition has to outlive this one. The tests therefore
    // give it named conditions, not temporaries.
    explicit Recording(const Condition& inner) : inner_(inner) {}
    // Mutable because value() is const in the base class and still has to note the call. The list
    // grows until a test clears it.
    mutable std::vector<const DocElement*> asked;
    bool value(const DocElement* e) const override {
        asked.push_back(e);
        return inner_.value(e);
    }
    // Both forms write to the same list, so a call is noted whichever form the caller uses.
    bool value(const DocElement* e, const Transform& t, const MatrixStack& s) const override {
        asked.push_back(e);
        return inner_.value(e, t, s);
    }

private:
    const Condition& inner_;
};

// Overrides the form without geometry alone. The tests also call it with a transform and a stack,
// and so rely on the base class to answer that form from this one.
class Always : public Condition {
public:
    explicit Always(bool answer) : answer_(answer) {}
    bool value(const DocElement*) const override { return answer_; }

private:
    bool answer_;
};

}  // namespace

// Walks one element of each level past the condition. The line is drawn beneath the cell: its
// canvas, lines and tokens are refused, and so are a package, a view and null.
TEST(DepthCondition, FiveAdmitsTheLevelsDownToPartsAndRefusesEverythingElse) {
    SearchView v;
    Cell& cell = v.cell(0, 10, 10, 100, 60);
    FixedLine& line = SearchView::addLine(cell, 0, 0, 90, 20);
    auto& token = line.addToken(0, 0, 10, 20);
    TestPart& part = v.place(0, makeRef<TestPart>());
    auto package = makeRef<CorePackage>();
    const DepthCondition five(5);
    struct Case {
        // The text names the row in a failure, as the elements are only pointers here.
        const DocElement* element;
        bool admitted;
        const char* what;
    } cases[] = {
        {v.adapter.get(), true, "adapter"},
        {v.book.get(), true, "book"},
        {v.frames[0].get(), true, "frame"},
        {&v.page(0), true, "page"},
        {&part, true, "part"},
        {&cell, true, "cell"},
        {package.get(), false, "package"},
        {v.view.get(), false, "view"},
        {cell.textCanvas(), false, "canvas"},
        {&line, false, "line"},
        {&token, false, "token"},
        {nullptr, false, "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(five.value(c.element), c.admitted) << c.what;
}

TEST(ElementConditions, KindIdPartTextAndBoundary) {
    SearchView v;
    Cell& cell = v.cell(0, 10, 10, 100, 60);
    TestPart& part = v.place(0, makeRef<TestPart>());
    TestGroup& group = v.place(0, makeRef<TestGroup>(200, 200, 300, 300));
    // Sits inside the group, not directly on the page, which makes a difference to PartCondition
    // below.
    TestPart& member = group.member(makeRef<TestPart>());
    FixedLine& line = SearchView::addLine(cell, 0, 0, 90, 20);
    auto& token = line.addToken(0, 0, 10, 20);
    TextCanvas& canvas = *cell.textCanvas();

    // The kind holds for derived classes: every kind of line is a line.
    const auto anyLine = ElementKindCondition::of<AbsLine>();
    // The canvas supplies these two lines itself; the test adds only the one in between.
    EXPECT_TRUE(anyLine.value(canvas.topLine()));
    EXPECT_TRUE(anyLine.value(canvas.bottomLine()));
    EXPECT_TRUE(anyLine.value(&line));
    EXPECT_FALSE(anyLine.value(&token));
    EXPECT_FALSE(anyLine.value(nullptr));

    const IdCondition same(std::string(cell.uuid()));
    EXPECT_TRUE(same.value(&cell));
    // A condition without an identifier matches nothing, not even a real cell.
    EXPECT_FALSE(IdCondition(std::nullopt).value(&cell));
    // Any element but a cell answers false instead of failing.
    part.uuid(cell.uuid());
    // The part now carries the cell's identifier and is still refused, so equal identifiers alone
    // do not match.
    EXPECT_FALSE(same.value(&part));
    EXPECT_FALSE(same.value(v.book.get()));
    EXPECT_FALSE(same.value(nullptr));

    const PartCondition isPart;
    EXPECT_TRUE(isPart.value(&part));
    EXPECT_TRUE(isPart.value(&group));
    // Same class as the part accepted above, but a member of a group. The answer therefore depends
    // on where an element stands, not on its class alone.
    EXPECT_FALSE(isPart.value(&member));
    EXPECT_FALSE(isPart.value(&v.page(0)));
    EXPECT_FALSE(isPart.value(nullptr));

    const TextCondition isText;
    EXPECT_TRUE(isText.value(&token));
    EXPECT_FALSE(isText.value(&line));
    EXPECT_FALSE(isText.value(nullptr));

    // Accepts elements as different as a book and a token and refuses only null here, so the
    // searches below use it to let everything through.
    const HasBoundryCondition any;
    for (const DocElement* e : {static_cast<const DocElement*>(v.book.get()), static_cast<const DocElement*>(&token)})
        EXPECT_TRUE(any.value(e));
    EXPECT_FALSE(any.value(nullptr));
}

TEST(GeometricConditions, NonBlocksAndNullAnswerFalseAndTheElementOnlyFormIsFalse) {
    SearchView v;
    TestPart& part = v.place(0, makeRef<TestPart>(0, 0, 100, 100));
    // Transform and stack are taken from the part itself, so they match its position and the
    // conditions can work in display coordinates.
    const MatrixStack stack = part.stackDispYesRotation();
    const Transform& tran = part.tranDisp();
    const RectDouble d = part.rectMidderDisp();
    // One display pixel in from the first corner, clear of the edge cases that the next test
    // covers.
    const ContainsCondition contains(d.x + 1, d.y + 1);
    const ContainsInverseFormCondition inverse(d.x + 1, d.y + 1);
    // So large that its geometry cannot be the reason for a refusal; a false answer must come from
    // the element.
    const EnclosesCondition encloses(RectDouble(-1e6, -1e6, 1e6, 1e6));
    const IntersectsCondition intersects(RectDouble(-1e6, -1e6, 1e6, 1e6));
    // Three pixels outside the left edge, within the outset of 6 given last.
    const TouchesCondition touches(d.x - 3, d.y + 1, 0, 6);
    const Condition* all[] = {&contains, &inverse, &encloses, &intersects, &touches};
    for (const Condition* c : all) {
        // Comes first to prove that the geometry holds for the part. The three refusals after it
        // then stem from the absent transform, from the book or from null.
        EXPECT_TRUE(c->value(&part, tran, stack)) << className(typeid(*c));
        EXPECT_FALSE(c->value(&part)) << className(typeid(*c));
        EXPECT_FALSE(c->value(v.book.get(), tran, stack)) << className(typeid(*c));
        EXPECT_FALSE(c->value(nullptr, tran, stack)) << className(typeid(*c));
    }
}

TEST(GeometricConditions, EdgesAndEmptyRectangles) {
    SearchView v;
    TestPart& part = v.place(0, makeRef<TestPart>(0, 0, 100, 50));
    // Both x values are 200, so this part has a height but no width.
    TestPart& flat = v.place(0, makeRef<TestPart>(200, 0, 200, 50));
    const Transform& tran = part.tranDisp();
    const RectDouble d = part.rectMidderDisp();

    // A corner lies inside for both containment tests; a part of zero width has
    // no inside.
    const ContainsCondition corner(d.x2, d.y2);
    const ContainsInverseFormCondition cornerInverse(d.x2, d.y2);
    EXPECT_TRUE(corner.value(&part, tran, part.stackDispYesRotation()));
    EXPECT_TRUE(cornerInverse.value(&part, tran, part.stackDispYesRotation()));
    const RectDouble f = flat.rectMidderDisp();
    EXPECT_FALSE(ContainsCondition(f.x, f.y + 1).value(&flat, tran, flat.stackDispYesRotation()));
    EXPECT_FALSE(ContainsInverseFormCondition(f.x, f.y + 1).value(&flat, tran, flat.stackDispYesRotation()));

    const MatrixStack s = part.stackDispYesRotation();
    // Edges may coincide: a rectangle encloses one equal to itself, but moving its left edge in by
    // a single pixel is enough to fail.
    EXPECT_TRUE(EnclosesCondition(d).value(&part, tran, s));
    EXPECT_FALSE(EnclosesCondition(RectDouble(d.x + 1, d.y, d.x2, d.y2)).value(&part, tran, s));
    // An overlap one pixel wide counts; sharing just the edge, as in the next check, does not.
    EXPECT_TRUE(IntersectsCondition(RectDouble(d.x2 - 1, d.y, d.x2 + 10, d.y2)).value(&part, tran, s));
    EXPECT_FALSE(IntersectsCondition(RectDouble(d.x2, d.y, d.x2 + 10, d.y2)).value(&part, tran, s));

    // Inner and outer coincide for a plain rectangle: no band without an outset.
    EXPECT_FALSE(TouchesCondition(d.x2, d.y + 1, 0, 0).value(&part, tran, s));
    // The band includes its limit: 6 pixels beyond the edge still touches with an outset of 6, 6.5
    // does not.
    EXPECT_TRUE(TouchesCondition(d.x2 + 6, d.y + 1, 0, 6).value(&part, tran, s));
    EXPECT_FALSE(TouchesCondition(d.x2 + 6.5, d.y + 1, 0, 6).value(&part, tran, s));
}

TEST(CombinedConditions, LeftToRightWithEarlyStop) {
    SearchView v;
    const Always yes(true), no(false);
    const Recording right(yes);
    const DocElement* e = v.frames[0].get();
    const MatrixStack s;
    // Which transform is passed does not matter, as the conditions used here ignore it.
    const Transform& t = Transform::measureTransform();

    EXPECT_FALSE(AndCondition(no, right).value(e));
    EXPECT_FALSE(AndCondition(no, right).value(e, t, s));
    EXPECT_TRUE(OrCondition(yes, right).value(e, t, s));
    // In the three checks so far the left side settled the answer: false ends an And, true ends an
    // Or. The right side must not have been asked at all.
    EXPECT_TRUE(right.asked.empty());
    EXPECT_TRUE(AndCondition(yes, right).value(e, t, s));
    EXPECT_TRUE(OrCondition(no, right).value(e, t, s));
    // One call from the And and one from the Or, since neither could be decided by its left side.
    EXPECT_EQ(right.asked.size(), 2u);
}

TEST(DepthSearch, FromABookFindsEveryPageAndNeverVisitsTheirParts) {
    SearchView v;
    for (int i = 0; i < 3; ++i) v.place(i, makeRef<TestPart>());
    v.cell(1, 0, 0, 50, 50);
    const auto pageKind = ElementKindCondition::of<CorePage>();
    // Wraps the collecting condition, not the depth one, so the list shows which elements the
    // search offered for a match.
    const Recording match(pageKind);

    SearchResults found;
    v.book->search(DepthCondition(5), match, found);
    ASSERT_EQ(found.elements.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(found.elements[i].get(), &v.page(i));
    // Neither frames nor parts are in this list, although the depth condition admits both when
    // asked directly. Being admitted does not mean that the search gets there.
    const std::vector<const DocElement*> asked = {v.book.get(), &v.page(0), &v.page(1), &v.page(2)};
    EXPECT_EQ(match.asked, asked);

    // Pages lie below depth 3: only the book itself is looked at.
    match.asked.clear();
    SearchResults none;
    v.book->search(DepthCondition(3), match, none);
    EXPECT_TRUE(none.elements.empty());
    EXPECT_EQ(match.asked, std::vector<const DocElement*>{v.book.get()});
}

TEST(GeometricSearch, ResultsInDocumentOrderAndTheStackBalanced) {
    SearchView v;
    CheckBox& a = v.place(0, CheckBox::brandNew(10, 10, 50, 50));
    TestGroup& g = v.place(0, makeRef<TestGroup>(100, 100, 300, 300));
    // A turned group adds a rotation to the stack. It has to be undone on the way out, or the
    // elements after the group would be measured with it.
    g.rotation(30);
    CheckBox& inGroup = g.member(CheckBox::brandNew(10, 10, 50, 50));
    CheckBox& b = v.place(1, CheckBox::brandNew(10, 10, 50, 50));
    const HasBoundryCondition any;
    const auto box = ElementKindCondition::of<CheckBox>();

    // The search works on this stack in place, so its height is noted first to compare with
    // afterwards.
    MatrixStack stack = v.view->stackDispYesRotation();
    const int32_t before = stack.top();
    SearchResults found;
    v.view->search(any, box, found, v.view->tranDisp(), stack);
    EXPECT_EQ(stack.top(), before);
    // The box in the group stands between the two others, at the group's own place in the
    // document. The group itself is passed through but not collected, as it is no check box.
    const std::vector<DocElement*> expected = {&a, &inGroup, &b};
    // Fatal, so that the loop below cannot index past a shorter result.
    ASSERT_EQ(found.elements.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(found.elements[i].get(), expected[i]) << i;
}

TEST(GeometricSearch, FirstHitKeepsTheLevelsDownToTheHitAndAMissLeavesTheStackAsItWas) {
    SearchView v;
    TestGroup& g = v.place(1, makeRef<TestGroup>(100, 100, 300, 300));
    // Two rotations, 30 on the group and 45 on the box, so a stack missing one level would end
    // with a different matrix.
    g.rotation(30);
    CheckBox& box = g.member(CheckBox::brandNew(20, 20, 60, 60));
    box.rotation(45);
    const RectDouble d = box.rectMidderDisp();
    // A turn about the box's own middle leaves this point where it is.
    const PointDouble at((d.x + d.x2) / 2, (d.y + d.y2) / 2);
    const ContainsInverseFormCondition inside(at.x(), at.y());
    const auto boxKind = ElementKindCondition::of<CheckBox>();
    // The kind is needed next to the point test because the group around the box can contain the
    // point too.
    const AndCondition match(boxKind, inside);

    MatrixStack stack = v.view->stackDispYesRotation();
    const int32_t before = stack.top();
    SearchResults found;
    ASSERT_TRUE(v.view->searchOne(inside, match, found, v.view->tranDisp(), stack));
    ASSERT_EQ(found.first(), &box);
    // The expected stack is built afresh from the box itself. The search must arrive at the same
    // height and the same six matrix values by walking down from the view.
    const MatrixStack down = box.stackDispYesRotation();
    EXPECT_EQ(stack.top(), down.top());
    EXPECT_GT(stack.top(), before);
    const Matrix& m = stack.current();
    const Matrix& e = down.current();
    for (auto [got, want] :
         {std::pair{m.a(), e.a()}, {m.b(), e.b()}, {m.c(), e.c()}, {m.d(), e.d()}, {m.tx(), e.tx()}, {m.ty(), e.ty()}})
        EXPECT_DOUBLE_EQ(got, want);

    // The first stack still stands at the hit, so the second search needs one that starts at the
    // view again.
    MatrixStack again = v.view->stackDispYesRotation();
    const ContainsInverseFormCondition nowhere(-1000, -1000);
    const HasBoundryCondition any;
    const AndCondition never(boxKind, nowhere);
    SearchResults none;
    // The first condition lets everything through and the second never holds, so the search has to
    // go in and come back out without a hit before it gives up.
    EXPECT_FALSE(v.view->searchOne(any, never, none, v.view->tranDisp(), again));
    EXPECT_TRUE(none.elements.empty());
    // Both stacks start from the same view, which is why the height noted earlier still serves.
    EXPECT_EQ(again.top(), before);
}

TEST(SearchResults, FirstAndPrintingOneLinePerEntryAtTheCallersLevel) {
    SearchResults results;
    EXPECT_EQ(results.first(), nullptr);
    auto a = makeRef<TestPart>();
    auto b = makeRef<TestPart>();
    results.elements = {a, b};
    EXPECT_EQ(results.first(), a.get());

    // The printed tag is the object number modulo 1000 without padding: 12345 prints as 345, 12005
    // as 5.
    auto oid = [](const CoreComponent& c) { return std::to_string(c.oid() % 1000); };
    EXPECT_DEBUG_TEXT(results.toString(),
                      "[SearchResults]\r    [TestPart][" + oid(*a) + "]\r    [TestPart][" + oid(*b) + "]\r");
    zarto::sys::util::TabbedStream s;
    // A level is two spaces wide. The heading at level 2 gets 4; the entries stand at level 3,
    // which is 6 spaces, and being indented twice makes 12.
    s.level = 2;
    results.print(s);
    // Printing raises the level for the entries and must put it back, or the caller's later output
    // would shift to the right.
    EXPECT_EQ(s.level, 2);
    // Each entry is indented twice at the raised level.
    const std::string indent(12, ' ');
    EXPECT_DEBUG_TEXT(s.toString(), "    [SearchResults]\r" + indent + "[TestPart][" + oid(*a) + "]\r" + indent +
                                        "[TestPart][" + oid(*b) + "]\r");
}

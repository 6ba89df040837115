/*
 * Checks the operations that change an element's style, first one by one and then as the steps
 * that composite builders make of them. The single operations are driven directly through midExec,
 * midUndo and midRedo, with no operations manager between, and the style is read back from the
 * element after each group of calls. Graphic style operations are expected to swap, so the number
 * of calls decides the result; the text style operation is expected to set a fixed style in each
 * direction. The composite test executes nothing: it compares the names of the built steps with an
 * expected list.
 */
#include "zarto/op/core/StyleOperation.h"

#include <gtest/gtest.h>

#include "support/AppStandIns.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/exec/DeriveGraphStyleExec.h"
#include "zarto/doc/exec/DeriveTextStyleExec.h"
#include "zarto/op/core/AbsStyleOperationComposite.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/tool/sel/TextSelection.h"

using namespace zarto::doc::core;
using namespace zarto::op::core;
using zarto::doc::supp::ZrtColor;
using zarto::sys::actions::bindChange;

namespace {

// The first two values stay unset and the last is fixed at 1.0, so styles made here can differ
// only in t.
Ref<const GraphStyle> thick(double t) { return GraphStyle::newGraphStyle(std::nullopt, std::nullopt, t, 1.0); }

// Joins the children's short names in order with ", "; a composite without children gives the
// empty string, which the cases below use for "no step".
std::string names(const CompositeOperation& inner) {
    std::string s;
    for (const auto& c : inner.children()) s += (s.empty() ? "" : ", ") + std::string(c->shortName());
    return s;
}

}  // namespace

// Exec, undo and redo are one swap each: they alternate the element between
// the two styles; two runs in a row cancel out.
TEST(GraphStyleOperation, SwapsThePartsBooksAndPagesStylesBackAndForth) {
    // The operations get the tip as a plain reference, so this Ref has to stay in scope for as
    // long as they are used.
    auto held = makeRef<zarto::test::RecordingTip>();
    zarto::test::RecordingTip& tip = *held;
    Ref<CoreBook> book = CoreBook::brandNew();
    CorePage& page = book->addNewPage();
    auto rect = RectPart::brandNew(0, 0, 10, 10);
    struct Case {
        const char* what;
        Ref<Operation> op;
        // Reads the style afresh on each call and hands out a bare pointer: the checks compare
        // which style object is set, not its values.
        std::function<const Style*()> read;
    } cases[] = {
        {"part", makeRef<GraphStyleOperation>(tip, thick(2.0), *rect), [&] { return rect->graphStyle().get(); }},
        {"book parts", makeRef<GraphStyleOperation>(tip, thick(3.0), *book), [&] { return book->graphStyle().get(); }},
        {"page", makeRef<GraphPageStyleOperation>(tip, thick(4.0), page),
         [&] { return static_cast<const Style*>(page.graphStyle().get()); }},
        {"book pages", makeRef<GraphPageStyleOperation>(tip, thick(5.0), *book),
         [&] { return static_cast<const Style*>(book->graphPageStyle().get()); }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Style* before = c.read();
        c.op->midExec();
        const Style* after = c.read();
        // Without this check an operation that changes nothing would pass all the comparisons that
        // follow.
        EXPECT_NE(after, before);
        c.op->midUndo();
        EXPECT_EQ(c.read(), before);
        c.op->midRedo();
        EXPECT_EQ(c.read(), after);
        // The fourth swap in the row: before, after, before, after, before. It also leaves the
        // shared book and page as the case found them.
        c.op->midExec();  // out of turn: back where it was
        EXPECT_EQ(c.read(), before);
    }
    // A page's page style is its graphic style.
    EXPECT_EQ(static_cast<const Style*>(page.graphPageStyle().get()), page.graphStyle().get());
}

TEST(TextStyleOperation33, SetsTheNewStyleAndUndoTheOneTheElementHadWhenMade) {
    zarto::test::TextFixture text;
    Cell& cell = text.cell(0, 0, 200, 100);
    auto held = makeRef<zarto::test::RecordingTip>();
    zarto::test::RecordingTip& tip = *held;
    const Ref<const Style> first = CellStyle::nullStyle()->deriveFontSize(10.0);
    cell.textStyle33(first);
    const Ref<const Style> wanted = CellStyle::nullStyle()->deriveFontSize(20.0);
    // Built while the cell still has size 10, which is the style that undo must bring back.
    auto op = makeRef<TextStyleOperation33>(tip, cell, wanted);
    // Set in between: undo still goes back to the style at construction.
    cell.textStyle33(CellStyle::nullStyle()->deriveFontSize(15.0));
    // The sizes run 10, 15, then 20 on exec, 10 on undo and 20 on redo. A swap, as in the graphic
    // operations, would have gone back to 15 instead.
    op->midExec();
    EXPECT_EQ(cell.textStyle().get(), wanted.get());
    op->midUndo();
    EXPECT_EQ(cell.textStyle().get(), first.get());
    op->midRedo();
    EXPECT_EQ(cell.textStyle().get(), wanted.get());

    // A frame takes only a cell style; an element without text refuses at once.
    auto wrong = makeRef<TextStyleOperation33>(tip, cell, FragmentStyle::nullStyle());
    // Making the operation with the wrong kind of style succeeds; the mismatch only shows when it
    // is executed. For the rectangle below, the constructor itself throws.
    EXPECT_THROW(wrong->midExec(), zarto::sys::util::TypeError);
    auto rect = RectPart::brandNew(0, 0, 10, 10);
    EXPECT_THROW(makeRef<TextStyleOperation33>(tip, *rect, wanted), zarto::sys::util::InvalidArgument);
}

TEST(StyleOperation, WritesItsLabel) {
    auto held = makeRef<zarto::test::RecordingTip>();
    zarto::test::RecordingTip& tip = *held;
    auto rect = RectPart::brandNew(0, 0, 10, 10);
    Ref<CoreBook> book = CoreBook::brandNew();
    EXPECT_EQ(makeRef<GraphStyleOperation>(tip, thick(1.0), *rect)->toString(), "GraphStyleOperation");
    EXPECT_EQ(makeRef<GraphPageStyleOperation>(tip, thick(1.0), *book)->toString(), "GraphPageStyleOperation");
    // The label leaves out the 33 of the class name, while shortName(), which names() collects,
    // keeps it.
    EXPECT_EQ(makeRef<TextStyleOperation33>(tip, *book, CellStyle::nullStyle())->toString(), "TextStyleOperation");
}

// The builders' edges: no element, no step but the paragraphs' reflow; a
// value a paragraph cannot carry changes no paragraph; a part text change
// reaches the frames alone.
TEST(AbsStyleOperationComposite, BuildsOneStepPerElementItCanChange) {
    zarto::test::TextFixture text;
    Cell& cell = text.cell(0, 0, 200, 100);
    // The line feed makes two paragraphs, hence the two text style steps expected for them below.
    zarto::test::TextFixture::setText(cell, u"one\ntwo");
    auto selection = makeRef<zarto::tool::sel::TextSelection>();
    auto held = makeRef<zarto::test::RecordingTip>();
    zarto::test::RecordingTip& tip = *held;
    const zarto::doc::exec::FontColorStyleExec colour;
    const zarto::doc::exec::AlignTextVertExec vertical;
    const zarto::doc::exec::DeriveLineThicknessExec thickness;
    const auto red = bindChange(colour, ZrtColor(255, 0, 0, 255));
    const auto bottom = bindChange(vertical, 3);
    const auto wide = bindChange(thickness, 2.0);
    auto rect = RectPart::brandNew(0, 0, 10, 10);
    AbsStyleOperationComposite::Elements parags;
    // Starts at the token after the line's first one and follows the chain to its end, keeping
    // paragraph tokens only.
    for (VisibleToken* t = cell.textCanvas()->topLine()->firstToken()->nextVisToken(); t; t = t->nextVisToken())
        if (t->isParag()) parags.emplace_back(t);

    // The rectangle in the mixed case must be passed over by the builder, since a text style
    // operation made for it would throw; only the frame's step remains.
    struct Case {
        const char* what;
        Ref<AbsStyleOperationComposite> composite;
        const char* steps;
    } cases[] = {
        {"no paragraphs", AbsTextStyleOperationComposite::paragTextStyleOperations({}, red, *selection),
         "ShiftOperation"},
        {"no books",
         makeRef<BookTextStyleOperationComposite>(AbsStyleOperationComposite::Elements{}, red, tip, true, false), ""},
        {"vertical alignment of paragraphs",
         AbsTextStyleOperationComposite::paragTextStyleOperations(parags, bottom, *selection), "ShiftOperation"},
        {"colour of two paragraphs", AbsTextStyleOperationComposite::paragTextStyleOperations(parags, red, *selection),
         "TextStyleOperation33, TextStyleOperation33, ShiftOperation"},
        {"colour of a rectangle and a frame",
         makeRef<PartTextStyleOperationComposite>(AbsStyleOperationComposite::Elements{rect, Ref<DocComposite>(&cell)},
                                                  red, tip, false, false),
         "TextStyleOperation33"},
        {"thickness of pages", GraphStylePageOperationComposite::pageGraphStylePageOperations({}, wide, tip), ""},
    };
    for (const Case& c : cases) {
        // All cases share the two checks below, so a failure needs the case's name to be traced.
        SCOPED_TRACE(c.what);
        // Comparing the whole string fixes the number and the order of the steps: the reflow comes
        // after both paragraphs' style changes.
        EXPECT_EQ(names(c.composite->inner()), c.steps);
        // Holds for each composite, also for those that have no children.
        EXPECT_TRUE(c.composite->inner().undoForward());
    }
}

// Check boxes in a package: toggling, refreshing formulas, painting their
// state, copies, and radio groups keeping one member checked.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/FakeToolkit.h"
#include "support/RecordingContext.h"
#include "support/RecordingWriter.h"
#include "support/TestLogger.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/value/Bool.h"
#include "zarto/doc/core/value/Expression.h"
#include "zarto/doc/core/value/Undefined.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::test::FakeToolkitFactory;
using zarto::test::RecordingContext;
using zarto::test::RecordingWriter;
using zarto::test::ScopedTestLogger;
using zarto::test::TestLogger;

namespace {

// A box that counts the redraws it asks for.
class CountingBox : public CheckBox {
public:
    // Counts only the repaint without arguments. The tests ask whether the count grew, or stayed
    // put where nothing may happen, because one change can reach a box by more than one way.
    int repaints = 0;
    // Counts and does nothing else, the base's own repaint not being called. Overriding one
    // overload hides the base's others by name lookup, which is why the using line follows.
    void repaint() override { ++repaints; }
    using CheckBox::repaint;
};

// Makes a new node at each call, as a formula names one box as its parent. Text that does not
// parse is accepted here and shows its fault only when the formula is used.
Ref<DataType> formula(const std::string& text) { return makeRef<Expression>(text); }

// A package with one book and one page; boxes over (0, 0)-(20, 20) go onto
// the page and join the package.
struct Doc {
    // Declared before the package because members are initialised in this order and newPackage
    // takes the factory; it also outlives the package for the same reason.
    FakeToolkitFactory factory;
    Ref<CorePackage> package = CorePackage::newPackage(factory);
    // The casts are unchecked and rest on newPackage having given the package a first book with a
    // first page.
    CorePage& page() {
        auto& book = static_cast<CoreBook&>(*package->children().first());
        return static_cast<CorePage&>(*book.children().first());
    }
    // Puts the box into the given composite, or onto the page when none is given. The reference
    // returned stays good after the local Ref ends because the tree holds the box.
    CountingBox& box(const std::string& name, Ref<DataType> value, DocComposite* into = nullptr) {
        auto b = makeRef<CountingBox>();
        b->boundary().rect(makeRef<RectDouble>(0, 0, 20, 20));
        b->setUUID();
        b->name(name);
        b->value(std::move(value));
        // No fill, an opaque black line of 2 and opacity 0. The painting tests count on these
        // numbers for the colours and for the inside rectangle.
        b->graphStyle(GraphStyle::newGraphStyle(std::nullopt, ZrtColor(0, 0, 0, 255), 2.0, 0.0));
        CountingBox& ref = *b;
        (into ? *into : static_cast<DocComposite&>(page())).add(b);
        // Comes last, when the box has its name, value and place in the tree, so that a formula is
        // registered under the names it uses.
        ref.addYourExp(*package);
        return ref;
    }
};

}  // namespace

// The boxes form a chain, a read by b and b read by c, so c can repaint only if b hands the change
// on under its own name.
TEST(CheckBox, TogglingFlipsAndHandsTheNameOn) {
    Doc doc;
    CheckBox& a = doc.box("a", Bool::FALSE());
    CountingBox& b = doc.box("b", formula("a"));
    CountingBox& c = doc.box("c", formula("b"));
    // (Leaving and joining the registry hands the name on as well, so a
    // toggle refreshes its dependants more than once.)
    a.toggle();
    EXPECT_EQ(a.value().get(), Bool::TRUE().get());
    EXPECT_GT(b.repaints, 0);
    EXPECT_GT(c.repaints, 0);  // b passed its own name on
    const int once = b.repaints;
    a.toggle();
    EXPECT_EQ(a.value().get(), Bool::FALSE().get());
    EXPECT_GT(b.repaints, once);

    // A change of b's own name does nothing in b, nor one that b does not use.
    const int before = b.repaints;
    b.propagateDown("b");
    b.propagateDown("zz");
    EXPECT_EQ(b.repaints, before);
    // A copy of true counts as true.
    a.value(makeRef<Bool>(true));
    // This Bool is another object than the shared Bool::TRUE(). A toggle that compared pointers
    // would take it for not true and set TRUE again instead of FALSE.
    a.toggle();
    EXPECT_EQ(a.value().get(), Bool::FALSE().get());
}

TEST(CheckBox, TogglingAFormulaReplacesItAndTheUndoRestoresIt) {
    Doc doc;
    doc.box("a", Bool::TRUE());
    CheckBox& f = doc.box("f", formula("a"));
    ASSERT_TRUE(doc.package->registry().hasExpression(&f));
    // Keeps the formula alive once the toggle has put a constant in its place; the undo step below
    // needs this very object back.
    const Ref<DataType> old = f.value();
    // The formula reads a, which is true, yet the result is TRUE and not FALSE: a box holding a
    // formula is set to TRUE, whatever the formula would give.
    f.toggle();
    EXPECT_EQ(f.value().get(), Bool::TRUE().get());
    EXPECT_FALSE(doc.package->registry().hasExpression(&f));
    // Setting the value back must also restore the links around it: the formula's parent and its
    // entry in the registry. The count of 1 for a shows that the box is not entered twice.
    f.setValue(old);
    EXPECT_EQ(f.value().get(), old.get());
    EXPECT_EQ(old->parent(), &f);
    EXPECT_TRUE(doc.package->registry().hasExpression(&f));
    EXPECT_EQ(doc.package->registry().dependantsOf("a").size(), 1u);
}

// The logger stands before the package, so it would also catch a report made while the box is
// built. Exactly one report is expected, so it comes from propagateDown, and the failed formula
// asks for no repaint.
TEST(CheckBox, AFormulaThatDoesNotParseIsReportedWhenANameChanges) {
    ScopedTestLogger log;
    Doc doc;
    CountingBox& bad = doc.box("bad", formula("a +"));
    bad.propagateDown("a");
    EXPECT_EQ(bad.repaints, 0);
    EXPECT_EQ(log.reports(), (std::vector<TestLogger::Report>{{"E062", "Parse checkbox expression exception"}}));
}

TEST(CheckBox, PaintsTheTintForUndefinedAndTheCrossForTrue) {
    struct Case {
        const char* name;
        Ref<DataType> value;
        bool tint, cross;
    };
    // Undefined gives the tint and true gives the cross, whether the value is held directly or
    // comes from a formula, as 1<2 does. False gives neither, and so do formulas without a usable
    // result: one that does not parse, one of the wrong kind and one that refers to itself.
    const Case cases[] = {
        {"undefined", Undefined::UNDEFINED(), true, false},
        {"true", Bool::TRUE(), false, true},
        {"false", Bool::FALSE(), false, false},
        {"formula true", formula("1<2"), false, true},
        {"formula false", formula("1>2"), false, false},
        {"formula undefined", formula("UNDEFINED"), true, false},
        {"formula that does not parse", formula("1 +"), false, false},
        {"formula of the wrong kind", formula("1 & 2"), false, false},
        {"formula naming itself", formula("self"), false, false},
    };
    // Each case has its own package, so the name self belongs to one box and the last formula
    // leads back to the box that holds it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc doc;
        CheckBox& box = doc.box("self", c.value);
        RecordingContext gc;
        // The formulas that fail must leave the painting quietly, since an exception here would
        // stop the drawing of whatever comes after the box.
        EXPECT_NO_THROW(box.paintSelf(gc, RectDouble()));
        // Opacity 0: nothing is filled but the tint. A line of 2 leaves the
        // inside (1, 1)-(19, 19).
        ASSERT_EQ(gc.formFills.size(), c.tint ? 1u : 0u);
        if (c.tint) {
            const auto& [r, color] = gc.formFills[0];
            // The line colour is black, so each channel is (1530 + 0) / 7 = 218.57, cut to 218.
            EXPECT_EQ(color.argb(), ZrtColor(218, 218, 218, 255).argb());
            EXPECT_EQ(r.x, 1);
            EXPECT_EQ(r.y, 1);
            EXPECT_EQ(r.x2, 19);
            EXPECT_EQ(r.y2, 19);
        }
        ASSERT_EQ(gc.lines.size(), c.cross ? 2u : 0u);
        if (c.cross) {
            // Both diagonals end on the corners of the inside rectangle: half of the line of 2
            // comes off each side of 0 to 20, which leaves 1 to 19.
            const auto& down = gc.lines[0].form;
            const auto& up = gc.lines[1].form;
            EXPECT_EQ(std::vector<double>({down.x, down.y, down.x2, down.y2}), std::vector<double>({1, 1, 19, 19}));
            EXPECT_EQ(std::vector<double>({up.x, up.y, up.x2, up.y2}), std::vector<double>({19, 1, 1, 19}));
            EXPECT_EQ(gc.lines[0].width, 2.0);
            EXPECT_EQ(gc.lines[0].color.argb(), ZrtColor(0, 0, 0, 255).argb());
        }
    }
}

// White weighs six parts to one of the line colour, 1530 being 6 x 255. The alpha takes no part in
// the mix: 17 goes in below and 255 comes out.
TEST(CheckBox, TheTintMovesTheLineColourTowardsWhite) {
    EXPECT_EQ(CheckBox::undefinedTint(ZrtColor(0, 0, 0, 255)).argb(), ZrtColor(218, 218, 218, 255).argb());
    // (1530 + c) / 7, the remainder dropped: 255 stays, 100 -> 232, 6 -> 219.
    EXPECT_EQ(CheckBox::undefinedTint(ZrtColor(255, 100, 6, 17)).argb(), ZrtColor(255, 232, 219, 255).argb());
}

TEST(CheckBox, NoCrossWithoutAVisibleLineAndNothingWithoutThePaintedRight) {
    Doc doc;
    CheckBox& thin = doc.box("thin", Bool::TRUE());
    // Only the thickness differs from the style the helper gives, so the missing cross is due to
    // the line of 0 although the box is true.
    thin.graphStyle(GraphStyle::newGraphStyle(std::nullopt, ZrtColor(0, 0, 0, 255), 0.0, 0.0));
    RecordingContext gc;
    thin.paintSelf(gc, RectDouble());
    EXPECT_TRUE(gc.lines.empty());

    struct Case {
        const char* code;
        bool painted;
    };
    // Of these four codes only CBS5 withholds the painting. All the boxes are true, so two lines
    // mean painted and none means held back.
    for (const Case& c : {Case{"CBS1", true}, Case{"CBS4", true}, Case{"CBS6", true}, Case{"CBS5", false}}) {
        SCOPED_TRACE(c.code);
        CheckBox& box = doc.box(c.code, Bool::TRUE());
        box.rights(CheckboxSecurity::securityForCode(c.code));
        RecordingContext painting;
        // Goes through paint with an area that holds the whole box, (0, 0)-(20, 20), so the area
        // cannot be what keeps the CBS5 box from showing.
        box.paint(painting, RectDouble(-100, -100, 100, 100));
        EXPECT_EQ(painting.lines.size(), c.painted ? 2u : 0u);
    }
}

TEST(CheckBox, CopiesAreIndependentAndTogglable) {
    Doc doc;
    CheckBox& box = doc.box("done", Bool::TRUE());
    Ref<CheckBox> copy = cloneOf(box);
    EXPECT_EQ(copy->name(), "done");
    EXPECT_TRUE(copy->isChecked());
    // The copy joins the page under the name its source already bears. Its toggle must still
    // change the copy alone.
    doc.page().add(copy);
    RecordingContext gc;
    copy->paintSelf(gc, RectDouble());
    EXPECT_EQ(gc.lines.size(), 2u);
    copy->toggle();
    EXPECT_FALSE(copy->isChecked());
    EXPECT_TRUE(box.isChecked());

    CheckBox& f = doc.box("f", formula("done"));
    Ref<CheckBox> fc = cloneOf(f);
    // The formula has to be copied and not shared, because it has a single parent: the copy's
    // formula must name the copy, while the text stays the same.
    EXPECT_NE(fc->value().get(), f.value().get());
    EXPECT_EQ(fc->value()->rawString(), "done");
    EXPECT_EQ(fc->value()->parent(), fc.get());
}

TEST(CheckBox, PrintsItsNameAndValue) {
    // This box stands outside any package, so printing may not depend on a tree or a registry.
    CheckBox box;
    box.name("done");
    box.value(Bool::TRUE());
    zarto::sys::util::TabbedStream s;
    box.printMid(s);
    EXPECT_EQ(s.toString(), "CheckBox \"done\" [Bool:<True>]");
    EXPECT_EQ(box.shortName(), "CheckBox");
    // The plain constructor gives the zero rectangle in a frame.
    EXPECT_EQ(box.boundary().rect()->w, 0);
    EXPECT_NE(box.boundary().rect().get(), nullptr);
}

TEST(RadioGroup, KeepsOneMemberChecked) {
    Doc doc;
    auto radio = makeRef<RadioGroup>();
    doc.page().add(radio);
    // The three members go into the group, while onA and onC lie on the page and show through
    // their formulas which members were set.
    CheckBox& a = doc.box("a", Bool::TRUE(), radio.get());
    CheckBox& b = doc.box("b", Bool::FALSE(), radio.get());
    CheckBox& c = doc.box("c", Bool::FALSE(), radio.get());
    CountingBox& onA = doc.box("onA", formula("a"));
    CountingBox& onC = doc.box("onC", formula("c"));

    radio->setCheck(a);  // already checked: nothing happens
    EXPECT_EQ(onA.repaints, 0);
    EXPECT_EQ(onC.repaints, 0);

    // Clears the members other than b, then or before sets b; the order is not tested. The boxes
    // that read a and c must hear of it.
    radio->setCheck(b);
    EXPECT_FALSE(a.isChecked());
    EXPECT_TRUE(b.isChecked());
    EXPECT_FALSE(c.isChecked());
    EXPECT_GT(onA.repaints, 0);
    EXPECT_GT(onC.repaints, 0);  // c was set again although it was unchecked

    // A box outside the group is no member to check.
    CheckBox& outside = doc.box("outside", Bool::FALSE());
    // The call must be refused before any member is cleared, or the group would end with none
    // checked.
    radio->setCheck(outside);
    EXPECT_TRUE(b.isChecked());
    EXPECT_FALSE(outside.isChecked());

    RecordingWriter w;
    radio->writeZRT(w);
    EXPECT_EQ(w.events, (std::vector<std::string>{"group radio", "check", "check", "check", "endGroup"}));

    // A copy holds copies of the boxes, in order.
    Ref<RadioGroup> copy = cloneOf(*radio);
    ASSERT_EQ(copy->children().count(), 3);
    // The cast holds because a radio group takes check boxes only. Index 1 is the copy of b, the
    // checked one, so both the order and the values are tested.
    auto& cb = static_cast<CheckBox&>(*copy->children().get(1));
    EXPECT_EQ(cb.name(), "b");
    EXPECT_NE(&cb, &b);
    EXPECT_TRUE(cb.isChecked());
}

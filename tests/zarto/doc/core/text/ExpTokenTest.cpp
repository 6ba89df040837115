#include "zarto/doc/core/text/ExpToken.h"

#include <gtest/gtest.h>

#include "support/AppStandIns.h"
#include "support/ChainChecker.h"
#include "support/RecordingContext.h"
#include "support/StoryFixture.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TokenPacket.h"
#include "zarto/doc/core/text/TokenRef.h"
#include "zarto/doc/core/text/TwoTokenRef.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/value/Double.h"
#include "zarto/doc/core/value/Expression.h"
#include "zarto/doc/exp/Parser.h"
#include "zarto/op/app/NewPageOperation.h"
#include "zarto/op/core/OperationsManager.h"

using namespace zarto::doc::core;
using zarto::test::chainIsSound;
using zarto::test::RecordingContext;
using zarto::test::TextFixture;
using zarto::test::Word;

namespace {

// A named number that a test changes, as a cell or check box changes its value.
class Number : public DocComposite, public ValueHolder {
public:
    Number(std::string name, double v) : name_(std::move(name)), value_(makeRef<Double>(v)) {}
    bool hasName() const override { return true; }
    std::string name() const override { return name_; }
    Ref<DataType> value() const override { return value_; }
    void set(double v) { value_ = makeRef<Double>(v); }
    Ref<CoreComponent> newClone() const override { return nullptr; }

private:
    std::string name_;
    Ref<DataType> value_;
};

// A formula holder that notes every recalculation that reaches it.
class Dependant : public DocComposite, public ValueHolder {
public:
    Dependant(std::string name, const std::string& formula, std::vector<std::string>& log)
        : name_(std::move(name)), formula_(makeRef<Expression>(formula, this)), log_(log) {}
    bool hasName() const override { return !name_.empty(); }
    std::string name() const override { return name_; }
    Ref<DataType> value() const override { return formula_; }
    void propagateDown(const std::string& changed) override { log_.push_back(name_ + "<-" + changed); }
    Ref<CoreComponent> newClone() const override { return nullptr; }

private:
    std::string name_;
    Ref<Expression> formula_;
    std::vector<std::string>& log_;
};

struct FieldText {
    TextFixture f;
    Cell& cell = f.cell(0, 0, 200, 100);
    VisibleLine& line = TextFixture::firstLine(cell);
    Word& before = TextFixture::addWord(line, u"xy");
    std::vector<Ref<DocComposite>> holders;
    std::vector<std::string> log;

    CorePackage& package() { return *f.package; }

    Number& number(const std::string& name, double v) {
        auto n = makeRef<Number>(name, v);
        n->setParentLink(&f.book);
        package().addNamed(*n);
        holders.push_back(n);
        return *n;
    }
    Dependant& dependant(const std::string& name, const std::string& formula) {
        auto d = makeRef<Dependant>(name, formula, log);
        d->setParentLink(&f.book);
        package().addNamed(*d);
        package().registry().addExpression(d.get());
        holders.push_back(d);
        return *d;
    }
    // A field put into the line as an edit inserts it: registered, measured.
    ExpToken& field(const std::string& source, const std::string& name = "") {
        auto t = makeRef<ExpToken>(source, FragmentStyle::nullStyle());
        ExpToken& e = *t;
        e.nameField(name);
        t->insertYourselfBefore(*line.rightPad(), line);
        return e;
    }
};

// Records what drawString is asked.
class TextRecorder : public RecordingContext {
public:
    void drawString(const std::u16string& text, const RectDouble& form, AbsToken&, const zarto::doc::supp::ZrtColor&,
                    double ascent) override {
        drawn.push_back({text, form, ascent});
    }
    struct Drawn {
        std::u16string text;
        RectDouble form;
        double ascent;
    };
    std::vector<Drawn> drawn;
};

}  // namespace

TEST(ExpToken, ShowsTheValueOfItsFormulaAndCountsOneCharacter) {
    FieldText t;
    t.number("a", 1);
    t.number("b", 2);
    ExpToken& e = t.field("a+b");
    EXPECT_EQ(e.string(), u"3.00");
    EXPECT_EQ(e.length(), 1);
    EXPECT_TRUE(e.isExp());
    EXPECT_EQ(e.text(), u"");
    EXPECT_EQ(e.expression()->parent(), &e);
    // Measured as its shown text: 4 units of 6.
    EXPECT_DOUBLE_EQ(e.wPSpaceDyna(), 24.0);
    EXPECT_DOUBLE_EQ(e.wPSpacePJustifyDyna(), 24.0);
    EXPECT_DOUBLE_EQ(e.wPSpaceDyna(t.cell), 24.0);
    TextRecorder gc;
    EXPECT_DOUBLE_EQ(e.locToPixDispToForm(0, gc), 0.0);
    EXPECT_DOUBLE_EQ(e.locToPixDispToForm(1, gc), 24.0);
    EXPECT_TRUE(TokenRef(&e, 1).isAtEnd());
    ASSERT_TRUE(chainIsSound(t.cell));
}

TEST(ExpToken, IsEvaluatedAnewOnEveryQuery) {
    FieldText t;
    Number& a = t.number("a", 1);
    t.number("b", 2);
    ExpToken& e = t.field("a+b");
    a.set(5);
    EXPECT_EQ(e.string(), u"7.00");
    // Outside a book the formula gives the empty text.
    auto loose = makeRef<ExpToken>("a+b", FragmentStyle::nullStyle());
    EXPECT_EQ(loose->string(), u"");
}

TEST(ExpToken, IsRecalculatedOnlyWhenANameItUsesChanges) {
    FieldText t;
    Number& a = t.number("a", 1);
    t.number("b", 2);
    Number& c = t.number("c", 9);
    ExpToken& e = t.field("a+b", "total");
    t.dependant("twice", "total*2");
    t.log.clear();
    const int measured = t.f.fonts().widthsMeasured;

    c.set(10);
    t.package().propagateDown("c");
    e.propagateDown("c");
    EXPECT_TRUE(t.log.empty());
    EXPECT_EQ(t.f.fonts().widthsMeasured, measured);

    a.set(5);
    t.package().propagateDown("a");
    // Measured anew (the new text "7.00") and the change handed on under its own name.
    EXPECT_EQ(t.f.fonts().widthsMeasured, measured + 1);
    EXPECT_EQ(t.log, (std::vector<std::string>{"twice<-total"}));

    // Never for its own name.
    t.log.clear();
    e.propagateDown("total");
    EXPECT_TRUE(t.log.empty());
}

TEST(ExpToken, AFieldWhoseFormulaUsesItsOwnNameIsNotRecalculatedByIt) {
    FieldText t;
    ExpToken& e = t.field("total+1", "total");
    t.dependant("twice", "total*2");
    t.log.clear();
    t.package().propagateDown("total");
    EXPECT_EQ(t.log, (std::vector<std::string>{"twice<-total"}));
    // Its own value reaches itself: the formula language reports the loop,
    // and the field shows the undefined value instead of failing.
    EXPECT_EQ(e.string(), u"");
}

TEST(ExpToken, RenamingRecalculatesTheDependantsOfTheOldNameThenOfTheNew) {
    FieldText t;
    t.number("a", 1);
    ExpToken& e = t.field("a", "total");
    t.dependant("x", "total+1");
    t.dependant("y", "sum+1");
    t.log.clear();
    e.name("sum");
    EXPECT_EQ(t.log, (std::vector<std::string>{"x<-total", "y<-sum"}));
    EXPECT_EQ(e.name(), "sum");
    const ExpressionRegistery& r = t.package().registry();
    EXPECT_EQ(r.holderNamed("sum"), &e);
    EXPECT_EQ(r.holderNamed("total"), nullptr);
    const std::vector<ValueHolder*> formulas = r.expressions();
    EXPECT_EQ(std::count(formulas.begin(), formulas.end(), static_cast<ValueHolder*>(&e)), 1);
    // An empty name leaves it unnamed and out of the name map.
    e.name("");
    EXPECT_FALSE(e.hasName());
    EXPECT_EQ(r.holderNamed("sum"), nullptr);
    EXPECT_TRUE(r.hasExpression(&e));
}

TEST(ExpToken, EveryFieldIsAFormulaHolderButOnlyNamedOnesAreNamedValues) {
    FieldText t;
    ExpToken& unnamed = t.field("1+1");
    ExpToken& named = t.field("2", "two");
    const ExpressionRegistery& r = t.package().registry();
    EXPECT_TRUE(r.hasExpression(&unnamed));
    EXPECT_TRUE(r.hasExpression(&named));
    EXPECT_EQ(r.holderNamed("two"), &named);
    EXPECT_EQ(r.names().size(), 1u);
    // Leaving the text unregisters both ways.
    named.removeYourExp(t.package());
    EXPECT_FALSE(r.hasExpression(&named));
    EXPECT_EQ(r.holderNamed("two"), nullptr);
}

TEST(ExpToken, AClonKeepsTheNameAndAClipboardCopyLosesIt) {
    FieldText t;
    t.number("a", 1);
    ExpToken& e = t.field("a+1", "total");
    Ref<ExpToken> clone = cloneOf(e);
    EXPECT_EQ(clone->name(), "total");
    ASSERT_NE(clone->expression(), nullptr);
    EXPECT_NE(clone->expression(), e.expression());
    EXPECT_EQ(clone->expression()->rawString(), "a+1");
    EXPECT_EQ(clone->expression()->parent(), clone.get());
    EXPECT_EQ(clone->textStyle(), e.textStyle());

    auto packet = makeRef<TokenPacket>();
    packet->add(Ref<VisibleToken>(&e));
    Ref<TokenPacket> transferred = cloneOf(*packet);
    transferred->postSerialize();
    auto* back = dynamic_cast<ExpToken*>(transferred->first());
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->hasName());
    EXPECT_EQ(back->expression()->parent(), back);
    EXPECT_EQ(back->expression()->rawString(), "a+1");
}

TEST(ExpToken, APacketShowsTheFieldsValueAndASpanHoldsOnlyTheField) {
    FieldText t;
    t.number("a", 1);
    t.number("b", 2);
    ExpToken& e = t.field("a+b");
    auto packet = makeRef<TokenPacket>();
    packet->add(Ref<VisibleToken>(&t.before));
    packet->add(Ref<VisibleToken>(&e));
    EXPECT_EQ(packet->string(), u"xy3.00");
    EXPECT_TRUE(e.sameSpanAs(e));
    EXPECT_FALSE(e.sameSpanAs(t.before));
    EXPECT_FALSE(e.canMergWith(t.before));
    // The unformatted text is the value without the display format.
    EXPECT_EQ(TokenSpan({&e}, &e).stringUnformated(), u"3.0");
}

TEST(ExpToken, SubTokenGivesTheFieldOnlyForItsOneCharacter) {
    FieldText t;
    ExpToken& e = t.field("1");
    EXPECT_EQ(e.subToken(0, 1).get(), &e);
    EXPECT_EQ(e.subToken(0, 0), nullptr);
    EXPECT_EQ(e.subToken(1, 1), nullptr);
    EXPECT_EQ(e.newInstance(u"x", nullptr), nullptr);
    Ref<TokenGroup> g = e.group();
    ASSERT_EQ(g->tokens().size(), 1u);
    EXPECT_EQ(g->tokens()[0], &e);
}

TEST(ExpToken, TheCaretGoesToTheNearerEdgeAndAfterTheFieldAtTheMiddle) {
    FieldText t;
    t.number("a", 1);
    t.number("b", 2);
    ExpToken& e = t.field("a+b");
    t.cell.textCanvas()->cachePropagate();
    // "xy" is 12 wide, the field 24: it spans 12 to 36 in the line, its middle at 24.
    ASSERT_DOUBLE_EQ(e.boundary().x(), 12.0);
    ASSERT_DOUBLE_EQ(e.boundary().x2(), 36.0);
    TokenRef ref;
    e.takeCursorAtLineFormat(ref, 24.0);
    EXPECT_EQ(ref, TokenRef(&e, 1));
    e.takeCursorAtLineFormat(ref, 23.0);
    EXPECT_EQ(ref, TokenRef(&e, 0));
    // The same in form coordinates: the line frame moved by the canvas' origin.
    const double mid = e.stackFormYesRotation().point(24.0, 0.0).x();
    e.takeCursorAtFormat(ref, mid, 0.0);
    EXPECT_EQ(ref, TokenRef(&e, 1));
    e.takeCursorAtFormat(ref, mid - 1.0, 0.0);
    EXPECT_EQ(ref, TokenRef(&e, 0));
}

TEST(ExpToken, UpAndDownAimAtTheEdgeTheCaretStandsAt) {
    FieldText t;
    t.number("a", 1);
    t.number("b", 2);
    ExpToken& e = t.field("a+b");
    VisibleLine& below = TextFixture::addLine(t.cell);
    auto run = makeRef<TextToken>(u"abcdefgh");
    TextToken& r = *run;
    below.insertBefore(*below.rightPad(), std::move(run));
    t.cell.textCanvas()->cachePropagate();
    struct Case {
        int32_t offset;
        int32_t landed;  // the field spans 12 to 36; characters are 6 wide
    };
    for (const Case c : {Case{1, 6}, Case{0, 2}}) {
        SCOPED_TRACE(c.offset);
        TokenRef ref(&e, c.offset);
        TokenRef other(&e, c.offset);
        e.downCursor(ref, other);
        EXPECT_EQ(ref, TokenRef(&r, c.landed));
        // And back up from a caret on the line below: the line above takes it.
        TokenRef up(&e, c.offset);
        TokenRef upOther(&e, c.offset);
        e.upCursor(up, upOther);
        EXPECT_EQ(up, TokenRef(&e, c.offset)) << "no line above: unchanged";
    }
}

TEST(ExpToken, PaintsItsShownTextWithoutASelectionBehindIt) {
    FieldText t;
    t.number("a", 1);
    t.number("b", 2);
    ExpToken& e = t.field("a+b");
    t.cell.textCanvas()->cachePropagate();
    TextRecorder gc;
    TwoTokenRef selection(TokenRef(&t.before, 0), TokenRef(&e, 1));
    gc.twoRef(&selection);
    e.paintSelf(gc, RectDouble(0, 0, 1000, 1000));
    EXPECT_TRUE(gc.formFills.empty());
    EXPECT_TRUE(gc.filled.empty());
    ASSERT_EQ(gc.drawn.size(), 1u);
    EXPECT_EQ(gc.drawn[0].text, u"3.00");
    EXPECT_DOUBLE_EQ(gc.drawn[0].form.x, e.rect()->x);
    EXPECT_DOUBLE_EQ(gc.drawn[0].form.x2, e.rect()->x2);
    EXPECT_DOUBLE_EQ(gc.drawn[0].ascent, t.line.maxChildrenAscentDyna());
}

TEST(ExpToken, PrintsItsNameAndItsFormulaWithTheShownValue) {
    FieldText t;
    t.number("a", 1);
    t.number("b", 2);
    ExpToken& named = t.field("a+b", "total");
    ExpToken& unnamed = t.field("a+b");
    zarto::sys::util::TabbedStream s1, s2;
    named.printMid(s1);
    unnamed.printMid(s2);
    EXPECT_EQ(s1.toString(), "ExpToken \"total\" [Exp:<a+b:3.00>]");
    EXPECT_EQ(s2.toString(), "ExpToken[Exp:<a+b:3.00>]");
    // The package's registry lists its fields in that form.
    EXPECT_NE(t.package().registry().toString().find("ExpToken \"total\" [Exp:<a+b:3.00>]"), std::string::npos);
    EXPECT_EQ(named.shortName(), "ExpToken");
    EXPECT_EQ(named.tinyName(), "EX");
}

TEST(ExpToken, AFieldReadFromAFileIsRegisteredWithItsCell) {
    FieldText t;
    // As a reader makes it: in the line, named, not yet registered.
    auto field = makeRef<ExpToken>("1", FragmentStyle::nullStyle());
    ExpToken& e = *field;
    e.nameField("one");
    t.line.insertBefore(*t.line.rightPad(), std::move(field));
    const ExpressionRegistery& r = t.package().registry();
    EXPECT_FALSE(r.hasExpression(&e));
    EXPECT_EQ(r.holderNamed("one"), nullptr);
    t.cell.addYourExp(t.package());
    EXPECT_TRUE(r.hasExpression(&e));
    EXPECT_EQ(r.holderNamed("one"), &e);
    t.cell.removeYourExp(t.package());
    EXPECT_FALSE(r.hasExpression(&e));
    EXPECT_EQ(r.holderNamed("one"), nullptr);
}

TEST(ExpToken, AFormulaThatOutlivesItsFieldReachesNoPackageThroughIt) {
    FieldText t;
    t.number("a", 1);
    Ref<DataType> formula;
    {
        auto field = makeRef<ExpToken>("a+1", FragmentStyle::nullStyle());
        field->insertYourselfBefore(*t.line.rightPad(), t.line);
        formula = field->value();
        EXPECT_EQ(formula->string(), "2.00");
        field->removeYourExp(t.package());
        field->deleteSelf();
    }
    // The field is gone; its formula, still held here, no longer names it.
    EXPECT_EQ(formula->parent(), nullptr);
    EXPECT_EQ(formula->string(), "");
}

// A field whose shown text grows or shrinks is laid out again with its line,
// as any edit of the line is: what no longer fits moves on to the next line
// and on into the next cell of the chain, and comes back when it fits again.
TEST(ExpToken, AFieldWhoseWidthChangesReflowsItsLineAndTheChain) {
    // Cells one line high and 100 wide: 16 characters of 6 and the insets.
    zarto::test::StoryFixture f({u"xy tail ", u"end"}, 100, 20);
    auto a = makeRef<Number>("a", 1);
    a->setParentLink(&f.story.book);
    CorePackage& package = *f.story.package;
    package.addNamed(*a);
    VisibleToken& tail = *f.tokens()[2];
    auto field = makeRef<ExpToken>("a", FragmentStyle::nullStyle());
    field->insertYourselfBefore(tail, *tail.line());
    tail.line()->insertBefore(tail, makeRef<WhiteToken>(u" "));
    f.cells[0]->shift33(nullptr);
    for (Cell* c : f.cells) c->cachePropagate();
    ASSERT_EQ(TextFixture::chainLines(*f.cells[0]), "[^xy 1.00 tail end] | ");
    // As after a reading: laid out as written, every canvas still marked.
    f.cells[0]->invalidateLayout();

    a->set(1234567);
    package.propagateDown("a");
    EXPECT_EQ(TextFixture::chainLines(*f.cells[0]), "[^xy 1234567.00 ] | [tail end]");
    EXPECT_TRUE(chainIsSound(*f.cells[0]));
    EXPECT_DOUBLE_EQ(field->boundary().w(), 60.0) << "measured where it stands";

    a->set(1);
    package.propagateDown("a");
    EXPECT_EQ(TextFixture::chainLines(*f.cells[0]), "[^xy 1.00 tail end] | ");
    EXPECT_TRUE(chainIsSound(*f.cells[0]));
}

// Typing in a cell changes a field later in its own chain that shows the
// cell's value, so the field's chain is laid out again while the edit runs:
// the typed character still joins its word as the edit's own step, and the
// typing undoes and redoes with the very tokens.
TEST(ExpToken, AFieldInTheChainOfAnEditIsLaidOutByTheEditsOwnReflow) {
    zarto::test::StoryFixture f({u"12\n", u"x "}, 100, 20);
    Cell& top = *f.cells[0];
    top.name("c");
    CorePackage& package = *f.story.package;
    package.addNamed(top);
    VisibleLine& line = static_cast<VisibleLine&>(*f.tokens().back()->line());
    auto field = makeRef<ExpToken>("c*100000", FragmentStyle::nullStyle());
    field->insertYourselfBefore(*line.rightPad(), line);
    f.cells[0]->shift33(nullptr);
    for (Cell* c : f.cells) c->cachePropagate();
    ASSERT_EQ(TextFixture::chainLines(top), "[^12] | [^x 1200000.00]");
    f.caret(2);
    f.selection->keyPressed(u'3', zarto::sys::actions::Tooltip::KeyEvent{});
    EXPECT_EQ(TextFixture::chainLines(top), "[^123] | [^x 12300000.00]");
    EXPECT_EQ(f.text(true), u"123|\n|x| |12300000.00");
    EXPECT_EQ(f.caretIndex(), 3);
    VisibleToken* joined = f.tokens()[0];
    f.opMan().undo();
    f.opMan().redo();
    EXPECT_EQ(f.tokens()[0], joined) << "the join was the edit's own, recorded for its redo";
    f.opMan().undo();
    EXPECT_EQ(TextFixture::chainLines(top), "[^12] | [^x 1200000.00]");
    EXPECT_EQ(f.text(true), u"12|\n|x| |1200000.00");
    EXPECT_EQ(f.caretIndex(), 2);
    EXPECT_TRUE(chainIsSound(top));
}

// Renaming a field is a new registration of its new name, after all others;
// undoing the renaming puts its old name back at the place it stood, so a
// name it shares with a later holder keeps meaning that holder.
TEST(ExpToken, AnUndoneRenamingPutsTheOldNameBackAtItsPlace) {
    FieldText t;
    ExpToken& field = t.field("1", "price");
    Number& later = t.number("price", 2);
    Number& cost = t.number("cost", 3);
    const ExpressionRegistery& r = t.package().registry();
    ASSERT_EQ(r.holderNamed("price"), &later);
    auto tip = makeRef<zarto::test::RecordingTip>();
    auto manager = makeRef<zarto::op::core::OperationsManager>();
    manager->exec(makeRef<zarto::op::app::NameOperation>(*tip, "cost", field));
    EXPECT_EQ(r.holderNamed("cost"), &field);  // registered last
    EXPECT_EQ(r.holderNamed("price"), &later);
    manager->undo();
    EXPECT_EQ(field.name(), "price");
    EXPECT_EQ(r.holderNamed("price"), &later);
    EXPECT_EQ(r.holderNamed("cost"), &cost);
    EXPECT_EQ(r.order(), (std::vector<ValueHolder*>{&field, &later, &cost}));
    manager->redo();
    EXPECT_EQ(r.holderNamed("cost"), &field);
    EXPECT_EQ(r.order(), (std::vector<ValueHolder*>{&later, &cost, &field}));
}

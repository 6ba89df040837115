// The style rows of the facade on a package of two pages: P1 holds the
// rectangle R, the frame C1 of three paragraphs and the frame D1; P2 holds
// C2, into which C1 flows, and D2. Each command is one recorded composite
// whose steps are named here as the user's command must make them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>

#include "support/LayoutChecker.h"
#include "support/PanelFakes.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/text/ExpToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TokenPacket.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/value/Double.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/doc/exec/DeriveGraphStyleExec.h"
#include "zarto/doc/exec/DeriveTextStyleExec.h"
#include "zarto/op/core/AbsStyleOperationComposite.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/op/core/StyleOperation.h"
#include "zarto/sys/actions/AbsActionAgent.h"
#include "zarto/sys/actions/StyleAnswers.h"
#include "zarto/sys/actions/UserActions.h"
#include "zarto/tool/sel/Marquee.h"
#include "zarto/tool/sel/PageSelection.h"
#include "zarto/tool/sel/TextSelection.h"
#include "zarto/tool/sel/TransientGroup.h"
#include "zarto/tool/tip/Tool.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::op::core::AbsStyleOperationComposite;
using zarto::op::core::Operation;
using zarto::op::core::TextStyleOperation33;
using zarto::sys::actions::UserActions;
using zarto::test::TextFixture;
using zarto::tool::sel::TextSelection;

namespace {

const ZrtColor kRed(255, 0, 0, 255);
const ZrtColor kPaper(250, 240, 200, 255);

std::vector<Cell*> cellsOf(const CorePage& page) {
    std::vector<Cell*> cells;
    page.forEachChild([&cells](DocComposite& c) {
        if (auto* cell = dynamic_cast<Cell*>(&c)) cells.push_back(cell);
    });
    return cells;
}

// The visible tokens of a chain, its opening token left out.
std::vector<VisibleToken*> tokensOf(const Cell& cell) {
    std::vector<VisibleToken*> all;
    AbsToken* start = cell.textCanvas()->topLine()->firstToken();
    for (VisibleToken* t = start ? start->nextVisToken() : nullptr; t; t = t->nextVisToken())
        if (!t->isFirst()) all.push_back(t);
    return all;
}

struct World {
    World() {
        d.format.cellsPerPage = 2;
        d.format.chainPages = true;
        d.open("/docs/styles.zrt", {2});
        book = d.ua.activeBook();
        p1 = &book->pageFrameAt(0);
        p2 = &book->pageFrameAt(1);
        c1 = cellsOf(*p1)[0];
        d1 = cellsOf(*p1)[1];
        c2 = cellsOf(*p2)[0];
        auto r = RectPart::brandNew(300, 300, 400, 400);
        rect = r.get();
        p1->add(std::move(r));
        TextFixture::setText(*c1, u"one two three\nfour five six seven\neight nine");
        TextFixture::setText(*d1, u"apart");
        for (CorePage* p : {p1, p2}) {
            for (Cell* c : cellsOf(*p)) c->setMetricsPropagate();
            p->shift33(nullptr);
            for (Cell* c : cellsOf(*p)) c->cachePropagate();
        }
        opMan().markSaved();
    }

    zarto::op::core::OperationsManager& opMan() const { return d.opMan(); }
    zarto::tool::tip::Tool& tool() const { return *d.ua.tool(); }
    // The recorded step's own steps, by name.
    std::string steps() const {
        auto* top = dynamic_cast<AbsStyleOperationComposite*>(opMan().top());
        if (!top) return "<no style composite>";
        std::string s;
        for (const auto& child : top->inner().children())
            s += (s.empty() ? "" : ", ") + std::string(child->shortName());
        return s;
    }
    const zarto::op::core::CompositeOperation& inner() const {
        return dynamic_cast<AbsStyleOperationComposite&>(*opMan().top()).inner();
    }
    // A selection in C1's chain between character positions of its text.
    TextSelection& select(int32_t a, int32_t b) { return select(refAt(a), refAt(b)); }
    TextSelection& select(const TokenRef& a, const TokenRef& b) {
        auto s = makeRef<TextSelection>();
        s->ownTool(&tool());
        s->refA() = a;
        s->refB() = b;
        tool().replaceWith(*s);
        return *s;
    }
    // The text of C1's chain but its last character.
    TextSelection& selectAll() {
        int32_t length = 0;
        for (VisibleToken* t : tokensOf(*c1)) length += t->length();
        return select(0, length - 1);
    }
    // Inside the first token of C1's chain that reads `word`.
    TokenRef refIn(std::u16string_view word, int32_t offset) const {
        for (VisibleToken* t : tokensOf(*c1))
            if (t->string() == word) return TokenRef(t, offset);
        return TokenRef();
    }
    TokenRef refAt(int32_t index) const {
        for (VisibleToken* t : tokensOf(*c1)) {
            if (index < t->length()) return TokenRef(t, index);
            index -= t->length();
        }
        return TokenRef();
    }
    void pageSelection(CorePage& page) {
        auto s = makeRef<zarto::tool::sel::PageSelection>(&page);
        tool().replaceWith(*s);
    }
    // A marquee of the parts, the current tip.
    zarto::tool::sel::Marquee& marquee(std::initializer_list<Part*> parts) {
        auto m = makeRef<zarto::tool::sel::Marquee>();
        m->ownTool(&tool());
        m->init();
        for (Part* p : parts) m->addPart(p);
        tool().replaceWith(*m);
        return *m;
    }
    // The areas the part's own repaint asks for, in the book's panel.
    std::vector<RectDouble> ownRepaint(Part& part) const {
        zarto::test::RecordingBookPanel* panel = d.root.activeFake()->panelOf(*book);
        const size_t from = panel->repaints.size();
        part.repaint();
        std::vector<RectDouble> areas(panel->repaints.begin() + static_cast<std::ptrdiff_t>(from),
                                      panel->repaints.end());
        panel->repaints.resize(from);
        return areas;
    }

    zarto::test::Desk d;
    CoreBook* book = nullptr;
    CorePage* p1 = nullptr;
    CorePage* p2 = nullptr;
    Cell* c1 = nullptr;
    Cell* d1 = nullptr;
    Cell* c2 = nullptr;
    RectPart* rect = nullptr;
};

bool holdsNumber(const StyleValuesSet& set, double n) {
    for (const auto& v : set.values())
        if (v->equals(Double(n))) return true;
    return false;
}

// What a command changed and where: the style it reads before and after.
using Probe = std::function<const Style*(World&)>;

}  // namespace

// With the book selection every level is the book's: the book's own styles
// change, one composite per command, and undo and redo put back the very
// interned styles.
TEST(StyleCommands, OnTheBookSelectionEachCommandChangesTheBooksStyleAsOneUndoStep) {
    struct Case {
        const char* what;
        std::function<void(UserActions&)> command;
        const char* steps;
        Probe probe;
        std::function<bool(const Style&)> changed;
    } cases[] = {
        {"font size 24 at level 1", [](UserActions& ua) { ua.fontSizeAction(24.0, 1); },
         "TextStyleOperation33, ShiftOperation", [](World& w) -> const Style* { return w.book->textStyle().get(); },
         [](const Style& s) { return static_cast<const TextStyle&>(s).fontSize() == 24.0; }},
        {"alignment 83 at level 1", [](UserActions& ua) { ua.alignTextHorzAction(83, 1); },
         "TextStyleOperation33, CacheOperation", [](World& w) -> const Style* { return w.book->textStyle().get(); },
         [](const Style& s) { return static_cast<const ParagStyle&>(s).alignmentHorz() == 83; }},
        {"font colour at level 1", [](UserActions& ua) { ua.fontColorAction(kRed, 1); }, "TextStyleOperation33",
         [](World& w) -> const Style* { return w.book->textStyle().get(); },
         [](const Style& s) { return static_cast<const TextStyle&>(s).fontColor() == kRed; }},
        {"part opacity at level 2", [](UserActions& ua) { ua.opacityPartAction(0.5, 2); },
         "RepaintOperation, GraphStyleOperation, RepaintOperation",
         [](World& w) -> const Style* { return w.book->graphStyle().get(); },
         [](const Style& s) { return static_cast<const GraphStyle&>(s).opacity() == 0.5; }},
        {"line thickness at level 4", [](UserActions& ua) { ua.lineThicknessAction(3.0, 4); },
         "RepaintOperation, GraphStyleOperation, ShiftOperation, RepaintOperation",
         [](World& w) -> const Style* { return w.book->graphStyle().get(); },
         [](const Style& s) { return static_cast<const GraphStyle&>(s).lineThickness() == 3.0; }},
        {"page fill at level 5", [](UserActions& ua) { ua.fillColorPageAction(kPaper, 5); },
         "RepaintOperation, GraphPageStyleOperation, RepaintOperation",
         [](World& w) -> const Style* { return w.book->graphPageStyle().get(); },
         [](const Style& s) { return static_cast<const GraphStyle&>(s).fillColor() == kPaper; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        const Ref<const Style> before(c.probe(w));
        const Ref<const Style> pageOwn = w.p1->graphStyle();
        c.command(w.d.ua);
        EXPECT_EQ(w.opMan().count(), 1);
        EXPECT_TRUE(w.opMan().isModified());
        EXPECT_EQ(w.steps(), c.steps);
        EXPECT_TRUE(w.inner().undoForward());
        const Ref<const Style> after(c.probe(w));
        ASSERT_TRUE(after);
        EXPECT_TRUE(c.changed(*after));
        // A book default, not a page's own style.
        EXPECT_EQ(w.p1->graphStyle().get(), pageOwn.get());
        EXPECT_TRUE(zarto::test::layoutIsFresh(*w.c1));
        w.d.ua.undoAction();
        EXPECT_EQ(c.probe(w), before.get());
        EXPECT_TRUE(zarto::test::layoutIsFresh(*w.c1));
        w.d.ua.redoAction();
        EXPECT_EQ(c.probe(w), after.get());
        EXPECT_TRUE(zarto::test::layoutIsFresh(*w.c1));
    }
}

TEST(StyleCommands, QueriesOnTheBookSelectionAnswerTheBooksValueAloneAndUndefinedWhereUnset) {
    World w;
    // The frames set sizes of their own; the book's alone is asked.
    for (Cell* c : {w.c1, w.d1}) c->textStyle33(CellStyle::nullStyle()->deriveFontSize(c == w.c1 ? 12.0 : 14.0));
    const double bookSize = w.book->textStyle()->fontSize();
    for (int32_t level : {1, 2, 4, 9}) {
        const StyleValuesSet set = w.d.ua.fontSizeSet(level);
        EXPECT_EQ(set.size(), 1u) << level;
        EXPECT_TRUE(holdsNumber(set, bookSize)) << level;
    }
    w.book->textStyle33(CellStyle::nullStyle());
    const StyleValuesSet unset = w.d.ua.fontSizeSet(1);
    ASSERT_EQ(unset.size(), 1u);
    EXPECT_TRUE(unset.singleValue()->isUndefined());
}

TEST(StyleCommands, WithoutAPackageNothingChangesAndEverySetIsEmpty) {
    zarto::test::Desk d;
    d.ua.fontSizeAction(24.0, 1);
    d.ua.fillColorPageAction(kPaper, 5);
    EXPECT_TRUE(d.ua.fontSizeSet(1).empty());
    EXPECT_TRUE(d.ua.opacityPageSet(5).empty());
}

// A page selection: the page's parts at level 2, the page at 5, no agent
// for paragraphs and runs (nothing recorded, empty sets).
TEST(StyleCommands, OnAPageSelectionPartsAndPageChangeAndTextLevelsHaveNoAgent) {
    World w;
    w.c1->textStyle33(CellStyle::nullStyle()->deriveFontSize(12.0));
    w.d1->textStyle33(CellStyle::nullStyle()->deriveFontSize(14.0));
    w.pageSelection(*w.p1);
    const StyleValuesSet sizes = w.d.ua.fontSizeSet(2);
    EXPECT_TRUE(sizes.isMixed());
    EXPECT_TRUE(holdsNumber(sizes, 12.0));
    EXPECT_TRUE(holdsNumber(sizes, 14.0));

    for (int32_t level : {3, 4, 0, 6}) {
        w.d.ua.fontSizeAction(18.0, level);
        w.d.ua.fillColorPageAction(kPaper, level);
        EXPECT_TRUE(w.d.ua.fontSizeSet(level).empty()) << level;
    }
    EXPECT_EQ(w.opMan().count(), 0);
    EXPECT_FALSE(w.opMan().isModified());

    // Text at level 2: the two frames only, neither reflowed nor cached.
    w.d.ua.fontColorAction(kRed, 2);
    EXPECT_EQ(w.steps(), "TextStyleOperation33, TextStyleOperation33");
    // A part command at the page level: the page agent ignores it.
    w.d.ua.lineThicknessAction(2.0, 5);
    EXPECT_EQ(w.opMan().count(), 1);
    // Line thickness at level 2: every part of the page.
    w.d.ua.lineThicknessAction(2.0, 2);
    std::string perPart = "RepaintOperation, GraphStyleOperation, ShiftOperation, RepaintOperation";
    EXPECT_EQ(w.steps(), perPart + ", " + perPart + ", " + perPart);
    EXPECT_EQ(static_cast<const GraphStyle&>(*w.rect->graphStyle()).lineThickness(), 2.0);
    EXPECT_TRUE(zarto::test::layoutIsFresh(*w.c1));
    // The page fill at level 5: the page's own style, not the book's.
    const Ref<const GraphStyle> bookPage = w.book->graphPageStyle();
    w.d.ua.fillColorPageAction(kPaper, 5);
    EXPECT_EQ(w.steps(), "GraphPageStyleOperation, RepaintOperation");
    EXPECT_EQ(w.p1->graphPageStyle()->fillColor(), kPaper);
    EXPECT_EQ(w.book->graphPageStyle().get(), bookPage.get());
    const StyleValuesSet fills = w.d.ua.fillColorPageSet(5);
    ASSERT_EQ(fills.size(), 1u);
    // A size at level 2: both frames reflow as a fresh layout would.
    w.d.ua.fontSizeAction(22.0, 2);
    EXPECT_EQ(w.steps(), "TextStyleOperation33, ShiftOperation, TextStyleOperation33, ShiftOperation");
    EXPECT_TRUE(zarto::test::layoutIsFresh(*w.c1));
    EXPECT_TRUE(zarto::test::layoutIsFresh(*w.d1));
    EXPECT_EQ(w.opMan().count(), 4);
    w.d.ua.undoAllAction();
    EXPECT_TRUE(zarto::test::layoutIsFresh(*w.c1));
    EXPECT_NE(w.p1->graphPageStyle()->fillColor(), std::optional<ZrtColor>(kPaper));
    EXPECT_NE(static_cast<const GraphStyle&>(*w.rect->graphStyle()).lineThickness(), 2.0);
}

TEST(StyleCommands, WhatEachTipSaysIsSelected) {
    World w;
    struct Row {
        const char* tip;
        bool cell, page, parag, part, span;
    };
    auto answers = [&w]() {
        const UserActions& ua = w.d.ua;
        return std::vector<bool>{ua.atLeastOneCellSelected(), ua.atLeastOnePageSelected(), ua.atLeastOneParagSelected(),
                                 ua.atLeastOnePartSelected(), ua.atLeastOneSpanSelected()};
    };
    const Row rows[] = {{"book selection", false, false, false, false, false},
                        {"page selection", false, true, false, false, false},
                        {"caret", true, true, true, true, false},
                        {"range", true, true, true, true, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tip);
        const std::string tip = r.tip;
        if (tip == "page selection") w.pageSelection(*w.p1);
        if (tip == "caret") w.select(5, 5);
        if (tip == "range") w.select(2, 6);
        EXPECT_EQ(answers(), (std::vector<bool>{r.cell, r.page, r.parag, r.part, r.span}));
    }
}

// A caret: its paragraph at level 3, its frame at 2, no run at 4.
TEST(StyleCommands, AtACaretTheParagraphLevelRestylesItsParagraphTokenAndReflowsOnce) {
    World w;
    // In "four", in the second paragraph.
    TextSelection& s = w.select(16, 16);
    ParagToken* parag = s.firstToken()->paragHolder();
    ASSERT_TRUE(parag && parag->isParag() && !parag->isFirst());
    const Ref<const TextStyle> before = parag->textStyle();
    w.d.ua.fontSizeAction(18.0, 3);
    EXPECT_EQ(w.steps(), "TextStyleOperation33, ShiftOperation");
    EXPECT_EQ(&dynamic_cast<TextStyleOperation33&>(*w.inner().children()[0]).element(),
              static_cast<DocElement*>(parag));
    EXPECT_EQ(parag->textStyle()->fontSize(), 18.0);
    EXPECT_TRUE(zarto::test::layoutIsFresh(*w.c1, &s));
    // No run at a caret.
    w.d.ua.fontSizeAction(30.0, 4);
    EXPECT_TRUE(w.d.ua.fontSizeSet(4).empty());
    EXPECT_EQ(w.opMan().count(), 1);
    // The frame at level 2 is the caret's frame.
    const StyleValuesSet frame = w.d.ua.fontSizeSet(2);
    EXPECT_EQ(frame.size(), 1u);
    w.d.ua.undoAction();
    EXPECT_EQ(parag->textStyle().get(), before.get());
    EXPECT_TRUE(zarto::test::layoutIsFresh(*w.c1, &s));
}

TEST(StyleCommands, ARangeOverThreeParagraphsRestylesEachOfThemInOneStep) {
    World w;
    std::vector<VisibleToken*> tokens = tokensOf(*w.c1);
    TextSelection& s = w.select(1, 33);
    std::vector<ParagToken*> parags;
    ParagToken* first = tokens.front()->paragHolder();
    for (ParagToken* p = first; p; p = p->nextParagHolder()) parags.push_back(p);
    ASSERT_EQ(parags.size(), 3u);
    std::vector<Ref<const TextStyle>> before;
    for (ParagToken* p : parags) before.emplace_back(p->textStyle());
    w.d.ua.lineSpaceAction(1.5, 3);
    EXPECT_EQ(w.steps(), "TextStyleOperation33, TextStyleOperation33, TextStyleOperation33, ShiftOperation");
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(&dynamic_cast<TextStyleOperation33&>(*w.inner().children()[i]).element(),
                  static_cast<DocElement*>(parags[i]));
        EXPECT_EQ(parags[i]->paragStyle()->lineSpace(), 1.5);
    }
    EXPECT_TRUE(zarto::test::layoutIsFresh(*w.c1, &s));
    w.d.ua.undoAction();
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(parags[i]->textStyle().get(), before[i].get());
    EXPECT_TRUE(zarto::test::layoutIsFresh(*w.c1, &s));
}

// A run over a paragraph break: its characters restyled, the paragraph token
// kept; undo puts the very tokens back, also when the run had the size.
TEST(StyleCommands, ARunOverABreakRestylesItsCharactersAndUndoRestoresTheVeryTokens) {
    World w;
    // From "three" to "five": "one two three|four five".
    TextSelection& s = w.select(8, 22);
    const std::vector<VisibleToken*> original = tokensOf(*w.c1);
    VisibleToken* breakToken = nullptr;
    for (VisibleToken* t : original)
        if (t->isParag()) breakToken = breakToken ? breakToken : t;
    ASSERT_TRUE(breakToken);
    const Ref<const TextStyle> breakStyle = breakToken->textStyle();
    w.d.ua.fontSizeAction(20.0, 4);
    EXPECT_EQ(w.steps(), "RepaintOperation, SpanStyleOperation, JoinTokenOperation, ShiftOperation, RepaintOperation");
    EXPECT_EQ(breakToken->textStyle().get(), breakStyle.get());
    int sized = 0;
    for (VisibleToken* t : tokensOf(*w.c1)) {
        if (t->isParag()) {
            EXPECT_NE(t->textStyle()->fontSize(), 20.0);
            continue;
        }
        if (t->fontSizeInherited() == 20.0) sized += t->length();
    }
    EXPECT_EQ(sized, 22 - 8 - 1);  // the break counts one
    EXPECT_TRUE(zarto::test::layoutIsFresh(*w.c1, &s));
    // The run's characters, and the break, which sets no size of its own.
    const StyleValuesSet run = w.d.ua.fontSizeSet(4);
    EXPECT_EQ(run.size(), 2u);
    EXPECT_TRUE(holdsNumber(run, 20.0));
    for (const auto& v : run.values()) EXPECT_TRUE(v->isUndefined() || v->equals(Double(20.0)));
    // Late undo and redo: the command's own values are long gone.
    w.d.ua.undoAction();
    EXPECT_EQ(tokensOf(*w.c1), original);
    EXPECT_TRUE(zarto::test::layoutIsFresh(*w.c1, &s));
    w.d.ua.redoAction();
    const std::vector<VisibleToken*> styled = tokensOf(*w.c1);
    EXPECT_TRUE(zarto::test::layoutIsFresh(*w.c1, &s));
    // The same size again: still one step, the run taken out and put back.
    w.d.ua.fontSizeAction(20.0, 4);
    EXPECT_EQ(w.opMan().count(), 2);
    w.d.ua.undoAction();
    EXPECT_EQ(tokensOf(*w.c1), styled);
    w.d.ua.undoAction();
    EXPECT_EQ(tokensOf(*w.c1), original);
}

// A run from the end of one token to the start of another covers only the
// token between them.
TEST(StyleCommands, ARunFromTheEndOfOneTokenToTheStartOfAnotherGivesTheOneBetween) {
    World w;
    std::vector<VisibleToken*> t = tokensOf(*w.c1);
    // "one", " ", "two": from the end of "one" to the start of "two".
    ASSERT_GE(t.size(), 3u);
    t[1]->textStyle(t[1]->textStyle()->deriveFontSize(31.0));
    t[0]->textStyle(t[0]->textStyle()->deriveFontSize(7.0));
    t[2]->textStyle(t[2]->textStyle()->deriveFontSize(9.0));
    auto s = makeRef<TextSelection>();
    s->ownTool(&w.tool());
    s->refA() = TokenRef(t[0], t[0]->length());
    s->refB() = TokenRef(t[2], 0);
    w.tool().replaceWith(*s);
    const StyleValuesSet values = w.d.ua.fontSizeSet(4);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_TRUE(holdsNumber(values, 31.0));
}

// The paragraph agent works on the selection it was made for, whichever tip
// hands it a change.
TEST(StyleCommands, AParagraphAgentKeepsItsOwnSelection) {
    World w;
    TextSelection& s = w.select(16, 16);
    std::unique_ptr<zarto::sys::actions::AbsActionAgent> agent = s.styleAgent(3);
    ASSERT_TRUE(agent);
    ParagToken* parag = s.firstToken()->paragHolder();
    w.tool().replaceWith(*w.tool().defaultTip());
    const zarto::doc::exec::FontSizeStyleExec size;
    agent->execTextStyleOperations(zarto::sys::actions::bindChange(size, 16.0), *w.tool().defaultTip(), true, false);
    EXPECT_EQ(parag->textStyle()->fontSize(), 16.0);
    EXPECT_EQ(w.opMan().count(), 1);
    auto& recorded = dynamic_cast<zarto::op::core::AbsTipOperation&>(*w.opMan().top());
    EXPECT_EQ(&recorded.tip(), static_cast<zarto::sys::actions::Tooltip*>(&s));
}

// A book default reaches every frame that sets no value of its own, on every
// page of the chain, as a fresh layout would break it.
TEST(StyleCommands, ABookSizeChangeAndItsUndoBreakInheritingFramesAsAFreshLayout) {
    World w;
    const std::string start = TextFixture::chainLines(*w.c1);
    for (double size : {30.0, 6.0}) {
        w.d.ua.fontSizeAction(size, 1);
        EXPECT_NE(TextFixture::chainLines(*w.c1), start) << size;
        EXPECT_TRUE(zarto::test::layoutIsFresh(*w.c1)) << size;
        EXPECT_TRUE(zarto::test::layoutIsFresh(*w.d1)) << size;
        w.d.ua.undoAction();
        EXPECT_EQ(TextFixture::chainLines(*w.c1), start) << size;
        EXPECT_TRUE(zarto::test::layoutIsFresh(*w.c1)) << size;
    }
}

// A colour changes no layout, so no step of the composite repaints: the
// composite repaints the book's pages, or the selection's cells, by itself.
TEST(StyleCommands, AColourOfTheBookOrOfParagraphsRepaintsWhatItChanged) {
    for (const bool paragraphs : {false, true}) {
        SCOPED_TRACE(paragraphs ? "paragraphs" : "book");
        World w;
        if (paragraphs) w.select(16, 16);
        zarto::test::RecordingBookPanel* panel = w.d.root.activeFake()->panelOf(*w.book);
        ASSERT_TRUE(panel);
        const size_t before = panel->repaints.size();
        w.d.ua.fontColorAction(kRed, paragraphs ? 3 : 1);
        EXPECT_EQ(w.steps(), paragraphs ? "TextStyleOperation33, ShiftOperation" : "TextStyleOperation33");
        const size_t afterExec = panel->repaints.size();
        EXPECT_GT(afterExec, before);
        w.d.ua.undoAction();
        EXPECT_GT(panel->repaints.size(), afterExec);
    }
}

// A paragraph restyled after its run was restyled keeps that style through
// undoing and redoing both: the run's redo puts back the very tokens the
// paragraph step changed.
TEST(StyleCommands, RedoingARunAndThenItsParagraphsKeepsBothChanges) {
    World w;
    TextSelection& s = w.select(8, 22);
    w.d.ua.fontSizeAction(20.0, 4);
    w.d.ua.fontColorAction(kRed, 3);
    auto breakColour = [&w]() -> std::optional<ZrtColor> {
        for (VisibleToken* t : tokensOf(*w.c1))
            if (t->isParag()) return t->textStyle()->fontColor();
        return std::nullopt;
    };
    ASSERT_EQ(breakColour(), kRed);
    w.d.ua.undoAction();
    w.d.ua.undoAction();
    EXPECT_NE(breakColour(), kRed);
    w.d.ua.redoAction();
    w.d.ua.redoAction();
    EXPECT_EQ(breakColour(), kRed);
    EXPECT_TRUE(zarto::test::layoutIsFresh(*w.c1, &s));
}

namespace {

bool holdsAll(const std::vector<RectDouble>& repaints, const std::vector<RectDouble>& areas) {
    auto same = [](const RectDouble& a, const RectDouble& b) {
        return a.x == b.x && a.y == b.y && a.x2 == b.x2 && a.y2 == b.y2;
    };
    for (const RectDouble& a : areas)
        if (std::none_of(repaints.begin(), repaints.end(), [&](const RectDouble& r) { return same(r, a); }))
            return false;
    return !areas.empty();
}

const std::string kPerPart = "RepaintOperation, GraphStyleOperation, ShiftOperation, RepaintOperation";

}  // namespace

// A marquee: its parts at level 2, their pages at 5, no agent for the text
// levels or an unknown code.
TEST(StyleCommands, OnAMarqueeTheMembersAndTheirPagesChangeAndTheTextLevelsHaveNoAgent) {
    World w;
    w.marquee({w.rect, w.c1});
    for (int32_t level : {3, 4, 0, 6}) {
        w.d.ua.fontSizeAction(18.0, level);
        w.d.ua.lineThicknessAction(2.0, level);
        w.d.ua.fillColorPageAction(kPaper, level);
        EXPECT_TRUE(w.d.ua.fontSizeSet(level).empty()) << level;
        EXPECT_TRUE(w.d.ua.lineThicknessSet(level).empty()) << level;
    }
    EXPECT_EQ(w.opMan().count(), 0);
    EXPECT_FALSE(w.opMan().isModified());

    // A colour at the part level: one step on C1, R holding no text; both
    // repainted by the command and by its undo.
    zarto::test::RecordingBookPanel* panel = w.d.root.activeFake()->panelOf(*w.book);
    const std::vector<RectDouble> rArea = w.ownRepaint(*w.rect);
    const std::vector<RectDouble> cArea = w.ownRepaint(*w.c1);
    const Ref<const CellStyle> c1Before = w.c1->textStyle();
    panel->repaints.clear();
    w.d.ua.fontColorAction(kRed, 2);
    EXPECT_EQ(w.steps(), "TextStyleOperation33");
    EXPECT_EQ(&dynamic_cast<TextStyleOperation33&>(*w.inner().children()[0]).element(), static_cast<DocElement*>(w.c1));
    EXPECT_EQ(w.c1->fontColorInherited(), kRed);
    EXPECT_TRUE(holdsAll(panel->repaints, rArea));
    EXPECT_TRUE(holdsAll(panel->repaints, cArea));
    panel->repaints.clear();
    w.d.ua.undoAction();
    EXPECT_EQ(w.c1->textStyle().get(), c1Before.get());
    EXPECT_TRUE(holdsAll(panel->repaints, rArea));
    EXPECT_TRUE(holdsAll(panel->repaints, cArea));

    // A line thickness: each member in its own four steps, D1 untouched.
    const double d1Thickness = w.d1->lineThicknessPartInherited();
    w.d.ua.lineThicknessAction(2.0, 2);
    EXPECT_EQ(w.steps(), kPerPart + ", " + kPerPart);
    EXPECT_EQ(w.rect->lineThicknessPartInherited(), 2.0);
    EXPECT_EQ(w.c1->lineThicknessPartInherited(), 2.0);
    EXPECT_EQ(w.d1->lineThicknessPartInherited(), d1Thickness);
    EXPECT_TRUE(zarto::test::layoutIsFresh(*w.c1));
    const StyleValuesSet thickness = w.d.ua.lineThicknessSet(2);
    ASSERT_EQ(thickness.size(), 1u);
    EXPECT_TRUE(holdsNumber(thickness, 2.0));
    w.d.ua.opacityPartAction(0.5, 2);
    w.rect->graphStyle(
        zarto::doc::exec::DeriveOpacityPartExec().exec(static_cast<const GraphStyle&>(*w.rect->graphStyle()), 0.25));
    const StyleValuesSet opacities = w.d.ua.opacityPartSet(2);
    EXPECT_TRUE(opacities.isMixed());
    EXPECT_TRUE(holdsNumber(opacities, 0.25));
    EXPECT_TRUE(holdsNumber(opacities, 0.5));
}

// Members on two pages: the page level sets each page's own style, the
// book's default page style stays.
TEST(StyleCommands, OnAMarqueeOverTwoPagesThePageLevelSetsBothPages) {
    World w;
    w.marquee({w.rect, w.c2});
    const Ref<const GraphStyle> bookPage = w.book->graphPageStyle();
    const Ref<const GraphStyle> p1Before = w.p1->graphPageStyle();
    const Ref<const GraphStyle> p2Before = w.p2->graphPageStyle();
    w.d.ua.fillColorPageAction(kPaper, 5);
    EXPECT_EQ(w.steps(), "GraphPageStyleOperation, RepaintOperation, GraphPageStyleOperation, RepaintOperation");
    EXPECT_EQ(w.p1->graphPageStyle()->fillColor(), kPaper);
    EXPECT_EQ(w.p2->graphPageStyle()->fillColor(), kPaper);
    EXPECT_EQ(w.book->graphPageStyle().get(), bookPage.get());
    EXPECT_EQ(w.d.ua.fillColorPageSet(5).size(), 1u);
    w.d.ua.undoAction();
    EXPECT_EQ(w.p1->graphPageStyle().get(), p1Before.get());
    EXPECT_EQ(w.p2->graphPageStyle().get(), p2Before.get());
}

// A focused handle acts on its own part and page; the handle of the frame
// around several parts acts on the members and never on the frame's group,
// which is never saved, and has no page.
TEST(StyleCommands, AHandleActsOnItsPartAndTheFramesHandleOnTheMembers) {
    World w;
    zarto::tool::sel::Marquee& m = w.marquee({w.rect, w.c1});
    // The handles' owners: the tool lets go of the marquee once a handle is current.
    const Ref<zarto::tool::sel::Marquee> keep(&m);
    zarto::tool::sel::PointSelection& own = m.selList()[1]->topLeft();
    w.tool().replaceWith(own);
    for (int32_t level : {3, 4, 7}) {
        w.d.ua.fontSizeAction(18.0, level);
        EXPECT_TRUE(w.d.ua.fontSizeSet(level).empty()) << level;
    }
    EXPECT_EQ(w.opMan().count(), 0);
    w.d.ua.lineThicknessAction(3.5, 2);
    EXPECT_EQ(w.steps(), kPerPart);
    EXPECT_EQ(w.c1->lineThicknessPartInherited(), 3.5);
    EXPECT_NE(w.rect->lineThicknessPartInherited(), 3.5);
    w.d.ua.fillColorPageAction(kPaper, 5);
    EXPECT_EQ(w.steps(), "GraphPageStyleOperation, RepaintOperation");
    EXPECT_EQ(w.p1->graphPageStyle()->fillColor(), kPaper);
    w.d.ua.fontSizeAction(24.0, 1);
    EXPECT_EQ(w.book->textStyle()->fontSize(), 24.0);
    EXPECT_EQ(w.opMan().count(), 3);

    zarto::tool::sel::TransientGroup& group = m.frameSel().group();
    const Ref<const Style> groupStyle = group.graphStyle();
    w.tool().replaceWith(m.frameSel().bottomRight());
    w.d.ua.opacityPartAction(0.5, 2);
    EXPECT_EQ(w.steps(),
              "RepaintOperation, GraphStyleOperation, RepaintOperation, "
              "RepaintOperation, GraphStyleOperation, RepaintOperation");
    EXPECT_EQ(w.rect->opacityPartInherited(), 0.5);
    EXPECT_EQ(w.c1->opacityPartInherited(), 0.5);
    w.d.ua.fontColorAction(kRed, 2);
    EXPECT_EQ(w.steps(), "TextStyleOperation33");
    EXPECT_EQ(w.c1->fontColorInherited(), kRed);
    EXPECT_EQ(group.graphStyle().get(), groupStyle.get());
    // No page: the page level records nothing.
    w.d.ua.fillColorPageAction(kRed, 5);
    EXPECT_TRUE(w.d.ua.fillColorPageSet(5).empty());
    EXPECT_EQ(w.opMan().count(), 5);
    w.d.ua.undoAllAction();
    EXPECT_NE(w.c1->opacityPartInherited(), 0.5);
    EXPECT_NE(w.p1->graphPageStyle()->fillColor(), std::optional<ZrtColor>(kPaper));
}

TEST(StyleCommands, WhatTheMarqueeAndItsHandlesSayIsSelected) {
    World w;
    struct Row {
        const char* tip;
        std::function<void(World&)> focus;
        bool cell, page, parag, part, span;
    };
    auto answers = [&w]() {
        const UserActions& ua = w.d.ua;
        return std::vector<bool>{ua.atLeastOneCellSelected(), ua.atLeastOnePageSelected(), ua.atLeastOneParagSelected(),
                                 ua.atLeastOnePartSelected(), ua.atLeastOneSpanSelected()};
    };
    std::vector<Ref<zarto::tool::sel::Marquee>> kept;
    auto handleOf = [&kept](World& w, std::initializer_list<Part*> parts,
                            std::function<zarto::tool::sel::PointSelection&(zarto::tool::sel::Marquee&)> which) {
        kept.emplace_back(&w.marquee(parts));
        w.tool().replaceWith(which(*kept.back()));
    };
    const Row rows[] = {
        {"marquee of R", [](World& w) { w.marquee({w.rect}); }, false, true, false, true, false},
        {"marquee of R and C1",
         [](World& w) {
             w.marquee({w.rect, w.c1});
         },
         true, true, false, true, false},
        {"empty marquee", [](World& w) { w.marquee({}); }, false, false, false, false, false},
        {"handle of R",
         [&](World& w) {
             handleOf(
                 w, {w.rect, w.c1}, [](auto& m) -> auto& { return m.selList()[0]->midCenter(); });
         },
         false, true, false, true, false},
        {"handle of C1",
         [&](World& w) {
             handleOf(
                 w, {w.rect, w.c1}, [](auto& m) -> auto& { return m.selList()[1]->bottomLeft(); });
         },
         true, true, false, true, false},
        {"handle of the frame around R and C1",
         [&](World& w) {
             handleOf(
                 w, {w.rect, w.c1}, [](auto& m) -> auto& { return m.frameSel().topRight(); });
         },
         false, false, false, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tip);
        r.focus(w);
        EXPECT_EQ(answers(), (std::vector<bool>{r.cell, r.page, r.parag, r.part, r.span}));
    }
}

namespace {
// A set as its members' texts, sorted: equal answers, equal lists.
std::vector<std::string> membersOf(const StyleValuesSet& set) {
    std::vector<std::string> texts;
    for (const auto& v : set.values()) texts.push_back(std::string(v->shortName()) + ":" + v->string());
    std::sort(texts.begin(), texts.end());
    return texts;
}

std::vector<std::vector<std::string>> textAnswers(const UserActions& ua, int32_t level) {
    return {membersOf(ua.textAlignHorzSet(level)), membersOf(ua.textAlignVertSet(level)),
            membersOf(ua.charSpaceSet(level)),     membersOf(ua.fontColorSet(level)),
            membersOf(ua.fontNameSet(level)),      membersOf(ua.fontSizeSet(level)),
            membersOf(ua.lineSpaceSet(level)),     membersOf(ua.wordSpaceSet(level))};
}

std::vector<std::vector<std::string>> graphAnswers(const UserActions& ua, int32_t level) {
    return {membersOf(ua.lineColorSet(level)),     membersOf(ua.lineThicknessSet(level)),
            membersOf(ua.fillColorPartSet(level)), membersOf(ua.opacityPartSet(level)),
            membersOf(ua.fillColorPageSet(level)), membersOf(ua.opacityPageSet(level))};
}

// At each level from `from` to `to`, the answers inside a refresh are those
// of asking alone, and asked again in the same refresh they still are.
void expectRefreshAnswersAsAlone(const UserActions& ua, int32_t from, int32_t to,
                                 std::vector<std::vector<std::string>> (*answers)(const UserActions&, int32_t)) {
    for (int32_t level = from; level <= to; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const auto alone = answers(ua, level);
        const zarto::sys::actions::StyleAnswers refresh;
        EXPECT_EQ(answers(ua, level), alone);
        EXPECT_EQ(answers(ua, level), alone);
    }
}
}  // namespace

// A refresh asks each graphic property of a level once, through one agent:
// over the book, a page, a marquee of parts with a mixed opacity and a text
// range, at every level, the answers are those of asking alone, also when
// asked again.
TEST(StyleCommands, ARefreshAnswersEachGraphicPropertyAsAskingItAlone) {
    const std::function<void(World&)> selections[] = {
        [](World&) {},
        [](World& w) { w.pageSelection(*w.p1); },
        [](World& w) {
            w.marquee({w.rect, w.c1});
            w.d.ua.opacityPartAction(0.5, 2);
            w.rect->graphStyle(zarto::doc::exec::DeriveOpacityPartExec().exec(
                static_cast<const GraphStyle&>(*w.rect->graphStyle()), 0.25));
        },
        [](World& w) { w.select(2, 9); },
    };
    for (std::size_t i = 0; i < std::size(selections); ++i) {
        World w;
        selections[i](w);
        SCOPED_TRACE("selection " + std::to_string(i));
        expectRefreshAnswersAsAlone(w.d.ua, 0, 6, graphAnswers);
    }
}

// Every step the undo stack runs while a refresh is open is seen by the
// refresh's next question: a change, its undo and its redo, on the text
// and graphic properties alike.
TEST(StyleCommands, EveryStepDuringARefreshIsSeenByItsNextQuestion) {
    struct Row {
        const char* name;
        std::function<void(World&)> select;
        std::function<StyleValuesSet(const UserActions&)> ask;
        std::function<void(UserActions&)> change;  // to 5
    };
    const Row rows[] = {
        {"the parts' line thickness",
         [](World& w) {
             w.marquee({w.rect, w.c1});
         },
         [](const UserActions& ua) { return ua.lineThicknessSet(2); },
         [](UserActions& ua) { ua.lineThicknessAction(5.0, 2); }},
        {"the range's font size", [](World& w) { w.select(0, 7); },
         [](const UserActions& ua) { return ua.fontSizeSet(4); }, [](UserActions& ua) { ua.fontSizeAction(5.0, 4); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        World w;
        r.select(w);
        const zarto::sys::actions::StyleAnswers refresh;
        EXPECT_FALSE(holdsNumber(r.ask(w.d.ua), 5.0));
        r.change(w.d.ua);
        EXPECT_TRUE(holdsNumber(r.ask(w.d.ua), 5.0));
        w.d.ua.undoAction();
        EXPECT_FALSE(holdsNumber(r.ask(w.d.ua), 5.0));
        w.d.ua.redoAction();
        EXPECT_TRUE(holdsNumber(r.ask(w.d.ua), 5.0));
    }
}

// A refresh gathers the text properties of a level in one walk and answers
// from it: over random runs of mixed characters, at every level, the answers
// are those of asking each property alone.
TEST(StyleCommands, ARefreshAnswersEachTextPropertyAsAskingItAlone) {
    World w;
    std::mt19937 random(59);
    const std::vector<VisibleToken*> tokens = tokensOf(*w.c1);
    for (VisibleToken* t : tokens) {
        Ref<const TextStyle> style = t->textStyle();
        if (random() % 2) style = style->deriveFontSize(random() % 2 ? 9.0 : 14.0);
        if (random() % 3 == 0) style = style->deriveFontName("Arimo Regular");
        if (random() % 3 == 0) style = style->deriveFontColor(kRed);
        if (random() % 4 == 0) style = style->deriveWordSpace(2.0);
        if (random() % 4 == 0) style = style->deriveCharSpace(1.0);
        t->textStyle(style);
    }
    w.select(14, 30);
    w.d.ua.alignTextHorzAction(83, 3);
    w.d.ua.lineSpaceAction(18.0, 3);
    int32_t length = 0;
    for (VisibleToken* t : tokens) length += t->length();
    for (int round = 0; round < 40; ++round) {
        const auto a = static_cast<int32_t>(random() % static_cast<uint32_t>(length));
        const auto b = static_cast<int32_t>(random() % static_cast<uint32_t>(length));
        w.select(a, b);
        SCOPED_TRACE(std::to_string(a) + ".." + std::to_string(b));
        expectRefreshAnswersAsAlone(w.d.ua, 1, 5, textAnswers);
    }
}

// A refresh's walk skips a token whose style and kind it has gathered
// already. Where runs break, share styles across kinds or hold a field, the
// answers over the whole text stay those of asking each property alone.
TEST(StyleCommands, ARefreshSkipsOnlyTokensWhoseValuesItHasGathered) {
    struct Row {
        const char* name;
        std::function<void(World&, const std::vector<VisibleToken*>&)> restyle;
        std::size_t mixedAnswer;  // the level-4 answer the row makes mixed
    };
    constexpr std::size_t kAlignHorz = 0, kFontSize = 5;
    auto resize = [](VisibleToken& t, double size) { t.textStyle(t.textStyle()->deriveFontSize(size)); };
    const Row rows[] = {
        // Met first, the word must not stand for the paragraph token, whose
        // alignment only it gives.
        {"a word in the style of the paragraph token after it",
         [](World& w, const std::vector<VisibleToken*>& t) {
             w.select(14, 16);
             w.d.ua.alignTextHorzAction(83, 3);
             t[4]->textStyle(t[5]->textStyle());
         },
         kAlignHorz},
        // The same from the end of a line the range holds whole (it gives the
        // tokens it keeps) to the paragraph token that starts the next one.
        {"a word in the style of the paragraph token after it, at the end of a whole line",
         [](World& w, const std::vector<VisibleToken*>& t) {
             w.select(16, 18);
             w.d.ua.alignTextHorzAction(83, 3);
             t[12]->textStyle(t[13]->textStyle());
         },
         kAlignHorz},
        {"another size at the last token",
         [&](World&, const std::vector<VisibleToken*>& t) { resize(*t.back(), 30.0); }, kFontSize},
        {"a paragraph token of another size between words alike",
         [&](World&, const std::vector<VisibleToken*>& t) { resize(*t[5], 20.0); }, kFontSize},
        {"sizes alternating word by word",
         [&](World&, const std::vector<VisibleToken*>& t) {
             for (std::size_t i = 0; i < t.size(); ++i)
                 if (!t[i]->isParag()) resize(*t[i], i % 4 < 2 ? 9.0 : 14.0);
         },
         kFontSize},
        {"a field of its own size among the words",
         [](World& w, const std::vector<VisibleToken*>&) {
             auto field = makeRef<ExpToken>("1+1", FragmentStyle::nullStyle()->deriveFontSize(40.0));
             auto packet = makeRef<TokenPacket>();
             packet->add(field);
             w.select(9, 9).pasteText(packet);
         },
         kFontSize},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        World w;
        const std::vector<VisibleToken*> before = tokensOf(*w.c1);
        ASSERT_EQ(before.size(), 17u);
        ASSERT_TRUE(before[5]->isParag() && before[13]->isParag());
        ASSERT_NE(before[5]->line(), before[13]->line());
        r.restyle(w, before);
        w.selectAll();
        const auto alone4 = textAnswers(w.d.ua, 4);
        EXPECT_GE(alone4[r.mixedAnswer].size(), 2u);
        for (int32_t level = 1; level <= 5; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            const auto alone = textAnswers(w.d.ua, level);
            const zarto::sys::actions::StyleAnswers refresh;
            EXPECT_EQ(textAnswers(w.d.ua, level), alone);
        }
    }
}

namespace {
struct EditRow {
    const char* name;
    std::function<void(World&)> before, edit;
    bool changes;  // whether the span's answers change
};

// Each row warms the kept answers on the range, makes its edit inside it
// and asks again with the same ends: the answers are those of asking alone,
// and where the edit changes them, they differ from before.
void expectEachEditSeenByTheNextRefresh(std::span<const EditRow> rows,
                                        const std::function<TextSelection&(World&)>& range) {
    using zarto::doc::core::Tile;
    for (const EditRow& r : rows) {
        SCOPED_TRACE(r.name);
        World w;
        r.before(w);
        TextSelection& all = range(w);
        const VisibleToken* first = all.firstRef().token();
        const VisibleToken* last = all.lastRef().token();
        std::vector<std::vector<std::string>> kept;
        {
            const zarto::sys::actions::StyleAnswers refresh;
            kept = textAnswers(w.d.ua, 4);
        }
        const uint64_t edits = Tile::editCount();
        r.edit(w);
        EXPECT_NE(Tile::editCount(), edits);
        TextSelection& again = range(w);
        // The same ends: only the counts tell the kept answers from new ones.
        ASSERT_EQ(again.firstRef().token(), first);
        ASSERT_EQ(again.lastRef().token(), last);
        const auto alone = textAnswers(w.d.ua, 4);
        const zarto::sys::actions::StyleAnswers refresh;
        EXPECT_EQ(textAnswers(w.d.ua, 4), alone);
        EXPECT_EQ(alone != kept, r.changes);
    }
}

ExpToken& pasteField(World& w, int32_t at) {
    auto token = makeRef<ExpToken>("1+1", FragmentStyle::nullStyle()->deriveFontSize(40.0));
    auto packet = makeRef<TokenPacket>();
    packet->add(token);
    w.select(at, at).pasteText(packet);
    return *token;
}

// A size for the characters [from, to), that size undone and redone, the
// characters [from, deleteTo) deleted and brought back by undo.
std::vector<EditRow> sizeRows(int32_t from, int32_t to, int32_t deleteTo) {
    auto size26 = [from, to](World& w) {
        w.select(from, to);
        w.d.ua.fontSizeAction(26.0, 4);
    };
    auto erase = [from, deleteTo](World& w) {
        w.select(from, deleteTo);
        w.d.ua.deleteKey();
    };
    auto undo = [](World& w) { w.d.ua.undoAction(); };
    return {
        {"a size for a word", [](World&) {}, size26, true},
        {"that size undone", size26, undo, true},
        {"that size redone",
         [=](World& w) {
             size26(w);
             undo(w);
         },
         [](World& w) { w.d.ua.redoAction(); }, true},
        {"the word of its own size deleted", size26, erase, true},
        {"that word brought back",
         [=](World& w) {
             size26(w);
             erase(w);
         },
         undo, true},
    };
}
}  // namespace

// The span's answers are kept from one refresh to the next while no text
// changes. Each kind of edit inside a range whose ends stay put is seen by
// the next refresh.
TEST(StyleCommands, EveryKindOfEditIsSeenByTheNextRefresh) {
    using zarto::sys::actions::Tooltip;
    auto alignSecond = [](World& w) {
        w.select(16, 18);
        w.d.ua.alignTextHorzAction(83, 3);
    };
    std::vector<EditRow> rows = sizeRows(4, 7, 7);
    rows.insert(rows.end(), {
                                {"a field pasted", [](World&) {}, [](World& w) { pasteField(w, 9); }, true},
                                {"a paragraph aligned", [](World&) {}, alignSecond, true},
                                {"the unaligned paragraph joined to the aligned one", alignSecond,
                                 [](World& w) { w.select(34, 34).backspace(Tooltip::KeyEvent{}); }, true},
                                {"a paragraph broken", [](World&) {},
                                 [](World& w) { w.select(20, 20).enter(Tooltip::KeyEvent{}); }, false},
                            });
    expectEachEditSeenByTheNextRefresh(rows, [](World& w) -> TextSelection& { return w.selectAll(); });
}

// A line the range holds whole answers from the tokens it keeps that bring
// a style in. An edit inside such a line, by any road, is seen by the next
// refresh. The range runs from inside the first line to inside the last, so
// the edits fall in the middle line: "four five six seven".
TEST(StyleCommands, AnEditInsideALineTheRangeHoldsWholeIsSeenByTheNextRefresh) {
    using zarto::sys::actions::Tooltip;
    auto range = [](World& w) -> TextSelection& { return w.select(w.refIn(u"one", 1), w.refIn(u"nine", 2)); };
    {
        World w;
        const AbsLine* top = w.refIn(u"one", 0).token()->line();
        const AbsLine* middle = w.refIn(u"four", 0).token()->line();
        const AbsLine* bottom = w.refIn(u"nine", 0).token()->line();
        ASSERT_TRUE(middle && middle->isVisibleLine());
        ASSERT_NE(top, middle);
        ASSERT_NE(middle, bottom);
        ASSERT_EQ(w.refIn(u"seven", 0).token()->line(), middle);
    }
    auto alignMiddle = [](World& w) {
        w.select(16, 18);
        w.d.ua.alignTextHorzAction(83, 3);
    };
    std::vector<EditRow> rows = sizeRows(19, 23, 24);
    rows.insert(rows.end(),
                {
                    {"a field of its own size pasted", [](World&) {}, [](World& w) { pasteField(w, 24); }, true},
                    // Set straight on a token the line does not keep: its style comes in
                    // only if the line counts the change.
                    {"a word's own style set", [](World&) {},
                     [](World& w) {
                         VisibleToken* six = w.refIn(u"six", 0).token();
                         six->textStyle(six->textStyle()->deriveFontSize(50.0));
                     },
                     true},
                    {"a field in the words' style given a size of its own",
                     [](World& w) {
                         ExpToken& field = pasteField(w, 24);
                         field.textStyle(w.refIn(u"five", 0).token()->textStyle());
                     },
                     [](World& w) {
                         auto* field = static_cast<ExpToken*>(w.refAt(24).token());
                         ASSERT_TRUE(field->isExp());
                         field->textStyle(field->textStyle()->deriveFontSize(50.0));
                     },
                     true},
                    {"the line's paragraph aligned", [](World&) {}, alignMiddle, true},
                    {"the line broken (Enter)", [](World&) {},
                     [](World& w) { w.select(24, 24).enter(Tooltip::KeyEvent{}); }, false},
                    {"the aligned line joined to the line before (Backspace)", alignMiddle,
                     [](World& w) { w.select(14, 14).backspace(Tooltip::KeyEvent{}); }, true},
                });
    expectEachEditSeenByTheNextRefresh(rows, range);
}

// A change during a refresh drops what the refresh kept, in the outer one
// too: the next question sees the new value.
TEST(StyleCommands, AChangeDuringARefreshIsSeenByItsNextQuestion) {
    World w;
    w.select(0, 7);
    const zarto::sys::actions::StyleAnswers outer;
    EXPECT_FALSE(holdsNumber(w.d.ua.fontSizeSet(4), 26.0));
    {
        const zarto::sys::actions::StyleAnswers inner;
        w.d.ua.fontSizeAction(26.0, 4);
    }
    const StyleValuesSet after = w.d.ua.fontSizeSet(4);
    EXPECT_EQ(after.size(), 1u);
    EXPECT_TRUE(holdsNumber(after, 26.0));
}

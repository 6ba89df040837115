// Pressing, dragging and multiple clicks in text through the facade, as the
// canvas sends them: the book selection's press chain makes the text
// selection, the editing rights decide what stays, and the caret blinks
// through posted repaints run by hand. Edits at the caret lay out and
// repaint what they move, also in the lines before the caret's.
#include "zarto/tool/sel/TextHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/LayoutChecker.h"
#include "support/PanelFakes.h"
#include "support/StoryFixture.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/Security.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/tool/sel/TextSelection.h"
#include "zarto/tool/tip/ParagTip.h"
#include "zarto/tool/tip/SpanTip.h"

using namespace zarto::doc::core;
using zarto::doc::events::CoreMouseEvent;
using zarto::tool::sel::TextSelection;

namespace {

// A book whose first page holds `texts.size()` cells stacked 30 apart,
// 190 x 25 each, chained in order, with one text each.
struct Frames {
    explicit Frames(const std::vector<std::u16string>& texts) {
        d.format.cellsPerPage = static_cast<int>(texts.size());
        d.open("/docs/text.zrt", {2});
        d.root.window.booksOpen = true;
        CorePage& page = *d.format.madePages.front();
        for (const Ref<Node>& n : page.children().snapshot())
            if (auto* c = dynamic_cast<Cell*>(n.get())) cells.push_back(c);
        zarto::test::layStory(cells, texts);
        d.opMan().markSaved();
    }
    // The first token showing the text, in text order.
    VisibleToken& word(const std::u16string& text) const {
        for (VisibleToken* t = cells.front()->textCanvas()->firstToken()->nextVisToken(); t; t = t->nextVisToken())
            if (t->string() == text) return *t;
        std::string seen;
        for (VisibleToken* t = cells.front()->textCanvas()->firstToken()->nextVisToken(); t; t = t->nextVisToken())
            for (char16_t c : t->string()) seen += static_cast<char>(c);
        throw std::runtime_error("no such word in \"" + seen + "\"");
    }
    // A display point in the token: `along` 0 its left edge, 1 its right.
    static std::pair<double, double> at(const VisibleToken& t, double along = 0.5) {
        const RectDouble r = t.rectMidderDisp();
        return {r.x + along * (r.x2 - r.x), (r.y + r.y2) / 2};
    }
    void send(int32_t id, std::pair<double, double> p) {
        CoreMouseEvent e;
        e.id = id;
        e.x = p.first;
        e.y = p.second;
        if (id == CoreMouseEvent::MOUSE_PRESSED) d.ua.mousePressedUA(e, e.x, e.y);
        if (id == CoreMouseEvent::MOUSE_DRAGGED) d.ua.mouseDraggedUA(e, e.x, e.y);
        if (id == CoreMouseEvent::MOUSE_RELEASED) d.ua.mouseReleasedUA(e, e.x, e.y);
    }
    void click(std::pair<double, double> p) {
        send(CoreMouseEvent::MOUSE_PRESSED, p);
        send(CoreMouseEvent::MOUSE_RELEASED, p);
    }
    void drag(std::pair<double, double> from, std::pair<double, double> to) {
        send(CoreMouseEvent::MOUSE_PRESSED, from);
        send(CoreMouseEvent::MOUSE_DRAGGED, to);
        send(CoreMouseEvent::MOUSE_RELEASED, to);
    }
    void multiClick(int count) {
        CoreMouseEvent e;
        e.id = CoreMouseEvent::MOUSE_CLICKED;
        if (count == 2) d.ua.mouseClickedDoubleUA(e, 0, 0);
        if (count == 3) d.ua.mouseClickedTripleUA(e, 0, 0);
    }
    TextSelection* selection() const { return dynamic_cast<TextSelection*>(d.ua.tooltip()); }
    std::string tipName() const { return std::string(d.ua.tooltip()->shortName()); }
    // The selected characters, in text order.
    std::u16string selected() const {
        TextSelection* s = selection();
        if (!s) return u"-";
        const TokenRef& a = s->firstRef();
        const TokenRef& b = s->lastRef();
        std::u16string out;
        for (VisibleToken* t = a.token(); t; t = t->nextVisToken()) {
            const std::u16string text = t->isParag() ? std::u16string() : t->string();
            const size_t from = t == a.token() ? static_cast<size_t>(a.offset()) : 0;
            const size_t to = t == b.token() ? static_cast<size_t>(b.offset()) : text.size();
            if (from < to && to <= text.size()) out += text.substr(from, to - from);
            if (t == b.token()) break;
        }
        return out;
    }
    zarto::test::RecordingBookPanel& panel() const { return *d.root.activeFake()->active; }

    zarto::test::Desk d;
    std::vector<Cell*> cells;
};

}  // namespace

TEST(TextHandler, TheModeAndTheCellsRightsDecideWhatAPressAndTheGestureLeave) {
    struct Case {
        const char* mode;
        const char* cell;
        bool pressTaken;  // a text selection is current while the button is down
        bool caretStays;  // after a plain click
        bool rangeStays;  // after a drag over a word
    };
    const Case cases[] = {
        {"Reader", "CS1", false, false, false}, {"Filler", "CS1", true, true, true},
        {"Filler", "CS4", true, false, true},   {"Filler", "CS3", false, false, false},
        {"Filler", "CS5", false, false, false}, {"Full", "CS5", true, true, true},
        {"Full", "CS3", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.cell);
        Frames f({u"alpha beta gamma"});
        const std::string mode = c.mode;
        f.d.root.window.mode = mode == "Full"     ? AppSecurity::full()
                               : mode == "Filler" ? AppSecurity::filler()
                                                  : AppSecurity::reader();
        f.cells.front()->rights(CellSecurity::securityForCode(c.cell));
        VisibleToken& beta = f.word(u"beta");

        f.send(CoreMouseEvent::MOUSE_PRESSED, Frames::at(beta));
        EXPECT_EQ(f.selection() != nullptr, c.pressTaken);
        f.send(CoreMouseEvent::MOUSE_RELEASED, Frames::at(beta));
        EXPECT_EQ(f.selection() != nullptr, c.caretStays);
        // A caret given back records nothing; one that stays is one step.
        EXPECT_EQ(f.d.opMan().canUndo(), c.caretStays);

        f.d.ua.tooltip()->escapeAction();
        f.drag(Frames::at(beta, 0.0), Frames::at(beta, 1.0));
        EXPECT_EQ(f.selection() != nullptr, c.rangeStays);
        if (c.rangeStays) {
            EXPECT_EQ(f.selected(), u"beta");
        }
    }
}

TEST(TextHandler, RightsQueriesOfTheSelectionFollowTheModeAndTheCell) {
    // CS4 lets a range be selected but neither caret moves nor typing,
    // except that the full mode types anywhere.
    for (bool full : {true, false}) {
        SCOPED_TRACE(full ? "Full" : "Filler");
        Frames f({u"alpha beta gamma"});
        f.d.root.window.mode = full ? AppSecurity::full() : AppSecurity::filler();
        f.cells.front()->rights(CellSecurity::securityForCode("CS4"));
        f.drag(Frames::at(f.word(u"beta"), 0.0), Frames::at(f.word(u"beta"), 1.0));
        TextSelection* s = f.selection();
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->canLeftKey());
        EXPECT_FALSE(s->canRightKey());
        EXPECT_EQ(s->canType(), full);
        EXPECT_EQ(s->canDelete(), full);
        EXPECT_TRUE(s->canCopy());
    }
}

TEST(TextHandler, ADragOverTwoChainedFramesSpansBothAndOffTheChainTheEndStaysInIt) {
    // More than the first frame holds: the rest flows into the second.
    Frames f({u"alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu", u""});
    ASSERT_EQ(f.cells.size(), 2u);
    VisibleToken& beta = f.word(u"beta");
    ASSERT_EQ(beta.cell(), f.cells[0]);
    VisibleToken* next = nullptr;
    for (VisibleToken* t = &beta; t && !next; t = t->nextVisToken())
        if (t->cell() == f.cells[1] && !t->isParag() && t->string() != u" ") next = t;
    ASSERT_NE(next, nullptr);
    VisibleToken& delta = *next;
    f.drag(Frames::at(beta, 0.0), Frames::at(delta, 1.0));
    TextSelection* s = f.selection();
    ASSERT_NE(s, nullptr);
    const std::u16string got = f.selected();
    EXPECT_EQ(got.substr(0, 5), u"beta ");
    EXPECT_EQ(got.substr(got.size() - delta.string().size()), delta.string());
    EXPECT_EQ(s->firstToken()->cell(), f.cells[0]);
    EXPECT_EQ(s->lastToken()->cell(), f.cells[1]);
    EXPECT_EQ(s->rangeTip().parts().size(), 2u);

    // Far below both frames, on the empty page: the moving end stays in the
    // chain, in the frame it was last over, at the nearest point.
    f.d.ua.tooltip()->escapeAction();
    f.send(CoreMouseEvent::MOUSE_PRESSED, Frames::at(beta, 0.0));
    f.send(CoreMouseEvent::MOUSE_DRAGGED, Frames::at(delta, 0.5));
    const auto below = std::pair{Frames::at(delta).first, Frames::at(delta).second + 300};
    f.send(CoreMouseEvent::MOUSE_DRAGGED, below);
    f.send(CoreMouseEvent::MOUSE_RELEASED, below);
    s = f.selection();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->refB().token(), nullptr);
    EXPECT_EQ(s->refB().token()->cell(), f.cells[1]);
}

TEST(TextHandler, UndoAfterAGestureGivesBackThePreviousTipAndRedoTheSelection) {
    Frames f({u"alpha beta gamma"});
    f.click(Frames::at(f.word(u"beta")));
    TextSelection* s = f.selection();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->busy());  // the gesture is over
    f.d.ua.undoAction();
    EXPECT_EQ(f.tipName(), "BookSelection");
    f.d.ua.redoAction();
    EXPECT_EQ(f.selection(), s);
}

TEST(TextHandler, DoubleAndTripleClicksSelectTheTokenAndTheLineAndRecordNothing) {
    Frames f({u"alpha beta gamma\nzeta eta"});
    // The press lands in the middle of a word: the whole word.
    f.click(Frames::at(f.word(u"beta")));
    const bool recorded = f.d.opMan().canUndo();
    f.multiClick(2);
    EXPECT_EQ(f.selected(), u"beta");
    f.multiClick(3);
    EXPECT_EQ(f.selected(), u"alpha beta gamma");
    EXPECT_EQ(f.d.opMan().canUndo(), recorded);
    f.d.ua.undoAction();
    EXPECT_EQ(f.tipName(), "BookSelection");  // the click's switch, nothing after it

    // At a word's end the next token; the second paragraph's line leaves its
    // opening token out.
    f.click(Frames::at(f.word(u"zeta"), 1.0));
    TextSelection* s = f.selection();
    ASSERT_NE(s, nullptr);
    s->refA() = TokenRef(&f.word(u"zeta"), 4);
    s->refB() = s->refA();
    f.multiClick(2);
    EXPECT_EQ(f.selected(), u" ");
    f.multiClick(3);
    EXPECT_EQ(f.selected(), u"zeta eta");
    EXPECT_FALSE(s->firstToken()->isParag());

    // A line that holds only its paragraph's opening token: a range there
    // collapses onto its first end.
    {
        Frames g({u"ab\n\ncd"});
        g.click(Frames::at(g.word(u"ab")));
        TextSelection* t = g.selection();
        ASSERT_NE(t, nullptr);
        VisibleToken* empty = g.word(u"ab").nextVisToken();  // the break opening the empty paragraph
        ASSERT_TRUE(empty && empty->isCR());
        t->refA() = TokenRef(empty, 1);
        t->refB() = TokenRef(&g.word(u"cd"), 2);
        g.multiClick(3);
        EXPECT_EQ(t->refB(), t->refA());
        EXPECT_EQ(t->refA(), TokenRef(empty, 1));
    }

    // At the end of the text no token follows: the selection is left as it was.
    VisibleToken& eta = f.word(u"eta");
    s->refA() = TokenRef(&eta, 3);
    s->refB() = s->refA();
    f.multiClick(2);
    EXPECT_EQ(s->refA(), TokenRef(&eta, 3));
    EXPECT_EQ(s->refB(), TokenRef(&eta, 3));
}

TEST(TextHandler, TheCaretBlinksThroughPostedRepaintsThatPaintOnlyWhenItMay) {
    Frames f({u"alpha beta gamma"});
    auto& window = f.d.root.window;
    f.click(Frames::at(f.word(u"beta")));
    TextSelection* s = f.selection();
    ASSERT_NE(s, nullptr);
    window.runPosted();
    // Switched on: shown at once, hidden on the 20th tick, shown on the 40th.
    s->cursorOn();
    ASSERT_EQ(window.posted.size(), 1u);
    const int before = f.panel().paints;
    EXPECT_EQ(window.runPosted(), 1);
    EXPECT_EQ(f.panel().paints, before + 1);
    std::vector<bool> shown;
    for (int i = 1; i <= 40; ++i) {
        s->tick();
        if (!window.posted.empty()) {
            window.runPosted();
            shown.push_back(s->cursor().visible());
        }
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));

    // Switched off: one repaint, then none.
    s->cursorOff();
    EXPECT_EQ(window.posted.size(), 1u);
    window.runPosted();
    for (int i = 0; i < 45; ++i) s->tick();
    EXPECT_TRUE(window.posted.empty());

    // No book open: nothing is posted, nothing runs.
    s->cursorOn();
    window.booksOpen = false;
    window.posted.clear();
    for (int i = 0; i < 45; ++i) s->tick();
    EXPECT_TRUE(window.posted.empty());
    window.booksOpen = true;

    // Posted while busy (a key, a drag) or after the end's line left its
    // canvas: nothing is painted.
    s->cursorOn();
    {
        TextSelection::BusyHold hold(*s);
        const int p = f.panel().paints;
        window.runPosted();
        EXPECT_EQ(f.panel().paints, p);
    }
    AbsLine* line = s->refA().token()->line();
    Ref<Node> keep(line);
    line->canvas()->lines().remove(line);
    s->cursorOn();
    const int p = f.panel().paints;
    window.runPosted();
    EXPECT_EQ(f.panel().paints, p);
}

TEST(TextHandler, AClickInAnEmptyFrameOrBelowItsTextPutsTheCaretAtTheNearestPlace) {
    Frames f({u""});
    Cell& cell = *f.cells.front();
    const RectDouble r = cell.rectMidderDisp();
    f.click({(r.x + r.x2) / 2, (r.y + r.y2) / 2});
    TextSelection* s = f.selection();
    ASSERT_NE(s, nullptr);
    for (char16_t c : std::u16string(u"Hello")) f.d.ua.tooltip()->keyPressed(c, {});
    EXPECT_EQ(cell.textCanvas()->string(), u"Hello");
    EXPECT_TRUE(s->isMerged());
    // Below the last line: the caret goes to that line, here its end.
    f.d.ua.tooltip()->escapeAction();
    f.click({r.x2 - 2, r.y2 - 2});
    s = f.selection();
    ASSERT_NE(s, nullptr);
    f.d.ua.tooltip()->keyPressed(u'!', {});
    EXPECT_EQ(cell.textCanvas()->string(), u"Hello!");
}

TEST(TextHandler, ARangeRepaintsItsParagraphsLinesUpToTheFirstHiddenOne) {
    // More lines than the 25-unit frame shows: the rest hangs hidden below it.
    std::u16string text = u"alpha";
    for (int i = 0; i < 60; ++i) text += u" beta";
    Frames f({text});
    Cell& cell = *f.cells.front();
    TextCanvas& canvas = *cell.textCanvas();
    int shown = 0;
    bool hidden = false;
    for (AbsLine* l = canvas.topLine()->nextLine(); l && l != canvas.bottomLine() && !hidden; l = l->nextLine())
        if (l->isObsecured())
            hidden = true;
        else
            ++shown;
    ASSERT_TRUE(hidden);
    ASSERT_GE(shown, 1);
    f.drag(Frames::at(f.word(u"alpha"), 0.0), Frames::at(f.word(u"alpha"), 1.0));
    TextSelection* s = f.selection();
    ASSERT_NE(s, nullptr);
    ASSERT_FALSE(s->isMerged());
    auto& repaints = f.panel().repaints;
    repaints.clear();
    s->repaint();
    // The shown lines, each alone, and none of the hidden ones.
    EXPECT_EQ(repaints.size(), static_cast<size_t>(shown));
    const RectDouble line = canvas.topLine()->nextLine()->rectMidderDisp();
    for (const RectDouble& r : repaints) EXPECT_LE(r.y2 - r.y, line.y2 - line.y + 2);

    // A paragraph that shows whole: its lines and the opening of the next.
    Frames g({u"ab\ncd"});
    g.drag(Frames::at(g.word(u"ab"), 0.0), Frames::at(g.word(u"ab"), 1.0));
    ASSERT_NE(g.selection(), nullptr);
    EXPECT_EQ(g.selection()->rangeTip().safeLastToken(), g.word(u"ab").nextVisToken());
    EXPECT_EQ(g.selection()->rangeTip().safeFirstToken()->isFirst(), true);
}

namespace {

// What a visible line shows: its text and its place on the display.
struct ShownLine {
    const AbsLine* line;
    std::u16string text;
    RectDouble rect;
    bool hidden;
    bool operator==(const ShownLine& o) const {
        return line == o.line && text == o.text && rect.x == o.rect.x && rect.y == o.rect.y && rect.x2 == o.rect.x2 &&
               rect.y2 == o.rect.y2;
    }
};

std::vector<ShownLine> shownLines(const Cell& first) {
    std::vector<ShownLine> out;
    for (const Cell* c = first.topCell(); c; c = c->nextCell()) {
        const TextCanvas& canvas = *c->textCanvas();
        for (AbsLine* l = canvas.topLine()->nextLine(); l && l != canvas.bottomLine(); l = l->nextLine())
            if (l->isVisibleLine())
                out.push_back({l, static_cast<VisibleLine*>(l)->string(), l->rectMidderDisp(), l->isObsecured()});
    }
    return out;
}

bool covered(const std::vector<RectDouble>& repaints, double x, double y) {
    for (const RectDouble& r : repaints)
        if (x >= r.x - 0.5 && x <= r.x2 + 0.5 && y >= r.y - 0.5 && y <= r.y2 + 0.5) return true;
    return false;
}

// Every line shown before or after an edit that did not stay as it was (the
// same line with the same text at the same place) lies inside the areas
// asked to be repainted: its old look is wiped and its new one drawn. An
// empty answer when it does.
std::string unrepainted(const std::vector<ShownLine>& before, const std::vector<ShownLine>& after,
                        const std::vector<RectDouble>& repaints) {
    std::string missed;
    auto check = [&](const std::vector<ShownLine>& lines, const std::vector<ShownLine>& other, const char* when) {
        for (const ShownLine& l : lines) {
            if (l.hidden || std::find(other.begin(), other.end(), l) != other.end()) continue;
            const double y = (l.rect.y + l.rect.y2) / 2;
            for (double along : {0.05, 0.5, 0.95})
                if (!covered(repaints, l.rect.x + along * (l.rect.x2 - l.rect.x), y)) {
                    for (char16_t ch : l.text) missed += static_cast<char>(ch);
                    missed += std::string(" (") + when + ") ";
                    break;
                }
        }
    };
    check(before, after, "before");
    check(after, before, "after");
    return missed;
}

}  // namespace

TEST(TextTipSafeRange, AnEditThatMovesTextIntoTheLineBeforeItsOwnLaysItOutAndRepaintsIt) {
    // 31 characters fit a line, one line a frame: thirty a's and a blank,
    // then twenty-five b's and a blank; "helloo" (six) does not fit behind
    // the b's and opens the third frame.
    const std::u16string as(30, u'a'), bs(25, u'b');
    const std::string a8(as.begin(), as.end()), b8(bs.begin(), bs.end());
    const std::string original = "[^" + a8 + " ] | [" + b8 + " ] | [helloo cc]";
    struct Case {
        const char* edit;
        double along;  // where in "helloo" the caret is put, 0 its start and 1 its end
        std::string edited;
    };
    const Case cases[] = {
        // A blank typed after "hel": the three letters fit behind the b's.
        {"type a blank", 0.5, "[^" + a8 + " ] | [" + b8 + " hel ] | [loo cc]"},
        // "hello" is five letters: it fits behind the b's once the last goes.
        {"backspace", 1.0, "[^" + a8 + " ] | [" + b8 + " hello ] | [cc]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        Frames f({as + u" ", bs + u" ", u"helloo cc"});
        ASSERT_EQ(zarto::test::TextFixture::chainLines(*f.cells[0]), original);
        f.click(Frames::at(f.word(u"helloo"), c.along));
        TextSelection* s = f.selection();
        ASSERT_NE(s, nullptr);
        for (int step = 0; step < 2; ++step) {
            const std::vector<ShownLine> before = shownLines(*f.cells[0]);
            auto& repaints = f.panel().repaints;
            repaints.clear();
            if (step == 1)
                f.d.opMan().undo();
            else if (std::string(c.edit) == "backspace")
                s->backspace({});
            else
                s->keyPressed(u' ', {});
            EXPECT_EQ(zarto::test::TextFixture::chainLines(*f.cells[0]), step == 1 ? original : c.edited);
            EXPECT_EQ(unrepainted(before, shownLines(*f.cells[0]), repaints), "") << (step ? "undo" : "edit");
            EXPECT_TRUE(zarto::test::layoutIsFresh(*f.cells[0], s));
        }
    }
}

TEST(TextTipSafeRange, RandomEditsLeaveNothingForTheWholeTextsJoinAndReflowAndRepaintWhatTheyMoved) {
    // The caret tip joins and reflows from three tokens before the caret,
    // not from the text's start: after every edit, joining from the text's
    // first token finds nothing left to join, a fresh layout matches the
    // kept one, and every line that changed was asked to be repainted.
    const std::vector<std::u16string> texts{u"The quick brown fox jumps over the lazy dog again and again",
                                            u"and\nthen runs far away into the woods", u"where\nit sleeps", u""};
    static const char16_t typed[] = u"ab y";
    for (unsigned run = 0; run < 60; ++run) {
        std::mt19937 rng(run);
        Frames f(texts);
        std::vector<VisibleToken*> words;
        for (VisibleToken* t = f.cells.front()->textCanvas()->firstToken()->nextVisToken(); t; t = t->nextVisToken())
            if (t->isTextToken()) words.push_back(t);
        f.click(Frames::at(*words[std::uniform_int_distribution<size_t>(0, words.size() - 1)(rng)],
                           std::uniform_int_distribution<int>(0, 4)(rng) / 4.0));
        TextSelection* s = f.selection();
        ASSERT_NE(s, nullptr);
        // Undo takes back edits only, never the click that made the caret.
        const int32_t clicked = f.d.opMan().topIndex();
        std::string done;
        for (int i = 0; i < 12; ++i) {
            const std::vector<ShownLine> before = shownLines(*f.cells[0]);
            auto& repaints = f.panel().repaints;
            repaints.clear();
            switch (std::uniform_int_distribution<int>(0, 7)(rng)) {
                case 0:
                case 1:
                    s->keyPressed(typed[std::uniform_int_distribution<int>(0, 3)(rng)], {});
                    done += "type, ";
                    break;
                case 2:
                    s->enter({});
                    done += "enter, ";
                    break;
                case 3:
                    s->backspace({});
                    done += "backspace, ";
                    break;
                case 4:
                    s->deleteKey();
                    done += "delete, ";
                    break;
                case 5:
                    s->leftKey({});
                    done += "left, ";
                    break;
                case 6:
                    s->upKey({});
                    done += "up, ";
                    break;
                default:
                    if (f.d.opMan().topIndex() > clicked) f.d.opMan().undo();
                    done += "undo, ";
                    break;
            }
            const std::vector<RectDouble> asked = repaints;
            const std::vector<ShownLine> after = shownLines(*f.cells[0]);
            ASSERT_EQ(unrepainted(before, after, asked), "") << "run " << run << ": " << done;
            ASSERT_TRUE(zarto::test::layoutIsFresh(*f.cells[0], s)) << "run " << run << ": " << done;
            // The whole text's join walk: nothing left to join.
            const std::string lines = zarto::test::TextFixture::chainLines(*f.cells[0]);
            std::u16string tokens;
            for (VisibleToken* t = f.cells.front()->textCanvas()->firstToken(); t; t = t->nextVisToken())
                tokens += t->string() + u"|";
            s->caretTip().joinOver(*s, f.cells.front()->textCanvas()->firstToken(), s->caretTip().safeLastToken());
            std::u16string joined;
            for (VisibleToken* t = f.cells.front()->textCanvas()->firstToken(); t; t = t->nextVisToken())
                joined += t->string() + u"|";
            ASSERT_EQ(joined, tokens) << "run " << run << ": " << done;
            ASSERT_EQ(zarto::test::TextFixture::chainLines(*f.cells[0]), lines) << "run " << run << ": " << done;
        }
    }
}

TEST(TextTipSafeRange, AKeyBelowACanvasAnEarlierChangeLeftMarkedLaysThatCanvasOutFirst) {
    // A style change reaches back to its paragraph's start and may leave a
    // canvas in a cell before the caret's marked and not yet walked. The
    // next key, typed two cells further on, must walk that canvas too: the lines
    // it gives or takes decide where the caret's text stands. One line a
    // cell, 31 characters of 6 at 12 points; a word of 24 grows to 168 at
    // 14 points and shrinks to 120 at 10.
    const std::u16string as(24, u'a'), bs(24, u'b'), cs(24, u'c');
    struct Case {
        const char* change;
        const std::u16string* word;  // the restyled word, in the cell left marked
        size_t cell;
        double points;
        std::string edited;
    };
    const std::string a8(as.begin(), as.end()), b8(bs.begin(), bs.end()), c8(cs.begin(), cs.end());
    const Case cases[] = {
        // The a's no longer fit behind "aaa": every line after moves on,
        // through the caret's cell into the fifth.
        {"the first cell's long word grown", &as, 0, 14,
         "[^aaa ] | [" + a8 + " ] | [" + b8 + " bbb ] | [" + c8 + " ccc ] | [ddd dd ee ffx]"},
        // Narrower, and nothing moves: only the first cell's line changes.
        {"the first cell's long word shrunk", &as, 0, 10,
         "[^aaa " + a8 + " ] | [" + b8 + " bbb ] | [" + c8 + " ccc ] | [ddd dd ee ffx] | []"},
        // "bbb" no longer fits behind the b's: it and the c's move on, and
        // "ccc" joins the caret's line.
        {"the second cell's long word grown", &bs, 1, 14,
         "[^aaa " + a8 + " ] | [" + b8 + " ] | [bbb " + c8 + " ] | [ccc ddd dd ee ffx] | []"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // The caret at the end of the fourth cell: its stretch starts
        // there, and the line before it is the third cell's.
        Frames f({u"aaa " + as + u" ", bs + u" bbb ", cs + u" ccc ", u"ddd dd ee ff", u""});
        f.click(Frames::at(f.word(u"ff"), 1.0));
        TextSelection* s = f.selection();
        ASSERT_NE(s, nullptr);
        f.word(*c.word).textStyle(FragmentStyle::nullStyle()->deriveFontSize(c.points));
        TextCanvas& marked = *f.cells[c.cell]->textCanvas();
        ASSERT_TRUE(marked.marked());
        ASSERT_FALSE(f.cells[3]->textCanvas()->marked());
        s->keyPressed(u'x', {});
        EXPECT_EQ(zarto::test::TextFixture::chainLines(*f.cells[0]), c.edited);
        // Lines passed on mark the canvas they leave again, walked or not:
        // only where nothing moved does its mark tell whether it was walked.
        if (c.points < 12) {
            EXPECT_FALSE(marked.marked());
        }
        EXPECT_TRUE(zarto::test::layoutIsFresh(*f.cells[0], s));
    }
}

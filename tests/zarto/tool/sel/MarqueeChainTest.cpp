// Chaining and unchaining text frames from the marquee, through the facade:
// the chain rule, the recorded steps, the text flowing on and back, and the
// links kept through saving and opening again.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "support/ChainChecker.h"
#include "support/MarqueeDesk.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TopLine.h"
#include "zarto/doc/events/CoreKeyEvent.h"
#include "zarto/op/core/ChainOperation.h"
#include "zarto/op/core/CompositeOperation.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/tool/sel/TextSelection.h"

using namespace zarto::doc::core;
using zarto::op::core::CompositeOperation;
using zarto::test::MarqueeDesk;
using zarto::test::TextFixture;

namespace {

const std::u16string kFull = u"aaa bbb ccc ddd eee fff ggg hhh";
const std::string kAllInA = "[^aaa bbb ][ccc ddd ][eee fff ][ggg hhh]";

// The names of a composite's steps, in order.
std::string stepsOf(const zarto::op::core::Operation& op) {
    auto* c = dynamic_cast<const CompositeOperation*>(&op);
    if (!c) return "<not a composite>";
    std::string s(c->shortName());
    s += ":";
    for (const auto& child : c->children()) s += " " + std::string(child->shortName());
    return s;
}

// Frames A, B, C, D on page 1 (A full) and E on page 2.
struct Frames : MarqueeDesk {
    Cell& a = frame(0, 20, 20, kFull);
    Cell& b = frame(0, 20, 100);
    Cell& c = frame(0, 20, 180);
    Cell& d = frame(0, 20, 260);
    Cell& e = frame(1, 20, 20);
    // Each pair selected, the first active, and chained from the marquee.
    void chain(std::initializer_list<std::pair<Cell*, Cell*>> links) {
        for (auto [from, to] : links) {
            select({from, to});
            ua.chainAction();
        }
    }
    bool sound() const {
        for (const Cell* x : {&a, &b, &c, &d, &e})
            if (!zarto::test::chainIsSound(*x)) return false;
        return true;
    }
};

}  // namespace

TEST(MarqueeChain, TheChainRuleAsksTwoFramesTheActiveEndingItsChainAndTheOtherEmptyAndFree) {
    struct Case {
        const char* what;
        // Before selecting: links to make, by frame letter, each "xy" = x into y.
        std::vector<std::string> links;
        std::string selected;  // letters, the first active
        bool canChain;
        bool canUnchain;
        bool canChainMany;
    };
    const Case cases[] = {
        {"two empty free frames", {}, "bc", true, false, true},
        {"the active frame already flows on", {"bd"}, "bc", false, true, false},
        {"the other frame holds text", {}, "ba", false, false, true},
        {"the other frame continues another", {"dc"}, "bc", false, false, true},
        {"three frames", {}, "bcd", false, false, true},
        {"a frame and a rectangle", {}, "br", false, false, false},
        {"the other way round", {}, "cb", true, false, true},
        {"a chain's empty last frame with its own first frame", {"bc"}, "cb", false, true, false},
        {"only the last frame of a chain", {"bc"}, "c", false, false, false},
        {"one chained frame among free ones", {"bc"}, "dbe", false, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Frames f;
        RectPart& r = f.rect(0, 300, 20, 400, 80);
        auto of = [&](char l) -> Part* {
            switch (l) {
                case 'a':
                    return &f.a;
                case 'b':
                    return &f.b;
                case 'c':
                    return &f.c;
                case 'd':
                    return &f.d;
                case 'e':
                    return &f.e;
                default:
                    return &r;
            }
        };
        for (const std::string& l : k.links) {
            of(l[0])->asCell()->chainTo(*of(l[1])->asCell());
            of(l[0])->asCell()->shift33(nullptr);
        }
        std::vector<Part*> parts;
        for (char l : k.selected) parts.push_back(of(l));
        auto& m = f.select({}, nullptr);
        for (Part* p : parts) m.addPart(p);
        m.activeSel(m.selectionFor(parts.front()));
        EXPECT_EQ(f.ua.canChain(), k.canChain);
        EXPECT_EQ(f.ua.canUnchain(), k.canUnchain);
        EXPECT_EQ(m.canChainMany(), k.canChainMany);
        EXPECT_EQ(m.canChainVert(), k.canChainMany);
        // A refused chain records nothing.
        const int32_t before = f.ops().topIndex();
        f.ua.chainAction();
        EXPECT_EQ(f.ops().topIndex(), before + (k.canChain ? 1 : 0));
    }
}

TEST(MarqueeChain, TheOtherFrameMadeActiveChainsTheOtherWay) {
    Frames f;
    f.select({&f.b, &f.c}, &f.c);
    f.ua.chainAction();
    EXPECT_EQ(f.c.nextCell(), &f.b);
    EXPECT_FALSE(f.b.isChained());
    // The marquee keeps its members and its active one.
    EXPECT_EQ(f.marquee->count(), 2);
    EXPECT_EQ(f.marquee->activeSel()->part(), &f.c);
}

TEST(MarqueeChain, TypingIntoTheFirstOfTwoChainedEmptyFramesRunsOnIntoTheSecond) {
    Frames f;
    f.select({&f.b, &f.c});
    f.ua.chainAction();
    ASSERT_EQ(f.b.nextCell(), &f.c);
    auto s = makeRef<zarto::tool::sel::TextSelection>();
    s->ownTool(&f.tool());
    // The caret at the frame's opening token, as a click in the empty frame puts it.
    VisibleToken* first = f.b.textCanvas()->topLine()->firstToken()->nextVisToken();
    ASSERT_TRUE(first && first->isFirst());
    s->refA() = TokenRef(first, 0);
    s->refB() = TokenRef(first, 0);
    f.tool().replaceWith(*s);
    for (char16_t ch : std::u16string(u"abc defg hij klmn opq rst uvw")) {
        zarto::doc::events::CoreKeyEvent e;
        e.keyCode = ch == u' ' ? 32 : ch - u'a' + 65;
        e.keyChar = ch;
        f.ua.keyPressedUA(e);
    }
    EXPECT_EQ(TextFixture::chainLines(f.b), "[^abc defg ][hij klmn ] | [opq rst ][uvw]");
    EXPECT_TRUE(f.sound());
}

// A full frame on page 1 chained to an empty one on page 2 sends its
// overflow there; undo brings the lines back and leaves the second frame
// its own empty first line; redo flows again.
TEST(MarqueeChain, ChainingSendsTheOverflowOnToTheNextPageAndUndoBringsItBack) {
    Frames f;
    ASSERT_EQ(TextFixture::lines(f.a), kAllInA);
    f.select({&f.a, &f.e});
    ASSERT_TRUE(f.ua.canChain());
    f.ua.chainAction();
    ASSERT_NE(f.ops().top(), nullptr);
    EXPECT_EQ(
        stepsOf(*f.ops().top()),
        "CompositeOperation F: RepaintOperation RepaintOperation AddChainOperation ShiftOperation ShiftOperation");
    const std::string flowed = "[^aaa bbb ][ccc ddd ] | [eee fff ][ggg hhh]";
    EXPECT_EQ(TextFixture::chainLines(f.a), flowed);
    EXPECT_TRUE(f.ops().isModified());
    for (int round = 0; round < 2; ++round) {
        f.ua.undoAction();
        EXPECT_EQ(TextFixture::lines(f.a), kAllInA);
        EXPECT_FALSE(f.a.isChained());
        EXPECT_FALSE(f.e.hasIncomingChain());
        EXPECT_EQ(TextFixture::lines(f.e), "[^]");
        EXPECT_TRUE(f.sound());
        f.ua.redoAction();
        EXPECT_EQ(TextFixture::chainLines(f.a), flowed);
        EXPECT_TRUE(f.sound());
    }
}

// A→B→C with A and B selected: both links go, A's first; undo puts B's
// back first, then A's.
TEST(MarqueeChain, UnchainingTwoSelectedFramesCutsBothAndUndoRelinksLastFirst) {
    Frames f;
    f.chain({{&f.a, &f.b}, {&f.b, &f.c}});
    const std::string through = TextFixture::chainLines(f.a);
    // The third frame holds no line of its own while text flows into it.
    ASSERT_EQ(through, "[^aaa bbb ][ccc ddd ] | [eee fff ][ggg hhh] | ");
    f.select({&f.b, &f.a});
    ASSERT_TRUE(f.ua.canUnchain());
    f.ua.unchainAction();
    const auto& all = dynamic_cast<const CompositeOperation&>(*f.ops().top());
    ASSERT_EQ(all.count(), 2);
    EXPECT_EQ(std::string(all.shortName()), "CompositeOperation R");
    // In the marquee's order: B's link, then A's.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(stepsOf(*all.children()[static_cast<size_t>(i)]),
                  "CompositeOperation F: RepaintOperation DeleteChainOperation ShiftOperation ShiftOperation");
    EXPECT_EQ(&dynamic_cast<const zarto::op::core::ChainOperation&>(
                   *dynamic_cast<const CompositeOperation&>(*all.children()[0]).children()[1])
                   .from(),
              &f.b);
    for (const Cell* x : {&f.a, &f.b, &f.c}) {
        EXPECT_FALSE(x->isChained());
        EXPECT_FALSE(x->hasIncomingChain());
    }
    EXPECT_EQ(TextFixture::lines(f.a), kAllInA);
    EXPECT_EQ(TextFixture::lines(f.b), "[^]");
    EXPECT_FALSE(f.ua.canUnchain());

    // A's cut is taken back first: B is then cut from C still.
    auto& aCut = static_cast<CompositeOperation&>(*all.children()[1]);
    aCut.undo();
    EXPECT_EQ(f.a.nextCell(), &f.b);
    EXPECT_FALSE(f.b.isChained());
    aCut.redo();

    f.ua.undoAction();
    EXPECT_EQ(TextFixture::chainLines(f.a), through);
    EXPECT_TRUE(f.sound());
}

TEST(MarqueeChain, UnchainingTheMiddleFrameKeepsTheFirstLinkAndTakesTheTextBack) {
    Frames f;
    f.chain({{&f.a, &f.b}, {&f.b, &f.c}});
    // Four lines in A's chain of two-line frames: push one more line into C.
    f.select({&f.b});
    f.ua.unchainAction();
    EXPECT_EQ(f.a.nextCell(), &f.b);
    EXPECT_FALSE(f.b.isChained());
    EXPECT_EQ(TextFixture::chainLines(f.a), "[^aaa bbb ][ccc ddd ] | [eee fff ][ggg hhh]");
    EXPECT_EQ(TextFixture::lines(f.c), "[^]");
    EXPECT_TRUE(f.sound());
}

// Chained, partly unchained, saved and opened again: the same links and text.
TEST(MarqueeChain, ChainsAndTextSurviveSavingAndOpeningAgain) {
    Frames f;
    f.chain({{&f.a, &f.b}, {&f.b, &f.c}, {&f.c, &f.e}});
    f.select({&f.c});
    f.ua.unchainAction();
    const std::string text = TextFixture::chainLines(f.a);
    const CoreBook* before = &f.book();
    CoreBook& again = f.saveAndReopen("chained");
    ASSERT_NE(&again, before);
    auto byId = [&again](const Cell& original) -> Cell* {
        Cell* found = nullptr;
        for (int32_t p = 0; p < again.pageCount(); ++p)
            again.pageFrameAt(p).forEachChild([&](DocComposite& c) {
                if (Cell* cell = c.asCell(); cell && cell->uuid() == original.uuid()) found = cell;
            });
        return found;
    };
    Cell* a = byId(f.a);
    Cell* b = byId(f.b);
    Cell* c = byId(f.c);
    Cell* e = byId(f.e);
    ASSERT_TRUE(a && b && c && e);
    EXPECT_EQ(a->nextCell(), b);
    EXPECT_EQ(b->nextCell(), c);
    EXPECT_FALSE(c->isChained());
    EXPECT_FALSE(e->hasIncomingChain());
    EXPECT_EQ(TextFixture::chainLines(*a), text);
}

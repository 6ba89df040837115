// Text breaking into lines as it is laid out: words pulled up while they fit,
// pushed down while they overflow, lone words split; and whole lines moving
// between the canvases of chained cells.
#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>
#include <string>
#include <vector>

#include "support/ChainChecker.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TrialLine.h"

using namespace zarto::doc::core;
using zarto::test::chainIsSound;
using zarto::test::TextFixture;

namespace {

// At the book's 12 points every character is 6 wide and every line 12 high.
// Cells without an outline, so the canvas is the cell's width.
Cell& plainCell(TextFixture& f, double x, double y, double w, double h) {
    Cell& c = f.cell(x, y, x + w, y + h);
    c.graphStyle(GraphStyle::newGraphStyle(std::nullopt, std::nullopt, 0.0, 1.0));
    return c;
}

// Runs f on a thread with a small stack (256 KiB), so that a step that
// recursed once per pair moved would overflow it.
void onSmallStack(const std::function<void()>& f) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    auto run = [](void* arg) -> void* {
        (*static_cast<const std::function<void()>*>(arg))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&f)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

}  // namespace

TEST(Reflow, TextInANarrowCellBreaksAsTheLinesPredict) {
    struct Case {
        double width;
        const char16_t* text;
        const char* lines;
    };
    const Case cases[] = {
        // Ten characters a line.
        {60, u"aaa bbb ccc dddd eeeeeeeeeeeeeeeeeeeeeee ff", "[^aaa bbb ][ccc dddd ][eeeeeeeeee][eeeeeeeeee][eee ff]"},
        // Exactly full: the word ending at the edge stays.
        {60, u"aaaa bbbbb cc", "[^aaaa bbbbb ][cc]"},
        // White space at a line's end never pushes; white space that starts a
        // line is pulled up however wide.
        {60, u"aaaaaaaaa          bb", "[^aaaaaaaaa          ][bb]"},
        // A word too wide that is not alone goes down whole first, then splits.
        {60, u"ab cdefghijklmnop", "[^ab ][cdefghijkl][mnop]"},
        // A carriage return is never pulled up, nor the text after it.
        {600, u"aa\nbb cc\n\ndd", "[^aa][^bb cc][^][^dd]"},
        // One-character pieces overflow but do not split further; the first
        // token stays in the first line.
        {3, u"abc", "[^a][b][c]"},
        // A word split at the line's end keeps its two pieces.
        {30, u"abcdefgh", "[^abcde][fgh]"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lines);
        TextFixture f;
        Cell& c = plainCell(f, 0, 0, k.width, 100);
        TextFixture::setText(c, k.text);
        c.shift33(nullptr);
        EXPECT_EQ(TextFixture::lines(c), k.lines);
        EXPECT_TRUE(chainIsSound(c));
        // Reflowing again changes nothing.
        c.shift33(nullptr);
        EXPECT_EQ(TextFixture::lines(c), k.lines);
        EXPECT_TRUE(chainIsSound(c));
    }
}

TEST(Reflow, AWordTooWideForItsLineBreaksAfterAsManyCharactersAsFitWhateverItsRuns) {
    // Ten characters a line; the same word of fourteen in runs cut apart
    // anywhere, one cut at the line's very end.
    const std::vector<std::vector<std::u16string>> words = {
        {u"abcdefghijklmn"},           {u"abcd", u"efghijklmn"}, {u"ab", u"cdefgh", u"ijklmn"},
        {u"abcdefghij", u"klmn"},      {u"abcdefghijk", u"lmn"}, {u"a", u"b", u"cdefghijklm", u"n"},
        {u"abcdefghi", u"jk", u"lmn"},
    };
    for (const auto& runs : words) {
        SCOPED_TRACE(testing::PrintToString(runs.size()) + " runs from " + std::string(runs[0].begin(), runs[0].end()));
        TextFixture f;
        Cell& c = plainCell(f, 0, 0, 60, 100);
        VisibleLine& line = TextFixture::firstLine(c);
        for (const std::u16string& r : runs) TextFixture::addText(line, r);
        c.shift33(nullptr);
        EXPECT_EQ(TextFixture::lines(c), "[^abcdefghij][klmn]");
        EXPECT_TRUE(chainIsSound(c));
    }
}

TEST(Reflow, WideningTheCellPullsWordsBackAndJoinsSplitWords) {
    TextFixture f;
    Cell& c = plainCell(f, 0, 0, 30, 100);
    TextFixture::setText(c, u"abcdefgh ij kl");
    c.shift33(nullptr);
    EXPECT_EQ(TextFixture::lines(c), "[^abcde][fgh ][ij kl]");
    c.boundary().x2(600);
    c.shift33(nullptr);
    EXPECT_EQ(TextFixture::lines(c), "[^abcdefgh ij kl]");
    // The two pieces became one word again.
    const VisibleLine& line = TextFixture::firstLine(c);
    EXPECT_EQ(static_cast<const VisibleToken&>(*line.leftPad()->next()->next()).string(), u"abcdefgh");
    EXPECT_TRUE(chainIsSound(c));
}

TEST(Reflow, LayingOutCachesEveryLineAndToken) {
    TextFixture f;
    Cell& c = plainCell(f, 0, 0, 60, 100);
    TextFixture::setText(c, u"aaa bbb ccc");
    c.shift33(nullptr);
    ASSERT_EQ(TextFixture::lines(c), "[^aaa bbb ][ccc]");
    const VisibleLine& second = static_cast<const VisibleLine&>(*TextFixture::firstLine(c).nextLine());
    EXPECT_DOUBLE_EQ(second.boundary().y(), TextFixture::firstLine(c).boundary().y2());
    const Tile* ccc = second.leftPad()->next().get();
    EXPECT_DOUBLE_EQ(ccc->boundary().x(), 0.0);
    EXPECT_DOUBLE_EQ(ccc->boundary().x2(), 18.0);
}

TEST(Reflow, LongTextsReflowWithoutDeepeningTheStack) {
    // Every word on a line of its own in a wide cell: the first line's step
    // pulls all of them up, one pair after another.
    constexpr int kWords = 300;
    TextFixture f;
    Cell& c = plainCell(f, 0, 0, 1e6, 100);
    std::u16string text;
    for (int i = 0; i < kWords; ++i) {
        text += u"ab ";
        VisibleLine& line = TextFixture::addLine(c);
        line.insertBefore(*line.rightPad(), makeRef<TextToken>(u"ab"));
        line.insertBefore(*line.rightPad(), makeRef<WhiteToken>(u" "));
    }
    onSmallStack([&] { c.shift33(nullptr); });
    EXPECT_EQ(c.textCanvas()->string(), text);
    EXPECT_EQ(TextFixture::firstLine(c).nextLine(), c.textCanvas()->bottomLine());
    EXPECT_TRUE(chainIsSound(c));
}

TEST(TrialLine, TwoWordsSideBySideOrOneWhoseFirstPieceFits) {
    struct Case {
        const char16_t* text;
        double width, height;
        bool supports;
    };
    const Case cases[] = {
        {u"aa bb cc", 60, 12, true},   // two words, 12 high in 12 of room
        {u"aa bb cc", 60, 11, false},  // too low
        {u"aa bb cc", 20, 12, false},  // one word fits: strictly lower than the room is needed
        {u"aa bb cc", 20, 13, true},  {u"aa bb cc", 5, 13, false},  // not even the first character fits
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.width) + " " + std::to_string(k.height));
        TextFixture f;
        Cell& c = plainCell(f, 0, 0, 600, 100);
        TextFixture::setText(c, k.text);
        auto* first = static_cast<VisibleToken*>(TextFixture::firstLine(c).leftPad()->next()->next().get());
        const TrialLine trial(first->pairPullUp(), c, k.width, k.height);
        EXPECT_EQ(trial.height, 12.0);
        EXPECT_EQ(trial.canSupportLine(), k.supports);
    }
}

#include "zarto/doc/core/text/SeparatorToken.h"

#include <gtest/gtest.h>

#include "support/ChainChecker.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/text/AbsTokenSplitRecord.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/sys/util/TabbedStream.h"

using namespace zarto::doc::core;
using zarto::test::chainIsSound;
using zarto::test::TextFixture;

TEST(SeparatorToken, IsANeutralMarkerInItsLine) {
    TextFixture f;
    Cell& cell = f.cell(0, 0, 102, 100);
    VisibleLine& line = TextFixture::firstLine(cell);
    TextToken& ab = TextFixture::addText(line, u"ab");
    auto sep = makeRef<SeparatorToken>();
    sep->insertYourselfBefore(*line.rightPad(), line);
    TextToken& cd = TextFixture::addText(line, u"cd");
    ASSERT_TRUE(chainIsSound(cell));
    EXPECT_EQ(sep->label(), "Split");
    EXPECT_EQ(sep->tinyName(), "**SEP**[Split]");
    EXPECT_EQ(sep->shortName(), "SeparatorToken");
    EXPECT_EQ(sep->length(), 0);
    EXPECT_EQ(sep->string(), u"");
    EXPECT_EQ(sep->subToken(0, 1), nullptr);
    EXPECT_EQ(sep->parentStyle(), nullptr);
    EXPECT_EQ(sep->newClone(), nullptr);
    EXPECT_EQ(line.string(), u"abcd");
    EXPECT_DOUBLE_EQ(line.totalChildrenWidthDyna(), 24.0);
    EXPECT_EQ(cd.charsBeforeMe(), 3);  // the first token counts one
    // A caret never rests on it: it is handed on as by a pad, or left alone.
    TokenRef ref(&ab, 1);
    sep->enterLeftCursor(ref, 1);
    EXPECT_EQ(ref, TokenRef(&cd, 0));
    sep->enterRightCursor(ref, 1);
    EXPECT_EQ(ref, TokenRef(&ab, 2));
    sep->leftCursor(ref);
    sep->takeCursorAtLineFormat(ref, 5.0);
    EXPECT_EQ(ref, TokenRef(&ab, 2));
    ref.set(sep.get(), 0);
    sep->rightChar(ref);  // the step goes to the next visible token
    EXPECT_EQ(ref, TokenRef(&cd, 1));
    EXPECT_FALSE(sep->canLeftKey(ref) || sep->canRightKey(ref) || sep->refOnLeftEdge(ref));
    EXPECT_EQ(sep->group()->tokens().size(), 1u);
    // It never gets a rectangle.
    cell.cachePropagate();
    EXPECT_DOUBLE_EQ(sep->boundary().w(), 0.0);
    EXPECT_DOUBLE_EQ(sep->boundary().x(), 0.0);
    // Deleted like any token.
    sep->deleteSelf();
    EXPECT_EQ(ab.next().get(), &cd);
    ASSERT_TRUE(chainIsSound(cell));
}

TEST(SeparatorToken, FitsOnlyWherePaddingOrParagraphTokensSurroundIt) {
    TextFixture f;
    Cell& cell = f.cell(0, 0, 102, 100);
    VisibleLine& line = TextFixture::firstLine(cell);
    auto sep = makeRef<SeparatorToken>();
    // After the first token, nothing after it.
    line.insertBefore(*line.rightPad(), sep);
    EXPECT_TRUE(sep->hasRoom());
    // A word after it.
    TextToken& ab = TextFixture::addText(line, u"ab");
    EXPECT_FALSE(sep->hasRoom());
    // A word before it, a paragraph token after.
    sep->deleteSelf();
    line.insertBefore(*line.rightPad(), sep);
    VisibleLine& next = TextFixture::addLine(cell);
    auto cr = makeRef<CarriageReturn>();
    next.addAfter(*next.leftPad(), cr);
    EXPECT_EQ(sep->prev(), &ab);
    EXPECT_FALSE(sep->hasRoom());
    // First in a line before a paragraph token.
    sep->deleteSelf();
    next.addAfter(*next.leftPad(), sep);
    EXPECT_TRUE(sep->hasRoom());
    ASSERT_TRUE(chainIsSound(cell));
}

TEST(TokenSplitRecord, RecordsAnswerVisibleTokensOnlyAndPrintBothSides) {
    TextFixture f;
    Cell& cell = f.cell(0, 0, 102, 100);
    VisibleLine& line = TextFixture::firstLine(cell);
    VisibleLine& second = TextFixture::addLine(cell);
    TextToken& ab = TextFixture::addText(second, u"ab");
    // At offset 0 of a line that begins no paragraph: a pad on the left.
    Ref<AbsTokenSplitRecord> r = ab.split(0, nullptr);
    EXPECT_EQ(r->shortName(), "FalseTokenSplitRecord");
    EXPECT_EQ(r->tinyName(), "FalseTokenSplitRecord");
    EXPECT_EQ(r->left(), second.leftPad());
    EXPECT_EQ(r->leftToken(), nullptr);
    EXPECT_EQ(r->rightToken(), &ab);
    ASSERT_TRUE(r->separator());
    zarto::sys::util::TabbedStream s;
    r->printChildren(s);
    EXPECT_NE(s.toString().find("LP"), std::string::npos);
    EXPECT_NE(s.toString().find("[ab]"), std::string::npos);
    Ref<AbsTokenSplitRecord> real = ab.split(1, nullptr);
    EXPECT_EQ(real->shortName(), "RealTokenSplitRecord");
    EXPECT_EQ(line.nextLine(), &second);
}

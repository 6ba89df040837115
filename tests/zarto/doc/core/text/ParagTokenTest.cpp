#include "zarto/doc/core/text/ParagToken.h"

#include <gtest/gtest.h>

#include "support/ChainChecker.h"
#include "support/RecordingContext.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/text/AbsTokenSplitRecord.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/TwoTokenRef.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::test::chainIsSound;
using zarto::test::RecordingContext;
using zarto::test::TextFixture;

namespace {

Ref<const ParagStyle> aligned(int32_t align, double lineSpace = ParagStyle::LINE_SPACE_UNSET) {
    return ParagStyle::newParagStyle("X", std::nullopt, TextStyle::UNDERLINE_UNSET, align, -1.0, lineSpace,
                                     TextStyle::WORD_SPACE_UNSET, TextStyle::CHAR_SPACE_UNSET);
}

// The texts of the canvas' visible lines, a carriage return shown as "|".
std::vector<std::u16string> lines(const Cell& cell) {
    std::vector<std::u16string> out;
    for (AbsLine* l = cell.textCanvas()->topLine()->nextLine(); l && l->isVisibleLine(); l = l->nextLine()) {
        auto& v = static_cast<VisibleLine&>(*l);
        std::u16string s;
        for (Tile* t = v.leftPad()->next().get(); t && t != v.rightPad(); t = t->next().get()) {
            auto* tok = static_cast<VisibleToken*>(t);
            s += tok->isCR() ? u"|" : tok->string();
        }
        out.push_back(s);
    }
    return out;
}

// A 100-wide canvas (Tinos 12, one unit 6 wide, lines 12 high, line spacing 2).
class Paragraphs : public ::testing::Test {
protected:
    void SetUp() override {
        cell = &f.cell(0, 0, 102, 200);
        cell->cellStyle(CellStyle::newCellStyle("Tinos", std::nullopt, TextStyle::UNDERLINE_UNSET,
                                                ParagStyle::ALIGN_LEFT, CellStyle::ALIGN_VERT_UNSET, 12, 2.0, 0.0,
                                                0.0));
        first = &TextFixture::firstLine(*cell);
    }
    void layout() {
        cell->cachePropagate();
        ASSERT_TRUE(chainIsSound(*cell));
    }
    TextFixture f;
    Cell* cell = nullptr;
    VisibleLine* first = nullptr;
};

}  // namespace

TEST_F(Paragraphs, EnterInMidLineMovesTheRestBehindANewCarriageReturnAndDeletingItJoins) {
    TextToken& ab = TextFixture::addText(*first, u"ab");
    TextFixture::addSpace(*first);
    TextToken& cdef = TextFixture::addText(*first, u"cdef");
    TextFixture::addSpace(*first);
    TextToken& gh = TextFixture::addText(*first, u"gh");
    // The caret stands inside "cdef": the text is cut there first.
    Ref<AbsTokenSplitRecord> cut = cdef.split(2, nullptr);
    VisibleToken& right = *cut->rightToken();
    auto cr = makeRef<CarriageReturn>();
    cr->textStyle33(aligned(ParagStyle::ALIGN_RIGHT));
    cr->insertYourselfBefore(right, *first);
    ASSERT_TRUE(chainIsSound(*cell));
    EXPECT_EQ(lines(*cell), (std::vector<std::u16string>{u"ab cd", u"|ef gh"}));
    auto& second = static_cast<VisibleLine&>(*first->nextLine());
    EXPECT_EQ(second.leftPad()->next().get(), cr.get());
    EXPECT_EQ(gh.line(), &second);
    // The new paragraph takes the carriage return's alignment, the rest
    // from the cell.
    EXPECT_EQ(second.paragHolder(), cr.get());
    EXPECT_EQ(second.alignmentHorz(), ParagStyle::ALIGN_RIGHT);
    EXPECT_EQ(first->alignmentHorz(), ParagStyle::ALIGN_LEFT);
    EXPECT_DOUBLE_EQ(cr->lineSpaceInherited(), 2.0);
    EXPECT_EQ(gh.paragHolder(), cr.get());
    EXPECT_EQ(ab.paragHolder(), cell->textCanvas()->firstToken());

    // Deleting the break moves the line to the end of the previous one,
    // where the two halves of the word join again.
    cr->deleteSelf();
    ASSERT_TRUE(chainIsSound(*cell));
    EXPECT_EQ(lines(*cell), (std::vector<std::u16string>{u"ab cdef gh"}));
    EXPECT_EQ(cr->parent(), nullptr);
    EXPECT_EQ(gh.line(), first);
    EXPECT_EQ(first->nextLine(), cell->textCanvas()->bottomLine());
}

TEST_F(Paragraphs, EnterAtALinesEndOrStartMakesAnEmptyParagraphOrMovesTheWholeLine) {
    TextToken& ab = TextFixture::addText(*first, u"ab");
    auto end = makeRef<CarriageReturn>();
    end->insertYourselfBefore(*first->rightPad(), *first);
    EXPECT_EQ(lines(*cell), (std::vector<std::u16string>{u"ab", u"|"}));
    auto start = makeRef<CarriageReturn>();
    auto& second = static_cast<VisibleLine&>(*first->nextLine());
    TextToken& cd = TextFixture::addText(second, u"cd");
    start->insertYourselfBefore(cd, second);
    EXPECT_EQ(lines(*cell), (std::vector<std::u16string>{u"ab", u"|", u"|cd"}));
    ASSERT_TRUE(chainIsSound(*cell));
    layout();
    // An empty paragraph line is as tall as its font plus the line spacing;
    // a line with text as its text.
    EXPECT_DOUBLE_EQ(second.maxTokenHeightDyna(), 12.0 + 2.0);
    EXPECT_DOUBLE_EQ(end->heightMetricsInstant(), 12.0);
    EXPECT_DOUBLE_EQ(start->heightMetricsInstant(), 0.0);
    EXPECT_DOUBLE_EQ(cd.line()->boundary().y(), 28.0);
    EXPECT_EQ(ab.line(), first);
}

TEST_F(Paragraphs, RightArrowAtALineEndThenLeftArrowComesBackToTheSamePlace) {
    TextToken& ab = TextFixture::addText(*first, u"ab");
    VisibleLine& wrapped = TextFixture::addLine(*cell);
    TextToken& cd = TextFixture::addText(wrapped, u"cd");
    VisibleLine& next = TextFixture::addLine(*cell);
    auto cr = makeRef<CarriageReturn>();
    next.addAfter(*next.leftPad(), cr);
    TextToken& ef = TextFixture::addText(next, u"ef");
    ASSERT_TRUE(chainIsSound(*cell));

    // Over a wrapped line's end.
    TokenRef ref(&ab, 2);
    ab.rightCursor(ref);
    EXPECT_EQ(ref, TokenRef(&cd, 0));
    cd.leftCursor(ref);
    EXPECT_EQ(ref, TokenRef(&ab, 2));
    // Over a paragraph's end: the start of the next paragraph is after its
    // break; one more step skips offset 0 of the word as the same place.
    ref.set(&cd, 2);
    cd.rightCursor(ref);
    EXPECT_EQ(ref, TokenRef(cr.get(), 1));
    cr->rightCursor(ref);
    EXPECT_EQ(ref, TokenRef(&ef, 1));
    ef.leftCursor(ref);
    EXPECT_EQ(ref, TokenRef(&ef, 0));
    ef.leftCursor(ref);  // over the break to the previous paragraph's end
    EXPECT_EQ(ref, TokenRef(&cd, 2));
    ref.set(cr.get(), 1);
    cr->leftCursor(ref);
    EXPECT_EQ(ref, TokenRef(&cd, 2));
    // Before the break is the end of the word before it.
    ref.set(cr.get(), 0);
    cr->charToCursor(ref);
    EXPECT_EQ(ref, TokenRef(&cd, 2));

    auto* ft = static_cast<FirstToken*>(cell->textCanvas()->firstToken());
    EXPECT_FALSE(ft->canLeftKey(TokenRef(ft, 1)));
    EXPECT_TRUE(cr->canLeftKey(TokenRef(cr.get(), 1)));
    EXPECT_TRUE(cr->canRightKey(TokenRef(cr.get(), 1)));
    EXPECT_FALSE(ab.canLeftKey(TokenRef(&ab, 0)));
    ef.deleteSelf();
    EXPECT_FALSE(cr->canRightKey(TokenRef(cr.get(), 1)));
}

TEST_F(Paragraphs, UpAndDownKeysKeepTheCaretsX) {
    TextToken& abcdef = TextFixture::addText(*first, u"abcdef");
    VisibleLine& second = TextFixture::addLine(*cell);
    TextFixture::addText(second, u"gh");
    TextFixture::addSpace(second);
    TextToken& ijkl = TextFixture::addText(second, u"ijkl");
    VisibleLine& third = TextFixture::addLine(*cell);
    TextToken& m = TextFixture::addText(third, u"m");
    layout();

    TokenRef a(&abcdef, 4), b(&abcdef, 1);
    abcdef.downCursor(a, b);  // x 24: the second character of "ijkl"
    EXPECT_EQ(a, TokenRef(&ijkl, 1));
    EXPECT_EQ(b, a);
    ijkl.upCursor(a, b);
    EXPECT_EQ(a, TokenRef(&abcdef, 4));
    EXPECT_EQ(b, a);
    // Past the end of a short line the right pad puts it after the text.
    a.set(&ijkl, 3);
    ijkl.downCursor(a, b);
    EXPECT_EQ(a, TokenRef(&m, 1));
    // An x past the line's width is cut back to it.
    third.downKey(5000.0, a, b);
    EXPECT_EQ(a, TokenRef(&m, 1));
    // Above the first line nothing happens.
    a.set(&abcdef, 2);
    b = a;
    abcdef.upCursor(a, b);
    EXPECT_EQ(a, TokenRef(&abcdef, 2));
    EXPECT_TRUE(abcdef.canDownKey());
    EXPECT_FALSE(abcdef.canUpKey());

    // A paragraph token moves from its own left edge and lands after a break.
    auto cr = makeRef<CarriageReturn>();
    cr->insertYourselfBefore(m, third);
    layout();
    a.set(&abcdef, 5);
    abcdef.downCursor(a, b);
    ijkl.downCursor(a, b);
    ASSERT_EQ(a.token(), &m);
    a.set(cr.get(), 1);
    b = a;
    cr->upCursor(a, b);
    EXPECT_EQ(a, TokenRef(static_cast<VisibleToken*>(second.leftPad()->next().get()), 0));
}

TEST_F(Paragraphs, MarkersAndTheSelectionOfAnEmptyParagraph) {
    TextFixture::addText(*first, u"ab");
    auto empty = makeRef<CarriageReturn>();
    empty->insertYourselfBefore(*first->rightPad(), *first);
    auto& second = static_cast<VisibleLine&>(*first->nextLine());
    auto after = makeRef<CarriageReturn>();
    after->insertYourselfBefore(*second.rightPad(), second);
    auto& third = static_cast<VisibleLine&>(*second.nextLine());
    TextToken& cd = TextFixture::addText(third, u"cd");
    layout();
    const ZrtColor red = ParagToken::markerColor();
    auto paintAll = [&](RecordingContext& gc) {
        for (VisibleLine* l : {first, &second, &third}) l->paint(gc, RectDouble(-1e6, -1e6, 1e6, 1e6));
    };
    auto fills = [](const RecordingContext& gc, const ZrtColor& c) {
        std::vector<RectDouble> out;
        for (const auto& [r, col] : gc.formFills)
            if (col == c) out.push_back(r);
        return out;
    };
    {
        RecordingContext gc;
        paintAll(gc);
        EXPECT_TRUE(fills(gc, red).empty());
        EXPECT_TRUE(fills(gc, VisibleToken::selectionColor()).empty());
    }
    {
        RecordingContext gc;
        gc.paragMarker(true);
        paintAll(gc);
        // One block a third of the line's height wide for each of the
        // three paragraph tokens (lines 14 high), whatever their lines hold.
        const auto marks = fills(gc, red);
        ASSERT_EQ(marks.size(), 3u);
        for (const RectDouble& r : marks) {
            EXPECT_DOUBLE_EQ(r.x, 0.0);
            EXPECT_DOUBLE_EQ(r.w, 14.0 / 3.0);
            EXPECT_DOUBLE_EQ(r.h, 14.0);
        }
        EXPECT_EQ(gc.callsStarting("pushClip ParagToken").size(), 3u);
    }
    {
        // A range over the empty paragraph marks it with a small block.
        TwoTokenRef sel(TokenRef(&cd, 1), TokenRef(static_cast<VisibleToken*>(first->rightPad()->prev()), 1));
        RecordingContext gc;
        gc.twoRef(&sel);
        second.paint(gc, RectDouble(-1e6, -1e6, 1e6, 1e6));
        const auto marked = fills(gc, VisibleToken::selectionColor());
        ASSERT_EQ(marked.size(), 1u);
        EXPECT_DOUBLE_EQ(marked[0].w, 14.0 / 3.0);
    }
    {
        // Beginning after the empty paragraph's break it does not.
        TwoTokenRef sel(TokenRef(empty.get(), 1), TokenRef(&cd, 1));
        RecordingContext gc;
        gc.twoRef(&sel);
        second.paint(gc, RectDouble(-1e6, -1e6, 1e6, 1e6));
        for (const RectDouble& r : fills(gc, VisibleToken::selectionColor())) EXPECT_DOUBLE_EQ(r.w, 0.0);
    }
}

TEST_F(Paragraphs, CutsAtParagraphTokensChangeNothing) {
    auto* ft = static_cast<FirstToken*>(cell->textCanvas()->firstToken());
    Ref<AbsTokenSplitRecord> alone = ft->split(1, nullptr);
    ASSERT_TRUE(dynamic_cast<FalseTokenSplitRecord*>(alone.get()));
    EXPECT_EQ(alone->leftToken(), ft);
    EXPECT_EQ(alone->rightToken(), nullptr);  // the right pad
    TextToken& ab = TextFixture::addText(*first, u"ab");
    EXPECT_EQ(ft->split(0, nullptr)->rightToken(), &ab);
    VisibleLine& next = TextFixture::addLine(*cell);
    auto cr = makeRef<CarriageReturn>();
    next.addAfter(*next.leftPad(), cr);
    TextToken& cd = TextFixture::addText(next, u"cd");
    // Before the break the left tile is the line's left pad.
    Ref<AbsTokenSplitRecord> before = cr->split(0, nullptr);
    EXPECT_EQ(before->left(), next.leftPad());
    EXPECT_EQ(before->leftToken(), nullptr);
    EXPECT_EQ(before->rightToken(), cr.get());
    Ref<AbsTokenSplitRecord> behind = cr->split(1, nullptr);
    EXPECT_EQ(behind->leftToken(), cr.get());
    EXPECT_EQ(behind->rightToken(), &cd);
    EXPECT_EQ(lines(*cell), (std::vector<std::u16string>{u"ab", u"|cd"}));
    ASSERT_TRUE(chainIsSound(*cell));
    // A carriage return never slides; the first token cannot be pushed.
    cr->slideUp(*first, nullptr);
    cr->slideDownInScope(nullptr);
    EXPECT_EQ(cr->line(), &next);
    EXPECT_TRUE(cr->hasRoom());
    EXPECT_FALSE(cr->isMovable());
    EXPECT_EQ(cr->group()->tokens().size(), 1u);
}

namespace {

// A word that notes when it is asked to repaint itself.
class NotedWord : public TextToken {
public:
    NotedWord(std::u16string text, std::vector<std::u16string>& log) : TextToken(std::move(text)), log_(&log) {}
    void repaint() override { log_->push_back(string()); }
    using TextToken::repaint;

private:
    std::vector<std::u16string>* log_;
};

}  // namespace

TEST_F(Paragraphs, ARepaintOfAParagraphTokenReachesItsParagraphOnly) {
    std::vector<std::u16string> log;
    auto cr = makeRef<CarriageReturn>();
    VisibleLine& para = TextFixture::addLine(*cell);
    para.addAfter(*para.leftPad(), cr);
    para.insertBefore(*para.rightPad(), makeRef<NotedWord>(u"a", log));
    VisibleLine& wrapped = TextFixture::addLine(*cell);
    wrapped.insertBefore(*wrapped.rightPad(), makeRef<NotedWord>(u"b", log));
    VisibleLine& next = TextFixture::addLine(*cell);
    next.addAfter(*next.leftPad(), makeRef<CarriageReturn>());
    next.insertBefore(*next.rightPad(), makeRef<NotedWord>(u"c", log));
    first->insertBefore(*first->rightPad(), makeRef<NotedWord>(u"before", log));
    cr->repaint();
    EXPECT_EQ(log, (std::vector<std::u16string>{u"a", u"b"}));
}

// A cut whose range starts inside pasted text: undoing the paste takes the
// token its first end stood on out of the text, and the paste's redo joins
// the pasted pieces into new tokens. Redone in order, the cut must take out
// the same characters again.
#include <gtest/gtest.h>

#include "support/PanelFakes.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TokenPacket.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/sys/actions/UserActions.h"
#include "zarto/tool/sel/TextSelection.h"
#include "zarto/tool/tip/Tool.h"

using namespace zarto::doc::core;
using zarto::test::TextFixture;
using zarto::tool::sel::TextSelection;

namespace {

std::vector<VisibleToken*> tokensOf(const Cell& cell) {
    std::vector<VisibleToken*> all;
    AbsToken* start = cell.textCanvas()->topLine()->firstToken();
    for (VisibleToken* t = start ? start->nextVisToken() : nullptr; t; t = t->nextVisToken())
        if (!t->isFirst()) all.push_back(t);
    return all;
}

TokenRef refAt(const Cell& cell, int32_t index) {
    for (VisibleToken* t : tokensOf(cell)) {
        if (index < t->length()) return TokenRef(t, index);
        index -= t->length();
    }
    return TokenRef();
}

}  // namespace

TEST(RedoPlaces, ACutIntoPastedTextIsRedoneOverTheSameCharacters) {
    zarto::test::Desk d;
    d.format.cellsPerPage = 1;
    d.format.chainPages = true;
    d.open("/docs/redo.zrt", {2});
    CoreBook& book = *d.ua.activeBook();
    Cell* first = nullptr;
    book.pageFrameAt(0).forEachChild([&first](DocComposite& c) {
        if (!first) first = dynamic_cast<Cell*>(&c);
    });
    ASSERT_TRUE(first);
    Cell& cell = *first;
    TextFixture::setText(cell, u"brown fox jumps over the lazy dog");
    for (int32_t p = 0; p < book.pageCount(); ++p) book.pageFrameAt(p).shift33(nullptr);
    zarto::tool::tip::Tool& tool = *d.ua.tool();
    const std::string start = TextFixture::chainLines(cell);
    // A click outside the text.
    auto leave = [&tool] {
        if (tool.currentTip() != tool.defaultTip()) tool.pop();
    };
    auto select = [&](int32_t a, int32_t b) {
        auto s = makeRef<TextSelection>();
        s->ownTool(&tool);
        s->refA() = refAt(cell, a);
        s->refB() = refAt(cell, b);
        tool.replaceWith(*s);
        return s;
    };
    // "kilowatt" pasted into "brown": "brkilowattown fox …".
    auto packet = makeRef<TokenPacket>();
    packet->add(makeRef<TextToken>(u"kilowatt"));
    select(2, 2)->pasteText(packet);
    // From inside the pasted word into the next cell's text.
    select(6, 20);
    d.ua.cutAction();
    leave();
    const std::string end = TextFixture::chainLines(cell);
    EXPECT_NE(end, start);
    d.ua.undoAllAction();
    leave();
    EXPECT_EQ(TextFixture::chainLines(cell), start);
    d.ua.redoAllAction();
    EXPECT_EQ(TextFixture::chainLines(cell), end);
}

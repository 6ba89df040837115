// The caret in the whole program: a click on a word through the facade makes
// the text selection, and the backing image shows the light red bar while
// the caret is in its shown half of the blink, a range's highlight but no bar
// over a drag.
#include <QApplication>
#include <QImage>
#include <string>

#include "support/ReadingStory.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/tool/sel/TextSelection.h"
#include "zarto/tool/tip/Tool.h"
#include "zartofx/app/core/FX_AppBookPanel.h"
#include "zartofx/sys/fx/FX_ZrtCanvas.h"
#include "zartofx/uiBuild/BrisVale/CommandsFixture.h"

using zarto::doc::core::RectDouble;
using zarto::doc::core::VisibleToken;

namespace {

// Opens a generated story in the whole program, sends mouse and key events through the fixture,
// and judges the result by counting pixels of an exact colour in the panel's backing image.
class TextCaretTest : public zartofx::test::CommandsFixture {
public:
    // The base set-up comes first, since the home folder and the window are used right after it. A
    // failed ASSERT here keeps the test body from running, so the helpers below may rely on an
    // open book.
    void SetUp() override {
        CommandsFixture::SetUp();
        const auto file = home.path() / "reading.zrt";
        ASSERT_TRUE(zarto::test::writeGeneratedPackage(file, zarto::test::readingStory()));
        ua().openFileAction(file.string());
        w().updateUI();
        ASSERT_NE(adapter(), nullptr);
    }
    zarto::app::core::BookAdapter* adapter() const { return ua().activeAdapter(); }
    zartofx::app::core::FX_AppBookPanel& panel() const {
        return static_cast<zartofx::app::core::FX_AppBookPanel&>(*adapter()->bookPanel());
    }
    // The first word of the story.
    VisibleToken& firstWord() const {
        // The walk over the page cannot be broken off, so once a word is found the lambda returns
        // at once for the remaining cells. Tokens are looked at from the one after firstToken()
        // on. The story must hold a text token, because the result is dereferenced.
        auto& page = adapter()->book()->pageFrameAt(0);
        VisibleToken* found = nullptr;
        page.forEachChild([&](zarto::doc::core::DocComposite& c) {
            auto* cell = dynamic_cast<zarto::doc::core::Cell*>(&c);
            if (!cell || found || !cell->textCanvas()) return;
            for (VisibleToken* t = cell->textCanvas()->firstToken()->nextVisToken(); t && !found; t = t->nextVisToken())
                if (t->isTextToken()) found = t;
        });
        return *found;
    }
    int count(QRgb colour) {
        // Asks for a repaint and then paints at once, so the image shows the present state and not
        // that of the last painting.
        panel().repaint(RectDouble(0, 0, 2000, 2000));
        panel().paintCanvas_FX();
        const QImage img = panel().canvas()->backingImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == colour;
        return n;
    }
    // Null when the current tool is not a text selection. Ask again after a new click, since the
    // tool may be another object by then.
    zarto::tool::sel::TextSelection* selection() const {
        return dynamic_cast<zarto::tool::sel::TextSelection*>(ua().tooltip());
    }
};

TEST_F(TextCaretTest, AClickShowsTheBarInTheShownHalfOfTheBlinkAndADragTheHighlightOnly) {
    const QRgb bar = qRgb(255, 170, 170), highlight = qRgb(192, 240, 240);
    VisibleToken& word = firstWord();
    const RectDouble r = word.rectMidderDisp();
    // Halfway between the top and bottom edges, so the click falls inside the word's line: edges
    // at 100 and 120 would give 110.
    const double y = (r.y + r.y2) / 2;
    // Press and release at the same point, one unit inside the left edge, make a click and not a
    // drag.
    mouse(zarto::doc::events::CoreMouseEvent::MOUSE_PRESSED, r.x + 1, y);
    mouse(zarto::doc::events::CoreMouseEvent::MOUSE_RELEASED, r.x + 1, y);
    auto* s = selection();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->cursor().visible());
    EXPECT_GT(count(bar), 0);
    // Twenty ticks turn the bar from shown to hidden and the next twenty bring it back, so a whole
    // blink takes forty.
    for (int i = 0; i < 20; ++i) s->tick();  // the hidden half
    EXPECT_FALSE(s->cursor().visible());
    EXPECT_EQ(count(bar), 0);
    for (int i = 0; i < 20; ++i) s->tick();
    EXPECT_GT(count(bar), 0);

    // Typing and Backspace through the key table: the caret shows after each key.
    for (char16_t c : std::u16string(u"ab")) {
        zarto::doc::events::CoreKeyEvent k;
        // The key code is that of the capital letter while keyChar keeps the small one: 'a' gives
        // 65 and 'b' gives 66.
        k.keyCode = c - u'a' + 65;
        k.keyChar = c;
        ua().keyPressedUA(k);
        EXPECT_TRUE(s->cursor().visible()) << char(c);
        EXPECT_TRUE(s->cursor().active()) << char(c);
        EXPECT_GT(count(bar), 0) << char(c);
    }
    zarto::doc::events::CoreKeyEvent back;
    back.keyCode = 8;
    back.keyChar = 8;
    ua().keyPressedUA(back);
    EXPECT_TRUE(s->cursor().active());
    EXPECT_GT(count(bar), 0);

    // Ends the first selection before the drag. The rectangle r is a copy measured before the
    // typing, so the drag runs over the word's earlier place, from one unit inside its left edge
    // to one inside its right.
    s->escapeAction();
    mouse(zarto::doc::events::CoreMouseEvent::MOUSE_PRESSED, r.x + 1, y);
    mouse(zarto::doc::events::CoreMouseEvent::MOUSE_DRAGGED, r.x2 - 1, y);
    mouse(zarto::doc::events::CoreMouseEvent::MOUSE_RELEASED, r.x2 - 1, y);
    ASSERT_NE(selection(), nullptr);
    EXPECT_FALSE(selection()->isMerged());
    EXPECT_GT(count(highlight), 0);
    EXPECT_EQ(count(bar), 0);
}

}  // namespace

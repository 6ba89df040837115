// The reading-line mark's remembered position and its recorded moves on a
// story of two chained cells: a position is looked up again and never
// trusted, and the lines it holds survive their removal from the text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/StoryFixture.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/app/EyeHelperOperation.h"
#include "zarto/op/app/LineRefCache.h"
#include "zarto/tool/tip/EyeHelperTooltip.h"

using namespace zarto::doc::core;
using zarto::op::app::EyeHelperOperation;
using zarto::op::app::LineRefCache;
using zarto::tool::tip::EyeHelperTooltip;

namespace {

// "one", an empty line, "two", "three" in the first cell; the second cell
// starts a paragraph "four" below a line of its own.
struct Reading : zarto::test::StoryFixture {
    Reading() : StoryFixture({u"one\n\ntwo\nthree", u"\nfour"}, 1000, 50) {
        // The tip's book is the story's.
        panel->shown = Ref<CoreBook>(&story.book);
        eye->ownTool(&tool());
    }
    TextCanvas& canvas(int k) const { return *cells[k]->textCanvas(); }
    // The line at that place of the canvas's chain (0: the top pad line).
    AbsLine* lineAt(int k, int index) const {
        AbsLine* l = canvas(k).topLine();
        for (int i = 0; i < index; ++i) l = l->nextLine();
        return l;
    }
    void mark(AbsLine* l) { opMan().exec(makeRef<EyeHelperOperation>(*eye, l)); }
    Ref<EyeHelperTooltip> eye = makeRef<EyeHelperTooltip>();
};

TEST(LineRefCache, APositionIsLookedUpAgainAndGivesNoMarkWhereItNoLongerNamesAVisibleLine) {
    struct Case {
        const char* name;
        int index;                 // of the marked line in the first canvas
        void (*change)(Reading&);  // between caching and restoring
        int expected;              // index marked after the restore, or -1 for none
    };
    const Case cases[] = {
        {"unchanged", 3, [](Reading&) {}, 3},
        {"a line removed before it: the same index", 3, [](Reading& r) { r.canvas(0).remove(r.lineAt(0, 2)); }, 3},
        {"lines removed up to the index: it names the bottom pad", 4,
         [](Reading& r) { r.canvas(0).remove(r.lineAt(0, 1)); }, -1},
        {"an index past the canvas's end never walks into the next canvas", 4,
         [](Reading& r) {
             r.canvas(0).remove(r.lineAt(0, 1));
             r.canvas(0).remove(r.lineAt(0, 1));
         },
         -1},
        {"the cell left its page", 3, [](Reading& r) { r.story.page.remove(r.cells[0]); }, -1},
        {"the tip's view shows another book", 3, [](Reading& r) { r.panel->shown = CoreBook::brandNew(); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reading r;
        Ref<Cell> keep(r.cells[0]);
        r.eye->setLine(r.lineAt(0, c.index));
        LineRefCache cache(*r.eye);
        cache.cacheLoc();
        EXPECT_EQ(cache.canvas(), &r.canvas(0));
        EXPECT_EQ(cache.index(), c.index);
        c.change(r);
        r.eye->setLine(nullptr);
        cache.restoreLoc();
        if (c.expected < 0)
            EXPECT_EQ(r.eye->line(), nullptr);
        else
            EXPECT_EQ(r.eye->line(), r.lineAt(0, c.expected));
    }
}

TEST(LineRefCache, NoMarkOrALineOutOfItsCanvasRemembersNoCanvas) {
    Reading r;
    LineRefCache cache(*r.eye);
    r.eye->setLine(r.lineAt(1, 1));
    cache.cacheLoc();
    EXPECT_EQ(cache.canvas(), &r.canvas(1));
    EXPECT_EQ(cache.index(), 1);
    r.eye->setLine(nullptr);
    cache.cacheLoc();
    EXPECT_EQ(cache.canvas(), nullptr);
    cache.restoreLoc();
    EXPECT_EQ(r.eye->line(), nullptr);
    // A held line dropped from its canvas is no mark: nothing to remember.
    r.eye->setLine(r.lineAt(0, 3));
    r.canvas(0).remove(r.lineAt(0, 3));
    EXPECT_EQ(r.eye->line(), nullptr);
    cache.cacheLoc();
    EXPECT_EQ(cache.canvas(), nullptr);
}

TEST(EyeHelperOperation, MovesAreRecordedUnmodifyingAndUndoAndRedoFindTheSamePlaces) {
    Reading r;
    AbsLine* two = r.lineAt(0, 3);
    AbsLine* four = r.lineAt(1, 2);
    r.mark(two);
    r.mark(four);
    r.mark(nullptr);
    EXPECT_EQ(r.opMan().count(), 3);
    EXPECT_FALSE(r.opMan().isModified());
    EXPECT_EQ(r.eye->line(), nullptr);
    r.opMan().undo();
    EXPECT_EQ(r.eye->line(), four);
    r.opMan().undo();
    EXPECT_EQ(r.eye->line(), two);
    r.opMan().undo();
    EXPECT_EQ(r.eye->line(), nullptr);
    r.opMan().redo();
    r.opMan().redo();
    EXPECT_EQ(r.eye->line(), four);
    EXPECT_FALSE(r.opMan().isModified());
}

TEST(EyeHelperOperation, ALineDroppedFromTheTextIsNeverTouchedAfterItsRemoval) {
    Reading r;
    // Made while the line is in the text, run after reflow dropped it: the
    // operation's hold keeps it alive, and it marks nothing.
    auto op = makeRef<EyeHelperOperation>(*r.eye, r.lineAt(0, 4));
    r.canvas(0).remove(r.lineAt(0, 4));
    r.opMan().exec(op);
    EXPECT_EQ(r.eye->line(), nullptr);
    // The mark's own hold: a removed marked line is repainted and asked no more.
    r.mark(r.lineAt(0, 3));
    r.canvas(0).remove(r.lineAt(0, 3));
    EXPECT_EQ(r.eye->line(), nullptr);
    r.eye->repaint();
    // Its remembered place now names the bottom pad line: no mark either way.
    r.opMan().undo();
    EXPECT_EQ(r.eye->line(), nullptr);
    r.opMan().redo();
    EXPECT_EQ(r.eye->line(), nullptr);
}

}  // namespace

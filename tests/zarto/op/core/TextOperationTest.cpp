#include "zarto/op/core/TextOperation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AppStandIns.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/op/core/CompositeOperation.h"
#include "zarto/tool/sel/TextSelection.h"

using namespace zarto::doc::core;
using zarto::op::core::CompositeOperation;
using zarto::op::core::TextOperation;
using zarto::tool::sel::TextSelection;
using Log = std::vector<std::string>;

namespace {

// Notes its change and what the caret looked like while it ran.
class NotedText : public TextOperation {
public:
    NotedText(TextSelection& s, Log& log) : TextOperation(s), log(log) {}
    Log& log;
    void midExec() override { note("exec"); }
    void midUndo() override { note("undo"); }
    std::string_view shortName() const override { return "NotedText"; }

private:
    void note(const std::string& what) {
        const auto& c = textSelection().cursor();
        log.push_back(what + (c.visible() ? " shown" : " hidden") + (c.active() ? " blinking" : " still"));
    }
};

struct Fixture : zarto::test::AppFixture {
    Fixture() {
        window.booksOpen = true;
        panel->journal = &log;
        window.journal = &log;
        selection->ownTool(&tool());
        auto& line = zarto::test::TextFixture::firstLine(cell);
        hello = &zarto::test::TextFixture::addWord(line, u"Hello");
        world = &zarto::test::TextFixture::addWord(line, u"world");
    }
    void caret() { selection->refA() = selection->refB() = TokenRef(hello, 2); }
    void range() {
        selection->refA() = TokenRef(hello, 1);
        selection->refB() = TokenRef(world, 3);
    }
    Log take() { return std::exchange(log, {}); }

    Log log;
    zarto::test::TextFixture text;
    Cell& cell = text.cell(10, 10, 200, 100);
    VisibleToken* hello;
    VisibleToken* world;
    Ref<TextSelection> selection = makeRef<TextSelection>();
};

}  // namespace

// Run by itself, a text operation hides the caret before its change and
// switches it on after it, and neither repaints, paints nor refreshes: the
// edit composite around it does that.
TEST(TextOperation, CaretStepsStandInPlaceOfRepaintAndRefresh) {
    Fixture f;
    f.caret();
    auto op = makeRef<NotedText>(*f.selection, f.log);
    const int ticks = f.window.caretRequests;
    op->exec();
    EXPECT_EQ(f.take(), Log{"exec hidden still"});
    EXPECT_TRUE(f.selection->cursor().visible());
    EXPECT_TRUE(f.selection->cursor().active());
    EXPECT_EQ(f.selection->cursor().counter(), 1);
    EXPECT_EQ(f.window.caretRequests, ticks + 1);  // the caret is asked to show at once
    EXPECT_EQ(f.selection->boundToken(), f.hello);
    EXPECT_EQ(f.window.updates, 0);
    EXPECT_EQ(f.panel->paints, 0);

    op->undo();
    EXPECT_EQ(f.take(), Log{"undo hidden still"});
    EXPECT_TRUE(f.selection->cursor().visible());
    op->redo();
    EXPECT_EQ(f.take(), Log{"exec hidden still"});
    EXPECT_TRUE(f.selection->cursor().active());

    // A range shows no caret and binds no token.
    f.range();
    op->exec();
    EXPECT_EQ(f.take(), Log{"exec hidden still"});
    EXPECT_FALSE(f.selection->cursor().visible());
    EXPECT_FALSE(f.selection->cursor().active());
    EXPECT_EQ(f.selection->boundToken(), nullptr);
    op->undo();
    EXPECT_FALSE(f.selection->cursor().visible());
    EXPECT_EQ(f.selection->boundToken(), nullptr);
}

// Exec and undo of a composite run only the change; its redo runs each
// child's whole redo, caret steps included.
TEST(TextOperation, InACompositeTheCaretStepsRunOnlyOnRedo) {
    Fixture f;
    f.caret();
    f.selection->cursor().active(true);
    auto c = makeRef<CompositeOperation>(*f.selection);
    c->add(makeRef<NotedText>(*f.selection, f.log));
    c->exec();
    EXPECT_EQ(f.take(), (Log{"exec shown blinking", "panel paint", "window updateUI"}));
    c->undo();
    EXPECT_EQ(f.take(), (Log{"undo shown blinking", "panel paint", "window updateUI"}));
    c->redo();
    EXPECT_EQ(f.take(), (Log{"exec hidden still", "panel paint", "window updateUI"}));
    EXPECT_TRUE(f.selection->cursor().visible());
}

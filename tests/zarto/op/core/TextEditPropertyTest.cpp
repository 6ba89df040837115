// Random runs of typing, pasting, deleting, backspacing and arrow keys in a
// story chained through three narrow cells: undone to the start they give
// back the story's lines as they were, redone to the end the edited lines;
// both chains stay sound and the kept layout fresh after every step. Random
// style changes of words and paragraphs keep the layout fresh as well.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/ChainChecker.h"
#include "support/LayoutChecker.h"
#include "support/RandomPacket.h"
#include "support/StoryFixture.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/style/ParagStyle.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TokenPacket.h"

using namespace zarto::doc::core;
using zarto::test::randomPacket;
using zarto::test::StoryFixture;
using zarto::test::TextFixture;

namespace {

const zarto::sys::actions::Tooltip::KeyEvent kKey{};

// One user step; its name for the failure message.
std::string step(StoryFixture& f, std::mt19937& rng) {
    auto& s = *f.selection;
    switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
        case 0:
        case 1: {
            static const char16_t typed[] = u"ab y\n";
            const char16_t c = typed[std::uniform_int_distribution<int>(0, 4)(rng)];
            s.keyPressed(c, kKey);
            return c == u'\n' ? "type line feed" : "type";
        }
        case 2:
            s.pasteText(randomPacket(rng));
            return "paste";
        case 3:
            s.deleteKey();
            return "delete";
        case 4:
            s.backspace(kKey);
            return "backspace";
        case 5:
        case 6:
            s.leftKey(kKey);
            return "left";
        case 7:
            s.rightKey(kKey);
            return "right";
        case 8:
            s.upKey(kKey);
            return "up";
        default:
            s.downKey(kKey);
            return "down";
    }
}

}  // namespace

TEST(TextEditProperty, RandomEditsUndoToTheStartAndRedoToTheEnd) {
    const std::vector<std::u16string> story{u"The quick brown fox jumps ", u"over the lazy\ndog and ",
                                            u"runs far away."};
    for (unsigned run = 0; run < 1000; ++run) {
        std::mt19937 rng(run);
        StoryFixture f(story, 90, 40);
        const std::string original = TextFixture::chainLines(*f.cells[0]);
        const int32_t length = static_cast<int32_t>(f.text().size());
        f.caret(std::uniform_int_distribution<int32_t>(0, length)(rng));

        std::vector<std::string> done;
        const int steps = std::uniform_int_distribution<int>(1, 10)(rng);
        for (int i = 0; i < steps; ++i) {
            done.push_back(step(f, rng));
            ASSERT_TRUE(zarto::test::chainIsSound(*f.cells[0])) << "run " << run << " after " << done.back();
            ASSERT_TRUE(zarto::test::layoutIsFresh(*f.cells[0], f.selection.get()))
                << "run " << run << " after " << done.back();
        }
        const std::string edited = TextFixture::chainLines(*f.cells[0]);

        while (f.opMan().canUndo()) {
            f.opMan().undo();
            ASSERT_TRUE(zarto::test::chainIsSound(*f.cells[0])) << "run " << run << " undoing";
        }
        ASSERT_TRUE(zarto::test::layoutIsFresh(*f.cells[0], f.selection.get())) << "run " << run << " undone";
        ASSERT_EQ(TextFixture::chainLines(*f.cells[0]), original) << "run " << run;
        EXPECT_FALSE(f.opMan().isModified());

        while (f.opMan().canRedo()) {
            f.opMan().redo();
            ASSERT_TRUE(zarto::test::chainIsSound(*f.cells[0])) << "run " << run << " redoing";
        }
        ASSERT_TRUE(zarto::test::layoutIsFresh(*f.cells[0], f.selection.get())) << "run " << run << " redone";
        ASSERT_EQ(TextFixture::chainLines(*f.cells[0]), edited) << "run " << run;
    }
}

TEST(TextEditProperty, RandomStyleChangesAmongEditsKeepTheLayoutFresh) {
    const std::vector<std::u16string> story{u"The quick brown fox jumps ", u"over the lazy\ndog and ",
                                            u"runs far\naway."};
    for (unsigned run = 0; run < 300; ++run) {
        std::mt19937 rng(run);
        StoryFixture f(story, 90, 40);
        f.caret(std::uniform_int_distribution<int32_t>(0, static_cast<int32_t>(f.text().size()))(rng));
        const int steps = std::uniform_int_distribution<int>(1, 12)(rng);
        for (int i = 0; i < steps; ++i) {
            std::string done;
            const int kind = std::uniform_int_distribution<int>(0, 5)(rng);
            if (kind == 0) {
                // A cell in another size: its text reflows from the cell on.
                Cell& c = *f.cells[std::uniform_int_distribution<size_t>(0, f.cells.size() - 1)(rng)];
                c.cellStyle(CellStyle::newCellStyle("X", std::nullopt, TextStyle::UNDERLINE_UNSET,
                                                    ParagStyle::ALIGN_HORZ_UNSET, CellStyle::ALIGN_VERT_UNSET,
                                                    std::uniform_int_distribution<int>(6, 30)(rng), 0.0, 0.0, 0.0));
                f.cells[0]->shift33(f.selection.get());
                done = "cell style";
            } else if (kind < 3) {
                // A word or a paragraph in another size (a paragraph also in
                // another line spacing and alignment), then the reflow an
                // edit runs, which keeps the caret in the text.
                const std::vector<VisibleToken*> tokens = f.tokens();
                VisibleToken& t = *tokens[std::uniform_int_distribution<size_t>(0, tokens.size() - 1)(rng)];
                const double size = std::uniform_int_distribution<int>(6, 30)(rng);
                if (t.isParag()) {
                    static const int32_t aligns[] = {ParagStyle::ALIGN_LEFT, ParagStyle::ALIGN_CENTER,
                                                     ParagStyle::ALIGN_JUSTIFY_ALL};
                    t.textStyle(ParagStyle::nullStyle()
                                    ->deriveFontSize(size)
                                    ->deriveLineSpace(std::uniform_int_distribution<int>(0, 6)(rng))
                                    ->deriveAlignmentHorz(aligns[std::uniform_int_distribution<int>(0, 2)(rng)]));
                    done = "paragraph style";
                } else {
                    t.textStyle(FragmentStyle::nullStyle()->deriveFontSize(size));
                    done = "word style";
                }
                f.cells[0]->shift33(f.selection.get());
            } else {
                done = step(f, rng);
            }
            ASSERT_TRUE(zarto::test::chainIsSound(*f.cells[0])) << "run " << run << " after " << done;
            ASSERT_TRUE(zarto::test::layoutIsFresh(*f.cells[0], f.selection.get()))
                << "run " << run << " after " << done;
        }
    }
}

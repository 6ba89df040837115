/*
 * Drives a story through seeded random edits and checks the token chain and the kept layout as it
 * goes. Each run seeds its own generator with the run number and builds its own fixture, so a
 * failing run can be repeated alone from the number in its message. All three kinds of run take
 * their edits from step, which does one user action and returns its name. The first kind also
 * undoes and redoes everything, the second checks only after the last edit, and the third mixes
 * the edits with style changes.
 */
#include "support/RandomTextEdits.h"

#include <gtest/gtest.h>

#include <random>

#include "support/ChainChecker.h"
#include "support/LayoutChecker.h"
#include "support/RandomPacket.h"
#include "support/StoryFixture.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/style/ParagStyle.h"
#include "zarto/doc/core/text/ParagToken.h"

namespace zarto::test {

using namespace zarto::doc::core;

namespace {

const zarto::sys::actions::Tooltip::KeyEvent kKey{};

// The separator goes in only once something stands before it: "type" and "left" give "type, left",
// and no steps give an empty string.
std::string joined(const std::vector<std::string>& steps) {
    std::string out;
    for (const std::string& s : steps) out += (out.empty() ? "" : ", ") + s;
    return out;
}

// One user step; its name for the failure message.
std::string step(StoryFixture& f, std::mt19937& rng) {
    auto& s = *f.selection;
    // Of twelve equal draws typing takes two (0 and 1) and joining paragraphs two (10 and 11, the
    // default); each other action takes one.
    switch (std::uniform_int_distribution<int>(0, 11)(rng)) {
        case 0:
        case 1: {
            static const char16_t typed[] = u"ab y\n";
            // The index stops at 4, the line feed, because the array has a sixth element, the
            // literal's terminating null, which must not be typed.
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
            s.leftKey(kKey);
            return "left";
        case 6:
            s.rightKey(kKey);
            return "right";
        case 7:
            s.upKey(kKey);
            return "up";
        case 8:
            s.downKey(kKey);
            return "down";
        case 9:
            s.enter(kKey);
            return "enter";
        default: {
            // At the start of a paragraph, whose break the key takes away:
            // the two paragraphs become one.
            const std::u16string text = f.text();
            std::vector<int32_t> starts;
            // A paragraph starts just after a line feed: in "lazy\ndog" the feed is at index 4, so
            // 5 is noted. The text's very start is left out, as there is no break before it to
            // take away.
            for (size_t i = 0; i < text.size(); ++i)
                if (text[i] == u'\n') starts.push_back(static_cast<int32_t>(i) + 1);
            // Earlier steps may have removed every break; then the key is pressed wherever the
            // caret happens to be, and the returned name says so.
            if (starts.empty()) {
                s.backspace(kKey);
                return "backspace";
            }
            // There by the arrow keys, as a user goes.
            const int32_t target = starts[std::uniform_int_distribution<size_t>(0, starts.size() - 1)(rng)];
            // The direction is chosen anew before each key press. The count allows at most one
            // press more than the text has units, so the loop ends even if the caret stops moving
            // or jumps past the target.
            for (size_t k = 0; k <= text.size() && f.caretIndex() != target; ++k) {
                if (f.caretIndex() > target)
                    s.leftKey(kKey);
                else
                    s.rightKey(kKey);
            }
            s.backspace(kKey);
            return "backspace over a paragraph end";
        }
    }
}

}  // namespace

// Read in a row the cells give two line feeds, so there are paragraphs to join from the start. The
// first two texts end in a blank, which keeps the words on both sides of a cell border apart. The
// story is built once, at the first call, and the reference stays valid.
const std::vector<std::u16string>& randomEditStory() {
    static const std::vector<std::u16string> story{u"The quick brown fox jumps ", u"over the lazy\ndog and ",
                                                   u"runs far\naway."};
    return story;
}

// ASSERT_TRUE and ASSERT_EQ return from the function they stand in, so the first failure ends the
// remaining runs too, and a function using them must return void.
void checkRandomEditRuns(unsigned first, unsigned runs) {
    for (unsigned run = first; run < first + runs; ++run) {
        std::mt19937 rng(run);
        StoryFixture f(randomEditStory(), 90, 40);
        const std::string original = TextFixture::chainLines(*f.cells[0]);
        const int32_t length = static_cast<int32_t>(f.text().size());
        // The upper bound is the length itself, not one less, so the caret may also start behind
        // the last character.
        f.caret(std::uniform_int_distribution<int32_t>(0, length)(rng));

        std::vector<std::string> done;
        const int steps = std::uniform_int_distribution<int>(1, 10)(rng);
        for (int i = 0; i < steps; ++i) {
            done.push_back(step(f, rng));
            // The chain is checked before the layout, so that broken links are reported as such
            // and not as a layout difference.
            ASSERT_TRUE(chainIsSound(*f.cells[0])) << "run " << run << " after " << done.back();
            ASSERT_TRUE(layoutIsFresh(*f.cells[0], f.selection.get())) << "run " << run << " after " << done.back();
        }
        // Taken before the first undo, since this is the state that the redo loop has to bring
        // back.
        const std::string edited = TextFixture::chainLines(*f.cells[0]);

        // On the way back the chain is checked after each undo, but the layout only once at the
        // start state, as it is after the redo loop.
        while (f.opMan().canUndo()) {
            f.opMan().undo();
            ASSERT_TRUE(chainIsSound(*f.cells[0])) << "run " << run << " undoing";
        }
        ASSERT_TRUE(layoutIsFresh(*f.cells[0], f.selection.get())) << "run " << run << " undone";
        ASSERT_EQ(TextFixture::chainLines(*f.cells[0]), original) << "run " << run << ": " << joined(done);
        // Undoing everything must also clear the modified mark. This is an EXPECT, so a failure
        // here is reported and the run still goes on to the redo part.
        EXPECT_FALSE(f.opMan().isModified());

        while (f.opMan().canRedo()) {
            f.opMan().redo();
            ASSERT_TRUE(chainIsSound(*f.cells[0])) << "run " << run << " redoing";
        }
        ASSERT_TRUE(layoutIsFresh(*f.cells[0], f.selection.get())) << "run " << run << " redone";
        ASSERT_EQ(TextFixture::chainLines(*f.cells[0]), edited) << "run " << run << ": " << joined(done);
    }
}

void checkAccumulatedEditRuns(unsigned first, unsigned runs) {
    // Cells holding three lines, two, and one: words and lines pushed on
    // pass canvases with few lines before them.
    struct Size {
        double width, height;
    };
    // Every size goes through the same run numbers, so a message needs the size as well as the run
    // to name one case.
    for (const Size size : {Size{90, 40}, Size{60, 25}, Size{120, 14}}) {
        for (unsigned run = first; run < first + runs; ++run) {
            std::mt19937 rng(run);
            StoryFixture f(randomEditStory(), size.width, size.height);
            f.caret(std::uniform_int_distribution<int32_t>(0, static_cast<int32_t>(f.text().size()))(rng));
            std::vector<std::string> done;
            const int steps = std::uniform_int_distribution<int>(2, 14)(rng);
            for (int i = 0; i < steps; ++i) done.push_back(step(f, rng));
            // With a single check at the end any of the steps may be the cause, so the message
            // lists them all, as in "60 x 25, run 7: type, left, paste".
            const std::string where = std::to_string(static_cast<int>(size.width)) + " x " +
                                      std::to_string(static_cast<int>(size.height)) + ", run " + std::to_string(run) +
                                      ": " + joined(done);
            ASSERT_TRUE(chainIsSound(*f.cells[0])) << where;
            ASSERT_TRUE(layoutIsFresh(*f.cells[0], f.selection.get())) << where;
        }
    }
}

void checkRandomStyleRuns(unsigned first, unsigned runs) {
    for (unsigned run = first; run < first + runs; ++run) {
        std::mt19937 rng(run);
        StoryFixture f(randomEditStory(), 90, 40);
        f.caret(std::uniform_int_distribution<int32_t>(0, static_cast<int32_t>(f.text().size()))(rng));
        const int steps = std::uniform_int_distribution<int>(1, 12)(rng);
        for (int i = 0; i < steps; ++i) {
            std::string done;
            // One draw in six restyles a cell (0), two restyle a token (1 and 2), and the other
            // three are plain edits.
            const int kind = std::uniform_int_distribution<int>(0, 5)(rng);
            if (kind == 0) {
                // A cell in another size: its text reflows from the cell on.
                Cell& c = *f.cells[std::uniform_int_distribution<size_t>(0, f.cells.size() - 1)(rng)];
                c.cellStyle(CellStyle::newCellStyle("X", std::nullopt, TextStyle::UNDERLINE_UNSET,
                                                    ParagStyle::ALIGN_HORZ_UNSET, CellStyle::ALIGN_VERT_UNSET,
                                                    std::uniform_int_distribution<int>(6, 30)(rng), 0.0, 0.0, 0.0));
                // Called on the first cell whichever cell was restyled, and before the checks
                // below, which expect the layout to be up to date.
                f.cells[0]->shift33(f.selection.get());
                done = "cell style";
            } else if (kind < 3) {
                // A word or a paragraph in another size (a paragraph also in
                // another line spacing and alignment), then the reflow an
                // edit runs, which keeps the caret in the text.
                const std::vector<VisibleToken*> tokens = f.tokens();
                VisibleToken& t = *tokens[std::uniform_int_distribution<size_t>(0, tokens.size() - 1)(rng)];
                const double size = std::uniform_int_distribution<int>(6, 30)(rng);
                // A paragraph token takes a ParagStyle and other tokens a FragmentStyle, so the
                // kind must be known before the style is built.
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
            ASSERT_TRUE(chainIsSound(*f.cells[0])) << "run " << run << " after " << done;
            ASSERT_TRUE(layoutIsFresh(*f.cells[0], f.selection.get())) << "run " << run << " after " << done;
        }
    }
}

}  // namespace zarto::test

// The random edit runs of the text edit property test on the shipped fonts:
// the story measured in the new book's font through the toolkit's font
// manager, whose widths, heights and ascents are no round numbers, so that
// a kept layout which differs from a fresh one only in a sum's last bit, or
// a word break a width decides, shows.
#include <gtest/gtest.h>

#include <memory>

#include "support/FakeToolkit.h"
#include "support/RandomTextEdits.h"
#include "support/StoryFixture.h"
#include "zartofx/sys/fx/FX_FontManager.h"

namespace {

class ShippedFontsEdits : public ::testing::Test {
protected:
    void SetUp() override {
        zarto::test::FakeToolkitFactory::realFonts = [] {
            return std::unique_ptr<zarto::sys::central::AbsFontManager>(
                std::make_unique<zartofx::sys::fx::FX_FontManager>());
        };
    }
    void TearDown() override { zarto::test::FakeToolkitFactory::realFonts = nullptr; }
};

TEST_F(ShippedFontsEdits, TheStoryIsMeasuredInTheShippedFont) {
    const zarto::test::StoryFixture f(zarto::test::randomEditStory(), 90, 40);
    // The fake fonts make every character 6 wide and every text 12 high.
    bool fakeWidths = true;
    for (const zarto::doc::core::VisibleToken* t : f.tokens())
        if (t->isTextToken() && t->widthMetricsInstant() != 6.0 * t->length()) fakeWidths = false;
    EXPECT_FALSE(fakeWidths);
    EXPECT_NE(f.tokens().front()->heightMetricsInstant(), 12.0);
}

TEST_F(ShippedFontsEdits, RandomEditsUndoToTheStartAndRedoToTheEnd) { zarto::test::checkRandomEditRuns(0, 1000); }

TEST_F(ShippedFontsEdits, RandomStyleChangesAmongEditsKeepTheLayoutFresh) { zarto::test::checkRandomStyleRuns(0, 300); }

TEST_F(ShippedFontsEdits, EditsLeftUncheckedBetweenThemKeepTheLayoutFresh) {
    zarto::test::checkAccumulatedEditRuns(0, 200);
}

}  // namespace

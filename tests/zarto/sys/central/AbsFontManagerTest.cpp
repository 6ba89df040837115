#include "zarto/sys/central/AbsFontManager.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/FakeToolkit.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/geom/Transform.h"

using zarto::doc::core::Transform;
using zarto::test::FakeFontManager;
using zarto::test::TextFixture;

namespace {
const Transform& unit() { return Transform::measureTransform(); }
}  // namespace

TEST(AbsFontManager, AWidthIsMeasuredOncePerFontSizeAndText) {
    FakeFontManager fm;
    // Three letters of 6 each at size 12 make 18. The next two calls change the transform and the
    // method, yet one measurement serves all three, so neither belongs to the key.
    EXPECT_DOUBLE_EQ(fm.widthMetrics("Tinos", u"abc", unit(), 12.0), 18.0);
    EXPECT_DOUBLE_EQ(fm.widthMetrics("Tinos", u"abc", Transform::viewTransform(), 12.0), 18.0);
    EXPECT_DOUBLE_EQ(fm.widthMetricsTRUE("Tinos", u"abc", unit(), 12.0), 18.0);
    EXPECT_EQ(fm.widthsMeasured, 1);
    // Any part of the key differing is a new measurement.
    struct Case {
        std::string font;
        std::u16string text;
        double size;
        double width;
    };
    const Case cases[] = {
        {"Arimo", u"abc", 12.0, 18.0}, {"Tinos", u"abcd", 12.0, 24.0}, {"Tinos", u"abc", 24.0, 36.0},
        {"Tinos", u"", 12.0, 0.0},     {"", u"abc", 12.0, 18.0},
    };
    // Five new keys and the first one make 6. The empty text and the empty font name are entries
    // like the others.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(fm.widthMetrics(c.font, c.text, unit(), c.size), c.width);
    EXPECT_EQ(fm.widthsMeasured, 6);
    for (const Case& c : cases) fm.widthMetrics(c.font, c.text, unit(), c.size);
    EXPECT_EQ(fm.widthsMeasured, 6);
    EXPECT_EQ(fm.widthsKept(), 6u);
    // Forgetting empties the table but not the counter, so the repeated question takes it from 6
    // to 7.
    fm.forgetWidths();
    fm.widthMetrics("Tinos", u"abc", unit(), 12.0);
    EXPECT_EQ(fm.widthsMeasured, 7);
}

TEST(AbsFontManager, ANaNSizeIsMeasuredEveryTimeAndNeverKept) {
    FakeFontManager fm;
    // NaN is not equal even to itself, so an entry under it could not be found again by comparison
    // and would only take up room.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    fm.widthMetrics("Tinos", u"a", unit(), nan);
    fm.widthMetrics("Tinos", u"a", unit(), nan);
    EXPECT_EQ(fm.widthsMeasured, 2);
    EXPECT_EQ(fm.widthsKept(), 0u);
}

TEST(AbsFontManager, TheTableStartsAfreshWhenFull) {
    FakeFontManager fm;
    // Each size is a new key, so the loop ends with the table exactly full and no reset yet.
    for (size_t i = 0; i < FakeFontManager::kWidthTableLimit; ++i)
        fm.widthMetrics("Tinos", u"a", unit(), static_cast<double>(i));
    EXPECT_EQ(fm.widthsKept(), FakeFontManager::kWidthTableLimit);
    // One key more than fits: the old entries go and only the newcomer is left.
    fm.widthMetrics("Tinos", u"b", unit(), 12.0);
    EXPECT_EQ(fm.widthsKept(), 1u);
    // Still right after the reset.
    EXPECT_DOUBLE_EQ(fm.widthMetrics("Tinos", u"a", unit(), 12.0), 6.0);
}

TEST(AbsFontManager, TheThreeMeasuresAtOnceAreWhatTheSingleQuestionsAnswer) {
    FakeFontManager fm;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The fake: 6 a unit, height 12 and ascent 10, all at size 12.
    struct Case {
        const char* what;
        std::u16string text;
        // The width is taken at size, the height and ascent at lineSize.
        double size, lineSize;
        double width, height, ascent;
    };
    // The second row, for example: 4 letters * 6 * 10.5 / 12 = 21 wide, and the ascent is 10 *
    // 10.5 / 12 = 8.75.
    const Case cases[] = {
        {"the same size", u"abc", 12.0, 12.0, 18.0, 12.0, 10.0},
        {"another size", u"abcd", 10.5, 10.5, 21.0, 10.5, 8.75},
        {"the line at another size than the width", u"ab", 24.0, 12.0, 24.0, 12.0, 10.0},
        {"a NaN size for the width only", u"ab", nan, 6.0, nan, 6.0, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto m = fm.measures("Tinos", c.text, c.size, c.lineSize);
        // Only NaN differs from itself, so this picks out the row whose width has to be NaN.
        if (c.width != c.width) {
            EXPECT_NE(m.width, m.width);
        } else {
            EXPECT_DOUBLE_EQ(m.width, c.width);
            // Answered from the entry that measures() has just kept. If it measured for itself,
            // the total of 4 below would be higher.
            EXPECT_DOUBLE_EQ(fm.widthMetrics("Tinos", c.text, unit(), c.size), c.width);
        }
        EXPECT_DOUBLE_EQ(m.height, c.height);
        EXPECT_DOUBLE_EQ(m.ascent, c.ascent);
    }
    // Three widths kept, the NaN one measured every time.
    EXPECT_EQ(fm.widthsKept(), 3u);
    EXPECT_EQ(fm.widthsMeasured, 4);
    fm.measures("Tinos", u"abc", 12.0, 12.0);
    EXPECT_EQ(fm.widthsMeasured, 4);

    // The width that fills the table starts it afresh; the line's measures
    // are still taken in a face the table holds.
    for (size_t i = fm.widthsKept(); i < FakeFontManager::kWidthTableLimit; ++i)
        fm.widthMetrics("Tinos", u"a", unit(), 100.0 + static_cast<double>(i));
    // The loop added sizes from 103 upwards, none asked before, so the table is exactly full when
    // this new width arrives.
    const auto m = fm.measures("Tinos", u"abcdef", 12.0, 12.0);
    EXPECT_EQ(fm.widthsKept(), 1u);
    EXPECT_DOUBLE_EQ(m.width, 36.0);
    EXPECT_DOUBLE_EQ(m.height, 12.0);
    EXPECT_DOUBLE_EQ(m.ascent, 10.0);
    EXPECT_DOUBLE_EQ(fm.measures("Tinos", u"abcdef", 12.0, 12.0).width, 36.0);
    EXPECT_EQ(fm.widthsKept(), 1u);
    // A face registered since: the next question measures again.
    const int measured = fm.widthsMeasured;
    FakeFontManager::facesChanged();
    EXPECT_DOUBLE_EQ(fm.measures("Tinos", u"abcdef", 12.0, 12.0).width, 36.0);
    EXPECT_EQ(fm.widthsMeasured, measured + 1);
}

// A font kept for many texts answers what asking by name answers, and has the
// toolkit measure the same things in the same order, through a table that
// starts afresh and a face registered between two texts.
TEST(AbsFontManager, AFontKeptForManyTextsAnswersAndMeasuresAsAskingByName) {
    struct Recording : FakeFontManager {
        // What the toolkit was asked: the kind, the font, the units, the size's bits.
        std::vector<std::tuple<char, std::string, size_t, uint64_t>> asked;
        // "Wide" doubles every width and is half as high again.
        static double factor(const std::string& f) { return f == "Wide" ? 2.0 : 1.0; }

    protected:
        double measureWidth(const std::string& f, std::u16string_view t, double size) override {
            asked.emplace_back('w', f, t.size(), std::bit_cast<uint64_t>(size));
            return factor(f) * FakeFontManager::measureWidth(f, t, size);
        }
        double measureHeight(const std::string& f, std::u16string_view, double size) override {
            asked.emplace_back('h', f, 0, std::bit_cast<uint64_t>(size));
            return (factor(f) == 2.0 ? 1.5 : 1.0) * size;
        }
        double measureAscent(const std::string& f, std::u16string_view, double size) override {
            asked.emplace_back('a', f, 0, std::bit_cast<uint64_t>(size));
            return size * 10.0 / 12.0;
        }
    };
    using RunFace = FakeFontManager::RunFace;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Font {
        std::string name;
        double size, lineSize;
    };
    const Font fonts[] = {{"Tinos", 12.0, 12.0}, {"Wide", 24.0, 12.0}, {"Tinos", nan, 6.0}, {"Wide", 10.0, nan}};
    // Which font, which text, and what happens before it is measured.
    enum class Before { nothing, tableFull, faceRegistered };
    struct Step {
        size_t font;
        std::u16string text;
        Before before;
    };
    const std::vector<Step> steps = {
        {0, u"ab", Before::nothing},     {1, u"ab", Before::nothing},  {0, u"ab", Before::nothing},
        {0, u" ", Before::nothing},      {2, u"abc", Before::nothing}, {3, u"a", Before::nothing},
        {1, u"abcd", Before::tableFull}, {0, u"ab", Before::nothing},  {1, u"ab", Before::faceRegistered},
        {0, u"abcdef", Before::nothing}, {3, u"a", Before::tableFull}, {1, u"ab", Before::nothing},
    };
    Recording byName, kept;
    std::vector<RunFace> runs;
    for (const Font& f : fonts) runs.emplace_back(f.name, f.size, f.lineSize);
    std::vector<FakeFontManager::Measures> answers;
    for (const Step& s : steps) {
        if (s.before == Before::faceRegistered) FakeFontManager::facesChanged();
        for (Recording* fm : {&byName, &kept}) {
            if (s.before != Before::tableFull) continue;
            for (size_t i = fm->widthsKept(); i < FakeFontManager::kWidthTableLimit; ++i)
                fm->widthMetrics("Tinos", u"a", unit(), 100.0 + static_cast<double>(i));
            fm->asked.clear();
        }
        const Font& f = fonts[s.font];
        const auto a = byName.measures(f.name, s.text, f.size, f.lineSize);
        const auto b = kept.measures(runs[s.font], s.text);
        SCOPED_TRACE(answers.size());
        const std::pair<double, double> pairs[] = {{a.width, b.width}, {a.height, b.height}, {a.ascent, b.ascent}};
        for (const auto& [x, y] : pairs) {
            if (x != x) {
                EXPECT_NE(y, y);
            } else {
                EXPECT_EQ(x, y);
            }
        }
        EXPECT_EQ(byName.asked, kept.asked);
        byName.asked.clear();
        kept.asked.clear();
        answers.push_back(b);
    }
    // Worked out by hand from the fake's units of 6 at size 12.
    EXPECT_DOUBLE_EQ(answers[0].width, 12.0);
    EXPECT_DOUBLE_EQ(answers[1].width, 48.0);
    EXPECT_DOUBLE_EQ(answers[1].height, 18.0);
    EXPECT_DOUBLE_EQ(answers[1].ascent, 10.0);
    EXPECT_DOUBLE_EQ(answers[3].width, 6.0);
    EXPECT_DOUBLE_EQ(answers[4].height, 6.0);
    EXPECT_DOUBLE_EQ(answers[5].width, 10.0);
    EXPECT_NE(answers[5].height, answers[5].height);
    EXPECT_DOUBLE_EQ(answers[6].width, 96.0);
    EXPECT_DOUBLE_EQ(answers[9].width, 36.0);
}

// The space between two words is kept beside the face's table: once per
// face (font and size), for that one text alone, and forgotten with the table.
TEST(AbsFontManager, ASpaceIsMeasuredOncePerFaceAndAgainOnceTheWidthsAreForgotten) {
    FakeFontManager fm;
    using RunFace = FakeFontManager::RunFace;
    RunFace tinos12("Tinos", 12.0, 12.0), tinos24("Tinos", 24.0, 24.0), arimo12("Arimo", 12.0, 12.0);
    enum class Before { nothing, forget, tableFull };
    struct Step {
        RunFace* run;
        std::u16string text;
        Before before;
        // Worked out by hand from the fake's units of 6 at size 12.
        double width;
        int measured;
    };
    const Step steps[] = {
        {&tinos12, u" ", Before::nothing, 6.0, 1},
        {&tinos12, u" ", Before::nothing, 6.0, 1},
        {&tinos24, u" ", Before::nothing, 12.0, 2},
        {&arimo12, u" ", Before::nothing, 6.0, 3},
        {&tinos12, u"  ", Before::nothing, 12.0, 4},
        {&tinos12, u"\u00a0", Before::nothing, 6.0, 5},
        {&tinos12, u"\t", Before::nothing, 6.0, 6},
        {&tinos24, u" ", Before::nothing, 12.0, 6},
        {&tinos12, u" ", Before::forget, 6.0, 7},
        {&tinos12, u" ", Before::nothing, 6.0, 7},
        {&tinos24, u" ", Before::nothing, 12.0, 8},
        // The table starts afresh after the width that filled it.
        {&tinos12, u"b", Before::tableFull, 6.0, 9},
        {&tinos12, u" ", Before::nothing, 6.0, 10},
        {&tinos12, u"  ", Before::nothing, 12.0, 11},
        {&tinos12, u" ", Before::nothing, 6.0, 11},
    };
    int filled = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.measured);
        if (s.before == Before::forget) fm.forgetWidths();
        if (s.before == Before::tableFull) {
            for (size_t i = fm.widthsKept(); i < FakeFontManager::kWidthTableLimit; ++i, ++filled)
                fm.widthMetrics("Tinos", u"a", unit(), 100.0 + static_cast<double>(i));
        }
        EXPECT_DOUBLE_EQ(fm.measures(*s.run, s.text).width, s.width);
        EXPECT_EQ(fm.widthsMeasured - filled, s.measured);
    }
    // Asked by name, the same space in the same face answers what was kept.
    EXPECT_DOUBLE_EQ(fm.widthMetrics("Tinos", u" ", unit(), 12.0), 6.0);
    EXPECT_DOUBLE_EQ(fm.measures("Tinos", u" ", 12.0, 12.0).width, 6.0);
    EXPECT_EQ(fm.widthsMeasured - filled, 11);
}

TEST(AbsFontManager, LayingOutATextAgainMeasuresNoWordTwice) {
    TextFixture f;
    auto& cell = f.cell(0, 0, 300, 100);
    auto& line = TextFixture::firstLine(cell);
    // Four words but three different texts: the second "the" finds the width of the first.
    for (const char16_t* w : {u"the", u"cat", u"the", u"hat"}) TextFixture::addWord(line, w);
    cell.cachePropagate();
    const int first = f.fonts().widthsMeasured;
    EXPECT_EQ(first, 3);  // "the", "cat", "hat"
    cell.cachePropagate();
    EXPECT_EQ(f.fonts().widthsMeasured, first);
}

// A face the toolkit registers later (a package's embedded font, a user's
// folder read afresh) may change what a name measures: what two managers kept
// of it before is measured again, and only once.
TEST(AbsFontManager, AFaceRegisteredLaterMakesEveryManagerMeasureAgain) {
    // A manager whose answers can be changed in the middle of a test, as a newly registered face
    // would change them. Heights get a counter of their own next to the inherited one for widths.
    struct Changing : FakeFontManager {
        double scale = 1.0;
        int heights = 0;

    protected:
        double measureWidth(const std::string& f, std::u16string_view t, double size) override {
            // Going through the base keeps widthsMeasured counting.
            return scale * FakeFontManager::measureWidth(f, t, size);
        }
        double measureHeight(const std::string&, std::u16string_view, double) override {
            ++heights;
            return scale * kHeight;
        }
        double measureAscent(const std::string&, std::u16string_view, double) override { return scale * kAscent; }
    };
    Changing one, two;
    for (Changing* fm : {&one, &two}) {
        EXPECT_DOUBLE_EQ(fm->widthMetrics("Foo", u"ab", unit(), 12.0), 12.0);
        EXPECT_DOUBLE_EQ(fm->heightMetrics("Foo", u"ab", unit(), 12.0), 12.0);
        EXPECT_DOUBLE_EQ(fm->ascentMetrics("Foo", u"ab", unit(), 12.0), 10.0);
        // Doubled only after the first answers were kept, so a stale 12 and a fresh 24 can be told
        // apart.
        fm->scale = 2.0;
    }
    // Nothing registered yet: the kept answers stand.
    EXPECT_DOUBLE_EQ(one.widthMetrics("Foo", u"ab", unit(), 12.0), 12.0);
    // Called once and on the class, yet both managers have to notice it.
    FakeFontManager::facesChanged();
    for (Changing* fm : {&one, &two}) {
        EXPECT_DOUBLE_EQ(fm->widthMetrics("Foo", u"ab", unit(), 12.0), 24.0);
        EXPECT_DOUBLE_EQ(fm->heightMetrics("Foo", u"ab", unit(), 12.0), 24.0);
        EXPECT_DOUBLE_EQ(fm->ascentMetrics("Foo", u"ab", unit(), 12.0), 20.0);
        // Asked a second time to show that the new answers are kept too: one measurement before
        // the change and one after make 2.
        fm->widthMetrics("Foo", u"ab", unit(), 12.0);
        fm->heightMetrics("Foo", u"ab", unit(), 12.0);
        EXPECT_EQ(fm->widthsMeasured, 2);
        EXPECT_EQ(fm->heights, 2);
    }
}

// A run's faces belong to the manager that looked them up: asked of another
// (a document's paragraph keeps its face from one layout to the next, and
// the manager it measured with may be gone), the run measures in the faces
// of the manager asked, whatever either has forgotten before.
TEST(AbsFontManager, ARunFaceLookedUpByOneManagerMeasuresInTheFacesOfAnother) {
    using RunFace = FakeFontManager::RunFace;
    for (const int forgotten : {0, 1, 2}) {
        SCOPED_TRACE(forgotten);
        FakeFontManager first;
        FakeFontManager second;
        for (int i = 0; i < forgotten; ++i) first.forgetWidths();
        RunFace tinos("Tinos", 12.0, 12.0);
        EXPECT_DOUBLE_EQ(first.measures(tinos, u"abc").width, 18.0);
        EXPECT_EQ(first.widthsMeasured, 1);
        EXPECT_DOUBLE_EQ(second.measures(tinos, u"abc").width, 18.0);
        EXPECT_EQ(second.widthsMeasured, 1);
        EXPECT_EQ(first.widthsMeasured, 1);
        // Back with the first, the run looks its faces up there again and
        // finds the width that manager kept.
        EXPECT_DOUBLE_EQ(first.measures(tinos, u"abc").width, 18.0);
        EXPECT_EQ(first.widthsMeasured, 1);
    }
}

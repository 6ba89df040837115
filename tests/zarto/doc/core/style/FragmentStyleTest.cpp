/*
 * Checks FragmentStyle and the text helpers of its base TextStyle: reading sizes, writing
 * attribute texts, interning, deriving and copying. newFragmentStyle and the derive methods answer
 * the registered object for a set of values, and that object stays in the table only while
 * somebody holds it. Special values mark a property as unset, and the preset with all of them
 * unset is kept outside the table. Tests that intern therefore use style names of their own and
 * hold a style for as long as they need to find it again.
 */
#include "zarto/doc/core/style/FragmentStyle.h"

#include <functional>

#include <gtest/gtest.h>

#include "zarto/doc/core/value/Double.h"
#include "zarto/doc/core/value/ObjectType.h"
#include "zarto/doc/core/value/Text.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/sys/util/Errors.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::sys::util::NumberFormatError;

namespace {

const ZrtColor RED(255, 0, 0, 255);

// A registered style with a name no other test uses.
Ref<const FragmentStyle> styleNamed(const std::string& name, double size = 12.0) {
    return FragmentStyle::newFragmentStyle(name, RED, TextStyle::NOT_UNDERLINED, size, 1.0, 2.0);
}

// Compares by value, so an equal Text or Double will do. The size is tested first, so singleValue
// is asked only of a set with one element.
bool holds(const StyleValuesSet& set, const DataType& value) {
    return set.size() == 1 && set.singleValue()->equals(value);
}

}  // namespace

// The text before the last unit is read as a number, with blanks allowed around it, and what
// follows the unit is ignored. Without pt or cm the answer is -1.0, so a bare 12 is not taken as
// points. A centimetre is turned into inches and then into 72 points each: 1 cm gives about 28.35.
TEST(TextStyle, ParseSize) {
    struct Case {
        const char* text;
        double points;
    };
    const Case cases[] = {
        {"12pt", 12.0},
        {"12.5 pt", 12.5},
        {" 7pt", 7.0},
        {"12ptjunk", 12.0},
        {"-3pt", -3.0},
        {"12", -1.0},
        {"", -1.0},
        {"12 px", -1.0},
        {"2.54cm", 2.54 * 0.393700787 * 72.0},
        {"1 cm", 0.393700787 * 72.0},
        // "pt" wins over "cm" wherever they stand.
        {"3ptcm", 3.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(TextStyle::parseSize(c.text), c.points) << c.text;
    // The inch factor is rounded: 2.54 * 0.393700787 is 0.99999999898, so the result misses 72 by
    // about 7e-8 and needs a tolerance.
    EXPECT_NEAR(TextStyle::parseSize("2.54cm"), 72.0, 1e-6);

    // The part before the last unit must be a number.
    for (const char* bad : {"1pt2pt", "pt", "twelve pt", "1,5cm"})
        EXPECT_THROW(TextStyle::parseSize(bad), NumberFormatError) << bad;
}

TEST(TextStyle, AttributeTexts) {
    EXPECT_EQ(TextStyle::fontSizeToZRT(12.0), "12.0pt");
    EXPECT_EQ(TextStyle::wordSpaceToZRT(0.0), "0.0pt");
    // 88.0 is the unset character spacing, yet it is written like any other number. A caller that
    // wants to leave out unset values has to test for them first.
    EXPECT_EQ(TextStyle::charSpaceToZRT(88.0), "88.0pt");
    EXPECT_EQ(TextStyle::lineSpaceToZRT(-999.0), "-999.0pt");
    EXPECT_EQ(TextStyle::fontSizeToZRT(1.0e7), "1.0E7pt");

    struct Case {
        std::optional<std::string> text;
        int32_t code;
    };
    // The match is exact, case included. An absent text gives 77, the code the unset style holds,
    // while a text that is present but not solid gives 79, the empty one included.
    const Case cases[] = {{"solid", 78}, {"Solid", 79}, {"", 79}, {"none", 79}, {std::nullopt, 77}};
    for (const auto& c : cases) EXPECT_EQ(TextStyle::fontUnderlinedToZRT(c.text), c.code) << c.text.value_or("<none>");
}

TEST(FragmentStyle, ValueSets) {
    // The unset style holds the name X, no colour, size -1.0, word spacing 87.0 and character
    // spacing 88.0. Each of these has to come out as Undefined and not as the number or name
    // itself.
    const FragmentStyle& unset = *FragmentStyle::nullStyle();
    for (const auto& set :
         {unset.fontNameSet(), unset.fontColorSet(), unset.fontSizeSet(), unset.wordSpaceSet(), unset.charSpaceSet()})
        EXPECT_TRUE(holds(set, *Undefined::UNDEFINED()));

    auto s = FragmentStyle::newFragmentStyle("x", RED, 79, 12.0, 0.0, 0.0);
    EXPECT_TRUE(holds(s->fontNameSet(), Text("x")));  // only the upper-case X is unset
    EXPECT_TRUE(holds(s->fontColorSet(), ObjectType(RED)));
    EXPECT_TRUE(holds(s->fontSizeSet(), Double(12.0)));
    EXPECT_TRUE(holds(s->wordSpaceSet(), Double(0.0)));  // 0.0 is a set spacing
    EXPECT_TRUE(holds(s->charSpaceSet(), Double(0.0)));
}

TEST(FragmentStyle, IsNullOnlyWhenEveryValueIsUnset) {
    const auto& unset = FragmentStyle::nullStyle();
    EXPECT_TRUE(unset->isNull());
    // Each entry changes one value of the unset style, which must be enough to make isNull false.
    // The underline is changed by passing all the values again with 78 in place of 77. The entries
    // are functions, so each style is made in its own turn of the loop.
    const std::function<Ref<const FragmentStyle>()> oneSet[] = {
        [&] { return unset->deriveFontName("x"); },
        [&] { return unset->deriveFontColor(RED); },
        [&] { return unset->deriveFontSize(12.0); },
        [&] { return unset->deriveWordSpace(0.0); },
        [&] { return unset->deriveCharSpace(0.0); },
        [&] { return FragmentStyle::newFragmentStyle("X", std::nullopt, 78, -1.0, 87.0, 88.0); },
    };
    for (const auto& make : oneSet) {
        auto s = make();
        EXPECT_FALSE(s->isNull()) << s->toString();
        EXPECT_FALSE(s->equals(*unset)) << s->toString();
    }
}

// Equality takes alpha into account and the hash does not. That is allowed, since equal styles
// must hash alike but styles that hash alike may differ; the table then holds two styles under one
// hash and needs equals to tell them apart.
TEST(FragmentStyle, ColoursCompareWithAlphaYetHashAlike) {
    auto opaque = FragmentStyle::newFragmentStyle("AlphaTest", ZrtColor(255, 0, 0, 255), 79, 12.0, 0.0, 0.0);
    auto faint = FragmentStyle::newFragmentStyle("AlphaTest", ZrtColor(255, 0, 0, 128), 79, 12.0, 0.0, 0.0);
    EXPECT_NE(opaque.get(), faint.get());
    EXPECT_FALSE(opaque->equals(*faint));
    EXPECT_EQ(opaque->hashCode(), faint->hashCode());
    EXPECT_EQ(faint->fontColor()->alpha(), 128);
    EXPECT_FALSE(opaque->equals(*opaque->deriveFontColor(std::nullopt)));
}

TEST(FragmentStyle, InterningGivesOneObjectPerValue) {
    const int32_t before = CoreComponent::peekOidCounter();
    auto a = FragmentStyle::newFragmentStyle("InternTest", RED, 79, 12.0, 0.0, 0.0);
    auto b = FragmentStyle::newFragmentStyle("InternTest", ZrtColor(255, 0, 0, 255), 79, 12.0, 0.0, 0.0);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_TRUE(a->isRegistered());
    EXPECT_EQ(CoreComponent::peekOidCounter(), before + 2);  // the dropped candidate took an id too

    // The table does not keep a style alive: once nobody holds it, the same
    // values make a new style.
    const size_t registered = FragmentStyle::existingStyles().size();
    const int32_t oldId = a->oid();
    // a and b hold the same style, so it leaves the table only with the second reset.
    a.reset();
    b.reset();
    EXPECT_EQ(FragmentStyle::existingStyles().size(), registered - 1);
    auto c = FragmentStyle::newFragmentStyle("InternTest", RED, 79, 12.0, 0.0, 0.0);
    // Ids are compared here because a new object may be given the address of the freed one.
    EXPECT_NE(c->oid(), oldId);
}

TEST(FragmentStyle, DeriveFontSizeAndBack) {
    auto twelve = styleNamed("DeriveTest");
    // Deriving leaves the source as it was and passes its other five values on. Since twelve is
    // still held, deriving back to 12.0 finds that very object.
    auto fourteen = twelve->deriveFontSize(14.0);
    EXPECT_DOUBLE_EQ(fourteen->fontSize(), 14.0);
    EXPECT_DOUBLE_EQ(twelve->fontSize(), 12.0);
    EXPECT_EQ(fourteen->fontName(), "DeriveTest");
    EXPECT_EQ(fourteen->fontColor(), RED);
    EXPECT_EQ(fourteen->underline(), TextStyle::NOT_UNDERLINED);
    EXPECT_DOUBLE_EQ(fourteen->wordSpace(), 1.0);
    EXPECT_DOUBLE_EQ(fourteen->charSpace(), 2.0);
    EXPECT_EQ(fourteen->deriveFontSize(12.0).get(), twelve.get());
    EXPECT_EQ(twelve->deriveFontSize(12.0).get(), twelve.get());

    // Through the base, as the style functors call it, the result is still a fragment style.
    const TextStyle& base = *twelve;
    Ref<const TextStyle> viaBase = base.deriveFontSize(14.0);
    EXPECT_EQ(viaBase.get(), fourteen.get());
    EXPECT_EQ(base.deriveWordSpace(5.0)->wordSpace(), 5.0);
    EXPECT_EQ(base.deriveCharSpace(6.0)->charSpace(), 6.0);
    EXPECT_EQ(base.deriveFontName("Other")->fontName(), "Other");
    EXPECT_FALSE(base.deriveFontColor(std::nullopt)->fontColor());
    // typeid of a dereferenced polymorphic object gives its dynamic class, so this sees the
    // FragmentStyle behind the TextStyle reference.
    EXPECT_EQ(typeid(*base.deriveFontName("Other")), typeid(FragmentStyle));
}

// A fragment style answers null here whether its values are set or not, so code that works through
// TextStyle must test the result before using it.
TEST(FragmentStyle, DeriveAlignmentVertYieldsNoStyle) {
    auto held = styleNamed("VertTest");
    const TextStyle& s = *held;
    EXPECT_EQ(s.deriveAlignmentVert(12), nullptr);
    EXPECT_EQ(FragmentStyle::nullStyle()->deriveAlignmentVert(11), nullptr);
}

TEST(FragmentStyle, GetExistingStyle) {
    // An all-unset style made through the constructor is registered, yet re-interns to the preset.
    auto registeredUnset = FragmentStyle::newFragmentStyle("X", std::nullopt, 77, -1.0, 87.0, 88.0);
    // Two equal all-unset styles now exist, one in the table and the preset outside it. A plain
    // table search would find registeredUnset itself, so getExistingStyle has to put the preset
    // first.
    EXPECT_NE(registeredUnset.get(), FragmentStyle::nullStyle().get());
    EXPECT_TRUE(registeredUnset->equals(*FragmentStyle::nullStyle()));
    EXPECT_EQ(registeredUnset->getExistingStyle().get(), FragmentStyle::nullStyle().get());
    EXPECT_FALSE(FragmentStyle::nullStyle()->isRegistered());

    // A copy made for the clipboard comes back to the registered original.
    auto original = styleNamed("ExistingTest");
    // The copy constructor takes over the values but neither the id nor the registration. The
    // equal hash shows that the id plays no part in it.
    auto copy = makeRef<FragmentStyle>(*original);
    EXPECT_NE(copy->oid(), original->oid());
    EXPECT_FALSE(copy->isRegistered());
    EXPECT_EQ(copy->hashCode(), original->hashCode());
    EXPECT_EQ(copy->getExistingStyle().get(), original.get());

    // A copy whose values nobody holds any more registers itself.
    auto lone = makeRef<FragmentStyle>(*styleNamed("LoneTest"));
    EXPECT_EQ(lone->getExistingStyle().get(), lone.get());
    EXPECT_TRUE(lone->isRegistered());
    EXPECT_EQ(styleNamed("LoneTest").get(), lone.get());
}

TEST(FragmentStyle, InitWriteFlagVisitsRegisteredStylesOnly) {
    auto s = styleNamed("FlagTest");
    s->writeFlag(true);
    FragmentStyle::nullStyle()->writeFlag(true);
    FragmentStyle::initWriteFlag();
    EXPECT_FALSE(s->writeFlag());
    EXPECT_TRUE(FragmentStyle::nullStyle()->writeFlag());
    // initWriteFlag does not reach the preset, and the preset is shared with the other tests, so
    // its flag is put back by hand.
    FragmentStyle::nullStyle()->writeFlag(false);
}

TEST(FragmentStyle, Texts) {
    const auto& unset = FragmentStyle::nullStyle();
    EXPECT_EQ(unset->toString(), "X, size -1.0, underlined 77, color null, OID " + std::to_string(unset->oid()));
    // The colour is written as two hex digits per channel without alpha: 250, 235 and 215 give FA,
    // EB and D7.
    auto s = FragmentStyle::newFragmentStyle("Tinos Regular", ZrtColor(250, 235, 215, 255), 78, 10.5, 0.0, 0.0);
    EXPECT_EQ(s->toString(), "Tinos Regular, size 10.5, underlined 78, color #FAEBD7, OID " + std::to_string(s->oid()));
    EXPECT_EQ(s->shortName(), "FragmentStyle");
}

TEST(FragmentStyle, BlankCloneAndSerialisedId) {
    auto clone = refCast<FragmentStyle>(styleNamed("CloneTest")->newClone());
    EXPECT_EQ(typeid(*clone), typeid(FragmentStyle));
    EXPECT_FALSE(clone->isRegistered());
    // A blank clone is not the unset style: no name, size 0.0 and underline 0 differ from X, -1.0
    // and 77. Its absent name also differs from an empty one, as the last comparison shows.
    EXPECT_FALSE(clone->isNull());
    EXPECT_EQ(clone->toString(), "null, size 0.0, underlined 0, color null, OID " + std::to_string(clone->oid()));
    EXPECT_TRUE(clone->equals(*makeRef<FragmentStyle>()));
    EXPECT_FALSE(clone->equals(*FragmentStyle::newFragmentStyle("", std::nullopt, 0, 0.0, 0.0, 0.0)));

    Ref<const FragmentStyle> shared = styleNamed("SerialTest");
    const int32_t id = shared->oid();
    // postSerialize raises the id in place, even though the style is shared and held as const.
    // Equality and hash do not read the id, so the table still finds the style afterwards.
    shared->postSerialize();
    EXPECT_EQ(shared->oid(), id + 100000000);
    EXPECT_EQ(styleNamed("SerialTest").get(), shared.get());  // the id is no part of the value
}

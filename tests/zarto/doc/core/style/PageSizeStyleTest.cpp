/*
 * Checks AbsPageSizeStyle and its two kinds, standard and custom. A known size name with
 * orientation 1 or 2 leads to a ready-made standard style whose own measures win over those passed
 * in; other names or orientations give a custom style that uses the measures as they are.
 * newPageSizeStyle registers the style it hands out, while newPageSizeStylePrivate hands out
 * standard styles without doing so. The tests share the standard styles, so the last one relies on
 * Legal landscape not being registered elsewhere.
 */
#include "zarto/doc/core/style/AbsPageSizeStyle.h"

#include <gtest/gtest.h>

#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/style/PageSizeStyleCustom.h"
#include "zarto/doc/core/style/PageSizeStyleStandard.h"
#include "zarto/sys/util/Errors.h"

using namespace zarto::doc::core;

namespace {
using P = AbsPageSizeStyle;

// Builds the custom kind directly, whatever the name, so even Letter gives a custom style here,
// and the result is not in the table.
Ref<const AbsPageSizeStyle> custom(const std::string& name, const std::string& text, int32_t orientation, double w,
                                   double h) {
    return makeRef<PageSizeStyleCustom>(name, text, orientation, w, h);
}
}  // namespace

TEST(PageSizeStyle, StandardSizesInBothOrientations) {
    struct Case {
        std::string_view name;
        int32_t orientation;
        const char* display;
        double pWidth, pHeight;
    };
    // The measures are the inches of the text times 72: 8.5 gives 612, 11 gives 792, 14 gives 1008
    // and 17 gives 1224. Landscape swaps pWidth and pHeight, while the stored width and height
    // stay as they are.
    const Case cases[] = {
        {P::LETTER, P::PORTRAIT, "Letter - 8.5 X 11", 612, 792},
        {P::LETTER, P::LANDSCAPE, "Letter - 8.5 X 11", 792, 612},
        {P::LEGAL, P::PORTRAIT, "Legal - 8.5 X 14", 612, 1008},
        {P::LEGAL, P::LANDSCAPE, "Legal - 8.5 X 14", 1008, 612},
        {P::TABLOID, P::PORTRAIT, "Tabloid - 11 X 17", 792, 1224},
        {P::TABLOID, P::LANDSCAPE, "Tabloid - 11 X 17", 1224, 792},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display + std::string(" ") + std::to_string(c.orientation));
        // The measures and text passed in do not matter for a standard choice.
        auto s = P::newPageSizeStylePrivate(std::string(c.name), "whatever", c.orientation, 1.0, 2.0);
        EXPECT_FALSE(s->isCustom());
        EXPECT_EQ(s->orientation(), c.orientation);
        EXPECT_EQ(s->displayString(), c.display);
        EXPECT_EQ(s->pWidth(), c.pWidth);
        EXPECT_EQ(s->pHeight(), c.pHeight);
        // The stored measures are the portrait ones.
        EXPECT_LT(s->width(), s->height());
        // Asking again with another text and zero measures must give the same object, since name
        // and orientation alone pick a standard style.
        EXPECT_EQ(P::newPageSizeStylePrivate(std::string(c.name), "", c.orientation, 0, 0), s);
    }
}

TEST(PageSizeStyle, LetterPortraitIsTheOneRegisteredPreset) {
    auto book = P::letterPortrait();
    EXPECT_TRUE(book->isRegistered());
    EXPECT_EQ(book->displayString(), "Letter - 8.5 X 11");
    EXPECT_EQ(book->pWidth(), 612.0);
    EXPECT_EQ(book->pHeight(), 792.0);
    EXPECT_EQ(P::newPageSizeStyle("Letter", "8.5 X 11", 2, 612, 792), book);
    // The measures 1 and 1 are ignored for a standard choice, so this is still the 612 by 792
    // preset.
    EXPECT_EQ(P::newPageSizeStyle("Letter", "", 2, 1, 1), book);
    EXPECT_EQ(P::letterPortrait(), book);

    auto landscape = P::newPageSizeStyle("Letter", "", 1, 0, 0);
    EXPECT_EQ(landscape->pWidth(), 792.0);
    EXPECT_EQ(landscape->pHeight(), 612.0);
    EXPECT_TRUE(landscape->isRegistered());
    // Both functions draw on the same set of standard styles: newPageSizeStyle has registered the
    // landscape one, and newPageSizeStylePrivate answers that very object.
    EXPECT_EQ(landscape, P::newPageSizeStylePrivate("Letter", "", 1, 0, 0));
}

TEST(PageSizeStyle, OtherOrientationsOrNamesGiveCustomStyles) {
    struct Case {
        const char* name;
        int32_t orientation;
    };
    // The name must match exactly, so letter is not Letter, and even Letter needs orientation 1 or
    // 2 to be standard. The row with letter asks for portrait, yet its width of 500 stays larger
    // than its height of 400.
    const Case cases[] = {{"Letter", 3}, {"Letter", -1}, {"Letter", 0}, {"letter", 2}, {"Custom", 1}, {"", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.orientation));
        auto s = P::newPageSizeStyle(c.name, "XXX", c.orientation, 500.0, 400.0);
        EXPECT_TRUE(s->isCustom());
        EXPECT_TRUE(dynamic_cast<const PageSizeStyleCustom*>(s.get()));
        EXPECT_EQ(s->sizeName(), c.name);
        EXPECT_EQ(s->orientation(), c.orientation);
        // Used as stored: the orientation is not applied.
        EXPECT_EQ(s->pWidth(), 500.0);
        EXPECT_EQ(s->pHeight(), 400.0);
        EXPECT_EQ(s->displayString(), std::string(c.name) + " - XXX");
    }
}

TEST(PageSizeStyle, CustomInterningIgnoresTheSizeText) {
    auto& table = P::existingStyles();
    const size_t before = table.size();
    auto a = P::newPageSizeStyle("Custom", "7 X 9", 3, 504.0, 648.0);
    // The size text is left out of equality, so this call finds a and its own text is lost: b
    // answers 7 X 9. The name, the orientation and the order of the two measures do count, as the
    // checks below show.
    auto b = P::newPageSizeStyle("Custom", "seven by nine", 3, 504.0, 648.0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->sizeText(), "7 X 9");
    EXPECT_EQ(table.size(), before + 1);
    EXPECT_NE(P::newPageSizeStyle("Custom", "7 X 9", 2, 504.0, 648.0), a);
    EXPECT_NE(P::newPageSizeStyle("Other", "7 X 9", 3, 504.0, 648.0), a);
    EXPECT_NE(P::newPageSizeStyle("Custom", "7 X 9", 3, 648.0, 504.0), a);
    // a and b hold the same style, and the three styles compared above were temporaries, so after
    // both resets the table is back at its old size.
    a.reset();
    b.reset();
    EXPECT_EQ(table.size(), before);
}

TEST(PageSizeStyle, GeneralEqualityAndHash) {
    struct Case {
        Ref<const AbsPageSizeStyle> a, b;
        bool equal;
    };
    auto letter = P::newPageSizeStylePrivate("Letter", "", 2, 0, 0);
    // A standard and a custom style with the same name, orientation and measures are equal, so
    // equals must not compare the classes of the two. It still answers false for a style that is
    // no page size, such as the GraphStyle below.
    const Case cases[] = {
        // The kind and the size text do not count.
        {letter, custom("Letter", "other", 2, 612, 792), true},
        {custom("A", "x", 3, 0.0, 1.0), custom("A", "y", 3, -0.0, 1.0), true},
        {letter, custom("Letter", "8.5 X 11", 1, 612, 792), false},
        {letter, custom("Letter", "8.5 X 11", 2, 792, 612), false},
        {custom("A", "x", 3, 1, 1), custom("B", "x", 3, 1, 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a->displayString() + " | " + c.b->displayString());
        EXPECT_EQ(c.a->equals(*c.b), c.equal);
        EXPECT_EQ(c.b->equals(*c.a), c.equal);
        if (c.equal) {
            EXPECT_EQ(c.a->hashCode(), c.b->hashCode());
        }
    }
    EXPECT_FALSE(letter->equals(*GraphStyle::defaultStyle()));

    // 31 * (31 * (31 * (n + 527) + o) + w) + v; 612.0 and 792.0 have zero low words.
    uint32_t n = 0;
    // Builds the text hash of the name, multiplying by 31 before each character is added. Unsigned
    // arithmetic is used because the sums overflow, and only unsigned overflow is defined to wrap.
    for (char ch : std::string("Letter")) n = 31u * n + static_cast<unsigned char>(ch);
    EXPECT_EQ(letter->hashCode(), static_cast<int32_t>(31u * (31u * (31u * (n + 527u) + 2u) + 0u) + 0u));
}

TEST(PageSizeStyle, SameChoice) {
    auto legalPortrait = P::newPageSizeStylePrivate("Legal", "", 2, 0, 0);
    auto legalLandscape = P::newPageSizeStylePrivate("Legal", "", 1, 0, 0);
    auto letterPortrait = P::newPageSizeStylePrivate("Letter", "", 2, 0, 0);
    struct Case {
        Ref<const AbsPageSizeStyle> a, b;
        bool same;
    };
    // sameChoice asks another question than equals. Two standard styles match by name, whatever
    // their orientation. Two custom styles match by their measures alone, in order, whatever their
    // names and orientations. A standard and a custom style do not match even with equal names and
    // measures.
    const Case cases[] = {
        {legalPortrait, legalLandscape, true},
        {legalPortrait, letterPortrait, false},
        {custom("Custom", "", 3, 612, 792), letterPortrait, false},
        {letterPortrait, custom("Letter", "", 3, 612, 792), false},
        {custom("Custom", "a", 3, 612, 792), custom("Other", "b", 1, 612, 792), true},
        {custom("Custom", "", 3, 612, 792), custom("Custom", "", 3, 792, 612), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a->displayString() + " | " + c.b->displayString());
        EXPECT_EQ(c.a->sameChoice(*c.b), c.same);
    }
}

TEST(PageSizeStyle, OrientationTexts) {
    struct Case {
        const char* text;
        int32_t code;
    };
    const Case cases[] = {{"landscape", 1}, {"portrait", 2}, {"NA", 3}};
    // The three known texts and codes must convert both ways without loss.
    for (const auto& c : cases) {
        EXPECT_EQ(P::orientationFromZRT(std::string(c.text)), c.code);
        EXPECT_EQ(P::orientationToZRT(c.code), c.text);
    }
    for (const char* other : {"Portrait", "na", "", " landscape"})
        EXPECT_EQ(P::orientationFromZRT(std::string(other)), -1);
    EXPECT_EQ(P::orientationFromZRT(std::nullopt), -1);
    // -1 is the answer for an unknown text and has no text of its own, so an unknown orientation
    // cannot be written back; callers have to handle the absent result.
    for (int32_t other : {-1, 0, 4}) EXPECT_EQ(P::orientationToZRT(other), std::nullopt);
}

TEST(PageSizeStyle, ClonesStartEmptyAndTakeTheSourceValues) {
    auto tabloid = P::newPageSizeStylePrivate("Tabloid", "", 1, 0, 0);
    // newClone keeps the standard kind but starts without a name, with orientation 0 and measures
    // of -99.0. cloneZRT below gives a copy that already holds the values of its source, 1224
    // being the width of Tabloid in landscape.
    auto empty = refCast<AbsPageSizeStyle>(tabloid->newClone());
    EXPECT_TRUE(dynamic_cast<PageSizeStyleStandard*>(empty.get()));
    EXPECT_NE(empty->oid(), tabloid->oid());
    EXPECT_EQ(empty->orientation(), 0);
    EXPECT_EQ(empty->pWidth(), -99.0);
    EXPECT_EQ(empty->pHeight(), -99.0);
    EXPECT_EQ(empty->displayString(), "null - null");
    EXPECT_FALSE(empty->isRegistered());

    auto copy = refCast<AbsPageSizeStyle>(tabloid->cloneZRT());
    EXPECT_TRUE(copy->equals(*tabloid));
    EXPECT_EQ(copy->sizeText(), "11 X 17");
    EXPECT_EQ(copy->pWidth(), 1224.0);
    EXPECT_FALSE(copy->isRegistered());
    // Not re-interned after a copy.
    EXPECT_FALSE(copy->getExistingStyle());

    // The source is a temporary that is released after this statement, and the copy keeps its kind
    // and values without it.
    auto customCopy = refCast<AbsPageSizeStyle>(custom("Custom", "c", 3, 10, 20)->cloneZRT());
    EXPECT_TRUE(customCopy->isCustom());
    EXPECT_EQ(customCopy->pHeight(), 20.0);
    // Values can be taken only from another page size; a source of a different style class is
    // refused with TypeError.
    EXPECT_THROW(empty->setCloneValues(*GraphStyle::defaultStyle()), zarto::sys::util::TypeError);
}

TEST(PageSizeStyle, InitWriteFlagClearsEveryStyleThePresetsNotYetHandedOutIncluded) {
    // Legal landscape is handed out by no other test, so it is still outside
    // the table; a save must not find its flag left set by an earlier one.
    auto unasked = P::newPageSizeStylePrivate("Legal", "", 1, 0, 0);
    // The test means nothing if the style is already registered, so it stops here in that case.
    ASSERT_FALSE(unasked->isRegistered());
    auto handedOut = P::newPageSizeStyle("Custom", "", 3, 1.5, 2.5);
    auto book = P::letterPortrait();
    unasked->writeFlag(true);
    handedOut->writeFlag(true);
    book->writeFlag(true);
    // Going through the table alone would miss unasked, so the standard styles have to be visited
    // as well. handedOut is held by its local reference and is therefore still in the table at
    // this point.
    P::initWriteFlag();
    EXPECT_FALSE(unasked->writeFlag());
    EXPECT_FALSE(handedOut->writeFlag());
    EXPECT_FALSE(book->writeFlag());
    // Clearing the flag must not register the style as a side effect.
    EXPECT_FALSE(unasked->isRegistered());
}

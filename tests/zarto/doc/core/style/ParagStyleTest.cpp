/*
 * These tests cover paragraph and cell styles, which are interned: asking for a style by its
 * values returns the one registered object that has them. Most checks therefore compare raw
 * pointers, while a copy made with makeRef stands outside the table until getExistingStyle leads
 * it back. Deriving changes one value, leaves the source style as it was and looks the result up
 * again. The tables are shared by the whole process, so the tests use their own font names and
 * compare table sizes only with sizes taken just before.
 */
#include "zarto/doc/core/style/ParagStyle.h"

#include <functional>

#include <gtest/gtest.h>

#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/value/Double.h"
#include "zarto/doc/core/value/Undefined.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;

namespace {

const ZrtColor BLUE(0, 0, 255, 255);

// The size is checked first because singleValue() also answers for empty and mixed sets, with a
// substitute text.
bool holds(const StyleValuesSet& set, const DataType& value) {
    return set.size() == 1 && set.singleValue()->equals(value);
}

// The name is the only value that varies, so two calls with the same name meet in one style as
// long as the first is still held. The numbers after the alignment are size 12.0, line spacing
// 14.0, then word and character spacing.
Ref<const ParagStyle> paragNamed(const std::string& name) {
    return ParagStyle::newParagStyle(name, BLUE, 79, ParagStyle::ALIGN_RIGHT, 12.0, 14.0, 0.0, 0.0);
}

// Bottom alignment differs from both the default style's top (11) and the unset code (14), so a
// derivation that loses the vertical alignment is noticed.
Ref<const CellStyle> cellNamed(const std::string& name) {
    return CellStyle::newCellStyle(name, BLUE, 79, ParagStyle::ALIGN_RIGHT, CellStyle::ALIGN_BOTTOM, 12.0, 14.0, 0.0,
                                   0.0);
}

// The id belongs to the object and is not known beforehand, so expected texts read it from the
// style they describe.
std::string oidText(const Style& s) { return std::to_string(s.oid()); }

}  // namespace

TEST(ParagStyle, AlignmentCodes) {
    struct Case {
        std::optional<std::string> text;
        int32_t code;
    };
    // An absent text gives the unset code 85, while a text that is not recognised gives -1.
    // Matching is exact: "Left" and the empty string both fail.
    const Case horz[] = {{std::nullopt, 85}, {"left", 81}, {"center", 82},  {"right", 83}, {"justify-all", 84},
                         {"Left", -1},       {"", -1},     {"justify", -1}, {"top", -1}};
    for (const auto& c : horz) EXPECT_EQ(ParagStyle::alignmentFromZRT(c.text), c.code) << c.text.value_or("<none>");
    // The vertical codes form their own range, so "center" is 12 here and 82 above, and "left" is
    // unknown here just as "top" is unknown there.
    const Case vert[] = {{std::nullopt, 14}, {"top", 11}, {"center", 12}, {"bottom", 13},
                         {"middle", -1},     {"Top", -1}, {"", -1},       {"left", -1}};
    for (const auto& c : vert) EXPECT_EQ(CellStyle::alignmentVertFromZRT(c.text), c.code) << c.text.value_or("<none>");

    struct Text {
        int32_t code;
        const char* text;
    };
    // Each code without a text of its own is written as "-1". That includes the unset 85 and the
    // vertical code 11, so the written text no longer tells unset from unknown.
    const Text horzTexts[] = {{81, "left"}, {82, "center"}, {83, "right"}, {84, "justify-all"},
                              {85, "-1"},   {-1, "-1"},     {11, "-1"},    {0, "-1"}};
    for (const auto& t : horzTexts) EXPECT_EQ(ParagStyle::alignmentToZRT(t.code), t.text) << t.code;
    const Text vertTexts[] = {{11, "top"}, {12, "center"}, {13, "bottom"}, {14, "-1"}, {-1, "-1"}, {81, "-1"}};
    for (const auto& t : vertTexts) EXPECT_EQ(CellStyle::alignmentVertToZRT(t.code), t.text) << t.code;
}

TEST(ParagStyle, UnsetValuesInternToThePreset) {
    const auto& unset = ParagStyle::nullStyle();
    // Each value here is the one that stands for unset: no colour, underline 77, alignment 85,
    // size -1.0, line spacing -999.0 and the spacings 87.0 and 88.0. The factory must find the
    // preset and return that very object.
    auto made = ParagStyle::newParagStyle("X", std::nullopt, 77, 85, -1.0, -999.0, 87.0, 88.0);
    EXPECT_EQ(made.get(), unset.get());
    EXPECT_TRUE(made->isNull());
    EXPECT_TRUE(unset->isRegistered());
    // An unset code is reported as Undefined, not as the number 85 or -999.
    EXPECT_TRUE(holds(unset->alignmentHorzSet(), *Undefined::UNDEFINED()));
    EXPECT_TRUE(holds(unset->lineSpaceSet(), *Undefined::UNDEFINED()));

    // Each row sets exactly one value and leaves the rest unset, which is enough to leave the
    // preset. Zero spacings and the unknown alignment -1 count as set, because only the special
    // codes mean unset. The last row changes the underline from 77 to 79 through the factory.
    const std::function<Ref<const ParagStyle>()> oneSet[] = {
        [&] { return unset->deriveFontName("x"); },
        [&] { return unset->deriveFontColor(BLUE); },
        [&] { return unset->deriveFontSize(12.0); },
        [&] { return unset->deriveWordSpace(0.0); },
        [&] { return unset->deriveCharSpace(0.0); },
        [&] { return unset->deriveAlignmentHorz(-1); },
        [&] { return unset->deriveLineSpace(0.0); },
        [&] { return ParagStyle::newParagStyle("X", std::nullopt, 79, 85, -1.0, -999.0, 87.0, 88.0); },
    };
    for (const auto& make : oneSet) {
        auto s = make();
        EXPECT_FALSE(s->isNull()) << s->toString();
        EXPECT_EQ(typeid(*s), typeid(ParagStyle));
    }
}

TEST(ParagStyle, DerivationsInternAndKeepTheOtherValues) {
    auto s = paragNamed("ParagDerive");
    auto centred = s->deriveAlignmentHorz(ParagStyle::ALIGN_CENTER);
    EXPECT_EQ(centred->alignmentHorz(), 82);
    EXPECT_EQ(centred->fontName(), "ParagDerive");
    EXPECT_DOUBLE_EQ(centred->lineSpace(), 14.0);
    EXPECT_EQ(centred->fontColor(), BLUE);
    // The source style keeps its own alignment, since others may share the same object.
    EXPECT_EQ(s->alignmentHorz(), 83);
    // Two roads to the same values meet in one style.
    EXPECT_EQ(s->deriveLineSpace(3.0)->deriveAlignmentHorz(82).get(), centred->deriveLineSpace(3.0).get());
    // Going back to 83 restores all the original values. As s is still held, its table entry is
    // found and no new style appears.
    EXPECT_EQ(centred->deriveAlignmentHorz(83).get(), s.get());

    // Numeric settings, alignment codes among them, are put in the set as Double values.
    EXPECT_TRUE(holds(s->alignmentHorzSet(), Double(83.0)));
    EXPECT_TRUE(holds(s->lineSpaceSet(), Double(14.0)));

    // Paragraph styles have no vertical alignment, so deriving one gives an empty Ref. Code that
    // holds only a TextStyle must test the result before using it.
    const TextStyle& base = *s;
    EXPECT_EQ(base.deriveAlignmentVert(CellStyle::ALIGN_TOP), nullptr);
    EXPECT_EQ(ParagStyle::nullStyle()->deriveAlignmentVert(12), nullptr);
}

TEST(ParagStyle, EqualityHashAndText) {
    auto s = paragNamed("ParagEq");
    // makeRef calls the copy constructor directly and passes by the table, which gives an equal
    // style at a second address.
    auto copy = makeRef<ParagStyle>(*s);
    EXPECT_TRUE(copy->equals(*s));
    EXPECT_EQ(copy->hashCode(), s->hashCode());
    EXPECT_EQ(copy->getExistingStyle().get(), s.get());
    // A copy of the preset is not null until it is re-interned: null means the preset itself.
    auto unsetCopy = makeRef<ParagStyle>(*ParagStyle::nullStyle());
    EXPECT_FALSE(unsetCopy->isNull());
    EXPECT_EQ(unsetCopy->getExistingStyle().get(), ParagStyle::nullStyle().get());

    // Line spacings closer than 0.001 stay apart, and every bit of the
    // spacing is hashed, so they do not share a bucket either.
    auto a = s->deriveLineSpace(1.0001);
    auto b = s->deriveLineSpace(1.0004);
    EXPECT_NE(a->hashCode(), b->hashCode());
    EXPECT_NE(a.get(), b.get());
    EXPECT_FALSE(a->equals(*b));

    EXPECT_EQ(s->toString(), "ParagEq, size 12.0, underlined 79, color #0000FF, OID " + oidText(*s) + ", horz right");
    EXPECT_EQ(ParagStyle::nullStyle()->toString(),
              "X, size -1.0, underlined 77, color null, OID " + oidText(*ParagStyle::nullStyle()) + ", horz -1");
    EXPECT_EQ(s->shortName(), "ParagStyle");
}

TEST(CellStyle, Presets) {
    const CellStyle& d = *CellStyle::defaultStyle();
    EXPECT_EQ(d.fontName(), "Tinos Regular");
    ASSERT_TRUE(d.fontColor());
    // The alpha byte is on top, so opaque black is 0xFF000000. The cast is needed because argb()
    // is signed.
    EXPECT_EQ(d.fontColor()->argb(), static_cast<int32_t>(0xFF000000u));
    EXPECT_EQ(d.underline(), 79);
    EXPECT_EQ(d.alignmentHorz(), 81);
    EXPECT_EQ(d.alignmentVert(), 11);
    EXPECT_DOUBLE_EQ(d.fontSize(), 12.0);
    EXPECT_DOUBLE_EQ(d.lineSpace(), 0.0);
    EXPECT_DOUBLE_EQ(d.wordSpace(), 0.0);
    EXPECT_DOUBLE_EQ(d.charSpace(), 0.0);
    EXPECT_TRUE(holds(d.alignmentHorzSet(), Double(81.0)));
    EXPECT_TRUE(holds(d.alignmentVertSet(), Double(11.0)));
    EXPECT_TRUE(holds(d.lineSpaceSet(), Double(0.0)));  // 0.0 is a set spacing
    EXPECT_FALSE(d.isNull());
    // Building the preset again from its nine values must find it in the table and not make a
    // twin.
    EXPECT_EQ(CellStyle::newCellStyle("Tinos Regular", ZrtColor(0), 79, 81, 11, 12.0, 0.0, 0.0, 0.0).get(), &d);
    EXPECT_EQ(d.toString(),
              "Tinos Regular, size 12.0, underlined 79, color #000000, OID " + oidText(d) + ", horz left, vert top");

    const auto& unset = CellStyle::nullStyle();
    EXPECT_TRUE(unset->isNull());
    // The vertical code 14 joins the unset values of a paragraph style. All of them must match for
    // the lookup to reach the preset.
    EXPECT_EQ(CellStyle::newCellStyle("X", std::nullopt, 77, 85, 14, -1.0, -999.0, 87.0, 88.0).get(), unset.get());
    EXPECT_TRUE(holds(unset->alignmentHorzSet(), *Undefined::UNDEFINED()));
    EXPECT_TRUE(holds(unset->alignmentVertSet(), *Undefined::UNDEFINED()));
    EXPECT_EQ(unset->toString(),
              "X, size -1.0, underlined 77, color null, OID " + oidText(*unset) + ", horz -1, vert -1");
    EXPECT_EQ(unset->shortName(), "CellStyle");
}

TEST(CellStyle, ApartFromParagraphStyles) {
    // Same paragraph values, different classes and tables.
    const ParagStyle& cellAsParag = *CellStyle::nullStyle();
    EXPECT_NE(&cellAsParag, ParagStyle::nullStyle().get());
    // Equality is checked in both directions, since a comparison that looked only at the paragraph
    // values would call these two equal.
    EXPECT_FALSE(cellAsParag.equals(*ParagStyle::nullStyle()));
    EXPECT_FALSE(ParagStyle::nullStyle()->equals(cellAsParag));
    // Even through a paragraph reference, isNull() answers for the cell preset.
    EXPECT_TRUE(cellAsParag.isNull());

    // A cell style that differs only in its vertical alignment is a different style.
    EXPECT_FALSE(cellNamed("CellVert")->equals(*cellNamed("CellVert")->deriveAlignmentVert(12)));

    // Releasing a cell style takes it out of the cell table only.
    const size_t cells = CellStyle::existingStyles().size();
    const size_t paragraphs = ParagStyle::existingStyles().size();
    {
        // No other test in this file uses this name, so the call adds one entry. Here s is the
        // only Ref to it, and the end of the block releases the style.
        auto s = cellNamed("CellRelease");
        EXPECT_EQ(CellStyle::existingStyles().size(), cells + 1);
        EXPECT_EQ(ParagStyle::existingStyles().size(), paragraphs);
    }
    EXPECT_EQ(CellStyle::existingStyles().size(), cells);
    EXPECT_EQ(ParagStyle::existingStyles().size(), paragraphs);

    // Each class clears the flags of its own table.
    CellStyle::defaultStyle()->writeFlag(true);
    // Both flags are raised before either table is cleared. Otherwise the check that the cell flag
    // survives ParagStyle::initWriteFlag() would prove nothing.
    ParagStyle::nullStyle()->writeFlag(true);
    ParagStyle::initWriteFlag();
    EXPECT_FALSE(ParagStyle::nullStyle()->writeFlag());
    EXPECT_TRUE(CellStyle::defaultStyle()->writeFlag());
    CellStyle::initWriteFlag();
    EXPECT_FALSE(CellStyle::defaultStyle()->writeFlag());
}

TEST(CellStyle, DerivingGivesCellStylesAndKeepsTheVerticalAlignment) {
    auto cell = cellNamed("CellDerive");
    // The derivations are called through both base types, so the cell class has to override them.
    // A base version would return a plain paragraph style and drop the vertical alignment.
    const ParagStyle& asParag = *cell;
    const TextStyle& asText = *cell;
    struct Case {
        const char* what;
        std::function<Ref<const TextStyle>()> derive;
    };
    const Case cases[] = {
        {"horz", [&] { return asParag.deriveAlignmentHorz(82); }},
        {"line", [&] { return asParag.deriveLineSpace(3.0); }},
        {"parag size", [&] { return asParag.deriveFontSize(9.0); }},
        {"parag name", [&] { return asParag.deriveFontName("Other"); }},
        {"name", [&] { return asText.deriveFontName("Other"); }},
        {"colour", [&] { return asText.deriveFontColor(std::nullopt); }},
        {"size", [&] { return asText.deriveFontSize(9.0); }},
        {"word", [&] { return asText.deriveWordSpace(1.0); }},
        {"char", [&] { return asText.deriveCharSpace(1.0); }},
        {"typed", [&] { return cell->deriveCharSpace(2.0); }},
    };
    for (const auto& c : cases) {
        // The cast gives an empty Ref for any other class, and the assertion then stops the test
        // before s is used.
        auto s = refDynCast<const CellStyle>(c.derive());
        ASSERT_TRUE(s) << c.what;
        EXPECT_EQ(s->alignmentVert(), CellStyle::ALIGN_BOTTOM) << c.what;
        EXPECT_TRUE(s->isRegistered()) << c.what;
    }

    auto top = refDynCast<const CellStyle>(asText.deriveAlignmentVert(CellStyle::ALIGN_TOP));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->alignmentVert(), 11);
    EXPECT_EQ(top->alignmentHorz(), 83);
    // Undoing the change leads back to the object that is still held, in one step here and by way
    // of 82 in the next check.
    EXPECT_EQ(top->deriveAlignmentVert(13).get(), cell.get());
    EXPECT_EQ(cell->deriveAlignmentHorz(82)->deriveAlignmentHorz(83).get(), cell.get());
    // Deriving the value a style already has returns the same object.
    EXPECT_EQ(CellStyle::nullStyle()->deriveAlignmentVert(14).get(), CellStyle::nullStyle().get());
}

TEST(CellStyle, GetExistingStyleAndClone) {
    auto copy = makeRef<CellStyle>(*CellStyle::defaultStyle());
    EXPECT_EQ(copy->hashCode(), CellStyle::defaultStyle()->hashCode());
    EXPECT_EQ(copy->getExistingStyle().get(), CellStyle::defaultStyle().get());
    auto unsetCopy = makeRef<CellStyle>(*CellStyle::nullStyle());
    EXPECT_FALSE(unsetCopy->isNull());
    EXPECT_EQ(unsetCopy->getExistingStyle().get(), CellStyle::nullStyle().get());

    // newClone() copies no values. It gives a blank style of the same class, whose size 0.0 and
    // underline 0 match neither the default (12.0 and 79) nor the unset preset (-1.0 and 77).
    auto clone = CellStyle::defaultStyle()->newClone();
    EXPECT_EQ(typeid(*clone), typeid(CellStyle));
    EXPECT_EQ(clone->toString(),
              "null, size 0.0, underlined 0, color null, OID " + std::to_string(clone->oid()) + ", horz -1, vert -1");
    EXPECT_EQ(typeid(*ParagStyle::nullStyle()->newClone()), typeid(ParagStyle));
}

/*
 * Derives styles from shared const styles and checks that one value changes, the source stays as
 * it was and the result is the instance registered for its values. The first tests call the
 * derivers directly on graphic, cell, fragment and paragraph styles. The later ones go through
 * replaceDerived and replaceStyle, which take a holder's current style, derive from it and store
 * the result, answering false when there is nothing to store. Expected styles come from the style
 * factories, so many checks compare pointers instead of values.
 */
#include "zarto/doc/exec/AbsDeriveExec.h"

#include <functional>

#include <gtest/gtest.h>

#include "support/ViewStandIns.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/style/NullStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/exec/DeriveGraphStyleExec.h"
#include "zarto/doc/exec/DeriveTextStyleExec.h"
#include "zarto/doc/exec/ReplaceStyle.h"

using namespace zarto::doc::core;
using namespace zarto::doc::exec;
using zarto::doc::supp::ZrtColor;
using zarto::test::TestPart;

namespace {

const ZrtColor kWhite(255, 255, 255, 255);
const ZrtColor kBlack(0, 0, 0, 255);
const ZrtColor kRed(255, 0, 0, 255);

// Looks up the cell style for a whole set of values, in the parameter order of newCellStyle. The
// font name is dereferenced without a test, so `v` must hold one; the colour may be none.
Ref<const CellStyle> cellStyleOf(const CellValues& v) {
    return CellStyle::newCellStyle(*v.fontName, v.fontColor, v.underline, v.alignmentHorz, v.alignmentVert, v.fontSize,
                                   v.lineSpace, v.wordSpace, v.charSpace);
}

}  // namespace

// Equal values lead to one shared style: going from 2.0 to 3.0 and back to 2.0 must return the
// default style, not a copy with the same numbers.
TEST(DeriveGraphStyleExec, LineThicknessThereAndBackEndsAtTheDefaultStyleItself) {
    const Ref<const GraphStyle>& base = GraphStyle::defaultStyle();
    Ref<const GraphStyle> thicker = DeriveLineThicknessExec().exec(*base, 3.0);
    EXPECT_EQ(thicker, GraphStyle::newGraphStyle(kWhite, kBlack, 3.0, 1.0));
    EXPECT_EQ(base->lineThickness(), 2.0);
    EXPECT_EQ(DeriveLineThicknessExec().exec(*thicker, 2.0), base);
}

TEST(DeriveGraphStyleExec, EachDeriverReplacesItsOwnValueOnly) {
    struct Case {
        const char* label;
        // One signature for derivers of different classes and argument types: each lambda fixes
        // its deriver and the new value.
        std::function<Ref<const GraphStyle>(const GraphStyle&)> derive;
        std::optional<ZrtColor> fill, line;
        double thickness, opacity;
    };
    const Case cases[] = {
        {"fill none", [](const GraphStyle& s) { return DeriveFillColorPartExec().exec(s, std::nullopt); }, std::nullopt,
         kBlack, 2.0, 1.0},
        {"fill red", [](const GraphStyle& s) { return DeriveFillColorPartExec().exec(s, kRed); }, kRed, kBlack, 2.0,
         1.0},
        {"line none", [](const GraphStyle& s) { return DeriveLineColorExec().exec(s, std::nullopt); }, kWhite,
         std::nullopt, 2.0, 1.0},
        {"line red", [](const GraphStyle& s) { return DeriveLineColorExec().exec(s, kRed); }, kWhite, kRed, 2.0, 1.0},
        {"thickness 0", [](const GraphStyle& s) { return DeriveLineThicknessExec().exec(s, 0.0); }, kWhite, kBlack, 0.0,
         1.0},
        {"opacity 0.5", [](const GraphStyle& s) { return DeriveOpacityPartExec().exec(s, 0.5); }, kWhite, kBlack, 2.0,
         0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Ref<const GraphStyle> derived = c.derive(*GraphStyle::defaultStyle());
        EXPECT_EQ(derived->fillColor(), c.fill);
        EXPECT_EQ(derived->lineColor(), c.line);
        EXPECT_EQ(derived->lineThickness(), c.thickness);
        EXPECT_EQ(derived->opacity(), c.opacity);
        // The getters would also accept a fresh object with the right values; this check demands
        // the one the factory hands out.
        EXPECT_EQ(derived, GraphStyle::newGraphStyle(c.fill, c.line, c.thickness, c.opacity))
            << "not the registered style";
    }
    // A deriver that wrote into its source would show here, since every case started from this one
    // object.
    EXPECT_EQ(GraphStyle::defaultStyle()->fillColor(), kWhite);
}

TEST(DeriveTextStyleExec, EachDeriverReplacesItsOwnValueOfACellStyleAndKeepsItACellStyle) {
    const CellValues base = CellStyle::defaultStyle()->values();
    struct Case {
        const char* label;
        std::function<Ref<const TextStyle>(const CellStyle&)> derive;
        std::function<void(CellValues&)> expect;
    };
    // The alignment rows pass the named constants but expect 83 and 13 as literals, so a change of
    // a constant's number fails here too.
    const Case cases[] = {
        {"horizontal 83", [](const CellStyle& s) { return AlignTextHorzExec().exec(s, ParagStyle::ALIGN_RIGHT); },
         [](CellValues& v) { v.alignmentHorz = 83; }},
        {"vertical 13", [](const CellStyle& s) { return AlignTextVertExec().exec(s, CellStyle::ALIGN_BOTTOM); },
         [](CellValues& v) { v.alignmentVert = 13; }},
        {"char space", [](const CellStyle& s) { return CharSpaceStyleExec().exec(s, 0.5); },
         [](CellValues& v) { v.charSpace = 0.5; }},
        {"colour none", [](const CellStyle& s) { return FontColorStyleExec().exec(s, std::nullopt); },
         [](CellValues& v) { v.fontColor = std::nullopt; }},
        {"font name", [](const CellStyle& s) { return FontNameStyleExec().exec(s, "Arimo"); },
         [](CellValues& v) { v.fontName = "Arimo"; }},
        {"font size", [](const CellStyle& s) { return FontSizeStyleExec().exec(s, 14.0); },
         [](CellValues& v) { v.fontSize = 14.0; }},
        {"line space", [](const CellStyle& s) { return LineSpaceStyleExec().exec(s, 3.0); },
         [](CellValues& v) { v.lineSpace = 3.0; }},
        {"word space", [](const CellStyle& s) { return WordSpaceStyleExec().exec(s, 1.5); },
         [](CellValues& v) { v.wordSpace = 1.5; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Ref<const TextStyle> derived = c.derive(*CellStyle::defaultStyle());
        // The static type is only TextStyle, so the kind is checked first. A failure ends the test
        // and skips the remaining cases.
        ASSERT_TRUE(refDynCast<const CellStyle>(derived));
        // A fresh copy per case; editing `base` itself would carry one case's change into the
        // next.
        CellValues expected = base;
        c.expect(expected);
        // For the font size case this is the default style with 12.0 replaced by 14.0; the other
        // eight values must match for the pointers to agree.
        EXPECT_EQ(derived.get(), cellStyleOf(expected).get()) << derived->toString();
    }
    EXPECT_EQ(CellStyle::defaultStyle()->fontSize(), 12.0);
}

TEST(DeriveTextStyleExec, HorizontalAlignmentKeepsTheKindAndTheVerticalAlignment) {
    auto bottom = CellStyle::newCellStyle("Arimo", kBlack, 79, ParagStyle::ALIGN_LEFT, CellStyle::ALIGN_BOTTOM, 12.0,
                                          0.0, 0.0, 0.0);
    auto cell = refDynCast<const CellStyle>(AlignTextHorzExec().exec(*bottom, ParagStyle::ALIGN_RIGHT));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->alignmentHorz(), 83);
    EXPECT_EQ(cell->alignmentVert(), CellStyle::ALIGN_BOTTOM);

    Ref<const ParagStyle> parag = AlignTextHorzExec().exec(*ParagStyle::nullStyle(), ParagStyle::ALIGN_RIGHT);
    EXPECT_FALSE(refDynCast<const CellStyle>(parag));
    EXPECT_EQ(parag->alignmentHorz(), 83);
}

TEST(DeriveTextStyleExec, CharacterValuesOfAFragmentStyleGiveAFragmentStyle) {
    auto red = FragmentStyle::newFragmentStyle("Arimo", kRed, 78, 12.0, 87.0, 88.0);
    Ref<const TextStyle> derived = FontColorStyleExec().exec(*red, std::nullopt);
    // None is a value of its own here: it replaces the red, and the result is the registered
    // fragment style without a colour.
    EXPECT_EQ(derived.get(), FragmentStyle::newFragmentStyle("Arimo", std::nullopt, 78, 12.0, 87.0, 88.0).get());
    EXPECT_TRUE(refDynCast<const FragmentStyle>(derived));
    EXPECT_EQ(red->fontColor(), kRed);
    EXPECT_EQ(FontSizeStyleExec().exec(*derived, 14.0)->fontSize(), 14.0);
}

TEST(DeriveTextStyleExec, VerticalAlignmentOfAParagraphStyleGivesNoneAndTheHolderKeepsItsStyle) {
    auto parag = ParagStyle::newParagStyle("Arimo", kBlack, 79, 81, 12.0, 0.0, 0.0, 0.0);
    // An empty reference, not an exception or an unchanged style, says that the value does not
    // apply to this kind.
    EXPECT_FALSE(AlignTextVertExec().exec(*parag, CellStyle::ALIGN_BOTTOM));

    // A paragraph holder: the store must not be reached.
    Ref<const ParagStyle> held = parag;
    // `parag` is a second reference to the style passed here as a raw pointer, so it stays alive
    // even when the setter overwrites `held`.
    bool stored = replaceDerived<ParagStyle>(AlignTextVertExec(), held.get(), CellStyle::ALIGN_BOTTOM,
                                             [&held](Ref<const ParagStyle> s) { held = std::move(s); });
    EXPECT_FALSE(stored);
    EXPECT_EQ(held, parag);

    // The same command on a paragraph's horizontal alignment goes through.
    EXPECT_TRUE(replaceDerived<ParagStyle>(AlignTextHorzExec(), held.get(), ParagStyle::ALIGN_CENTER,
                                           [&held](Ref<const ParagStyle> s) { held = std::move(s); }));
    EXPECT_EQ(held->alignmentHorz(), ParagStyle::ALIGN_CENTER);
}

TEST(ReplaceStyle, ACellTakesTheDerivedCellStyle) {
    auto cell = Cell::brandNew(0, 0, 100, 50);
    EXPECT_TRUE(replaceStyle(AlignTextVertExec(), *cell, CellStyle::ALIGN_BOTTOM));
    EXPECT_EQ(cell->cellStyle()->alignmentVert(), CellStyle::ALIGN_BOTTOM);
    // Derives from the cell's current style, which already has the bottom alignment; starting from
    // the default would lose it.
    EXPECT_TRUE(replaceStyle(FontSizeStyleExec(), *cell, 14.0));
    EXPECT_EQ(cell->cellStyle()->fontSize(), 14.0);
    EXPECT_EQ(cell->cellStyle()->alignmentVert(), CellStyle::ALIGN_BOTTOM);

    // A graphic deriver reaches the cell's graphic style, not its cell style.
    EXPECT_TRUE(replaceStyle(DeriveOpacityPartExec(), *cell, 0.5));
    EXPECT_EQ(cell->ownGraphStyle()->opacity(), 0.5);
    EXPECT_EQ(cell->cellStyle()->fontSize(), 14.0);

    // A cell without a cell style stays without one.
    auto bare = makeRef<Cell>();
    // The deriver has nothing to start from, so the answer is false and no default style is put
    // in.
    EXPECT_FALSE(replaceStyle(FontSizeStyleExec(), *bare, 14.0));
    EXPECT_FALSE(bare->cellStyle());
}

TEST(ReplaceStyle, APartOrBookTakesTheDerivedGraphicStyleAndAGroupKeepsItsNullStyle) {
    TestPart part;
    part.graphStyle(GraphStyle::defaultStyle());
    EXPECT_TRUE(replaceStyle(DeriveLineThicknessExec(), part, 3.0));
    EXPECT_EQ(part.graphStyle().get(), GraphStyle::newGraphStyle(kWhite, kBlack, 3.0, 1.0).get());

    auto book = CoreBook::brandNew();
    // For a book the part-level style is the one replaced; its line colour, thickness and opacity
    // keep the default values.
    EXPECT_TRUE(replaceStyle(DeriveFillColorPartExec(), *book, std::nullopt));
    EXPECT_EQ(book->partGraphStyle(), GraphStyle::newGraphStyle(std::nullopt, kBlack, 2.0, 1.0));

    TestPart group;
    group.graphStyle(NullStyle::instance());
    // Deriving from the null style gives nothing to store, so the holder keeps the shared null
    // instance.
    EXPECT_FALSE(replaceStyle(DeriveLineThicknessExec(), group, 3.0));
    EXPECT_EQ(group.graphStyle().get(), NullStyle::instance().get());
}

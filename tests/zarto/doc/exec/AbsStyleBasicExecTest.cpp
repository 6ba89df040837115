/*
 * Reads style values out of document elements and checks the set a reader answers with: one member
 * for a value, the shared undefined value where the style leaves it unset, and no member where the
 * element has no such style. A selection is read by merging the sets of its elements, which ends
 * in the common value or a mixed one. Two tables run the text readers over cells, a book and a
 * token, and the graphic readers over a part, pages and a book.
 */
#include "zarto/doc/exec/AbsStyleBasicExec.h"

#include <gtest/gtest.h>

#include "support/ExecStandIns.h"
#include "support/ViewStandIns.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/value/Double.h"
#include "zarto/doc/core/value/ObjectType.h"
#include "zarto/doc/core/value/Text.h"
#include "zarto/doc/core/value/Undefined.h"

using namespace zarto::doc::core;
using namespace zarto::doc::exec;
using zarto::doc::supp::ZrtColor;
using zarto::test::StyledToken;
using zarto::test::TestPart;

namespace {

const ZrtColor kWhite(255, 255, 255, 255);
const ZrtColor kBlack(0, 0, 0, 255);
const ZrtColor kRed(255, 0, 0, 255);
const ZrtColor kGreen(0, 128, 0, 255);
const ZrtColor kBlue(0, 0, 255, 255);

// These build a new object on each call, so expected values have to be matched with equals;
// undefined() alone returns a shared instance.
Ref<DataType> number(double v) { return makeRef<Double>(v); }
Ref<DataType> colour(ZrtColor c) { return makeRef<ObjectType>(c); }
Ref<DataType> text(const char* t) { return makeRef<Text>(t); }
Ref<DataType> undefined() { return Undefined::UNDEFINED(); }

// Empty when `expected` is none, else exactly the one member `expected`.
::testing::AssertionResult holdsOnly(const StyleValuesSet& set, const Ref<DataType>& expected) {
    if (!expected) {
        if (set.empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "expected an empty set, got " << set.size() << " members";
    }
    // The size test comes first because begin() of an empty set must not be dereferenced.
    if (set.size() == 1 && (*set.values().begin())->equals(*expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected the one member " << expected->toString() << ", got " << set.size()
                                         << " members, e.g. "
                                         << (set.empty() ? std::string("none") : set.singleValue()->toString());
}

// Only the size varies. A size of FONT_SIZE_UNSET or -1.0 gives a token whose font size reads as
// undefined.
Ref<StyledToken> tokenOfSize(double size) {
    return makeRef<StyledToken>(FragmentStyle::newFragmentStyle("Arimo", std::nullopt, 77, size, 87.0, 88.0));
}

// The tables below hold these by reference, which works because they live as long as the program.
const AlignmentHorzBasicExec alignHorz;
const AlignmentVertBasicExec alignVert;
const CharSpaceBasicExec charSpace;
const FontColorBasicExec fontColor;
const FontNameBasicExec fontName;
const FontSizeBasicExec fontSize;
const LineSpaceBasicExec lineSpace;
const WordSpaceBasicExec wordSpace;

// Fill colour and opacity come as page and part readers, which matters on a book, where the two
// give different answers.
const FillColorPageBasicExec fillPage;
const FillColorPartBasicExec fillPart;
const LineColorBasicExec lineColor;
const LineThicknessBasicExec lineThickness;
const OpacityPageBasicExec opacityPage;
const OpacityPartBasicExec opacityPart;

}  // namespace

TEST(TextStyleBasicExec, FontSizeOfATokenIsItsStylesSizeOrUndefined) {
    EXPECT_TRUE(holdsOnly(fontSize.exec(*tokenOfSize(12.0)), number(12.0)));
    // Unset is an answer: the set has one member, undefined, and is not empty.
    EXPECT_TRUE(holdsOnly(fontSize.exec(*tokenOfSize(TextStyle::FONT_SIZE_UNSET)), undefined()));
}

TEST(TextStyleBasicExec, GatheringOverASelectionGivesTheCommonValueOrMixed) {
    auto gather = [](std::initializer_list<Ref<StyledToken>> tokens) {
        StyleValuesSet all;
        for (const auto& t : tokens) all.addAll(fontSize.exec(*t));
        return all;
    };
    // 12.0 and 14.0 do not merge, and singleValue then gives a text in place of a number.
    StyleValuesSet differing = gather({tokenOfSize(12.0), tokenOfSize(14.0)});
    EXPECT_TRUE(differing.isMixed());
    auto shown = refDynCast<Text>(differing.singleValue());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text(), "Mixed");

    // Equal sizes from two tokens merge into one, so 12.0 and 12.0 give 12.0 and not a mixed
    // value.
    StyleValuesSet same = gather({tokenOfSize(12.0), tokenOfSize(12.0)});
    EXPECT_FALSE(same.isMixed());
    EXPECT_TRUE(same.singleValue()->equals(Double(12.0)));

    // Two unset sizes agree as well: undefined merges with undefined.
    StyleValuesSet unset = gather({tokenOfSize(-1.0), tokenOfSize(-1.0)});
    EXPECT_FALSE(unset.isMixed());
    EXPECT_EQ(unset.singleValue(), undefined());
}

TEST(TextStyleBasicExec, EachReaderAnswersItsOwnQueryOfCellsAndBooks) {
    // Every value differs from the others, so a reader asking the wrong query shows.
    auto cell = Cell::brandNew(0, 0, 100, 50);
    // As numbers these read 83, 13, 14.0, 2.5, 1.0 and 0.5, so no two numeric readers can be
    // swapped unnoticed. The book rows alone could not show that: its three spacings are all 0.0.
    cell->cellStyle(CellStyle::newCellStyle("Arimo", kRed, 78, ParagStyle::ALIGN_RIGHT, CellStyle::ALIGN_BOTTOM, 14.0,
                                            2.5, 1.0, 0.5));
    auto unsetCell = Cell::brandNew(0, 0, 100, 50);
    auto book = CoreBook::brandNew();
    auto token = tokenOfSize(12.0);

    struct Case {
        const TextStyleBasicExec& reader;
        const DocElement& element;
        Ref<DataType> expected;
    };
    // undefined() expects a one-member set; nullptr expects an empty one. A new cell gives the
    // first for each text reader, the token the second for horizontal alignment.
    const Case cases[] = {
        {alignHorz, *cell, number(83.0)},
        {alignVert, *cell, number(13.0)},
        {charSpace, *cell, number(0.5)},
        {fontColor, *cell, colour(kRed)},
        {fontName, *cell, text("Arimo")},
        {fontSize, *cell, number(14.0)},
        {lineSpace, *cell, number(2.5)},
        {wordSpace, *cell, number(1.0)},
        {alignHorz, *unsetCell, undefined()},
        {alignVert, *unsetCell, undefined()},
        {charSpace, *unsetCell, undefined()},
        {fontColor, *unsetCell, undefined()},
        {fontName, *unsetCell, undefined()},
        {fontSize, *unsetCell, undefined()},
        {lineSpace, *unsetCell, undefined()},
        {wordSpace, *unsetCell, undefined()},
        {alignHorz, *book, number(81.0)},
        {alignVert, *book, number(11.0)},
        {charSpace, *book, number(0.0)},
        {fontColor, *book, colour(kBlack)},
        {fontName, *book, text("Tinos Regular")},
        {fontSize, *book, number(12.0)},
        {lineSpace, *book, number(0.0)},
        {wordSpace, *book, number(0.0)},
        // A token has no paragraph values of its own.
        {alignHorz, *token, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reader.shortName()) + " on " + std::string(c.element.shortName()));
        EXPECT_TRUE(holdsOnly(c.reader.exec(c.element), c.expected));
    }
}

TEST(GraphStyleBasicExec, EachReaderAnswersItsOwnQueryOfPartsPagesAndBooks) {
    TestPart part;
    part.graphStyle(GraphStyle::newGraphStyle(kRed, kBlue, 3.5, 0.25));
    auto page = CorePage::brandNew();
    page->graphStyle(GraphStyle::newGraphStyle(kGreen, std::nullopt, GraphStyle::UNSET_LINE_THICKNESS, 0.5));
    auto unsetPage = CorePage::brandNew();
    auto book = CoreBook::brandNew();
    // Differs from the book's part style in all four values. Reading the fill must give white for
    // parts and blue for pages, so a mix-up of the two styles shows.
    book->graphPageStyle(GraphStyle::newGraphStyle(kBlue, kRed, 4.0, 0.75));

    struct Case {
        const GraphStyleBasicExec& reader;
        const GraphStyleI& element;
        // Tells "page" from "new page" in a failure, where the reader's name alone would not.
        const char* label;
        Ref<DataType> expected;
    };
    const Case cases[] = {
        {fillPart, part, "part", colour(kRed)},
        {lineColor, part, "part", colour(kBlue)},
        {lineThickness, part, "part", number(3.5)},
        {opacityPart, part, "part", number(0.25)},
        // A part has no page-level style.
        {fillPage, part, "part", nullptr},
        {opacityPage, part, "part", nullptr},
        {fillPage, *page, "page", colour(kGreen)},
        {opacityPage, *page, "page", number(0.5)},
        {fillPage, *unsetPage, "new page", undefined()},
        {opacityPage, *unsetPage, "new page", undefined()},
        {fillPart, *book, "book", colour(kWhite)},
        {lineColor, *book, "book", colour(kBlack)},
        {lineThickness, *book, "book", number(2.0)},
        {opacityPart, *book, "book", number(1.0)},
        {fillPage, *book, "book", colour(kBlue)},
        {opacityPage, *book, "book", number(0.75)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reader.shortName()) + " on " + c.label);
        EXPECT_TRUE(holdsOnly(c.reader.exec(c.element), c.expected));
    }
}

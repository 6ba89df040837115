/*
 * Checks the rights attached to cells, check boxes and application modes, where a short code
 * stands for four yes-or-no flags. Codes are turned into shared constant objects by two lookups: a
 * strict one that answers null for an unknown code, and one for stored codes that keeps the
 * unknown code, takes over the default's flags and logs a warning. Cells and check boxes hold such
 * an object, hand it on to their copies and consult one flag of it when painting. An application
 * mode looks at a cell's rights to decide whether a token may be selected.
 */
#include "zarto/doc/core/part/Security.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/RecordingContext.h"
#include "support/TestLogger.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/sys/util/Errors.h"

using namespace zarto::doc::core;
using zarto::test::RecordingContext;
using zarto::test::ScopedTestLogger;
using Report = zarto::test::TestLogger::Report;

namespace {

// One expected row: the code and the answers of rightA to rightD in that order.
struct Rights {
    const char* code;
    bool a, b, c, d;
};

// Called in loops, so the flag checks print the code to show which row failed.
void expectRights(const Security& s, const Rights& r) {
    EXPECT_EQ(s.code(), r.code);
    EXPECT_EQ(s.rightA(), r.a) << r.code;
    EXPECT_EQ(s.rightB(), r.b) << r.code;
    EXPECT_EQ(s.rightC(), r.c) << r.code;
    EXPECT_EQ(s.rightD(), r.d) << r.code;
}

// CS1 and CS2 have the same flags, as do CS4 and CS6, so a code cannot be recovered from its
// flags. CS5 is the one row without the last flag, which decides whether a cell paints.
constexpr Rights kCellCodes[] = {
    {"CS1", true, true, true, true},   {"CS2", true, true, true, true},     {"CS3", false, false, false, true},
    {"CS4", true, false, false, true}, {"CS5", false, false, false, false}, {"CS6", true, false, false, true},
};

// For check boxes the second flag decides painting, not the last one, which is false in all these
// rows. CBS2 is absent here and serves below as an unknown code.
constexpr Rights kCheckboxCodes[] = {
    {"CBS1", true, true, false, false},   {"CBS3", true, true, false, false},  {"CBS4", false, true, false, false},
    {"CBS5", false, false, false, false}, {"CBS6", false, true, false, false},
};

// The code must be one the table knows: the strict lookup answers null otherwise, and setting null
// rights throws.
Ref<Cell> cellWith(const char* code) {
    auto cell = Cell::brandNew(10, 10, 60, 40);
    cell->rights(CellSecurity::securityForCode(code));
    return cell;
}

}  // namespace

TEST(Security, EveryCodeOfTheTableHasItsSharedRights) {
    for (const Rights& r : kCellCodes) {
        Ref<const CellSecurity> s = CellSecurity::securityForCode(r.code);
        // Fatal, because the next line dereferences the result.
        ASSERT_TRUE(s) << r.code;
        expectRights(*s, r);
        EXPECT_EQ(CellSecurity::securityForCode(r.code).get(), s.get()) << "one object per code";
    }
    for (const Rights& r : kCheckboxCodes) {
        Ref<const CheckboxSecurity> s = CheckboxSecurity::securityForCode(r.code);
        ASSERT_TRUE(s) << r.code;
        expectRights(*s, r);
        EXPECT_EQ(CheckboxSecurity::securityForCode(r.code).get(), s.get()) << "one object per code";
    }
    // Equal rights, still distinct objects: the code read is the code written back.
    EXPECT_NE(CellSecurity::securityForCode("CS1").get(), CellSecurity::securityForCode("CS2").get());
    EXPECT_NE(CheckboxSecurity::securityForCode("CBS1").get(), CheckboxSecurity::securityForCode("CBS3").get());
    EXPECT_EQ(CellSecurity::defaultSecurity()->code(), "CS1");
    EXPECT_EQ(CheckboxSecurity::defaultSecurity()->code(), "CBS1");
}

TEST(Security, CodesOutsideTheTableAnswerNoneAndReportNothing) {
    // Has to exist before the lookups so that it catches whatever they might report.
    ScopedTestLogger log;
    // Matching is exact: case and surrounding blanks count, and a check box code means nothing to
    // a cell.
    for (const char* code : {"cs5", " CS5", "CS5 ", "CS7", "CS0", "CS", "", "CBS1", "Full"})
        EXPECT_FALSE(CellSecurity::securityForCode(code)) << '"' << code << '"';
    for (const char* code : {"CBS2", "cbs1", "CBS1 ", "CBS7", "CS1", "", "Reader"})
        EXPECT_FALSE(CheckboxSecurity::securityForCode(code)) << '"' << code << '"';
    // Silence belongs to the strict lookup only; the one for stored codes warns.
    EXPECT_TRUE(log.lines().empty());
}

TEST(Security, TheThreeApplicationModes) {
    struct Mode {
        const Ref<const AppSecurity>& mode;
        Rights rights;
        bool unrestricted;
    } modes[] = {
        {AppSecurity::full(), {"Full", true, true, true, true}, true},
        {AppSecurity::filler(), {"Filler", false, false, true, true}, false},
        {AppSecurity::reader(), {"Reader", false, false, false, false}, false},
    };
    for (const Mode& m : modes) {
        expectRights(*m.mode, m.rights);
        EXPECT_EQ(m.mode->unrestricted(), m.unrestricted) << m.rights.code;
    }
}

// Full admits all six codes and Reader none, while Filler follows the cell's first flag. CS3 has
// only the last flag and is refused by Filler; CS4 has the first and the last and is admitted.
TEST(Security, CanSelectTokenForEveryModeAndCellCode) {
    // code, then Full, Filler, Reader
    struct Case {
        const char* code;
        bool full, filler, reader;
    } cases[] = {
        {"CS1", true, true, false}, {"CS2", true, true, false},  {"CS3", true, false, false},
        {"CS4", true, true, false}, {"CS5", true, false, false}, {"CS6", true, true, false},
    };
    for (const Case& c : cases) {
        auto cell = cellWith(c.code);
        EXPECT_EQ(AppSecurity::full()->canSelectToken(*cell), c.full) << c.code;
        EXPECT_EQ(AppSecurity::filler()->canSelectToken(*cell), c.filler) << c.code;
        EXPECT_EQ(AppSecurity::reader()->canSelectToken(*cell), c.reader) << c.code;
    }
}

// Cloning returns the same address. The objects are handed out as const, so sharing them between a
// source and its copy does not let one change the other's rights.
TEST(Security, ACopyOfRightsIsTheSharedObjectItself) {
    const Ref<const CellSecurity> cs4 = CellSecurity::securityForCode("CS4");
    EXPECT_EQ(cs4->cloneZRT().get(), cs4.get());
    const Ref<const CheckboxSecurity> cbs6 = CheckboxSecurity::securityForCode("CBS6");
    EXPECT_EQ(cbs6->cloneZRT().get(), cbs6.get());
    EXPECT_EQ(AppSecurity::filler()->cloneZRT().get(), AppSecurity::filler().get());
}

TEST(Security, AStoredCodeThatMatchesNoneIsKeptWithTheDefaultsRightsAndAWarning) {
    ScopedTestLogger log;
    // A known code gives the same object through both lookups, and no warning.
    EXPECT_EQ(CellSecurity::securityForStoredCode("CS6").get(), CellSecurity::securityForCode("CS6").get());
    EXPECT_EQ(CheckboxSecurity::securityForStoredCode("CBS5").get(), CheckboxSecurity::securityForCode("CBS5").get());
    EXPECT_TRUE(log.lines().empty());

    // The code read is what a save writes back; the rights are a new part's.
    const auto rightsOf = [](const Security& s) {
        return std::vector<bool>{s.rightA(), s.rightB(), s.rightC(), s.rightD()};
    };
    const Ref<const CellSecurity> cs9 = CellSecurity::securityForStoredCode("CS9");
    EXPECT_EQ(cs9->code(), "CS9");
    EXPECT_EQ(rightsOf(*cs9), rightsOf(*CellSecurity::defaultSecurity()));
    const Ref<const CheckboxSecurity> cbs2 = CheckboxSecurity::securityForStoredCode("CBS2");
    EXPECT_EQ(cbs2->code(), "CBS2");
    EXPECT_EQ(rightsOf(*cbs2), rightsOf(*CheckboxSecurity::defaultSecurity()));
    // An object made for an unknown code also clones to itself, so the kept code survives copying.
    EXPECT_EQ(cbs2->cloneZRT().get(), cbs2.get());
    EXPECT_EQ(CellSecurity::securityForStoredCode("").get(), CellSecurity::defaultSecurity().get());
    const Report warning{"W121", "Warning: Unknown security code in ZRT file"};
    // One report for each unmatched lookup: CS9, CBS2 and the one just above. Cloning adds none.
    EXPECT_EQ(log.reports(), (std::vector<Report>{warning, warning, warning}));
}

TEST(Security, CellsAndCheckBoxesCarryRights) {
    EXPECT_EQ(Cell::brandNew(0, 0, 10, 10)->rights().code(), "CS1");
    // Rights are there from the plain constructor on, not only after brandNew.
    EXPECT_EQ(makeRef<Cell>()->rights().code(), "CS1");
    EXPECT_EQ(makeRef<CheckBox>()->rights().code(), "CBS1");

    // A copy (a paste, an undo) keeps the rights of its source.
    auto cell = cellWith("CS5");
    // Compares addresses, so the copy must refer to the very object its source holds.
    EXPECT_EQ(&cloneOf(*cell)->rights(), &cell->rights());
    auto box = makeRef<CheckBox>();
    box->rights(CheckboxSecurity::securityForCode("CBS4"));
    EXPECT_EQ(cloneOf(*box)->rights().code(), "CBS4");

    // No element is ever left without rights.
    EXPECT_THROW(cell->rights(CellSecurity::securityForCode("CS7")), zarto::sys::util::InvalidArgument);
    EXPECT_EQ(cell->rights().code(), "CS5");
    EXPECT_THROW(box->rights(nullptr), zarto::sys::util::InvalidArgument);
    EXPECT_EQ(box->rights().code(), "CBS4");
}

TEST(Security, OnlyThePaintedRightLetsACellOrCheckBoxPaint) {
    // With part guides on, a painted element draws at least its guides.
    auto paintedCalls = [](DocElement& e) {
        // A fresh context for each element, so that calls left by an earlier one cannot count for
        // it.
        RecordingContext gc;
        gc.partGuidline(true);
        e.paint(gc, RectDouble(-1000, -1000, 1000, 1000));
        // Only whether the count is zero matters to the callers, not which calls were made.
        return gc.calls.size();
    };
    for (const Rights& r : kCellCodes) {
        auto cell = cellWith(r.code);
        // A cell asks its fourth flag: CS3 has only that one and still paints, CS5 has none and
        // stays blank.
        EXPECT_EQ(paintedCalls(*cell) > 0, r.d) << r.code;
    }
    for (const Rights& r : kCheckboxCodes) {
        auto box = CheckBox::brandNew(10, 10, 30, 30);
        box->rights(CheckboxSecurity::securityForCode(r.code));
        // A check box asks its second flag: CBS4 has only that one and paints, CBS5 has none and
        // does not.
        EXPECT_EQ(paintedCalls(*box) > 0, r.b) << r.code;
    }
}

/*
 * Checks the record of export settings that DefaultExportSpecs fills: fixed values, an identifier
 * and a modified time. The last two are drawn afresh at each call, from the Uuid source and the
 * Clock, so the tests check only their form or put a fixed source in place to get an exact text.
 * Such a replacement outlives the statement that makes it, so it must be taken back before other
 * tests run.
 */
#include "zarto/doc/core/tree/ExportSpec.h"

#include <chrono>

#include <gtest/gtest.h>

#include "zarto/sys/util/Clock.h"
#include "zarto/sys/util/Uuid.h"

using namespace zarto::doc::core;
using zarto::sys::util::Clock;
using zarto::sys::util::Uuid;

namespace {

// Puts the clock back whatever the test does.
struct FixedClock {
    // The lambda keeps its own copy of the time, so the clock answers the same instant at each
    // reading until the guard goes.
    explicit FixedClock(Clock::TimePoint t) {
        Clock::setForTesting([t] { return t; });
    }
    ~FixedClock() { Clock::setForTesting({}); }
};

// Adds the time of day to midnight UTC of the day: 2024-03-05 with 16 h, 7 min and 9 s gives the
// instant written 2024-03-05T16:07:09Z.
Clock::TimePoint at(std::chrono::sys_days day, std::chrono::seconds timeOfDay) {
    return Clock::TimePoint(day) + timeOfDay;
}

}  // namespace

TEST(ExportSpec, Defaults) {
    const ExportSpec s = ExportSpec::DefaultExportSpecs();
    EXPECT_EQ(s.title, "My Title");
    EXPECT_EQ(s.identifier.rfind("urn:uuid:", 0), 0u);
    EXPECT_EQ(s.version, "1.00");
    EXPECT_EQ(s.isbn, "NO ISBN");
    EXPECT_EQ(s.creator, "My Creator");
    EXPECT_EQ(s.subject, "My Subject");
    EXPECT_EQ(s.language, "en-US");
    EXPECT_EQ(s.publisher, "My Publisher");
    EXPECT_EQ(s.formatName, "OVERRIDE");
    EXPECT_EQ(s.rights, "All rights reserved");
    // Only the length is checked, as the running clock sets the value: 2024-03-05T16:07:09Z has 20
    // characters.
    EXPECT_EQ(s.modified.size(), 20u);
    EXPECT_EQ(s.layout, "pre-paginated");
    EXPECT_EQ(s.renditionExtra, "UUUUU");
    EXPECT_EQ(s.orientation, "auto");
    EXPECT_FALSE(s.spread);
    EXPECT_EQ(s.fixedLayout, "true");
    EXPECT_EQ(s.pageResolution, "yyyyyyXzzzzz");
    EXPECT_EQ(s.regionMagnification, "true");
    EXPECT_EQ(s.coverBackgroundColor, "FFFFFF");
    ASSERT_EQ(s.tocItems.size(), 1u);
    EXPECT_EQ(s.tocItems[0].text, "Page 1");
    EXPECT_EQ(s.tocItems[0].pageNumber, 1);
    ASSERT_EQ(s.landmarkItems.size(), 1u);
    EXPECT_EQ(s.landmarkItems[0].text, "First Page");
    EXPECT_EQ(s.landmarkItems[0].pageNumber, 1);
    EXPECT_EQ(s.landmarkItems[0].type, "bodymatter");
    EXPECT_EQ(s.coverJpegQuality, 1.0);
    EXPECT_EQ(s.coverScale, 1.0);
    EXPECT_EQ(s.imageScale, 1.0);
    EXPECT_EQ(s.pageWidth, 612.0);
    EXPECT_EQ(s.pageHeight, 792.0);
    EXPECT_EQ(s.translateX, 0.0);
    EXPECT_EQ(s.translateY, 0.0);
    EXPECT_EQ(s.globalScale, 0);
    EXPECT_EQ(s.precision, 3);
    EXPECT_EQ(s.prePageOne, 1);
    EXPECT_EQ(s.pageOne, 1);
}

TEST(ExportSpec, Identifier) {
    const std::string id = ExportSpec::uuid();
    // 9 characters of prefix and 36 of UUID make 45; the test stops here otherwise, as the indexes
    // below need the full length.
    ASSERT_EQ(id.size(), 45u);
    EXPECT_EQ(id.substr(0, 9), "urn:uuid:");
    const std::string u = id.substr(9);
    for (size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(u[i], '-') << id;
    EXPECT_EQ(u[14], '4') << id;                                          // version 4
    EXPECT_NE(std::string("89ab").find(u[19]), std::string::npos) << id;  // the RFC 4122 variant
    for (char c : u) EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << id;
    EXPECT_NE(ExportSpec::uuid(), ExportSpec::uuid());

    Uuid::setSourceForTesting([] { return std::string("0f8fad5b-d9cb-469f-a165-70867728950e"); });
    EXPECT_EQ(ExportSpec::DefaultExportSpecs().identifier, "urn:uuid:0f8fad5b-d9cb-469f-a165-70867728950e");
    // Left in place, the fixed source would give the two records of RecordsAreIndependent the same
    // identifier.
    Uuid::setSourceForTesting({});
}

TEST(ExportSpec, ModifiedIsUtcFromTheClock) {
    using namespace std::chrono;
    struct Case {
        Clock::TimePoint t;
        const char* text;
    };
    const Case cases[] = {
        {at(sys_days{year{2024} / 3 / 5}, hours{16} + minutes{7} + seconds{9}), "2024-03-05T16:07:09Z"},
        {at(sys_days{year{2023} / 7 / 1}, hours{14} + minutes{15}), "2023-07-01T14:15:00Z"},
        {at(sys_days{year{2024} / 2 / 29}, hours{23} + minutes{59} + seconds{59}), "2024-02-29T23:59:59Z"},
        {at(sys_days{year{1970} / 1 / 1}, seconds{0}), "1970-01-01T00:00:00Z"},
        // Before the epoch a partial second still belongs to the second before.
        {Clock::TimePoint(milliseconds{-500}), "1969-12-31T23:59:59Z"},
        {at(sys_days{year{2099} / 12 / 31}, hours{0}) + milliseconds{999}, "2099-12-31T00:00:00Z"},
    };
    for (const auto& c : cases) {
        // The guard lives for one round, so each case sets its own time. Partial seconds are
        // rounded down, not towards zero: -500 ms falls in the second written 23:59:59, and 999 ms
        // past midnight stays 00:00:00.
        FixedClock clock(c.t);
        EXPECT_EQ(ExportSpec::DefaultExportSpecs().modified, c.text);
    }
}

// Lists and texts of one record are changed, and neither the other record nor a later call may see
// it.
TEST(ExportSpec, RecordsAreIndependent) {
    ExportSpec a = ExportSpec::DefaultExportSpecs();
    ExportSpec b = ExportSpec::DefaultExportSpecs();
    EXPECT_NE(a.identifier, b.identifier);
    a.tocItems.emplace_back("Page 2", 2);
    a.landmarkItems[0].type = "cover";
    a.formatName = "KF8";
    EXPECT_EQ(b.tocItems.size(), 1u);
    EXPECT_EQ(b.landmarkItems[0].type, "bodymatter");
    EXPECT_EQ(b.formatName, "OVERRIDE");
    EXPECT_EQ(ExportSpec::DefaultExportSpecs().tocItems.size(), 1u);
}

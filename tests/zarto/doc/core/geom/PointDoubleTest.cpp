/*
 * Covers how a point turns into text and how its coordinates are set and cloned. The text is made
 * in two steps: stringFormat picks a directive for each coordinate, and pointString applies
 * whatever format the object's own type supplies.
 */
#include "zarto/doc/core/geom/PointDouble.h"

#include <limits>

#include <gtest/gtest.h>

#include "zarto/doc/core/geom/RectDouble.h"
#include "zarto/sys/util/Errors.h"

using namespace zarto::doc::core;

TEST(PointDouble, TextFormsChooseTheDirectivePerCoordinate) {
    struct Case {
        double x, y;
        const char* format;
        const char* text;
    };
    // The choice goes by the signed value: 1e10 still prints in full and 2e10 turns to the
    // exponent form, while -3e12 stays in full. NaN takes the fixed directive. The twenty decimals
    // of 0.1 are filled with zeros, not with the digits of its binary value.
    const Case cases[] = {
        {12, 34, "%3.20f %3.20f", "12.00000000000000000000 34.00000000000000000000"},
        {2e10, 5, "%3.2e %3.20f", "2.00e+10 5.00000000000000000000"},
        {-3e12, 0, "%3.20f %3.20f", "-3000000000000.00000000000000000000 0.00000000000000000000"},
        {1e10, 0.1, "%3.20f %3.20f", "10000000000.00000000000000000000 0.10000000000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), 1.5e11, "%3.20f %3.2e", "NaN 1.50e+11"},
    };
    for (const auto& c : cases) {
        PointDouble p(c.x, c.y);
        EXPECT_EQ(p.stringFormat(), c.format) << c.x << " " << c.y;
        EXPECT_EQ(p.pointString(), c.text) << c.x << " " << c.y;
    }
}

namespace {
// A point kind with its own text format: pointString follows it.
class TenthsPoint : public PointDouble {
public:
    using PointDouble::PointDouble;
    std::string stringFormat() const override { return "(%5.1f|%.1f) 100%%"; }
};
}  // namespace

// 1.25 lies exactly between two tenths and goes up to 1.3, where C's printf would normally give
// 1.2.
TEST(PointDouble, PointStringAppliesTheKindsOwnFormat) {
    EXPECT_EQ(TenthsPoint(1.25, -2).pointString(), "(  1.3|-2.0) 100%");
}

TEST(PointDouble, AccessorsAndClone) {
    PointDouble p;
    EXPECT_EQ(p.x(), 0.0);
    EXPECT_EQ(p.y(), 0.0);
    p.xy(3, 4);
    p.y(5);
    EXPECT_EQ(p.x(), 3.0);
    EXPECT_EQ(p.y(), 5.0);
    EXPECT_EQ(p.shortName(), "Point");

    auto copy = cloneOf(p);
    EXPECT_NE(copy->oid(), p.oid());
    EXPECT_EQ(copy->x(), 3.0);
    EXPECT_EQ(copy->y(), 5.0);
    EXPECT_THROW(copy->setCloneValues(RectDouble()), zarto::sys::util::TypeError);
}

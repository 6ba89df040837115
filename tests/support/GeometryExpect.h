#pragma once
// Checks of point and rectangle values: coordinates within a few units in
// the last place, and a size that matches the corners.
#include <string>

#include <gtest/gtest.h>

#include "zarto/doc/core/geom/PointDouble.h"
#include "zarto/doc/core/geom/RectDouble.h"

namespace zarto::test {

inline void expectPoint(const doc::core::AbsPoint& p, double x, double y, const std::string& what = "") {
    EXPECT_DOUBLE_EQ(p.x(), x) << what;
    EXPECT_DOUBLE_EQ(p.y(), y) << what;
}

inline void expectRect(const doc::core::AbsRect& r, double x, double y, double x2, double y2,
                       const std::string& what = "") {
    EXPECT_DOUBLE_EQ(r.x, x) << what;
    EXPECT_DOUBLE_EQ(r.y, y) << what;
    EXPECT_DOUBLE_EQ(r.x2, x2) << what;
    EXPECT_DOUBLE_EQ(r.y2, y2) << what;
    EXPECT_DOUBLE_EQ(r.w, x2 - x) << what;
    EXPECT_DOUBLE_EQ(r.h, y2 - y) << what;
}

// The corners within a tolerance, for values that went through the display
// and back.
inline void expectRectNear(const doc::core::AbsRect& r, double x, double y, double x2, double y2,
                           const std::string& what = "", double tolerance = 1e-9) {
    EXPECT_NEAR(r.x, x, tolerance) << what;
    EXPECT_NEAR(r.y, y, tolerance) << what;
    EXPECT_NEAR(r.x2, x2, tolerance) << what;
    EXPECT_NEAR(r.y2, y2, tolerance) << what;
}

}  // namespace zarto::test

/*
 * Checks the plane geometry helpers with hand-computed points, mostly as tables of named rows run
 * in a loop. A tangent check comes first, then point against segment, then the crossing of two
 * segments taken as endless lines, and last the crossing limited to the segments themselves. The
 * last two differ when no single crossing exists: one writes EmptyValue, the other leaves its
 * outputs alone. The tests share no state, so their order does not matter.
 */
#include "model/plane.h"

#include <cmath>

#include <gtest/gtest.h>

#include "model/numtext.h"

using namespace quarn;

namespace {
// The last member stays null, since these cases depend on the coordinates alone.
Segment Seg(double x1, double y1, double x2, double y2) { return Segment{x1, y1, x2, y2, nullptr}; }
}  // namespace

TEST(Tangent, IsSinOverCos) {
    EXPECT_NEAR(Tangent(M_PI / 4), 1.0, 1e-15);
    EXPECT_NEAR(Tangent(-M_PI / 6), -1.0 / std::sqrt(3.0), 1e-15);
    // M_PI / 2 is rounded slightly below the true right angle, so the cosine is about 6e-17 and
    // the quotient about 1.6e16: huge but finite.
    EXPECT_GT(std::fabs(Tangent(M_PI / 2)), 1e15);  // no guard at 90 degrees
}

TEST(PointOnSegment, Cases) {
    struct Case {
        const char* name;
        Segment s;
        // The point and its tolerance t, a length that also extends the ends: with t = 1e-5 a
        // segment ending at x = 2 still holds 2.000005 but not 2.00002.
        double x, y, t;
        bool on;
    } cases[] = {
        {"vertical, inside within t", Seg(0, 0, 0, 1), 0.0005, 0.5, 0.001, true},
        {"vertical, beyond the top", Seg(0, 0, 0, 1), 0, 1.002, 0.001, false},
        {"vertical, end within t", Seg(0, 0, 0, 1), 0, 1.0009, 0.001, true},
        {"vertical reversed ends", Seg(0, 1, 0, 0), 0, 0.3, 0.001, true},
        {"at the first end", Seg(0, 0, 2, 2), 0, 0, 1e-5, true},
        {"near the first end in x, off in y", Seg(0, 0, 2, 2), 0, 0.1, 1e-5, false},
        {"at the second end", Seg(0, 0, 2, 2), 2, 2, 1e-5, true},
        {"on the line inside", Seg(0, 0, 2, 1), 1, 0.5, 1e-5, true},
        {"above the line", Seg(0, 0, 2, 1), 1, 0.6, 1e-5, false},
        {"on the line beyond the end", Seg(0, 0, 2, 1), 3, 1.5, 1e-5, false},
        {"on the line, reversed segment", Seg(2, 1, 0, 0), 1, 0.5, 1e-5, true},
        {"0.5e-5 beyond the end", Seg(0, 0, 2, 0), 2 + 0.5e-5, 0, 1e-5, true},
        {"2e-5 beyond the end", Seg(0, 0, 2, 0), 2 + 2e-5, 0, 1e-5, false},
    };
    for (const auto& c : cases) EXPECT_EQ(PointOnSegment(c.s, c.x, c.y, c.t), c.on) << c.name;
}

// Both segments count as endless lines: y = x and y = 10 - x meet at (5, 5), though neither
// segment reaches that point.
TEST(SegmentLineCross, Cases) {
    struct Case {
        const char* name;
        Segment a, b;
        double x, y;
    } cases[] = {
        {"crossing lines", Seg(0, 0, 1, 1), Seg(0, 2, 1, 1), 1, 1},
        {"outside both segments", Seg(0, 0, 1, 1), Seg(10, 0, 11, -1), 5, 5},
        {"a vertical", Seg(2, -1, 2, 1), Seg(0, 0, 1, 1), 2, 2},
        {"b vertical", Seg(0, 1, 1, 1), Seg(3, 0, 3, 5), 3, 1},
        {"both vertical", Seg(0, 0, 0, 1), Seg(1, 0, 1, 1), EmptyValue, EmptyValue},
        {"parallel", Seg(0, 0, 1, 1), Seg(0, 1, 1, 2), EmptyValue, EmptyValue},
    };
    for (const auto& c : cases) {
        // No row expects -7, so the parallel rows prove that EmptyValue is really written.
        Point p{-7, -7};
        SegmentLineCross(c.a, c.b, p);
        EXPECT_DOUBLE_EQ(p.x, c.x) << c.name;
        EXPECT_DOUBLE_EQ(p.y, c.y) << c.name;
    }
}

TEST(SegmentIntersection, Cases) {
    struct Case {
        const char* name;
        Segment a, b;
        bool result;
        // A false result can still come with a changed x, y: lines meeting outside the segments
        // store their crossing. Callers must go by the result, not by the coordinates.
        double x, y;  // expected x, y afterwards (start values -7 where untouched)
    } cases[] = {
        {"crossing inside both", Seg(0, 0, 2, 2), Seg(0, 2, 2, 0), true, 1, 1},
        {"touching at an end", Seg(0, 0, 1, 1), Seg(1, 1, 2, 0), true, 1, 1},
        {"crossing 0.5e-5 beyond an end", Seg(0, 0, 1, 0), Seg(1 + 0.5e-5, -1, 1 + 0.5e-5, 1), true,
         1 + 0.5e-5, 0},
        {"crossing 2e-5 beyond an end", Seg(0, 0, 1, 0), Seg(1 + 2e-5, -1, 1 + 2e-5, 1), false,
         1 + 2e-5, 0},
        {"lines cross outside both", Seg(0, 0, 1, 1), Seg(10, 0, 11, -1), false, 5, 5},
        {"parallel: untouched", Seg(0, 0, 1, 1), Seg(0, 1, 1, 2), false, -7, -7},
        {"both vertical: untouched", Seg(0, 0, 0, 1), Seg(1, 0, 1, 1), false, -7, -7},
        {"a vertical", Seg(1, -1, 1, 1), Seg(0, 0, 2, 0), true, 1, 0},
        {"b vertical outside a", Seg(0, 0, 2, 0), Seg(3, -1, 3, 1), false, 3, 0},
    };
    for (const auto& c : cases) {
        double x = -7, y = -7;
        EXPECT_EQ(SegmentIntersection(c.a, c.b, x, y), c.result) << c.name;
        // The margin is absolute because several expected coordinates are 0, where a relative one
        // would allow almost no rounding.
        EXPECT_NEAR(x, c.x, 1e-12) << c.name;
        EXPECT_NEAR(y, c.y, 1e-12) << c.name;
    }
}

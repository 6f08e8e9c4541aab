// Bishop's factor of one slip circle: circle geometry, the slice boundary list, invalid circles,
// the partial factors, and the factor of dry sections against an independent strip computation.
#include <gtest/gtest.h>

#include <cmath>

#include "model/project.h"
#include "model/results.h"
#include "model/slip_circle.h"
#include "slip_fixture.h"

namespace quarn::testing {
namespace {

// ---- Circle geometry -------------------------------------------------------------------------

TEST(CircleThrough3Points, CircumcentreOfPointsOnAKnownCircle) {
    // Centre (1, 2), radius 5: (6, 2), (1, -3) and (4, 6) lie on it (3-4-5 triangle).
    Point c{};
    const double r = CircleThrough3Points({6, 2}, {1, -3}, {4, 6}, c);
    EXPECT_NEAR(r, 5.0, 1e-12);
    EXPECT_NEAR(c.x, 1.0, 1e-12);
    EXPECT_NEAR(c.y, 2.0, 1e-12);
}

TEST(CircleThrough3Points, CollinearPointsGiveZeroAndLeaveTheCentre) {
    Point c{7, 8};
    EXPECT_EQ(CircleThrough3Points({0, 0}, {1, 1}, {2, 2}, c), 0.0);
    EXPECT_EQ(c.x, 7.0);
    EXPECT_EQ(c.y, 8.0);
}

TEST(SegmentCircleIntersect, CrossingsTouchingAndMisses) {
    const Point c{0, 0};
    Point l, r;
    // y = 3 meets x^2 + y^2 = 25 at x = -4 and 4; the segment is given right to left.
    EXPECT_TRUE(SegmentCircleIntersect(c, Segment{10, 3, -1, 3}, l, r, 5.0));
    EXPECT_NEAR(l.x, -4, 1e-12);
    EXPECT_NEAR(r.x, 4, 1e-12);
    EXPECT_NEAR(l.y, 3, 1e-12);
    // Only the right crossing lies on the segment.
    EXPECT_TRUE(SegmentCircleIntersect(c, Segment{0, 3, 10, 3}, l, r, 5.0));
    // Neither crossing on the segment.
    EXPECT_FALSE(SegmentCircleIntersect(c, Segment{-2, 3, 2, 3}, l, r, 5.0));
    // Touching at (0, 5).
    EXPECT_TRUE(SegmentCircleIntersect(c, Segment{-1, 5, 1, 5}, l, r, 5.0));
    EXPECT_NEAR(l.x, 0, 1e-9);
    EXPECT_NEAR(r.x, 0, 1e-9);
    // A miss leaves EmptyValue in both outputs.
    EXPECT_FALSE(SegmentCircleIntersect(c, Segment{-1, 6, 1, 6}, l, r, 5.0));
    EXPECT_EQ(l.x, EmptyValue);
    EXPECT_EQ(r.y, EmptyValue);
    // A vertical segment gives false.
    EXPECT_FALSE(SegmentCircleIntersect(c, Segment{1, -10, 1, 10}, l, r, 5.0));
}

TEST(CircleLowerY, LowerCrossingOfAVertical) {
    double y = 0.0;
    EXPECT_TRUE(CircleLowerY({1, 2}, y, 4, 5));  // 2 - sqrt(25 - 9) = -2
    EXPECT_NEAR(y, -2.0, 1e-12);
    EXPECT_TRUE(CircleLowerY({1, 2}, y, 6, 5));  // the side point
    EXPECT_NEAR(y, 2.0, 1e-12);
    EXPECT_FALSE(CircleLowerY({1, 2}, y, 6.5, 5));
    EXPECT_EQ(y, EmptyValue);
}

// ---- Slice boundaries -------------------------------------------------------------------------

TEST(InsertAbscissa, InsideDistinctAndSorted) {
    CleanStateOnExit clean;
    SliceBoundaries.count = 0;
    const Point c{0, 0};
    InsertAbscissa({3, 0}, c, 5);
    InsertAbscissa({-2, 1}, c, 5);
    InsertAbscissa({3 + 5e-6, 0}, c, 5);  // within 1e-5 of an entry
    InsertAbscissa({6, 0}, c, 5);         // outside the circle
    InsertAbscissa({1, 0}, c, 5);
    ASSERT_EQ(SliceBoundaries.count, 3);
    EXPECT_EQ(SliceBoundaries.x[0], -2);
    EXPECT_EQ(SliceBoundaries.x[1], 1);
    EXPECT_EQ(SliceBoundaries.x[2], 3);
}

TEST(InsertAbscissa, ManyPointsStayWithinTheListAndKeepRoomForTheRightEnd) {
    CleanStateOnExit clean;
    SliceBoundaries.count = 0;
    const Point c{0, 0};
    for (int i = 0; i < 3 * SliceBoundaryList::Capacity; ++i)
        InsertAbscissa({-50.0 + 0.01 * i, 0}, c, 100);
    EXPECT_EQ(SliceBoundaries.count, SliceBoundaryList::Capacity - 1);
    for (int i = 1; i < SliceBoundaries.count; ++i)
        EXPECT_LT(SliceBoundaries.x[i - 1], SliceBoundaries.x[i]);
}

// ---- Water above a point ---------------------------------------------------------------------

TEST(SoilHeightAbove, FrontWaterPhreaticSurfaceAndWaterTable) {
    CleanStateOnExit clean;
    SetProgramDefaults();
    ResetProject();
    for (Segment& s : PhreaticLines) s = Segment{};
    WaterTablePoint = {};
    WaterSurface = Segment{-100, 1.0, 0.2, 1.0, nullptr};
    EXPECT_DOUBLE_EQ(SoilHeightAbove(1, -3, -2.0), 3.0);
    EXPECT_DOUBLE_EQ(SoilHeightAbove(2, 0.1, 1.5), 0.0);
    // Behind the wall without a phreatic surface: the water table point's level.
    WaterTablePoint = {3.2, 1.0};
    EXPECT_DOUBLE_EQ(SoilHeightAbove(5, 6, -1.0), 2.0);
    // A level phreatic surface at 2.5 from x = 3.
    PhreaticLines[0] = {3, 2.5, 13, 2.5, &PhreaticLines[1]};
    PhreaticLines[1] = PhreaticLines[0];
    PhreaticLines[2] = PhreaticLines[0];
    EXPECT_DOUBLE_EQ(SoilHeightAbove(6, 8, 0.5), 2.0);
    EXPECT_DOUBLE_EQ(SoilHeightAbove(6, 8, 3.0), 0.0);
    WaterSurface = Segment{};
    EXPECT_DOUBLE_EQ(SoilHeightAbove(1, -3, -2.0), 0.0);
}

// ---- The factor iteration ------------------------------------------------------------------------

double Rad(double deg) { return deg * kPi / 180.0; }

TEST(SettleBishopFactor, ANegativeDenominatorOnTheWayIsNotRejected) {
    CleanStateOnExit clean;
    // Slice 1: alpha -60 deg, phi 45 deg, A 1; slice 2: alpha 30 deg, phi 0, A 10; M 5. At F = 1
    // slice 1's denominator 0.5 - 0.866 is negative. The settled F solves
    // F = (1 / (0.5 - 0.8660254 / F) + 10 / cos 30) / 5, found here by bisection on [2, 5]
    // where the denominator is positive.
    SetProgramDefaults();
    const std::vector<BishopSlice> slices{{1.0, Rad(-60), Rad(45)}, {10.0, Rad(30), 0.0}};
    const auto g = [](double F) {
        return (1.0 / (0.5 - std::sin(Rad(60)) / F) + 10.0 / std::cos(Rad(30))) / 5.0 - F;
    };
    double lo = 2.0, hi = 5.0;
    for (int i = 0; i < 100; ++i) {
        const double mid = 0.5 * (lo + hi);
        (g(lo) * g(mid) <= 0 ? hi : lo) = mid;
    }
    EXPECT_NEAR(SettleBishopFactor(slices, 5.0), lo, 2e-4);
}

TEST(SettleBishopFactor, NotPositiveDenominatorAtTheSettledFactorGivesFifty) {
    CleanStateOnExit clean;
    // A 1 = -0.1 at alpha -60, phi 45 contributes -0.1 / (0.5 - 0.8660254) = 0.2732051 at F = 1;
    // with A 2 = 0.7267949 the first round returns F = 1 itself, where slice 1's denominator
    // is -0.366.
    SetProgramDefaults();
    const std::vector<BishopSlice> slices{{-0.1, Rad(-60), Rad(45)}, {0.7267949, 0.0, 0.0}};
    EXPECT_EQ(SettleBishopFactor(slices, 1.0), NoValidCircleFactor);
}

TEST(SettleBishopFactor, AnIterationThatDoesNotSettleGivesFifty) {
    CleanStateOnExit clean;
    // With A 2 = 0.8 the rounds jump across the pole of slice 1 (F = 1.732) without settling.
    SetProgramDefaults();
    const std::vector<BishopSlice> slices{{-0.1, Rad(-60), Rad(45)}, {0.8, 0.0, 0.0}};
    EXPECT_EQ(SettleBishopFactor(slices, 1.0), NoValidCircleFactor);
}

TEST(SettleBishopFactor, NoDrivingSumGivesFifty) {
    CleanStateOnExit clean;
    SetProgramDefaults();
    const std::vector<BishopSlice> slices{{1.0, 0.0, 0.0}};
    EXPECT_EQ(SettleBishopFactor(slices, 1e-6), NoValidCircleFactor);
    EXPECT_EQ(SettleBishopFactor(slices, -3.0), NoValidCircleFactor);
    EXPECT_DOUBLE_EQ(SettleBishopFactor(slices, 0.5), 2.0);
}

// ---- Factor of safety ---------------------------------------------------------------------------

class BishopTest : public ::testing::Test {
protected:
    void TearDown() override {
        LeaveCleanState();
    }

    // The circle of the search parameters and its code factor.
    double Factor(double left, double depth, double right, int slices = 50) {
        SearchCirclePoints(left, depth, right, p1, p2, p3);
        NullCanvas canvas;
        return BishopFactorOfSafety(canvas, p1, p2, false, slices, p3);
    }

    double Independent(const DrySection& s, double divisor = 1.0, double kh = 0.0,
                       const std::vector<IndependentLoad>& loads = {},
                       double passiveRatio = 1.0, const IndependentExtras& extras = {}) {
        Point c{};
        double R = 0.0;
        CircleOf(p1, p2, p3, c, R);
        return IndependentBishop(s, c, R, p1.x, p3.x, divisor, kh, loads, passiveRatio, extras);
    }

    Point p1, p2, p3;
};

struct DryCase {
    const char* name;
    double batter;
    double slope1;
    double left, depth, right;
    bool backSteps = false;  // upper layers set in from the back as well as from the front
    bool layered = false;    // other foundation soil, a backfill layer and a foundation layer
};

// Dry sections (foundation and backfill of one soil) against Bishop by 2 000 strips whose
// weights are summed from a cell-by-cell classification of the section; 0.5 % allowed for the
// 50-slice discretisation.
TEST_F(BishopTest, DrySectionsAgreeWithAnIndependentStripComputation) {
    const DryCase cases[] = {
        {"battered, sloping backfill", 6.0, 15.0, 3.0, 1.0, 8.0},
        {"battered, shallow circle", 6.0, 15.0, 2.0, 0.5, 6.0},
        {"upright, level backfill, deep circle", 0.0, 0.0, 4.0, 2.0, 9.0},
        {"steep batter, stepped back face", 12.0, 20.0, 3.0, 1.0, 8.0, true},
        {"steep batter, stepped back face, short circle", 12.0, 0.0, 2.0, 0.2, 4.0, true},
        {"layered soils, deep circle", 0.0, 15.0, 4.0, 2.0, 9.0, false, true},
        {"layered soils, shallow circle", 0.0, 0.0, 3.0, 0.5, 7.0, false, true},
        // Behind the battered base block's inclined back face the backfill reaches down to
        // the heel's level, as further back; the foundation starts there.
        {"battered, layered soils", 12.0, 15.0, 3.0, 1.0, 8.0, false, true},
        // A rising layer boundary from the back of the second level, behind narrower upper
        // levels: the columns between the top level's back and the boundary's start lie above
        // the boundary, in the backfill, although the boundary ends on the surface that spans
        // them.
        {"rising layer behind a stepped back face", 0.0, 15.0, 3.0, 1.0, 9.0, true, true},
    };
    for (const DryCase& k : cases) {
        SCOPED_TRACE(k.name);
        DrySection s;
        s.batterDeg = k.batter;
        s.slope1 = k.slope1;
        if (k.backSteps) {
            s.baseWidth = 3.5;
            s.layers = {{3.0, 1.0, 0.5}, {2.0, 1.0, 0.5}, {1.5, 1.0, 1.0}, {1.0, 0.5, 1.2}};
        }
        if (k.layered) {
            // The strength at each slice base is that of the soil there: the backfill layer
            // below 2 m behind the wall, the foundation layer below 1.5 m under the toe.
            s.layered = true;
            s.foundation = {19.0, 10.0, 28.0};
            s.backfillLayer = {20.0, 2.0, 33.0};
            s.layerHeight = 2.0;
            s.foundationLayer = {20.5, 25.0, 22.0};
            s.foundationLayerDepth = 1.5;
            if (k.backSteps) {
                s.layerHeight = 1.5;
                s.layerSlope = 30.0;
                s.length1 = 30.0;
                s.backfillLayer = {26.0, 0.0, 38.0};
            }
        }
        ApplySection(s);
        const double f = Factor(k.left, k.depth, k.right);
        ASSERT_LT(f, NoValidCircleFactor);
        const double expected = Independent(s);
        EXPECT_NEAR(f, expected, 0.005 * expected);
    }
}

TEST_F(BishopTest, WaterInFrontOfAndBehindTheWallWithFrictionlessSoil) {
    // phi = 0, so S = sum c b / cos(alpha) and only the driving sum M feels the water. Water
    // table 0.8 m above the base, front ground at 0.5 m, upright wall whose back lies at x = 3
    // (the toe to the back is under the wall). The method's water terms, summed over 2 000
    // strips:
    //  - the water against the left end, 0.5 gw h^2 (cy - y1 - h / 3) / R with h = 0.3, resists;
    //  - left of the toe the ponded water gw (0.8 - 0.5) per metre and the submerged soil
    //    0.2 gw (0.5 - yb) add to the strip weight;
    //  - under the wall the water in the gabion voids n gw 0.8 and 0.2 gw (0 - yb);
    //  - behind the wall (water height from the water table point) 0.2 gw (0.8 - yb).
    DrySection s;
    s.batterDeg = 0.0;
    s.phiDeg = 0.0;
    s.cohesion = 25.0;
    ApplySection(s);
    FoundationData.waterHeight = 0.8;
    ASSERT_FALSE(BuildAnalysisGeometry());
    const double f = Factor(3.0, 1.0, 8.0);
    ASSERT_LT(f, NoValidCircleFactor);

    Point c{};
    double R = 0.0;
    CircleOf(p1, p2, p3, c, R);
    const double gw = 9.807, hw = 0.8, back = 3.0;
    const double h = hw - s.frontHeight;
    double M = -0.5 * gw * h * h * ((c.y - p1.y) - h / 3.0) / R;
    double S = 0.0;
    const int strips = 2000;
    const double dx = (p3.x - p1.x) / strips, dy = 0.003;
    for (int i = 0; i < strips; ++i) {
        const double xm = p1.x + (i + 0.5) * dx;
        const double yb = c.y - std::sqrt(R * R - (xm - c.x) * (xm - c.x));
        const double alpha = std::asin((xm - c.x) / R);
        double W = 0.0;
        for (double y = yb + 0.5 * dy; y < 20.0; y += dy) W += GammaAt(s, xm, y) * dx * dy;
        if (xm < 0) W += gw * h * dx + 0.2 * gw * dx * (s.frontHeight - yb);
        else if (xm < back) W += s.porosity * gw * hw * dx + 0.2 * gw * dx * (0.0 - yb);
        else W += 0.2 * gw * dx * std::max(0.0, hw - yb);
        M += W * std::sin(alpha);
        S += s.cohesion * dx / std::cos(alpha);
    }
    EXPECT_NEAR(f, S / M, 0.005 * f);
    // The water changes the factor by more than the tolerance.
    FoundationData.waterHeight = EmptyValue;
    ASSERT_FALSE(BuildAnalysisGeometry());
    EXPECT_GT(std::fabs(Factor(3.0, 1.0, 8.0) - f), 0.01 * f);
}

TEST_F(BishopTest, SeismicMomentsAgreeWithTheStripComputation) {
    // kh = 0.15: every cell adds kh * weight * (cy - y) / R to the driving sum.
    DrySection s;
    ApplySection(s);
    LoadsData.kh = 0.15;
    const double f = Factor(3.0, 1.0, 8.0);
    EXPECT_NEAR(f, Independent(s, 1.0, 0.15), 0.005 * f);
}

TEST_F(BishopTest, BackfillLineLoadsAreMeasuredFromTheStartOfTheSurface) {
    // A line load 2 m from the back top corner of the wall (on the first stretch, 4 m long):
    // the strip computation places it at that corner's x + 2.
    DrySection s;
    ApplySection(s);
    LoadsData.LineLoadCount = 1;
    LoadsData.LineLoad[1] = {150.0, 2.0};
    const double f = Factor(3.0, 1.0, 8.0);
    const double x = BackfillSurface[0].x1 + 2.0;
    EXPECT_NEAR(f, Independent(s, 1.0, 0.0, {{x, 150.0}}), 0.005 * f);
    // Measured from the second stretch's start it would lie 4 m further on.
    EXPECT_GT(std::fabs(f - Independent(s, 1.0, 0.0, {{x + 4.0, 150.0}})), 0.01 * f);
}

struct LoadCase {
    const char* name;
    double q1, q2, wallQ;       // uniform loads on the two backfill stretches and the wall top
    double wallP, wallOffset;   // line load on the wall top and its offset from the back
    double kh, kv;
    double horizontalForce;     // at the wall top, towards the backfill
};

// Uniform and line loads, the vertical seismic coefficient and the horizontal force on the
// wall against the strip computation. There a uniform load q on a stretch of slope b is a
// vertical load q / cos b per horizontal metre at the top of each strip; kv scales the strip
// weights in both sums; the horizontal force F at the level y4 of the top layer's front top
// corner turns the driving sum by -(cy - y4) F / R.
TEST_F(BishopTest, SurfaceLoadsVerticalSeismicAndWallForceAgreeWithTheStripComputation) {
    const LoadCase cases[] = {
        {"uniform loads on both backfill stretches", 20, 10, 0, 0, 0, 0, 0, 0},
        {"uniform load on the wall top", 0, 0, 15, 0, 0, 0, 0, 0},
        {"line load on the wall top", 0, 0, 0, 40, 0.5, 0, 0, 0},
        {"vertical seismic coefficient", 0, 0, 0, 0, 0, 0, 0.1, 0},
        {"horizontal force on the wall", 0, 0, 0, 0, 0, 0, 0, 30},
        {"backfill loads with horizontal seismic coefficient", 20, 10, 0, 0, 0, 0.15, 0, 0},
    };
    DrySection s;
    ApplySection(s);
    const double plain = Factor(3.0, 1.0, 8.0);
    const double b1 = s.slope1 * kPi / 180.0, bat = s.batterDeg * kPi / 180.0;
    for (const LoadCase& k : cases) {
        SCOPED_TRACE(k.name);
        ApplySection(s);
        const Segment s0 = BackfillSurface[0], s1 = BackfillSurface[1];
        const Quad top = LayerQuads[3];
        const auto set = [](double v) { return v != 0.0 ? v : EmptyValue; };
        LoadsData.backfillLoad1 = set(k.q1);
        LoadsData.backfillLoad2 = set(k.q2);
        LoadsData.wallLoad = set(k.wallQ);
        LoadsData.wallLineLoad = set(k.wallP);
        LoadsData.wallLineOffset = k.wallP != 0.0 ? k.wallOffset : EmptyValue;
        LoadsData.kh = set(k.kh);
        LoadsData.kv = set(k.kv);
        LoadsData.horizontalForce = set(k.horizontalForce);
        const double f = Factor(3.0, 1.0, 8.0);
        ASSERT_LT(f, NoValidCircleFactor);

        Point c{};
        double R = 0.0;
        CircleOf(p1, p2, p3, c, R);
        IndependentExtras ex;
        ex.surfaceLoad = [&](double x) {
            double q = 0.0;
            if (x >= s0.x1 && x <= s0.x2) q += k.q1 / std::cos(b1);
            else if (x > s1.x1 && x <= s1.x2) q += k.q2;  // the second stretch is level
            if (x >= top[3].x && x <= top[2].x) q += k.wallQ / std::cos(bat);
            return q;
        };
        ex.kv = k.kv;
        ex.extraMoment = -(c.y - top[3].y) * k.horizontalForce / R;
        std::vector<IndependentLoad> loads;
        if (k.wallP != 0.0) loads.push_back({top[2].x - k.wallOffset, k.wallP});
        const double expected =
            IndependentBishop(s, c, R, p1.x, p3.x, 1.0, k.kh, loads, 1.0, ex);
        EXPECT_NEAR(f, expected, 0.005 * expected);
        // Each case moves the factor well beyond the tolerance.
        EXPECT_GT(std::fabs(f - plain), 0.01 * plain);
    }
}

// Water with frictional soil, a battered wall with a stepped back face, the water in front of
// the wall and, behind it, the water table point or a falling phreatic surface. The strip
// computation applies the method's water terms strip by strip, each strip's zone found from the
// section's corners: left of the toe and under the front ground the ponded water gw ht and
// 0.2 gw (hb - ht); under the wall the water in the gabion voids n gw hw (hw above the wall
// base) and 0.2 gw (hb - hw); behind the wall 0.2 gw hb, hb from the water table point (first,
// in front of the heel, where that point lies in front of it) or the phreatic surface. The
// resisting term is tan phi (W - gw hb dx) + c dx; the water against the left end resists.
TEST_F(BishopTest, WaterWithFrictionalSoilBehindASteppedBackFaceAgreesWithTheStripComputation) {
    struct WaterCase {
        const char* name;
        double batter, frontWater;
        bool phreatic;
    };
    const WaterCase cases[] = {
        {"upright, water table in the base block", 0.0, 0.8, false},
        {"battered, water table above a set-back level, phreatic surface", 8.0, 2.3, true},
        {"battered, water table in the base block, phreatic surface", 8.0, 0.8, true},
    };
    for (const WaterCase& k : cases) {
        SCOPED_TRACE(k.name);
        DrySection s;
        s.batterDeg = k.batter;
        s.baseWidth = 3.5;
        s.layers = {{3.0, 1.0, 0.5}, {2.0, 1.0, 0.5}, {1.5, 1.0, 1.0}, {1.0, 0.5, 1.2}};
        ApplySection(s);
        const double dry = Factor(3.0, 1.0, 9.0);
        FoundationData.waterHeight = k.frontWater;
        const double phreaticStart = 2.6, phreaticSlope = -5.0, phreaticLength = 4.0;
        if (k.phreatic) {
            WaterData.initialHeight = phreaticStart;
            WaterData.slope1 = phreaticSlope;
            WaterData.length1 = phreaticLength;
        }
        ASSERT_FALSE(BuildAnalysisGeometry());
        const double f = Factor(3.0, 1.0, 9.0);
        ASSERT_LT(f, NoValidCircleFactor);

        Point c{};
        double R = 0.0;
        CircleOf(p1, p2, p3, c, R);
        const double gw = 9.807, hw = k.frontWater, tb = std::tan(k.batter * kPi / 180.0);
        const Point heel = LayerQuads[0][1];
        double z3 = 1e30, z4 = -1e30;
        for (int i = 0; i <= 4; ++i)
            for (int corner : {1, 2}) {
                z3 = std::min(z3, LayerQuads[i][corner].x);
                z4 = std::max(z4, LayerQuads[i][corner].x);
            }
        const double z2 = FrontSurface.x2;
        const double z5 = c.x + std::sqrt(R * R - (c.y - heel.y) * (c.y - heel.y));
        const Point table = WaterTablePoint;
        const double phreaticX0 = PhreaticLines[0].x1;
        const auto phreaticLevel = [&](double x) {
            const double d = std::min(x - phreaticX0, phreaticLength);
            return phreaticStart + std::tan(phreaticSlope * kPi / 180.0) * d;
        };
        const double ht = std::max(0.0, hw - s.frontHeight);
        double M = -0.5 * gw * ht * ht * ((c.y - p1.y) - ht / 3.0) / R;
        const int strips = 2000;
        const double dx = (p3.x - p1.x) / strips, dy = 0.003;
        const double tphi = std::tan(s.phiDeg * kPi / 180.0);
        struct Strip {
            double A, alpha;
        };
        std::vector<Strip> v;
        for (int i = 0; i < strips; ++i) {
            const double xa = p1.x + i * dx, xm = xa + 0.5 * dx;
            const double yb = c.y - std::sqrt(R * R - (xm - c.x) * (xm - c.x));
            const double alpha = std::asin((xm - c.x) / R);
            double W = 0.0;
            for (double y = yb + 0.5 * dy; y < 20.0; y += dy) W += GammaAt(s, xm, y) * dx * dy;
            const int zone = xa < 0 ? 1 : xa < z2 ? 2 : xa < z3 ? 3 : xa < z4 ? 4 : xa < z5 ? 5 : 6;
            double hb = 0.0;
            if (zone <= 2) {
                hb = std::max(0.0, hw - yb);
                W += gw * ht * dx + 0.2 * gw * dx * (hb - ht);
            } else if (zone == 3) {
                const double hwBase = std::max(0.0, hw + xm * tb);
                hb = std::max(0.0, hw - yb);
                W += s.porosity * gw * hwBase * dx + 0.2 * gw * dx * (hb - hwBase);
            } else {
                if (zone == 4 && table.x > 1e-5 && table.x < heel.x && yb < table.y)
                    hb = table.y - yb;
                else if (k.phreatic) hb = std::max(0.0, phreaticLevel(xm) - yb);
                else if (table.x > 1e-5 && yb < table.y) hb = table.y - yb;
                W += 0.2 * gw * dx * hb;
            }
            M += W * std::sin(alpha);
            v.push_back({tphi * (W - dx * hb * gw) + s.cohesion * dx, alpha});
        }
        double F = 1.0;
        for (int round = 0; round < 1000; ++round) {
            double S = 0.0;
            for (const Strip& st : v)
                S += st.A / (std::cos(st.alpha) + std::sin(st.alpha) * tphi / F);
            F = S / M;
        }
        EXPECT_NEAR(f, F, 0.005 * F);
        EXPECT_GT(std::fabs(f - dry), 0.01 * dry);
    }
}

// A sloping foundation surface beyond a short front ground, with a foundation layer that crops
// out on the slope: left of the outcrop the slice tops lie in the layer itself. The strip
// computation classifies every cell by the layer's level, so the outcrop needs no rule of its
// own there.
TEST_F(BishopTest, SlopingFrontGroundWithAnOutcroppingLayerAgreesWithTheStripComputation) {
    for (double frontHeight : {0.5, 1.4}) {
        SCOPED_TRACE(frontHeight);
        DrySection s;
        s.frontSlopeDeg = 20.0;
        s.frontLength = 2.0;
        s.frontHeight = frontHeight;
        s.layered = true;
        s.foundation = {19.0, 10.0, 28.0};
        s.backfillLayer = {20.0, 2.0, 33.0};
        s.layerHeight = 2.0;
        s.foundationLayer = {20.5, 25.0, 22.0};
        s.foundationLayerDepth = 1.0;
        ApplySection(s);
        // The left point lies on the slope below the layer's outcrop.
        const double f = Factor(10.0, 1.0, 8.0);
        ASSERT_LT(f, NoValidCircleFactor);
        ASSERT_LT(p1.y, -s.foundationLayerDepth);
        EXPECT_NEAR(f, Independent(s), 0.005 * f);
    }
}

TEST_F(BishopTest, MoreSlicesThanTheArraysOnceHeldStayConsistent) {
    DrySection s;
    ApplySection(s);
    const double f50 = Factor(3.0, 1.0, 8.0, 50);
    const double f400 = Factor(3.0, 1.0, 8.0, 400);
    ASSERT_LT(f400, NoValidCircleFactor);
    EXPECT_NEAR(f400, f50, 0.005 * f50);
    EXPECT_NEAR(f400, Independent(s), 0.002 * f400);
}

// The same upright wall built of two gabion layers (2 x 1, 1 x 1) and of twelve thin layers in
// place of each: the section, its slice boundaries and so its slices are the same, so the factor
// is the same up to rounding (the thin layers' weights are summed in more parts), for slice
// columns under the wall's top and behind its stepped back face alike.
TEST_F(BishopTest, AWallCutIntoManyThinLayersGivesTheFactorOfTheSameWallInTwoLayers) {
    DrySection s;
    s.batterDeg = 0.0;
    s.baseWidth = 3.0;
    s.frontHeight = 0.5;
    s.slope1 = 0.0;
    s.layers = {{2.0, 1.0, 0.0}, {1.0, 1.0, 0.0}};
    ApplySection(s);
    const double two = Factor(3.0, 1.0, 5.0);
    ASSERT_LT(two, NoValidCircleFactor);
    EXPECT_NEAR(two, Independent(s), 0.005 * two);

    s.layers.clear();
    for (int n = 0; n < 24; ++n) s.layers.push_back({n < 12 ? 2.0 : 1.0, 1.0 / 12.0, 0.0});
    ApplySection(s);
    EXPECT_NEAR(Factor(3.0, 1.0, 5.0), two, 1e-9 * two);
}

TEST_F(BishopTest, FrictionlessSoilFactorWithAStandardIsDividedByTheResistanceFactor) {
    // phi = 0: S = sum c b / cos(alpha) does not depend on F, so F = S / gamaReovr / M exactly.
    DrySection s;
    s.phiDeg = 0.0;
    s.cohesion = 20.0;
    ApplySection(s);
    const double characteristic = Factor(3.0, 1.0, 8.0);
    ASSERT_LT(characteristic, NoValidCircleFactor);

    NormativeSelected = true;
    PartialFactors.gamaReovr = 1.4;
    PartialFactors.gamaReovrOV = 1.2;
    PartialFactors.gamaGfav = PartialFactors.gamaGunfav = 1.35;
    PartialFactors.gamaGfavOV = PartialFactors.gamaGunfavOV = 1.1;
    EXPECT_NEAR(Factor(3.0, 1.0, 8.0), characteristic / 1.4, 1e-9 * characteristic);
    OverturningSetFlag = true;
    EXPECT_NEAR(Factor(3.0, 1.0, 8.0), characteristic / 1.2, 1e-9 * characteristic);
    OverturningSetFlag = false;
    // Against the strip computation too.
    EXPECT_NEAR(Factor(3.0, 1.0, 8.0), Independent(s, 1.4), 0.005 * characteristic);
}

TEST_F(BishopTest, FrictionalSoilFactorWithAStandardMatchesTheIterationWithTheDivisionInside) {
    DrySection s;
    ApplySection(s);
    NormativeSelected = true;
    PartialFactors.gamaReovr = 1.3;
    PartialFactors.gamaGfav = PartialFactors.gamaGunfav = 1.0;
    const double f = Factor(3.0, 1.0, 8.0);
    const double expected = Independent(s, 1.3);
    EXPECT_NEAR(f, expected, 0.005 * expected);
    // Not simply the characteristic factor divided: phi enters the denominators through F.
    NormativeSelected = false;
    const double characteristic = Factor(3.0, 1.0, 8.0);
    EXPECT_GT(std::fabs(characteristic / 1.3 - f), 1e-3);
}

TEST_F(BishopTest, PassiveSideSlicesWeighTheirBaseStratumFavourably) {
    // phi = 0: F = S / M with S independent of the weights; the passive-side slices (alpha < 0)
    // weigh their base stratum with gamaGfav / gamaGunfav, which raises M and lowers F.
    DrySection s;
    s.phiDeg = 0.0;
    s.cohesion = 20.0;
    ApplySection(s);
    NormativeSelected = true;
    PartialFactors.gamaGfav = PartialFactors.gamaGunfav = 1.0;
    const double plain = Factor(3.0, 1.0, 8.0);
    PartialFactors.gamaGunfav = 1.35;
    PartialFactors.gamaGfav = 0.9;
    const double reweighted = Factor(3.0, 1.0, 8.0);
    EXPECT_LT(reweighted, plain);
    EXPECT_NEAR(reweighted, Independent(s, 1.0, 0.0, {}, 0.9 / 1.35), 0.005 * reweighted);
    // Not the overturning set while its flag is clear: the same factors in the OV set change
    // nothing.
    PartialFactors.gamaGunfavOV = 1.35;
    PartialFactors.gamaGfavOV = 0.9;
    PartialFactors.gamaGfav = PartialFactors.gamaGunfav = 1.0;
    EXPECT_DOUBLE_EQ(Factor(3.0, 1.0, 8.0), plain);
    OverturningSetFlag = true;
    EXPECT_DOUBLE_EQ(Factor(3.0, 1.0, 8.0), reweighted);
}

TEST_F(BishopTest, PassiveSideSlicesWeighNothingWhenTheUnfavourableFactorIsNotPositive) {
    // A standard whose unfavourable factor is 0 cannot reweigh: the passive-side slices
    // (alpha < 0) then weigh nothing at all. With phi = 0 only the driving sum feels it, where
    // the slices near alpha = 0 matter little, so the 50 slices meet the strips' sharp change.
    DrySection s;
    s.phiDeg = 0.0;
    s.cohesion = 20.0;
    ApplySection(s);
    const double plain = Factor(3.0, 1.0, 8.0);
    NormativeSelected = true;
    PartialFactors.gamaGfav = 0.9;
    PartialFactors.gamaGunfav = 0.0;
    const double f = Factor(3.0, 1.0, 8.0);
    ASSERT_LT(f, NoValidCircleFactor);
    EXPECT_LT(f, 0.95 * plain);  // the passive side no longer holds the slip mass back
    IndependentExtras ex;
    ex.passiveWeightless = true;
    EXPECT_NEAR(f, Independent(s, 1.0, 0.0, {}, 1.0, ex), 0.005 * f);
    // The overturning set has its own factors.
    OverturningSetFlag = true;
    PartialFactors.gamaGfavOV = PartialFactors.gamaGunfavOV = 1.0;
    NormativeSelected = false;
    const double characteristic = Factor(3.0, 1.0, 8.0);
    NormativeSelected = true;
    EXPECT_DOUBLE_EQ(Factor(3.0, 1.0, 8.0), characteristic);
}

struct InvalidCase {
    const char* name;
    double left, depth, right;
};

TEST_F(BishopTest, InvalidCirclesGiveFiftyWithoutDrawingOrCounting) {
    DrySection s;
    ApplySection(s);
    const InvalidCase cases[] = {
        {"centre below the toe level", 0.5, 8.0, 0.5},
        {"heel outside the circle", 2.0, -0.6, 4.0},
        {"left point beyond the foundation surface", 1e4, 1.0, 8.0},
        // A left point behind the wall's front lies in the backfill: with the right point
        // just beyond it the slices would be a sliver under the surface.
        {"left point behind where the front ground meets the wall", -11.0, 16.0, 9.0},
        {"right point before the start of the backfill surface", 3.0, 1.0, -0.5},
    };
    for (const InvalidCase& k : cases) {
        SCOPED_TRACE(k.name);
        OverallSearchData.circleCount = 7;
        SearchCirclePoints(k.left, k.depth, k.right, p1, p2, p3);
        CountingCanvas canvas;
        EXPECT_EQ(BishopFactorOfSafety(canvas, p1, p2, true, 50, p3), NoValidCircleFactor);
        EXPECT_EQ(canvas.arcs, 0);
        EXPECT_EQ(canvas.lines, 0);
        EXPECT_EQ(OverallSearchData.circleCount, 7);
    }
    // Collinear points.
    CountingCanvas canvas;
    EXPECT_EQ(BishopFactorOfSafety(canvas, {-1, 0}, {1, 0}, true, 50, {3, 0}), NoValidCircleFactor);
    EXPECT_EQ(canvas.arcs, 0);
}

TEST_F(BishopTest, AValidCircleIsDrawnAndErasedWithTheInvertingPenAndCounted) {
    DrySection s;
    ApplySection(s);
    ViewWindow.xMin = -10;
    ViewWindow.xMax = 20;
    ViewWindow.yTop = 12;
    ViewWindow.yBottom = -8;
    SearchCirclePoints(3.0, 1.0, 8.0, p1, p2, p3);
    OverallSearchData.circleCount = 0;
    CountingCanvas canvas;
    EXPECT_LT(BishopFactorOfSafety(canvas, p1, p2, true, 50, p3), NoValidCircleFactor);
    EXPECT_EQ(canvas.arcs, 2);
    for (const Pen& pen : canvas.arcPens) {
        EXPECT_EQ(pen.mode, PenMode::Invert);
        EXPECT_EQ(pen.style, PenStyle::Dash);
    }
    EXPECT_EQ(canvas.pen().mode, PenMode::Normal);
    EXPECT_EQ(OverallSearchData.circleCount, 1);
}

TEST_F(BishopTest, MaximumArcDepthRejectsDeeperCirclesAndEmptyNeverRejects) {
    DrySection s;
    ApplySection(s);
    const double free = Factor(3.0, 1.0, 8.0);
    ASSERT_LT(free, NoValidCircleFactor);
    Point c{};
    double R = 0.0;
    CircleOf(p1, p2, p3, c, R);
    const double lowest = c.y - R;  // below the toe level
    OverallSearchData.maxDepth = EmptyValue;
    EXPECT_EQ(Factor(3.0, 1.0, 8.0), free);
    OverallSearchData.maxDepth = -lowest + 0.1;
    EXPECT_EQ(Factor(3.0, 1.0, 8.0), free);
    OverallSearchData.maxDepth = -lowest - 0.1;
    EXPECT_EQ(Factor(3.0, 1.0, 8.0), NoValidCircleFactor);
}

TEST_F(BishopTest, AnAbortedRunGivesFiftyAndForgetsTheCount) {
    DrySection s;
    ApplySection(s);
    OverallSearchData.circleCount = 12;
    AnalysisAborted = true;
    EXPECT_EQ(Factor(3.0, 1.0, 8.0), NoValidCircleFactor);
    EXPECT_EQ(OverallSearchData.circleCount, 0);
}

TEST(SlipCircleDrawing, DrawSlipCircleKeepsThePenModeAndRecordsTheArcEnds) {
    CleanStateOnExit clean;
    ViewWindow = ViewWindowRecord{};
    ViewWindow.xMin = 0;
    ViewWindow.xMax = 30;
    ViewWindow.yTop = 20;
    ViewWindow.yBottom = 0;
    ViewWindow.pixelWidth = 600;
    ViewWindow.pixelHeight = 400;
    CountingCanvas canvas;
    // Centre (15, 15), radius 10: the ends (5, 15) and (25, 15) are pixels (100, 100) and
    // (500, 100) at 20 pixels per unit.
    DrawSlipCircle(canvas, {15, 15}, {5, 15}, {25, 15}, 10);
    EXPECT_EQ(canvas.arcs, 1);
    EXPECT_EQ(canvas.arcPens[0].mode, PenMode::Normal);
    EXPECT_EQ(canvas.lines, 2);  // the centre cross
    EXPECT_EQ(SlipArcPixelEnds, (std::array<int, 4>{100, 100, 500, 100}));
    // An end left of the window moves onto its edge, on the lower half of the circle:
    // x = 0 gives y = 15 - sqrt(100 - 225) -> no crossing, nothing drawn.
    CountingCanvas none;
    DrawSlipCircle(none, {15, 15}, {-1, 15}, {25, 15}, 10);
    EXPECT_EQ(none.arcs, 0);
    // Centre (10, 10), radius 20, left end beyond the window: moved to x = 0, y = 10 - sqrt(300).
    CountingCanvas moved;
    DrawSlipCircle(moved, {10, 10}, {-5, 10 - std::sqrt(175.0)}, {25, 10 - std::sqrt(175.0)}, 20);
    EXPECT_EQ(SlipArcPixelEnds[0], 0);
    EXPECT_EQ(SlipArcPixelEnds[1], static_cast<int>(std::nearbyint((20 - (10 - std::sqrt(300.0))) * 20)));
}

}  // namespace
}  // namespace quarn::testing

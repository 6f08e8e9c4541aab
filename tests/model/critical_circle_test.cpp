// The critical circle search on walls built in code: it ends, its factor is a valid one no
// larger than the start circle's, and the critical circle passes through the returned ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/critical_circle.h"
#include "model/project.h"
#include "model/results.h"
#include "model/slip_circle.h"
#include "slip_fixture.h"
#include "tests/support/generated_walls.h"
#include "tests/support/template_projects.h"

namespace quarn::testing {
namespace {

class CriticalCircleTest : public ::testing::Test {
protected:
    void TearDown() override {
        LeaveCleanState();
        BestSearchVertex = {};
    }

    static double DistanceToCentre(const Circle& c, double x, double y) {
        return std::hypot(x - c.x, y - c.y);
    }
};

struct WallCase {
    const char* name;
    DrySection section;
    double kh;
};

std::vector<WallCase> Walls() {
    std::vector<WallCase> walls;
    walls.push_back({"three layers, battered, sloping backfill", DrySection{}, 0.0});
    DrySection stepped;
    stepped.batterDeg = 12.0;
    stepped.baseWidth = 3.5;
    stepped.layers = {{3.0, 1.0, 0.5}, {2.0, 1.0, 0.5}, {1.5, 1.0, 1.0}, {1.0, 0.5, 1.2}};
    walls.push_back({"stepped back face, steep batter", stepped, 0.0});
    DrySection tall;
    tall.batterDeg = 0.0;
    tall.baseWidth = 4.0;
    tall.layers = {{3.5, 1, 0.5}, {3.0, 1, 1.0}, {2.5, 1, 1.5}, {2.0, 1, 2.0}, {1.5, 1, 2.5}};
    tall.slope1 = 0.0;
    walls.push_back({"six levels, upright, seismic", tall, 0.1});
    return walls;
}

TEST_F(CriticalCircleTest, SearchEndsOnAValidCircleThroughItsEnds) {
    for (const WallCase& w : Walls()) {
        SCOPED_TRACE(w.name);
        ApplySection(w.section);
        LoadsData.kh = w.kh;
        BestSearchVertex = {};  // as the run of all analyses does
        NullCanvas canvas;
        Circle circle;
        const double f = OverallStability(canvas, circle, false);
        EXPECT_TRUE(std::isfinite(f));
        EXPECT_GT(f, 0.0);
        EXPECT_LT(f, NoValidCircleFactor);
        EXPECT_GT(OverallSearchData.circleCount, 0);
        EXPECT_LT(OverallSearchData.circleCount, 8 * (MaxSearchEvaluations + 5));
        const double tol = 1e-6 * circle.radius;
        const auto& e = OverallSearchData.found;
        EXPECT_NEAR(DistanceToCentre(circle, e[0], e[1]), circle.radius, tol);
        EXPECT_NEAR(DistanceToCentre(circle, e[2], e[3]), circle.radius, tol);
        // The left end on the ground in front, the right end on the backfill surface.
        EXPECT_NEAR(e[1], w.section.frontHeight, 1e-9);
        EXPECT_LT(e[0], 0.0);
        EXPECT_GE(e[2], BackfillSurface[0].x1);
        // The factor of the critical circle through its ends is the result (an independent
        // strip computation of that circle agrees within the 50-slice discretisation).
        const double indep = IndependentBishop(w.section, {circle.x, circle.y}, circle.radius,
                                               e[0], e[2], 1.0, w.kh);
        EXPECT_NEAR(f, indep, 0.005 * indep);
        // The recorded best vertex is the critical circle's: its factor, and the heel lowered
        // by its depth and the backfill point at its right offset lie on the circle.
        EXPECT_DOUBLE_EQ(BestSearchVertex.factor, f);
        Point p1, p2, p3;
        SearchCirclePoints(0.0, BestSearchVertex.depth, BestSearchVertex.rightOffset, p1, p2, p3);
        EXPECT_NEAR(DistanceToCentre(circle, p2.x, p2.y), circle.radius, tol);
        EXPECT_NEAR(DistanceToCentre(circle, p3.x, p3.y), circle.radius, tol);
    }
}

TEST_F(CriticalCircleTest, WithoutAutosearchTheStartCircleIsTheResult) {
    ApplySection(DrySection{});
    OverallSearchData.autosearch = false;
    OverallSearchData.leftOffset = 3.0;
    OverallSearchData.depthOffset = 1.0;
    OverallSearchData.rightOffset = 8.0;
    NullCanvas canvas;
    Circle circle;
    const double f = OverallStability(canvas, circle, false);
    Point p1, p2, p3, c;
    SearchCirclePoints(3.0, 1.0, 8.0, p1, p2, p3);
    double R = 0.0;
    CircleOf(p1, p2, p3, c, R);
    EXPECT_NEAR(circle.x, c.x, 1e-9);
    EXPECT_NEAR(circle.y, c.y, 1e-9);
    EXPECT_NEAR(circle.radius, R, 1e-9);
    EXPECT_EQ(f, BishopFactorOfSafety(canvas, p1, p2, false, 50, p3));
    EXPECT_EQ(OverallSearchData.circleCount, 2);  // the run's and this test's own
    // The ends are the start circle's points on the ground and the backfill surface.
    EXPECT_NEAR(OverallSearchData.found[0], p1.x, 1e-9);
    EXPECT_NEAR(OverallSearchData.found[2], p3.x, 1e-9);

    // The search from the same start can only improve on it.
    OverallSearchData.autosearch = true;
    EXPECT_LE(OverallStability(canvas, circle, false), f);
}

TEST_F(CriticalCircleTest, AStartCircleBelowItsRightPointIsWidened) {
    // Left 0.5, depth 8, right 0.5 puts the centre below the toe level and the right point.
    // Each step adds 0.3 base heights on the left and one base height on the right until the
    // centre rises above the right point.
    DrySection s;
    ApplySection(s);
    OverallSearchData.autosearch = false;
    OverallSearchData.leftOffset = 0.5;
    OverallSearchData.depthOffset = 8.0;
    OverallSearchData.rightOffset = 0.5;
    double L = 0.5, Rt = 0.5;
    Point p1, p2, p3, c;
    double R = 0.0;
    int steps = 0;
    for (;; ++steps) {
        SearchCirclePoints(L, 8.0, Rt, p1, p2, p3);
        CircleOf(p1, p2, p3, c, R);
        if (c.y > p3.y) break;
        L += 0.3 * s.baseHeight;
        Rt += s.baseHeight;
    }
    ASSERT_GT(steps, 0);
    NullCanvas canvas;
    Circle circle;
    OverallStability(canvas, circle, false);
    EXPECT_NEAR(circle.x, c.x, 1e-9);
    EXPECT_NEAR(circle.y, c.y, 1e-9);
}

TEST_F(CriticalCircleTest, WideningOfTheStartCircleStopsAfterItsCap) {
    // A 75 deg backfill slope over a long first stretch: the right point climbs faster than
    // the centre, so widening would go on for thousands of steps. It stops after 100: the
    // start circle is then the one at L0 + 100 * 0.3 Hb and Rt0 + 100 Hb (Hb = 1 m), with
    // L0 = B / 2 + the front ground's height and Rt0 = 1.5 times the wall height.
    DrySection s;
    s.slope1 = 75.0;
    s.length1 = 1000.0;
    ApplySection(s);
    OverallSearchData.autosearch = false;
    const double H = LayerQuads[3][2].y - LayerQuads[0][1].y;
    const double L = 0.5 * s.baseWidth + s.frontHeight + MaxStartWidening * 0.3 * s.baseHeight;
    const double Rt = 1.5 * H + MaxStartWidening * s.baseHeight;
    Point p1, p2, p3, c;
    double R = 0.0;
    SearchCirclePoints(L, 0.0, Rt, p1, p2, p3);
    CircleOf(p1, p2, p3, c, R);
    ASSERT_LE(c.y, p3.y);  // still not widened enough
    NullCanvas canvas;
    Circle circle;
    EXPECT_EQ(OverallStability(canvas, circle, false), NoValidCircleFactor);
    EXPECT_NEAR(circle.x, c.x, 1e-6 * R);
    EXPECT_NEAR(circle.y, c.y, 1e-6 * R);
    // The search from there ends too.
    OverallSearchData.autosearch = true;
    EXPECT_TRUE(std::isfinite(OverallStability(canvas, circle, false)));
}

TEST_F(CriticalCircleTest, ASearchThatMeetsOnlyInvalidCirclesEndsWithFifty) {
    // A maximum arc depth above the toe level rejects every circle (each passes below the toe).
    ApplySection(DrySection{});
    OverallSearchData.maxDepth = -5.0;
    NullCanvas canvas;
    Circle circle;
    EXPECT_EQ(OverallStability(canvas, circle, false), NoValidCircleFactor);
    EXPECT_EQ(OverallSearchData.circleCount, 0);
}

TEST_F(CriticalCircleTest, AnAbortedRunReturnsFiftyAtOnce) {
    ApplySection(DrySection{});
    AnalysisAborted = true;
    NullCanvas canvas;
    Circle circle;
    EXPECT_EQ(OverallStability(canvas, circle, false), NoValidCircleFactor);
    EXPECT_EQ(OverallSearchData.circleCount, 0);
}

TEST_F(CriticalCircleTest, TheResultCircleStaysDrawn) {
    ApplySection(DrySection{});
    ViewWindow.xMin = -10;
    ViewWindow.xMax = 30;
    ViewWindow.yTop = 20;
    ViewWindow.yBottom = -10;
    OverallSearchData.autosearch = false;
    CountingCanvas canvas;
    Circle circle;
    OverallStability(canvas, circle, true);
    // The start circle drawn and erased, then the result drawn once more.
    EXPECT_EQ(canvas.arcs, 3);
}

TEST_F(CriticalCircleTest, SimplexSearchReturnsTheCircleOfItsBestVertex) {
    ApplySection(DrySection{});
    NullCanvas canvas;
    Circle circle;
    const double f = SimplexCircleSearch(canvas, circle, 3.0, 1.0, 8.0, false);
    ASSERT_LT(f, NoValidCircleFactor);
    // No worse than its start vertex.
    Point p1, p2, p3;
    SearchCirclePoints(3.0, 1.0, 8.0, p1, p2, p3);
    EXPECT_LE(f, BishopFactorOfSafety(canvas, p1, p2, false, 50, p3));
}

// Any search parameters, however far off, give a finite factor: a valid positive one or 50.
TEST_F(CriticalCircleTest, EveryCircleOfAWideGridGivesAFiniteFactor) {
    for (const char* name : testing_support::TemplateNames) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(testing_support::LoadTemplateProject(name, UnitSI));
        ASSERT_FALSE(BuildAnalysisGeometry());
        AnalysisAborted = false;
        NullCanvas canvas;
        int valid = 0;
        for (double L = -12; L <= 30; L += 3)
            for (double D = -9; D <= 21; D += 3)
                for (double R = -6; R <= 60; R += 6) {
                    Point p1, p2, p3;
                    SearchCirclePoints(L, D, R, p1, p2, p3);
                    const double f = BishopFactorOfSafety(canvas, p1, p2, false, 50, p3);
                    ASSERT_TRUE(std::isfinite(f)) << L << " " << D << " " << R;
                    EXPECT_GT(f, 0.0) << L << " " << D << " " << R;
                    if (f < NoValidCircleFactor) ++valid;
                }
        EXPECT_GT(valid, 0);
    }
}

// Every shipped non-blank template, in each unit system: the search ends on a valid circle
// through its returned ends, and the factor, a ratio, does not depend on the units.
TEST_F(CriticalCircleTest, EveryTemplateEndsOnAValidCircleInEveryUnitSystem) {
    for (const char* name : testing_support::TemplateNames) {
        SCOPED_TRACE(name);
        double technical = 0.0;
        for (int units : {UnitTechnical, UnitSI, UnitImperial}) {
            SCOPED_TRACE(units);
            ASSERT_TRUE(testing_support::LoadTemplateProject(name, units));
            ASSERT_FALSE(BuildAnalysisGeometry());
            AnalysisAborted = false;
            NullCanvas canvas;
            Circle circle;
            const double f = OverallStability(canvas, circle, false);
            EXPECT_TRUE(std::isfinite(f));
            EXPECT_GT(f, 0.0);
            EXPECT_LT(f, NoValidCircleFactor);
            EXPECT_GT(OverallSearchData.circleCount, 0);
            const auto& e = OverallSearchData.found;
            const double tol = 1e-6 * circle.radius;
            EXPECT_NEAR(DistanceToCentre(circle, e[0], e[1]), circle.radius, tol);
            EXPECT_NEAR(DistanceToCentre(circle, e[2], e[3]), circle.radius, tol);
            EXPECT_LT(e[0], e[2]);
            if (units == UnitTechnical) technical = f;
            else EXPECT_NEAR(f, technical, 1e-6 * technical);
        }
    }
}

}  // namespace
}  // namespace quarn::testing

namespace quarn::testing {
namespace {

TEST_F(CriticalCircleTest, SearchLandsNearTheMinimumOfAGridOfCircles) {
    // The template wall with a backfill soil layer, a foundation layer and a load on the
    // backfill. A grid over the search's own three offsets (left offset 0 to 12 m, depth −1 to
    // 8 m, right offset 0 to 20 m, every 0.25 m: about 147 000 circles), each circle's factor
    // by the same 50-slice routine that the hand-checked slip circle tests pin, gives a
    // minimum that the search must reach: its stopping rule leaves it up to about 1 % above
    // it, a step that broke off early would leave it well above, and a factor much below the
    // grid's would mean that the search's circles and the grid's differ.
    ASSERT_TRUE(testing_support::LoadTemplateProject(
        "QX_03_Additional_Layer_Foundation_and_Load_on_Backfill.qxs"));
    ASSERT_GE(BackfillData.BackfillLayerCount, 1);
    ASSERT_FALSE(BuildAnalysisGeometry());
    AnalysisAborted = false;
    NullCanvas canvas;
    Circle circle;
    const double f = OverallStability(canvas, circle, false);

    struct Axis {
        double from, to;
        int Steps() const { return static_cast<int>(std::lround((to - from) / 0.25)); }
        double At(int i) const { return from + 0.25 * i; }
    };
    const Axis left{0, 12}, depth{-1, 8}, right{0, 20};
    double gridMin = NoValidCircleFactor;
    int atL = -1, atD = -1, atR = -1;
    for (int i = 0; i <= left.Steps(); ++i) {
        for (int j = 0; j <= depth.Steps(); ++j) {
            for (int k = 0; k <= right.Steps(); ++k) {
                Point p1, p2, p3;
                SearchCirclePoints(left.At(i), depth.At(j), right.At(k), p1, p2, p3);
                const double g = BishopFactorOfSafety(canvas, p1, p2, false, 50, p3);
                if (g < gridMin) {
                    gridMin = g;
                    atL = i;
                    atD = j;
                    atR = k;
                }
            }
        }
    }
    // The grid holds the critical circle: its best point is not on the grid's edge.
    ASSERT_LT(gridMin, NoValidCircleFactor);
    EXPECT_TRUE(atL > 0 && atL < left.Steps()) << left.At(atL);
    EXPECT_TRUE(atD > 0 && atD < depth.Steps()) << depth.At(atD);
    EXPECT_TRUE(atR > 0 && atR < right.Steps()) << right.At(atR);
    EXPECT_GE(f, (1 - 0.005) * gridMin);
    EXPECT_LE(f, (1 + 0.015) * gridMin);
}

}  // namespace
}  // namespace quarn::testing

namespace quarn::testing {
namespace {

// The least factor of a grid over the search's own family of circles (left offset, depth,
// right offset), each scored by the same 50-slice routine the search uses: the left offset
// from where the front ground meets the wall to the base width plus three wall heights, the
// depth from 0 (the circle through the heel) to 1.5 wall heights, the right offset from the
// start of the backfill surface to four wall heights; both ends of each range included.
double GridMinimumOfTheFamily(int leftSteps, int depthSteps, int rightSteps) {
    const int top = std::clamp(WallData.GabionLayerCount, 0, MaxGabionLayers);
    const double H = LayerQuads[top][2].y - LayerQuads[0][1].y;
    const double frontEnd = FrontSurface.x2 < EmptyValue ? FrontSurface.x2 : 0.0;
    const double l0 = -frontEnd, l1 = WallData.baseWidth + 3.0 * H;
    NullCanvas canvas;
    double least = NoValidCircleFactor;
    for (int i = 0; i <= leftSteps; ++i)
        for (int j = 0; j <= depthSteps; ++j)
            for (int k = 0; k <= rightSteps; ++k) {
                Point p1, p2, p3;
                SearchCirclePoints(l0 + (l1 - l0) * i / leftSteps, 1.5 * H * j / depthSteps,
                                   4.0 * H * k / rightSteps, p1, p2, p3);
                least = std::min(least, BishopFactorOfSafety(canvas, p1, p2, false, 50, p3));
            }
    return least;
}

TEST_F(CriticalCircleTest, SearchReachesTheLeastFactorOfADenseGridOnTemplatesAndGeneratedWalls) {
    // The seven templates and sixteen generated legal walls (a fixed seed; cohesive and not,
    // soil layers, water, loads, seismic action): the overall factor is at most 0.5 % above the
    // least factor of a grid of 21 x 11 x 21 circles over the same family (the grid's own
    // least factor is at or above the family's; a search that stops above the lowest circle,
    // as on the edge of depth 0 where its steps meet invalid circles, stays above it). The
    // search from the same project run again gives the same factor to the bit.
    struct Case {
        std::string name;
        std::function<bool()> set;
    };
    std::vector<Case> cases;
    for (const char* name : testing_support::TemplateNames)
        cases.push_back({name, [name] {
                             return testing_support::LoadTemplateProject(name) &&
                                    !BuildAnalysisGeometry();
                         }});
    auto dice = std::make_shared<testing_support::WallDice>(5252u);
    auto made = std::make_shared<int>(0);
    for (int w = 0; w < 16; ++w)
        cases.push_back({"generated wall " + std::to_string(w), [dice, made] {
                             for (int tries = 0; tries < 50; ++tries)
                                 if (testing_support::SetGeneratedWall(
                                         *dice, testing_support::GeneratedShapeOf(*made))) {
                                     ++*made;
                                     return true;
                                 }
                             return false;
                         }});
    int checked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.set());
        AnalysisAborted = false;
        NullCanvas canvas;
        Circle circle;
        const double f = OverallStability(canvas, circle, false);
        const double grid = GridMinimumOfTheFamily(20, 10, 20);
        if (!(grid < NoValidCircleFactor)) continue;  // no valid circle on the grid
        ++checked;
        EXPECT_LE(f, 1.005 * grid) << "grid " << grid;
        Circle again;
        EXPECT_EQ(OverallStability(canvas, again, false), f);
        EXPECT_EQ(again.radius, circle.radius);
    }
    EXPECT_GE(checked, 20);
}

}  // namespace
}  // namespace quarn::testing

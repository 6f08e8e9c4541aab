// The drag step rules as tables. The view window of most cases is x 0..6 over 600 pixels and
// y 0..4 over 400 pixels: 0.01 world units per pixel both ways, so a soil step (0.05) is 5
// pixels and a wall step (0.5) 50 pixels; moving down is a negative world distance.
#include "ui/section/drag_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "model/project.h"

namespace quarn {
namespace {

// Returned by value, so the layer move test can let ApplyLayerMove shift its window without
// touching the window of another case.
ViewWindowRecord Hundredths() {
    ViewWindowRecord v;
    v.xMin = 0;
    v.xMax = 6;
    v.yBottom = 0;
    v.yTop = 4;
    v.pixelWidth = 600;
    v.pixelHeight = 400;
    return v;
}

// googletest builds the full test name from this string, so case names must be unique within their
// table and hold only letters and digits.
std::string Name(const char* n) { return n; }

// ---- Step counts ------------------------------------------------------------------------------

struct StepCase {
    const char* name;
    // The shared signature lets one table drive the layer move, wall height and wall width rules.
    // A rule with other parameters needs its own test, as the soil steps have below.
    int (*rule)(int, const ViewWindowRecord&, double, double);
    int pixels;
    // Both divide the count. The multiplier is 1 in metric; imperial uses 2 for layer moves and 3
    // for wall sizes, so -150 pixels of width is -1.5 / 0.5 / 3 = -1 step.
    double batterCos, multiplier;
    int steps;
};
// googletest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of its
// type; a failure then shows the case name instead of the raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class StepCountTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepCountTest, PixelsToStepsTruncatedTowardZero) {
    const StepCase& c = GetParam();
    // Rows that land exactly on a step have no margin: if reordered arithmetic in a rule gave
    // 0.999... for 5 pixels, truncation would turn the expected 1 into 0.
    EXPECT_EQ(c.rule(c.pixels, Hundredths(), c.batterCos, c.multiplier), c.steps);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StepCountTest,
    ::testing::Values(
        // Layer move: 0.01 * dx / 0.05 / cos / f2.
        StepCase{"MoveFivePixelsIsOneStep", LayerMoveSteps, 5, 1.0, 1.0, 1},
        StepCase{"MoveFourPixelsIsNone", LayerMoveSteps, 4, 1.0, 1.0, 0},
        StepCase{"MoveLeftNinePixelsIsMinusOne", LayerMoveSteps, -9, 1.0, 1.0, -1},
        StepCase{"MoveImperialNeedsTenPixels", LayerMoveSteps, 9, 1.0, 2.0, 0},
        StepCase{"MoveImperialTenPixels", LayerMoveSteps, 10, 1.0, 2.0, 1},
        // Along a battered wall: 0.05 / 0.5 = 0.1 per pixel.
        StepCase{"MoveAlongTheBatter", LayerMoveSteps, 5, 0.5, 1.0, 2},
        // Height: -0.04 * dy / 0.5 / cos / f: down 50 pixels is -1, up 49 is 0.98 -> 0.
        StepCase{"HeightDownFiftyPixels", WallHeightSteps, 50, 1.0, 1.0, -1},
        StepCase{"HeightUpFortyNinePixels", WallHeightSteps, -49, 1.0, 1.0, 0},
        StepCase{"HeightUpHundredPixels", WallHeightSteps, -100, 1.0, 1.0, 2},
        StepCase{"HeightImperialNeedsThreeSteps", WallHeightSteps, 149, 1.0, 3.0, 0},
        StepCase{"WidthFiftyPixels", WallWidthSteps, 50, 1.0, 1.0, 1},
        StepCase{"WidthImperialHundredFifty", WallWidthSteps, -150, 1.0, 3.0, -1},
        // A batter near 90 degrees: a count beyond int is no step at all.
        StepCase{"TinyCosineGivesNoStep", WallHeightSteps, 50, 1e-300, 1.0, 0},
        StepCase{"ZeroCosineGivesNoStep", WallWidthSteps, 50, 0.0, 1.0, 0}),
    [](const auto& info) { return Name(info.param.name); });

// Soil steps take neither a cosine nor a unit multiplier. Truncation drops the part step on both
// sides of zero: -14 pixels is -2.8, giving -2, and 12 pixels down is -2.4, also giving -2.
TEST(SoilStepsTest, FivePixelsAStepUpIsPositive) {
    const ViewWindowRecord v = Hundredths();
    EXPECT_EQ(SoilStepsX(5, v), 1);
    EXPECT_EQ(SoilStepsX(-14, v), -2);
    EXPECT_EQ(SoilStepsX(4, v), 0);
    EXPECT_EQ(SoilStepsY(-5, v), 1);   // mouse up
    EXPECT_EQ(SoilStepsY(12, v), -2);  // mouse down
}

// These functions invert the step counts: WallHeightSteps turns 50 pixels down into -1, and -1
// gives 50 pixels back here. Only whole steps are converted, so a drag of 70 pixels that yields
// one step accounts for 50 of them.
TEST(StepPixelsTest, TheReferencePointFollowsTheStepsTaken) {
    const ViewWindowRecord v = Hundredths();
    // 400 * (-1) * 0.5 / (0 - 4) = 50 pixels down for one step lower.
    EXPECT_EQ(WallHeightStepPixels(-1, v, 1.0, 1.0), 50);
    // 600 * 2 * 0.5 * 0.5 / 6 = 50.
    EXPECT_EQ(WallWidthStepPixels(2, v, 0.5, 1.0), 50);
    // 400 * 1 * 0.05 / -4 = -5: up.
    EXPECT_EQ(WaterLevelStepPixels(1, v), -5);
}

TEST(TruncatedCountTest, FiniteAndWithinInt) {
    int n = 7;
    EXPECT_TRUE(TruncatedCount(-2.7, n));
    EXPECT_EQ(n, -2);
    // Converting NaN, infinity or a value beyond int to an integer is undefined behaviour in C++,
    // so the range must be tested before the cast. The value of n after a refusal is not checked,
    // and callers must look at the result first.
    EXPECT_FALSE(TruncatedCount(std::numeric_limits<double>::quiet_NaN(), n));
    EXPECT_FALSE(TruncatedCount(std::numeric_limits<double>::infinity(), n));
    EXPECT_FALSE(TruncatedCount(1e12, n));
}

// ---- Wall values -------------------------------------------------------------------------------

struct HeightCase {
    const char* name;
    double height;
    int n;
    // One step is 0.5 * f, so 0.5 in metric and 1.5 with f = 3. The limit is the greatest height a
    // drag may set, in the same units as the height.
    double f, limit;
    double expected;
};
void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.name; }

class TopGripTest : public ::testing::TestWithParam<HeightCase> {};

// A height over the limit is refused, not clamped: 2.0 less one step is 1.5, still over 1.0, so
// 2.0 stays. A block that starts too high therefore changes only when a single call carries enough
// steps. Too low a height is raised to one step instead.
TEST_P(TopGripTest, TakenOnlyUpToTheLimitAndAtLeastOneStep) {
    const HeightCase& c = GetParam();
    EXPECT_DOUBLE_EQ(TopGripHeight(c.height, c.n, c.f, c.limit), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TopGripTest,
    ::testing::Values(HeightCase{"OneMetreUpStays", 1.0, 1, 1, 1.0, 1.0},           // 1.5 > 1
                      HeightCase{"OneMetreDownOneStep", 1.0, -1, 1, 1.0, 0.5},
                      HeightCase{"HalfMetreDownStaysHalf", 0.5, -1, 1, 1.0, 0.5},   // 0 -> 0.5
                      HeightCase{"TwoMetresOneStepStays", 2.0, -1, 1, 1.0, 2.0},    // 1.5 > 1
                      HeightCase{"TwoMetresTwoStepsReachTheLimit", 2.0, -2, 1, 1.0, 1.0},
                      HeightCase{"TwoMetresThreeSteps", 2.0, -3, 1, 1.0, 0.5},
                      HeightCase{"ImperialThreeFeetDown", 3.0, -1, 3, 3.0, 1.5},
                      HeightCase{"ImperialThreeFeetUpStays", 3.0, 1, 3, 3.0, 3.0}),
    [](const auto& info) { return Name(info.param.name); });

TEST(SideGripTest, WidthNeverBelowOneStep) {
    EXPECT_DOUBLE_EQ(RightGripWidth(1.0, -1, 1), 0.5);
    EXPECT_DOUBLE_EQ(RightGripWidth(1.0, -5, 1), 0.5);
    EXPECT_DOUBLE_EQ(RightGripWidth(1.0, 2, 1), 2.0);
    EXPECT_DOUBLE_EQ(RightGripWidth(3.0, -2, 3), 1.5);  // imperial: 3 - 3 = 0 -> 1.5
}

// A positive count moves the front face towards the back, taking 0.5 * f per step from the width
// and adding it to the offset. The last argument says whether the block has an offset to change.
TEST(SideGripTest, LeftGripMovesTheFaceAndKeepsTheBack) {
    double width = 2.0, offset = 0.5;
    LeftGripChange(width, offset, 1, 1, true);
    EXPECT_DOUBLE_EQ(width, 1.5);
    EXPECT_DOUBLE_EQ(offset, 1.0);
    EXPECT_DOUBLE_EQ(width + offset, 2.5);
    // At the minimum the width holds and the offset still moves the whole step.
    width = 0.5;
    offset = 0.5;
    LeftGripChange(width, offset, 1, 1, true);
    // Here the back does move, from 0.5 + 0.5 = 1.0 to 0.5 + 1.0 = 1.5, because only the width is
    // held.
    EXPECT_DOUBLE_EQ(width, 0.5);
    EXPECT_DOUBLE_EQ(offset, 1.0);
    // The base block has no offset.
    width = 3.0;
    offset = 0.0;
    LeftGripChange(width, offset, -2, 1, false);
    EXPECT_DOUBLE_EQ(width, 4.0);
    EXPECT_DOUBLE_EQ(offset, 0.0);
}

TEST(LayerMoveTest, TheBaseMovesTheLayersBackAndTheWindowAlongTheBase) {
    // WallData is global, so it is reset before the layers are filled in. Layer entries start at
    // 1; index 0 passed to ApplyLayerMove means the base block.
    ResetProject();
    WallData.GabionLayerCount = 2;
    WallData.GabionLayers[1] = GabionLayer{2.0, 1.0, 0.25};
    WallData.GabionLayers[2] = GabionLayer{1.0, 1.0, 0.5};
    ViewWindowRecord v = Hundredths();
    // 3 steps of 0.05: l = 0.15; cos 0.8, sin -0.6.
    ApplyLayerMove(0, 3, 1.0, 0.8, -0.6, v);
    // Offsets are measured from the base, so moving it by l must take l off every layer to leave
    // the layers where they were. The window shifts by -l * (cos, sin) on all four edges, which
    // keeps its size and makes the base, not the layers, appear to move.
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[1].offset, 0.25 - 0.15);
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[2].offset, 0.5 - 0.15);
    EXPECT_DOUBLE_EQ(v.xMin, -0.15 * 0.8);
    EXPECT_DOUBLE_EQ(v.xMax, 6 - 0.15 * 0.8);
    EXPECT_DOUBLE_EQ(v.yTop, 4 + 0.15 * 0.6);
    EXPECT_DOUBLE_EQ(v.yBottom, 0.15 * 0.6);
    // A layer moves alone, in imperial steps of 0.1.
    ApplyLayerMove(2, -1, 2.0, 0.8, -0.6, v);
    // This starts from the 0.35 left by the base move above; layer 1 must keep its 0.1.
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[2].offset, 0.35 - 0.1);
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[1].offset, 0.1);
}

// ---- Angles ------------------------------------------------------------------------------------

TEST(PixelLineAngleTest, DegreesAndVertical) {
    // A zero dx is answered separately, since the slope dy / dx does not exist there.
    EXPECT_DOUBLE_EQ(PixelLineAngle(0, 5), 90.0);
    EXPECT_NEAR(PixelLineAngle(10, 10), 45.0, 1e-12);
    EXPECT_NEAR(PixelLineAngle(10, -10), -45.0, 1e-12);
}

struct BatterCase {
    const char* name;
    int dragDx;
    double h, batter;
    bool changes;
    // The change in whole degrees, with the opposite sign to the batter: the new batter is batter
    // - g, held within 0 to 45, so 10 - (-11) = 21.
    int g;
    double result;
};
void PrintTo(const BatterCase& c, std::ostream* os) { *os << c.name; }

class BatterDragTest : public ::testing::TestWithParam<BatterCase> {};

TEST_P(BatterDragTest, WholeDegreesWithinZeroToFortyFive) {
    const BatterCase& c = GetParam();
    // The section is rotated by minus the batter, so the rule expects a negative sine for a
    // positive batter. Passing the sine of the batter itself would reverse its part in the
    // arcsine.
    const double a = -c.batter * std::acos(-1.0) / 180.0;
    int g = 0;
    ASSERT_EQ(BatterDragDegrees(c.dragDx, c.h, c.batter, std::cos(a), std::sin(a), g), c.changes);
    // On a refusal g carries no result, so the last two columns of the table count only where
    // changes is true.
    if (!c.changes) return;
    EXPECT_EQ(g, c.g);
    EXPECT_DOUBLE_EQ(NewBatter(c.batter, g), c.result);
}

// The last two rows put 1000 / 100 = 10 and 10 / 0 into the arcsine, which is defined only from -1
// to 1. Both must be refused before anything is truncated to an integer.
INSTANTIATE_TEST_SUITE_P(
    Table, BatterDragTest,
    ::testing::Values(
        // asin(10 / 100) = 5.74 deg -> g 5; 0 - 5 stops at 0.
        BatterCase{"StopsAtZero", 10, 100, 0, true, 5, 0.0},
        // 10 deg: asin(-20/100 * cos 10 + sin 10) = asin(-0.02331) = -1.34 deg; -1.34 - 10 -> -11.
        BatterCase{"TenDegreesGoesToTwentyOne", -20, 100, 10, true, -11, 21.0},
        // 40 deg: asin(-30/100 * cos 40 + sin 40) = asin(0.4130) = 24.40 deg; -15.6 -> -15; 55 -> 45.
        BatterCase{"StopsAtFortyFive", -30, 100, 40, true, -15, 45.0},
        // No movement at 0 deg: asin(0) - 0 is no whole degree.
        BatterCase{"LessThanADegree", 0, 100, 0, false, 0, 0.0},
        BatterCase{"HugeMoveLeavesTheArcsineRange", 1000, 100, 0, false, 0, 0.0},
        BatterCase{"ZeroHeight", 10, 0, 0, false, 0, 0.0}),
    [](const auto& info) { return Name(info.param.name); });

struct SlopeCase {
    const char* name;
    double theta;
    int dragDy;
    // The drag over D decides whether the change counts, while rise over D gives the new angle. A
    // rise of 300 over 100 is 71.6 degrees, which is cut to 60.
    double D, rise;
    bool changes;
    double result;
};
void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.name; }

class SlopeDragTest : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(SlopeDragTest, AngleOfTheGripsLimitedToSixty) {
    const SlopeCase& c = GetParam();
    // Outside the -60 to 60 range, so a call that reports a change without writing the angle fails
    // the comparison.
    double theta = -999;
    ASSERT_EQ(SlopeDrag(c.theta, c.dragDy, c.D, c.rise, theta), c.changes);
    if (c.changes) {
        EXPECT_NEAR(theta, c.result, 1e-9);
    }
}

// A zero drag is not always without effect: with theta 10 and level grips the slope still changes,
// to 0.
INSTANTIATE_TEST_SUITE_P(
    Table, SlopeDragTest,
    ::testing::Values(
        // asin(10 / 100) = 5.74 deg counts; atan(10 / 100) = 5.7106 deg.
        SlopeCase{"UpTenPixels", 0, 10, 100, 10, true, std::atan(0.1) * 180 / std::acos(-1.0)},
        SlopeCase{"SteepStopsAtSixty", 0, 60, 100, 300, true, 60},
        SlopeCase{"SteepDownStopsAtMinusSixty", 0, -60, 100, -300, true, -60},
        // A level result stays level (no 0 / 0).
        SlopeCase{"LevelStaysZero", 10, 0, 100, 0, true, 0},
        // asin(1 / 100) = 0.57 deg: no whole degree.
        SlopeCase{"OnePixelCountsForNothing", 0, 1, 100, 1, false, 0},
        SlopeCase{"ZeroGripDistance", 0, 10, 0, 10, false, 0},
        SlopeCase{"HugeMove", 0, 500, 100, 500, false, 0}),
    [](const auto& info) { return Name(info.param.name); });

}  // namespace
}  // namespace quarn

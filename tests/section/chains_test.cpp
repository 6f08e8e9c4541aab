// Soil layer lines meeting earlier layers, the front face at a set-back layer, foundation
// layers level with the base, and the critical circle hook.
#include <cmath>

#include "section_fixture.h"
#include "ui/section/slip_circle_hook.h"

namespace quarn::testing {
namespace {

constexpr double kPi = 3.14159265358979323846;
double TanD(double d) { return std::tan(d * kPi / 180.0); }

TEST_F(SectionTest, RisingLayerStopsAtAnEarlierLevelLayer) {
    // Wall 2 x 2, level surface at y = 2. Layer 1 level at h = 1; layer 2 rises 10 deg from
    // h = 0.5. (10 - 0)(0.5 - 1) < 0, so line 2 meets line 1 at x = 2 + 0.5 / tan10 = 4.8356,
    // left of where it meets the surface (x = 2 + 1.5 / tan10 = 10.507): it ends on line 1.
    PlainWall(2, 2);
    BackfillData.slope1 = 0;
    BackfillData.BackfillLayerCount = 2;
    BackfillData.SoilLayer[1] = {1.0, 0, 18, 0, 30};
    BackfillData.SoilLayer[2] = {0.5, 10, 18, 0, 30};
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    const Segment& l2 = BackfillLayerLines[2];
    EXPECT_NEAR(l2.x2, 2 + 0.5 / TanD(10), 1e-9);
    EXPECT_NEAR(l2.y2, 1.0, 1e-9);
    EXPECT_EQ(l2.next, &BackfillLayerLines[1]);
}

TEST_F(SectionTest, FallingLayerEndsAtTheBaseLevel) {
    // From h = 1 falling 5 deg: reaches y = 0 at x = 2 + 1 / tan5 = 13.430.
    PlainWall(2, 2);
    BackfillData.slope1 = 0;
    BackfillData.BackfillLayerCount = 1;
    BackfillData.SoilLayer[1] = {1.0, -5, 18, 0, 30};
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    EXPECT_NEAR(BackfillLayerLines[1].x2, 2 + 1 / TanD(5), 1e-9);
    EXPECT_DOUBLE_EQ(BackfillLayerLines[1].y2, 0.0);
    EXPECT_EQ(BackfillLayerLines[1].next, nullptr);
}

TEST_F(SectionTest, FrontGroundMeetingTheBaseStepEndsAtItsFrontCorner) {
    // Batter 6 deg, base 2 x 1, layer 1 set back 0.5. Ground at h = 1.0 rising 30 deg towards
    // the wall. Layer 1's front at y = 1: corner 1 = R(0.5, 1) = (0.60178, 0.94218), front line
    // slope tan 84 -> x = 0.60786. The line from there at 30 deg meets the base's top edge
    // (through R(0, 1) = (0.10453, 0.99452), slope -tan 6) at x = 0.5223, between the edge's
    // ends (0.10453 .. 2.0936): the ground ends at the base's front top corner x = sin 6.
    PlainWall(2, 1, 6);
    AddLayer(1.5, 1, 0.5);
    FoundationData.height = 1.0;
    FoundationData.slope = 30;
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    EXPECT_NEAR(WallFrontXAtHeight(1.0), std::sin(6 * kPi / 180), 1e-12);
    EXPECT_NEAR(FrontSurface.x2, std::sin(6 * kPi / 180), 1e-12);
    // Level ground at the same height meets layer 1's face itself.
    FoundationData.slope = EmptyValue;
    EXPECT_NEAR(WallFrontXAtHeight(1.0), 0.60178 + (1.0 - 0.94218) / TanD(84), 1e-4);
}

TEST_F(SectionTest, FoundationLayerLevelWithAnUprightBaseRunsOnUnderTheWall) {
    // Depth 0 with no batter: the boundary lies on the base underside, which has no single
    // crossing; it ends 40 xshift = 80 to the right like a deeper layer.
    PlainWall(2, 1);
    FoundationData.FoundationLayerCount = 1;
    FoundationData.FoundationLayer[1].depth = 0;
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    EXPECT_DOUBLE_EQ(FoundationLayerLines[1].x2, 80);
    EXPECT_DOUBLE_EQ(FoundationLayerLines[1].x1, -80);
}

TEST_F(SectionTest, FoundationLayerAboveTheBackCornerEndsUnderTheBase) {
    // Batter 10 deg: the base underside runs from the toe down to the back corner at
    // y = -2 sin10 = -0.3473. A boundary at depth 0.2 meets it at x = 0.2 / tan10 = 1.1343.
    PlainWall(2, 1, 10);
    FoundationData.FoundationLayerCount = 1;
    FoundationData.FoundationLayer[1].depth = 0.2;
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    EXPECT_NEAR(FoundationLayerLines[1].x2, 0.2 / TanD(10), 1e-9);
}

struct CircleCall {
    int calls = 0;
    Point centre, end1, end2;
    double radius = 0;
    Color pen = 0;
};
CircleCall gCircle;

void RecordCircle(Canvas& canvas, Point centre, Point end1, Point end2, double radius) {
    ++gCircle.calls;
    gCircle.centre = centre;
    gCircle.end1 = end1;
    gCircle.end2 = end2;
    gCircle.radius = radius;
    gCircle.pen = canvas.pen().color;
}

TEST_F(SectionTest, CriticalCircleDrawnThroughTheHookOnlyAfterASearch) {
    PlainWall(2, 1);
    SetSlipCircleDrawer(RecordCircle);
    gCircle = CircleCall{};
    RecordingCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    EXPECT_EQ(gCircle.calls, 0);  // no circle searched yet

    OverallSearchData.circleCount = 12;
    OverallSearchData.found = {-1, 0.5, 6, 2, 0, 0};
    CriticalCircle = {1.5, 5, 5.5};
    OverallSafetyFactor = 1.42;
    ASSERT_FALSE(ScreenDraw(&canvas));
    EXPECT_EQ(gCircle.calls, 1);
    EXPECT_DOUBLE_EQ(gCircle.centre.x, 1.5);
    EXPECT_DOUBLE_EQ(gCircle.radius, 5.5);
    EXPECT_DOUBLE_EQ(gCircle.end1.x, -1);
    EXPECT_DOUBLE_EQ(gCircle.end2.y, 2);
    EXPECT_EQ(gCircle.pen, kWhite);

    // Never in DXF mode.
    gCircle.calls = 0;
    DxfMode = true;
    DrawCriticalCircle(canvas);
    DxfMode = false;
    EXPECT_EQ(gCircle.calls, 0);
    SetSlipCircleDrawer(nullptr);
}

// Only a valid result is drawn: a search that counted circles but ended on the no-valid-circle
// value 50, or left a factor that is not a positive number, shows no critical circle.
TEST_F(SectionTest, CriticalCircleDrawnOnlyForAValidResult) {
    PlainWall(2, 1);
    SetSlipCircleDrawer(RecordCircle);
    OverallSearchData.found = {-1, 0.5, 6, 2, 0, 0};
    CriticalCircle = {1.5, 5, 5.5};
    const struct Case {
        const char* name;
        int count;
        double factor;
        bool drawn;
    } cases[] = {
        {"valid result", 12, 1.42, true},
        {"one circle, small factor", 1, 0.01, true},
        {"factor just below 50", 12, 49.999, true},
        {"no circle evaluated", 0, 1.42, false},
        {"circles counted, search ended on 50", 12, NoValidCircleFactor, false},
        {"factor 0", 12, 0.0, false},
        {"negative factor", 12, -1.0, false},
        {"factor not a number", 12, std::nan(""), false},
        {"infinite factor", 12, INFINITY, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverallSearchData.circleCount = c.count;
        OverallSafetyFactor = c.factor;
        EXPECT_EQ(CriticalCircleIsValid(), c.drawn);
        gCircle = CircleCall{};
        RecordingCanvas canvas;
        ASSERT_FALSE(ScreenDraw(&canvas));
        EXPECT_EQ(gCircle.calls, c.drawn ? 1 : 0);
    }
    SetSlipCircleDrawer(nullptr);
}

TEST_F(SectionTest, ZoomZeroBeforeAnyWindowDrawsAtZoomOne) {
    PlainWall(2, 1);
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas, 0.0));
    EXPECT_TRUE(std::isfinite(ViewWindow.xMax));
    EXPECT_NEAR(ViewWindow.xMin, -2, 1e-12);
}

}  // namespace
}  // namespace quarn::testing

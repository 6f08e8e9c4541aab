// The world geometry the section drawing builds for the analyses, checked against hand
// calculations on small walls (600 x 400 pixel window unless said otherwise).
#include <cmath>

#include "section_fixture.h"

namespace quarn::testing {
namespace {

constexpr double kPi = 3.14159265358979323846;
double TanD(double d) { return std::tan(d * kPi / 180.0); }

struct WindowCase {
    const char* name;
    double B, H;
    double xMin, xMax, yBottom, yTop;
};

// At 600 x 400 the height rule (s = 400 / 15H) holds only when 600 / 4B <= 400 / 15H, i.e.
// B >= 5.625 H. B = 6, H = 1: s = 26.667, x from -B = -6 to 600/s - 6 = 16.5, y from -3H = -3
// to 15H - 3 = 12 (15 H high). B = 5, H = 1: width rule, s = 600/20 = 30, x from -5 to 15, y
// from -1.5H = -1.5 to 400/30 - 1.5 = 11.8333.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class ViewWindowTest : public SectionTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ViewWindowTest, PlainWallCornersAndWindow) {
    const WindowCase& c = GetParam();
    PlainWall(c.B, c.H);
    RecordingCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    const Quad& q = LayerQuads[0];
    EXPECT_DOUBLE_EQ(q[0].x, 0.0);
    EXPECT_DOUBLE_EQ(q[0].y, 0.0);
    EXPECT_DOUBLE_EQ(q[1].x, c.B);
    EXPECT_DOUBLE_EQ(q[1].y, 0.0);
    EXPECT_DOUBLE_EQ(q[2].x, c.B);
    EXPECT_DOUBLE_EQ(q[2].y, c.H);
    EXPECT_DOUBLE_EQ(q[3].x, 0.0);
    EXPECT_DOUBLE_EQ(q[3].y, c.H);
    EXPECT_NEAR(ViewWindow.xMin, c.xMin, 1e-9);
    EXPECT_NEAR(ViewWindow.xMax, c.xMax, 1e-9);
    EXPECT_NEAR(ViewWindow.yBottom, c.yBottom, 1e-9);
    EXPECT_NEAR(ViewWindow.yTop, c.yTop, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ViewWindowTest,
    ::testing::Values(WindowCase{"HeightRule", 6, 1, -6, 16.5, -3, 12},
                      WindowCase{"WidthRule", 5, 1, -5, 15, -1.5, 400.0 / 30 - 1.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SectionTest, BaseWidthRaisedForTheWindowOnlyAndRestored) {
    // B = 1 under a 2 high layer: the view is scaled as if B were the total height 3 (width
    // rule: s = 600/12 = 50, x from -3 to 9, y from -1.5 to 400/50 - 1.5 = 6.5), but the base
    // block keeps its real width.
    PlainWall(1, 1);
    AddLayer(1, 2, 0);
    RecordingCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    EXPECT_DOUBLE_EQ(WallData.baseWidth, 1.0);
    EXPECT_DOUBLE_EQ(LayerQuads[0][1].x, 1.0);
    EXPECT_NEAR(ViewWindow.xMin, -3, 1e-9);
    EXPECT_NEAR(ViewWindow.xMax, 9, 1e-9);
    EXPECT_NEAR(ViewWindow.yTop, 6.5, 1e-9);
    // The layer spans heights 1..3 over x 0..1.
    EXPECT_DOUBLE_EQ(LayerQuads[1][2].x, 1.0);
    EXPECT_DOUBLE_EQ(LayerQuads[1][2].y, 3.0);
}

TEST_F(SectionTest, BatterRotatesEveryCornerAboutTheToe) {
    // a = -6 deg: (x, y) -> (x cos 6 + y sin 6, -x sin 6 + y cos 6).
    PlainWall(2, 1, 6);
    AddLayer(1.5, 1, 0.25);
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    const double c = std::cos(6 * kPi / 180), s = std::sin(6 * kPi / 180);
    EXPECT_NEAR(BatterCos, c, 1e-15);
    EXPECT_NEAR(BatterSin, -s, 1e-15);
    EXPECT_NEAR(LayerQuads[0][2].x, 2 * c + 1 * s, 1e-12);
    EXPECT_NEAR(LayerQuads[0][2].y, -2 * s + 1 * c, 1e-12);
    // Layer 1 corner 3: (1.75, 2) before rotation.
    EXPECT_NEAR(LayerQuads[1][2].x, 1.75 * c + 2 * s, 1e-12);
    EXPECT_NEAR(LayerQuads[1][2].y, -1.75 * s + 2 * c, 1e-12);
    // The back face at height 0.5 lies on the base block's back line through corner 2.
    const double x = WallBackXAtHeight(0.5);
    const double t = (0.5 - LayerQuads[0][1].y) / (LayerQuads[0][2].y - LayerQuads[0][1].y);
    EXPECT_NEAR(x, LayerQuads[0][1].x + t * (LayerQuads[0][2].x - LayerQuads[0][1].x), 1e-9);
}

TEST_F(SectionTest, ZoomZeroKeepsTheWindowRecentredToThePixelAspect) {
    PlainWall(2, 1);
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas, 1.0));
    const ViewWindowRecord before = ViewWindow;
    ASSERT_FALSE(ScreenDraw(&canvas, 0.0));
    EXPECT_NEAR(ViewWindow.xMin, before.xMin, 1e-9);
    EXPECT_NEAR(ViewWindow.xMax, before.xMax, 1e-9);
    EXPECT_NEAR(ViewWindow.yBottom, before.yBottom, 1e-9);
    EXPECT_NEAR(ViewWindow.yTop, before.yTop, 1e-9);

    // A window 10 wide and 4 high on 600 x 400: sx = 60 < sy = 100, so s = 60 and the height
    // becomes 400/60 = 6.667 about the same centre y = 0.
    ViewWindow.xMin = -1;
    ViewWindow.xMax = 9;
    ViewWindow.yBottom = -2;
    ViewWindow.yTop = 2;
    ASSERT_FALSE(ScreenDraw(&canvas, 0.0));
    EXPECT_NEAR(ViewWindow.xMin, -1, 1e-9);
    EXPECT_NEAR(ViewWindow.xMax, 9, 1e-9);
    EXPECT_NEAR(ViewWindow.yBottom, -10.0 / 3, 1e-9);
    EXPECT_NEAR(ViewWindow.yTop, 10.0 / 3, 1e-9);
    // Drawn at local zoom 1 on the kept window: the toe maps to pixel (60, 400 - 200).
    EXPECT_EQ(LayerScreenQuads[0], (PixelPoint{60, 200}));
}

TEST_F(SectionTest, EmptySoilLayerSlopeIsStoredAndKeptAsZero) {
    // B = H = 2, xshift = 2: the layer line runs level from the back at height 1 over 30 * 2.
    PlainWall(2, 2);
    BackfillData.slope1 = 0;
    BackfillData.BackfillLayerCount = 1;
    BackfillData.SoilLayer[1].initialHeight = 1;
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    EXPECT_EQ(BackfillData.SoilLayer[1].slope, 0.0);
    const Segment& l = BackfillLayerLines[1];
    EXPECT_DOUBLE_EQ(l.x1, 2);
    EXPECT_DOUBLE_EQ(l.y1, 1);
    EXPECT_DOUBLE_EQ(l.x2, 62);
    EXPECT_DOUBLE_EQ(l.y2, 1);
    EXPECT_EQ(l.next, nullptr);
}

TEST_F(SectionTest, RisingSoilLayerEndsOnTheSurfaceAndLinksToIt) {
    // Surface: first stretch 20 deg over 3 from (2, 2), then level (beta2 = 0).
    // Layer at height 1 rising 30 deg: meets the first stretch where
    // 1 + tan30 (x - 2) = 2 + tan20 (x - 2), x = 2 + 1 / (tan30 - tan20) = 6.57 > 5: not on
    // it; the second stretch is level at y = 2 + 3 tan20 = 3.0919, reached at
    // x = 2 + 2.0919 / tan30 = 5.6233 (within the second stretch).
    PlainWall(2, 2);
    BackfillData.slope1 = 20;
    BackfillData.length1 = 3;
    BackfillData.slope2 = 0;
    BackfillData.BackfillLayerCount = 1;
    BackfillData.SoilLayer[1] = {1, 30, 18, 0, 30};
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    const Segment& l = BackfillLayerLines[1];
    const double ys = 2 + 3 * TanD(20);
    EXPECT_NEAR(l.x2, 2 + (ys - 1) / TanD(30), 1e-9);
    EXPECT_NEAR(l.y2, ys, 1e-9);
    EXPECT_EQ(l.next, &BackfillSurface[1]);
}

TEST_F(SectionTest, WaterAboveTheWallTopRemovesThePhreaticSurface) {
    PlainWall(2, 1);
    WaterData.initialHeight = 5;
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    EXPECT_EQ(WaterData.initialHeight, EmptyValue);
    for (const Segment& s : PhreaticLines) {
        EXPECT_EQ(s.x1, 0.0);
        EXPECT_EQ(s.x2, 0.0);
        EXPECT_EQ(s.next, nullptr);
    }
}

TEST_F(SectionTest, PhreaticSurfaceWithOneStretch) {
    // From the back at 0.5: 2 long at 10 deg, then level over 30 xshift = 60.
    PlainWall(2, 1);
    WaterData.initialHeight = 0.5;
    WaterData.slope1 = 10;
    WaterData.length1 = 2;
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    const double y = 0.5 + 2 * TanD(10);
    EXPECT_DOUBLE_EQ(PhreaticLines[0].x1, 2);
    EXPECT_DOUBLE_EQ(PhreaticLines[0].x2, 4);
    EXPECT_NEAR(PhreaticLines[0].y2, y, 1e-12);
    EXPECT_EQ(PhreaticLines[0].next, &PhreaticLines[1]);
    EXPECT_DOUBLE_EQ(PhreaticLines[1].x2, 64);
    EXPECT_NEAR(PhreaticLines[1].y2, y, 1e-12);
    EXPECT_DOUBLE_EQ(PhreaticLines[2].x2, 64);
    EXPECT_EQ(WaterData.initialHeight, 0.5);
}

TEST_F(SectionTest, SteepFirstSlopeGivesNoSurfaceAndNoLoads) {
    PlainWall(2, 1);
    BackfillData.slope1 = 90;
    LoadsData.backfillLoad1 = 10;
    LoadsData.wallLoad = 10;
    LoadsData.LineLoadCount = 1;
    LoadsData.LineLoad[1] = {5, 1};
    RecordingCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    for (const Segment& s : BackfillSurface) {
        EXPECT_DOUBLE_EQ(s.x1, 2);
        EXPECT_DOUBLE_EQ(s.x2, 2);
        EXPECT_DOUBLE_EQ(s.y2, 1);
        EXPECT_EQ(s.next, nullptr);
    }
    for (const PixelPoint& p : LoadScreenQuads) EXPECT_EQ(p, (PixelPoint{}));
    EXPECT_EQ(CountMaterial("teste"), 0);
    EXPECT_EQ(CountMaterial("aterro"), 0);
}

struct SurfaceCase {
    const char* name;
    double slope1, length1, slope2;
};

TEST_F(SectionTest, EmptySecondSlopeContinuesLevel) {
    // An empty second slope counts as 0: the second stretch runs level from the end of the
    // first one, kept 50 x Htop long (MaxBackfillLengthRatio 50, Htop = 1), and links on to the
    // level segment 2. Before, the surface stopped after the first stretch and every wedge
    // reaching past it weighed nothing.
    PlainWall(2, 1);
    BackfillData.slope1 = 20;
    BackfillData.length1 = 3;
    LoadsData.backfillLoad2 = 1.0;
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    const double y = 1 + 3 * TanD(20);
    const Segment& s0 = BackfillSurface[0];
    const Segment& s1 = BackfillSurface[1];
    const Segment& s2 = BackfillSurface[2];
    EXPECT_DOUBLE_EQ(s0.x2, 5);
    EXPECT_NEAR(s0.y2, y, 1e-12);
    EXPECT_EQ(s0.next, &s1);
    EXPECT_DOUBLE_EQ(s1.x1, 5);
    EXPECT_DOUBLE_EQ(s1.x2, 55);
    EXPECT_NEAR(s1.y2, y, 1e-12);
    EXPECT_EQ(s1.next, &s2);
    EXPECT_DOUBLE_EQ(s2.x1, 55);
    EXPECT_NEAR(s2.y1, y, 1e-12);
    EXPECT_DOUBLE_EQ(s2.x2, 1e10);
    EXPECT_NEAR(s2.y2, y, 1e-12);
    // The load on the second stretch stands on it (block 2 of the load quads is drawn).
    bool drawn = false;
    for (int k = 8; k < 12; ++k) drawn = drawn || !(LoadScreenQuads[k] == PixelPoint{});
    EXPECT_TRUE(drawn);
}

TEST_F(SectionTest, TypedSteepSecondSlopeEndsTheSurface) {
    PlainWall(2, 1);
    BackfillData.slope1 = 20;
    BackfillData.length1 = 3;
    BackfillData.slope2 = 90;
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    EXPECT_EQ(BackfillSurface[1].next, nullptr);
    EXPECT_DOUBLE_EQ(BackfillSurface[1].x1, 5);
    EXPECT_DOUBLE_EQ(BackfillSurface[2].x2, 2);  // still the wall-top point
}

TEST_F(SectionTest, SecondStretchKeptToTheLengthRatio) {
    // Segment 1 is kept 50 x Htop long (MaxBackfillLengthRatio 50, Htop = 1).
    PlainWall(2, 1);
    BackfillData.slope1 = 20;
    BackfillData.length1 = 3;
    BackfillData.slope2 = 10;
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    const double y1 = 1 + 3 * TanD(20);
    EXPECT_DOUBLE_EQ(BackfillSurface[1].x2, 55);
    EXPECT_NEAR(BackfillSurface[1].y2, y1 + 50 * TanD(10), 1e-9);
    EXPECT_EQ(BackfillSurface[1].next, &BackfillSurface[2]);
    EXPECT_NEAR(BackfillSurface[2].y1, BackfillSurface[1].y2, 1e-12);
}

TEST_F(SectionTest, SingleStretchKeptWithItsOwnSlope) {
    // No first length: the one stretch is drawn and kept at beta1 (beta2 is ignored).
    PlainWall(2, 1);
    BackfillData.slope1 = 15;
    BackfillData.slope2 = 40;
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    EXPECT_DOUBLE_EQ(BackfillSurface[0].x2, 52);
    EXPECT_NEAR(BackfillSurface[0].y2, 1 + 50 * TanD(15), 1e-9);
    EXPECT_EQ(BackfillSurface[0].next, &BackfillSurface[2]);
    EXPECT_DOUBLE_EQ(BackfillSurface[1].x1, 52);
    EXPECT_EQ(BackfillSurface[1].next, nullptr);
}

TEST_F(SectionTest, FrontGroundFoundationLayersAndWaterTable) {
    // h = 0.5 in front, D = 1, level beyond; xshift = 2. One foundation layer 1 deep; water
    // table at 0.25.
    PlainWall(2, 1);
    FoundationData.height = 0.5;
    FoundationData.length = 1;
    FoundationData.FoundationLayerCount = 1;
    FoundationData.FoundationLayer[1].depth = 1;
    FoundationData.waterHeight = 0.25;
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    EXPECT_DOUBLE_EQ(FrontSurface.x1, -1);
    EXPECT_DOUBLE_EQ(FrontSurface.x2, 0);
    EXPECT_DOUBLE_EQ(FrontSurface.y2, 0.5);
    EXPECT_EQ(FrontSurface.next, &FoundationSurface);
    EXPECT_DOUBLE_EQ(FoundationSurface.x1, -81);
    EXPECT_DOUBLE_EQ(FoundationSurface.y1, 0.5);
    EXPECT_DOUBLE_EQ(FoundationSurface.x2, -1);
    // Below the base: from -40 xshift to 40 xshift.
    EXPECT_DOUBLE_EQ(FoundationLayerLines[1].x1, -80);
    EXPECT_DOUBLE_EQ(FoundationLayerLines[1].x2, 80);
    EXPECT_DOUBLE_EQ(FoundationLayerLines[1].y1, -1);
    EXPECT_DOUBLE_EQ(WaterSurface.x1, -80);
    EXPECT_DOUBLE_EQ(WaterSurface.x2, 0);
    EXPECT_DOUBLE_EQ(WaterSurface.y2, 0.25);
    EXPECT_DOUBLE_EQ(WaterTablePoint.x, 2);
    EXPECT_DOUBLE_EQ(WaterTablePoint.y, 0.25);
}

TEST_F(SectionTest, FailedDrawingLeavesWindowAndBaseWidth) {
    PlainWall(2, 1);
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    const ViewWindowRecord before = ViewWindow;
    // Base height 0 under a 3 high layer: the view would raise the width to 3, but the
    // drawing fails and the real width must come back.
    WallData.baseHeight = 0;
    AddLayer(1, 3, 0);
    EXPECT_TRUE(ScreenDraw(&canvas));
    EXPECT_DOUBLE_EQ(WallData.baseWidth, 2);
    EXPECT_DOUBLE_EQ(ViewWindow.xMin, before.xMin);
    EXPECT_DOUBLE_EQ(ViewWindow.yTop, before.yTop);
    WallData.baseHeight = EmptyValue;
    EXPECT_TRUE(BuildAnalysisGeometry());
    EXPECT_DOUBLE_EQ(WallData.baseWidth, 2);
}

TEST_F(SectionTest, AnalysisGeometryIgnoresTheScreenZoomAndLeavesTheScreenState) {
    // Screen at zoom 2 and a pan: its layer line would end at 30 * (B / 2) from the back.
    PlainWall(2, 2);
    BackfillData.slope1 = 0;
    BackfillData.BackfillLayerCount = 1;
    BackfillData.SoilLayer[1] = {1, 0, 18, 0, 30};
    LoadsData.wallLoad = 10;
    RecordingCanvas canvas;
    HotSpotSegmentCount = HotSpotCircleCount = HotSpotLabelCount = 0;
    ClearHotSpots();
    ASSERT_FALSE(DrawSectionAsViewOnly(&canvas, 2.0, 0.3, 0.7));
    EXPECT_DOUBLE_EQ(BackfillLayerLines[1].x2, 2 + 30 * 1.0);
    const ViewWindowRecord window = ViewWindow;
    const int segments = HotSpotSegmentCount;
    const auto screenQuads = LayerScreenQuads;
    const auto loadQuads = LoadScreenQuads;
    const std::string material = HotSpotList[1].material;

    ASSERT_FALSE(BuildAnalysisGeometry());
    // Reference view: xshift = B = 2.
    EXPECT_DOUBLE_EQ(BackfillLayerLines[1].x2, 2 + 30 * 2.0);
    EXPECT_DOUBLE_EQ(ViewWindow.xMin, window.xMin);
    EXPECT_DOUBLE_EQ(ViewWindow.xMax, window.xMax);
    EXPECT_DOUBLE_EQ(ViewWindow.yTop, window.yTop);
    EXPECT_DOUBLE_EQ(ViewWindow.yBottom, window.yBottom);
    EXPECT_EQ(ViewWindow.pixelWidth, window.pixelWidth);
    EXPECT_EQ(HotSpotSegmentCount, segments);
    EXPECT_EQ(LayerScreenQuads, screenQuads);
    EXPECT_EQ(LoadScreenQuads, loadQuads);
    EXPECT_EQ(HotSpotList[1].material, material);
    EXPECT_DOUBLE_EQ(WallData.baseWidth, 2);
}

TEST_F(SectionTest, ScreenDrawingLeavesTheReferenceGeometry) {
    // The section view's drawing at zoom 2 ends with the reference geometry (30 xshift = 60
    // from the back), while its window is the zoom-2 one (x min = -B/2 - pan = -1.7).
    PlainWall(2, 2);
    BackfillData.slope1 = 0;
    BackfillData.BackfillLayerCount = 1;
    BackfillData.SoilLayer[1] = {1, 0, 18, 0, 30};
    RecordingCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas, 2.0, 0.0, 0.7));
    EXPECT_DOUBLE_EQ(BackfillLayerLines[1].x2, 62);
    EXPECT_NEAR(ViewWindow.xMin, -1.7, 1e-12);
    // The screen's pixel records are the zoom-2 drawing's: the toe at x = (0 + 1 + 0.7) s 2.
    const double s = 600.0 / 8;  // width rule, B = 2
    EXPECT_EQ(LayerScreenQuads[0].x, static_cast<int>(RoundHalfEven(1.7 * s * 2)));
}

TEST_F(SectionTest, AnalysisGeometryUsesTheReferencePixelSize) {
    // A large maximised view does not change the reference geometry: the foundation surface
    // starts 40 xshift = 80 left of D whatever the screen's pixel size.
    PlainWall(2, 1);
    FoundationData.height = 0;
    FoundationData.length = 1;
    ViewWindow.pixelWidth = 1800;
    ViewWindow.pixelHeight = 900;
    ASSERT_FALSE(BuildAnalysisGeometry());
    EXPECT_DOUBLE_EQ(FoundationSurface.x1, -81);
    EXPECT_EQ(ViewWindow.pixelWidth, 1800);
}

}  // namespace
}  // namespace quarn::testing

// More of the world geometry the analyses read, each value worked out by hand in the comments:
// the back face in the gap above a block on a battered wall, the phreatic surface with two
// stretches, sloping ground in front with its foundation layers, water below the base, soil
// layer lines in their less common cases, the window at other zooms and pans, and the feet of
// the load arrows. Unless said otherwise the geometry checked is the reference view's (zoom 1,
// 600 x 400 pixels), where xshift = the base width raised to the total wall height.
#include <cmath>

#include "section_fixture.h"

namespace quarn::testing {
namespace {

constexpr double kPi = 3.14159265358979323846;
double TanD(double d) { return std::tan(d * kPi / 180.0); }
double SinD(double d) { return std::sin(d * kPi / 180.0); }
double CosD(double d) { return std::cos(d * kPi / 180.0); }

TEST_F(SectionTest, BackFaceInTheGapAboveABlockOnABatteredWall) {
    // Batter 6 deg (a = -6), base 2 x 1, layer 1 1.5 wide, 1 high, no offset: its back is set
    // 0.5 in from the base's back. Rotated: the base's back top corner R(2, 1) has
    // y = -2 sin6 + cos6 = 0.78547 and layer 1's back bottom corner R(1.5, 1) has
    // y = -1.5 sin6 + cos6 = 0.83773. At y = 0.8, between the two, the back of the wall is the
    // base's top edge: the unrotated point (u, 1) with -u sin6 + cos6 = 0.8, so
    // u = (cos6 - 0.8) / sin6 = 1.86093 and x = u cos6 + sin6 = 1.95528.
    // The front face at 0.8 is the base's face through the toe: x = 0.8 tan6 = 0.08408.
    PlainWall(2, 1, 6);
    AddLayer(1.5, 1, 0);
    WaterData.initialHeight = 0.8;
    FoundationData.waterHeight = 0.8;
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    const double u = (CosD(6) - 0.8) / SinD(6);
    const double back = u * CosD(6) + SinD(6);
    EXPECT_NEAR(WallBackXAtHeight(0.8), back, 1e-12);
    EXPECT_NEAR(PhreaticLines[0].x1, back, 1e-12);
    EXPECT_DOUBLE_EQ(PhreaticLines[0].y1, 0.8);
    // No stretches: level over 30 xshift = 60 (B = 2 equals the total height 2, not raised).
    EXPECT_NEAR(PhreaticLines[0].x2, back + 60, 1e-12);
    EXPECT_NEAR(WaterTablePoint.x, back, 1e-12);
    EXPECT_DOUBLE_EQ(WaterTablePoint.y, 0.8);
    EXPECT_NEAR(WaterSurface.x2, 0.8 * TanD(6), 1e-12);
    EXPECT_DOUBLE_EQ(WaterSurface.x1, -80);
    EXPECT_DOUBLE_EQ(WaterSurface.y1, 0.8);
    // Higher than layer 1's back top corner R(1.5, 2) (y = 1.83226): no back point.
    EXPECT_EQ(WallBackXAtHeight(1.9), EmptyValue);
}

TEST_F(SectionTest, PhreaticSurfaceWithTwoStretches) {
    // From the back (2, 0.5): 2 long at 10 deg to (4, 0.5 + 2 tan10 = 0.85265), then 3 long at
    // -5 deg to (7, 0.85265 - 3 tan5 = 0.59018), then level over 30 xshift = 60 to x = 67.
    PlainWall(2, 1);
    WaterData.initialHeight = 0.5;
    WaterData.slope1 = 10;
    WaterData.length1 = 2;
    WaterData.slope2 = -5;
    WaterData.length2 = 3;
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    const double y1 = 0.5 + 2 * TanD(10);
    const double y2 = y1 - 3 * TanD(5);
    const Segment* l = PhreaticLines.data();
    EXPECT_DOUBLE_EQ(l[0].x2, 4);
    EXPECT_NEAR(l[0].y2, y1, 1e-12);
    EXPECT_EQ(l[0].next, &PhreaticLines[1]);
    EXPECT_DOUBLE_EQ(l[1].x1, 4);
    EXPECT_DOUBLE_EQ(l[1].x2, 7);
    EXPECT_NEAR(l[1].y2, y2, 1e-12);
    EXPECT_EQ(l[1].next, &PhreaticLines[2]);
    EXPECT_DOUBLE_EQ(l[2].x1, 7);
    EXPECT_DOUBLE_EQ(l[2].x2, 67);
    EXPECT_NEAR(l[2].y1, y2, 1e-12);
    EXPECT_NEAR(l[2].y2, y2, 1e-12);
    EXPECT_EQ(l[2].next, nullptr);
}

TEST_F(SectionTest, SlopingGroundInFrontAndTheLayersUnderIt) {
    // Base 2 x 1 upright, xshift = 2. Ground in front at h = 0.5 over D = 1, then sloping at
    // 20 deg: the foundation surface runs from (-1 - 80, 0.5 - 80 tan20 = -28.6177) to
    // (-1, 0.5). Layer 1 at depth 1 (y = -1) meets that line at x = -1 - 1.5 / tan20 = -5.1212
    // and runs under the base to 40 xshift = 80. Layer 2 at depth 40 would meet it at
    // x = -1 - 40.5 / tan20 = -112.27, further left than -80, so it starts at -80.
    // Water 0.5 below the base: from (-80, -0.5) to (80, -0.5); no point on the wall's back.
    PlainWall(2, 1);
    FoundationData.height = 0.5;
    FoundationData.length = 1;
    FoundationData.slope = 20;
    FoundationData.FoundationLayerCount = 2;
    FoundationData.FoundationLayer[1].depth = 1;
    FoundationData.FoundationLayer[2].depth = 40;
    FoundationData.waterHeight = -0.5;
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    EXPECT_DOUBLE_EQ(FrontSurface.x1, -1);
    EXPECT_DOUBLE_EQ(FrontSurface.y1, 0.5);
    EXPECT_DOUBLE_EQ(FrontSurface.x2, 0);
    EXPECT_EQ(FrontSurface.next, &FoundationSurface);
    EXPECT_DOUBLE_EQ(FoundationSurface.x1, -81);
    EXPECT_NEAR(FoundationSurface.y1, 0.5 - 80 * TanD(20), 1e-9);
    EXPECT_DOUBLE_EQ(FoundationSurface.x2, -1);
    EXPECT_DOUBLE_EQ(FoundationSurface.y2, 0.5);
    EXPECT_NEAR(FoundationLayerLines[1].x1, -1 - 1.5 / TanD(20), 1e-9);
    EXPECT_DOUBLE_EQ(FoundationLayerLines[1].x2, 80);
    EXPECT_DOUBLE_EQ(FoundationLayerLines[1].y1, -1);
    EXPECT_DOUBLE_EQ(FoundationLayerLines[1].y2, -1);
    EXPECT_DOUBLE_EQ(FoundationLayerLines[2].x1, -80);
    EXPECT_DOUBLE_EQ(FoundationLayerLines[2].y1, -40);
    EXPECT_DOUBLE_EQ(WaterSurface.x1, -80);
    EXPECT_DOUBLE_EQ(WaterSurface.x2, 80);
    EXPECT_DOUBLE_EQ(WaterSurface.y1, -0.5);
    EXPECT_DOUBLE_EQ(WaterSurface.y2, -0.5);
    EXPECT_DOUBLE_EQ(WaterTablePoint.x, 0);
    EXPECT_DOUBLE_EQ(WaterTablePoint.y, 0);
}

TEST_F(SectionTest, GroundInFrontOfABatteredBase) {
    // Batter 6: the face through the toe leans back, at h = 0.5 it lies at x = 0.5 tan6.
    // No D: the front ground starts at x = 0.
    PlainWall(2, 1, 6);
    FoundationData.height = 0.5;
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    EXPECT_NEAR(FrontSurface.x2, 0.5 * TanD(6), 1e-12);
    EXPECT_DOUBLE_EQ(FrontSurface.x1, 0);
    EXPECT_DOUBLE_EQ(FoundationSurface.x1, -80);
    EXPECT_DOUBLE_EQ(FoundationSurface.y1, 0.5);
}

TEST_F(SectionTest, GroundInFrontAboveTheWallIsNotBuilt) {
    // h = 5 above a 1 high wall: no front point, the ground keeps its end at EmptyValue and
    // its start at the origin; nothing further left is built.
    PlainWall(2, 1);
    FoundationData.height = 5;
    FoundationData.length = 1;
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    EXPECT_EQ(FrontSurface.x2, EmptyValue);
    EXPECT_DOUBLE_EQ(FrontSurface.x1, 0);
    EXPECT_DOUBLE_EQ(FoundationSurface.x1, 0);
    EXPECT_DOUBLE_EQ(FoundationSurface.x2, 0);
}

TEST_F(SectionTest, RisingSoilLayerEndsOnTheFirstStretch) {
    // Wall 2 x 2, surface from (2, 2) at 10 deg over 20. Layer from h = 1 at 30 deg meets it
    // where 1 + tan30 (x - 2) = 2 + tan10 (x - 2): x = 2 + 1 / (tan30 - tan10) = 4.49365,
    // inside the stretch (2..22).
    PlainWall(2, 2);
    BackfillData.slope1 = 10;
    BackfillData.length1 = 20;
    BackfillData.slope2 = 0;
    BackfillData.BackfillLayerCount = 1;
    BackfillData.SoilLayer[1] = {1, 30, 18, 0, 30};
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    const double x = 2 + 1 / (TanD(30) - TanD(10));
    const Segment& l = BackfillLayerLines[1];
    EXPECT_NEAR(l.x2, x, 1e-9);
    EXPECT_NEAR(l.y2, 2 + TanD(10) * (x - 2), 1e-9);
    EXPECT_EQ(l.next, &BackfillSurface[0]);
}

TEST_F(SectionTest, SoilLayersBelowTheBaseSteepAndAboveTheWall) {
    // Wall 2 x 2, level surface at y = 2, xshift = 2.
    //  - layer 1 at h = -0.5, below the back bottom corner (2, 0): starts at that corner, level
    //    (slope 95 becomes 0) to (62, 0);
    //  - layer 2 at h = 5, above the wall: no back point, not built (all zero);
    //  - layer 3 at h = 1 rising 10 deg: the rule for earlier layers applies to layer 2
    //    ((10 - 0)(1 - 5) < 0) but a layer that was not built has no line to meet, so it ends
    //    on the level surface at x = 2 + 1 / tan10 = 7.6713, linked to segment 0 (the single
    //    stretch, kept 50 x Htop = 100 long). Layer 1: (10 - 0)(1 + 0.5) > 0, not met.
    PlainWall(2, 2);
    BackfillData.slope1 = 0;
    BackfillData.BackfillLayerCount = 3;
    BackfillData.SoilLayer[1] = {-0.5, 95, 18, 0, 30};
    BackfillData.SoilLayer[2] = {5, 0, 18, 0, 30};
    BackfillData.SoilLayer[3] = {1, 10, 18, 0, 30};
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    EXPECT_EQ(BackfillData.SoilLayer[1].slope, 0.0);
    const Segment* l = BackfillLayerLines.data();
    EXPECT_DOUBLE_EQ(l[1].x1, 2);
    EXPECT_DOUBLE_EQ(l[1].y1, 0);
    EXPECT_DOUBLE_EQ(l[1].x2, 62);
    EXPECT_DOUBLE_EQ(l[1].y2, 0);
    EXPECT_DOUBLE_EQ(l[2].x1, 0);
    EXPECT_DOUBLE_EQ(l[2].x2, 0);
    EXPECT_EQ(l[2].next, nullptr);
    EXPECT_NEAR(l[3].x2, 2 + 1 / TanD(10), 1e-9);
    EXPECT_NEAR(l[3].y2, 2, 1e-9);
    EXPECT_EQ(l[3].next, &BackfillSurface[0]);
    EXPECT_DOUBLE_EQ(BackfillSurface[0].x2, 102);
}

TEST_F(SectionTest, BackfillSurfaceStartsAtTheTopLayersBackCornerOnABatteredWall) {
    // Batter 6, base 2 x 1, layer 1.5 x 1 with offset 0.25: the surface starts at the layer's
    // back top corner R(1.75, 2) = (1.75 cos6 + 2 sin6, -1.75 sin6 + 2 cos6); the single
    // stretch at 15 deg is kept over 50 x Htop = 100.
    PlainWall(2, 1, 6);
    AddLayer(1.5, 1, 0.25);
    BackfillData.slope1 = 15;
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    const double x = 1.75 * CosD(6) + 2 * SinD(6), y = -1.75 * SinD(6) + 2 * CosD(6);
    EXPECT_NEAR(BackfillSurface[0].x1, x, 1e-12);
    EXPECT_NEAR(BackfillSurface[0].y1, y, 1e-12);
    EXPECT_NEAR(BackfillSurface[0].x2, x + 100, 1e-12);
    EXPECT_NEAR(BackfillSurface[0].y2, y + 100 * TanD(15), 1e-9);
    EXPECT_NEAR(BackfillSurface[2].x1, x + 100, 1e-12);
    EXPECT_DOUBLE_EQ(BackfillSurface[2].x2, 1e10);
}

TEST_F(SectionTest, EmptyBatterIsUpright) {
    PlainWall(2, 1, EmptyValue);
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    EXPECT_DOUBLE_EQ(BatterCos, 1);
    EXPECT_DOUBLE_EQ(BatterSin, 0);
    EXPECT_DOUBLE_EQ(LayerQuads[0][2].x, 2);
    EXPECT_DOUBLE_EQ(LayerQuads[0][2].y, 1);
}

struct ZoomCase {
    const char* name;
    double B, H, zoom, ypan, xpan;
    double xMin, xMax, yBottom, yTop;
    int toeX, toeY;
};

void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }

// 600 x 400.
// Height rule, B = 6, H = 1, zoom 2, xpan 0.5, ypan 0.25: s = 400/15, xshift = 3,
// yshift = 1.5; x min = -3.5, y top = 400/s/2 - 1.75 = 5.75, x max = 600/s/2 - 3.5 = 7.75,
// y bottom = -1.75; the toe at x = (0 + 3 + 0.5) s 2 = 186.67 -> 187,
// y = 400 - (1.5 + 0.25) s 2 = 400 - 93.33 -> 307.
// Width rule, B = 5, H = 1, zoom 2, same pans: s = 30, xshift = 2.5, yshift = 0.75;
// x min = -3, y top = 400/60 - 1 = 5.6667, x max = 10 - 3 = 7, y bottom = -1; the toe at
// (3 x 60, 400 - 1 x 60) = (180, 340).
class ZoomWindowTest : public SectionTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomWindowTest, WindowAndToePixel) {
    const ZoomCase& c = GetParam();
    PlainWall(c.B, c.H);
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas, c.zoom, c.ypan, c.xpan));
    EXPECT_NEAR(ViewWindow.xMin, c.xMin, 1e-9);
    EXPECT_NEAR(ViewWindow.xMax, c.xMax, 1e-9);
    EXPECT_NEAR(ViewWindow.yBottom, c.yBottom, 1e-9);
    EXPECT_NEAR(ViewWindow.yTop, c.yTop, 1e-9);
    EXPECT_EQ(LayerScreenQuads[0], (PixelPoint{c.toeX, c.toeY}));
}

INSTANTIATE_TEST_SUITE_P(
    Zoomed, ZoomWindowTest,
    ::testing::Values(ZoomCase{"HeightRule", 6, 1, 2, 0.25, 0.5, -3.5, 7.75, -1.75, 5.75, 187, 307},
                      ZoomCase{"WidthRule", 5, 1, 2, 0.25, 0.5, -3, 7, -1, 400.0 / 60 - 1, 180,
                               340}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SectionTest, ZoomZeroRecentresHorizontallyWithAPan) {
    // A window 4 wide and 10 high (x -1..3, y -2..8) on 600 x 400: sx = 150, sy = 40, so
    // s = 40 and the width becomes 600/40 = 15 about the same centre x = 1: x -6.5..8.5.
    // With xpan 0.5: xshift = 1 - 0.5 = 0.5, re-centred 0.5 - (3 - 15 + 1) / 2 = 6; the toe at
    // x = (0 + 6 + 0.5) 40 = 260, y = 400 - (0 + 2) 40 = 320.
    PlainWall(2, 1);
    ViewWindow.xMin = -1;
    ViewWindow.xMax = 3;
    ViewWindow.yBottom = -2;
    ViewWindow.yTop = 8;
    NullCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas, 0.0, 0.0, 0.5));
    EXPECT_NEAR(ViewWindow.xMin, -6.5, 1e-9);
    EXPECT_NEAR(ViewWindow.xMax, 8.5, 1e-9);
    EXPECT_NEAR(ViewWindow.yBottom, -2, 1e-9);
    EXPECT_NEAR(ViewWindow.yTop, 8, 1e-9);
    EXPECT_EQ(LayerScreenQuads[0], (PixelPoint{260, 320}));
}

// The n-th recorded segment of a material, 1-based.
const HotSpotRecord* NthOf(const std::string& material, int n) {
    for (int i = 1; i <= std::min(HotSpotSegmentCount, HotSpotCapacity); ++i)
        if (HotSpotList[i].material == material && --n == 0) return &HotSpotList[i];
    return nullptr;
}

TEST_F(SectionTest, FeetOfTheLoadArrows) {
    // B = 4, H = 1: width rule, s = 600/16 = 37.5, xshift = 4, yshift = 1.5, window x -4..12,
    // y -1.5..9.1667; pixel x = round((x + 4) 37.5), y = 400 - round((y + 1.5) 37.5).
    // Surface from (4, 1): 20 deg over 3 to (7, 2.09191), then 10 deg kept over r Htop = 2 to
    // (9, 2.44456).
    //  - d = 1: on the first stretch, (5, 1 + tan20 = 1.36397) -> (337.5 -> 338, 400 - 107)
    //  - d = 4: on the second stretch, (8, 2.09191 + tan10 = 2.26824) -> (450, 400 - 141)
    //  - d = 6.5 <= 9 is drawn; x = 10.5 lies past the second stretch's end x = 9, so the foot
    //    is at that end's height: (10.5, 2.44456) -> (543.75 -> 544, 400 - 148)
    //  - on the wall, offset 0.5 from the back top corner (4, 1): (3.5, 1) -> (281, 400 - 94)
    // The shaft runs down from H above the foot, so its second end is the foot.
    // A horizontal force of -3 points away from the backfill: the head is at the shaft's left
    // end (0 - H, 1) = (-1, 1) -> (112.5 -> 112, 306), the barb to (-0.5, 1 + 1/6) ->
    // (131.25 -> 131, 400 - 100).
    PlainWall(4, 1);
    MaxBackfillLengthRatio = 2;
    BackfillData.slope1 = 20;
    BackfillData.length1 = 3;
    BackfillData.slope2 = 10;
    LoadsData.LineLoadCount = 3;
    LoadsData.LineLoad[1] = {10, 1};
    LoadsData.LineLoad[2] = {10, 4};
    LoadsData.LineLoad[3] = {10, 6.5};
    LoadsData.wallLineLoad = 5;
    LoadsData.wallLineOffset = 0.5;
    LoadsData.horizontalForce = -3;
    RecordingCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    ASSERT_EQ(CountMaterial("teste"), 4);
    const int feet[4][2] = {{338, 293}, {450, 259}, {544, 252}, {281, 306}};
    for (int n = 0; n < 4; ++n) {
        const HotSpotRecord* r = NthOf("teste", n + 1);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->segX2, feet[n][0]) << n;
        EXPECT_EQ(r->segY2, feet[n][1]) << n;
        EXPECT_EQ(r->segX1, feet[n][0]) << n;  // vertical shaft
    }
    const HotSpotRecord* barb = NthOf("teste4", 1);
    ASSERT_NE(barb, nullptr);
    EXPECT_EQ(barb->segX1, 112);
    EXPECT_EQ(barb->segY1, 306);
    EXPECT_EQ(barb->segX2, 131);
    EXPECT_EQ(barb->segY2, 300);
}

}  // namespace
}  // namespace quarn::testing

// The pixel records of a screen drawing: the three streams of HotSpotList, the plain-label
// record rule, which loads are drawn, and what the recording canvas receives.
#include "section_fixture.h"
#include "ui/section/stone_brush.h"

namespace quarn::testing {
namespace {

TEST_F(SectionTest, WallEdgesComeFirstWithRunningOrdinals) {
    PlainWall(2, 1);
    AddLayer(1.5, 1, 0);
    RecordingCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    // Base block: 4 edges, layer 1: 4 edges, in drawing order.
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(HotSpotList[i].material, "gabion");
        EXPECT_EQ(HotSpotList[i].materialOrdinal, i);
    }
    // Edge 1 of the base runs from the toe (0, 0) to (2, 0): width rule for B raised to the
    // total height 2: s = 600/8 = 75, xshift = 2, yshift = 1.5, so x = (0 + 2) 75 = 150,
    // y = 400 - 1.5 * 75 = 287.5 -> 288 (half to even), and (4 * 75, 288) = (300, 288).
    EXPECT_EQ(HotSpotList[1].segX1, 150);
    EXPECT_EQ(HotSpotList[1].segY1, 288);
    EXPECT_EQ(HotSpotList[1].segX2, 300);
    EXPECT_EQ(HotSpotList[1].segY2, 288);
    EXPECT_EQ(LayerScreenQuads[0], (PixelPoint{150, 288}));
    EXPECT_EQ(LayerScreenQuads[1], (PixelPoint{300, 288}));
    // Each block is filled as a polygon after its four edges.
    int polygons = 0;
    for (const DrawPrimitive& p : canvas.primitives())
        if (p.kind == DrawPrimitive::Kind::Polygon) ++polygons;
    EXPECT_EQ(polygons, 2);
    EXPECT_EQ(canvas.primitives()[4].kind, DrawPrimitive::Kind::Polygon);
}

TEST_F(SectionTest, PlainLabelsBeforeTheFirstCircledLabelShareRecordZero) {
    // One load block on the first stretch draws "q" and its subscript "1" before any region
    // label; then the backfill region label "B  " takes record 1 and its subscript "s" shares
    // it.
    PlainWall(2, 1);
    BackfillData.slope1 = 10;
    BackfillData.length1 = 3;
    BackfillData.slope2 = 0;
    LoadsData.backfillLoad1 = 10;
    RecordingCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    EXPECT_EQ(HotSpotList[0].plainText, "1");
    EXPECT_EQ(HotSpotList[0].circledText, "");
    ASSERT_EQ(HotSpotCircleCount, 1);
    EXPECT_EQ(HotSpotList[1].circledText, "B  ");
    EXPECT_EQ(HotSpotList[1].plainText, "s");
    EXPECT_EQ(HotSpotLabelCount, 3);
    // The circle's radius is 1.25/2 of the larger text extent, rounded.
    const TextExtent e = canvas.textExtent("B  ");  // size 10 as drawn
    EXPECT_EQ(HotSpotList[1].circledRadius,
              static_cast<int>(RoundHalfEven(std::max(e.width, e.height) * 1.25 / 2)));
}

TEST_F(SectionTest, LineLoadsBeyondTheSecondStretchEndAreNotDrawn) {
    // First stretch 3 long from x = 2; beta2 = 90 ends the surface there: segment 1 ends at
    // x = 5. The distance itself is compared with that x: 3.5 is drawn, 5.5 is not.
    PlainWall(2, 1);
    BackfillData.slope1 = 20;
    BackfillData.length1 = 3;
    BackfillData.slope2 = 90;
    LoadsData.LineLoadCount = 2;
    LoadsData.LineLoad[1] = {10, 3.5};
    LoadsData.LineLoad[2] = {10, 5.5};
    RecordingCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    EXPECT_EQ(CountMaterial("teste"), 1);
    EXPECT_EQ(CountMaterial("teste1"), 1);
    EXPECT_EQ(CountMaterial("teste2"), 1);
}

TEST_F(SectionTest, WallLoadsAndLoadBlocks) {
    // Loads 10 on the wall, 20 on stretch 1: qmin = 10, so the wall block is 0.5 H high and
    // the stretch block 1.0 H; a line load on the wall and a horizontal force.
    PlainWall(2, 1);
    BackfillData.slope1 = 0;
    LoadsData.wallLoad = 10;
    LoadsData.backfillLoad1 = 20;
    LoadsData.wallLineLoad = 5;
    LoadsData.wallLineOffset = 0.5;
    LoadsData.horizontalForce = 3;
    RecordingCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    EXPECT_EQ(CountMaterial("teste"), 1);
    EXPECT_EQ(CountMaterial("teste3"), 1);
    EXPECT_EQ(CountMaterial("teste4"), 1);
    // Wall block: bottom edge at H + 0.2 H = 1.2, top 0.5 above: pixel heights differ by
    // 0.5 * s = 37.5 (s = 75) -> 37 or 38 after rounding.
    const int h0 = LoadScreenQuads[0].y - LoadScreenQuads[3].y;
    const int h1 = LoadScreenQuads[4].y - LoadScreenQuads[7].y;
    EXPECT_NEAR(h0, 37.5, 1.0);
    EXPECT_NEAR(h1, 75, 1.0);
    for (int k = 8; k < 12; ++k) EXPECT_EQ(LoadScreenQuads[k], (PixelPoint{}));
}

TEST_F(SectionTest, PatternBrushStaysForLoadsAndLabels) {
    PlainWall(2, 1);
    BackfillData.slope1 = 0;
    LoadsData.wallLoad = 10;
    RecordingCanvas canvas;
    Brush b;
    b.pattern = StoneBrushBitmap();
    canvas.setBrush(b);
    ASSERT_FALSE(ScreenDraw(&canvas));
    for (const DrawPrimitive& p : canvas.primitives()) {
        if (p.kind == DrawPrimitive::Kind::Polygon || p.kind == DrawPrimitive::Kind::Text) {
            EXPECT_EQ(p.brush.pattern, StoneBrushBitmap());
        }
    }
    // A region label's circle is filled plain white, so its letter can be read; the label's
    // text is drawn with a clear brush (no text background) and the pattern is back after it.
    bool sawEllipse = false;
    const std::vector<DrawPrimitive>& drawn = canvas.primitives();
    for (std::size_t i = 0; i < drawn.size(); ++i)
        if (drawn[i].kind == DrawPrimitive::Kind::Ellipse) {
            sawEllipse = true;
            EXPECT_EQ(drawn[i].brush.style, BrushStyle::Solid);
            EXPECT_EQ(drawn[i].brush.color, kWhite);
            EXPECT_FALSE(drawn[i].brush.pattern.has_value());
            ASSERT_LT(i + 1, drawn.size());
            EXPECT_EQ(drawn[i + 1].kind, DrawPrimitive::Kind::Text);
            EXPECT_EQ(drawn[i + 1].brush.style, BrushStyle::Clear);
        }
    EXPECT_TRUE(sawEllipse);
}

TEST(StoneBrushTest, RowsFromTheBitMasks) {
    const BrushPattern p = StoneBrushBitmap();
    const std::array<std::uint8_t, 8> rows{0x08, 0x36, 0xC1, 0x80, 0x80, 0xC1, 0x36, 0x08};
    EXPECT_EQ(p.rows, rows);
    EXPECT_EQ(p.ink, kBlack);
    EXPECT_EQ(p.paper, kWhite);
}

TEST_F(SectionTest, ClearHotSpotsEmptiesRecordsAndMaterialCounters) {
    HotSpotSegmentCount = 0;
    RecordSegment({1, 2}, {3, 4}, "aterro");
    RecordCircledLabel({5, 6}, "B  ", {10, 12}, 8);
    ClearHotSpots();
    EXPECT_EQ(HotSpotList[1].material, "");
    EXPECT_EQ(HotSpotList[1].segX2, 0);
    EXPECT_EQ(HotSpotList[1].circledText, "");
    EXPECT_EQ(HotSpotBackfillOrdinal, 0);
    // The stream counters are the caller's to reset.
    EXPECT_EQ(HotSpotSegmentCount, 1);
}

TEST_F(SectionTest, StreamsKeepFiveHundredRecords) {
    HotSpotSegmentCount = 0;
    ClearHotSpots();
    for (int i = 1; i <= 600; ++i) RecordSegment({i, i}, {i, i}, "gabion");
    EXPECT_EQ(HotSpotSegmentCount, 600);
    EXPECT_EQ(HotSpotList[500].segX1, 500);
    EXPECT_EQ(HotSpotList[500].materialOrdinal, 500);
    EXPECT_EQ(HotSpotList[0].segX1, 0);  // record 0 is never a segment
}

}  // namespace
}  // namespace quarn::testing

namespace quarn::testing {
namespace {

TEST_F(SectionTest, RecordedDrawingReplaysIdentically) {
    // What a metafile export or a printer gets: the same primitives with the same pens,
    // brushes and fonts.
    PlainWall(2, 1);
    BackfillData.slope1 = 10;
    WaterData.initialHeight = 0.5;
    LoadsData.backfillLoad1 = 10;
    RecordingCanvas first;
    ASSERT_FALSE(ScreenDraw(&first));
    RecordingCanvas second;
    first.replay(second);
    ASSERT_EQ(second.primitives().size(), first.primitives().size());
    bool dashed = false;
    for (std::size_t i = 0; i < first.primitives().size(); ++i) {
        const DrawPrimitive& a = first.primitives()[i];
        const DrawPrimitive& b = second.primitives()[i];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.points, b.points);
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.pen, b.pen);
        EXPECT_EQ(a.brush, b.brush);
        EXPECT_EQ(a.font, b.font);
        dashed = dashed || a.pen.style == PenStyle::Dash;
    }
    EXPECT_TRUE(dashed);  // the phreatic surface
}

}  // namespace
}  // namespace quarn::testing

namespace quarn::testing {
namespace {

// The circled label whose subscript (its plain label, sharing the record) is `sub`.
const HotSpotRecord* CircledWithSubscript(const std::string& text, const std::string& sub) {
    for (int i = 1; i <= std::min(HotSpotCircleCount, HotSpotCapacity); ++i)
        if (HotSpotList[i].circledText == text && HotSpotList[i].plainText == sub)
            return &HotSpotList[i];
    return nullptr;
}

TEST_F(SectionTest, FoundationLayerLabelHalfwayToTheNextBoundaryDown) {
    // B = 2, H = 1: width rule, s = 75, window x -2..6, y -1.5..3.8333. Layer 1 at y = -1 runs
    // past x max, so its label's x is (-2 + 6) / 2 = 2.
    //  - next boundary at y = -1.2: label y = -1.1 -> pixel (4 x 75, 400 - 0.4 x 75) =
    //    (300, 370).
    //  - next boundary at y = -20, out of sight: label y = -10.5, below the window, so no label
    //    (halfway to the window's bottom instead would wrongly put it at -1.25).
    PlainWall(2, 1);
    FoundationData.FoundationLayerCount = 2;
    FoundationData.FoundationLayer[1].depth = 1;
    FoundationData.FoundationLayer[2].depth = 1.2;
    RecordingCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    const HotSpotRecord* r = CircledWithSubscript("F  ", "1");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->circledX, 300);
    EXPECT_EQ(r->circledY, 370);

    FoundationData.FoundationLayer[2].depth = 20;
    RecordingCanvas again;
    ASSERT_FALSE(ScreenDraw(&again));
    EXPECT_EQ(CircledWithSubscript("F  ", "1"), nullptr);
    EXPECT_EQ(CircledWithSubscript("F  ", "2"), nullptr);
}

}  // namespace
}  // namespace quarn::testing

namespace quarn::testing {
namespace {

const HotSpotRecord* RegionLabel(const std::string& text, const std::string& sub) {
    for (int i = 1; i <= std::min(HotSpotCircleCount, HotSpotCapacity); ++i)
        if (HotSpotList[i].circledText == text && HotSpotList[i].plainText == sub)
            return &HotSpotList[i];
    return nullptr;
}

TEST_F(SectionTest, RegionLabelsAtTheCentroidsOfTheVisibleRegions) {
    // B = 2, H = 1: width rule, s = 75, window x -2..6, y -1.5..3.8333; pixel
    // x = (x + 2) 75, y = 400 - round((y + 1.5) 75).
    // Level surface at y = 1 from (2, 1); soil layer 1 level at 0.5 from (2, 0.5).
    //  - backfill region: between the surface and layer 1, cut at x max = 6: the rectangle
    //    (2..6) x (0.5..1), centroid (4, 0.75) -> (450, 400 - 168.75 -> 169) = (450, 231);
    //  - layer 1: down to the default lower boundary from the back bottom corner (2, 0) to the
    //    far end of segment 2 (1e10, 1), which at x = 6 is still at y = 4e-10: the rectangle
    //    (2..6) x (0..0.5), centroid (4, 0.25) -> (450, 400 - 131.25 -> 131) = (450, 269);
    //  - the foundation in front: ground at 0.5 from x = -1 (D = 1) to the face at 0, and the
    //    foundation surface further left crosses x min = -2; no foundation layers, so
    //    x = (-2 + 0) / 2 = -1, y = (0.5 - 1.5) / 2 = -0.5 -> (75, 400 - 75) = (75, 325).
    PlainWall(2, 1);
    BackfillData.slope1 = 0;
    BackfillData.BackfillLayerCount = 1;
    BackfillData.SoilLayer[1] = {0.5, 0, 18, 0, 30};
    FoundationData.height = 0.5;
    FoundationData.length = 1;
    RecordingCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    const HotSpotRecord* b0 = RegionLabel("B  ", "s");
    const HotSpotRecord* b1 = RegionLabel("B  ", "1");
    const HotSpotRecord* f0 = RegionLabel("F  ", "s");
    ASSERT_NE(b0, nullptr);
    ASSERT_NE(b1, nullptr);
    ASSERT_NE(f0, nullptr);
    EXPECT_EQ(b0->circledX, 450);
    EXPECT_EQ(b0->circledY, 231);
    EXPECT_EQ(b1->circledX, 450);
    EXPECT_EQ(b1->circledY, 269);
    EXPECT_EQ(f0->circledX, 75);
    EXPECT_EQ(f0->circledY, 325);
}

}  // namespace
}  // namespace quarn::testing

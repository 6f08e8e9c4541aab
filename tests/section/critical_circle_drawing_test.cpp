// The critical circle on the section drawing: after a search the screen drawing draws its arc
// (dashed, in the white pen the drawing sets, not inverting) and the arc's pixel ends are kept
// for the render view.
#include "model/critical_circle.h"
#include "model/slip_circle.h"
#include "platform/recording_canvas.h"
#include "section_fixture.h"
#include "ui/section/slip_circle_hook.h"

namespace quarn::testing {
namespace {

std::vector<DrawPrimitive> Arcs(const RecordingCanvas& canvas) {
    std::vector<DrawPrimitive> arcs;
    for (const DrawPrimitive& p : canvas.primitives())
        if (p.kind == DrawPrimitive::Kind::Arc) arcs.push_back(p);
    return arcs;
}

TEST_F(SectionTest, CriticalCircleOfASearchIsDrawnWithItsPixelEndsKept) {
    PlainWall(3, 1, 6);
    AddLayer(2.5, 1, 0.5);
    AddLayer(2.0, 1, 1.0);
    WallData.rockfillUnitWeight = 24;
    WallData.porosity = 0.3;
    BackfillData = BackfillRecord{};
    BackfillData.slope1 = 15;
    BackfillData.length1 = 4;
    BackfillData.slope2 = 0;
    BackfillData.unitWeight = 18;
    BackfillData.cohesion = 5;
    BackfillData.friction = 30;
    FoundationData.height = 0.5;
    FoundationData.length = 20;
    FoundationData.unitWeight = 18;
    FoundationData.cohesion = 5;
    FoundationData.friction = 30;
    SetSlipCircleDrawer(nullptr);

    RecordingCanvas before;
    ASSERT_FALSE(ScreenDraw(&before));
    EXPECT_TRUE(Arcs(before).empty());

    NullCanvas headless;
    AnalysisAborted = false;
    OverallSafetyFactor = OverallStability(headless, CriticalCircle, false);
    ASSERT_LT(OverallSafetyFactor, NoValidCircleFactor);

    RecordingCanvas canvas;
    ASSERT_FALSE(ScreenDraw(&canvas));
    const std::vector<DrawPrimitive> arcs = Arcs(canvas);
    ASSERT_EQ(arcs.size(), 1u);
    const DrawPrimitive& arc = arcs[0];
    EXPECT_EQ(arc.pen.color, kWhite);
    EXPECT_EQ(arc.pen.style, PenStyle::Dash);
    EXPECT_EQ(arc.pen.mode, PenMode::Normal);
    ASSERT_EQ(arc.points.size(), 4u);
    EXPECT_EQ(SlipArcPixelEnds[0], arc.points[2].x);
    EXPECT_EQ(SlipArcPixelEnds[1], arc.points[2].y);
    EXPECT_EQ(SlipArcPixelEnds[2], arc.points[3].x);
    EXPECT_EQ(SlipArcPixelEnds[3], arc.points[3].y);
    // The bounding square is centred on the circle's centre, its side twice the radius in
    // pixels.
    const double perUnit = ViewWindow.pixelWidth / (ViewWindow.xMax - ViewWindow.xMin);
    EXPECT_NEAR(arc.points[1].x - arc.points[0].x, 2 * CriticalCircle.radius * perUnit, 2.0);
    EXPECT_NEAR(0.5 * (arc.points[0].x + arc.points[1].x),
                (CriticalCircle.x - ViewWindow.xMin) * perUnit, 1.0);
}

}  // namespace
}  // namespace quarn::testing

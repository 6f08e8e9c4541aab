// Drags on the section editor of a template: QTest presses, moves and releases on the grips
// and on Image1. The pixel size of one step is worked out here from the view window of the
// drawing (a step of s world units along a wall battered by b is s * cos b * pixels per unit),
// and the expected values follow the rules: pixel distance to steps, truncated toward zero.
#include <QTest>
#include <QWindow>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "model/analysis_drivers.h"
#include "model/results.h"
#include "model/units.h"
#include "section_editor_fixture.h"

namespace quarn {
namespace {

using testing::SectionEditorTest;

constexpr const char* kStepped = "QX_01_Stepped_inside_with_sloped_uphill.qxs";

double PixelsPerUnitY() { return ViewWindow.pixelHeight / (ViewWindow.yTop - ViewWindow.yBottom); }
double PixelsPerUnitX() { return ViewWindow.pixelWidth / (ViewWindow.xMax - ViewWindow.xMin); }

class SectionDragTest : public SectionEditorTest {
protected:
    /// Presses a grip at its centre; returns the screen point pressed.
    QPoint PressGrip(QWidget* grip) {
        EXPECT_TRUE(grip->isVisible()) << grip->objectName().toStdString();
        const QPoint centre(4, 4);
        QTest::mousePress(grip, Qt::LeftButton, Qt::NoModifier, centre);
        return grip->mapToGlobal(centre);
    }
    /// Moves the held mouse to a screen point; the grip (wherever it now is) gets the event.
    void MoveTo(QWidget* grip, QPoint global) { QTest::mouseMove(grip, grip->mapFromGlobal(global)); }
    void Release(QWidget* grip, QPoint global) {
        QTest::mouseRelease(grip, Qt::LeftButton, Qt::NoModifier, grip->mapFromGlobal(global));
    }
    /// Press, moves to each offset from the pressed point, release.
    void Drag(QWidget* grip, const std::vector<QPoint>& offsets) {
        const QPoint start = PressGrip(grip);
        for (const QPoint& d : offsets) MoveTo(grip, start + d);
        Release(grip, start + (offsets.empty() ? QPoint() : offsets.back()));
    }
    void Select(int quad) {
        Press(QuadCentre(quad));
        ASSERT_EQ(SelectedLayer, quad);
    }
    void Unchanged() {
        ProjectUnchanged = true;
        ResultsValid = true;
    }
};

// ---- The top grip ------------------------------------------------------------------------------

struct HeightDragCase {
    const char* name;
    double height;
    bool imperial;
    std::vector<double> steps;  // positions reached, in steps down from the press (up < 0)
    double expected;
};
void PrintTo(const HeightDragCase& c, std::ostream* os) { *os << c.name; }

class TopGripDragTest : public SectionDragTest, public ::testing::WithParamInterface<HeightDragCase> {};

TEST_P(TopGripDragTest, HeightStepsUpToTheLimit) {
    const HeightDragCase& c = GetParam();
    ASSERT_TRUE(testing_support::LoadTemplateProject(kStepped, c.imperial ? UnitImperial : UnitTechnical));
    imperialChecked_ = c.imperial;
    const int top = WallData.GabionLayerCount;
    WallData.GabionLayers[static_cast<size_t>(top)].height = c.height;
    ShowSection();
    Select(top);
    // One step: 0.5 * f along the wall, cos(batter) of it vertically.
    const double f = c.imperial ? 3.0 : 1.0;
    const double step = 0.5 * f * BatterCos * PixelsPerUnitY();
    std::vector<QPoint> offsets;
    for (double s : c.steps) offsets.emplace_back(0, static_cast<int>(std::lround(s * step)));
    Drag(editor_->topgrip(), offsets);
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[static_cast<size_t>(top)].height, c.expected);
    EXPECT_FALSE(SectionMouseDown);
    EXPECT_FALSE(state_.Dragging);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TopGripDragTest,
    ::testing::Values(
        HeightDragCase{"OneMetreUpStays", 1.0, false, {-1.1}, 1.0},
        HeightDragCase{"OneMetreOneStepDown", 1.0, false, {1.1}, 0.5},
        HeightDragCase{"OneMetreFurtherDownStaysHalf", 1.0, false, {1.1, 2.2, 3.3}, 0.5},
        HeightDragCase{"TwoMetresUnderOneStepMoves", 2.0, false, {1.1, 2.2, 3.3}, 2.0},
        HeightDragCase{"TwoMetresOneMoveOfTwoSteps", 2.0, false, {2.1}, 1.0},
        HeightDragCase{"TwoMetresOneMoveOfThreeSteps", 2.0, false, {3.1}, 0.5},
        HeightDragCase{"ImperialThreeFeetOneStepDown", 3.0, true, {1.1}, 1.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SectionDragTest, TheGripsFollowTheNewHeight) {
    ASSERT_TRUE(testing_support::LoadTemplateProject(kStepped));
    const int top = WallData.GabionLayerCount;
    ShowSection();
    Select(top);
    const int before = editor_->topgrip()->y();
    const double step = 0.5 * BatterCos * PixelsPerUnitY();
    const QPoint start = PressGrip(editor_->topgrip());
    MoveTo(editor_->topgrip(), start + QPoint(0, static_cast<int>(std::lround(1.1 * step))));
    // During the drag the window is kept, so the top edge came down by half a metre of pixels.
    EXPECT_TRUE(editor_->topgrip()->isVisible());
    EXPECT_NEAR(editor_->topgrip()->y() - before, step, 2.0);
    EXPECT_EQ(editor_->topgrip()->pos(), GripAtMidpoint(Corner(top, 3), Corner(top, 4)));
    Release(editor_->topgrip(), start);
}

// Through the window system, as a real mouse: the pressed grip keeps the mouse while every
// step redraws and places it again, and the moves between steps do not reach Image1.
TEST_F(SectionDragTest, TheWindowSystemKeepsTheMouseOnThePressedGrip) {
    ASSERT_TRUE(testing_support::LoadTemplateProject(kStepped));
    const int top = WallData.GabionLayerCount;
    WallData.GabionLayers[static_cast<size_t>(top)].height = 1.0;
    ShowSection();
    QWindow* window = view_->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const auto inWindow = [this](QWidget* w, QPoint p) { return view_->window()->mapFromGlobal(w->mapToGlobal(p)); };
    const QPoint centre = inWindow(Image(), QuadCentre(top));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_EQ(SelectedLayer, top);
    const double step = 0.5 * BatterCos * PixelsPerUnitY();
    const QPoint start = inWindow(editor_->topgrip(), QPoint(4, 4));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    for (int y = 2; y <= static_cast<int>(std::lround(2.2 * step)); y += 2)
        QTest::mouseMove(window, start + QPoint(0, y));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, static_cast<int>(std::lround(2.2 * step))));
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[static_cast<size_t>(top)].height, 0.5);
    // No move reached the picture as a drag of the layer.
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[static_cast<size_t>(top)].offset, 0.0);
    EXPECT_FALSE(state_.Dragging);
}

// ---- The right and left grips ----------------------------------------------------------------

TEST_F(SectionDragTest, SideGripsKeepTheMinimumWidthAndTheBack) {
    ASSERT_TRUE(testing_support::LoadTemplateProject(kStepped));
    WallData.GabionLayers[2] = GabionLayer{2.0, 1.0, 0.5};
    ShowSection();
    const double step = 0.5 * BatterCos * PixelsPerUnitX();
    const auto px = [step](double steps) { return QPoint(static_cast<int>(std::lround(steps * step)), 0); };

    // Left grip one step right: the face moves in, the back stays (width + offset = 2.5).
    Select(2);
    Drag(editor_->leftgrip(), {px(1.1)});
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[2].width, 1.5);
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[2].offset, 1.0);

    // Right grip far left: never below 0.5.
    Select(2);
    Drag(editor_->rightgrip(), {px(-5.2)});
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[2].width, 0.5);

    // At the minimum the left grip still moves the offset by the whole step.
    Select(2);
    Drag(editor_->leftgrip(), {px(1.1)});
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[2].width, 0.5);
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[2].offset, 1.5);
}

TEST_F(SectionDragTest, ImperialSideGripsStopAtOneAndAHalf) {
    ASSERT_TRUE(testing_support::LoadTemplateProject(kStepped, UnitImperial));
    imperialChecked_ = true;
    WallData.GabionLayers[2] = GabionLayer{6.0, 3.0, 0.0};
    ShowSection();
    const double step = 1.5 * BatterCos * PixelsPerUnitX();
    Select(2);
    Drag(editor_->rightgrip(), {QPoint(static_cast<int>(std::lround(-1.1 * step)), 0)});
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[2].width, 4.5);
    Select(2);
    Drag(editor_->rightgrip(), {QPoint(static_cast<int>(std::lround(-4.1 * step)), 0)});
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[2].width, 1.5);
}

// ---- Dragging whole blocks ----------------------------------------------------------------------

TEST_F(SectionDragTest, DraggingTheBaseMovesTheLayersBackAndTheWindowAlongTheBase) {
    ASSERT_TRUE(testing_support::LoadTemplateProject(kStepped));
    ShowSection();
    std::vector<double> offsets;
    for (int n = 1; n <= WallData.GabionLayerCount; ++n) offsets.push_back(WallData.GabionLayers[static_cast<size_t>(n)].offset);
    const QPoint at = QuadCentre(0);
    QTest::mousePress(Image(), Qt::LeftButton, Qt::NoModifier, at);
    const ViewWindowRecord before = ViewWindow;
    const double cosine = BatterCos, sine = BatterSin;
    // 3.5 layer steps of 0.05 along the base: 3 steps, l = 0.15.
    const int dx = static_cast<int>(std::lround(3.5 * 0.05 * cosine * PixelsPerUnitX()));
    QTest::mouseMove(Image(), at + QPoint(dx, 0));
    QTest::mouseRelease(Image(), Qt::LeftButton, Qt::NoModifier, at + QPoint(dx, 0));
    const double l = 0.15;
    for (int n = 1; n <= WallData.GabionLayerCount; ++n)
        EXPECT_NEAR(WallData.GabionLayers[static_cast<size_t>(n)].offset, offsets[static_cast<size_t>(n - 1)] - l, 1e-12);
    EXPECT_NEAR(ViewWindow.xMin, before.xMin - l * cosine, 1e-12);
    EXPECT_NEAR(ViewWindow.xMax, before.xMax - l * cosine, 1e-12);
    EXPECT_NEAR(ViewWindow.yTop, before.yTop - l * sine, 1e-12);
    EXPECT_NEAR(ViewWindow.yBottom, before.yBottom - l * sine, 1e-12);
    EXPECT_FALSE(ProjectUnchanged);
}

struct LayerMoveCase {
    const char* name;
    bool imperial;
    double steps;     // pixel distance in layer steps (0.05, 0.1 imperial)
    double expected;  // offset change
};
void PrintTo(const LayerMoveCase& c, std::ostream* os) { *os << c.name; }

class LayerMoveDragTest : public SectionDragTest, public ::testing::WithParamInterface<LayerMoveCase> {};

TEST_P(LayerMoveDragTest, OffsetInLayerSteps) {
    const LayerMoveCase& c = GetParam();
    ASSERT_TRUE(testing_support::LoadTemplateProject(kStepped, c.imperial ? UnitImperial : UnitTechnical));
    imperialChecked_ = c.imperial;
    ShowSection();
    const double offset = WallData.GabionLayers[2].offset;
    const QPoint at = QuadCentre(2);
    QTest::mousePress(Image(), Qt::LeftButton, Qt::NoModifier, at);
    const double unit = c.imperial ? 0.1 : 0.05;
    const int dx = static_cast<int>(std::lround(c.steps * unit * BatterCos * PixelsPerUnitX()));
    Unchanged();
    QTest::mouseMove(Image(), at + QPoint(dx, 0));
    QTest::mouseRelease(Image(), Qt::LeftButton, Qt::NoModifier, at + QPoint(dx, 0));
    EXPECT_NEAR(WallData.GabionLayers[2].offset, offset + c.expected, 1e-12);
    // An applied step marks the project changed and clears the results; less than one does not.
    EXPECT_EQ(ProjectUnchanged, c.expected == 0.0);
    EXPECT_EQ(ResultsValid, c.expected == 0.0);
}

INSTANTIATE_TEST_SUITE_P(Table, LayerMoveDragTest,
                         ::testing::Values(LayerMoveCase{"TwoStepsRight", false, 2.5, 0.10},
                                           LayerMoveCase{"OneStepLeft", false, -1.5, -0.05},
                                           LayerMoveCase{"LessThanAStep", false, 0.6, 0.0},
                                           LayerMoveCase{"ImperialTwoSteps", true, 2.5, 0.2}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Bottom grips: batter and slopes ---------------------------------------------------------------

TEST_F(SectionDragTest, TheBatterStopsAtZeroAndFortyFive) {
    ASSERT_TRUE(testing_support::LoadTemplateProject(kStepped));
    WallData.GabionLayerCount = 0;  // the base block is the top quad
    ShowSection();
    Select(0);
    const double h = Corner(0, 1).y - Corner(0, 4).y;
    // The upper face corner moved towards the backfill leans the wall back; a little at a
    // time, since one large move leaves the arcsine's range and changes nothing.
    QWidget* grip = editor_->bottomgrip();
    QPoint start = PressGrip(grip);
    for (int i = 1; i <= 80; ++i) MoveTo(grip, start + QPoint(static_cast<int>(h * 0.05) * i, 0));
    Release(grip, start);
    EXPECT_DOUBLE_EQ(WallData.batter, 45.0);
    Select(0);
    grip = editor_->bottomgrip();
    start = PressGrip(grip);
    for (int i = 1; i <= 80; ++i) MoveTo(grip, start - QPoint(static_cast<int>(h * 0.05) * i, 0));
    Release(grip, start);
    EXPECT_DOUBLE_EQ(WallData.batter, 0.0);
}

TEST_F(SectionDragTest, AHugeBottomGripMoveChangesNothing) {
    ASSERT_TRUE(testing_support::LoadTemplateProject(kStepped));
    ShowSection();
    Select(WallData.GabionLayerCount);
    const double batter = WallData.batter;
    Unchanged();
    Drag(editor_->bottomgrip(), {QPoint(20000, 0)});
    EXPECT_DOUBLE_EQ(WallData.batter, batter);
    EXPECT_TRUE(ProjectUnchanged);
}

// Slopes of the backfill surface and of the foundation surface by their bottom grips.
TEST_F(SectionDragTest, SlopesStopAtSixty) {
    ASSERT_TRUE(testing_support::LoadTemplateProject(kStepped));
    ShowSection();
    // The backfill surface: select it through a click on its first stretch.
    const Segment first = BackfillSurface[0];
    Press(Pixel({(first.x1 + first.x2) / 2, (first.y1 + first.y2) / 2}));
    ASSERT_EQ(SectionSelection.SelectedBackfillObject, 0);
    QWidget* grip = editor_->bottomgrip();
    QPoint start = PressGrip(grip);
    for (int i = 1; i <= 40; ++i) MoveTo(grip, start + QPoint(0, -10 * i));
    Release(grip, start);
    EXPECT_DOUBLE_EQ(BackfillData.slope2, 60.0);
    Press(Pixel({(first.x1 + first.x2) / 2, (first.y1 + first.y2) / 2}));
    grip = editor_->bottomgrip();
    start = PressGrip(grip);
    for (int i = 1; i <= 200; ++i) MoveTo(grip, start + QPoint(0, 10 * i));
    Release(grip, start);
    EXPECT_DOUBLE_EQ(BackfillData.slope2, -60.0);

    // The foundation surface's bottom grip lies left of its top grip: down is steeper ground.
    view_->RedrawSection();
    ClearSectionSelection();
    editor_->SelectFoundationObject(0);
    grip = editor_->bottomgrip();
    start = PressGrip(grip);
    for (int i = 1; i <= 200; ++i) MoveTo(grip, start + QPoint(0, 10 * i));
    Release(grip, start);
    EXPECT_DOUBLE_EQ(FoundationData.slope, 60.0);
}

// ---- Soil and water grips ------------------------------------------------------------------------

TEST_F(SectionDragTest, ABackfillBoundaryStopsAtTheTopQuadsBackCorner) {
    ASSERT_TRUE(testing_support::LoadTemplateProject(kStepped));
    BackfillData.BackfillLayerCount = 1;
    BackfillData.SoilLayer[1] = SoilLayer{2.0, 0.0, 1.8, 0.0, 30.0};
    ShowSection();
    const Segment line = BackfillLayerLines[1];
    editor_->SelectBackfillObject(line, 1);
    ASSERT_TRUE(editor_->topgrip()->isVisible());
    const double highest = LayerQuads[static_cast<size_t>(WallData.GabionLayerCount)][2].y;
    QWidget* grip = editor_->topgrip();
    const QPoint start = PressGrip(grip);
    // 0.05 per step: 5.1 steps up in one move, then far up.
    MoveTo(grip, start + QPoint(0, -static_cast<int>(std::lround(5.1 * 0.05 * PixelsPerUnitY()))));
    EXPECT_NEAR(BackfillData.SoilLayer[1].initialHeight, 2.25, 1e-9);
    MoveTo(grip, start + QPoint(0, -2000));
    Release(grip, start);
    EXPECT_DOUBLE_EQ(BackfillData.SoilLayer[1].initialHeight, highest);
}

TEST_F(SectionDragTest, AFoundationBoundaryStopsAtTheSurface) {
    ASSERT_TRUE(testing_support::LoadTemplateProject(kStepped));
    ASSERT_GE(FoundationData.FoundationLayerCount, 1);
    ShowSection();
    editor_->SelectFoundationObject(1);
    Drag(editor_->topgrip(), {QPoint(0, -3000)});
    EXPECT_DOUBLE_EQ(FoundationData.FoundationLayer[1].depth, -FoundationData.height);
}

TEST_F(SectionDragTest, TheFirstBackfillStretchStopsAtOneHundredth) {
    ASSERT_TRUE(testing_support::LoadTemplateProject(kStepped));
    ShowSection();
    editor_->SelectBackfillObject(BackfillSurface[1], 0);
    Drag(editor_->topgrip(), {QPoint(-3000, 0)});
    EXPECT_DOUBLE_EQ(BackfillData.length1, 0.01);
}

TEST_F(SectionDragTest, PhreaticValuesStopAtZeroAndTheWaterLevelGoesBelow) {
    ASSERT_TRUE(testing_support::LoadTemplateProject("QX_04_Phreatic_Surface.qxs"));
    FoundationData.waterHeight = 0.2;
    ShowSection();
    editor_->SelectWaterObject(1);
    Drag(editor_->leftgrip(), {QPoint(0, 3000)});
    EXPECT_DOUBLE_EQ(WaterData.initialHeight, 0.0);
    view_->RedrawSection();
    editor_->SelectWaterObject(1);
    Drag(editor_->topgrip(), {QPoint(-3000, 0)});
    EXPECT_DOUBLE_EQ(WaterData.length1, 0.0);

    // The level: 10.2 steps of 0.05 down in one move: 0.2 - 0.5 = -0.3, and it is drawn there.
    view_->RedrawSection();
    editor_->SelectWaterObject(0);
    Drag(editor_->topgrip(), {QPoint(0, static_cast<int>(std::lround(10.2 * 0.05 * PixelsPerUnitY())))});
    EXPECT_NEAR(FoundationData.waterHeight, -0.3, 1e-9);
    EXPECT_NEAR(WaterSurface.y1, -0.3, 1e-9);
}

// ---- Panning -------------------------------------------------------------------------------------

TEST_F(SectionDragTest, ShiftPansOneFixedStepPerMove) {
    Load(kStepped);
    Zoom = 2.0;
    const auto move = [this](QPoint global, Qt::KeyboardModifiers modifiers) {
        QMouseEvent e(QEvent::MouseMove, QPointF(10, 10), QPointF(global), Qt::NoButton, Qt::NoButton, modifiers);
        QCoreApplication::sendEvent(Image(), &e);
    };
    move(QPoint(100, 100), Qt::ShiftModifier);  // from (0, 0): right and down
    EXPECT_DOUBLE_EQ(XPan, 0.023 / 2.0);
    EXPECT_DOUBLE_EQ(YPan, -0.01111 / 2.0);
    move(QPoint(400, 40), Qt::ShiftModifier);  // far right and up: still one step each
    EXPECT_DOUBLE_EQ(XPan, 2 * 0.023 / 2.0);
    EXPECT_DOUBLE_EQ(YPan, 0.0);
    move(QPoint(399, 40), Qt::ShiftModifier);  // one pixel left
    EXPECT_DOUBLE_EQ(XPan, 0.023 / 2.0);
    move(QPoint(10, 10), Qt::NoModifier);  // without Shift nothing pans
    EXPECT_DOUBLE_EQ(XPan, 0.023 / 2.0);
    EXPECT_EQ(editor_->Label1()->text(), QStringLiteral("399"));
}

}  // namespace
}  // namespace quarn

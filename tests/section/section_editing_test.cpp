// The section editor's plain rules: world to pixel, the grips of a wall quad, the dimension
// texts, the clicks within 5 pixels, and the wall layer insert and delete.
#include "ui/section/section_editing.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "model/layer_edits.h"
#include "model/project.h"
#include "ui/section/hot_spots.h"

namespace quarn {
namespace {

// ---- World to pixel -----------------------------------------------------------------------------

struct ScreenCase {
    const char* name;
    Point world;
    PixelPoint pixel;
};
// GoogleTest finds this overload by argument-dependent lookup, so a failing case prints its name
// instead of the raw bytes of the struct.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class WorldToScreenTest : public ::testing::TestWithParam<ScreenCase> {};

// Window x 0..8 over 64 pixels (8 per unit), y 0..4 over 32 pixels (8 per unit, y down).
TEST_P(WorldToScreenTest, RoundsHalvesToEven) {
    // Both axes share one scale of 8 pixels per unit, a power of two, and the test points are
    // sixteenths. Every product is exact in binary, so a half in the table is a true tie and not a
    // rounding error.
    ViewWindowRecord view;
    view.xMin = 0;
    view.xMax = 8;
    view.yBottom = 0;
    view.yTop = 4;
    view.pixelWidth = 64;
    view.pixelHeight = 32;
    const PixelPoint p = WorldToScreen(GetParam().world, view);
    EXPECT_EQ(p.x, GetParam().pixel.x);
    EXPECT_EQ(p.y, GetParam().pixel.y);
}

// Two ties per axis are needed: 0.5 -> 0 rules out rounding halves up, and 1.5 -> 2 rules out
// truncation. The corner case expects (64, 32), one past the last pixel index (63, 31), so the
// result is not clamped to the view. The lambda supplies the test name suffix, which must be
// unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, WorldToScreenTest,
    ::testing::Values(
        // 0.0625 * 8 = 0.5 -> 0; 0.1875 * 8 = 1.5 -> 2.
        ScreenCase{"XHalfGoesDownToZero", {0.0625, 4.0}, {0, 0}},
        ScreenCase{"XOneAndAHalfGoesUpToTwo", {0.1875, 4.0}, {2, 0}},
        // (3.9375 / 4 - 1) * 32 = -0.5 -> 0; (3.8125 / 4 - 1) * 32 = -1.5 -> -2, negated 2.
        ScreenCase{"YHalfBelowTopGivesZero", {0.0, 3.9375}, {0, 0}},
        ScreenCase{"YOneAndAHalfBelowTopGivesTwo", {0.0, 3.8125}, {0, 2}},
        ScreenCase{"LowerRightCorner", {8.0, 0.0}, {64, 32}}),
    [](const auto& info) { return std::string(info.param.name); });

// The x range starts at -2 and the y range at -1, so a conversion that forgot to add the window's
// origin would fail here, which a window starting at 0 could not show.
TEST(ScreenToWorldTest, InvertsWorldToScreenOnWholePixels) {
    ViewWindowRecord view;
    view.xMin = -2;
    view.xMax = 6;
    view.yBottom = -1;
    view.yTop = 3;
    view.pixelWidth = 64;
    view.pixelHeight = 32;
    // Pixel (16, 8): x = -2 + 8 * 16 / 64 = 0, y = -1 + (1 - 8 / 32) * 4 = 2.
    const Point p = ScreenToWorld(16, 8, view);
    EXPECT_DOUBLE_EQ(p.x, 0.0);
    EXPECT_DOUBLE_EQ(p.y, 2.0);
    // 5 pixels of 8 / 64 units each.
    EXPECT_DOUBLE_EQ(HitTolerance(view), 0.625);
}

// ---- Grips of a wall quad ----------------------------------------------------------------------

struct GripCase {
    const char* name;
    int layers;            // GabionLayerCount
    // 0 is the base block and n is gabion layer n, so the top quad is the one whose number equals
    // the layer count.
    int quad;              // selected quad
    // Order is lower left, lower right, upper right, upper left. Pixel y grows downward, so the
    // lower corners have the larger y.
    PixelPoint c1, c2, c3, c4;
    PixelPoint left, right, top;
    bool bottom;           // the bottom grip, at corner 4
};
void PrintTo(const GripCase& c, std::ostream* os) { *os << c.name; }

class WallGripTest : public ::testing::TestWithParam<GripCase> {};

TEST_P(WallGripTest, MidpointsTruncateTowardZero) {
    const GripCase& c = GetParam();
    // The layer count decides which quad is the top one, and with it whether the bottom grip is
    // expected. These globals outlive a test, so each case sets all those it depends on.
    WallData.GabionLayerCount = c.layers;
    LayerScreenQuads = {};
    const PixelPoint corners[] = {c.c1, c.c2, c.c3, c.c4};
    // Each quad owns four consecutive entries: quad 2 fills 8 to 11.
    for (int k = 0; k < 4; ++k) LayerScreenQuads[static_cast<size_t>(4 * c.quad + k)] = corners[k];
    SectionMouseDown = false;
    const GripLayout g = WallQuadGrips(c.quad);
    EXPECT_EQ(g.left.centre, c.left);
    EXPECT_EQ(g.right.centre, c.right);
    EXPECT_EQ(g.top.centre, c.top);
    EXPECT_TRUE(g.left.shown && g.right.shown && g.top.shown);
    // Only quad == layers expects this grip: quad 2 of 2, or quad 0 of 0. It sits on corner 4
    // itself and not on a midpoint.
    EXPECT_EQ(g.bottom.placed, c.bottom);
    if (c.bottom) {
        EXPECT_EQ(g.bottom.centre, c.c4);
    }
    EXPECT_EQ(g.left.cursor, GripCursor::SizeHorizontal);
    EXPECT_EQ(g.right.cursor, GripCursor::SizeHorizontal);
    // The corner lies 4 pixels left of and above the centre: a top grip at (25, 80) gives (21,
    // 76).
    EXPECT_EQ(GripCorner(c.top), (PixelPoint{c.top.x - 4, c.top.y - 4}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, WallGripTest,
    ::testing::Values(
        // Corners 1 (10,101) 2 (41,101) 3 (41,80) 4 (10,80): right (41, 181/2=90),
        // top (51/2=25, 80), left (10, 90).
        GripCase{"LayerBelowTheTop", 2, 1, {10, 101}, {41, 101}, {41, 80}, {10, 80}, {10, 90}, {41, 90}, {25, 80}, false},
        GripCase{"TopLayerGetsTheBottomGrip", 2, 2, {10, 80}, {31, 80}, {31, 61}, {10, 61}, {10, 70}, {31, 70}, {20, 61}, true},
        GripCase{"BaseBlockWithoutLayersIsTheTopQuad", 0, 0, {0, 50}, {30, 50}, {30, 40}, {0, 40}, {0, 45}, {30, 45}, {15, 40}, true},
        // Left of the picture: (-5 + 0) / 2 = -2.5 truncates to -2, not -3.
        GripCase{"NegativeHalvesTruncateTowardZero", 1, 0, {-5, 21}, {20, 21}, {20, 10}, {0, 10}, {-2, 15}, {20, 15}, {10, 10}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Dimension texts --------------------------------------------------------------------------

class EditingModelTest : public ::testing::Test {
protected:
    // The project is global state, so it is reset before the test's own values go in. The texts
    // are compared character by character, which makes the unit name part of every expected
    // string.
    void SetUp() override {
        ResetProject();
        UnitNames[1] = "m";
        WallData.batter = 6.0;
        WallData.baseWidth = 3.0;
        WallData.baseHeight = 1.0;
    }
    // Replaces the whole layer list. The count is incremented before it is used as an index, so
    // the first layer lands at 1 and entry 0 stays untouched. Entries past the new count keep
    // their old values, so only the count says which are valid. Initializers are in the order
    // width, height, offset.
    void Layers(std::initializer_list<GabionLayer> layers) {
        WallData.GabionLayerCount = 0;
        for (const GabionLayer& l : layers) WallData.GabionLayers[static_cast<size_t>(++WallData.GabionLayerCount)] = l;
    }
};

TEST_F(EditingModelTest, WallTextsNameWidthHeightOffsetAndTheTopQuadsBatter) {
    Layers({{2.5, 1.0, 0.5}, {2.0, 0.5, 0.25}});
    EXPECT_EQ(WallQuadText(0), "B = 3.00m    H = 1.00m");
    EXPECT_EQ(WallQuadText(1), "B = 2.50m    H = 1.00m    L = 0.50m");
    // \xC2\xB0 is the degree sign in UTF-8. A hex escape swallows every hex digit that follows it,
    // so in these strings it must be followed by a space or the closing quote.
    EXPECT_EQ(WallQuadText(2), "B = 2.00m    H = 0.50m    L = 0.25m   D = 6.00\xC2\xB0");
    // With no layers left the base block becomes the top quad, so the batter text moves from quad
    // 2 to quad 0.
    Layers({});
    EXPECT_EQ(WallQuadText(0), "B = 3.00m    H = 1.00m   D = 6.00\xC2\xB0");
}

TEST_F(EditingModelTest, SoilAndWaterTexts) {
    BackfillData.length1 = 4.0;
    BackfillData.slope1 = 10.0;
    BackfillData.slope2 = 0.0;
    BackfillData.BackfillLayerCount = 1;
    BackfillData.SoilLayer[1].initialHeight = 1.5;
    BackfillData.SoilLayer[1].slope = -5.0;
    FoundationData.height = 0.5;
    FoundationData.length = 2.0;
    FoundationData.slope = 15.0;
    FoundationData.FoundationLayerCount = 1;
    FoundationData.FoundationLayer[1].depth = 3.0;
    FoundationData.waterHeight = 0.25;
    // A fresh record leaves the second stretch unset, which is not the same as zero: slope2 = 0.0
    // of the backfill prints 0.00, while the unset values here print nothing before their units.
    WaterData = WaterRecord{};
    WaterData.initialHeight = 1.0;
    WaterData.length1 = 2.0;
    WaterData.slope1 = 5.0;
    EXPECT_EQ(BackfillObjectText(0), "L = 4.00m   S1 = 10.00\xC2\xB0   S2 = 0.00\xC2\xB0");
    EXPECT_EQ(BackfillObjectText(1), "Layer 1:   H = 1.50m   S = -5.00\xC2\xB0");
    EXPECT_EQ(FoundationObjectText(0), "H = 0.50m    L = 2.00m    S = 15.00\xC2\xB0");
    EXPECT_EQ(FoundationObjectText(1), "Layer 1:   H = 3.00m");
    // Object 0 is the water in front, whose height is kept in FoundationData; object 1 is the
    // phreatic surface from WaterData.
    EXPECT_EQ(WaterObjectText(0), "Water level:   H = 0.25m");
    // The unset second stretch shows empty numbers, as the dialogs do.
    EXPECT_EQ(WaterObjectText(1), "H = 1.00m    L1 = 2.00m    S1 = 5.00\xC2\xB0    L2 = m    S2 = \xC2\xB0");
}

// ---- Insert and delete --------------------------------------------------------------------------

struct InsertCase {
    const char* name;
    int at;            // selected quad
    int count;         // layers before
    bool inserted;
    // This is at + 1 for an accepted insert. Refused cases carry 0, which is not read because the
    // test returns before using it.
    int newIndex;      // where the entry lands
};
void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }

// EditingModelTest already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class InsertLayerTest : public EditingModelTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertLayerTest, EntryGoesAboveTheSelectedQuad) {
    const InsertCase& c = GetParam();
    WallData.GabionLayerCount = c.count;
    // Each width equals the layer's original number, so the widths alone show afterwards where
    // every layer went.
    for (int n = 1; n <= c.count; ++n) WallData.GabionLayers[static_cast<size_t>(n)] = {1.0 * n, 1.0, 0.0};
    const GabionLayer entry{9.0, 0.5, 0.1};
    EXPECT_EQ(InsertGabionLayerAbove(c.at, entry), c.inserted);
    if (!c.inserted) {
        EXPECT_EQ(WallData.GabionLayerCount, c.count);
        // A refused insert must leave both the count and the order as they were.
        for (int n = 1; n <= c.count; ++n) EXPECT_DOUBLE_EQ(WallData.GabionLayers[static_cast<size_t>(n)].width, 1.0 * n);
        return;
    }
    ASSERT_EQ(WallData.GabionLayerCount, c.count + 1);
    // Layers up to `at` stay; the entry follows; the rest keep their order one place higher.
    for (int n = 1; n <= c.count + 1; ++n) {
        // For InTheMiddle (at 2, count 3, newIndex 3) the expected widths are 1, 2, 9, 3: old
        // layer 3 is now layer 4.
        const double expected = n < c.newIndex ? 1.0 * n : n == c.newIndex ? 9.0 : 1.0 * (n - 1);
        EXPECT_DOUBLE_EQ(WallData.GabionLayers[static_cast<size_t>(n)].width, expected) << "layer " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, InsertLayerTest,
                         ::testing::Values(InsertCase{"OnTheBaseBlockBecomesLayerOne", 0, 3, true, 1},
                                           InsertCase{"InTheMiddle", 2, 3, true, 3},
                                           InsertCase{"OnTheTopLayer", 3, 3, true, 4},
                                           InsertCase{"OnABaseBlockAlone", 0, 0, true, 1},
                                           InsertCase{"NothingAtTwentyFiveLayers", 4, 25, false, 0},
                                           InsertCase{"NothingAboveAStaleSelection", 4, 3, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditingModelTest, DeletingTheBaseBlockMergesLayerOneWithoutItsOffset) {
    Layers({{2.5, 0.5, 0.4}, {2.0, 1.0, 0.2}});
    DeleteWallQuad(0);
    EXPECT_DOUBLE_EQ(WallData.baseWidth, 2.5);
    EXPECT_DOUBLE_EQ(WallData.baseHeight, 0.5);
    ASSERT_EQ(WallData.GabionLayerCount, 1);
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[1].width, 2.0);
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[1].offset, 0.2);
}

// ---- Clicks within 5 pixels -------------------------------------------------------------------

TEST(SoilAndWaterHitsTest, OneClickCanHitTwoGroupsAndNothingUndrawn) {
    // There is no fixture here, so the test clears the project and also the drawn lines, which are
    // separate globals that an earlier drawing could have filled.
    ResetProject();
    BackfillSurface = {};
    BackfillLayerLines = {};
    PhreaticLines = {};
    FrontSurface = {};
    FoundationSurface = {};
    FoundationLayerLines = {};
    WaterSurface = {};
    ViewWindowRecord view;
    view.xMin = -10;
    view.xMax = 10;
    view.yBottom = -5;
    view.yTop = 5;
    view.pixelWidth = 200;  // 0.1 per pixel: 5 pixels are 0.5
    view.pixelHeight = 100;
    FoundationData.FoundationLayerCount = 1;
    FoundationLayerLines[1] = Segment{-8.0, -2.0, 0.0, -2.0, nullptr};
    WaterSurface = Segment{-8.0, -1.7, 0.0, -1.7, nullptr};
    // Pixel (50, 70) is world (-5, -2): on the layer line and 0.3 from the water level.
    SectionHits hits = FindSoilAndWaterHits(50, 70, view);
    // Each group is searched separately, so the nearer layer line does not hide the water level 3
    // pixels above it.
    EXPECT_TRUE(hits.backfill.empty());
    EXPECT_EQ(hits.foundation, std::vector<int>{1});
    EXPECT_EQ(hits.water, std::vector<int>{0});
    // 6 pixels below the line is out of reach; so is the origin, where no absent line lies.
    hits = FindSoilAndWaterHits(50, 76, view);
    // Pixel row 76 is y = -5 + (1 - 0.76) * 10 = -2.6, which is 0.6 from the layer line and beyond
    // the 0.5 tolerance.
    EXPECT_TRUE(hits.foundation.empty());
    // Pixel (100, 50) is world (0, 0), and the nearest drawn point is (0, -1.7). A cleared line
    // taken for a real one with zero coordinates would be hit exactly here.
    hits = FindSoilAndWaterHits(100, 50, view);
    EXPECT_TRUE(hits.backfill.empty() && hits.foundation.empty() && hits.water.empty());
}

// The cleared value is -1 because 0 is a valid choice, such as the base block or a surface.
// SelectedLayer and SectionMouseDown live outside SectionSelection, so resetting that record alone
// would not be enough.
TEST(SectionSelectionTest, ResetClearsEveryIndexAndThePress) {
    SelectedLayer = 3;
    SectionSelection.SelectedWaterObject = 1;
    SectionSelection.DoubleClickPending = true;
    SectionMouseDown = true;
    ResetSectionSelection();
    EXPECT_EQ(SelectedLayer, -1);
    EXPECT_EQ(SectionSelection.SelectedBackfillObject, -1);
    EXPECT_EQ(SectionSelection.SelectedFoundationObject, -1);
    EXPECT_EQ(SectionSelection.SelectedWaterObject, -1);
    EXPECT_EQ(SectionSelection.SelectedLoad, -1);
    EXPECT_FALSE(SectionSelection.DoubleClickPending);
    EXPECT_FALSE(SectionMouseDown);
}

}  // namespace
}  // namespace quarn

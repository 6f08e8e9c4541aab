// The section in DXF mode, read back with the DXF reader of python3-ezdxf.
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "reports/dxf.h"
#include "section_fixture.h"
#include "tests/support/dxf_reader.h"
#include "tests/support/template_projects.h"

namespace quarn::testing {
namespace {

namespace fs = std::filesystem;

using testing_support::ReadBack;
using testing_support::ReadWithEzdxf;

// A wall with something on every layer: layers, backfill with a soil layer, phreatic surface,
// ground in front with a foundation layer and water, uniform and line loads.
void EverythingWall() {
    WallData.baseWidth = 3;
    WallData.baseHeight = 1;
    WallData.batter = 0;
    WallData.GabionLayerCount = 2;
    WallData.GabionLayers[1] = {2.5, 1, 0.5};
    WallData.GabionLayers[2] = {2.0, 1, 1.0};
    BackfillData.slope1 = 10;
    BackfillData.length1 = 3;
    BackfillData.slope2 = 0;
    BackfillData.BackfillLayerCount = 1;
    BackfillData.SoilLayer[1] = {1.5, 0, 18, 0, 30};
    WaterData.initialHeight = 1;
    FoundationData.height = 0.5;
    FoundationData.length = 2;
    FoundationData.FoundationLayerCount = 1;
    FoundationData.FoundationLayer[1].depth = 1;
    FoundationData.waterHeight = 0.2;
    LoadsData.backfillLoad1 = 10;
    LoadsData.LineLoadCount = 1;
    LoadsData.LineLoad[1] = {20, 1};
}

// The export as the section export does it, drawing through the section view's routine so the
// window is the screen's.
void ExportDxf(const std::string& file) {
    ASSERT_EQ(DxfBegin(file), 0);
    DxfMode = true;
    {
        DxfOpenFile guard;
        DxfLayerTable(5);
        DxfLayer("WALL", 7, 0);
        DxfLayer("BACKFILL", 1, 0);
        DxfLayer("FOUNDATION", 3, 0);
        DxfLayer("LOADS", 2, 0);
        DxfLayer("WATER", 5, 1);
        DxfBeginEntities();
        EXPECT_FALSE(DrawSectionAsView(nullptr, Zoom, YPan, XPan));
        DxfEnd();
    }
    DxfMode = false;
}

TEST_F(SectionTest, DxfModeWritesEveryLayerAndLeavesThePixelRecords) {
    EverythingWall();
    RecordingCanvas screen;
    ASSERT_FALSE(ScreenDraw(&screen));
    const ViewWindowRecord window = ViewWindow;
    const int segments = HotSpotSegmentCount;
    const int labels = HotSpotLabelCount;
    const auto layerQuads = LayerScreenQuads;
    const auto loadQuads = LoadScreenQuads;
    ASSERT_NE(loadQuads[4], (PixelPoint{}));  // the first stretch's load block was drawn

    const std::string file = std::string(QUARN_TEST_OUTPUT_DIR) + "/section_dxf_test.dxf";
    ExportDxf(file);
    EXPECT_EQ(HotSpotSegmentCount, segments);
    EXPECT_EQ(HotSpotLabelCount, labels);
    EXPECT_EQ(LayerScreenQuads, layerQuads);
    EXPECT_EQ(LoadScreenQuads, loadQuads);
    EXPECT_DOUBLE_EQ(ViewWindow.xMin, window.xMin);

    ReadBack back;
    std::string why;
    if (!ReadWithEzdxf(file, back, why)) GTEST_SKIP() << why;
    EXPECT_EQ(back.auditErrors, 0);
    std::map<std::string, int> perLayer;
    for (const ReadBack::Line& l : back.lines) ++perLayer[l.layer];
    for (const char* name : {"WALL", "BACKFILL", "FOUNDATION", "LOADS", "WATER"}) {
        EXPECT_TRUE(back.layers.count(name)) << name;
        EXPECT_GT(perLayer[name], 0) << name;
    }
    // Three blocks of four edges on WALL.
    EXPECT_EQ(perLayer["WALL"], 12);
    // The base's bottom edge (0, 0)-(3, 0), shifted to the window's lower left corner.
    bool found = false;
    for (const ReadBack::Line& l : back.lines) {
        if (l.layer != "WALL") continue;
        if (std::fabs(l.x1 + window.xMin) < 1e-9 && std::fabs(l.y1 + window.yBottom) < 1e-9 &&
            std::fabs(l.x2 - (3 - window.xMin)) < 1e-9 && std::fabs(l.y2 + window.yBottom) < 1e-9)
            found = true;
    }
    EXPECT_TRUE(found);
    // Everything lies inside the extents (0, 0)-(width, height).
    for (const ReadBack::Line& l : back.lines) {
        for (double x : {l.x1, l.x2}) EXPECT_TRUE(x >= -1e-9 && x <= window.xMax - window.xMin + 1e-9);
        for (double y : {l.y1, l.y2}) EXPECT_TRUE(y >= -1e-9 && y <= window.yTop - window.yBottom + 1e-9);
    }
}

TEST_F(SectionTest, DxfExportAtAZoomLeavesTheReferenceGeometry) {
    // The export draws at the screen's zoom 2 (xshift = 3 / 2), but what the analyses read
    // afterwards is still the reference view's: the level soil layer from the back of layer 1
    // at (3, 1.5) ends 30 xshift = 30 x 3 = 90 further on, not 45.
    EverythingWall();
    Zoom = 2;
    RecordingCanvas screen;
    ASSERT_FALSE(ScreenDraw(&screen, Zoom, YPan, XPan));
    ASSERT_DOUBLE_EQ(BackfillLayerLines[1].x2, 93);
    const std::string file = std::string(QUARN_TEST_OUTPUT_DIR) + "/section_zoom_dxf_test.dxf";
    ExportDxf(file);
    EXPECT_DOUBLE_EQ(BackfillLayerLines[1].x1, 3);
    EXPECT_DOUBLE_EQ(BackfillLayerLines[1].x2, 93);
    EXPECT_DOUBLE_EQ(FoundationSurface.x1, -2 - 120);
    EXPECT_FALSE(DxfMode);
}

TEST_F(SectionTest, DxfOfThePhreaticSurfaceTemplate) {
    // The template has a stepped wall, a phreatic surface, water in front, ground in front,
    // uniform loads on both stretches, a line load on the backfill and one on the wall.
    const char* name = "QX_04_Phreatic_Surface.qxs";
    if (!std::filesystem::exists(testing_support::TemplateProjectPath(name)))
        GTEST_SKIP() << "template not shipped: " << name;
    ASSERT_TRUE(testing_support::LoadTemplateProject(name));
    ViewWindow.pixelWidth = 600;
    ViewWindow.pixelHeight = 400;
    RecordingCanvas screen;
    ASSERT_FALSE(ScreenDraw(&screen, Zoom, YPan, XPan));
    const std::string file = std::string(QUARN_TEST_OUTPUT_DIR) + "/section_template_dxf_test.dxf";
    ExportDxf(file);

    ReadBack back;
    std::string why;
    if (!ReadWithEzdxf(file, back, why)) GTEST_SKIP() << why;
    EXPECT_EQ(back.auditErrors, 0);
    std::map<std::string, int> perLayer;
    for (const ReadBack::Line& l : back.lines) ++perLayer[l.layer];
    for (const char* layer : {"WALL", "BACKFILL", "FOUNDATION", "LOADS", "WATER"})
        EXPECT_GT(perLayer[layer], 0) << layer;
    // Base block and six layers, four edges each.
    EXPECT_EQ(perLayer["WALL"], 28);
}

}  // namespace
}  // namespace quarn::testing

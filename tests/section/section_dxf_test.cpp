// The section in DXF mode, read back with the DXF reader of python3-ezdxf.
#include <sys/wait.h>


#include <cerrno>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "formats/dxf.h"
#include "ui/section/section_export_dxf.h"
#include "section_fixture.h"
#include "tests/support/dxf_reader.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/template_projects.h"
#include "tests/support/ci_skip.h"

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

std::string OutputFile(const char* name) { return std::string(QUARN_TEST_OUTPUT_DIR) + "/" + name; }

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

    const std::string file = OutputFile("section_dxf_test.dxf");
    ASSERT_EQ(ExportDxf(file), 0);
    EXPECT_FALSE(DxfMode);
    EXPECT_FALSE(DxfIsOpen());
    EXPECT_EQ(HotSpotSegmentCount, segments);
    EXPECT_EQ(HotSpotLabelCount, labels);
    EXPECT_EQ(LayerScreenQuads, layerQuads);
    EXPECT_EQ(LoadScreenQuads, loadQuads);
    EXPECT_DOUBLE_EQ(ViewWindow.xMin, window.xMin);

    ReadBack back;
    std::string why;
    if (!ReadWithEzdxf(file, back, why)) QUARN_SKIP_UNLESS_CI(why);
    EXPECT_EQ(back.auditErrors, 0);
    std::map<std::string, int> perLayer;
    for (const ReadBack::Line& l : back.lines) ++perLayer[l.layer];
    // The layer table as the export declares it: colour numbers and line types.
    const std::map<std::string, std::pair<int, std::string>> table = {
        {"WALL", {7, "CONTINUOUS"}},     {"BACKFILL", {1, "CONTINUOUS"}},
        {"FOUNDATION", {3, "CONTINUOUS"}}, {"LOADS", {2, "CONTINUOUS"}},
        {"WATER", {5, "DASHED"}}};
    for (const auto& [name, layer] : table) {
        ASSERT_TRUE(back.layers.count(name)) << name;
        EXPECT_EQ(back.layers[name], layer) << name;
        EXPECT_GT(perLayer[name], 0) << name;
    }
    // The extents are the screen's window.
    EXPECT_NEAR(back.extX, window.xMax - window.xMin, 1e-6);
    EXPECT_NEAR(back.extY, window.yTop - window.yBottom, 1e-6);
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
    const std::string file = OutputFile("section_zoom_dxf_test.dxf");
    ASSERT_EQ(ExportDxf(file), 0);
    EXPECT_DOUBLE_EQ(BackfillLayerLines[1].x1, 3);
    EXPECT_DOUBLE_EQ(BackfillLayerLines[1].x2, 93);
    EXPECT_DOUBLE_EQ(FoundationSurface.x1, -2 - 120);
    EXPECT_FALSE(DxfMode);
}

TEST_F(SectionTest, DxfOfThePhreaticSurfaceTemplate) {
    // The template has a stepped wall, a phreatic surface, water in front, ground in front,
    // uniform loads on both stretches, a line load on the backfill and one on the wall.
    const char* name = "QX_04_Phreatic_Surface.qxs";
    ASSERT_TRUE(std::filesystem::exists(testing_support::TemplateProjectPath(name))) << "template not shipped: " << name;
    ASSERT_TRUE(testing_support::LoadTemplateProject(name));
    ViewWindow.pixelWidth = 600;
    ViewWindow.pixelHeight = 400;
    RecordingCanvas screen;
    ASSERT_FALSE(ScreenDraw(&screen, Zoom, YPan, XPan));
    const std::string file = OutputFile("section_template_dxf_test.dxf");
    ASSERT_EQ(ExportDxf(file), 0);

    ReadBack back;
    std::string why;
    if (!ReadWithEzdxf(file, back, why)) QUARN_SKIP_UNLESS_CI(why);
    EXPECT_EQ(back.auditErrors, 0);
    std::map<std::string, int> perLayer;
    for (const ReadBack::Line& l : back.lines) ++perLayer[l.layer];
    for (const char* layer : {"WALL", "BACKFILL", "FOUNDATION", "LOADS", "WATER"})
        EXPECT_GT(perLayer[layer], 0) << layer;
    // Base block and six layers, four edges each.
    EXPECT_EQ(perLayer["WALL"], 28);
}

TEST_F(SectionTest, DxfExtentsFollowZoomAndPan) {
    // At zoom z the window of a 600 x 400 view is 600 / (s z) wide, s = max(400 / 15H,
    // 600 / 4B): for the 3 x 1 base (the width rule wins, s = 50) that is 12 / z. A pan moves
    // the window without changing its size, and the base's bottom edge moves the other way.
    EverythingWall();
    const struct {
        const char* name;
        double zoom, ypan, xpan;
    } cases[] = {{"zoom1", 1, 0, 0}, {"zoom2", 2, 0, 0}, {"panned", 1, 0.5, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Zoom = c.zoom;
        YPan = c.ypan;
        XPan = c.xpan;
        RecordingCanvas screen;
        ASSERT_FALSE(ScreenDraw(&screen, Zoom, YPan, XPan));
        const ViewWindowRecord window = ViewWindow;
        const std::string file = OutputFile((std::string("section_extents_") + c.name + ".dxf").c_str());
        ASSERT_EQ(ExportDxf(file), 0);
        ReadBack back;
        std::string why;
        if (!ReadWithEzdxf(file, back, why)) QUARN_SKIP_UNLESS_CI(why);
        EXPECT_NEAR(back.extX, 12.0 / c.zoom, 1e-9);
        EXPECT_NEAR(back.extY, 8.0 / c.zoom, 1e-9);
        bool found = false;  // the base's bottom edge (0, 0)-(3, 0), shifted
        for (const ReadBack::Line& l : back.lines)
            if (l.layer == "WALL" && std::fabs(l.x1 + window.xMin) < 1e-9 &&
                std::fabs(l.y1 + window.yBottom) < 1e-9 && std::fabs(l.y2 - l.y1) < 1e-9)
                found = true;
        EXPECT_TRUE(found);
        if (c.xpan != 0) {
            EXPECT_NEAR(window.xMin, -3.0 - c.xpan, 1e-9);  // xshift = B / zoom
        }
    }
}

TEST_F(SectionTest, DxfExportToAnUnwritablePlaceReportsTheReasonAndLeavesDxfMode) {
    EverythingWall();
    RecordingCanvas screen;
    ASSERT_FALSE(ScreenDraw(&screen));
    const int segments = HotSpotSegmentCount;
    const std::string missingFolder = OutputFile("no-such-folder/wall.dxf");
    EXPECT_EQ(ExportDxf(missingFolder), ENOENT);
    EXPECT_FALSE(DxfMode);
    EXPECT_FALSE(DxfIsOpen());
    EXPECT_FALSE(std::filesystem::exists(missingFolder));
    // The next screen drawing draws again instead of writing to a file.
    RecordingCanvas again;
    ASSERT_FALSE(ScreenDraw(&again));
    EXPECT_EQ(HotSpotSegmentCount, segments);
    EXPECT_EQ(again.primitives().size(), screen.primitives().size());
}

TEST_F(SectionTest, DxfExportThatFailsWhileWritingLeavesTheOlderFile) {
    // A file size limit of 1000 bytes makes the writes fail part-way (EFBIG), as a full disk
    // would; the drawing of this wall is several kilobytes long.
    EverythingWall();
    RecordingCanvas screen;
    ASSERT_FALSE(ScreenDraw(&screen));
    const fs::path folder = OutputFile("failing-dxf-folder");
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string file = (folder / "wall.dxf").string();
    {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("older drawing", f);
        std::fclose(f);
    }
    int code = 0;
    {
        testing_support::FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.active());
        code = ExportDxf(file);
    }
    EXPECT_EQ(code, EFBIG);
    EXPECT_FALSE(DxfMode);
    EXPECT_FALSE(DxfIsOpen());
    std::FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char text[32] = {};
    std::fgets(text, sizeof text, f);
    std::fclose(f);
    EXPECT_STREQ(text, "older drawing");
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}

}  // namespace
}  // namespace quarn::testing

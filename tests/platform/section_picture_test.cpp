// Draws two walls built in code on the QPainter canvas as the section view does (white
// ground, stone pattern brush) and leaves the pictures in <build>/test-output/section-pictures/ for a person
// to look at. Checks what a picture must show: the stone pattern inside the wall, the records
// the hit test uses, and the inverting pen used for trial wedges leaving no trace.
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>

#include "model/project.h"
#include "model/results.h"
#include "platform/qt_canvas.h"
#include "ui/section/hot_spots.h"
#include "ui/section/section_drawing.h"
#include "ui/section/section_helpers.h"
#include "ui/section/stone_brush.h"
#include "tests/support/template_projects.h"
#include "tests/support/ci_skip.h"

namespace quarn {
namespace {

void Reset() {
    SetProgramDefaults();
    ResetProject();
    DxfMode = false;
    ViewWindow = ViewWindowRecord{};
}

void AddLayer(double width, double height, double offset) {
    const int n = ++WallData.GabionLayerCount;
    WallData.GabionLayers[n] = {width, height, offset};
}

// A battered wall with two backfill soil layers, a phreatic surface, a foundation layer and
// water in front.
void LayeredWallWithWater() {
    Reset();
    WallData.batter = 6;
    WallData.baseWidth = 3;
    WallData.baseHeight = 1;
    AddLayer(2.5, 1, 0.25);
    AddLayer(2.0, 1, 0.5);
    AddLayer(1.5, 1, 0.75);
    BackfillData.slope1 = 15;
    BackfillData.length1 = 3;  // the second slope left empty: level beyond
    BackfillData.BackfillLayerCount = 2;
    BackfillData.SoilLayer[1] = {2.5, 5, 18, 0, 30};
    BackfillData.SoilLayer[2] = {1.0, -3, 19, 5, 28};
    WaterData.initialHeight = 1.5;
    WaterData.slope1 = 8;
    WaterData.length1 = 4;
    FoundationData.height = 0.5;
    FoundationData.length = 2;
    FoundationData.slope = 10;
    FoundationData.FoundationLayerCount = 1;
    FoundationData.FoundationLayer[1].depth = 1.5;
    FoundationData.waterHeight = 0.25;
}

// An upright wall with every kind of load and a foundation layer.
void LoadedWall() {
    Reset();
    WallData.batter = 0;
    WallData.baseWidth = 3;
    WallData.baseHeight = 1;
    AddLayer(2.5, 1, 0);
    AddLayer(2.0, 1, 0.5);
    AddLayer(1.5, 1, 1.0);
    BackfillData.slope1 = 10;
    BackfillData.length1 = 4;
    BackfillData.slope2 = 0;
    LoadsData.backfillLoad1 = 20;
    LoadsData.backfillLoad2 = 10;
    LoadsData.wallLoad = 10;
    LoadsData.wallLineLoad = 15;
    LoadsData.wallLineOffset = 0.5;
    LoadsData.horizontalForce = 5;
    LoadsData.LineLoadCount = 2;
    LoadsData.LineLoad[1] = {30, 1.5};
    LoadsData.LineLoad[2] = {20, 6};
    FoundationData.height = 0.5;
    FoundationData.length = 2;
    FoundationData.FoundationLayerCount = 1;
    FoundationData.FoundationLayer[1].depth = 1.2;
}

// What the section view does for one redraw, on a 600 x 400 picture.
QImage DrawView(double zoom = 1.0) {
    ViewWindow.pixelWidth = 600;
    ViewWindow.pixelHeight = 400;
    HotSpotSegmentCount = HotSpotCircleCount = HotSpotLabelCount = 0;
    ClearHotSpots();
    QImage img(600, 400, QImage::Format_RGB32);
    {
        QtCanvas canvas(img);
        canvas.fillRect(0, 0, 600, 400, kWhite);
        Brush b = canvas.brush();
        b.pattern = StoneBrushBitmap();
        canvas.setBrush(b);
        canvas.setPenWidth(2);
        EXPECT_FALSE(DrawSectionAsView(&canvas, zoom, 0.0, 0.0));
    }
    return img;
}

QString PictureDir() {
    const QString dir = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/section-pictures");
    QDir().mkpath(dir);
    return dir;
}

struct PictureCase {
    const char* name;
    void (*build)();
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class SectionPictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(SectionPictureTest, DrawsAndSaves) {
    GetParam().build();
    const QImage img = DrawView();
    const QString file = PictureDir() + "/" + GetParam().name + ".png";
    ASSERT_TRUE(img.save(file)) << file.toStdString();

    // Inside the base block, the stone pattern: both black and white pixels.
    const PixelPoint* q = &LayerScreenQuads[0];
    const int cx = (q[0].x + q[1].x + q[2].x + q[3].x) / 4;
    const int cy = (q[0].y + q[1].y + q[2].y + q[3].y) / 4;
    int black = 0, white = 0;
    for (int y = cy - 4; y < cy + 4; ++y)
        for (int x = cx - 4; x < cx + 4; ++x) {
            const QRgb p = img.pixel(x, y) & 0xFFFFFF;
            if (p == 0) {
                ++black;
            } else if (p == 0xFFFFFF) {
                ++white;
            }
        }
    EXPECT_GT(black, 0);
    EXPECT_GT(white, 0);
    EXPECT_EQ(HitTestLayer(cx, cy), 0);
    // The top layer's centre hits the top layer.
    const int top = WallData.GabionLayerCount;
    const PixelPoint* t = &LayerScreenQuads[4 * top];
    EXPECT_EQ(HitTestLayer((t[0].x + t[2].x) / 2, (t[0].y + t[2].y) / 2), top);
    EXPECT_GT(HotSpotCircleCount, 0);  // region labels were drawn
}

INSTANTIATE_TEST_SUITE_P(Walls, SectionPictureTest,
                         ::testing::Values(PictureCase{"layered-wall-with-water", LayeredWallWithWater},
                                           PictureCase{"loaded-wall", LoadedWall}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

TEST(SectionPictureTest2, LoadBlocksAreHitByTheEditor) {
    LoadedWall();
    DrawView();
    // The wall-top load block (block 0) and the first stretch block (block 1).
    for (int k = 0; k < 2; ++k) {
        const PixelPoint* b = &LoadScreenQuads[4 * k];
        const int x = (b[0].x + b[1].x + b[2].x + b[3].x) / 4;
        const int y = (b[0].y + b[1].y + b[2].y + b[3].y) / 4;
        EXPECT_EQ(HitTestLayer(x, y), 100 + k);
    }
}

TEST(SectionPictureTest2, TrialLinesDrawnTwiceLeaveTheSectionAsItWas) {
    LayeredWallWithWater();
    QImage img = DrawView();
    const QImage before = img.copy();
    for (int pass = 0; pass < 2; ++pass) {
        QtCanvas canvas(img);
        canvas.setPenMode(PenMode::Invert);
        canvas.setPenStyle(PenStyle::Dash);
        canvas.moveTo(WorldToPixelX(0), WorldToPixelY(0));
        canvas.lineTo(WorldToPixelX(8), WorldToPixelY(6));
        if (pass == 0) {
            EXPECT_NE(img, before);
        }
    }
    EXPECT_EQ(img, before);
}

// The shipped template projects, when the data folder holds them: one picture each.
class TemplatePictureTest : public ::testing::TestWithParam<const char*> {};

TEST_P(TemplatePictureTest, DrawsAndSaves) {
    const std::string name = GetParam();
    ASSERT_TRUE(std::filesystem::exists(testing_support::TemplateProjectPath(name))) << "template not shipped: " << name;
    ASSERT_TRUE(testing_support::LoadTemplateProject(name));
    const QImage img = DrawView();
    const std::string stem = name.substr(0, name.rfind('.'));
    ASSERT_TRUE(img.save(PictureDir() + "/" + QString::fromStdString(stem) + ".png"));
    EXPECT_GT(HotSpotSegmentCount, 4);
}

INSTANTIATE_TEST_SUITE_P(Templates, TemplatePictureTest,
                         ::testing::ValuesIn(testing_support::TemplateNames),
                         [](const auto& info) {
                             std::string n = info.param;
                             n = n.substr(0, n.rfind('.'));
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

}  // namespace
}  // namespace quarn

// The section view offscreen: the redraw and its pixel size, the zoom, pan and page-scale
// commands, the switch between edit and render mode with the zoom and pans each mode keeps,
// and the textured render picture painted from the drawing's pixel records.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QRect>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/critical_circle.h"
#include "model/numtext.h"
#include "model/project.h"
#include "model/results.h"
#include "model/section_geometry.h"
#include "platform/qt_canvas.h"
#include "platform/recording_canvas.h"
#include "tests/support/template_projects.h"
#include "tests/ui/section_view_fixture.h"
#include "ui/section/hot_spots.h"
#include "ui/section/section_drawing.h"
#include "ui/section_view/render_section.h"
#include "ui/section_view/render_textures.h"
#include "ui/section_view/section_view.h"

using namespace quarn;
using namespace quarn::testing;

namespace {

// The texture pixel a fill of `texture` leaves at picture pixel (x, y): the tiles start at
// the picture's origin.
QRgb TexturePixel(const QImage& texture, int x, int y) {
    return texture.pixel(x % texture.width(), y % texture.height()) | 0xFF000000u;
}

}  // namespace

TEST_F(SectionViewTest, RedrawSizesThePictureByThePageScale) {
    Load("QX_01_Stepped_inside_with_sloped_uphill.qxs");
    struct Case {
        const char* name;
        void (SectionView::*command)();
        double scale;
        int width, height;  // round(600 s) x round(400 s)
    } cases[] = {
        {"50 %", &SectionView::N501Click, 0.5, 300, 200},
        {"100 %", &SectionView::N1001Click, 1.0, 600, 400},
        {"150 %", &SectionView::N1501Click, 1.5, 900, 600},
        {"200 %", &SectionView::N2001Click, 2.0, 1200, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stale counters from an earlier drawing must not survive the redraw.
        HotSpotSegmentCount = HotSpotCircleCount = HotSpotLabelCount = 450;
        (view_.get()->*c.command)();
        EXPECT_DOUBLE_EQ(state_.PageScale, c.scale);
        EXPECT_EQ(ViewWindow.pixelWidth, c.width);
        EXPECT_EQ(ViewWindow.pixelHeight, c.height);
        EXPECT_EQ(view_->editPicture().size(), QSize(c.width, c.height));
        EXPECT_EQ(view_->image1()->size(), QSize(c.width, c.height));
        EXPECT_EQ(view_->renderPicture().size(), QSize(c.width, c.height));
        // Four recorded edges per wall block: the base block and each gabion layer.
        EXPECT_EQ(HotSpotGabionOrdinal, 4 * (WallData.GabionLayerCount + 1));
        EXPECT_LT(HotSpotSegmentCount, 450);
        EXPECT_GT(HotSpotSegmentCount, HotSpotGabionOrdinal);
        EXPECT_LT(HotSpotCircleCount, 450);
        EXPECT_TRUE(commandsEnabled_);
        EXPECT_FALSE(view_->lastDrawingFailed());
    }
}

TEST_F(SectionViewTest, MaximisedWindowTakesTheClientSize) {
    Load("QX_02_Load_on_the_wall.qxs");
    RedrawMaximised(1286, 909);
    // Client width less 6, client height less 109.
    EXPECT_EQ(ViewWindow.pixelWidth, 1280);
    EXPECT_EQ(ViewWindow.pixelHeight, 800);
}

TEST_F(SectionViewTest, SectionThatCannotBeDrawnShowsTheFallbackAndDisablesCommands) {
    // A fresh project has no base width or height.
    QImage fallback(600, 400, QImage::Format_RGB32);
    fallback.fill(QColor(10, 20, 30));
    view_->setFallbackPicture(fallback);
    view_->RedrawSection();
    EXPECT_TRUE(view_->lastDrawingFailed());
    EXPECT_FALSE(commandsEnabled_);
    EXPECT_EQ(PixelAt(view_->editPicture(), 5, 5), qRgb(10, 20, 30));
    EXPECT_EQ(HotSpotSegmentCount, 0);
    // The wall layer commands wait for the base block; the others follow the counts.
    EXPECT_FALSE(menus_.addWallLayer);
    EXPECT_FALSE(menus_.modifyWallLayer);
    EXPECT_TRUE(menus_.addBackfillLayer);
    EXPECT_FALSE(menus_.deleteBackfillLayer);
    EXPECT_TRUE(menus_.addFoundationLayer);

    Load("QX_03_Additional_Layer_Foundation_and_Load_on_Backfill.qxs");
    view_->RedrawSection();
    EXPECT_FALSE(view_->lastDrawingFailed());
    EXPECT_TRUE(commandsEnabled_);
    EXPECT_TRUE(menus_.addWallLayer);
    EXPECT_EQ(menus_.deleteFoundationLayer, FoundationData.FoundationLayerCount > 0);
}

TEST_F(SectionViewTest, HiddenLabelsShowZoomAndPans) {
    Load("QX_01_Stepped_inside_with_sloped_uphill.qxs");
    Zoom = 1.1 * 1.1 * 1.1;
    XPan = -0.5;
    YPan = 2.0;
    view_->RedrawSection();
    EXPECT_EQ(view_->findChild<QLabel*>("RzLabel25")->text(), "ZOOM = 1.331");
    EXPECT_EQ(view_->findChild<QLabel*>("RzLabel26")->text(), "XPAN = -0.5");
    EXPECT_EQ(view_->findChild<QLabel*>("RzLabel27")->text(), "YPAN = 2");
}

TEST_F(SectionViewTest, ZoomStepsInEachMode) {
    Load("QX_01_Stepped_inside_with_sloped_uphill.qxs");
    // Edit mode: three zoom-ins from 1 give 1.1^3 = 1.331.
    Zoom = 1.0;
    for (int i = 0; i < 3; ++i) view_->Zoomin1Click();
    EXPECT_NEAR(Zoom, 1.331, 1e-12);
    view_->Zoomout1Click();
    EXPECT_NEAR(Zoom, 1.21, 1e-12);

    // Render mode: from 0.2963 three zoom-ins give 0.2963 * 1.05^3 = 0.343007...
    state_.RenderMode = true;
    Zoom = 0.2963;
    for (int i = 0; i < 3; ++i) view_->Zoomin1Click();
    EXPECT_NEAR(Zoom, 0.2963 * 1.157625, 1e-12);

    // The first zoom-out from a larger zoom lands on 0.2963 / 1.1 after two redraws.
    redraws_ = 0;
    view_->Zoomout1Click();
    EXPECT_NEAR(Zoom, 0.2963 / 1.1, 1e-12);
    EXPECT_DOUBLE_EQ(state_.RenderViewZoom, Zoom);
    EXPECT_EQ(redraws_, 2);
    // From there each zoom-out divides by 1.1 once.
    redraws_ = 0;
    view_->Zoomout1Click();
    EXPECT_NEAR(Zoom, 0.2963 / 1.21, 1e-12);
    EXPECT_EQ(redraws_, 1);
}

TEST_F(SectionViewTest, PansMoveByTheBaseBlockInEditModeOnly) {
    Load("QX_01_Stepped_inside_with_sloped_uphill.qxs");
    const double b = WallData.baseWidth;
    const double h = WallData.baseHeight;
    Zoom = 2.0;
    XPan = YPan = 0.0;
    struct Case {
        const char* name;
        void (SectionView::*command)();
        double dx, dy;  // (B / 3) / Zoom sideways, H / Zoom up and down
    } cases[] = {
        {"left", &SectionView::Left1Click, -(b / 3.0) / 2.0, 0.0},
        {"right", &SectionView::Right1Click, (b / 3.0) / 2.0, 0.0},
        {"up", &SectionView::Up1Click, 0.0, h / 2.0},
        {"down", &SectionView::Down1Click, 0.0, -h / 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state_.RenderMode = false;
        XPan = YPan = 0.0;
        (view_.get()->*c.command)();
        EXPECT_NEAR(XPan, c.dx, 1e-12);
        EXPECT_NEAR(YPan, c.dy, 1e-12);
        // The base width is put back after the drawing raised it.
        EXPECT_DOUBLE_EQ(WallData.baseWidth, b);

        state_.RenderMode = true;
        XPan = 0.25;
        YPan = -0.75;
        redraws_ = 0;
        (view_.get()->*c.command)();
        EXPECT_DOUBLE_EQ(XPan, 0.25);
        EXPECT_DOUBLE_EQ(YPan, -0.75);
        EXPECT_EQ(redraws_, 0);
    }
}

TEST_F(SectionViewTest, ModeSwitchSavesAndRestoresEachModesView) {
    Load("QX_01_Stepped_inside_with_sloped_uphill.qxs");
    Zoom = 1.3;
    XPan = 2.0;
    YPan = -1.0;
    state_.RenderViewResetPending = true;
    EnterRenderMode();
    EXPECT_TRUE(state_.RenderMode);
    EXPECT_FALSE(state_.RenderViewResetPending);
    EXPECT_TRUE(view_->navigationPanel()->isHidden());
    // The edit view's zoom and pans are kept; the render view starts at 0.2963 with the pans
    // it took over when the reset was pending.
    EXPECT_DOUBLE_EQ(state_.EditViewZoom, 1.3);
    EXPECT_DOUBLE_EQ(state_.EditViewXPan, 2.0);
    EXPECT_DOUBLE_EQ(state_.EditViewYPan, -1.0);
    EXPECT_DOUBLE_EQ(Zoom, 0.2963);
    EXPECT_DOUBLE_EQ(XPan, 2.0);
    EXPECT_DOUBLE_EQ(YPan, -1.0);

    EnterEditMode();
    EXPECT_FALSE(state_.RenderMode);
    EXPECT_FALSE(view_->navigationPanel()->isHidden());
    EXPECT_DOUBLE_EQ(Zoom, 1.3);
    EXPECT_DOUBLE_EQ(XPan, 2.0);
    EXPECT_DOUBLE_EQ(YPan, -1.0);

    // Without a pending reset the render view keeps its own pans.
    XPan = 5.0;
    YPan = 6.0;
    EnterRenderMode();
    EXPECT_DOUBLE_EQ(XPan, 2.0);
    EXPECT_DOUBLE_EQ(YPan, -1.0);
    EXPECT_DOUBLE_EQ(state_.EditViewXPan, 5.0);
    // A zoom below 0.2964 is taken over by the render view.
    EnterEditMode();
    Zoom = 0.25;
    EnterRenderMode();
    EXPECT_DOUBLE_EQ(Zoom, 0.25);
}

TEST_F(SectionViewTest, EditViewZoomOfExactlyOneReturnsAsTheRenderStartZoom) {
    Load("QX_01_Stepped_inside_with_sloped_uphill.qxs");
    Zoom = 1.0;
    EnterRenderMode();
    EXPECT_DOUBLE_EQ(state_.EditViewZoom, 1.0);
    EnterEditMode();
    EXPECT_DOUBLE_EQ(Zoom, 0.2963);
}

TEST_F(SectionViewTest, ClickOnTheRenderPictureReturnsToEditMode) {
    Load("QX_01_Stepped_inside_with_sloped_uphill.qxs");
    Zoom = 1.3;
    EnterRenderMode();
    ASSERT_TRUE(state_.RenderMode);
    redraws_ = 0;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view_->imgRender(), &press);
    // The edit entry restores the edit view's zoom saved by the render entry and redraws once.
    EXPECT_EQ(redraws_, 1);
    EXPECT_FALSE(state_.RenderMode);
    EXPECT_EQ(view_->modeItem(), 0);
    EXPECT_DOUBLE_EQ(Zoom, 1.3);
}

TEST_F(SectionViewTest, ClosingWindowBlocksTheModeSwitch) {
    Load("QX_01_Stepped_inside_with_sloped_uphill.qxs");
    Zoom = 1.3;
    state_.MainWindowClosing = true;
    redraws_ = 0;
    EnterRenderMode();
    EXPECT_FALSE(state_.RenderMode);
    EXPECT_DOUBLE_EQ(Zoom, 1.3);
    EXPECT_DOUBLE_EQ(state_.EditViewZoom, 0.0);
    EXPECT_EQ(redraws_, 0);
}

// Only the blank template itself, by its full path compared exactly, opens in edit mode while
// a render view reset is pending. The caption name alone never decides.
TEST_F(SectionViewTest, BlankTemplateWithPendingResetOpensInEditMode) {
    state_.ProgramFolder = "/opt/quarn/";
    const struct Case {
        const char* name;
        const char* path;
        const char* caption;
        int item;  // 0 edit mode, 1 render mode
    } cases[] = {
        {"the blank template", "/opt/quarn/QX_00_Blank_Project.QXS", "QX_00_Blank_Project", 0},
        {"the same name in another folder", "/home/eng/QX_00_Blank_Project.QXS",
         "QX_00_Blank_Project.QXS", 1},
        {"the same name with .qxs", "/opt/quarn/QX_00_Blank_Project.qxs",
         "QX_00_Blank_Project.qxs", 1},
        {"a new project whose caption holds the full path", "",
         "/opt/quarn/QX_00_Blank_Project.QXS", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentFilePath = c.path;
        CurrentFileName = c.caption;
        state_.RenderViewResetPending = true;
        EnterRenderMode();
        EXPECT_EQ(view_->modeItem(), c.item);
        EXPECT_EQ(state_.RenderMode, c.item == 1);
    }
}

// A base width of 0 or less is raised to the total height (3) only for the drawing and put
// back afterwards, never kept as the wall height.
TEST_F(SectionViewTest, BaseWidthOfZeroOrLessKeepsItsValue) {
    for (const double width : {0.0, -1.0}) {
        SCOPED_TRACE(width);
        ResetProject();
        WallData.baseWidth = width;
        WallData.baseHeight = 1.0;
        WallData.GabionLayerCount = 2;
        WallData.GabionLayers[1] = {2.0, 1.0, 0.0};
        WallData.GabionLayers[2] = {1.5, 1.0, 0.0};
        view_->RedrawSection();
        EXPECT_EQ(WallData.baseWidth, width);
        EXPECT_EQ(WallData.baseHeight, 1.0);
    }
}

TEST_F(SectionViewTest, LayerMenusFollowTheLayerCounts) {
    struct Case {
        const char* name;
        bool base;  // base width and height set
        int wall, backfill, foundation;
        LayerMenuState expected;
    };
    // Fields: add, modify, delete of the wall, then of the backfill, then of the foundation.
    const Case cases[] = {
        {"25 wall layers", true, 25, 2, 2, {false, true, true, true, true, true, true, true, true}},
        {"an empty base", false, 0, 2, 2, {false, false, false, true, true, true, true, true, true}},
        {"5 backfill and 4 foundation layers", true, 3, 5, 4,
         {true, true, true, false, true, true, false, true, true}},
        {"no layers", true, 0, 0, 0, {true, true, true, true, false, false, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProject();
        if (c.base) {
            WallData.baseWidth = 3.0;
            WallData.baseHeight = 1.0;
        }
        WallData.GabionLayerCount = c.wall;
        for (int n = 1; n <= c.wall; ++n) WallData.GabionLayers[n] = {2.0, 0.5, 0.0};
        BackfillData.BackfillLayerCount = c.backfill;
        FoundationData.FoundationLayerCount = c.foundation;
        menus_ = LayerMenuState{};
        view_->UpdateLayerMenus();
        const LayerMenuState& m = menus_;
        const LayerMenuState& e = c.expected;
        EXPECT_EQ(m.addWallLayer, e.addWallLayer);
        EXPECT_EQ(m.modifyWallLayer, e.modifyWallLayer);
        EXPECT_EQ(m.deleteWallLayer, e.deleteWallLayer);
        EXPECT_EQ(m.addBackfillLayer, e.addBackfillLayer);
        EXPECT_EQ(m.modifyBackfillLayer, e.modifyBackfillLayer);
        EXPECT_EQ(m.deleteBackfillLayer, e.deleteBackfillLayer);
        EXPECT_EQ(m.addFoundationLayer, e.addFoundationLayer);
        EXPECT_EQ(m.modifyFoundationLayer, e.modifyFoundationLayer);
        EXPECT_EQ(m.deleteFoundationLayer, e.deleteFoundationLayer);
    }
}

// While the section editor drags, the drawing keeps the window the drag started in, whatever
// the zoom and pan commands do to Zoom and the pans.
TEST_F(SectionViewTest, DraggingKeepsTheWindowThroughZoomAndPans) {
    Load("QX_03_Additional_Layer_Foundation_and_Load_on_Backfill.qxs");
    const struct Case {
        const char* name;
        void (SectionView::*command)();
    } cases[] = {
        {"zoom in", &SectionView::Zoomin1Click}, {"zoom out", &SectionView::Zoomout1Click},
        {"left", &SectionView::Left1Click},      {"right", &SectionView::Right1Click},
        {"up", &SectionView::Up1Click},          {"down", &SectionView::Down1Click},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state_.Dragging = false;
        Zoom = 1.0;
        XPan = YPan = 0.0;
        view_->RedrawSection();
        const ViewWindowRecord before = ViewWindow;
        state_.Dragging = true;
        const double zoom = Zoom, xpan = XPan, ypan = YPan;
        redraws_ = 0;
        (view_.get()->*c.command)();
        // The command itself ran: it redrew and changed the zoom or a pan.
        EXPECT_EQ(redraws_, 1);
        EXPECT_TRUE(Zoom != zoom || XPan != xpan || YPan != ypan);
        EXPECT_NEAR(ViewWindow.xMin, before.xMin, 1e-9);
        EXPECT_NEAR(ViewWindow.xMax, before.xMax, 1e-9);
        EXPECT_NEAR(ViewWindow.yTop, before.yTop, 1e-9);
        EXPECT_NEAR(ViewWindow.yBottom, before.yBottom, 1e-9);
    }
    state_.Dragging = false;
}

// Returning to the edit view before any edit zoom was saved keeps the current zoom: a saved
// zoom of 0 (or less) would otherwise leave a zoom no zoom step can change.
TEST_F(SectionViewTest, EditModeWithoutASavedZoomKeepsTheZoom) {
    Load("QX_01_Stepped_inside_with_sloped_uphill.qxs");
    for (const double saved : {0.0, -1.0}) {
        SCOPED_TRACE(saved);
        state_.EditViewZoom = saved;
        Zoom = 0.8;
        EnterEditMode();
        EXPECT_FALSE(state_.RenderMode);
        EXPECT_DOUBLE_EQ(Zoom, 0.8);
        // The zoom steps work from there: 0.8 * 1.1.
        view_->Zoomin1Click();
        EXPECT_NEAR(Zoom, 0.88, 1e-12);
    }
}

TEST(RenderAnnotation, ScaleFromTheVerticalPan) {
    struct Case {
        double ypan, k;
    } cases[] = {{0.0, 1.5}, {-2.0, 2.0}, {-0.5, 0.5}, {2.0, -1.5}, {1.5, 1.5}, {0.7, 0.7}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(AnnotationScale(c.ypan), c.k) << c.ypan;
}

TEST(RenderAnnotation, SafetyLabelAsFactorOrWorkingRate) {
    EXPECT_EQ(SafetyLabelText(1.456, true), "FoS = 1.46");
    // 1 / 1.6 = 0.625 -> "0.63" (halves away from zero).
    EXPECT_EQ(SafetyLabelText(1.6, false), "\u03bc = 0.63");
    EXPECT_EQ(SafetyLabelText(0.0, false), "\u03bc = ");
}

// Every template in both modes, and one after an overall stability search, as PNG pictures
// under the build folder for a person to look at.
TEST_F(SectionViewTest, WritesTemplatePicturesForInspection) {
    const std::string folder = std::string(QUARN_TEST_OUTPUT_DIR) + "/section_view";
    QDir().mkpath(QString::fromStdString(folder));
    for (const char* name : quarn::testing_support::TemplateNames) {
        SCOPED_TRACE(name);
        Load(name);
        view_->RedrawSection();
        ASSERT_FALSE(view_->lastDrawingFailed());
        const std::string stem = folder + "/" + std::string(name).substr(0, 5);
        EXPECT_TRUE(view_->editPicture().save(QString::fromStdString(stem + "_edit.png")));
        EXPECT_TRUE(view_->renderPicture().save(QString::fromStdString(stem + "_render.png")));
    }
    // Zoomed in and panned: the regions are cut by the picture's edges.
    Load("QX_03_Additional_Layer_Foundation_and_Load_on_Backfill.qxs");
    Zoom = 3.0;
    XPan = 0.5;
    YPan = -0.5;
    view_->RedrawSection();
    EXPECT_TRUE(view_->renderPicture().save(
        QString::fromStdString(folder + "/QX_03_zoom3_render.png")));
    // After a search: the critical circle in red and its factor of safety.
    Load("QX_04_Phreatic_Surface.qxs");
    ASSERT_FALSE(BuildAnalysisGeometry());
    NullCanvas nothing;
    Circle circle;
    BestSearchVertex = {};
    OverallSafetyFactor = OverallStability(nothing, circle, false);
    CriticalCircle = circle;
    state_.RunCommandUsed = true;
    EnterRenderMode();
    EXPECT_TRUE(view_->renderPicture().save(
        QString::fromStdString(folder + "/QX_04_results_render.png")));
    Zoom = 0.6;
    view_->RedrawSection();
    EXPECT_TRUE(view_->renderPicture().save(
        QString::fromStdString(folder + "/QX_04_results_zoom_render.png")));
}

namespace {

struct RecordedSegment {
    QPoint a, b;
};

// The n-th (1-based) recorded segment of a material.
RecordedSegment NthSegment(const char* material, int n) {
    for (int i = 1; i <= HotSpotSegmentCount; ++i) {
        const HotSpotRecord& r = HotSpotList[static_cast<std::size_t>(i)];
        if (r.material == material && --n == 0) return {{r.segX1, r.segY1}, {r.segX2, r.segY2}};
    }
    ADD_FAILURE() << "no such segment of " << material;
    return {};
}


}  // namespace

// The phreatic-surface template at zoom 1: the wall blocks show the stones, the ground behind
// and below the wall the tan weave, and the phreatic line is redrawn solid black.
TEST_F(SectionViewTest, RenderFillsWallBackfillAndFoundation) {
    Load("QX_04_Phreatic_Surface.qxs");
    view_->RedrawSection();
    ASSERT_FALSE(view_->lastDrawingFailed());
    const QImage& pic = view_->renderPicture();
    const QImage stones = GabionTexture();
    const QImage weave = BackfillTexture();

    // Inside the wall: the middle of every block.
    for (int i = 0; i <= WallData.GabionLayerCount; ++i) {
        SCOPED_TRACE(i);
        int x = 0, y = 0;
        for (int k = 1; k <= 4; ++k) {
            x += CornerOf(i, k).x;
            y += CornerOf(i, k).y;
        }
        x /= 4;
        y /= 4;
        EXPECT_EQ(PixelAt(pic, x, y), TexturePixel(stones, x, y));
        // The edit picture has the drawing's own stone pattern there instead.
        const QImage& edit = view_->editPicture();
        EXPECT_FALSE(PixelAt(edit, x, y) == TexturePixel(stones, x, y) &&
                     PixelAt(edit, x + 1, y) == TexturePixel(stones, x + 1, y) &&
                     PixelAt(edit, x, y + 1) == TexturePixel(stones, x, y + 1));
    }
    const PixelPoint heel = CornerOf(0, 2);
    const PixelPoint toe = CornerOf(0, 1);
    // Backfill: 20 pixels behind the heel and 20 above it, below the wall top.
    const struct {
        const char* name;
        int x, y;
    } ground[] = {
        {"backfill near the heel", heel.x + 20, heel.y - 20},
        {"backfill at the right edge", 590, heel.y - 20},
        {"foundation under the base", (toe.x + heel.x) / 2, heel.y + 30},
        {"foundation in front", toe.x - 40, heel.y + 40},
    };
    for (const auto& p : ground) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(pic.rect().contains(p.x, p.y));
        EXPECT_EQ(PixelAt(pic, p.x, p.y), TexturePixel(weave, p.x, p.y));
    }
    // Above the wall and the backfill surface the picture stays white.
    EXPECT_EQ(PixelAt(pic, heel.x + 20, 10), qRgb(255, 255, 255));

    // The phreatic line: solid black at the middle of its first segment.
    const RecordedSegment water = NthSegment("water", 1);
    const QPoint mid = (water.a + water.b) / 2;
    bool black = false;
    for (int dy = -1; dy <= 1; ++dy) black |= PixelAt(pic, mid.x(), mid.y() + dy) == qRgb(0, 0, 0);
    EXPECT_TRUE(black);
}

// With a soil layer the ground under its line shows the orange texture, above it the weave.
TEST_F(SectionViewTest, RenderFillsSoilLayersBelowTheirLines) {
    Load("QX_03_Additional_Layer_Foundation_and_Load_on_Backfill.qxs");
    ASSERT_GE(BackfillData.BackfillLayerCount, 1);
    view_->RedrawSection();
    const QImage& pic = view_->renderPicture();
    // The first two "aterro" records are the two stretches of the surface, the third the
    // first soil layer line.
    ASSERT_NE(BackfillSurface[0].x1, BackfillSurface[0].x2);
    ASSERT_NE(BackfillSurface[1].x1, BackfillSurface[1].x2);
    const RecordedSegment line = NthSegment("aterro", 3);
    const int x = line.b.x() - 10;
    const int yLine = line.a.y() + (line.b.y() - line.a.y()) * (x - line.a.x()) /
                                       std::max(1, line.b.x() - line.a.x());
    EXPECT_EQ(PixelAt(pic, x, yLine + 10), TexturePixel(SoilLayerTexture(), x, yLine + 10));
    EXPECT_EQ(PixelAt(pic, x, yLine - 10), TexturePixel(BackfillTexture(), x, yLine - 10));
}

// Before the first Run the render view has no red circle; afterwards the critical circle and
// its factor of safety appear in red. The vertical pan is left as it was.
TEST_F(SectionViewTest, RenderShowsResultsOnlyAfterTheRunCommand) {
    Load("QX_04_Phreatic_Surface.qxs");
    ASSERT_FALSE(BuildAnalysisGeometry());
    NullCanvas nothing;
    Circle circle;
    BestSearchVertex = {};
    OverallSafetyFactor = OverallStability(nothing, circle, false);
    CriticalCircle = circle;
    ASSERT_GT(OverallSearchData.circleCount, 0);
    YPan = 0.0;

    view_->RedrawSection();
    EXPECT_EQ(CountPixels(view_->renderPicture(), qRgb(255, 0, 0)), 0);
    state_.RunCommandUsed = true;
    view_->RedrawSection();
    EXPECT_GT(CountPixels(view_->renderPicture(), qRgb(255, 0, 0)), 100);
    EXPECT_EQ(YPan, 0.0);
    // The edit picture never shows them in red.
    EXPECT_EQ(CountPixels(view_->editPicture(), qRgb(255, 0, 0)), 0);
}

// The result markers measure in the picture's own scale: a marker of a length L spans
// L * (pixel height / window height) pixels, within the one pixel of rounding.
TEST_F(SectionViewTest, ResultMarkersSpanTheirValuesInPixels) {
    Load("QX_04_Phreatic_Surface.qxs");
    ASSERT_FALSE(BuildAnalysisGeometry());
    NullCanvas nothing;
    Circle circle;
    BestSearchVertex = {};
    OverallSafetyFactor = OverallStability(nothing, circle, false);
    CriticalCircle = circle;
    state_.RunCommandUsed = true;
    Zoom = 0.6;
    view_->RedrawSection();

    const double pixelsPerUnit = ViewWindow.pixelHeight / (ViewWindow.yTop - ViewWindow.yBottom);
    const bool autoSearch = OverallSearchData.autosearch;
    const double right = autoSearch ? BestSearchVertex.rightOffset : OverallSearchData.rightOffset;
    const double depth = autoSearch ? BestSearchVertex.depth : OverallSearchData.depthOffset;
    const std::vector<DimensionMarker> markers = ResultMarkers(AnnotationScale(YPan));
    int seen = 0;
    for (const DimensionMarker& m : markers) {
        SCOPED_TRACE(m.what);
        const double span = std::hypot(m.x2 - m.x1, m.y2 - m.y1);
        if (m.what == "right offset") {
            EXPECT_EQ(m.label, FixedDecimals(right, 2));
            EXPECT_EQ(m.y1, m.y2);
            ++seen;
        } else if (m.what == "depth") {
            EXPECT_EQ(m.label, FixedDecimals(depth, 2));
            EXPECT_EQ(m.y1, CornerOf(0, 2).y);  // from the heel down
            EXPECT_NEAR(span, depth * pixelsPerUnit, 1.0);
            ++seen;
        } else if (m.what == "water") {
            EXPECT_EQ(m.label, FixedDecimals(WaterData.initialHeight, 2));
            EXPECT_NEAR(span, WaterData.initialHeight * pixelsPerUnit, 1.0);
            ++seen;
        } else if (m.what == "front ground") {
            EXPECT_NEAR(span, FoundationData.height * pixelsPerUnit, 1.0);
            ++seen;
        }
    }
    EXPECT_EQ(seen, 4);
}

// ---- What the drawing shows a person ---------------------------------------------------------------

namespace {

// The box a recorded text takes on the picture, measured with the font it was drawn in.
QRect TextBox(const DrawPrimitive& text) {
    QImage scratch(8, 8, QImage::Format_RGB32);
    QtCanvas measure(scratch);
    measure.setFont(text.font);
    const TextExtent e = measure.textExtent(text.text);
    measure.finish();
    return {text.points[0].x, text.points[0].y, e.width, e.height};
}

}  // namespace

// A region label is read on a white disc: inside its circle, away from its letters, there is no
// ink of the stone pattern the wall blocks are filled with.
TEST_F(SectionViewTest, RegionLabelsSitOnAPlainDisc) {
    Load("QX_04_Phreatic_Surface.qxs");
    view_->RedrawSection();
    ASSERT_FALSE(view_->lastDrawingFailed());
    const QImage& picture = view_->editPicture();
    const std::vector<DrawPrimitive>& drawn = view_->sectionMetafile().primitives();
    int discs = 0;
    for (std::size_t i = 0; i + 1 < drawn.size(); ++i) {
        if (drawn[i].kind != DrawPrimitive::Kind::Ellipse) continue;
        ++discs;
        const QRect circle(QPoint(drawn[i].points[0].x, drawn[i].points[0].y),
                           QPoint(drawn[i].points[1].x, drawn[i].points[1].y));
        // The letters: the circled text and its subscript, drawn right after the circle.
        QRect letters = TextBox(drawn[i + 1]);
        if (i + 2 < drawn.size() && drawn[i + 2].kind == DrawPrimitive::Kind::Text)
            letters |= TextBox(drawn[i + 2]);
        const QPointF centre = QRectF(circle).center();
        const double inner = circle.width() / 2.0 - 2.0;  // clear of the circle's own line
        int ink = 0;
        for (int y = circle.top(); y <= circle.bottom(); ++y)
            for (int x = circle.left(); x <= circle.right(); ++x) {
                if (std::hypot(x - centre.x(), y - centre.y()) > inner) continue;
                if (letters.adjusted(-1, -1, 1, 1).contains(x, y) || !picture.rect().contains(x, y)) continue;
                if (PixelAt(picture, x, y) != qRgb(255, 255, 255)) ++ink;
            }
        EXPECT_EQ(ink, 0) << "label " << drawn[i + 1].text << " at " << centre.x() << ", " << centre.y();
    }
    EXPECT_GE(discs, 2);  // the backfill and the foundation
}

// A line load standing on a uniform load: its "Q" and the block's "q", each with its subscript,
// must not cover each other, on the small picture and the maximised one, at the edit view's zoom
// and at the render view's.
TEST_F(SectionViewTest, LoadLabelsDoNotCoverEachOther) {
    Load("QX_04_Phreatic_Surface.qxs");
    ASSERT_GT(LoadsData.LineLoadCount, 0);
    const struct Case {
        const char* name;
        bool maximised;
        double zoom;
    } cases[] = {{"600 x 400, zoom 1", false, 1.0},
                 {"600 x 400, render zoom", false, 0.2963},
                 {"maximised, zoom 1", true, 1.0},
                 {"maximised, render zoom", true, 0.2963}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zoom = c.zoom;
        if (c.maximised) RedrawMaximised(1594, 981);
        else view_->RedrawSection();
        const std::vector<DrawPrimitive>& drawn = view_->sectionMetafile().primitives();
        struct Label {
            std::string text;
            QRect box;
        };
        std::vector<Label> labels;  // "q" or "Q" with its subscript
        for (std::size_t i = 0; i + 1 < drawn.size(); ++i)
            if (drawn[i].kind == DrawPrimitive::Kind::Text && (drawn[i].text == "q" || drawn[i].text == "Q"))
                labels.push_back({drawn[i].text + drawn[i + 1].text, TextBox(drawn[i]) | TextBox(drawn[i + 1])});
        ASSERT_GE(labels.size(), 2u);
        for (std::size_t a = 0; a < labels.size(); ++a)
            for (std::size_t b = a + 1; b < labels.size(); ++b)
                EXPECT_FALSE(labels[a].box.intersects(labels[b].box)) << labels[a].text << " and " << labels[b].text;
    }
}

// The uniform load on the wall top beside the one on the backfill, with a line load on the wall:
// where labels meet, the wall load's "q g" moves along its own load only, never onto the
// backfill's.
TEST_F(SectionViewTest, AUniformLoadLabelStaysOverItsOwnLoad) {
    Load("QX_02_Load_on_the_wall.qxs");
    LoadsData.wallLoad = 1.0;
    LoadsData.backfillLoad1 = 1.0;
    if (!(LoadsData.wallLineLoad > 0.0 && IsSet(LoadsData.wallLineLoad))) {
        LoadsData.wallLineLoad = 2.0;
        LoadsData.wallLineOffset = 0.3;
    }
    const struct Case {
        const char* name;
        bool maximised;
        double zoom;
    } cases[] = {{"600 x 400, zoom 1", false, 1.0},
                 {"600 x 400, render zoom", false, 0.2963},
                 {"maximised, zoom 1", true, 1.0},
                 {"maximised, render zoom", true, 0.2963}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zoom = c.zoom;
        if (c.maximised) RedrawMaximised(1594, 981);
        else view_->RedrawSection();
        const std::vector<DrawPrimitive>& drawn = view_->sectionMetafile().primitives();
        // The wall load's block: quad 0 of the load blocks.
        int left = LoadScreenQuads[0].x, right = LoadScreenQuads[0].x;
        for (int k = 1; k < 4; ++k) {
            left = std::min(left, LoadScreenQuads[k].x);
            right = std::max(right, LoadScreenQuads[k].x);
        }
        bool found = false;
        for (std::size_t i = 0; i + 1 < drawn.size(); ++i) {
            if (drawn[i].kind != DrawPrimitive::Kind::Text || drawn[i].text != "q" || drawn[i + 1].text != "g") continue;
            found = true;
            // The letter's centre over the block (its subscript sits to the right of it).
            const QRect letter = TextBox(drawn[i]);
            EXPECT_GE(letter.center().x(), left - 1) << "block " << left << ".." << right;
            EXPECT_LE(letter.center().x(), right + 1) << "block " << left << ".." << right;
        }
        EXPECT_TRUE(found);
    }
}

// A project with no wall yet: the whole view is paper, not a white sheet on grey.
TEST_F(SectionViewTest, AnEmptyProjectFillsTheWholeViewWithPaper) {
    view_->resize(1100, 800);
    view_->show();
    for (bool render : {false, true}) {
        SCOPED_TRACE(render ? "render mode" : "edit mode");
        if (render) EnterRenderMode();
        else EnterEditMode();
        view_->RedrawSection();
        ASSERT_TRUE(view_->lastDrawingFailed());
        QWidget* paper = (render ? view_->imgRender() : view_->image1())->parentWidget();
        ASSERT_GT(paper->width(), view_->editPicture().width());
        const QImage shown = paper->grab().toImage();
        for (const QPoint at : {QPoint(5, 5), QPoint(shown.width() - 5, shown.height() - 5),
                                QPoint(shown.width() / 2, shown.height() - 5)})
            EXPECT_EQ(PixelAt(shown, at.x(), at.y()), qRgb(255, 255, 255)) << at.x() << ", " << at.y();
    }
}

// In render mode, in a maximised window as the program starts, each zoom item changes the scale
// the section is drawn at: the base block's width on the picture.
TEST_F(SectionViewTest, RenderModeZoomItemsChangeTheDrawnScale) {
    Load("QX_04_Phreatic_Surface.qxs");
    const struct Case {
        const char* name;
        void (SectionView::*command)();
        double factor;  // of the drawn scale
    } cases[] = {{"zoom out", &SectionView::Zoomout1Click, 1 / 1.1}, {"zoom in", &SectionView::Zoomin1Click, 1.05},
                 {"200%", &SectionView::N2001Click, 2.0},         {"50%", &SectionView::N501Click, 0.25},
                 {"150%", &SectionView::N1501Click, 3.0},         {"100%", &SectionView::N1001Click, 1 / 1.5}};
    RedrawMaximised(1594, 981);
    EnterRenderMode();
    ASSERT_TRUE(state_.RenderMode);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = LayerScreenQuads[1].x - LayerScreenQuads[0].x;
        const QImage was = view_->renderPicture();
        (view_.get()->*c.command)();
        const int after = LayerScreenQuads[1].x - LayerScreenQuads[0].x;
        // Pixels are whole: one pixel of rounding at each corner.
        EXPECT_NEAR(after, before * c.factor, 2.0);
        EXPECT_NE(view_->renderPicture(), was);
    }
}

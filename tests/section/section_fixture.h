// Shared set-up of the section drawing tests: a clean project and screen state, and a few
// walls built in code.
#pragma once

#include <gtest/gtest.h>

#include "model/project.h"
#include "model/results.h"
#include "model/section_geometry.h"
#include "platform/recording_canvas.h"
#include "ui/section/hot_spots.h"
#include "ui/section/section_drawing.h"
#include "ui/section/section_helpers.h"

namespace quarn::testing {

class SectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramDefaults();
        ResetProject();
        DxfMode = false;
        ViewWindow = ViewWindowRecord{};
        ViewWindow.pixelWidth = 600;
        ViewWindow.pixelHeight = 400;
        OverallSearchData.circleCount = 0;
    }

    /// What the section view does before each drawing.
    static bool ScreenDraw(Canvas* canvas, double zoom = 1.0, double ypan = 0.0,
                           double xpan = 0.0) {
        HotSpotSegmentCount = HotSpotCircleCount = HotSpotLabelCount = 0;
        ClearHotSpots();
        return DrawSectionAsView(canvas, zoom, ypan, xpan);
    }

    /// A plain wall: batter, base B x H, no layers, nothing else.
    static void PlainWall(double B, double H, double batter = 0.0) {
        WallData.baseWidth = B;
        WallData.baseHeight = H;
        WallData.batter = batter;
    }

    static void AddLayer(double width, double height, double offset) {
        const int n = ++WallData.GabionLayerCount;
        WallData.GabionLayers[n] = {width, height, offset};
    }

    static int CountMaterial(const std::string& material) {
        int n = 0;
        for (int i = 1; i <= std::min(HotSpotSegmentCount, HotSpotCapacity); ++i)
            if (HotSpotList[i].material == material) ++n;
        return n;
    }
};

}  // namespace quarn::testing

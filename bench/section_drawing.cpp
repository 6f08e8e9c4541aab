// The section drawing runs on every redraw and during mouse drags, and the analyses rebuild
// the reference geometry at the start of each command: both should stay far below a frame.
#include <benchmark/benchmark.h>

#include "model/project.h"
#include "model/results.h"
#include "platform/recording_canvas.h"
#include "ui/section/hot_spots.h"
#include "ui/section/section_drawing.h"

namespace {

using namespace quarn;

// A wall with every part of the drawing: ten layers, soil layers, water, loads, foundation.
void BuildWall() {
    SetProgramDefaults();
    ResetProject();
    WallData.batter = 6;
    WallData.baseWidth = 4;
    WallData.baseHeight = 1;
    WallData.GabionLayerCount = 10;
    for (int n = 1; n <= 10; ++n) WallData.GabionLayers[n] = {4 - 0.25 * n, 1, 0.25 * n};
    BackfillData.slope1 = 15;
    BackfillData.length1 = 4;
    BackfillData.slope2 = 5;
    BackfillData.BackfillLayerCount = 3;
    BackfillData.SoilLayer[1] = {8, 5, 18, 0, 30};
    BackfillData.SoilLayer[2] = {5, 0, 18, 0, 30};
    BackfillData.SoilLayer[3] = {2, -3, 18, 0, 30};
    WaterData.initialHeight = 3;
    WaterData.slope1 = 5;
    WaterData.length1 = 6;
    FoundationData.height = 1;
    FoundationData.length = 3;
    FoundationData.slope = 10;
    FoundationData.FoundationLayerCount = 2;
    FoundationData.FoundationLayer[1].depth = 2;
    FoundationData.FoundationLayer[2].depth = 5;
    FoundationData.waterHeight = 0.5;
    LoadsData.backfillLoad1 = 10;
    LoadsData.backfillLoad2 = 5;
    LoadsData.wallLoad = 10;
    LoadsData.LineLoadCount = 2;
    LoadsData.LineLoad[1] = {20, 2};
    LoadsData.LineLoad[2] = {20, 6};
    ViewWindow.pixelWidth = 600;
    ViewWindow.pixelHeight = 400;
}

void BM_ScreenDrawing(benchmark::State& state) {
    BuildWall();
    RecordingCanvas canvas;
    for (auto _ : state) {
        canvas.clear();
        HotSpotSegmentCount = HotSpotCircleCount = HotSpotLabelCount = 0;
        ClearHotSpots();
        benchmark::DoNotOptimize(DrawSectionAsView(&canvas, 1.0, 0.0, 0.0));
    }
}
BENCHMARK(BM_ScreenDrawing);

void BM_AnalysisGeometry(benchmark::State& state) {
    BuildWall();
    for (auto _ : state) benchmark::DoNotOptimize(BuildAnalysisGeometry());
}
BENCHMARK(BM_AnalysisGeometry);

}  // namespace

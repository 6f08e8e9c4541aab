// The overall stability: one factor evaluation (50 slices) is the unit the critical circle
// search repeats hundreds of times on the user-interface thread, and the whole search runs in
// every pass of the run of all analyses. Headless: the null canvas, no trial circles drawn.
#include <benchmark/benchmark.h>

#include <string>

#include "model/critical_circle.h"
#include "model/project.h"
#include "model/results.h"
#include "model/slip_circle.h"
#include "tests/support/template_projects.h"
#include "ui/section/section_drawing.h"

namespace {

using namespace quarn;

bool LoadTemplate(const char* name) {
    if (!testing_support::LoadTemplateProject(name)) return false;
    AnalysisAborted = false;
    return !BuildAnalysisGeometry();
}

// One circle of the search parameters (left offset, depth, right offset), 50 slices.
void MeasureCircle(benchmark::State& state, double left, double depth, double right) {
    Point p1, p2, p3;
    SearchCirclePoints(left, depth, right, p1, p2, p3);
    NullCanvas canvas;
    double f = 0.0;
    for (auto _ : state) {
        f = BishopFactorOfSafety(canvas, p1, p2, false, 50, p3);
        benchmark::DoNotOptimize(f);
    }
    state.counters["factor"] = f;
    state.counters["boundaries"] = SliceBoundaries.count;
}

// One circle of the third template (soil layer, foundation layer, loads) as the search would
// start it.
void BM_BishopFactorOfSafety(benchmark::State& state) {
    if (!LoadTemplate(testing_support::TemplateNames[2])) {
        state.SkipWithError("template not readable");
        return;
    }
    MeasureCircle(state, 3.0, 0.5, 6.0);
}
BENCHMARK(BM_BishopFactorOfSafety);

// A dry upright wall under a level backfill: a 3 x 1 base and gabion layers 2 m high in all,
// flush at the front, the lower half of them 2 m wide and the upper half 1 m (one layer: 2 x 2;
// two: 2 x 1 and 1 x 1). Upright and flush, the blocks add no slice boundaries of their own
// beyond those of the two-layer wall, so the cost of more layers is the cost of the blocks in
// every slice column.
void SetDryWall(int layers) {
    testing_support::FreshProject();
    WallData.baseWidth = 3.0;
    WallData.baseHeight = 1.0;
    WallData.batter = 0.0;
    WallData.rockfillUnitWeight = 2.5;
    WallData.porosity = 0.3;
    WallData.GabionLayerCount = layers;
    for (int n = 1; n <= layers; ++n) {
        const double width = layers == 1 || 2 * n <= layers ? 2.0 : 1.0;
        WallData.GabionLayers[n] = GabionLayer{width, 2.0 / layers, 0.0};
    }
    BackfillData.unitWeight = 1.8;
    BackfillData.cohesion = 0.5;
    BackfillData.friction = 30.0;
    BackfillData.slope1 = 0.0;
    BackfillData.length1 = 4.0;
    BackfillData.slope2 = 0.0;
    FoundationData.height = 0.5;
    FoundationData.length = 20.0;
    FoundationData.slope = 0.0;
    FoundationData.unitWeight = 1.8;
    FoundationData.cohesion = 0.5;
    FoundationData.friction = 30.0;
    AbortRequested = 0;
    AnalysisAborted = false;
}

// One circle (offsets 3, 1, 5) of the dry wall with state.range(0) gabion layers.
void BM_BishopDryWallCircle(benchmark::State& state) {
    const int layers = static_cast<int>(state.range(0));
    SetDryWall(layers);
    if (BuildAnalysisGeometry()) {
        state.SkipWithError("the dry wall has no geometry");
        return;
    }
    MeasureCircle(state, 3.0, 1.0, 5.0);
}
BENCHMARK(BM_BishopDryWallCircle)->Arg(1)->Arg(2)->Arg(25);

// The whole search on each non-blank template.
void BM_OverallStability(benchmark::State& state) {
    const char* name = testing_support::TemplateNames[state.range(0)];
    state.SetLabel(name);
    if (!LoadTemplate(name)) {
        state.SkipWithError("template not readable");
        return;
    }
    NullCanvas canvas;
    Circle circle;
    double f = 0.0;
    for (auto _ : state) {
        f = OverallStability(canvas, circle, false);
        benchmark::DoNotOptimize(f);
    }
    state.counters["factor"] = f;
    state.counters["circles"] = OverallSearchData.circleCount;
}
BENCHMARK(BM_OverallStability)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

}  // namespace

// Speed of the trial-wedge search on the whole wall of every template project that has a wall,
// on the geometry the section drawing builds for the analyses, and on a stepped wall with three
// to five soil layers, where the search nests on virtual backs as deep as the layers go.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "model/analysis_drivers.h"
#include "model/earth_thrust.h"
#include "model/project.h"
#include "model/project_file.h"
#include "model/thrust_reuse.h"
#include "platform/canvas.h"
#include "model/results.h"
#include "tests/support/layered_walls.h"
#include "ui/section/section_drawing.h"

namespace {

using namespace quarn;

void Measure(benchmark::State& state) {
    NullCanvas canvas;
    Segment back;
    PrepareWedgeBase(0, back);
    double total = 0.0;
    for (auto _ : state) {
        WedgeResult result;
        TrialWedgeDepth = 0;
        ForgetKeptThrusts();  // the search itself is measured, not its reuse
        TrialWedgeThrust(canvas, back, result, false);
        // Keep the whole record: handing a lone double to DoNotOptimize lets this GCC lose it.
        benchmark::DoNotOptimize(result);
        total = result.total.force;
    }
    state.counters["thrust"] = total;
}

void TemplateWall(benchmark::State& state, const std::string& file) {
    SetProgramDefaults();
    ResetProject();
    if (!ReadProjectFile(file) || BuildAnalysisGeometry()) {
        state.SkipWithError("the template has no wall");
        return;
    }
    AbortRequested = 0;
    AnalysisAborted = false;
    Measure(state);
}

// The layered stepped wall with state.range(0) soil layers, dry and cohesionless, and with
// water, seismic action and cohesion together.
void LayeredWall(benchmark::State& state, bool loaded) {
    const int layers = static_cast<int>(state.range(0));
    testing_support::SetLayeredWall({"bench", layers, loaded ? 3.0 : EmptyValue,
                                     loaded ? 0.1 : 0.0, loaded ? 0.3 : 0.0, 0.0});
    if (BuildAnalysisGeometry()) {
        state.SkipWithError("the layered wall has no geometry");
        return;
    }
    Measure(state);
}

BENCHMARK_CAPTURE(LayeredWall, Dry, false)->DenseRange(3, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayeredWall, Loaded, true)->DenseRange(3, 5)->Unit(benchmark::kMillisecond);

// The full analysis of the dry layered wall with state.range(0) soil layers, as the analysis
// commands run it from fresh results: the whole wall (sliding), every one of its six gabion
// layers, and the overall stability.
void LayeredWallFullAnalysis(benchmark::State& state) {
    const int layers = static_cast<int>(state.range(0));
    testing_support::SetLayeredWall({"bench", layers, EmptyValue, 0.0, 0.0, 0.0});
    SetGeometryRebuildHook(&BuildAnalysisGeometry);
    NullCanvas canvas;
    for (auto _ : state) {
        ForgetKeptThrusts();
        InvalidateResults();
        if (AnalyseWall(canvas, 1) != AnalysisOutcome::Done) {
            state.SkipWithError("the wall analysis did not run");
            return;
        }
        ChosenStressLayers = AllGabionLayers();
        AnalyseInternalStresses(canvas);
        AnalyseOverallStability(canvas, false);
        benchmark::DoNotOptimize(ResultRecords);
    }
    state.counters["thrust"] = WholeWallThrust.total.force;
    state.counters["overall"] = OverallSafetyFactor;
}

BENCHMARK(LayeredWallFullAnalysis)->DenseRange(4, 5)->Unit(benchmark::kMillisecond);

// One benchmark per template project with a wall (the blank project has none).
const bool registered = [] {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(std::string(QUARN_SOURCE_DIR) + "/data/templates")) {
        files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        if (f.filename().string().find("Blank") != std::string::npos) continue;
        benchmark::RegisterBenchmark(("WholeWallThrust/" + f.stem().string()).c_str(), TemplateWall,
                                     f.string());
    }
    return true;
}();

}  // namespace

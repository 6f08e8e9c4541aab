// Speed of the trial-wedge search on the whole wall. With the section drawing built in, on every
// template project that has a wall; without it, on walls set in code (a stepped wall with a
// surcharge; a battered wall on a rising backfill with seismic action; a layered, cohesive,
// wet backfill with a line load) whose geometry is built by hand.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "model/earth_thrust.h"
#include "model/project.h"
#include "model/project_file.h"
#include "platform/canvas.h"
#include "tests/model/wedge_walls.h"

#if __has_include("ui/section/section_drawing.h")
#include "ui/section/section_drawing.h"
#define QUARN_BENCH_DRAWN 1
#endif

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
        TrialWedgeThrust(canvas, back, result, false);
        // Keep the whole record: handing a lone double to DoNotOptimize lets this GCC lose it.
        benchmark::DoNotOptimize(result);
        total = result.total.force;
    }
    state.counters["thrust"] = total;
}

#ifdef QUARN_BENCH_DRAWN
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
#else
void InCodeWall(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    testing::SetInCodeWall(k);
    testing::BuildGeometryByHand();
    state.SetLabel(testing::InCodeWallName(k));
    Measure(state);
}

BENCHMARK(InCodeWall)->Name("WholeWallThrust")->DenseRange(0, testing::InCodeWallCount - 1);
#endif

}  // namespace

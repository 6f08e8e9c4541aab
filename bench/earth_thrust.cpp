// Speed of the trial-wedge search on the whole wall of every template project that has a wall,
// on the geometry the section drawing builds for the analyses.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "model/earth_thrust.h"
#include "model/project.h"
#include "model/project_file.h"
#include "platform/canvas.h"
#include "model/results.h"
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

// Speed of the internal stress driver over every gabion layer of each template project that
// has a wall: one trial-wedge search and one layer equilibrium per layer, as the section
// chooser's "All" runs them, on the geometry the analyses rebuild.
#include <benchmark/benchmark.h>

#include <string>

#include "model/analysis_drivers.h"
#include "model/input_validation.h"
#include "model/project.h"
#include "model/results.h"
#include "model/thrust_reuse.h"
#include "platform/canvas.h"
#include "tests/support/template_projects.h"
#include "ui/section/section_drawing.h"

namespace {

using namespace quarn;

void AllLayers(benchmark::State& state, const std::string& name) {
    if (!testing_support::LoadTemplateProject(name)) {
        state.SkipWithError("the template did not read");
        return;
    }
    SetGeometryRebuildHook(&BuildAnalysisGeometry);
    if (!ValidateAndRebuild()) {
        state.SkipWithError("the template has no wall");
        return;
    }
    ChosenStressLayers = AllGabionLayers();
    AbortRequested = 0;
    NullCanvas canvas;
    std::size_t lines = 0;
    for (auto _ : state) {
        ForgetKeptThrusts();  // the searches themselves are measured, not their reuse
        AnalyseInternalStresses(canvas);
        benchmark::DoNotOptimize(LastResultListing);
        lines = LastResultListing.lines.size();
    }
    state.counters["layers"] = static_cast<double>(ChosenStressLayers.size());
    state.counters["lines"] = static_cast<double>(lines);
}

const bool registered = [] {
    for (const char* name : testing_support::TemplateNames)
        benchmark::RegisterBenchmark(("AnalyseInternalStresses/" + std::string(name)).c_str(),
                                     [name](benchmark::State& s) { AllLayers(s, name); })
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

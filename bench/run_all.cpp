// The run of all analyses: four passes of the wall checks, the internal stresses of every layer
// and the slip circle search, as the Run button runs them, on each non-blank template. Headless:
// the null canvas, the geometry rebuilt in place of the redraws, no trial lines.
#include <benchmark/benchmark.h>

#include "model/analysis_drivers.h"
#include "model/project.h"
#include "model/run_all.h"
#include "model/thrust_reuse.h"
#include "tests/support/layered_walls.h"
#include "tests/support/template_projects.h"
#include "ui/section/section_drawing.h"

namespace {

using namespace quarn;

// Without a standard (the templates' state when opened) and under one whose factors change
// every kind of value, as Eurocode 7's DA1-C1 does.
void RunAllPasses(benchmark::State& state, bool standard) {
    const char* name = testing_support::TemplateNames[state.range(0)];
    state.SetLabel(name);
    if (!testing_support::LoadTemplateProject(name)) {
        state.SkipWithError("template not readable");
        return;
    }
    if (standard) {
        PartialFactors.gamaGunfav = 1.35;
        PartialFactors.gamaQunfav = 1.5;
        PartialFactors.gamaphiOV = 1.25;
        PartialFactors.gamaCOV = 1.25;
        NormativeSelected = true;
    }
    const GeometryRebuildHook previous = SetGeometryRebuildHook(&BuildAnalysisGeometry);
    RunAllResult r;
    for (auto _ : state) {
        r = RunAllAnalyses();
        benchmark::DoNotOptimize(r);
    }
    SetGeometryRebuildHook(previous);
    if (r.end != RunEnd::Completed) state.SkipWithError("the run did not complete");
    state.counters["sliding"] = r.passes[4].summary[1];
    state.counters["circles"] = r.passes[1].circleCount + r.passes[2].circleCount +
                                r.passes[3].circleCount + r.passes[4].circleCount;
}

void BM_RunAllWithoutStandard(benchmark::State& state) { RunAllPasses(state, false); }
void BM_RunAllUnderStandard(benchmark::State& state) { RunAllPasses(state, true); }

BENCHMARK(BM_RunAllWithoutStandard)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunAllUnderStandard)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

// The run of all analyses on the dry layered wall with state.range(0) soil layers, without a
// standard, from no kept thrusts: each iteration forgets them first, so it times a first run.
// Passes 2 and 4 take their thrusts from pass 1 when their inputs are bit for bit the same.
void BM_RunAllLayeredWall(benchmark::State& state) {
    const int layers = static_cast<int>(state.range(0));
    testing_support::SetLayeredWall({"bench", layers, EmptyValue, 0.0, 0.0, 0.0});
    const GeometryRebuildHook previous = SetGeometryRebuildHook(&BuildAnalysisGeometry);
    RunAllResult r;
    for (auto _ : state) {
        ForgetKeptThrusts();
        r = RunAllAnalyses();
        benchmark::DoNotOptimize(r);
    }
    SetGeometryRebuildHook(previous);
    if (r.end != RunEnd::Completed) state.SkipWithError("the run did not complete");
    state.counters["thrust"] = r.passes[4].wall.r[1];
}
BENCHMARK(BM_RunAllLayeredWall)->DenseRange(2, 4)->Unit(benchmark::kMillisecond);

}  // namespace

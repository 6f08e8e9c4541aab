// The two long runs on the layered bench walls (4 and 5 soil layers, dry, cohesionless, as in
// earth_thrust.cpp), with one worker and with eight in the same program run: the run of all
// analyses, and the run over all standards (headless: each design approach selected as the
// side panel selects it, then the run of all analyses; with more than one worker, as the
// program does it, a copy of the project taken at each approach and the approaches' runs side
// by side, their results installed in order). Wall-clock time (the work is on the workers). First-run times: the kept thrusts are forgotten before every iteration, outside
// the timing, so no search is taken from an earlier iteration; within one run the passes and
// approaches still reuse each other's searches as they do for the engineer.
//
// The 5-layer cases take minutes on one worker: they run once (one iteration, no repetitions).
#include <benchmark/benchmark.h>

#include <vector>

#include "model/analysis_drivers.h"
#include "model/approach_runs.h"
#include "model/model_state.h"
#include "model/normative_selection.h"
#include "model/parallel_runs.h"
#include "model/project.h"
#include "model/run_all.h"
#include "model/standards_database.h"
#include "model/thrust_reuse.h"
#include "tests/support/layered_walls.h"
#include "tests/support/standards_fixture.h"
#include "ui/section/section_drawing.h"

namespace {

using namespace quarn;

void LayeredBenchWall(int layers) {
    testing_support::SetLayeredWall({"bench", layers, EmptyValue, 0.0, 0.0, 0.0});
}

// args: soil layers, workers
void RunAllLayered(benchmark::State& state) {
    LayeredBenchWall(static_cast<int>(state.range(0)));
    SetAnalysisWorkers(static_cast<int>(state.range(1)));
    const GeometryRebuildHook previous = SetGeometryRebuildHook(&BuildAnalysisGeometry);
    RunAllResult r;
    for (auto _ : state) {
        state.PauseTiming();
        ForgetKeptThrusts();
        state.ResumeTiming();
        r = RunAllAnalyses();
        benchmark::DoNotOptimize(r);
    }
    SetGeometryRebuildHook(previous);
    SetAnalysisWorkers(0);
    if (r.end != RunEnd::Completed) state.SkipWithError("the run did not complete");
    state.counters["sliding"] = r.passes[4].summary[1];
    state.counters["overall"] = r.passes[4].overallFactor;
}

// Two standards of two static approaches each, whose factors change every kind of value.
void InstallBenchStandards() {
    using testing_support::DesignElement;
    using testing_support::StandardWith;
    const XmlAttributes da1c1{{"gamaGunfav", "1.35"}, {"gamaQunfav", "1.5"}};
    const XmlAttributes da1c2{{"gamaphi", "1.25"}, {"gamaphiOV", "1.25"}, {"gamaC", "1.25"},
                              {"gamaCOV", "1.25"}, {"gamaQunfav", "1.3"}};
    InstallStandardsDatabase({
        StandardWith("A", "Standard A", "True",
                     {DesignElement("C1", "C1", "False", "1.0", da1c1),
                      DesignElement("C2", "C2", "False", "1.0", da1c2)}),
        StandardWith("B", "Standard B", "True",
                     {DesignElement("C1", "C1", "False", "1.1", da1c1),
                      DesignElement("C2", "C2", "False", "1.1", da1c2)}),
    });
}

// args: soil layers, workers
void RunAllStandardsLayered(benchmark::State& state) {
    LayeredBenchWall(static_cast<int>(state.range(0)));
    InstallBenchStandards();
    SetAnalysisWorkers(static_cast<int>(state.range(1)));
    const GeometryRebuildHook previous = SetGeometryRebuildHook(&BuildAnalysisGeometry);
    int runs = 0;
    bool completed = true;
    for (auto _ : state) {
        state.PauseTiming();
        ForgetKeptThrusts();
        state.ResumeTiming();
        runs = 0;
        const bool sideBySide = ApproachesSideBySide();
        std::vector<ModelState> copies;
        NormativeSwitchOn();
        const int standards = static_cast<int>(NormativeLists.standards.size());
        for (int s = 0; s < standards; ++s) {
            NormativeChooseStandard(s);
            const int designs = static_cast<int>(NormativeLists.designs.size());
            for (int d = 0; d < designs; ++d) {
                NormativeChooseDesign(d);
                ++runs;
                if (sideBySide) {
                    copies.push_back(CaptureModelState());
                    continue;
                }
                const RunAllResult r = RunAllAnalyses();
                completed = completed && r.end == RunEnd::Completed;
            }
        }
        if (sideBySide) {
            std::vector<ApproachOutcome> out;
            completed = completed && RunApproachesOnWorkers(copies, out, {});
            for (const ApproachOutcome& o : out) {
                InstallModelState(o.after);
                completed = completed && !o.failed && o.result.end == RunEnd::Completed;
            }
        }
        NormativeSwitchOff();
    }
    SetGeometryRebuildHook(previous);
    SetAnalysisWorkers(0);
    if (!completed || runs == 0) state.SkipWithError("a run did not complete");
    state.counters["approaches"] = runs;
}

BENCHMARK(RunAllLayered)
    ->ArgsProduct({{4}, {1, 8}})
    ->ArgNames({"layers", "workers"})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(RunAllLayered)
    ->ArgsProduct({{5}, {1, 8}})
    ->ArgNames({"layers", "workers"})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(RunAllStandardsLayered)
    ->ArgsProduct({{4, 5}, {1, 8}})
    ->ArgNames({"layers", "workers"})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

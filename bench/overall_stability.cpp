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

// One circle of the third template (soil layer, foundation layer, loads) as the search would
// start it.
void BM_BishopFactorOfSafety(benchmark::State& state) {
    if (!LoadTemplate(testing_support::TemplateNames[2])) {
        state.SkipWithError("template not readable");
        return;
    }
    Point p1, p2, p3;
    SearchCirclePoints(3.0, 0.5, 6.0, p1, p2, p3);
    NullCanvas canvas;
    double f = 0.0;
    for (auto _ : state) {
        f = BishopFactorOfSafety(canvas, p1, p2, false, 50, p3);
        benchmark::DoNotOptimize(f);
    }
    state.counters["factor"] = f;
    state.counters["boundaries"] = SliceBoundaries.count;
}
BENCHMARK(BM_BishopFactorOfSafety);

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

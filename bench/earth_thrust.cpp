// Speed of the trial-wedge search on the whole wall: walls set in code (a stepped wall with a
// surcharge; a battered wall on a rising backfill with seismic action; a layered, cohesive, wet
// backfill with a line load). The geometry comes from the section drawing when it is built in.
#include <benchmark/benchmark.h>

#include "model/earth_thrust.h"
#include "platform/canvas.h"
#include "tests/model/wedge_walls.h"

#if __has_include("ui/section/section_drawing.h")
#include "ui/section/section_drawing.h"
#define QUARN_BENCH_DRAWN 1
#endif

namespace {

using namespace quarn;

bool BuildWall(int k) {
    testing::SetInCodeWall(k);
#ifdef QUARN_BENCH_DRAWN
    return !BuildAnalysisGeometry();
#else
    testing::BuildGeometryByHand();
    return true;
#endif
}

void WholeWallThrust(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    if (!BuildWall(k)) {
        state.SkipWithError("the wall has no valid base");
        return;
    }
    state.SetLabel(testing::InCodeWallName(k));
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

BENCHMARK(WholeWallThrust)->DenseRange(0, testing::InCodeWallCount - 1);

}  // namespace

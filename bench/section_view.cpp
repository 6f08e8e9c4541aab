// SectionView::RedrawSection runs after every edit and at every step of a mouse drag: the
// screen drawing (picture and recording), the rebuild of the analyses' reference geometry and
// the textured render view, all on the user-interface thread. Measured on each template at
// page scale 100 % and 200 %, after a search so that the critical circle and its markers are
// painted too. Needs a QApplication: it runs on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "model/critical_circle.h"
#include "model/project.h"
#include "model/results.h"
#include "platform/canvas.h"
#include "tests/support/template_projects.h"
#include "ui/section/hot_spots.h"
#include "ui/section/section_drawing.h"
#include "ui/section_view/section_view.h"

namespace {

using namespace quarn;

void BM_RedrawSection(benchmark::State& state) {
    const char* name = testing_support::TemplateNames[state.range(0)];
    const double scale = static_cast<double>(state.range(1)) / 100.0;
    state.SetLabel(name);
    if (!testing_support::LoadTemplateProject(name) || BuildAnalysisGeometry()) {
        state.SkipWithError("template not readable or not drawable");
        return;
    }
    NullCanvas nothing;
    Circle circle;
    AnalysisAborted = false;
    BestSearchVertex = {};
    OverallSafetyFactor = OverallStability(nothing, circle, false);
    CriticalCircle = circle;

    SectionViewState viewState;
    viewState.PageScale = scale;
    viewState.RunCommandUsed = true;
    SectionView view(&viewState);
    view.setModeItem(1);
    Zoom = 1.0;
    XPan = YPan = 0.0;
    for (auto _ : state) {
        view.RedrawSection();
        benchmark::DoNotOptimize(view.renderPicture().constBits());
    }
    state.counters["segments"] = HotSpotSegmentCount;
    state.counters["factor"] = OverallSafetyFactor;
}
BENCHMARK(BM_RedrawSection)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 6, 1), {100, 200}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // No display is needed or wanted: the pictures are painted in memory.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

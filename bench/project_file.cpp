// Reading and writing the template projects: the project file on a real wall.
#include <benchmark/benchmark.h>

#include "model/project_file.h"
#include "tests/support/template_projects.h"

namespace {

using quarn::testing_support::LoadTemplateProject;
using quarn::testing_support::TemplateProjectPath;

constexpr const char* kTemplate = "QX_06_External_Wall_Batter.qxs";

void BM_ReadTemplate(benchmark::State& state) {
    LoadTemplateProject(kTemplate);
    // Resolved before the loop, so each iteration times ReadProjectFile alone.
    const std::string path = TemplateProjectPath(kTemplate);
    for (auto _ : state) benchmark::DoNotOptimize(quarn::ReadProjectFile(path));
}
BENCHMARK(BM_ReadTemplate);

void BM_FormatTemplate(benchmark::State& state) {
    // FormatProjectFile takes no arguments and works on the currently loaded project, so this load
    // must come first; outside the loop, it stays out of the measured time.
    LoadTemplateProject(kTemplate, quarn::UnitSI);
    for (auto _ : state) benchmark::DoNotOptimize(quarn::FormatProjectFile());
}
BENCHMARK(BM_FormatTemplate);

}  // namespace

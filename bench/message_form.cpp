// Building a message form for generated hostile texts: one unbroken token and plain words of
// growing length. What reaches the layout is bounded, so the time levels off (an unbroken
// million characters once took a minute). Needs a QApplication: it runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "ui/common/message_dialogs.h"

namespace {

using namespace quarn;

void BM_MessageFormUnbrokenToken(benchmark::State& state) {
    const QString text(static_cast<qsizetype>(state.range(0)), QLatin1Char('x'));
    for (auto _ : state) benchmark::DoNotOptimize(BuildMessageForm(text, MessageType::Warning, kButtonsOk));
}
BENCHMARK(BM_MessageFormUnbrokenToken)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

void BM_MessageFormWords(benchmark::State& state) {
    const QString text = QStringLiteral("word ").repeated(static_cast<qsizetype>(state.range(0)) / 5);
    for (auto _ : state) benchmark::DoNotOptimize(BuildMessageForm(text, MessageType::Warning, kButtonsOk));
}
BENCHMARK(BM_MessageFormWords)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

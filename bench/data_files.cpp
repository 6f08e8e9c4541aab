// The start-up loading of the stored databases on hostile or merely large data files within
// the size cap, from the data file to the loaded database or the message that refuses it: the
// design standards (decode, bounds, parse, install) and the product window's creation (decode,
// bounds, parse, the lists of the used region). Every case must stay well under a second of
// CPU; one element of 200 000 attributes once held the start for minutes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>

#include <memory>

#include "platform/host.h"
#include "products/product_window.h"
#include "tests/support/large_data_files.h"
#include "ui/common/standards_loader.h"

namespace {

using namespace quarn;
using namespace quarn::testing_support;

// A program folder holding only the given data files.
QString ProgramFolder(const char* name, const char* file, const std::string& bytes) {
    const QString folder = QDir::tempPath() + QStringLiteral("/quarn_bench_data_files/") + QString::fromLatin1(name);
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QFile out(folder + QLatin1Char('/') + QString::fromLatin1(file));
    if (out.open(QIODevice::WriteOnly)) out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return folder;
}

void QuietHost() {
    HostHooks hooks;
    hooks.notify = [](const std::string&, MessageIcon) {};
    SetHostHooks(hooks);
}

void Standards(benchmark::State& state, const char* name, const char* file, const std::string& bytes) {
    QuietHost();
    const QString folder = ProgramFolder(name, file, bytes);
    for (auto _ : state) benchmark::DoNotOptimize(LoadStandardsAtStart(folder));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void Products(benchmark::State& state, const char* name, const std::string& bytes) {
    QuietHost();
    const QString folder = ProgramFolder(name, "Sysdata.txt", Base64Lines(bytes));
    for (auto _ : state) {
        QComboBox strongFace;
        Tfrm_gabion_ZMT window(nullptr, &strongFace, folder);
        benchmark::DoNotOptimize(window.databaseLoaded());
    }
}

void BM_OneElementOf200000Attributes(benchmark::State& state) {
    Standards(state, "wide", "Sysdata_.txt", Base64Lines(OneWideStandard(200000)));
}
BENCHMARK(BM_OneElementOf200000Attributes)->Unit(benchmark::kMillisecond);

void BM_889ElementsOf511Attributes(benchmark::State& state) {
    Standards(state, "many_wide", "QUARNDEX_.ovl", ManyWideStandards(889, 511));
}
BENCHMARK(BM_889ElementsOf511Attributes)->Unit(benchmark::kMillisecond);

void BM_4500ElementsOf64Attributes(benchmark::State& state) {
    Standards(state, "widest_allowed", "QUARNDEX_.ovl", ManyWideStandards(4500, 64));
}
BENCHMARK(BM_4500ElementsOf64Attributes)->Unit(benchmark::kMillisecond);

void BM_100000EmptyStandards(benchmark::State& state) {
    Standards(state, "empty_standards", "QUARNDEX_.ovl", EmptyStandards(100000));
}
BENCHMARK(BM_100000EmptyStandards)->Unit(benchmark::kMillisecond);

void BM_2000FullStandards(benchmark::State& state) {
    Standards(state, "full_standards", "Sysdata_.txt", Base64Lines(FullStandards(2000)));
}
BENCHMARK(BM_2000FullStandards)->Unit(benchmark::kMillisecond);

void BM_10000Products(benchmark::State& state) { Products(state, "products", ManyProducts(10000)); }
BENCHMARK(BM_10000Products)->Unit(benchmark::kMillisecond);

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

// The product lists and their visibility on generated databases of growing size: the work is
// one pass over the product list and one over the region's list, so the time grows in line
// with the product count (10 000 products once took 11 s for the lists).
#include <benchmark/benchmark.h>

#include "products/product_database.h"
#include "tests/support/generated_products.h"

namespace {

using namespace quarn;

void BM_ProductListsByZmt(benchmark::State& state) {
    const QDomDocument db = testing_support::GeneratedProductDatabase(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const RegionLists lists = BuildRegionProductLists(db, QStringLiteral("R"), 0, ProductOrder::Zmt);
        benchmark::DoNotOptimize(lists.products.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ProductListsByZmt)->RangeMultiplier(4)->Range(1000, 16000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ProductListsInRegionOrder(benchmark::State& state) {
    const QDomDocument db = testing_support::GeneratedProductDatabase(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const RegionLists lists = BuildRegionProductLists(db, QStringLiteral("R"), 0, ProductOrder::Revetment);
        benchmark::DoNotOptimize(lists.products.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ProductListsInRegionOrder)->RangeMultiplier(4)->Range(1000, 16000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_AmbientVisibility(benchmark::State& state) {
    const QDomDocument db = testing_support::GeneratedProductDatabase(static_cast<int>(state.range(0)));
    const RegionLists lists = BuildRegionProductLists(db, QStringLiteral("R"), 0, ProductOrder::Revetment);
    for (auto _ : state) {
        const AmbientVisibility shown = ApplyAmbientVisibility(db, QStringLiteral("R"), lists.products, 0);
        benchmark::DoNotOptimize(shown.visibleCount);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AmbientVisibility)->RangeMultiplier(4)->Range(1000, 16000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

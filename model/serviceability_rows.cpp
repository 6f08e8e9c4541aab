#include "model/serviceability_rows.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <string>

#include "model/results.h"

namespace quarn {

thread_local int LayerRowCount = 0;
thread_local LayerRowValues UlsLayerPressures{};
thread_local LayerRowValues SlsLayerPressures{};
thread_local LayerRowValues LayerZmtFactors{};

namespace {

ServiceabilityRefreshHook& RefreshHook() {
    static ServiceabilityRefreshHook hook;
    return hook;
}

double SetOrZero(double v) { return IsSet(v) && !std::isnan(v) ? v : 0.0; }

// What presses on the top of the top row: the wall's uniform load and its line load spread
// over the top layer's width.
double WallTopPressure(int gabionLayers) {
    const double uniform = SetOrZero(LoadsData.wallLoad);
    const double line = SetOrZero(LoadsData.wallLineLoad);
    const double width =
        gabionLayers >= 1 ? WallData.GabionLayers[static_cast<size_t>(gabionLayers)].width : 0.0;
    if (line == 0.0 || !IsSet(width) || !(width > 0.0)) return uniform;
    return uniform + line / width;
}

}  // namespace

LayerRowValues LayerPressuresFromRecords(int gabionLayers) {
    const int layers = std::clamp(gabionLayers, 0, MaxGabionLayers);
    LayerRowValues rows{};
    for (int r = 1; r <= layers; ++r) {
        const ResultRecord& rec = ResultRecords[static_cast<size_t>(r)];
        if (!rec.computed[1]) continue;  // 0: not computed
        const double sigma = rec.r[15];
        // No value for a computed layer means its resultant leaves its bottom: the layer
        // opens up, which the check must see as tension, not as "nothing to check".
        rows[static_cast<size_t>(r)] = IsSet(sigma) && std::isfinite(sigma) ? sigma : -1.0;
    }
    rows[static_cast<size_t>(layers + 1)] = WallTopPressure(layers);
    return rows;
}

std::string ServiceabilityVerdict(const LayerRowValues& factors, int rows) {
    std::string verdict;
    for (int r = std::clamp(rows, 0, MaxLayerRows); r >= 1; --r) {
        const double f = factors[static_cast<size_t>(r)];
        if (f > 0.0 && f < 1.4) return "Failed";
        if (f >= 1.4) verdict = "Ok";
    }
    return verdict;
}

ServiceabilityRefreshHook SetServiceabilityRefreshHook(ServiceabilityRefreshHook hook) {
    return std::exchange(RefreshHook(), std::move(hook));
}

void RefreshServiceabilityFactors() {
    if (!RefreshHook()) return;
    // A copy: the computation may install another hook.
    ServiceabilityRefreshHook hook = RefreshHook();
    hook();
}

}  // namespace quarn

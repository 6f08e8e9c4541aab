// For tests: legal walls generated from a seed, in technical units (tf, m). Each wall is set on a
// fresh project and kept only when the program's own input check accepts it and the section
// geometry can be built from it, so every wall is one an engineer could have entered.
// Header-only; the caller links the model and the section drawing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "model/input_validation.h"
#include "model/numtext.h"
#include "model/project.h"
#include "model/results.h"
#include "platform/host.h"
#include "tests/support/template_projects.h"
#include "ui/section/section_drawing.h"

namespace quarn::testing_support {

/// What a generated wall may hold.
struct GeneratedWallShape {
    int soilLayers = 0;          // soil layers below the surface material (0..5)
    bool cohesive = false;       // backfill and soil layers with cohesion 0.2..3.0 tf/m²
    bool tensionCracks = true;   // the analysis option "allow tension cracks"
    int maxGabionLayers = 6;     // above the base block
};

/// The shape of wall i of a generated set: three in four cohesive, cracks allowed and not in
/// turn, mostly 0..2 soil layers; one wall in twenty has 3 and one in eighty 4, those with at
/// most one gabion layer and the ones with 4 with cracks allowed: the search on a layered
/// backfill nests once per layer and each level multiplies its planes, so such a wall takes
/// up to seconds (some four-layer walls take minutes).
inline GeneratedWallShape GeneratedShapeOf(int i) {
    static constexpr int layers[10] = {0, 1, 2, 0, 1, 2, 0, 1, 2, 2};
    GeneratedWallShape shape;
    shape.soilLayers = i % 80 == 19 ? 4 : i % 20 == 9 ? 3 : layers[i % 10];
    shape.cohesive = i % 4 != 0;
    shape.tensionCracks = (i + i / 4) % 2 == 0;
    if (shape.soilLayers >= 3) shape.maxGabionLayers = 1;
    if (shape.soilLayers == 4) shape.tensionCracks = true;
    return shape;
}

/// Uniform numbers from the raw generator output, so that a seed gives the same walls with
/// every standard library (the standard distributions are not pinned down).
class WallDice {
public:
    explicit WallDice(std::uint32_t seed) : gen_(seed) {}
    double between(double lo, double hi) {
        return lo + (hi - lo) * (static_cast<double>(gen_()) / 4294967296.0);
    }
    int upTo(int n) { return static_cast<int>(between(0.0, n + 1.0 - 1e-9)); }  // 0..n
    bool chance(double p) { return between(0.0, 1.0) < p; }
    /// A value with two decimals, as an engineer types it.
    double typed(double lo, double hi) {
        return static_cast<double>(static_cast<long>(between(lo, hi) * 100.0)) / 100.0;
    }

private:
    std::mt19937 gen_;
};

/// Sets a wall of the given shape from the dice on a fresh project in technical units: a base
/// block, 0..6 gabion layers stepping back or flush, a backfill of two stretches, soil layers
/// whose boundaries meet the back between the heel and the top, sometimes a phreatic surface,
/// water in front, uniform, line and seismic loads. True when the input check accepts it and
/// the section geometry was built; the project is then ready for the analyses.
inline bool SetGeneratedWall(WallDice& dice, const GeneratedWallShape& shape) {
    FreshProject();
    ResetHostHooks();  // the check's notices are shown to nobody
    WallRecord& w = WallData;
    w.batter = dice.chance(0.4) ? 0.0 : dice.typed(0.0, 10.0);
    w.rockfillUnitWeight = dice.typed(2.2, 2.7);
    w.porosity = dice.typed(0.25, 0.4);
    w.baseWidth = dice.typed(1.0, 5.0);
    w.baseHeight = dice.chance(0.5) ? 0.5 : 1.0;
    w.GabionLayerCount = dice.upTo(std::clamp(shape.maxGabionLayers, 0, MaxGabionLayers));
    double width = w.baseWidth, offset = 0.0, height = w.baseHeight;
    for (int n = 1; n <= w.GabionLayerCount; ++n) {
        const double h = dice.chance(0.7) ? 1.0 : 0.5;
        const double narrower = dice.chance(0.4) ? 0.0 : dice.typed(0.0, std::min(0.6, width - 0.5));
        const double shift = dice.chance(0.5) ? 0.0 : dice.typed(0.0, narrower);
        const double wn = std::max(0.5, width - narrower);
        w.GabionLayers[n] = GabionLayer{wn, h, offset + shift};
        width = wn;
        offset += shift;
        height += h;
    }
    BackfillRecord& b = BackfillData;
    b.slope1 = dice.chance(0.3) ? 0.0 : dice.typed(-10.0, 25.0);
    b.length1 = dice.typed(0.5, 8.0);
    b.slope2 = dice.chance(0.4) ? 0.0 : dice.typed(-5.0, 15.0);
    b.unitWeight = dice.typed(1.6, 2.1);
    b.friction = dice.typed(20.0, 38.0);
    b.cohesion = shape.cohesive ? dice.typed(0.2, 3.0) : 0.0;
    b.BackfillLayerCount = std::clamp(shape.soilLayers, 0, MaxBackfillLayers);
    for (int m = 1; m <= b.BackfillLayerCount; ++m) {
        // Boundaries spread down the back, highest first, as the soil layer dialog lists them.
        const double band = height / (b.BackfillLayerCount + 1);
        const double y0 = height - m * band + dice.between(-0.3, 0.3) * band;
        b.SoilLayer[m] = SoilLayer{std::max(0.05, dice.typed(y0, y0 + 0.01)), dice.typed(-5.0, 5.0),
                                   dice.typed(1.6, 2.1),
                                   shape.cohesive && dice.chance(0.7) ? dice.typed(0.2, 3.0) : 0.0,
                                   dice.typed(20.0, 38.0)};
    }
    if (dice.chance(0.35)) {
        WaterData.initialHeight = dice.typed(0.1, height);
        WaterData.slope1 = dice.typed(-5.0, 5.0);
        WaterData.length1 = dice.typed(0.5, 8.0);
        WaterData.slope2 = dice.typed(-5.0, 5.0);
        WaterData.length2 = dice.typed(0.0, 6.0);
    }
    FoundationRecord& f = FoundationData;
    f.height = dice.chance(0.5) ? 0.0 : dice.typed(0.0, 1.0);
    f.length = dice.typed(0.0, 3.0);
    f.slope = dice.chance(0.5) ? 0.0 : dice.typed(0.0, 15.0);
    f.unitWeight = dice.typed(1.6, 2.1);
    f.cohesion = dice.chance(0.5) ? 0.0 : dice.typed(0.0, 2.0);
    f.friction = dice.typed(22.0, 36.0);
    f.maxPressure = dice.typed(15.0, 50.0);
    if (dice.chance(0.2)) f.waterHeight = dice.typed(0.0, 1.0);
    LoadsRecord& l = LoadsData;
    l.backfillLoad1 = dice.chance(0.5) ? 0.0 : dice.typed(0.0, 2.0);
    l.backfillLoad2 = dice.chance(0.5) ? 0.0 : dice.typed(0.0, 2.0);
    if (dice.chance(0.3)) l.wallLoad = dice.typed(0.0, 1.0);
    if (dice.chance(0.3)) l.kh = dice.typed(0.02, 0.15);
    if (dice.chance(0.15)) l.kv = dice.typed(-0.05, 0.05);
    l.LineLoadCount = dice.upTo(2);
    for (int i = 1; i <= l.LineLoadCount; ++i) {
        l.LineLoad[i] = quarn::LineLoad{dice.typed(0.5, 5.0), dice.typed(0.2, 6.0)};
    }
    AnalysisOptions.allowTensionCracks = shape.tensionCracks;
    AbortRequested = 0;
    AnalysisAborted = false;
    if (!ValidateInput()) return false;
    return !BuildAnalysisGeometry();
}

/// Ten times the weight of a column of soil three wall heights deep and three wide (at the
/// heaviest unit weight the wall holds, water's included), plus every load on the backfill over
/// that width: no wedge on a back of the wall can push more.
inline double PhysicalThrustBound(double wallHeight) {
    double gamma = std::max(BackfillData.unitWeight, WaterUnitWeight);
    for (int m = 1; m <= std::min(BackfillData.BackfillLayerCount, MaxBackfillLayers); ++m) {
        gamma = std::max(gamma, BackfillData.SoilLayer[m].unitWeight);
    }
    const double side = 3.0 * wallHeight;
    double loads = 0.0;
    for (double q : {LoadsData.backfillLoad1, LoadsData.backfillLoad2}) {
        if (IsSet(q)) loads += std::fabs(q) * side;
    }
    for (int i = 1; i <= std::min(LoadsData.LineLoadCount, MaxLineLoads); ++i) {
        const double v = LoadsData.LineLoad[i].value;
        if (IsSet(v)) loads += std::fabs(v);
    }
    return 10.0 * gamma * side * side + loads;
}

}  // namespace quarn::testing_support

#include "model/layer_serviceability.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/catalogue.h"
#include "model/numtext.h"
#include "model/project.h"
#include "model/units.h"

namespace quarn {

thread_local double ZmtReductionFactor = ShownReductionFactor;
thread_local double DiaphragmFactor = 1.8;
thread_local LayerRowValues LayerHeights{};
thread_local LayerRowValues LayerBulge{};
thread_local LayerRowValues AllowableBulge{};
thread_local double WallVerticalHeight = 0.0;
thread_local double StrongFaceZmt = 0.0;
thread_local double DiaphragmZmt = 0.0;

namespace {

constexpr double TechnicalStressToKpa = 9.807;       // tf/m² to kPa
constexpr double FullHeightCoefficient = 0.073098;   // bulge coefficient of a full-height row
constexpr double HalfHeightCoefficient = 0.027084;   // of a half-height row (twice the strength)
constexpr double HalfHeightSpan = 0.5;               // m
constexpr double NotApplicableFactor = 0.01;         // at or below: no usable result
constexpr double BulgeStep = 0.0001;                 // m
constexpr int BulgeTries = 10000;

LayerServiceability& Last() {
    thread_local LayerServiceability last;
    return last;
}

double SetOrZero(double v) { return IsSet(v) && std::isfinite(v) ? v : 0.0; }

// Rounding of shown results at 10^decimalPower (0: whole numbers, -2: cents): halves away
// from zero, done as divide, add or subtract one half, drop the fraction, multiply.
double RoundAt(double v, int decimalPower) {
    const double unit = decimalPower == 0 ? 1.0 : std::pow(10.0, decimalPower);
    const double scaled = v / unit;
    return std::trunc(scaled < 0.0 ? scaled - 0.5 : scaled + 0.5) * unit;
}

// Row r's own mark; the marks stop at the twentieth row.
bool RowFlag(const std::array<bool, 21>& flags, int row) {
    return row >= 1 && row < static_cast<int>(flags.size()) && flags[static_cast<size_t>(row)];
}

double RowHeight(int row) {
    if (row == 1) return SetOrZero(WallData.baseHeight);
    return SetOrZero(WallData.GabionLayers[static_cast<size_t>(row - 1)].height);
}

std::string LabelText(double factor, int position) {
    if (!(factor > NotApplicableFactor)) {
        return AnalysisSelection.factorsOfSafety
                   ? TranslateText("FoS    Not Applicable", 112000)
                   : TranslateText("μ    Not Applicable", 153100);
    }
    if (AnalysisSelection.factorsOfSafety) return TranslateText("FoS", 5260) + "   " + FixedDecimals(factor, 2);
    return (position == 1 ? "μ  " : "μ   ") + FixedDecimals(1.0 / factor, 2);
}

SeismicMarks MarksOfTheLoads() {
    // The coefficients of the model, not the seismic dialog's fields: those keep an earlier
    // project's values after Open or New until the dialog's next OK.
    const double kh = SetOrZero(LoadsData.kh);
    const double kv = SetOrZero(LoadsData.kv);
    SeismicMarks marks;
    marks.visible = kh > 0.0 || kv > 0.0;
    marks.horizontal = "H := " + FixedDecimals(kh, 2);
    marks.vertical = "V := " + FixedDecimals(kv, 2);
    return marks;
}

}  // namespace

double FindMeshBulge(double strength, double pressure, double span, double coefficient) {
    const double target = 0.1 * pressure;
    const double c = span;
    double f = BulgeStep;
    for (int i = 0; i < BulgeTries; ++i) {
        // Arc of the parabola of span c and sag f: half of sqrt(c² + 16 f²) plus
        // c² / (8 f) * asinh(4 f / c).
        const double arc =
            (4.0 * std::sqrt(16.0 * f * f + c * c) + c * c * std::asinh(4.0 * f / c) / f) * 0.125;
        const double strain = arc / c - 1.0;
        const double force = strength * strain;
        if ((f / coefficient) * force >= target) return f;
        f += BulgeStep;  // accumulated, as the sag has always been stepped
    }
    return f;
}

ZmtColourAndScore ZmtColourScore(double x) {
    ZmtColourAndScore out;
    if (x > 0.0 && x < 1.2) out.colour = ZmtRedColour;
    else if (x >= 1.2 && x < 1.4) out.colour = ZmtAmberColour;
    else out.colour = ZmtGreenColour;
    out.redTexture = x > 0.0;
    out.greenTexture = x >= 1.2 || x <= 0.0;

    // Pieces of straight lines meeting at 0.5 -> 0, 1 -> 10, 2 -> 26, 3 -> 38, 4 -> 53,
    // 8 -> 78, 16 -> 94.
    double s;
    if (x == 0.0) return out;  // no result: ZmtNoResultScore
    if (x <= 0.5) s = 0.0;
    else if (x < 1.0) s = 20.0 * x - 10.0;
    else if (x <= 2.0) s = 16.0 * x - 6.0;
    else if (x <= 3.0) s = 12.0 * x + 2.0;
    else if (x <= 4.0) s = 15.0 * x - 7.0;
    else if (x <= 8.0) s = 6.25 * x + 28.0;
    else if (x <= 16.0) s = 2.0 * x + 62.0;
    else s = 94.0;
    out.score = static_cast<int>(RoundHalfEven(s));
    return out;
}

int ScaleZmtScore(int score, double pictureScale) {
    return static_cast<int>(RoundHalfEven(score * pictureScale));
}

const LayerServiceability& ComputeLayerServiceability(double reductionShown) {
    DiaphragmFactor = 1.8;
    ZmtReductionFactor = ShownReductionFactor;

    const int rows = std::clamp(LayerRowCount, 0, MaxLayerRows);
    LayerHeights.fill(0.0);
    LayerBulge.fill(0.0);
    AllowableBulge.fill(0.0);
    LayerZmtFactors.fill(0.0);
    double total = 0.0;
    for (int r = 1; r <= rows; ++r) {
        LayerHeights[static_cast<size_t>(r)] = RowHeight(r);
        total += LayerHeights[static_cast<size_t>(r)];
    }
    WallVerticalHeight = total * std::cos(SetOrZero(WallData.batter) * std::numbers::pi / 180.0);

    const double lengthFactor = CurrentLengthFactor;
    const double toKpa = CurrentStressFactor / TechnicalStressToKpa;
    for (int r = rows; r >= 1; --r) {
        const size_t i = static_cast<size_t>(r);
        // Strength of the row's mesh face.
        const bool strongFace =
            StrongFaceOverride || (StrongFaceSetup.flags[0] && RowFlag(StrongFaceSetup.flags, r));
        double base = ZmtValue;
        if (strongFace) {
            base = StrongFaceSetup.zmtCalculated;
            StrongFaceZmt = base;
        }
        double strength = reductionShown > 0.0 ? base / ZmtReductionFactor : base;
        const double doubled = 2.0 * strength;

        const double span = LayerHeights[i] / lengthFactor;  // m
        // A half-height row works with twice the strength; its diaphragm counts for nothing.
        const bool halfHeight = span == HalfHeightSpan;
        if ((RowFlag(DiaphragmFlags.flags, r) || DiaphragmOverride) && !halfHeight) {
            strength *= DiaphragmFactor;
            DiaphragmZmt = RoundAt(strength * ZmtReductionFactor, 0);
        }

        const double pressure = SlsLayerPressures[i];
        const bool hasPressure = IsSet(pressure) && !std::isnan(pressure);
        // A row without height has no span to bulge over: no search (it would divide by 0).
        // Without a product the mesh has no strength: the search would run to its last step and
        // show a failure the wall may not have. Such a row has no result.
        if (hasPressure && span > 0.0 && std::isfinite(span) && strength > 0.0) {
            const double t = halfHeight ? doubled : strength;
            const double k = halfHeight ? HalfHeightCoefficient : FullHeightCoefficient;
            LayerBulge[i] = FindMeshBulge(t, pressure / toKpa, span, k);
        }

        double factor = 0.0;
        if (hasPressure && pressure > 0.0 && LayerBulge[i] > 0.0) {
            const double allowable = span / 10.0 + (WallVerticalHeight / lengthFactor) * (span / 150.0);
            AllowableBulge[i] = allowable;
            factor = LayerBulge[i] > 0.0 ? RoundAt(allowable / LayerBulge[i], -2) : 0.0;
        }
        if (pressure < 0.0) factor = NotApplicableFactor;  // the row opens up: tension
        LayerZmtFactors[i] = factor;
    }

    LayerServiceability& out = Last();
    out.seismic = MarksOfTheLoads();
    out.labels.clear();
    for (int k = 1; k <= std::min(ZmtLabelledRows, rows); ++k) {
        ZmtRowLabel label;
        label.row = rows - k + 1;
        label.factor = LayerZmtFactors[static_cast<size_t>(label.row)];
        label.text = LabelText(label.factor, k);
        const ZmtColourAndScore cs = ZmtColourScore(label.factor);
        label.colour = cs.colour;
        label.score = cs.score;
        label.redTexture = cs.redTexture;
        label.greenTexture = cs.greenTexture;
        out.labels.push_back(std::move(label));
    }
    return out;
}

const LayerServiceability& LastLayerServiceability() { return Last(); }

ServiceabilityRefreshHook InstallServiceabilityRefresh() {
    return SetServiceabilityRefreshHook([] { ComputeLayerServiceability(ShownReductionFactor); });
}

}  // namespace quarn

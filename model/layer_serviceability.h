// Serviceability of the gabion mesh faces, row by row: how far the mesh of each row bulges under
// the characteristic (SLS) pressure on its top, compared with an allowable bulge that grows with
// the row's height and the wall's height.
//
// From: the rows and SLS pressures of the last run of all analyses (model/serviceability_rows.h),
// the wall's heights and batter, the chosen product's ZMT value, the strong-face product's ZMT
// value and the strong-face and diaphragm marks (model/project.h), the unit factors
// (model/units.h), the results-as-factors option and the seismic coefficients.
// Writes: the per-row arrays below, LayerZmtFactors, StrongFaceZmt and DiaphragmZmt, and the
// texts, colours and picture offsets of the wall view's row labels and its seismic marks, which
// the view and the printed report apply. Nothing here knows a window.
//
// The computation works in metres and kPa whatever the unit system: row heights are divided by
// CurrentLengthFactor, pressures brought from the current stress unit to kPa.
#pragma once

#include <string>
#include <vector>

#include "model/serviceability_rows.h"

namespace quarn {

/// What the reduction-factor edit of the reduction-factor window always shows. Only its sign
/// matters: a value above 0 switches the reduction of the ZMT value on.
inline constexpr double ShownReductionFactor = 1.44;

/// Divisor of the ZMT value while the reduction is on; multiplier of a diaphragm row's strength.
/// Both are set again at the start of every computation (the printed report reads them).
extern thread_local double ZmtReductionFactor;  // 1.44
extern thread_local double DiaphragmFactor;     // 1.8

/// Per row (index 1..LayerRowCount, row 1 the base block), left by the last computation.
extern thread_local LayerRowValues LayerHeights;    // row height, current length unit
extern thread_local LayerRowValues LayerBulge;      // sag of the mesh face, m; 0 without a pressure
extern thread_local LayerRowValues AllowableBulge;  // allowable sag, m; only for rows with a pressure > 0
/// Sum of the row heights times cos(batter), current length unit.
extern thread_local double WallVerticalHeight;
/// The strong-face product's ZMT value, copied whenever a strong-face row is computed.
extern thread_local double StrongFaceZmt;
/// The equivalent ZMT value of the last diaphragm row computed, rounded to a whole number.
extern thread_local double DiaphragmZmt;

/// Label colours as Windows colour values (blue-green-red byte order).
inline constexpr int ZmtRedColour = 524542;     // RGB 254, 0, 8: not satisfied (below 1.2)
inline constexpr int ZmtAmberColour = 56830;    // RGB 254, 221, 0: to be judged (1.2 to 1.4)
inline constexpr int ZmtGreenColour = 3652919;  // RGB 55, 189, 55: satisfied, or no result
/// Score of a row without a result (factor 0).
inline constexpr int ZmtNoResultScore = 101;
/// The wall view labels the top rows only.
inline constexpr int ZmtLabelledRows = 20;

/// The sag f (m) of a parabolic mesh face of span c (m) under the pressure p (kPa) with the
/// strength T (unit of the ZMT value) and the bulge coefficient k: the first sag, in steps of
/// 0.0001 m from 0.0001, at which (f / k) * T * (arc / c - 1) reaches 0.1 * p. After 10000
/// tries without reaching it, the sag reached (about 1.0001 m).
double FindMeshBulge(double strength, double pressure, double span, double coefficient);

/// The colour and picture offset of a row's factor x. The score grows from 0 (factor 0.5 or
/// less) to 94 (above 16); ZmtNoResultScore marks factor 0. It is unscaled: the view multiplies
/// it by its pixels per centimetre (ScaleZmtScore). The texture flags say which of the red and
/// green textures the row asks for (ui: MakeZmtTexture).
struct ZmtColourAndScore {
    int colour = ZmtGreenColour;
    int score = ZmtNoResultScore;
    bool redTexture = false;
    bool greenTexture = false;
};
ZmtColourAndScore ZmtColourScore(double factor);

/// The view's offset in pixels: score * pictureScale, halves to the even neighbour.
int ScaleZmtScore(int score, double pictureScale);

/// One label of the wall view: display position 1 (top) .. 20 shows row LayerRowCount - k + 1.
struct ZmtRowLabel {
    int row = 0;
    double factor = 0.0;
    std::string text;   // "FoS   2.08", "μ   0.48" or the not-applicable text (UTF-8)
    int colour = ZmtGreenColour;
    int score = ZmtNoResultScore;  // unscaled; the picture moves to left = -scaled score
    bool redTexture = false;
    bool greenTexture = false;
};

/// The seismic marks of the view (symbol, "H := ..", "V := ..") and of the printed report.
/// Hidden: the legend shows its normal picture and the report hides its three items.
struct SeismicMarks {
    bool visible = false;
    std::string horizontal;  // "H := 0.10"
    std::string vertical;    // "V := 0.00"
};

struct LayerServiceability {
    std::vector<ZmtRowLabel> labels;  // [0] = display position 1; min(20, rows) entries
    SeismicMarks seismic;
};

/// Computes every row from the top row down: writes the per-row arrays, LayerZmtFactors,
/// StrongFaceZmt, DiaphragmZmt and the two constants, and returns the labels and marks (also
/// kept in LastLayerServiceability). `reductionShown` is the value the reduction-factor edit
/// shows: above 0 the ZMT value is divided by ZmtReductionFactor.
const LayerServiceability& ComputeLayerServiceability(double reductionShown = ShownReductionFactor);

/// What the last computation returned; empty before the first.
const LayerServiceability& LastLayerServiceability();

/// Installs the computation as the run's serviceability refresh (model/serviceability_rows.h),
/// with the reduction value the view uses, so that the run's serviceability verdict reads the
/// factors of its own pressures. Returns the hook it replaces.
ServiceabilityRefreshHook InstallServiceabilityRefresh();

}  // namespace quarn

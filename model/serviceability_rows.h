// Per-row data of the serviceability check of the gabion faces. Row 1 is the base block, row r
// (2 to LayerRowCount) gabion layer r - 1; index 0 is unused.
//
// The run of all analyses writes the row count and the pressures on the top of every row: the
// design (ULS) values of its first pass and the characteristic (SLS) values of its third. The
// serviceability computation turns the SLS pressures into a factor of safety per row
// (LayerZmtFactors); the run asks it to do so right after the third pass through the refresh
// hook, so that the serviceability verdict reads this run's factors.
#pragma once

#include <array>
#include <functional>

#include "model/project.h"

namespace quarn {

inline constexpr int MaxLayerRows = MaxGabionLayers + 1;
using LayerRowValues = std::array<double, MaxLayerRows + 1>;  // [1..26]

/// Rows of the last run (gabion layers + 1); 0 before any run.
extern thread_local int LayerRowCount;
/// The largest normal stress on the top of each row: on the bottom of the gabion layer above
/// it (that layer's result record), and on the top row the loads on the wall top. 0 for a row
/// whose layer was not computed, -1 for a layer whose resultant leaves its bottom (tension).
extern thread_local LayerRowValues UlsLayerPressures;
extern thread_local LayerRowValues SlsLayerPressures;
/// Serviceability factor of safety per row, written by the serviceability computation: 0 when
/// not computable, 0.01 for a row under tension.
extern thread_local LayerRowValues LayerZmtFactors;

/// The pressure table of the result records as they are now, for `gabionLayers` layers:
/// rows 1..gabionLayers from records 1..gabionLayers, the top row from the wall's loads
/// (uniform load + line load / top layer width, an empty load counting as 0). Rows above the
/// top row are 0.
LayerRowValues LayerPressuresFromRecords(int gabionLayers);

/// The serviceability (ZMT) verdict of the rows' factors against the limit 1.4, from the top row
/// down: the first row whose factor lies above 0 and below 1.4 gives "Failed" and ends the look;
/// a row at or above 1.4 gives "Ok". Empty text when no row has a factor above 0 (no verdict).
/// It judges the gabion faces only; the internal stability of the layers has its own verdict
/// (model/internal_stability.h).
std::string ServiceabilityVerdict(const LayerRowValues& factors, int rows);

/// Recomputes LayerZmtFactors from SlsLayerPressures. The serviceability check installs it;
/// empty (the default): the factors stay as they are.
using ServiceabilityRefreshHook = std::function<void()>;
/// Installs the hook; returns the one it replaces.
ServiceabilityRefreshHook SetServiceabilityRefreshHook(ServiceabilityRefreshHook hook);
/// Runs the installed hook, if any.
void RefreshServiceabilityFactors();

}  // namespace quarn

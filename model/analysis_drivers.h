// The analysis drivers: what one analysis command runs after the input check, in order, and
// the listing it leaves. The computations are earth_thrust, wall_equilibrium and
// critical_circle; the drivers call them, store the results and build the listings
// (LastResultListing). They never show anything but the input check's notices and the
// search's "Abort calculation?" question, both through the host hooks.
//
// The derived section geometry is built by the section drawing, which the core does not link:
// the drivers rebuild it through a hook that the program, headless callers and tests set to
// BuildAnalysisGeometry (ui/section/section_drawing.h).
#pragma once

#include <functional>
#include <vector>

#include "model/earth_thrust.h"
#include "model/result_listings.h"
#include "platform/canvas.h"

namespace quarn {

// ---- Hooks ---------------------------------------------------------------------------------

/// Rebuilds the derived section geometry from the records; returns true when it FAILED (the
/// convention of BuildAnalysisGeometry, so that function can be installed as it is).
using GeometryRebuildHook = std::function<bool()>;
/// Installs the rebuild (an empty function removes it). Returns the hook it replaces.
GeometryRebuildHook SetGeometryRebuildHook(GeometryRebuildHook hook);
/// Runs the installed rebuild. False when no hook is installed or the rebuild failed.
bool RebuildAnalysisGeometry();

/// The desktop's half of discarding results (the View Results button, the Save and report
/// items, the results panel). Empty by default.
using InvalidateResultsHook = std::function<void()>;
InvalidateResultsHook SetInvalidateResultsHook(InvalidateResultsHook hook);

/// Discards all analysis results: InvalidateResultFlags, then the desktop hook. Every input
/// change and the unit switches call it.
void InvalidateResults();

// ---- State the drivers keep ------------------------------------------------------------------

/// The gabion layers whose internal stresses are analysed, ascending (the section chooser's
/// selection: list item n - 1 is layer n). The chooser writes it on OK; the run of all
/// analyses fills it with every layer without showing the chooser.
extern thread_local std::vector<int> ChosenStressLayers;
/// Every gabion layer, 1 to the layer count.
std::vector<int> AllGabionLayers();

/// The whole wall's active thrust of the last trial-wedge search, reused while ResultsValid.
extern thread_local WedgeResult WholeWallThrust;

// ---- Drivers ---------------------------------------------------------------------------------

enum class AnalysisOutcome {
    Rejected,       // the input check failed (its message was shown) or the rebuild failed
    Aborted,        // "Abort calculation?" answered Yes: no listing
    NoValidCircle,  // the slip circle search met no valid circle: its notice, no listing
    Done,           // LastResultListing holds the listing
};

/// ValidateInput, then, while ResultsValid is false, the rebuild of the geometry (validation
/// cleans values the last drawing drew). False when either fails.
bool ValidateAndRebuild();

/// The wall checks: kind 1 sliding, 2 overturning, 3 foundation pressures. Validates (and
/// rebuilds), finds the whole wall's thrust unless ResultsValid (drawing the trial wedges on
/// the canvas when the show-rupture-surfaces option is on), computes the check, stores it in
/// record 0 and WallAnalysisSummary, marks it computed and builds LastResultListing.
AnalysisOutcome AnalyseWall(Canvas& canvas, int kind);

/// The internal stresses of the layers in ChosenStressLayers, one thrust search per layer;
/// builds LastResultListing. Does not validate: the callers validate and rebuild first.
AnalysisOutcome AnalyseInternalStresses(Canvas& canvas);

/// The critical slip circle search (OverallStability) into OverallSafetyFactor and
/// CriticalCircle, drawing trial circles when `draw` is set, then the listing. With no valid
/// circle it shows the notice NoValidSlipCircleText and builds no listing. Under a standard
/// (NormativeSelected) the search runs on the design values, as a Run's overall pass does,
/// the characteristic values put back after it, and the listing ends with the line that says
/// so. Does not validate: the callers validate and rebuild first.
AnalysisOutcome AnalyseOverallStability(Canvas& canvas, bool draw);

}  // namespace quarn

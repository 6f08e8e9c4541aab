// The run of all analyses: the whole chain of checks of the section, four times over.
//
//   pass 1  design values: the selected standard's partial factors (none without a standard);
//   pass 2  the overturning (OV) set of factors, applied also without a standard (all 1.0);
//   pass 3  characteristic values without seismic action (kh = kv = 0);
//   pass 4  design values again, as pass 1.
//
// Each pass starts from no results, validates the input and runs, in order: the wall checks
// (sliding, overturning, base pressures), the internal stresses of every gabion layer, a
// redraw, the critical slip circle and a redraw. From pass 1 come the ULS pressures per row,
// from pass 2 the overturning factor shown with a standard, from pass 3 the SLS pressures, and
// from pass 4 the rest of the results panel.
//
// The run restores what it changed on every way out (factored values, seismic coefficients,
// the standard flags), an exception included. An abort (Cancel, then Yes) ends it: the later
// passes do not run and the results are discarded.
//
// Headless: the searches draw on a null canvas and the redraw rebuilds the geometry alone.
// The desktop passes hooks that draw on the section view and redraw it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "model/results.h"
#include "model/serviceability_rows.h"
#include "platform/canvas.h"

namespace quarn {

/// The All command shows its "Solving..." window; "View Results" clears it for one run.
extern thread_local bool ShowSolveProgress;

/// How the last run of all analyses ended.
enum class RunEnd {
    None,       // no run yet
    Completed,  // all four passes ran (a pass whose input was refused counts as run)
    Refused,    // no gabion layer: nothing ran
    Aborted,    // "Abort calculation?" answered Yes: results discarded
    Failed,     // an exception ended it: values restored, results discarded
};
extern thread_local RunEnd LastRunEnd;

/// Shown when the wall has no gabion layer, and by the Run command after any failure.
inline constexpr char kWallLevelsWarning[] = "Warning: The wall must have at least 2 levels!";
/// Shown when a base pressure of the wall record is not a number.
inline constexpr char kLeftPressureNotANumber[] = "leftpress is not a number";
inline constexpr char kRightPressureNotANumber[] = "rightpress is not a number";

// ---- The results panel ---------------------------------------------------------------------

/// The numeric fields of the results panel.
enum class PanelField : int {
    Sliding,          // ned_SFSliding
    Overturning,      // ned_SFOverturning
    BaseStressLeft,   // ned_SFBaseStressLeft
    BaseStressRight,  // ned_SFBaseStressRight
    Overall,          // ned_SFOverall
    ActiveForce,      // ned_actforce
};
inline constexpr int PanelFieldCount = 6;

/// The value a cleared factor field shows.
inline constexpr double PanelClearedValue = 99.99;
inline constexpr char kInternalClearedText[] = "Failed";
inline constexpr char kServiceabilityClearedText[] = "";

struct PanelFieldValue {
    bool written = false;  // the last run wrote it
    double value = PanelClearedValue;  // factors rounded to 2 decimals; the force as computed
};

/// What the results panel shows and which fields the last run wrote. Readers show "N.A." or
/// an empty cell for a field not written; a cleared field's 99.99 is no result.
struct PanelResultsRecord {
    std::array<PanelFieldValue, PanelFieldCount> fields{};
    // Internal stability: "Failed" when a gabion layer's shear or normal stress factor is below
    // the required one (model/internal_stability.h), "Ok" when every layer checked passes.
    bool internalWritten = false;                  // ed_SFInternal
    std::string internalText = kInternalClearedText;  // "Ok" or "Failed"
    // The serviceability (ZMT) check of the gabion faces, by the rows' factors against 1.4.
    bool serviceabilityWritten = false;
    std::string serviceabilityText = kServiceabilityClearedText;  // "Ok" or "Failed"

    PanelFieldValue& operator[](PanelField f) { return fields[static_cast<size_t>(f)]; }
    const PanelFieldValue& operator[](PanelField f) const {
        return fields[static_cast<size_t>(f)];
    }
};
extern thread_local PanelResultsRecord PanelResults;

/// Every field back to its cleared value, none written.
void ClearPanelResults();

/// A value as a panel field holds it: rounded to 2 decimals, halves away from zero (on the
/// value's 15-digit decimal form, as the field shows it).
double RoundedToCents(double v);

// ---- The run ---------------------------------------------------------------------------------

/// What one pass left.
struct PassResult {
    bool factored = false;   // partial factors were applied for it
    bool validated = false;  // the input check accepted the input
    bool aborted = false;
    ResultRecord wall;                 // record 0
    std::array<double, 5> summary{};   // WallAnalysisSummary [1..4]
    double overallFactor = 0.0;
    int circleCount = 0;
    Circle criticalCircle;
};

struct RunAllResult {
    RunEnd end = RunEnd::None;
    std::array<PassResult, 5> passes{};  // [1..4]
    PanelResultsRecord panel;
    int rows = 0;
    LayerRowValues uls{};
    LayerRowValues sls{};
};

/// Whether a run left results to show: it completed and every pass accepted its input. A run
/// whose input was refused completes, but has nothing for the results window or "View Results".
bool RunGaveResults(const RunAllResult& result);

/// How the desktop takes part. Every member may be empty.
struct RunAllHooks {
    /// Runs a search on the canvas its trial lines go to. Empty: a null canvas.
    std::function<void(const std::function<void(Canvas&)>& search)> onCanvas;
    /// The redraw after the internal stresses and after the slip circle search; it must leave
    /// the analysis geometry rebuilt. Empty: RebuildAnalysisGeometry alone.
    std::function<void()> redraw;
    /// A pass begins (1..4), after its factors are applied and before its input check.
    std::function<void(int pass)> passStarting;
    /// The passes under way (1..4, in order) each time they change: one pass at a time when
    /// they run in place, the passes still running when they run side by side; empty once none
    /// is left. For the progress the window shows; called on the calling (main) thread only.
    std::function<void(const std::vector<int>& passes)> passesUnderWay;
    /// Cancel shown while a pass's analyses run, hidden after.
    std::function<void(bool visible)> cancelVisible;
    /// ChosenStressLayers now holds every gabion layer: the chooser's list shows them.
    std::function<void()> layersChosen;
    /// After passes 1 and 4: the legend and the active thrust panel.
    std::function<void()> designPassShown;
    /// PanelResults changed.
    std::function<void()> panelChanged;
    /// After pass 3: the report items, Save and Run may be enabled again.
    std::function<void()> resultsUsable;
};

/// The panel from one design pass as the run fills it: the sliding factor with the active
/// thrust force (sliding computed, its factor a number: a negative one is shown too), the
/// overall stability factor (a circle evaluated, a factor above 0 and below
/// NoValidCircleFactor), both base stress factors (pressures computed: allowable pressure /
/// pressure, 0 for a pressure that is not above 0; a pressure that is not a number is reported
/// through the host, once per side, and counts as -1) and, with `overturningToo`, the
/// overturning factor (computed, a number). Factors rounded to 2 decimals. Other fields keep
/// what they hold.
void FillPanelFromPass(const PassResult& pass, bool overturningToo, PanelResultsRecord& panel);

/// False, after the warning kWallLevelsWarning (host notice), when the wall has no gabion
/// layer; the run then does nothing else and LastRunEnd is Refused.
bool CheckWallLevels();

/// The four passes. Leaves LastRunEnd, PanelResults, LayerRowCount and the two pressure tables
/// and returns them with each pass's wall results. Restores the model on every way out; an
/// exception from a hook goes on to the caller after that.
RunAllResult RunAllAnalyses(const RunAllHooks& hooks = {});

}  // namespace quarn

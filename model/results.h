// Analysis results and the run state of an analysis command.
#pragma once

#include <array>
#include <cstdint>

#include "model/numtext.h"

namespace quarn {

/// 18 reals and 3 computed flags. Record 0 holds the whole wall (sliding, overturning, base
/// pressures), record n the part of the wall above the bottom of gabion layer n.
/// Reals and flags are 1-based as the listings number them: r[1..18], computed[1..3].
struct ResultRecord {
    std::array<double, 19> r{};
    std::array<bool, 4> computed{};  // flags 1..3 (record 0: sliding, overturning, pressures)
};

extern thread_local std::array<ResultRecord, 26> ResultRecords;

/// Four reals; the fourth is the bearing capacity of the foundation.
extern thread_local std::array<double, 5> WallAnalysisSummary;  // [1..4]
extern thread_local double SlidingDrivingForce;
extern thread_local double SlidingResistingForce;
extern thread_local double SlidingSafetyFactor;
extern thread_local double BaseEccentricity;
extern thread_local double OverturningMoment;
extern thread_local double ResistingMoment;

/// A circle of the overall stability search.
struct Circle {
    double x = 0.0;
    double y = 0.0;
    double radius = 0.0;
};

extern thread_local double OverallSafetyFactor;
extern thread_local Circle CriticalCircle;

// ---- Run state --------------------------------------------------------------------------

extern thread_local bool AnalysisAborted;  // the user confirmed "Abort calculation?"
extern thread_local int AbortRequested;    // the Cancel button asked for an abort
extern thread_local bool ResultsValid;
extern thread_local bool ReportRunning;  // a printed report or the run over all standards is running
extern thread_local bool DxfMode;
extern thread_local double Zoom;
extern thread_local double XPan;
extern thread_local double YPan;
extern thread_local double TodayDate;      // days since 1899-12-30, as the report prints it

/// Clears the computed flags of every result record and ResultsValid, and forgets the count of
/// evaluated circles: the model half of discarding results after any input change.
void InvalidateResultFlags();

}  // namespace quarn

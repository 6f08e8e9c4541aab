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

extern std::array<ResultRecord, 26> ResultRecords;

/// Four reals; the fourth is the bearing capacity of the foundation.
extern std::array<double, 5> WallAnalysisSummary;  // [1..4]
extern double SlidingDrivingForce;
extern double SlidingResistingForce;
extern double SlidingSafetyFactor;
extern double BaseEccentricity;
extern double OverturningMoment;
extern double ResistingMoment;

/// A circle of the overall stability search.
struct Circle {
    double x = 0.0;
    double y = 0.0;
    double radius = 0.0;
};

extern double OverallSafetyFactor;
extern Circle CriticalCircle;

// ---- Run state --------------------------------------------------------------------------

extern bool AnalysisAborted;  // the user confirmed "Abort calculation?"
extern int AbortRequested;    // the Cancel button asked for an abort
extern bool ResultsValid;
extern bool ReportRunning;  // a printed report or the run over all standards is running
extern bool DxfMode;
extern double Zoom;
extern double XPan;
extern double YPan;
extern double TodayDate;      // days since 1899-12-30, as the report prints it

/// Clears the computed flags of every result record and ResultsValid, and forgets the count of
/// evaluated circles: the model half of discarding results after any input change.
void InvalidateResultFlags();

}  // namespace quarn

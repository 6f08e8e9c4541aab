/*
 * Defines the results and run state of the analyses as one separate set per thread, so what a
 * worker computes reaches another thread only by being copied there.
 */
#include "model/results.h"

#include "model/project.h"

namespace quarn {

thread_local std::array<ResultRecord, 26> ResultRecords;
thread_local std::array<double, 5> WallAnalysisSummary{};
thread_local double SlidingDrivingForce = 0.0;
thread_local double SlidingResistingForce = 0.0;
thread_local double SlidingSafetyFactor = 0.0;
thread_local double BaseEccentricity = 0.0;
thread_local double OverturningMoment = 0.0;
thread_local double ResistingMoment = 0.0;

thread_local double OverallSafetyFactor = 0.0;
thread_local Circle CriticalCircle;

thread_local bool AnalysisAborted = false;
thread_local int AbortRequested = 0;
thread_local bool ResultsValid = false;
thread_local bool ReportRunning = false;
thread_local bool DxfMode = false;
thread_local double Zoom = 1.0;
thread_local double XPan = 0.0;
thread_local double YPan = 0.0;
thread_local double TodayDate = 0.0;

void InvalidateResultFlags() {
    // The reals keep their old numbers, so a reader must test the computed flag before using them.
    for (auto& rec : ResultRecords) rec.computed = {};
    ResultsValid = false;
    // OverallSafetyFactor is left as it was; the zero count is what keeps FillPanelFromPass from
    // showing it.
    OverallSearchData.circleCount = 0;
}

}  // namespace quarn

#include "model/results.h"

#include "model/project.h"

namespace quarn {

std::array<ResultRecord, 26> ResultRecords;
std::array<double, 5> WallAnalysisSummary{};
double SlidingDrivingForce = 0.0;
double SlidingResistingForce = 0.0;
double SlidingSafetyFactor = 0.0;
double BaseEccentricity = 0.0;
double OverturningMoment = 0.0;
double ResistingMoment = 0.0;

double OverallSafetyFactor = 0.0;
Circle CriticalCircle;

bool AnalysisAborted = false;
int AbortRequested = 0;
bool ResultsValid = false;
bool ReportRunning = false;
bool DxfMode = false;
double Zoom = 1.0;
double XPan = 0.0;
double YPan = 0.0;
double TodayDate = 0.0;

void InvalidateResultFlags() {
    for (auto& rec : ResultRecords) rec.computed = {};
    ResultsValid = false;
    OverallSearchData.circleCount = 0;
}

}  // namespace quarn

#include "model/analysis_drivers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/critical_circle.h"
#include "model/input_validation.h"
#include "model/normative_selection.h"
#include "model/partial_factors.h"
#include "model/project.h"
#include "model/results.h"
#include "model/section_geometry.h"
#include "model/slip_circle.h"
#include "model/wall_equilibrium.h"
#include "platform/host.h"

namespace quarn {

thread_local std::vector<int> ChosenStressLayers;
thread_local WedgeResult WholeWallThrust;

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

GeometryRebuildHook& RebuildHook() {
    static GeometryRebuildHook hook;
    return hook;
}

InvalidateResultsHook& DesktopInvalidateHook() {
    static InvalidateResultsHook hook;
    return hook;
}

double Batter() { return (IsSet(WallData.batter) ? WallData.batter : 0.0) * kDegToRad; }

// The passive thrust counts fully with an empty reduction.
double PassiveReductionFactor() {
    const double p = AnalysisOptions.passiveReduction;
    return 1.0 - (IsSet(p) ? p : 0.0) / 100.0;
}

// The partial factors of the selected standard applied for the scope's length, the values as
// they were put back on every way out (an exception included). The backup a run may hold is
// kept as it was.
class DesignValuesScope {
public:
    explicit DesignValuesScope(bool apply) : applied_(apply) {
        if (!applied_) return;
        previous_ = CharacteristicBackup;
        ApplyPartialFactors();
        characteristic_ = CharacteristicBackup;
    }
    ~DesignValuesScope() {
        if (!applied_) return;
        CharacteristicBackup = characteristic_;
        RestoreCharacteristicValues();
        CharacteristicBackup = previous_;
    }
    DesignValuesScope(const DesignValuesScope&) = delete;
    DesignValuesScope& operator=(const DesignValuesScope&) = delete;

private:
    bool applied_;
    CharacteristicValues previous_;
    CharacteristicValues characteristic_;
};

ForceRecord NonNegative(ForceRecord e) {
    if (e.force < 0.0) e.force = 0.0;
    return e;
}

}  // namespace

GeometryRebuildHook SetGeometryRebuildHook(GeometryRebuildHook hook) {
    GeometryRebuildHook previous = std::move(RebuildHook());
    RebuildHook() = std::move(hook);
    return previous;
}

bool RebuildAnalysisGeometry() {
    if (!RebuildHook()) return false;
    return !RebuildHook()();
}

InvalidateResultsHook SetInvalidateResultsHook(InvalidateResultsHook hook) {
    InvalidateResultsHook previous = std::move(DesktopInvalidateHook());
    DesktopInvalidateHook() = std::move(hook);
    return previous;
}

void InvalidateResults() {
    InvalidateResultFlags();
    if (DesktopInvalidateHook()) DesktopInvalidateHook()();
}

std::vector<int> AllGabionLayers() {
    std::vector<int> layers;
    const int count = std::clamp(WallData.GabionLayerCount, 0, MaxGabionLayers);
    for (int n = 1; n <= count; ++n) layers.push_back(n);
    return layers;
}

bool ValidateAndRebuild() {
    if (!ValidateInput()) return false;
    // The kinds and layers of one run rely on the wedge base the first of them prepared:
    // only a run that starts afresh rebuilds.
    if (!ResultsValid && !RebuildAnalysisGeometry()) return false;
    return true;
}

AnalysisOutcome AnalyseWall(Canvas& canvas, int kind) {
    if (!ValidateAndRebuild()) return AnalysisOutcome::Rejected;
    AnalysisAborted = false;

    Segment back;
    PrepareWedgeBase(0, back);
    TrialWedgeDepth = 0;
    if (!ResultsValid) {
        WholeWallThrust = WedgeResult{};
        TrialWedgeThrust(canvas, back, WholeWallThrust, AnalysisOptions.showRuptureSurfaces);
    }
    if (AnalysisAborted) return AnalysisOutcome::Aborted;

    ResultsValid = true;
    ForceRecord passive;
    PassiveThrust(passive);
    ForceRecord weight;
    WallWeight(0, weight, back);
    const ForceRecord thrust = NonNegative(WholeWallThrust.total);
    passive.force *= PassiveReductionFactor();

    double factor = 0.0, first = 0.0, second = 0.0;
    WholeWallResults(thrust, passive, weight, factor, first, second, kind, back);
    ResultRecord& wall = ResultRecords[0];
    switch (kind) {
    case 1:
        wall.computed[1] = true;
        WallAnalysisSummary[1] = factor;
        // The forces the factor divides; without a factor (nothing drives the wall) the
        // resistance of this run, as the analysis keeps no resisting force then.
        LastResultListing = SlidingListing(wall, weight, Batter(), SlidingDrivingForce,
                                           IsSet(factor) ? SlidingResistingForce : first, factor);
        break;
    case 2:
        wall.computed[2] = true;
        wall.r[13] = second;  // active (overturning) moment
        wall.r[14] = first;   // resisting moment
        WallAnalysisSummary[2] = factor;
        LastResultListing = OverturningListing(second, first, factor);
        break;
    default:
        wall.computed[3] = true;
        wall.r[15] = second;  // at the toe: the left side of the section
        wall.r[16] = first;   // at the heel
        WallAnalysisSummary[3] = factor;
        LastResultListing = FoundationListing(second, first, factor, FoundationData.maxPressure,
                                              WallAnalysisSummary[4]);
        break;
    }
    return AnalysisOutcome::Done;
}

AnalysisOutcome AnalyseInternalStresses(Canvas& canvas) {
    AnalysisAborted = false;
    LastResultListing = InternalStressListing();
    const int count = std::clamp(WallData.GabionLayerCount, 0, MaxGabionLayers);
    for (int n : ChosenStressLayers) {
        if (AnalysisAborted) break;
        if (n < 1 || n > count) continue;
        if (!ResultsValid) {
            Segment whole;
            PrepareWedgeBase(0, whole);
        }
        Segment back;
        PrepareWedgeBase(n, back);
        TrialWedgeDepth = 0;
        // Each layer's search overwrites the whole wall's thrust.
        ResultsValid = false;
        WedgeResult thrust;
        TrialWedgeThrust(canvas, back, thrust, AnalysisOptions.showRuptureSurfaces);
        if (AnalysisAborted) break;

        ForceRecord weight;
        WallWeight(n, weight, back);
        double stressFactor = 0.0, overturningFactor = 0.0, shearFactor = 0.0;
        LayerStresses(n, NonNegative(thrust.total), weight, stressFactor, overturningFactor,
                      shearFactor);
        const ResultRecord& rec = ResultRecords[static_cast<size_t>(n)];
        const double angle = Batter() + rec.r[10];
        const double width = WallData.GabionLayers[static_cast<size_t>(n)].width;
        LayerListingValues v;
        v.layer = n;
        v.height = BackfillSurface[0].y1 - LayerQuads[static_cast<size_t>(n)][1].y;
        v.normalForce = rec.r[9] * std::sin(angle);
        v.tangentialForce = rec.r[9] * std::cos(angle);
        v.moment = rec.r[14] - rec.r[13];
        v.maxNormalStress = rec.r[15];
        v.allowableNormalStress = rec.r[16];
        v.maxShearStress = width > 0.0 ? v.tangentialForce / width : EmptyValue;
        v.allowableShearStress = rec.r[17];
        AppendLayerListing(LastResultListing, v);
    }
    return AnalysisAborted ? AnalysisOutcome::Aborted : AnalysisOutcome::Done;
}

AnalysisOutcome AnalyseOverallStability(Canvas& canvas, bool draw) {
    AnalysisAborted = false;
    // Under a standard the search divides by the overall resistance factor: it must run on the
    // design strengths too, as a Run's overall pass does, or it gives a factor that is neither
    // the characteristic one nor the design one.
    const bool design = NormativeSelected;
    {
        DesignValuesScope values(design);
        OverallSafetyFactor = OverallStability(canvas, CriticalCircle, draw);
    }
    if (AnalysisAborted) return AnalysisOutcome::Aborted;
    if (OverallSearchData.circleCount == 0 || !(OverallSafetyFactor < NoValidCircleFactor)) {
        HostNotify(NoValidSlipCircleText(), MessageIcon::None);
        return AnalysisOutcome::NoValidCircle;
    }
    LastResultListing = OverallStabilityListing(CriticalCircle, OverallSafetyFactor);
    if (design) LastResultListing.lines.push_back(OverallStabilityDesignValuesLine(NormativeLists.caption));
    return AnalysisOutcome::Done;
}

}  // namespace quarn

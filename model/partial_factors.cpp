#include "model/partial_factors.h"

#include <cmath>
#include <numbers>

namespace quarn {

thread_local CharacteristicValues CharacteristicBackup;
thread_local SeismicCoefficients SeismicBackup;

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

// A value the input holds: set, and a number.
bool Holds(double v) { return IsSet(v) && !std::isnan(v); }

bool PositiveFactor(double f) { return std::isfinite(f) && f > 0.0; }

// A cohesion above 0 divided by gamaC (drained: the soil has friction) or gamaCU (undrained);
// 0 when that divisor cannot divide.
void FactorCohesion(double& c, double friction, const AppliedFactorSet& s) {
    if (!Holds(c) || !(c > 0.0)) return;
    const double divisor = (Holds(friction) && friction > 0.0) ? s.gamaC : s.gamaCU;
    c = PositiveFactor(divisor) ? c / divisor : 0.0;
}

void FactorFriction(double& phi, const AppliedFactorSet& s) {
    if (Holds(phi) && phi > 0.0) phi = FactoredFriction(phi, s.gamaphi);
}

void FactorUnitWeight(double& gamma, const AppliedFactorSet& s) {
    if (Holds(gamma) && gamma > 0.0) gamma *= s.gamaGunfav;
}

}  // namespace

CharacteristicValues CurrentCharacteristicValues() {
    CharacteristicValues v;
    v.backfillUnitWeight = BackfillData.unitWeight;
    v.backfillFriction = BackfillData.friction;
    v.backfillCohesion = BackfillData.cohesion;
    v.soilLayers = BackfillData.SoilLayer;
    v.foundationUnitWeight = FoundationData.unitWeight;
    v.foundationCohesion = FoundationData.cohesion;
    v.foundationFriction = FoundationData.friction;
    v.foundationLayers = FoundationData.FoundationLayer;
    v.backfillLoad1 = LoadsData.backfillLoad1;
    v.backfillLoad2 = LoadsData.backfillLoad2;
    v.wallLoad = LoadsData.wallLoad;
    v.wallLineLoad = LoadsData.wallLineLoad;
    v.horizontalForce = LoadsData.horizontalForce;
    v.kh = LoadsData.kh;
    v.kv = LoadsData.kv;
    for (int k = 1; k <= MaxLineLoads; ++k) v.lineLoadValues[k] = LoadsData.LineLoad[k].value;
    return v;
}

void WriteCharacteristicValues(const CharacteristicValues& v) {
    BackfillData.unitWeight = v.backfillUnitWeight;
    BackfillData.friction = v.backfillFriction;
    BackfillData.cohesion = v.backfillCohesion;
    BackfillData.SoilLayer = v.soilLayers;
    FoundationData.unitWeight = v.foundationUnitWeight;
    FoundationData.cohesion = v.foundationCohesion;
    FoundationData.friction = v.foundationFriction;
    FoundationData.FoundationLayer = v.foundationLayers;
    LoadsData.backfillLoad1 = v.backfillLoad1;
    LoadsData.backfillLoad2 = v.backfillLoad2;
    LoadsData.wallLoad = v.wallLoad;
    LoadsData.wallLineLoad = v.wallLineLoad;
    LoadsData.horizontalForce = v.horizontalForce;
    LoadsData.kh = v.kh;
    LoadsData.kv = v.kv;
    for (int k = 1; k <= MaxLineLoads; ++k) LoadsData.LineLoad[k].value = v.lineLoadValues[k];
}

AppliedFactorSet ChosenFactorSet() {
    const PartialFactorSet& f = PartialFactors;
    if (OverturningSetFlag) {
        return {f.gamaphiOV, f.gamaCOV,    f.gamaCUOV, f.gamaGunfavOV,
                f.gamaGfavOV, f.gamaQunfavOV, f.gamaQfavOV};
    }
    return {f.gamaphi, f.gamaC, f.gamaCU, f.gamaGunfav, f.gamaGfav, f.gamaQunfav, f.gamaQfav};
}

double WedgeWaterFactor() {
    const bool design = NormativeSelected || (OverturningSetFlag && SavedNormativeSelected);
    return design ? PartialFactors.gamaQwater : 1.0;
}

double LoadClassFactor(const AppliedFactorSet& s, int code, double previous) {
    switch (code) {
    case 1: return s.gamaGfav;
    case 2: return s.gamaGunfav;
    case 3: return s.gamaQfav;
    case 4: return s.gamaQunfav;
    default: return previous;
    }
}

double FactoredFriction(double phiDegrees, double gamaphi) {
    if (!PositiveFactor(gamaphi)) return 0.0;
    // A factor of one leaves the angle as it was entered: the way through the tangent and back
    // may move it by a unit in the last place, and a later search would no longer recognise
    // the inputs of an earlier one as the same.
    if (gamaphi == 1.0) return phiDegrees;
    return std::atan(std::tan(phiDegrees * kDegToRad) / gamaphi) / kDegToRad;
}

void ApplyPartialFactors() {
    CharacteristicBackup = CurrentCharacteristicValues();
    const AppliedFactorSet s = ChosenFactorSet();

    // Backfill: the friction first, since it decides how the cohesion is factored.
    FactorUnitWeight(BackfillData.unitWeight, s);
    FactorFriction(BackfillData.friction, s);
    FactorCohesion(BackfillData.cohesion, BackfillData.friction, s);
    for (int k = 1; k <= MaxBackfillLayers; ++k) {
        SoilLayer& layer = BackfillData.SoilLayer[k];
        FactorUnitWeight(layer.unitWeight, s);
        FactorFriction(layer.friction, s);
        FactorCohesion(layer.cohesion, layer.friction, s);
    }

    // Foundation: strengths only; its weight is not an action on the wall.
    FactorFriction(FoundationData.friction, s);
    FactorCohesion(FoundationData.cohesion, FoundationData.friction, s);
    for (int k = 1; k <= MaxFoundationLayers; ++k) {
        FoundationLayer& layer = FoundationData.FoundationLayer[k];
        FactorFriction(layer.friction, s);
        FactorCohesion(layer.cohesion, layer.friction, s);
    }

    // Loads by their class, in this order; a class outside 1..4 takes the factor of the load
    // before it (0 for the first).
    struct ClassedLoad {
        double* value;
        int entry;
    };
    const ClassedLoad loads[] = {
        {&LoadsData.backfillLoad1, 2},       {&LoadsData.backfillLoad2, 3},
        {&LoadsData.wallLoad, 0},            {&LoadsData.wallLineLoad, 1},
        {&LoadsData.LineLoad[1].value, 4},   {&LoadsData.LineLoad[2].value, 5},
        {&LoadsData.LineLoad[3].value, 6},
    };
    double factor = 0.0;
    for (const ClassedLoad& load : loads) {
        factor = LoadClassFactor(s, LoadClassCodes[static_cast<size_t>(load.entry)], factor);
        if (Holds(*load.value)) *load.value *= factor;
    }
    if (Holds(LoadsData.horizontalForce) && PositiveFactor(s.gamaQunfav))
        LoadsData.horizontalForce *= s.gamaQunfav;
}

void RestoreCharacteristicValues() { WriteCharacteristicValues(CharacteristicBackup); }

}  // namespace quarn

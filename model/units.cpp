/*
 * Rescales the whole model in place between unit systems, with technical units as the hub, so a
 * switch takes two passes: back to technical, then out to the new system. WaterUnitWeight is the
 * shared state that steers both passes, because ConvertUnits takes only a direction and derives
 * the system from that value. Changing it without converting the model around it would leave the
 * numbers in one system and their interpretation in another.
 */
#include "model/units.h"

#include <algorithm>
#include <cmath>

#include "model/project.h"
#include "model/results.h"

namespace quarn {

// Each thread has its own pair, starting at the technical system's factors; a conversion updates
// only the calling thread's copy.
thread_local double CurrentLengthFactor = 1.0;
thread_local double CurrentStressFactor = 1.0;

int ActiveUnitSystem() {
    if (std::fabs(WaterUnitWeight - WaterUnitWeightSI) <= 1e-5) return UnitSI;
    if (std::fabs(WaterUnitWeight - WaterUnitWeightImperial) <= 1e-5) return UnitImperial;
    return UnitTechnical;
}

UnitFactors TechnicalToSystem(int system) {
    switch (system) {
    case UnitSI: return {1.0, 9.807, 9.807, WaterUnitWeightSI};
    case UnitImperial: return {3.2808, 671.98, 204.82, WaterUnitWeightImperial};
    default: return {1.0, 1.0, 1.0, 1.0};
    }
}

UnitFactors SystemToTechnical(int system) {
    switch (system) {
    case UnitSI:
        return {1.0, 0.10196798205363516, 0.10196798205363516, 1.0 / WaterUnitWeightSI};
    case UnitImperial:
        return {0.30480370641307, 0.0014881395279621418, 0.004882335709403379,
                1.0 / WaterUnitWeightImperial};
    default: return {1.0, 1.0, 1.0, 1.0};
    }
}

std::array<std::string, 7> UnitNamesOf(int system) {
    switch (system) {
    case UnitSI:
        return {"", "m", "kN/m", "kN/m\xC2\xB2", "kN/m\xC2\xB3", "kPa", "kN/m x m"};
    case UnitImperial:
        return {"", "ft", "lb/ft", "lb/ft\xC2\xB2", "lb/ft\xC2\xB3", "Psf", "Pound/ft x ft"};
    default:
        return {"", "m", "tf/m", "tf/m\xC2\xB2", "tf/m\xC2\xB3", "tf/m\xC2\xB2", "tf/m x m"};
    }
}

namespace {

// Multiplies a value that is set; empty values stay empty.
void Scale(double& v, double f) {
    // The test is only an upper bound, so negative offsets are scaled too, and a NaN fails it and
    // stays as it is.
    if (v < EmptyValue) v *= f;
}

// A count from the model as a safe loop bound (the dialogs and the reader keep the limits; this
// only guards against a count that some other path left out of range).
int Bound(int count, int limit) { return std::clamp(count, 0, limit); }

}  // namespace

void ConvertUnits(int direction) {
    const int system = ActiveUnitSystem();
    UnitFactors f = direction == 1 ? TechnicalToSystem(system) : SystemToTechnical(system);
    // Unit weights scale with the water unit weight itself (technical water weighs 1 tf/m³).
    f.unitWeight = direction == 1 ? WaterUnitWeight : 1.0 / WaterUnitWeight;
    // After a full switch these hold the outward factors, since the pass with direction 1 runs
    // last.
    CurrentLengthFactor = f.length;
    CurrentStressFactor = f.stress;

    for (int i = 1; i <= MeshCount; ++i) MeshTable[static_cast<size_t>(i)].strength *= f.force;

    WallRecord& w = WallData;
    Scale(w.meshStrength, f.force);
    // The limit is compared after scaling, so it applies in the units just reached. A strength
    // marked empty here makes ExtensionFriction return 0.
    if (w.meshStrength >= 99999.0) w.meshStrength = EmptyValue;
    Scale(w.rockfillUnitWeight, f.unitWeight);
    Scale(w.baseWidth, f.length);
    Scale(w.baseHeight, f.length);
    // Layers count from 1; the base block is covered by baseWidth and baseHeight above. Entries
    // past the count are not converted.
    for (int i = 1; i <= Bound(w.GabionLayerCount, MaxGabionLayers); ++i) {
        GabionLayer& g = w.GabionLayers[static_cast<size_t>(i)];
        Scale(g.width, f.length);
        Scale(g.height, f.length);
        Scale(g.offset, f.length);
    }

    BackfillRecord& b = BackfillData;
    Scale(b.length1, f.length);
    Scale(b.unitWeight, f.unitWeight);
    Scale(b.cohesion, f.stress);
    for (int i = 1; i <= Bound(b.BackfillLayerCount, MaxBackfillLayers); ++i) {
        SoilLayer& s = b.SoilLayer[static_cast<size_t>(i)];
        Scale(s.initialHeight, f.length);
        Scale(s.unitWeight, f.unitWeight);
        Scale(s.cohesion, f.stress);
    }

    Scale(WaterData.initialHeight, f.length);
    Scale(WaterData.length1, f.length);
    Scale(WaterData.length2, f.length);

    FoundationRecord& fd = FoundationData;
    Scale(fd.height, f.length);
    Scale(fd.waterHeight, f.length);
    Scale(fd.length, f.length);
    Scale(fd.unitWeight, f.unitWeight);
    Scale(fd.cohesion, f.stress);
    Scale(fd.maxPressure, f.stress);
    for (int i = 1; i <= Bound(fd.FoundationLayerCount, MaxFoundationLayers); ++i) {
        FoundationLayer& l = fd.FoundationLayer[static_cast<size_t>(i)];
        Scale(l.depth, f.length);
        Scale(l.unitWeight, f.unitWeight);
        Scale(l.cohesion, f.stress);
    }

    LoadsRecord& ld = LoadsData;
    // Surcharges spread over an area take the stress factor, while the line loads and the
    // horizontal force act per length of wall and take the force factor.
    Scale(ld.backfillLoad1, f.stress);
    Scale(ld.backfillLoad2, f.stress);
    Scale(ld.wallLoad, f.stress);
    Scale(ld.wallLineLoad, f.force);
    Scale(ld.horizontalForce, f.force);
    Scale(ld.wallLineOffset, f.length);
    for (int i = 1; i <= Bound(ld.LineLoadCount, MaxLineLoads); ++i) {
        LineLoad& l = ld.LineLoad[static_cast<size_t>(i)];
        Scale(l.value, f.force);
        Scale(l.distance, f.length);
    }

    // The search inputs are the user's lengths: they follow every switch, whether or not a
    // search has run (a search margin of 3 m must not silently become 3 ft).
    OverallSearchRecord& os = OverallSearchData;
    Scale(os.leftOffset, f.length);
    Scale(os.depthOffset, f.length);
    Scale(os.rightOffset, f.length);
    Scale(os.maxDepth, f.length);
    // The search's outputs and the critical circle only exist after a search.
    if (os.circleCount > 0) {
        // Every element is treated as a length and multiplied without the empty test, hence the
        // guard on circleCount.
        for (double& v : os.found) v *= f.length;
        CriticalCircle.x *= f.length;
        CriticalCircle.y *= f.length;
        CriticalCircle.radius *= f.length;
    }

    XPan *= f.length;
    YPan *= f.length;
}

void SwitchUnitSystem(int system) {
    // The range test also protects the kWater lookup, whose order must match the values UnitSI 0,
    // UnitTechnical 1 and UnitImperial 2.
    if (system < UnitSI || system > UnitImperial) return;
    static constexpr double kWater[] = {WaterUnitWeightSI, WaterUnitWeightTechnical,
                                        WaterUnitWeightImperial};
    // This must run while WaterUnitWeight still names the old system. From SI to imperial, a
    // cohesion of 9.807 kPa first becomes 1 tf/m², then 204.82 Psf.
    ConvertUnits(-1);
    WaterUnitWeight = kWater[system];
    ConvertUnits(1);
    // ConvertUnits does not touch ResultRecords, so results computed earlier are still in the old
    // units.
    InvalidateResultFlags();
    UnitNames = UnitNamesOf(system);
    UnitSystem = system;
}

}  // namespace quarn

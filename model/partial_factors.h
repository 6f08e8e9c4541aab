// Partial factors of a design standard applied to the project in place, and taken off again.
//
// ApplyPartialFactors turns the characteristic soil strengths, unit weights and loads into
// design values (the plain set, or the overturning set while OverturningSetFlag is set);
// RestoreCharacteristicValues writes back what it saved. Only values that are set are
// factored: an empty value stays empty, so that the input check still sees it as empty.
// Foundation unit weights and the seismic coefficients are never factored.
#pragma once

#include <array>

#include "model/project.h"

namespace quarn {

/// Everything ApplyPartialFactors may change, as it was before.
struct CharacteristicValues {
    double backfillUnitWeight = EmptyValue;
    double backfillFriction = EmptyValue;
    double backfillCohesion = EmptyValue;
    std::array<SoilLayer, MaxBackfillLayers + 1> soilLayers{};  // [1..5], whole records
    double foundationUnitWeight = EmptyValue;
    double foundationCohesion = EmptyValue;
    double foundationFriction = EmptyValue;
    std::array<FoundationLayer, MaxFoundationLayers + 1> foundationLayers{};  // [1..4]
    double backfillLoad1 = EmptyValue;
    double backfillLoad2 = EmptyValue;
    double wallLoad = EmptyValue;
    double wallLineLoad = EmptyValue;
    double horizontalForce = EmptyValue;
    double kh = EmptyValue;
    double kv = EmptyValue;
    std::array<double, MaxLineLoads + 1> lineLoadValues{};  // [1..3]
};

/// The values saved by the last ApplyPartialFactors.
extern thread_local CharacteristicValues CharacteristicBackup;

/// The seismic coefficients while the run of all analyses holds them at 0.
struct SeismicCoefficients {
    double kh = EmptyValue;
    double kv = EmptyValue;
};
extern thread_local SeismicCoefficients SeismicBackup;

/// The values of the project that ApplyPartialFactors changes, as they are now.
CharacteristicValues CurrentCharacteristicValues();
/// Writes `values` into the project (every field, bit for bit).
void WriteCharacteristicValues(const CharacteristicValues& values);

/// The seven factors one application uses.
struct AppliedFactorSet {
    double gamaphi = 1, gamaC = 1, gamaCU = 1, gamaGunfav = 1, gamaGfav = 1, gamaQunfav = 1,
           gamaQfav = 1;
};
/// The overturning set of PartialFactors while OverturningSetFlag is set, else the plain set.
AppliedFactorSet ChosenFactorSet();

/// The factor on the water inside a trial wedge: the standard's gamaQwater while design values
/// are in force (a standard selected, or its overturning set while the run of all analyses
/// holds the standard aside for that pass), 1 for characteristic values (no standard, or the
/// run's characteristic pass, which keeps the standard's factors loaded but applies none).
double WedgeWaterFactor();

/// The factor of load class `code` (1 permanent favourable, 2 permanent unfavourable,
/// 3 variable favourable, 4 variable unfavourable); `previous` for any other code.
double LoadClassFactor(const AppliedFactorSet& s, int code, double previous);

/// A friction angle in degrees through atan(tan φ / gamaphi); 0 when gamaphi is not a positive
/// number (no factor can make a soil stronger than the standard allows). A factor of exactly 1
/// returns phiDegrees bit for bit. (Cohesions, unit weights and loads are divided or multiplied,
/// which a factor of 1 leaves exact by itself.)
double FactoredFriction(double phiDegrees, double gamaphi);

/// Saves CharacteristicBackup, then factors the project in place with ChosenFactorSet():
/// backfill and backfill layer unit weights × gamaGunfav; every friction angle above 0 through
/// FactoredFriction; every cohesion above 0 divided by gamaC where the (factored) friction
/// angle is above 0, else by gamaCU (0 when that divisor is not positive); the loads by their
/// class (LoadClassCodes: backfill stretches entries 2 and 3, the wall's uniform load 0, its
/// line load 1, the backfill line loads 4 to 6); the optional force × gamaQunfav when that is
/// above 0. Only set values change.
void ApplyPartialFactors();

/// Writes CharacteristicBackup back (all of it, the seismic coefficients included).
void RestoreCharacteristicValues();

}  // namespace quarn

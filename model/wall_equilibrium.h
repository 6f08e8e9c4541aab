// Wall equilibrium and internal stresses: turns the active thrust of the trial-wedge search into
// the checks of a gravity wall.
//
// For the whole wall: the passive thrust of the ground in front of the toe, the weight of the
// wall with its loads, and from these the resultant on the base, the bearing capacity of the
// foundation, sliding, overturning and the base pressures (record 0 of ResultRecords and the
// named result values of results.h). For the part of the wall above each gabion layer: the
// forces and moments on the bottom of that layer against the admissible stresses of the fill and
// mesh (record n).
//
// Conventions: the toe of the base block is the origin, x towards the backfill, y up. A
// ForceRecord with force F and direction d pushes F·cos d towards the wall front (-x) and
// F·sin d downwards. Everything is in the active unit system; angles in radians.
//
// The small pure formulas are exposed so they can be checked on their own.
#pragma once

#include <vector>

#include "model/earth_thrust.h"
#include "model/numtext.h"
#include "model/section_geometry.h"

namespace quarn {

// ---- The routines the analysis drivers call ------------------------------------------------

/// Passive earth pressure where the vertical stress is sigma, for ground sloping at beta
/// (phi, beta in radians; c and sigma stresses). EmptyValue when no real root exists. With
/// beta = 0 it equals sigma·tan²(45° + phi/2) + 2c·tan(45° + phi/2); it depends on beta only
/// through beta².
double PassivePressure(double phi, double c, double beta, double sigma);

/// The passive thrust of the foundation ground in front of the wall on the front face: the
/// sloped ground's thrust, the flat one's, or a blend of the two by the length D of the flat
/// ground in front of the toe. All zero when a passive pressure does not exist.
void PassiveThrust(ForceRecord& result);

/// The weight of the wall above the bottom of block n (0 = the whole wall with the base block),
/// bounded at the back by `backLine` (as PrepareWedgeBase built it for the same n), with the
/// buoyancy of the water in front, the loads on the wall top and the seismic coefficients.
void WallWeight(int n, ForceRecord& result, const Segment& backLine);

/// Whole-wall checks. kind 1 sliding: factor, first = resistance R, second = driving force T
/// (signed). kind 2 overturning: factor, first = resisting moment Ms, second = overturning
/// moment Mo. kind 3 base pressures: factor (1 inside the middle third, else 0), first = the
/// heel pressure, second = the toe pressure (EmptyValue when not applicable: the resultant at or
/// in front of the toe, behind the heel, or no base contact). An empty factor is "not
/// applicable".
void WholeWallResults(const ForceRecord& thrust, const ForceRecord& passive,
                      const ForceRecord& weight, double& factor, double& first, double& second,
                      int kind, const Segment& backLine);

/// The restoring moment the overturning factor divides by the overturning moment: Ms over the
/// overturning set's resistance factor in the overturning pass, over the plain set's under a
/// standard, Ms itself otherwise. Pages that print the two moments beside the factor print this
/// one, so that they divide to it.
double DesignRestoringMoment(double ms);

/// Internal stresses on the bottom of gabion layer n from the thrust on the back above it and
/// the weight above its bottom (WallWeight(n)). Writes record n and its computed flag 1.
void LayerStresses(int n, const ForceRecord& thrust, const ForceRecord& weight,
                   double& stressFactor, double& overturningFactor, double& shearFactor);

// ---- Pieces of the above, usable on their own ---------------------------------------------

/// Signed area and centroid of a closed polygon (the last point joins the first). The area is
/// positive for an anticlockwise outline; the centroid is the polygon's whatever the sense.
/// A degenerate polygon (area 0) gives the mean of its points.
struct AreaCentroid {
    double area = 0.0;
    double x = 0.0;
    double y = 0.0;
};
AreaCentroid PolygonAreaCentroid(const std::vector<Point>& outline);

/// Length and stress factors of the active unit system from technical units (1 in technical,
/// 3.2808 and 204.82 in imperial, 1 and 9.807 in SI), recognised from WaterUnitWeight.
double ActiveLengthFactor();
double ActiveStressFactor();

/// Base pressures for a normal force N on a base of width B whose resultant lies at
/// a = (Ms - Mo)/N from the toe; e = B/2 - a.
///  - |e| <= B/6: toe N/B·(1 + 6e/B), heel N/B·(1 - 6e/B), factor 1;
///  - e > B/6 (towards the toe): toe 2N/(3a), heel 0, factor 0;
///  - e < -B/6 (towards the heel): heel 2N/(3(B - a)), toe 0, factor 0;
///  - no contact (N <= 0), resultant at or in front of the toe (Ms - Mo <= 0) or at or behind
///    the heel: both pressures EmptyValue (not applicable), factor 0.
struct BasePressureResult {
    double factor = 0.0;
    double heel = EmptyValue;
    double toe = EmptyValue;
};
BasePressureResult BasePressures(double N, double B, double momentDifference);

/// Bearing capacity factors of the foundation at friction angle phi (radians):
/// Nq = e^(π·tan φ)·tan²(45° + φ/2), Nc = (Nq - 1)/tan φ (0 for φ <= 1e-5),
/// Nγ = 1.8·(Nq - 1)·tan φ.
struct BearingFactors {
    double Nq = 0.0;
    double Nc = 0.0;
    double Ngamma = 0.0;
};
BearingFactors FoundationBearingFactors(double phi);

/// Ultimate bearing capacity before any partial factor:
/// c·Nc·dq + q·Nq·dq·i + i²·B·(γf/2)·Nγ with dq = 1 + 0.35·h/B and i = 1 - 0.5·T/N.
/// 0 when N <= 0 or B <= 0 (no contact: nothing can be claimed).
double BearingCapacity(double c, double phi, double q, double h, double B, double T, double N,
                       double gammaF);

/// Vertical stress of the ground in front at the base level: γf·h, with the water table hw
/// (empty = none) lowering the unit weight below it by 0.8·γw.
double OverburdenAtBase(double h, double gammaF, double hw);

/// Friction under the base beyond the heel: (tan φ·σv + 0.5·c)·length, at most
/// 2·meshStrength/1.2 (the mesh has to carry it back to the wall). An empty mesh strength gives
/// no extension friction.
double ExtensionFriction(double tanPhi, double sigmaV, double c, double length,
                         double meshStrength);

/// The fill's cohesion c* for gabion layer n of width wn and height hn from the product's PU10
/// (PU05 for layers lower than 0.7 m), averaged with the strong-face product over a 1-unit front
/// strip when the layer has a strong face. A PU of 0 gives the defaults 15.0 (22.5 for low
/// layers), which are not scaled by the unit system; otherwise c* = (0.3·PU - 0.5)·STRESS.
double FillCohesion(int n, double wn, double hn);

/// Admissible bearing stress of the fill with φ* = 45°: (c*·Nc + Nq + 0.85·wn·Nγ + 20·wn)/3,
/// Nγ = 1.5·(Nq - 1)·tan φ*. The constant terms are not scaled by the unit system.
double FillBearingStress(double cStar, double wn);

}  // namespace quarn

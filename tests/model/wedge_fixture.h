// Walls for the earth thrust tests: the project records set in code, and the section geometry
// the analyses read, drawn headless at the reference view by the section drawing.
#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include "model/earth_thrust.h"
#include "model/project.h"
#include "model/results.h"
#include "model/section_geometry.h"
#include "ui/section/section_drawing.h"

namespace quarn::testing {

inline constexpr double kDeg = M_PI / 180.0;

// Coulomb's active coefficient for a back at alpha from the vertical (positive when the heel
// lies further into the backfill than the top, negative when the back leans into the
// backfill), wall friction delta, surface slope beta; angles in radians:
//   Ka = cos²(φ − α) / (cos²α · cos(α + δ) · [1 + √(sin(φ + δ)·sin(φ − β) / (cos(α + δ)·cos(α − β)))]²)
inline double CoulombKa(double phi, double delta, double alpha, double beta) {
    const double root = std::sqrt(std::sin(phi + delta) * std::sin(phi - beta) /
                                  (std::cos(alpha + delta) * std::cos(alpha - beta)));
    return std::pow(std::cos(phi - alpha), 2) /
           (std::pow(std::cos(alpha), 2) * std::cos(alpha + delta) * std::pow(1 + root, 2));
}

/// The geometry the analyses read.
inline void BuildGeometry() { ASSERT_FALSE(BuildAnalysisGeometry()); }

/// A wall of one block (base width B, height H, batter in degrees) with a dry backfill of
/// unit weight gamma and friction angle phi, a plane surface of slope beta, and no loads.
inline void SetSimpleWall(double B, double H, double batter, double gamma, double phi,
                          double beta) {
    SetProgramDefaults();
    ResetProject();
    WallData.baseWidth = B;
    WallData.baseHeight = H;
    WallData.batter = batter;
    WallData.rockfillUnitWeight = 2.5;
    WallData.porosity = 0.3;
    BackfillData.unitWeight = gamma;
    BackfillData.friction = phi;
    BackfillData.cohesion = 0;
    // A first stretch with the second slope equal to the first makes one plane surface.
    BackfillData.slope1 = beta;
    BackfillData.length1 = 30 * H;
    BackfillData.slope2 = beta;
    FoundationData.unitWeight = 1.8;
    FoundationData.friction = 30;
    FoundationData.cohesion = 0;
    AnalysisOptions.allowTensionCracks = true;
    AbortRequested = 0;
    AnalysisAborted = false;
    TrialWedgeDepth = 0;
}

/// Prepares the whole wall's back line and runs the search on it headless.
/// Base 3 x 1, layer 1 flush (back at x 3), layer 2 set back (back at x 2): the whole wall's
/// back runs from (2, 3) to (3, 0). Level dry backfill, γ 1.8, φ 30°, no soil layers yet.
inline void SetBackWallWithLevelBackfill() {
    SetProgramDefaults();
    ResetProject();
    WallData.baseWidth = 3;
    WallData.baseHeight = 1;
    WallData.batter = 0;
    WallData.GabionLayerCount = 2;
    WallData.GabionLayers[1] = GabionLayer{3, 1, 0};
    WallData.GabionLayers[2] = GabionLayer{2, 1, 0};
    BackfillData = BackfillRecord{};
    BackfillData.slope1 = 0;
    BackfillData.length1 = 20;
    BackfillData.slope2 = 0;
    BackfillData.unitWeight = 1.8;
    BackfillData.friction = 30;
}

inline WedgeResult RunWholeWall(Segment* backOut = nullptr, bool draw = false,
                                Canvas* canvas = nullptr) {
    NullCanvas none;
    Segment back;
    PrepareWedgeBase(0, back);
    if (backOut != nullptr) *backOut = back;
    WedgeResult result;
    TrialWedgeDepth = 0;
    TrialWedgeThrust(canvas != nullptr ? *canvas : none, back, result, draw);
    return result;
}

}  // namespace quarn::testing

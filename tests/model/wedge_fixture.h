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

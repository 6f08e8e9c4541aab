// For tests and benchmarks: stepped walls with several soil layers in the backfill, set in code.
// The layers cross the back line and the trial wedges, so the thrust search nests on virtual
// backs as deep as the layers go. Header-only; the caller builds the section geometry.
#pragma once

#include "model/numtext.h"
#include "model/project.h"
#include "model/results.h"
#include "tests/support/template_projects.h"

namespace quarn::testing_support {

/// What varies between the layered walls.
struct LayeredWallCase {
    const char* name;
    int soilLayers;       // 0..5
    double water;         // initial height of the phreatic surface; EmptyValue for none
    double kh;            // horizontal seismic coefficient
    double cohesion;      // of the backfill and of every soil layer
    double batter;        // deg
    bool tensionCracks = true;
};

/// A wall of a 3.5 x 0.5 base and six gabion layers 1 m high stepping back from 3.0 to 1.0 m
/// (6.5 m in all), the backfill rising at 10° for 3 m and then level, and `soilLayers` soil
/// layers whose boundaries meet the back at 5.6, 4.5, 3.4, 2.3 and 1.2 m, level or sloping
/// gently, each a little weaker than the one above. A uniform load on the first stretch and a
/// line load on the wedges. Set in technical units (tf, m) on a fresh project; switch the unit
/// system afterwards for the others.
inline void SetLayeredWall(const LayeredWallCase& c) {
    FreshProject();
    WallData.baseWidth = 3.5;
    WallData.baseHeight = 0.5;
    WallData.batter = c.batter;
    WallData.rockfillUnitWeight = 2.5;
    WallData.porosity = 0.3;
    WallData.GabionLayerCount = 6;
    const double widths[] = {3.0, 2.5, 2.0, 2.0, 1.5, 1.0};
    for (int n = 1; n <= 6; ++n) WallData.GabionLayers[n] = GabionLayer{widths[n - 1], 1.0, 0.0};
    BackfillData.unitWeight = 1.8;
    BackfillData.friction = 32;
    BackfillData.cohesion = c.cohesion;
    BackfillData.slope1 = 10;
    BackfillData.length1 = 3;
    BackfillData.slope2 = 0;
    const double heights[] = {5.6, 4.5, 3.4, 2.3, 1.2};
    const double slopes[] = {0.0, 3.0, 0.0, -2.0, 2.0};
    BackfillData.BackfillLayerCount = c.soilLayers;
    for (int m = 1; m <= c.soilLayers; ++m) {
        BackfillData.SoilLayer[m] =
            SoilLayer{heights[m - 1], slopes[m - 1], 1.8 + 0.05 * m, c.cohesion, 32.0 - 1.5 * m};
    }
    FoundationData.unitWeight = 1.8;
    FoundationData.friction = 30;
    FoundationData.cohesion = 0;
    WaterData.initialHeight = c.water;
    LoadsData.kh = c.kh;
    LoadsData.backfillLoad1 = 1.0;
    LoadsData.LineLoadCount = 1;
    LoadsData.LineLoad[1] = LineLoad{2.0, 1.5};
    AnalysisOptions.allowTensionCracks = c.tensionCracks;
    AbortRequested = 0;
    AnalysisAborted = false;
}

}  // namespace quarn::testing_support

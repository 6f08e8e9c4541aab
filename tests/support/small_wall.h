// For tests: the small hand-checked section in technical units. Header-only.
#pragma once

#include "model/project.h"

namespace quarn::testing_support {

/// Base block 3 × 1, gabion layers 2 × 1 and 1 × 1 flush at the front, no batter, rock fill
/// 2.5 tf/m³ with porosity 0.3; level dry backfill (first stretch 5 long) γ = 1.8, φ = 30°,
/// c = 0; no ground in front (h = 0); foundation φ = 30°, c = 0, γ = 1.8. Sets only these
/// values: reset the project first.
inline void SetSmallHandCheckedWall() {
    WallData.batter = 0.0;
    WallData.rockfillUnitWeight = 2.5;
    WallData.porosity = 0.3;
    WallData.baseWidth = 3.0;
    WallData.baseHeight = 1.0;
    WallData.GabionLayerCount = 2;
    WallData.GabionLayers[1] = GabionLayer{2.0, 1.0, 0.0};
    WallData.GabionLayers[2] = GabionLayer{1.0, 1.0, 0.0};
    BackfillData.slope1 = 0.0;
    BackfillData.length1 = 5.0;
    BackfillData.slope2 = 0.0;
    BackfillData.unitWeight = 1.8;
    BackfillData.friction = 30.0;
    BackfillData.cohesion = 0.0;
    FoundationData.height = 0.0;
    FoundationData.slope = 0.0;
    FoundationData.unitWeight = 1.8;
    FoundationData.cohesion = 0.0;
    FoundationData.friction = 30.0;
}

}  // namespace quarn::testing_support

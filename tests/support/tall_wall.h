// For tests: a tall stepped gabion wall, set in code on the loaded project's soils.
#pragma once

#include "model/project.h"

namespace quarn::testing_support {

/// A base block and `layers` − 1 gabion layers above it, each 1 m high, 9.00 m wide at the
/// bottom and 0.25 m narrower a layer up, flush at the front (25 layers end at 3.00 m, 18 at
/// 4.75 m). Only the wall changes: backfill, foundation and loads stay the loaded project's.
inline void SetTallGabionWall(int layers) {
    WallData.baseWidth = 9.0;
    WallData.baseHeight = 1.0;
    WallData.GabionLayerCount = layers - 1;
    for (int n = 1; n < layers; ++n) WallData.GabionLayers[n] = GabionLayer{9.0 - 0.25 * n, 1.0, 0.0};
}

}  // namespace quarn::testing_support

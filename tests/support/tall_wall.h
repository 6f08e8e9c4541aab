// For tests: a tall stepped wall whose lower layers are overstressed. 25 gabion layers, each
// 1 m high, 9.00 m wide at the bottom narrowing by 0.25 m a layer to 3.00 m at the top, flush
// at the front, on a base block 9.00 m wide and 1 m high, set on the first template. The input
// check accepts it; the normal stress on the bottom of its lower layers exceeds the allowable
// stress of the fill. Header-only; needs QUARN_SOURCE_DIR.
#pragma once

#include "model/project.h"
#include "tests/support/template_projects.h"

namespace quarn::testing_support {

inline constexpr int TallWallLayers = 25;

/// Sets the tall wall on the current project (the model as the template left it otherwise).
inline void SetTallNarrowingLayers() {
    WallData.baseWidth = 9.0;
    WallData.baseHeight = 1.0;
    WallData.GabionLayerCount = TallWallLayers;
    for (int n = 1; n <= TallWallLayers; ++n)
        WallData.GabionLayers[static_cast<size_t>(n)] = GabionLayer{9.0 - 0.25 * (n - 1), 1.0, 0.0};
}

/// The first template with the tall wall, in `unitSystem`. False when the template could not
/// be read.
inline bool LoadTallNarrowingWall(int unitSystem = UnitTechnical) {
    if (!LoadTemplateProject(TemplateNames[0], unitSystem)) return false;
    SetTallNarrowingLayers();
    return true;
}

}  // namespace quarn::testing_support

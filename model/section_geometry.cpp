/*
 * Gives each thread its own section geometry, so what one thread builds another does not see.
 */
#include "model/section_geometry.h"

namespace quarn {

thread_local std::array<Quad, 26> LayerQuads{};
// A copied segment's `next` still points into the source's chain.
thread_local std::array<Segment, 3> BackfillSurface{};
thread_local std::array<Segment, 6> BackfillLayerLines{};
thread_local std::array<Segment, 3> PhreaticLines{};
thread_local Segment FrontSurface;
thread_local Segment FoundationSurface;
thread_local std::array<Segment, 5> FoundationLayerLines{};
thread_local Segment WaterSurface;
thread_local Point WaterTablePoint;
thread_local ViewWindowRecord ViewWindow;
// Cosine 1 with sine 0 turns nothing: (3, 2) stays (3, 2).
thread_local double BatterCos = 1.0;
thread_local double BatterSin = 0.0;

}  // namespace quarn

// The derived section geometry: built by the section drawing from the project records, read by
// the earth thrust and the overall stability. World coordinates in the current length unit,
// the toe of the base block at the origin, x towards the backfill, y up.
#pragma once

#include <array>
#include <cstdint>

namespace quarn {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

/// A segment of a surface or boundary line; `next` continues the line (nullptr = it ends).
struct Segment {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    Segment* next = nullptr;
};

/// Corners of one block: [0] front bottom, [1] back bottom, [2] back top, [3] front top
/// (corners 1..4 of the drawings).
using Quad = std::array<Point, 4>;

/// [0] the base block, [n] gabion layer n, after the batter rotation.
extern thread_local std::array<Quad, 26> LayerQuads;

extern thread_local std::array<Segment, 3> BackfillSurface;       // segments 0..2
extern thread_local std::array<Segment, 6> BackfillLayerLines;    // lines 1..5
extern thread_local std::array<Segment, 3> PhreaticLines;         // segments 0..2
extern thread_local Segment FrontSurface;
extern thread_local Segment FoundationSurface;
extern thread_local std::array<Segment, 5> FoundationLayerLines;  // lines 1..4
extern thread_local Segment WaterSurface;
extern thread_local Point WaterTablePoint;

struct ViewWindowRecord {
    double xMin = 0.0;
    double yTop = 0.0;
    double xMax = 0.0;
    double yBottom = 0.0;
    std::uint16_t pixelWidth = 600;
    std::uint16_t pixelHeight = 400;
};

extern thread_local ViewWindowRecord ViewWindow;

/// cos a and sin a of the drawing's rotation angle a = -batter (radians; 0 without a batter):
/// RotatePoint maps (x, y) to (x cos a - y sin a, x sin a + y cos a).
extern thread_local double BatterCos;
extern thread_local double BatterSin;

}  // namespace quarn

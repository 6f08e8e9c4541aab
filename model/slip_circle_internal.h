// Helpers shared by the slip circle files: surfaces read at an abscissa, values that count as
// none when empty.
#pragma once

#include "model/numtext.h"
#include "model/section_geometry.h"

namespace quarn::slip_detail {

inline constexpr double kTol = 1e-5;
inline constexpr double kPi = 3.14159265358979323846;

/// An input value, or 0 when it is empty (an empty load, cohesion or coefficient is none).
inline double OrZero(double v) { return v < EmptyValue ? v : 0.0; }

/// Slope dy/dx of a segment, 0 for a segment without horizontal extent. The stored segments are
/// what the drawing built from the slopes, so this is the slope the person entered.
inline double SegmentSlope(const Segment& s) {
    const double dx = s.x2 - s.x1;
    return dx > kTol || dx < -kTol ? (s.y2 - s.y1) / dx : 0.0;
}

/// A segment that has horizontal extent (the drawing leaves absent lines as points).
inline bool SegmentExists(const Segment& s) { return s.x2 - kTol > s.x1; }

/// The backfill surface at x: its level, the stretch (0 first, 1 second, 2 beyond the second
/// stretch's end) and that stretch's slope (0 beyond).
struct SurfacePoint {
    double y = 0.0;
    int stretch = 2;
    double slope = 0.0;
};
SurfacePoint BackfillSurfaceAt(double x);

/// Level of the ground in front of the wall at x: the front ground right of its start, the
/// sloping foundation surface further left.
double FrontGroundAt(double x);

/// Level of a line and its continuations at x; false when no segment of the chain spans x.
bool ChainLevelAt(const Segment& first, double x, double& y);

/// The phreatic surface exists, and its level at x.
bool PhreaticExists();
double PhreaticLevelAt(double x);

/// Heel: corner 2 of the base block.
Point Heel();

/// Inserts the circle's right end, which may take the place InsertAbscissa keeps free.
void InsertLastBoundary(double x);
/// Inserts x without the test against the circle.
void InsertPlainBoundary(double x);

}  // namespace quarn::slip_detail

// Small routines on points and segments shared by the earth thrust, the wall equilibrium, the
// overall stability, the section drawing and the mouse hit test. Only the four coordinates of
// a Segment are used, never its link.
#pragma once

#include "model/section_geometry.h"

namespace quarn {

/// sin x / cos x, x in radians, with no guard at odd multiples of 90 degrees.
double Tangent(double x);

/// Whether (x, y) lies on s within tolerance t (vertical distance from the line for sloping
/// segments, and x within the ends widened by t).
bool PointOnSegment(const Segment& s, double x, double y, double t);

/// Crossing of the infinite lines through a and b; (EmptyValue, EmptyValue) when both are
/// vertical or they are parallel.
void SegmentLineCross(const Segment& a, const Segment& b, Point& p);

/// Crossing of the lines through a and b and whether it lies on both segments (within 1e-5).
/// x and y receive the crossing even when it lies outside the segments; in the parallel cases
/// they are left untouched and the result is false.
bool SegmentIntersection(const Segment& a, const Segment& b, double& x, double& y);

}  // namespace quarn

/*
 * Tests points against segments and crosses the lines through two segments. Vertical lines take
 * their own branch, since the slope form y = c + m·x divides by x2 - x1. Both crossing routines
 * compute the same point; SegmentIntersection then passes it to PointOnSegment for each segment,
 * while SegmentLineCross reports it wherever it lies.
 */
#include "model/plane.h"

#include <cmath>

#include "model/numtext.h"

namespace quarn {

namespace {
// Serves both as a length (x extents) and as a bare slope difference, so rescaling the coordinates
// shifts the vertical test but not the parallel one.
constexpr double kTol = 1e-5;
}

double Tangent(double x) { return std::sin(x) / std::cos(x); }

bool PointOnSegment(const Segment& s, double x, double y, double t) {
    const double x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
    if (std::fabs(x1 - x2) < t) {
        return std::fabs(x - x1) < t && ((y1 - t <= y && y <= y2 + t) || (y2 - t <= y && y <= y1 + t));
    }
    // Close to an end, x1 - x or its counterpart is near 0, so the heights are compared directly
    // before the slope below divides by it.
    if (std::fabs(x - x1) < t) return std::fabs(y - y1) < t;
    if (std::fabs(x - x2) < t) return std::fabs(y - y2) < t;
    // The slope difference times x1 - x is the vertical distance: for (0,0)-(4,2) and the point
    // (2,1.5), (0.5 - 0.75)·(-2) = 0.5.
    if (std::fabs(((y1 - y2) / (x1 - x2) - (y1 - y) / (x1 - x)) * (x1 - x)) > t) return false;
    return (x1 - t < x && x < x2 + t) || (x2 - t < x && x < x1 + t);
}

void SegmentLineCross(const Segment& a, const Segment& b, Point& p) {
    const bool aVertical = std::fabs(a.x2 - a.x1) < kTol;
    const bool bVertical = std::fabs(b.x2 - b.x1) < kTol;
    if (aVertical) {
        if (bVertical) {
            p = {EmptyValue, EmptyValue};
            return;
        }
        const double mB = (b.y2 - b.y1) / (b.x2 - b.x1);
        p = {a.x1, b.y1 + mB * (a.x2 - b.x1)};
        return;
    }
    const double mA = (a.y2 - a.y1) / (a.x2 - a.x1);
    if (bVertical) {
        p = {b.x1, a.y1 + mA * (b.x2 - a.x1)};
        return;
    }
    const double mB = (b.y2 - b.y1) / (b.x2 - b.x1);
    const double cA = a.y1 - mA * a.x1;
    const double cB = b.y1 - mB * b.x1;
    if (std::fabs(mA - mB) < kTol) {
        p = {EmptyValue, EmptyValue};
        return;
    }
    p.x = (cB - cA) / (mA - mB);
    p.y = cA + mA * p.x;
}

bool SegmentIntersection(const Segment& a, const Segment& b, double& x, double& y) {
    const bool aVertical = std::fabs(a.x2 - a.x1) < kTol;
    const bool bVertical = std::fabs(b.x2 - b.x1) < kTol;
    if (aVertical) {
        if (bVertical) return false;
        const double mB = (b.y2 - b.y1) / (b.x2 - b.x1);
        x = a.x1;
        y = b.y1 + mB * (a.x2 - b.x1);
    } else if (bVertical) {
        const double mA = (a.y2 - a.y1) / (a.x2 - a.x1);
        x = b.x1;
        y = a.y1 + mA * (b.x2 - a.x1);
    } else {
        const double mA = (a.y2 - a.y1) / (a.x2 - a.x1);
        const double mB = (b.y2 - b.y1) / (b.x2 - b.x1);
        if (std::fabs(mA - mB) < kTol) return false;
        const double cA = a.y1 - mA * a.x1;
        const double cB = b.y1 - mB * b.x1;
        x = (cB - cA) / (mA - mB);
        y = cA + mA * x;
    }
    return PointOnSegment(a, x, y, kTol) && PointOnSegment(b, x, y, kTol);
}

}  // namespace quarn

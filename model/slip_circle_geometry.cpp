// Circle geometry of the slip surfaces, the three points of a search circle, the slice
// boundary list, the soil layer orders and the water above a point.
#include <algorithm>
#include <cmath>

#include "model/plane.h"
#include "model/project.h"
#include "model/slip_circle.h"
#include "model/slip_circle_internal.h"

namespace quarn {

using namespace slip_detail;

thread_local SliceBoundaryList SliceBoundaries;
thread_local std::array<int, 6> BackfillLayerOrder{};
thread_local std::array<int, 5> FoundationLayerOrder{};

double CircleThrough3Points(Point p1, Point p2, Point p3, Point& centre) {
    const double g = 2.0 * ((p1.x - p3.x) * (p1.y - p2.y) - (p1.x - p2.x) * (p1.y - p3.y));
    if (std::fabs(g) <= kTol) return 0.0;
    // Circumcentre relative to p1 by Cramer's rule (the determinant is -g).
    const double ax = p2.x - p1.x, ay = p2.y - p1.y;
    const double bx = p3.x - p1.x, by = p3.y - p1.y;
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by;
    const double d = -g;
    centre.x = p1.x + (by * a2 - ay * b2) / d;
    centre.y = p1.y + (ax * b2 - bx * a2) / d;
    return std::hypot(centre.x - p1.x, centre.y - p1.y);
}

bool SegmentCircleIntersect(Point centre, const Segment& segment, Point& left, Point& right,
                            double radius) {
    double x1 = segment.x1, y1 = segment.y1, x2 = segment.x2, y2 = segment.y2;
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (std::fabs(x2 - x1) < kTol) return false;
    const double m = (y2 - y1) / (x2 - x1);
    const double b = y1 - m * x1;
    const double k = b - centre.y;
    const double disc = radius * radius * (1 + m * m) - (m * centre.x + k) * (m * centre.x + k);
    const auto onSegment = [&](double x) { return x >= x1 - kTol && x <= x2 + kTol; };
    if (std::fabs(disc) <= kTol) {
        const double x = (centre.x - m * k) / (1 + m * m);
        left = right = Point{x, m * x + b};
        return onSegment(x);
    }
    if (disc < 0) {
        left = right = Point{EmptyValue, EmptyValue};
        return false;
    }
    const double root = std::sqrt(disc);
    const double xl = (centre.x - m * k - root) / (1 + m * m);
    const double xr = (centre.x - m * k + root) / (1 + m * m);
    left = Point{xl, m * xl + b};
    right = Point{xr, m * xr + b};
    return onSegment(xl) || onSegment(xr);
}

bool CircleLowerY(Point centre, double& y, double x, double radius) {
    const double s = radius * radius - (x - centre.x) * (x - centre.x);
    if (std::fabs(s) <= kTol) {
        y = centre.y;
        return true;
    }
    if (s > 0) {
        y = centre.y - std::sqrt(s);
        return true;
    }
    y = EmptyValue;
    return false;
}

namespace slip_detail {

Point Heel() { return LayerQuads[0][1]; }

SurfacePoint BackfillSurfaceAt(double x) {
    const Segment& s0 = BackfillSurface[0];
    const Segment& s1 = BackfillSurface[1];
    if (x <= s0.x2) {
        const double m = SegmentSlope(s0);
        return {s0.y1 + m * (x - s0.x1), 0, m};
    }
    if (x > s1.x2) return {s1.y2, 2, 0.0};
    const double m = SegmentSlope(s1);
    return {s1.y1 + m * (x - s1.x1), 1, m};
}

double FrontGroundAt(double x) {
    if (x >= FrontSurface.x1) return FrontSurface.y1;
    const double slope = FoundationData.slope;
    const double m = slope < EmptyValue ? Tangent(slope * kPi / 180.0) : 0.0;
    return FoundationSurface.y2 + m * (x - FoundationSurface.x2);
}

bool ChainLevelAt(const Segment& first, double x, double& y) {
    // The chain runs from its first segment's start to the right: a continuing segment (a
    // surface stretch or another layer's line that this one ends on) counts only beyond the
    // point where the chain reached it, never under the part of it left of that point. A
    // chain has at most a line, the lines it meets and the three surface segments; the bound
    // only guards against a link cycle.
    const Segment* s = &first;
    double reached = -EmptyValue;
    for (int guard = 0; s != nullptr && guard < 16; ++guard, s = s->next) {
        const double lo = std::max(std::min(s->x1, s->x2), reached);
        const double hi = std::max(s->x1, s->x2);
        if (hi - std::min(s->x1, s->x2) > kTol && x >= lo - kTol && x <= hi + kTol) {
            y = s->y1 + SegmentSlope(*s) * (x - s->x1);
            return true;
        }
        reached = std::max(reached, hi);
    }
    return false;
}

bool PhreaticExists() { return SegmentExists(PhreaticLines[0]); }

double PhreaticLevelAt(double x) {
    // The slopes of the stored lines: a stretch the drawing found missing is level there,
    // whatever slope the water record still holds.
    const Segment& l0 = PhreaticLines[0];
    const Segment& l1 = PhreaticLines[1];
    if (x < l0.x2) return l0.y1 + SegmentSlope(l0) * (x - l0.x1);
    if (x >= l1.x2) return PhreaticLines[2].y1;
    return l1.y1 + SegmentSlope(l1) * (x - l1.x1);
}

}  // namespace slip_detail

void SearchCirclePoints(double leftOffset, double depth, double rightOffset, Point& p1,
                        Point& p2, Point& p3) {
    p1.x = -leftOffset;
    p1.y = FrontGroundAt(p1.x);
    const Point heel = Heel();
    p2 = Point{heel.x, heel.y - depth};
    p3.x = BackfillSurface[0].x1 + rightOffset;
    p3.y = BackfillSurfaceAt(p3.x).y;
}

namespace {

// Inserts x keeping the list ascending; `reserved` may use the place kept for the last entry.
void InsertBoundary(double x, bool reserved) {
    SliceBoundaryList& list = SliceBoundaries;
    for (int i = 0; i < list.count; ++i)
        if (std::fabs(list.x[i] - x) <= kTol) return;
    const int room = reserved ? SliceBoundaryList::Capacity : SliceBoundaryList::Capacity - 1;
    if (list.count >= room) return;
    int i = list.count;
    while (i > 0 && list.x[i - 1] > x) {
        list.x[i] = list.x[i - 1];
        --i;
    }
    list.x[i] = x;
    ++list.count;
}

}  // namespace

void InsertAbscissa(Point point, Point centre, double radius) {
    const double dx = point.x - centre.x, dy = point.y - centre.y;
    if (dx * dx + dy * dy > radius * radius + kTol) return;
    InsertBoundary(point.x, false);
}

namespace slip_detail {
void InsertLastBoundary(double x) { InsertBoundary(x, true); }
void InsertPlainBoundary(double x) { InsertBoundary(x, false); }
}  // namespace slip_detail

void BuildLayerOrders() {
    const int nb = std::clamp(BackfillData.BackfillLayerCount, 0, MaxBackfillLayers);
    BackfillLayerOrder.fill(0);
    for (int i = 0; i < nb; ++i) BackfillLayerOrder[i] = i + 1;
    for (int i = 0; i < nb; ++i)
        for (int j = i + 1; j < nb; ++j)
            if (BackfillData.SoilLayer[BackfillLayerOrder[j]].initialHeight >
                BackfillData.SoilLayer[BackfillLayerOrder[i]].initialHeight)
                std::swap(BackfillLayerOrder[i], BackfillLayerOrder[j]);

    const int nf = std::clamp(FoundationData.FoundationLayerCount, 0, MaxFoundationLayers);
    FoundationLayerOrder.fill(0);
    for (int i = 0; i < nf; ++i) FoundationLayerOrder[i] = i + 1;
    for (int i = 0; i < nf; ++i)
        for (int j = i + 1; j < nf; ++j)
            if (FoundationData.FoundationLayer[FoundationLayerOrder[j]].depth <
                FoundationData.FoundationLayer[FoundationLayerOrder[i]].depth)
                std::swap(FoundationLayerOrder[i], FoundationLayerOrder[j]);
}

double SoilHeightAbove(int zone, double x, double y) {
    const auto tableRule = [&](bool leftOfHeel) -> double {
        const Point& w = WaterTablePoint;
        if (w.x > kTol && y < w.y && (!leftOfHeel || w.x < Heel().x)) return w.y - y;
        return -1.0;  // the rule does not apply
    };
    const auto phreatic = [&]() { return std::max(0.0, PhreaticLevelAt(x) - y); };

    if (zone <= 3) {
        if (WaterSurface.x2 - kTol > WaterSurface.x1 && WaterSurface.y1 > y)
            return WaterSurface.y1 - y;
        return 0.0;
    }
    if (zone == 4) {
        const double h = tableRule(true);
        if (h >= 0) return h;
    }
    if (PhreaticExists()) return phreatic();
    return std::max(0.0, tableRule(false));
}

}  // namespace quarn

/*
 * Maps world points to pixels, cuts segments to the view window and finds where the wall's faces
 * stand at a given height. The pixel mapping reads SectionScale, which is separate for each
 * thread, so a thread must have its scale set before it converts points. Clipping reads
 * ViewWindow, while the face lookups combine LayerQuads with the batter angle. Their result can be
 * EmptyValue, which callers must test for before using it as an x.
 */
#include "ui/section/section_helpers.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/numtext.h"
#include "model/plane.h"
#include "model/project.h"

namespace quarn {

thread_local SectionScaleRecord SectionScale;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Pixel values are kept well inside int; a far point still maps to a far pixel.
int ToPixel(double v) {
    // Converting NaN or infinity to int is undefined, so such values become 0 before the cast.
    if (!std::isfinite(v)) return 0;
    v = std::clamp(v, -1.0e9, 1.0e9);
    return static_cast<int>(RoundHalfEven(v));
}

// The rotation angle a of the current drawing, recovered from its sine and cosine.
double RotationAngle() { return std::atan2(BatterSin, BatterCos); }

}  // namespace

double TanDeg(double degrees) { return Tangent(degrees * kPi / 180.0); }

int WorldToPixelX(double x) {
    const SectionScaleRecord& k = SectionScale;
    return ToPixel((x + k.xshift + k.xpan) * k.s * k.zoom);
}

int WorldToPixelY(double y) {
    const SectionScaleRecord& k = SectionScale;
    // Pixel rows count downward while world y grows upward: with height 400, unit scale and no
    // shifts, y = 100 lands on row 300.
    return k.pixelHeight - ToPixel((y + k.yshift + k.ypan) * k.s * k.zoom);
}

bool ClipSegment(double& x1, double& y1, double& x2, double& y2) {
    const ViewWindowRecord& v = ViewWindow;
    auto drop = [&] {
        x1 = y1 = x2 = y2 = 0.0;
        return false;
    };
    // Ordering lets the left edge be tested on x1 and the right edge on x2 alone. The swap acts on
    // the caller's variables, so the ends can come back reversed.
    if (x1 > x2 || (std::fabs(x1 - x2) <= 1e-5 && y1 < y2)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (x1 < v.xMin) {
        if (std::fabs(x1 - x2) <= 1e-5) return drop();
        // With x min 0, the segment (-2, 0) to (2, 4) gets y1 = 4 + (-2)(-4)/(-4) = 2.
        y1 = y2 + (v.xMin - x2) * (y1 - y2) / (x1 - x2);
        x1 = v.xMin;
    } else if (x1 > v.xMax) {
        return drop();
    }
    if (x2 > v.xMax) {
        if (std::fabs(x1 - x2) <= 1e-5) return drop();
        y2 = y1 + (v.xMax - x1) * (y2 - y1) / (x2 - x1);
        x2 = v.xMax;
    }
    // Runs on ends already cut in x. The tolerance test keeps a horizontal segment from dividing
    // by zero.
    if (y1 < v.yBottom || y1 > v.yTop) {
        const double e = y1 < v.yBottom ? v.yBottom : v.yTop;
        if (std::fabs(y1 - y2) <= 1e-5) return drop();
        x1 = x2 + (e - y2) * (x1 - x2) / (y1 - y2);
        y1 = e;
    }
    if (y2 < v.yBottom || y2 > v.yTop) {
        const double e = y2 < v.yBottom ? v.yBottom : v.yTop;
        if (std::fabs(y1 - y2) <= 1e-5) return drop();
        x2 = x1 + (e - y1) * (x2 - x1) / (y2 - y1);
        y2 = e;
    }
    return true;
}

Point RotatePoint(double x, double y) {
    return {x * BatterCos - y * BatterSin, x * BatterSin + y * BatterCos};
}

double LineCrossingX(double x1, double y1, double m1, double x2, double y2, double m2) {
    if (std::fabs(m1 - m2) < 1e-5) return EmptyValue;
    // Slopes 1 through (0, 0) and -1 through (4, 0) give (0 + 4 + 0) / 2 = 2.
    return (m1 * x1 - m2 * x2 + y2 - y1) / (m1 - m2);
}

TriangleCentroidResult TriangleCentroid(Point a, Point b, Point c) {
    TriangleCentroidResult r;
    r.x = (a.x + b.x + c.x) / 3.0;
    r.y = (a.y + b.y + c.y) / 3.0;
    // Positive for counterclockwise corners: (0, 0), (4, 0), (0, 3) gives 6.
    r.area = (a.x * b.y + b.x * c.y + c.x * a.y - b.x * a.y - c.x * b.y - a.x * c.y) / 2.0;
    return r;
}

double WallBackXAtHeight(double y) {
    const int count = std::clamp(WallData.GabionLayerCount, 0, MaxGabionLayers);
    const double a = RotationAngle();
    for (int i = 0; i <= count; ++i) {
        const Quad& q = LayerQuads[i];
        if (q[1].y <= y && y <= q[2].y) {
            if (a < 0) return LineCrossingX(q[1].x, q[1].y, Tangent(kPi / 2 + a), 0.0, y, 0.0);
            return q[2].x;
        }
    }
    // Reached only when no back face spans y: the height may then fall on the step between one
    // block's top and the next block's bottom.
    for (int i = 0; i < count; ++i) {
        const Quad& q = LayerQuads[i];
        if (q[2].y <= y && y <= LayerQuads[i + 1][1].y) {
            if (a < 0) return LineCrossingX(q[3].x, q[3].y, Tangent(a), 0.0, y, 0.0);
            return q[2].x;
        }
    }
    return EmptyValue;
}

double WallFrontXAtHeight(double y) {
    const int count = std::clamp(WallData.GabionLayerCount, 0, MaxGabionLayers);
    const double a = RotationAngle();
    for (int i = 0; i <= count; ++i) {
        const Quad& q = LayerQuads[i];
        if (!(q[0].y <= y && y <= q[3].y)) continue;
        if (a >= 0) return q[0].x;
        const double x = LineCrossingX(q[0].x, q[0].y, Tangent(kPi / 2 + a), 0.0, y, 0.0);
        if (i > 0 && x < EmptyValue) {
            // Ground that meets a set-back layer above the step lies on the step itself.
            const double fs = FoundationData.slope;
            const double m = fs < EmptyValue ? TanDeg(fs) : 0.0;
            const Quad& below = LayerQuads[i - 1];
            // Follows the ground line from the face down to the top of the block below.
            const double cx = LineCrossingX(x, y, m, below[3].x, below[3].y, Tangent(a));
            if (cx > below[3].x && cx < below[2].x) return below[3].x;
        }
        return x;
    }
    return EmptyValue;
}

}  // namespace quarn

// The small pieces the section drawing is built from: the world-to-pixel scale of the last
// drawing, clipping to the view window, the batter rotation and the wall's back and front
// faces at a given height.
#pragma once

#include "model/section_geometry.h"

namespace quarn {

/// The world-to-pixel mapping a drawing used: pixel x = round((x + xshift + xpan) s zoom),
/// pixel y = P - round((y + yshift + ypan) s zoom), rounding halves to even.
struct SectionScaleRecord {
    double xshift = 0.0;
    double yshift = 0.0;
    double xpan = 0.0;
    double ypan = 0.0;
    double s = 1.0;
    double zoom = 1.0;
    int pixelHeight = 400;
};

/// The scale of the last drawing (the screen's, except while BuildAnalysisGeometry runs).
extern thread_local SectionScaleRecord SectionScale;

int WorldToPixelX(double x);
int WorldToPixelY(double y);

/// Clips the world segment to ViewWindow. Ends are first ordered (left to right; a vertical
/// segment top to bottom). A segment reaching left of the window is cut at x min along its
/// line, even when it lies wholly left of the window (it then ends at x min on the extended
/// line); one wholly right of it, or a vertical or horizontal one that cannot be cut, is
/// dropped: all four coordinates become 0. Returns false when dropped.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2);

/// The batter rotation: (x cos a - y sin a, x sin a + y cos a) with BatterCos and BatterSin.
Point RotatePoint(double x, double y);

/// The x where y = m1 (x - x1) + y1 meets y = m2 (x - x2) + y2; EmptyValue when
/// |m1 - m2| < 1e-5.
double LineCrossingX(double x1, double y1, double m1, double x2, double y2, double m2);

/// Centroid and signed area of a triangle.
struct TriangleCentroidResult {
    double x = 0.0;
    double y = 0.0;
    double area = 0.0;
};
TriangleCentroidResult TriangleCentroid(Point a, Point b, Point c);

/// x of the wall's back face at height y over LayerQuads[0..GabionLayerCount]; EmptyValue when
/// no block reaches that height. Needs LayerQuads and BatterSin of the same drawing.
double WallBackXAtHeight(double y);

/// x of the wall's front face at height y; EmptyValue when no block holds that height.
double WallFrontXAtHeight(double y);

/// Tangent of an angle in degrees.
double TanDeg(double degrees);

}  // namespace quarn

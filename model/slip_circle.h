// Overall stability of the whole section (wall, backfill and foundation) along one circular slip
// surface by Bishop's simplified method of slices, and the drawing of trial circles.
//
// A circle is given by three points: p1 on the ground in front of the wall, p2 under the heel
// and p3 on the backfill surface. The factor reads the project records and the world geometry
// of the last section drawing (LayerQuads, the segment chains, WaterSurface, WaterTablePoint);
// it writes only the evaluated-circle count of OverallSearchData.
#pragma once

#include <array>
#include <vector>

#include "model/section_geometry.h"
#include "platform/canvas.h"

namespace quarn {

/// The value a factor evaluation returns for "no valid circle" (invalid geometry, no driving
/// moment, an iteration that does not settle, an aborted run).
inline constexpr double NoValidCircleFactor = 50.0;

/// Rounds of the factor iteration before a circle counts as not settling.
inline constexpr int MaxBishopRounds = 200;

/// Radius of the circle through three points, its centre through `centre`. Collinear points
/// (|g| <= 1e-5) give 0 and leave the centre untouched.
double CircleThrough3Points(Point p1, Point p2, Point p3, Point& centre);

/// Crossings of the circle with the segment taken left to right: left and right ordered by x
/// (a touching point in both). False for a vertical segment or when the line misses the circle
/// (both outputs EmptyValue then); otherwise whether the left crossing lies on the segment
/// (within 1e-5), else whether the right one does.
bool SegmentCircleIntersect(Point centre, const Segment& segment, Point& left, Point& right,
                            double radius);

/// Lower crossing of the vertical at x with the circle; false (y = EmptyValue) when the
/// vertical misses it.
bool CircleLowerY(Point centre, double& y, double x, double radius);

/// The three points of the search parameters: p1 on the ground in front, p2 the heel lowered
/// by the depth, p3 on the backfill surface at the right offset from its start.
void SearchCirclePoints(double leftOffset, double depth, double rightOffset, Point& p1,
                        Point& p2, Point& p3);

/// The sorted distinct abscissae that slices must not straddle, filled anew for every circle.
/// Room for every point one section can give; insertions beyond it are dropped, and the last
/// place is kept for the circle's right end so that the slice walk always reaches it.
struct SliceBoundaryList {
    static constexpr int Capacity = 256;
    std::array<double, Capacity> x{};
    int count = 0;
};
extern thread_local SliceBoundaryList SliceBoundaries;

/// Inserts the point's x into SliceBoundaries when the point lies inside the circle (within
/// 1e-5 on the squared distance) and no entry lies within 1e-5 of it.
void InsertAbscissa(Point point, Point centre, double radius);

/// The backfill soil layers by initial height, highest first, then 0; the foundation layers by
/// depth, shallowest first, then 0. Rebuilt by every factor evaluation (BuildLayerOrders).
extern thread_local std::array<int, 6> BackfillLayerOrder;
extern thread_local std::array<int, 5> FoundationLayerOrder;
void BuildLayerOrders();

/// Height of free water above (x, y) for a slice column of the given zone (1..6), never
/// negative: the water in front of the wall for zones 1 to 3, the phreatic surface or the
/// foundation water table behind it.
double SoilHeightAbove(int zone, double x, double y);

/// The terms of one slice: resisting numerator, base inclination and friction angle (radians).
struct BishopSlice {
    double A = 0.0;
    double alpha = 0.0;
    double phi = 0.0;
};

/// The factor F = S / M (divided by gamaReovr, or gamaReovrOV in the overturning pass, when a
/// standard is selected) with S = sum A / (cos alpha + sin alpha tan phi / F), iterated from
/// F = 1 until two rounds agree within 1e-4. 50 when M <= 1e-5, when it does not settle within
/// MaxBishopRounds, or when a denominator is not positive at the settled F (earlier rounds may
/// pass through such denominators on their way).
double SettleBishopFactor(const std::vector<BishopSlice>& slices, double M);

/// Factor of safety of the circle through p1, p2, p3 with about sliceCount slices; 50 for no
/// valid circle. When draw is set the trial arc is drawn and erased on the canvas.
double BishopFactorOfSafety(Canvas& canvas, Point p1, Point p2, bool draw, int sliceCount,
                            Point p3);

/// Draws (or, drawn again, erases) a trial arc from p1 to p3 with its centre cross using the
/// inverting pen, then lets pending window events run.
void XorSlipCircle(Canvas& canvas, Point centre, Point p1, Point p3, double radius);

/// Draws the same figure in the canvas's current pen mode and records the arc's pixel ends in
/// SlipArcPixelEnds; the section drawing uses it for the critical circle.
void DrawSlipCircle(Canvas& canvas, Point centre, Point p1, Point p3, double radius);

/// Pixel start (x, y) and end (x, y) of the last arc drawn by DrawSlipCircle.
extern thread_local std::array<int, 4> SlipArcPixelEnds;

}  // namespace quarn

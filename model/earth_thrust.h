// Active earth thrust by trial wedges: the thrust the backfill exerts on a straight back line
// of the wall (the back of the whole wall, or of the part above one gabion layer).
//
// Failure planes through the heel are tried one after the other; the thrust that balances each
// wedge comes from its force polygon, and the largest is the result. The search handles a
// backfill surface of two sloped stretches and a horizontal end, up to five soil layers, uniform
// and line loads, cohesion with tension cracks, a phreatic surface, the water table in front of
// the wall and seismic coefficients. Where a soil layer boundary cuts the wedge or the back
// line, the search calls itself on auxiliary backs (a virtual back through the cut point, the
// upper part of the back line) and combines the results.
//
// Reads the project records (WallData, BackfillData, WaterData, FoundationData, LoadsData,
// AnalysisOptions, WaterUnitWeight, PartialFactors.gamaQwater) and the section geometry that the
// section drawing built (LayerQuads, BackfillSurface, BackfillLayerLines, PhreaticLines,
// ViewWindow). Writes WedgeLayerOrder and TrialWedgeDepth, and the run state AbortRequested and
// AnalysisAborted. PrepareWedgeBase also moves the starts of the soil layer lines and of the
// first phreatic segment onto the back line; those changes stay until the section is drawn
// again.
//
// Angles are radians here; the records hold degrees.
#pragma once

#include <array>
#include <vector>

#include "model/section_geometry.h"
#include "platform/canvas.h"

namespace quarn {

/// A force per length of wall with its direction and point of application. direction is in
/// radians from the horizontal, positive downwards: a positive force has the horizontal
/// component force·cos(direction) towards the wall front (−x) and the vertical component
/// force·sin(direction) downwards.
struct ForceRecord {
    double force = 0.0;
    double direction = 0.0;
    double x = 0.0;
    double y = 0.0;
};

/// The thrust split into four parts, each with its own point on the back line. The seismic,
/// line-load and soil shares add up to the total force.
struct WedgeResult {
    ForceRecord total;
    ForceRecord seismic;   // the share of the seismic coefficients
    ForceRecord lineLoad;  // the share of the line loads on the backfill
    ForceRecord soil;      // everything else: soil weight, uniform loads, cohesion, water

    /// Part k in the order total (0), seismic (1), line load (2), soil (3).
    ForceRecord& operator[](int k) {
        return k == 0 ? total : k == 1 ? seismic : k == 2 ? lineLoad : soil;
    }
    const ForceRecord& operator[](int k) const {
        return k == 0 ? total : k == 1 ? seismic : k == 2 ? lineLoad : soil;
    }
};

/// Entries [1..7]: entry 1 is 0 (the surface material of the backfill); then the backfill soil
/// layers whose boundary starts on the whole wall's back (heel y − 1e-5 ≤ start y < top y),
/// highest start first; the list ends with −1. Built by PrepareWedgeBase(0, ...); also read by
/// the wall equilibrium. Entry 0 and any entry after the closing −1 are −1.
extern thread_local std::array<int, 9> WedgeLayerOrder;

/// Nesting depth of the running search: 1 on a real back of the wall, 2 and more on virtual
/// backs inside the soil. The drivers set it to 0 before a search.
extern thread_local int TrialWedgeDepth;

/// The most planes one search evaluates before it keeps the best found so far (a guard against
/// a surface that never leaves the 60° range, e.g. a falling second stretch).
inline constexpr int MaxTrialPlanes = 10000;

/// The question asked when the Cancel button was pressed during a search.
inline constexpr const char* AbortCalculationText = "Abort calculation?";

/// Builds the back line of the whole wall (n = 0) or of the part above the bottom of gabion
/// layer n (1..GabionLayerCount): top at the back top corner of the top layer, heel at the back
/// bottom corner of block n (for n = 0 with gabion layers, moved onto the base underside when
/// the first layer's back lies further forward), linked to BackfillSurface[0]. Moves the starts
/// of soil layer lines and of the first phreatic segment that meet the back's line below the
/// back onto it, and for n = 0 builds WedgeLayerOrder. Run it for n = 0 before any search.
void PrepareWedgeBase(int n, Segment& backLine);

/// The trial-wedge search on a prepared back line (top x1,y1, heel x2,y2, linked to the
/// backfill surface segment that holds its top). With draw set, each trial wedge is drawn on
/// the canvas with an inverting dashed pen and erased again. The result's four parts start at
/// 0 with the direction α + δ; an aborted search (AnalysisAborted) returns at once and leaves
/// whatever was stored. Lets pending events run after every drawn line and step and asks
/// "Abort calculation?" when AbortRequested is set. Nested searches (the part of the back above
/// the lowest boundary crossing it, virtual backs through cut points) nest at most soil layer
/// count + 1 deep; a search at that depth opens none and counts their thrust as 0.
void TrialWedgeThrust(Canvas& canvas, const Segment& backLine, WedgeResult& result, bool draw);

/// One plane that a search on a real back evaluated: the surface point it runs to, its angle
/// from the vertical (to the crack bottom where a crack opens), its thrust from the force
/// polygon and the reaction the plane would have to give. A plane whose reaction would pull
/// (reaction < 0) cannot carry the wedge and gives no thrust (refused).
struct TrialPlaneRecord {
    double surfaceX = 0.0;
    double theta = 0.0;
    double thrust = 0.0;
    double reaction = 0.0;
    bool refused = false;
    bool best = false;  // the plane set the search's thrust when it was evaluated
};

/// For tests: when set, every search on a real back (not its nested searches) appends the planes
/// it evaluates, in the order it evaluates them.
extern thread_local std::vector<TrialPlaneRecord>* TrialPlaneLog;

/// For tests: the search's own force polygon on the planes through the heel to the given
/// surface points only (each with the crack depths the search gives that point), in place of
/// the search's own sequence of planes; the result is the largest thrust of a plane that does
/// not pull, with its shares and points. Nested searches (virtual backs, the part above a
/// boundary crossing the back) are the search's own. Nothing is kept for reuse.
void TrialWedgeThrustOnPlanes(Canvas& canvas, const Segment& backLine,
                              const std::vector<double>& surfaceXs, WedgeResult& result);

/// Area of the region bounded by chain B (from S), the cutting segment and chain A (back to
/// T): S, the ends of chain B's segments before the first that meets the cut, that crossing,
/// the crossing of chain A with the cut, the ends of chain A's segments before that one in
/// reverse order, T. 0 when either chain does not meet the cut. chainA and chainB are the first
/// segments of the chains (nullptr counts as an empty chain).
double WedgeArea(const Segment* chainA, const Segment* chainB, const Segment& cut, Point s,
                 Point t);

/// Height of the phreatic surface above p (negative below it); 0 when there is no water.
double WaterHeightAt(Point p);

/// Draws p1–p2 (world coordinates, mapped through ViewWindow) with an inverting dashed pen;
/// drawing it again erases it. Lets pending events run afterwards.
void XorDashedLine(Canvas& canvas, Point p1, Point p2);

}  // namespace quarn

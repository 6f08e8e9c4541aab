// Walking the linked segment chains of the section geometry, for the earth thrust. A chain is
// followed from its first segment along the links; a walk stops after a fixed number of
// segments so that a link that loops back can never hang an analysis.
#pragma once

#include "model/plane.h"
#include "model/section_geometry.h"

namespace quarn::wedge {

/// More segments than any chain of the section has (three surface segments and five layer
/// lines at most).
inline constexpr int MaxChainLength = 32;

/// False only where SegmentIntersection(a, b) is surely false: a crossing it accepts lies within
/// its 1e-5 tolerance of both segments' x and y ranges, so ranges further apart than ten times
/// that cannot meet. A cheap test before the crossing itself, in the searches that try many
/// segments that lie far apart.
inline bool MayCross(const Segment& a, const Segment& b) {
    constexpr double apart = 1e-4;
    const double axLo = a.x1 < a.x2 ? a.x1 : a.x2, axHi = a.x1 < a.x2 ? a.x2 : a.x1;
    const double bxLo = b.x1 < b.x2 ? b.x1 : b.x2, bxHi = b.x1 < b.x2 ? b.x2 : b.x1;
    const double ayLo = a.y1 < a.y2 ? a.y1 : a.y2, ayHi = a.y1 < a.y2 ? a.y2 : a.y1;
    const double byLo = b.y1 < b.y2 ? b.y1 : b.y2, byHi = b.y1 < b.y2 ? b.y2 : b.y1;
    return !(axHi + apart < bxLo || bxHi + apart < axLo || ayHi + apart < byLo ||
             byHi + apart < ayLo);
}

/// SegmentIntersection where the crossing matters only when it lies on both segments.
inline bool Crosses(const Segment& a, const Segment& b, double& x, double& y) {
    return MayCross(a, b) && SegmentIntersection(a, b, x, y);
}

/// The first segment of the chain that crosses `line` (SegmentIntersection), with the crossing
/// in p; nullptr when none does.
inline const Segment* FirstCrossing(const Segment* chain, const Segment& line, Point& p) {
    int guard = 0;
    for (const Segment* s = chain; s != nullptr && guard < MaxChainLength; s = s->next, ++guard) {
        double x = 0.0, y = 0.0;
        if (Crosses(*s, line, x, y)) {
            p = {x, y};
            return s;
        }
    }
    return nullptr;
}

/// Whether some segment of the chain holds (x, y) within tolerance t.
inline bool ChainHolds(const Segment* chain, double x, double y, double t) {
    int guard = 0;
    for (const Segment* s = chain; s != nullptr && guard < MaxChainLength; s = s->next, ++guard) {
        if (PointOnSegment(*s, x, y, t)) return true;
    }
    return false;
}

}  // namespace quarn::wedge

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

/// The first segment of the chain that crosses `line` (SegmentIntersection), with the crossing
/// in p; nullptr when none does.
inline const Segment* FirstCrossing(const Segment* chain, const Segment& line, Point& p) {
    int guard = 0;
    for (const Segment* s = chain; s != nullptr && guard < MaxChainLength; s = s->next, ++guard) {
        double x = 0.0, y = 0.0;
        if (SegmentIntersection(*s, line, x, y)) {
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

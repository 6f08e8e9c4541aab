// The critical slip circle: the circle of smallest factor of safety, found by simplex searches
// over the three search parameters (left offset, depth, right offset) from start points chosen
// from the section, then refined from the best circle found. Reads the project records and the geometry of the last section drawing;
// writes the evaluated-circle count and the arc's end points into OverallSearchData and
// BestSearchVertex. The callers store the result in OverallSafetyFactor and CriticalCircle.
#pragma once

#include "model/results.h"
#include "platform/canvas.h"

namespace quarn {

/// Evaluations one simplex search may make before it stops with the best vertex found.
inline constexpr int MaxSearchEvaluations = 2000;
/// Widening steps of the start circle before the search starts from what it has.
inline constexpr int MaxStartWidening = 100;

/// The best vertex met while sorting the simplex: right offset, depth and factor of safety.
/// A factor of 0 means nothing is recorded yet (the run of all analyses sets all three to 0).
struct SearchVertexRecord {
    double rightOffset = 0.0;
    double depth = 0.0;
    double factor = 0.0;
};
extern thread_local SearchVertexRecord BestSearchVertex;

/// Minimum factor of safety over the searches (or of the start circle without the automatic
/// search); the circle through `circle`. After the simplex runs, the best circle is refined
/// (edges of the family included) until the factor settles within 1e-4: the factor is the
/// lowest found, never above the runs' own. The arc's end points go to OverallSearchData.found
/// (left x, y, right x, y). When draw is set, trial circles are drawn while searching and the
/// result circle stays on the canvas.
double OverallStability(Canvas& canvas, Circle& circle, bool draw);

/// One simplex search from (leftOffset, depth, rightOffset); the factor of its best vertex,
/// whose circle is returned through `circle`. 50 when it met no valid circle.
double SimplexCircleSearch(Canvas& canvas, Circle& circle, double leftOffset, double depth,
                           double rightOffset, bool draw);

}  // namespace quarn

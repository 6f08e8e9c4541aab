/*
 * Draws the critical circle of the last search through an installed drawer or, when none is set,
 * DrawSlipCircle, after checking that the search ended on a usable factor.
 */
#include <cmath>

#include "model/project.h"
#include "model/results.h"
#include "ui/section/slip_circle_hook.h"

namespace quarn {

namespace {
SlipCircleDrawer gDrawer = nullptr;
}

void SetSlipCircleDrawer(SlipCircleDrawer drawer) { gDrawer = drawer; }
SlipCircleDrawer CurrentSlipCircleDrawer() { return gDrawer; }

bool CriticalCircleIsValid() {
    const double f = OverallSafetyFactor;
    // isfinite is needed for infinity, which would pass both comparisons after it; NaN already
    // fails f > 0.0.
    return OverallSearchData.circleCount >= 1 && std::isfinite(f) && f > 0.0 &&
           f != NoValidCircleFactor;
}

void DrawCriticalCircle(Canvas& canvas) {
    if (DxfMode || !CriticalCircleIsValid()) return;
    const Point centre{CriticalCircle.x, CriticalCircle.y};
    const Point end1{OverallSearchData.found[0], OverallSearchData.found[1]};
    const Point end2{OverallSearchData.found[2], OverallSearchData.found[3]};
    if (gDrawer) gDrawer(canvas, centre, end1, end2, CriticalCircle.radius);
    else DrawSlipCircle(canvas, centre, end1, end2, CriticalCircle.radius);
}

}  // namespace quarn

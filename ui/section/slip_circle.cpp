#include "model/project.h"
#include "model/results.h"
#include "ui/section/slip_circle_hook.h"

namespace quarn {

namespace {
SlipCircleDrawer gDrawer = nullptr;
}

void SetSlipCircleDrawer(SlipCircleDrawer drawer) { gDrawer = drawer; }
SlipCircleDrawer CurrentSlipCircleDrawer() { return gDrawer; }

void DrawSlipCircle(Canvas& canvas, Point centre, Point end1, Point end2, double radius) {
    if (gDrawer) gDrawer(canvas, centre, end1, end2, radius);
}

void DrawCriticalCircle(Canvas& canvas) {
    if (DxfMode || OverallSearchData.circleCount <= 0) return;
    const Point centre{CriticalCircle.x, CriticalCircle.y};
    const Point end1{OverallSearchData.found[0], OverallSearchData.found[1]};
    const Point end2{OverallSearchData.found[2], OverallSearchData.found[3]};
    DrawSlipCircle(canvas, centre, end1, end2, CriticalCircle.radius);
}

}  // namespace quarn

// Drawing of the critical slip circle on the section.
//
// The arc itself is drawn by the overall stability code, which is built apart from the
// section drawing. It plugs in here in one of two ways, whichever suits it:
//  - install a drawer with SetSlipCircleDrawer (for example at program start and in the
//    tests that want the circle drawn), or
//  - replace the body of DrawSlipCircle in slip_circle.cpp (the only definition in this
//    folder that the overall stability is meant to fill).
// Until then DrawSlipCircle draws nothing.
#pragma once

#include "model/section_geometry.h"
#include "platform/canvas.h"

namespace quarn {

using SlipCircleDrawer = void (*)(Canvas& canvas, Point centre, Point end1, Point end2,
                                  double radius);

/// Installs the routine DrawSlipCircle forwards to; nullptr draws nothing.
void SetSlipCircleDrawer(SlipCircleDrawer drawer);
SlipCircleDrawer CurrentSlipCircleDrawer();

/// Draws the arc from end1 to end2 of the circle (dashed) and a cross at its centre; world
/// coordinates, mapped through ViewWindow.
void DrawSlipCircle(Canvas& canvas, Point centre, Point end1, Point end2, double radius);

/// The critical circle of the last search: drawn when not in DXF mode and the search has
/// evaluated at least one circle (OverallSearchData circle count > 0), with the centre and
/// radius of CriticalCircle and the arc ends kept by the search in OverallSearchData
/// (found[0], found[1] the first end, found[2], found[3] the second).
void DrawCriticalCircle(Canvas& canvas);

}  // namespace quarn

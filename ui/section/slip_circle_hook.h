// Drawing of the critical slip circle on the section.
//
// The arc itself is drawn by the overall stability code (DrawSlipCircle, model/slip_circle.h).
// A test may put another drawer in its place with SetSlipCircleDrawer to see what the section
// drawing asks for.
#pragma once

#include "model/section_geometry.h"
#include "model/slip_circle.h"
#include "platform/canvas.h"

namespace quarn {

using SlipCircleDrawer = void (*)(Canvas& canvas, Point centre, Point end1, Point end2,
                                  double radius);

/// Installs a routine the critical circle is drawn with instead of DrawSlipCircle; nullptr
/// restores DrawSlipCircle.
void SetSlipCircleDrawer(SlipCircleDrawer drawer);
SlipCircleDrawer CurrentSlipCircleDrawer();

/// Whether the last search left a result worth showing: it evaluated at least one circle
/// (OverallSearchData circle count >= 1) and OverallSafetyFactor is a finite number above 0
/// other than NoValidCircleFactor (50), the value a search ends on when no circle was valid.
/// The critical circle, its markers and its factor label are drawn only then, so the screen,
/// the render view, the DXF export and the printed pages never show 50 as a factor of safety.
bool CriticalCircleIsValid();

/// The critical circle of the last search: drawn when not in DXF mode and the result is valid
/// (CriticalCircleIsValid), with the centre and radius of CriticalCircle and the arc ends kept
/// by the search in OverallSearchData (found[0], found[1] the left end, found[2], found[3] the
/// right end).
void DrawCriticalCircle(Canvas& canvas);

}  // namespace quarn

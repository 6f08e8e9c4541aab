// The textured render view: repaints the section drawing of the same redraw with its wall,
// backfill and foundation regions filled with picture textures, thicker coloured lines,
// larger labels and, once the Run command has run and the search left a valid result, the
// critical slip circle in red with its markers and factor of safety. Works in pixel space from
// what the drawing recorded in HotSpotList and LayerScreenQuads.
#pragma once

#include <QImage>

#include <string>
#include <vector>

#include "ui/section_view/section_view_state.h"

namespace quarn {

/// Paints the render picture from the edit picture (the drawing just made) and the pixel
/// records of that drawing. showResults: the Run command has run since the program started.
/// renderModeShown: the view shows the render picture (the legend is shown then). Reads
/// Zoom and YPan and leaves both unchanged.
QImage RenderSection(const QImage& editPicture, bool showResults, bool renderModeShown,
                     const SectionViewHooks& hooks);

/// The annotation scale of the result markers taken from the vertical pan: 1.5 at 0, |YPan|
/// when negative, -1.5 above 1.5, else YPan itself.
double AnnotationScale(double ypan);

/// One dimension marker of the render view's results: a stroke between two pixel points with
/// end ticks across it, labelled with a value in the format "0.00" beside its middle.
struct DimensionMarker {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int tick = 0;  // half length of the end ticks, pixels
    std::string label;
    std::string what;  // "right offset", "depth", "front ground", "foundation layer", "water",
                       // "water table"
};

/// The dimension markers of the last drawing after a search with k the annotation scale: the
/// right offset along the backfill (from the wall's upper back corner to the arc's end), the
/// depth below the heel, the ground in front, the foundation layer depths, the water behind
/// the wall and the foundation's water table. Only the values that are set get a marker.
std::vector<DimensionMarker> ResultMarkers(double k);

/// The factor-of-safety label of the render view: "FoS = 1.23" when results are shown as
/// factors of safety, otherwise the working rate "μ = " with the reciprocal.
std::string SafetyLabelText(double factor, bool asFactorsOfSafety);

}  // namespace quarn

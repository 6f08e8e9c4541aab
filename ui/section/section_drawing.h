// The section drawing: draws the wall cross-section onto a Canvas (or, in DXF mode, sends the
// same lines to the DXF writer) and, while it draws, builds the derived geometry that the
// earth thrust and the overall stability read (model/section_geometry.h).
//
// Two callers, two views:
//  - the section view draws with the user's zoom and pans (DrawSectionAsView);
//  - the analyses call BuildAnalysisGeometry, which draws on a null canvas at the fixed
//    reference view (zoom 1, no pan, 600 x 400 pixels), so that lengths that depend on the
//    drawn scale (the ends of soil layer lines, the foundation surface, ...) and with them the
//    factors of safety never depend on how far the user has zoomed.
#pragma once

#include <algorithm>
#include <array>
#include <string>

#include "model/section_geometry.h"
#include "platform/canvas.h"

namespace quarn {

/// Builds the world geometry the analyses read: draws the current model on the null canvas at
/// the reference view (zoom 1, no pan, a 600 x 400 pixel window, the base width raised to the
/// total wall height first as the section view does). Writes LayerQuads, the segment chains,
/// WaterSurface, WaterTablePoint, BatterCos, BatterSin and the drawing's three writes into
/// the model (empty soil layer slopes become 0, an unreachable phreatic surface is removed,
/// the base width is restored). The screen's own state (ViewWindow and the screen scale,
/// HotSpotList and its counters, LayerScreenQuads, LoadScreenQuads) is left as the last screen
/// drawing left it. Returns true when it FAILED (no valid base width or height), else false.
bool BuildAnalysisGeometry();

}  // namespace quarn

namespace quarn {

/// The base width and height the section view held before it raised the base width for the
/// drawing; the drawing restores the base width from SavedBaseWidth.
extern thread_local double SavedBaseWidth;
extern thread_local double SavedBaseHeight;

/// The zoom at which the screen's window holds the whole section (DrawSectionAsView): the zoom
/// the program's views start from.
inline constexpr double FittedViewZoom = 0.2963;

/// A world rectangle of the section.
struct SectionBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
    double centreX() const { return (x0 + x1) / 2; }
    double centreY() const { return (y0 + y1) / 2; }
    void include(double x, double y) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
};

/// The whole section in world units: every wall block after the batter rotation (with the real
/// base width, SavedBaseWidth when a drawing has raised it), with ground in front, backfill
/// behind, foundation below and room above in proportion to the wall's larger size, and the
/// critical circle's arc when a valid one is kept. False when the base is not valid.
bool WholeSectionBox(SectionBox& box);

/// The screen keeps the box it fitted while the wall keeps its blocks (sizes and count), so
/// the view does not jump while a slope, a load or the batter is dragged; this makes the next
/// screen drawing fit anew (an opened project, a finished Run).
void ForgetFittedSectionBox();

/// Draws the section on canvas (nullptr in DXF mode, DxfMode set) and rebuilds the derived
/// geometry. zoom, ypan, xpan are normally Zoom, YPan, XPan; zoom <= 0 keeps the current
/// ViewWindow (re-centred to the pixel aspect) and draws at zoom 1. The ViewWindow's pixel
/// width and height must be set beforehand. failed is set when the base width or height is not
/// a positive set value; nothing is drawn then and the ViewWindow is not changed.
/// The caller resets the three HotSpotList stream counters and runs ClearHotSpots first.
void DrawSection(Canvas* canvas, bool& failed, double zoom, double ypan, double xpan);

/// What the section view does around DrawSection: saves the base width and height, raises the
/// base width to the total wall height when that is larger, draws in the screen's window (at
/// zoom FittedViewZoom and no pan it holds WholeSectionBox, centred; other zooms scale about
/// its centre), and puts the base width back even when the drawing failed. Returns failed.
/// Use it for every screen drawing and for the DXF export (so the exported window is the
/// screen's). After a successful drawing, a DXF export included, it ends with
/// BuildAnalysisGeometry: the world geometry it leaves is the reference view's, while the
/// ViewWindow and the pixel records are the screen's.
bool DrawSectionAsView(Canvas* canvas, double zoom, double ypan, double xpan);

/// The same without the closing BuildAnalysisGeometry: the world geometry is the one of this
/// drawing's own scale.
bool DrawSectionAsViewOnly(Canvas* canvas, double zoom, double ypan, double xpan);

}  // namespace quarn

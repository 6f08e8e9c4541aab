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

/// Draws the section on canvas (nullptr in DXF mode, DxfMode set) and rebuilds the derived
/// geometry. zoom, ypan, xpan are normally Zoom, YPan, XPan; zoom <= 0 keeps the current
/// ViewWindow (re-centred to the pixel aspect) and draws at zoom 1. The ViewWindow's pixel
/// width and height must be set beforehand. failed is set when the base width or height is not
/// a positive set value; nothing is drawn then and the ViewWindow is not changed.
/// The caller resets the three HotSpotList stream counters and runs ClearHotSpots first.
void DrawSection(Canvas* canvas, bool& failed, double zoom, double ypan, double xpan);

/// What the section view does around DrawSection: saves the base width and height, raises the
/// base width to the total wall height when that is larger (so the view is scaled to the whole
/// wall), draws, and puts the base width back even when the drawing failed. Returns failed.
/// Use it for every screen drawing and for the DXF export (so the exported window is the
/// screen's). After a successful drawing, a DXF export included, it ends with
/// BuildAnalysisGeometry: the world geometry it leaves is the reference view's, while the
/// ViewWindow and the pixel records are the screen's.
bool DrawSectionAsView(Canvas* canvas, double zoom, double ypan, double xpan);

/// The same without the closing BuildAnalysisGeometry: the world geometry is the one of this
/// drawing's own scale.
bool DrawSectionAsViewOnly(Canvas* canvas, double zoom, double ypan, double xpan);

}  // namespace quarn

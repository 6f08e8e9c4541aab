// Shared between the files of the section drawing; not for other callers.
#pragma once

#include <string>

#include "model/section_geometry.h"
#include "platform/canvas.h"

namespace quarn::section_detail {

/// The canvas of the drawing in progress; nullptr in DXF mode.
extern thread_local Canvas* ActiveCanvas;
/// The drawing's xshift (base width / zoom), base height and unrotated wall height.
extern thread_local double XShift;
extern thread_local double BaseHeight;
extern thread_local double WallTopHeight;

/// The one routine every drawn segment goes through: a DXF LINE on the material's layer in
/// DXF mode, otherwise clipped, drawn and recorded in the segment stream.
void EmitSegment(double x1, double y1, double x2, double y2, const std::string& material);
/// The DXF layer of a material: WALL, BACKFILL, WATER, FOUNDATION or LOADS.
const char* DxfLayerOf(const std::string& material);
/// Sends one line to the DXF writer (no-op when the writer is not built in).
void SectionDxfLine(const char* layer, double x1, double y1, double x2, double y2);

/// Text centred at a world point, recorded as a plain label.
void DrawCentredLabel(Point p, const std::string& text);
/// Circled text centred at a world point, recorded as a circled label.
void DrawCircledLabel(Point p, const std::string& text);

/// Whether a world point lies strictly inside the view window.
bool StrictlyInsideWindow(Point p);
/// Whether a world point lies inside the window, edges included.
bool InsideWindow(Point p);

void DrawLoads();
void DrawRegionLabels();

}  // namespace quarn::section_detail

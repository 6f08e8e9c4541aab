// The DXF export of the section: the layer table and a run of the section drawing in DXF mode
// with the section view's zoom and pans, so the drawing shows exactly the area of the view.
#pragma once

#include <string>

namespace quarn {

/// Writes the section as a DXF drawing to fileName: DxfMode set, header and line types, the
/// layers WALL 7, BACKFILL 1, FOUNDATION 3, LOADS 2 (continuous) and WATER 5 (dashed), every
/// segment of DrawSectionAsView with no canvas and the current Zoom, YPan, XPan, the end of the
/// file. The file is written under a temporary name in the same folder and renamed over
/// fileName only when complete, so a failure leaves an older file as it was. On every way
/// out DxfMode is cleared and the writer is closed. The pixel records of the last screen
/// drawing are left alone; the world geometry is the reference view's again afterwards.
/// Returns 0, or the errno value of the failure (the file cannot be created or written).
int ExportDxf(const std::string& fileName);

}  // namespace quarn

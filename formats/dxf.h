// The drawing exchange writer: a minimal text DXF file with the drawing extents, a line-type
// table (CONTINUOUS, DASHED), a layer table and LINE entities only.
//
// One file is open at a time; the writer keeps it in its own state between DxfBegin and DxfEnd,
// so the section drawing in DXF mode can send every segment through DxfLine without carrying a
// file handle around. Calling order:
//
//     DxfBegin(name)                      // 0, or the system's error code (nothing written)
//     DxfLayerTable(5)
//     DxfLayer("WALL", 7, 0) ...          // once per layer
//     DxfBeginEntities()
//     DxfLine("WALL", x1, y1, x2, y2) ... // any number, world coordinates
//     DxfEnd()                            // ends the file and closes it
//
// Coordinates handed to DxfLine are world coordinates. They are clipped to the current
// ViewWindow and shifted to its lower left corner, so the file shows exactly the area of the
// section view, with extents from (0, 0) to the window's width and height (taken at DxfBegin).
//
// Errors. A file that cannot be created makes DxfBegin return the errno value (e.g. ENOENT,
// EACCES) and leaves the writer closed. Once the file is open every write is checked, and the
// final flush and close too: a failed write closes the file at once and throws DxfIoError, so the
// file is never left open whatever the caller does. Any call while no file is open throws
// DxfIoError (EBADF) as well. A caller that may leave early by another exception of its own holds
// a DxfOpenFile guard, whose destructor abandons a file that is still open:
//
//     if (int code = DxfBegin(name)) return code;   // the caller tells the user
//     DxfOpenFile guard;                              // closes the file on every way out
//     ...                                             // DxfLayerTable .. DxfLine
//     DxfEnd();                                       // may throw DxfIoError
//
// A file abandoned this way (or after a failed write) stays on disk, unfinished (no EOF marker).
//
// Not thread-safe: the program draws and exports on its user-interface thread only.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

#include "model/section_geometry.h"

namespace quarn {

/// A write to the drawing file failed (or a call came while no file was open). `code()` holds
/// the errno value (ENOSPC, EIO, EBADF, ...). The writer is closed when this is thrown.
class DxfIoError : public std::system_error {
public:
    DxfIoError(int errnoValue, const std::string& what);
};

/// Opens (creates or truncates) the file and writes the header with the extents of the current
/// ViewWindow and the line-type table. Returns 0, or the errno value when the file cannot be
/// opened (then nothing is written and the writer stays closed). A file still open from an
/// earlier export is closed (abandoned, unfinished) first. Throws DxfIoError when the header
/// cannot be written.
int DxfBegin(const std::string& fileName);

/// Starts the layer table with its entry count.
void DxfLayerTable(int count);

/// One layer entry: its name, colour number and line type (0 = CONTINUOUS, other = DASHED).
void DxfLayer(std::string_view name, int colour, int lineType);

/// Ends the tables section and opens the entities section.
void DxfBeginEntities();

/// One LINE entity on `layer`, world coordinates. Clipped to the ViewWindow and shifted to its
/// lower left corner (ClipToView); nothing is written when nothing of it lies in the window or
/// when both ends then coincide within 1e-5.
void DxfLine(std::string_view layer, double x1, double y1, double x2, double y2);

/// The same for a segment of the section geometry (its `next` is not followed).
void DxfLine(std::string_view layer, const Segment& s);

/// Ends the entities section, writes the end-of-file marker and closes the file. Throws
/// DxfIoError when the end or the close fails (the file is closed all the same).
void DxfEnd();

/// True between a successful DxfBegin and DxfEnd (or the failure that closed the file).
bool DxfIsOpen();

/// Closes a file still open without ending it; nothing happens when none is open. Never throws.
void DxfAbandon() noexcept;

/// Scope guard for an export: its destructor calls DxfAbandon, so the file is closed on every
/// way out of the scope. After a DxfEnd that succeeded it does nothing.
class DxfOpenFile {
public:
    DxfOpenFile() = default;
    DxfOpenFile(const DxfOpenFile&) = delete;
    DxfOpenFile& operator=(const DxfOpenFile&) = delete;
    ~DxfOpenFile() { DxfAbandon(); }
};

/// Clips the segment to the window (x min, y top, x max, y bottom; y up) and shifts it so the
/// window's lower left corner is the origin. Returns false, with all four coordinates set to 0,
/// when the segment is dropped: it lies wholly outside the window on any side, it is a vertical
/// (horizontal) segment that crosses a vertical (horizontal) edge within 1e-5, or a coordinate
/// is not finite. The ends may come back swapped: afterwards x1 <= x2 (and, for a vertical
/// segment, y1 >= y2). A kept segment can still be shorter than 1e-5 (DxfLine skips those).
bool ClipToView(const ViewWindowRecord& window, double& x1, double& y1, double& x2, double& y2);

}  // namespace quarn

// Windows metafiles of a recorded drawing: the primitives a RecordingCanvas kept (pen, brush and
// font state with each) replayed as records of an enhanced metafile (EMF) or of a placeable
// Windows metafile (WMF). Coordinates stay the drawing's pixels, at 96 pixels per inch.
//
// Both writers go through the same replay, which turns the state of each primitive into the
// records that set it (pens, solid, hatched and 8 x 8 pattern brushes, fonts, text colour,
// opaque or transparent text backgrounds, the raster operation of an inverting pen) only when
// it changes, and each primitive into its drawing record (move and line, polygon, ellipse, arc,
// text).
//
// A file is written under a temporary name in the target's folder and renamed over the target
// only when complete, so a failure never leaves a truncated file in place of an older one.
// Failures come back as false with the system's reason ("Permission denied", ...); nothing is
// thrown.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/recording_canvas.h"

namespace quarn {

/// The advance of each character (Unicode code point) of `utf8` in `font`, in pixels at
/// 96 dpi. Readers place each character by these advances.
using TextAdvanceFunction =
    std::function<std::vector<int>(const Font& font, std::string_view utf8)>;

struct MetafilePage {
    /// The drawing's size in pixels.
    int width = 0;
    int height = 0;
    /// Empty: a fixed-pitch estimate (two thirds of the point size per character).
    TextAdvanceFunction advances;
    /// The resolution the drawing's fonts were drawn at (the picture's logical dots per inch):
    /// a font of p points is p * fontDpi / 72 pixels high in the metafile as on the picture.
    int fontDpi = 96;
};

/// Writes an enhanced metafile. Header: bounds (0, 0, width - 1, height - 1) in pixels, frame
/// (0, 0, width, height) in 0.01 mm at 96 dpi (600 px -> 15875). Texts are UTF-16.
bool WriteEnhancedMetafile(const std::vector<DrawPrimitive>& drawing, const MetafilePage& page,
                           const std::string& fileName, std::string& reason);

/// Writes a placeable Windows metafile of width x height pixels at 96 dpi. Texts are 8-bit in
/// code page 1252; a character outside it becomes "?". A side longer than 32767 pixels does not
/// fit the format and is refused.
bool WriteWindowsMetafile(const std::vector<DrawPrimitive>& drawing, const MetafilePage& page,
                          const std::string& fileName, std::string& reason);

// ---- the shared replay ---------------------------------------------------------------------

/// What a metafile format does with the replayed drawing. Each call returns false when the
/// record could not be built or stored.
class MetafileSink {
public:
    virtual ~MetafileSink() = default;
    /// Creates the pen (or brush, font) as an object, selects it and deletes the one it replaces.
    virtual bool selectPen(const Pen& pen) = 0;
    virtual bool selectBrush(const Brush& brush) = 0;
    virtual bool selectFont(const Font& font) = 0;
    virtual bool setInverting(bool invert) = 0;
    /// Opaque text background in `color`, or transparent.
    virtual bool setTextBackground(bool opaque, Color color) = 0;
    virtual bool setTextColor(Color color) = 0;
    virtual bool line(PixelPoint from, PixelPoint to) = 0;
    virtual bool polygon(const std::vector<PixelPoint>& points) = 0;
    /// The bounding box as the canvas got it (right and bottom edges excluded).
    virtual bool ellipse(PixelPoint topLeft, PixelPoint bottomRight) = 0;
    virtual bool arc(PixelPoint topLeft, PixelPoint bottomRight, PixelPoint start,
                     PixelPoint end) = 0;
    /// Text with its top-left corner at `at`; one advance per code point.
    virtual bool text(PixelPoint at, const std::u32string& codePoints,
                      const std::vector<int>& advances, const Font& font) = 0;
    /// The resolution fonts are sized at (see MetafilePage::fontDpi).
    int fontDpi = 96;
};

/// Replays the drawing into the sink, setting state only when it changes. False at the first
/// record the sink could not store.
bool ReplayDrawing(const std::vector<DrawPrimitive>& drawing, MetafileSink& sink,
                   const TextAdvanceFunction& advances);

/// The code points of a UTF-8 text; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
/// UTF-16 code units of the code points (surrogate pairs beyond the basic plane).
std::u16string EncodeUtf16(const std::u32string& text);
/// The byte of a code point in code page 1252, or '?' when it has none.
char ToCodePage1252(char32_t c);
/// The fixed-pitch estimate used when no measuring function is given.
std::vector<int> EstimatedAdvances(const Font& font, const std::u32string& text);

/// The brush pattern as a bottom-up 24-bit device-independent bitmap: 8 rows of 8 blue, green,
/// red triples, the pattern's last row first.
std::vector<unsigned char> PatternBitmapBits(const BrushPattern& pattern);

}  // namespace quarn

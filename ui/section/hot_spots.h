// The pixel record of the last screen drawing: every drawn segment and label (read by the
// textured render view to build its filled regions) and the pixel corners of the wall blocks
// and load blocks (read by the mouse hit test of the section editor).
#pragma once

#include <array>
#include <string>

#include "platform/canvas.h"

namespace quarn {

/// One record of the three streams sharing HotSpotList: a segment, a circled label and a
/// plain label each fill their own fields.
struct HotSpotRecord {
    int segX1 = 0, segY1 = 0, segX2 = 0, segY2 = 0;
    /// "gabion", "aterro", "water", "fundação", or "teste", "teste1" .. "teste5" for load
    /// arrows.
    std::string material;
    /// Running number of this material's segments for "aterro", "gabion" and "fundação".
    int materialOrdinal = 0;
    std::string circledText;
    std::string plainText;
    int circledX = 0, circledY = 0;
    int plainX = 0, plainY = 0;
    int circledTextHeight = 0, circledTextWidth = 0, circledRadius = 0;
    int plainTextHeight = 0, plainTextWidth = 0;
};

inline constexpr int HotSpotCapacity = 500;  // usable records 1..500 per stream

extern thread_local std::array<HotSpotRecord, HotSpotCapacity + 1> HotSpotList;
extern thread_local int HotSpotSegmentCount;
extern thread_local int HotSpotCircleCount;
extern thread_local int HotSpotLabelCount;
/// Material ordinal counters for "aterro", "gabion" and "fundação".
extern thread_local int HotSpotBackfillOrdinal;
extern thread_local int HotSpotGabionOrdinal;
extern thread_local int HotSpotFoundationOrdinal;

/// Empties all 501 records and zeroes the three material counters (the three stream counters
/// are reset by the caller before each drawing).
void ClearHotSpots();

/// Appends a segment (counter first, then record number = counter; beyond 500 not kept).
void RecordSegment(PixelPoint a, PixelPoint b, const std::string& material);
/// Appends a circled label.
void RecordCircledLabel(PixelPoint centre, const std::string& text, TextExtent extent,
                        int radius);
/// Writes the plain-label fields of record HotSpotCircleCount (the latest circled label, or
/// record 0 before the first one), then counts the label.
void RecordPlainLabel(PixelPoint centre, const std::string& text, TextExtent extent);

/// Pixel corners of the wall blocks: corner k (1..4) of block i at index 4 i + k - 1.
extern thread_local std::array<PixelPoint, 104> LayerScreenQuads;
/// Three load blocks of four pixel corners: 0 the uniform load on the wall top, 1 the load on
/// the first backfill stretch, 2 on the second; all zero when not drawn.
extern thread_local std::array<PixelPoint, 12> LoadScreenQuads;

/// The wall block (0 base, 1..GabionLayerCount layers) whose pixel corners contain the pixel,
/// else 100 + k for load block k, else -1.
int HitTestLayer(int px, int py);

}  // namespace quarn

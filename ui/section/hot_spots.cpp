/*
 * Keeps the pixel positions of drawn segments, labels and blocks, and finds the block under a
 * pixel. The Record functions fill HotSpotList during a drawing, with separate counters for
 * segments and circled labels, so one record can hold unrelated items from both streams.
 * HitTestLayer uses only the two corner arrays, not that list. All this state is thread_local: a
 * drawing made on one thread is invisible to a hit test on another.
 */
#include "ui/section/hot_spots.h"

#include <algorithm>

#include "model/project.h"

namespace quarn {

thread_local std::array<HotSpotRecord, HotSpotCapacity + 1> HotSpotList{};
thread_local int HotSpotSegmentCount = 0;
thread_local int HotSpotCircleCount = 0;
thread_local int HotSpotLabelCount = 0;
thread_local int HotSpotBackfillOrdinal = 0;
thread_local int HotSpotGabionOrdinal = 0;
thread_local int HotSpotFoundationOrdinal = 0;

thread_local std::array<PixelPoint, 104> LayerScreenQuads{};
thread_local std::array<PixelPoint, 12> LoadScreenQuads{};

void ClearHotSpots() {
    for (HotSpotRecord& r : HotSpotList) r = HotSpotRecord{};
    HotSpotBackfillOrdinal = 0;
    HotSpotGabionOrdinal = 0;
    HotSpotFoundationOrdinal = 0;
}

void RecordSegment(PixelPoint a, PixelPoint b, const std::string& material) {
    int ordinal = 0;
    if (material == "aterro") ordinal = ++HotSpotBackfillOrdinal;
    else if (material == "gabion") ordinal = ++HotSpotGabionOrdinal;
    else if (material == "fundação") ordinal = ++HotSpotFoundationOrdinal;
    // Both the material ordinal and this counter advance before the capacity test, so the counter
    // can exceed 500 and must not be used unchecked as an index.
    const int n = ++HotSpotSegmentCount;
    if (n < 1 || n > HotSpotCapacity) return;
    HotSpotRecord& r = HotSpotList[n];
    r.segX1 = a.x;
    r.segY1 = a.y;
    r.segX2 = b.x;
    r.segY2 = b.y;
    r.material = material;
    r.materialOrdinal = ordinal;
}

void RecordCircledLabel(PixelPoint centre, const std::string& text, TextExtent extent,
                        int radius) {
    const int n = ++HotSpotCircleCount;
    if (n < 1 || n > HotSpotCapacity) return;
    HotSpotRecord& r = HotSpotList[n];
    r.circledText = text;
    r.circledX = centre.x;
    r.circledY = centre.y;
    r.circledTextHeight = extent.height;
    r.circledTextWidth = extent.width;
    r.circledRadius = radius;
}

void RecordPlainLabel(PixelPoint centre, const std::string& text, TextExtent extent) {
    // A plain label does not advance this counter, so a second one before the next circled label
    // overwrites the first.
    const int n = HotSpotCircleCount;
    if (n >= 0 && n <= HotSpotCapacity) {
        HotSpotRecord& r = HotSpotList[n];
        r.plainText = text;
        r.plainX = centre.x;
        r.plainY = centre.y;
        r.plainTextHeight = extent.height;
        r.plainTextWidth = extent.width;
    }
    ++HotSpotLabelCount;
}

namespace {

// The edge test of the hit test: c <= 0 on every edge (strictly < 0 on the closing edge when
// strictClose) means the pixel lies inside the four corners.
bool InsideQuad(const PixelPoint* corner, int px, int py, bool strictClose) {
    for (int k = 0; k < 4; ++k) {
        const PixelPoint& p = corner[k];
        const PixelPoint& q = corner[(k + 1) % 4];
        const long dx = q.x - p.x;
        const long dy = q.y - p.y;
        // The sign test needs the corners in the order top left, bottom left, bottom right, top
        // right on the screen. For (0,0), (0,10), (10,10), (10,0) and pixel (5,5) each edge gives
        // -50, hence inside.
        const long c = -dy * (px - p.x) + dx * (py - p.y);
        if (c > 0) return false;
        if (k == 3) return strictClose ? c < 0 : c <= 0;
    }
    return false;
}

}  // namespace

int HitTestLayer(int px, int py) {
    const int count = std::clamp(WallData.GabionLayerCount, 0, MaxGabionLayers);
    // Blocks are tried from the base upwards and before the loads, so where quads overlap or share
    // an edge the lowest number wins.
    for (int i = 0; i <= count; ++i)
        if (InsideQuad(&LayerScreenQuads[4 * i], px, py, false)) return i;
    // Load blocks use the strict closing edge because one that is not drawn has four zero corners:
    // c is then 0 on each edge, and a plain <= test would report a hit for any pixel.
    for (int k = 0; k < 3; ++k)
        if (InsideQuad(&LoadScreenQuads[4 * k], px, py, true)) return 100 + k;
    return -1;
}

}  // namespace quarn

/*
 * Turns a click on the drawn section into the soil and water lines under it, places the grips of a
 * selected object and words its dimensions. Hit tests compare world points with the segments the
 * last drawing left, while the wall grips use the pixel corners in LayerScreenQuads, so both
 * follow the model only once it has been redrawn. Hits, grips and texts share one numbering: 0 is
 * the ground surface or the water table in front, higher numbers are layers or phreatic stretches.
 */
#include "ui/section/section_editing.h"

#include <algorithm>

#include "model/catalogue.h"
#include "model/layer_edits.h"
#include "model/numtext.h"
#include "model/plane.h"
#include "ui/section/hot_spots.h"

namespace quarn {

SectionSelectionRecord SectionSelection;
bool SectionMouseDown = false;

namespace {

// Corners count from 1: front bottom, back bottom, back top, front top. Corner 3 of block 2 is
// entry 4 * 2 + 3 - 1 = 10.
PixelPoint Corner(int quad, int k) { return LayerScreenQuads[static_cast<size_t>(4 * quad + k - 1)]; }

// Each coordinate halved with truncation toward zero, as integer division does.
PixelPoint Midpoint(PixelPoint a, PixelPoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// A segment the last drawing did not fill is the all-zero record: it is not on the screen,
// so it cannot be clicked (otherwise a click near the toe would select an absent water level).
bool Drawn(const Segment& s) { return s.x1 != 0.0 || s.y1 != 0.0 || s.x2 != 0.0 || s.y2 != 0.0; }

bool Hit(const Segment& s, const Point& p, double t) { return Drawn(s) && PointOnSegment(s, p.x, p.y, t); }

// The point of the segment's line at x (the segment's own midpoint when it is vertical).
Point OnLineAt(const Segment& s, double x) {
    if (s.x2 == s.x1) return {(s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2};
    return {x, s.y1 + (s.y2 - s.y1) / (s.x2 - s.x1) * (x - s.x1)};
}

GripPlacement Placed(PixelPoint centre, GripCursor cursor = GripCursor::Default, bool shown = true) {
    GripPlacement g;
    g.placed = true;
    g.shown = shown;
    g.centre = centre;
    g.cursor = cursor;
    return g;
}

// While the mouse is held the bottom grip is moved, not placed anew.
GripPlacement BottomGrip(const Point& world, const ViewWindowRecord& view) {
    GripPlacement g = Placed(WorldToScreen(world, view), GripCursor::SizeVertical);
    g.moveOnly = SectionMouseDown;
    return g;
}

// The length unit text, at most 10 characters.
std::string LengthUnit() {
    const std::string& unit = UnitNames[1];
    size_t bytes = 0;
    for (int chars = 0; bytes < unit.size() && chars < 10; ++chars) {
        // Continuation bytes go with their lead byte, so the cut counts UTF-8 characters and does
        // not split one.
        ++bytes;
        while (bytes < unit.size() && (static_cast<unsigned char>(unit[bytes]) & 0xC0) == 0x80) ++bytes;
    }
    return unit.substr(0, bytes);
}

std::string Length(double v) { return RealToStr(v) + LengthUnit(); }
std::string Angle(double v) { return RealToStr(v) + "\xC2\xB0"; }

}  // namespace

// Nothing selected is -1, because 0 is a real object: the base block, a surface or the water
// table.
void ClearSectionSelection() {
    SelectedLayer = -1;
    SectionSelection.SelectedBackfillObject = -1;
    SectionSelection.SelectedFoundationObject = -1;
    SectionSelection.SelectedWaterObject = -1;
    SectionSelection.SelectedLoad = -1;
}

void ResetSectionSelection() {
    SectionSelection = SectionSelectionRecord{};
    // SelectedLayer lies outside the record, so replacing the record alone would leave a wall
    // block selected.
    ClearSectionSelection();
    SectionMouseDown = false;
}

// World y grows upward and pixel y downward, hence the flip. With y from 0 to 8 on 400 pixels, y =
// 2 gives -(0.25 - 1) * 400 = 300. The window must have a non-zero extent both ways.
PixelPoint WorldToScreen(const Point& p, const ViewWindowRecord& view) {
    const double W = view.pixelWidth;
    const double P = view.pixelHeight;
    const double x = RoundHalfEven((p.x - view.xMin) / (view.xMax - view.xMin) * W);
    const double y = -RoundHalfEven(((p.y - view.yBottom) / (view.yTop - view.yBottom) - 1.0) * P);
    return {static_cast<int>(x), static_cast<int>(y)};
}

// Inverse of WorldToScreen, without rounding. W and P are doubles so that the pixel divisions keep
// their fractions.
Point ScreenToWorld(int px, int py, const ViewWindowRecord& view) {
    const double W = view.pixelWidth;
    const double P = view.pixelHeight;
    return {view.xMin + (view.xMax - view.xMin) * px / W,
            view.yBottom + (1.0 - py / P) * (view.yTop - view.yBottom)};
}

// Five pixels expressed in world units, so the reach on screen is the same at every zoom: a window
// 12 wide on 600 pixels gives 0.1.
double HitTolerance(const ViewWindowRecord& view) {
    return (view.xMax - view.xMin) * 5.0 / view.pixelWidth;
}

SectionHits FindSoilAndWaterHits(int px, int py, const ViewWindowRecord& view) {
    SectionHits hits;
    const double t = HitTolerance(view);
    const Point p = ScreenToWorld(px, py, view);

    // The surface takes precedence: layer lines can end on it, and a click near such a joint
    // selects the surface alone. Otherwise every layer within reach is returned, in ascending
    // order.
    if (Hit(BackfillSurface[0], p, t) || Hit(BackfillSurface[1], p, t)) {
        // Either stretch reports the second one, because BackfillObjectGrips puts its top grip at
        // that segment's start, the joint of the two.
        hits.backfill.push_back({&BackfillSurface[1], 0});
    } else {
        const int count = std::clamp(BackfillData.BackfillLayerCount, 0, MaxBackfillLayers);
        for (int n = 1; n <= count; ++n)
            if (Hit(BackfillLayerLines[static_cast<size_t>(n)], p, t))
                hits.backfill.push_back({&BackfillLayerLines[static_cast<size_t>(n)], n});
    }

    if (Hit(FrontSurface, p, t) || Hit(FoundationSurface, p, t)) {
        hits.foundation.push_back(0);
    } else {
        const int count = std::clamp(FoundationData.FoundationLayerCount, 0, MaxFoundationLayers);
        for (int n = 1; n <= count; ++n)
            if (Hit(FoundationLayerLines[static_cast<size_t>(n)], p, t)) hits.foundation.push_back(n);
    }

    if (Hit(WaterSurface, p, t)) {
        hits.water.push_back(0);
    } else {
        // Missing stretches are stored as copies of the one before, so a single click can return
        // several numbers, 1, 2 and 3 when the surface is one level line.
        for (int k = 0; k < 3; ++k)
            if (Hit(PhreaticLines[static_cast<size_t>(k)], p, t)) hits.water.push_back(k + 1);
    }
    return hits;
}

GripLayout WallQuadGrips(int i) {
    GripLayout g;
    g.right = Placed(Midpoint(Corner(i, 2), Corner(i, 3)), GripCursor::SizeHorizontal);
    g.top = Placed(Midpoint(Corner(i, 3), Corner(i, 4)));
    g.left = Placed(Midpoint(Corner(i, 4), Corner(i, 1)), GripCursor::SizeHorizontal);
    // Only the topmost block gets this grip, at its front top corner; it is also the block whose
    // text shows the batter.
    if (i == std::clamp(WallData.GabionLayerCount, 0, MaxGabionLayers))
        g.bottom = Placed(Corner(i, 4), GripCursor::SizeHorizontal);
    return g;
}

GripLayout BackfillObjectGrips(const Segment& s, int n, const ViewWindowRecord& view) {
    GripLayout g;
    // A second stretch of no width means the surface has no joint to grip.
    if (n == 0 && s.x1 == s.x2) return g;
    g.top = Placed(WorldToScreen({s.x1, s.y1}, view), n == 0 ? GripCursor::Cross : GripCursor::Default);
    if (n == 0) {
        const Segment& first = BackfillSurface[0];
        g.left = Placed(WorldToScreen({first.x1, first.y1}, view), GripCursor::SizeVertical, false);
    }
    Point bottom{(s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2};
    // A midpoint beyond the right edge could not be reached, so the grip moves to three quarters
    // of the way from the start to the edge: start 2 and edge 10 give 8.
    if (bottom.x > view.xMax) bottom = OnLineAt(s, 0.25 * s.x1 + 0.75 * view.xMax);
    g.bottom = BottomGrip(bottom, view);
    return g;
}

GripLayout FoundationObjectGrips(int n, const ViewWindowRecord& view) {
    GripLayout g;
    if (n > 0) {
        const Segment& line = FoundationLayerLines[static_cast<size_t>(std::min(n, MaxFoundationLayers))];
        // Layer boundaries are level, so either end gives the height; x = 0 is the front toe of
        // the wall.
        g.top = Placed(WorldToScreen({0.0, line.y1}, view));
        return g;
    }
    const Segment& s = FoundationSurface;
    g.top = Placed(WorldToScreen({s.x2, s.y2}, view), GripCursor::Cross);
    // The slope runs to the left, so the same three-quarter rule is applied towards xMin.
    g.bottom = BottomGrip(OnLineAt(s, 0.25 * s.x2 + 0.75 * view.xMin), view);
    return g;
}

GripLayout WaterObjectGrips(int i, const ViewWindowRecord& view) {
    GripLayout g;
    // The third stretch is the level run after the second and has no length or slope of its own,
    // so it shares the second's grips.
    if (i == 3) i = 2;
    if (i == 0) {
        g.top = Placed(WorldToScreen({0.0, WaterSurface.y1}, view));
        return g;
    }
    const Segment& s = PhreaticLines[static_cast<size_t>(std::clamp(i - 1, 0, 2))];
    g.top = Placed(WorldToScreen({s.x2, s.y2}, view), GripCursor::Cross);
    // The first stretch starts on the back face of the wall, which fixes its x for a given height;
    // hence the vertical cursor.
    g.left = Placed(WorldToScreen({s.x1, s.y1}, view), i == 1 ? GripCursor::SizeVertical : GripCursor::Cross);
    return g;
}

std::string WallQuadText(int i) {
    const WallRecord& w = WallData;
    const int count = std::clamp(w.GabionLayerCount, 0, MaxGabionLayers);
    std::string text;
    if (i == 0) {
        text = "B = " + Length(w.baseWidth) + "    H = " + Length(w.baseHeight);
    } else {
        const GabionLayer& layer = w.GabionLayers[static_cast<size_t>(std::clamp(i, 1, MaxGabionLayers))];
        text = "B = " + Length(layer.width) + "    H = " + Length(layer.height) + "    L = " +
               Length(layer.offset);
    }
    if (i == count) text += "   D = " + Angle(w.batter);
    return text;
}

std::string BackfillObjectText(int n) {
    const BackfillRecord& b = BackfillData;
    if (n > 0) {
        const SoilLayer& layer = b.SoilLayer[static_cast<size_t>(std::min(n, MaxBackfillLayers))];
        return TranslateText("Layer ", 36) + std::to_string(n) + ":   H = " + Length(layer.initialHeight) +
               "   S = " + Angle(layer.slope);
    }
    return "L = " + Length(b.length1) + "   S1 = " + Angle(b.slope1) + "   S2 = " + Angle(b.slope2);
}

std::string FoundationObjectText(int n) {
    const FoundationRecord& f = FoundationData;
    if (n > 0) {
        const FoundationLayer& layer = f.FoundationLayer[static_cast<size_t>(std::min(n, MaxFoundationLayers))];
        return TranslateText("Layer ", 36) + std::to_string(n) + ":   H = " + Length(layer.depth);
    }
    return "H = " + Length(f.height) + "    L = " + Length(f.length) + "    S = " + Angle(f.slope);
}

std::string WaterObjectText(int i) {
    if (i == 0) return TranslateText("Water level", 51) + ":   H = " + Length(FoundationData.waterHeight);
    const WaterRecord& w = WaterData;
    return "H = " + Length(w.initialHeight) + "    L1 = " + Length(w.length1) + "    S1 = " + Angle(w.slope1) +
           "    L2 = " + Length(w.length2) + "    S2 = " + Angle(w.slope2);
}

bool InsertGabionLayerAbove(int i, const GabionLayer& layer) {
    WallRecord& w = WallData;
    const int count = std::clamp(w.GabionLayerCount, 0, MaxGabionLayers);
    // A full wall or an index outside 0 to count leaves the model unchanged. Index 0 inserts
    // directly above the base block.
    if (count >= MaxGabionLayers || i < 0 || i > count) return false;
    // Runs from the top down so that no layer is overwritten before it is copied. With 3 layers
    // and i = 1, 3 moves to 4, 2 to 3, and the new layer becomes 2.
    for (int k = count; k >= i + 1; --k)
        w.GabionLayers[static_cast<size_t>(k + 1)] = w.GabionLayers[static_cast<size_t>(k)];
    w.GabionLayers[static_cast<size_t>(i + 1)] = layer;
    w.GabionLayerCount = count + 1;
    return true;
}

}  // namespace quarn

// Region labels: a circled "B" for the backfill and each soil layer, a circled "F" for the
// foundation and each foundation layer, placed inside the region they name.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/numtext.h"
#include "model/plane.h"
#include "model/project.h"
#include "ui/section/hot_spots.h"
#include "ui/section/section_helpers.h"
#include "ui/section/section_internal.h"

namespace quarn::section_detail {

namespace {

constexpr int kMaxChain = 64;  // chains are a few segments long; this only guards a bad link

PixelPoint ToPixel(Point p) { return {WorldToPixelX(p.x), WorldToPixelY(p.y)}; }

// The points of a chain from its start up to where it crosses x = x max (or to its end).
std::vector<Point> ChainPoints(const Segment* s, double xmax) {
    std::vector<Point> pts;
    if (!s) return pts;
    pts.push_back({s->x1, s->y1});
    const Segment edge{xmax, -1e10, xmax, 1e10, nullptr};
    for (int i = 0; s && i < kMaxChain; ++i, s = s->next) {
        double x = 0, y = 0;
        if (SegmentIntersection(*s, edge, x, y)) {
            pts.push_back({x, y});
            return pts;
        }
        pts.push_back({s->x2, s->y2});
    }
    return pts;
}

// The area-weighted centroid of a polygon by a triangle fan from its first point.
bool PolygonCentroid(const std::vector<Point>& poly, Point& out) {
    double area = 0, cx = 0, cy = 0;
    for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
        const TriangleCentroidResult t = TriangleCentroid(poly[0], poly[i], poly[i + 1]);
        if (std::fabs(area + t.area) > 1e-5) {
            cx = (cx * area + t.x * t.area) / (area + t.area);
            cy = (cy * area + t.y * t.area) / (area + t.area);
            area += t.area;
        }
    }
    if (area == 0) return false;
    out = {cx, cy};
    return true;
}

// A soil layer line that was not built (its start is not on the wall) stays all zero.
bool Unbuilt(const Segment& s) { return s.x1 == s.x2 && s.y1 == s.y2 && !s.next; }

bool BackfillRegionLabelPoint(int n, Point& out) {
    const ViewWindowRecord& v = ViewWindow;
    const Segment* upper = n == 0 ? &BackfillSurface[0] : &BackfillLayerLines[n];
    if (n > 0 && Unbuilt(*upper)) return false;
    const Point corner2 = LayerQuads[0][1];
    const int count = std::clamp(BackfillData.BackfillLayerCount, 0, MaxBackfillLayers);
    const Segment* lower = nullptr;
    for (int k = 1; k <= count; ++k) {
        const Segment& line = BackfillLayerLines[k];
        if (&line == upper || Unbuilt(line)) continue;
        if (line.y1 < upper->y1 && line.y1 > corner2.y - 1e-5 && (!lower || line.y1 > lower->y1))
            lower = &line;
    }
    const Segment fallback{corner2.x, corner2.y, BackfillSurface[2].x2, BackfillSurface[2].y2,
                           nullptr};
    if (!lower) lower = &fallback;
    if (upper->x1 >= v.xMax || lower->x1 >= v.xMax) return false;
    std::vector<Point> poly = ChainPoints(lower, v.xMax);
    const std::vector<Point> top = ChainPoints(upper, v.xMax);
    poly.insert(poly.end(), top.rbegin(), top.rend());
    return PolygonCentroid(poly, out);
}

// Where a foundation line meets x = x max, or its end when it stops short.
double ReachX(const Segment& s, double xmax) { return s.x2 >= xmax ? xmax : s.x2; }

bool FoundationRegionLabelPoint(int n, Point& out) {
    const ViewWindowRecord& v = ViewWindow;
    const int count = std::clamp(FoundationData.FoundationLayerCount, 0, MaxFoundationLayers);
    if (n >= 1) {
        const Segment& line = FoundationLayerLines[n];
        // The next boundary down, wherever it lies; the window's bottom only when there is
        // none (a label halfway to a boundary out of sight falls out of the window and is not
        // drawn).
        double below = v.yBottom;
        bool any = false;
        for (int k = 1; k <= count; ++k) {
            const double y = FoundationLayerLines[k].y1;
            if (k != n && y < line.y1 && (!any || y > below)) {
                below = y;
                any = true;
            }
        }
        out = {(v.xMin + ReachX(line, v.xMax)) / 2, (line.y1 + below) / 2};
        return true;
    }
    if (!(FrontSurface.x2 < EmptyValue)) return false;
    double left = v.xMin;
    const Segment edge{v.xMin, -1e10, v.xMin, 1e10, nullptr};
    const Segment* s = &FrontSurface;
    for (int i = 0; s && i < kMaxChain; ++i, s = s->next) {
        double x = 0, y = 0;
        if (SegmentIntersection(*s, edge, x, y)) {
            left = x;
            break;
        }
    }
    double highest = v.yBottom;
    bool any = false;
    for (int k = 1; k <= count; ++k) {
        const double y = FoundationLayerLines[k].y1;
        if (!any || y > highest) highest = y;
        any = true;
    }
    out = {(left + FrontSurface.x2) / 2, (FrontSurface.y2 + highest) / 2};
    return true;
}

void RegionLabel(Point p, const char* text, const std::string& sub) {
    if (!InsideWindow(p)) return;
    const ViewWindowRecord& v = ViewWindow;
    DrawCircledLabel(p, text);
    ActiveCanvas->setFontSize(8);
    DrawCentredLabel({p.x + (v.xMax - v.xMin) / 200, p.y - (v.yTop - v.yBottom) / 120}, sub);
    ActiveCanvas->setFontSize(10);
}

}  // namespace

void DrawCentredLabel(Point p, const std::string& text) {
    if (!ActiveCanvas) return;
    const PixelPoint c = ToPixel(p);
    const TextExtent e = ActiveCanvas->textExtent(text);
    ActiveCanvas->textOut(c.x - static_cast<int>(RoundHalfEven(e.width / 2.0)),
                          c.y - static_cast<int>(RoundHalfEven(e.height / 2.0)), text);
    RecordPlainLabel(c, text, e);
}

void DrawCircledLabel(Point p, const std::string& text) {
    if (!ActiveCanvas) return;
    const PixelPoint c = ToPixel(p);
    const TextExtent e = ActiveCanvas->textExtent(text);
    const int r = static_cast<int>(RoundHalfEven(std::max(e.height, e.width) * 1.25 / 2));
    // The circle is paper-white inside: the stone pattern the drawing fills with would hide
    // the letter. The caller's brush, pattern included, is back for the text and what follows.
    const Brush kept = ActiveCanvas->brush();
    ActiveCanvas->setBrush(Brush{kWhite, BrushStyle::Solid, std::nullopt});
    ActiveCanvas->ellipse(c.x - r, c.y - r, c.x + r, c.y + r);
    ActiveCanvas->setBrush(kept);
    ActiveCanvas->textOut(c.x - static_cast<int>(RoundHalfEven(e.width / 2.0)),
                          c.y - static_cast<int>(RoundHalfEven(e.height / 2.0)), text);
    RecordCircledLabel(c, text, e, r);
}

void DrawRegionLabels() {
    if (!ActiveCanvas) return;
    ActiveCanvas->setBrushStyle(BrushStyle::Clear);
    Point p;
    const int soil = std::clamp(BackfillData.BackfillLayerCount, 0, MaxBackfillLayers);
    for (int n = 0; n <= soil; ++n)
        if (BackfillRegionLabelPoint(n, p)) RegionLabel(p, "B  ", n == 0 ? "s" : std::to_string(n));
    const int found = std::clamp(FoundationData.FoundationLayerCount, 0, MaxFoundationLayers);
    for (int n = 0; n <= found; ++n)
        if (FoundationRegionLabelPoint(n, p)) RegionLabel(p, "F  ", n == 0 ? "s" : std::to_string(n));
}

}  // namespace quarn::section_detail

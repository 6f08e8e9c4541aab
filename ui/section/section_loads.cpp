// Loads on the section: line loads as arrows, the horizontal force on the wall, and the
// uniform loads as blocks whose height grows with the load.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/numtext.h"
#include "model/project.h"
#include "model/results.h"
#include "ui/section/hot_spots.h"
#include "ui/section/section_helpers.h"
#include "ui/section/section_internal.h"

namespace quarn::section_detail {

namespace {

const Quad& TopQuad() {
    return LayerQuads[std::clamp(WallData.GabionLayerCount, 0, MaxGabionLayers)];
}

double YOnSegment(const Segment& s, double x) {
    if (s.x2 == s.x1) return s.y1;
    return s.y1 + (x - s.x1) * (s.y2 - s.y1) / (s.x2 - s.x1);
}

// The pixel box a load label takes with its subscript; the labels of one drawing must not
// cover each other.
struct LabelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};
thread_local std::vector<LabelBox> PlacedLoadLabels;

// Room kept between two load labels, in pixels: the render view redraws them larger.
constexpr int kLabelGap = 6;

LabelBox BoxAround(PixelPoint c, TextExtent e) {
    const int left = c.x - static_cast<int>(RoundHalfEven(e.width / 2.0));
    const int top = c.y - static_cast<int>(RoundHalfEven(e.height / 2.0));
    return {left, top, left + e.width, top + e.height};
}

bool Touch(const LabelBox& a, const LabelBox& b) {
    return a.left < b.right + kLabelGap && b.left < a.right + kLabelGap && a.top < b.bottom + kLabelGap &&
           b.top < a.bottom + kLabelGap;
}

PixelPoint Pixel(Point p) { return {WorldToPixelX(p.x), WorldToPixelY(p.y)}; }

// A label with a smaller subscript beside it, both centred at world points. Where a load label
// drawn before would be covered (a line load standing on a uniform load: "Q" over "q"), the
// label moves sideways along its load until both can be read. A label of a load with an extent
// (a uniform load block, from xFrom to xTo) moves within that extent only: pushed further, it
// would name the load beside it.
void Subscripted(Point p, const std::string& text, const std::string& sub, double dx, double dy,
                 double xFrom = -HUGE_VAL, double xTo = HUGE_VAL) {
    const ViewWindowRecord& v = ViewWindow;
    const TextExtent big = ActiveCanvas->textExtent(text);
    ActiveCanvas->setFontSize(8);
    const TextExtent small = ActiveCanvas->textExtent(sub);
    ActiveCanvas->setFontSize(10);
    const auto boxAt = [&](Point at) {
        const LabelBox a = BoxAround(Pixel(at), big);
        const LabelBox b = BoxAround(Pixel({at.x + dx, at.y - dy}), small);
        return LabelBox{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                        std::max(a.bottom, b.bottom)};
    };
    const double worldPerPixel = (v.xMax - v.xMin) / std::max<int>(1, v.pixelWidth);
    const double lowest = std::min(xFrom, xTo), highest = std::max(xFrom, xTo);
    // The side is taken from the first label in the way and kept, so that a label between two
    // others moves past them instead of back and forth; where its own load ends on that side,
    // the other side is tried. With no free place along its load it stays where it was drawn.
    const auto placeToward = [&](int first, Point& at, LabelBox& placed) {
        int side = first;
        at = p;
        placed = boxAt(at);
        for (std::size_t round = 0; round <= 2 * PlacedLoadLabels.size(); ++round) {
            const auto hit = std::find_if(PlacedLoadLabels.begin(), PlacedLoadLabels.end(),
                                          [&placed](const LabelBox& b) { return Touch(placed, b); });
            if (hit == PlacedLoadLabels.end()) return true;
            if (side == 0) side = placed.left + placed.right >= hit->left + hit->right ? 1 : -1;
            const int shift = side > 0 ? hit->right + kLabelGap + 1 - placed.left
                                       : hit->left - kLabelGap - 1 - placed.right;
            at.x += shift * worldPerPixel;
            if (at.x < lowest || at.x > highest) return false;
            placed = boxAt(at);
        }
        return false;
    };
    LabelBox box = boxAt(p);
    Point at = p;
    LabelBox placed = box;
    if (placeToward(0, at, placed)) {
        p = at;
        box = placed;
    } else {
        // The side the first try took: the first label in the way decides it.
        const auto hit = std::find_if(PlacedLoadLabels.begin(), PlacedLoadLabels.end(),
                                      [&box](const LabelBox& b) { return Touch(box, b); });
        const int tried = hit == PlacedLoadLabels.end() || box.left + box.right >= hit->left + hit->right ? 1 : -1;
        if (placeToward(-tried, at, placed)) {
            p = at;
            box = placed;
        } else {
            // No room along its load (a short block at a small scale): above the labels in
            // the way, still over its own load.
            const double worldPerPixelY = (v.yTop - v.yBottom) / std::max<int>(1, v.pixelHeight);
            at = p;
            placed = box;
            for (std::size_t round = 0; round <= 2 * PlacedLoadLabels.size(); ++round) {
                const auto in = std::find_if(PlacedLoadLabels.begin(), PlacedLoadLabels.end(),
                                             [&placed](const LabelBox& b) { return Touch(placed, b); });
                if (in == PlacedLoadLabels.end()) break;
                at.y += (placed.bottom - (in->top - kLabelGap - 1)) * worldPerPixelY;
                placed = boxAt(at);
            }
            p = at;
            box = placed;
        }
    }
    PlacedLoadLabels.push_back(box);
    DrawCentredLabel(p, text);
    ActiveCanvas->setFontSize(8);
    DrawCentredLabel({p.x + dx, p.y - dy}, sub);
    ActiveCanvas->setFontSize(10);
}

// A line load n (0 = on the wall top) at distance d from the start of the backfill surface.
void DrawLineLoad(int n, double d) {
    const Segment& s0 = BackfillSurface[0];
    const Segment& s1 = BackfillSurface[1];
    const double H = BaseHeight;
    double x, y;
    if (d >= 0) {
        x = s0.x1 + d;
        if (x <= s0.x2) y = YOnSegment(s0, x);
        else if (x <= s1.x2) y = YOnSegment(s1, x);
        else y = s1.y2;
    } else {
        const Point c3 = TopQuad()[2];
        x = c3.x + d;
        y = c3.y + (BatterSin / BatterCos) * d;
    }
    EmitSegment(x, y + H, x, y, "teste");
    EmitSegment(x, y, x - H / 6, y + H / 2, "teste1");
    EmitSegment(x, y, x + H / 6, y + H / 2, "teste2");
    if (!ActiveCanvas) return;
    const ViewWindowRecord& v = ViewWindow;
    const Point label{x, y + H + 0.02 * (v.yTop - v.yBottom)};
    if (StrictlyInsideWindow(label))
        Subscripted(label, "Q", n == 0 ? "g" : std::to_string(n), (v.xMax - v.xMin) / 80,
                    (v.yTop - v.yBottom) / 100);
}

void DrawWallHorizontalLoad(double value) {
    const Point c4 = TopQuad()[3];
    const double H = BaseHeight;
    const double x = c4.x, y = c4.y;
    EmitSegment(x, y, x - H, y, "teste3");
    const double hx = value > 0 ? x : x - H;
    EmitSegment(hx, y, x - H / 2, y + H / 6, "teste4");
    EmitSegment(hx, y, x - H / 2, y - H / 6, "teste5");
}

// One uniform load block over the base line (bx1, by1)-(bx2, by2).
void DrawLoadBlock(int block, double bx1, double by1, double bx2, double by2, bool clip,
                   double q, double qmin, const char* sub) {
    const double H = BaseHeight;
    by1 += 0.2 * H;
    by2 += 0.2 * H;
    if (clip) ClipSegment(bx1, by1, bx2, by2);
    const double lift = 0.5 * H * q / qmin;
    const Point b1{bx1, by1}, b2{bx2, by2}, t2{bx2, by2 + lift}, t1{bx1, by1 + lift};
    if (DxfMode) {
        SectionDxfLine("LOADS", b1.x, b1.y, b2.x, b2.y);
        SectionDxfLine("LOADS", b2.x, b2.y, t2.x, t2.y);
        SectionDxfLine("LOADS", t2.x, t2.y, t1.x, t1.y);
        SectionDxfLine("LOADS", t1.x, t1.y, b1.x, b1.y);
        return;
    }
    if (!ActiveCanvas) return;
    std::vector<PixelPoint> pix;
    for (const Point& p : {b1, b2, t2, t1}) pix.push_back({WorldToPixelX(p.x), WorldToPixelY(p.y)});
    for (int k = 0; k < 4; ++k) LoadScreenQuads[4 * block + k] = pix[k];
    ActiveCanvas->polygon(pix);
    const ViewWindowRecord& v = ViewWindow;
    const Point label{(t1.x + t2.x) / 2, (t1.y + t2.y) / 2 + 0.04 * (v.yTop - v.yBottom)};
    Subscripted(label, "q", sub, (v.xMax - v.xMin) / 80, (v.yTop - v.yBottom) / 80, std::min(t1.x, t2.x),
                std::max(t1.x, t2.x));
}

bool LoadGiven(double q) { return q > 1e-5 && q < EmptyValue; }

}  // namespace

void DrawLoads() {
    const Segment& s0 = BackfillSurface[0];
    const Segment& s1 = BackfillSurface[1];
    if (s0.x1 == s0.x2) return;
    PlacedLoadLabels.clear();
    const LoadsRecord& L = LoadsData;
    const int lineLoads = std::clamp(L.LineLoadCount, 0, MaxLineLoads);
    for (int n = 1; n <= lineLoads; ++n) {
        const double d = L.LineLoad[n].distance;
        if (d <= s1.x2) DrawLineLoad(n, d);
    }
    if (L.wallLineLoad > 0 && L.wallLineLoad < EmptyValue && L.wallLineOffset < EmptyValue)
        DrawLineLoad(0, -L.wallLineOffset);
    if (L.horizontalForce < EmptyValue && L.horizontalForce != 0)
        DrawWallHorizontalLoad(L.horizontalForce);

    double qmin = EmptyValue;
    for (double q : {L.backfillLoad1, L.backfillLoad2, L.wallLoad})
        if (LoadGiven(q)) qmin = std::min(qmin, q);
    const ViewWindowRecord& v = ViewWindow;
    if (LoadGiven(L.backfillLoad1) && s0.x1 < v.xMax && s0.y1 < v.yTop)
        DrawLoadBlock(1, s0.x1, s0.y1, s0.x2, s0.y2, true, L.backfillLoad1, qmin, "1");
    if (LoadGiven(L.backfillLoad2) && s1.x1 != s1.x2 && s1.x1 < v.xMax && s1.y1 < v.yTop)
        DrawLoadBlock(2, s1.x1, s1.y1, s1.x2, s1.y2, true, L.backfillLoad2, qmin, "2");
    if (LoadGiven(L.wallLoad)) {
        const Quad& q = TopQuad();
        DrawLoadBlock(0, q[3].x, q[3].y, q[2].x, q[2].y, false, L.wallLoad, qmin, "g");
    }
}

}  // namespace quarn::section_detail

// The back line, the layer order, the areas and the water heights of the trial-wedge search,
// and the inverting line it draws. The search itself is in trial_wedge.cpp.
#include "model/earth_thrust.h"

#include <array>
#include <climits>
#include <cmath>
#include <vector>

#include "model/numtext.h"
#include "model/project.h"
#include "model/wedge_chains.h"
#include "platform/host.h"

namespace quarn {

thread_local std::array<int, 9> WedgeLayerOrder{-1, 0, -1, -1, -1, -1, -1, -1, -1};
thread_local int TrialWedgeDepth = 0;

namespace {

constexpr double kTol = 1e-5;
constexpr double kDegree = 3.14159265358979323846 / 180.0;

double OrZero(double v) { return v < EmptyValue ? v : 0.0; }

/// Exchange sort of layer numbers by the start height of their boundary line, highest first;
/// a pair is swapped only when the later one starts strictly higher.
void SortByStartHeight(std::vector<int>& layers) {
    for (std::size_t i = 0; i + 1 < layers.size(); ++i) {
        for (std::size_t j = i + 1; j < layers.size(); ++j) {
            if (BackfillLayerLines[layers[j]].y1 > BackfillLayerLines[layers[i]].y1) {
                std::swap(layers[i], layers[j]);
            }
        }
    }
}

/// A world coordinate mapped to a pixel, halves to even; far-off or undefined values are held
/// inside the integer range so the conversion is always defined.
int ToPixel(double v) {
    if (!std::isfinite(v)) return 0;
    if (v > 1e9) v = 1e9;
    if (v < -1e9) v = -1e9;
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

void PrepareWedgeBase(int n, Segment& backLine) {
    const int layers = WallData.GabionLayerCount;
    const Point top = LayerQuads[layers][2];
    Point heel = LayerQuads[n][1];

    // The heel of the whole wall lies on the underside of the rotated base block.
    if (n == 0 && layers >= 1) {
        const double e = LayerQuads[1][1].x + WallData.baseHeight;
        if (e < heel.x) heel = {e, -std::tan(OrZero(WallData.batter) * kDegree) * e};
    }
    backLine = Segment{top.x, top.y, heel.x, heel.y, &BackfillSurface[0]};

    // Soil layer lines that start on the wall's stepped back but miss the back line are
    // extended onto it, and the later lines that end on them follow.
    const int soilCount = std::min(BackfillData.BackfillLayerCount, MaxBackfillLayers);
    for (int m = 1; m <= soilCount; ++m) {
        Segment& line = BackfillLayerLines[m];
        if (!(heel.y < line.y1 && line.y1 < top.y)) continue;
        double x = line.x1, y = line.y1;
        if (SegmentIntersection(line, backLine, x, y)) continue;
        Segment shifted = line;
        shifted.x1 -= OrZero(WallData.baseWidth);
        x = line.x1;
        y = line.y1;
        SegmentIntersection(shifted, backLine, x, y);
        line.x1 = x;
        for (int k = m + 1; k <= soilCount; ++k) {
            Segment& later = BackfillLayerLines[k];
            if (later.next != &line) continue;
            double ex = later.x2, ey = later.y2;
            SegmentIntersection(line, later, ex, ey);
            later.x2 = ex;
            later.y2 = ey;
        }
    }

    // The same for the start of the phreatic surface (only when there is one: without water
    // the segment is a placeholder at the origin).
    Segment& water = PhreaticLines[0];
    if (WaterData.initialHeight < EmptyValue && heel.y < water.y1 && water.y1 < top.y) {
        double x = water.x1, y = water.y1;
        if (!SegmentIntersection(water, backLine, x, y)) {
            water.x1 = x;
            water.y1 = y;
        }
    }

    if (n != 0) return;
    std::vector<int> order;
    for (int m = 1; m <= soilCount; ++m) {
        const double y = BackfillLayerLines[m].y1;
        if (heel.y - kTol <= y && y < top.y) order.push_back(m);
    }
    SortByStartHeight(order);
    WedgeLayerOrder.fill(-1);
    WedgeLayerOrder[1] = 0;
    for (std::size_t i = 0; i < order.size(); ++i) WedgeLayerOrder[i + 2] = order[i];
}

double WedgeArea(const Segment* chainA, const Segment* chainB, const Segment& cut, Point s,
                 Point t) {
    // The search takes several areas per trial plane: the corners are kept on the stack. A walk
    // along a chain adds at most MaxChainLength corners.
    // Plain corners, not Point: a Point array would be zeroed on every call (its members have
    // initialisers), which cost more than the area itself.
    struct Corner {
        double x, y;
    };
    Corner polygon[2 * wedge::MaxChainLength + 4];
    std::size_t count = 0;
    polygon[count++] = {s.x, s.y};
    Point crossB;
    int guard = 0;
    const Segment* b = chainB;
    for (; b != nullptr && guard < wedge::MaxChainLength; b = b->next, ++guard) {
        double x = 0.0, y = 0.0;
        if (wedge::Crosses(*b, cut, x, y)) {
            crossB = {x, y};
            break;
        }
        polygon[count++] = {b->x2, b->y2};
    }
    if (b == nullptr || guard >= wedge::MaxChainLength) return 0.0;
    polygon[count++] = {crossB.x, crossB.y};

    Corner endsA[wedge::MaxChainLength];
    std::size_t endsCount = 0;
    guard = 0;
    const Segment* a = chainA;
    for (; a != nullptr && guard < wedge::MaxChainLength; a = a->next, ++guard) {
        // A segment that is the cut itself (the phreatic segment that the plane crosses, as
        // the water's area is taken) meets it where chain B does; the crossing test of two
        // identical segments would say they never meet and lose the area.
        if (a->x1 == cut.x1 && a->y1 == cut.y1 && a->x2 == cut.x2 && a->y2 == cut.y2) {
            polygon[count++] = {crossB.x, crossB.y};
            break;
        }
        double x = 0.0, y = 0.0;
        if (wedge::Crosses(*a, cut, x, y)) {
            polygon[count++] = {x, y};
            break;
        }
        endsA[endsCount++] = {a->x2, a->y2};
    }
    if (a == nullptr || guard >= wedge::MaxChainLength) return 0.0;
    while (endsCount > 0) polygon[count++] = endsA[--endsCount];
    polygon[count++] = {t.x, t.y};

    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const Corner& p = polygon[i];
        const Corner& q = polygon[(i + 1) % count];
        sum += p.x * q.y - q.x * p.y;
    }
    return std::fabs(sum) / 2.0;
}

double WaterHeightAt(Point p) {
    if (!(WaterData.initialHeight < EmptyValue)) return 0.0;
    if (p.x >= PhreaticLines[0].x1) {
        for (const Segment& s : PhreaticLines) {
            if (p.x > s.x2) continue;
            // A segment without width has no slope to follow: its start height holds.
            if (s.x2 == s.x1) return s.y1 - p.y;
            return s.y1 + (s.y2 - s.y1) * (p.x - s.x1) / (s.x2 - s.x1) - p.y;
        }
    }
    return WaterData.initialHeight - p.y;
}

void XorDashedLine(Canvas& canvas, Point p1, Point p2) {
    Pen pen = canvas.pen();
    const PenMode savedMode = pen.mode;
    pen.mode = PenMode::Invert;
    pen.style = PenStyle::Dash;
    canvas.setPen(pen);

    const ViewWindowRecord& v = ViewWindow;
    const double width = v.xMax - v.xMin;
    const double height = v.yBottom - v.yTop;
    if (width != 0.0 && height != 0.0) {
        auto px = [&](double x) { return ToPixel((x - v.xMin) / width * v.pixelWidth); };
        auto py = [&](double y) { return ToPixel((y - v.yTop) / height * v.pixelHeight); };
        canvas.moveTo(px(p1.x), py(p1.y));
        canvas.lineTo(px(p2.x), py(p2.y));
    }

    pen = canvas.pen();
    pen.mode = savedMode;
    pen.style = PenStyle::Solid;
    canvas.setPen(pen);
    HostProcessEvents();
}

}  // namespace quarn

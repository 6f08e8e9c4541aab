// Factor of safety of one slip circle by Bishop's simplified method of slices.
//
// The slip mass between the circle's ends is cut into vertical slices; slice edges fall on
// every corner and line crossing of the section inside the circle, so each slice crosses the
// same strata over its width. A slice column is built from its top down to the circle as a
// sequence of strata (ground or wall surface loads, ponded water, soil, gabion, soil layers),
// each adding its weight and its seismic moment; the stratum at the slice base gives the
// strength. The zones of the column follow the section from left to right:
//   1 left of the toe, 2 toe to where the front ground meets the wall, 3 under the wall's
//   top, 4 behind the wall's stepped back face, 5 behind the wall down to the heel's level,
//   6 where the circle has risen above the heel's level.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "model/plane.h"
#include "model/project.h"
#include "model/results.h"
#include "model/slip_circle.h"
#include "model/slip_circle_internal.h"

namespace quarn {

using namespace slip_detail;

namespace {

struct Material {
    double gamma = 0.0;
    double c = 0.0;
    double phiDeg = 0.0;
};

Material BackfillMaterial() {
    return {OrZero(BackfillData.unitWeight), OrZero(BackfillData.cohesion),
            OrZero(BackfillData.friction)};
}

Material BackfillLayerMaterial(int n) {
    const SoilLayer& l = BackfillData.SoilLayer[n];
    return {OrZero(l.unitWeight), OrZero(l.cohesion), OrZero(l.friction)};
}

Material FoundationMaterial() {
    return {OrZero(FoundationData.unitWeight), OrZero(FoundationData.cohesion),
            OrZero(FoundationData.friction)};
}

Material FoundationLayerMaterial(int n) {
    const FoundationLayer& l = FoundationData.FoundationLayer[n];
    return {OrZero(l.unitWeight), OrZero(l.cohesion), OrZero(l.friction)};
}

int TopLayerIndex() { return std::clamp(WallData.GabionLayerCount, 0, MaxGabionLayers); }

double BatterRadians() { return OrZero(WallData.batter) * kPi / 180.0; }

double GabionUnitWeight() {
    return (1.0 - OrZero(WallData.porosity)) * OrZero(WallData.rockfillUnitWeight);
}

// The part of a vertical line inside a block: lowest and highest level; false when the line
// misses the block.
bool BlockSpanAt(const Quad& q, double x, double& lo, double& hi) {
    lo = EmptyValue;
    hi = -EmptyValue;
    bool any = false;
    for (int k = 0; k < 4; ++k) {
        const Point& a = q[k];
        const Point& b = q[(k + 1) % 4];
        const double xmin = std::min(a.x, b.x), xmax = std::max(a.x, b.x);
        if (x < xmin - 1e-9 || x > xmax + 1e-9) continue;
        if (xmax - xmin <= 1e-9) {
            lo = std::min({lo, a.y, b.y});
            hi = std::max({hi, a.y, b.y});
        } else {
            const double y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
        any = true;
    }
    return any && hi > lo;
}

// Level of a block's top edge (corner 4 to corner 3) at x.
double TopEdgeAt(const Quad& q, double x) {
    const Point& c4 = q[3];
    const Point& c3 = q[2];
    const double dx = c3.x - c4.x;
    return std::fabs(dx) > kTol ? c4.y + (c3.y - c4.y) * (x - c4.x) / dx : std::max(c3.y, c4.y);
}

// The line loads of the section: abscissa and value.
struct LineLoads {
    std::array<double, MaxLineLoads + 1> at;
    std::array<double, MaxLineLoads + 1> value;
    int count = 0;
};

// The horizontal extent of a block, for passing over blocks a slice column misses, and a level
// that no part of a column inside the block (as BlockSpanAt finds it) lies above.
struct BlockExtent {
    double xmin, xmax;
    double hiBound;
};

BlockExtent ExtentOf(const Quad& q) {
    BlockExtent e{q[0].x, q[0].x, -EmptyValue};
    for (int k = 0; k < 4; ++k) {
        const Point& a = q[k];
        const Point& b = q[(k + 1) % 4];
        e.xmin = std::min(e.xmin, a.x);
        e.xmax = std::max(e.xmax, a.x);
        // BlockSpanAt reads an edge up to 1e-9 beyond its ends: the level it interpolates
        // there may exceed the higher end by the slope times that reach, plus rounding.
        const double dx = std::fabs(b.x - a.x);
        const double over = dx > 1e-9 ? std::fabs(b.y - a.y) * (2e-9 / dx) : 0.0;
        const double slack = 1e-9 * (1.0 + std::fabs(a.y) + std::fabs(b.y));
        e.hiBound = std::max(e.hiBound, std::max(a.y, b.y) + over + slack);
    }
    return e;
}

// The circle, the running driving sum and what every slice of one evaluation reads: the
// section's values that do not change from slice to slice are taken once per circle.
struct SlipState {
    Point c;
    double R = 0.0;
    double khp = 0.0;  // kh / R
    double kv = 0.0;
    double M = 0.0;
    int topLayer = 0;
    double tanBatter = 0.0;
    double cosBatter = 1.0;
    double gabionGamma = 0.0;
    LineLoads loads;
    std::array<BlockExtent, MaxGabionLayers + 1> blocks;
    // The tangents of the last friction angle met (slices in one material share them): the
    // resisting numerator's Tangent and the factor iteration's std::tan, which may differ
    // from Tangent in the last bit.
    double lastPhi = std::numeric_limits<double>::quiet_NaN();
    double lastTangent = 0.0;
    double lastTan = 0.0;
};

// The part of block i inside the vertical at x, passing over a block whose extent misses x
// (BlockSpanAt finds no edge of it there either).
bool BlockSpanAtColumn(const SlipState& st, int i, double x, double& lo, double& hi) {
    const BlockExtent& e = st.blocks[i];
    if (x < e.xmin - 1e-9 || x > e.xmax + 1e-9) return false;
    return BlockSpanAt(LayerQuads[i], x, lo, hi);
}

// One slice column, built from the top down.
class Column {
public:
    Column(SlipState& circle, double x, double xn, double yb)
        : circle_(circle), x(x), xn(xn), b(xn - x), xm(0.5 * (x + xn)), yb(yb) {}

    // Starts the column at the surface level.
    void Start(double level, const Material& m) {
        top = level;
        surface = level;
        mat = m;
    }

    // A stratum from the current top down to `bottom`. A stratum that reaches the slice base
    // is not added here: it is the last stratum, whose unit weight is kept for the slice.
    void Stratum(double bottom, double gamma) {
        if (reached_) return;
        if (bottom <= yb) {
            reached_ = true;
            baseGamma_ = gamma;
            return;
        }
        if (bottom >= top) return;
        const double w = b * (top - bottom) * gamma;
        W += w;
        circle_.M += circle_.khp * w * (circle_.c.y - 0.5 * (top + bottom));
        top = bottom;
    }

    // A load at the column's top (surface loads, line loads, ponded water).
    void Load(double w) { LoadAt(w, surface); }
    void LoadAt(double w, double level) {
        W += w;
        circle_.M += circle_.khp * w * (circle_.c.y - level);
    }

    bool Reached() const { return reached_; }
    /// Unit weight of the last stratum: the one that reached the base, else the material's.
    double BaseGamma() const { return reached_ ? baseGamma_ : mat.gamma; }

    SlipState& circle_;
    const double x, xn, b, xm, yb;
    double top = 0.0;
    double surface = 0.0;
    double W = 0.0;
    Material mat;

private:
    bool reached_ = false;
    double baseGamma_ = 0.0;
};

// The foundation strata from the current top down to the slice base. When `fromTop` the
// stratum at the top is found first (the deepest layer whose line lies at or above it).
void FoundationWalk(Column& col, bool fromTop) {
    if (col.Reached()) return;
    const int nf = std::clamp(FoundationData.FoundationLayerCount, 0, MaxFoundationLayers);
    if (fromTop) {
        col.mat = FoundationMaterial();
        double deepest = EmptyValue;
        for (int i = 1; i <= nf; ++i) {
            const double y = -FoundationData.FoundationLayer[i].depth;
            if (y >= col.top - kTol && y < deepest) {
                deepest = y;
                col.mat = FoundationLayerMaterial(i);
            }
        }
    }
    for (int k = 0; k < nf && FoundationLayerOrder[k] != 0; ++k) {
        const int i = FoundationLayerOrder[k];
        const double y = -FoundationData.FoundationLayer[i].depth;
        if (y < col.top - kTol && y > col.yb) {
            col.Stratum(y, col.mat.gamma);
            col.mat = FoundationLayerMaterial(i);
        }
    }
}

// The backfill from the current top down to `limit`: every backfill layer line in
// BackfillLayerOrder whose chain lies above the limit at the column switches the material,
// after the backfill down to it when it lies below the current top.
void BackfillDown(Column& col, double limit) {
    if (col.Reached()) return;
    const double floor = std::max(limit, col.yb);
    const int nb = std::clamp(BackfillData.BackfillLayerCount, 0, MaxBackfillLayers);
    for (int k = 0; k < nb && BackfillLayerOrder[k] != 0; ++k) {
        const int n = BackfillLayerOrder[k];
        const Segment& line = BackfillLayerLines[n];
        if (!SegmentExists(line) && line.next == nullptr) continue;
        double y = 0.0;
        if (!ChainLevelAt(line, col.xm, y) || y <= floor) continue;
        if (y < col.top) col.Stratum(y, col.mat.gamma);
        col.mat = BackfillLayerMaterial(n);
    }
    col.Stratum(limit, col.mat.gamma);
}

// The backfill surface at the column with its uniform load.
void StartAtBackfillSurface(Column& col) {
    const SurfacePoint s = BackfillSurfaceAt(col.xm);
    col.Start(s.y, BackfillMaterial());
    const double q = s.stretch == 0 ? OrZero(LoadsData.backfillLoad1)
                     : s.stretch == 1 ? OrZero(LoadsData.backfillLoad2)
                                      : 0.0;
    // q acts on the sloping surface: per horizontal length it is q / cos(slope).
    if (q != 0.0) col.Load(col.b * q * std::sqrt(1.0 + s.slope * s.slope));
}

// The wall's uniform load on the top layer's inclined top edge.
void WallTopLoad(Column& col) {
    const double q = OrZero(LoadsData.wallLoad);
    if (q != 0.0) col.Load(col.b * q / col.circle_.cosBatter);
}

// Zone 1: the ground in front of the wall, left of the toe.
double ColumnLeftOfToe(Column& col, double gw) {
    col.Start(FrontGroundAt(col.xm), FoundationMaterial());
    const double ht = SoilHeightAbove(1, col.xm, col.top);
    col.Load(col.b * ht * gw);
    // The stratum at the surface: the layer whose line crops out nearest right of the column.
    const int nf = std::clamp(FoundationData.FoundationLayerCount, 0, MaxFoundationLayers);
    double nearest = EmptyValue;
    for (int i = 1; i <= nf; ++i) {
        const double x1 = FoundationLayerLines[i].x1;
        if (x1 < 0.0 && x1 > col.xm && x1 < nearest) {
            nearest = x1;
            col.mat = FoundationLayerMaterial(i);
        }
    }
    FoundationWalk(col, false);
    return ht;
}

// Zone 2: under the ground in front of the wall, right of the toe.
double ColumnUnderFrontGround(Column& col, double gw) {
    col.Start(FrontSurface.y2, FoundationMaterial());
    const double ht = SoilHeightAbove(2, col.xm, col.top);
    col.Load(col.b * ht * gw);
    // The wall's surface under the ground: the highest block material at or below it.
    const SlipState& st = col.circle_;
    const double base = -col.xm * st.tanBatter;
    double wallSurface = base;
    for (int i = 0; i <= st.topLayer; ++i) {
        double lo = 0.0, hi = 0.0;
        if (st.blocks[i].hiBound < wallSurface) continue;  // cannot raise it
        if (!BlockSpanAtColumn(st, i, col.xm, lo, hi)) continue;
        if (lo < col.top) wallSurface = std::max(wallSurface, std::min(hi, col.top));
    }
    col.Stratum(wallSurface, FoundationMaterial().gamma);
    col.Stratum(base, st.gabionGamma);
    FoundationWalk(col, true);
    return ht;
}

// Zone 3: under the wall's top, in front of its back face. The column starts at the highest
// gabion at the column: the top edge of the highest block whose top spans it, or, where a
// battered block's front face leans over it, that face (the wedge in front of the top edge
// belongs to the wall's weight too).
double ColumnUnderWall(Column& col, double gw) {
    const SlipState& st = col.circle_;
    const int top = st.topLayer;
    double level = -EmptyValue;
    // From the top block down: the first block met at the column usually leaves every block
    // below it unable to raise the level.
    for (int i = top; i >= 0; --i) {
        double lo = 0.0, hi = 0.0;
        if (st.blocks[i].hiBound < level) continue;
        if (BlockSpanAtColumn(st, i, col.xm, lo, hi)) level = std::max(level, hi);
    }
    if (level <= -EmptyValue) level = -col.xm * st.tanBatter;
    const Quad& tq = LayerQuads[top];
    const bool onTopEdge = tq[3].x - kTol <= col.xm && col.xm <= tq[2].x + kTol &&
                           TopEdgeAt(tq, col.xm) >= level - kTol;
    col.Start(level, FoundationMaterial());
    if (onTopEdge) WallTopLoad(col);
    const double base = -col.xm * st.tanBatter;
    col.Stratum(base, st.gabionGamma);
    // Water in the voids of the gabions.
    const double hw = SoilHeightAbove(3, col.xm, base);
    if (hw > 0.0) col.LoadAt(col.b * hw * gw * OrZero(WallData.porosity), base + 0.5 * hw);
    FoundationWalk(col, true);
    return hw;
}

// Zones 4 to 6: behind the wall. Downwards alternately the parts of the column inside blocks
// (gabion) and the backfill between them, then the backfill down to the heel's level and the
// foundation. A column that meets no block is the plain backfill column of zones 5 and 6.
void ColumnBehindWall(Column& col) {
    const SlipState& st = col.circle_;
    const int top = st.topLayer;
    const Quad& topQuad = LayerQuads[top];
    struct Span {
        double lo, hi;
        int index;
    };
    std::array<Span, MaxGabionLayers + 1> spans;
    int count = 0;
    for (int i = 0; i <= top; ++i) {
        double lo = 0.0, hi = 0.0;
        if (BlockSpanAtColumn(st, i, col.xm, lo, hi)) spans[count++] = {lo, hi, i};
    }
    // Highest first. The blocks of a wall are met bottom up, each higher than the one before:
    // then the order is just the reverse (the same as sorting, as no two levels are equal).
    bool rising = true;
    for (int k = 1; k < count && rising; ++k) rising = spans[k - 1].hi < spans[k].hi;
    if (rising)
        std::reverse(spans.begin(), spans.begin() + count);
    else
        std::sort(spans.begin(), spans.begin() + count,
                  [](const Span& a, const Span& b) { return a.hi > b.hi; });

    if (count == 0 || col.xm >= topQuad[2].x) {
        StartAtBackfillSurface(col);
    } else {
        col.Start(spans[0].hi, BackfillMaterial());
        if (spans[0].index == top) WallTopLoad(col);
    }
    const double gg = st.gabionGamma;
    for (int k = 0; k < count && !col.Reached(); ++k) {
        const Span& s = spans[k];
        if (s.lo >= col.top - kTol) continue;  // above the column's top
        if (s.hi < col.top - kTol) BackfillDown(col, s.hi);
        if (col.Reached()) break;
        // Inside the block down to where the column leaves it: its bottom edge, its inclined
        // back face, or for the base block the wall base.
        col.Stratum(s.lo, gg);
    }
    if (col.Reached()) return;
    // Below the blocks: the backfill down to the foundation's top (the wall base under the
    // base block, the heel's level behind it), then the foundation.
    const Point heel = Heel();
    const double foundationTop =
        col.xm <= heel.x ? -col.xm * st.tanBatter : heel.y;
    if (col.top > foundationTop + kTol) {
        BackfillDown(col, foundationTop);
        if (col.Reached()) return;
    }
    FoundationWalk(col, true);
}

// Abscissae of the line loads: the backfill's, measured from the start of the backfill surface
// (a negative distance lies on the wall top), and the wall's, from the top layer's back top
// corner towards the front. Returns how many, with their values.
LineLoads LineLoadPositions() {
    LineLoads loads;
    auto& at = loads.at;
    auto& value = loads.value;
    int& n = loads.count;
    const int nl = std::clamp(LoadsData.LineLoadCount, 0, MaxLineLoads);
    for (int i = 1; i <= nl; ++i) {
        const LineLoad& l = LoadsData.LineLoad[i];
        if (!(l.value < EmptyValue && l.distance < EmptyValue)) continue;
        at[n] = BackfillSurface[0].x1 + l.distance;
        value[n++] = l.value;
    }
    if (LoadsData.wallLineLoad < EmptyValue && LoadsData.wallLineOffset < EmptyValue) {
        at[n] = LayerQuads[TopLayerIndex()][2].x - LoadsData.wallLineOffset;
        value[n++] = LoadsData.wallLineLoad;
    }
    return loads;
}

// Half width of the narrow slice that carries a line load, so that the load acts at its
// slice's middle, where the slice's base inclination is taken.
constexpr double kLoadSliceHalfWidth = 1e-3;

// One slice as the factor iteration reads it: the resisting numerator and the two parts of
// the denominator cos(alpha) + sin(alpha) tan(phi) / F, which do not change from round to round.
struct SliceTerms {
    double A;
    double cosAlpha;
    double sinTanPhi;
};

bool ComputeSlice(SlipState& circle, double x, double xn, int zone, SliceTerms& out) {
    const double xm = 0.5 * (x + xn);
    double yb = 0.0;
    if (!CircleLowerY(circle.c, yb, xm, circle.R)) return false;
    // The base's inclination α straight from the circle: the radius to the middle of the base
    // leans from the vertical by α, so sin α = dx / R and cos α = dy / R (no angle needed).
    const double dx = xm - circle.c.x;
    const double sinAlpha = dx / circle.R;
    const double cosAlpha = (circle.c.y - yb) / circle.R;
    const double gw = WaterUnitWeight;
    Column col(circle, x, xn, yb);

    double ht = 0.0;  // water above the front ground (zones 1, 2) or the wall base (zone 3)
    switch (zone) {
        case 1: ht = ColumnLeftOfToe(col, gw); break;
        case 2: ht = ColumnUnderFrontGround(col, gw); break;
        case 3: ht = ColumnUnderWall(col, gw); break;
        default: ColumnBehindWall(col); break;
    }

    // The line loads in the slice that holds them.
    const LineLoads& loads = circle.loads;
    for (int i = 0; i < loads.count; ++i)
        if (loads.at[i] >= x && loads.at[i] < xn) col.Load(loads.value[i]);

    // The last stratum, from the current top down to the slice base.
    const double thickness = std::max(0.0, col.top - yb);
    const Material& m = col.mat;
    const double gammaBase = col.BaseGamma();
    double gammaLast = gammaBase;
    bool weightless = false;
    if (NormativeSelected && dx < 0.0) {
        // A slice on the passive side resists: its soil counts with the favourable factor.
        const PartialFactorSet& f = PartialFactors;
        const double unfav = OverturningSetFlag ? f.gamaGunfavOV : f.gamaGunfav;
        const double fav = OverturningSetFlag ? f.gamaGfavOV : f.gamaGfav;
        if (unfav > 0.0) gammaLast = gammaBase / unfav * fav;
        else weightless = true;
    }
    col.W += col.b * thickness * gammaLast;
    if (weightless) col.W = 0.0;
    circle.M += circle.khp * col.b * thickness * gammaBase * (circle.c.y - 0.5 * (col.top + yb));

    const double hb = SoilHeightAbove(zone, xm, yb);
    if (zone <= 3) col.W += 0.2 * gw * col.b * (hb - ht);
    else col.W += 0.2 * gw * col.b * hb;

    circle.M += sinAlpha * col.W * (1.0 - circle.kv);
    const double phi = m.phiDeg * kPi / 180.0;
    if (!(phi == circle.lastPhi && std::signbit(phi) == std::signbit(circle.lastPhi))) {
        circle.lastPhi = phi;
        circle.lastTangent = Tangent(phi);
        circle.lastTan = std::tan(phi);
    }
    out.A = circle.lastTangent * (col.W - col.b * hb * gw) * (1.0 - circle.kv) + col.b * m.c;
    out.cosAlpha = cosAlpha;
    out.sinTanPhi = sinAlpha * circle.lastTan;
    return true;
}

// The slice boundaries of one circle; returns the heel-level crossing on the right.
double FillSliceBoundaries(const SlipState& st, Point p1, Point p3) {
    const Point c = st.c;
    const double R = st.R;
    SliceBoundaryList& list = SliceBoundaries;
    list.count = 0;
    list.x[list.count++] = LayerQuads[0][0].x;
    const auto ins = [&](double x, double y) { InsertAbscissa({x, y}, c, R); };
    const auto left = [&](double x) { return p1.x + kTol < x; };
    const auto right = [&](double x) { return x < p3.x; };

    for (int k = 1; k < 4; ++k) ins(LayerQuads[0][k].x, LayerQuads[0][k].y);
    for (int i = 1; i <= st.topLayer; ++i)
        for (const Point& p : LayerQuads[i]) ins(p.x, p.y);
    for (const Segment& s : BackfillSurface) {
        if (right(s.x1)) ins(s.x1, s.y1);
        if (right(s.x2)) ins(s.x2, s.y2);
    }
    const int nb = std::clamp(BackfillData.BackfillLayerCount, 0, MaxBackfillLayers);
    for (int n = 1; n <= nb; ++n) {
        const Segment& line = BackfillLayerLines[n];
        if (right(line.x1)) ins(line.x1, line.y1);
        if (right(line.x2)) ins(line.x2, line.y2);
        for (const Segment& ph : PhreaticLines) {
            if (!SegmentExists(ph)) continue;
            double x = 0.0, y = 0.0;
            if (SegmentIntersection(line, ph, x, y) && right(x)) ins(x, y);
        }
        Point l, r;
        if (SegmentCircleIntersect(c, line, l, r, R) && right(l.x)) ins(l.x, l.y);
    }
    if (left(FrontSurface.x1)) ins(FrontSurface.x1, FrontSurface.y1);
    if (left(FrontSurface.x2)) ins(FrontSurface.x2, FrontSurface.y2);
    if (left(FoundationSurface.x2)) ins(FoundationSurface.x2, FoundationSurface.y2);
    if (SegmentExists(WaterSurface)) {
        if (left(WaterSurface.x1)) ins(WaterSurface.x1, WaterSurface.y1);
        if (right(WaterSurface.x2)) ins(WaterSurface.x2, WaterSurface.y2);
        Point l, r;
        if (SegmentCircleIntersect(c, WaterSurface, l, r, R)) {
            if (left(l.x)) ins(l.x, l.y);
            if (right(r.x)) ins(r.x, r.y);
        }
    }
    for (const Segment& ph : PhreaticLines) {
        if (!SegmentExists(ph)) continue;
        if (right(ph.x1)) ins(ph.x1, ph.y1);
        if (right(ph.x2)) ins(ph.x2, ph.y2);
        Point l, r;
        if (SegmentCircleIntersect(c, ph, l, r, R) && right(r.x)) ins(r.x, r.y);
    }
    ins(WaterTablePoint.x, WaterTablePoint.y);
    const int nf = std::clamp(FoundationData.FoundationLayerCount, 0, MaxFoundationLayers);
    for (int n = 1; n <= nf; ++n) {
        const Segment& line = FoundationLayerLines[n];
        if (left(line.x1)) ins(line.x1, line.y1);
        if (right(line.x2)) ins(line.x2, line.y2);
        Point l, r;
        if (SegmentCircleIntersect(c, line, l, r, R)) {
            if (left(l.x)) ins(l.x, l.y);
            if (right(r.x)) ins(r.x, r.y);
        }
    }
    const Point heel = Heel();
    const double dy = c.y - heel.y;
    const double z5 = c.x + std::sqrt(std::max(0.0, R * R - dy * dy));
    if (right(z5)) ins(z5, heel.y);
    const LineLoads& loads = st.loads;
    for (int i = 0; i < loads.count; ++i) {
        const double at = loads.at[i];
        if (at - kLoadSliceHalfWidth > p1.x && at + kLoadSliceHalfWidth < p3.x) {
            InsertPlainBoundary(at - kLoadSliceHalfWidth);
            InsertPlainBoundary(at + kLoadSliceHalfWidth);
        }
    }
    InsertLastBoundary(p3.x);
    return z5;
}

}  // namespace

namespace {

// The factor iteration over the slices' terms (see SettleBishopFactor).
double SettleFactor(const std::vector<SliceTerms>& slices, double M) {
    if (!(M > kTol) || !std::isfinite(M)) return NoValidCircleFactor;
    double divisor = 1.0;
    if (NormativeSelected)
        divisor = OverturningSetFlag ? PartialFactors.gamaReovrOV : PartialFactors.gamaReovr;
    if (!(divisor > 0.0) || !std::isfinite(divisor)) return NoValidCircleFactor;

    // Early rounds start from F = 1 and may pass through a negative denominator on their way
    // to the settled F: only the settled F is judged.
    double F = 1.0;
    bool settled = false;
    for (int round = 0; round < MaxBishopRounds; ++round) {
        double S = 0.0;
        for (const SliceTerms& s : slices) S += s.A / (s.cosAlpha + s.sinTanPhi / F);
        const double Fnew = S / divisor / M;
        if (!std::isfinite(Fnew)) return NoValidCircleFactor;
        const bool done = std::fabs(F - Fnew) < 1e-4;
        F = Fnew;
        if (done) {
            settled = true;
            break;
        }
    }
    if (!settled) return NoValidCircleFactor;
    for (const SliceTerms& s : slices)
        if (!(s.cosAlpha + s.sinTanPhi / F > 0.0)) return NoValidCircleFactor;
    return F;
}

}  // namespace

double SettleBishopFactor(const std::vector<BishopSlice>& slices, double M) {
    std::vector<SliceTerms> terms;
    terms.reserve(slices.size());
    for (const BishopSlice& s : slices)
        terms.push_back({s.A, std::cos(s.alpha), std::sin(s.alpha) * std::tan(s.phi)});
    return SettleFactor(terms, M);
}

double BishopFactorOfSafety(Canvas& canvas, Point p1, Point p2, bool draw, int sliceCount,
                            Point p3) {
    BuildLayerOrders();
    if (AnalysisAborted) {
        OverallSearchData.circleCount = 0;
        return NoValidCircleFactor;
    }
    Point c{};
    const double R = CircleThrough3Points(p1, p2, p3, c);
    if (!(R >= kTol) || !std::isfinite(R) || !std::isfinite(c.x) || !std::isfinite(c.y))
        return NoValidCircleFactor;
    const auto outside = [&](Point p) {
        const double dx = p.x - c.x, dy = p.y - c.y;
        return dx * dx + dy * dy > R * R + kTol;
    };
    const double maxDepth = OverallSearchData.maxDepth;
    if (outside(Point{0.0, 0.0}) || c.y < 0.0 || outside(Heel()) || c.y < p3.y ||
        (maxDepth < EmptyValue && c.y - R < -maxDepth) || p1.x < FoundationSurface.x1)
        return NoValidCircleFactor;
    if (sliceCount < 1 || !(p3.x - p1.x > kTol)) return NoValidCircleFactor;
    // The slip mass runs from the ground in front of the wall to the backfill surface: a left
    // point beyond where the front ground meets the wall, or a right point before the start of
    // the backfill surface, lies inside the soil or over the wall, and the slices between them
    // would be a sliver with a meaningless, very small factor.
    const double frontEnd = FrontSurface.x2 < EmptyValue ? FrontSurface.x2 : 0.0;
    if (p1.x > frontEnd + kTol || p3.x < BackfillSurface[0].x1 - kTol) return NoValidCircleFactor;

    if (draw) XorSlipCircle(canvas, c, p1, p3, R);
    if (!AnalysisAborted) ++OverallSearchData.circleCount;

    SlipState circle;
    circle.c = c;
    circle.R = R;
    circle.khp = OrZero(LoadsData.kh) / R;
    circle.kv = OrZero(LoadsData.kv);
    circle.topLayer = TopLayerIndex();
    circle.tanBatter = std::tan(BatterRadians());
    circle.cosBatter = std::cos(BatterRadians());
    circle.gabionGamma = GabionUnitWeight();
    circle.loads = LineLoadPositions();
    for (int i = 0; i <= circle.topLayer; ++i) circle.blocks[i] = ExtentOf(LayerQuads[i]);

    const double delta = (p3.x - p1.x) / sliceCount;
    const double z5 = FillSliceBoundaries(circle, p1, p3);
    std::array<double, 7> Z{};
    Z[1] = 0.0;
    Z[2] = FrontSurface.x2 < EmptyValue ? FrontSurface.x2 : Z[1];
    Z[3] = EmptyValue;
    Z[4] = -EmptyValue;
    for (int i = 0; i <= circle.topLayer; ++i)
        for (int k : {1, 2}) {
            Z[3] = std::min(Z[3], LayerQuads[i][k].x);
            Z[4] = std::max(Z[4], LayerQuads[i][k].x);
        }
    Z[5] = z5;
    Z[6] = p3.x;
    // Water standing against the left end of the slip mass.
    const double h = SoilHeightAbove(1, p1.x, p1.y);
    circle.M = -0.5 * WaterUnitWeight * h * h * ((c.y - p1.y) - h / 3.0) / R;
    if (LoadsData.horizontalForce < EmptyValue)
        circle.M -= (c.y - LayerQuads[circle.topLayer][3].y) * LoadsData.horizontalForce / R;

    // Every slice ends at x + delta or at the next boundary, so there are at most this many.
    const int maxSlices = sliceCount + SliceBoundaries.count + 2;
    // Kept from circle to circle: the search evaluates hundreds of them.
    thread_local std::vector<SliceTerms> slices;
    slices.clear();
    slices.reserve(static_cast<std::size_t>(maxSlices));
    double result = NoValidCircleFactor;
    bool ok = true;
    double x = p1.x;
    int j = 0;
    int zone = 1;
    while (x < p3.x - kTol) {
        if (static_cast<int>(slices.size()) >= maxSlices) {
            ok = false;
            break;
        }
        double xn = x + delta;
        while (j < SliceBoundaries.count && SliceBoundaries.x[j] <= x + kTol) ++j;
        if (j < SliceBoundaries.count && xn > SliceBoundaries.x[j]) xn = SliceBoundaries.x[j++];
        xn = std::min(xn, p3.x);
        while (zone < 6 && x >= Z[zone] - 1e-9) ++zone;
        SliceTerms terms;
        if (!ComputeSlice(circle, x, xn, zone, terms)) {
            ok = false;
            break;
        }
        slices.push_back(terms);
        x = xn;
    }
    if (ok) result = SettleFactor(slices, circle.M);

    if (draw) XorSlipCircle(canvas, c, p1, p3, R);
    return result;
}

}  // namespace quarn

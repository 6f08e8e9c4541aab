// Shared set-up of the slip circle tests: dry wall sections built in code, their analysis
// geometry, and an independent Bishop computation by fine vertical strips whose weights are
// summed cell by cell from a point classification of the section (not from slice columns).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "model/numtext.h"
#include "model/project.h"
#include "model/results.h"
#include "model/section_geometry.h"
#include "platform/canvas.h"

#include "tests/support/template_projects.h"
#include "ui/section/section_drawing.h"

namespace quarn::testing {

inline constexpr double kPi = 3.14159265358979323846;

struct LayerSpec {
    double width, height, offset;
};

struct Soil {
    double gamma, cohesion, phiDeg;
    bool operator==(const Soil&) const = default;
};

/// A dry section: wall, foundation and backfill of one soil.
struct DrySection {
    double baseWidth = 3.0, baseHeight = 1.0, batterDeg = 6.0;
    std::vector<LayerSpec> layers{{2.5, 1.0, 0.5}, {2.0, 1.0, 1.0}, {1.5, 1.0, 1.5}};
    double rockfill = 24.0, porosity = 0.3;   // gabion 16.8
    double gamma = 18.0, cohesion = 5.0, phiDeg = 30.0;
    double frontHeight = 0.5, frontLength = 20.0;
    double frontSlopeDeg = 0.0;  // the foundation surface beyond the front ground, falling left
    double slope1 = 15.0, length1 = 4.0, slope2 = 0.0;
    // Optional layering: other soils for the foundation, a level backfill layer below
    // `layerHeight` and a foundation layer below y = -foundationLayerDepth.
    bool layered = false;
    Soil foundation{}, backfillLayer{}, foundationLayer{};
    double layerHeight = 0.0, foundationLayerDepth = 0.0;
    double layerSlope = 0.0;  // deg; the backfill layer's boundary rises from the wall's back

    Soil BackfillSoil() const { return {gamma, cohesion, phiDeg}; }
    Soil FoundationSoil() const { return layered ? foundation : BackfillSoil(); }

    double GabionGamma() const { return (1 - porosity) * rockfill; }
    double TotalHeight() const {
        double h = baseHeight;
        for (const LayerSpec& l : layers) h += l.height;
        return h;
    }
};

/// Leaves the program as a fresh one in technical units with no derived geometry, so that
/// later tests in the same binary find what they expect.
inline void LeaveCleanState() {
    testing_support::FreshProject();
    AnalysisAborted = false;
    ViewWindow = ViewWindowRecord{};
    for (Quad& q : LayerQuads) q = Quad{};
    for (Segment& s : BackfillSurface) s = Segment{};
    for (Segment& s : BackfillLayerLines) s = Segment{};
    for (Segment& s : PhreaticLines) s = Segment{};
    for (Segment& s : FoundationLayerLines) s = Segment{};
    FrontSurface = FoundationSurface = WaterSurface = Segment{};
    WaterTablePoint = Point{};
}

/// Calls LeaveCleanState when the test that holds it ends.
struct CleanStateOnExit {
    ~CleanStateOnExit() { LeaveCleanState(); }
};

/// Counts what is drawn.
class CountingCanvas : public Canvas {
public:
    int lines = 0, arcs = 0;
    std::vector<Pen> arcPens;
    void drawLine(PixelPoint, PixelPoint) override { ++lines; }
    void polygon(const std::vector<PixelPoint>&) override {}
    void ellipse(int, int, int, int) override {}
    void arc(int, int, int, int, int, int, int, int) override {
        ++arcs;
        arcPens.push_back(pen());
    }
    void textOut(int, int, const std::string&) override {}
    TextExtent textExtent(const std::string&) override { return {}; }
    void drawPicture(const RgbaImage&, int, int, int, int) override {}
};

/// Writes the section into the project records (SI units) and builds the analysis geometry.
inline void ApplySection(const DrySection& s) {
    SetProgramDefaults();
    ResetProject();
    AnalysisAborted = false;
    WaterUnitWeight = 9.807;
    WallData.baseWidth = s.baseWidth;
    WallData.baseHeight = s.baseHeight;
    WallData.batter = s.batterDeg;
    WallData.rockfillUnitWeight = s.rockfill;
    WallData.porosity = s.porosity;
    WallData.GabionLayerCount = static_cast<int>(s.layers.size());
    for (std::size_t i = 0; i < s.layers.size(); ++i)
        WallData.GabionLayers[i + 1] = {s.layers[i].width, s.layers[i].height, s.layers[i].offset};
    BackfillData.unitWeight = s.gamma;
    BackfillData.cohesion = s.cohesion;
    BackfillData.friction = s.phiDeg;
    BackfillData.slope1 = s.slope1;
    BackfillData.length1 = s.length1;
    BackfillData.slope2 = s.slope2;
    FoundationData.unitWeight = s.FoundationSoil().gamma;
    FoundationData.cohesion = s.FoundationSoil().cohesion;
    FoundationData.friction = s.FoundationSoil().phiDeg;
    if (s.layered) {
        BackfillData.BackfillLayerCount = 1;
        BackfillData.SoilLayer[1] = {s.layerHeight, s.layerSlope, s.backfillLayer.gamma,
                                     s.backfillLayer.cohesion, s.backfillLayer.phiDeg};
        FoundationData.FoundationLayerCount = 1;
        FoundationData.FoundationLayer[1] = {s.foundationLayerDepth, s.foundationLayer.gamma,
                                             s.foundationLayer.cohesion,
                                             s.foundationLayer.phiDeg};
    }
    FoundationData.height = s.frontHeight;
    FoundationData.length = s.frontLength;
    FoundationData.slope = s.frontSlopeDeg;

    ASSERT_FALSE(BuildAnalysisGeometry());
}

/// The material of the section at a world point (unit weight 0 in the air; the gabion has no
/// strength here): an independent classification in the wall's own unrotated frame.
inline Soil MaterialAt(const DrySection& s, double x, double y) {
    const Soil air{0, 0, 0};
    const double b = s.batterDeg * kPi / 180.0;
    const double u = x * std::cos(b) - y * std::sin(b);
    const double v = x * std::sin(b) + y * std::cos(b);
    // Blocks in the wall frame: [u0, u1] x [v0, v1].
    struct Box {
        double u0, u1, v0, v1;
    };
    std::vector<Box> boxes{{0, s.baseWidth, 0, s.baseHeight}};
    double top = s.baseHeight;
    for (const LayerSpec& l : s.layers) {
        boxes.push_back({l.offset, l.offset + l.width, top, top + l.height});
        top += l.height;
    }
    for (const Box& bx : boxes)
        if (u >= bx.u0 && u <= bx.u1 && v >= bx.v0 && v <= bx.v1) return {s.GabionGamma(), 0, 0};
    const Box& topBox = boxes.back();
    const double c3x = topBox.u1 * std::cos(b) + topBox.v1 * std::sin(b);
    const double c3y = -topBox.u1 * std::sin(b) + topBox.v1 * std::cos(b);
    const auto backfill = [&](double xx) {
        if (xx < c3x) return 1e30;
        const double d = xx - c3x;
        if (d <= s.length1) return c3y + std::tan(s.slope1 * kPi / 180) * d;
        return c3y + std::tan(s.slope1 * kPi / 180) * s.length1 +
               std::tan(s.slope2 * kPi / 180) * (d - s.length1);
    };
    const double heelY = -s.baseWidth * std::sin(b);
    const auto foundation = [&]() {
        return s.layered && y < -s.foundationLayerDepth ? s.foundationLayer : s.FoundationSoil();
    };
    const auto front = [&]() {
        const double ground =
            x >= -s.frontLength
                ? s.frontHeight
                : s.frontHeight - std::tan(s.frontSlopeDeg * kPi / 180.0) * (-s.frontLength - x);
        return y <= ground ? foundation() : air;
    };
    const auto behind = [&]() {
        if (y > backfill(x)) return air;
        if (y <= heelY) return foundation();
        // Below the boundary line through the wall's back at the layer's height (the line's
        // extension to the left lies inside the wall or below the blocks' tops).
        const double backAtLayer = [&] {
            double top = s.baseHeight, back = s.baseWidth;
            for (const LayerSpec& l : s.layers) {
                if (s.layerHeight >= top) back = l.offset + l.width;
                top += l.height;
            }
            return back;
        }();
        const double boundary =
            s.layerHeight + std::tan(s.layerSlope * kPi / 180.0) * (x - backAtLayer);
        return s.layered && y < boundary ? s.backfillLayer : s.BackfillSoil();
    };
    if (v < 0) {
        if (u >= 0 && u <= s.baseWidth) return foundation();  // under the wall base
        return u < 0 ? front() : behind();
    }
    const Box* at = &topBox;
    for (const Box& bx : boxes)
        if (v >= bx.v0 && v <= bx.v1) {
            at = &bx;
            break;
        }
    if (u < at->u0) return front();
    if (u > at->u1) return behind();
    return air;  // above the wall's top
}

inline double GammaAt(const DrySection& s, double x, double y) { return MaterialAt(s, x, y).gamma; }

struct IndependentLoad {
    double x;      // abscissa
    double value;  // force per length
};

/// Further terms of the strip computation: a distributed vertical load at the surface (force
/// per horizontal length as a function of x), a vertical seismic coefficient scaling the strip
/// weights in the driving and resisting sums, and a moment added to the driving sum.
struct IndependentExtras {
    std::function<double(double)> surfaceLoad;
    double kv = 0.0;
    double extraMoment = 0.0;
    bool passiveWeightless = false;  // strips with alpha < 0 weigh nothing
};

/// Bishop's simplified method by fine strips: strip weights summed over cells of the point
/// classification, the base on the circle, one soil's c and phi; F = S / divisor / M iterated
/// to 1e-10. Optional horizontal seismic coefficient (moments of the cells about the centre)
/// and vertical line loads. passiveRatio scales, in strips with alpha < 0, the soil cells from
/// the base up to the first other material or the foundation's top (the ground in front, the
/// wall base under the wall, the heel's level behind it).
inline double IndependentBishop(const DrySection& s, Point c, double R, double x0, double x1,
                                double divisor = 1.0, double kh = 0.0,
                                const std::vector<IndependentLoad>& loads = {},
                                double passiveRatio = 1.0,
                                const IndependentExtras& extras = {}) {
    const double bat = s.batterDeg * kPi / 180.0;
    const double heelX = s.baseWidth * std::cos(bat), heelY = -s.baseWidth * std::sin(bat);
    const auto foundationTop = [&](double x) {
        if (x < 0) return s.frontHeight;
        return x <= heelX ? -x * std::tan(bat) : heelY;
    };
    const int strips = 2000;
    const double dx = (x1 - x0) / strips;
    const double dy = 0.003;
    const double yMax = s.TotalHeight() + s.length1 + 5.0;
    struct Strip {
        double W, alpha;
        Soil base;
    };
    std::vector<Strip> v;
    double M = extras.extraMoment;
    for (int i = 0; i < strips; ++i) {
        const double xa = x0 + i * dx;
        const double xm = xa + 0.5 * dx;
        const double yb = c.y - std::sqrt(R * R - (xm - c.x) * (xm - c.x));
        const double alpha = std::asin((xm - c.x) / R);
        double W = 0.0;
        double surfaceTop = yb;
        bool base = true;
        const Soil baseSoil = MaterialAt(s, xm, yb + 1e-9);
        for (double y = yb + 0.5 * dy; y < yMax; y += dy) {
            const Soil m = MaterialAt(s, xm, y);
            const double g = m.gamma;
            if (!(m == baseSoil) || y > foundationTop(xm)) base = false;
            if (g > 0) {
                W += g * dx * dy * (base && alpha < 0 ? passiveRatio : 1.0);
                M += kh / R * g * dx * dy * (c.y - y);
                surfaceTop = y;
            }
        }
        for (const IndependentLoad& l : loads)
            if (l.x >= xa && l.x < xa + dx) {
                W += l.value;
                M += kh / R * l.value * (c.y - surfaceTop);
            }
        if (extras.surfaceLoad) {
            const double q = extras.surfaceLoad(xm) * dx;
            W += q;
            M += kh / R * q * (c.y - surfaceTop);
        }
        if (extras.passiveWeightless && alpha < 0) W = 0.0;
        W *= 1.0 - extras.kv;
        v.push_back({W, alpha, baseSoil});
        M += W * std::sin(alpha);
    }
    double F = 1.0;
    for (int round = 0; round < 1000; ++round) {
        double S = 0.0;
        for (const Strip& st : v) {
            const double tphi = std::tan(st.base.phiDeg * kPi / 180.0);
            S += (st.base.cohesion * dx + tphi * st.W) /
                 (std::cos(st.alpha) + std::sin(st.alpha) * tphi / F);
        }
        const double Fnew = S / divisor / M;
        if (std::fabs(Fnew - F) < 1e-10) return Fnew;
        F = Fnew;
    }
    return F;
}

/// The circle through three points by solving the two perpendicular-bisector equations.
inline void CircleOf(Point a, Point b, Point c, Point& centre, double& R) {
    const double a11 = 2 * (b.x - a.x), a12 = 2 * (b.y - a.y);
    const double a21 = 2 * (c.x - a.x), a22 = 2 * (c.y - a.y);
    const double r1 = b.x * b.x + b.y * b.y - a.x * a.x - a.y * a.y;
    const double r2 = c.x * c.x + c.y * c.y - a.x * a.x - a.y * a.y;
    const double det = a11 * a22 - a12 * a21;
    centre = {(r1 * a22 - r2 * a12) / det, (a11 * r2 - a21 * r1) / det};
    R = std::hypot(a.x - centre.x, a.y - centre.y);
}

}  // namespace quarn::testing

// The forces on the wall besides the active thrust: the passive thrust of the ground in front of
// the toe and the weight of the wall (or of the part above a gabion layer) with the water in
// front, the loads on its top and the seismic coefficients. Reads WallData, FoundationData,
// LoadsData, the partial factors and the section geometry (LayerQuads, WaterSurface).
#include <cmath>
#include <numbers>

#include "model/plane.h"
#include "model/project.h"
#include "model/units.h"
#include "model/wall_equilibrium.h"
#include "model/wall_equilibrium_internal.h"

namespace quarn {

namespace {

constexpr double Pi = std::numbers::pi;

// A force with its direction and point; the passive thrust of one ground shape.
struct Thrust {
    double force = 0.0;
    double direction = 0.0;
    double x = 0.0;
    double y = 0.0;
};

// The thrust of a linear pressure diagram from `top` at the surface to `bottom` at depth h,
// acting on the front face of the wall (x = tan βw·y) at the diagram's centroid height.
Thrust PassiveFromDiagram(double top, double bottom, double h, double direction, double tanBw) {
    Thrust t;
    t.force = (top + bottom) / 2.0 * h;
    t.direction = direction;
    const double moment = top * h * h / 2.0 + (bottom - top) * h * h / 6.0;
    t.y = t.force > 1e-5 ? moment / t.force : moment;
    t.x = tanBw * t.y;
    return t;
}

}  // namespace

double WallBatter() {
    const double b = WallData.batter;
    return IsSet(b) ? b * Pi / 180.0 : 0.0;
}

double SetOrZero(double v) { return IsSet(v) ? v : 0.0; }

double PassivePressure(double phi, double c, double beta, double sigma) {
    const double cb = std::cos(beta);
    const double sb = std::sin(beta);
    const double s2 = cb * cb * sigma;
    const double s1 = sb * cb * sigma;
    const double sp = std::sin(phi);
    const double cp = std::cos(phi);
    const double d = (sp * s2 + cp * c) * (sp * s2 + cp * c) - (cp * s1) * (cp * s1);
    if (d < 0.0) return EmptyValue;
    const double t = (s2 + c * sp * cp + std::sqrt(d)) / (cp * cp);
    const double u = sp * t + c * cp;
    const double tb = std::tan(beta);
    const double k = tb * tb + 1.0;
    const double d2 = t * t - k * (t * t - u * u);
    if (d2 < 0.0) return EmptyValue;
    const double v = (t + std::sqrt(d2)) / k;
    const double result = std::sqrt(v * v + (tb * v) * (tb * v));
    return std::isfinite(result) ? result : EmptyValue;
}

void PassiveThrust(ForceRecord& result) {
    const FoundationRecord& f = FoundationData;
    const double h = SetOrZero(f.height);
    const double gammaF = SetOrZero(f.unitWeight);
    const double cf = SetOrZero(f.cohesion);
    const double phiF = SetOrZero(f.friction) * Pi / 180.0;
    const double hw = f.waterHeight;
    const double tanBw = std::tan(WallBatter());

    // A slope of 90° or more (or none) is flat ground.
    const double betaF = (IsSet(f.slope) && f.slope < 90.0) ? f.slope * Pi / 180.0 : 0.0;

    // Water at or above the ground in front lightens it.
    const double gammaEff =
        (IsSet(hw) && hw >= h - 1e-5) ? gammaF - 0.8 * WaterUnitWeight : gammaF;
    const double sigma = gammaEff * h;

    // Pressures at the surface and at the base level, on the sloped and on flat ground.
    const double pt = PassivePressure(phiF, cf, betaF, 0.0);
    const double pb = PassivePressure(phiF, cf, betaF, sigma);
    const double ft = PassivePressure(phiF, cf, 0.0, 0.0);
    const double fb = PassivePressure(phiF, cf, 0.0, sigma);
    if (!IsSet(pt) || !IsSet(pb) || !IsSet(ft) || !IsSet(fb)) {
        result.force = 0.0;
        result.direction = 0.0;
        result.x = 0.0;
        result.y = 0.0;
        return;
    }

    // (Foundation layers above the base level would split the zone; validated
    // input has none, so the passive zone is the foundation's own material.)
    const Thrust sloped = PassiveFromDiagram(pt, pb, h, -betaF, tanBw);
    const Thrust flat = PassiveFromDiagram(ft, fb, h, 0.0, tanBw);

    // The flat ground in front counts in full when it covers the passive zone.
    Thrust chosen = sloped;
    if (IsSet(f.length)) {
        const double zone = std::tan(Pi / 4.0 + phiF / 2.0) * h;
        if (zone <= f.length) {
            chosen = flat;
        } else {
            const double r = (zone - f.length) / zone;
            chosen.force = r * sloped.force + (1.0 - r) * flat.force;
            chosen.direction = r * sloped.direction + (1.0 - r) * flat.direction;
            chosen.x = r * sloped.x + (1.0 - r) * flat.x;
            chosen.y = r * sloped.y + (1.0 - r) * flat.y;
        }
    }
    result.force = chosen.force;
    result.direction = chosen.direction;
    result.x = chosen.x;
    result.y = chosen.y;
}

AreaCentroid PolygonAreaCentroid(const std::vector<Point>& outline) {
    AreaCentroid out;
    const size_t n = outline.size();
    if (n == 0) return out;
    double a2 = 0.0;  // twice the signed area
    double cx = 0.0;
    double cy = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const Point& p = outline[i];
        const Point& q = outline[(i + 1) % n];
        const double cross = p.x * q.y - q.x * p.y;
        a2 += cross;
        cx += (p.x + q.x) * cross;
        cy += (p.y + q.y) * cross;
    }
    if (std::fabs(a2) > 1e-14) {
        out.area = a2 / 2.0;
        out.x = cx / (3.0 * a2);
        out.y = cy / (3.0 * a2);
    } else {
        for (const Point& p : outline) {
            out.x += p.x;
            out.y += p.y;
        }
        out.x /= static_cast<double>(n);
        out.y /= static_cast<double>(n);
    }
    return out;
}

double ActiveLengthFactor() { return TechnicalToSystem(ActiveUnitSystem()).length; }

double ActiveStressFactor() { return TechnicalToSystem(ActiveUnitSystem()).stress; }

void WallWeight(int n, ForceRecord& result, const Segment& backLine) {
    const int top = WallData.GabionLayerCount;
    const double porosity = SetOrZero(WallData.porosity);
    const double gammaR = SetOrZero(WallData.rockfillUnitWeight);
    const double gammaW = WaterUnitWeight;
    const double batter = WallBatter();
    const Point heel{backLine.x2, backLine.y2};

    // The section in front of the straight back line and above the bottom of block n.
    std::vector<Point> outline{heel, {backLine.x1, backLine.y1}};
    for (int k = top; k >= n; --k) {
        outline.push_back(LayerQuads[static_cast<size_t>(k)][3]);
        outline.push_back(LayerQuads[static_cast<size_t>(k)][0]);
    }
    const AreaCentroid section = PolygonAreaCentroid(outline);
    double xc = section.x;
    double yc = section.y;

    // A rock fill without a positive unit weight weighs nothing (and is not divided by).
    double w = gammaR > 0.0 ? std::fabs(section.area) * (1.0 - porosity) * gammaR : 0.0;
    if (OverturningSetFlag) {
        w *= PartialFactors.gamaGwallOV;
    } else if (NormativeSelected) {
        w *= PartialFactors.gamaGwall;
    }

    // Buoyancy of the water in front of the wall.
    const double hwFront = WaterSurface.y2;
    const Quad& bottom = LayerQuads[static_cast<size_t>(n)];
    const Quad& topQuad = LayerQuads[static_cast<size_t>(top)];
    if (gammaR > 0.0 && hwFront > bottom[0].y + 1e-5) {
        if (hwFront >= topQuad[3].y) {
            w *= 1.0 - gammaW / gammaR;
        } else {
            Point cross;
            SegmentLineCross(WaterSurface, backLine, cross);
            std::vector<Point> wet{heel};
            if (IsSet(cross.x) && IsSet(cross.y)) wet.push_back(cross);
            wet.push_back({WaterSurface.x2, WaterSurface.y2});
            for (int k = top; k >= n; --k) {
                const Quad& q = LayerQuads[static_cast<size_t>(k)];
                if (q[3].y < hwFront) wet.push_back(q[3]);
                if (q[0].y < hwFront) wet.push_back(q[0]);
            }
            const AreaCentroid sub = PolygonAreaCentroid(wet);
            const double lift = gammaW * (1.0 - porosity) * std::fabs(sub.area);
            const double wNew = w - lift;
            if (std::fabs(wNew) > 1e-12) {
                xc = (w * xc - lift * sub.x) / wNew;
                yc = (w * yc - lift * sub.y) / wNew;
            }
            w = wNew;
        }
    }

    // The loads on the wall top, each shifting the centroid.
    auto add = [&](double load, double x, double y) {
        const double total = w + load;
        if (std::fabs(total) > 1e-12) {
            xc = (w * xc + load * x) / total;
            yc = (w * yc + load * y) / total;
        }
        w = total;
    };
    const LoadsRecord& loads = LoadsData;
    if (IsSet(loads.wallLoad)) {
        const double wq = (topQuad[2].x - topQuad[3].x) * loads.wallLoad / std::cos(batter);
        add(wq, (topQuad[2].x + topQuad[3].x) / 2.0, (topQuad[2].y + topQuad[3].y) / 2.0);
    }
    if (IsSet(loads.wallLineLoad)) {
        // An empty offset puts the load at the back top corner rather than at 1.7e38.
        const double offset = SetOrZero(loads.wallLineOffset);
        add(loads.wallLineLoad, topQuad[2].x - offset, topQuad[2].y + std::tan(batter) * offset);
    }

    // Seismic coefficients.
    if (IsSet(loads.kv)) w = (1.0 - loads.kv) * w;
    const double hs = IsSet(loads.kh) ? loads.kh * w : 0.0;

    result.force = std::sqrt(w * w + hs * hs);
    result.direction = std::fabs(hs) <= 1e-5 ? Pi / 2.0 : std::atan(w / hs);
    result.x = xc;
    result.y = yc;
}

}  // namespace quarn

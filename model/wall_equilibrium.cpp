// Whole-wall checks: from the active thrust, the passive thrust and the weight, the resultant on
// the base, the bearing capacity of the foundation, the sliding resistance (with the friction of
// a base extension beyond the heel), the overturning moments and the base pressures. Writes
// record 0 of ResultRecords (fields 1-12 and 17), WallAnalysisSummary[4] and the named sliding,
// eccentricity and moment values.
#include <cmath>
#include <numbers>

#include "model/project.h"
#include "model/results.h"
#include "model/wall_equilibrium.h"
#include "model/wall_equilibrium_internal.h"

namespace quarn {

namespace {

constexpr double Pi = std::numbers::pi;

// Divides by a partial factor only when it can be divided by.
double DividedBy(double v, double factor) { return factor > 0.0 ? v / factor : v; }

// The height of a surface or boundary chain at x: on its first segment whose end x >= x, or, past
// its last segment, the end height of that segment (the line runs on level beyond it).
double ChainHeightAt(const Segment* first, double x) {
    const Segment* s = first;
    const Segment* last = first;
    for (int guard = 0; s != nullptr && guard < 64; ++guard, s = s->next) {
        last = s;
        if (s->x2 >= x) {
            const double dx = s->x2 - s->x1;
            if (std::fabs(dx) <= 1e-12) return s->y2;
            return s->y1 + (s->y2 - s->y1) * (x - s->x1) / dx;
        }
    }
    return last != nullptr ? last->y2 : 0.0;
}

// The extra friction of the part of the base block beyond the heel of the back line, under the
// soil column that rests on it.
double BaseExtensionResistance(double tanPhi, double c, const Segment& backLine) {
    const double gammaR = SetOrZero(WallData.rockfillUnitWeight);
    const double porosity = SetOrZero(WallData.porosity);
    const double gammaW = WaterUnitWeight;
    const Point corner2 = LayerQuads[0][1];
    const Point corner3 = LayerQuads[0][2];
    const Point p{(backLine.x2 + corner2.x) / 2.0, (backLine.y2 + corner2.y) / 2.0};

    // The backfill surface above the middle of the extension and its surcharge.
    double ys = 0.0;
    double sigmaV = 0.0;
    const Segment& s0 = BackfillSurface[0];
    const Segment& s1 = BackfillSurface[1];
    if (p.x <= s0.x2) {
        ys = std::tan(SetOrZero(BackfillData.slope1) * Pi / 180.0) * (p.x - s0.x1) + s0.y1;
        sigmaV = SetOrZero(LoadsData.backfillLoad1);
    } else if (p.x <= s1.x2) {
        ys = std::tan(SetOrZero(BackfillData.slope2) * Pi / 180.0) * (p.x - s1.x1) + s1.y1;
        sigmaV = SetOrZero(LoadsData.backfillLoad2);
    } else {
        ys = s1.y2;
    }

    // Down through the backfill layers that start above the base block's top.
    double top = ys;
    double gammaC = SetOrZero(BackfillData.unitWeight);
    const double y3 = corner3.y;
    for (int i = 2; i < static_cast<int>(WedgeLayerOrder.size()); ++i) {
        const int layer = WedgeLayerOrder[static_cast<size_t>(i)];
        if (layer < 1 || layer > MaxBackfillLayers) break;
        const Segment& line = BackfillLayerLines[static_cast<size_t>(layer)];
        if (!(line.y1 > y3)) break;
        const double yb = ChainHeightAt(&line, p.x);
        sigmaV += (top - yb) * gammaC;
        top = yb;
        gammaC = SetOrZero(BackfillData.SoilLayer[static_cast<size_t>(layer)].unitWeight);
    }
    double hP = WaterHeightAt(corner3);
    if (!(hP > 0.0)) hP = 0.0;
    sigmaV += (top - y3) * gammaC + (y3 - p.y) * gammaR * (1.0 - porosity) - 0.8 * gammaW * hP;
    const double hw = FoundationData.waterHeight;
    if (IsSet(hw) && y3 - 1e-5 <= hw) sigmaV -= (y3 - p.y) * gammaW * (1.0 - porosity);

    return ExtensionFriction(tanPhi, sigmaV, c, SetOrZero(WallData.baseWidth) -
                                                    std::hypot(backLine.x2, backLine.y2),
                             WallData.meshStrength);
}

}  // namespace

double DesignRestoringMoment(double ms) {
    if (OverturningSetFlag) return DividedBy(ms, PartialFactors.gamaRmOV);
    if (NormativeSelected) return DividedBy(ms, PartialFactors.gamaRm);
    return ms;
}

double WallTopY() {
    return LayerQuads[static_cast<size_t>(WallData.GabionLayerCount)][3].y;
}

BasePressureResult BasePressures(double N, double B, double momentDifference) {
    BasePressureResult out;  // not applicable, factor 0
    if (!(N > 0.0) || !(B > 0.0) || !(momentDifference > 0.0)) return out;
    const double a = momentDifference / N;  // where the resultant meets the base, from the toe
    const double e = B / 2.0 - a;
    if (!std::isfinite(a)) return out;
    if (std::fabs(e) <= B / 6.0) {
        out.toe = N / B * (1.0 + 6.0 * e / B);
        out.heel = N / B * (1.0 - 6.0 * e / B);
        out.factor = 1.0;
    } else if (e > 0.0) {
        // Towards the toe: a triangle of length 3a from the toe.
        out.toe = 2.0 * N / (3.0 * a);
        out.heel = 0.0;
    } else if (B - a > 0.0) {
        // Towards the heel: a triangle of length 3(B - a) from the heel.
        out.heel = 2.0 * N / (3.0 * (B - a));
        out.toe = 0.0;
    }
    return out;
}

BearingFactors FoundationBearingFactors(double phi) {
    BearingFactors f;
    const double t = std::tan(phi);
    const double k = std::tan(Pi / 4.0 + phi / 2.0);
    f.Nq = std::exp(Pi * t) * k * k;
    f.Nc = phi <= 1e-5 ? 0.0 : (f.Nq - 1.0) / t;
    f.Ngamma = 1.8 * (f.Nq - 1.0) * t;
    return f;
}

double BearingCapacity(double c, double phi, double q, double h, double B, double T, double N,
                       double gammaF) {
    if (!(N > 0.0) || !(B > 0.0)) return 0.0;
    const BearingFactors f = FoundationBearingFactors(phi);
    const double dq = 1.0 + 0.35 * h / B;
    const double i = 1.0 - 0.5 * T / N;
    return c * f.Nc * dq + q * f.Nq * dq * i + i * i * B * (gammaF / 2.0) * f.Ngamma;
}

double OverburdenAtBase(double h, double gammaF, double hw) {
    double q = gammaF * h;
    if (IsSet(hw) && hw > 1e-5) {
        const double gammaSub = gammaF - 0.8 * WaterUnitWeight;
        q = hw <= h - 1e-5 ? (h - hw) * gammaF + hw * gammaSub : gammaSub * h;
    }
    return q;
}

double ExtensionFriction(double tanPhi, double sigmaV, double c, double length,
                         double meshStrength) {
    if (!IsSet(meshStrength)) return 0.0;
    const double rx = (tanPhi * sigmaV + 0.5 * c) * length;
    const double cap = 2.0 * meshStrength / 1.2;
    return rx > cap ? cap : rx;
}

void WholeWallResults(const ForceRecord& thrust, const ForceRecord& passive,
                      const ForceRecord& weight, double& factor, double& first, double& second,
                      int kind, const Segment& backLine) {
    const double bw = WallBatter();
    const double sbw = std::sin(bw);
    const double cbw = std::cos(bw);
    const double e = thrust.force, dE = thrust.direction, xE = thrust.x, yE = thrust.y;
    const double ep = passive.force, dP = passive.direction, xP = passive.x, yP = passive.y;
    const double wt = weight.force, dW = weight.direction, xW = weight.x, yW = weight.y;
    const double fh = SetOrZero(LoadsData.horizontalForce);
    const double yt = WallTopY();
    ResultRecord& rec = ResultRecords[0];

    // Normal and driving forces on the base. The passive thrust pushes towards the backfill
    // (its horizontal part has the opposite sense of the active thrust's), so on a base tilted
    // by the batter its share of the normal force is sin(dP - βw), not sin(dP + βw): a push
    // towards the heel, down the tilted base, lifts the wall off it. This keeps N equal to the
    // resultant's component normal to the base (H·sin βw + V·cos βw).
    const double wh = wt * std::cos(dW) - fh;
    const double wv = wt * std::sin(dW);
    const double n = cbw * wv + sbw * wh + std::sin(dE + bw) * e + std::sin(dP - bw) * ep;
    const double t = cbw * wh + std::cos(dE + bw) * e;

    rec.r[1] = e;
    rec.r[2] = dE;
    rec.r[3] = xE;
    rec.r[4] = yE;
    rec.r[5] = ep;
    rec.r[6] = dP;
    rec.r[7] = xP;
    rec.r[8] = yP;

    // The resultant.
    const double h = e * std::cos(dE) + wt * std::cos(dW) - ep * std::cos(dP) - fh;
    const double v = e * std::sin(dE) + wt * std::sin(dW) + ep * std::sin(dP);
    rec.r[9] = std::sqrt(h * h + v * v);
    rec.r[10] = std::fabs(h) <= 1e-5 ? Pi / 2.0 : std::atan(v / h) + (h < 0.0 ? Pi : 0.0);

    // Moments about the toe.
    double mo = std::cos(dE) * yE * e + std::cos(dW) * yW * wt;
    double ms = std::sin(dE) * xE * e + (std::cos(dP) * yP + std::sin(dP) * xP) * ep +
                std::sin(dW) * xW * wt;
    if (fh >= 0.0) {
        ms += fh * yt;
    } else {
        mo -= fh * yt;
    }

    // Where the resultant meets the base (undefined without base contact). (Ms - Mo)/N is that
    // point's distance from the toe ALONG the tilted base; its x is that times cos βw (the
    // reports take the eccentricity back as B/2 - x/cos βw).
    const bool contact = n > 0.0;
    const double xr = contact ? (ms - mo) / n * cbw : EmptyValue;
    rec.r[11] = xr;
    rec.r[12] = contact ? -std::tan(bw) * xr : EmptyValue;

    // The foundation's strength at the base; layers at or above it take over.
    const FoundationRecord& f = FoundationData;
    double phi = SetOrZero(f.friction);
    double c = SetOrZero(f.cohesion);
    for (int k = 1; k <= f.FoundationLayerCount && k <= MaxFoundationLayers; ++k) {
        const FoundationLayer& layer = f.FoundationLayer[static_cast<size_t>(k)];
        if (IsSet(layer.depth) && layer.depth <= 0.0) {
            phi = SetOrZero(layer.friction);
            c = SetOrZero(layer.cohesion);
        }
    }
    phi *= Pi / 180.0;
    const double tanPhi = std::tan(phi);

    // Overburden in front at the base level, base length and eccentricity.
    const double fHeight = SetOrZero(f.height);
    const double gammaF = SetOrZero(f.unitWeight);
    const double q = OverburdenAtBase(fHeight, gammaF, f.waterHeight);
    const double b = std::hypot(backLine.x2, backLine.y2);
    BaseEccentricity = contact ? b / 2.0 - (ms - mo) / n : EmptyValue;

    // Bearing capacity, divided by the resistance factor only outside the overturning
    // pass.
    double qult = BearingCapacity(c, phi, q, fHeight, b, t, n, gammaF);
    if (!OverturningSetFlag && NormativeSelected) {
        if (PartialFactors.gamaRv > 0.0) {
            qult /= PartialFactors.gamaRv;
        } else if (PartialFactors.gamaRvOV > 0.0) {
            qult /= PartialFactors.gamaRvOV;
        }
    }
    WallAnalysisSummary[4] = qult;

    // Sliding resistance along the base.
    const double baseReduction = WallData.baseGeoReduction;
    const double rb = (WallData.baseGeotextile && IsSet(baseReduction) && baseReduction < 100.0)
                          ? 1.0 - baseReduction / 100.0
                          : 1.0;
    // The passive thrust's component along the base, against sliding (see N above).
    double r = tanPhi * n * rb + 0.5 * c * b + std::cos(dP - bw) * ep;

    // The base beyond the heel of the back line.
    if (b < SetOrZero(WallData.baseWidth) - 1e-5) r += BaseExtensionResistance(tanPhi, c, backLine);
    rec.r[17] = r;

    switch (kind) {
    case 1: {  // sliding
        if (std::fabs(t) <= 1e-5) {
            factor = EmptyValue;
        } else {
            double rd = r + sbw * wv;
            if (NormativeSelected) {
                rd = OverturningSetFlag ? DividedBy(rd, PartialFactors.gamaRhOV)
                                        : DividedBy(rd, PartialFactors.gamaRh);
            }
            SlidingResistingForce = rd;
            factor = rd / std::fabs(t);
        }
        first = r;
        second = t;
        SlidingSafetyFactor = factor;
        SlidingDrivingForce = std::fabs(t);
        break;
    }
    case 2: {  // overturning
        if (mo <= 1e-5) {
            factor = EmptyValue;
        } else {
            const double resisting = DesignRestoringMoment(ms);
            if (OverturningSetFlag) {
                OverturningMoment = mo;
                ResistingMoment = resisting;
            }
            factor = resisting / mo;
        }
        first = ms;
        second = mo;
        break;
    }
    case 3: {  // base pressures: first the heel, second the toe
        const BasePressureResult p = BasePressures(n, b, ms - mo);
        factor = p.factor;
        first = p.heel;
        second = p.toe;
        break;
    }
    default:
        break;
    }
}

}  // namespace quarn

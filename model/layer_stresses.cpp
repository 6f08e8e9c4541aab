// Internal stresses of the wall: for the part above the bottom of gabion layer n, the forces and
// moments about the front bottom corner of that layer, the largest normal stress and the shear
// force there, against the admissible stresses of the gabion fill and mesh. Writes record n of
// ResultRecords (fields 1-4 and 9-18, computed flag 1).
//
// The fill's default cohesions (15.0, 22.5) and the constant terms of its admissible bearing
// stress are kept as the method gives them, in technical units and not scaled by the unit
// system, so a layer's shear factor depends on the unit system in which the check runs.
#include <cmath>
#include <numbers>

#include "model/project.h"
#include "model/results.h"
#include "model/wall_equilibrium.h"
#include "model/wall_equilibrium_internal.h"

namespace quarn {

namespace {

constexpr double Pi = std::numbers::pi;

// A product attribute averaged over the layer's width when its front is a strong face: the
// strong-face product over a front strip of width 1, the chosen product over the rest.
double LayerPU(int n, double wn, double product, double strongFace) {
    if (StrongFaceSetup.flags[0] && LayerHasStrongFace(StrongFaceSetup, n) && wn != 0.0) {
        return (strongFace * 1.0 + product * (wn - 1.0)) / wn;
    }
    return product;
}

}  // namespace

double FillCohesion(int n, double wn, double hn) {
    const double stress = ActiveStressFactor();
    const double len = ActiveLengthFactor();
    double pu = LayerPU(n, wn, ProductPU10, StrongFaceSetup.pu10);
    double cStar = 0.0;
    if (pu == 0.0) cStar = 15.0;
    if (hn < 0.7 * len - 1e-5) {  // a layer lower than 0.7 m
        pu = LayerPU(n, wn, ProductPU05, StrongFaceSetup.pu05);
        if (pu == 0.0) cStar = 22.5;
    }
    if (pu != 0.0) cStar = (0.3 * pu - 0.5) * stress;
    return cStar;
}

double FillBearingStress(double cStar, double wn) {
    const double phi = Pi / 4.0;
    const double k = std::tan(Pi / 4.0 + phi / 2.0);
    const double nq = std::exp(Pi * std::tan(phi)) * k * k;
    const double nc = (nq - 1.0) / std::tan(phi);
    const double ng = 1.5 * (nq - 1.0) * std::tan(phi);
    return (cStar * nc + nq + 0.85 * wn * ng + 20.0 * wn) / 3.0;
}

void LayerStresses(int n, const ForceRecord& thrust, const ForceRecord& weight,
                   double& stressFactor, double& overturningFactor, double& shearFactor) {
    if (n < 1 || n > MaxGabionLayers) return;
    const size_t idx = static_cast<size_t>(n);
    const double bw = WallBatter();
    const double sbw = std::sin(bw);
    const double cbw = std::cos(bw);
    const double e = thrust.force, dE = thrust.direction, xE = thrust.x, yE = thrust.y;
    const double g = weight.force, dW = weight.direction, xW = weight.x, yW = weight.y;
    const bool hasFh = IsSet(LoadsData.horizontalForce);
    const double fh = hasFh ? LoadsData.horizontalForce : 0.0;
    const double yt = WallTopY();
    const double x0 = LayerQuads[idx][0].x;
    const double y0 = LayerQuads[idx][0].y;
    const GabionLayer& layer = WallData.GabionLayers[idx];
    const double wn = SetOrZero(layer.width);
    const double hn = SetOrZero(layer.height);
    ResultRecord& rec = ResultRecords[idx];

    // Normal and shear forces on the layer's bottom.
    const double wh = g * std::cos(dW) - fh;
    const double wv = g * std::sin(dW);
    const double nForce = cbw * wv + sbw * wh + std::sin(dE + bw) * e;
    double t = -sbw * wv + cbw * wh + std::cos(dE + bw) * e;
    if (std::fabs(t) < 1e-5) t = 1e-5;

    // The thrust and the resultant on the layer's bottom.
    rec.r[1] = e;
    rec.r[2] = dE;
    rec.r[3] = xE;
    rec.r[4] = yE;
    const double h = e * std::cos(dE) + g * std::cos(dW) - fh;
    const double v = e * std::sin(dE) + g * std::sin(dW);
    rec.r[9] = std::sqrt(h * h + v * v);
    rec.r[10] = std::fabs(h) <= 1e-5 ? Pi / 2.0 : std::atan(v / h) + (h < 0.0 ? Pi : 0.0);

    // Moments about the front bottom corner, the horizontal force always driving.
    const double meBare = (std::cos(dE) * (yE - y0) - std::sin(dE) * (xE - x0)) * e;
    const double mwBare = (std::sin(dW) * (xW - x0) - std::cos(dW) * (yW - y0)) * g;
    const double me4 = meBare - fh * (yt - y0);
    if (nForce > 0.0) {
        // (MW - ME)/N is the distance from the corner along the tilted bottom; x is that
        // times cos βw.
        rec.r[11] = (mwBare - me4) / nForce * cbw + x0;
        rec.r[12] = y0 - std::tan(bw) * (rec.r[11] - x0);
    } else {  // no contact on the layer's bottom: no point where the resultant meets it
        rec.r[11] = EmptyValue;
        rec.r[12] = EmptyValue;
    }
    rec.computed[1] = true;

    // Shear capacity and admissible bearing stress of the fill.
    const double stress = ActiveStressFactor();
    double s = 0.0;
    double sigmaG = 0.0;
    if (SelectedMeshIndex == 1) {
        s = std::tan(Pi / 4.0) * nForce + wn * SetOrZero(WallData.altCohesion) * stress;
    } else {
        const double cStar = FillCohesion(n, wn, hn);
        s = std::tan(Pi / 4.0) * nForce + wn * cStar;
        sigmaG = FillBearingStress(cStar, wn);
    }
    shearFactor = s / std::fabs(t);
    if (!(shearFactor > 0.0)) shearFactor = 0.0;

    // The moments again, the horizontal force now by its sign.
    double me = meBare;
    double mw = mwBare;
    if (hasFh) {
        if (fh >= 0.0) {
            mw += fh * (yt - y0);
        } else {
            me -= fh * (yt - y0);
        }
    }

    // Largest normal stress (triangular diagram) and the admissible one.
    const double gammaR = SetOrZero(WallData.rockfillUnitWeight);
    const double porosity = SetOrZero(WallData.porosity);
    const double sigmaAdm = (50.0 * (gammaR / WaterUnitWeight) * (1.0 - porosity) - 30.0) * stress;
    const double arm = mw - me;
    double sigmaMax = EmptyValue;
    if (arm > 0.0) {
        sigmaMax = nForce * nForce / (2.0 * arm);
        if (!std::isfinite(sigmaMax)) sigmaMax = EmptyValue;
    }

    rec.r[13] = me;
    rec.r[14] = mw;
    rec.r[15] = sigmaMax;
    rec.r[16] = sigmaAdm;
    rec.r[17] = wn > 0.0 ? s / wn : 0.0;
    rec.r[18] = sigmaG;

    // Factors: an overturning ratio that is not positive is not applicable.
    overturningFactor = me > 0.0 ? mw / me : EmptyValue;
    if (overturningFactor < 0.0) overturningFactor = EmptyValue;
    if (!IsSet(sigmaMax)) {
        stressFactor = 0.0;  // the layer overturns: the resultant leaves its bottom
    } else if (sigmaMax > 0.0) {
        stressFactor = sigmaAdm / sigmaMax;
        if (!(stressFactor > 0.0)) stressFactor = 0.0;
    } else {
        stressFactor = EmptyValue;  // nothing presses on the layer's bottom
    }
}

}  // namespace quarn

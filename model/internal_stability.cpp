/*
 * Turns the stored results of a run into one check row per gabion layer and derives a verdict from
 * the rows. Forces and stresses come from the result records and the wall geometry, so both must
 * belong to the same run. The two factors are then computed from the values as printed, and the
 * verdict tests those rounded factors, not the raw stresses.
 */
#include "model/internal_stability.h"

#include <algorithm>
#include <cmath>

#include "model/numtext.h"
#include "model/project.h"
#include "model/results.h"
#include "model/section_geometry.h"

namespace quarn {

namespace {

constexpr double kPi = 3.14159265358979323846;

double OrZero(double v) { return IsSet(v) ? v : 0.0; }

}  // namespace

bool LayerStabilityCheck::fails() const {
    if (!computed) return false;
    // Has to be tested on its own: an overturning layer has no normal stress, and a factor of 0
    // would pass below.
    if (overturns) return true;
    // A factor of 0 is no check (nothing acts): not a failure.
    return (shearFactor > 0.0 && shearFactor < RequiredInternalFactor) ||
           (normalFactor > 0.0 && normalFactor < RequiredInternalFactor);
}

double PrintedCheckFactor(const std::string& numerator, const std::string& divisor, bool absolute) {
    // Compares the text, so a stress of 0.004, printed as 0.00, gives no factor. For 100.00 over
    // 30.00 the result is 3.33. A divisor of -0.00 gets past this line, but its quotient is not
    // finite and also ends as 0.
    if (divisor == "0.00") return 0.0;
    try {
        const double n = StrToReal(numerator);
        double d = StrToReal(divisor);
        if (absolute) d = std::fabs(d);
        const double q = n / d;
        return IsSet(n) && IsSet(d) && std::isfinite(q) ? StrToReal(RealToStr(q)) : 0.0;
    } catch (const NumberFormatError&) {
        return 0.0;
    }
}

std::vector<LayerStabilityCheck> InternalStabilityChecks(int rowsOfRun) {
    std::vector<LayerStabilityCheck> out;
    const double beta = OrZero(WallData.batter) * kPi / 180.0;
    // The row count includes the base block: 4 rows give layers 3, 2, 1. With 0 or 1 rows the loop
    // does not run.
    const int top = std::clamp(rowsOfRun, 0, MaxGabionLayers + 1) - 1;  // the top gabion layer
    for (int layer = top; layer >= 1; --layer) {
        const size_t i = static_cast<size_t>(layer);
        const ResultRecord& rec = ResultRecords[i];
        LayerStabilityCheck c;
        c.layer = layer;
        c.computed = rec.computed[1];
        if (c.computed) {
            const double r = rec.r[9];
            const double delta = rec.r[10];
            const double width = WallData.GabionLayers[i].width;
            c.height = BackfillSurface[0].y1 - LayerQuads[i][1].y;
            // The batter was converted to radians above; delta is added as stored, so it must be
            // in radians. With r = 100 and a sum of 30°, the normal force is 50 and the shear
            // force 86.6.
            c.normalForce = r * std::sin(beta + delta);
            c.shearForce = r * std::cos(beta + delta);
            c.moment = rec.r[14] - rec.r[13];
            c.shearStress = width != 0.0 && IsSet(width) ? c.shearForce / width : EmptyValue;
            c.shearAllowed = rec.r[17];
            c.normalStress = rec.r[15];
            c.normalAllowed = rec.r[16];
            if (NormativeSelected) {
                // Each allowable stress over its own resistance factor.
                c.shearAllowed /= OverturningSetFlag ? PartialFactors.gamaReintShearOV : PartialFactors.gamaReintShear;
                c.normalAllowed /= OverturningSetFlag ? PartialFactors.gamaReintCompOV : PartialFactors.gamaReintComp;
            }
            c.overturns = !IsSet(rec.r[15]);
        }
        // The factors of the printed values (a layer not computed prints zeros: no factor).
        const auto text = [&c](double v) { return c.computed ? RealToStr(v) : std::string("0.00"); };
        c.shearFactor = PrintedCheckFactor(text(c.shearAllowed), text(c.shearStress), true);
        c.normalFactor = PrintedCheckFactor(text(c.normalAllowed), text(c.normalStress), false);
        out.push_back(c);
    }
    return out;
}

std::string InternalStabilityVerdict(const std::vector<LayerStabilityCheck>& checks) {
    bool any = false;
    for (const LayerStabilityCheck& c : checks) {
        // Skipped rows do not set the flag, so a run without computed layers cannot read as Ok.
        if (!c.computed) continue;
        if (c.fails()) return kVerdictFailed;
        any = true;
    }
    return any ? kVerdictOk : std::string();
}

}  // namespace quarn

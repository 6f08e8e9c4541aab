// The internal stability check of the wall as the printed report states it: for each gabion
// layer, from the top down, the forces on the bottom of the layer, the shear and normal stresses
// there against their allowable values (each over its resistance factor under a standard), and
// the two check factors (allowable over acting). Internal stability holds when no layer's shear
// or normal stress factor is below the required value.
//
// From: the result records of the layers (the last internal stresses computed, in a run of all
// analyses those of its last pass), the wall's batter and layer widths, the backfill surface and
// layer corners of the section geometry, the standard's resistance factors.
// Writes nothing: the report's table, its verdict and the run's verdict all read these rows, so
// the verdict printed beside the table is the verdict of the numbers in it.
#pragma once

#include <string>
#include <vector>

namespace quarn {

/// The factor each stress check must reach: the allowable stresses are admissible values, so an
/// acting stress up to the allowable one passes.
inline constexpr double RequiredInternalFactor = 1.0;

/// The verdicts the check gives; the report prints them in the language in force.
inline constexpr char kVerdictOk[] = "Ok";
inline constexpr char kVerdictFailed[] = "Failed";

/// One gabion layer's check. Values in the active units; EmptyValue where there is none.
struct LayerStabilityCheck {
    int layer = 0;           // the gabion layer (its result record)
    bool computed = false;   // its internal stresses were computed
    double height = 0.0;     // from the backfill top down to the layer's bottom
    double normalForce = 0.0;
    double shearForce = 0.0;
    double moment = 0.0;
    double shearStress = 0.0;
    double shearAllowed = 0.0;
    double normalStress = 0.0;
    double normalAllowed = 0.0;
    /// Allowable over acting, as the report prints it: the quotient of the two values' texts
    /// (2 decimals), rounded to 2 decimals; 0 when there is no quotient (nothing acts, or a
    /// value has no text).
    double shearFactor = 0.0;
    double normalFactor = 0.0;
    /// The resultant leaves the layer's bottom: the layer turns over on its front edge. No
    /// normal stress can be given, and the layer fails its check.
    bool overturns = false;
    /// A factor below RequiredInternalFactor, or the layer turns over.
    bool fails() const;
};

/// The checks of the gabion layers below the top row of the last run (`rowsOfRun` is
/// LayerRowCount: layers + 1), the top layer first; none for fewer than two rows.
std::vector<LayerStabilityCheck> InternalStabilityChecks(int rowsOfRun);

/// kVerdictFailed when a computed layer fails, kVerdictOk when at least one layer was checked
/// and none fails, empty text when no layer was computed (no verdict).
std::string InternalStabilityVerdict(const std::vector<LayerStabilityCheck>& checks);

/// The quotient of two printed values (2-decimal texts, as RealToStr writes them): 0 when the
/// divisor reads "0.00" or either text is no number; otherwise rounded to 2 decimals. With
/// `absolute` the divisor's size is taken.
double PrintedCheckFactor(const std::string& numerator, const std::string& divisor, bool absolute);

}  // namespace quarn

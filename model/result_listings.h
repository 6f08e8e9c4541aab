// The plain-text result listings of the analysis commands, built as data: a caption and lines
// from the catalogue's texts with their English defaults. The desktop shows them in the
// listing window; the model never shows anything itself.
//
// Numbers are fixed-point with 2 decimals (factors of safety 3), followed by a blank and the
// unit name of the active unit system. A value that does not exist (EmptyValue: a base
// pressure with the resultant outside the base, the normal stress of a layer that overturns)
// is listed as "N.A." without its unit.
#pragma once

#include <string>
#include <vector>

#include "model/earth_thrust.h"
#include "model/results.h"

namespace quarn {

struct ResultListing {
    std::string caption;
    std::vector<std::string> lines;
};

/// The listing the last analysis driver built (the listing window's text mode).
extern thread_local ResultListing LastResultListing;

/// Text of a listed value: "N.A." for the empty marker, else 2 decimals, a blank and the unit
/// (a value that is not a number shows as "NAN" with its unit: a failure, not "not applicable").
std::string ListedValue(double v, const std::string& unit);

/// Sliding. wall: record 0 (active and passive thrust, the base resultant and its point);
/// weight: the resultant of the wall's weight and loads; batter in radians; driving and
/// resisting: the forces along the base the factor is computed from (SlidingDrivingForce and
/// SlidingResistingForce: resisting / driving is the factor), listed as "Tang. Force" and
/// "Available res. force"; factor: the sliding factor of safety.
/// An empty factor is not applicable ("OK*"); any other factor is listed as a number, and one
/// below 1.3 (a negative one included: the wall slides) adds the warning and sounds one beep.
ResultListing SlidingListing(const ResultRecord& wall, const ForceRecord& weight, double batter,
                             double driving, double resisting, double factor);

/// Overturning: the active and resisting moments about the toe and the factor; an empty factor
/// is not applicable, a factor below 1.5 warns and beeps once.
ResultListing OverturningListing(double activeMoment, double resistingMoment, double factor);

/// Foundation pressures: left (toe) and right (heel) pressures, the middle-third indicator
/// (not positive: not all of the base is used), and the foundation's maximum allowable
/// pressure, or when that is empty the computed one.
ResultListing FoundationListing(double left, double right, double indicator,
                                double maxAllowable, double computedAllowable);

/// The lines of one gabion layer of the internal stress listing.
struct LayerListingValues {
    int layer = 0;
    double height = 0.0;
    double normalForce = 0.0;
    double tangentialForce = 0.0;
    double moment = 0.0;
    double maxNormalStress = 0.0;
    double allowableNormalStress = 0.0;
    double maxShearStress = 0.0;
    double allowableShearStress = 0.0;
};
void AppendLayerListing(ResultListing& listing, const LayerListingValues& values);
/// The internal stress listing's caption with no lines.
ResultListing InternalStressListing();

/// Overall stability: the critical circle and its factor (2 decimals, no unit).
ResultListing OverallStabilityListing(const Circle& circle, double factor);
/// The line an overall stability listing ends with when the search ran on a standard's design
/// values: "Design values: " (in the language in force) and the standard and approach caption.
std::string OverallStabilityDesignValuesLine(const std::string& standardCaption);

/// The notice shown instead of a listing when the slip circle search met no valid circle, in
/// the language in force.
std::string NoValidSlipCircleText();

}  // namespace quarn

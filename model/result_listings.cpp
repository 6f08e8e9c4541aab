/*
 * Turns finished analysis results into translated text listings, each a caption and a run of
 * lines. The sliding, overturning, foundation and overall stability builders return a complete
 * listing in one call, while the internal stress listing is started empty and then extended layer
 * by layer. Values pass through ListedValue, which appends the current unit name without
 * converting anything, so numbers must arrive in the units that UnitNames describes. The two
 * safety factors with a recommended minimum share AddFactor, which can also sound the host's beep
 * while the listing is being built.
 */
#include "model/result_listings.h"

#include <cmath>
#include <numbers>

#include "model/catalogue.h"
#include "model/project.h"
#include "platform/host.h"

namespace quarn {

// One per thread. The builders below return their listing and leave this one alone, so storing a
// result here is up to the caller.
thread_local ResultListing LastResultListing;

namespace {

constexpr double kRadToDeg = 180.0 / std::numbers::pi;

// The unit names are looked up on each call, so a listing carries those in force when it is built;
// lines already made keep their old unit text.
const std::string& LengthUnit() { return UnitNames[1]; }
const std::string& ForceUnit() { return UnitNames[2]; }
const std::string& StressUnit() { return UnitNames[3]; }
// Returned by value because the text is composed: "kN" and "m" give "kN x m".
std::string MomentUnit() { return ForceUnit() + " x " + LengthUnit(); }

// The empty marker, as the computations write it for a value that does not exist. A result
// that is not a number (or infinite) is a failed computation, never "not applicable": it is
// listed as what it is.
bool IsNotApplicable(double v) { return std::isfinite(v) && !IsSet(v); }

// The number selects the translation of the text, so the two must be changed together.
std::string T(const char* text, int number) { return TranslateText(text, number); }

// The four lines of a thrust: force, direction, "Application point:", x and y.
void AddThrust(ResultListing& out, double force, double direction, double x, double y) {
    out.lines.push_back(T("Force = ", 202) + ListedValue(force, ForceUnit()));
    // Directions arrive in radians and are listed in degrees: pi / 6 becomes 30.00.
    out.lines.push_back(T("Direction = ", 203) + FixedDecimals(direction * kRadToDeg, 2) +
                        T(" deg.", 204));
    out.lines.push_back(T("Application point:", 205));
    out.lines.push_back("X = " + ListedValue(x, LengthUnit()));
    out.lines.push_back("Y = " + ListedValue(y, LengthUnit()));
}

// The factor line of a wall check: "OK*" with its explanation for an empty factor (nothing
// drives the failure), else the number; below the recommended minimum (also at or below 0,
// where the wall fails outright) the warning and one beep.
void AddFactor(ResultListing& out, double factor, const char* okText, int okNumber,
               const char* naText, int naNumber, const char* fsText, int fsNumber,
               const char* warnText, int warnNumber, const char* minimum, double minimumValue) {
    // The empty test has to come first, or the marker itself would be printed as a factor. NaN and
    // infinities fall through to the numeric branch.
    if (IsNotApplicable(factor)) {
        out.lines.push_back(T(okText, okNumber));
        out.lines.push_back(T(naText, naNumber));
        return;
    }
    out.lines.push_back(T(fsText, fsNumber) + FixedDecimals(factor, 3));
    // The unrounded factor is compared, so 1.2996 against 1.3 is listed as 1.300 and still warns.
    // The printed text in minimum and the number in minimumValue are separate arguments and must
    // agree.
    if (!(factor >= minimumValue)) {  // a factor that is not a number is no safety either
        out.lines.push_back(T(warnText, warnNumber) + minimum);
        HostBeep();
    }
}

}  // namespace

// 12.5 with "kN" gives "12.50 kN"; an empty value gives "N.A." without a unit.
std::string ListedValue(double v, const std::string& unit) {
    if (IsNotApplicable(v)) return "N.A.";
    return FixedDecimals(v, 2) + " " + unit;
}

// Slots 1 to 4 of wall.r hold the active thrust and 5 to 8 the passive one, each as force,
// direction, x, y; 9 to 12 hold the base resultant's force, angle, x and y. The driving and
// resisting forces and the factor are listed as given, not derived again here.
ResultListing SlidingListing(const ResultRecord& wall, const ForceRecord& weight, double batter,
                             double driving, double resisting, double factor) {
    ResultListing out;
    out.caption = T("SLIDING ANALYSIS RESULT", 200);
    out.lines.push_back(T("\t\tActive Thrust", 201));
    AddThrust(out, wall.r[1], wall.r[2], wall.r[3], wall.r[4]);
    out.lines.emplace_back();
    out.lines.push_back(T("\t\tPassive Thrust", 206));
    AddThrust(out, wall.r[5], wall.r[6], wall.r[7], wall.r[8]);
    out.lines.emplace_back();
    out.lines.push_back(T("\t\tWall Loads", 207));
    // The weight's direction is an angle from the horizontal in radians, so at pi / 2 the whole
    // force is vertical.
    out.lines.push_back(T("Vertical = ", 208) +
                        ListedValue(weight.force * std::sin(weight.direction), ForceUnit()));
    out.lines.push_back(T("Horizontal = ", 209) +
                        ListedValue(weight.force * std::cos(weight.direction), ForceUnit()));
    out.lines.emplace_back();
    out.lines.push_back(T("\t\tForce Under Base", 210));
    const double R = wall.r[9];
    const double phiR = wall.r[10];
    // Adding the batter to the resultant's angle refers it to the tilted base, and the sine takes
    // the part normal to it: R = 100 at a summed angle of 80 degrees lists 98.48.
    out.lines.push_back(T("Normal Force = ", 211) +
                        ListedValue(R * std::sin(batter + phiR), ForceUnit()));
    // The driving force along the base, as the factor divides it (the resultant's own
    // tangential part takes the passive thrust off it, which the factor counts as resisting).
    out.lines.push_back(T("Tang. Force = ", 212) + ListedValue(driving, ForceUnit()));
    out.lines.push_back(T("Application point:", 205));
    out.lines.push_back("X = " + ListedValue(wall.r[11], LengthUnit()));
    out.lines.push_back("Y = " + ListedValue(wall.r[12], LengthUnit()));
    out.lines.push_back(T("Available res. force = ", 213) + ListedValue(resisting, ForceUnit()));
    out.lines.emplace_back();
    AddFactor(out, factor, "\t\tSLIDING FS = OK*", 215,
              "*Not Applicable, Active Thrust Force is Too Small", 216, "\t\tSLIDING FS = ", 214,
              "WARNING: Minimum recommended FS = ", 217, "1.3", 1.3);
    return out;
}

ResultListing OverturningListing(double activeMoment, double resistingMoment, double factor) {
    ResultListing out;
    out.caption = T("OVERTURNING ANALYSIS RESULT", 250);
    out.lines.push_back(T("\t\tActive Moment", 251));
    out.lines.push_back(T("Moment = ", 253) + ListedValue(activeMoment, MomentUnit()));
    out.lines.emplace_back();
    out.lines.push_back(T("\t\tResistive Moment", 252));
    out.lines.push_back(T("Moment = ", 253) + ListedValue(resistingMoment, MomentUnit()));
    out.lines.emplace_back();
    // A factor of 1.4 is listed as 1.400, followed by the warning with 1.5 and a beep.
    AddFactor(out, factor, "\t\tOVERTURNING FS = OK*", 255,
              "Not Applicable, Active Moment is Negative", 256, "\t\tOVERTURNING FS = ", 254,
              "WARNING: Minimum recommended FS =", 257, "1.5", 1.5);
    return out;
}

ResultListing FoundationListing(double left, double right, double indicator,
                                double maxAllowable, double computedAllowable) {
    ResultListing out;
    out.caption = T("FOUNDATION PRESSURE RESULT", 260);
    out.lines.push_back(T("\t\tPressures", 261));
    out.lines.push_back(T("Left side  = ", 262) + ListedValue(left, StressUnit()));
    out.lines.push_back(T("Right side = ", 263) + ListedValue(right, StressUnit()));
    // Written as a negation so that zero and NaN raise the warning too, not just negative values.
    if (!(indicator > 0.0)) out.lines.push_back(T("Warning: Not all base is used!", 264));
    out.lines.emplace_back();
    // A maximum that is set takes precedence over the computed one; if neither is set, the line
    // reads "N.A.". The pressures above are not compared with it here.
    const double allowable = IsSet(maxAllowable) ? maxAllowable : computedAllowable;
    out.lines.push_back(T("Max. Allowable  Pressure = ", 265) + ListedValue(allowable, StressUnit()));
    return out;
}

// Gives the caption only; AppendLayerListing adds the blocks.
ResultListing InternalStressListing() {
    ResultListing out;
    out.caption = T("INTERNAL STRESS ANALYSIS", 270);
    return out;
}

// Call once per layer, in the order the layers should appear, on the listing begun by
// InternalStressListing. Each block ends with an empty line that separates it from the next, and
// earlier lines are kept.
void AppendLayerListing(ResultListing& out, const LayerListingValues& v) {
    out.lines.push_back(T("\t\tLayer ", 271) + std::to_string(v.layer));
    out.lines.push_back(T("Height:\t", 272) + ListedValue(v.height, LengthUnit()));
    out.lines.emplace_back();
    out.lines.push_back(T("Normal force:\t\t", 273) + ListedValue(v.normalForce, ForceUnit()));
    out.lines.push_back(T("Tangential force:\t\t", 274) +
                        ListedValue(v.tangentialForce, ForceUnit()));
    out.lines.push_back(T("Total moment:\t\t", 275) + ListedValue(v.moment, MomentUnit()));
    out.lines.emplace_back();
    out.lines.push_back(T("Max. normal stress:\t", 276) +
                        ListedValue(v.maxNormalStress, StressUnit()));
    out.lines.push_back(T("Allowable:\t     \t\t", 277) +
                        ListedValue(v.allowableNormalStress, StressUnit()));
    out.lines.push_back(T("Max. shear stress:\t", 278) +
                        ListedValue(v.maxShearStress, StressUnit()));
    out.lines.push_back(T("Allowable:\t\t\t", 277) +
                        ListedValue(v.allowableShearStress, StressUnit()));
    out.lines.emplace_back();
}

ResultListing OverallStabilityListing(const Circle& circle, double factor) {
    ResultListing out;
    out.caption = T("OVERALL STABILITY RESULT", 280);
    out.lines.push_back(T("\t\tCritical Arc Surface", 281));
    out.lines.push_back(T("Center X = ", 282) + ListedValue(circle.x, LengthUnit()));
    out.lines.push_back(T("Center Y = ", 283) + ListedValue(circle.y, LengthUnit()));
    out.lines.push_back(T("Radius   = ", 284) + ListedValue(circle.radius, LengthUnit()));
    out.lines.emplace_back();
    out.lines.push_back(T("\t\tSafety Factor", 285));
    // Written directly as a number, without the empty test, a minimum or a beep, so the caller
    // must have a real factor.
    out.lines.push_back("Fs = " + FixedDecimals(factor, 2));
    return out;
}

std::string NoValidSlipCircleText() { return T("No valid slip circle found.", 287); }

// Returned rather than appended, leaving its place in the listing to the caller.
std::string OverallStabilityDesignValuesLine(const std::string& standardCaption) {
    return T("Design values: ", 286) + standardCaption;
}

}  // namespace quarn

// Unit systems: the model is always held in the active system (SI: kN and m, technical: tf and
// m, imperial: lb and ft). Every conversion goes through the technical system, which is also
// the system of the project file. Angles, percents, porosity, seismic coefficients and the zoom
// are never converted.
#pragma once

#include <array>
#include <string>

namespace quarn {

inline constexpr int UnitSI = 0;
inline constexpr int UnitTechnical = 1;
inline constexpr int UnitImperial = 2;

/// Unit weight of water per system; WaterUnitWeight holds the active one and identifies the
/// system (technical unit weights are in tf/m³, so water is 1 there).
inline constexpr double WaterUnitWeightSI = 9.807;
inline constexpr double WaterUnitWeightTechnical = 1.0;
inline constexpr double WaterUnitWeightImperial = 62.43;

/// Multipliers for one direction of conversion.
struct UnitFactors {
    double length = 1.0;
    double force = 1.0;       // force per length of wall
    double stress = 1.0;
    double unitWeight = 1.0;
};

/// The system recognised from WaterUnitWeight: SI within 1e-5 of 9.807, imperial within 1e-5 of
/// 62.43, technical otherwise.
int ActiveUnitSystem();

/// From technical units to the given system.
UnitFactors TechnicalToSystem(int system);
/// From the given system back to technical units. The reverse factors are the stored decimal
/// reciprocals, not computed 1/x, so that files and conversions agree digit for digit with
/// what the program has always produced.
UnitFactors SystemToTechnical(int system);

/// The length and stress factors last taken by ConvertUnits or by the project file reader or
/// writer (for a conversion to technical units, the reciprocals). Read by the serviceability
/// computation.
extern thread_local double CurrentLengthFactor;
extern thread_local double CurrentStressFactor;

/// The six unit texts of a system (index 1..6 as UnitNames; [0] empty). UTF-8.
std::array<std::string, 7> UnitNamesOf(int system);

/// direction 1: converts the whole model from technical units to the active system (as
/// recognised from WaterUnitWeight now); any other value: from the active system to technical.
/// Empty values stay empty, except for the few lengths that are multiplied without the test.
void ConvertUnits(int direction);

/// The model's half of switching the unit system (0 SI, 1 technical, 2 imperial): converts the
/// model to technical units, sets WaterUnitWeight, converts it to the new system, discards the
/// results' computed flags, and sets UnitNames and UnitSystem. The main window adds its label,
/// menu ticks and redraw around this call. Switching to the active system converts back and
/// forth (the last digits may change). Any other value of `system` changes nothing.
void SwitchUnitSystem(int system);

}  // namespace quarn

// For tests and benchmarks: the template projects shipped under data/templates/ as fixtures.
// Header-only; needs QUARN_SOURCE_DIR (model_tests and the benchmarks define it).
#pragma once

#include <string>

#include "model/project.h"
#include "model/project_file.h"
#include "model/results.h"
#include "model/units.h"

namespace quarn::testing_support {

/// The seven analysable templates (the blank project is "QX_00_Blank_Project.QXS").
inline constexpr const char* TemplateNames[] = {
    "QX_01_Stepped_inside_with_sloped_uphill.qxs",
    "QX_02_Load_on_the_wall.qxs",
    "QX_03_Additional_Layer_Foundation_and_Load_on_Backfill.qxs",
    "QX_04_Phreatic_Surface.qxs",
    "QX_05_Slope_in_front_of_the_wall.qxs",
    "QX_06_External_Wall_Batter.qxs",
    "QX_07_Sloped_uphill_and_phreatic_surface.qxs",
};
inline constexpr const char* BlankTemplateName = "QX_00_Blank_Project.QXS";

inline std::string TemplateProjectPath(const std::string& fileName) {
    return std::string(QUARN_SOURCE_DIR) + "/data/templates/" + fileName;
}

/// A fresh program in `unitSystem`: the program defaults and an empty project with no results,
/// set up in technical units first (the defaults restore the mesh table in tf/m) and then
/// switched.
inline void FreshProject(int unitSystem = UnitTechnical) {
    WaterUnitWeight = WaterUnitWeightTechnical;
    UnitSystem = UnitTechnical;
    UnitNames = UnitNamesOf(UnitTechnical);
    SetProgramDefaults();
    ResetProject();
    InvalidateResultFlags();
    if (unitSystem != UnitTechnical) SwitchUnitSystem(unitSystem);
}

/// Sets the program defaults, resets the project and its results, reads the template named
/// `fileName` (e.g. "QX_04_Phreatic_Surface.qxs") in technical units and then switches to
/// `unitSystem` (0 SI, 1 technical, 2 imperial). False when the file could not be read.
inline bool LoadTemplateProject(const std::string& fileName, int unitSystem = UnitTechnical) {
    FreshProject();
    if (!ReadProjectFile(TemplateProjectPath(fileName))) return false;
    if (unitSystem != UnitTechnical) SwitchUnitSystem(unitSystem);
    return true;
}

}  // namespace quarn::testing_support

// For tests: a project under a standard whose factors change every kind of value, and whether
// the values the partial factors touch are the same to the bit. Header-only, Qt-free; needs
// QUARN_SOURCE_DIR for the template.
#pragma once

#include <cstring>

#include "model/partial_factors.h"
#include "model/project.h"
#include "tests/support/template_projects.h"

namespace quarn::testing_support {

/// NaN and the sign of zero included.
inline bool SameBits(const CharacteristicValues& a, const CharacteristicValues& b) {
    static_assert(sizeof(CharacteristicValues) % sizeof(double) == 0, "only doubles, no padding");
    return std::memcmp(&a, &b, sizeof a) == 0;
}

/// The third template (a soil layer, a foundation layer, loads) with seismic coefficients,
/// under a selected standard that factors strengths, weights and variable loads in both sets.
/// False when the template could not be read.
inline bool TemplateUnderStandard() {
    if (!LoadTemplateProject(TemplateNames[2])) return false;
    LoadsData.kh = 0.12;
    LoadsData.kv = 0.06;
    PartialFactors.gamaphi = PartialFactors.gamaphiOV = 1.25;
    PartialFactors.gamaC = PartialFactors.gamaCOV = 1.25;
    PartialFactors.gamaGunfav = PartialFactors.gamaGunfavOV = 1.35;
    PartialFactors.gamaQunfav = PartialFactors.gamaQunfavOV = 1.5;
    NormativeSelected = true;
    return true;
}

}  // namespace quarn::testing_support

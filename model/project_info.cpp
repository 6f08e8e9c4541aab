#include "model/project_info.h"

#include "model/project.h"
#include "model/results.h"

namespace quarn {

ProjectInfoRecord ProjectInfo;
StandardSelectionRecord StandardSelection;

void ApplyStandardSelection() {
    if (!StandardSelection.selected) {
        NormativeSelected = false;
        LoadClassCodes = StandardLoadClassCodes;
        PartialFactors = PartialFactorSet{};
    } else {
        NormativeSelected = true;
        const double kh = LoadsData.kh, kv = LoadsData.kv;
        SeismicFlag = (kh < EmptyValue && kh > 0.0) || (kv < EmptyValue && kv > 0.0);
        // The standards database will load the factors of StandardSelection.standardIndex and
        // .designIndex here (the seismic or static approaches according to SeismicFlag).
    }
    InvalidateResultFlags();
}

}  // namespace quarn

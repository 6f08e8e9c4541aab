// For tests: small design standards databases built in code, so a test states its data beside
// its expectations. Header-only, Qt-free.
#pragma once

#include <string>
#include <vector>

#include "model/normative_selection.h"
#include "model/project.h"
#include "model/standards_database.h"

namespace quarn::testing_support {

/// A design approach element with all 30 factors set to `value` ("1.5"), then `overrides`.
inline XmlAttributes DesignElement(const std::string& id, const std::string& name,
                                   const std::string& seismic, const std::string& value = "1.5",
                                   const XmlAttributes& overrides = {}) {
    XmlAttributes a{{"ID", id}, {"Name", name}, {"Seismic", seismic}};
    for (int i = 0; i < PartialFactorSet::Count; ++i) a[PartialFactorSet::name(i)] = value;
    for (const auto& [k, v] : overrides) a[k] = v;
    return a;
}

inline StandardElement StandardWith(const std::string& id, const std::string& name,
                                    const std::string& active, std::vector<XmlAttributes> designs) {
    return StandardElement{{{"ID", id}, {"Name", name}, {"Active", active}}, std::move(designs)};
}

/// `count` active standards "S0".."S<count-1>", each with two static and two seismic
/// approaches; every factor of standard s, approach d (0, 1 static; 2, 3 seismic) is
/// 1 + s/10 + d/100.
inline std::vector<StandardElement> CountedStandards(int count) {
    std::vector<StandardElement> out;
    for (int s = 0; s < count; ++s) {
        std::vector<XmlAttributes> designs;
        for (int d = 0; d < 4; ++d) {
            const std::string v = std::to_string(1.0 + s / 10.0 + d / 100.0);
            designs.push_back(DesignElement("D" + std::to_string(d), "Design " + std::to_string(d),
                                            d < 2 ? "False" : "True", v));
        }
        out.push_back(StandardWith("S" + std::to_string(s), "Standard " + std::to_string(s), "True",
                                   std::move(designs)));
    }
    return out;
}

/// The panel's state as at start: nothing selected, no lists.
inline void ResetNormativeLists() { NormativeLists = NormativeListsRecord{}; }

}  // namespace quarn::testing_support

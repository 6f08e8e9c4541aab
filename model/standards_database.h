// The design standards ("normatives") and their design approaches, each approach with its 30
// partial factors.
//
// The desktop reads the standards document (XML) and hands its elements over as plain
// attribute maps; InstallStandardsDatabase checks every design approach once, here, so that a
// bad factor can never stop a selection half-way through the 30 factors later on.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "model/project.h"

namespace quarn {

/// The attributes of one element of the standards document, by name (all values are text).
using XmlAttributes = std::map<std::string, std::string>;

/// One standard element of the document with its design approach elements, in document order.
struct StandardElement {
    XmlAttributes attributes;              // ID, Name, Active
    std::vector<XmlAttributes> designs;    // ID, Name, Seismic and the 30 factors
};

struct DesignApproach {
    std::string id;
    std::string name;
    std::string seismic;  // "True": for seismic cases, "False": for static ones
    PartialFactorSet factors;
};

struct DesignStandard {
    std::string id;
    std::string name;
    std::string active;  // only "True" is offered
    std::vector<DesignApproach> designs;
};

struct StandardsDatabaseRecord {
    std::vector<DesignStandard> standards;
};

/// The standards loaded at start; lives for the whole run.
extern StandardsDatabaseRecord StandardsDatabase;

/// The 30 factor names in the order the standards document lists them (which is not the
/// order of PartialFactorSet::at).
const std::vector<std::string>& PartialFactorReadingOrder();

/// Index (0..29, PartialFactorSet order) of a factor name; -1 when it is none.
int PartialFactorIndex(const std::string& name);

/// Whether a factor may be 0: the analyses divide by these (and their OV twins).
bool PartialFactorDivides(int index);

/// The reason a factor's text cannot be used, or "" when it can: missing (empty text or no
/// attribute), not a number, not finite, negative, or 0 where the analyses divide by it.
/// `value` receives the number when the text is usable.
std::string PartialFactorProblem(int index, const std::string* text, double* value = nullptr);

/// Replaces StandardsDatabase by the given elements. A design approach with an unusable factor
/// is left out; all that were left out are named in one notice (warning). Returns how many
/// approaches were left out.
int InstallStandardsDatabase(const std::vector<StandardElement>& elements);

/// A factor as its edit shows it: two decimals, or as many more as the value needs to come
/// back unchanged when the edit is saved.
std::string PartialFactorText(double value);

}  // namespace quarn

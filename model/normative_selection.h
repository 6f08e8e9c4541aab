// The "Select Normative" box, the standard and design approach lists and the partial factors
// they load, as model state: the desktop panel only shows NormativeLists and PartialFactors.
//
// Every change ends by discarding the analysis results. When the lists come out empty (no
// active standard, or no approach of the chosen standard for the current seismic case) the
// selection goes off instead of keeping factors that no longer belong to any choice.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/project.h"

namespace quarn {

/// One item of a list: the shown text (Name) and its value (ID).
struct NormativeListItem {
    std::string text;
    std::string value;
};

/// Group heights of the panel: open with its factors, and folded to the box and the lists.
inline constexpr int NormativeGroupOpenHeight = 850;
inline constexpr int NormativeGroupFoldedHeight = 182;

/// What the panel shows besides the factors.
struct NormativeListsRecord {
    bool checked = false;  // "Select Normative"
    int groupHeight = NormativeGroupFoldedHeight;
    std::vector<NormativeListItem> standards;
    int standardItem = -1;  // -1: nothing selected
    bool standardsEnabled = false;
    std::vector<NormativeListItem> designs;
    int designItem = -1;
    bool designsEnabled = false;
    std::string caption;  // "standard - design approach"
    bool captionVisible = false;
};

extern thread_local NormativeListsRecord NormativeLists;

inline constexpr char kNoStandardAvailable[] = "No design standard is available.";
inline constexpr char kNoApproachApplies[] =
    "No design approach of this standard applies to this case.";
inline constexpr char kNormativeFactorsSaved[] = "Normative factors saved!";

/// The active standards in document order, as the standard list shows them.
std::vector<NormativeListItem> ActiveStandardItems();
/// Fills the standard list with the active standards in document order.
void LoadStandardsList();
/// Fills the design list with the approaches of the standard `standardId` whose Seismic text
/// equals `seismicText`.
void LoadDesignsList(const std::string& standardId, const std::string& seismicText);
/// Copies the factors of approach `designId` of standard `standardId` into PartialFactors; of
/// several matches the last one wins. False (factors untouched) when nothing matches.
bool LoadNormativeFactors(const std::string& standardId, const std::string& designId);
/// SeismicFlag := kh is set and > 0, or kv is set and > 0.
void UpdateSeismicFlag();

/// "Select Normative" ticked: the first standard and its first approach for the current
/// seismic case are selected and their factors loaded.
void NormativeSwitchOn();
/// The same with standard item `item` selected (one outside the list selects item 0): how the
/// run over all standards comes back to a standard after one without approaches for the case
/// switched the selection off.
void NormativeSwitchOnAt(int item);
/// "Select Normative" unticked: the standard load classes, nothing selected, all 30 factors 1.0.
void NormativeSwitchOff();
/// Selects standard item `item` (one outside the list selects item 0) and reloads the design
/// list for the current seismic case, selecting its first approach.
void NormativeChooseStandard(int item);
/// Selects design item `item` (one outside the list selects item 0) and loads its factors.
void NormativeChooseDesign(int item);

/// The 30 texts of the factor edits, in PartialFactorSet order.
using PartialFactorTexts = std::array<std::string, PartialFactorSet::Count>;

struct FactorSaveResult {
    bool saved = false;
    int badIndex = -1;    // PartialFactorSet order
    std::string message;  // why it was refused
};

/// Copies the 30 edited texts into PartialFactors, all or nothing: the first text that is not
/// a usable factor refuses the save and names that factor. A save discards the results.
FactorSaveResult savenormativefactor(const PartialFactorTexts& texts);

}  // namespace quarn

#include "model/normative_selection.h"

#include "model/analysis_drivers.h"
#include "model/numtext.h"
#include "model/project_info.h"
#include "model/results.h"
#include "model/standards_database.h"
#include "platform/host.h"

namespace quarn {

thread_local NormativeListsRecord NormativeLists;

namespace {

// The project file stores what the box and the lists show.
void KeepStoredSelection() {
    StandardSelection.selected = NormativeLists.checked;
    StandardSelection.standardIndex = NormativeLists.standardItem < 0 ? 0 : NormativeLists.standardItem;
    StandardSelection.designIndex = NormativeLists.designItem < 0 ? 0 : NormativeLists.designItem;
}

std::string ItemText(const std::vector<NormativeListItem>& list, int item) {
    return item >= 0 && item < static_cast<int>(list.size()) ? list[static_cast<size_t>(item)].text
                                                             : std::string();
}

std::string ItemValue(const std::vector<NormativeListItem>& list, int item) {
    return item >= 0 && item < static_cast<int>(list.size())
               ? list[static_cast<size_t>(item)].value
               : std::string();
}

void UpdateCaption() {
    NormativeLists.caption = ItemText(NormativeLists.standards, NormativeLists.standardItem) +
                             " - " + ItemText(NormativeLists.designs, NormativeLists.designItem);
}

int ItemOrFirst(int item, size_t count) {
    return item >= 0 && static_cast<size_t>(item) < count ? item : 0;
}

// An empty list leaves nothing to select: the selection goes off, with the characteristic
// factors, and says why. The load classes stay as the person set them.
void SelectionUnavailable(const char* why) {
    NormativeLists.checked = false;
    NormativeLists.groupHeight = NormativeGroupFoldedHeight;
    NormativeLists.standards.clear();
    NormativeLists.standardItem = -1;
    NormativeLists.standardsEnabled = false;
    NormativeLists.designs.clear();
    NormativeLists.designItem = -1;
    NormativeLists.designsEnabled = false;
    NormativeLists.caption.clear();
    NormativeLists.captionVisible = false;
    NormativeSelected = false;
    PartialFactors = PartialFactorSet{};
    KeepStoredSelection();
    // The run over all standards notes such a standard in its own results instead.
    if (!ReportRunning) HostNotify(why, MessageIcon::None);
    InvalidateResults();  // results of other factors must not stay on show
}

// The design list change; false when the selection went off.
bool DesignChanged() {
    UpdateCaption();
    LoadNormativeFactors(ItemValue(NormativeLists.standards, NormativeLists.standardItem),
                         ItemValue(NormativeLists.designs, NormativeLists.designItem));
    KeepStoredSelection();
    InvalidateResults();  // results of other factors must not stay on show
    return true;
}

// The standard list change; false when the selection went off.
bool StandardChanged() {
    const std::string seismicText = SeismicFlag ? "True" : "False";
    NormativeLists.designs.clear();
    LoadDesignsList(ItemValue(NormativeLists.standards, NormativeLists.standardItem), seismicText);
    if (NormativeLists.designs.empty()) {
        SelectionUnavailable(kNoApproachApplies);
        return false;
    }
    NormativeLists.designItem = 0;
    DesignChanged();
    UpdateCaption();
    return true;
}

}  // namespace

std::vector<NormativeListItem> ActiveStandardItems() {
    std::vector<NormativeListItem> out;
    for (const DesignStandard& s : StandardsDatabase.standards)
        if (s.active == "True") out.push_back({s.name, s.id});
    return out;
}

void LoadStandardsList() {
    for (NormativeListItem& item : ActiveStandardItems()) NormativeLists.standards.push_back(std::move(item));
}

void LoadDesignsList(const std::string& standardId, const std::string& seismicText) {
    for (const DesignStandard& s : StandardsDatabase.standards) {
        if (s.id != standardId) continue;
        for (const DesignApproach& d : s.designs)
            if (d.seismic == seismicText) NormativeLists.designs.push_back({d.name, d.id});
    }
}

bool LoadNormativeFactors(const std::string& standardId, const std::string& designId) {
    const DesignApproach* match = nullptr;
    for (const DesignStandard& s : StandardsDatabase.standards) {
        if (s.id != standardId) continue;
        for (const DesignApproach& d : s.designs)
            if (d.id == designId) match = &d;
    }
    if (match == nullptr) return false;
    PartialFactors = match->factors;
    return true;
}

void UpdateSeismicFlag() {
    const double kh = LoadsData.kh, kv = LoadsData.kv;
    SeismicFlag = (IsSet(kh) && kh > 0.0) || (IsSet(kv) && kv > 0.0);
}

void NormativeSwitchOn() { NormativeSwitchOnAt(0); }

void NormativeSwitchOnAt(int item) {
    NormativeLists.checked = true;
    NormativeLists.groupHeight = NormativeGroupOpenHeight;
    UpdateSeismicFlag();
    NormativeLists.standards.clear();
    LoadStandardsList();
    if (NormativeLists.standards.empty()) {
        SelectionUnavailable(kNoStandardAvailable);
        return;
    }
    NormativeLists.standardItem = ItemOrFirst(item, NormativeLists.standards.size());
    NormativeLists.standardsEnabled = true;
    if (!StandardChanged()) return;
    NormativeLists.designItem = 0;
    NormativeLists.designsEnabled = true;
    NormativeSelected = true;
    UpdateCaption();
    NormativeLists.captionVisible = true;
    KeepStoredSelection();
    InvalidateResults();  // results of other factors must not stay on show
}

void NormativeSwitchOff() {
    NormativeLists.checked = false;
    LoadClassCodes = StandardLoadClassCodes;
    NormativeLists.groupHeight = NormativeGroupFoldedHeight;
    NormativeLists.standardItem = -1;
    NormativeLists.standardsEnabled = false;
    NormativeLists.designItem = -1;
    NormativeLists.designsEnabled = false;
    NormativeSelected = false;
    NormativeLists.caption.clear();
    NormativeLists.captionVisible = false;
    // All 30, the OV set included: pass 2 of a run applies the OV factors even without a
    // standard, so none of the old ones may stay behind.
    PartialFactors = PartialFactorSet{};
    KeepStoredSelection();
    InvalidateResults();  // results of other factors must not stay on show
}

void NormativeChooseStandard(int item) {
    if (!NormativeLists.checked || NormativeLists.standards.empty()) return;
    NormativeLists.standardItem = ItemOrFirst(item, NormativeLists.standards.size());
    StandardChanged();
}

void NormativeChooseDesign(int item) {
    if (!NormativeLists.checked || NormativeLists.designs.empty()) return;
    NormativeLists.designItem = ItemOrFirst(item, NormativeLists.designs.size());
    DesignChanged();
}

FactorSaveResult savenormativefactor(const PartialFactorTexts& texts) {
    FactorSaveResult result;
    PartialFactorSet edited;
    for (int i = 0; i < PartialFactorSet::Count; ++i) {
        double v = 0.0;
        const std::string why = PartialFactorProblem(i, &texts[static_cast<size_t>(i)], &v);
        if (!why.empty()) {
            result.badIndex = i;
            result.message = std::string("The partial factor ") + PartialFactorSet::name(i) + " " +
                             why + ". No factor was saved.";
            return result;
        }
        edited.at(i) = v;
    }
    PartialFactors = edited;
    result.saved = true;
    InvalidateResults();  // results of other factors must not stay on show
    return result;
}

void ApplyStandardSelection() {
    if (!StandardSelection.selected) {
        NormativeSwitchOff();
        return;
    }
    const int standardItem = StandardSelection.standardIndex;
    const int designItem = StandardSelection.designIndex;
    NormativeSwitchOn();
    if (!NormativeLists.checked) return;
    NormativeChooseStandard(standardItem);
    if (!NormativeLists.checked) return;
    NormativeChooseDesign(designItem);
}

}  // namespace quarn

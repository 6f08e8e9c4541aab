/*
 * Defines the thread's project state and puts it back to known values. Two levels of reset work on
 * it: ResetProject empties the cross-section through the smaller reset routines, and
 * SetProgramDefaults restores the settings around it, such as factors, meshes and units. ResetWall
 * reads the default mesh and the mesh table, so where both levels run, SetProgramDefaults has to
 * come first for the wall to get the shipped default. The state is thread_local: another thread
 * starts from the initial values below, not from this thread's project.
 */
#include "model/project.h"

#include "model/normative_selection.h"
#include "model/project_info.h"
#include "model/results.h"
#include "model/units.h"
#include "model/section_geometry.h"

namespace quarn {

thread_local WallRecord WallData;
thread_local BackfillRecord BackfillData;
thread_local WaterRecord WaterData;
thread_local FoundationRecord FoundationData;
thread_local LoadsRecord LoadsData;
thread_local LoadsRecord LoadsEdit;
thread_local BackfillRecord BackfillEdit;
thread_local WaterRecord WaterEdit;
thread_local FoundationRecord FoundationEdit;
thread_local OverallSearchRecord OverallSearchData;
thread_local std::array<int, 7> LoadClassCodes = StandardLoadClassCodes;
thread_local PartialFactorSet PartialFactors;

thread_local bool NormativeSelected = false;
thread_local bool SavedNormativeSelected = false;
thread_local bool SeismicFlag = false;
thread_local bool OverturningSetFlag = false;

thread_local double ProductPU05 = 0.0;
thread_local double ProductPU10 = 0.0;
thread_local std::string CurrentCoating;

thread_local StrongFaceRecord StrongFaceSetup;
thread_local DiaphragmRecord DiaphragmFlags;
thread_local bool StrongFaceOverride = false;
thread_local bool DiaphragmOverride = false;

thread_local AnalysisSelectionRecord AnalysisSelection;
thread_local AnalysisOptionsRecord AnalysisOptions;

thread_local bool ProjectUnchanged = true;

thread_local std::string CurrentFilePath;
thread_local std::string CurrentFileName;
thread_local std::string ProjectName;
thread_local std::string ChosenProductText;
thread_local std::string MeshZmtText;
thread_local std::string ZmtValueText;

// Neither ResetProject nor SetProgramDefaults touches the product values from here to
// ProductListPosition, so they outlive both resets.
thread_local double ZmtValue = 0.0;
thread_local double ZmtValueDouble = 0.0;
thread_local double SelectedZmtValue = 0.0;
thread_local double SelectedZmtValueDouble = 0.0;
thread_local std::string ChosenProductName;
thread_local int AggressivenessIndex = 0;
thread_local int ProductListPosition = 0;

thread_local int LanguageCode = 0;
thread_local int UnitSystem = 1;
thread_local double WaterUnitWeight = 1.0;
namespace {
// The unit texts before the first switch: the technical system's, the one the model is held in
// until then (a project opened from the command line stays in it), pressure and moment included.
const std::array<std::string, 7> kInitialUnitNames{
    "", "m", "tf/m", "tf/m\xC2\xB2", "tf/m\xC2\xB3", "tf/m\xC2\xB2", "tf/m x m"};
}  // namespace
// Has to agree with UnitSystem 1 and WaterUnitWeight 1.0 above, which describe the same technical
// system.
thread_local std::array<std::string, 7> UnitNames = kInitialUnitNames;

thread_local int SelectedMeshIndex = 0;
thread_local int DefaultMeshIndex = 0;
thread_local MeshChoiceList MeshChoices;
thread_local double MaxBackfillLengthRatio = 50.0;

namespace {

// The row number is what WallData.meshIndex and MeshChoices hold, so inserting or reordering rows
// changes the mesh that an existing index means. A row too few would still compile, leaving a last
// entry with null text and strength 0.
constexpr std::array<MeshEntry, MeshCount + 1> kMeshes{{
    {"", 0.0},
    {"5x7, \xC3\xB8 2.0 mm CD", 3.5},
    {"5x7, \xC3\xB8 2.2 mm CD", 4.0},
    {"5x7, \xC3\xB8 2.4 mm CD", 4.5},
    {"6x8, \xC3\xB8 2.0 mm CD", 3.0},
    {"6x8, \xC3\xB8 2.2 mm CD", 3.5},
    {"6x8, \xC3\xB8 2.4 mm CD", 4.2},
    {"6x8, \xC3\xB8 2.7 mm CD", 4.7},
    {"8x10, \xC3\xB8 2.4 mm CD", 3.4},
    {"8x10, \xC3\xB8 2.7 mm CD", 4.3},
    {"8x10, \xC3\xB8 3.0 mm CD", 5.3},
    {"10x12, \xC3\xB8 2.4 mm CD", 2.7},
    {"10x12, \xC3\xB8 2.7 mm CD", 3.5},
    {"10x12, \xC3\xB8 3.0 mm CD", 4.3},
    {"10x12, \xC3\xB8 3.4 mm CD", 5.3},
    {"6x8, \xC3\xB8 2.4 mm SD", 4.2},
    {"6x8, \xC3\xB8 2.7 mm SD", 4.7},
    {"8x10, \xC3\xB8 2.4 mm SD", 3.4},
    {"8x10, \xC3\xB8 2.7 mm SD", 4.3},
    {"8x10, \xC3\xB8 3.0 mm SD", 5.3},
    {"10x12, \xC3\xB8 2.7 mm SD", 3.5},
    {"10x12, \xC3\xB8 3.0 mm SD", 4.3},
}};

}  // namespace

// The working copy that the unit switches rescale; kMeshes keeps the tf/m values from which it can
// be restored.
thread_local std::array<MeshEntry, MeshCount + 1> MeshTable = kMeshes;

// Reads the constant table, so the result is in tf/m whatever unit system is active; an index of 0
// or 22 gives EmptyValue.
double MeshStrengthTechnical(int index) {
    return (index >= 1 && index <= MeshCount) ? kMeshes[index].strength : EmptyValue;
}

// ---- Partial factors by position ------------------------------------------------------------

namespace {

using FactorMember = double PartialFactorSet::*;
// Position i here and in kFactorNames must mean the same factor. The overturning counterpart of a
// plain factor sits 15 places on: gamaQfav is 6 and gamaQfavOV is 21. An entry left out would
// leave a null member pointer at the end of the array.
constexpr std::array<FactorMember, PartialFactorSet::Count> kFactorMembers{
    &PartialFactorSet::gamaphi,          &PartialFactorSet::gamaC,
    &PartialFactorSet::gamaCU,           &PartialFactorSet::gamaGunfav,
    &PartialFactorSet::gamaGfav,         &PartialFactorSet::gamaQunfav,
    &PartialFactorSet::gamaQfav,         &PartialFactorSet::gamaRv,
    &PartialFactorSet::gamaRh,           &PartialFactorSet::gamaRm,
    &PartialFactorSet::gamaReintShear,   &PartialFactorSet::gamaReintComp,
    &PartialFactorSet::gamaReovr,        &PartialFactorSet::gamaGwall,
    &PartialFactorSet::gamaQwater,       &PartialFactorSet::gamaphiOV,
    &PartialFactorSet::gamaCOV,          &PartialFactorSet::gamaCUOV,
    &PartialFactorSet::gamaGunfavOV,     &PartialFactorSet::gamaGfavOV,
    &PartialFactorSet::gamaQunfavOV,     &PartialFactorSet::gamaQfavOV,
    &PartialFactorSet::gamaRvOV,         &PartialFactorSet::gamaRhOV,
    &PartialFactorSet::gamaRmOV,         &PartialFactorSet::gamaReintShearOV,
    &PartialFactorSet::gamaReintCompOV,  &PartialFactorSet::gamaReovrOV,
    &PartialFactorSet::gamaGwallOV,      &PartialFactorSet::gamaQwaterOV,
};

constexpr std::array<const char*, PartialFactorSet::Count> kFactorNames{
    "gamaphi",     "gamaC",        "gamaCU",         "gamaGunfav",      "gamaGfav",
    "gamaQunfav",  "gamaQfav",     "gamaRv",         "gamaRh",          "gamaRm",
    "gamaReintShear", "gamaReintComp", "gamaReovr",  "gamaGwall",       "gamaQwater",
    "gamaphiOV",   "gamaCOV",      "gamaCUOV",       "gamaGunfavOV",    "gamaGfavOV",
    "gamaQunfavOV", "gamaQfavOV",  "gamaRvOV",       "gamaRhOV",        "gamaRmOV",
    "gamaReintShearOV", "gamaReintCompOV", "gamaReovrOV", "gamaGwallOV", "gamaQwaterOV",
};

}  // namespace

// A position outside 0..29 throws std::out_of_range; a negative one does too, because the cast
// turns it into a huge index.
double& PartialFactorSet::at(int i) { return this->*kFactorMembers.at(static_cast<size_t>(i)); }
double PartialFactorSet::at(int i) const {
    return this->*kFactorMembers.at(static_cast<size_t>(i));
}
const char* PartialFactorSet::name(int i) { return kFactorNames.at(static_cast<size_t>(i)); }

// Layer 1 reads flags[2] and layer 19 reads flags[20], while layer 20 would need row 21 and gives
// false. The general mark in flags[0] is not consulted, so a caller that depends on it must test
// it separately.
bool LayerHasStrongFace(const StrongFaceRecord& s, int layer) {
    const int row = layer + 1;
    return row >= 1 && row <= 20 && s.flags[static_cast<size_t>(row)];
}

// ---- Resets ---------------------------------------------------------------------------------

void ResetOverallSearchData() {
    // The search's output, found and circleCount, is left as it was; only the inputs and the two
    // flags are set.
    OverallSearchData.leftOffset = EmptyValue;
    OverallSearchData.depthOffset = EmptyValue;
    OverallSearchData.rightOffset = EmptyValue;
    OverallSearchData.maxDepth = EmptyValue;
    OverallSearchData.autosearch = true;
    OverallSearchData.secondFlag = false;
}

// Works on LoadsData only: the dialog copy LoadsEdit and the LoadClassCodes keep their values.
void ResetLoads() {
    LoadsData.backfillLoad1 = EmptyValue;
    LoadsData.backfillLoad2 = EmptyValue;
    LoadsData.wallLoad = EmptyValue;
    LoadsData.wallLineLoad = EmptyValue;
    LoadsData.wallLineOffset = EmptyValue;
    LoadsData.horizontalForce = EmptyValue;
    LoadsData.kh = EmptyValue;
    LoadsData.kv = EmptyValue;
    LoadsData.LineLoadCount = 0;
    for (auto& l : LoadsData.LineLoad) l = LineLoad{};
}

void ResetFoundationLayers() {
    for (auto& l : FoundationData.FoundationLayer) l = FoundationLayer{};
}

void ResetFoundation() {
    FoundationData.height = EmptyValue;
    FoundationData.length = EmptyValue;
    FoundationData.slope = EmptyValue;
    FoundationData.unitWeight = EmptyValue;
    FoundationData.cohesion = EmptyValue;
    FoundationData.friction = EmptyValue;
    FoundationData.maxPressure = EmptyValue;
    FoundationData.waterHeight = EmptyValue;
    // A count of 0 does not empty the layer records. ApplyPartialFactors walks the whole array
    // regardless of the count, so ResetFoundationLayers is needed to clear them.
    FoundationData.FoundationLayerCount = 0;
}

// Set field by field on purpose of keeping reserved: assigning a fresh WaterRecord would zero it
// as well.
void ResetWater() {
    WaterData.initialHeight = EmptyValue;
    WaterData.slope1 = EmptyValue;
    WaterData.length1 = EmptyValue;
    WaterData.slope2 = EmptyValue;
    WaterData.length2 = EmptyValue;
}

void ResetSoilLayers() {
    for (auto& l : BackfillData.SoilLayer) l = SoilLayer{};
}

void ResetBackfill() {
    BackfillData.slope1 = EmptyValue;
    BackfillData.length1 = EmptyValue;
    BackfillData.slope2 = EmptyValue;
    BackfillData.unitWeight = EmptyValue;
    BackfillData.friction = EmptyValue;
    BackfillData.cohesion = EmptyValue;
    BackfillData.BackfillLayerCount = 0;
}

void ResetGabionLayers() {
    for (auto& l : WallData.GabionLayers) l = GabionLayer{};
}

// Assigning a fresh WallRecord instead would also wipe altCohesion and the gabion layers, which
// this routine leaves alone.
void ResetWall() {
    WallData.batter = EmptyValue;
    WallData.rockfillUnitWeight = EmptyValue;
    WallData.porosity = EmptyValue;
    WallData.baseWidth = EmptyValue;
    WallData.baseHeight = EmptyValue;
    // The program resets once before the mesh list has named a default (it is 0 then), and a
    // mesh list may name an index outside the table: only a real row gives a strength.
    const bool validMesh = DefaultMeshIndex >= 1 && DefaultMeshIndex <= MeshCount;
    // Taken from the working table, so the strength comes out in the units that table is held in
    // at the time.
    WallData.meshStrength = validMesh ? MeshTable[static_cast<size_t>(DefaultMeshIndex)].strength
                                      : EmptyValue;
    WallData.backfillGeoReduction = EmptyValue;
    WallData.baseGeoReduction = EmptyValue;
    WallData.backfillGeotextile = false;
    WallData.baseGeotextile = false;
    WallData.meshIndex = DefaultMeshIndex;
    WallData.GabionLayerCount = 0;
    WallData.plasticCoated = false;
}

void ResetProject() {
    ResetWall();
    ResetGabionLayers();
    ResetBackfill();
    ResetSoilLayers();
    ResetWater();
    ResetFoundation();
    ResetFoundationLayers();
    ResetLoads();
    ResetOverallSearchData();
    ProjectName.clear();
    Zoom = 1.0;
    XPan = 0.0;
    YPan = 0.0;
}

// The wall, soil, water and load records are not touched or rescaled, although the units go back
// to technical; values entered under another system would be misread unless ResetProject clears
// them or a file replaces them.
void SetProgramDefaults() {
    AnalysisSelection = AnalysisSelectionRecord{};
    AnalysisOptions = AnalysisOptionsRecord{};
    LoadClassCodes = StandardLoadClassCodes;
    SelectedMeshIndex = 0;
    MaxBackfillLengthRatio = 50.0;
    PartialFactors = PartialFactorSet{};
    NormativeSelected = false;
    SavedNormativeSelected = false;
    StandardSelection = StandardSelectionRecord{};
    NormativeLists = NormativeListsRecord{};
    ReportRunning = false;
    ProjectInfo = ProjectInfoRecord{};
    OverturningSetFlag = false;
    SeismicFlag = false;
    StrongFaceSetup = StrongFaceRecord{};
    DiaphragmFlags = DiaphragmRecord{};
    StrongFaceOverride = false;
    DiaphragmOverride = false;
    // The mesh table is shipped in tf/m, so the unit state goes back to the one it is held in
    // before the first switch: the model is never left with tf/m strengths under SI labels.
    MeshTable = kMeshes;
    WaterUnitWeight = 1.0;
    UnitSystem = 1;
    UnitNames = kInitialUnitNames;
    // The scale factors go back to 1 together with the table and labels, so that a later switch
    // starts from the technical system.
    CurrentLengthFactor = 1.0;
    CurrentStressFactor = 1.0;
    // Row 9 is the 8x10, 2.7 mm CD mesh, so a ResetWall that follows directly sets a mesh strength
    // of 4.3 tf/m.
    DefaultMeshIndex = 9;
    MeshChoices.count = MeshCount;
    // Positions in the list count from 0 but hold table rows counted from 1: index[0] is row 1 and
    // index[20] is row 21.
    for (int i = 0; i < MeshCount; ++i) MeshChoices.index[static_cast<size_t>(i)] = i + 1;
}

}  // namespace quarn

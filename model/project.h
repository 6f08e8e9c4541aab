// The project model: the whole description of one gabion wall cross-section, held as plain
// global records that every window and analysis reads and writes directly. Dialogs copy a
// record, edit the copy and write it back; the project file reads and writes the records; the
// unit switches rescale them. Reals are in the active unit system, angles in degrees.
#pragma once

#include <array>
#include <string>

#include "model/numtext.h"

namespace quarn {

// Limits of the model.
inline constexpr int MaxGabionLayers = 25;
inline constexpr int MaxBackfillLayers = 5;
inline constexpr int MaxFoundationLayers = 4;
inline constexpr int MaxLineLoads = 3;
inline constexpr int MeshCount = 21;

/// One gabion layer above the base block. The offset is the distance of the layer's front face
/// from the toe of the base block, measured along the base before the batter rotation.
struct GabionLayer {
    double width = EmptyValue;
    double height = EmptyValue;
    double offset = EmptyValue;
};

struct WallRecord {
    double batter = EmptyValue;               // deg, towards the backfill
    double rockfillUnitWeight = EmptyValue;   // UW
    double porosity = EmptyValue;             // 0..1
    double baseWidth = EmptyValue;            // L
    double baseHeight = EmptyValue;           // L
    double meshStrength = EmptyValue;         // F, tensile strength of the chosen mesh
    double backfillGeoReduction = EmptyValue; // % reduction of the wall friction angle
    double baseGeoReduction = EmptyValue;     // % reduction of the base friction
    bool backfillGeotextile = false;
    bool baseGeotextile = false;
    double altCohesion = EmptyValue;          // S; never reset, never stored in the file
    int meshIndex = 0;                        // 1-based into MeshTable
    int GabionLayerCount = 0;
    std::array<GabionLayer, MaxGabionLayers + 1> GabionLayers{};  // [1..25]
    bool plasticCoated = false;
};

/// A backfill soil layer below the surface material.
struct SoilLayer {
    double initialHeight = EmptyValue;  // L, where its upper boundary meets the wall's back
    double slope = EmptyValue;          // deg, of its upper boundary
    double unitWeight = EmptyValue;     // UW
    double cohesion = EmptyValue;       // S
    double friction = EmptyValue;       // deg
};

struct BackfillRecord {
    double slope1 = EmptyValue;      // deg, first surface stretch
    double length1 = EmptyValue;     // L, first stretch
    double slope2 = EmptyValue;      // deg, second stretch
    double unitWeight = EmptyValue;  // UW
    double friction = EmptyValue;    // deg
    double cohesion = EmptyValue;    // S
    int BackfillLayerCount = 0;
    std::array<quarn::SoilLayer, MaxBackfillLayers + 1> SoilLayer{};  // [1..5]
};

/// Phreatic surface in the backfill; an empty initial height means none.
struct WaterRecord {
    double reserved = 0.0;  // kept by the project file, used by nothing else, never reset
    double initialHeight = EmptyValue;
    double slope1 = EmptyValue;
    double length1 = EmptyValue;
    double slope2 = EmptyValue;
    double length2 = EmptyValue;
};

/// A foundation layer: its upper boundary lies at y = -depth.
struct FoundationLayer {
    double depth = EmptyValue;
    double unitWeight = EmptyValue;
    double cohesion = EmptyValue;
    double friction = EmptyValue;
};

struct FoundationRecord {
    double height = EmptyValue;       // h: ground in front of the wall above the base level
    double length = EmptyValue;       // D: horizontal extent of that ground in front of the toe
    double slope = EmptyValue;        // deg, ground beyond it
    double unitWeight = EmptyValue;
    double cohesion = EmptyValue;
    double friction = EmptyValue;
    double maxPressure = EmptyValue;  // S, maximum allowable pressure
    double waterHeight = EmptyValue;  // L, water in front of the wall above the base; empty = none
    int FoundationLayerCount = 0;
    std::array<quarn::FoundationLayer, MaxFoundationLayers + 1> FoundationLayer{};  // [1..4]
};

/// A line load on the backfill: distance measured horizontally from the start of the backfill
/// surface (the back top corner of the top layer); negative places it on the wall top.
struct LineLoad {
    double value = EmptyValue;
    double distance = EmptyValue;
};

struct LoadsRecord {
    double backfillLoad1 = EmptyValue;    // S, uniform load on the first backfill stretch
    double backfillLoad2 = EmptyValue;    // S, uniform load on the second stretch
    double wallLoad = EmptyValue;         // S, uniform load on the wall top
    double wallLineLoad = EmptyValue;     // F, line load on the wall top
    double wallLineOffset = EmptyValue;   // L, from the back top corner of the top layer forwards
    double horizontalForce = EmptyValue;  // F, at the wall top against the thrust
    double kh = EmptyValue;               // horizontal seismic coefficient
    double kv = EmptyValue;               // vertical seismic coefficient
    int LineLoadCount = 0;
    std::array<quarn::LineLoad, MaxLineLoads + 1> LineLoad{};  // [1..3]
};

/// Input and output of the critical slip circle search.
struct OverallSearchRecord {
    double leftOffset = EmptyValue;
    double depthOffset = EmptyValue;
    double rightOffset = EmptyValue;
    double maxDepth = EmptyValue;  // maximum arc depth; empty = none
    std::array<double, 6> found{};  // written by the search (arc end points and related values)
    bool autosearch = true;
    bool secondFlag = false;
    int circleCount = 0;  // number of evaluated circles
};

/// The 30 partial factors, in the standards database's order: fifteen, then the same fifteen
/// of the overturning (OV) set.
struct PartialFactorSet {
    double gamaphi = 1, gamaC = 1, gamaCU = 1, gamaGunfav = 1, gamaGfav = 1, gamaQunfav = 1,
           gamaQfav = 1, gamaRv = 1, gamaRh = 1, gamaRm = 1, gamaReintShear = 1,
           gamaReintComp = 1, gamaReovr = 1, gamaGwall = 1, gamaQwater = 1;
    double gamaphiOV = 1, gamaCOV = 1, gamaCUOV = 1, gamaGunfavOV = 1, gamaGfavOV = 1,
           gamaQunfavOV = 1, gamaQfavOV = 1, gamaRvOV = 1, gamaRhOV = 1, gamaRmOV = 1,
           gamaReintShearOV = 1, gamaReintCompOV = 1, gamaReovrOV = 1, gamaGwallOV = 1,
           gamaQwaterOV = 1;

    static constexpr int Count = 30;
    /// Factor i (0..29) in the database's order.
    double& at(int i);
    double at(int i) const;
    /// The database's name of factor i ("gamaphi" ... "gamaQwaterOV").
    static const char* name(int i);
};

/// Strong-face marks: flags[0] is "strong face used", flags[1..20] the rows; gabion layer n is
/// row n + 1 (the base block is row 1), so layers above the nineteenth have no flag.
struct StrongFaceRecord {
    std::array<bool, 21> flags{};
    double zmtCalculated = 0.0;
    double zmtDouble = 0.0;
    double pu10 = 0.0;
    double pu05 = 0.0;
    int productIndex = -1;
};

/// Diaphragm marks: flags[0] is "diaphragms used", flags[1..20] the rows as above.
struct DiaphragmRecord {
    std::array<bool, 21> flags{};
};

/// The strong-face flag of gabion layer n (entry n + 1 of the rows; none beyond the twentieth).
bool LayerHasStrongFace(const StrongFaceRecord& s, int layer);

struct AnalysisSelectionRecord {
    bool overallStability = true;
    bool sliding = true;
    bool overturning = true;
    bool foundationStress = true;
    bool internalStability = true;
    bool factorsOfSafety = true;  // false: results as working rates
};

struct AnalysisOptionsRecord {
    bool showRuptureSurfaces = false;
    bool allowTensionCracks = true;
    bool completeReport = true;
    double passiveReduction = 0.0;  // percent
};

struct MeshEntry {
    const char* text;   // at most 20 characters
    double strength;    // F; tf/m as shipped, rescaled by each unit switch
};

struct MeshChoiceList {
    int count = 0;
    std::array<int, MeshCount> index{};
};

// ---- The records -------------------------------------------------------------------------

extern thread_local WallRecord WallData;
extern thread_local BackfillRecord BackfillData;
extern thread_local WaterRecord WaterData;
extern thread_local FoundationRecord FoundationData;
extern thread_local LoadsRecord LoadsData;
extern thread_local LoadsRecord LoadsEdit;  // the copy the loads and seismic dialogs edit
// The copies the backfill, phreatic surface and foundation dialogs edit; the commands copy
// them back into the records only on OK.
extern thread_local BackfillRecord BackfillEdit;
extern thread_local WaterRecord WaterEdit;
extern thread_local FoundationRecord FoundationEdit;
extern thread_local OverallSearchRecord OverallSearchData;
extern thread_local std::array<int, 7> LoadClassCodes;
extern thread_local PartialFactorSet PartialFactors;

extern thread_local bool NormativeSelected;
extern thread_local bool SavedNormativeSelected;
extern thread_local bool SeismicFlag;
extern thread_local bool OverturningSetFlag;

extern thread_local double ProductPU05;
extern thread_local double ProductPU10;
extern thread_local std::string CurrentCoating;

extern thread_local StrongFaceRecord StrongFaceSetup;
extern thread_local DiaphragmRecord DiaphragmFlags;
extern thread_local bool StrongFaceOverride;
extern thread_local bool DiaphragmOverride;

extern thread_local AnalysisSelectionRecord AnalysisSelection;
extern thread_local AnalysisOptionsRecord AnalysisOptions;

extern thread_local bool ProjectUnchanged;

/// Full path of the open project, compared exactly (letter case included) where the program
/// recognises one of its own templates; empty at start and for a new project (the New command
/// empties it). CurrentFileName is only the name shown in the caption.
extern thread_local std::string CurrentFilePath;
extern thread_local std::string CurrentFileName;
extern thread_local std::string ProjectName;
extern thread_local std::string ChosenProductText;
extern thread_local std::string MeshZmtText;
extern thread_local std::string ZmtValueText;

// The chosen gabion product, written by the product selection window and read by the
// serviceability check and the printed report.
extern thread_local double ZmtValue;                // ZMT value of the confirmed product
extern thread_local double ZmtValueDouble;          // twice it
extern thread_local double SelectedZmtValue;        // ZMT value of the product last clicked in the list
extern thread_local double SelectedZmtValueDouble;  // twice it
extern thread_local std::string ChosenProductName;  // display name of the confirmed product
extern thread_local int AggressivenessIndex;        // 0 low, 1 high
extern thread_local int ProductListPosition;        // list position of the product last clicked

extern thread_local int LanguageCode;
extern thread_local int UnitSystem;          // 0 SI, 1 technical, 2 imperial: the last switch
extern thread_local double WaterUnitWeight;  // 9.807 SI, 1.0 technical, 62.43 imperial; identifies the system

/// One unit text per unit kind, 1-based: 1 length, 2 force per length, 3 stress, 4 unit weight,
/// 5 pressure, 6 moment per length ([0] unused). UTF-8.
extern thread_local std::array<std::string, 7> UnitNames;

extern thread_local int SelectedMeshIndex;
extern thread_local int DefaultMeshIndex;
extern thread_local MeshChoiceList MeshChoices;
extern thread_local double MaxBackfillLengthRatio;

/// Rows 1..21 (row 0 unused). Strengths are rescaled in place by the unit switches.
extern thread_local std::array<MeshEntry, MeshCount + 1> MeshTable;

/// The shipped strengths in tf/m, for restoring the table.
double MeshStrengthTechnical(int index);

/// The standard load classes written when no design standard is selected and at start.
inline constexpr std::array<int, 7> StandardLoadClassCodes{3, 3, 4, 4, 4, 4, 4};

// ---- Reset routines: each sets exactly the documented reset values --------------------------

void ResetOverallSearchData();
void ResetLoads();              // LoadsData with its line loads
void ResetFoundationLayers();
void ResetFoundation();         // without its layers
void ResetWater();
void ResetSoilLayers();
void ResetBackfill();           // without its layers
void ResetGabionLayers();
void ResetWall();               // without its layers

/// Resets wall, gabion layers, backfill, soil layers, water, foundation, foundation layers,
/// loads and search data in that order, empties ProjectName and sets Zoom 1, XPan 0, YPan 0.
/// The project file reader runs it on a staging copy (ProjectState in project_file_read.cpp):
/// state added here must be added there too, or a rejected file would leave it reset.
void ResetProject();

/// The program-wide defaults that hold before any project is opened: analysis selection and
/// options, load classes, mesh selection, backfill length ratio, all 30 partial factors 1.0,
/// standard flags and the stored standard selection cleared, project information emptied,
/// strong-face and diaphragm defaults, and DefaultMeshIndex 9 with all
/// 21 meshes offered (as when no mesh list is read). Also restores the mesh table to tf/m and,
/// with it, the unit state before the first switch (technical: γw 1.0, its unit texts, factors 1).
void SetProgramDefaults();

}  // namespace quarn

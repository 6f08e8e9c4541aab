/*
 * Pins down which of the program's global project data a reset empties, which it recomputes and
 * which it leaves alone, and what values the program-wide defaults give. Nearly everything checked
 * is shared global state, so the fixture restores the defaults and resets the project before each
 * of its tests. The plain tests at the end run without that fixture: they work on a local record,
 * write the globals they check, or call SetProgramDefaults themselves. Together they also tie the
 * mesh table to the unit system, since a reset copies its strength from whatever the table holds
 * at that moment.
 */
#include "model/project.h"

#include <gtest/gtest.h>

#include "model/results.h"
#include "model/units.h"

using namespace quarn;

namespace {

class ProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Defaults come first because the reset reads DefaultMeshIndex and MeshTable; the other
        // way round it would take its strength from values left by the previous test.
        SetProgramDefaults();
        ResetProject();
    }
};

}  // namespace

TEST_F(ProjectTest, ResetGivesMeshStrengthOfDefaultAndEmptyWall) {
    DefaultMeshIndex = 9;
    WallData.altCohesion = 7.5;  // not the reset's business
    WallData.batter = 6.0;
    WallData.GabionLayerCount = 3;
    WallData.GabionLayers[2].width = 1.0;
    ResetProject();
    EXPECT_DOUBLE_EQ(WallData.meshStrength, 4.3);  // row 9 "8x10, ø 2.7 mm CD", tf/m
    EXPECT_EQ(WallData.meshIndex, 9);
    // EmptyValue is a marker that is assigned, not calculated, so exact comparison is right here.
    for (double v : {WallData.batter, WallData.rockfillUnitWeight, WallData.porosity,
                     WallData.baseWidth, WallData.baseHeight, WallData.backfillGeoReduction,
                     WallData.baseGeoReduction}) {
        EXPECT_EQ(v, EmptyValue);
    }
    EXPECT_DOUBLE_EQ(WallData.altCohesion, 7.5);
    EXPECT_EQ(WallData.GabionLayerCount, 0);
    // The layer slot itself must be emptied, not just hidden by a count of zero, or its old width
    // would reappear once the count grew again.
    EXPECT_EQ(WallData.GabionLayers[2].width, EmptyValue);
    EXPECT_FALSE(WallData.backfillGeotextile || WallData.baseGeotextile || WallData.plasticCoated);
}

TEST_F(ProjectTest, ResetReadsTheMeshTableInItsCurrentUnits) {
    // A unit switch rescales the table in place; the reset takes what is there now.
    DefaultMeshIndex = 1;
    // Only the table cell is written, without a unit switch, so the check shows that the reset
    // copies the cell as it stands: 3.5 × 9.807 = 34.3245. The next SetUp puts the row back.
    MeshTable[1].strength = 34.3245;  // 3.5 tf/m in kN/m
    ResetProject();
    EXPECT_DOUBLE_EQ(WallData.meshStrength, 34.3245);
}

TEST_F(ProjectTest, ResetLeavesStrengthEmptyForAMeshIndexOutsideTheTable) {
    // Valid rows run from 1 to 21, so these are the values just below and just above the table,
    // and a negative one. SetUp has already stored row 9's strength, so finding EmptyValue shows
    // that the old value is cleared, while the index is still copied unchanged.
    for (int idx : {0, 22, -1}) {
        DefaultMeshIndex = idx;
        ResetProject();
        EXPECT_EQ(WallData.meshStrength, EmptyValue) << idx;
        EXPECT_EQ(WallData.meshIndex, idx);
    }
}

TEST_F(ProjectTest, ResetEmptiesEveryBlockAndSetsTheView) {
    BackfillData.slope1 = 10;
    BackfillData.BackfillLayerCount = 2;
    BackfillData.SoilLayer[1].friction = 30;
    WaterData.reserved = 4.0;
    WaterData.initialHeight = 2;
    FoundationData.FoundationLayerCount = 1;
    FoundationData.FoundationLayer[1].depth = 1;
    FoundationData.waterHeight = 0.5;
    LoadsData.kh = 0.1;
    LoadsData.LineLoadCount = 2;
    LoadsData.LineLoad[2].value = 10;
    OverallSearchData.leftOffset = 3;
    // Both flags start opposite to what the reset gives them, so the checks below cannot pass on
    // values that were never touched.
    OverallSearchData.autosearch = false;
    OverallSearchData.secondFlag = true;
    OverallSearchData.circleCount = 12;
    OverallSearchData.found[0] = 1.5;
    ProjectName = "Wall";
    Zoom = 2;
    XPan = 5;
    YPan = -3;
    ResetProject();
    EXPECT_EQ(BackfillData.slope1, EmptyValue);
    EXPECT_EQ(BackfillData.BackfillLayerCount, 0);
    EXPECT_EQ(BackfillData.SoilLayer[1].friction, EmptyValue);
    EXPECT_DOUBLE_EQ(WaterData.reserved, 4.0);  // kept, never reset
    EXPECT_EQ(WaterData.initialHeight, EmptyValue);
    EXPECT_EQ(FoundationData.FoundationLayerCount, 0);
    EXPECT_EQ(FoundationData.FoundationLayer[1].depth, EmptyValue);
    EXPECT_EQ(FoundationData.waterHeight, EmptyValue);
    EXPECT_EQ(LoadsData.kh, EmptyValue);
    EXPECT_EQ(LoadsData.LineLoadCount, 0);
    EXPECT_EQ(LoadsData.LineLoad[2].value, EmptyValue);
    EXPECT_EQ(OverallSearchData.leftOffset, EmptyValue);
    EXPECT_TRUE(OverallSearchData.autosearch);
    EXPECT_FALSE(OverallSearchData.secondFlag);
    EXPECT_EQ(OverallSearchData.circleCount, 12);   // the rest of the search data is kept
    EXPECT_DOUBLE_EQ(OverallSearchData.found[0], 1.5);
    EXPECT_EQ(ProjectName, "");
    EXPECT_DOUBLE_EQ(Zoom, 1.0);
    EXPECT_DOUBLE_EQ(XPan, 0.0);
    EXPECT_DOUBLE_EQ(YPan, 0.0);
}

TEST_F(ProjectTest, ResetDoesNotTouchFactorsFlagsProductsResultsOrFileName) {
    // The codes, the factor and the flags differ from the program defaults, so a reset that
    // wrongly reapplied those defaults would fail here too.
    LoadClassCodes = {1, 2, 1, 2, 1, 2, 1};
    PartialFactors.gamaphi = 1.25;
    NormativeSelected = true;
    OverturningSetFlag = true;
    StrongFaceSetup.flags[3] = true;
    DiaphragmFlags.flags[2] = true;
    ProductPU10 = 0.3;
    ChosenProductText = "P";
    ResultRecords[0].r[1] = 42;
    // Computed flags survive a project reset; clearing them is the work of InvalidateResultFlags.
    ResultRecords[0].computed[1] = true;
    CurrentFileName = "a.qxs";
    CurrentFilePath = "/tmp/a.qxs";
    ResetProject();
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(LoadClassCodes, (std::array<int, 7>{1, 2, 1, 2, 1, 2, 1}));
    EXPECT_DOUBLE_EQ(PartialFactors.gamaphi, 1.25);
    EXPECT_TRUE(NormativeSelected);
    EXPECT_TRUE(OverturningSetFlag);
    EXPECT_TRUE(StrongFaceSetup.flags[3]);
    EXPECT_TRUE(DiaphragmFlags.flags[2]);
    EXPECT_DOUBLE_EQ(ProductPU10, 0.3);
    EXPECT_EQ(ChosenProductText, "P");
    EXPECT_DOUBLE_EQ(ResultRecords[0].r[1], 42);
    EXPECT_TRUE(ResultRecords[0].computed[1]);
    // The file commands own the name and the path; resetting the project leaves both alone.
    EXPECT_EQ(CurrentFileName, "a.qxs");
    EXPECT_EQ(CurrentFilePath, "/tmp/a.qxs");
}

TEST_F(ProjectTest, ProgramDefaults) {
    EXPECT_EQ(LoadClassCodes, (std::array<int, 7>{3, 3, 4, 4, 4, 4, 4}));
    EXPECT_EQ(SelectedMeshIndex, 0);
    EXPECT_DOUBLE_EQ(MaxBackfillLengthRatio, 50.0);
    EXPECT_EQ(DefaultMeshIndex, 9);
    EXPECT_EQ(MeshChoices.count, 21);
    // Positions in the choice list count from 0 but hold table rows that count from 1, so the last
    // of the 21 entries, position 20, holds row 21.
    EXPECT_EQ(MeshChoices.index[20], 21);
    for (int i = 0; i < PartialFactorSet::Count; ++i) EXPECT_EQ(PartialFactors.at(i), 1.0) << i;
    EXPECT_TRUE(AnalysisSelection.overallStability && AnalysisSelection.sliding &&
                AnalysisSelection.overturning && AnalysisSelection.foundationStress &&
                AnalysisSelection.internalStability && AnalysisSelection.factorsOfSafety);
    EXPECT_FALSE(AnalysisOptions.showRuptureSurfaces);
    EXPECT_TRUE(AnalysisOptions.allowTensionCracks);
    EXPECT_TRUE(AnalysisOptions.completeReport);
    EXPECT_DOUBLE_EQ(AnalysisOptions.passiveReduction, 0.0);
    EXPECT_EQ(StrongFaceSetup.productIndex, -1);
    EXPECT_DOUBLE_EQ(StrongFaceSetup.zmtCalculated, 0.0);
    for (bool f : StrongFaceSetup.flags) EXPECT_FALSE(f);
    for (bool f : DiaphragmFlags.flags) EXPECT_FALSE(f);
    EXPECT_FALSE(NormativeSelected || SavedNormativeSelected || OverturningSetFlag);
}

TEST_F(ProjectTest, PartialFactorsByPositionFollowTheDatabaseOrder) {
    // Writing through at() must change the named member itself. Each OV factor sits 15 places
    // after its plain partner: 0 and 15, 14 and 29, and for the names 12 and 27. Inserting or
    // moving a factor shifts these positions.
    PartialFactors.at(0) = 1.25;
    PartialFactors.at(14) = 1.1;
    PartialFactors.at(15) = 1.3;
    PartialFactors.at(29) = 1.4;
    EXPECT_DOUBLE_EQ(PartialFactors.gamaphi, 1.25);
    EXPECT_DOUBLE_EQ(PartialFactors.gamaQwater, 1.1);
    EXPECT_DOUBLE_EQ(PartialFactors.gamaphiOV, 1.3);
    EXPECT_DOUBLE_EQ(PartialFactors.gamaQwaterOV, 1.4);
    EXPECT_STREQ(PartialFactorSet::name(12), "gamaReovr");
    EXPECT_STREQ(PartialFactorSet::name(27), "gamaReovrOV");
}

TEST(StrongFace, LayerNIsRowNPlusOne) {
    StrongFaceRecord s;
    s.flags[1] = true;   // row 1: the base block (layer 0)
    s.flags[4] = true;   // row 4: layer 3
    s.flags[20] = true;  // row 20: layer 19, the last with a flag
    struct Case {
        int layer;
        // Layer n reads flags[n + 1]: layer 3 finds flags[4] set, while layer 4 looks at flags[5]
        // and finds it clear. Layers 20 and 25 would need rows 21 and 26, past the last one used.
        bool flag;
    } cases[] = {{0, true}, {1, false}, {3, true}, {4, false}, {19, true}, {20, false}, {25, false}};
    for (const auto& c : cases) EXPECT_EQ(LayerHasStrongFace(s, c.layer), c.flag) << c.layer;
    // With every flag set, a false answer can only come from the limit on the layer number, not
    // from a clear flag.
    s.flags.fill(true);
    EXPECT_FALSE(LayerHasStrongFace(s, 20));  // beyond the twentieth row: no strong face
}

TEST(MeshTable, TwentyOneRowsInTechnicalUnits) {
    // Restores the table first, because other tests overwrite or rescale its rows.
    SetProgramDefaults();
    EXPECT_DOUBLE_EQ(MeshTable[1].strength, 3.5);
    // The escaped bytes are the UTF-8 form of ø, which keeps the comparison independent of the
    // source file's encoding.
    EXPECT_STREQ(MeshTable[1].text, "5x7, \xC3\xB8 2.0 mm CD");
    EXPECT_DOUBLE_EQ(MeshTable[11].strength, 2.7);
    EXPECT_DOUBLE_EQ(MeshTable[21].strength, 4.3);
    EXPECT_STREQ(MeshTable[21].text, "10x12, \xC3\xB8 3.0 mm SD");
}

TEST(Results, InvalidateClearsFlagsAndCircleCount) {
    ResultRecords[0].computed = {false, true, true, true};
    ResultRecords[7].computed[1] = true;
    ResultRecords[7].r[15] = 3.0;
    ResultsValid = true;
    OverallSearchData.circleCount = 40;
    InvalidateResultFlags();
    for (const auto& rec : ResultRecords)
        for (bool f : rec.computed) EXPECT_FALSE(f);
    EXPECT_FALSE(ResultsValid);
    // Invalidating zeroes the circle count, whereas a project reset keeps it.
    EXPECT_EQ(OverallSearchData.circleCount, 0);
    EXPECT_DOUBLE_EQ(ResultRecords[7].r[15], 3.0);  // values stay; only the flags go
}

TEST(ProgramDefaults, BringTheUnitStateBackWithTheMeshTable) {
    // The defaults restore the mesh table in tf/m; the unit state must come back with it, or a
    // later switch would rescale strengths that were never in the system it starts from.
    SetProgramDefaults();
    SwitchUnitSystem(UnitSI);
    // An assertion that stops the test, since the later checks mean nothing unless this first
    // switch really rescaled the table.
    ASSERT_NEAR(MeshTable[1].strength, 34.3245, 1e-9);  // 3.5 tf/m × 9.807
    SetProgramDefaults();
    EXPECT_DOUBLE_EQ(WaterUnitWeight, 1.0);
    EXPECT_EQ(UnitSystem, UnitTechnical);
    EXPECT_DOUBLE_EQ(MeshTable[1].strength, 3.5);
    EXPECT_EQ(UnitNames[3], "tf/m\xC2\xB2");
    // Repeating the switch must give the same strength as before. Had the table stayed in kN/m
    // while the state went back to technical units, a second scaling would give about 336.6.
    SwitchUnitSystem(UnitSI);
    EXPECT_NEAR(MeshTable[1].strength, 34.3245, 1e-9);
    // Leaves the table and unit state in technical units for whichever test runs next.
    SetProgramDefaults();
}

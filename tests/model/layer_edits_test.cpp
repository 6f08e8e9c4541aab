/*
 * Checks how edits reach the project's global wall, backfill and foundation data: a filled setup
 * record is applied to the wall, single layers are added or deleted, and typed text is turned into
 * numbers. Tests that touch the project start from program defaults and a reset project, because
 * those globals outlive a test; the porosity and layer number tables need no such reset, as they
 * look only at a return value and an output argument. Layer arrays are used from index 1, and a
 * separate count says how many entries are in use. EmptyValue marks a field that holds no number.
 */
#include "model/layer_edits.h"

#include <gtest/gtest.h>

#include <string>

using namespace quarn;

namespace {

class LayerEditsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramDefaults();
        ResetProject();
    }

    /// A setup record of a base block 2 x 1 and `layers` complete layers 1.5 x 1 at offset 0.5.
    static WallSetupRecord Setup(int layers) {
        // Porosity goes in as a percentage, as a user would type it, so applying the record has to
        // turn 30 into 0.30. Layers fill indices 1 to `layers`; with 0 the record describes a lone
        // base block.
        WallSetupRecord e;
        e.batter = 6.0;
        e.rockfillUnitWeight = 2.6;
        e.porosity = 30.0;
        e.baseWidth = 2.0;
        e.baseHeight = 1.0;
        e.layerCount = layers;
        for (int n = 1; n <= layers; ++n) e.layers[static_cast<size_t>(n)] = {1.5, 1.0, 0.5};
        return e;
    }
};

// ---- Porosity ---------------------------------------------------------------------------------

struct PorosityCase {
    const char* name;
    double typed;
    double stored;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure messages instead of the struct's raw bytes.
void PrintTo(const PorosityCase& c, std::ostream* os) { *os << c.name; }

class PorosityTest : public ::testing::TestWithParam<PorosityCase> {};

TEST_P(PorosityTest, PercentFromOneUpwardsFractionBelow) {
    EXPECT_DOUBLE_EQ(PorosityFraction(GetParam().typed), GetParam().stored);
}

// The switch lies at exactly 1: a typed 1.0 counts as one percent and gives 0.01, while 0.3 is
// already a fraction and stays 0.3.
INSTANTIATE_TEST_SUITE_P(
    Cases, PorosityTest,
    ::testing::Values(PorosityCase{"Percent30", 30.0, 0.30}, PorosityCase{"Fraction03", 0.3, 0.3},
                      PorosityCase{"OnePercent", 1.0, 0.01}, PorosityCase{"Zero", 0.0, 0.0},
                      // The empty marker is no value: it must not become 1.7e36.
                      PorosityCase{"EmptyStaysEmpty", EmptyValue, EmptyValue}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Applying the wall setup ------------------------------------------------------------------------

TEST_F(LayerEditsTest, ApplyWritesTheRecordAndKeepsCompleteLayers) {
    // Set beforehand so the check below proves that a flag left off in the record clears the
    // wall's flag, rather than finding it false from the reset.
    WallData.plasticCoated = true;
    WallSetupRecord e = Setup(2);
    e.geotextile1 = true;
    e.reduction1 = 20.0;
    e.spareStrength = EmptyValue;
    ApplyWallSetup(e, -1);
    EXPECT_DOUBLE_EQ(WallData.batter, 6.0);
    EXPECT_DOUBLE_EQ(WallData.rockfillUnitWeight, 2.6);
    EXPECT_DOUBLE_EQ(WallData.porosity, 0.30);
    EXPECT_DOUBLE_EQ(WallData.baseWidth, 2.0);
    EXPECT_TRUE(WallData.backfillGeotextile);
    EXPECT_DOUBLE_EQ(WallData.backfillGeoReduction, 20.0);
    EXPECT_EQ(WallData.baseGeoReduction, EmptyValue);
    EXPECT_EQ(WallData.altCohesion, EmptyValue);
    EXPECT_FALSE(WallData.plasticCoated);
    EXPECT_EQ(WallData.GabionLayerCount, 2);
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[2].offset, 0.5);
}

struct IncompleteRowCase {
    const char* name;
    int layers;
    int emptyField;  // 0 width, 1 height, 2 offset, -1 none
    int expectedCount;
};
void PrintTo(const IncompleteRowCase& c, std::ostream* os) { *os << c.name; }

// LayerEditsTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class IncompleteRowTest : public LayerEditsTest,
                          public ::testing::WithParamInterface<IncompleteRowCase> {};

TEST_P(IncompleteRowTest, AnEmptyCellOfTheLastRowDropsThatLayer) {
    const IncompleteRowCase& c = GetParam();
    WallSetupRecord e = Setup(c.layers);
    // The guard also keeps the case without layers away from index 0, which is no gabion layer.
    if (c.emptyField >= 0) {
        // The last row sits at index `layers`. The nested conditional yields the chosen member
        // itself, so the assignment empties that one field in the record.
        GabionLayer& top = e.layers[static_cast<size_t>(c.layers)];
        (c.emptyField == 0 ? top.width : c.emptyField == 1 ? top.height : top.offset) = EmptyValue;
    }
    ApplyWallSetup(e, -1);
    EXPECT_EQ(WallData.GabionLayerCount, c.expectedCount);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IncompleteRowTest,
    ::testing::Values(IncompleteRowCase{"Complete", 3, -1, 3},
                      IncompleteRowCase{"EmptyWidth", 3, 0, 2},
                      IncompleteRowCase{"EmptyHeight", 3, 1, 2},
                      IncompleteRowCase{"EmptyOffset", 3, 2, 2},
                      // Only the base row: there is no top layer to drop, the count stays 0.
                      IncompleteRowCase{"OnlyTheBaseRow", 0, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayerEditsTest, MeshStrengthOnlyForARowOfTheMeshTable) {
    // Row 9 of the shipped table is 4.3 tf/m (the reset test's value).
    MeshChoices.count = 2;
    // The second argument of ApplyWallSetup is a position in this list, counted from 0, and not a
    // table row: choice 1 picks index[1] = 9, and row 9 gives 4.3. The earlier meshIndex of 5 must
    // be replaced.
    MeshChoices.index[0] = 3;
    MeshChoices.index[1] = 9;
    WallData.meshIndex = 5;
    ApplyWallSetup(Setup(0), 1);
    EXPECT_EQ(WallData.meshIndex, 9);
    EXPECT_DOUBLE_EQ(WallData.meshStrength, 4.3);

    // No chosen item keeps the index; an index outside 1..21 gives no strength.
    WallData.meshIndex = 0;
    ApplyWallSetup(Setup(0), -1);
    EXPECT_EQ(WallData.meshIndex, 0);
    EXPECT_EQ(WallData.meshStrength, EmptyValue);
    // One past the last row: the strength must become empty and not keep a value from an earlier
    // apply.
    WallData.meshIndex = 22;
    ApplyWallSetup(Setup(0), -1);
    EXPECT_EQ(WallData.meshStrength, EmptyValue);
}

// ---- Layer numbers ---------------------------------------------------------------------------------

struct LayerNumberCase {
    const char* name;
    const char* text;
    LayerNumberCheck check;
    int number;
};
void PrintTo(const LayerNumberCase& c, std::ostream* os) { *os << c.name; }

class LayerNumberTest : public ::testing::TestWithParam<LayerNumberCase> {};

TEST_P(LayerNumberTest, WholeNumbersFromOneToTheHighest) {
    // A value no case expects, so the test can tell that rejected text leaves the output argument
    // untouched. The `number` of a rejected case is never compared.
    int n = -7;
    EXPECT_EQ(CheckLayerNumber(GetParam().text, 4, n), GetParam().check);
    if (GetParam().check == LayerNumberCheck::Valid) EXPECT_EQ(n, GetParam().number);
    else EXPECT_EQ(n, -7);
}

// With 4 as the highest number, both ends of the range are tried from inside and outside. The
// twenty-digit text exceeds a 64-bit integer yet is still a whole number, so it must report
// OutOfRange and not NotInteger.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerNumberTest,
    ::testing::Values(LayerNumberCase{"One", "1", LayerNumberCheck::Valid, 1},
                      LayerNumberCase{"Highest", "4", LayerNumberCheck::Valid, 4},
                      LayerNumberCase{"Blanks", " 3 ", LayerNumberCheck::Valid, 3},
                      LayerNumberCase{"PlusSign", "+2", LayerNumberCheck::Valid, 2},
                      LayerNumberCase{"Zero", "0", LayerNumberCheck::OutOfRange, 0},
                      LayerNumberCase{"AboveHighest", "5", LayerNumberCheck::OutOfRange, 0},
                      LayerNumberCase{"Negative", "-1", LayerNumberCheck::OutOfRange, 0},
                      LayerNumberCase{"Huge", "99999999999999999999", LayerNumberCheck::OutOfRange, 0},
                      LayerNumberCase{"Fraction", "1.5", LayerNumberCheck::NotInteger, 0},
                      LayerNumberCase{"Letter", "x", LayerNumberCheck::NotInteger, 0},
                      LayerNumberCase{"Empty", "", LayerNumberCheck::NotInteger, 0},
                      LayerNumberCase{"Trailing", "2a", LayerNumberCheck::NotInteger, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Moving layers --------------------------------------------------------------------------------

TEST_F(LayerEditsTest, DeletingWallQuads) {
    // Rebuilds the same wall before each deletion, since every deletion changes it. The widths
    // 2.5, 2.0 and 1.5 for layers 1 to 3 differ, so a width shows which layer ended up in a slot.
    const auto wall = [] {
        ResetProject();
        WallData.baseWidth = 3.0;
        WallData.baseHeight = 1.0;
        WallData.GabionLayerCount = 3;
        for (int n = 1; n <= 3; ++n) WallData.GabionLayers[static_cast<size_t>(n)] = {3.0 - 0.5 * n, 1.0, 0.1 * n};
    };
    wall();
    DeleteWallQuad(2);  // the middle layer: layer 3 moves down
    EXPECT_EQ(WallData.GabionLayerCount, 2);
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[2].width, 1.5);
    wall();
    DeleteWallQuad(0);  // the base block: layer 1 becomes the base, the others move down
    EXPECT_DOUBLE_EQ(WallData.baseWidth, 2.5);
    EXPECT_EQ(WallData.GabionLayerCount, 2);
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[1].width, 2.0);
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[2].width, 1.5);
    wall();
    // Only the count is cleared; the entries of the three layers stay in the array, so the
    // deletion has to go by the count.
    WallData.GabionLayerCount = 0;
    DeleteWallQuad(0);  // a lone base block becomes empty
    EXPECT_EQ(WallData.baseWidth, EmptyValue);
    EXPECT_EQ(WallData.baseHeight, EmptyValue);
    EXPECT_EQ(WallData.GabionLayerCount, 0);
    wall();
    DeleteWallQuad(4);  // beyond the top: nothing
    EXPECT_EQ(WallData.GabionLayerCount, 3);
}

TEST_F(LayerEditsTest, SoilAndFoundationLayersMoveDown) {
    // The first member is the initial height, here 1, 2 and 3, which identifies each layer after
    // the move: deleting the first must leave 2 and 3.
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(AddBackfillLayer({1.0 * n, 0.0, 1.8, 0.0, 30.0}));
    DeleteBackfillLayerAt(1);
    EXPECT_EQ(BackfillData.BackfillLayerCount, 2);
    EXPECT_DOUBLE_EQ(BackfillData.SoilLayer[1].initialHeight, 2.0);
    EXPECT_DOUBLE_EQ(BackfillData.SoilLayer[2].initialHeight, 3.0);
    DeleteBackfillLayerAt(3);  // no such layer
    EXPECT_EQ(BackfillData.BackfillLayerCount, 2);

    // The depths are 0.5 and 1.0, so the layer that remains at index 1 must have depth 1.0.
    for (int n = 1; n <= 2; ++n) ASSERT_TRUE(AddFoundationLayer({0.5 * n, 1.9, 0.0, 28.0}));
    DeleteFoundationLayerAt(1);
    EXPECT_EQ(FoundationData.FoundationLayerCount, 1);
    EXPECT_DOUBLE_EQ(FoundationData.FoundationLayer[1].depth, 1.0);
}

TEST_F(LayerEditsTest, AddsStopAtTheLimits) {
    // The loops run to the named limits while the counts are compared with literals, so changing a
    // limit constant fails here. A refused add must also leave the count as it was.
    for (int n = 0; n < MaxGabionLayers; ++n) ASSERT_TRUE(AddGabionLayer({1.0, 1.0, 0.0}));
    EXPECT_FALSE(AddGabionLayer({9.0, 9.0, 9.0}));
    EXPECT_EQ(WallData.GabionLayerCount, 25);
    for (int n = 0; n < MaxBackfillLayers; ++n) ASSERT_TRUE(AddBackfillLayer({}));
    EXPECT_FALSE(AddBackfillLayer({}));
    EXPECT_EQ(BackfillData.BackfillLayerCount, 5);
    for (int n = 0; n < MaxFoundationLayers; ++n) ASSERT_TRUE(AddFoundationLayer({}));
    EXPECT_FALSE(AddFoundationLayer({}));
    EXPECT_EQ(FoundationData.FoundationLayerCount, 4);
}

// Empty text is valid for an optional number and stores EmptyValue, but a required number refuses
// it, blanks included. A decimal comma is refused, not read as 1.
TEST_F(LayerEditsTest, NumberTexts) {
    double v = 0.0;
    EXPECT_TRUE(ParseOptionalNumber("", v));
    EXPECT_EQ(v, EmptyValue);
    EXPECT_FALSE(ParseRequiredNumber("", v));
    EXPECT_FALSE(ParseRequiredNumber("  ", v));
    EXPECT_TRUE(ParseRequiredNumber("1.5", v));
    EXPECT_DOUBLE_EQ(v, 1.5);
    EXPECT_FALSE(ParseOptionalNumber("1,5", v));
}

}  // namespace

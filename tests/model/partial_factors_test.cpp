// Partial factors applied to the project and taken off again, against hand-computed design
// values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/partial_factors.h"
#include "model/project.h"
#include "tests/support/partial_factor_fixture.h"
#include "tests/support/template_projects.h"

using namespace quarn;
using quarn::testing_support::FreshProject;
using quarn::testing_support::SameBits;

namespace {

// Every value the factors touch, set (in technical units): a backfill with two soil layers, a
// foundation with two layers, and every load.
void SetSoilsAndLoads(double friction, double cohesion) {
    BackfillData.unitWeight = 1.8;
    BackfillData.friction = friction;
    BackfillData.cohesion = cohesion;
    BackfillData.BackfillLayerCount = 2;
    for (int k = 1; k <= 2; ++k)
        BackfillData.SoilLayer[k] = SoilLayer{3.0 - k, 0.0, 1.9, cohesion, friction};
    FoundationData.unitWeight = 2.0;
    FoundationData.friction = friction;
    FoundationData.cohesion = cohesion;
    FoundationData.FoundationLayerCount = 2;
    for (int k = 1; k <= 2; ++k)
        FoundationData.FoundationLayer[k] = FoundationLayer{1.0 * k, 2.1, cohesion, friction};
    LoadsData.backfillLoad1 = 1.0;
    LoadsData.backfillLoad2 = 2.0;
    LoadsData.wallLoad = 3.0;
    LoadsData.wallLineLoad = 4.0;
    LoadsData.horizontalForce = 5.0;
    LoadsData.kh = 0.1;
    LoadsData.kv = 0.05;
    LoadsData.LineLoadCount = 3;
    for (int k = 1; k <= 3; ++k) LoadsData.LineLoad[k] = LineLoad{5.0 + k, 1.0 * k};
}

class PartialFactorsTest : public ::testing::Test {
protected:
    void SetUp() override { FreshProject(); }
    void TearDown() override { FreshProject(); }
};

// ---- Design approach 1, combination 2: the strengths --------------------------------------------

struct StrengthCase {
    const char* name;
    double friction;
    double cohesion;
    double designFriction;  // degrees
    double designCohesion;
};

// γφ 1.25, γc 1.25, γcu 1.40: atan(tan 30° / 1.25) = atan(0.577350 / 1.25) = atan(0.461880)
// = 24.791281° (to 1e-6); c' 10 / 1.25 = 8; without friction the undrained 10 / 1.40 = 7.142857.
const StrengthCase kStrengthCases[] = {
    {"friction and cohesion", 30.0, 10.0, 24.791281, 8.0},
    {"cohesion only", 0.0, 10.0, 0.0, 10.0 / 1.4},
    {"friction only", 30.0, 0.0, 24.791281, 0.0},
};

TEST_F(PartialFactorsTest, DA1C2DividesStrengthsOfEverySoil) {
    for (const StrengthCase& c : kStrengthCases) {
        SCOPED_TRACE(c.name);
        FreshProject();
        SetSoilsAndLoads(c.friction, c.cohesion);
        PartialFactors.gamaphi = 1.25;
        PartialFactors.gamaC = 1.25;
        PartialFactors.gamaCU = 1.40;
        ApplyPartialFactors();
        const double frictions[] = {BackfillData.friction, BackfillData.SoilLayer[1].friction,
                                    BackfillData.SoilLayer[2].friction, FoundationData.friction,
                                    FoundationData.FoundationLayer[1].friction,
                                    FoundationData.FoundationLayer[2].friction};
        const double cohesions[] = {BackfillData.cohesion, BackfillData.SoilLayer[1].cohesion,
                                    BackfillData.SoilLayer[2].cohesion, FoundationData.cohesion,
                                    FoundationData.FoundationLayer[1].cohesion,
                                    FoundationData.FoundationLayer[2].cohesion};
        for (double phi : frictions) EXPECT_NEAR(phi, c.designFriction, 1e-6);
        for (double coh : cohesions) EXPECT_NEAR(coh, c.designCohesion, 1e-12);
        // Unit weights and loads of DA1-C2's 1.0 factors stay as they are.
        EXPECT_EQ(BackfillData.unitWeight, 1.8);
        EXPECT_EQ(LoadsData.wallLoad, 3.0);
    }
}

// ---- Design approach 1, combination 1: the weights --------------------------------------------

TEST_F(PartialFactorsTest, DA1C1FactorsBackfillWeightsButNotTheFoundation) {
    SetSoilsAndLoads(30.0, 0.0);
    PartialFactors.gamaGunfav = 1.35;
    ApplyPartialFactors();
    EXPECT_DOUBLE_EQ(BackfillData.unitWeight, 1.8 * 1.35);  // 2.43
    EXPECT_DOUBLE_EQ(BackfillData.SoilLayer[1].unitWeight, 1.9 * 1.35);
    EXPECT_DOUBLE_EQ(BackfillData.SoilLayer[2].unitWeight, 1.9 * 1.35);
    EXPECT_EQ(FoundationData.unitWeight, 2.0);
    EXPECT_EQ(FoundationData.FoundationLayer[1].unitWeight, 2.1);
    EXPECT_EQ(FoundationData.FoundationLayer[2].unitWeight, 2.1);
    // γφ 1.0: atan(tan 30°) is 30° up to the last bit.
    EXPECT_NEAR(BackfillData.friction, 30.0, 1e-12);
}

// ---- Loads by class ----------------------------------------------------------------------------

struct LoadClassCase {
    const char* name;
    int code;
    double factor;  // the factor of that class in the set below
};

// The set: γG,fav 0.9, γG,unfav 1.35, γQ,fav 0.5, γQ,unfav 1.5.
const LoadClassCase kLoadClassCases[] = {
    {"permanent favourable", 1, 0.9},
    {"permanent unfavourable", 2, 1.35},
    {"variable favourable", 3, 0.5},
    {"variable unfavourable", 4, 1.5},
};

void SetLoadFactors(PartialFactorSet& f) {
    f.gamaGfav = 0.9;
    f.gamaGunfav = 1.35;
    f.gamaQfav = 0.5;
    f.gamaQunfav = 1.5;
}

TEST_F(PartialFactorsTest, LoadsAreFactoredByTheirClass) {
    for (const LoadClassCase& c : kLoadClassCases) {
        SCOPED_TRACE(c.name);
        FreshProject();
        SetSoilsAndLoads(30.0, 0.0);
        SetLoadFactors(PartialFactors);
        LoadClassCodes.fill(c.code);
        ApplyPartialFactors();
        EXPECT_DOUBLE_EQ(LoadsData.backfillLoad1, 1.0 * c.factor);
        EXPECT_DOUBLE_EQ(LoadsData.backfillLoad2, 2.0 * c.factor);
        EXPECT_DOUBLE_EQ(LoadsData.wallLoad, 3.0 * c.factor);
        EXPECT_DOUBLE_EQ(LoadsData.wallLineLoad, 4.0 * c.factor);
        for (int k = 1; k <= 3; ++k) EXPECT_DOUBLE_EQ(LoadsData.LineLoad[k].value, (5.0 + k) * c.factor);
        EXPECT_EQ(LoadsData.LineLoad[2].distance, 2.0);  // positions stay
        // The optional force is always variable and unfavourable; the seismic coefficients are
        // never factored.
        EXPECT_DOUBLE_EQ(LoadsData.horizontalForce, 5.0 * 1.5);
        EXPECT_EQ(LoadsData.kh, 0.1);
        EXPECT_EQ(LoadsData.kv, 0.05);
    }
}

TEST_F(PartialFactorsTest, EachLoadReadsItsOwnClassEntry) {
    SetSoilsAndLoads(30.0, 0.0);
    SetLoadFactors(PartialFactors);
    // Entries: 0 wall load, 1 wall line load, 2 and 3 the backfill stretches, 4..6 line loads.
    LoadClassCodes = {1, 2, 3, 4, 1, 2, 3};
    ApplyPartialFactors();
    EXPECT_DOUBLE_EQ(LoadsData.wallLoad, 3.0 * 0.9);
    EXPECT_DOUBLE_EQ(LoadsData.wallLineLoad, 4.0 * 1.35);
    EXPECT_DOUBLE_EQ(LoadsData.backfillLoad1, 1.0 * 0.5);
    EXPECT_DOUBLE_EQ(LoadsData.backfillLoad2, 2.0 * 1.5);
    EXPECT_DOUBLE_EQ(LoadsData.LineLoad[1].value, 6.0 * 0.9);
    EXPECT_DOUBLE_EQ(LoadsData.LineLoad[2].value, 7.0 * 1.35);
    EXPECT_DOUBLE_EQ(LoadsData.LineLoad[3].value, 8.0 * 0.5);
}

TEST_F(PartialFactorsTest, AClassOutsideOneToFourTakesTheFactorOfTheLoadBefore) {
    SetSoilsAndLoads(30.0, 0.0);
    SetLoadFactors(PartialFactors);
    // Backfill stretch 1 (the first load) with no class gets 0; the wall load (third, entry 0)
    // follows stretch 2's class 4.
    LoadClassCodes = {9, 2, 0, 4, 4, 4, 4};
    ApplyPartialFactors();
    EXPECT_EQ(LoadsData.backfillLoad1, 0.0);
    EXPECT_DOUBLE_EQ(LoadsData.backfillLoad2, 2.0 * 1.5);
    EXPECT_DOUBLE_EQ(LoadsData.wallLoad, 3.0 * 1.5);
}

// ---- The overturning set ---------------------------------------------------------------------

TEST_F(PartialFactorsTest, TheOverturningFlagChoosesTheOvSet) {
    SetSoilsAndLoads(30.0, 10.0);
    PartialFactors.gamaGunfav = 1.35;
    PartialFactors.gamaGunfavOV = 1.10;
    PartialFactors.gamaCOV = 2.0;
    OverturningSetFlag = true;
    ApplyPartialFactors();
    OverturningSetFlag = false;
    EXPECT_DOUBLE_EQ(BackfillData.unitWeight, 1.8 * 1.10);
    EXPECT_DOUBLE_EQ(BackfillData.cohesion, 5.0);
}

// ---- A factor of one ----------------------------------------------------------------------------

TEST_F(PartialFactorsTest, AFactorOfOneLeavesEveryValueBitForBit) {
    // atan(tan φ / 1) brings some angles back one unit in the last place off: 28.17° as
    // 28.169999999999998°, 30.5° as 30.499999999999996°, 29° as 29.000000000000004°. A later
    // search compares its inputs bit for bit, so a factor of one must leave every value as
    // entered, in the plain and in the overturning set.
    for (double phi : {28.17, 30.5, 29.0, 27.5, 30.0, 32.0}) {
        for (bool overturning : {false, true}) {
            SCOPED_TRACE(::testing::Message() << phi << (overturning ? " OV" : ""));
            FreshProject();
            SetSoilsAndLoads(phi, 0.7);
            PartialFactors = PartialFactorSet{};  // every factor 1
            OverturningSetFlag = overturning;
            const CharacteristicValues before = CurrentCharacteristicValues();
            ApplyPartialFactors();
            OverturningSetFlag = false;
            EXPECT_TRUE(SameBits(CurrentCharacteristicValues(), before));
            EXPECT_EQ(FactoredFriction(phi, 1.0), phi);
        }
    }
}

// ---- Empty values and divisors that cannot divide ----------------------------------------------

TEST_F(PartialFactorsTest, EmptyValuesStayEmpty) {
    // A fresh project: every soil value and load is empty. Without the rule an empty
    // cohesion / 1.25 would be a set cohesion of 1.36e38.
    BackfillData.BackfillLayerCount = 1;
    FoundationData.FoundationLayerCount = 1;
    LoadsData.LineLoadCount = 1;
    PartialFactors.gamaphi = 1.25;
    PartialFactors.gamaC = 1.25;
    PartialFactors.gamaCU = 1.40;
    PartialFactors.gamaGunfav = 1.35;
    SetLoadFactors(PartialFactors);
    const CharacteristicValues before = CurrentCharacteristicValues();
    ApplyPartialFactors();
    EXPECT_TRUE(SameBits(CurrentCharacteristicValues(), before));
    EXPECT_EQ(BackfillData.cohesion, EmptyValue);
    EXPECT_EQ(BackfillData.friction, EmptyValue);
    EXPECT_EQ(LoadsData.wallLoad, EmptyValue);
    EXPECT_EQ(LoadsData.horizontalForce, EmptyValue);
}

TEST_F(PartialFactorsTest, ADivisorThatIsNotPositiveLeavesNoStrength) {
    SetSoilsAndLoads(30.0, 10.0);
    PartialFactors.gamaphi = 0.0;
    PartialFactors.gamaC = -1.0;
    PartialFactors.gamaCU = 0.0;
    ApplyPartialFactors();
    EXPECT_EQ(BackfillData.friction, 0.0);
    EXPECT_EQ(BackfillData.cohesion, 0.0);
    EXPECT_EQ(FoundationData.FoundationLayer[2].cohesion, 0.0);
}

// ---- The restore ------------------------------------------------------------------------------

TEST_F(PartialFactorsTest, TheRestoreIsBitForBit) {
    // Values that no factor and its inverse give back exactly: 0.1, a third, negative loads,
    // empty values, a NaN and -0.
    SetSoilsAndLoads(33.3, 0.1);
    BackfillData.SoilLayer[2].cohesion = 1.0 / 3.0;
    BackfillData.SoilLayer[3] = SoilLayer{};  // beyond the count: empty
    LoadsData.backfillLoad2 = -0.7;
    LoadsData.wallLineLoad = EmptyValue;
    LoadsData.kv = -0.0;
    FoundationData.FoundationLayer[2].friction = std::numeric_limits<double>::quiet_NaN();
    PartialFactors.gamaphi = 1.25;
    PartialFactors.gamaC = 1.3;
    PartialFactors.gamaCU = 1.4;
    PartialFactors.gamaGunfav = 1.35;
    SetLoadFactors(PartialFactors);
    LoadClassCodes = {1, 2, 3, 4, 1, 2, 3};
    const CharacteristicValues before = CurrentCharacteristicValues();
    ApplyPartialFactors();
    EXPECT_FALSE(SameBits(CurrentCharacteristicValues(), before));
    EXPECT_TRUE(SameBits(CharacteristicBackup, before));
    RestoreCharacteristicValues();
    EXPECT_TRUE(SameBits(CurrentCharacteristicValues(), before));
    EXPECT_TRUE(std::signbit(LoadsData.kv));
}

}  // namespace

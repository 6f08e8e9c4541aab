// Wall equilibrium and internal stresses against hand calculations and closed forms.
//
// Most cases use the technical unit system (γw = 1 tf/m³, all unit factors 1) and a small
// section drawn by hand: a base block 3 × 1 and two gabion layers 2 × 1 and 1 × 1 flush at the
// front, no batter. Its corners follow the block layout of the project model (layer n spans
// offset .. offset + width above the layers below it), written here directly so that these
// tests do not depend on the section drawing.
#include "model/wall_equilibrium.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "model/project.h"
#include "model/results.h"
#include "tests/support/template_projects.h"

using namespace quarn;

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Deg = Pi / 180.0;

// Fills LayerQuads for a wall without batter from WallData (corners: front bottom, back bottom,
// back top, front top).
void LayBlocksByHand() {
    const WallRecord& w = WallData;
    LayerQuads[0] = Quad{Point{0, 0}, Point{w.baseWidth, 0}, Point{w.baseWidth, w.baseHeight},
                         Point{0, w.baseHeight}};
    double y = w.baseHeight;
    for (int n = 1; n <= w.GabionLayerCount; ++n) {
        const GabionLayer& l = w.GabionLayers[static_cast<size_t>(n)];
        const double x0 = l.offset;
        const double x1 = l.offset + l.width;
        LayerQuads[static_cast<size_t>(n)] =
            Quad{Point{x0, y}, Point{x1, y}, Point{x1, y + l.height}, Point{x0, y + l.height}};
        y += l.height;
    }
}

// The small section: base 3 × 1, layers 2 × 1 and 1 × 1 at offset 0; rock fill 2.5 tf/m³ with
// porosity 0.3; dry; foundation with h = 0 (no passive thrust), φ = 30°, c = 0, γ = 1.8.
void SmallSection() {
    WallData.batter = 0.0;
    WallData.rockfillUnitWeight = 2.5;
    WallData.porosity = 0.3;
    WallData.baseWidth = 3.0;
    WallData.baseHeight = 1.0;
    WallData.GabionLayerCount = 2;
    WallData.GabionLayers[1] = GabionLayer{2.0, 1.0, 0.0};
    WallData.GabionLayers[2] = GabionLayer{1.0, 1.0, 0.0};
    FoundationData.height = 0.0;
    FoundationData.slope = 0.0;
    FoundationData.unitWeight = 1.8;
    FoundationData.cohesion = 0.0;
    FoundationData.friction = 30.0;
    BackfillData.unitWeight = 1.8;
    BackfillData.friction = 30.0;
    BackfillData.cohesion = 0.0;
    LayBlocksByHand();
    WaterSurface = Segment{};  // no water in front: the drawing leaves it at the origin
}

// The back line of the whole small wall: from the back top of the top layer (1, 3) to the heel
// of the base block (3, 0).
Segment WholeBackLine() { return Segment{1.0, 3.0, 3.0, 0.0, nullptr}; }

class WallEquilibriumTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::FreshProject(UnitTechnical);
        ProductPU05 = 0.0;
        ProductPU10 = 0.0;
        ResultRecords = {};
        WallAnalysisSummary = {};
    }
    void TearDown() override { testing_support::FreshProject(UnitTechnical); }
};

// ---- Passive earth pressure ---------------------------------------------------------------

struct PassiveCase {
    const char* name;
    double phiDeg, c, betaDeg, sigma, expected;
};

TEST_F(WallEquilibriumTest, PassivePressureMatchesRankineOnLevelGround) {
    // Level ground: σ·Kp + 2c·√Kp with Kp = tan²(45° + φ/2).
    const PassiveCase cases[] = {
        // φ = 30°: Kp = 3, √Kp = 1.7320508; 10·3 = 30.
        {"phi30_c0", 30, 0, 0, 10, 30.0},
        // + 2·2·1.7320508 = 6.9282: 36.9282.
        {"phi30_c2", 30, 2, 0, 10, 36.92820323},
        // φ = 20°: Kp = tan²55° = 2.0396; 5·2.0396 + 2·1.5·1.42815 = 10.1980 + 4.2845 = 14.4824.
        {"phi20_c1.5", 20, 1.5, 0, 5, 14.48245},
        // φ = 0: Kp = 1, σ + 2c = 4 + 2 = 6.
        {"phi0_c1", 0, 1, 0, 4, 6.0},
    };
    for (const auto& k : cases) {
        EXPECT_NEAR(PassivePressure(k.phiDeg * Deg, k.c, k.betaDeg * Deg, k.sigma), k.expected,
                    1e-4)
            << k.name;
    }
}

TEST_F(WallEquilibriumTest, PassivePressureOnSlopedGroundMatchesRankineAndIsEvenInBeta) {
    // Rankine's passive pressure for cohesionless ground sloping at β, on a vertical plane:
    // σ·cos β·(cos β + √(cos²β − cos²φ))/(cos β − √(cos²β − cos²φ)). φ = 30°, β = 20°, σ = 1.8:
    // cos β = 0.9396926, cos²φ = 0.75, √(0.8830222 − 0.75) = 0.3647221;
    // 1.8·0.9396926·1.3044147/0.5749705 = 3.837324.
    EXPECT_NEAR(PassivePressure(30 * Deg, 0, 20 * Deg, 1.8), 3.837324, 1e-5);
    EXPECT_NEAR(PassivePressure(30 * Deg, 0, -20 * Deg, 1.8), 3.837324, 1e-5);
    const double up = PassivePressure(30 * Deg, 2, 10 * Deg, 10);
    const double down = PassivePressure(30 * Deg, 2, -10 * Deg, 10);
    ASSERT_TRUE(IsSet(up));
    EXPECT_NEAR(up, down, 1e-9);
}

TEST_F(WallEquilibriumTest, PassivePressureIsEmptyWhenNoRootExists) {
    // Ground steeper than φ has no passive state: cos²β − cos²φ < 0 under the root.
    EXPECT_EQ(PassivePressure(20 * Deg, 0, 40 * Deg, 10), EmptyValue);
}

// ---- Passive thrust -----------------------------------------------------------------------

class PassiveThrustTest : public WallEquilibriumTest {
protected:
    void SetUp() override {
        WallEquilibriumTest::SetUp();
        SmallSection();
        // h = 1, φ = 30°, c = 0, γ = 1.8, ground beyond the flat length sloping at 20°.
        FoundationData.height = 1.0;
        FoundationData.slope = 20.0;
    }
};

TEST_F(PassiveThrustTest, FlatGroundGivesTheTriangleOfRankine) {
    // D ≥ tan(60°)·h = 1.732: the flat thrust ½·Kp·γ·h² = ½·3·1.8·1 = 2.7, direction 0, at h/3.
    FoundationData.length = 2.0;
    ForceRecord p;
    PassiveThrust(p);
    EXPECT_NEAR(p.force, 2.7, 1e-9);
    EXPECT_NEAR(p.direction, 0.0, 1e-12);
    EXPECT_NEAR(p.y, 1.0 / 3.0, 1e-9);
    EXPECT_NEAR(p.x, 0.0, 1e-12);  // no batter: the front face is x = 0
}

TEST_F(PassiveThrustTest, EmptyLengthGivesTheSlopedThrust) {
    // Sloped: Pt = 0 at the surface, Pb = 3.837324 (Rankine above): ½·3.837324·1 = 1.918662,
    // direction −20°, at h/3.
    ForceRecord p;
    PassiveThrust(p);
    EXPECT_NEAR(p.force, 1.918662, 1e-5);
    EXPECT_NEAR(p.direction, -20 * Deg, 1e-12);
    EXPECT_NEAR(p.y, 1.0 / 3.0, 1e-9);
}

TEST_F(PassiveThrustTest, ShortFlatGroundBlendsByItsLength) {
    // L = tan 60°·1 = 1.7320508; D = L/2 gives r = 0.5: the mean of the two thrusts,
    // (1.918662 + 2.7)/2 = 2.309331, direction −10°.
    FoundationData.length = std::tan(60 * Deg) / 2.0;
    ForceRecord p;
    PassiveThrust(p);
    EXPECT_NEAR(p.force, 2.309331, 1e-5);
    EXPECT_NEAR(p.direction, -10 * Deg, 1e-9);
}

TEST_F(PassiveThrustTest, SlopeOf90DegreesOrMoreIsFlat) {
    FoundationData.slope = 90.0;
    ForceRecord p;
    PassiveThrust(p);
    EXPECT_NEAR(p.force, 2.7, 1e-9);
    EXPECT_NEAR(p.direction, 0.0, 1e-12);
}

TEST_F(PassiveThrustTest, WaterAtTheGroundLightensIt) {
    // hw ≥ h: γ' = 1.8 − 0.8·1 = 1.0; flat: ½·3·1.0·1 = 1.5.
    FoundationData.length = 5.0;
    FoundationData.waterHeight = 1.0;
    ForceRecord p;
    PassiveThrust(p);
    EXPECT_NEAR(p.force, 1.5, 1e-9);
}

TEST_F(PassiveThrustTest, GroundSteeperThanItsFrictionGivesNoPassiveThrust) {
    FoundationData.slope = 40.0;
    FoundationData.friction = 20.0;
    ForceRecord p{};
    p.force = 99.0;
    PassiveThrust(p);
    EXPECT_EQ(p.force, 0.0);
    EXPECT_EQ(p.direction, 0.0);
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
}

// ---- Polygon and weight -------------------------------------------------------------------

TEST_F(WallEquilibriumTest, PolygonAreaAndCentroidOfATrapezoid) {
    // Trapezoid (0,0) (3,0) (1,3) (0,3): area (3 + 1)/2·3 = 6; x̄ = ∫(3 − 2y/3)²/2 dy / 6 =
    // 6.5/6 = 1.083333; ȳ = ∫ y(3 − 2y/3) dy / 6 = (13.5 − 6)/6 = 1.25.
    const AreaCentroid a = PolygonAreaCentroid({{0, 0}, {3, 0}, {1, 3}, {0, 3}});
    EXPECT_NEAR(a.area, 6.0, 1e-12);
    EXPECT_NEAR(a.x, 13.0 / 12.0, 1e-12);
    EXPECT_NEAR(a.y, 1.25, 1e-12);
    const AreaCentroid b = PolygonAreaCentroid({{0, 3}, {1, 3}, {3, 0}, {0, 0}});
    EXPECT_NEAR(b.area, -6.0, 1e-12);
    EXPECT_NEAR(b.x, 13.0 / 12.0, 1e-12);
}

struct WeightCase {
    const char* name;
    double waterLevel;  // y of the water in front; 0 = none (the drawing's origin)
    double force, x, y;
};

TEST_F(WallEquilibriumTest, WallWeightOfTheSmallSectionWithWaterInFront) {
    SmallSection();
    // Dry: the section in front of the back line (1,3)-(3,0) is the trapezoid above, area 6,
    // centroid (13/12, 1.25); W = 6·(1 − 0.3)·2.5 = 10.5.
    // Water above the wall top (y = 5 ≥ 3): W·(1 − γw/γr) = 10.5·0.6 = 6.3, centroid kept.
    // Water at y = 0.5: the wet part is the trapezoid (0,0) (3,0) (8/3,0.5) (0,0.5), area
    // (3 + 8/3)/2·0.5 = 1.416667, centroid x = (4/3·4/3 + 1/12·(2·8/3 + 3)/3)/1.416667 =
    // 1.418301, y = (4/3·0.25 + 1/12·0.5/3)/1.416667 = 0.245098; lift = 1·0.7·1.416667 =
    // 0.991667; W' = 9.508333, x = (10.5·13/12 − 0.991667·1.418301)/9.508333 = 1.048398,
    // y = (10.5·1.25 − 0.991667·0.245098)/9.508333 = 1.354806.
    const WeightCase cases[] = {
        {"dry", 0.0, 10.5, 13.0 / 12.0, 1.25},
        {"above_top", 5.0, 6.3, 13.0 / 12.0, 1.25},
        {"at_top", 3.0, 6.3, 13.0 / 12.0, 1.25},
        {"half_base", 0.5, 9.508333333, 1.048398091, 1.354805726},
        {"below_base", -1.0, 10.5, 13.0 / 12.0, 1.25},
    };
    for (const auto& k : cases) {
        WaterSurface = Segment{-10.0, k.waterLevel, 0.0, k.waterLevel, nullptr};
        if (k.waterLevel == 0.0) WaterSurface = Segment{};
        ForceRecord w;
        WallWeight(0, w, WholeBackLine());
        EXPECT_NEAR(w.force, k.force, 1e-6) << k.name;
        EXPECT_NEAR(w.direction, Pi / 2, 1e-12) << k.name;
        EXPECT_NEAR(w.x, k.x, 1e-6) << k.name;
        EXPECT_NEAR(w.y, k.y, 1e-6) << k.name;
    }
}

TEST_F(WallEquilibriumTest, WallWeightAboveALayerUsesItsOwnBackLine) {
    SmallSection();
    // Above the bottom of layer 1 with the back line (1,3)-(2,1): x from 0 to 2 − (y − 1)/2 for
    // y in 1..3, area 4 − 1 = 3; x̄ = ∫(2 − (y−1)/2)²/2 dy / 3 = (7/3)/3 = 0.777778;
    // ȳ = 1 + ∫ u(2 − u/2) du / 3 (u = y − 1) = 1 + (4 − 4/3)/3 = 1.888889. W = 3·0.7·2.5 = 5.25.
    ForceRecord w;
    WallWeight(1, w, Segment{1.0, 3.0, 2.0, 1.0, nullptr});
    EXPECT_NEAR(w.force, 5.25, 1e-9);
    EXPECT_NEAR(w.x, 7.0 / 9.0, 1e-9);
    EXPECT_NEAR(w.y, 17.0 / 9.0, 1e-9);
    // Water in front at y = 0.9, below the bottom of layer 1 (y = 1): no change.
    WaterSurface = Segment{-10.0, 0.9, 0.0, 0.9, nullptr};
    WallWeight(1, w, Segment{1.0, 3.0, 2.0, 1.0, nullptr});
    EXPECT_NEAR(w.force, 5.25, 1e-9);
    // Above the top: 5.25·(1 − 1/2.5) = 3.15.
    WaterSurface = Segment{-10.0, 3.5, 0.0, 3.5, nullptr};
    WallWeight(1, w, Segment{1.0, 3.0, 2.0, 1.0, nullptr});
    EXPECT_NEAR(w.force, 3.15, 1e-9);
}

TEST_F(WallEquilibriumTest, WallWeightWithLoadsSeismicAndPartialFactors) {
    SmallSection();
    // Uniform load 1 on the top block's top edge (width 1): Wq = 1 at (0.5, 3).
    // Line load 2 at offset 0.25 from the back top corner (1, 3): at (0.75, 3).
    // W = 10.5 + 1 + 2 = 13.5; x = (10.5·13/12 + 0.5 + 1.5)/13.5 = 0.990741;
    // y = (10.5·1.25 + 3 + 6)/13.5 = 1.638889.
    // kv = 0.1: W = 12.15; kh = 0.2: Hs = 2.43; force √(12.15² + 2.43²) = 12.15·√1.04 = 12.390617,
    // direction arctan(12.15/2.43) = arctan 5 = 1.373401.
    LoadsData.wallLoad = 1.0;
    LoadsData.wallLineLoad = 2.0;
    LoadsData.wallLineOffset = 0.25;
    LoadsData.kv = 0.1;
    LoadsData.kh = 0.2;
    ForceRecord w;
    WallWeight(0, w, WholeBackLine());
    EXPECT_NEAR(w.force, 12.390617, 1e-6);
    EXPECT_NEAR(w.direction, std::atan(5.0), 1e-12);
    EXPECT_NEAR(w.x, (10.5 * 13.0 / 12.0 + 2.0) / 13.5, 1e-9);
    EXPECT_NEAR(w.y, (10.5 * 1.25 + 9.0) / 13.5, 1e-9);

    // The wall's own weight takes the wall factor of the pass: 10.5·1.35 and 10.5·0.9.
    ResetLoads();
    NormativeSelected = true;
    PartialFactors.gamaGwall = 1.35;
    PartialFactors.gamaGwallOV = 0.9;
    WallWeight(0, w, WholeBackLine());
    EXPECT_NEAR(w.force, 14.175, 1e-9);
    OverturningSetFlag = true;
    WallWeight(0, w, WholeBackLine());
    EXPECT_NEAR(w.force, 9.45, 1e-9);
}

TEST_F(WallEquilibriumTest, EmptyRockFillWeighsNothingAndIsNotDividedBy) {
    SmallSection();
    WallData.rockfillUnitWeight = 0.0;  // what the input checks make of an empty value
    WaterSurface = Segment{-10.0, 5.0, 0.0, 5.0, nullptr};
    ForceRecord w;
    WallWeight(0, w, WholeBackLine());
    EXPECT_EQ(w.force, 0.0);
    EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
}

// ---- Base pressures -----------------------------------------------------------------------

struct PressureCase {
    const char* name;
    double N, B, momentDifference;
    double factor, toe, heel;
};

TEST_F(WallEquilibriumTest, BasePressuresInEveryPositionOfTheResultant) {
    const PressureCase cases[] = {
        // a = 80/100 = 0.8, e = 1 − 0.8 = 0.2 ≤ 2/6: 50·(1 ± 0.6) = 80 at the toe, 20 at the heel.
        {"middle_third", 100, 2, 80, 1, 80, 20},
        // e = 0 : uniform 50.
        {"centred", 100, 2, 100, 1, 50, 50},
        // a = 0.5, e = 0.5 > 1/3 towards the toe: triangle of length 3a = 1.5 from the toe,
        // ½·p·1.5 = 100, p = 133.333 at the toe, 0 at the heel.
        {"toe_side", 100, 2, 50, 0, 400.0 / 3.0, 0},
        // a = 1.5, e = −0.5 towards the heel: triangle of length 3(B − a) = 1.5 from the heel,
        // p = 133.333 at the heel, 0 at the toe. (Not (2/3)·N²/(Ms − Mo) = 44.4 at the toe.)
        {"heel_side", 100, 2, 150, 0, 0, 400.0 / 3.0},
        // Ms − Mo ≤ 0: the resultant at or in front of the toe: not applicable.
        {"in_front_of_toe", 100, 2, -10, 0, EmptyValue, EmptyValue},
        {"at_toe", 100, 2, 0, 0, EmptyValue, EmptyValue},
        // a = 2.5 > B: behind the heel: not applicable.
        {"behind_heel", 100, 2, 250, 0, EmptyValue, EmptyValue},
        // No contact.
        {"no_contact", -5, 2, 10, 0, EmptyValue, EmptyValue},
        {"zero_normal", 0, 2, 10, 0, EmptyValue, EmptyValue},
    };
    for (const auto& k : cases) {
        const BasePressureResult p = BasePressures(k.N, k.B, k.momentDifference);
        EXPECT_EQ(p.factor, k.factor) << k.name;
        EXPECT_NEAR(p.toe, k.toe, 1e-9 * (1 + std::fabs(k.toe))) << k.name;
        EXPECT_NEAR(p.heel, k.heel, 1e-9 * (1 + std::fabs(k.heel))) << k.name;
    }
}

// ---- Bearing capacity ---------------------------------------------------------------------

TEST_F(WallEquilibriumTest, BearingCapacityFactorsInTheProgramsOwnForms) {
    // φ = 30°: Nq = e^(π·0.5773503)·tan²60° = 6.133707·3 = 18.401122;
    // Nc = 17.401122/0.5773503 = 30.139628; Nγ = 1.8·17.401122·0.5773503 = 18.083777
    // (1.8, not a textbook table's coefficient).
    const BearingFactors f = FoundationBearingFactors(30 * Deg);
    EXPECT_NEAR(f.Nq, 18.401122, 1e-5);
    EXPECT_NEAR(f.Nc, 30.139628, 1e-5);
    EXPECT_NEAR(f.Ngamma, 18.083777, 1e-5);
    // φ = 0: Nq = 1, Nc = 0 (φ ≤ 1e-5), Nγ = 0.
    const BearingFactors z = FoundationBearingFactors(0.0);
    EXPECT_NEAR(z.Nq, 1.0, 1e-12);
    EXPECT_EQ(z.Nc, 0.0);
    EXPECT_NEAR(z.Ngamma, 0.0, 1e-12);
    EXPECT_EQ(FoundationBearingFactors(0.5e-5).Nc, 0.0);
}

TEST_F(WallEquilibriumTest, BearingCapacityCombinesTheTerms) {
    // c = 1, φ = 30°, q = 2, h = 1, B = 2, T = 10, N = 40, γf = 1.8:
    // dq = 1 + 0.35·0.5 = 1.175, i = 1 − 0.5·0.25 = 0.875;
    // 30.139628·1.175 + 2·18.401122·1.175·0.875 + 0.765625·2·0.9·18.083777
    // = 35.414063 + 37.837307 + 24.921705 = 98.173075.
    EXPECT_NEAR(BearingCapacity(1, 30 * Deg, 2, 1, 2, 10, 40, 1.8), 98.173075, 1e-5);
    // φ ≤ 1e-5: the cohesion term vanishes with Nc = 0: q·Nq·dq·i = 2·1·1.175·0.875 = 2.05625.
    EXPECT_NEAR(BearingCapacity(5, 0.0, 2, 1, 2, 10, 40, 1.8), 2.05625, 1e-9);
    // No base contact: nothing to claim.
    EXPECT_EQ(BearingCapacity(1, 30 * Deg, 2, 1, 2, 10, 0, 1.8), 0.0);
}

TEST_F(WallEquilibriumTest, OverburdenWithTheWaterTableInFront) {
    // γf = 1.8, h = 2, γw = 1: dry 3.6; hw = 0.5: 1.5·1.8 + 0.5·1.0 = 3.2; hw ≥ h: 1.0·2 = 2.
    EXPECT_NEAR(OverburdenAtBase(2, 1.8, EmptyValue), 3.6, 1e-12);
    EXPECT_NEAR(OverburdenAtBase(2, 1.8, 0.5), 3.2, 1e-12);
    EXPECT_NEAR(OverburdenAtBase(2, 1.8, 3.0), 2.0, 1e-12);
}

TEST_F(WallEquilibriumTest, ExtensionFrictionIsCappedByTheMesh) {
    // tan 30°·10·1 = 5.773503 < 2·4.3/1.2 = 7.166667; with σv = 20, 11.547 is capped at 7.166667.
    EXPECT_NEAR(ExtensionFriction(std::tan(30 * Deg), 10, 0, 1, 4.3), 5.773503, 1e-6);
    EXPECT_NEAR(ExtensionFriction(std::tan(30 * Deg), 20, 0, 1, 4.3), 43.0 / 6.0, 1e-12);
    EXPECT_NEAR(ExtensionFriction(std::tan(30 * Deg), 0, 2, 3, 100), 3.0, 1e-12);  // 0.5·2·3
    EXPECT_EQ(ExtensionFriction(std::tan(30 * Deg), 10, 0, 1, EmptyValue), 0.0);
}

// ---- Whole wall ---------------------------------------------------------------------------

TEST_F(WallEquilibriumTest, WholeWallHandCheckOnTheSmallSection) {
    SmallSection();
    // The weight, as in WallWeightOfTheSmallSectionWithWaterInFront: 10.5 at (13/12, 1.25).
    ForceRecord weight;
    WallWeight(0, weight, WholeBackLine());
    ASSERT_NEAR(weight.force, 10.5, 1e-9);
    // A thrust of 4 at 60° below the horizontal on the back line at (2, 1.5): H = 2, V = 3.464102.
    const ForceRecord thrust{4.0, 60 * Deg, 2.0, 1.5};
    ForceRecord passive;
    PassiveThrust(passive);  // h = 0: nothing
    EXPECT_NEAR(passive.force, 0.0, 1e-12);

    double factor = 0, first = 0, second = 0;
    // Sliding: N = 10.5 + 3.464102 = 13.964102, T = 2; R = tan 30°·N = 8.062178; B = 3 = base
    // width, so no extension; factor 8.062178/2 = 4.031089.
    WholeWallResults(thrust, passive, weight, factor, first, second, 1, WholeBackLine());
    EXPECT_NEAR(factor, 4.031089, 1e-6);
    EXPECT_NEAR(first, 8.062178, 1e-6);
    EXPECT_NEAR(second, 2.0, 1e-9);
    EXPECT_NEAR(SlidingDrivingForce, 2.0, 1e-9);
    EXPECT_NEAR(SlidingResistingForce, 8.062178, 1e-6);
    EXPECT_NEAR(SlidingSafetyFactor, 4.031089, 1e-6);
    const ResultRecord& r = ResultRecords[0];
    EXPECT_NEAR(r.r[17], 8.062178, 1e-6);
    // Resultant: √(2² + 13.964102²) = 14.106599 at arctan(13.964102/2) = 1.428539.
    EXPECT_NEAR(r.r[9], 14.106599, 1e-6);
    EXPECT_NEAR(r.r[10], 1.428539, 1e-6);
    EXPECT_EQ(r.r[1], 4.0);
    EXPECT_EQ(r.r[4], 1.5);
    // Overturning about the toe: Mo = 2·1.5 = 3; Ms = 3.464102·2 + 10.5·13/12 = 18.303203;
    // factor 6.101068.
    WholeWallResults(thrust, passive, weight, factor, first, second, 2, WholeBackLine());
    EXPECT_NEAR(factor, 6.101068, 1e-6);
    EXPECT_NEAR(first, 18.303203, 1e-6);
    EXPECT_NEAR(second, 3.0, 1e-9);
    // The resultant meets the base at (Ms − Mo)/N = 15.303203/13.964102 = 1.095896;
    // e = 1.5 − 1.095896 = 0.404104 ≤ 0.5: toe 13.964102/3·(1 + 6·0.404104/3) = 8.416667,
    // heel 4.654701·(1 − 0.808208) = 0.892734.
    WholeWallResults(thrust, passive, weight, factor, first, second, 3, WholeBackLine());
    EXPECT_NEAR(r.r[11], 1.095896, 1e-6);
    EXPECT_NEAR(r.r[12], 0.0, 1e-12);
    EXPECT_NEAR(BaseEccentricity, 0.404104, 1e-6);
    EXPECT_EQ(factor, 1.0);
    EXPECT_NEAR(second, 8.416667, 1e-6);
    EXPECT_NEAR(first, 0.892734, 1e-6);
    // Bearing capacity: c = 0, q = 0 (h = 0), dq = 1, i = 1 − 0.5·2/13.964102 = 0.928388;
    // i²·3·0.9·18.083777 = 42.083490.
    EXPECT_NEAR(WallAnalysisSummary[4], 42.083490, 1e-5);
}

TEST_F(WallEquilibriumTest, PartialFactorsOfTheStandardAndTheOverturningPass) {
    SmallSection();
    ForceRecord weight;
    WallWeight(0, weight, WholeBackLine());
    const ForceRecord thrust{4.0, 60 * Deg, 2.0, 1.5};
    const ForceRecord passive{};
    NormativeSelected = true;
    PartialFactors.gamaRh = 1.1;
    PartialFactors.gamaRm = 1.25;
    PartialFactors.gamaRv = 1.4;
    PartialFactors.gamaRmOV = 1.5;
    PartialFactors.gamaRhOV = 1.2;
    double factor = 0, first = 0, second = 0;
    // Sliding: 8.062178/1.1/2 = 3.664626; overturning 18.303203/1.25/3 = 4.880854;
    // bearing 42.083490/1.4 = 30.059636.
    WholeWallResults(thrust, passive, weight, factor, first, second, 1, WholeBackLine());
    EXPECT_NEAR(factor, 3.664626, 1e-6);
    EXPECT_NEAR(WallAnalysisSummary[4], 30.059636, 1e-5);
    WholeWallResults(thrust, passive, weight, factor, first, second, 2, WholeBackLine());
    EXPECT_NEAR(factor, 4.880854, 1e-6);
    // Overturning pass: Ms/1.5 = 12.202135 over Mo = 3: 4.067378, moments kept; bearing not
    // divided; sliding by gamaRhOV: 8.062178/1.2/2 = 3.359241.
    OverturningSetFlag = true;
    WholeWallResults(thrust, passive, weight, factor, first, second, 2, WholeBackLine());
    EXPECT_NEAR(factor, 4.067378, 1e-6);
    EXPECT_NEAR(OverturningMoment, 3.0, 1e-9);
    EXPECT_NEAR(ResistingMoment, 12.202135, 1e-6);
    EXPECT_NEAR(WallAnalysisSummary[4], 42.083490, 1e-5);
    WholeWallResults(thrust, passive, weight, factor, first, second, 1, WholeBackLine());
    EXPECT_NEAR(factor, 3.359241, 1e-6);
}

TEST_F(WallEquilibriumTest, PassiveThrustOnABatteredBaseActsAgainstTheActiveThrust) {
    // Batter 10°: the base lies on y = −tan 10°·x, its outward normal (out of the foundation)
    // is n = (sin 10°, cos 10°) = (0.173648, 0.984808) and the direction towards the toe along
    // it is t = (−cos 10°, sin 10°). The back line's heel (3·cos 10°, −3·sin 10°) gives B = 3 =
    // the base width (no extension).
    // Forces on the wall as vectors (x towards the backfill, y up):
    //   weight 10 straight down at (1, 1):                        (0, −10)
    //   active thrust 4, direction 0, at (2.5, 1), towards −x:     (−4, 0)
    //   passive thrust 2, direction −15° (it rises, the sloped ground's), on the front face at
    //   y = 0.3, x = tan 10°·0.3 = 0.052898, towards +x:        (2·cos 15°, 2·sin 15°)
    //                                                            = (1.931852, 0.517638)
    // Sum F = (−2.068148, −9.482362); the base carries N = −F·n = 0.359127 + 9.338307 =
    // 9.697434. (Adding the passive's horizontal part as if it pushed like the active thrust
    // would give 10.368359.)
    // Sliding resistance R = tan 30°·N + 2·(component of the passive thrust against t)
    //   = 5.598816 + 2·cos(15° + 10°) = 5.598816 + 1.812616 = 7.411432;
    // driving T = 4·cos 10° = 3.939231 and R' = R + sin 10°·10 = 9.147913: factor 2.322259.
    // Moments about the toe: Mo = 4·1 = 4; Ms = 10·1 + 2·(cos 15°·0.3 − sin 15°·0.052898)
    // = 10.552173; a = 6.552173/9.697434 = 0.675661, e = 1.5 − a = 0.824339 > 0.5: toe side,
    // 2N/(3a) = 9.568349 at the toe, 0 at the heel.
    SmallSection();
    WallData.batter = 10.0;
    const double bw = 10 * Deg;
    const Segment back{1.0, 3.0, 3.0 * std::cos(bw), -3.0 * std::sin(bw), nullptr};
    const ForceRecord weight{10.0, Pi / 2, 1.0, 1.0};
    const ForceRecord thrust{4.0, 0.0, 2.5, 1.0};
    const ForceRecord passive{2.0, -15 * Deg, std::tan(bw) * 0.3, 0.3};
    double factor = 0, first = 0, second = 0;
    WholeWallResults(thrust, passive, weight, factor, first, second, 1, back);
    EXPECT_NEAR(first, 7.411432, 1e-6);
    EXPECT_NEAR(second, 3.939231, 1e-6);
    EXPECT_NEAR(factor, 2.322259, 1e-6);
    EXPECT_NEAR(ResultRecords[0].r[17], 7.411432, 1e-6);
    // The listings give the normal force as R·sin(βw + δ) from the resultant (fields 9, 10):
    // the same N = 9.697434.
    const ResultRecord& r = ResultRecords[0];
    EXPECT_NEAR(r.r[9] * std::sin(bw + r.r[10]), 9.697434, 1e-6);
    WholeWallResults(thrust, passive, weight, factor, first, second, 2, back);
    EXPECT_NEAR(first, 10.552173, 1e-6);
    EXPECT_NEAR(second, 4.0, 1e-12);
    WholeWallResults(thrust, passive, weight, factor, first, second, 3, back);
    EXPECT_NEAR(BaseEccentricity, 0.824339, 1e-6);
    // The resultant meets the base a = 0.675661 from the toe along it: at
    // (a·cos 10°, −a·sin 10°) = (0.665396, −0.117327); B/2 − x/cos βw gives e back.
    EXPECT_NEAR(ResultRecords[0].r[11], 0.665396, 1e-6);
    EXPECT_NEAR(ResultRecords[0].r[12], -0.117327, 1e-6);
    EXPECT_NEAR(1.5 - ResultRecords[0].r[11] / std::cos(bw), BaseEccentricity, 1e-12);
    EXPECT_EQ(factor, 0.0);
    EXPECT_NEAR(second, 9.568349, 1e-6);
    EXPECT_EQ(first, 0.0);
}

TEST_F(WallEquilibriumTest, AVerticalResultantMeetsATiltedBaseStraightBelowItsPoint) {
    // With a batter of 10° and the weight alone (straight down at x = 0.8), the resultant is
    // vertical: it meets the base y = −tan 10°·x at x = 0.8, y = −0.141064, and a layer's
    // bottom through its corner (0, 1) at x = 0.8, y = 1 − 0.141064 = 0.858936.
    SmallSection();
    WallData.batter = 10.0;
    const double bw = 10 * Deg;
    const Segment back{1.0, 3.0, 3.0 * std::cos(bw), -3.0 * std::sin(bw), nullptr};
    const ForceRecord weight{5.0, Pi / 2, 0.8, 1.9};
    const ForceRecord none{};
    double factor = 0, first = 0, second = 0;
    WholeWallResults(none, none, weight, factor, first, second, 3, back);
    EXPECT_NEAR(ResultRecords[0].r[11], 0.8, 1e-12);
    EXPECT_NEAR(ResultRecords[0].r[12], -0.8 * std::tan(bw), 1e-12);
    ProductPU10 = 10;
    double sf = 0, of = 0, shf = 0;
    LayerStresses(1, none, weight, sf, of, shf);
    EXPECT_NEAR(ResultRecords[1].r[11], 0.8, 1e-12);
    EXPECT_NEAR(ResultRecords[1].r[12], 1.0 - 0.8 * std::tan(bw), 1e-12);
}

TEST_F(WallEquilibriumTest, NoDrivingForceOrMomentGivesEmptyFactors) {
    SmallSection();
    ForceRecord weight;
    WallWeight(0, weight, WholeBackLine());
    const ForceRecord none{};
    double factor = 0, first = 0, second = 0;
    SlidingResistingForce = 123.0;
    WholeWallResults(none, none, weight, factor, first, second, 1, WholeBackLine());
    EXPECT_EQ(factor, EmptyValue);
    EXPECT_EQ(SlidingResistingForce, 123.0);  // kept
    WholeWallResults(none, none, weight, factor, first, second, 2, WholeBackLine());
    EXPECT_EQ(factor, EmptyValue);
}

TEST_F(WallEquilibriumTest, HorizontalForceOnTheWallTopBySign) {
    SmallSection();
    ForceRecord weight;
    WallWeight(0, weight, WholeBackLine());
    const ForceRecord thrust{4.0, 60 * Deg, 2.0, 1.5};
    const ForceRecord passive{};
    double factor = 0, first = 0, second = 0;
    // Fh = 1 towards the backfill at the wall top (y = 3): T = 2 − 1 = 1, R = 8.062178:
    // sliding 8.062178; it resists overturning: Ms = 18.303203 + 3, Mo = 3: 7.101068.
    LoadsData.horizontalForce = 1.0;
    WholeWallResults(thrust, passive, weight, factor, first, second, 1, WholeBackLine());
    EXPECT_NEAR(factor, 8.062178, 1e-6);
    EXPECT_NEAR(second, 1.0, 1e-9);
    WholeWallResults(thrust, passive, weight, factor, first, second, 2, WholeBackLine());
    EXPECT_NEAR(factor, 7.101068, 1e-6);
    // Fh = −1 (towards the front): T = 3: 2.687393; Mo = 3 + 3 = 6: 18.303203/6 = 3.050534.
    LoadsData.horizontalForce = -1.0;
    WholeWallResults(thrust, passive, weight, factor, first, second, 1, WholeBackLine());
    EXPECT_NEAR(factor, 2.687393, 1e-6);
    WholeWallResults(thrust, passive, weight, factor, first, second, 2, WholeBackLine());
    EXPECT_NEAR(factor, 3.050534, 1e-6);

    // On layer 1 (corner (0, 1), arm to the top 2) with the layer case of LayerStressesHandCheck
    // and Fh = 1: N = 6, T = −1 + 1.732051 = 0.732051. For the point of the resultant Fh always
    // drives: ME = 0.232051 − 2 = −1.767949, x = (4 + 1.767949)/6 = 0.961325. For the stresses
    // it acts by its sign: MW = 4 + 2 = 6, ME = 0.232051; σmax = 36/(2·5.767949) = 3.120693,
    // overturning 6/0.232051 = 25.856406, stress 57.5/3.120693 = 18.425393, shear
    // (6 + 2·2.5)/0.732051 = 15.026279.
    ProductPU10 = 10;
    LoadsData.horizontalForce = 1.0;
    double sf = 0, of = 0, shf = 0;
    LayerStresses(1, ForceRecord{2.0, 30 * Deg, 1.5, 2.0}, ForceRecord{5.0, Pi / 2, 0.8, 1.9}, sf,
                  of, shf);
    EXPECT_NEAR(ResultRecords[1].r[11], 0.961325, 1e-6);
    EXPECT_NEAR(ResultRecords[1].r[15], 3.120693, 1e-6);
    EXPECT_NEAR(of, 25.856406, 1e-6);
    EXPECT_NEAR(sf, 18.425393, 1e-6);
    EXPECT_NEAR(shf, 15.026279, 1e-6);
}

TEST_F(WallEquilibriumTest, BaseExtensionBeyondTheHeelAddsCappedFriction) {
    // Base 3 × 1 with layers 1 × 1: the heel of the back line moves in to x = 1 + 1 = 2, so 1 of
    // the base lies beyond it. The backfill is level at y = 3 with a load of 1 on it.
    SmallSection();
    WallData.GabionLayers[1] = GabionLayer{1.0, 1.0, 0.0};
    LayBlocksByHand();
    BackfillSurface[0] = Segment{1.0, 3.0, 20.0, 3.0, &BackfillSurface[1]};
    BackfillSurface[1] = Segment{20.0, 3.0, 20.0, 3.0, &BackfillSurface[2]};
    BackfillSurface[2] = Segment{20.0, 3.0, 1e10, 3.0, nullptr};
    BackfillData.slope1 = 0.0;
    LoadsData.backfillLoad1 = 1.0;
    WedgeLayerOrder[1] = 0;
    WedgeLayerOrder[2] = -1;
    const Segment back{1.0, 3.0, 2.0, 0.0, nullptr};
    const ForceRecord weight{10.0, Pi / 2, 1.0, 1.0};
    const ForceRecord none{};
    double factor = 0, first = 0, second = 0;
    // P = (2.5, 0); σv = 1 + (3 − 1)·1.8 + (1 − 0)·2.5·0.7 = 6.35; Rx = tan 30°·6.35·1 = 3.666174
    // (under the cap 2·4.3/1.2); R = tan 30°·10 + 3.666174 = 9.439677.
    WholeWallResults(none, none, weight, factor, first, second, 1, back);
    EXPECT_NEAR(ResultRecords[0].r[17], 9.439677, 1e-6);
    // A heavy surcharge reaches the cap: R = 5.773503 + 7.166667 = 12.940169.
    LoadsData.backfillLoad1 = 50.0;
    WholeWallResults(none, none, weight, factor, first, second, 1, back);
    EXPECT_NEAR(ResultRecords[0].r[17], 12.940169, 1e-6);
}

// ---- Gabion fill and layer stresses ----------------------------------------------------------

struct CohesionCase {
    const char* name;
    double water;  // WaterUnitWeight: picks the unit system
    double pu10, pu05, hn, expected;
};

TEST_F(WallEquilibriumTest, FillCohesionByLayerHeightAndUnitSystem) {
    // c* = (0.3·PU − 0.5)·STRESS; PU10 = 10 gives 2.5, PU05 = 8 gives 1.9 (technical).
    // Layers lower than 0.7 m (0.7·3.2808 = 2.29656 ft) take PU05.
    // Imperial: STRESS = 204.82: 2.5·204.82 = 512.05, 1.9·204.82 = 389.158.
    // SI: STRESS = 9.807: 2.5·9.807 = 24.5175, 1.9·9.807 = 18.6333.
    // PU10 = 0 gives 15.0 in every system; a low layer with PU05 = 0 gives 22.5.
    const CohesionCase cases[] = {
        {"tech_0.5m_PU05", 1.0, 10, 8, 0.5, 1.9},
        {"tech_0.7m_PU10", 1.0, 10, 8, 0.7, 2.5},
        {"tech_1m_PU10", 1.0, 10, 8, 1.0, 2.5},
        {"si_0.5m", 9.807, 10, 8, 0.5, 18.6333},
        {"si_0.7m", 9.807, 10, 8, 0.7, 24.5175},
        {"imp_2.2ft_PU05", 62.43, 10, 8, 2.2, 389.158},
        {"imp_limit_PU10", 62.43, 10, 8, 0.7 * 3.2808, 512.05},
        {"imp_0.7ft_is_low", 62.43, 10, 8, 0.7, 389.158},
        {"tech_PU10_zero", 1.0, 0, 8, 1.0, 15.0},
        {"si_PU10_zero", 9.807, 0, 8, 1.0, 15.0},
        {"imp_PU10_zero", 62.43, 0, 8, 4.0, 15.0},
        {"tech_low_PU05_zero", 1.0, 10, 0, 0.5, 22.5},
        {"si_low_PU05_zero", 9.807, 10, 0, 0.5, 22.5},
    };
    for (const auto& k : cases) {
        WaterUnitWeight = k.water;
        ProductPU10 = k.pu10;
        ProductPU05 = k.pu05;
        EXPECT_NEAR(FillCohesion(1, 2.0, k.hn), k.expected, 1e-9) << k.name;
    }
}

TEST_F(WallEquilibriumTest, FillCohesionWithAStrongFace) {
    // Strong-face PU10 16 over a 1 m strip of a 2 m layer, the product's 10 over the rest:
    // PU = (16 + 10)/2 = 13, c* = 3.9 − 0.5 = 3.4. Layer 1 is row 2.
    ProductPU10 = 10;
    StrongFaceSetup.flags[0] = true;
    StrongFaceSetup.flags[2] = true;
    StrongFaceSetup.pu10 = 16;
    EXPECT_NEAR(FillCohesion(1, 2.0, 1.0), 3.4, 1e-12);
    EXPECT_NEAR(FillCohesion(2, 2.0, 1.0), 2.5, 1e-12);  // row 3 not marked
}

TEST_F(WallEquilibriumTest, FillBearingStressWithPhi45) {
    // φ* = 45°: Nq = e^π·tan²67.5° = 23.140693·5.828427 = 134.873841, Nc = 133.873841,
    // Nγ = 1.5·133.873841 = 200.810761. c* = 2.5, wn = 2:
    // (334.684602 + 134.873841 + 341.378294 + 40)/3 = 283.645579.
    EXPECT_NEAR(FillBearingStress(2.5, 2.0), 283.645579, 1e-5);
}

TEST_F(WallEquilibriumTest, LayerStressesHandCheck) {
    SmallSection();
    ProductPU10 = 10;  // c* = 2.5 for the 1 m high layer
    // Layer 1: bottom front corner (0, 1), width 2. Weight 5 straight down at (0.8, 1.9);
    // thrust 2 at 30° below the horizontal at (1.5, 2).
    const ForceRecord weight{5.0, Pi / 2, 0.8, 1.9};
    const ForceRecord thrust{2.0, 30 * Deg, 1.5, 2.0};
    double sf = 0, of = 0, shf = 0;
    LayerStresses(1, thrust, weight, sf, of, shf);
    // N = 5 + 2·sin 30° = 6; T = 2·cos 30° = 1.732051.
    // ME = (cos 30°·(2 − 1) − sin 30°·(1.5 − 0))·2 = 0.232051; MW = 0.8·5 = 4.
    // Overturning 4/0.232051 = 17.237604.
    // σmax = 36/(2·3.767949) = 4.777134; σadm = 50·2.5·0.7 − 30 = 57.5; factor 12.036504.
    // S = N + wn·c* = 6 + 5 = 11; shear factor 11/1.732051 = 6.350853; S/wn = 5.5.
    // The resultant meets the bottom at (4 − 0.232051)/6 = 0.627992 from the corner.
    const ResultRecord& r = ResultRecords[1];
    EXPECT_NEAR(of, 17.237604, 1e-6);
    EXPECT_NEAR(sf, 12.036504, 1e-6);
    EXPECT_NEAR(shf, 6.350853, 1e-6);
    EXPECT_NEAR(r.r[13], 0.232051, 1e-6);
    EXPECT_NEAR(r.r[14], 4.0, 1e-12);
    EXPECT_NEAR(r.r[15], 4.777134, 1e-6);
    EXPECT_NEAR(r.r[16], 57.5, 1e-12);
    EXPECT_NEAR(r.r[17], 5.5, 1e-12);
    EXPECT_NEAR(r.r[18], 283.645579, 1e-5);
    EXPECT_NEAR(r.r[11], 0.627992, 1e-6);
    EXPECT_NEAR(r.r[12], 1.0, 1e-12);
    EXPECT_EQ(r.r[1], 2.0);
    EXPECT_TRUE(r.computed[1]);
    EXPECT_EQ(r.r[5], 0.0);  // not written

    // The alternative cohesion, while selected, counts as 0 when empty: S = N = 6.
    SelectedMeshIndex = 1;
    WallData.altCohesion = EmptyValue;
    LayerStresses(1, thrust, weight, sf, of, shf);
    EXPECT_NEAR(shf, 6.0 / 1.732051, 1e-6);
    EXPECT_EQ(r.r[18], 0.0);
}

TEST_F(WallEquilibriumTest, WithoutPU10TheFillCohesionIs15InEveryUnitSystem) {
    // PU10 = 0 on the 1 m high layer 1 (2 m wide) of the small section: c* = 15.0 unscaled, so
    // the admissible shear stress S/wn = (N + 2·15)/2 = (6 + 30)/2 = 18 whatever the unit system
    // (the same numbers read as kN, tf or lb): the shear check depends on the unit system.
    const ForceRecord weight{5.0, Pi / 2, 0.8, 1.9};
    const ForceRecord thrust{2.0, 30 * Deg, 1.5, 2.0};
    for (const double water : {1.0, 9.807}) {
        SmallSection();
        WaterUnitWeight = water;
        ProductPU10 = 0.0;
        double sf = 0, of = 0, shf = 0;
        LayerStresses(1, thrust, weight, sf, of, shf);
        EXPECT_NEAR(ResultRecords[1].r[17], 18.0, 1e-12) << water;
        EXPECT_NEAR(shf, 36.0 / (2.0 * std::cos(30 * Deg)), 1e-9) << water;
    }
}

TEST_F(WallEquilibriumTest, AnOverturningLayerHasStressFactorZero) {
    SmallSection();
    ProductPU10 = 10;
    // The weight acts in front of the corner (x = −0.5): MW = −2.5 < ME, the layer overturns.
    const ForceRecord weight{5.0, Pi / 2, -0.5, 1.9};
    const ForceRecord thrust{2.0, 30 * Deg, 1.5, 2.0};
    double sf = -1, of = -1, shf = -1;
    LayerStresses(1, thrust, weight, sf, of, shf);
    EXPECT_EQ(sf, 0.0);
    EXPECT_EQ(of, EmptyValue);  // a negative ratio is empty
    EXPECT_EQ(ResultRecords[1].r[15], EmptyValue);
    EXPECT_GE(shf, 0.0);
}

}  // namespace

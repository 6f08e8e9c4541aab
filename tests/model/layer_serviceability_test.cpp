// The per-row serviceability check of the mesh faces: the bulge search against an independent
// solution, the strength of each kind of row, the factors in every unit system, and the labels,
// colours and marks the wall view shows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "model/catalogue.h"
#include "model/layer_serviceability.h"
#include "model/project.h"
#include "model/serviceability_rows.h"
#include "model/units.h"
#include "tests/support/template_projects.h"

using namespace quarn;
using quarn::testing_support::FreshProject;

namespace {

constexpr double kZmt = 883.0;            // a product's ZMT value
constexpr double kStrongZmt = 1200.0;     // the strong-face product's
constexpr double kFull = 0.073098;        // bulge coefficients
constexpr double kHalf = 0.027084;

// Arc length of the parabola y = 4 f x² / c² over x in [-c/2, c/2], by Simpson's rule on the
// integrand sqrt(1 + y'²) (no closed form).
double ArcByIntegration(double f, double c) {
    constexpr int n = 2000;
    const double a = -c / 2.0, h = c / n;
    auto g = [&](double x) { return std::sqrt(1.0 + std::pow(8.0 * f * x / (c * c), 2)); };
    double s = g(a) + g(a + c);
    for (int i = 1; i < n; ++i) s += (i % 2 ? 4.0 : 2.0) * g(a + i * h);
    return s * h / 3.0;
}

// The sag at which (f / k) * T * (s / c - 1) = 0.1 p, by bisection (the left side grows with f).
double SagByBisection(double t, double p, double c, double k) {
    auto excess = [&](double f) { return (f / k) * t * (ArcByIntegration(f, c) / c - 1.0) - 0.1 * p; };
    double lo = 1e-6, hi = 1.0;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        (excess(mid) >= 0.0 ? hi : lo) = mid;
    }
    return hi;
}

class LayerServiceabilityTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(UnitSI); }
    void TearDown() override {
        Fresh(UnitTechnical);
        SetServiceabilityRefreshHook({});
    }
    static void Fresh(int system) {
        FreshProject(system);
        LayerRowCount = 0;
        SlsLayerPressures.fill(0.0);
        LayerZmtFactors.fill(0.0);
        ZmtValue = kZmt;
        StrongFaceSetup.zmtCalculated = kStrongZmt;
        StrongFaceOverride = DiaphragmOverride = false;
        StrongFaceZmt = DiaphragmZmt = -1.0;  // "not written"
        AnalysisSelection.factorsOfSafety = true;
    }
    // A vertical wall of rows with these heights (bottom first, current length unit) and SLS
    // pressures (current stress unit).
    static void Wall(const std::vector<double>& heights, const std::vector<double>& pressures) {
        WallData.batter = 0.0;
        WallData.baseHeight = heights[0];
        WallData.GabionLayerCount = static_cast<int>(heights.size()) - 1;
        for (size_t r = 1; r < heights.size(); ++r) {
            WallData.GabionLayers[r].height = heights[r];
            WallData.GabionLayers[r].width = 1.0;
        }
        LayerRowCount = static_cast<int>(heights.size());
        for (size_t r = 0; r < pressures.size(); ++r) SlsLayerPressures[r + 1] = pressures[r];
    }
};

// ---- The bulge search --------------------------------------------------------------------------

TEST(FindMeshBulge, StopsAtTheFirstStepAtOrPastTheIndependentSag) {
    struct Case {
        const char* name;
        double t, p, c, k;
        double expected;  // the first 0.0001 step at or past the bisection's sag
    };
    const Case cases[] = {
        // Bisection gives 0.060865 m: the search stops at its 609th try, 0.0609.
        {"full row 1.0 m, 50 kPa, reduced 883", kZmt / 1.44, 50.0, 1.0, kFull, 0.0609},
        // Bisection gives 0.018402 m: the 185th try, 0.0185.
        {"half row 0.5 m, 30 kPa, twice the reduced 883", 2.0 * kZmt / 1.44, 30.0, 0.5, kHalf, 0.0185},
        {"full row 2.0 m, 120 kPa, 883", kZmt, 120.0, 2.0, kFull, -1.0},
        {"full row 0.8 m, 5 kPa, 1500", 1500.0, 5.0, 0.8, kFull, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double independent = SagByBisection(c.t, c.p, c.c, c.k);
        const double f = FindMeshBulge(c.t, c.p, c.c, c.k);
        EXPECT_GE(f, independent - 1e-9);
        EXPECT_LT(f, independent + 0.0001 + 1e-9);
        if (c.expected > 0.0) {
            EXPECT_NEAR(f, c.expected, 1e-9);
        }
    }
}

TEST(FindMeshBulge, WithoutStrengthNoSagMeetsThePressureAndTheLastStepIsReturned) {
    // 0.0001 + 10000 steps of 0.0001.
    EXPECT_NEAR(FindMeshBulge(0.0, 50.0, 1.0, kFull), 1.0001, 1e-9);
}

// ---- Whole walls -----------------------------------------------------------------------------

// Rows bottom up 1.0, 1.0, 1.0, 0.5, 0.5 m: 4.0 m vertically. Allowable bulge of a 1.0 m row
// 0.1 + 4 / 150 = 0.126667 m, over the sag 0.0609 of 50 kPa: 2.0799 -> 2.08; of a 0.5 m row
// 0.05 + 4 × 0.5 / 150 = 0.063333 m, over the sag 0.0185 of 30 kPa: 3.4234 -> 3.42.
constexpr double kWallFactors[] = {2.08, 2.08, 2.08, 3.42, 3.42};

TEST_F(LayerServiceabilityTest, TheSameWallGivesTheSameFactorsInEveryUnitSystem) {
    struct Case {
        const char* name;
        int system;
        double stressPerTfm2;  // the system's stress unit per tf/m²
    };
    const Case cases[] = {
        {"technical", UnitTechnical, 1.0},
        {"SI", UnitSI, 9.807},
        {"imperial", UnitImperial, 204.82},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(UnitTechnical);
        Wall({1.0, 1.0, 1.0, 0.5, 0.5}, {});
        SwitchUnitSystem(c.system);  // converts the heights and sets the factors
        const double tfm2[] = {50.0 / 9.807, 50.0 / 9.807, 50.0 / 9.807, 30.0 / 9.807, 30.0 / 9.807};
        for (int r = 1; r <= 5; ++r) SlsLayerPressures[r] = tfm2[r - 1] * c.stressPerTfm2;
        ComputeLayerServiceability();
        for (int r = 1; r <= 5; ++r) EXPECT_NEAR(LayerZmtFactors[r], kWallFactors[r - 1], 0.011) << r;
        EXPECT_NEAR(WallVerticalHeight / CurrentLengthFactor, 4.0, 1e-9);
    }
}

TEST_F(LayerServiceabilityTest, RowsHeightsBulgesAndTheBatter) {
    Wall({1.0, 1.0, 1.0, 0.5, 0.5}, {50.0, 50.0, 50.0, 30.0, 30.0});
    WallData.batter = 6.0;
    ComputeLayerServiceability();
    EXPECT_NEAR(WallVerticalHeight, 4.0 * std::cos(6.0 * std::numbers::pi / 180.0), 1e-12);  // 3.97809
    EXPECT_DOUBLE_EQ(LayerHeights[1], 1.0);
    EXPECT_DOUBLE_EQ(LayerHeights[5], 0.5);
    EXPECT_NEAR(LayerBulge[1], 0.0609, 1e-9);
    EXPECT_NEAR(LayerBulge[5], 0.0185, 1e-9);
    // 0.1 + 3.97809 / 150 = 0.126521; / 0.0609 = 2.0775 -> 2.08.
    EXPECT_NEAR(AllowableBulge[1], 0.1 + 4.0 * std::cos(6.0 * std::numbers::pi / 180.0) / 150.0, 1e-12);
    EXPECT_DOUBLE_EQ(LayerZmtFactors[1], 2.08);
    EXPECT_DOUBLE_EQ(ZmtReductionFactor, 1.44);
    EXPECT_DOUBLE_EQ(DiaphragmFactor, 1.8);
}

// ---- The strength of each kind of row ----------------------------------------------------------

TEST_F(LayerServiceabilityTest, StrengthOfEachKindOfRow) {
    struct Case {
        const char* name;
        double height;          // m (SI)
        double reductionShown;  // the reduction-factor edit
        std::function<void()> marks;
        double strength;        // T the search must be given, by hand
        double coefficient;
        double diaphragmZmt;    // -1: not written
        double strongFaceZmt;   // -1: not written
    };
    const Case cases[] = {
        {"reduction on", 1.0, 1.44, [] {}, 883.0 / 1.44, kFull, -1, -1},
        {"reduction at 0: off", 1.0, 0.0, [] {}, 883.0, kFull, -1, -1},
        {"reduction below 0: off", 1.0, -1.0, [] {}, 883.0, kFull, -1, -1},
        {"a half row doubles and ignores its diaphragm", 0.5, 1.44,
         [] { DiaphragmFlags.flags[0] = DiaphragmFlags.flags[1] = true; }, 2.0 * 883.0 / 1.44, kHalf, -1, -1},
        // 883 / 1.44 × 1.8 × 1.44 = 1589.4 -> 1589.
        {"diaphragm, reduction on", 1.0, 1.44, [] { DiaphragmFlags.flags[1] = true; },
         883.0 / 1.44 * 1.8, kFull, 1589, -1},
        // 883 × 1.8 × 1.44 = 2288.7 -> 2289.
        {"diaphragm, reduction off", 1.0, 0.0, [] { DiaphragmFlags.flags[1] = true; },
         883.0 * 1.8, kFull, 2289, -1},
        {"diaphragm override", 1.0, 1.44, [] { DiaphragmOverride = true; }, 883.0 / 1.44 * 1.8, kFull, 1589, -1},
        {"diaphragm element 0 alone", 1.0, 1.44, [] { DiaphragmFlags.flags[0] = true; }, 883.0 / 1.44, kFull, -1, -1},
        {"strong-face override without flags", 1.0, 1.44, [] { StrongFaceOverride = true; },
         1200.0 / 1.44, kFull, -1, 1200},
        {"strong-face row flag with element 0", 1.0, 1.44,
         [] { StrongFaceSetup.flags[0] = StrongFaceSetup.flags[1] = true; }, 1200.0 / 1.44, kFull, -1, 1200},
        {"strong-face row flag without element 0", 1.0, 1.44, [] { StrongFaceSetup.flags[1] = true; },
         883.0 / 1.44, kFull, -1, -1},
        {"strong-face element 0 alone", 1.0, 1.44, [] { StrongFaceSetup.flags[0] = true; },
         883.0 / 1.44, kFull, -1, -1},
        // 1200 / 1.44 × 1.8 × 1.44 = 2160.
        {"strong face with a diaphragm", 1.0, 1.44,
         [] { StrongFaceOverride = true; DiaphragmFlags.flags[1] = true; }, 1200.0 / 1.44 * 1.8, kFull, 2160, 1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(UnitSI);
        Wall({c.height}, {50.0});
        c.marks();
        ComputeLayerServiceability(c.reductionShown);
        EXPECT_DOUBLE_EQ(LayerBulge[1], FindMeshBulge(c.strength, 50.0, c.height, c.coefficient));
        EXPECT_DOUBLE_EQ(DiaphragmZmt, c.diaphragmZmt);
        EXPECT_DOUBLE_EQ(StrongFaceZmt, c.strongFaceZmt);
    }
}

TEST_F(LayerServiceabilityTest, AnImperialHalfLayerIsAFullHeightRow) {
    // The half-height layer offered in feet, 1.5 ft, is 1.5 / 3.2808 = 0.45721 m, not 0.5 m:
    // it works with the single strength and the full-height coefficient.
    Fresh(UnitImperial);
    Wall({1.5}, {1000.0});  // lb/ft²: 1000 × 9.807 / 204.82 = 47.881 kPa
    ComputeLayerServiceability();
    EXPECT_DOUBLE_EQ(LayerBulge[1], FindMeshBulge(883.0 / 1.44, 1000.0 * 9.807 / 204.82, 1.5 / 3.2808, kFull));
}

TEST_F(LayerServiceabilityTest, RowsAboveTheTwentiethHaveNoMarks) {
    // 21 rows of 0.4 m; row 21 is gabion layer 20. Element 21 does not exist: even with every
    // mark set the top row works with the plain product.
    std::vector<double> heights(21, 0.4), pressures(21, 20.0);
    Wall(heights, pressures);
    DiaphragmFlags.flags.fill(true);
    StrongFaceSetup.flags.fill(true);
    ComputeLayerServiceability();
    EXPECT_DOUBLE_EQ(LayerBulge[21], FindMeshBulge(883.0 / 1.44, 20.0, 0.4, kFull));
    EXPECT_DOUBLE_EQ(LayerBulge[20], FindMeshBulge(1200.0 / 1.44 * 1.8, 20.0, 0.4, kFull));
}

// ---- Rows without a usable result -------------------------------------------------------------

TEST_F(LayerServiceabilityTest, RowsWithoutAUsableResult) {
    struct Case {
        const char* name;
        double height, pressure;
        double bulge, factor;
        int colour, score;
        double zmt = kZmt;
    };
    const Case cases[] = {
        {"no pressure", 1.0, EmptyValue, 0.0, 0.0, ZmtGreenColour, 101},
        {"zero pressure", 1.0, 0.0, 0.0001, 0.0, ZmtGreenColour, 101},
        // The first try already meets a negative target.
        {"tension", 1.0, -1.0, 0.0001, 0.01, ZmtRedColour, 0},
        {"zero height", 0.0, 50.0, 0.0, 0.0, ZmtGreenColour, 101},
        // No product chosen yet (a run started from the command line runs before the product
        // window): no strength, no search, no result instead of a failure.
        {"no mesh strength", 1.0, 50.0, 0.0, 0.0, ZmtGreenColour, 101, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(UnitSI);
        Wall({c.height}, {c.pressure});
        ZmtValue = c.zmt;
        const LayerServiceability& s = ComputeLayerServiceability();
        EXPECT_NEAR(LayerBulge[1], c.bulge, 1e-12);
        EXPECT_DOUBLE_EQ(LayerZmtFactors[1], c.factor);
        ASSERT_EQ(s.labels.size(), 1u);
        EXPECT_EQ(s.labels[0].text, "FoS    Not Applicable");
        EXPECT_EQ(s.labels[0].colour, c.colour);
        EXPECT_EQ(s.labels[0].score, c.score);
    }
}

// ---- Colours, scores and labels ---------------------------------------------------------------

TEST(ZmtColourScore, ColoursAndScoresOfTheTable) {
    struct Case {
        double x;
        int colour, score;
        double zmt = kZmt;
    };
    const Case cases[] = {
        {1.19, ZmtRedColour, 13},   // 16 × 1.19 - 6 = 13.04
        {1.2, ZmtAmberColour, 13},  // 13.2
        {1.39, ZmtAmberColour, 16}, // 16.24
        {1.4, ZmtGreenColour, 16},  // 16.4
        {0.0, ZmtGreenColour, 101},
        {0.01, ZmtRedColour, 0},
        {-0.3, ZmtGreenColour, 0},
        {0.5, ZmtRedColour, 0},
        {1.0, ZmtRedColour, 10},
        {2.0, ZmtGreenColour, 26},
        {3.0, ZmtGreenColour, 38},
        {4.0, ZmtGreenColour, 53},
        {8.0, ZmtGreenColour, 78},
        {16.0, ZmtGreenColour, 94},
        {17.0, ZmtGreenColour, 94},
        {1.03125, ZmtRedColour, 10},  // 10.5: halves to even
        {0.625, ZmtRedColour, 2},     // 2.5: halves to even
        {0.75, ZmtRedColour, 5},      // 20 × 0.75 - 10
        {2.5, ZmtGreenColour, 32},    // 12 × 2.5 + 2
        {3.5, ZmtGreenColour, 46},    // 15 × 3.5 - 7 = 45.5 -> 46 (even)
        {6.0, ZmtGreenColour, 66},    // 6.25 × 6 + 28 = 65.5 -> 66 (even)
        {12.0, ZmtGreenColour, 86},   // 2 × 12 + 62
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const ZmtColourAndScore cs = ZmtColourScore(c.x);
        EXPECT_EQ(cs.colour, c.colour);
        EXPECT_EQ(cs.score, c.score);
        EXPECT_EQ(cs.redTexture, c.x > 0.0);
        EXPECT_EQ(cs.greenTexture, c.x >= 1.2 || c.x <= 0.0);
    }
    EXPECT_EQ(ScaleZmtScore(101, 0.5), 50);  // 50.5 -> 50
    EXPECT_EQ(ScaleZmtScore(13, 1.5), 20);   // 19.5 -> 20
}

TEST_F(LayerServiceabilityTest, LabelTexts) {
    // Two 1.0 m rows: allowable 0.1 + 2 / 150 = 0.113333 m. At 40.4 kPa the target 4.04 lies
    // between the tries 0.0566 (4.0255) and 0.0567 (4.0468), so the sag is 0.0567 and the
    // factor 0.113333 / 0.0567 = 1.9988 -> 2.00, as a working rate 0.50.
    Wall({1.0, 1.0}, {40.4, 40.4});
    const LayerServiceability& fos = ComputeLayerServiceability();
    ASSERT_EQ(fos.labels.size(), 2u);
    EXPECT_EQ(fos.labels[0].row, 2);
    EXPECT_EQ(fos.labels[0].text, "FoS   2.00");
    EXPECT_EQ(fos.labels[1].text, "FoS   2.00");

    AnalysisSelection.factorsOfSafety = false;
    const LayerServiceability& rates = ComputeLayerServiceability();
    EXPECT_EQ(rates.labels[0].text, "μ  0.50");   // top label
    EXPECT_EQ(rates.labels[1].text, "μ   0.50");  // lower label
    SlsLayerPressures[1] = -1.0;
    EXPECT_EQ(ComputeLayerServiceability().labels[1].text, "μ    Not Applicable");

    // The not-applicable texts come from the bound catalogue.
    static const int module = 0;
    BindCatalogue(&module, [](std::int32_t n) -> const char16_t* {
        return n == 112000 ? u"FS    No aplicable" : n == 153100 ? u"μ    No aplicable" : nullptr;
    });
    EXPECT_EQ(ComputeLayerServiceability().labels[1].text, "μ    No aplicable");
    AnalysisSelection.factorsOfSafety = true;
    EXPECT_EQ(ComputeLayerServiceability().labels[1].text, "FS    No aplicable");
    UnbindCatalogue();
}

TEST_F(LayerServiceabilityTest, OnlyTheTopTwentyRowsAreLabelled) {
    std::vector<double> heights(26, 0.4), pressures(26, 20.0);
    Wall(heights, pressures);
    const LayerServiceability& s = ComputeLayerServiceability();
    ASSERT_EQ(s.labels.size(), 20u);
    EXPECT_EQ(s.labels.front().row, 26);
    EXPECT_EQ(s.labels.back().row, 7);
    for (int r = 1; r <= 6; ++r) EXPECT_GT(LayerZmtFactors[r], 0.01) << r;
    EXPECT_DOUBLE_EQ(LayerZmtFactors[1], LayerZmtFactors[26]);
}

TEST_F(LayerServiceabilityTest, SeismicMarks) {
    struct Case {
        const char* name;
        double kh, kv;
        bool visible;
        const char* h;
        const char* v;
    };
    const Case cases[] = {
        {"kh 0.1, kv empty", 0.1, EmptyValue, true, "H := 0.10", "V := 0.00"},
        {"kh empty, kv 0.05", EmptyValue, 0.05, true, "H := 0.00", "V := 0.05"},
        {"both empty", EmptyValue, EmptyValue, false, "H := 0.00", "V := 0.00"},
        {"both 0", 0.0, 0.0, false, "H := 0.00", "V := 0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wall({1.0}, {50.0});
        LoadsData.kh = c.kh;
        LoadsData.kv = c.kv;
        const SeismicMarks& m = ComputeLayerServiceability().seismic;
        EXPECT_EQ(m.visible, c.visible);
        EXPECT_EQ(m.horizontal, c.h);
        EXPECT_EQ(m.vertical, c.v);
    }
}

TEST_F(LayerServiceabilityTest, TheInstalledRefreshWritesTheFactors) {
    Wall({1.0, 1.0, 1.0, 0.5, 0.5}, {50.0, 50.0, 50.0, 30.0, 30.0});
    LayerZmtFactors.fill(9.0);
    InstallServiceabilityRefresh();
    RefreshServiceabilityFactors();
    for (int r = 1; r <= 5; ++r) EXPECT_DOUBLE_EQ(LayerZmtFactors[r], kWallFactors[r - 1]) << r;
    EXPECT_DOUBLE_EQ(LayerZmtFactors[6], 0.0);  // nothing left of a taller wall
    EXPECT_EQ(LastLayerServiceability().labels.size(), 5u);
}

}  // namespace

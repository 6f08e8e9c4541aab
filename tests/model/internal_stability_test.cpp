// The internal stability check of the gabion layers and its verdict: hand-set result records
// against hand-computed factors, and the verdict of whole runs on a wall that fails the check and
// on one that passes it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/analysis_drivers.h"
#include "model/internal_stability.h"
#include "model/numtext.h"
#include "model/parallel_runs.h"
#include "model/project.h"
#include "model/results.h"
#include "model/run_all.h"
#include "model/section_geometry.h"
#include "model/thrust_reuse.h"
#include "platform/host.h"
#include "tests/support/generated_walls.h"
#include "tests/support/tall_wall.h"
#include "tests/support/template_projects.h"
#include "ui/section/section_drawing.h"

namespace quarn {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Three layers 2 m wide, unbattered, each with the same record: the resultant R = 10 at 60°
// gives N = 10 sin 60° = 8.66 and T = 10 cos 60° = 5.00, so tau = 5 / 2 = 2.50; the allowable
// shear stress 5.00 gives 5.00 / 2.50 = 2.00; sigma 20.00 against the allowable 61.00 gives
// 61 / 20 = 3.05. `change` then alters the middle layer (layer 2).
void SetRecords(const std::function<void(ResultRecord&)>& change) {
    testing_support::FreshProject();
    WallData.batter = 0.0;
    WallData.GabionLayerCount = 3;
    for (int n = 1; n <= 3; ++n) {
        WallData.GabionLayers[static_cast<size_t>(n)] = GabionLayer{2.0, 1.0, 0.0};
        ResultRecord& r = ResultRecords[static_cast<size_t>(n)];
        r = ResultRecord{};
        r.computed[1] = true;
        r.r[9] = 10.0;
        r.r[10] = 60.0 * kPi / 180.0;
        r.r[13] = 1.0;
        r.r[14] = 4.0;
        r.r[15] = 20.0;
        r.r[16] = 61.0;
        r.r[17] = 5.0;
        LayerQuads[static_cast<size_t>(n)][1].y = 4.0 - n;  // the top of the backfill is at 4
    }
    BackfillSurface[0].y1 = 4.0;
    if (change) change(ResultRecords[2]);
}

struct VerdictCase {
    const char* name;
    std::function<void(ResultRecord&)> change;
    std::function<void()> standard;  // sets the standard's factors; empty: none
    double shearFactor;              // of layer 2, as printed
    double normalFactor;
    const char* verdict;
};

void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

class InternalStabilityVerdictTest : public ::testing::TestWithParam<VerdictCase> {
protected:
    void TearDown() override {
        for (ResultRecord& r : ResultRecords) r = ResultRecord{};
        NormativeSelected = false;
        PartialFactors = PartialFactorSet{};
        testing_support::FreshProject();
    }
};

TEST_P(InternalStabilityVerdictTest, FromTheLayersFactors) {
    const VerdictCase& c = GetParam();
    SetRecords(c.change);
    if (c.standard) {
        c.standard();
        NormativeSelected = true;
    }
    const std::vector<LayerStabilityCheck> checks = InternalStabilityChecks(4);
    ASSERT_EQ(checks.size(), 3u);
    // From the top layer down.
    EXPECT_EQ(checks[0].layer, 3);
    EXPECT_EQ(checks[2].layer, 1);
    const LayerStabilityCheck& top = checks[0];
    EXPECT_NEAR(top.normalForce, 8.660254, 1e-6);
    EXPECT_NEAR(top.shearForce, 5.0, 1e-12);
    EXPECT_NEAR(top.shearStress, 2.5, 1e-12);
    EXPECT_EQ(top.height, 3.0);
    EXPECT_EQ(top.moment, 3.0);
    EXPECT_EQ(top.shearFactor, c.standard ? 1.6 : 2.0);
    EXPECT_EQ(top.normalFactor, c.standard ? 2.18 : 3.05);
    EXPECT_FALSE(top.fails());
    const LayerStabilityCheck& middle = checks[1];
    EXPECT_EQ(middle.shearFactor, c.shearFactor);
    EXPECT_EQ(middle.normalFactor, c.normalFactor);
    EXPECT_EQ(InternalStabilityVerdict(checks), c.verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, InternalStabilityVerdictTest,
    ::testing::Values(
        VerdictCase{"EveryLayerWithinItsAllowableStresses", nullptr, nullptr, 2.0, 3.05, "Ok"},
        // 61 / 64 = 0.953 -> 0.95.
        VerdictCase{"NormalStressAboveTheAllowable", [](ResultRecord& r) { r.r[15] = 64.0; }, nullptr, 2.0, 0.95,
                    "Failed"},
        // 2.40 / 2.50 = 0.96.
        VerdictCase{"ShearStressAboveTheAllowable", [](ResultRecord& r) { r.r[17] = 2.4; }, nullptr, 0.96, 3.05,
                    "Failed"},
        // 61 / 61 = 1.00: at the allowable stress the check holds.
        VerdictCase{"NormalStressAtTheAllowable", [](ResultRecord& r) { r.r[15] = 61.0; }, nullptr, 2.0, 1.0, "Ok"},
        // The resultant leaves the layer's bottom: no normal stress, the layer turns over.
        VerdictCase{"LayerTurnsOver", [](ResultRecord& r) { r.r[15] = EmptyValue; }, nullptr, 2.0, 0.0, "Failed"},
        // Nothing presses on the bottom: no normal stress check, nothing fails.
        VerdictCase{"NothingPresses", [](ResultRecord& r) { r.r[15] = 0.0; }, nullptr, 2.0, 0.0, "Ok"},
        // A layer not computed prints zeros and has no check.
        VerdictCase{"LayerNotComputed", [](ResultRecord& r) { r.computed[1] = false; }, nullptr, 0.0, 0.0, "Ok"},
        // Under a standard each allowable stress is over its resistance factor: 61 / 1.4 =
        // 43.57 against 50 -> 0.87; 5 / 1.25 = 4.00 against 2.50 -> 1.60. The top layer's 43.57 /
        // 20 = 2.18.
        VerdictCase{"StandardsCompressionFactor", [](ResultRecord& r) { r.r[15] = 50.0; },
                    [] {
                        PartialFactors.gamaReintComp = 1.4;
                        PartialFactors.gamaReintShear = 1.25;
                    },
                    1.6, 0.87, "Failed"}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

TEST(InternalStabilityVerdict, NoLayerComputedGivesNoVerdict) {
    SetRecords([](ResultRecord&) {});
    for (ResultRecord& r : ResultRecords) r.computed[1] = false;
    EXPECT_EQ(InternalStabilityVerdict(InternalStabilityChecks(4)), "");
    EXPECT_TRUE(InternalStabilityChecks(1).empty());
    EXPECT_TRUE(InternalStabilityChecks(0).empty());
    for (ResultRecord& r : ResultRecords) r = ResultRecord{};
    testing_support::FreshProject();
}

// ---- The run's verdicts ------------------------------------------------------------------------

class InternalStabilityRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::FreshProject();
        ClearPanelResults();
        previousRebuild_ = SetGeometryRebuildHook(&BuildAnalysisGeometry);
        ResetHostHooks();
        ForgetKeptThrusts();
    }
    void TearDown() override {
        SetGeometryRebuildHook(std::move(previousRebuild_));
        ClearPanelResults();
        LastRunEnd = RunEnd::None;
        testing_support::FreshProject();
    }
    GeometryRebuildHook previousRebuild_;
};

// The tall wall: its lowest layers carry more than the fill allows. The verdict of internal
// stability is the layers' own: "Failed", with a normal stress factor below 1 in the rows, and
// not the serviceability check's, which the run gives on its own.
TEST_F(InternalStabilityRunTest, TheTallWallFailsItsInternalStability) {
    ASSERT_TRUE(testing_support::LoadTallNarrowingWall());
    const RunAllResult r = RunAllAnalyses();
    ASSERT_EQ(r.end, RunEnd::Completed);
    ASSERT_EQ(LayerRowCount, 26);
    const std::vector<LayerStabilityCheck> checks = InternalStabilityChecks(LayerRowCount);
    ASSERT_EQ(checks.size(), 25u);
    // The bottom layer, by hand: sigma = N² / (2 (Mw - Me)) from its record against the fill's
    // allowable (50 gammaR / gammaW (1 - n) - 30) tf/m².
    const ResultRecord& bottom = ResultRecords[1];
    const double n = bottom.r[9] * std::sin(bottom.r[10] + WallData.batter * kPi / 180.0);
    const double sigma = n * n / (2.0 * (bottom.r[14] - bottom.r[13]));
    EXPECT_NEAR(bottom.r[15], sigma, 1e-9 * sigma);
    const double allowable = 50.0 * WallData.rockfillUnitWeight / 1.0 * (1.0 - WallData.porosity) - 30.0;
    EXPECT_NEAR(bottom.r[16], allowable, 1e-9);
    EXPECT_LT(sigma, EmptyValue);
    EXPECT_GT(sigma, allowable);
    EXPECT_LT(checks.back().normalFactor, RequiredInternalFactor);
    EXPECT_TRUE(r.panel.internalWritten);
    EXPECT_EQ(r.panel.internalText, "Failed");
}

// Generated legal walls, some failing and some passing: the run's verdict is "Failed" exactly
// when a layer's printed factor is below 1 (or a layer turns over), counted here from the
// records by hand.
TEST_F(InternalStabilityRunTest, GeneratedWallsVerdictFollowsTheirLayers) {
    int failing = 0, passing = 0;
    for (int i = 0; i < 60; ++i) {
        testing_support::GeneratedWallShape shape = testing_support::GeneratedShapeOf(i);
        if (shape.soilLayers >= 3) continue;  // seconds each, nothing more to see here
        shape.maxGabionLayers = 10;
        testing_support::WallDice dice(5300u + static_cast<unsigned>(i));
        if (!testing_support::SetGeneratedWall(dice, shape) || WallData.GabionLayerCount == 0) continue;
        ClearPanelResults();
        const RunAllResult r = RunAllAnalyses();
        ASSERT_EQ(r.end, RunEnd::Completed) << i;
        bool anyBelow = false, anyComputed = false;
        for (int layer = 1; layer <= WallData.GabionLayerCount; ++layer) {
            const ResultRecord& rec = ResultRecords[static_cast<size_t>(layer)];
            if (!rec.computed[1]) continue;
            anyComputed = true;
            const double t = rec.r[9] * std::cos(rec.r[10] + WallData.batter * kPi / 180.0);
            const double tau = t / WallData.GabionLayers[static_cast<size_t>(layer)].width;
            const double shear = StrToReal(RealToStr(rec.r[17])) / std::fabs(StrToReal(RealToStr(tau)));
            const double normal = IsSet(rec.r[15]) ? StrToReal(RealToStr(rec.r[16])) / StrToReal(RealToStr(rec.r[15])) : 0.0;
            const bool turns = !IsSet(rec.r[15]);
            const auto below = [](double f) { return std::isfinite(f) && f > 0.0 && StrToReal(RealToStr(f)) < 1.0; };
            if (turns || below(shear) || below(normal)) anyBelow = true;
        }
        if (!anyComputed) continue;
        EXPECT_TRUE(r.panel.internalWritten) << i;
        EXPECT_EQ(r.panel.internalText, anyBelow ? "Failed" : "Ok") << i;
        (anyBelow ? failing : passing) += 1;
    }
    // The set holds walls of both kinds.
    EXPECT_GE(failing, 3);
    EXPECT_GE(passing, 3);
}

}  // namespace
}  // namespace quarn

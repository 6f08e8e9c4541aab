// The wall checks on whole projects: the thrust comes from the trial-wedge search on the
// geometry the section drawing builds, as the analysis drivers run them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "model/earth_thrust.h"
#include "model/project.h"
#include "model/results.h"
#include "model/units.h"
#include "model/wall_equilibrium.h"
#include "platform/canvas.h"
#include "platform/host.h"
#include "tests/support/small_wall.h"
#include "tests/support/template_projects.h"
#include "ui/section/section_drawing.h"

using namespace quarn;
using quarn::testing_support::LoadTemplateProject;
using quarn::testing_support::TemplateNames;

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Deg = Pi / 180.0;

// The whole-wall thrust as the drivers find it: prepare the back, search, no negative force.
ForceRecord WholeWallThrust(Segment& back) {
    NullCanvas canvas;
    PrepareWedgeBase(0, back);
    TrialWedgeDepth = 0;
    AnalysisAborted = false;
    WedgeResult thrust;
    TrialWedgeThrust(canvas, back, thrust, false);
    ForceRecord e = thrust.total;
    if (e.force < 0.0) e.force = 0.0;
    return e;
}

class WallChecksOnProjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramDefaults();
        ResetProject();
        ResetHostHooks();
        ResultRecords = {};
    }
    void TearDown() override {
        WaterUnitWeight = WaterUnitWeightTechnical;
        UnitSystem = UnitTechnical;
        UnitNames = UnitNamesOf(UnitTechnical);
    }
};

TEST_F(WallChecksOnProjectsTest, WholeWallHandCheckWithTheSearchedThrust) {
    // The small section: base block 3 × 1, layers 2 × 1 and 1 × 1 flush at the front, no batter,
    // rock fill 2.5 tf/m³ with porosity 0.3; level dry backfill γ = 1.8, φ = 30°, c = 0; no
    // ground in front (h = 0: no passive thrust); foundation φ = 30°, c = 0, γ = 1.8.
    WaterUnitWeight = WaterUnitWeightTechnical;
    quarn::testing_support::SetSmallHandCheckedWall();
    ASSERT_FALSE(BuildAnalysisGeometry());

    Segment back;
    const ForceRecord e = WholeWallThrust(back);
    // The back line runs from the back top of layer 2 (1, 3) to the heel (3, 0).
    ASSERT_NEAR(back.x1, 1.0, 1e-9);
    ASSERT_NEAR(back.y1, 3.0, 1e-9);
    ASSERT_NEAR(back.x2, 3.0, 1e-9);
    ASSERT_NEAR(back.y2, 0.0, 1e-9);
    // The search's thrust acts at α + δ = arctan(2/3) + 30° and on the back line.
    ASSERT_GT(e.force, 0.0);
    EXPECT_NEAR(e.direction, std::atan(2.0 / 3.0) + 30 * Deg, 1e-9);
    EXPECT_NEAR(e.x, 3.0 - 2.0 / 3.0 * e.y, 1e-6);

    ForceRecord passive;
    PassiveThrust(passive);
    EXPECT_NEAR(passive.force, 0.0, 1e-12);
    // Weight: the trapezoid (0,0) (3,0) (1,3) (0,3) in front of the back line, area 6, centroid
    // (13/12, 1.25); W = 6·0.7·2.5 = 10.5 straight down.
    ForceRecord w;
    WallWeight(0, w, back);
    EXPECT_NEAR(w.force, 10.5, 1e-9);
    EXPECT_NEAR(w.direction, Pi / 2, 1e-12);
    EXPECT_NEAR(w.x, 13.0 / 12.0, 1e-9);
    EXPECT_NEAR(w.y, 1.25, 1e-9);

    // By hand with E, dE, (xE, yE) from the search and no batter:
    //   N = W + E·sin dE,  T = E·cos dE,  R = tan 30°·N (B = 3: no extension),
    //   Mo = E·cos dE·yE,  Ms = E·sin dE·xE + W·13/12,
    //   a = (Ms − Mo)/N,  e = 1.5 − a,  toe/heel = N/3·(1 ± 6e/3) when |e| ≤ 0.5,
    //   qult = i²·B·(γf/2)·Nγ with i = 1 − 0.5·T/N, Nγ(30°) = 18.083777 (c = 0, q = 0).
    const double n = 10.5 + e.force * std::sin(e.direction);
    const double t = e.force * std::cos(e.direction);
    const double r = std::tan(30 * Deg) * n;
    const double mo = e.force * std::cos(e.direction) * e.y;
    const double ms = e.force * std::sin(e.direction) * e.x + 10.5 * 13.0 / 12.0;
    const double a = (ms - mo) / n;
    const double ecc = 1.5 - a;
    const double i = 1.0 - 0.5 * t / n;

    double factor = 0, first = 0, second = 0;
    WholeWallResults(e, passive, w, factor, first, second, 1, back);
    EXPECT_NEAR(factor, r / t, 1e-9);
    EXPECT_NEAR(first, r, 1e-9);
    EXPECT_NEAR(second, t, 1e-9);
    EXPECT_NEAR(ResultRecords[0].r[17], r, 1e-9);
    WholeWallResults(e, passive, w, factor, first, second, 2, back);
    EXPECT_NEAR(factor, ms / mo, 1e-9);
    EXPECT_NEAR(first, ms, 1e-9);
    EXPECT_NEAR(second, mo, 1e-9);
    WholeWallResults(e, passive, w, factor, first, second, 3, back);
    EXPECT_NEAR(BaseEccentricity, ecc, 1e-9);
    EXPECT_NEAR(ResultRecords[0].r[11], a, 1e-9);
    ASSERT_LE(std::fabs(ecc), 0.5);
    EXPECT_EQ(factor, 1.0);
    EXPECT_NEAR(second, n / 3.0 * (1.0 + 2.0 * ecc), 1e-9);
    EXPECT_NEAR(first, n / 3.0 * (1.0 - 2.0 * ecc), 1e-9);
    EXPECT_NEAR(WallAnalysisSummary[4], i * i * 3.0 * 0.9 * 18.083777, 1e-4);
}

struct ProjectCase {
    const char* name;
    int unitSystem;
};

TEST_F(WallChecksOnProjectsTest, LayerStressesOnEveryGabionLayerOfTheTemplates) {
    int layersChecked = 0;
    for (const int system : {UnitTechnical, UnitSI, UnitImperial}) {
        for (const char* name : TemplateNames) {
            const std::string label = std::string(name) + " system " + std::to_string(system);
            ASSERT_TRUE(LoadTemplateProject(name, system)) << label;
            ASSERT_FALSE(BuildAnalysisGeometry()) << label;
            Segment whole;
            WholeWallThrust(whole);  // builds the layer order the layers rely on
            for (int n = 1; n <= WallData.GabionLayerCount; ++n) {
                NullCanvas canvas;
                Segment back;
                PrepareWedgeBase(n, back);
                TrialWedgeDepth = 0;
                WedgeResult thrust;
                TrialWedgeThrust(canvas, back, thrust, false);
                ForceRecord e = thrust.total;
                if (e.force < 0.0) e.force = 0.0;
                ForceRecord w;
                WallWeight(n, w, back);
                double sf = -1, of = -1, shf = -1;
                LayerStresses(n, e, w, sf, of, shf);
                const std::string where = label + " layer " + std::to_string(n);
                EXPECT_TRUE(std::isfinite(sf) && sf >= 0.0) << where << " stress " << sf;
                EXPECT_TRUE(std::isfinite(of) && of >= 0.0) << where << " overturning " << of;
                EXPECT_TRUE(std::isfinite(shf) && shf >= 0.0) << where << " shear " << shf;
                const ResultRecord& r = ResultRecords[static_cast<size_t>(n)];
                EXPECT_TRUE(r.computed[1]) << where;
                for (int k : {1, 2, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}) {
                    EXPECT_TRUE(std::isfinite(r.r[static_cast<size_t>(k)])) << where << " field " << k;
                }
                EXPECT_GT(w.force, 0.0) << where;
                ++layersChecked;
            }
        }
    }
    EXPECT_GE(layersChecked, 3 * 7);  // every template has at least one gabion layer
}

TEST_F(WallChecksOnProjectsTest, WholeWallChecksOnTheTemplatesAreFinite) {
    for (const char* name : TemplateNames) {
        ASSERT_TRUE(LoadTemplateProject(name)) << name;
        ASSERT_FALSE(BuildAnalysisGeometry()) << name;
        Segment back;
        const ForceRecord e = WholeWallThrust(back);
        ForceRecord p;
        PassiveThrust(p);
        ForceRecord w;
        WallWeight(0, w, back);
        for (int kind = 1; kind <= 3; ++kind) {
            double factor = -1, first = 0, second = 0;
            WholeWallResults(e, p, w, factor, first, second, kind, back);
            EXPECT_TRUE(std::isfinite(factor) && factor >= 0.0) << name << " kind " << kind;
        }
        EXPECT_TRUE(std::isfinite(WallAnalysisSummary[4])) << name;
        EXPECT_TRUE(std::isfinite(ResultRecords[0].r[17])) << name;
    }
}

}  // namespace

// The trial-wedge search on a wall whose soil boundaries start close together on the wall and
// cross (or start level and part) before they reach the back line and the virtual backs: the
// search must end, and boundaries between equal soils must change nothing.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/earth_thrust.h"
#include "model/project_file.h"
#include "platform/host.h"
#include "wedge_fixture.h"

using namespace quarn;
using namespace quarn::testing;

namespace {

struct SoilValues {
    double gamma, cohesion, friction;
};

class CrossingLayers : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramDefaults();
        ResetProject();
        ResetHostHooks();
        AbortRequested = 0;
        AnalysisAborted = false;
    }
    void TearDown() override { ResetHostHooks(); }

    // The small test wall (battered 6°, base 3 x 1 and two set-back layers; backfill γ 1.8,
    // φ 30°, c 0 behind a 10 % geotextile; a 15° first stretch 4 m long, then level; a uniform
    // load of 1 on the first stretch, kh 0.1, one line load) with three soil layers whose
    // boundaries start at 0.5, 0.5 and 0.55 on the base's back at 2°, −1° and −4°: the −4°
    // boundary runs down onto the 2° one, and the two that start level part at once.
    static void ReadWallWithThreeLayers(const SoilValues& soil, bool cracks) {
        ASSERT_TRUE(ReadProjectFile(std::string(QUARN_SOURCE_DIR) +
                                    "/tests/fixtures/small_wall.qxs"));
        const double heights[] = {0.5, 0.5, 0.55};
        const double slopes[] = {2, -1, -4};
        BackfillData.BackfillLayerCount = 3;
        for (int m = 1; m <= 3; ++m) {
            BackfillData.SoilLayer[m] =
                SoilLayer{heights[m - 1], slopes[m - 1], soil.gamma, soil.cohesion, soil.friction};
        }
        AnalysisOptions.allowTensionCracks = cracks;
    }

    // The whole wall's back (n = 0) or the back above gabion layer n, searched headless.
    static WedgeResult Search(int n, Segment* backOut = nullptr) {
        Segment back;
        PrepareWedgeBase(0, back);
        if (n > 0) PrepareWedgeBase(n, back);
        if (backOut != nullptr) *backOut = back;
        NullCanvas canvas;
        WedgeResult r;
        TrialWedgeDepth = 0;
        TrialWedgeThrust(canvas, back, r, false);
        EXPECT_EQ(TrialWedgeDepth, 0);
        return r;
    }
};

TEST_F(CrossingLayers, EveryThrustEndsFinite) {
    for (const bool cracks : {true, false}) {
        SCOPED_TRACE(cracks ? "tension cracks" : "no tension cracks");
        ReadWallWithThreeLayers({1.9, 0.5, 28}, cracks);
        BuildGeometry();
        for (int n = 0; n <= WallData.GabionLayerCount; ++n) {
            const WedgeResult r = Search(n);
            for (int k = 0; k < 4; ++k) {
                EXPECT_TRUE(std::isfinite(r[k].force) && std::isfinite(r[k].direction) &&
                            std::isfinite(r[k].x) && std::isfinite(r[k].y))
                    << "back " << n << " part " << k;
            }
            EXPECT_GT(r.total.force, 0) << "back " << n;
        }
    }
}

TEST_F(CrossingLayers, BoundariesBetweenEqualSoilsLeaveTheUnlayeredThrust) {
    // Layers of the backfill's own soil (γ 1.8, φ 30°, c 0) change nothing physically, so the
    // whole wall and each part above a gabion layer keep the thrust of the same wall without
    // soil layers (whose search the closed-form tests pin), within 1 %: with the wall's uniform
    // load, seismic coefficient and line load, tension cracks allowed or not.
    for (const bool cracks : {true, false}) {
        SCOPED_TRACE(cracks ? "tension cracks" : "no tension cracks");
        ReadWallWithThreeLayers({1.8, 0, 30}, cracks);
        BuildGeometry();
        std::vector<double> layered;
        for (int n = 0; n <= WallData.GabionLayerCount; ++n) layered.push_back(Search(n).total.force);
        BackfillData.BackfillLayerCount = 0;
        BuildGeometry();
        for (int n = 0; n <= WallData.GabionLayerCount; ++n) {
            const double plain = Search(n).total.force;
            ASSERT_GT(plain, 0) << "back " << n;
            EXPECT_NEAR(layered[n], plain, 0.01 * plain) << "back " << n;
        }
    }
}

TEST_F(CrossingLayers, BoundariesBetweenEqualSoilsLeaveCoulomb) {
    // The same wall without loads or seismic action and with one plane surface at β = 15°: the
    // cohesionless backfill (γ = 1.8, φ = 30°, δ = 0.9·φ behind the 10 % geotextile) and its
    // three equal layers push Coulomb's ½·Ka·γ·H² on the whole wall's back, with H its height
    // and α = atan((heel x − top x)/H) its lean (by hand about 5.3°: top (2.7476, 2.2250),
    // heel (2.9836, −0.3136), so H = 2.5386, Ka = 0.3986 and Pa = 2.311).
    for (const bool cracks : {true, false}) {
        SCOPED_TRACE(cracks ? "tension cracks" : "no tension cracks");
        ReadWallWithThreeLayers({1.8, 0, 30}, cracks);
        LoadsData = LoadsRecord{};
        BackfillData.length1 = 100;
        BackfillData.slope2 = 15;
        BuildGeometry();
        Segment back;
        const WedgeResult r = Search(0, &back);
        const double H = back.y1 - back.y2;
        const double alpha = std::atan((back.x2 - back.x1) / H);
        const double phi = 30 * kDeg;
        const double Pa = 0.5 * CoulombKa(phi, 0.9 * phi, alpha, 15 * kDeg) * 1.8 * H * H;
        EXPECT_NEAR(r.total.force, Pa, 0.01 * Pa);
        EXPECT_NEAR(r.total.direction, alpha + 0.9 * phi, 1e-12);
    }
}

}  // namespace

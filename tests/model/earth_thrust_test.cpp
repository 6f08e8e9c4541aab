// The trial-wedge search against closed forms (Coulomb, Coulomb with a surcharge,
// Mononobe-Okabe) and its behaviour at the edges: layers, cracks, the 60 degree stop, seismic
// coefficients, line loads, virtual backs, the abort question, and the mended faults.
#include "model/earth_thrust.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/project_file.h"
#include "model/search_events.h"
#include "model/thrust_reuse.h"
#include "model/units.h"
#include "platform/host.h"
#include "wedge_fixture.h"

using namespace quarn;
using namespace quarn::testing;

namespace {

// Mononobe-Okabe: Coulomb's wedge under the extra horizontal force kh·W; with the seismic
// inertia angle ψ = atan(kh / (1 + kv)) for a wedge that weighs (1 + kv)·W,
//   KAE = cos²(φ − α − ψ) / (cos ψ · cos²α · cos(δ + α + ψ) ·
//         [1 + √(sin(φ + δ)·sin(φ − β − ψ) / (cos(δ + α + ψ)·cos(β − α)))]²)
//   PAE = ½·γ·H²·(1 + kv)·KAE.
double MononobeOkabeK(double phi, double delta, double alpha, double beta, double psi) {
    const double root = std::sqrt(std::sin(phi + delta) * std::sin(phi - beta - psi) /
                                  (std::cos(delta + alpha + psi) * std::cos(beta - alpha)));
    return std::pow(std::cos(phi - alpha - psi), 2) /
           (std::cos(psi) * std::pow(std::cos(alpha), 2) * std::cos(delta + alpha + psi) *
            std::pow(1 + root, 2));
}

class EarthThrust : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramDefaults();
        ResetProject();
        ResetHostHooks();
        // The scripted events below count steps: let them run at every step.
        previousInterval_ = SearchEventInterval();
        SetSearchEventInterval(std::chrono::microseconds::zero());
        ForgetKeptThrusts();
    }
    void TearDown() override {
        ResetHostHooks();
        SetSearchEventInterval(previousInterval_);
        AbortRequested = 0;
        AnalysisAborted = false;
    }
    std::chrono::microseconds previousInterval_{};
};

// ---- Closed forms ---------------------------------------------------------------------------

struct CoulombCase {
    const char* name;
    double phi;      // deg
    double geo;      // geotextile reduction in percent, < 0 for none
    double batter;   // deg; a flush battered wall has α = −batter
    double beta;     // deg, plane surface
};

TEST_F(EarthThrust, CoulombTable) {
    const CoulombCase cases[] = {
        {"phi 30, vertical back, flat", 30, -1, 0, 0},
        {"phi 35, geotextile 40 %", 35, 40, 0, 0},
        {"phi 30, battered 6 deg", 30, -1, 6, 0},
        {"phi 32, rising backfill 15 deg", 32, -1, 0, 15},
        {"phi 28, battered 10, rising 10, geotextile 20 %", 28, 20, 10, 10},
    };
    for (const CoulombCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double gamma = 1.8, Hb = 4.0;
        SetSimpleWall(2.0, Hb, c.batter, gamma, c.phi, c.beta);
        if (c.geo >= 0) {
            WallData.backfillGeotextile = true;
            WallData.backfillGeoReduction = c.geo;
        }
        BuildGeometry();
        Segment back;
        const WedgeResult r = RunWholeWall(&back);

        // H is the back line's vertical height: the block's height times cos(batter).
        const double H = back.y1 - back.y2;
        EXPECT_NEAR(H, Hb * std::cos(c.batter * kDeg), 1e-9);
        const double alpha = -c.batter * kDeg;
        const double phi = c.phi * kDeg;
        const double delta = (c.geo >= 0 ? 1 - c.geo / 100 : 1.0) * phi;
        const double Pa = 0.5 * CoulombKa(phi, delta, alpha, c.beta * kDeg) * gamma * H * H;

        EXPECT_GE(r.total.force, 0.99 * Pa);
        EXPECT_LE(r.total.force, (1 + 1e-9) * Pa);
        EXPECT_NEAR(r.total.direction, alpha + delta, 1e-12);
        EXPECT_NEAR(r.soil.direction, alpha + delta, 1e-12);
        // Without seismic action or line loads the soil carries it all, at a third of H.
        EXPECT_NEAR(r.seismic.force, 0.0, 1e-9);
        EXPECT_NEAR(r.lineLoad.force, 0.0, 1e-9);
        EXPECT_NEAR(r.soil.y - back.y2, H / 3, 0.01 * H / 3);
        EXPECT_NEAR(r.total.y - back.y2, H / 3, 0.01 * H / 3);
        // The points lie on the back line.
        EXPECT_NEAR(r.soil.x, back.x2 - std::tan(alpha) * (r.soil.y - back.y2), 1e-9);
        EXPECT_EQ(TrialWedgeDepth, 0);
    }
}

TEST_F(EarthThrust, UniformLoadAddsCoulombSurcharge) {
    // A load q per metre of inclined surface adds Ka·q·H·cos α / cos(α − β) to Coulomb's
    // ½·Ka·γ·H²: the load on the wedge's surface is proportional to its weight, so the
    // critical plane is the same.
    const CoulombCase cases[] = {
        {"vertical, flat", 30, -1, 0, 0},
        {"battered 8, rising 12", 33, -1, 8, 12},
    };
    for (const CoulombCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double gamma = 1.8, q = 2.0;
        SetSimpleWall(2.0, 5.0, c.batter, gamma, c.phi, c.beta);
        LoadsData.backfillLoad1 = q;  // the surcharge goes on the first stretch
        BuildGeometry();
        Segment back;
        const WedgeResult r = RunWholeWall(&back);
        const double H = back.y1 - back.y2;
        const double alpha = -c.batter * kDeg, beta = c.beta * kDeg, phi = c.phi * kDeg;
        const double Ka = CoulombKa(phi, phi, alpha, beta);
        const double expected =
            0.5 * Ka * gamma * H * H + Ka * q * H * std::cos(alpha) / std::cos(alpha - beta);
        EXPECT_GE(r.total.force, 0.99 * expected);
        EXPECT_LE(r.total.force, (1 + 1e-9) * expected);
        // The trapezoidal diagram puts the soil share above a third of the height.
        EXPECT_GT(r.soil.y - back.y2, H / 3);
        EXPECT_LT(r.soil.y - back.y2, H / 2);
        // Its centroid: the triangle ½·Ka·γ·H² at H/3 and the rectangle of the load at H/2,
        //   y = (½KaγH²·H/3 + S·H/2)/(½KaγH² + S) = H/2 − Ka·γ·H³/(12·E).
        EXPECT_NEAR(r.soil.y - back.y2, H / 2 - Ka * gamma * H * H * H / (12 * expected), 0.01 * H);
    }
}

TEST_F(EarthThrust, LoadsOnBothStretchesMatchTheWedgeByHand) {
    // Vertical back x = 2 from (2, 0) to (2, H), H = 4, flat surface whose first stretch is
    // L1 = 1 long; loads q1 on it and q2 on the second stretch. A plane at θ reaches the
    // surface L = H·tan θ behind the back and carries q1·min(L, L1) + q2·max(L − L1, 0):
    //   E(θ) = (γ·½H·L + q1·min(L, L1) + q2·max(L − L1, 0))·cos(θ + φ)/sin(θ + 2φ),
    // γ = 1.8, φ = δ = 30°, maximised over θ ≤ 60°.
    struct Case {
        double q1, q2;
    };
    for (const Case& c : {Case{2, 3}, Case{6, 0}, Case{0, 2}}) {
        SCOPED_TRACE(c.q1);
        SCOPED_TRACE(c.q2);
        const double gamma = 1.8, H = 4, L1 = 1, phi = 30 * kDeg;
        SetSimpleWall(2.0, H, 0, gamma, 30, 0);
        BackfillData.length1 = L1;
        BackfillData.slope2 = 0;
        LoadsData.backfillLoad1 = c.q1;
        LoadsData.backfillLoad2 = c.q2;
        BuildGeometry();
        double best = 0;
        for (double t = 1; t <= 60; t += 0.001) {
            const double th = t * kDeg, L = H * std::tan(th);
            const double W = gamma * H * L / 2 + c.q1 * std::min(L, L1) +
                             c.q2 * std::max(L - L1, 0.0);
            best = std::max(best, W * std::cos(th + phi) / std::sin(th + 2 * phi));
        }
        const WedgeResult r = RunWholeWall();
        EXPECT_GE(r.total.force, 0.99 * best);
        EXPECT_LE(r.total.force, (1 + 1e-9) * best);
    }
}

struct SeismicCase {
    const char* name;
    double phi, geo, batter, beta, kh, kv;
};

TEST_F(EarthThrust, SeismicWithinOnePercentBelowMononobeOkabe) {
    // Cases whose critical plane lies well inside 57 degrees from the vertical and with
    // φ − β − ψ ≥ 0; the vertical coefficient adds kv·W downwards, so the closed form is the
    // one of a wedge weighing (1 + kv)·W.
    const SeismicCase cases[] = {
        {"kh 0.1, vertical, flat", 30, -1, 0, 0, 0.1, 0},
        {"kh 0.15, kv 0.05", 34, -1, 0, 0, 0.15, 0.05},
        {"kh 0.12, battered 5, rising 8, geotextile 30 %", 34, 30, 5, 8, 0.12, 0},
    };
    for (const SeismicCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double gamma = 1.9;
        SetSimpleWall(2.0, 4.0, c.batter, gamma, c.phi, c.beta);
        LoadsData.kh = c.kh;
        LoadsData.kv = c.kv;
        if (c.geo >= 0) {
            WallData.backfillGeotextile = true;
            WallData.backfillGeoReduction = c.geo;
        }
        BuildGeometry();
        Segment back;
        const WedgeResult r = RunWholeWall(&back);
        const double H = back.y1 - back.y2;
        const double alpha = -c.batter * kDeg, phi = c.phi * kDeg;
        const double delta = (c.geo >= 0 ? 1 - c.geo / 100 : 1.0) * phi;
        const double psi = std::atan(c.kh / (1 + c.kv));
        const double Pae =
            0.5 * gamma * H * H * (1 + c.kv) * MononobeOkabeK(phi, delta, alpha, c.beta * kDeg, psi);
        EXPECT_GE(r.total.force, 0.99 * Pae);
        EXPECT_LE(r.total.force, (1 + 1e-9) * Pae);
        EXPECT_GT(r.seismic.force, 0.0);
        EXPECT_NEAR(r.seismic.y - back.y2, 0.667 * H, 1e-9);
        EXPECT_NEAR(r.seismic.force + r.lineLoad.force + r.soil.force, r.total.force, 1e-9);
    }
}

// ---- Edges of the search ----------------------------------------------------------------

TEST_F(EarthThrust, NoSoilLayersGiveTheShortLayerOrder) {
    SetSimpleWall(2.0, 4.0, 0, 1.8, 30, 0);
    BuildGeometry();
    Segment back;
    PrepareWedgeBase(0, back);
    EXPECT_EQ(WedgeLayerOrder[1], 0);
    EXPECT_EQ(WedgeLayerOrder[2], -1);
    EXPECT_EQ(back.next, &BackfillSurface[0]);
}

TEST_F(EarthThrust, LayerOrderIsByStartHeightHighestFirst) {
    SetSimpleWall(2.0, 4.0, 0, 1.8, 30, 0);
    BackfillData.BackfillLayerCount = 4;
    const double heights[] = {1.0, 3.0, 2.0, -1.0};  // the last starts below the heel
    for (int m = 1; m <= 4; ++m) {
        BackfillData.SoilLayer[m] = SoilLayer{heights[m - 1], 0, 1.9, 0, 32};
    }
    BuildGeometry();
    Segment back;
    PrepareWedgeBase(0, back);
    // Layer 4 starts at the heel corner (height 0), which still counts (heel − 1e-5 ≤ y).
    const std::vector<int> expected{0, 2, 3, 1, 4, -1};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(WedgeLayerOrder[i + 1], expected[i]) << "entry " << i + 1;
    }
}

TEST_F(EarthThrust, LayerLineMissingTheBackIsExtendedOntoIt) {
    // Base 3 x 1, layer 1 flush (back at x 3), layer 2 set back (back at x 2): the whole
    // wall's back runs from (2, 3) to (3, 0) and passes x 2.5 at height 1.5, left of where a
    // soil boundary at 1.5 starts on the wall (x 3).
    SetBackWallWithLevelBackfill();
    BackfillData.BackfillLayerCount = 1;
    BackfillData.SoilLayer[1] = SoilLayer{1.5, 0, 1.9, 0, 32};
    BuildGeometry();
    ASSERT_NEAR(BackfillLayerLines[1].x1, 3.0, 1e-9);
    Segment back;
    PrepareWedgeBase(0, back);
    EXPECT_NEAR(back.x1, 2, 1e-12);
    EXPECT_NEAR(back.y1, 3, 1e-12);
    EXPECT_NEAR(back.x2, 3, 1e-12);
    EXPECT_NEAR(back.y2, 0, 1e-12);
    EXPECT_NEAR(BackfillLayerLines[1].x1, 2.5, 1e-9);
    EXPECT_NEAR(BackfillLayerLines[1].y1, 1.5, 1e-12);
    NullCanvas canvas;
    WedgeResult r;
    TrialWedgeThrust(canvas, back, r, false);
    EXPECT_TRUE(std::isfinite(r.total.force));
    EXPECT_GT(r.total.force, 0);
}

TEST_F(EarthThrust, SearchStopsAtSixtyDegrees) {
    // With β = φ = 20° and δ = φ Coulomb's critical plane lies at 90° − φ = 70° from the
    // vertical; the search stops at 60°, so it lands clearly below Coulomb and at most at the
    // wedge of a 60° plane. By hand, for a vertical back of height H: the 60° plane from the
    // heel meets the surface y = H + x·tan β at X = H / (cot 60° − tan 20°), the wedge weighs
    // W = γ·H·X/2 and E(θ) = W·cos(θ + φ) / sin(θ + φ + δ), rising with θ up to 70°.
    const double gamma = 1.8, H = 4, phi = 20 * kDeg;
    SetSimpleWall(2.0, H, 0, gamma, 20, 20);
    BuildGeometry();
    const WedgeResult r = RunWholeWall();
    auto wedge = [&](double theta) {
        const double X = H / (1 / std::tan(theta) - std::tan(phi));
        return gamma * H * X / 2 * std::cos(theta + phi) / std::sin(theta + 2 * phi);
    };
    const double coulomb = 0.5 * CoulombKa(phi, phi, 0, phi) * gamma * H * H;
    EXPECT_LT(r.total.force, 0.99 * coulomb);
    EXPECT_LE(r.total.force, (1 + 1e-9) * wedge(60 * kDeg));
    EXPECT_GE(r.total.force, wedge(50 * kDeg));
}

TEST_F(EarthThrust, VerticalCoefficientAloneGivesNoSeismicShare) {
    SetSimpleWall(2.0, 4.0, 0, 1.8, 30, 0);
    BuildGeometry();
    const WedgeResult still = RunWholeWall();
    LoadsData.kh = EmptyValue;
    LoadsData.kv = 0.1;
    const WedgeResult r = RunWholeWall();
    EXPECT_DOUBLE_EQ(r.total.force, still.total.force);
    EXPECT_DOUBLE_EQ(r.seismic.force, 0.0);
    LoadsData.kh = 0;
    EXPECT_DOUBLE_EQ(RunWholeWall().total.force, still.total.force);
}

TEST_F(EarthThrust, LineLoadsOnTheWallTopGiveNoShareAndTheHeelPoint) {
    SetSimpleWall(2.0, 4.0, 0, 1.8, 30, 0);
    LoadsData.LineLoadCount = 2;
    LoadsData.LineLoad[1] = LineLoad{5.0, -0.5};
    LoadsData.LineLoad[2] = LineLoad{3.0, -1.0};
    BuildGeometry();
    Segment back;
    const WedgeResult r = RunWholeWall(&back);
    EXPECT_DOUBLE_EQ(r.lineLoad.force, 0.0);
    EXPECT_DOUBLE_EQ(r.lineLoad.x, back.x2);
    EXPECT_DOUBLE_EQ(r.lineLoad.y, back.y2);
}

TEST_F(EarthThrust, LineLoadOnTheWedgeHasItsShare) {
    // A line load Q on the wedge's surface adds Q·cos(θ + φ)/sin(θ + φ + δ) at the best plane
    // θ (which the load itself moves): between 0 and its value at θ = 0, Q·cos φ/sin(φ + δ),
    // which is Q for φ = δ = 30°.
    SetSimpleWall(2.0, 4.0, 0, 1.8, 30, 0);
    LoadsData.LineLoadCount = 1;
    LoadsData.LineLoad[1] = LineLoad{4.0, 1.0};
    BuildGeometry();
    Segment back;
    const WedgeResult r = RunWholeWall(&back);
    EXPECT_GT(r.lineLoad.force, 0.0);
    EXPECT_LE(r.lineLoad.force, 4.0 * std::cos(30 * kDeg) / std::sin(60 * kDeg) + 1e-9);
    EXPECT_NEAR(r.seismic.force + r.lineLoad.force + r.soil.force, r.total.force, 1e-9);
    // Its point lies on the back between the heel and the top.
    EXPECT_GT(r.lineLoad.y, back.y2);
    EXPECT_LT(r.lineLoad.y, back.y1);
}

TEST_F(EarthThrust, LineLoadTotalMatchesTheWedgeByHand) {
    // Vertical back x = 2 from (2, 0) to (2, H), H = 4, flat dry surface, γ = 1.8,
    // φ = δ = 30°, a line load Q at d behind the back top. A plane at θ reaches the surface
    // L = H·tan θ behind the back and carries the load once L > d:
    //   E(θ) = (γ·½H·L + Q·[L > d])·cos(θ + φ)/sin(θ + 2φ),
    // maximised over θ ≤ 60° (by hand 6.745 for Q = 5, d = 1.5; 6.183 for Q = 4, d = 1).
    struct Case {
        double Q, d;
    };
    for (const Case& c : {Case{5, 1.5}, Case{4, 1.0}}) {
        SCOPED_TRACE(c.d);
        const double gamma = 1.8, H = 4, phi = 30 * kDeg;
        SetSimpleWall(2.0, H, 0, gamma, 30, 0);
        LoadsData.LineLoadCount = 1;
        LoadsData.LineLoad[1] = LineLoad{c.Q, c.d};
        BuildGeometry();
        double best = 0;
        for (double t = 1; t <= 60; t += 0.001) {
            const double th = t * kDeg, L = H * std::tan(th);
            best = std::max(best, (gamma * H * L / 2 + (L > c.d ? c.Q : 0.0)) *
                                      std::cos(th + phi) / std::sin(th + 2 * phi));
        }
        const WedgeResult r = RunWholeWall();
        EXPECT_GE(r.total.force, 0.99 * best);
        EXPECT_LE(r.total.force, (1 + 1e-9) * best);
    }
}

TEST_F(EarthThrust, NoPositiveThrustLeavesZeroForcesAndTheOrigin) {
    // A strong cohesion without tension cracks holds every wedge: E < 0 for all planes.
    SetSimpleWall(2.0, 4.0, 0, 1.8, 30, 0);
    BackfillData.cohesion = 100;
    AnalysisOptions.allowTensionCracks = false;
    BuildGeometry();
    const WedgeResult r = RunWholeWall();
    const double d0 = 30 * kDeg;  // α + δ0 with α = 0, δ = φ
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(r[k].force, 0.0) << k;
        EXPECT_DOUBLE_EQ(r[k].direction, d0) << k;
    }
    EXPECT_DOUBLE_EQ(r.total.x, 0.0);
    EXPECT_DOUBLE_EQ(r.total.y, 0.0);
    EXPECT_DOUBLE_EQ(r.soil.y, 0.0);  // a soil share ≤ 1e-5 has its point at y 0
}

/// Counts the lines drawn and checks they all use the inverting dashed pen.
class CountingCanvas : public Canvas {
public:
    int lines = 0;
    bool allInvertingDashed = true;
    void drawLine(PixelPoint, PixelPoint) override {
        ++lines;
        if (pen().mode != PenMode::Invert || pen().style != PenStyle::Dash) allInvertingDashed = false;
    }
    void polygon(const std::vector<PixelPoint>&) override {}
    void ellipse(int, int, int, int) override {}
    void arc(int, int, int, int, int, int, int, int) override {}
    void textOut(int, int, const std::string&) override {}
    TextExtent textExtent(const std::string&) override { return {}; }
    void drawPicture(const RgbaImage&, int, int, int, int) override {}
};

struct PlaneCount {
    int evaluated = 0;
    int steps = 0;
};

// Every evaluated plane without a cut draws and erases its crack line and itself (4 lines),
// the back line is drawn and erased (2); pending events run after each line and each step.
PlaneCount CountPlanes() {
    // The trial lines are drawn through the screen's view window (the analysis geometry does
    // not set it).
    ViewWindow = ViewWindowRecord{-5, 15, 25, -5, 600, 400};
    int events = 0;
    HostHooks hooks;
    hooks.processEvents = [&] { ++events; };
    SetHostHooks(hooks);
    CountingCanvas canvas;
    RunWholeWall(nullptr, true, &canvas);
    ResetHostHooks();
    EXPECT_TRUE(canvas.allInvertingDashed);
    EXPECT_EQ((canvas.lines - 2) % 4, 0);
    return {(canvas.lines - 2) / 4, events - canvas.lines};
}

TEST_F(EarthThrust, WithoutTensionCracksEachSurfacePointIsEvaluatedOnce) {
    // A cohesive backfill on a cohesive layer through the heel: two steps per surface point
    // (the layer list is run through), but without cracks only the first is a new plane.
    SetSimpleWall(2.0, 4.0, 0, 1.8, 30, 0);
    BackfillData.cohesion = 0.5;
    BackfillData.BackfillLayerCount = 1;
    BackfillData.SoilLayer[1] = SoilLayer{0.0, 0, 2.0, 5.0, 25};
    AnalysisOptions.allowTensionCracks = false;
    BuildGeometry();
    const PlaneCount off = CountPlanes();
    EXPECT_GT(off.evaluated, 5);
    EXPECT_EQ(off.steps, 2 * off.evaluated);

    AnalysisOptions.allowTensionCracks = true;
    const PlaneCount on = CountPlanes();
    // With cracks the second step of a surface point is a new plane (the crack reaches into
    // the layer).
    EXPECT_GT(on.evaluated, on.steps / 2);
}

TEST_F(EarthThrust, TensionCracksChangeTheCohesiveThrust) {
    SetSimpleWall(2.0, 5.0, 0, 1.8, 30, 0);
    BackfillData.cohesion = 0.5;
    AnalysisOptions.allowTensionCracks = false;
    BuildGeometry();
    const double without = RunWholeWall().total.force;
    AnalysisOptions.allowTensionCracks = true;
    const double with = RunWholeWall().total.force;
    // The crack removes the cohesion of its depth and fills with water: more thrust.
    EXPECT_GT(with, without);
    // Both below the cohesionless value.
    BackfillData.cohesion = 0;
    const double none = RunWholeWall().total.force;
    EXPECT_LT(with, none);
}

int MaxDepthSeen(double layerHeight) {
    SetSimpleWall(2.0, 4.0, 0, 1.8, 30, 0);
    BackfillData.BackfillLayerCount = 1;
    BackfillData.SoilLayer[1] = SoilLayer{layerHeight, 0, 2.0, 0, 35};
    BuildGeometry();
    int deepest = 0;
    HostHooks hooks;
    hooks.processEvents = [&] { deepest = std::max(deepest, TrialWedgeDepth); };
    SetHostHooks(hooks);
    const WedgeResult r = RunWholeWall();
    ResetHostHooks();
    EXPECT_TRUE(std::isfinite(r.total.force));
    EXPECT_GT(r.total.force, 0);
    return deepest;
}

TEST_F(EarthThrust, LowVirtualBackIsNotSearched) {
    // A boundary 0.2 below a flat surface gives virtual backs 0.2 high, less than a tenth of
    // the 4.0 base height: no nested search. At 2.0 it is searched one level deeper.
    EXPECT_EQ(MaxDepthSeen(3.8), 1);
    EXPECT_EQ(MaxDepthSeen(2.0), 2);
}

TEST_F(EarthThrust, WeakerLowerLayerRaisesTheThrust) {
    // Sanity of the layered wedge: a weaker layer below 2.0 gives more thrust than the
    // uniform backfill, a stronger one less.
    SetSimpleWall(2.0, 4.0, 0, 1.8, 30, 0);
    BuildGeometry();
    const double uniform = RunWholeWall().total.force;
    BackfillData.BackfillLayerCount = 1;
    BackfillData.SoilLayer[1] = SoilLayer{2.0, 0, 1.8, 0, 22};
    BuildGeometry();
    const double weaker = RunWholeWall().total.force;
    BackfillData.SoilLayer[1].friction = 40;
    BuildGeometry();
    const double stronger = RunWholeWall().total.force;
    EXPECT_GT(weaker, uniform);
    EXPECT_LT(stronger, uniform);
}

TEST_F(EarthThrust, WaterInTheBackfillAddsThrust) {
    SetSimpleWall(2.0, 4.0, 0, 1.8, 30, 0);
    BuildGeometry();
    const double dry = RunWholeWall().total.force;
    WaterData.initialHeight = 2.0;
    BuildGeometry();
    const WedgeResult wet = RunWholeWall();
    EXPECT_TRUE(std::isfinite(wet.total.force));
    EXPECT_GT(wet.total.force, dry);
}

TEST_F(EarthThrust, WaterTableBelowTheSurfaceMatchesTheWedgeByHand) {
    // Vertical back of height H = 4, flat dry surface, cohesionless backfill (γ = 1.8,
    // φ = δ = 30°), a level phreatic surface at hw = 2 above the heel. For a plane at θ from the
    // vertical the wedge holds the soil ½·H²·tan θ and, below the water, the triangle
    // ½·hw²·tan θ whose saturation adds 0.2·γw per unit area; the water pushes on the plane with
    // Up = hw²/2/cos θ·γw (no water on the back: the foundation has no water table). So
    //   E(θ) = [cos(θ + φ)·(γ·½H²·tan θ + 0.2·γw·½hw²·tan θ) + sin φ·Up] / sin(θ + φ + δ),
    // and the search lands within 1% below its maximum over θ ≤ 60°.
    const double gamma = 1.8, H = 4, hw = 2, phi = 30 * kDeg, delta = phi;
    SetSimpleWall(2.0, H, 0, gamma, 30, 0);
    WaterData.initialHeight = hw;
    BuildGeometry();
    const double gw = WaterUnitWeight;
    double best = 0;
    for (double t = 1; t <= 60; t += 0.001) {
        const double th = t * kDeg;
        const double W = gamma * 0.5 * H * H * std::tan(th) + 0.2 * gw * 0.5 * hw * hw * std::tan(th);
        const double Up = hw * hw / 2 / std::cos(th) * gw;
        best = std::max(best, (std::cos(th + phi) * W + std::sin(phi) * Up) / std::sin(th + phi + delta));
    }
    const WedgeResult r = RunWholeWall();
    EXPECT_GE(r.total.force, 0.99 * best);
    EXPECT_LE(r.total.force, (1 + 1e-9) * best);
}

TEST_F(EarthThrust, CohesiveWedgeMatchesTheWedgeByHand) {
    // Vertical back x = 2 from (2, 0) to (2, H), H = 4, flat dry surface, γ = 1.8, c = 0.5,
    // φ = δ = 30°. The crack holds z = 2c/(γ·tan(45° − φ/2)) = 0.9623 unsupported. For a
    // surface point at L from the back, with cracks the plane runs from the heel to (L, H − z):
    //   W = γ·(L·(H − z)/2 + L·z), Cf = c·√(L² + (H − z)²), Uc = z²/2·γw (water in the crack),
    // without cracks it runs to the surface (W = γ·L·H/2, Cf = c·√(L² + H²), Uc = 0); θ is
    // the angle of the plane itself, atan(L / (H − z)) with cracks and atan(L / H) without, and
    //   E = [cos(θ + φ)·W − cos φ·Cf + sin(θ + φ)·Uc] / sin(θ + φ + δ),
    // maximised over the surface points within 60° of the vertical seen from the heel (where
    // the search stops, cracks or not). The search lands
    // within 1% below that maximum (by hand: 2.849 with cracks, 2.184 without).
    for (const bool cracks : {true, false}) {
        SCOPED_TRACE(cracks ? "tension cracks" : "no tension cracks");
        const double gamma = 1.8, H = 4, c = 0.5, phi = 30 * kDeg, delta = phi;
        SetSimpleWall(2.0, H, 0, gamma, 30, 0);
        BackfillData.cohesion = c;
        AnalysisOptions.allowTensionCracks = cracks;
        BuildGeometry();
        const double gw = WaterUnitWeight;
        const double z = 2 * c / (gamma * std::tan(M_PI / 4 - phi / 2));
        const double hTop = cracks ? H - z : H;  // height of the plane's top above the heel
        double best = 0;
        for (double L = 1e-4; std::atan(L / H) <= 60 * kDeg; L += 1e-4) {
            const double th = std::atan(L / hTop);
            const double W = cracks ? gamma * (L * (H - z) / 2 + L * z) : gamma * L * H / 2;
            const double Cf = c * std::hypot(L, hTop);
            const double Uc = cracks ? z * z / 2 * gw : 0.0;
            best = std::max(best, (std::cos(th + phi) * W - std::cos(phi) * Cf +
                                   std::sin(th + phi) * Uc) /
                                      std::sin(th + phi + delta));
        }
        const WedgeResult r = RunWholeWall();
        EXPECT_GE(r.total.force, 0.99 * best);
        EXPECT_LE(r.total.force, (1 + 1e-9) * best);
        EXPECT_NEAR(r.soil.force, r.total.force, 1e-9);
    }
}

TEST_F(EarthThrust, WaterTableInFrontPushesOnTheBackByHand) {
    // Vertical back x = 2 from (2, 0) to (2, H), H = 4, dry cohesionless backfill (γ = 1.8,
    // φ = δ = 30°), the foundation's water table at hw above the heel. The water on the back
    // Ub = γw·hw²/2 (hw < H; J = hw, K = hw − H ≤ 0) pushes the wedge away from the wall:
    //   E(θ) = [cos(θ + φ)·γ·½H²·tan θ − sin(θ + φ)·Ub] / sin(θ + φ + δ),
    // and the search lands within 1% below its maximum over θ ≤ 60° (by hand 3.823 for
    // hw = 1, 2.468 for hw = 2).
    for (const double hw : {1.0, 2.0}) {
        SCOPED_TRACE(hw);
        const double gamma = 1.8, H = 4, phi = 30 * kDeg, delta = phi;
        SetSimpleWall(2.0, H, 0, gamma, 30, 0);
        FoundationData.waterHeight = hw;
        BuildGeometry();
        const double Ub = WaterUnitWeight * hw * hw / 2;
        double best = 0;
        for (double t = 1; t <= 60; t += 0.001) {
            const double th = t * kDeg;
            const double W = gamma * 0.5 * H * H * std::tan(th);
            best = std::max(best, (std::cos(th + phi) * W - std::sin(th + phi) * Ub) /
                                      std::sin(th + phi + delta));
        }
        const WedgeResult r = RunWholeWall();
        EXPECT_GE(r.total.force, 0.99 * best);
        EXPECT_LE(r.total.force, (1 + 1e-9) * best);
    }
}

TEST_F(EarthThrust, BoundaryRisingFromTheHeelSplitsTheWedgeByHand) {
    // Vertical back x = 2 from (2, 0) to (2, H), H = 4, flat surface; the backfill (γb = 1.8,
    // φ = δ = 30°) lies on a layer (γl = 2.0, φl) whose boundary rises from the heel at the
    // slope s and meets the surface Lb = H / tan s behind the back. A plane at θ from the
    // vertical reaches the surface L = H·tan θ behind the back. While θ ≤ 90° − s it stays in
    // the backfill: E = γb·½H·L·cos(θ + φ)/sin(θ + 2φ). Flatter, it passes below the boundary:
    // the backfill's triangle ½H·Lb and the layer's ½H·(L − Lb) slide on the layer's friction,
    //   E = (γb·½H·Lb + γl·½H·(L − Lb))·cos(θ + φl)/sin(θ + 2φl).
    // The search lands within 1% below the maximum over θ ≤ 60° (by hand 5.314, 4.918,
    // 5.088); its direction stays the backfill's α + δ.
    struct Case {
        double slope, phiL;
    };
    for (const Case& c : {Case{50, 24}, Case{50, 26}, Case{60, 26}}) {
        SCOPED_TRACE(c.slope);
        SCOPED_TRACE(c.phiL);
        const double gb = 1.8, gl = 2.0, H = 4, phi = 30 * kDeg, phiL = c.phiL * kDeg;
        SetSimpleWall(2.0, H, 0, gb, 30, 0);
        BackfillData.BackfillLayerCount = 1;
        BackfillData.SoilLayer[1] = SoilLayer{0.0, c.slope, gl, 0, c.phiL};
        BuildGeometry();
        const double Lb = H / std::tan(c.slope * kDeg);
        double best = 0;
        for (double t = 1; t <= 60; t += 0.001) {
            const double th = t * kDeg, L = H * std::tan(th);
            const double E = th <= (90 - c.slope) * kDeg
                                 ? gb * H * L / 2 * std::cos(th + phi) / std::sin(th + 2 * phi)
                                 : (gb * H * Lb / 2 + gl * H * (L - Lb) / 2) *
                                       std::cos(th + phiL) / std::sin(th + 2 * phiL);
            best = std::max(best, E);
        }
        const WedgeResult r = RunWholeWall();
        EXPECT_GE(r.total.force, 0.99 * best);
        EXPECT_LE(r.total.force, (1 + 1e-9) * best);
        EXPECT_NEAR(r.total.direction, phi, 1e-12);
    }
}

TEST_F(EarthThrust, LevelBoundaryAcrossTheBackByHand) {
    // Vertical back x = 2 from (2, 0) to (2, 4), flat surface; backfill γb = 1.8, φ = δ = 30°
    // above a level boundary at y = 2, the layer (γl, φl) below it.
    // - The upper back (2, 2)–(2, 4) is a Coulomb back of its own: U = ½·Ka(30°)·γb·2² =
    //   1.0698 (Ka = 0.29718) at 30°, its point a third up, at y = 2.667.
    // - A plane from the heel at θ meets the boundary at C, 2·tan θ behind the back; the
    //   virtual back above C is the same Coulomb back, so its EV (at 30°) and the upper
    //   part's EU (at 30°) cancel in the force polygon, and the wedge is the soil column:
    //     W = γb·2·(2·tan θ) + γl·½·2·(2·tan θ),  E = W·cos(θ + φl)/sin(θ + 2φl), max over θ.
    // - Total: U + E (both at α + δ0 = 30°). The lower share's point: the trapezoid over
    //   H' = 2, y = H'/2 − H'³·Ka(φl)·γl/(12·E) (not below H'/3), combined with U's by moments.
    // By hand: (2.0, 26°) E = 3.8360, total 4.9058, y = 1.2704; (1.9, 34°) E = 2.8436,
    // total 3.9134, y = 1.3720.
    struct Case {
        double gl, phiL;
    };
    for (const Case& c : {Case{2.0, 26}, Case{1.9, 34}}) {
        SCOPED_TRACE(c.phiL);
        const double gb = 1.8, phi = 30 * kDeg, phiL = c.phiL * kDeg;
        SetSimpleWall(2.0, 4.0, 0, gb, 30, 0);
        BackfillData.BackfillLayerCount = 1;
        BackfillData.SoilLayer[1] = SoilLayer{2.0, 0, c.gl, 0, c.phiL};
        BuildGeometry();
        const double U = 0.5 * CoulombKa(phi, phi, 0, 0) * gb * 4;
        double E = 0;
        for (double t = 1; t <= 60; t += 0.001) {
            const double th = t * kDeg;
            const double W = (4 * gb + 2 * c.gl) * std::tan(th);
            E = std::max(E, W * std::cos(th + phiL) / std::sin(th + 2 * phiL));
        }
        const double yE =
            std::max(1 - 8 * CoulombKa(phiL, phiL, 0, 0) * c.gl / (12 * E), 2.0 / 3);
        const double y = (E * yE + U * (2 + 2.0 / 3)) / (E + U);

        const WedgeResult r = RunWholeWall();
        EXPECT_GE(r.total.force, 0.99 * (U + E));
        EXPECT_LE(r.total.force, (1 + 1e-9) * (U + E));
        EXPECT_NEAR(r.total.direction, phi, 1e-12);
        EXPECT_NEAR(r.soil.force, r.total.force, 1e-9);
        EXPECT_NEAR(r.total.y, y, 0.01 * 4);
        EXPECT_NEAR(r.total.x, 2.0, 1e-9);
    }
}

TEST_F(EarthThrust, CrackBottomUnderWaterMatchesTheWedgeByHand) {
    // Vertical back x = 2 from (2, 0) to (2, H), H = 4, flat surface, γ = 1.8, c = 0.5,
    // φ = δ = 30°, tension cracks allowed: the crack is z = 2c/(γ·tan(45° − φ/2)) = 0.9623
    // deep, so the plane's top (L behind the back, h = H − z = 3.0377 above the heel) lies
    // under a level phreatic surface at hw = 3.5 (K = hw − h above it, J = hw at the heel):
    //   Up = (J + K)/2·γw·h/cos θ on the plane, θ = atan(L/h);
    //   the wedge heel–(L, h)–(L, H)–back top of area A = L·(H + z)/2 weighs γ·A, and its
    //   water adds 0.2·γw·A (the whole wedge);
    //   Cf = c·√(L² + h²), Uc = z²/2·γw in the crack;
    //   E = [cos(θ + φ)·(γ + 0.2·γw)·A − cos φ·Cf + sin(θ + φ)·Uc + sin φ·Up] / sin(θ + 2φ),
    // maximised over the surface points within 60° of the vertical from the heel: 7.080.
    const double gamma = 1.8, H = 4, c = 0.5, hw = 3.5, phi = 30 * kDeg;
    SetSimpleWall(2.0, H, 0, gamma, 30, 0);
    BackfillData.cohesion = c;
    WaterData.initialHeight = hw;
    BuildGeometry();
    const double gw = WaterUnitWeight;
    const double z = 2 * c / (gamma * std::tan(M_PI / 4 - phi / 2)), h = H - z;
    double best = 0;
    for (double L = 1e-4; std::atan(L / H) <= 60 * kDeg; L += 1e-4) {
        const double th = std::atan(L / h);
        const double A = L * (H + z) / 2;
        const double Up = (hw + (hw - h)) / 2 * gw * h / std::cos(th);
        const double E = (std::cos(th + phi) * (gamma + 0.2 * gw) * A -
                          std::cos(phi) * c * std::hypot(L, h) +
                          std::sin(th + phi) * z * z / 2 * gw + std::sin(phi) * Up) /
                         std::sin(th + 2 * phi);
        best = std::max(best, E);
    }
    const WedgeResult r = RunWholeWall();
    EXPECT_GE(r.total.force, 0.99 * best);
    EXPECT_LE(r.total.force, (1 + 1e-9) * best);
}

TEST_F(EarthThrust, TwoLevelBoundariesAcrossTheBackByHand) {
    // Vertical back x = 2 from (2, 0) to (2, 4), flat surface: backfill (γb = 1.8, φ = δ = 30°)
    // above y = 2.5, layer 1 (1.9, 28°) from 2.5 down to 1.0, layer 2 (2.0, 25°) below. As for
    // one boundary, the virtual backs above the cut points repeat the upper back and cancel
    // it in the force polygon, so each part is the soil column over its own plane:
    //   upper back (2, 1)–(2, 4), itself split at 2.5:
    //     U1 = ½·Ka(30°)·γb·1.5² = 0.6018 at y = 3.0,
    //     E1 = max (γb·1.5·1.5 + 1.9·½·1.5²)·tan θ·cos(θ + 28°)/sin(θ + 56°) = 1.9732,
    //     at y = 1 + 1.5/2 − 1.5³·Ka(28°)·1.9/(12·E1) (not below 1 + 0.5);
    //   lower part, height 1: E = max (γb·1.5 + 1.9·1.5 + 2.0·½)·tan θ·cos(θ + 25°)/sin(θ + 50°)
    //     = 2.3256 at y = ½ − Ka(25°)·2.0/(12·E) (not below ⅓).
    // Total 4.9006, all parts at 30°; its point by moments: y = 1.2634.
    const double gb = 1.8, g1 = 1.9, g2 = 2.0;
    const double phi = 30 * kDeg, phi1 = 28 * kDeg, phi2 = 25 * kDeg;
    SetSimpleWall(2.0, 4.0, 0, gb, 30, 0);
    BackfillData.BackfillLayerCount = 2;
    BackfillData.SoilLayer[1] = SoilLayer{2.5, 0, g1, 0, 28};
    BackfillData.SoilLayer[2] = SoilLayer{1.0, 0, g2, 0, 25};
    BuildGeometry();
    auto maxOverPlanes = [](double weightPerTan, double ph) {
        double best = 0;
        for (double t = 1; t <= 60; t += 0.001) {
            const double th = t * kDeg;
            best = std::max(best, weightPerTan * std::tan(th) * std::cos(th + ph) /
                                      std::sin(th + 2 * ph));
        }
        return best;
    };
    const double U1 = 0.5 * CoulombKa(phi, phi, 0, 0) * gb * 1.5 * 1.5;
    const double E1 = maxOverPlanes(gb * 1.5 * 1.5 + g1 * 0.5 * 1.5 * 1.5, phi1);
    const double yE1 =
        1 + std::max(0.75 - 1.5 * 1.5 * 1.5 * CoulombKa(phi1, phi1, 0, 0) * g1 / (12 * E1), 0.5);
    const double U = U1 + E1;
    const double yU = (E1 * yE1 + U1 * 3.0) / U;
    const double E = maxOverPlanes(gb * 1.5 + g1 * 1.5 + g2 * 0.5, phi2);
    const double yE = std::max(0.5 - CoulombKa(phi2, phi2, 0, 0) * g2 / (12 * E), 1.0 / 3);
    const double y = (E * yE + U * yU) / (U + E);

    const WedgeResult r = RunWholeWall();
    EXPECT_GE(r.total.force, 0.99 * (U + E));
    EXPECT_LE(r.total.force, (1 + 1e-9) * (U + E));
    EXPECT_NEAR(r.total.direction, phi, 1e-12);
    EXPECT_NEAR(r.total.y, y, 0.01 * 4);
}

TEST_F(EarthThrust, BoundariesBetweenEqualSoilsLeaveCoulomb) {
    // A soil layer of the backfill's own γ and φ changes nothing physically: whether its
    // boundary crosses the back (upper part and virtual backs), cuts the wedges (virtual
    // backs) or rises from the heel, the dry cohesionless wall of H = 4 (vertical back, flat
    // surface, γ = 1.8, φ = δ = 30°) keeps Coulomb's ½·Ka·γ·H² (Ka = 0.29718) at H/3, and
    // with kh = 0.1 Mononobe-Okabe's ½·γ·H²·KAE (ψ = atan 0.1) with the seismic share at
    // 0.667·H.
    struct Case {
        double height, slope;
    };
    for (const double kh : {0.0, 0.1}) {
        for (const Case& c : {Case{1.0, 0}, Case{2.5, 0}, Case{2.0, 10}, Case{2.0, -10},
                              Case{0.0, 40}}) {
            SCOPED_TRACE(kh);
            SCOPED_TRACE(c.height);
            SCOPED_TRACE(c.slope);
            const double gamma = 1.8, H = 4, phi = 30 * kDeg;
            SetSimpleWall(2.0, H, 0, gamma, 30, 0);
            LoadsData.kh = kh;
            BackfillData.BackfillLayerCount = 1;
            BackfillData.SoilLayer[1] = SoilLayer{c.height, c.slope, gamma, 0, 30};
            BuildGeometry();
            const double Pa =
                kh == 0 ? 0.5 * CoulombKa(phi, phi, 0, 0) * gamma * H * H
                        : 0.5 * gamma * H * H * MononobeOkabeK(phi, phi, 0, 0, std::atan(kh));
            const WedgeResult r = RunWholeWall();
            EXPECT_GE(r.total.force, 0.99 * Pa);
            EXPECT_LE(r.total.force, (1 + 1e-9) * Pa);
            EXPECT_NEAR(r.total.direction, phi, 1e-12);
            if (kh == 0) {
                EXPECT_NEAR(r.total.y, H / 3, 0.01 * H / 3);
            } else {
                EXPECT_GT(r.seismic.force, 0.0);
                EXPECT_NEAR(r.seismic.y, 0.667 * H, 1e-9);
                EXPECT_NEAR(r.seismic.force + r.lineLoad.force + r.soil.force, r.total.force,
                            1e-9);
            }
        }
    }
}

TEST_F(EarthThrust, WaterFactorScalesTheWaterInTheWedgeByHand) {
    // As for the level water table below the surface (H = 4, hw = 2, γ = 1.8, φ = δ = 30°),
    // with the partial factor f on the water's weight in a wedge without a cut:
    //   E(θ) = [cos(θ + φ)·(γ·½H²·tan θ + f·0.2·γw·½hw²·tan θ) + sin φ·hw²/2/cos θ·γw]
    //          / sin(θ + φ + δ).
    // A factor that makes that product fail (infinite) drops the water's weight and the
    // pressure on the plane: the dry Coulomb wedge, ½·Ka·γ·H² (Ka = 0.29718).
    // The factor is a design factor: it applies under a standard (design values). With the
    // characteristic values (no standard) the loaded factor is not applied: f = 1 whatever it is.
    const double gamma = 1.8, H = 4, hw = 2, phi = 30 * kDeg, delta = phi;
    const double characteristic = -1.0;  // the factor 3 loaded, no standard: f = 1
    for (const double loaded : {1.5, 3.0, std::numeric_limits<double>::infinity(), characteristic}) {
        const bool design = loaded != characteristic;
        const double f = design ? loaded : 1.0;
        SCOPED_TRACE(loaded);
        SetSimpleWall(2.0, H, 0, gamma, 30, 0);
        WaterData.initialHeight = hw;
        PartialFactors.gamaQwater = design ? loaded : 3.0;
        NormativeSelected = design;
        BuildGeometry();
        const double gw = WaterUnitWeight;
        double best = 0;
        for (double t = 1; t <= 60; t += 0.001) {
            const double th = t * kDeg;
            if (!std::isfinite(f)) {
                best = std::max(best, gamma * 0.5 * H * H * std::tan(th) * std::cos(th + phi) /
                                          std::sin(th + phi + delta));
                continue;
            }
            const double W = gamma * 0.5 * H * H * std::tan(th) +
                             f * 0.2 * gw * 0.5 * hw * hw * std::tan(th);
            const double Up = hw * hw / 2 / std::cos(th) * gw;
            best = std::max(best, (std::cos(th + phi) * W + std::sin(phi) * Up) /
                                      std::sin(th + phi + delta));
        }
        const WedgeResult r = RunWholeWall();
        EXPECT_GE(r.total.force, 0.99 * best);
        EXPECT_LE(r.total.force, (1 + 1e-9) * best);
    }
    NormativeSelected = false;
    PartialFactors = PartialFactorSet{};
}

TEST_F(EarthThrust, CombinedActionsEndFiniteAndPositive) {
    // Stepped walls with soil layers crossing the back and the wedges, water, loads, seismic
    // coefficients and cohesion together: the whole wall and every part above a layer end with
    // finite forces, directions and points, and a positive total.
    struct Case {
        const char* name;
        double batter;
        int layers;
        double water;
        double kh;
        double cohesion;
    } cases[] = {
        {"two layers, water, seismic", 0, 2, 2.0, 0.1, 0.0},
        {"three layers, cohesion, no water", 0, 3, EmptyValue, 0.0, 0.5},
        {"battered, two layers, water, cohesion", 6, 2, 1.5, 0.05, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetSimpleWall(3.0, 1.0, c.batter, 1.8, 30, 10);
        BackfillData.length1 = 3;
        BackfillData.slope2 = 0;
        BackfillData.cohesion = c.cohesion;
        WallData.GabionLayerCount = 4;
        for (int n = 1; n <= 4; ++n) WallData.GabionLayers[n] = GabionLayer{3.0 - 0.5 * n, 1, 0};
        BackfillData.BackfillLayerCount = c.layers;
        for (int m = 1; m <= c.layers; ++m) {
            BackfillData.SoilLayer[m] = SoilLayer{4.2 - 1.1 * m, m == 2 ? -4.0 : 3.0, 1.9, 0.4, 27.0 + m};
        }
        WaterData.initialHeight = c.water;
        LoadsData.kh = c.kh;
        LoadsData.backfillLoad1 = 1.0;
        LoadsData.LineLoadCount = 1;
        LoadsData.LineLoad[1] = LineLoad{2.0, 1.0};
        BuildGeometry();
        for (int n = 0; n <= 4; ++n) {
            Segment back;
            PrepareWedgeBase(0, back);
            if (n > 0) PrepareWedgeBase(n, back);
            NullCanvas canvas;
            WedgeResult r;
            TrialWedgeDepth = 0;
            TrialWedgeThrust(canvas, back, r, false);
            for (int k = 0; k < 4; ++k) {
                EXPECT_TRUE(std::isfinite(r[k].force) && std::isfinite(r[k].direction) &&
                            std::isfinite(r[k].x) && std::isfinite(r[k].y))
                    << "back " << n << " part " << k;
            }
            EXPECT_GT(r.total.force, 0) << "back " << n;
            EXPECT_EQ(TrialWedgeDepth, 0);
        }
    }
}

// ---- The mended faults ------------------------------------------------------------------

TEST_F(EarthThrust, FallingSecondStretchEndsTheSearch) {
    // The surface falls below the heel level: the surface point stops rising above the heel,
    // and the search must end with the best plane found before.
    SetSimpleWall(2.0, 4.0, 0, 1.8, 30, 0);
    BackfillData.length1 = 1.0;
    BackfillData.slope2 = -30;
    BuildGeometry();
    const WedgeResult r = RunWholeWall();
    EXPECT_TRUE(std::isfinite(r.total.force));
    EXPECT_GT(r.total.force, 0);
    EXPECT_EQ(TrialWedgeDepth, 0);
}

TEST_F(EarthThrust, FallingBoundaryEndingBeforeThePlaneIsReadAsLevel) {
    // A boundary falling from 3.0 at the back to the heel level ends after 3/tan 40° ≈ 3.6;
    // planes reach further out, where its chain has no segment: it counts as level there.
    SetSimpleWall(2.0, 4.0, 0, 1.8, 30, 0);
    BackfillData.cohesion = 0.3;
    BackfillData.BackfillLayerCount = 1;
    BackfillData.SoilLayer[1] = SoilLayer{3.0, -40, 1.9, 0.5, 28};
    BuildGeometry();
    ASSERT_EQ(BackfillLayerLines[1].next, nullptr);
    const WedgeResult r = RunWholeWall();
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(std::isfinite(r[k].force)) << k;
    EXPECT_GT(r.total.force, 0);
}

struct BackOnSecondStretchCase {
    const char* name;
    double q1, q2;   // uniform loads of the two stretches
    double end2;     // x where the second stretch ends and the level end begins
    double surcharge;  // the load that lies on the wedges behind the back
};

TEST_F(EarthThrust, BackWithItsTopOnTheSecondStretchCarriesOnlyTheLoadBehindIt) {
    // A back whose top lies on the second stretch, as a virtual back through a cut point does:
    // vertical at x 4 from (4, 4) down to (4, 0), a flat surface at y 4 whose first stretch
    // ends at x 3 (in front of the back) and whose second stretch ends at x 4.4 or far away.
    // Cohesionless dry fill, γ = 1.8, φ = δ = 30°: Coulomb's wedge with the load that stands
    // behind the back, ½·Ka·γ·H² + Ka·q·H (Ka = 0.2973). A load on the first stretch lies in
    // front of the back and adds nothing, whatever stretch the planes reach.
    const BackOnSecondStretchCase cases[] = {
        {"heavy load in front, planes reach the level end", 10.0, 0.0, 4.4, 0.0},
        {"heavy load in front, planes stay on the second stretch", 10.0, 0.0, 100.0, 0.0},
        {"load on the second stretch only", 0.0, 2.0, 100.0, 2.0},
    };
    for (const BackOnSecondStretchCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double gamma = 1.8, H = 4.0, phi = 30 * kDeg;
        SetSimpleWall(2.0, H, 0, gamma, 30, 0);
        BackfillData.slope2 = 0;
        BuildGeometry();
        Segment wallBack;
        PrepareWedgeBase(0, wallBack);
        ASSERT_NEAR(wallBack.y1, H, 1e-9);
        BackfillSurface[0] = Segment{2.0, H, 3.0, H, &BackfillSurface[1]};
        BackfillSurface[1] = Segment{3.0, H, c.end2, H, &BackfillSurface[2]};
        BackfillSurface[2] = Segment{c.end2, H, 1e10, H, nullptr};
        LoadsData.backfillLoad1 = c.q1;
        LoadsData.backfillLoad2 = c.q2;

        const Segment back{4.0, H, 4.0, 0.0, &BackfillSurface[1]};
        NullCanvas none;
        WedgeResult r;
        TrialWedgeDepth = 1;  // one level down, as for a virtual back
        TrialWedgeThrust(none, back, r, false);

        const double Ka = CoulombKa(phi, phi, 0.0, 0.0);
        const double expected = 0.5 * Ka * gamma * H * H + Ka * c.surcharge * H;
        EXPECT_GE(r.total.force, 0.99 * expected);
        EXPECT_LE(r.total.force, (1 + 1e-9) * expected);
        EXPECT_EQ(TrialWedgeDepth, 1);
    }
}

TEST_F(EarthThrust, WaterHeightAtFollowsThePhreaticSurface) {
    WaterData.initialHeight = 2.0;
    // A first segment without width at the back, then a rise, then level.
    PhreaticLines[0] = Segment{1, 2, 1, 2, &PhreaticLines[1]};
    PhreaticLines[1] = Segment{1, 2, 4, 5, &PhreaticLines[2]};
    PhreaticLines[2] = Segment{4, 5, 50, 5, nullptr};
    struct Case {
        const char* name;
        Point p;
        double height;
    } cases[] = {
        {"before the surface: the initial height", {0.5, 0.5}, 1.5},
        {"on the zero-width segment: its start height", {1.0, 0.0}, 2.0},
        {"on the rise", {2.5, 1.0}, 2.5},
        {"on the level end", {10, 3}, 2.0},
        {"beyond the end: the initial height", {60, 1}, 1.0},
        {"above the water: negative", {4, 6}, -1.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(WaterHeightAt(c.p), c.height, 1e-12) << c.name;
    WaterData.initialHeight = EmptyValue;
    EXPECT_EQ(WaterHeightAt({2.5, 1.0}), 0.0);
}

// ---- Areas and drawing --------------------------------------------------------------------

TEST(WedgeArea, PolygonsBetweenTwoChains) {
    // Bottom chain from (0,0), top chain from (0,1), cut at x = 1: the unit square.
    Segment bottom{0, 0, 2, 0, nullptr};
    Segment top{0, 1, 2, 1, nullptr};
    const Segment cut{1, -5, 1, 5, nullptr};
    EXPECT_NEAR(WedgeArea(&top, &bottom, cut, {0, 0}, {0, 1}), 1.0, 1e-12);

    // A top chain with a bend at (0.5, 1.5): the polygon (0,0) (1,0) (1,1.5) (0.5,1.5) (0,1)
    // has area 1.5 − 0.5·0.5·0.5 = 1.375.
    Segment top2{0.5, 1.5, 2, 1.5, nullptr};
    Segment top1{0, 1, 0.5, 1.5, &top2};
    EXPECT_NEAR(WedgeArea(&top1, &bottom, cut, {0, 0}, {0, 1}), 1.375, 1e-12);

    // A chain that never meets the cut gives no area.
    const Segment farCut{5, -5, 5, 5, nullptr};
    Segment shortTop{0, 1, 2, 1, nullptr};
    Segment longBottom{0, 0, 9, 0, nullptr};
    EXPECT_EQ(WedgeArea(&shortTop, &longBottom, farCut, {0, 0}, {0, 1}), 0.0);
    EXPECT_EQ(WedgeArea(nullptr, &bottom, cut, {0, 0}, {0, 1}), 0.0);

    // The water's area: chain A is the water line itself and the cut is the same segment.
    // From S = (0,0) the plane to (2,2) meets the water y = 1 at (1,1); T = (0,1) where the
    // water meets the back: the triangle (0,0) (1,1) (0,1) of area ½.
    Segment water{0, 1, 5, 1, nullptr};
    Segment plane{0, 0, 2, 2, nullptr};
    EXPECT_NEAR(WedgeArea(&water, &plane, water, {0, 0}, {0, 1}), 0.5, 1e-12);
}

class RecordingCanvas : public Canvas {
public:
    struct Line {
        PixelPoint from, to;
        Pen pen;
    };
    std::vector<Line> lines;
    void drawLine(PixelPoint from, PixelPoint to) override { lines.push_back({from, to, pen()}); }
    void polygon(const std::vector<PixelPoint>&) override {}
    void ellipse(int, int, int, int) override {}
    void arc(int, int, int, int, int, int, int, int) override {}
    void textOut(int, int, const std::string&) override {}
    TextExtent textExtent(const std::string&) override { return {}; }
    void drawPicture(const RgbaImage&, int, int, int, int) override {}
};

TEST(XorDashedLine, MapsTheViewWindowAndRestoresThePen) {
    ViewWindow = ViewWindowRecord{0, 10, 16, 0, 256, 100};
    int events = 0;
    HostHooks hooks;
    hooks.processEvents = [&] { ++events; };
    SetHostHooks(hooks);
    RecordingCanvas canvas;
    Pen pen;
    pen.color = 0x123456;
    pen.width = 2;
    canvas.setPen(pen);
    // px = round((x − 0)/16·256), py = round((y − 10)/(0 − 10)·100).
    XorDashedLine(canvas, {5, 5}, {6.28125, 2.5});
    ResetHostHooks();
    ASSERT_EQ(canvas.lines.size(), 1u);
    EXPECT_EQ(canvas.lines[0].from, (PixelPoint{80, 50}));
    EXPECT_EQ(canvas.lines[0].to, (PixelPoint{100, 75}));  // 100.5 rounds to even
    EXPECT_EQ(canvas.lines[0].pen.mode, PenMode::Invert);
    EXPECT_EQ(canvas.lines[0].pen.style, PenStyle::Dash);
    EXPECT_EQ(canvas.pen().mode, PenMode::Normal);
    EXPECT_EQ(canvas.pen().style, PenStyle::Solid);
    EXPECT_EQ(canvas.pen().color, 0x123456u);
    EXPECT_EQ(events, 1);
}

TEST_F(EarthThrust, DrawnWedgesAreAllErased) {
    // Every trial line is drawn twice with the inverting pen, so the picture is restored:
    // each drawn segment appears an even number of times.
    SetSimpleWall(2.0, 4.0, 0, 1.8, 30, 0);
    BackfillData.BackfillLayerCount = 1;
    BackfillData.SoilLayer[1] = SoilLayer{2.0, 0, 2.0, 0, 30};
    BuildGeometry();
    ViewWindow = ViewWindowRecord{-5, 15, 25, -5, 600, 400};
    RecordingCanvas canvas;
    const WedgeResult drawn = RunWholeWall(nullptr, true, &canvas);
    const WedgeResult plain = RunWholeWall();
    EXPECT_DOUBLE_EQ(drawn.total.force, plain.total.force);
    std::map<std::array<int, 4>, int> count;
    for (const auto& l : canvas.lines) {
        std::array<int, 4> key{l.from.x, l.from.y, l.to.x, l.to.y};
        if (key[0] > key[2] || (key[0] == key[2] && key[1] > key[3])) {
            key = {l.to.x, l.to.y, l.from.x, l.from.y};
        }
        ++count[key];
    }
    for (const auto& [key, n] : count) EXPECT_EQ(n % 2, 0);
    EXPECT_GT(canvas.lines.size(), 10u);
}

// ---- The abort question -------------------------------------------------------------------

struct Asked {
    int count = 0;
    std::string text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

// Presses Cancel once, while the third batch of pending events runs, and answers the question.
void ScriptCancel(Asked& asked, MessageAnswer answer, int& events) {
    HostHooks hooks;
    hooks.processEvents = [&events] {
        if (++events == 3) AbortRequested = 1;
    };
    hooks.ask = [&asked, answer](const std::string& text, MessageIcon icon, MessageButtons buttons) {
        ++asked.count;
        asked.text = text;
        asked.icon = icon;
        asked.buttons = buttons;
        return answer;
    };
    SetHostHooks(hooks);
}

TEST_F(EarthThrust, AbortAnsweredNoGoesOn) {
    SetSimpleWall(2.0, 4.0, 0, 1.8, 30, 0);
    BuildGeometry();
    const WedgeResult plain = RunWholeWall();
    Asked asked;
    int events = 0;
    ScriptCancel(asked, MessageAnswer::No, events);
    ForgetKeptThrusts();  // searched afresh, not taken from the first search
    const WedgeResult r = RunWholeWall();
    EXPECT_EQ(asked.count, 1);  // asked once, not again without a new press
    EXPECT_EQ(asked.text, "Abort calculation?");
    EXPECT_EQ(asked.icon, MessageIcon::Information);
    EXPECT_EQ(asked.buttons, MessageButtons::YesNo);
    EXPECT_EQ(AbortRequested, 0);
    EXPECT_FALSE(AnalysisAborted);
    EXPECT_GT(events, 3);
    EXPECT_DOUBLE_EQ(r.total.force, plain.total.force);
    EXPECT_EQ(TrialWedgeDepth, 0);
}

TEST_F(EarthThrust, AbortAnsweredYesStops) {
    SetSimpleWall(2.0, 4.0, 0, 1.8, 30, 0);
    BuildGeometry();
    const WedgeResult plain = RunWholeWall();
    Asked asked;
    int events = 0;
    ScriptCancel(asked, MessageAnswer::Yes, events);
    ForgetKeptThrusts();  // searched afresh, not taken from the first search
    const WedgeResult r = RunWholeWall();
    EXPECT_EQ(asked.count, 1);
    EXPECT_TRUE(AnalysisAborted);
    EXPECT_EQ(AbortRequested, 0);
    EXPECT_EQ(events, 3);               // no step after the answer
    EXPECT_EQ(TrialWedgeDepth, 1);      // left for the drivers to reset
    EXPECT_LE(r.total.force, plain.total.force);
}

TEST_F(EarthThrust, AbortPendingAtEntryLeavesTheResultUntouched) {
    SetSimpleWall(2.0, 4.0, 0, 1.8, 30, 0);
    BuildGeometry();
    Asked asked;
    int events = 0;
    ScriptCancel(asked, MessageAnswer::Yes, events);
    AbortRequested = 1;
    Segment back;
    PrepareWedgeBase(0, back);
    WedgeResult r;
    r.total = ForceRecord{7, 0.5, 1, 2};
    NullCanvas canvas;
    TrialWedgeThrust(canvas, back, r, false);
    EXPECT_TRUE(AnalysisAborted);
    EXPECT_EQ(AbortRequested, 1);  // only the question after a step clears it
    EXPECT_EQ(r.total.force, 7);
    EXPECT_EQ(r.total.y, 2);
    EXPECT_EQ(TrialWedgeDepth, 0);
}

}  // namespace

namespace {

TEST_F(EarthThrust, ExtendedLayerLineTakesTheLineEndingOnItAlong) {
    // Base 3 x 1, layer 1 flush (back at x 3), layer 2 set back (back at x 2): the whole
    // wall's back runs from (2, 3) to (3, 0), y = 9 − 3x.
    // Soil layer 1 starts on the wall at (3, 1.5) rising at 10° to the surface y = 3 at
    // x = 3 + 1.5/tan 10° = 11.5069; it misses the back line. Its copy moved back by the base
    // width, (0, 1.5)–(11.5069, 3) of slope 0.130357, meets the back at x = 7.5/3.130356 =
    // 2.395893, which becomes the line's start x (its start y stays 1.5).
    // Soil layer 2 starts at (2, 2.5) falling at 20° (slope −0.363970) and ends on line 1; its
    // end moves to the crossing with the changed line 1 (slope 1.5/(11.5069 − 2.395893) =
    // 0.164636): 2.5 − 0.363970·(x − 2) = 1.5 + 0.164636·(x − 2.395893) gives x = 4.015071,
    // y = 1.766574. Layer 2 starts higher, so it comes first in the layer order.
    SetBackWallWithLevelBackfill();
    BackfillData.BackfillLayerCount = 2;
    BackfillData.SoilLayer[1] = SoilLayer{1.5, 10, 1.9, 0, 32};
    BackfillData.SoilLayer[2] = SoilLayer{2.5, -20, 1.9, 0, 32};
    BuildGeometry();
    ASSERT_EQ(BackfillLayerLines[2].next, &BackfillLayerLines[1]);
    ASSERT_NEAR(BackfillLayerLines[1].x2, 3 + 1.5 / std::tan(10 * kDeg), 1e-9);
    Segment back;
    PrepareWedgeBase(0, back);
    EXPECT_NEAR(BackfillLayerLines[1].x1, 2.395893, 1e-6);
    EXPECT_NEAR(BackfillLayerLines[1].y1, 1.5, 1e-12);
    EXPECT_NEAR(BackfillLayerLines[2].x1, 2.0, 1e-12);  // it meets the back already
    EXPECT_NEAR(BackfillLayerLines[2].x2, 4.015071, 1e-5);
    EXPECT_NEAR(BackfillLayerLines[2].y2, 1.766574, 1e-5);
    EXPECT_EQ(WedgeLayerOrder[1], 0);
    EXPECT_EQ(WedgeLayerOrder[2], 2);
    EXPECT_EQ(WedgeLayerOrder[3], 1);
    EXPECT_EQ(WedgeLayerOrder[4], -1);
}

TEST_F(EarthThrust, WholeWallHeelMovesOntoTheBaseUnderside) {
    // Base 3 x 0.5 with one layer 2 wide, battered 6°: the first layer's back bottom corner
    // lies at x = 2·cos 6° + 0.5·sin 6°, so e = that + 0.5 (the base height) = 2.5413 is less
    // than the base's back bottom x = 3·cos 6° = 2.9836, and the heel becomes
    // (e, −tan 6°·e) on the base underside.
    SetSimpleWall(3.0, 0.5, 6, 1.8, 30, 0);
    WallData.GabionLayerCount = 1;
    WallData.GabionLayers[1] = GabionLayer{2, 1, 0};
    BuildGeometry();
    Segment back;
    PrepareWedgeBase(0, back);
    const double b = 6 * kDeg;
    const double e = 2 * std::cos(b) + 0.5 * std::sin(b) + 0.5;
    EXPECT_NEAR(back.x2, e, 1e-12);
    EXPECT_NEAR(back.y2, -std::tan(b) * e, 1e-12);
    // The top is the back top corner of the top layer: (2, 1.5) rotated.
    EXPECT_NEAR(back.x1, 2 * std::cos(b) + 1.5 * std::sin(b), 1e-12);
    EXPECT_NEAR(back.y1, -2 * std::sin(b) + 1.5 * std::cos(b), 1e-12);
}

TEST_F(EarthThrust, BackOfThePartAboveALayer) {
    // The part above the bottom of layer 2 of a stepped wall: from the top layer's back top
    // corner to layer 2's back bottom corner; less thrust than on the whole wall, and the
    // Coulomb bound of its own height still holds (vertical back at x 2 from y 2 to 5 with
    // φ = δ = 30°, flat backfill: ½·Ka·γ·3², Ka = 0.2973).
    SetSimpleWall(3.0, 1.0, 0, 1.8, 30, 0);
    WallData.GabionLayerCount = 4;
    WallData.GabionLayers[1] = GabionLayer{2.5, 1, 0};
    WallData.GabionLayers[2] = GabionLayer{2.0, 1, 0};
    WallData.GabionLayers[3] = GabionLayer{2.0, 1, 0};
    WallData.GabionLayers[4] = GabionLayer{2.0, 1, 0};
    BuildGeometry();
    const double whole = RunWholeWall().total.force;
    Segment back;
    PrepareWedgeBase(2, back);
    EXPECT_NEAR(back.x1, 2, 1e-12);
    EXPECT_NEAR(back.y1, 5, 1e-12);
    EXPECT_NEAR(back.x2, 2, 1e-12);
    EXPECT_NEAR(back.y2, 2, 1e-12);
    NullCanvas canvas;
    WedgeResult r;
    TrialWedgeDepth = 0;
    TrialWedgeThrust(canvas, back, r, false);
    const double Pa = 0.5 * CoulombKa(30 * kDeg, 30 * kDeg, 0, 0) * 1.8 * 9;
    EXPECT_GE(r.total.force, 0.99 * Pa);
    EXPECT_LE(r.total.force, (1 + 1e-9) * Pa);
    EXPECT_LT(r.total.force, whole);
}

}  // namespace

namespace {

std::vector<std::filesystem::path> TemplateFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(QUARN_SOURCE_DIR) + "/data/templates")) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(EarthThrust, EveryTemplateEndsWithAPositiveThrust) {
    int walls = 0;
    for (const auto& file : TemplateFiles()) {
        SCOPED_TRACE(file.filename().string());
        SetProgramDefaults();
        ResetProject();
        ASSERT_TRUE(ReadProjectFile(file.string()));
        if (BuildAnalysisGeometry()) {
            // Only the blank project has no wall.
            EXPECT_NE(file.filename().string().find("Blank"), std::string::npos);
            continue;
        }
        ++walls;
        AbortRequested = 0;
        AnalysisAborted = false;
        Segment back;
        const WedgeResult r = RunWholeWall(&back);
        EXPECT_TRUE(std::isfinite(r.total.force));
        EXPECT_GT(r.total.force, 0);
        for (int k = 0; k < 4; ++k) {
            EXPECT_TRUE(std::isfinite(r[k].force) && std::isfinite(r[k].direction) &&
                        std::isfinite(r[k].x) && std::isfinite(r[k].y))
                << "part " << k;
        }
        // The total acts on the back line, between the heel and the top.
        EXPECT_GE(r.total.y, back.y2 - 1e-9);
        EXPECT_LE(r.total.y, back.y1 + 1e-9);
        // And every part of the wall above a layer: finite, not negative.
        for (int n = 1; n <= WallData.GabionLayerCount; ++n) {
            Segment layerBack;
            PrepareWedgeBase(n, layerBack);
            NullCanvas canvas;
            WedgeResult part;
            TrialWedgeDepth = 0;
            TrialWedgeThrust(canvas, layerBack, part, false);
            EXPECT_TRUE(std::isfinite(part.total.force)) << "layer " << n;
            EXPECT_GE(part.total.force, 0) << "layer " << n;
            EXPECT_EQ(TrialWedgeDepth, 0);
        }
    }
    EXPECT_EQ(walls, 7);
}

}  // namespace

namespace {

TEST_F(EarthThrust, WaterCasesInSIAreTheTechnicalOnesTimesTheWaterUnitWeight) {
    // The two hand-checked water cases (vertical back x = 2, H = 4, flat dry surface,
    // γ = 1.8 tf/m³, φ = δ = 30°) again after the program's switch to SI: lengths stay metres,
    // the unit weights become γ = 1.8·9.807 and γw = 9.807 kN/m³, so every term of the force
    // polygon and the whole search scale by 9.807. The thrust must be the technical one × 9.807
    // within 1e-9 relative, at the same point, and lie within 1% below the hand maximum with
    // the scaled unit weights:
    // - a level phreatic surface hw = 2 above the heel:
    //     E(θ) = [cos(θ + φ)·(γ·½H²·tan θ + 0.2·γw·½hw²·tan θ) + sin φ·hw²/2/cos θ·γw]
    //            / sin(θ + φ + δ);
    // - the foundation's water table hw = 2 in front, Ub = γw·hw²/2 on the back:
    //     E(θ) = [cos(θ + φ)·γ·½H²·tan θ − sin(θ + φ)·Ub] / sin(θ + φ + δ).
    const double H = 4, hw = 2, phi = 30 * kDeg, delta = phi;
    for (const bool inFront : {false, true}) {
        SCOPED_TRACE(inFront ? "water table in front" : "phreatic surface behind");
        SetSimpleWall(2.0, H, 0, 1.8, 30, 0);
        if (inFront) {
            FoundationData.waterHeight = hw;
        } else {
            WaterData.initialHeight = hw;
        }
        BuildGeometry();
        ASSERT_EQ(WaterUnitWeight, 1.0);
        const WedgeResult technical = RunWholeWall();

        SwitchUnitSystem(UnitSI);
        ASSERT_EQ(WaterUnitWeight, 9.807);
        BuildGeometry();
        const WedgeResult si = RunWholeWall();

        const double gw = 9.807, gamma = 1.8 * 9.807;
        double best = 0;
        for (double t = 1; t <= 60; t += 0.001) {
            const double th = t * kDeg;
            const double soil = gamma * 0.5 * H * H * std::tan(th);
            const double E =
                inFront ? (std::cos(th + phi) * soil - std::sin(th + phi) * gw * hw * hw / 2) /
                              std::sin(th + phi + delta)
                        : (std::cos(th + phi) * (soil + 0.2 * gw * 0.5 * hw * hw * std::tan(th)) +
                           std::sin(phi) * hw * hw / 2 / std::cos(th) * gw) /
                              std::sin(th + phi + delta);
            best = std::max(best, E);
        }
        ASSERT_GT(technical.total.force, 0.0);
        EXPECT_NEAR(si.total.force, 9.807 * technical.total.force,
                    1e-9 * 9.807 * technical.total.force);
        EXPECT_NEAR(si.total.y, technical.total.y, 1e-9 * H);
        EXPECT_GE(si.total.force, 0.99 * best);
        EXPECT_LE(si.total.force, (1 + 1e-9) * best);
    }
}

}  // namespace

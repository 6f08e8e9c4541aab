// The active thrust on cohesive backfills: every plane's force polygon must describe that plane
// (its own angle, its own length under water) and close at a real angle, so that no legal wall
// gets an unbounded thrust. Checked against closed forms, against single-plane trial wedges
// written out here, and over generated legal walls against a physical bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/earth_thrust.h"
#include "model/project.h"
#include "model/project_file.h"
#include "model/results.h"
#include "model/thrust_reuse.h"
#include "model/wall_equilibrium.h"
#include "platform/canvas.h"
#include "platform/host.h"
#include "tests/model/wedge_fixture.h"
#include "tests/support/generated_walls.h"
#include "tests/support/template_projects.h"
#include "ui/section/section_drawing.h"

using namespace quarn;
using namespace quarn::testing;
using namespace quarn::testing_support;

namespace {

/// The thrust on the back of the whole wall (n = 0) or of the part above gabion layer n, as the
/// drivers search it; the layer order is built from the whole wall first. With `tried` set, the
/// surface points of the planes the search tried on that back.
WedgeResult ThrustOnBack(int n, Segment* backOut = nullptr, std::vector<double>* tried = nullptr) {
    NullCanvas canvas;
    Segment back;
    PrepareWedgeBase(0, back);
    if (n != 0) PrepareWedgeBase(n, back);
    if (backOut != nullptr) *backOut = back;
    TrialWedgeDepth = 0;
    AnalysisAborted = false;
    WedgeResult result;
    std::vector<TrialPlaneRecord> planes;
    if (tried != nullptr) {
        ForgetKeptThrusts();  // searched, not taken from an earlier search
        TrialPlaneLog = &planes;
    }
    TrialWedgeThrust(canvas, back, result, false);
    TrialPlaneLog = nullptr;
    if (tried != nullptr) {
        for (const TrialPlaneRecord& p : planes) tried->push_back(p.surfaceX);
    }
    return result;
}

/// Height of the backfill surface at x (the chain of surface segments from the back top; level
/// beyond its last segment).
double SurfaceY(double x) {
    const Segment* last = nullptr;
    for (const Segment& s : BackfillSurface) {
        last = &s;
        if (x <= s.x2 && s.x2 > s.x1) return s.y1 + (s.y2 - s.y1) * (x - s.x1) / (s.x2 - s.x1);
    }
    return last->y2;
}

/// The material of one single-plane wedge written out here.
struct WedgeSoil {
    double gamma, c, phi, delta;  // phi, delta in radians
};

/// Area of a polygon (shoelace), and of its part below the level y = level.
double Area(const std::vector<Point>& poly) {
    double twice = 0.0;
    for (std::size_t k = 0; k < poly.size(); ++k) {
        const Point& p = poly[k];
        const Point& r = poly[(k + 1) % poly.size()];
        twice += p.x * r.y - r.x * p.y;
    }
    return std::fabs(twice) / 2.0;
}
double AreaBelow(const std::vector<Point>& poly, double level) {
    std::vector<Point> clipped;
    for (std::size_t k = 0; k < poly.size(); ++k) {
        const Point& p = poly[k];
        const Point& r = poly[(k + 1) % poly.size()];
        if (p.y <= level) clipped.push_back(p);
        if ((p.y < level) != (r.y < level) && p.y != r.y) {
            const double t = (level - p.y) / (r.y - p.y);
            clipped.push_back({p.x + t * (r.x - p.x), level});
        }
    }
    return clipped.size() >= 3 ? Area(clipped) : 0.0;
}

/// A dense single-plane trial wedge on `back`, written out independently of the search: planes
/// from the heel to 4000 points of the surface over the search's range (from the back to 60°
/// from the vertical, near the back too, where a crack full of water right behind the wall
/// pushes on it); with cracks, the
/// plane stops at the depth 2c/(γ·tan(45° − φ/2)) − q/γ below the surface and the crack is full
/// of water. Each plane's balance is solved as two vector equations, the thrust at α + δ below
/// the horizontal and the reaction at φ from the plane's normal, with weight, uniform and line
/// loads, kh·W, cohesion c·L along the plane against sliding, and the crack water. Planes whose
/// two unknown directions lie within half a degree of each other are skipped (the polygon does
/// not close). Under a level water surface at height `waterY` the plane carries the hydrostatic
/// pore pressure along its normal, and a fifth of the weight of the water in the wedge is added
/// (the search's allowance for the water's weight). A higher `waterY` gives every plane more
/// water. With kh set, kv·W acts downwards too. The planes to the surface points `alsoAt`
/// are tried as well. Returns the largest thrust, at least 0.
double SinglePlaneWedge(const Segment& back, const WedgeSoil& s, bool cracks,
                        double waterY = -1e9, const std::vector<double>& alsoAt = {}) {
    const double x1 = back.x1, y1 = back.y1, x2 = back.x2, y2 = back.y2;
    const double H = y1 - y2;
    const double alpha = std::atan((x2 - x1) / H);
    const double gw = WaterUnitWeight;
    const double kh = IsSet(LoadsData.kh) ? LoadsData.kh : 0.0;
    const double q1 = IsSet(LoadsData.backfillLoad1) ? LoadsData.backfillLoad1 : 0.0;
    const double q2 = IsSet(LoadsData.backfillLoad2) ? LoadsData.backfillLoad2 : 0.0;
    const Segment& s0 = BackfillSurface[0];
    const Segment& s1 = BackfillSurface[1];
    // The thrust on the wall pushes the wedge back: towards +x and up, at α + δ.
    const double ex = std::cos(alpha + s.delta), ey = std::sin(alpha + s.delta);
    double best = 0.0;
    const double xStart = std::max(x1, x2);
    const double xEnd = x2 + 3.0 * H * std::tan(60.0 * kDeg);
    std::vector<double> points;
    for (int i = 1; i <= 4000; ++i) points.push_back(xStart + (xEnd - xStart) * i / 4000.0);
    points.insert(points.end(), alsoAt.begin(), alsoAt.end());
    for (const double N : points) {
        if (!(N > xStart)) continue;
        const double ys = SurfaceY(N);
        if (ys - y2 <= 1e-3 || std::atan((N - x2) / (ys - y2)) > 60.0 * kDeg) continue;
        const double q = N <= s0.x2 ? q1 : N <= s1.x2 ? q2 : 0.0;
        double b = ys;
        if (cracks && s.c > 0.0) {
            const double z = 2.0 * s.c / (s.gamma * std::tan(M_PI / 4.0 - s.phi / 2.0)) - q / s.gamma;
            b = std::clamp(ys - std::max(z, 0.0), y2, ys);
        }
        // The wedge: heel, back top, the surface up to N, the crack, back to the heel.
        std::vector<Point> poly{{x2, y2}, {x1, y1}};
        for (const Segment& seg : BackfillSurface) {
            if (seg.x2 > x1 && seg.x2 < N) poly.push_back({seg.x2, seg.y2});
        }
        poly.push_back({N, ys});
        if (b < ys) poly.push_back({N, b});
        double W = s.gamma * Area(poly);
        const double cos1 = std::cos((IsSet(BackfillData.slope1) ? BackfillData.slope1 : 0.0) * kDeg);
        const double cos2 = std::cos((IsSet(BackfillData.slope2) ? BackfillData.slope2 : 0.0) * kDeg);
        W += q1 * std::max(0.0, std::min(N, s0.x2) - x1) / cos1;
        W += q2 * std::max(0.0, std::min(N, s1.x2) - std::max(x1, s0.x2)) / cos2;
        // A fifth of the water's weight: of water filling the wedge where the plane's top lies
        // under water, else of the water below its surface (the search's allowance).
        W += 0.2 * gw * (b < waterY ? Area(poly) : AreaBelow(poly, waterY));
        for (int k = 1; k <= std::min(LoadsData.LineLoadCount, MaxLineLoads); ++k) {
            const LineLoad& l = LoadsData.LineLoad[k];
            if (!IsSet(l.value) || !IsSet(l.distance)) continue;
            const double x = s0.x1 + l.distance;
            if (x1 < x && x < N) W += l.value;
        }
        const double L = std::hypot(N - x2, b - y2);
        const double ux = (N - x2) / L, uy = (b - y2) / L;  // up the plane
        const double nx = -uy, ny = ux;                     // normal, out of the ground below
        // Reaction: the normal rotated by φ against sliding (the wedge slides down the plane).
        const double rx = nx * std::cos(s.phi) + ux * std::sin(s.phi);
        const double ry = ny * std::cos(s.phi) + uy * std::sin(s.phi);
        // Known forces: weight down, seismic towards the wall (−x), cohesion up the plane,
        // crack water towards the wall, pore water on the plane along its normal.
        const double crack = ys - b;
        // The pore pressure falls linearly up the plane: its mean over the wetted length.
        const double h0 = waterY - y2, h1 = waterY - b;
        const double U = h0 <= 0.0 ? 0.0
                         : h1 >= 0.0 ? gw * L * (h0 + h1) / 2.0
                                     : gw * L * h0 / (b - y2) * h0 / 2.0;
        const double fx = -kh * W + s.c * L * ux - gw * crack * crack / 2.0 + U * nx;
        const double kv = kh != 0.0 && IsSet(LoadsData.kv) ? LoadsData.kv : 0.0;
        const double fy = -W - kv * W + s.c * L * uy + U * ny;
        // E·(ex, ey) + R·(rx, ry) + (fx, fy) = 0.
        const double det = ex * ry - ey * rx;
        if (std::fabs(det) < std::sin(0.5 * kDeg)) continue;
        const double E = (-fx * ry + fy * rx) / det;
        best = std::max(best, E);
    }
    return best;
}

class CohesiveThrustTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreshProject();
        ResetHostHooks();
        ResultRecords = {};
    }
};

// ---- Closed form: Rankine with cohesion ------------------------------------------------------

struct RankineCase {
    const char* name;
    double c;
    double phi;  // deg
};

TEST_F(CohesiveThrustTest, NoCracksGiveRankineWithCohesionOnAVerticalBack) {
    // A vertical back 4 m high, level dry backfill γ 1.8, no wall friction (the geotextile's
    // reduction of 99.999 % leaves δ = 1e-5·φ), no cracks: the largest wedge thrust is
    // Rankine's ½γH²Ka − 2cH√Ka with Ka = tan²(45° − φ/2), or nothing when that is negative.
    // Every plane's thrust is one a wedge really exerts, so the search never exceeds it. The
    // search steps its planes by 5 % to 50 % of the height, the more the faster the thrust
    // changes relative to itself; near the peak the thrust varies with the square of the
    // angle's error, so while the thrust is well above zero it lands within 1 % of the peak
    // (plus 0.01 tf/m). Where the cohesion nearly holds the soil alone the relative change is
    // large, the steps long, and only the bounds are checked (the search's resolution, not its
    // balance, decides there).
    struct Case {
        const char* name;
        double c, phi;
        bool nearPeak;
    };
    const Case cases[] = {
        {"no cohesion", 0.0, 30.0, true},   {"c 0.3", 0.3, 30.0, true},
        {"c 0.6", 0.6, 30.0, true},         {"c 1.0 phi 25 nearly holds", 1.0, 25.0, false},
        {"c 2.5 holds alone", 2.5, 28.0, true},
    };
    for (const Case& k : cases) {
        SetSimpleWall(2.0, 4.0, 0.0, 1.8, k.phi, 0.0);
        BackfillData.cohesion = k.c;
        WallData.backfillGeotextile = true;
        WallData.backfillGeoReduction = 99.999;
        AnalysisOptions.allowTensionCracks = false;
        BuildGeometry();
        const double Ka = std::pow(std::tan((45.0 - k.phi / 2.0) * kDeg), 2);
        const double expected = std::max(0.0, 0.5 * 1.8 * 16.0 * Ka - 2.0 * k.c * 4.0 * std::sqrt(Ka));
        const double E = ThrustOnBack(0).total.force;
        EXPECT_GE(E, 0.0) << k.name;
        EXPECT_LE(E, expected + 1e-9) << k.name;
        if (k.nearPeak) {
            EXPECT_NEAR(E, expected, 0.01 * expected + 0.01) << k.name;
        }
    }
}

TEST_F(CohesiveThrustTest, CracksOnAVerticalBackMatchADenseSingleWedge) {
    // The same wall with cracks allowed: each plane stops at the crack's bottom and the crack
    // is full of water. The search must give the largest thrust of a dense single-plane wedge
    // written out here, including walls whose crack reaches the heel, where the plane is
    // horizontal. Never more (each of its planes is also one of the dense wedge's), and at most
    // 3 % (plus 0.01 tf/m) less.
    // With the water level with the surface, the search's water on a plane (the mean of the
    // heads at its ends over its length) is the hydrostatic force written out here. Where the
    // crack reaches the heel the plane is horizontal and the water under it lifts the block
    // (the search had left that uplift out).
    struct Case {
        const char* name;
        double c, phi;
        bool water;
    };
    const Case cases[] = {
        {"c 0.3", 0.3, 30.0, false},
        {"c 0.8", 0.8, 30.0, false},
        {"c 1.5 deep crack", 1.5, 25.0, false},
        {"c 3.0 crack past the heel", 3.0, 28.0, false},
        {"c 0.8 under water", 0.8, 30.0, true},
        {"c 3.0 crack past the heel under water", 3.0, 28.0, true},
    };
    for (const Case& k : cases) {
        SetSimpleWall(2.0, 4.0, 0.0, 1.8, k.phi, 0.0);
        BackfillData.cohesion = k.c;
        WallData.backfillGeotextile = true;
        WallData.backfillGeoReduction = 99.999;
        AnalysisOptions.allowTensionCracks = true;
        if (k.water) WaterData = WaterRecord{0.0, 4.0, 0.0, 120.0, 0.0, 0.0};
        BuildGeometry();
        Segment back;
        std::vector<double> tried;
        const double E = ThrustOnBack(0, &back, &tried).total.force;
        const WedgeSoil soil{1.8, k.c, k.phi * kDeg, 1e-5 * k.phi * kDeg};
        const double expected = SinglePlaneWedge(back, soil, true, k.water ? 4.0 : -1e9, tried);
        EXPECT_TRUE(std::isfinite(E)) << k.name;
        EXPECT_LE(E, expected * (1.0 + 1e-6) + 1e-9) << k.name;
        EXPECT_NEAR(E, expected, 0.03 * expected + 0.01) << k.name;
    }
}

// ---- The walls that gave absurd thrusts -------------------------------------------------------

/// The highest point of the phreatic surface: a level water surface there puts at least the
/// search's water on every plane and in every wedge.
double HighestWater() {
    double y = -1e9;
    for (const Segment& p : PhreaticLines) y = std::max({y, p.y1, p.y2});
    return WaterData.initialHeight < EmptyValue ? y : -1e9;
}

std::string Fixture(const char* name) {
    return std::string(QUARN_SOURCE_DIR) + "/tests/fixtures/" + name;
}

TEST_F(CohesiveThrustTest, FiveLayerWallWithoutSoilLayersHasBoundedLayerThrusts) {
    // A 6 m wall of five gabion layers on a 1 m base, backfill γ 1.96, φ 26.88°, c 2.55 tf/m², water in
    // the backfill 3.56 m above the base. With cracks not allowed, the crack depth of
    // 2c/(γ·tan(45° − φ/2)) = 4.24 m reached the heel of layer 3's back: its planes were
    // taken as horizontal while they ran up to the surface, and the water on them was divided
    // by cos 90°: 1.7e15 tf/m. Every back is checked against the dense single-plane wedge
    // with the same soil under a level water surface at the phreatic surface's highest point
    // (more water than the search's on every plane), so the search's thrust lies between 0
    // and that wedge's (plus 1 % for the search's step).
    ASSERT_TRUE(ReadProjectFile(Fixture("cohesive_backfill_no_soil_layer.qxs")));
    ASSERT_FALSE(BuildAnalysisGeometry());
    const WedgeSoil soil{BackfillData.unitWeight, BackfillData.cohesion,
                         BackfillData.friction * kDeg, BackfillData.friction * kDeg};
    for (const bool cracks : {false, true}) {
        AnalysisOptions.allowTensionCracks = cracks;
        for (int n = 0; n <= WallData.GabionLayerCount; ++n) {
            Segment back;
            const double E = ThrustOnBack(n, &back).total.force;
            const double bound = SinglePlaneWedge(back, soil, cracks, HighestWater());
            const std::string where = "back " + std::to_string(n) + (cracks ? " cracks" : " no cracks");
            ASSERT_TRUE(std::isfinite(E)) << where;
            EXPECT_GE(E, 0.0) << where;
            EXPECT_LE(E, 1.01 * bound + 0.01) << where << " single wedge " << bound;
        }
    }
    // With cracks not allowed the soil holds itself over the whole height: the cohesion's
    // 2cH√Ka exceeds ½γH²Ka for H below 4c/(γ√Ka) = 8.5 m, and the water's bound stays
    // below that margin, so no back carries a thrust.
    AnalysisOptions.allowTensionCracks = false;
    for (int n = 0; n <= WallData.GabionLayerCount; ++n) {
        EXPECT_EQ(ThrustOnBack(n).total.force, 0.0) << "back " << n;
    }
}

TEST_F(CohesiveThrustTest, OneLayerWallWithASoilLayerHasABoundedThrustAndChecks) {
    // A 1.5 m wall of one gabion layer on a 0.5 m base, backfill γ 2.05, φ 23.64°, c 1.51,
    // one soil layer (γ 1.68, φ 31.99°, c 2.73) from 1.13 m, water 1.08 m above the base.
    // Cracks not allowed: the whole wall's thrust was 6.8e15 tf/m and sliding 0.14. Where a
    // plane cuts the boundary the search adds the thrust of the soil above it on a virtual
    // back, a two-wedge mechanism no single plane describes; so the check is a bound: the
    // dense single-plane wedge of a cohesionless soil with the lesser friction angle and the
    // greater unit weight of the two, under the water's upper bound, which no mechanism in
    // these soils exceeds by more than the search's 1 % (cohesion only holds soil back). The
    // sliding and overturning factors follow the bounded thrust.
    ASSERT_TRUE(ReadProjectFile(Fixture("cohesive_backfill_one_soil_layer.qxs")));
    ASSERT_FALSE(BuildAnalysisGeometry());
    const SoilLayer& layer = BackfillData.SoilLayer[1];
    const double phi = std::min(BackfillData.friction, layer.friction) * kDeg;
    const WedgeSoil soil{std::max(BackfillData.unitWeight, layer.unitWeight), 0.0, phi, phi};
    for (const bool cracks : {false, true}) {
        AnalysisOptions.allowTensionCracks = cracks;
        for (int n = 0; n <= WallData.GabionLayerCount; ++n) {
            Segment back;
            const WedgeResult r = ThrustOnBack(n, &back);
            const double bound = SinglePlaneWedge(back, soil, cracks, HighestWater());
            const std::string where = "back " + std::to_string(n) + (cracks ? " cracks" : " no cracks");
            for (int k = 0; k < 4; ++k) ASSERT_TRUE(std::isfinite(r[k].force)) << where << " part " << k;
            EXPECT_GE(r.total.force, 0.0) << where;
            EXPECT_LE(r.total.force, 1.01 * bound + 0.01) << where << " single wedge " << bound;
        }
    }
    AnalysisOptions.allowTensionCracks = false;
    Segment back;
    ForceRecord e = ThrustOnBack(0, &back).total;
    if (e.force < 0.0) e.force = 0.0;
    ForceRecord passive;
    PassiveThrust(passive);
    ForceRecord weight;
    WallWeight(0, weight, back);
    double sliding = 0, first = 0, second = 0, overturning = 0;
    WholeWallResults(e, passive, weight, sliding, first, second, 1, back);
    WholeWallResults(e, passive, weight, overturning, first, second, 2, back);
    // The same checks with the bound's thrust in place of the search's (same direction and
    // point): the search's thrust is below it, so both factors are at least those. (The wall
    // carries a 7 tf/m line load 1.8 m behind its top; the planes that bring it onto the wedge
    // give a thrust of some tf/m.)
    ForceRecord bounded = e;
    bounded.force = 1.01 * SinglePlaneWedge(back, soil, false, HighestWater()) + 0.01;
    double slidingBound = 0, overturningBound = 0;
    WholeWallResults(bounded, passive, weight, slidingBound, first, second, 1, back);
    WholeWallResults(bounded, passive, weight, overturningBound, first, second, 2, back);
    ASSERT_TRUE(std::isfinite(sliding));
    ASSERT_TRUE(std::isfinite(overturning));
    EXPECT_GT(slidingBound, 0.0);
    EXPECT_GE(sliding, slidingBound);
    EXPECT_GE(overturning, overturningBound);
}

// ---- Over generated legal walls --------------------------------------------------------------

TEST_F(CohesiveThrustTest, GeneratedLegalWallsHaveFiniteBoundedThrustsForcesAndFactors) {
    // 240 walls the input check accepts (a fixed seed), three in four with cohesive backfills,
    // 0..4 soil layers, cracks allowed and not. On every back: every part of the thrust is
    // finite and no thrust exceeds ten times the weight of a soil column three wall heights
    // deep and wide plus every load; the weights, the whole wall's factors and each layer's
    // factors are finite.
    WallDice dice(20261217u);
    int walls = 0, cohesive = 0, backs = 0;
    for (int i = 0; walls < 240 && i < 2000; ++i) {
        const GeneratedWallShape shape = GeneratedShapeOf(walls);
        if (!SetGeneratedWall(dice, shape)) continue;
        ++walls;
        if (shape.cohesive) ++cohesive;
        const double height = BackfillSurface[0].y1;
        const double bound = PhysicalThrustBound(height);
        const std::string wall = "wall " + std::to_string(walls - 1) + " soil layers " +
                                 std::to_string(shape.soilLayers) +
                                 (shape.tensionCracks ? " cracks" : " no cracks");
        for (int n = 0; n <= WallData.GabionLayerCount; ++n) {
            Segment back;
            const WedgeResult r = ThrustOnBack(n, &back);
            const std::string where = wall + " back " + std::to_string(n);
            ++backs;
            for (int k = 0; k < 4; ++k) {
                ASSERT_TRUE(std::isfinite(r[k].force) && std::isfinite(r[k].direction) &&
                            std::isfinite(r[k].x) && std::isfinite(r[k].y))
                    << where << " part " << k;
                ASSERT_LE(std::fabs(r[k].force), bound) << where << " part " << k;
            }
            ForceRecord e = r.total;
            if (e.force < 0.0) e.force = 0.0;
            ForceRecord weight;
            WallWeight(n, weight, back);
            ASSERT_TRUE(std::isfinite(weight.force)) << where;
            if (n == 0) {
                ForceRecord passive;
                PassiveThrust(passive);
                ASSERT_TRUE(std::isfinite(passive.force)) << where;
                for (int kind = 1; kind <= 3; ++kind) {
                    double factor = 0, first = 0, second = 0;
                    WholeWallResults(e, passive, weight, factor, first, second, kind, back);
                    ASSERT_TRUE(std::isfinite(factor) && factor >= 0.0) << where << " kind " << kind;
                    ASSERT_TRUE(std::isfinite(first) && std::isfinite(second)) << where << " kind " << kind;
                }
            } else {
                double sf = -1, of = -1, shf = -1;
                LayerStresses(n, e, weight, sf, of, shf);
                ASSERT_TRUE(std::isfinite(sf) && std::isfinite(of) && std::isfinite(shf)) << where;
            }
        }
    }
    EXPECT_EQ(walls, 240);
    EXPECT_GE(cohesive, 150);
    EXPECT_GT(backs, walls);
}

}  // namespace

// The trial-wedge search finds the largest wedge of its own mechanism: on generated legal walls
// its thrust on every back (the whole wall and the part above each gabion layer) reaches the
// largest thrust of a dense set of planes written out here (every 0.05° of the surface angle
// from the back to 60°, and the plane at each point where the thrust may jump), each plane
// put through the search's own force polygon. No thrust comes from a plane whose reaction
// would have to pull.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/earth_thrust.h"
#include "model/project.h"
#include "model/results.h"
#include "model/thrust_reuse.h"
#include "platform/canvas.h"
#include "tests/support/generated_walls.h"

using namespace quarn;
using namespace quarn::testing_support;

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

/// Height of the backfill surface at x: the chain of surface segments, level beyond its end.
double SurfaceY(double x) {
    const Segment* last = nullptr;
    for (const Segment& s : BackfillSurface) {
        last = &s;
        if (x <= s.x2 && s.x2 > s.x1) return s.y1 + (s.y2 - s.y1) * (x - s.x1) / (s.x2 - s.x1);
    }
    return last->y2;
}

/// The angle from the vertical of the line from the heel to the surface point at x.
double SurfaceAngle(const Segment& back, double x) {
    return std::atan((x - back.x2) / (SurfaceY(x) - back.y2));
}

/// The surface point whose line from the heel lies at theta from the vertical: on the first
/// surface segment that holds such a point, x − x2 = tan θ·(y(x) − y2) with y(x) linear.
double SurfaceXAt(const Segment& back, double theta) {
    const double t = std::tan(theta);
    for (const Segment& s : BackfillSurface) {
        const double m = s.x2 > s.x1 ? (s.y2 - s.y1) / (s.x2 - s.x1) : 0.0;
        const double x = (back.x2 + t * (s.y1 - m * s.x1 - back.y2)) / (1.0 - t * m);
        if (x >= s.x1 - 1e-9 && x <= s.x2 + 1e-9) return x;
    }
    return BackfillSurface[2].x1;
}

/// Where the surface stands d above the heel, on each surface segment that rises or falls.
std::vector<double> SurfaceXsAtHeight(const Segment& back, double d) {
    std::vector<double> xs;
    for (const Segment& s : BackfillSurface) {
        if (!(s.x2 > s.x1) || s.y2 == s.y1) continue;
        const double m = (s.y2 - s.y1) / (s.x2 - s.x1);
        const double x = s.x1 + (back.y2 + d - s.y1) / m;
        if (x >= s.x1 && x <= s.x2) xs.push_back(x);
    }
    return xs;
}

/// The dense set of surface points: every 0.05° from the back to 60°, and both sides of each
/// point where the thrust may jump: each line load, each break of the surface (its slope and
/// load change there), each point where the crack of the surface material reaches the heel,
/// and the plane at 60° itself.
std::vector<double> DensePlanes(const Segment& back) {
    std::vector<double> xs;
    const double xMin = std::max(back.x1, back.x2);
    const double start = SurfaceAngle(back, xMin);
    for (int k = 1; k * 0.05 <= 60.0 + 1e-9; ++k) {
        const double theta = k * 0.05 * kDeg;
        if (theta > start) xs.push_back(SurfaceXAt(back, theta));
    }
    const double xEnd = SurfaceXAt(back, 60.0 * kDeg);
    const double eps = 1e-6 * std::max(back.y1 - back.y2, 1.0);
    std::vector<double> kinks{BackfillSurface[0].x2, BackfillSurface[1].x2};
    for (int i = 1; i <= std::min(LoadsData.LineLoadCount, MaxLineLoads); ++i) {
        const LineLoad& l = LoadsData.LineLoad[i];
        if (IsSet(l.value) && IsSet(l.distance)) kinks.push_back(BackfillSurface[0].x1 + l.distance);
    }
    const double c = IsSet(BackfillData.cohesion) ? BackfillData.cohesion : 0.0;
    if (c > 0.0) {
        const double gamma = BackfillData.unitWeight;
        const double depth = 2.0 * c / (gamma * std::tan(M_PI / 4.0 - BackfillData.friction * kDeg / 2.0));
        for (const double q : {LoadsData.backfillLoad1, LoadsData.backfillLoad2, 0.0}) {
            const double d = depth - (IsSet(q) ? q : 0.0) / gamma;
            for (const double x : SurfaceXsAtHeight(back, d)) kinks.push_back(x);
        }
    }
    for (const double x : kinks) {
        for (const double p : {x - eps, x, x + eps}) {
            if (p > xMin && p <= xEnd) xs.push_back(p);
        }
    }
    xs.push_back(xEnd);
    return xs;
}

struct BackOutcome {
    double searched = 0.0;
    double dense = 0.0;
    bool fromPullingPlane = false;
};

/// The search on back n of the current wall, and the dense planes' largest thrust on it.
BackOutcome SearchAndDense(int n) {
    NullCanvas canvas;
    Segment back;
    PrepareWedgeBase(0, back);
    if (n != 0) PrepareWedgeBase(n, back);
    BackOutcome out;
    std::vector<TrialPlaneRecord> planes;
    TrialPlaneLog = &planes;
    ForgetKeptThrusts();
    TrialWedgeDepth = 0;
    AnalysisAborted = false;
    WedgeResult searched;
    TrialWedgeThrust(canvas, back, searched, false);
    TrialPlaneLog = nullptr;
    out.searched = searched.total.force;
    // The plane that set the thrust last is the one the search reports.
    for (const TrialPlaneRecord& p : planes) {
        if (p.best) out.fromPullingPlane = p.reaction < 0.0;
    }
    TrialWedgeDepth = 0;
    WedgeResult dense;
    TrialWedgeThrustOnPlanes(canvas, back, DensePlanes(back), dense);
    out.dense = dense.total.force;
    return out;
}

/// Runs `walls` generated walls of the shapes given and checks every back of each.
void CheckWalls(std::uint32_t seed, int walls, GeneratedWallShape (*shapeOf)(int)) {
    WallDice dice(seed);
    int done = 0, backs = 0, withThrust = 0;
    for (int i = 0; done < walls && i < 20 * walls; ++i) {
        const GeneratedWallShape shape = shapeOf(done);
        if (!SetGeneratedWall(dice, shape)) continue;
        ++done;
        for (int n = 0; n <= WallData.GabionLayerCount; ++n) {
            const BackOutcome o = SearchAndDense(n);
            ++backs;
            if (o.dense > 0.0) ++withThrust;
            const std::string where = "wall " + std::to_string(done - 1) + " (soil layers " +
                                      std::to_string(shape.soilLayers) + ") back " + std::to_string(n);
            ASSERT_TRUE(std::isfinite(o.searched)) << where;
            EXPECT_GE(o.searched, 0.995 * o.dense) << where << ": dense planes give " << o.dense;
            EXPECT_FALSE(o.fromPullingPlane) << where;
        }
    }
    EXPECT_EQ(done, walls);
    // Most backs carry a thrust, so the comparison says something.
    EXPECT_GT(withThrust, backs / 3);
}

GeneratedWallShape WithoutSoilLayers(int i) {
    GeneratedWallShape s = GeneratedShapeOf(i);
    s.soilLayers = 0;
    return s;
}

/// One or two soil layers, and three in two walls. Each plane of a layered wall opens nested
/// searches, which with three layers take up to a minute over the dense planes of one back:
/// those walls have their base block alone, the walls of two layers one gabion layer at most.
GeneratedWallShape WithSoilLayers(int i) {
    GeneratedWallShape s = GeneratedShapeOf(i);
    s.soilLayers = i == 10 || i == 24 ? 3 : 1 + i % 2;
    s.maxGabionLayers = s.soilLayers == 3 ? 0 : s.soilLayers == 2 ? 1 : 3;
    return s;
}

class LargestWedge : public ::testing::Test {
protected:
    void TearDown() override {
        TrialPlaneLog = nullptr;
        ForgetKeptThrusts();
    }
};

TEST_F(LargestWedge, WallsWithoutSoilLayersReachTheDensePlanes) {
    CheckWalls(5202612u, 1000, &WithoutSoilLayers);
}

TEST_F(LargestWedge, WallsWithSoilLayersReachTheDensePlanes) {
    CheckWalls(5212612u, 50, &WithSoilLayers);
}

}  // namespace

// Reuse of finished earth thrust searches: the same search on the same inputs returns the kept
// result without searching; a change of any input the search reads searches again.
#include "model/thrust_reuse.h"

#include <chrono>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "model/earth_thrust.h"
#include "model/project.h"
#include "model/results.h"
#include "model/search_events.h"
#include "model/units.h"
#include "platform/canvas.h"
#include "platform/host.h"
#include "tests/support/layered_walls.h"
#include "ui/section/section_drawing.h"

using namespace quarn;

namespace {

// Compares with exact equality, not a tolerance: a kept result has to be the very numbers of the
// search that produced it, and a repeated search on equal inputs must reproduce them.
void ExpectSame(const WedgeResult& a, const WedgeResult& b) {
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(a[k].force, b[k].force) << "part " << k;
        EXPECT_EQ(a[k].direction, b[k].direction) << "part " << k;
        EXPECT_EQ(a[k].x, b[k].x) << "part " << k;
        EXPECT_EQ(a[k].y, b[k].y) << "part " << k;
    }
}

// Measures search work through the host's event hook: with the event interval at zero, steps_
// rises as the search runs, so zero steps after a run means that no search took place.
class ThrustReuse : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = SearchEventInterval();
        SetSearchEventInterval(std::chrono::microseconds::zero());
        // Kept results outlive a single run, so they are dropped here; otherwise a first run could
        // be answered from an earlier one and take no steps.
        ForgetKeptThrusts();
        HostHooks hooks;
        hooks.processEvents = [this] { ++steps_; };
        SetHostHooks(std::move(hooks));
        // Two soil layers, water in the backfill and in front, seismic action, cohesion.
        testing_support::SetLayeredWall({"reuse", 2, 3.0, 0.1, 0.3, 0.0});
        FoundationData.waterHeight = 0.4;
        PartialFactors.gamaQwater = 1.2;
    }
    // The hook holds a pointer to this fixture, so it has to be reset before the fixture is
    // destroyed. The partial factors, the standard flag and the water unit weight are globals that
    // a case may change.
    void TearDown() override {
        SetSearchEventInterval(previous_);
        ForgetKeptThrusts();
        ResetHostHooks();
        PartialFactors = PartialFactorSet{};
        NormativeSelected = false;
        WaterUnitWeight = WaterUnitWeightTechnical;
    }
    // The whole wall's thrust on freshly built geometry; the steps it took in steps_.
    WedgeResult Run(bool draw = false) {
        EXPECT_FALSE(BuildAnalysisGeometry());
        Segment back;
        PrepareWedgeBase(0, back);
        NullCanvas canvas;
        WedgeResult r;
        TrialWedgeDepth = 0;
        // Reset after the geometry is built, so that only events raised during the thrust search
        // are counted.
        steps_ = 0;
        TrialWedgeThrust(canvas, back, r, draw);
        EXPECT_FALSE(AnalysisAborted);
        return r;
    }
    std::chrono::microseconds previous_{};
    int steps_ = 0;
};

TEST_F(ThrustReuse, TheSameSearchAgainIsTakenFromTheFirst) {
    const WedgeResult first = Run();
    EXPECT_GT(steps_, 0);
    const WedgeResult again = Run();
    EXPECT_EQ(steps_, 0);
    ExpectSame(first, again);
}

// Drawing is a side effect that a kept result could not repeat, so the drawn run has to search
// although the undrawn run just before it had the same inputs.
TEST_F(ThrustReuse, ADrawnSearchIsSearchedAgain) {
    Run();
    ViewWindow = ViewWindowRecord{-5, 15, 25, -5, 600, 400};
    Run(true);
    EXPECT_GT(steps_, 0);
}

TEST_F(ThrustReuse, EveryInputTheSearchReadsSearchesAgain) {
    // Each change, made after a first search, must give a new search whose result is that of
    // a search without any kept results.
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"backfill friction", [] { BackfillData.friction = 30; }},
        {"backfill cohesion", [] { BackfillData.cohesion = 0.2; }},
        {"backfill unit weight", [] { BackfillData.unitWeight = 1.9; }},
        {"soil layer friction", [] { BackfillData.SoilLayer[2].friction = 25; }},
        {"soil layer unit weight", [] { BackfillData.SoilLayer[1].unitWeight = 2.0; }},
        {"soil layer slope", [] { BackfillData.SoilLayer[1].slope = 4; }},
        {"surface slope", [] { BackfillData.slope1 = 12; }},
        {"uniform load", [] { LoadsData.backfillLoad1 = 1.5; }},
        {"second uniform load", [] { LoadsData.backfillLoad2 = 0.5; }},
        {"kh", [] { LoadsData.kh = 0.12; }},
        {"kv", [] { LoadsData.kv = 0.05; }},
        {"line load", [] { LoadsData.LineLoad[1].distance = 1.0; }},
        {"tension cracks", [] { AnalysisOptions.allowTensionCracks = false; }},
        {"geotextile", [] { WallData.backfillGeotextile = true; WallData.backfillGeoReduction = 20; }},
        {"water in the backfill", [] { WaterData.initialHeight = 2.5; }},
        {"water in front", [] { FoundationData.waterHeight = 0.8; }},
        // The water factor is a design factor: it counts under a standard only.
        {"water factor", [] {
             PartialFactors.gamaQwater = 1.35;
             NormativeSelected = true;
         }},
        {"water unit weight", [] { WaterUnitWeight = 1.02; }},
        {"base height", [] { WallData.baseHeight = 0.6; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // Starts each case from the same wall, so that a change made by the previous case cannot
        // be what triggers the new search.
        SetUp();
        Run();
        c.apply();
        const WedgeResult changed = Run();
        EXPECT_GT(steps_, 0);
        // With the kept results gone the next run must search, which makes it the reference:
        // equality shows that the changed run did not return the thrust of the old inputs.
        ForgetKeptThrusts();
        ExpectSame(changed, Run());
        TearDown();
    }
}

TEST_F(ThrustReuse, AnAbortedSearchIsNotKept) {
    HostHooks hooks;
    hooks.processEvents = [this] {
        if (++steps_ == 3) AbortRequested = 1;
    };
    hooks.ask = [](const std::string&, MessageIcon, MessageButtons) { return MessageAnswer::Yes; };
    SetHostHooks(std::move(hooks));
    EXPECT_FALSE(BuildAnalysisGeometry());
    Segment back;
    PrepareWedgeBase(0, back);
    NullCanvas canvas;
    WedgeResult aborted;
    TrialWedgeDepth = 0;
    TrialWedgeThrust(canvas, back, aborted, false);
    ASSERT_TRUE(AnalysisAborted);
    AnalysisAborted = false;
    HostHooks counting;
    counting.processEvents = [this] { ++steps_; };
    SetHostHooks(std::move(counting));
    Run();
    // More steps than the three at which the abort was requested: a kept result would give zero,
    // and a search stopping at the same point would give three.
    EXPECT_GT(steps_, 3);
}

}  // namespace

// The fast trial-wedge search gives exactly the numbers of the search as it stood before it was
// made faster (kept verbatim in wedge_reference.h): every field of the result bit for bit, the
// same drawn lines in the same order, the same pending-event calls and the same answer to the
// abort question, on every template project and on stepped walls with several soil layers, in
// the three unit systems.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/earth_thrust.h"
#include "model/project.h"
#include "model/results.h"
#include "model/units.h"
#include "platform/host.h"
#include "tests/support/layered_walls.h"
#include "tests/support/template_projects.h"
#include "ui/section/section_drawing.h"
#include "wedge_reference.h"

using namespace quarn;
namespace ts = quarn::testing_support;

namespace {

using Search = void (*)(Canvas&, const Segment&, WedgeResult&, bool);

/// Keeps every line drawn, with the pen's mode and style.
class LineLog : public Canvas {
public:
    std::vector<std::array<int, 6>> lines;
    void drawLine(PixelPoint from, PixelPoint to) override {
        lines.push_back({from.x, from.y, to.x, to.y, static_cast<int>(pen().mode),
                         static_cast<int>(pen().style)});
    }
    void polygon(const std::vector<PixelPoint>&) override {}
    void ellipse(int, int, int, int) override {}
    void arc(int, int, int, int, int, int, int, int) override {}
    void textOut(int, int, const std::string&) override {}
    TextExtent textExtent(const std::string&) override { return {}; }
};

struct SearchRun {
    WedgeResult result;
    int depthAfter = 0;
    bool aborted = false;
    int abortRequested = 0;
    int events = 0;
    int asked = 0;
    std::vector<std::array<int, 6>> lines;
};

/// One search on `back`, from a clean run state, counting the pending-event calls; with
/// cancelAt > 0 Cancel is pressed during that call and the question answered `answer`.
SearchRun RunSearch(Search search, const Segment& back, bool draw, int cancelAt = 0,
              MessageAnswer answer = MessageAnswer::No) {
    SearchRun run;
    HostHooks hooks;
    hooks.processEvents = [&run, cancelAt] {
        if (++run.events == cancelAt) AbortRequested = 1;
    };
    hooks.ask = [&run, answer](const std::string&, MessageIcon, MessageButtons) {
        ++run.asked;
        return answer;
    };
    SetHostHooks(hooks);
    AbortRequested = 0;
    AnalysisAborted = false;
    TrialWedgeDepth = 0;
    LineLog canvas;
    search(canvas, back, run.result, draw);
    run.depthAfter = TrialWedgeDepth;
    run.aborted = AnalysisAborted;
    run.abortRequested = AbortRequested;
    run.lines = std::move(canvas.lines);
    ResetHostHooks();
    AbortRequested = 0;
    AnalysisAborted = false;
    TrialWedgeDepth = 0;
    return run;
}

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

void ExpectIdentical(const SearchRun& fast, const SearchRun& old, const std::string& where) {
    SCOPED_TRACE(where);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Bits(fast.result[k].force), Bits(old.result[k].force)) << "part " << k;
        EXPECT_EQ(Bits(fast.result[k].direction), Bits(old.result[k].direction)) << "part " << k;
        EXPECT_EQ(Bits(fast.result[k].x), Bits(old.result[k].x)) << "part " << k;
        EXPECT_EQ(Bits(fast.result[k].y), Bits(old.result[k].y)) << "part " << k;
    }
    EXPECT_EQ(fast.depthAfter, old.depthAfter);
    EXPECT_EQ(fast.aborted, old.aborted);
    EXPECT_EQ(fast.abortRequested, old.abortRequested);
    EXPECT_EQ(fast.events, old.events);
    EXPECT_EQ(fast.asked, old.asked);
    EXPECT_TRUE(fast.lines == old.lines) << fast.lines.size() << " lines against "
                                         << old.lines.size();
}

/// Both searches on the whole wall and on the part above every gabion layer up to `maxBack`
/// (all when negative), on the geometry the analyses read.
void CompareOnAllBacks(const std::string& name, int maxBack = -1) {
    ASSERT_FALSE(BuildAnalysisGeometry()) << name;
    Segment whole;
    PrepareWedgeBase(0, whole);
    const int last = maxBack < 0 ? WallData.GabionLayerCount : std::min(maxBack, WallData.GabionLayerCount);
    for (int n = 0; n <= last; ++n) {
        Segment back = whole;
        if (n > 0) PrepareWedgeBase(n, back);
        const SearchRun old = RunSearch(reference::ReferenceTrialWedgeThrust, back, false);
        const SearchRun fast = RunSearch(TrialWedgeThrust, back, false);
        ExpectIdentical(fast, old, name + ", back " + std::to_string(n));
        EXPECT_GT(old.events, 0);
    }
}

const int kUnitSystems[] = {UnitSI, UnitTechnical, UnitImperial};

TEST(WedgeIdentity, EveryTemplateInEveryUnitSystem) {
    for (const char* name : ts::TemplateNames) {
        for (int unit : kUnitSystems) {
            ASSERT_TRUE(ts::LoadTemplateProject(name, unit)) << name;
            CompareOnAllBacks(std::string(name) + ", units " + std::to_string(unit));
        }
    }
    ts::FreshProject();
}

// Stepped walls whose soil layers cross the back and the wedges, so that the search nests on
// virtual backs three and four levels deep.
const ts::LayeredWallCase kLayeredCases[] = {
    {"three layers, dry", 3, EmptyValue, 0.0, 0.0, 0.0},
    {"three layers, water, seismic, cohesion", 3, 3.0, 0.1, 0.3, 0.0},
    {"three layers battered, water, cohesion", 3, 2.0, 0.05, 0.2, 6.0},
    {"two layers, cohesion without cracks", 2, 2.5, 0.0, 0.5, 0.0, false},
    {"four layers, water, seismic, cohesion", 4, 3.0, 0.1, 0.3, 0.0},
};

TEST(WedgeIdentity, LayeredWallsInEveryUnitSystem) {
    for (const ts::LayeredWallCase& c : kLayeredCases) {
        for (int unit : kUnitSystems) {
            // The four-layer wall nests deepest and takes seconds a search: its whole wall in
            // imperial units (the system furthest from the one it was set in) suffices.
            if (c.soilLayers >= 4 && unit != UnitImperial) continue;
            ts::SetLayeredWall(c);
            if (unit != UnitTechnical) SwitchUnitSystem(unit);
            CompareOnAllBacks(std::string(c.name) + ", units " + std::to_string(unit),
                              c.soilLayers >= 4 ? 0 : -1);
        }
    }
    ts::FreshProject();
}

TEST(WedgeIdentity, SteeplyFallingSurfaces) {
    // Surfaces falling so steeply that the first surface point already lies beyond 60 degrees
    // for some backs, or falls below the heel: the search ends on its first point as before.
    for (double slope : {-40.0, -55.0, -62.0, -70.0}) {
        for (int unit : kUnitSystems) {
            ts::SetLayeredWall(kLayeredCases[1]);
            BackfillData.slope1 = slope;
            BackfillData.length1 = 20;
            BackfillData.slope2 = slope;
            if (unit != UnitTechnical) SwitchUnitSystem(unit);
            CompareOnAllBacks("slope " + std::to_string(slope) + ", units " + std::to_string(unit));
        }
    }
    ts::FreshProject();
}

TEST(WedgeIdentity, DrawnWedgesAreTheSameLines) {
    struct Case {
        const char* name;
        bool layered;
    } cases[] = {{ts::TemplateNames[0], false}, {ts::TemplateNames[3], false}, {"layered", true}};
    for (const Case& c : cases) {
        if (c.layered) {
            ts::SetLayeredWall(kLayeredCases[1]);
        } else {
            ASSERT_TRUE(ts::LoadTemplateProject(c.name, UnitSI));
        }
        ASSERT_FALSE(BuildAnalysisGeometry());
        ViewWindow = ViewWindowRecord{-5, 15, 25, -5, 600, 400};
        Segment back;
        PrepareWedgeBase(0, back);
        const SearchRun old = RunSearch(reference::ReferenceTrialWedgeThrust, back, true);
        const SearchRun fast = RunSearch(TrialWedgeThrust, back, true);
        ExpectIdentical(fast, old, c.name);
        EXPECT_GT(old.lines.size(), 10u);
    }
    ts::FreshProject();
}

TEST(WedgeIdentity, AbortQuestionAtTheSameStepWithTheSameOutcome) {
    // Cancel pressed at different points of a nested search, answered No (the search goes on
    // and must end as without the press) and Yes (it stops where the old one stopped).
    ts::SetLayeredWall(kLayeredCases[1]);
    ASSERT_FALSE(BuildAnalysisGeometry());
    Segment back;
    PrepareWedgeBase(0, back);
    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        for (int cancelAt : {1, 3, 40, 700, 5000}) {
            const SearchRun old = RunSearch(reference::ReferenceTrialWedgeThrust, back, false, cancelAt, answer);
            const SearchRun fast = RunSearch(TrialWedgeThrust, back, false, cancelAt, answer);
            ExpectIdentical(fast, old, "cancel at " + std::to_string(cancelAt) +
                                           (answer == MessageAnswer::Yes ? ", yes" : ", no"));
            EXPECT_EQ(old.asked, 1);
            EXPECT_EQ(old.aborted, answer == MessageAnswer::Yes);
        }
    }
    ts::FreshProject();
}

}  // namespace

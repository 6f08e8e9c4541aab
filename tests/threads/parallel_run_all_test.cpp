// The run of all analyses with its four passes side by side on worker threads: every number it
// leaves is bit for bit the number the passes give when they run in place one after another,
// and Cancel ends a run on workers as an abort ends it in place.
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/analysis_drivers.h"
#include "model/approach_runs.h"
#include "model/critical_circle.h"
#include "model/input_validation.h"
#include "model/model_state.h"
#include "model/normative_selection.h"
#include "model/parallel_runs.h"
#include "model/partial_factors.h"
#include "model/project.h"
#include "model/results.h"
#include "model/run_all.h"
#include "model/search_events.h"
#include "model/serviceability_rows.h"
#include "model/standards_database.h"
#include "model/thrust_reuse.h"
#include "platform/host.h"
#include "tests/support/layered_walls.h"
#include "tests/support/partial_factor_fixture.h"
#include "tests/support/standards_fixture.h"
#include "tests/support/template_projects.h"
#include "ui/section/section_drawing.h"

using namespace quarn;
using quarn::testing_support::LoadTemplateProject;
using quarn::testing_support::SameBits;
using quarn::testing_support::SetLayeredWall;
using quarn::testing_support::TemplateNames;

namespace {

// Every number a run leaves, as bits: what it returns (each pass's wall record, summary,
// overall factor and critical circle, the panel, the pressure rows) and what it leaves in the
// model (every result record, the whole wall's thrust with each part's force, direction and
// point, the critical circle with its arc's ends and the best vertex of its search, the
// serviceability factors).
class Numbers {
public:
    void add(double v) { bits_.push_back(std::bit_cast<std::uint64_t>(v)); }
    void add(const ForceRecord& f) {
        add(f.force);
        add(f.direction);
        add(f.x);
        add(f.y);
    }
    void add(const Circle& c) {
        add(c.x);
        add(c.y);
        add(c.radius);
    }
    void add(const ResultRecord& r) {
        for (double v : r.r) add(v);
        for (bool b : r.computed) add(b ? 1.0 : 0.0);
    }
    template <std::size_t N>
    void add(const std::array<double, N>& a) {
        for (double v : a) add(v);
    }
    const std::vector<std::uint64_t>& bits() const { return bits_; }

private:
    std::vector<std::uint64_t> bits_;
};

Numbers NumbersOf(const RunAllResult& r) {
    Numbers n;
    n.add(static_cast<double>(r.end));
    for (const PassResult& p : r.passes) {
        n.add(p.validated ? 1.0 : 0.0);
        n.add(p.wall);
        n.add(p.summary);
        n.add(p.overallFactor);
        n.add(static_cast<double>(p.circleCount));
        n.add(p.criticalCircle);
    }
    for (const PanelFieldValue& f : r.panel.fields) {
        n.add(f.written ? 1.0 : 0.0);
        n.add(f.value);
    }
    n.add(r.uls);
    n.add(r.sls);
    for (const ResultRecord& rec : ResultRecords) n.add(rec);
    n.add(WallAnalysisSummary);
    for (int k = 0; k < 4; ++k) n.add(WholeWallThrust[k]);
    n.add(CriticalCircle);
    n.add(OverallSafetyFactor);
    n.add(static_cast<double>(OverallSearchData.circleCount));
    n.add(OverallSearchData.found);  // the critical arc's ends on the ground
    n.add(SlidingDrivingForce);
    n.add(SlidingResistingForce);
    n.add(BaseEccentricity);
    n.add(LayerZmtFactors);
    n.add(BestSearchVertex.rightOffset);
    n.add(BestSearchVertex.depth);
    n.add(BestSearchVertex.factor);
    return n;
}

class ParallelRunAllTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRebuild_ = SetGeometryRebuildHook(&BuildAnalysisGeometry);
        ForgetKeptThrusts();
        ClearPanelResults();
        LastRunEnd = RunEnd::None;
    }
    void TearDown() override {
        SetAnalysisWorkers(0);
        ForgetKeptThrusts();
        ResetHostHooks();
        SetGeometryRebuildHook(std::move(previousRebuild_));
        ClearPanelResults();
        LastRunEnd = RunEnd::None;
        AnalysisAborted = false;
        AbortRequested = 0;
    }

    // A first run (nothing kept from an earlier one) on the model as it stands, with `workers`
    // workers; the model is put back as it was before the run afterwards, so that the next
    // run starts from the same project.
    static Numbers RunWith(int workers) {
        const ModelState before = CaptureModelState();
        SetAnalysisWorkers(workers);
        ForgetKeptThrusts();
        const RunAllResult r = RunAllAnalyses();
        EXPECT_EQ(r.end, RunEnd::Completed);
        EXPECT_TRUE(RunGaveResults(r));
        Numbers n = NumbersOf(r);
        InstallModelState(before);
        return n;
    }

    static void ExpectSameRuns(const char* name, int& compared) {
        SCOPED_TRACE(name);
        const Numbers one = RunWith(1);
        const Numbers eight = RunWith(8);
        ASSERT_EQ(one.bits().size(), eight.bits().size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < one.bits().size(); ++i)
            if (one.bits()[i] != eight.bits()[i]) ++differing;
        EXPECT_EQ(differing, 0u) << "of " << one.bits().size() << " values";
        compared += static_cast<int>(one.bits().size());
    }

private:
    GeometryRebuildHook previousRebuild_;
};

// The standard the bench runs under: factors that change every kind of value.
void UnderAStandard() {
    PartialFactors.gamaGunfav = 1.35;
    PartialFactors.gamaQunfav = 1.5;
    PartialFactors.gamaphiOV = 1.25;
    PartialFactors.gamaCOV = 1.25;
    NormativeSelected = true;
}

TEST_F(ParallelRunAllTest, OneWorkerAndEightGiveTheSameNumbersOnEveryTemplate) {
    int compared = 0;
    for (int t = 0; t < 7; ++t) {
        for (bool standard : {false, true}) {
            ASSERT_TRUE(LoadTemplateProject(TemplateNames[t]));
            if (standard) UnderAStandard();
            const std::string name = std::string(TemplateNames[t]) + (standard ? " standard" : "");
            ExpectSameRuns(name.c_str(), compared);
        }
    }
    RecordProperty("values_compared", compared);
}

TEST_F(ParallelRunAllTest, OneWorkerAndEightGiveTheSameNumbersOnLayeredWalls) {
    // Two soil layers crossing the back: the searches nest on virtual backs, as on the bench
    // walls, in a second or so. Dry and without a standard; with water, seismic action,
    // cohesion and a batter under a standard (the pass of characteristic values then differs
    // from the others in every input).
    const testing_support::LayeredWallCase cases[] = {
        {"dry", 2, EmptyValue, 0.0, 0.0, 0.0},
        {"wet seismic", 2, 2.0, 0.1, 0.5, 4.0},
    };
    int compared = 0;
    for (const auto& c : cases) {
        SetLayeredWall(c);
        if (c.kh > 0.0) UnderAStandard();
        ExpectSameRuns(c.name, compared);
    }
    RecordProperty("values_compared", compared);
}

TEST_F(ParallelRunAllTest, AStoppedRunEndsACircleSearchBesideThePassAtItsNextCircle) {
    // The circle search of a pass runs beside its thrust searches, on a worker the pass's worker
    // starts: the run's stop must reach it there, as it reaches the pass. Events run at every
    // circle; the stop comes at the fifth, while the search is under way.
    SetLayeredWall({"stop", 3, 2.0, 0.1, 0.0, 0.0});
    ASSERT_TRUE(ValidateInput());  // as a pass checks its input before its searches start
    const ModelState copy = CaptureModelState();
    struct Search {
        int events = 0;
        int circles = -1;
        bool aborted = false;
    };
    const auto searchBeside = [&copy](std::atomic<bool>& stop, int stopAt) {
        Search out;
        const std::vector<std::function<void()>> pass{[&] {
            const BackgroundTasks beside({[&] {
                InstallModelState(copy);
                if (!RebuildAnalysisGeometry()) return;
                HostHooks host;
                host.processEvents = [&] {
                    if (++out.events == stopAt) stop.store(true);
                };
                SetHostHooks(host);
                SetSearchEventInterval(std::chrono::microseconds::zero());
                AnalysisAborted = false;
                NullCanvas canvas;
                Circle circle;
                OverallStability(canvas, circle, false);
                out.aborted = AnalysisAborted;
                out.circles = OverallSearchData.circleCount;
                ResetHostHooks();
            }});
        }};
        RunSideBySide(pass, stop, {});
        return out;
    };
    std::atomic<bool> never{false};
    const Search whole = searchBeside(never, 0);
    ASSERT_FALSE(whole.aborted);
    ASSERT_GT(whole.events, 50) << whole.circles;  // a search of many circles

    std::atomic<bool> stop{false};
    const Search stopped = searchBeside(stop, 5);
    EXPECT_TRUE(stopped.aborted);
    // The circle under way when the stop came is finished, the next one ends the search: it
    // lets no more events run and tries no further circle.
    EXPECT_EQ(stopped.events, 5);
    EXPECT_LE(stopped.circles, 6);
}

TEST_F(ParallelRunAllTest, CancelOnWorkersEndsTheRunAsAnAbortAndLeavesTheModelAsItWas) {
    SetLayeredWall({"cancel", 3, 2.0, 0.1, 0.0, 0.0});
    UnderAStandard();
    const ModelState before = CaptureModelState();
    const CharacteristicValues values = CurrentCharacteristicValues();
    const LoadsRecord loads = LoadsData;

    using Clock = std::chrono::steady_clock;
    int events = 0, questions = 0;
    Clock::time_point answered;
    HostHooks host;
    host.processEvents = [&] {
        // Cancel pressed while the workers search.
        if (++events == 3) AbortRequested = 1;
    };
    host.ask = [&](const std::string& text, MessageIcon, MessageButtons) {
        EXPECT_EQ(text, AbortCalculationText);
        ++questions;
        answered = Clock::now();
        return MessageAnswer::Yes;
    };
    SetHostHooks(host);
    SetAnalysisWorkers(8);
    const RunAllResult r = RunAllAnalyses();
    const auto stopped = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - answered);
    RecordProperty("microseconds_from_yes_to_the_end", static_cast<int>(stopped.count()));

    EXPECT_EQ(questions, 1);
    EXPECT_EQ(r.end, RunEnd::Aborted);
    EXPECT_EQ(LastRunEnd, RunEnd::Aborted);
    EXPECT_TRUE(AnalysisAborted);
    EXPECT_FALSE(RunGaveResults(r));
    // Nothing written: no panel field, no result taken for valid.
    for (const PanelFieldValue& f : PanelResults.fields) EXPECT_FALSE(f.written);
    EXPECT_FALSE(PanelResults.internalWritten);
    EXPECT_FALSE(ResultsValid);
    for (const ResultRecord& rec : ResultRecords) EXPECT_FALSE(rec.computed[1]);
    // The model as it was, bit for bit: values, loads and the standard's flags.
    EXPECT_TRUE(SameBits(CurrentCharacteristicValues(), values));
    EXPECT_EQ(std::memcmp(&LoadsData.kh, &loads.kh, sizeof loads.kh), 0);
    EXPECT_EQ(std::memcmp(&LoadsData.kv, &loads.kv, sizeof loads.kv), 0);
    EXPECT_TRUE(NormativeSelected);
    EXPECT_FALSE(SavedNormativeSelected);
    EXPECT_FALSE(OverturningSetFlag);
    // The results of the last run in place are still what they were before this one.
    const Numbers now = NumbersOf(RunAllResult{});
    InstallModelState(before);
    EXPECT_EQ(NumbersOf(RunAllResult{}).bits(), now.bits());
}

// ---- The design approaches of the run over all standards side by side -----------------------

// Each approach selected as the side panel selects it; `atApproach` is called with the model
// as that approach's run finds it. The selection is switched off afterwards.
template <typename F>
void ForEachApproach(F atApproach) {
    NormativeSwitchOn();
    const int standards = static_cast<int>(NormativeLists.standards.size());
    for (int s = 0; s < standards; ++s) {
        NormativeChooseStandard(s);
        const int designs = static_cast<int>(NormativeLists.designs.size());
        for (int d = 0; d < designs; ++d) {
            NormativeChooseDesign(d);
            atApproach();
        }
    }
    NormativeSwitchOff();
}

TEST_F(ParallelRunAllTest, ApproachesOnWorkersGiveTheNumbersOfTheApproachesRunInPlace) {
    // Two standards of two approaches (static on the dry wall, seismic on the other): each
    // approach's run on a worker, from its own copy, against the same run in place.
    ASSERT_EQ(InstallStandardsDatabase(testing_support::CountedStandards(2)), 0);
    const testing_support::LayeredWallCase cases[] = {
        {"dry", 2, EmptyValue, 0.0, 0.0, 0.0},
        {"wet seismic", 2, 2.0, 0.1, 0.5, 4.0},
    };
    int compared = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLayeredWall(c);
        testing_support::ResetNormativeLists();
        std::vector<Numbers> inPlace;
        ForEachApproach([&] { inPlace.push_back(RunWith(1)); });

        std::vector<ModelState> copies;
        ForEachApproach([&] { copies.push_back(CaptureModelState()); });
        ASSERT_EQ(copies.size(), 4u);
        SetAnalysisWorkers(8);
        ForgetKeptThrusts();
        std::vector<int> mostUnderWay;
        std::vector<ApproachOutcome> out;
        ASSERT_TRUE(RunApproachesOnWorkers(copies, out, [&](const std::vector<int>& now) {
            if (now.size() > mostUnderWay.size()) mostUnderWay = now;
        }));
        EXPECT_GE(mostUnderWay.size(), 1u);
        ASSERT_EQ(out.size(), inPlace.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_TRUE(out[i].ended);
            EXPECT_FALSE(out[i].failed);
            InstallModelState(out[i].after);
            EXPECT_EQ(NumbersOf(out[i].result).bits(), inPlace[i].bits()) << "approach " << i;
            compared += static_cast<int>(inPlace[i].bits().size());
        }
    }
    RecordProperty("values_compared", compared);
}

TEST_F(ParallelRunAllTest, CancelStopsEveryApproachOnWorkers) {
    ASSERT_EQ(InstallStandardsDatabase(testing_support::CountedStandards(2)), 0);
    SetLayeredWall({"cancel", 3, 2.0, 0.0, 0.0, 0.0});
    testing_support::ResetNormativeLists();
    std::vector<ModelState> copies;
    ForEachApproach([&] { copies.push_back(CaptureModelState()); });
    const CharacteristicValues values = CurrentCharacteristicValues();

    using Clock = std::chrono::steady_clock;
    int events = 0, questions = 0;
    Clock::time_point answered;
    HostHooks host;
    host.processEvents = [&] {
        if (++events == 3) AbortRequested = 1;  // Cancel pressed while the workers search
    };
    host.ask = [&](const std::string& text, MessageIcon, MessageButtons) {
        EXPECT_EQ(text, AbortCalculationText);
        ++questions;
        answered = Clock::now();
        return MessageAnswer::Yes;
    };
    SetHostHooks(host);
    SetAnalysisWorkers(8);
    std::vector<ApproachOutcome> out;
    EXPECT_FALSE(RunApproachesOnWorkers(copies, out, {}));
    const auto stopped = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - answered);
    RecordProperty("microseconds_from_yes_to_the_end", static_cast<int>(stopped.count()));
    EXPECT_EQ(questions, 1);
    // Every run that had started ended as an abort; none wrote results.
    for (const ApproachOutcome& o : out) {
        if (!o.ended) continue;
        EXPECT_EQ(o.result.end, RunEnd::Aborted);
        EXPECT_FALSE(RunGaveResults(o.result));
    }
    // The main thread's model untouched by the workers.
    EXPECT_TRUE(SameBits(CurrentCharacteristicValues(), values));
    InstallAbortedRun(copies[0]);
    EXPECT_EQ(LastRunEnd, RunEnd::Aborted);
    for (const PanelFieldValue& f : PanelResults.fields) EXPECT_FALSE(f.written);
}

}  // namespace

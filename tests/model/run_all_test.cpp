// The run of all analyses, headless: the relations between its passes under simple partial
// factors, the seismic coefficients of pass 3, the restoring on every way out, the abort, the
// results panel and the per-row pressure tables.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/analysis_drivers.h"
#include "model/parallel_runs.h"
#include "model/partial_factors.h"
#include "model/project.h"
#include "model/results.h"
#include "model/run_all.h"
#include "model/serviceability_rows.h"
#include "model/search_events.h"
#include "model/slip_circle.h"
#include "model/thrust_reuse.h"
#include "platform/host.h"
#include "tests/support/layered_walls.h"
#include "tests/support/small_wall.h"
#include "tests/support/partial_factor_fixture.h"
#include "tests/support/template_projects.h"
#include "ui/section/section_drawing.h"

using namespace quarn;
using quarn::testing_support::FreshProject;
using quarn::testing_support::SameBits;
using quarn::testing_support::TemplateUnderStandard;
using quarn::testing_support::LoadTemplateProject;
using quarn::testing_support::SetSmallHandCheckedWall;
using quarn::testing_support::TemplateNames;

namespace {

void ExpectRelative(double actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, 1e-9 * std::fabs(expected)) << what;
}

bool AnyFieldWritten(const PanelResultsRecord& panel) {
    for (const PanelFieldValue& f : panel.fields)
        if (f.written) return true;
    return panel.internalWritten;
}

class RunAllTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreshProject();
        ClearPanelResults();
        LastRunEnd = RunEnd::None;
        previousRebuild_ = SetGeometryRebuildHook(&BuildAnalysisGeometry);
        HostHooks host;
        host.notify = [this](const std::string& text, MessageIcon) { notices_.push_back(text); };
        host.ask = [this](const std::string&, MessageIcon, MessageButtons) {
            ++questions_;
            return answer_;
        };
        host.processEvents = [this] {
            ++events_;
            if (onEvents_) onEvents_(pass_);
        };
        SetHostHooks(std::move(host));
        // The tests act at counted batches of events inside each pass: events after every
        // step, and every pass searches anew.
        previousInterval_ = SearchEventInterval();
        SetSearchEventInterval(std::chrono::microseconds::zero());
        ForgetKeptThrusts();
        // These tests reach into the passes as they run (events, hooks that change the model):
        // the passes run in place, one after another. Side by side: parallel_run_all_test.
        SetAnalysisWorkers(1);
    }
    void TearDown() override {
        SetAnalysisWorkers(0);
        SetSearchEventInterval(previousInterval_);
        ForgetKeptThrusts();
        ResetHostHooks();
        SetGeometryRebuildHook(std::move(previousRebuild_));
        SetServiceabilityRefreshHook({});
        LayerZmtFactors = {};
        ClearPanelResults();
        LastRunEnd = RunEnd::None;
        AnalysisAborted = false;
        AbortRequested = 0;
        FreshProject();
    }

    RunAllHooks Hooks() {
        RunAllHooks hooks;
        hooks.passStarting = [this](int pass) {
            pass_ = pass;
            passes_.push_back(pass);
            if (onPass_) onPass_(pass);
        };
        return hooks;
    }

    // The small dry wall (c = 0, no loads, no seismic action) under a standard whose factors
    // are all 1.0 but the ones `set` changes.
    void SmallWallUnderStandard(const std::function<void(PartialFactorSet&)>& set) {
        SetSmallHandCheckedWall();
        PartialFactors = PartialFactorSet{};
        if (set) set(PartialFactors);
        NormativeSelected = true;
    }

    std::vector<std::string> notices_;
    int questions_ = 0;
    MessageAnswer answer_ = MessageAnswer::No;
    int events_ = 0;
    std::chrono::microseconds previousInterval_{};
    int pass_ = 0;
    std::vector<int> passes_;
    std::function<void(int pass)> onEvents_;
    std::function<void(int pass)> onPass_;
    GeometryRebuildHook previousRebuild_;
};

// ---- Relations between the passes ------------------------------------------------------------

TEST_F(RunAllTest, UnfavourableWeightFactorScalesTheDesignThrust) {
    // Dry, cohesionless, unloaded: the thrust is γ times a length² the search finds the same
    // way for any γ (its steps are relative), so pass 4 (γ × 1.35) gives 1.35 × pass 3's.
    SmallWallUnderStandard([](PartialFactorSet& f) { f.gamaGunfav = 1.35; });
    const RunAllResult r = RunAllAnalyses(Hooks());
    ASSERT_EQ(r.end, RunEnd::Completed);
    ASSERT_TRUE(r.passes[3].wall.computed[1]);
    ASSERT_TRUE(r.passes[4].wall.computed[1]);
    EXPECT_GT(r.passes[3].wall.r[1], 0.0);
    ExpectRelative(r.passes[4].wall.r[1], 1.35 * r.passes[3].wall.r[1], "active force");
    ExpectRelative(r.passes[1].wall.r[1], r.passes[4].wall.r[1], "passes 1 and 4");
    // The panel's thrust is pass 4's, and the characteristic values are back.
    EXPECT_EQ(r.panel[PanelField::ActiveForce].value, r.passes[4].wall.r[1]);
    EXPECT_EQ(BackfillData.unitWeight, 1.8);
}

TEST_F(RunAllTest, HorizontalResistanceFactorDividesTheDesignSlidingFactor) {
    // Sliding FS = (R / γRh) / T in pass 4, R / T in pass 3 (no standard while it runs).
    SmallWallUnderStandard([](PartialFactorSet& f) { f.gamaRh = 1.1; });
    const RunAllResult r = RunAllAnalyses(Hooks());
    ASSERT_EQ(r.end, RunEnd::Completed);
    ExpectRelative(r.passes[4].summary[1], r.passes[3].summary[1] / 1.1, "sliding factor");
    EXPECT_EQ(r.panel[PanelField::Sliding].value, RoundedToCents(r.passes[4].summary[1]));
}

TEST_F(RunAllTest, OverturningFactorShownIsTheOvSetsWithAStandardAndPassFoursWithout) {
    // Overturning FS = (Ms / γRm,OV) / Mo in pass 2, Ms / Mo in pass 4 (γRm 1.0).
    SmallWallUnderStandard([](PartialFactorSet& f) { f.gamaRmOV = 1.2; });
    RunAllResult r = RunAllAnalyses(Hooks());
    ASSERT_EQ(r.end, RunEnd::Completed);
    ExpectRelative(r.passes[2].summary[2], r.passes[4].summary[2] / 1.2, "overturning factor");
    EXPECT_TRUE(r.panel[PanelField::Overturning].written);
    EXPECT_EQ(r.panel[PanelField::Overturning].value, RoundedToCents(r.passes[2].summary[2]));

    // Without a standard the panel shows pass 4's; pass 2 still uses the OV set.
    NormativeSelected = false;
    r = RunAllAnalyses(Hooks());
    ExpectRelative(r.passes[2].summary[2], r.passes[4].summary[2] / 1.2, "overturning factor");
    EXPECT_EQ(r.panel[PanelField::Overturning].value, RoundedToCents(r.passes[4].summary[2]));
    EXPECT_NE(r.panel[PanelField::Overturning].value, RoundedToCents(r.passes[2].summary[2]));
}

TEST_F(RunAllTest, AStaleThrustIsNotReused) {
    SmallWallUnderStandard([](PartialFactorSet& f) { f.gamaGunfav = 1.35; });
    const double fresh = RunAllAnalyses(Hooks()).passes[1].wall.r[1];
    // An earlier command left a thrust marked current, computed under other values.
    WholeWallThrust.total.force = 3.0 * fresh;
    ResultsValid = true;
    const RunAllResult again = RunAllAnalyses(Hooks());
    EXPECT_EQ(again.passes[1].wall.r[1], fresh);
}

TEST_F(RunAllTest, PassTwoTakesPassOnesThrustsWhenEveryFactorIsOne) {
    // Without a standard pass 2 applies the overturning set, all 1.0: its inputs are pass 1's,
    // and so are its searches. The layered wall's soil layers (30.5°, 29°) are angles that the
    // way through the tangent would move by a last bit, which made every search run again.
    // Every step of a thrust search lets events run, and so does every look-up of a kept
    // thrust (a Cancel press is answered first). Pass 4 repeats pass 1 on the same inputs and
    // takes each of its thrusts from pass 1: pass 2 must let events run no more often.
    testing_support::SetLayeredWall({"factor one", 2, EmptyValue, 0.0, 0.0, 0.0});
    std::array<int, 5> events{};
    onEvents_ = [&events](int pass) { ++events[static_cast<std::size_t>(pass)]; };
    const RunAllResult r = RunAllAnalyses(Hooks());
    ASSERT_EQ(r.end, RunEnd::Completed);
    EXPECT_GT(events[1], 100 * events[4]);
    EXPECT_EQ(events[2], events[4]);
    ASSERT_TRUE(r.passes[2].wall.computed[1]);
    EXPECT_EQ(r.passes[2].wall.r[1], r.passes[1].wall.r[1]);
}

// The characteristic pass takes characteristic values, the water in the wedges included: under
// a standard that factors nothing but the water, pass 3 gives what the same wall gives without a
// standard, while the design passes carry the factor (more water, more thrust). Both templates
// hold water in their wedges. With every other factor 1.0 and no seismic action, passes 1 and 3
// differ in the water factor alone: a thrust kept from pass 1 must not serve pass 3.
struct WaterCase {
    const char* name;
    int templateIndex;
};

class CharacteristicWaterTest : public RunAllTest, public ::testing::WithParamInterface<WaterCase> {};

TEST_P(CharacteristicWaterTest, PassThreeTakesTheWaterUnfactored) {
    ASSERT_TRUE(LoadTemplateProject(TemplateNames[GetParam().templateIndex]));
    LoadsData.kh = 0.0;
    LoadsData.kv = 0.0;
    const RunAllResult plain = RunAllAnalyses(Hooks());
    ASSERT_EQ(plain.end, RunEnd::Completed);
    PartialFactors = PartialFactorSet{};
    PartialFactors.gamaQwater = 1.5;
    NormativeSelected = true;
    const RunAllResult factored = RunAllAnalyses(Hooks());
    ASSERT_EQ(factored.end, RunEnd::Completed);
    const PassResult& a = plain.passes[3];
    const PassResult& b = factored.passes[3];
    ASSERT_TRUE(b.wall.computed[1]);
    for (int k = 1; k <= 18; ++k) EXPECT_EQ(b.wall.r[static_cast<size_t>(k)], a.wall.r[static_cast<size_t>(k)]) << "real " << k;
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(b.summary[static_cast<size_t>(k)], a.summary[static_cast<size_t>(k)]) << "summary " << k;
    EXPECT_EQ(factored.sls, plain.sls);
    // The design passes do take the factor: the water pushes harder.
    EXPECT_GT(factored.passes[1].wall.r[1], plain.passes[1].wall.r[1]);
    EXPECT_EQ(factored.passes[4].wall.r[1], factored.passes[1].wall.r[1]);
    EXPECT_LT(factored.passes[4].summary[1], plain.passes[4].summary[1]);
}

INSTANTIATE_TEST_SUITE_P(Templates, CharacteristicWaterTest,
                         ::testing::Values(WaterCase{"PhreaticSurface", 3}, WaterCase{"SlopedUphillAndPhreaticSurface", 6}),
                         [](const ::testing::TestParamInfo<WaterCase>& info) { return std::string(info.param.name); });

// The factor on the wedge water by the state of the run: design values under a standard (its
// overturning set too), characteristic ones otherwise, whatever factors are loaded.
TEST_F(RunAllTest, WedgeWaterFactorByPass) {
    struct Case {
        const char* name;
        bool normative, savedNormative, overturningSet;
        double factor;
    };
    const Case cases[] = {
        {"passes 1 and 4 under a standard", true, false, false, 1.3},
        {"pass 2 under a standard", false, true, true, 1.3},
        {"pass 3 under a standard", false, true, false, 1.0},
        {"pass 2 without a standard", false, false, true, 1.0},
        {"no standard", false, false, false, 1.0},
    };
    PartialFactors.gamaQwater = 1.3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NormativeSelected = c.normative;
        SavedNormativeSelected = c.savedNormative;
        OverturningSetFlag = c.overturningSet;
        EXPECT_EQ(WedgeWaterFactor(), c.factor);
    }
    NormativeSelected = SavedNormativeSelected = OverturningSetFlag = false;
    PartialFactors = PartialFactorSet{};
}

// The input check replaces an empty foundation height, slope and cohesion by 0; a completed run
// keeps that, the analyses having used 0. A run stopped in its last pass puts the empty entries
// back, so the project saves what the person entered.
TEST_F(RunAllTest, ACompletedRunKeepsTheCheckedZerosAndAStoppedOneTheEmptyEntries) {
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped in pass 4" : "completed");
        testing_support::SetLayeredWall({"no soil layers", 0, EmptyValue, 0.0, 0.0, 0.0});
        FoundationData.cohesion = EmptyValue;
        ASSERT_FALSE(IsSet(FoundationData.height));
        ASSERT_FALSE(IsSet(FoundationData.slope));
        answer_ = MessageAnswer::Yes;
        bool asked = false;
        onEvents_ = [&](int pass) {
            if (stop && pass == 4 && !asked) {
                asked = true;
                AbortRequested = 1;  // Cancel pressed
            }
        };
        const RunAllResult result = RunAllAnalyses(Hooks());
        onEvents_ = {};
        AnalysisAborted = false;
        ASSERT_EQ(result.end, stop ? RunEnd::Aborted : RunEnd::Completed);
        if (stop) {
            EXPECT_FALSE(IsSet(FoundationData.height));
            EXPECT_FALSE(IsSet(FoundationData.slope));
            EXPECT_FALSE(IsSet(FoundationData.cohesion));
        } else {
            EXPECT_EQ(FoundationData.height, 0.0);
            EXPECT_EQ(FoundationData.slope, 0.0);
            EXPECT_EQ(FoundationData.cohesion, 0.0);
        }
    }
}

// ---- Pass 3 without seismic action ---------------------------------------------------------------

TEST_F(RunAllTest, SeismicCoefficientsAreZeroInPassThreeAndRestoredAfter) {
    struct Case {
        const char* name;
        bool passThreeRefused;
    };
    for (const Case& c : {Case{"pass 3 runs", false}, Case{"pass 3 refused", true}}) {
        SCOPED_TRACE(c.name);
        SmallWallUnderStandard([](PartialFactorSet& f) { f.gamaGunfav = 1.35; });
        LoadsData.kh = 0.1;
        LoadsData.kv = 0.05;
        std::vector<std::array<double, 3>> seen;  // pass, kh, kv
        onEvents_ = [&](int pass) { seen.push_back({double(pass), LoadsData.kh, LoadsData.kv}); };
        onPass_ = [&](int pass) {
            if (c.passThreeRefused && pass == 3) WallData.batter = -5.0;  // the check refuses it
        };
        notices_.clear();
        RunAllAnalyses(Hooks());
        int inPassThree = 0;
        for (const auto& s : seen) {
            if (s[0] == 3.0) {
                ++inPassThree;
                EXPECT_EQ(s[1], 0.0);
                EXPECT_EQ(s[2], 0.0);
            } else {
                EXPECT_EQ(s[1], 0.1);
                EXPECT_EQ(s[2], 0.05);
            }
        }
        if (c.passThreeRefused) {
            EXPECT_EQ(inPassThree, 0);
            ASSERT_FALSE(notices_.empty());
            EXPECT_EQ(notices_[0], "Wall batter must be greater than or equal to zero");
        } else {
            EXPECT_GT(inPassThree, 0);
        }
        EXPECT_EQ(LoadsData.kh, 0.1);
        EXPECT_EQ(LoadsData.kv, 0.05);
        FreshProject();
    }
}

// ---- Restoring on every way out -----------------------------------------------------------------

TEST_F(RunAllTest, AnExceptionInAPassLeavesTheModelAsItWas) {
    for (int failingPass : {2, 3}) {
        SCOPED_TRACE(failingPass);
        ASSERT_TRUE(TemplateUnderStandard());
        const CharacteristicValues before = CurrentCharacteristicValues();
        bool thrown = false;
        onEvents_ = [&](int pass) {
            if (pass == failingPass && !thrown) {
                thrown = true;
                throw std::runtime_error("events failed");
            }
        };
        EXPECT_THROW(RunAllAnalyses(Hooks()), std::runtime_error);
        EXPECT_TRUE(thrown);
        EXPECT_TRUE(SameBits(CurrentCharacteristicValues(), before));
        EXPECT_TRUE(NormativeSelected);
        EXPECT_FALSE(SavedNormativeSelected);
        EXPECT_FALSE(OverturningSetFlag);
        EXPECT_EQ(LastRunEnd, RunEnd::Failed);
        EXPECT_FALSE(AnyFieldWritten(PanelResults));
        EXPECT_FALSE(ResultRecords[0].computed[1]);
        onEvents_ = {};
        passes_.clear();
    }
}

TEST_F(RunAllTest, NoGabionLayerRunsNothing) {
    SetSmallHandCheckedWall();
    WallData.GabionLayerCount = 0;
    const RunAllResult r = RunAllAnalyses(Hooks());
    EXPECT_EQ(r.end, RunEnd::Refused);
    EXPECT_EQ(LastRunEnd, RunEnd::Refused);
    EXPECT_EQ(notices_, std::vector<std::string>{kWallLevelsWarning});
    EXPECT_TRUE(passes_.empty());
    EXPECT_EQ(events_, 0);
}

// ---- An abort ends the run ------------------------------------------------------------------------

TEST_F(RunAllTest, AbortYesEndsTheRunAndDiscardsItsResults) {
    for (int abortPass : {1, 4}) {
        SCOPED_TRACE(abortPass);
        ASSERT_TRUE(LoadTemplateProject(TemplateNames[0]));
        NormativeSelected = true;
        PartialFactors.gamaGunfav = 1.35;
        const CharacteristicValues before = CurrentCharacteristicValues();
        answer_ = MessageAnswer::Yes;
        questions_ = 0;
        passes_.clear();
        int eventsAfterAbort = 0;
        bool asked = false;
        onEvents_ = [&](int pass) {
            if (asked) ++eventsAfterAbort;
            if (pass == abortPass && !asked) {
                asked = true;
                AbortRequested = 1;  // Cancel pressed
            }
        };
        const RunAllResult r = RunAllAnalyses(Hooks());
        EXPECT_EQ(r.end, RunEnd::Aborted);
        EXPECT_EQ(LastRunEnd, RunEnd::Aborted);
        EXPECT_EQ(questions_, 1);
        EXPECT_EQ(passes_.back(), abortPass);  // no later pass
        EXPECT_LE(eventsAfterAbort, 1);        // the search ended at the answer
        EXPECT_FALSE(AnyFieldWritten(PanelResults));
        EXPECT_EQ(PanelResults[PanelField::Sliding].value, PanelClearedValue);
        EXPECT_EQ(PanelResults.internalText, kInternalClearedText);
        EXPECT_EQ(OverallSearchData.circleCount, 0);
        for (const ResultRecord& rec : ResultRecords) EXPECT_FALSE(rec.computed[1]);
        EXPECT_TRUE(SameBits(CurrentCharacteristicValues(), before));
        EXPECT_TRUE(NormativeSelected);
        onEvents_ = {};
        AnalysisAborted = false;
    }
}

// A stopped run keeps none of its values, not even behind cleared flags: how far a run got
// before it saw the stop is a matter of timing (a worker sees it late), and every abort must
// end alike. Aborted in pass 4, after three passes wrote the records.
TEST_F(RunAllTest, AnAbortLeavesTheWallResultValuesAsTheRunFoundThem) {
    ASSERT_TRUE(LoadTemplateProject(TemplateNames[0]));
    const auto records = ResultRecords;
    const auto summary = WallAnalysisSummary;
    const double overall = OverallSafetyFactor, sliding = SlidingSafetyFactor, eccentricity = BaseEccentricity;
    answer_ = MessageAnswer::Yes;
    bool asked = false;
    onEvents_ = [&](int pass) {
        if (pass == 4 && !asked) {
            asked = true;
            AbortRequested = 1;  // Cancel pressed
        }
    };
    ASSERT_EQ(RunAllAnalyses(Hooks()).end, RunEnd::Aborted);
    onEvents_ = {};
    AnalysisAborted = false;
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(std::memcmp(&ResultRecords[i].r, &records[i].r, sizeof records[i].r), 0) << "record " << i;
    EXPECT_EQ(std::memcmp(&WallAnalysisSummary, &summary, sizeof summary), 0);
    EXPECT_EQ(std::memcmp(&OverallSafetyFactor, &overall, sizeof overall), 0);
    EXPECT_EQ(std::memcmp(&SlidingSafetyFactor, &sliding, sizeof sliding), 0);
    EXPECT_EQ(std::memcmp(&BaseEccentricity, &eccentricity, sizeof eccentricity), 0);
}

// ---- The results panel --------------------------------------------------------------------------

TEST_F(RunAllTest, ARunWhoseInputIsRefusedWritesNoField) {
    SetSmallHandCheckedWall();
    WallData.batter = -5.0;
    const RunAllResult r = RunAllAnalyses(Hooks());
    EXPECT_EQ(r.end, RunEnd::Completed);
    EXPECT_FALSE(AnyFieldWritten(PanelResults));
    // Every pass refuses the same input; the fault is told once.
    EXPECT_EQ(notices_, std::vector<std::string>{"Wall batter must be greater than or equal to zero"});
    EXPECT_EQ(events_, 0);
}

TEST_F(RunAllTest, ACompletedRunWritesEveryFieldItComputed) {
    ASSERT_TRUE(LoadTemplateProject(TemplateNames[0]));
    const RunAllResult r = RunAllAnalyses(Hooks());
    ASSERT_EQ(r.end, RunEnd::Completed);
    EXPECT_EQ(passes_, (std::vector<int>{1, 2, 3, 4}));
    for (PanelField f : {PanelField::Sliding, PanelField::Overturning, PanelField::BaseStressLeft,
                         PanelField::BaseStressRight, PanelField::ActiveForce}) {
        EXPECT_TRUE(PanelResults[f].written) << static_cast<int>(f);
    }
    // Without a standard every shown factor is pass 4's.
    EXPECT_EQ(PanelResults[PanelField::Sliding].value, RoundedToCents(r.passes[4].summary[1]));
    EXPECT_EQ(PanelResults[PanelField::Overturning].value, RoundedToCents(r.passes[4].summary[2]));
    EXPECT_EQ(PanelResults[PanelField::Overall].written,
              r.passes[4].circleCount > 0 && r.passes[4].overallFactor < NoValidCircleFactor);
}

struct PanelCase {
    const char* name;
    std::function<void(PassResult&)> set;
    std::function<void(const PanelResultsRecord&)> check;
    std::vector<std::string> notices;
};

PassResult ComputedPass() {
    PassResult p;
    p.validated = true;
    p.wall.computed = {false, true, true, true};
    p.wall.r[1] = 4.567;
    p.wall.r[15] = 10.0;  // toe (left)
    p.wall.r[16] = 20.0;  // heel (right)
    p.summary = {0.0, 1.5, 2.0, 1.0, 30.0};
    p.circleCount = 40;
    p.overallFactor = 1.3;
    return p;
}

TEST_F(RunAllTest, PanelFromOnePass) {
    const PanelCase cases[] = {
        {"values",
         [](PassResult&) {},
         [](const PanelResultsRecord& r) {
             EXPECT_EQ(r[PanelField::Sliding].value, 1.5);
             EXPECT_EQ(r[PanelField::ActiveForce].value, 4.567);  // the force as computed
             EXPECT_EQ(r[PanelField::Overall].value, 1.3);
             // Computed allowable 30 (no maximum given): 30 / 10 and 30 / 20.
             EXPECT_EQ(r[PanelField::BaseStressLeft].value, 3.0);
             EXPECT_EQ(r[PanelField::BaseStressRight].value, 1.5);
             EXPECT_EQ(r[PanelField::Overturning].value, 2.0);
         },
         {}},
        {"halves away from zero",
         [](PassResult& p) { p.summary[1] = 1.125; p.summary[2] = -1.125; },
         [](const PanelResultsRecord& r) {
             EXPECT_EQ(r[PanelField::Sliding].value, 1.13);
             EXPECT_EQ(r[PanelField::Overturning].value, -1.13);
         },
         {}},
        {"a negative sliding factor is a result",
         [](PassResult& p) { p.summary[1] = -0.5; },
         [](const PanelResultsRecord& r) {
             EXPECT_TRUE(r[PanelField::Sliding].written);
             EXPECT_EQ(r[PanelField::Sliding].value, -0.5);
         },
         {}},
        {"not applicable factors are not written",
         [](PassResult& p) { p.summary[1] = EmptyValue; p.summary[2] = EmptyValue; },
         [](const PanelResultsRecord& r) {
             EXPECT_FALSE(r[PanelField::Sliding].written);
             EXPECT_FALSE(r[PanelField::ActiveForce].written);
             EXPECT_FALSE(r[PanelField::Overturning].written);
         },
         {}},
        {"no valid circle",
         [](PassResult& p) { p.overallFactor = NoValidCircleFactor; },
         [](const PanelResultsRecord& r) {
             EXPECT_FALSE(r[PanelField::Overall].written);
             EXPECT_EQ(r[PanelField::Overall].value, PanelClearedValue);
         },
         {}},
        {"no circle evaluated",
         [](PassResult& p) { p.circleCount = 0; },
         [](const PanelResultsRecord& r) { EXPECT_FALSE(r[PanelField::Overall].written); },
         {}},
        {"a left pressure that is not a number",
         [](PassResult& p) { p.wall.r[15] = std::numeric_limits<double>::quiet_NaN(); },
         [](const PanelResultsRecord& r) {
             EXPECT_TRUE(r[PanelField::BaseStressLeft].written);
             EXPECT_EQ(r[PanelField::BaseStressLeft].value, 0.0);  // -1: not above 0
             EXPECT_EQ(r[PanelField::BaseStressRight].value, 1.5);
         },
         {kLeftPressureNotANumber}},
        {"the given maximum pressure",
         [](PassResult&) { FoundationData.maxPressure = 40.0; },
         [](const PanelResultsRecord& r) {
             EXPECT_EQ(r[PanelField::BaseStressLeft].value, 4.0);
             EXPECT_EQ(r[PanelField::BaseStressRight].value, 2.0);
         },
         {}},
        {"checks not computed",
         [](PassResult& p) { p.wall.computed = {}; p.wall.r[15] = std::nan(""); },
         [](const PanelResultsRecord& r) {
             for (PanelField f : {PanelField::Sliding, PanelField::Overturning,
                                  PanelField::BaseStressLeft, PanelField::BaseStressRight}) {
                 EXPECT_FALSE(r[f].written);
             }
         },
         {}},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.name);
        FoundationData.maxPressure = EmptyValue;
        notices_.clear();
        PassResult p = ComputedPass();
        c.set(p);
        PanelResultsRecord panel;
        FillPanelFromPass(p, true, panel);
        c.check(panel);
        EXPECT_EQ(notices_, c.notices);
    }
}

// ---- The per-row tables -------------------------------------------------------------------------

TEST_F(RunAllTest, PressureTableRows) {
    // Three gabion layers: layer 1 computed, layer 2 computed with a resultant that leaves its
    // bottom (no stress value), layer 3 not computed.
    WallData.GabionLayerCount = 3;
    for (int n = 1; n <= 3; ++n) WallData.GabionLayers[n] = GabionLayer{2.0, 1.0, 0.0};
    WallData.GabionLayers[3].width = 1.5;
    ResultRecords[1].computed[1] = true;
    ResultRecords[1].r[15] = 7.25;
    ResultRecords[2].computed[1] = true;
    ResultRecords[2].r[15] = EmptyValue;
    ResultRecords[3].r[15] = 9.0;

    struct TopCase {
        const char* name;
        double uniform;
        double line;
        double top;  // by hand: uniform + line / 1.5
    };
    const TopCase cases[] = {
        {"both loads", 2.0, 3.0, 4.0},
        {"uniform load only", 2.0, EmptyValue, 2.0},
        {"line load 0", 2.0, 0.0, 2.0},
        {"line load only", EmptyValue, 3.0, 2.0},
        {"no wall load", EmptyValue, EmptyValue, 0.0},
    };
    for (const TopCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadsData.wallLoad = c.uniform;
        LoadsData.wallLineLoad = c.line;
        const LayerRowValues rows = LayerPressuresFromRecords(3);
        EXPECT_EQ(rows[1], 7.25);
        EXPECT_EQ(rows[2], -1.0);  // tension: the check must see it
        EXPECT_EQ(rows[3], 0.0);   // not computed
        EXPECT_DOUBLE_EQ(rows[4], c.top);
        EXPECT_EQ(rows[5], 0.0);
    }
}

TEST_F(RunAllTest, TheTopRowOfATemplateWithoutWallLoadsHoldsZero) {
    ASSERT_TRUE(LoadTemplateProject(TemplateNames[0]));
    ASSERT_FALSE(IsSet(LoadsData.wallLoad));
    ASSERT_FALSE(IsSet(LoadsData.wallLineLoad));
    const RunAllResult r = RunAllAnalyses(Hooks());
    const int layers = WallData.GabionLayerCount;
    EXPECT_EQ(r.rows, layers + 1);
    EXPECT_EQ(LayerRowCount, layers + 1);
    EXPECT_EQ(UlsLayerPressures[static_cast<size_t>(layers + 1)], 0.0);
    EXPECT_EQ(SlsLayerPressures[static_cast<size_t>(layers + 1)], 0.0);
    for (int row = 1; row <= layers; ++row) {
        EXPECT_GT(SlsLayerPressures[static_cast<size_t>(row)], 0.0) << row;
        EXPECT_GT(UlsLayerPressures[static_cast<size_t>(row)], 0.0) << row;
    }
}

TEST_F(RunAllTest, ServiceabilityVerdictFromTheTopRowDown) {
    struct Case {
        const char* name;
        std::vector<double> rowsBottomUp;
        const char* verdict;
    };
    const Case cases[] = {
        {"all at least 1.4", {2.0, 1.4, 3.0}, "Ok"},
        {"a row below 1.4", {2.0, 1.39, 3.0}, "Failed"},
        {"tension", {0.01, 2.0, 2.0}, "Failed"},
        {"not computable rows are skipped", {0.0, 2.0, 0.0}, "Ok"},
        {"nothing computed", {0.0, 0.0, 0.0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayerRowValues f{};
        for (size_t i = 0; i < c.rowsBottomUp.size(); ++i) f[i + 1] = c.rowsBottomUp[i];
        EXPECT_EQ(ServiceabilityVerdict(f, static_cast<int>(c.rowsBottomUp.size())), c.verdict);
    }
}

TEST_F(RunAllTest, TheServiceabilityFactorsAreRefreshedAfterPassThree) {
    ASSERT_TRUE(LoadTemplateProject(TemplateNames[0]));
    LayerZmtFactors.fill(2.0);  // a previous computation: all safe
    LayerRowValues seen{};
    int refreshes = 0;
    SetServiceabilityRefreshHook([&] {
        ++refreshes;
        seen = SlsLayerPressures;
        EXPECT_EQ(pass_, 3);  // before pass 4 starts
        LayerZmtFactors.fill(2.0);
        LayerZmtFactors[2] = 1.2;
    });
    const RunAllResult r = RunAllAnalyses(Hooks());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(seen, r.sls);
    EXPECT_TRUE(r.panel.serviceabilityWritten);
    EXPECT_EQ(r.panel.serviceabilityText, "Failed");
    // Internal stability has its own verdict, from the layers' stresses: the template passes.
    EXPECT_TRUE(r.panel.internalWritten);
    EXPECT_EQ(r.panel.internalText, "Ok");
}

}  // namespace

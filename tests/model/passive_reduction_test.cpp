// The passive thrust reduction of the analysis options as the wall checks apply it: the
// passive force of the ground in front is multiplied by (1 - p/100), and an empty p is no
// reduction, as every empty input skips its term.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "model/analysis_drivers.h"
#include "model/numtext.h"
#include "model/project.h"
#include "model/results.h"
#include "platform/canvas.h"
#include "platform/host.h"
#include "tests/support/small_wall.h"
#include "tests/support/template_projects.h"
#include "ui/section/section_drawing.h"

using namespace quarn;

namespace {

class PassiveReductionTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::FreshProject();
        ResetHostHooks();
        ResultRecords = {};
        previousRebuild_ = SetGeometryRebuildHook(&BuildAnalysisGeometry);
        // The small hand-checked wall with 0.5 of ground in front of it (φ = 30°, c = 0).
        testing_support::SetSmallHandCheckedWall();
        FoundationData.height = 0.5;
    }
    void TearDown() override {
        SetGeometryRebuildHook(std::move(previousRebuild_));
        testing_support::FreshProject();
    }

    struct Outcome {
        double passive = 0.0;  // the passive force the checks used (record 0, r[5])
        double sliding = 0.0;
        double overturning = 0.0;
    };

    static Outcome Analyse(double reduction) {
        AnalysisOptions.passiveReduction = reduction;
        InvalidateResultFlags();
        NullCanvas canvas;
        Outcome o;
        EXPECT_EQ(AnalyseWall(canvas, 1), AnalysisOutcome::Done);
        o.sliding = WallAnalysisSummary[1];
        o.passive = ResultRecords[0].r[5];
        EXPECT_EQ(AnalyseWall(canvas, 2), AnalysisOutcome::Done);
        o.overturning = WallAnalysisSummary[2];
        return o;
    }

    GeometryRebuildHook previousRebuild_;
};

TEST_F(PassiveReductionTest, EmptyReductionCountsThePassiveThrustInFull) {
    const Outcome none = Analyse(0.0);
    ASSERT_GT(none.passive, 0.0);  // the ground in front resists
    const Outcome empty = Analyse(EmptyValue);
    EXPECT_EQ(empty.passive, none.passive);
    EXPECT_EQ(empty.sliding, none.sliding);
    EXPECT_EQ(empty.overturning, none.overturning);
    EXPECT_TRUE(IsSet(empty.sliding));
}

struct ReductionCase {
    const char* name;
    double percent;
    double share;  // of the full passive force: 1 - p/100
};

TEST_F(PassiveReductionTest, ReductionScalesThePassiveForce) {
    const Outcome full = Analyse(0.0);
    ASSERT_GT(full.passive, 0.0);
    const std::vector<ReductionCase> cases = {
        {"a quarter off", 25.0, 0.75},
        {"half off", 50.0, 0.5},
        {"all off", 100.0, 0.0},
    };
    for (const ReductionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome reduced = Analyse(c.percent);
        EXPECT_NEAR(reduced.passive, c.share * full.passive, 1e-12 * full.passive);
        // Less resistance in front: a lower factor against sliding.
        EXPECT_LT(reduced.sliding, full.sliding);
    }
}

}  // namespace

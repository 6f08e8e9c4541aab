// Events during the long searches: how often they run, and that a Cancel press is confirmed
// at the next step whether or not events ran then.
#include "model/search_events.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "model/earth_thrust.h"
#include "model/results.h"
#include "model/thrust_reuse.h"
#include "platform/canvas.h"
#include "platform/host.h"
#include "tests/support/layered_walls.h"
#include "ui/section/section_drawing.h"

using namespace quarn;
using namespace std::chrono_literals;

namespace {

class SearchEvents : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = SearchEventInterval();
        ForgetKeptThrusts();
        ResetHostHooks();
        AbortRequested = 0;
        AnalysisAborted = false;
    }
    void TearDown() override {
        SetSearchEventClock({});
        SetSearchEventInterval(previous_);
        ResetHostHooks();
        AbortRequested = 0;
        AnalysisAborted = false;
    }
    // Counts event batches and questions; presses Cancel during event batch `pressAt`.
    void Script(MessageAnswer answer, int pressAt = 0) {
        HostHooks hooks;
        hooks.processEvents = [this, pressAt] {
            if (++events_ == pressAt) AbortRequested = 1;
        };
        hooks.ask = [this, answer](const std::string& text, MessageIcon, MessageButtons) {
            ++asked_;
            EXPECT_EQ(text, "Abort calculation?");
            return answer;
        };
        SetHostHooks(std::move(hooks));
    }
    std::chrono::microseconds previous_{};
    int events_ = 0;
    int asked_ = 0;
};

TEST_F(SearchEvents, DefaultIntervalIsWellInsideFiftyMilliseconds) {
    SetSearchEventInterval(previous_);
    EXPECT_GT(SearchEventInterval(), 0us);
    EXPECT_LE(SearchEventInterval(), 20ms);
}

TEST_F(SearchEvents, IntervalZeroRunsEventsAtEveryStep) {
    SetSearchEventInterval(0us);
    Script(MessageAnswer::No);
    for (int i = 0; i < 100; ++i) LetEventsRunAndCheckAbort();
    EXPECT_EQ(events_, 100);
}

TEST_F(SearchEvents, LongIntervalRunsEventsOnceAndStillSeesARequest) {
    // An hour between batches: the first batch runs within the first steps, then none; a
    // request that arrives meanwhile is asked at the next step all the same.
    SetSearchEventInterval(std::chrono::hours(1));
    Script(MessageAnswer::No);
    for (int i = 0; i < 1000; ++i) LetEventsRunAndCheckAbort();
    EXPECT_EQ(events_, 1);
    EXPECT_EQ(asked_, 0);
    AbortRequested = 1;
    LetEventsRunAndCheckAbort();
    EXPECT_EQ(asked_, 1);
    EXPECT_EQ(AbortRequested, 0);
    EXPECT_FALSE(AnalysisAborted);
}

// The steady clock usually counts from the machine's boot: a machine up for less than the
// interval must still run the first batch at once.
TEST_F(SearchEvents, FirstBatchRunsAtOnceWhateverTheMachinesUptime) {
    const struct {
        const char* name;
        std::chrono::steady_clock::duration uptime;
    } cases[] = {{"just booted", 0s}, {"up a minute", 1min}, {"up 59 minutes", 59min}, {"up two days", 48h}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A clock reading `uptime` since its epoch, a millisecond more at every reading.
        std::chrono::steady_clock::time_point now{c.uptime};
        SetSearchEventClock([&now] { return now += 1ms; });
        SetSearchEventInterval(std::chrono::hours(1));
        events_ = 0;
        Script(MessageAnswer::No);
        for (int i = 0; i < 1000; ++i) LetEventsRunAndCheckAbort();
        EXPECT_EQ(events_, 1) << "one batch at the first clock reading, none in the rest of the hour";
        // An hour later the next batch runs, once.
        now += 1h;
        for (int i = 0; i < 1000; ++i) LetEventsRunAndCheckAbort();
        EXPECT_EQ(events_, 2);
    }
}

TEST_F(SearchEvents, CancelDuringAnUndrawnLayeredThrustEndsItAborted) {
    // The default interval: the first batch of events presses Cancel and Yes is answered; the
    // search of the wall with three soil layers stops with the result of an aborted search.
    testing_support::SetLayeredWall({"cancel", 3, EmptyValue, 0.0, 0.0, 0.0});
    ASSERT_FALSE(BuildAnalysisGeometry());
    SetSearchEventInterval(previous_);
    Script(MessageAnswer::Yes, 1);
    NullCanvas canvas;
    Segment back;
    PrepareWedgeBase(0, back);
    WedgeResult r;
    TrialWedgeDepth = 0;
    TrialWedgeThrust(canvas, back, r, false);
    EXPECT_EQ(events_, 1);
    EXPECT_EQ(asked_, 1);
    EXPECT_TRUE(AnalysisAborted);
    EXPECT_EQ(AbortRequested, 0);
}

}  // namespace

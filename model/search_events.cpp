#include "model/search_events.h"

#include <optional>
#include <utility>

#include "model/earth_thrust.h"
#include "model/parallel_runs.h"
#include "model/results.h"
#include "platform/host.h"

namespace quarn {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::microseconds kDefaultInterval{15000};

// Reading the clock costs about as much as a cheap step: it is read every kClockStride calls.
// Between two calls lies at most one step of the innermost search (microseconds), so the events
// run at most a few hundred microseconds after the interval has passed.
constexpr int kClockStride = 16;

struct EventPacer {
    std::chrono::microseconds interval = kDefaultInterval;
    // No batch yet: the first one runs at the first clock reading. (Measuring it from the
    // clock's epoch would tie it to the machine's uptime, the steady clock's usual origin.)
    std::optional<Clock::time_point> last;
    int calls = 0;
    SearchEventClock clock;
};

EventPacer& Pacer() {
    thread_local EventPacer pacer;
    return pacer;
}

Clock::time_point Now() {
    const SearchEventClock& clock = Pacer().clock;
    return clock ? clock() : Clock::now();
}

}  // namespace

void SetSearchEventInterval(std::chrono::microseconds interval) {
    Pacer().interval = interval < std::chrono::microseconds::zero() ? std::chrono::microseconds::zero()
                                                                    : interval;
    Pacer().calls = 0;
    Pacer().last.reset();
}

void SetSearchEventClock(SearchEventClock clock) {
    Pacer().clock = std::move(clock);
    Pacer().calls = 0;
    Pacer().last.reset();
}

std::chrono::microseconds SearchEventInterval() { return Pacer().interval; }

void LetEventsRunAndCheckAbort() {
    // A worker lets no events run and asks nothing: the main thread answers Cancel for it.
    if (WorkerStopRequested()) {
        AnalysisAborted = true;
        return;
    }
    EventPacer& p = Pacer();
    if (p.interval.count() == 0) {
        HostProcessEvents();
    } else if (++p.calls >= kClockStride) {
        p.calls = 0;
        const Clock::time_point now = Now();
        if (!p.last || now - *p.last >= p.interval) {
            HostProcessEvents();
            p.last = Now();
        }
    }
    if (AbortRequested) {
        if (HostAsk(AbortCalculationText, MessageIcon::Information, MessageButtons::YesNo) ==
            MessageAnswer::Yes)
            AnalysisAborted = true;
        AbortRequested = 0;
    }
}

}  // namespace quarn

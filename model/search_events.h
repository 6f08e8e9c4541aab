// Letting window events run during a long search (the trial-wedge thrust, the critical slip
// circle), so that the window repaints and a press of the Cancel button is seen, and confirming
// such a press with the question "Abort calculation?".
//
// Running pending events costs far more than one step of either search (a repaint of the
// section picture, the desktop's event loop), so they run at most once per interval of time,
// not after every step. The request flag itself is read at every call.
#pragma once

#include <chrono>
#include <functional>

namespace quarn {

/// How often a search lets pending events run: 15 ms by default, well inside the 50 ms in which
/// a Cancel press is to be seen. Zero runs them at every call (tests that press Cancel at a
/// counted batch of events use it).
void SetSearchEventInterval(std::chrono::microseconds interval);
std::chrono::microseconds SearchEventInterval();

/// The clock the pacing reads: the steady clock unless a test installs its own (an empty
/// function restores the steady clock). The first batch never waits for the clock to pass the
/// interval, so it does not depend on how long the machine has been up.
using SearchEventClock = std::function<std::chrono::steady_clock::time_point()>;
void SetSearchEventClock(SearchEventClock clock);

/// After each step of a search: lets pending events run at the first clock reading after the
/// interval was set, then whenever the interval has passed (always with interval zero); then, when AbortRequested is set, asks "Abort calculation?": Yes sets
/// AnalysisAborted; the request is cleared either way.
void LetEventsRunAndCheckAbort();

}  // namespace quarn

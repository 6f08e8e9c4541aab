// Pauses on the user-interface thread. The small start-up and progress windows sleep while
// their bars run; the pause is a function object so tests can record the pauses instead of
// waiting for them.
#pragma once

#include <functional>

namespace quarn {

/// Sleeps (or, in tests, records) the given number of milliseconds.
using PauseFunction = std::function<void(int milliseconds)>;

/// The real pause: sleeps the calling thread. Input is not handled meanwhile.
void SleepPause(int milliseconds);

/// The given pause, or SleepPause when it is empty.
PauseFunction PauseOrSleep(PauseFunction pause);

}  // namespace quarn

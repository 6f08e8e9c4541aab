/*
 * Sleeps the calling thread or passes on a supplied pause; a negative count would turn huge in the
 * unsigned cast.
 */
#include "ui/common/window_pause.h"

#include <QThread>

namespace quarn {

void SleepPause(int milliseconds) {
    if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

PauseFunction PauseOrSleep(PauseFunction pause) {
    if (pause) return pause;
    return &SleepPause;
}

}  // namespace quarn

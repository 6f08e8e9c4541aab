// Independent analyses side by side on the machine's cores. Each task runs on a worker thread
// of its own with the thread's own model records (see model_state.h): it installs the copy it
// was given, computes, and hands back a copy of what it computed. A worker never draws on a
// window, never lets window events run and never asks: the calling (main) thread keeps the
// window live while it waits, and a Cancel it confirms stops every worker.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace quarn {

/// How many analyses may run at once: set by SetAnalysisWorkers, else the environment variable
/// QUARN_WORKERS (a whole number from 1), else the machine's cores, at most 8. One worker runs
/// everything in place on the calling thread, as the program always did.
int AnalysisWorkers();
/// True when the count was chosen (SetAnalysisWorkers, QUARN_WORKERS) rather than taken from
/// the machine.
bool AnalysisWorkersChosen();
/// n >= 1 fixes the count (tests and benchmarks compare 1 and 8); 0 returns to the default.
void SetAnalysisWorkers(int n);

/// True on a worker whose run was stopped: the searches end at their next step as an abort.
bool WorkerStopRequested();

/// The waiting thread's share in a run on workers: lets events run and answers a Cancel press
/// with "Abort calculation?"; Yes sets `aborted` and `stop`, which ends every worker's search.
/// Asked at most once per run.
void AnswerCancelWhileWaiting(std::atomic<bool>& stop, bool& aborted);

/// Runs every task, at most AnalysisWorkers() at once, each on a worker thread, and returns
/// when all have ended. While it waits the calling thread runs `whileWaiting` every few
/// milliseconds (events, the Cancel question); setting `stop` makes WorkerStopRequested true
/// on every worker. An exception from a task goes on to the caller once all have ended.
/// Called on a worker, a stop of that worker's own run stops these tasks too.
void RunSideBySide(const std::vector<std::function<void()>>& tasks, std::atomic<bool>& stop,
                   const std::function<void()>& whileWaiting);

/// Tasks that run on worker threads (at most AnalysisWorkers() at once) while the caller goes
/// on; the destructor waits for them. For work the caller would otherwise do itself, such as
/// searches whose results it finds kept: an exception from a task is dropped, as the caller
/// then does the work and meets it there. The workers share the caller's stop flag.
class BackgroundTasks {
public:
    explicit BackgroundTasks(std::vector<std::function<void()>> tasks);
    ~BackgroundTasks();
    BackgroundTasks(const BackgroundTasks&) = delete;
    BackgroundTasks& operator=(const BackgroundTasks&) = delete;

private:
    struct Queue;
    std::shared_ptr<Queue> queue_;
    std::vector<std::jthread> threads_;
};

}  // namespace quarn

/*
 * Spreads independent tasks over a limited number of worker threads, which take them one by one
 * from a shared index until none is left. RunSideBySide blocks its caller and keeps calling back
 * while it waits, whereas BackgroundTasks lets the caller go on and joins in its destructor.
 * Stopping is cooperative: a worker's thread-local pointer names the run's stop flag, and the
 * tasks have to poll it through WorkerStopRequested.
 */
#include "model/parallel_runs.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>

#include "model/earth_thrust.h"
#include "model/results.h"
#include "platform/host.h"

namespace quarn {

namespace {

constexpr int kMostWorkers = 8;
// How often the waiting thread lets events run: well inside the 50 ms in which a Cancel press
// is to be answered, and rare enough to cost nothing.
constexpr std::chrono::milliseconds kWaitTick{5};

std::atomic<int> WorkersSet{0};

// Null on a thread that is no worker. The flag belongs to whoever started the run and must outlive
// its workers.
thread_local const std::atomic<bool>* WorkerStop = nullptr;

int WorkersFromEnvironment() {
    if (const char* env = std::getenv("QUARN_WORKERS")) {
        char* end = nullptr;
        const long n = std::strtol(env, &end, 10);
        // The whole text must be a number: "8x" and "0" fall through to 0, meaning no choice,
        // while "200" gives 64.
        if (end != env && *end == '\0' && n >= 1) return static_cast<int>(std::min(n, 64L));
    }
    return 0;
}

int DefaultWorkers() {
    if (const int n = WorkersFromEnvironment()) return n;
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1 here; 16 cores
    // give 8.
    return std::clamp(static_cast<int>(cores), 1, kMostWorkers);
}

}  // namespace

int AnalysisWorkers() {
    const int n = WorkersSet.load(std::memory_order_relaxed);
    return n >= 1 ? n : DefaultWorkers();
}

bool AnalysisWorkersChosen() {
    return WorkersSet.load(std::memory_order_relaxed) >= 1 || WorkersFromEnvironment() >= 1;
}

void SetAnalysisWorkers(int n) { WorkersSet.store(std::max(n, 0), std::memory_order_relaxed); }

bool WorkerStopRequested() {
    return WorkerStop != nullptr && WorkerStop->load(std::memory_order_relaxed);
}

void AnswerCancelWhileWaiting(std::atomic<bool>& stop, bool& aborted) {
    HostProcessEvents();
    if (AbortRequested && !aborted) {
        if (HostAsk(AbortCalculationText, MessageIcon::Information, MessageButtons::YesNo) ==
            MessageAnswer::Yes) {
            aborted = true;
            stop.store(true, std::memory_order_relaxed);
        }
        // Cleared after either answer, so after a No only a new press asks again.
        AbortRequested = 0;
    }
}

void RunSideBySide(const std::vector<std::function<void()>>& tasks, std::atomic<bool>& stop,
                   const std::function<void()>& whileWaiting) {
    std::mutex mutex;
    std::condition_variable ended;
    // The mutex guards next, done and failure while workers run.
    std::size_t next = 0, done = 0;
    std::exception_ptr failure;
    // Called on a worker (the passes of an approach run side by side): a stop of the caller's
    // run stops these tasks too.
    const std::atomic<bool>* outer = WorkerStop;
    {
        // Each worker takes the next task not yet taken until none is left.
        auto work = [&] {
            WorkerStop = &stop;
            for (;;) {
                std::size_t i;
                {
                    const std::lock_guard lock(mutex);
                    // The stop flag is not looked at here: after a stop the remaining tasks still
                    // start and must end early themselves.
                    if (next == tasks.size()) return;
                    i = next++;
                }
                try {
                    tasks[i]();
                } catch (...) {
                    const std::lock_guard lock(mutex);
                    if (!failure) failure = std::current_exception();
                }
                {
                    const std::lock_guard lock(mutex);
                    // A task that threw counts too, otherwise the wait below would never end.
                    ++done;
                }
                ended.notify_one();
            }
        };
        const std::size_t count =
            std::min(tasks.size(), static_cast<std::size_t>(std::max(AnalysisWorkers(), 1)));
        std::vector<std::jthread> workers;
        workers.reserve(count);
        for (std::size_t w = 0; w < count; ++w) workers.emplace_back(work);
        // Declared after the workers, so it is released before they are joined; a worker needs the
        // mutex to find that no task is left.
        std::unique_lock lock(mutex);
        while (done < tasks.size()) {
            ended.wait_for(lock, kWaitTick, [&] { return done == tasks.size(); });
            if (done == tasks.size()) break;
            if (outer != nullptr && outer->load(std::memory_order_relaxed))
                stop.store(true, std::memory_order_relaxed);
            // Unlocked so that workers can take and finish tasks while the callback runs, even if
            // it waits for an answer.
            lock.unlock();
            if (whileWaiting) whileWaiting();
            lock.lock();
        }
    }  // the workers are joined here
    if (failure) std::rethrow_exception(failure);
}

struct BackgroundTasks::Queue {
    std::vector<std::function<void()>> tasks;
    std::atomic<std::size_t> next{0};
    const std::atomic<bool>* stop = nullptr;
};

BackgroundTasks::BackgroundTasks(std::vector<std::function<void()>> tasks)
    : queue_(std::make_shared<Queue>()) {
    queue_->tasks = std::move(tasks);
    // Read on the constructing thread, since inside a new worker the thread-local would still be
    // null.
    queue_->stop = WorkerStop;
    const std::size_t count = std::min(queue_->tasks.size(),
                                       static_cast<std::size_t>(std::max(AnalysisWorkers(), 1)));
    for (std::size_t w = 0; w < count; ++w)
        threads_.emplace_back([queue = queue_] {
            WorkerStop = queue->stop;
            // fetch_add hands each index to one worker; with 3 tasks, a worker that draws 3 or
            // more ends.
            for (std::size_t i; (i = queue->next.fetch_add(1)) < queue->tasks.size();) {
                try {
                    queue->tasks[i]();
                } catch (...) {
                }
            }
        });
}

BackgroundTasks::~BackgroundTasks() = default;  // the jthreads join

}  // namespace quarn

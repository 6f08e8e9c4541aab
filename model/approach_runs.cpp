#include "model/approach_runs.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "model/earth_thrust.h"
#include "model/parallel_runs.h"
#include "model/project.h"
#include "model/results.h"

namespace quarn {

namespace {

// As for the passes: below three soil layers a whole run takes milliseconds, less than the
// threads and the copies cost, unless the worker count was chosen on purpose.
constexpr int kSoilLayersWorthWorkers = 3;

}  // namespace

bool ApproachesSideBySide() {
    if (AnalysisWorkers() <= 1 || AnalysisOptions.showRuptureSurfaces) return false;
    return AnalysisWorkersChosen() || BackfillData.BackfillLayerCount >= kSoilLayersWorthWorkers;
}

bool RunApproachesOnWorkers(const std::vector<ModelState>& copies, std::vector<ApproachOutcome>& out,
                            const std::function<void(const std::vector<int>&)>& underWay) {
    const std::size_t n = copies.size();
    out.clear();
    out.resize(n);
    // Which approaches a worker has taken up and which have ended, for the progress shown.
    auto started = std::make_unique<std::atomic<bool>[]>(n);
    auto ended = std::make_unique<std::atomic<bool>[]>(n);
    std::vector<std::function<void()>> tasks;
    tasks.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        tasks.push_back([i, &copies, &out, &started, &ended] {
            started[i].store(true, std::memory_order_release);
            struct Ended {
                std::atomic<bool>& flag;
                ~Ended() { flag.store(true, std::memory_order_release); }
            } endedOnEveryWayOut{ended[i]};
            ApproachOutcome& o = out[i];
            InstallModelState(copies[i]);
            AbortRequested = 0;  // Cancel is the main thread's
            HostHooks record;
            record.notify = [&o](const std::string& text, MessageIcon icon) {
                o.notices.emplace_back(text, icon);
            };
            SetHostHooks(std::move(record));
            try {
                o.result = RunAllAnalyses();
            } catch (...) {
                // The run put the model back and left LastRunEnd Failed; the main thread
                // answers it as the Run command answers a failure.
                o.failed = true;
            }
            ResetHostHooks();
            o.after = CaptureModelState();
            o.ended = true;
        });
    }
    std::atomic<bool> stop{false};
    bool aborted = false;
    std::vector<int> shown{-1};  // nothing told yet
    auto tellUnderWay = [&] {
        if (!underWay) return;
        std::vector<int> now;
        for (std::size_t i = 0; i < n; ++i)
            if (started[i].load(std::memory_order_acquire) && !ended[i].load(std::memory_order_acquire))
                now.push_back(static_cast<int>(i));
        if (now.empty() || now == shown) return;
        shown = now;
        underWay(now);
    };
    RunSideBySide(tasks, stop, [&] {
        tellUnderWay();
        AnswerCancelWhileWaiting(stop, aborted);
    });
    if (underWay && !shown.empty()) underWay({});
    return !aborted;
}

void InstallAbortedRun(const ModelState& before) {
    InstallModelState(before);
    InvalidateResultFlags();
    ClearPanelResults();
    AnalysisAborted = true;
    AbortRequested = 0;
    LastRunEnd = RunEnd::Aborted;
}

}  // namespace quarn

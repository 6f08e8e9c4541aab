// The design approaches of the run over all standards side by side. Each approach is a complete,
// independent run of all analyses on its own copy of the project with that standard and
// approach selected (the main thread selects them one after another, as the side panel does,
// and takes a copy after each). The workers never draw and never ask: what a run would have
// told the engineer is kept in order and told by the main thread when it takes that run's
// results, in the order of the approaches.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/model_state.h"
#include "model/run_all.h"
#include "platform/host.h"

namespace quarn {

/// What one approach's run left.
struct ApproachOutcome {
    bool ended = false;   // the run ended on its own (completed, refused, aborted or failed)
    bool failed = false;  // an exception ended it (the run restored the model first)
    RunAllResult result;
    ModelState after;  // the worker's records once the run had ended
    std::vector<std::pair<std::string, MessageIcon>> notices;  // in the order they were told
};

/// Whether the approaches go to workers: with more than one worker, the trial lines not drawn
/// on the window (only the main thread draws there), and (unless the count was chosen on
/// purpose) a backfill whose runs take long enough to gain from it, as the passes decide.
bool ApproachesSideBySide();

/// Runs every approach's run of all analyses (headless) on workers, each from its copy.
/// While it waits the calling thread tells `underWay` the approaches running (indexes, in
/// order; empty once none is), runs events and answers Cancel with "Abort calculation?": Yes
/// stops every worker and the function returns false (nothing the workers computed counts).
bool RunApproachesOnWorkers(const std::vector<ModelState>& copies, std::vector<ApproachOutcome>& out,
                            const std::function<void(const std::vector<int>&)>& underWay);

/// The model as a run of all analyses ended by "Abort calculation?" answered Yes leaves it,
/// from the copy taken before that run: the input as it was, no results.
void InstallAbortedRun(const ModelState& before);

}  // namespace quarn

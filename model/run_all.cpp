#include "model/run_all.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>
#include <string>
#include <vector>

#include "model/analysis_drivers.h"
#include "model/critical_circle.h"
#include "model/input_validation.h"
#include "model/internal_stability.h"
#include "model/model_state.h"
#include "model/parallel_runs.h"
#include "model/partial_factors.h"
#include "model/project.h"
#include "model/slip_circle.h"
#include "platform/host.h"

namespace quarn {

thread_local bool ShowSolveProgress = true;
thread_local RunEnd LastRunEnd = RunEnd::None;
thread_local PanelResultsRecord PanelResults;

void ClearPanelResults() { PanelResults = PanelResultsRecord{}; }

double RoundedToCents(double v) {
    if (!std::isfinite(v)) return v;
    return StrToReal(FixedDecimals(v, 2));
}

namespace {

// ---- Restoring what the run changed ------------------------------------------------------------

// Everything the run changes in the model besides its results, put back on every way out of
// the run: the factors, the seismic coefficients and the standard. Each run keeps its own copy
// of the values it factored, so a run started while another is still open (from the
// serviceability window) restores only what it applied.
class RunRestoreGuard {
public:
    RunRestoreGuard() : exceptionsAtStart_(std::uncaught_exceptions()) {}
    ~RunRestoreGuard() {
        RestoreAll();
        if (std::uncaught_exceptions() > exceptionsAtStart_) {
            // A run broken off half way leaves no results that could pass for a whole run's.
            InvalidateResultFlags();
            ClearPanelResults();
            LastRunEnd = RunEnd::Failed;
        }
    }
    RunRestoreGuard(const RunRestoreGuard&) = delete;
    RunRestoreGuard& operator=(const RunRestoreGuard&) = delete;

    void ApplyFactors() {
        RestoreFactors();
        ApplyPartialFactors();
        characteristic_ = CharacteristicBackup;
        factored_ = true;
    }
    void RestoreFactors() {
        if (!factored_) return;
        CharacteristicBackup = characteristic_;
        RestoreCharacteristicValues();
        factored_ = false;
    }
    void HoldSeismicAtZero() {
        SeismicBackup = {LoadsData.kh, LoadsData.kv};
        seismic_ = SeismicBackup;
        seismicHeld_ = true;
        LoadsData.kh = 0.0;
        LoadsData.kv = 0.0;
    }
    void ReleaseSeismic() {
        if (!seismicHeld_) return;
        LoadsData.kh = seismic_.kh;
        LoadsData.kv = seismic_.kv;
        seismicHeld_ = false;
    }
    void SuspendStandard() {
        if (!NormativeSelected) return;
        SavedNormativeSelected = true;
        NormativeSelected = false;
        standardSuspended_ = true;
    }
    void ResumeStandard() {
        if (!standardSuspended_) return;
        SavedNormativeSelected = false;
        NormativeSelected = true;
        standardSuspended_ = false;
    }
    void RestoreAll() {
        OverturningSetFlag = false;
        RestoreFactors();
        ReleaseSeismic();
        ResumeStandard();
    }

    // A completed run leaves the input check's cleaning in place (an empty entry the analyses
    // read as 0 then shows as 0); a stopped one leaves the input as the person entered it.
    void PutBackEmptyEntries() const { entered_.PutBack(); }

private:
    int exceptionsAtStart_;
    // Noted before the first input check of the run cleans anything.
    EmptyEntries entered_;
    bool factored_ = false;
    CharacteristicValues characteristic_;
    bool seismicHeld_ = false;
    SeismicCoefficients seismic_;
    bool standardSuspended_ = false;
};

// ---- One pass ----------------------------------------------------------------------------------

void OnCanvas(const RunAllHooks& hooks, const std::function<void(Canvas&)>& search) {
    if (hooks.onCanvas) {
        hooks.onCanvas(search);
        return;
    }
    NullCanvas canvas;
    search(canvas);
}

void Redraw(const RunAllHooks& hooks) {
    if (hooks.redraw) {
        hooks.redraw();
    } else {
        RebuildAnalysisGeometry();
    }
}

// Cancel is shown while the analyses of a pass run, whichever way they end.
class CancelShownDuringPass {
public:
    explicit CancelShownDuringPass(const RunAllHooks& hooks) : hooks_(hooks) {
        if (hooks_.cancelVisible) hooks_.cancelVisible(true);
    }
    ~CancelShownDuringPass() {
        if (hooks_.cancelVisible) hooks_.cancelVisible(false);
    }
    CancelShownDuringPass(const CancelShownDuringPass&) = delete;
    CancelShownDuringPass& operator=(const CancelShownDuringPass&) = delete;

private:
    const RunAllHooks& hooks_;
};

// The input check of a pass. The passes check the same input, so a fault they share is told
// once per run, not once per pass.
bool ValidateForPass(std::vector<std::string>& told) {
    const HostHooks saved = CurrentHostHooks();
    struct PutBack {
        const HostHooks& hooks;
        ~PutBack() { SetHostHooks(hooks); }
    } putBack{saved};
    HostHooks once = saved;
    once.notify = [&told, &saved](const std::string& text, MessageIcon icon) {
        if (std::find(told.begin(), told.end(), text) != told.end()) return;
        told.push_back(text);
        if (saved.notify) saved.notify(text, icon);
    };
    SetHostHooks(std::move(once));
    return ValidateInput();
}

// The wall checks, the internal stresses of every layer and the slip circle search on the model
// as it stands, with the redraws between them. The factor handling is the caller's.
// On a worker: the thrust searches of a pass (the whole wall's and each gabion layer's) read
// nothing another of them computes. They start side by side on more workers, each on a copy of
// the pass's model set up as the pass sets it up before that search, and keep their results;
// the pass then finds each one kept, or waits for the one still under way. Where a copy's
// inputs differ from the pass's in any bit, the pass searches itself: the numbers are the
// pass's own either way.
//
// The slip circle search starts beside them. It reads the section, the soils, the water, the
// loads, the factors and the search settings; the wall checks and the thrust searches change
// none of these (they write only their results, and the soil and water lines a thrust search
// extends onto the wall's back are built afresh by the redraw the pass makes before the circle
// search). So a copy of the pass's model taken before them, with its section built afresh as
// that redraw builds it, gives the circle search the same inputs bit for bit.
class CircleSearchBeside {
public:
    explicit CircleSearchBeside(std::shared_ptr<const ModelState> copy) : copy_(std::move(copy)) {}

    std::function<void()> Task(const std::shared_ptr<CircleSearchBeside>& self) {
        return [self] { self->SearchOnWorker(); };
    }

    // In the pass, where it would search: true when the worker's search is taken into the
    // pass's records, as if the pass had searched itself; false when the pass must search (no
    // worker had taken the search up yet, or the worker's search did not end normally).
    bool TakeInto(double& factor, Circle& circle) {
        std::unique_lock lock(mutex_);
        if (!taken_) {
            taken_ = true;  // the pass searches itself; a worker coming later leaves it
            return false;
        }
        ended_.wait(lock, [this] { return done_; });
        if (!found_) return false;
        factor = factor_;
        circle = circle_;
        OverallSearchData = search_;
        BestSearchVertex = best_;
        SliceBoundaries = slices_;
        BackfillLayerOrder = backfillOrder_;
        FoundationLayerOrder = foundationOrder_;
        SlipArcPixelEnds = arcEnds_;
        AnalysisAborted = aborted_;
        return true;
    }

private:
    void SearchOnWorker() {
        {
            const std::lock_guard lock(mutex_);
            if (taken_) return;
            taken_ = true;
        }
        // Told on every way out, so that the pass never waits for a search that is not under way.
        struct Done {
            CircleSearchBeside& beside;
            bool found = false;
            ~Done() {
                {
                    const std::lock_guard lock(beside.mutex_);
                    beside.found_ = found;
                    beside.done_ = true;
                }
                beside.ended_.notify_all();
            }
        } done{*this};
        InstallModelState(*copy_);
        AbortRequested = 0;
        if (!RebuildAnalysisGeometry()) return;
        AnalysisAborted = false;  // as the wall checks before it leave it in the pass
        NullCanvas canvas;
        Circle circle;
        const double factor =
            OverallStability(canvas, circle, AnalysisOptions.showRuptureSurfaces);
        const std::lock_guard lock(mutex_);
        factor_ = factor;
        circle_ = circle;
        search_ = OverallSearchData;
        best_ = BestSearchVertex;
        slices_ = SliceBoundaries;
        backfillOrder_ = BackfillLayerOrder;
        foundationOrder_ = FoundationLayerOrder;
        arcEnds_ = SlipArcPixelEnds;
        aborted_ = AnalysisAborted;
        done.found = true;
    }

    std::shared_ptr<const ModelState> copy_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool taken_ = false, done_ = false, found_ = false;
    // What the search leaves in the model.
    double factor_ = 0.0;
    Circle circle_;
    OverallSearchRecord search_;
    SearchVertexRecord best_;
    SliceBoundaryList slices_;
    std::array<int, 6> backfillOrder_{};
    std::array<int, 5> foundationOrder_{};
    std::array<int, 4> arcEnds_{};
    bool aborted_ = false;
};

std::unique_ptr<BackgroundTasks> StartSearches(std::shared_ptr<CircleSearchBeside>& circle) {
    auto copy = std::make_shared<const ModelState>(CaptureModelState());
    std::vector<std::function<void()>> tasks;
    // First: the circle search is short, and the pass waits for it at its end.
    circle = std::make_shared<CircleSearchBeside>(copy);
    tasks.push_back(circle->Task(circle));
    const int layers = std::clamp(WallData.GabionLayerCount, 0, MaxGabionLayers);
    for (int n = 0; n <= layers; ++n) {
        tasks.push_back([copy, n] {
            InstallModelState(*copy);
            AbortRequested = 0;
            if (!RebuildAnalysisGeometry()) return;
            if (n > 0) {
                Segment whole;
                PrepareWedgeBase(0, whole);
            }
            Segment back;
            PrepareWedgeBase(n, back);
            TrialWedgeDepth = 0;
            ResultsValid = false;
            NullCanvas canvas;
            WedgeResult thrust;
            TrialWedgeThrust(canvas, back, thrust, false);
        });
    }
    return std::make_unique<BackgroundTasks>(std::move(tasks));
}

PassResult RunPass(int pass, bool factored, const RunAllHooks& hooks,
                   std::vector<std::string>& told, bool searchesSideBySide = false) {
    PassResult out;
    out.factored = factored;

    // Each pass starts from no results: a thrust or a check left by an earlier pass or command
    // would otherwise be taken for this pass's, under other factors.
    InvalidateResultFlags();
    if (pass == 1 || pass == 4) {
        BestSearchVertex = SearchVertexRecord{};
        AbortRequested = 0;
        AnalysisAborted = false;
    }
    if (hooks.passStarting) hooks.passStarting(pass);
    if (hooks.passesUnderWay) hooks.passesUnderWay({pass});

    if (!ValidateForPass(told)) return out;
    out.validated = true;
    std::shared_ptr<CircleSearchBeside> circleBeside;
    std::unique_ptr<BackgroundTasks> searches;
    if (searchesSideBySide && !AnalysisOptions.showRuptureSurfaces)
        searches = StartSearches(circleBeside);
    {
        CancelShownDuringPass cancel(hooks);
        OnCanvas(hooks, [&](Canvas& canvas) {
            for (int kind = 1; kind <= 3; ++kind) {
                const AnalysisOutcome outcome = AnalyseWall(canvas, kind);
                if (outcome == AnalysisOutcome::Rejected) {
                    out.validated = false;  // the section could not be built
                    return;
                }
                if (outcome == AnalysisOutcome::Aborted) return;
            }
            ChosenStressLayers = AllGabionLayers();
            if (hooks.layersChosen) hooks.layersChosen();
            AnalyseInternalStresses(canvas);
        });
        if (!out.validated) return out;
        if (!AnalysisAborted) {
            Redraw(hooks);
            if (!circleBeside || !circleBeside->TakeInto(OverallSafetyFactor, CriticalCircle)) {
                OnCanvas(hooks, [](Canvas& canvas) {
                    OverallSafetyFactor = OverallStability(canvas, CriticalCircle,
                                                           AnalysisOptions.showRuptureSurfaces);
                });
            }
        }
    }
    out.aborted = AnalysisAborted;
    if (!out.aborted) {
        Redraw(hooks);
        if ((pass == 1 || pass == 4) && hooks.designPassShown) hooks.designPassShown();
    }
    out.wall = ResultRecords[0];
    out.summary = WallAnalysisSummary;
    out.overallFactor = OverallSafetyFactor;
    out.circleCount = OverallSearchData.circleCount;
    out.criticalCircle = CriticalCircle;
    return out;
}

// ---- The passes side by side ------------------------------------------------------------------

// The four passes read nothing another pass computed: each runs on a worker thread on its own
// copy of the model, set up as the pass would find it, and the main thread then takes their
// results in the order of the passes, as if it had run them itself.

struct PassCopy {
    ModelState state;
    bool factored = false;
};

struct PassDone {
    PassResult result;
    ModelState state;  // the worker's records after the pass
    std::vector<std::pair<std::string, MessageIcon>> notices;  // the input check's, in order
};

// Whether this run's passes go to workers: with more than one worker, and unless the trial
// lines are to be drawn on the window (only the main thread draws there; the engineer who
// asked to watch them sees them one pass after another as before).
// By default only a backfill of three soil layers or more goes to workers: the searches of a
// simpler wall take milliseconds, less than starting the threads and copying the model costs.
// A worker count set on purpose (QUARN_WORKERS, SetAnalysisWorkers) applies to every wall.
constexpr int kSoilLayersWorthWorkers = 3;

bool PassesSideBySide(const RunAllHooks& hooks) {
    if (AnalysisWorkers() <= 1 || (hooks.onCanvas && AnalysisOptions.showRuptureSurfaces))
        return false;
    return AnalysisWorkersChosen() || BackfillData.BackfillLayerCount >= kSoilLayersWorthWorkers;
}

// The model as each pass would find it, made with the same steps as the passes run in place;
// the model is as it was afterwards.
std::array<PassCopy, 5> PassCopies(RunRestoreGuard& guard) {
    std::array<PassCopy, 5> copies;
    const bool standard = NormativeSelected;
    if (standard) guard.ApplyFactors();
    copies[1] = {CaptureModelState(), standard};
    guard.RestoreFactors();

    guard.SuspendStandard();
    OverturningSetFlag = true;
    guard.ApplyFactors();
    copies[2] = {CaptureModelState(), true};
    OverturningSetFlag = false;
    guard.RestoreFactors();
    guard.HoldSeismicAtZero();

    copies[3] = {CaptureModelState(), false};
    guard.ResumeStandard();
    guard.ReleaseSeismic();

    const bool standardAgain = NormativeSelected;
    if (standardAgain) guard.ApplyFactors();
    copies[4] = {CaptureModelState(), standardAgain};
    guard.RestoreFactors();
    return copies;
}

// Runs the four passes on workers. False when Cancel was pressed and "Abort calculation?"
// answered Yes: every worker was stopped and nothing they computed is kept.
bool RunPassesOnWorkers(const std::array<PassCopy, 5>& copies, std::array<PassDone, 5>& done,
                        const RunAllHooks& hooks) {
    // Which passes a worker has taken up and which it has ended, for the progress the main
    // thread shows while it waits.
    std::array<std::atomic<bool>, 5> started{}, ended{};
    std::vector<std::function<void()>> tasks;
    for (int pass = 1; pass <= 4; ++pass) {
        tasks.push_back([pass, &copies, &done, &started, &ended] {
            started[static_cast<size_t>(pass)].store(true, std::memory_order_release);
            struct Ended {
                std::atomic<bool>& flag;
                ~Ended() { flag.store(true, std::memory_order_release); }
            } endedOnEveryWayOut{ended[static_cast<size_t>(pass)]};
            const PassCopy& copy = copies[static_cast<size_t>(pass)];
            PassDone& out = done[static_cast<size_t>(pass)];
            InstallModelState(copy.state);
            AbortRequested = 0;  // Cancel is the main thread's
            HostHooks record;
            record.notify = [&out](const std::string& text, MessageIcon icon) {
                out.notices.emplace_back(text, icon);
            };
            SetHostHooks(std::move(record));
            std::vector<std::string> told;
            out.result = RunPass(pass, copy.factored, RunAllHooks{}, told, true);
            out.state = CaptureModelState();
            ResetHostHooks();
        });
    }
    std::atomic<bool> stop{false};
    bool aborted = false;
    std::vector<int> shown{-1};  // no list told yet
    auto tellPassesUnderWay = [&] {
        if (!hooks.passesUnderWay) return;
        std::vector<int> now;
        for (int pass = 1; pass <= 4; ++pass)
            if (started[static_cast<size_t>(pass)].load(std::memory_order_acquire) &&
                !ended[static_cast<size_t>(pass)].load(std::memory_order_acquire))
                now.push_back(pass);
        // Before a worker has taken up a pass there is nothing to tell yet.
        if (now.empty() || now == shown) return;
        shown = now;
        hooks.passesUnderWay(now);
    };
    CancelShownDuringPass cancel(hooks);
    RunSideBySide(tasks, stop, [&] {
        tellPassesUnderWay();
        AnswerCancelWhileWaiting(stop, aborted);
    });
    if (hooks.passesUnderWay && !shown.empty()) hooks.passesUnderWay({});
    return !aborted;
}

// A pass a worker ran, taken as the pass run in place would have left it: its input notices
// (each told once per run), its records, the redraw and the hooks of a pass.
PassResult TakePass(int pass, PassDone& done, const RunAllHooks& hooks,
                    std::vector<std::string>& told) {
    if (hooks.passStarting) hooks.passStarting(pass);
    for (const auto& [text, icon] : done.notices) {
        if (std::find(told.begin(), told.end(), text) != told.end()) continue;
        told.push_back(text);
        HostNotify(text, icon);
    }
    InstallModelState(done.state, StateScope::PassResults);
    const PassResult& r = done.result;
    if (!r.validated) return r;
    if (hooks.layersChosen) hooks.layersChosen();
    if (!r.aborted) {
        Redraw(hooks);
        if ((pass == 1 || pass == 4) && hooks.designPassShown) hooks.designPassShown();
    }
    return r;
}

// ---- The panel ---------------------------------------------------------------------------------

// A factor of the wall record is shown when it is a number: a negative one too, since it
// tells of a failure. Only "not applicable" (empty) is left out.
bool ShownFactor(double v) { return IsSet(v) && std::isfinite(v); }

void WriteField(PanelResultsRecord& panel, PanelField field, double value) {
    panel[field] = PanelFieldValue{true, value};
}

void WriteOverturning(const PassResult& p, PanelResultsRecord& panel) {
    if (p.wall.computed[2] && ShownFactor(p.summary[2]))
        WriteField(panel, PanelField::Overturning, RoundedToCents(p.summary[2]));
}

// A base pressure as the panel divides by it: a pressure that is not a number is reported and
// taken as -1 (no factor).
double PanelPressure(double pressure, const char* message) {
    if (!std::isnan(pressure)) return pressure;
    HostNotify(message, MessageIcon::None);
    return -1.0;
}

double BaseStressFactor(double allowable, double pressure) {
    return pressure > 0.0 ? RoundedToCents(allowable / pressure) : 0.0;
}

void PanelChanged(const RunAllHooks& hooks) {
    if (hooks.panelChanged) hooks.panelChanged();
}

// The wall's result values as the run found them. A stopped run leaves none of its own: how far
// it got before it saw the stop depends on the threads' timing, and an abort must end the same
// way however late a worker noticed it.
struct WallResultsAtStart {
    std::array<ResultRecord, 26> records = ResultRecords;
    std::array<double, 5> summary = WallAnalysisSummary;
    double overall = OverallSafetyFactor;
    double sliding = SlidingSafetyFactor;
    double eccentricity = BaseEccentricity;

    void PutBack() const {
        ResultRecords = records;
        WallAnalysisSummary = summary;
        OverallSafetyFactor = overall;
        SlidingSafetyFactor = sliding;
        BaseEccentricity = eccentricity;
    }
};

// Yes to "Abort calculation?" ends the run: what the passes computed so far is no result.
RunAllResult& EndAborted(RunAllResult& result, RunRestoreGuard& guard, const RunAllHooks& hooks,
                         const WallResultsAtStart& atStart) {
    guard.RestoreAll();
    guard.PutBackEmptyEntries();
    atStart.PutBack();
    InvalidateResultFlags();
    ClearPanelResults();
    PanelChanged(hooks);
    result.panel = PanelResults;
    result.end = LastRunEnd = RunEnd::Aborted;
    return result;
}

}  // namespace

void FillPanelFromPass(const PassResult& p, bool overturningToo, PanelResultsRecord& panel) {
    if (overturningToo) WriteOverturning(p, panel);
    if (p.wall.computed[1] && ShownFactor(p.summary[1])) {
        WriteField(panel, PanelField::Sliding, RoundedToCents(p.summary[1]));
        WriteField(panel, PanelField::ActiveForce, p.wall.r[1]);
    }
    if (p.circleCount > 0 && p.overallFactor > 0.0 && p.overallFactor < NoValidCircleFactor)
        WriteField(panel, PanelField::Overall, RoundedToCents(p.overallFactor));
    if (p.wall.computed[3]) {
        const double left = PanelPressure(p.wall.r[15], kLeftPressureNotANumber);
        const double right = PanelPressure(p.wall.r[16], kRightPressureNotANumber);
        const double allowable =
            IsSet(FoundationData.maxPressure) ? FoundationData.maxPressure : p.summary[4];
        WriteField(panel, PanelField::BaseStressLeft, BaseStressFactor(allowable, left));
        WriteField(panel, PanelField::BaseStressRight, BaseStressFactor(allowable, right));
    }
}

bool RunGaveResults(const RunAllResult& result) {
    if (result.end != RunEnd::Completed) return false;
    for (int pass = 1; pass <= 4; ++pass)
        if (!result.passes[static_cast<size_t>(pass)].validated) return false;
    return true;
}

bool CheckWallLevels() {
    if (WallData.GabionLayerCount >= 1) return true;
    HostNotify(kWallLevelsWarning, MessageIcon::None);
    LastRunEnd = RunEnd::Refused;
    return false;
}

RunAllResult RunAllAnalyses(const RunAllHooks& hooks) {
    RunAllResult result;
    if (!CheckWallLevels()) {
        result.end = RunEnd::Refused;
        return result;
    }
    RunRestoreGuard guard;
    const WallResultsAtStart atStart;
    ClearPanelResults();
    PanelChanged(hooks);
    const int layers = std::clamp(WallData.GabionLayerCount, 0, MaxGabionLayers);
    std::vector<std::string> told;  // input faults shown in this run

    // With workers, the passes run side by side first; below, each is then taken in its turn.
    std::array<PassDone, 5> done;
    const bool sideBySide = PassesSideBySide(hooks);
    if (sideBySide && !RunPassesOnWorkers(PassCopies(guard), done, hooks)) {
        AnalysisAborted = true;
        return EndAborted(result, guard, hooks, atStart);
    }
    auto runPass = [&](int pass, bool factored) {
        return sideBySide ? TakePass(pass, done[static_cast<size_t>(pass)], hooks, told)
                          : RunPass(pass, factored, hooks, told);
    };

    // ---- Pass 1: design values ---------------------------------------------------------------
    const bool standard = NormativeSelected;
    if (standard) guard.ApplyFactors();
    result.passes[1] = runPass(1, standard);
    guard.RestoreFactors();
    if (result.passes[1].aborted) return EndAborted(result, guard, hooks, atStart);
    // Without a standard the overturning factor is a design one too; pass 4 overwrites it.
    FillPanelFromPass(result.passes[1], !NormativeSelected, PanelResults);
    PanelChanged(hooks);
    LayerRowCount = layers + 1;
    UlsLayerPressures = LayerPressuresFromRecords(layers);

    // ---- Pass 2: the overturning set -----------------------------------------------------------
    guard.SuspendStandard();
    OverturningSetFlag = true;
    guard.ApplyFactors();
    result.passes[2] = runPass(2, true);
    OverturningSetFlag = false;
    guard.RestoreFactors();
    guard.HoldSeismicAtZero();
    if (result.passes[2].aborted) return EndAborted(result, guard, hooks, atStart);
    WriteOverturning(result.passes[2], PanelResults);
    PanelChanged(hooks);

    // ---- Pass 3: characteristic values without seismic action ---------------------------------
    result.passes[3] = runPass(3, false);
    guard.ResumeStandard();
    guard.ReleaseSeismic();
    if (result.passes[3].aborted) return EndAborted(result, guard, hooks, atStart);
    SlsLayerPressures = LayerPressuresFromRecords(layers);
    // The serviceability verdict reads the serviceability factors of these pressures.
    RefreshServiceabilityFactors();
    const std::string verdict = ServiceabilityVerdict(LayerZmtFactors, LayerRowCount);
    if (!verdict.empty()) {
        PanelResults.serviceabilityWritten = true;
        PanelResults.serviceabilityText = verdict;
    }
    PanelChanged(hooks);
    if (hooks.resultsUsable) hooks.resultsUsable();

    // ---- Pass 4: design values again -----------------------------------------------------------
    const bool standardAgain = NormativeSelected;
    if (standardAgain) guard.ApplyFactors();
    result.passes[4] = runPass(4, standardAgain);
    guard.RestoreFactors();
    if (result.passes[4].aborted) return EndAborted(result, guard, hooks, atStart);
    FillPanelFromPass(result.passes[4], !NormativeSelected, PanelResults);
    // Internal stability from the layers' stress checks of this pass, the ones the report lists.
    const std::string internal = InternalStabilityVerdict(InternalStabilityChecks(LayerRowCount));
    if (!internal.empty()) {
        PanelResults.internalWritten = true;
        PanelResults.internalText = internal;
    }
    PanelChanged(hooks);

    result.panel = PanelResults;
    result.rows = LayerRowCount;
    result.uls = UlsLayerPressures;
    result.sls = SlsLayerPressures;
    result.end = LastRunEnd = RunEnd::Completed;
    return result;
}

}  // namespace quarn

#include "ui/main_window/run_all_command.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <exception>

#include "model/analysis_drivers.h"
#include "model/catalogue.h"
#include "model/project.h"
#include "model/results.h"
#include "platform/scope_end.h"
#include "ui/common/message_dialogs.h"
#include "ui/common/progress_windows.h"
#include "ui/dialogs/search_dialogs.h"
#include "ui/main_window/analysis_commands.h"
#include "ui/main_window/results_panel.h"
#include "ui/main_window/run_lock.h"
#include "ui/section_view/section_view.h"

namespace quarn {

namespace {

void SetItemsEnabled(const QList<QPointer<QObject>>& items, bool enabled) {
    for (const QPointer<QObject>& item : items)
        if (item) item->setProperty("enabled", enabled);
}

QList<QPointer<QObject>> Guarded(const QList<QObject*>& items) {
    QList<QPointer<QObject>> out;
    for (QObject* item : items) out.append(QPointer<QObject>(item));
    return out;
}

QString ExceptionText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

// The catalogue numbers of the progress words; "Solving..." is the progress windows' own.
constexpr int kSolvingNumber = 905;
constexpr int kOnePassNumber = 5300;
constexpr int kPassesNumber = 5305;

QString Translated(const char* text, int number) {
    return QString::fromStdString(TranslateText(text, number));
}

}  // namespace

QString PassProgressText(const std::vector<int>& passes) {
    if (passes.empty()) return {};
    QStringList numbers;
    for (int pass : passes) numbers << QString::number(pass);
    const QString which =
        passes.size() == 1
            ? Translated("Pass %1 of 4", kOnePassNumber).arg(numbers.front())
            : Translated("Passes under way: %1 of 4", kPassesNumber).arg(numbers.join(QStringLiteral(", ")));
    return Translated("Solving...", kSolvingNumber) + QLatin1Char(' ') + which;
}

ViewPlace ViewPlace::Now() { return ViewPlace{Zoom, XPan, YPan}; }

void ViewPlace::PutBack() const {
    Zoom = zoom;
    XPan = xPan;
    YPan = yPan;
}

RunAllCommand::RunAllCommand(QWidget* mainWindow, SectionView* view, AnalysisCommands* commands,
                             ResultsPanel* panel, ThrustPanel* thrust, QObject* parent)
    : QObject(parent),
      mainWindow_(mainWindow),
      view_(view),
      commands_(commands),
      panel_(panel),
      thrust_(thrust),
      solveTimerMilliseconds_(SolveProgressWindow::kTimerMilliseconds) {
    Q_ASSERT(commands_ != nullptr);
}

RunAllCommand::~RunAllCommand() = default;

void RunAllCommand::bindRunItems(const QList<QObject*>& items) { runItems_ = Guarded(items); }
void RunAllCommand::bindReportItems(const QList<QObject*>& items) { reportItems_ = Guarded(items); }
void RunAllCommand::bindSaveItems(const QList<QObject*>& items) { saveItems_ = Guarded(items); }
void RunAllCommand::bindViewResultsButton(QAbstractButton* button) { viewResults_ = button; }

void RunAllCommand::setServiceabilityWindow(std::function<void()> showModal,
                                            std::function<bool()> isShowing) {
    showServiceability_ = std::move(showModal);
    serviceabilityIsShowing_ = std::move(isShowing);
}

void RunAllCommand::setRunPause(PauseFunction pause) { runPause_ = std::move(pause); }

void RunAllCommand::setSolveProgressTiming(PauseFunction pause, int timerMilliseconds) {
    solvePause_ = std::move(pause);
    solveTimerMilliseconds_ = timerMilliseconds;
}

void RunAllCommand::SetViewResultsLook(QAbstractButton* button, bool ready) {
    if (button == nullptr) return;
    button->setEnabled(ready);
    button->setStyleSheet(ready ? QStringLiteral("background-color: rgb(%1, %2, %3);")
                                      .arg(kViewResultsColour.red())
                                      .arg(kViewResultsColour.green())
                                      .arg(kViewResultsColour.blue())
                                : QString());
}

void RunAllCommand::RefreshPanels() {
    if (panel_) panel_->Show(PanelResults);
    if (thrust_) thrust_->Show(PanelResults);
}

void RunAllCommand::PanelResultsClear() {
    ++panelClears_;
    SetViewResultsLook(viewResults_, false);
    ClearPanelResults();
    RefreshPanels();
}

void RunAllCommand::SetModeSwitchEnabled(bool enabled) {
    if (!view_) return;
    // The main window moves the switch's items from the view into its toolbar: look for them
    // in the whole window.
    QWidget* root = mainWindow_ ? mainWindow_.data() : static_cast<QWidget*>(view_.data());
    for (QRadioButton* item : root->findChildren<QRadioButton*>())
        if (item->objectName().startsWith(QStringLiteral("RzRadioGroup2_"))) item->setEnabled(enabled);
}

void RunAllCommand::SelectMode(int item) {
    if (!view_) return;
    view_->setModeItem(item);
    view_->RzRadioGroup2Click();
}

void RunAllCommand::ZTM_Safety_Factor() {
    if (ReportRunning || serviceabilityShowing_ || !showServiceability_) return;
    if (serviceabilityIsShowing_ && serviceabilityIsShowing_()) return;
    serviceabilityShowing_ = true;
    AtScopeEnd reset([this] { serviceabilityShowing_ = false; });
    // A copy: the window may run code that sets another one.
    std::function<void()> show = showServiceability_;
    show();
}

void RunAllCommand::PutBackView(const ViewPlace& place) {
    place.PutBack();
    if (view_) view_->RedrawSection();
}

void RunAllCommand::RunAll(const ViewPlace& before) {
    // An earlier run's result must not answer for a run that does not start.
    lastResult_ = RunAllResult{};
    if (!CheckWallLevels()) return;

    // Held for the whole run and put back on every way out: the lock, Cancel hidden, the mode
    // switch and Run usable again.
    RunLockScope lock(commands_->runLock());
    AtScopeEnd release([this] {
        emit passProgressChanged(QString());
        if (commands_->Button1() != nullptr) commands_->setCancelVisible(false);
        SetModeSwitchEnabled(true);
        SetItemsEnabled(runItems_, true);
    });

    SetItemsEnabled(runItems_, false);
    PanelResultsClear();
    SetItemsEnabled(reportItems_, false);
    SetModeSwitchEnabled(false);
    if (!ShowSolveProgress) {
        ShowSolveProgress = true;
    } else if (!ReportRunning) {
        RunSolveProgress(mainWindow_, solvePause_, solveTimerMilliseconds_);
    }

    RunAllHooks hooks;
    if (view_) {
        hooks.onCanvas = [this](const std::function<void(Canvas&)>& search) {
            AnalysisPicture picture(view_);
            search(picture.canvas());
        };
        hooks.redraw = [this] {
            if (view_) view_->RedrawSection();
        };
    }
    hooks.passesUnderWay = [this](const std::vector<int>& passes) {
        emit passProgressChanged(PassProgressText(passes));
    };
    hooks.cancelVisible = [this](bool visible) {
        if (commands_->Button1() != nullptr) commands_->setCancelVisible(visible);
    };
    hooks.layersChosen = [this] {
        if (Tsectionq* chooser = commands_->sectionq())
            chooser->FillLayers(std::clamp(WallData.GabionLayerCount, 0, MaxGabionLayers), true);
    };
    hooks.designPassShown = [this] {
        emit legendPaintRequested();
        if (thrust_) thrust_->show();
    };
    hooks.panelChanged = [this] { RefreshPanels(); };
    hooks.resultsUsable = [this] {
        SetItemsEnabled(reportItems_, true);
        SetItemsEnabled(saveItems_, true);
        SetItemsEnabled(runItems_, true);
    };

    lastResult_ = RunAllAnalyses(hooks);
    EndRun(before);
}

bool RunAllCommand::EndRun(const ViewPlace& before) {
    resultsKept_ = false;
    // No pass is under way any more: the status bar must not say "Solving..." over the
    // results window that may open next (it stays open until the engineer closes it).
    emit passProgressChanged(QString());
    if (lastResult_.end == RunEnd::Aborted) {
        // The run ends here: no serviceability window, the section as it is being edited, at
        // the zoom and pans it had before the run.
        RefreshPanels();
        SelectMode(0);
        PutBackView(before);
        return false;
    }
    if (!RunGaveResults(lastResult_)) {
        // The input check refused the input: it has said why. No results window over a wall it
        // could not build, no report of nothing; the section stays as it is being edited.
        SetItemsEnabled(reportItems_, false);
        RefreshPanels();
        SelectMode(0);
        return false;
    }

    // The results window may run over all standards, which ends by discarding the results it
    // left behind: "View Results" is for the results still on show.
    const unsigned clearsBefore = panelClears_;
    ZTM_Safety_Factor();
    resultsKept_ = panelClears_ == clearsBefore;
    if (NormativeSelected && view_) view_->RedrawSection();
    SetModeSwitchEnabled(true);
    SelectMode(1);
    if (view_) view_->Zoomin1Click();
    return true;
}

void RunAllCommand::AfterFailure() {
    // The model put its values back and discarded the results: show that, and the section
    // without the trial lines of the broken-off search.
    RefreshPanels();
    SetItemsEnabled(runItems_, true);
    if (view_) view_->RedrawSection();
}

void RunAllCommand::All1Click() {
    try {
        RunAll(ViewPlace::Now());
    } catch (...) {
        const QString text = ExceptionText();
        AfterFailure();
        ShowMessageBox(text, MessageType::Error, kButtonsOk);
    }
}

void RunAllCommand::rzbtn_calculateClick() {
    const ViewPlace before = ViewPlace::Now();
    SelectMode(0);
    PauseOrSleep(runPause_)(kRunPauseMilliseconds);
    if (view_) view_->state().RunCommandUsed = true;
    try {
        RunAll(before);
        if (RunGaveResults(lastResult_) && resultsKept_) SetViewResultsLook(viewResults_, true);
    } catch (...) {
        AfterFailure();
        ShowNotice(QString::fromLatin1(kWallLevelsWarning));
    }
}

void RunAllCommand::TakeRunDoneElsewhere(const RunAllResult& result, bool failed) {
    // The same steps, in the same order, as rzbtn_calculateClick and RunAll take around a run.
    const ViewPlace before = ViewPlace::Now();
    SelectMode(0);
    if (view_) view_->state().RunCommandUsed = true;
    // A run that failed or did not start leaves no result, as RunAll's own.
    lastResult_ = failed || result.end == RunEnd::Refused ? RunAllResult{} : result;
    if (failed) {
        AfterFailure();
        ShowNotice(QString::fromLatin1(kWallLevelsWarning));
        return;
    }
    if (result.end == RunEnd::Refused) return;
    // The panel's values are the run's (installed): only the look of a cleared panel here.
    SetViewResultsLook(viewResults_, false);
    SetItemsEnabled(reportItems_, false);
    AtScopeEnd release([this] {
        emit passProgressChanged(QString());
        if (commands_->Button1() != nullptr) commands_->setCancelVisible(false);
        SetModeSwitchEnabled(true);
        SetItemsEnabled(runItems_, true);
    });
    if (result.end != RunEnd::Aborted) {
        RefreshPanels();
        // The run reached its third pass: what resultsUsable enables.
        SetItemsEnabled(reportItems_, true);
        SetItemsEnabled(saveItems_, true);
        // The design passes were shown: what designPassShown does.
        if (RunGaveResults(result)) {
            emit legendPaintRequested();
            if (thrust_) thrust_->show();
        }
    }
    if (EndRun(before) && resultsKept_) SetViewResultsLook(viewResults_, true);
}

void RunAllCommand::RzButton2Click() {
    const bool rupture = AnalysisOptions.showRuptureSurfaces;
    AtScopeEnd restore([rupture] {
        AnalysisOptions.showRuptureSurfaces = rupture;
        // A run that did not start (no gabion layer) leaves the next one its window.
        ShowSolveProgress = true;
    });
    ShowSolveProgress = false;
    AnalysisOptions.showRuptureSurfaces = false;
    rzbtn_calculateClick();
}

}  // namespace quarn

// The All command, the Run button and "View Results": the run of all analyses
// (model/run_all.h) on the section view, with the "Solving..." window, the results panels and,
// at the end, the serviceability check window.
//
// The main window binds its items to the slots and hands over the items the run enables and
// disables; it places the two panels over the section view. The run holds the main window's
// run lock (from AnalysisCommands) and shows that command set's Cancel while a pass runs. A run
// may start inside the serviceability window that ends another one: the lock and the model's
// restoring nest.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

#include "model/run_all.h"
#include "ui/common/window_pause.h"

class QAbstractButton;
class QWidget;

namespace quarn {

class AnalysisCommands;
class ResultsPanel;
class SectionView;
class ThrustPanel;

/// What the window shows of a run under way: "Solving... Pass 2 of 4" while the passes run one
/// after another, "Solving... Passes under way: 1, 3, 4 of 4" while several run side by side;
/// empty when no pass is under way. The words follow the catalogue in force.
QString PassProgressText(const std::vector<int>& passes);

/// The view's zoom and pans, which the project file stores with the input. A run switches the
/// view to edit mode, which takes that mode's zoom; a run that is aborted puts these back, so
/// the project saves as it did before the run.
struct ViewPlace {
    double zoom = 1.0;
    double xPan = 0.0;
    double yPan = 0.0;

    static ViewPlace Now();
    /// Sets the zoom and pans (nothing is redrawn).
    void PutBack() const;
};

class RunAllCommand : public QObject {
    Q_OBJECT
public:
    /// Run's wait after switching to edit mode.
    static constexpr int kRunPauseMilliseconds = 100;

    /// mainWindow: the progress window's parent; view: the section view (nullptr: nothing is
    /// drawn, the geometry is rebuilt alone); commands: the analysis commands whose lock,
    /// Cancel and section chooser the run uses (required); panel, thrust: the two results
    /// panels (either may be nullptr).
    RunAllCommand(QWidget* mainWindow, SectionView* view, AnalysisCommands* commands,
                  ResultsPanel* panel, ThrustPanel* thrust, QObject* parent = nullptr);
    ~RunAllCommand() override;

    /// Items whose enabled state the run sets (QWidget or QAction alike): the Run buttons;
    /// the report items (preview, print, PDF, JPEG buttons and the Print menu item); the Save
    /// items (menu item, speed button, toolbar button).
    void bindRunItems(const QList<QObject*>& items);
    void bindReportItems(const QList<QObject*>& items);
    void bindSaveItems(const QList<QObject*>& items);
    /// The "View Results" button: enabled and coloured after a completed Run, disabled with
    /// the face colour by PanelResultsClear.
    void bindViewResultsButton(QAbstractButton* button);

    /// Shows the serviceability check window modally; `isShowing` tells whether it already is
    /// (empty: only this command's own showing counts). Without a window nothing is shown.
    void setServiceabilityWindow(std::function<void()> showModal,
                                 std::function<bool()> isShowing = {});

    /// The pauses (tests make them instant): Run's 100 ms wait, and the "Solving..." window's.
    void setRunPause(PauseFunction pause);
    void setSolveProgressTiming(PauseFunction pause, int timerMilliseconds);

    /// What the last run returned (each pass's wall results, the tables, the panel).
    const RunAllResult& lastResult() const { return lastResult_; }

    /// Gives the "View Results" button its look: enabled and coloured, or disabled with the
    /// face colour.
    static void SetViewResultsLook(QAbstractButton* button, bool ready);

public slots:
    /// "All": runs every analysis. Never lets an exception out: one that ends the run is shown
    /// with its text.
    void All1Click();
    /// "Run": edit mode, a short wait, then All inside a guard that answers any failure with
    /// the warning kWallLevelsWarning.
    void rzbtn_calculateClick();
    /// "View Results": Run without the "Solving..." window and without trial lines.
    void RzButton2Click();
    /// A Run done on a worker (the run over all standards), whose records this thread has
    /// installed: the window ends it as the Run button ends a run of its own (panels, mode,
    /// zoom, the items enabled, the failure warning), without running anything.
    void TakeRunDoneElsewhere(const RunAllResult& result, bool failed);
    /// Puts the view's zoom and pans back and redraws the section.
    void PutBackView(const ViewPlace& place);
    /// Clears both panels and disables "View Results".
    void PanelResultsClear();
    /// Shows the serviceability check window unless a report is being prepared or it is
    /// already showing.
    void ZTM_Safety_Factor();

signals:
    /// After the design passes: the main window paints the legend.
    void legendPaintRequested();
    /// The passes under way changed: PassProgressText of them, empty once the run is over.
    void passProgressChanged(const QString& text);

private:
    /// The run itself; exceptions go to the caller after everything is put back. `before`:
    /// the view as the person left it, put back when the run is aborted.
    void RunAll(const ViewPlace& before);
    /// The end of a run, run here or on a worker, with lastResult_ its result: the section in
    /// edit mode (the view put back to `before`) after an abort or a refused input, else the
    /// serviceability window and the render view. True when the run gave results.
    bool EndRun(const ViewPlace& before);
    void RefreshPanels();
    void AfterFailure();
    void SetModeSwitchEnabled(bool enabled);
    void SelectMode(int item);

    QPointer<QWidget> mainWindow_;
    QPointer<SectionView> view_;
    AnalysisCommands* commands_;
    QPointer<ResultsPanel> panel_;
    QPointer<ThrustPanel> thrust_;
    QList<QPointer<QObject>> runItems_;
    QList<QPointer<QObject>> reportItems_;
    QList<QPointer<QObject>> saveItems_;
    QPointer<QAbstractButton> viewResults_;
    std::function<void()> showServiceability_;
    std::function<bool()> serviceabilityIsShowing_;
    bool serviceabilityShowing_ = false;
    PauseFunction runPause_;
    PauseFunction solvePause_;
    int solveTimerMilliseconds_;
    RunAllResult lastResult_;
    unsigned panelClears_ = 0;  // PanelResultsClear calls, to see a discard during the results window
    bool resultsKept_ = false;  // the last EndRun's results were still on show when it ended
};

}  // namespace quarn

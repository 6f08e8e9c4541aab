// The analysis commands of the main window: sliding, overturning, foundation pressures,
// internal stresses and overall stability, and the Cancel button that asks a running search
// to stop. The main window binds its menu items and bar items to the slots; it places Panel1
// (the band holding Cancel) where it wants it.
//
// Each command shows a fresh "Solving..." window, then runs its driver on the section
// picture (trial lines drawn with the inverting pen, repainted whenever the search lets
// events run), shows the listing through the listing hook and redraws the section. While a
// command runs the main window is locked (RunLock) except for Cancel.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

#include "model/analysis_drivers.h"
#include "ui/common/window_pause.h"
#include "ui/dialogs/search_dialogs.h"
#include "ui/main_window/run_lock.h"

namespace quarn {

class SectionView;
class TForm1;
class Toptform;

/// Shows a result listing (caption, lines) modally. The program sets it to the report
/// window's ShowText; ui/ does not link the report window. Empty: listings are not shown.
using ResultListingHook = std::function<void(const QString& caption, const QStringList& lines)>;
/// Installs the hook; returns the one it replaces.
ResultListingHook SetResultListingHook(ResultListingHook hook);
/// Shows LastResultListing through the hook.
void ShowLastResultListing();

class AnalysisCommands : public QObject {
    Q_OBJECT
public:
    /// Cancel's message number, and the band's height when docked at the top.
    static constexpr int kCancelTag = 5060;
    static constexpr int kPanelHeight = 41;

    /// mainWindow: the window the lock holds and Cancel gives the focus back to; view: the
    /// section view the trial lines are drawn on and that every command redraws (nullptr:
    /// no picture, nothing redrawn). Panel1 is created as a hidden child of the main window.
    AnalysisCommands(QWidget* mainWindow, SectionView* view, QObject* parent = nullptr);
    ~AnalysisCommands() override;

    /// The band and its Cancel button (hidden and disabled except while a command runs).
    QWidget* Panel1() const { return Panel1_; }
    QPushButton* Button1() const { return Button1_; }
    /// The two dialogs, created once.
    Toverstdata* overstdata() const { return overstdata_; }
    Tsectionq* sectionq() const { return sectionq_; }
    /// The lock held while a command runs; the run of all analyses holds it too.
    RunLock& runLock() { return *runLock_; }

    /// The "Solving..." window's pause and timer delay (tests make them instant).
    void setSolveProgressTiming(PauseFunction pause, int timerMilliseconds);

    /// Shows Cancel (enabled) or hides and disables it.
    void setCancelVisible(bool visible);

public slots:
    void Sliding1Click();
    void Overturning1Click();
    void Foundpressures1Click();
    void Inter1Click();
    void Overallstability1Click();
    /// Cancel: asks the running search to stop and gives the main window the focus.
    void Button1Click();

private:
    /// What every command does once its input is accepted: lock, show Cancel, rebuild when
    /// asked (and the results are not current), run the driver on the section picture, hide
    /// Cancel, show the listing when there is one, redraw.
    void RunDriver(const std::function<AnalysisOutcome(Canvas&)>& driver, bool rebuildFirst);
    void RunWallCheck(int kind);
    void ShowSolveProgress();
    void Redraw();

    QWidget* mainWindow_;
    SectionView* view_;
    // Children of the main window, which may be freed before or after this object.
    QPointer<QWidget> Panel1_;
    QPointer<QPushButton> Button1_;
    QPointer<Toverstdata> overstdata_;
    QPointer<Tsectionq> sectionq_;
    std::unique_ptr<RunLock> runLock_;
    PauseFunction solvePause_;
    int solveTimerMilliseconds_;
};

/// The section picture a command draws its trial lines on: a copy of the section view's
/// picture, put back on the screen every time the search lets events run. Without a view it
/// draws nowhere. Restores the host hooks when it ends.
class AnalysisPicture {
public:
    explicit AnalysisPicture(SectionView* view);
    ~AnalysisPicture();
    AnalysisPicture(const AnalysisPicture&) = delete;
    AnalysisPicture& operator=(const AnalysisPicture&) = delete;

    Canvas& canvas();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Creates the "Analyses Options" dialog, its two information boxes and the administrator lock
/// (children of the main window, kept for the run; the lock opens the standards panel's
/// partial factors) and binds "Analyses options...": the dialog modally, and after OK the
/// analysis results are discarded.
Toptform* BindAnalysisOptions(TForm1& form);

}  // namespace quarn

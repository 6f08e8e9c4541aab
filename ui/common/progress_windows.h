// The "Solving..." window shown before an analysis run, and the progress window of the run
// over all standards.
//
// The "Solving..." window is modal and closes itself: 100 ms after it is shown its timer runs
// the bar through 1..100 % with a 1 ms pause per step, pauses 1 ms a further 100 times and
// 100 ms once, then closes. The analysis starts after it has closed. A fresh window is made
// for every run (RunSolveProgress), so each one starts at 0 %.
#pragma once

#include <QDialog>
#include <QWidget>

#include "ui/common/window_pause.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace quarn {

/// Colour of the panel under the progress text: Windows colour value 3355392, RGB (0, 51, 51).
inline constexpr unsigned kProgressPanelColour = 3355392;

class SolveProgressWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 444;
    static constexpr int kClientHeight = 123;
    static constexpr int kTimerMilliseconds = 100;
    static constexpr int kOpacityAlpha = 200;
    static constexpr int kTitleTag = 900;
    static constexpr int kInfoTag = 905;

    /// An empty pause sleeps for real. The window centres itself on the parent (the main window).
    explicit SolveProgressWindow(QWidget* mainWindow = nullptr, PauseFunction pause = {});

    /// The showing step: translate by tags, translucent (alpha 200 of 255), start Timer1.
    void FormShow();
    /// Timer1's handler: runs the bar and closes the window.
    void Timer1Timer();

    QTimer* timer() const { return Timer1_; }
    QLabel* titleLabel() const { return RzLabel2_; }
    QLabel* infoLabel() const { return lb_info_; }
    QProgressBar* progressBar() const { return rzprgbar_calculate_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    PauseFunction pause_;
    QLabel* band_ = nullptr;
    QLabel* RzLabel2_ = nullptr;
    QWidget* panel_ = nullptr;
    QLabel* lb_info_ = nullptr;
    QProgressBar* rzprgbar_calculate_ = nullptr;
    QTimer* Timer1_ = nullptr;
};

/// What the analysis commands do before a run: a new "Solving..." window over the main window,
/// shown modally (through the dialog runner) until it closes itself, then freed.
/// The timer delay is a parameter only so tests need not wait for it.
void RunSolveProgress(QWidget* mainWindow, PauseFunction pause = {},
                      int timerMilliseconds = SolveProgressWindow::kTimerMilliseconds);

/// The progress window of the run over all standards: the same title and text labels, a second
/// text label, a bar, all written by that run, and Cancel. Sizeable; shown (ShowOnTop) and
/// closed by its caller; showing it changes nothing.
///
/// The run starts from the modal results window: a window of the main window would be stacked
/// below that one and blocked by it, with no Cancel in reach for a run of minutes. ShowOnTop
/// makes it a modal window of the window that is modal at the time; hiding gives it back to
/// the main window.
class SolveAllProgressWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 444;
    static constexpr int kClientHeight = 158;

    explicit SolveAllProgressWindow(QWidget* mainWindow = nullptr);

    /// Shows the window modal and on top of the active modal window (or of the main window
    /// when none is), raised and active.
    void ShowOnTop();

    QLabel* titleLabel() const { return RzLabel2_; }
    QLabel* infoLabel() const { return lb_info_; }
    QLabel* secondLabel() const { return RzLabel1_; }
    QProgressBar* progressBar() const { return rzprgbar_calculate_; }
    /// Asks the running search to stop, as the main window's Cancel does (the search then asks
    /// "Abort calculation?").
    QPushButton* cancelButton() const { return btn_cancel_; }

    /// Lays the two texts out whole, on as many lines as they need at the window's width, with
    /// the bar and Cancel below them; the window grows (or shrinks back, never below its own
    /// height) to hold them. Runs by itself whenever a text changes while the window shows.
    void fitTexts();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool fitting_ = false;
    QWidget* mainWindow_ = nullptr;
    QPushButton* btn_cancel_ = nullptr;
    QLabel* band_ = nullptr;
    QLabel* RzLabel2_ = nullptr;
    QWidget* panel_ = nullptr;
    QLabel* lb_info_ = nullptr;
    QLabel* RzLabel1_ = nullptr;
    QProgressBar* rzprgbar_calculate_ = nullptr;
};

}  // namespace quarn

// The program block: the splash window, the application title, every window the program keeps
// for its whole run (the main window first), the wait until the splash window may close, and
// the hand-over to the main window. The report and product windows live here, not in ui/:
// they link the desktop library, and the main window reaches them through its hooks.
#pragma once

#include <QStringList>

#include <functional>
#include <memory>

#include "ui/common/window_pause.h"

namespace quarn {

class AboutBox;
class PixelsPerInchWindow;
class Program;
class ReportWindow;
class SolveAllProgressWindow;
class SplashWindow;
class TForm1;
class Tfrm_gabion_ZMT;
class TutorialPage;
class WarningBox;

struct ProgramOptions {
    /// The splash window's pauses and those of the run of all analyses (empty: real sleeps).
    PauseFunction pause;
    /// The splash window's timer; tests make it 0.
    int splashTimerMilliseconds = -1;
    /// The "Solving..." window's timer (negative: its own); tests make it 0.
    int solveTimerMilliseconds = -1;
    /// Install the desktop host hooks (tests may keep their own).
    bool installHostHooks = true;
    /// Runs once every window exists, before the splash wait and the main window's first
    /// showing: where the main window's command hooks are set.
    std::function<void(Program&)> wireHooks;
};

class Program {
public:
    /// Runs the start-up sequence up to the message loop: the main window is shown (its first
    /// showing has run) when the constructor returns. `parameters`: the command line without
    /// the program name.
    explicit Program(const QStringList& parameters, ProgramOptions options = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    TForm1* Form1() const { return form1_.get(); }
    SplashWindow* frm_Splash() const { return splash_.get(); }
    AboutBox* aboutBox() const { return aboutBox_.get(); }
    ReportWindow* resform() const { return resform_.get(); }
    TutorialPage* frm_Tutorial() const { return tutorial_.get(); }
    /// The product selection window (owned by the main window, as a dialog of it).
    Tfrm_gabion_ZMT* frm_gabion_ZMT() const;

    /// The message loop; returns when the main window has closed.
    int Exec();

private:
    std::unique_ptr<SplashWindow> splash_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<AboutBox> aboutBox_;
    std::unique_ptr<ReportWindow> resform_;
    std::unique_ptr<WarningBox> F_AVISO_;
    std::unique_ptr<TutorialPage> tutorial_;
    std::unique_ptr<PixelsPerInchWindow> Form6_;
    std::unique_ptr<SolveAllProgressWindow> frm_solve_all_;
};

}  // namespace quarn

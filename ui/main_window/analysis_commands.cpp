/*
 * Runs the wall, internal stress and overall stability analyses from the main window and wires up
 * the options dialog. A command first refuses to start while another holds the run lock, then
 * shows the progress window, collects and checks what it needs, and hands a driver function to
 * RunDriver. RunDriver owns the sequence they share: lock, cleared abort flag, visible Cancel,
 * drawing surface, listing, redraw. Cancel works only through the shared AbortRequested flag.
 * AnalysisPicture temporarily replaces the global host hooks, so its lifetime has to enclose the
 * driver call.
 */
#include "ui/main_window/analysis_commands.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

#include "model/input_validation.h"
#include "model/project.h"
#include "model/results.h"
#include "platform/host.h"
#include "platform/qt_canvas.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/progress_windows.h"
#include "ui/common/translate_form.h"
#include "ui/dialogs/analysis_information_boxes.h"
#include "ui/dialogs/analysis_options_dialog.h"
#include "ui/dialogs/search_dialogs.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/normative_panel.h"
#include "ui/section_view/section_view.h"

namespace quarn {

namespace {

ResultListingHook& ListingHook() {
    static ResultListingHook hook;
    return hook;
}

// Cancel is shown for the whole of a run, whichever way the run ends.
class CancelShown {
public:
    explicit CancelShown(AnalysisCommands& commands) : commands_(commands) {
        commands_.setCancelVisible(true);
    }
    ~CancelShown() { hide(); }
    // Can be called early and again from the destructor; shown_ makes the second call do nothing.
    void hide() {
        if (shown_) commands_.setCancelVisible(false);
        shown_ = false;
    }

private:
    AnalysisCommands& commands_;
    bool shown_ = true;
};

}  // namespace

ResultListingHook SetResultListingHook(ResultListingHook hook) {
    return std::exchange(ListingHook(), std::move(hook));
}

void ShowLastResultListing() {
    if (!ListingHook()) return;
    QStringList lines;
    for (const std::string& line : LastResultListing.lines) lines << QString::fromStdString(line);
    // Copy first: showing the listing may run code that replaces the hook.
    ResultListingHook hook = ListingHook();
    hook(QString::fromStdString(LastResultListing.caption), lines);
}

// ---- The picture the trial lines are drawn on ---------------------------------------------------

struct AnalysisPicture::Impl {
    SectionView* view = nullptr;
    // Declared before qtCanvas, which is built on it: members are destroyed in reverse order, so
    // the canvas goes first.
    QImage image;
    std::unique_ptr<QtCanvas> qtCanvas;
    NullCanvas nullCanvas;
    HostHooks saved;
};

AnalysisPicture::AnalysisPicture(SectionView* view) : impl_(std::make_unique<Impl>()) {
    impl_->view = view;
    impl_->saved = CurrentHostHooks();
    // Without a picture the hooks stay as they are and qtCanvas stays empty, which makes canvas()
    // return the null canvas. The hooks are saved before this return because the destructor puts
    // them back in either case.
    if (view == nullptr || view->editPicture().isNull()) return;
    // The trial lines go onto this separate image, so the view's own picture stays free of them.
    impl_->image = view->editPicture().convertToFormat(QImage::Format_RGB32);
    impl_->qtCanvas = std::make_unique<QtCanvas>(impl_->image);
    HostHooks hooks = impl_->saved;
    // The hook keeps a plain pointer to Impl. It stays valid because Impl lives on the heap and
    // the destructor restores the old hooks before impl_ is released.
    Impl* impl = impl_.get();
    const auto previous = impl_->saved.processEvents;
    hooks.processEvents = [impl, previous] {
        // The label shows a copy: put the picture with its trial lines on the screen first.
        impl->view->image1()->setPixmap(QPixmap::fromImage(impl->image));
        if (previous) previous();
    };
    SetHostHooks(std::move(hooks));
}

AnalysisPicture::~AnalysisPicture() { SetHostHooks(impl_->saved); }

Canvas& AnalysisPicture::canvas() {
    if (impl_->qtCanvas) return *impl_->qtCanvas;
    return impl_->nullCanvas;
}

// ---- The commands ---------------------------------------------------------------------------------

AnalysisCommands::AnalysisCommands(QWidget* mainWindow, SectionView* view, QObject* parent)
    : QObject(parent),
      mainWindow_(mainWindow),
      view_(view),
      solveTimerMilliseconds_(SolveProgressWindow::kTimerMilliseconds) {
    Panel1_ = new QWidget(mainWindow);
    Panel1_->setObjectName(QStringLiteral("Panel1"));
    Panel1_->setMinimumHeight(kPanelHeight);
    auto* layout = new QVBoxLayout(Panel1_);
    layout->setContentsMargins(2, 2, 2, 2);
    Button1_ = new QPushButton(QStringLiteral("Cancel"), Panel1_);
    Button1_->setObjectName(QStringLiteral("Button1"));
    SetComponentTag(Button1_, kCancelTag);
    layout->addWidget(Button1_, 0, Qt::AlignTop);
    layout->addStretch(1);
    // The starting state is the one setCancelVisible(false) produces: button disabled, button and
    // band both hidden.
    Button1_->setEnabled(false);
    Button1_->hide();
    Panel1_->hide();
    connect(Button1_, &QPushButton::clicked, this, &AnalysisCommands::Button1Click);

    overstdata_ = new Toverstdata(mainWindow);
    sectionq_ = new Tsectionq(mainWindow);
    runLock_ = std::make_unique<RunLock>(mainWindow);
    runLock_->allow(Button1_);
}

// The pointers are QPointers, so a child the main window has already freed reads as null and its
// delete does nothing. Button1_ is not deleted here because it goes with its parent Panel1_.
AnalysisCommands::~AnalysisCommands() {
    // Whatever the main window has not freed yet goes with the commands.
    delete overstdata_;
    delete sectionq_;
    delete Panel1_;
}

void AnalysisCommands::setSolveProgressTiming(PauseFunction pause, int timerMilliseconds) {
    solvePause_ = std::move(pause);
    solveTimerMilliseconds_ = timerMilliseconds;
}

void AnalysisCommands::setCancelVisible(bool visible) {
    Button1_->setEnabled(visible);
    Button1_->setVisible(visible);
    Panel1_->setVisible(visible);
}

void AnalysisCommands::ShowSolveProgress() {
    RunSolveProgress(mainWindow_, solvePause_, solveTimerMilliseconds_);
}

void AnalysisCommands::Redraw() {
    if (view_ != nullptr) view_->RedrawSection();
}

void AnalysisCommands::RunDriver(const std::function<AnalysisOutcome(Canvas&)>& driver,
                                 bool rebuildFirst) {
    // Declared before the Cancel guard and so destroyed after it: on every way out Cancel
    // disappears first and the window is unlocked last.
    RunLockScope lock(*runLock_);
    // A Cancel from an earlier run leaves the flag at 1, which would ask this run to stop at once.
    AbortRequested = 0;
    CancelShown cancel(*this);
    // Validation cleaned values the last drawing drew: rebuild before the searches.
    if (rebuildFirst && !ResultsValid && !RebuildAnalysisGeometry()) return;
    AnalysisOutcome outcome;
    {
        // The inner block ends the picture, and with it the replaced host hooks, before the
        // listing opens and the section is redrawn.
        AnalysisPicture picture(view_);
        outcome = driver(picture.canvas());
    }
    // Hidden now and not at the end of the function, so that Cancel is not on offer while the
    // listing is open.
    cancel.hide();
    // Any other outcome shows no listing, but the redraw still follows and takes the trial lines
    // off the screen.
    if (outcome == AnalysisOutcome::Done) ShowLastResultListing();
    Redraw();
}

void AnalysisCommands::RunWallCheck(int kind) {
    // A search lets events run, so a second command can arrive in the middle of one; it is dropped
    // before its progress window appears.
    if (runLock_->locked()) return;
    ShowSolveProgress();
    // AnalyseWall validates and rebuilds itself.
    RunDriver([kind](Canvas& canvas) { return AnalyseWall(canvas, kind); }, false);
}

void AnalysisCommands::Sliding1Click() { RunWallCheck(1); }
void AnalysisCommands::Overturning1Click() { RunWallCheck(2); }
void AnalysisCommands::Foundpressures1Click() { RunWallCheck(3); }

void AnalysisCommands::Inter1Click() {
    if (runLock_->locked()) return;
    ShowSolveProgress();
    // Rejected input stops here: the chooser would offer the old layers and OK would analyse
    // the input just refused.
    if (!ValidateInput()) return;
    // The layer count is limited to 0 to MaxGabionLayers before the chooser is filled, so a count
    // outside that range cannot reach it.
    sectionq_->FillLayers(std::clamp(WallData.GabionLayerCount, 0, MaxGabionLayers), false);
    if (RunModalDialog(*sectionq_) != QDialog::Accepted) return;
    RunDriver([](Canvas& canvas) { return AnalyseInternalStresses(canvas); }, true);
}

void AnalysisCommands::Overallstability1Click() {
    if (runLock_->locked()) return;
    ShowSolveProgress();
    if (RunModalDialog(*overstdata_) != QDialog::Accepted) return;
    // Here the check follows the dialog, unlike in Inter1Click. Refused input ends the command
    // before anything is locked or drawn.
    if (!ValidateInput()) return;
    RunDriver(
        [](Canvas& canvas) {
            // The option is read when the driver runs, after the dialog was accepted, not when the
            // command starts.
            return AnalyseOverallStability(canvas, AnalysisOptions.showRuptureSurfaces);
        },
        true);
}

// Only sets the flag; the click gets through because the search lets events run and the lock
// exempts this button. The flag stays at 1 until the next RunDriver clears it.
void AnalysisCommands::Button1Click() {
    AbortRequested = 1;
    if (mainWindow_ != nullptr) {
        mainWindow_->activateWindow();
        mainWindow_->setFocus();
    }
}

// ---- The options dialog ---------------------------------------------------------------------

Toptform* BindAnalysisOptions(TForm1& form) {
    auto* dialog = new Toptform(&form);
    // The global optform refers to this same dialog, so binding again would point it at the newer
    // one.
    optform = dialog;
    auto* passiveThrust = new Tfrm_pasthrust_inf(&form);
    auto* tensionCrack = new Tfrm_tensioncrack_inf(&form);
    // Both information boxes are given the title label of the options dialog, so the dialog has to
    // be created first.
    passiveThrust->setTitleLabel(dialog->RzLabel4());
    tensionCrack->setTitleLabel(dialog->RzLabel4());
    dialog->setInformationBoxes(passiveThrust, tensionCrack);
    dialog->setAdminLock(new Tfrm_optadm(form.normativePanel(), dialog->rzcb_editnormatives(), &form));
    // The command is stored in the form's command table and may outlive the dialog; the QPointer
    // then reads as null and the command does nothing. Leaving the dialog without OK keeps the
    // current results.
    form.commands().Analysesoptions1Click = [window = QPointer<Toptform>(dialog)] {
        if (window != nullptr && RunModalDialog(*window) == QDialog::Accepted) InvalidateResults();
    };
    return dialog;
}

}  // namespace quarn

#include "app/program.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "app/input_binding.h"
#include "model/analysis_drivers.h"
#include "model/layer_serviceability.h"
#include "model/project.h"
#include "products/normatives_run.h"
#include "products/product_window.h"
#include "products/serviceability_wall_view.h"
#include "products/serviceability_window.h"
#include "reports/printed_report.h"
#include "products/reduction_factor_windows.h"
#include "reports/report_window.h"
#include "ui/dialogs/about_box.h"
#include "ui/main_window/analysis_commands.h"
#include "ui/dialogs/analysis_options_dialog.h"
#include "ui/common/app_title.h"
#include "ui/main_window/file_commands.h"
#include "ui/main_window/input_commands.h"
#include "ui/common/desktop_host.h"
#include "ui/main_window/language_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_commands.h"
#include "ui/common/progress_windows.h"
#include "ui/section_view/section_editor.h"
#include "ui/main_window/run_all_command.h"
#include "ui/common/splash_window.h"
#include "ui/dialogs/unreached_windows.h"

namespace quarn {

namespace {

/// The serviceability wall view's parts that the printed report pictures and reads (no panel
/// before the window first showed a wall).
ReportWallView ServiceabilityWallView() {
    if (quarn::frm_ZMT == nullptr || quarn::frm_ZMT->wallView() == nullptr) return {};
    const Tfrm_ZMT_Wall& view = *quarn::frm_ZMT->wallView();
    return {view.RzPanel2(), view.RzPanel3(), view.partsHiddenWhilePictured(), view.RzLabel35()->text(),
            view.RzLabel36()->text()};
}

/// The two buttons of the serviceability window's header: the printed report of the run just
/// shown, and the run over all standards.
void BindServiceabilityButtons(TForm1& form) {
    if (quarn::frm_ZMT == nullptr) return;
    BindNormativesButton(quarn::frm_ZMT->runAllStandardsButton(), quarn::frm_ZMT->lb_title());
    QPushButton* print = quarn::frm_ZMT->printReportButton();
    print->setEnabled(true);
    QObject::connect(print, &QPushButton::clicked, &form, [&form] {
        if (form.commands().rzbtn_previewClick) form.commands().rzbtn_previewClick();
    });
}

/// Binds the main window's product hooks to the product window.
void WireProductWindow(TForm1& form, Tfrm_gabion_ZMT& window) {
    if (auto* field = form.productText())
        window.setProductNameDisplay([field = QPointer<QLineEdit>(field)](const QString& name) {
            if (field) field->setText(name);
        });
    MainWindowCommands& c = form.commands();
    c.ShowProductWindow = [window = QPointer<TForm1>(&form)] {
        // Opening a project that names no product ends with this choice: it completes the
        // opening and is no change of the user's to save (the file asks for it again).
        const bool unchanged = ProjectUnchanged;
        ShowProductWindow();
        ProjectUnchanged = unchanged;
        // The window's OK enabled Save for the change it saw; the items follow the state kept.
        if (window) window->UpdateSaveItems();
    };
    c.ProductSetupClick = [] {
        if (frm_gabion_ZMT == nullptr) return;
        frm_gabion_ZMT->setCoatingPosition(ProductListPosition);
        frm_gabion_ZMT->setAggressiveness(AggressivenessIndex);
        ShowProductWindow();
    };
}

}  // namespace

Program::Program(const QStringList& parameters, ProgramOptions options) {
    if (options.installHostHooks) InstallDesktopHostHooks();

    splash_ = std::make_unique<SplashWindow>(options.pause);
    if (options.splashTimerMilliseconds >= 0) splash_->timer()->setInterval(options.splashTimerMilliseconds);
    splash_->show();
    SetApplicationTitle(QString::fromLatin1(kStartupApplicationTitle));

    // The windows, main window first: its creation sets the program folder and the data
    // folder the later windows rely on.
    form1_ = std::make_unique<TForm1>();
    form1_->setParameters(parameters);
    BindInputCommands(*form1_);  // the wall setup and the other data-entry dialogs come next
    BindFileCommands(*form1_);   // the file commands, the start page and the settings file
    BindSectionEditor(*form1_, InputCommandsOf(*form1_));  // selection, keys, context menu, drags
    aboutBox_ = std::make_unique<AboutBox>();
    resform_ = std::make_unique<ReportWindow>();
    BindAnalysisOptions(*form1_);  // the options dialog, its information boxes and the lock
    F_AVISO_ = std::make_unique<WarningBox>();
    tutorial_ = std::make_unique<TutorialPage>();
    // Shown at the end of every run of all analyses; with its two information boxes.
    CreateServiceabilityWindow(*form1_, InputCommandsOf(*form1_));
    // A dialog of the main window, freed with it; it fills the wall setup's strong-face list.
    CreateProductWindow(form1_.get(), WallSetupStrongFaceCombo(*form1_));
    BindAmbientAndReductionFactorWindows(*form1_);  // ambient setup, reduction factors, their picture
    Form6_ = std::make_unique<PixelsPerInchWindow>();
    frm_solve_all_ = std::make_unique<SolveAllProgressWindow>(form1_.get());
    CreateNormativesRun(*form1_, frm_solve_all_.get());  // frm_excel and the run over all standards

    form1_->setAboutBox(aboutBox_.get());
    form1_->setTutorial(tutorial_.get());
    BindLanguageCommands(*form1_);
    ReportWindow* report = resform_.get();
    SetResultListingHook([report](const QString& caption, const QStringList& lines) { report->ShowText(caption, lines); });
    // The run's internal verdict reads the serviceability factors of its own pressures.
    InstallServiceabilityRefresh();
    WireProductWindow(*form1_, *quarn::frm_gabion_ZMT);
    BindPrintedReport(*form1_, resform_.get(),
                      {ServiceabilityWallView, [] { return quarn::frm_gabion_ZMT ? quarn::frm_gabion_ZMT->regionCaption() : QString(); },
                       [] { return quarn::frm_gabion_ZMT ? quarn::frm_gabion_ZMT->aggressivenessText() : QString(); },
                       [form = form1_.get()] {
                           // The project's own strong-face product, not where the list stands.
                           const InputCommands* ic = InputCommandsOf(*form);
                           return ic != nullptr && ic->Formwsetup() != nullptr ? ic->Formwsetup()->strongFaceProductName()
                                                                               : QString();
                       },
                       [] {
                           if (quarn::frm_ZMT != nullptr && quarn::frm_ZMT->wallView() != nullptr)
                               quarn::frm_ZMT->wallView()->FormShow();
                       }});
    BindMainWindowCommands(*form1_);  // side panel, documents, Eurocode table, legend, header
    BindServiceabilityButtons(*form1_);  // "Print report" and "Run ALL NORMATIVES " of frm_ZMT
    if (options.pause) {
        const int timer = options.solveTimerMilliseconds >= 0 ? options.solveTimerMilliseconds
                                                              : SolveProgressWindow::kTimerMilliseconds;
        form1_->runAllCommand()->setRunPause(options.pause);
        form1_->runAllCommand()->setSolveProgressTiming(options.pause, timer);
        form1_->analysisCommands()->setSolveProgressTiming(options.pause, timer);
    }
    if (options.wireHooks) options.wireHooks(*this);

    // Let the splash window run until it agrees to close (its timer, then its animation).
    for (;;) {
        QCoreApplication::processEvents();
        if (splash_->MayClose()) break;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    splash_->hide();
    form1_->show();
}

Program::~Program() {
    SetResultListingHook({});
    frm_solve_all_.reset();
    Form6_.reset();
    tutorial_.reset();
    F_AVISO_.reset();
    resform_.reset();
    form1_.reset();  // before the about box it refers to
    aboutBox_.reset();
    splash_.reset();
}

Tfrm_gabion_ZMT* Program::frm_gabion_ZMT() const { return quarn::frm_gabion_ZMT; }

int Program::Exec() { return QApplication::exec(); }

}  // namespace quarn

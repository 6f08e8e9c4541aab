#include "ui/main_window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "model/analysis_drivers.h"
#include "model/catalogue.h"
#include "model/mesh_list.h"
#include "model/project.h"
#include "model/project_file.h"
#include "model/project_info.h"
#include "model/results.h"
#include "model/units.h"
#include "ui/dialogs/about_box.h"
#include "ui/main_window/analysis_commands.h"
#include "ui/common/app_title.h"
#include "ui/common/catalogue_library.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/dpi_rule.h"
#include "ui/common/message_dialogs.h"
#include "ui/common/qt_translations.h"
#include "ui/main_window/normative_panel.h"
#include "ui/main_window/results_panel.h"
#include "ui/main_window/run_all_command.h"
#include "ui/section_view/section_export.h"
#include "ui/section/section_drawing.h"
#include "ui/section/section_editing.h"
#include "ui/section_view/section_view.h"
#include "ui/common/settings_file.h"
#include "ui/common/splash_window.h"
#include "ui/common/standards_loader.h"
#include "ui/common/translate_form.h"
#include "ui/common/translated_windows.h"
#include "ui/dialogs/unreached_windows.h"

namespace quarn {

QPointer<TForm1> Form1;

namespace {

/// Days since 1899-12-30, the date count the printed report uses.
double DayNumber(const QDate& date) { return static_cast<double>(QDate(1899, 12, 30).daysTo(date)); }

bool IsEnabledByName(QObject* root, const char* name) {
    if (auto* w = root->findChild<QWidget*>(QString::fromLatin1(name))) return w->isEnabled();
    if (auto* a = root->findChild<QAction*>(QString::fromLatin1(name))) return a->isEnabled();
    return false;
}

}  // namespace

void SetEnabledByObjectName(QObject* root, const char* name, bool enabled) {
    for (QObject* o : root->findChildren<QObject*>(QString::fromLatin1(name))) {
        if (auto* a = qobject_cast<QAction*>(o)) a->setEnabled(enabled);
        else if (auto* w = qobject_cast<QWidget*>(o)) w->setEnabled(enabled);
    }
}

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    Form1 = this;
    setWindowTitle(QStringLiteral("Quarndex"));

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("panelColumn"));
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);

    view_ = new SectionView(&viewState_);
    view_->setObjectName(QStringLiteral("ScrollBox1"));
    analysis_ = std::make_unique<AnalysisCommands>(this, view_);

    BuildMenus();
    BuildHeaderAndToolbar();

    // The older band: hidden; it holds Cancel, which the analysis commands show during a run.
    QWidget* panel1 = analysis_->Panel1();
    const struct {
        const char* name;
        const char* caption;
        int tag;
        std::function<void()> run;
    } oldButtons[] = {
        {"SpeedButton1", "Open file", 5005, [this] { RunCommand(&MainWindowCommands::Open1Click); }},
        {"SpeedButton2", "Save file", 5010, [this] { if (commands_.Save1Click) commands_.Save1Click(); }},
        {"SpeedButton9", "Make all analysis", 5045, [this] { RunCommand(&MainWindowCommands::SpeedButton9Click); }},
        {"SpeedButton10", "", 0, {}},
    };
    for (const auto& b : oldButtons) {
        auto* button = new QToolButton(panel1);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(QString::fromLatin1(b.caption));
        if (b.tag != 0) SetComponentTag(button, b.tag);
        if (b.run) connect(button, &QToolButton::clicked, this, b.run);
        button->hide();  // never shown, also while the band shows Cancel
        panel1->layout()->addWidget(button);
    }
    column->addWidget(panel1);

    // Client area: one page holding the side panel and the section view.
    auto* panel = new QWidget(central);
    panel->setObjectName(QStringLiteral("panel"));
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    auto* pages = new QTabWidget(panel);
    pages->setObjectName(QStringLiteral("PageControl_KELTRO"));
    pages->tabBar()->hide();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ts_KELTRO1"));
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    RzSplitter1_ = new QSplitter(Qt::Horizontal, page);
    RzSplitter1_->setObjectName(QStringLiteral("RzSplitter1"));
    RzSplitter1_->addWidget(BuildSidePanel());
    auto* right = new QSplitter(Qt::Vertical);
    right->setObjectName(QStringLiteral("RzSplitter2"));
    auto* viewArea = new QWidget;
    auto* viewColumn = new QVBoxLayout(viewArea);
    viewColumn->setContentsMargins(0, 0, 0, 0);
    auto* band = new QWidget(viewArea);
    band->setObjectName(QStringLiteral("RzPanel40"));
    renderBand_ = band;
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(2, 0, 2, 0);
    auto* run2 = new QToolButton(band);
    run2->setObjectName(QStringLiteral("RzToolbarButton1"));
    run2->setText(tr("Run"));
    SetComponentTag(run2, 5140);
    run2->hide();
    connect(run2, &QToolButton::clicked, this, [this] { RunCommand(&MainWindowCommands::rzbtn_calculateClick); });
    bandRow->addWidget(run2);
    bandRow->addStretch(1);
    viewColumn->addWidget(band);
    viewColumn->addWidget(view_, 1);
    right->addWidget(viewArea);
    RzSplitter1_->addWidget(right);
    RzSplitter1_->setStretchFactor(1, 1);
    pageColumn->addWidget(RzSplitter1_);
    pages->addTab(page, QString());
    panelColumn->addWidget(pages);
    column->addWidget(panel, 1);
    BuildStatusBar();
    BuildRunOfAllAnalyses();

    BindSectionViewHooks();
    SetInvalidateResultsHook([this] { InvalidateResultsDesktop(); });
    SetGeometryRebuildHook(BuildAnalysisGeometry);
    qApp->installEventFilter(this);

    FormCreate();
    ApplyDpiRule(this);  // AfterConstruction
}

TForm1::~TForm1() {
    qApp->removeEventFilter(this);
    SetInvalidateResultsHook({});
    if (catalogue_ && CatalogueModule == catalogue_->handle()) UnbindCatalogue();
    // The section view belongs to this window; the commands object must not outlive it.
    analysis_.reset();
}

QAction* TForm1::action(const QString& objectName) const { return findChild<QAction*>(objectName); }

void TForm1::setTutorial(TutorialPage* page) {
    tutorial_ = page;
    if (page == nullptr) return;
    // The tutorial page's language items run the main window's commands.
    page->SetLanguageCommand([this](int languageCode) {
        switch (languageCode) {
        case 1: RunCommand(&MainWindowCommands::English1Click); break;
        case 2: RunCommand(&MainWindowCommands::Portuguese1Click); break;
        case 4: RunCommand(&MainWindowCommands::Spanish1Click); break;
        default: break;
        }
    });
}

void TForm1::setCatalogue(std::unique_ptr<CatalogueLibrary> catalogue) { catalogue_ = std::move(catalogue); }

void TForm1::RunCommand(std::function<void()> MainWindowCommands::*hook) {
    const std::function<void()>& run = commands_.*hook;
    if (run) run();
}

void TForm1::BuildRunOfAllAnalyses() {
    // The two panels float at the section view's top-left corner (and its bottom-left for
    // the thrust); they are not part of its layout. FormResize places them; while they show,
    // the view keeps its buttons and the section right of them.
    rzpanel_SF_ = new ResultsPanel(view_);
    rzpanel_SF_->setObjectName(QStringLiteral("rzpanel_SF"));
    rzpanel_SF_->setAutoFillBackground(true);
    QPalette white = rzpanel_SF_->palette();
    white.setColor(QPalette::Window, Qt::white);
    rzpanel_SF_->setPalette(white);
    rzpanel_SF_->hide();
    rzpanel_AT_ = new ThrustPanel(view_);
    rzpanel_AT_->setObjectName(QStringLiteral("rzpanel_AT"));
    rzpanel_AT_->hide();
    view_->addOverlayPanel(rzpanel_SF_);
    view_->addOverlayPanel(rzpanel_AT_);

    runAll_ = new RunAllCommand(this, view_, analysis_.get(), rzpanel_SF_, rzpanel_AT_, this);
    auto objects = [this](std::initializer_list<const char*> names) {
        QList<QObject*> found;
        for (const char* name : names)
            if (QObject* o = findChild<QObject*>(QString::fromLatin1(name))) found << o;
        return found;
    };
    runAll_->bindRunItems(objects({"rzbtn_calculate", "RzToolbarButton1", "RzBitBtn27"}));
    runAll_->bindReportItems(objects({"rzbtn_preview", "rzbtn_print", "rzbtn_pdf", "rzbtn_jpg", "Menu_Print"}));
    runAll_->bindSaveItems(objects({"Save1", "SpeedButton2", "rzbtn_save"}));
    runAll_->bindViewResultsButton(findChild<QPushButton*>(QStringLiteral("RzBitBtn16")));
    connect(runAll_, &RunAllCommand::legendPaintRequested, this, [this] { RunCommand(&MainWindowCommands::PaintLegend); });
    // The status bar says which pass of a run is under way (the "Solving..." window has closed
    // by then); the run clears it when it ends.
    if (auto* progress = findChild<QLabel*>(QStringLiteral("dxStatusBar1Panel2")))
        connect(runAll_, &RunAllCommand::passProgressChanged, progress, &QLabel::setText);

    // The defaults of the hooks this window can carry out itself; the program may replace them.
    RunAllCommand* run = runAll_;
    commands_.All1Click = [run] { run->All1Click(); };
    commands_.SpeedButton9Click = [run] { run->All1Click(); };
    commands_.rzbtn_calculateClick = [run] { run->rzbtn_calculateClick(); };
    commands_.RzBitBtn27Click = [run] { run->rzbtn_calculateClick(); };
    commands_.RzButton2Click = [run] { run->RzButton2Click(); };
    commands_.PanelResultsClear = [run] { run->PanelResultsClear(); };
    commands_.SetRunDefaults = [] { ShowSolveProgress = true; };
    commands_.ExportDXF1Click = [this] { ExportDXF1Click(*view_); };
}

void TForm1::PlaceResultsOverlays() {
    rzpanel_SF_->adjustSize();
    rzpanel_SF_->move(1, 1);
    // Kept as it is: a resize (full screen, the start-up maximising after a "-x" run) must not
    // take the results of the last run out of view. A new or opened project hides them.
    rzpanel_AT_->adjustSize();
    rzpanel_AT_->move(rzpanel_SF_->x(), std::max(0, view_->height() - 95));
    rzpanel_SF_->raise();
    rzpanel_AT_->raise();
}

void TForm1::BindSectionViewHooks() {
    SectionViewHooks hooks;
    hooks.setSectionCommandsEnabled = [this](bool enabled) {
        for (const char* name : {"ExportDXF1", "Menu_Print", "Print1", "All1", "Sliding1", "Overturning1",
                                 "Foundpressures1", "Inter1", "Overallstability1", "Report1", "SpeedButton9"})
            SetEnabledByObjectName(this, name, enabled);
    };
    hooks.setLayerMenus = [this](const LayerMenuState& s) {
        // Enabled state only: the hidden wall items stay hidden.
        const struct {
            const char* name;
            bool enabled;
        } items[] = {{"Addlayer1", s.addWallLayer},          {"modifylayer", s.modifyWallLayer},
                     {"Deletelayer4", s.deleteWallLayer},    {"Addlayer2", s.addBackfillLayer},
                     {"Modifylayer1", s.modifyBackfillLayer}, {"Deletelayer2", s.deleteBackfillLayer},
                     {"Addlayer3", s.addFoundationLayer},    {"Modifylayer2", s.modifyFoundationLayer},
                     {"Deletelayer3", s.deleteFoundationLayer}};
        for (const auto& item : items) SetEnabledByObjectName(this, item.name, item.enabled);
    };
    hooks.listRecordedGeometry = [this] { RunCommand(&MainWindowCommands::RzButton1Click); };
    hooks.showLegend = [this](bool show) {
        if (commands_.ShowLegend) commands_.ShowLegend(show);
    };
    hooks.analysisRunning = [this] { return analysis_ && analysis_->runLock().locked(); };
    view_->setHooks(std::move(hooks));
}

// ---- Creation, first showing, resizing, closing ------------------------------------------

void TForm1::FormCreate() {
    FirstStartPageShowing = true;
    StartSettingsRun();
    viewState_.ProgramFolder = QDir(ProgramFolder()).filePath(QString()).toStdString();
    if (viewState_.ProgramFolder.empty() || viewState_.ProgramFolder.back() != '/')
        viewState_.ProgramFolder += '/';
    SelectedMeshIndex = 0;

    AnalysisSelection = AnalysisSelectionRecord{};
    StrongFaceSetup = StrongFaceRecord{};
    DiaphragmFlags = DiaphragmRecord{};
    StrongFaceOverride = false;
    DiaphragmOverride = false;
    LoadClassCodes = StandardLoadClassCodes;

    LoadStandardsAtStart(ProgramFolder());
    normative_->Refresh();

    viewState_.PageScale = 1.0;
    ProjectUnchanged = true;
    viewState_.MainWindowClosing = false;
    New1Click();
    setWindowState(windowState() | Qt::WindowMaximized);
    UpdateSaveItems();
    MaxBackfillLengthRatio = 50.0;
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TForm1::FormShow() {
    helpFile_ = QStringLiteral("quarndex.hlp");

    PartialFactors = PartialFactorSet{};
    ReportRunning = false;
    SavedNormativeSelected = false;
    OverturningSetFlag = false;
    RunCommand(&MainWindowCommands::SetRunDefaults);
    AnalysisOptions = AnalysisOptionsRecord{};

    if (commands_.SetWorkbookSheetName) commands_.SetWorkbookSheetName(QStringLiteral("Normatives - Results"));
    if (auto* edition = findChild<QLabel*>(QStringLiteral("RzLabel12"))) edition->setText(QStringLiteral("ZMT 2018"));
    viewState_.RenderMode = true;

    TodayDate = DayNumber(QDate::currentDate());

    LoadEnglishCatalogue();

    ReadMeshListFile(QDir(ProgramFolder()).filePath(QString::fromLatin1(MeshListFileName)).toStdString());

    if (aboutBox_) aboutBox_->FormShow();
    else SetApplicationTitle(QString::fromLatin1(kApplicationTitle));
    ResetProject();
    // The label names the system the model is in: until the start page switches to SI the
    // model is still in the units it started with, and a project opened from the command
    // line stays in them.
    static const char* const systems[] = {"SI", "Technical", "Imperial"};
    RzLabel244_->setText(QString::fromLatin1(systems[ActiveUnitSystem()]));
    if (QAction* german = action(QStringLiteral("German1"))) german->setVisible(false);

    if (!parameters_.isEmpty()) {
        // No start page follows: start-up reads the settings itself and puts every caption in
        // the saved language (the command also translates; the second pass covers a language
        // whose library is missing, which keeps the catalogue bound above). The project stays
        // in the units the file holds; the unit preference waits for a template.
        RunCommand(&MainWindowCommands::ReadSettings);
        RunLanguageCommandOf(LanguageCode);
        extra_translate();
        ApplyCommandLine();
    }

    // Only now may the start page open: the message boxes above run event loops of their own,
    // in which a start page would let the user open a project that start-up then reset.
    startupFinished_ = true;
    PostShowStartPage();
}

void TForm1::RunLanguageCommandOf(int languageCode) {
    std::function<void()> MainWindowCommands::*command = &MainWindowCommands::English1Click;
    switch (languageCode) {
    case 1: command = &MainWindowCommands::Italian1Click; break;
    case 2: command = &MainWindowCommands::Portuguese1Click; break;
    case 3: command = &MainWindowCommands::French1Click; break;
    case 4: command = &MainWindowCommands::Spanish1Click; break;
    case 7: command = &MainWindowCommands::russian1click; break;
    case 10: command = &MainWindowCommands::chinese1Click; break;
    case 11: command = &MainWindowCommands::turkish1Click; break;
    case 12: command = &MainWindowCommands::Australian1Click; break;
    default: break;
    }
    RunCommand(command);
}

void TForm1::LoadEnglishCatalogue() {
    QString error;
    std::unique_ptr<CatalogueLibrary> english = CatalogueLibrary::Load(QStringLiteral("txcat_en.so"), &error);
    if (!english) {
        ShowMessageBox(QStringLiteral("Language DLL file not found"), MessageType::Custom, kButtonsOk, 0);
        return;
    }
    if (catalogue_ && CatalogueModule == catalogue_->handle()) UnbindCatalogue();
    BindCatalogue(english->handle(), english->lookup());
    catalogue_ = std::move(english);
    UseQtTranslationsFor(QStringLiteral("txcat_en.so"));
    if (QAction* item = action(QStringLiteral("English1"))) item->setChecked(true);
    helpFile_ = QStringLiteral("quarn_en.hlp");
    if (tutorial_) {
        tutorial_->TickOnly(tutorial_->english1());
        tutorial_->languageButton()->setText(QString::fromStdString(TranslateText("English", 1645)));
    }
}

void TForm1::ApplyCommandLine() {
    New1Click();
    QStringList names;
    bool analyse = false;
    for (const QString& p : parameters_) {
        if (p == QStringLiteral("-x")) analyse = true;
        if (!p.startsWith(QLatin1Char('-'))) names << p;
    }
    CurrentFilePath = names.join(QLatin1Char(' ')).toStdString();
    const bool read = ReadProjectFile(CurrentFilePath);
    if (read) {
        CurrentFileName = QFileInfo(QString::fromStdString(CurrentFilePath)).fileName().toStdString();
        setWindowTitle(QStringLiteral("Quarndex: ") + QString::fromStdString(CurrentFileName));
    } else {
        // The file did not read: keeping its name would let Save write the empty project over
        // it. Start from a new project instead, as opening a file does.
        ResetToNewProject();
    }
    normative_->Refresh();
    ShowProjectInfo();

    ProjectUnchanged = true;
    DxfMode = false;
    InvalidateResults();
    SetEnabledByObjectName(this, "Save1", false);
    SetEnabledByObjectName(this, "SpeedButton2", false);
    view_->RedrawSection();

    // The product first, as opening a file does: the file holds the ZMT as text, and a run
    // before it is read would check serviceability against a ZMT of 0.
    RunCommand(&MainWindowCommands::ReadProductValues);
    if (auto* product = findChild<QLineEdit*>(QStringLiteral("meshZMT_desc")))
        product->setText(QString::fromStdString(MeshZmtText));
    if (ChosenProductText.empty()) RunCommand(&MainWindowCommands::ShowProductWindow);

    if (read && analyse && !CurrentFileName.empty()) RunCommand(&MainWindowCommands::All1Click);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TForm1::FormResize() {
    if (!viewState_.MainWindowClosing) view_->RedrawSection();
    viewState_.RenderViewResetPending = true;
    const int total = RzSplitter1_->width();
    RzSplitter1_->setSizes({400, std::max(0, total - 400)});
    if (auto* showInput = findChild<QCheckBox*>(QStringLiteral("RzCheckBox1"))) showInput->setChecked(true);
    PlaceResultsOverlays();
    RunCommand(&MainWindowCommands::PaintLegend);
    PostShowStartPage();
    view_->RzRadioGroup2Click();
}

void TForm1::PostShowStartPage() {
    QMetaObject::invokeMethod(this, &TForm1::WmShowStartPage, Qt::QueuedConnection);
}

void TForm1::WmShowStartPage() {
    // Before start-up has finished the message is left for the one FormShow posts at its end.
    if (!startupFinished_ || SplashFinished != 1 || startPageShown_) return;
    startPageShown_ = true;
    SplashFinished = 0;
    if (parameters_.isEmpty()) RunCommand(&MainWindowCommands::ShowStartPage);
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (const QString own = UserDataFolder(); !own.isEmpty())
        QFile::remove(QDir(own).filePath(QStringLiteral("ZMT_RESULTS.txt")));
    bool allowed = ProjectUnchanged;
    if (!allowed) {
        const int answer = ShowMessageBox(QString::fromStdString(TranslateText("File not saved. Save before exit?", 11)),
                                          MessageType::Information, kButtonsYesNoCancel, 0);
        if (answer == kResultYes) {
            // Close only when the project was really written: a cancelled Save as, a declined
            // overwrite or a failed write keeps the window and the changes.
            allowed = commands_.Save1Click && commands_.Save1Click();
        } else if (answer == kResultNo) {
            allowed = true;
        }
    }
    if (!allowed) {
        event->ignore();
        return;
    }
    viewState_.MainWindowClosing = true;
    RunCommand(&MainWindowCommands::SaveSettings);
    if (catalogue_ && CatalogueModule == catalogue_->handle()) UnbindCatalogue();
    catalogue_.reset();
    event->accept();
}

void TForm1::Exit1Click() { close(); }

void TForm1::About1Click() {
    if (aboutBox_) RunModalDialog(*aboutBox_);
}

// ---- Keys and wheel ------------------------------------------------------------------------

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && commands_.FormKeyDown) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Once per key: at the widget that has the focus (or the window when none has).
        const bool target = widget != nullptr && widget->window() == this &&
                            (widget == QApplication::focusWidget() ||
                             (QApplication::focusWidget() == nullptr && widget == this));
        if (target) {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            int key = keyEvent->key();
            commands_.FormKeyDown(key, keyEvent->modifiers());
            if (key == 0) return true;
            // A command that ran a modal dialog leaves the focus elsewhere, often nowhere. The
            // same event then travels on to the parent widgets and would meet this test again
            // (as the window without a focus widget) and run the command a second time. The
            // key has done its work: it goes no further.
            if (QApplication::focusWidget() != widget) return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::wheelEvent(QWheelEvent* event) {
    if (commands_.FormMouseWheel) {
        commands_.FormMouseWheel(event->angleDelta().y() > 0);
        event->accept();
        return;
    }
    QMainWindow::wheelEvent(event);
}

// ---- Units -----------------------------------------------------------------------------------

void TForm1::SI1Click() { SwitchUnits(UnitSI); }
void TForm1::Tech1Click() { SwitchUnits(UnitTechnical); }
void TForm1::Imp1Click() { SwitchUnits(UnitImperial); }

void TForm1::SwitchUnits(int system) {
    static const char* const labels[] = {"SI", "Technical", "Imperial"};
    RzLabel244_->setText(QString::fromLatin1(labels[system]));
    RunCommand(&MainWindowCommands::LayoutHeader);
    const char* const items[] = {"SI1", "Tech1", "Imp1"};
    for (int i = 0; i < 3; ++i)
        if (QAction* item = action(QString::fromLatin1(items[i]))) item->setChecked(i == system);
    SwitchUnitSystem(system);
    InvalidateResults();
    // The overlays hold the last run's numbers in the old units: they no longer apply.
    HideResultsOverlays();
    view_->RedrawSection();
}

// ---- New project and the save items -------------------------------------------------------

void TForm1::New1Click() {
    if (!ProjectUnchanged) {
        const int answer = ShowMessageBox(QString::fromStdString(TranslateText("File not saved. Save it?", 11)),
                                          MessageType::Information, kButtonsYesNoCancel, 0);
        if (answer == kResultYes) {
            // The changes are given up only once they are on disk.
            if (!(commands_.Save1Click && commands_.Save1Click())) return;
        } else if (answer != kResultNo) {
            return;
        }
    }
    ResetToNewProject();
}

void TForm1::ResetToNewProject() {
    ResetProject();
    CurrentFilePath.clear();
    const std::string noname = TranslateText("Noname", 12);
    setWindowTitle(QStringLiteral("Quarndex: ") + QString::fromStdString(noname));
    CurrentFileName = noname;

    ProjectUnchanged = true;
    view_->RedrawSection();
    viewState_.Dragging = false;
    ResetSectionSelection();
    UpdateSaveItems();
    RunCommand(&MainWindowCommands::PanelResultsClear);
    HideResultsOverlays();
    ShowProjectInfo();
}

void TForm1::HideResultsOverlays() {
    rzpanel_SF_->hide();
    rzpanel_AT_->hide();
}

void TForm1::UpdateSaveItems() {
    SetEnabledByObjectName(this, "Save1", false);
    SetEnabledByObjectName(this, "SpeedButton2", false);
    SetEnabledByObjectName(this, "rzbtn_save", !ProjectUnchanged);
    SetEnabledByObjectName(this, "Menu_Save", IsEnabledByName(this, "rzbtn_save"));
}

void TForm1::InvalidateResultsDesktop() {
    // "View Results" goes back to the face colour with its enabled state: a coloured button
    // reads as results ready.
    RunAllCommand::SetViewResultsLook(findChild<QPushButton*>(QStringLiteral("RzBitBtn16")), false);
    const bool changed = !ProjectUnchanged;
    for (const char* name : {"Save1", "SpeedButton2", "rzbtn_save"}) SetEnabledByObjectName(this, name, changed);
    SetEnabledByObjectName(this, "rzbtn_preview", false);
    for (const char* name : {"rzbtn_print", "rzbtn_pdf", "rzbtn_jpg", "Menu_Print"})
        SetEnabledByObjectName(this, name, IsEnabledByName(this, "rzbtn_preview"));
    SetEnabledByObjectName(this, "Menu_Save", IsEnabledByName(this, "rzbtn_save"));
    // Whatever made the results stale (input, standard, approach, units), the project may
    // still count as unchanged: the panels, the thrust and the circle with its factor go
    // every time, not only while Save is on.
    RunCommand(&MainWindowCommands::PanelResultsClear);
    if (!viewState_.MainWindowClosing && view_->showsSearchResult()) view_->RedrawSection();
}

void TForm1::ShowProjectInfo() {
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        const QVariant field = edit->property("infoField");
        if (field.isValid()) edit->setText(QString::fromStdString(ProjectInfo[static_cast<InfoField>(field.toInt())]));
    }
    for (QPlainTextEdit* memo : findChildren<QPlainTextEdit*>()) {
        const QVariant field = memo->property("infoField");
        if (!field.isValid()) continue;
        const QString text = QString::fromStdString(ProjectInfo[static_cast<InfoField>(field.toInt())]);
        if (memo->toPlainText() == text) continue;
        const QSignalBlocker quiet(memo);  // the project's own text, not a typed change
        memo->setPlainText(text);
    }
}

}  // namespace quarn

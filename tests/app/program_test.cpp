// The program block as the user starts it: splash, main window, start page or command-line
// project, run of all analyses on -x, product window, and closing.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <filesystem>
#include <functional>

#include "app/program.h"
#include "model/catalogue.h"
#include "model/layer_serviceability.h"
#include "model/project.h"
#include "model/project_file.h"
#include "model/numtext.h"
#include "model/run_all.h"
#include "model/units.h"
#include "products/product_window.h"
#include "ui/main_window/analysis_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/normative_panel.h"
#include "ui/common/progress_windows.h"
#include "ui/main_window/results_panel.h"
#include "ui/main_window/run_all_command.h"
#include "ui/section_view/section_export.h"
#include "ui/section_view/section_view.h"
#include "ui/common/settings_file.h"
#include "ui/common/splash_window.h"
#include "ui/main_window/start_page.h"
#include "ui/dialog_test_support.h"
#include "support/dxf_reader.h"
#include "support/program_folder.h"
#include "support/template_projects.h"
#include "tests/support/ci_skip.h"

namespace quarn {
namespace {

using testing::DialogTest;
using testing::MakeProgramFolder;

class ProgramTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        folder_ = MakeProgramFolder(QStringLiteral("program"));
        SplashFinished = 0;
    }
    void TearDown() override {
        program_.reset();
        ClearPanelResults();
        LastRunEnd = RunEnd::None;
        ShowSolveProgress = true;
        LanguageCode = 0;  // the settings of one start must not leak into the next test's
        testing::ForgetProgramFolder();
        DialogTest::TearDown();
    }

    /// Starts the program with instant pauses, counting the hooks' runs. `ownCommands`: the
    /// run of all analyses and the product window stay as the program binds them.
    void Start(const QStringList& parameters, bool ownCommands = false, bool realStartPage = false) {
        ProgramOptions options;
        options.pause = [](int) {};
        options.splashTimerMilliseconds = 0;
        options.solveTimerMilliseconds = 0;
        options.installHostHooks = true;
        options.wireHooks = [this, ownCommands, realStartPage](Program& p) {
            MainWindowCommands& c = p.Form1()->commands();
            if (!realStartPage) c.ShowStartPage = [this] { ++startPages_; };
            if (!ownCommands) {
                c.All1Click = [this] { ++runs_; };
                c.ShowProductWindow = [this] { ++productWindows_; };
            }
            // The main window must not show before the splash window has gone.
            p.Form1()->installEventFilter(&showWatch_);
            showWatch_.splash = p.frm_Splash();
        };
        program_ = std::make_unique<Program>(parameters, options);
        Drain();
    }

    struct ShowWatch : QObject {
        QWidget* splash = nullptr;
        bool shownWhileSplashVisible = false;
        int shows = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Show) {
                ++shows;
                if (splash != nullptr && splash->isVisible()) shownWhileSplashVisible = true;
            }
            return false;
        }
    } showWatch_;

    QString WriteProject(const QString& name, const std::string& product) {
        EXPECT_TRUE(ReadProjectFile(QUARN_SOURCE_DIR "/tests/fixtures/small_wall.qxs"));
        ChosenProductText = product;
        const QString path = folder_ + QLatin1Char('/') + name;
        int cancelled = 1;
        EXPECT_TRUE(WriteProjectFile(path.toStdString(), cancelled));
        ResetProject();
        ChosenProductText.clear();
        return path;
    }

    /// "Quarndex: " and the new project's name, from the English catalogue the program binds.
    static QString Noname() {
        return QStringLiteral("Quarndex: ") + QString::fromStdString(TranslateText("Noname", 12));
    }

    QString folder_;
    std::unique_ptr<Program> program_;
    int startPages_ = 0, runs_ = 0, productWindows_ = 0;
};

TEST_F(ProgramTest, NoParametersShowsTheStartPageOnceAfterTheSplash) {
    Start({});
    TForm1* form = program_->Form1();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(program_->frm_Splash()->isVisible());
    EXPECT_EQ(showWatch_.shows, 1);
    EXPECT_FALSE(showWatch_.shownWhileSplashVisible);
    EXPECT_EQ(startPages_, 1);
    form->resize(700, 500);
    Drain();
    form->resize(900, 650);
    Drain();
    EXPECT_EQ(startPages_, 1);
    EXPECT_EQ(runs_, 0);

    // The shipped English catalogue is bound without a notice.
    EXPECT_TRUE(shown_.empty());
    ASSERT_NE(form->catalogue(), nullptr);
    EXPECT_EQ(CatalogueModule, form->catalogue()->handle());
    EXPECT_TRUE(form->action(QStringLiteral("English1"))->isChecked());
    EXPECT_EQ(form->helpFile(), QStringLiteral("quarn_en.hlp"));
    EXPECT_TRUE(program_->frm_Tutorial()->english1()->isChecked());
    EXPECT_EQ(ApplicationTitle(), QStringLiteral("QUARN WIN"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quarndex: Noname"));

    // Result listings go to the report window the program created.
    ResultListingHook listing = SetResultListingHook({});
    EXPECT_TRUE(static_cast<bool>(listing));
    SetResultListingHook(listing);
}

TEST_F(ProgramTest, LanguageCommandsAreBoundToTheMainWindow) {
    Start({});
    TForm1* form = program_->Form1();
    ASSERT_TRUE(form->commands().Spanish1Click);
    form->commands().Spanish1Click();
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(LanguageCode, 4);
    EXPECT_EQ(form->catalogue()->fileName(), QStringLiteral("txcat_sp.so"));
    EXPECT_EQ(form->findChild<QMenu*>(QStringLiteral("dxBarSubItemLanguage"))->title(), QStringLiteral("&Idioma"));
    form->commands().English1Click();
    EXPECT_EQ(LanguageCode, 0);
}

TEST_F(ProgramTest, TheRunOfAllAnalysesRefreshesTheServiceabilityFactors) {
    const ServiceabilityRefreshHook before = SetServiceabilityRefreshHook({});
    Start({});
    const ServiceabilityRefreshHook refresh = SetServiceabilityRefreshHook({});
    ASSERT_TRUE(static_cast<bool>(refresh));
    // It is the per-row computation with the reduction the serviceability view uses.
    ZmtValue = 883.0;
    WallData.baseHeight = 1.0;
    WallData.batter = 0.0;
    LayerRowCount = 1;
    SlsLayerPressures[1] = 5.0;
    LayerZmtFactors.fill(9.0);
    refresh();
    const double refreshed = LayerZmtFactors[1];
    LayerZmtFactors.fill(9.0);
    ComputeLayerServiceability(ShownReductionFactor);
    EXPECT_NE(refreshed, 9.0);
    EXPECT_EQ(refreshed, LayerZmtFactors[1]);
    LayerRowCount = 0;
    ZmtValue = 0.0;
    ResetWall();
    SetServiceabilityRefreshHook(before);
}

struct CatalogueCase {
    const char* name;
    bool present;
    bool withoutLookup;
};
void PrintTo(const CatalogueCase& c, std::ostream* os) { *os << c.name; }

class ProgramCatalogueTest : public ProgramTest, public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P(ProgramCatalogueTest, DamagedInstallKeepsTheBuiltInTexts) {
    testing::ProgramFolderContents contents;
    contents.english = GetParam().present;
    if (GetParam().withoutLookup) contents.englishFrom = QStringLiteral(QUARN_NOEXPORT_MODULE);
    folder_ = MakeProgramFolder(QStringLiteral("damaged"), contents);
    Start({});
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].message, QStringLiteral("Language DLL file not found"));
    EXPECT_EQ(CatalogueModule, nullptr);
    TForm1* form = program_->Form1();
    EXPECT_EQ(form->catalogue(), nullptr);
    EXPECT_FALSE(form->action(QStringLiteral("English1"))->isChecked());
    EXPECT_EQ(form->helpFile(), QStringLiteral("quarndex.hlp"));
    EXPECT_EQ(form->action(QStringLiteral("PDF4"))->text(), QStringLiteral("&New"));
    EXPECT_EQ(startPages_, 1);
}

INSTANTIATE_TEST_SUITE_P(Installs, ProgramCatalogueTest,
                         ::testing::Values(CatalogueCase{"missing", false, false},
                                           CatalogueCase{"without_getnmsg", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CommandLineCase {
    const char* name;
    bool namesProduct;
    int productWindows;
};
void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }

class ProgramCommandLineTest : public ProgramTest, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(ProgramCommandLineTest, ProjectAndXReadsAndAnalyses) {
    const QString path = WriteProject(QStringLiteral("project.qxs"), GetParam().namesProduct ? "Product A" : "");
    Start({path, QStringLiteral("-x")});
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(program_->Form1()->windowTitle(), QStringLiteral("Quarndex: project.qxs"));
    EXPECT_EQ(CurrentFilePath, path.toStdString());
    EXPECT_EQ(runs_, 1);
    EXPECT_EQ(startPages_, 0);
    // Nothing switched the units (the start page does that): the model is in the technical
    // system it starts in, and the label must not claim SI.
    EXPECT_EQ(ActiveUnitSystem(), UnitTechnical);
    EXPECT_EQ(program_->Form1()->findChild<QLabel*>(QStringLiteral("RzLabel244"))->text(), QStringLiteral("Technical"));
    EXPECT_EQ(productWindows_, GetParam().productWindows);
    EXPECT_TRUE(ProjectUnchanged);
}

INSTANTIATE_TEST_SUITE_P(Products, ProgramCommandLineTest,
                         ::testing::Values(CommandLineCase{"names_a_product", true, 0},
                                           CommandLineCase{"names_no_product", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, MalformedProjectWithXStartsANewProject) {
    const QString path = folder_ + QStringLiteral("/project.qxs");
    QFile bad(path);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("QUARN 2.1\r\nnot a number\r\n");
    bad.close();
    Start({path, QStringLiteral("-x")});
    ASSERT_GE(shown_.size(), 1u);
    EXPECT_TRUE(shown_[0].message.contains(QStringLiteral("project.qxs"))) << shown_[0].message.toStdString();
    EXPECT_EQ(program_->Form1()->windowTitle(), Noname());
    EXPECT_TRUE(CurrentFilePath.empty());
    EXPECT_EQ(runs_, 0);
    EXPECT_EQ(startPages_, 0);
}

TEST_F(ProgramTest, XAloneReportsTheMissingFileAndAnalysesNothing) {
    Start({QStringLiteral("-x")});
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_TRUE(shown_[0].message.contains(QStringLiteral("not found"))) << shown_[0].message.toStdString();
    EXPECT_EQ(runs_, 0);
    EXPECT_EQ(startPages_, 0);
    EXPECT_EQ(program_->Form1()->windowTitle(), Noname());
}

TEST_F(ProgramTest, ParametersAreJoinedWithOneBlank) {
    const QString path = WriteProject(QStringLiteral("My wall.qxs"), "Product A");
    Start({folder_ + QStringLiteral("/My"), QStringLiteral("wall.qxs")});
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(CurrentFilePath, path.toStdString());
    EXPECT_EQ(program_->Form1()->windowTitle(), QStringLiteral("Quarndex: My wall.qxs"));
    EXPECT_EQ(runs_, 0) << "no -x";
}

TEST_F(ProgramTest, UnreadableMeshListIsReportedAndStartUpGoesOn) {
    testing::ProgramFolderContents contents;
    contents.hasMesh = true;
    contents.mesh = "x\n";
    folder_ = MakeProgramFolder(QStringLiteral("mesh"), contents);
    Start({});
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_TRUE(shown_[0].message.contains(folder_ + QStringLiteral("/mesh.dat"))) << shown_[0].message.toStdString();
    EXPECT_EQ(MeshChoices.count, 21);
    EXPECT_EQ(DefaultMeshIndex, 9);
    EXPECT_EQ(startPages_, 1);
    EXPECT_EQ(program_->Form1()->windowTitle(), QStringLiteral("Quarndex: Noname"));
}

TEST_F(ProgramTest, MeshListBesideTheProgramIsOffered) {
    testing::ProgramFolderContents contents;
    contents.hasMesh = true;
    contents.mesh = "5 6 9 9 10 12\n";
    folder_ = MakeProgramFolder(QStringLiteral("mesh_ok"), contents);
    Start({});
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(MeshChoices.count, 5);
    EXPECT_EQ(DefaultMeshIndex, 9);
}

// ---- The pieces the program binds into the main window ------------------------------------

/// A shipped template, read in place (nothing is written beside it).
QString Template(const char* name) {
    return QString::fromStdString(testing_support::TemplateProjectPath(name));
}

/// Counts the windows the scripted runner saw, by kind, and closes them as they are.
struct WindowCount {
    int products = 0, solving = 0;
    int modeSwitchEnabledWhileSolving = 0;  // the toolbar's edit/render items, during a run
    std::function<int(QDialog&)> answer() {
        return [this](QDialog& d) {
            if (qobject_cast<Tfrm_gabion_ZMT*>(&d)) ++products;
            if (qobject_cast<SolveProgressWindow*>(&d)) {
                ++solving;
                for (const char* name : {"RzRadioGroup2_0", "RzRadioGroup2_1"}) {
                    auto* item = Form1 ? Form1->findChild<QRadioButton*>(QString::fromLatin1(name)) : nullptr;
                    EXPECT_NE(item, nullptr) << name;
                    if (item != nullptr && item->isEnabled()) ++modeSwitchEnabledWhileSolving;
                }
            }
            return d.result();
        };
    }
};

TEST_F(ProgramTest, TemplateWithXRunsTheFourPassesAndFillsTheResultsPanel) {
    WindowCount windows;
    answer_ = windows.answer();
    Start({Template("QX_04_Phreatic_Surface.qxs"), QStringLiteral("-x")}, true);
    TForm1* form = program_->Form1();
    const RunAllResult& r = form->runAllCommand()->lastResult();
    EXPECT_EQ(r.end, RunEnd::Completed);
    EXPECT_EQ(LastRunEnd, RunEnd::Completed);
    for (int pass = 1; pass <= 4; ++pass) EXPECT_TRUE(r.passes[pass].validated) << "pass " << pass;
    EXPECT_EQ(windows.solving, 1);

    // The factor field shows the sliding factor the last pass (design values) left, written in
    // grey with 2 decimals: the cleared 99.99 is gone. (The numbers themselves are checked
    // against hand calculations by the run's own tests; here only that they reach the window.)
    QLineEdit* sliding = form->rzpanel_SF()->factorField(PanelField::Sliding);
    ASSERT_NE(sliding, nullptr);
    EXPECT_EQ(sliding->objectName(), QStringLiteral("ned_SFSliding"));
    EXPECT_TRUE(PanelResults[PanelField::Sliding].written);
    EXPECT_EQ(sliding->text(), QString::fromStdString(FixedDecimals(r.passes[4].summary[1], 2)));
    EXPECT_NE(sliding->text(), QStringLiteral("99.99"));
    EXPECT_EQ(sliding->palette().color(QPalette::Text), kWrittenFieldColour);
    EXPECT_FALSE(form->rzpanel_AT()->ned_actforce()->text().isEmpty());

    // Both panels float over the section view; the run shows the thrust panel near its lower
    // edge and the results overlay at the top, with its collapse button up beside it.
    EXPECT_EQ(form->rzpanel_SF()->parentWidget(), form->sectionView());
    EXPECT_EQ(form->rzpanel_AT()->parentWidget(), form->sectionView());
    EXPECT_TRUE(form->rzpanel_AT()->isVisible());
    EXPECT_TRUE(form->rzpanel_SF()->isVisible());
    auto* collapse = form->findChild<QToolButton*>(QStringLiteral("spb_colapse"));
    ASSERT_NE(collapse, nullptr);
    EXPECT_TRUE(collapse->isVisible());
    EXPECT_FALSE(collapse->isChecked());
    EXPECT_EQ(form->rzpanel_AT()->y(), form->sectionView()->height() - 95);

    // The template names no product: the product window opens (before the run, which needs it).
    EXPECT_EQ(windows.products, 1);
    EXPECT_EQ(startPages_, 0);
}

TEST_F(ProgramTest, ToolbarRunEnablesViewResultsWhichRunsWithoutTheProgressWindow) {
    WindowCount windows;
    answer_ = windows.answer();
    Start({Template("QX_01_Stepped_inside_with_sloped_uphill.qxs")}, true);
    TForm1* form = program_->Form1();
    auto* viewResults = form->findChild<QPushButton*>(QStringLiteral("RzBitBtn16"));
    auto* run = form->findChild<QToolButton*>(QStringLiteral("rzbtn_calculate"));
    ASSERT_NE(viewResults, nullptr);
    ASSERT_NE(run, nullptr);
    InvalidateResults();
    EXPECT_FALSE(viewResults->isEnabled());
    EXPECT_EQ(LastRunEnd, RunEnd::None) << "no -x: nothing ran at start";

    run->click();
    EXPECT_EQ(LastRunEnd, RunEnd::Completed);
    EXPECT_EQ(windows.solving, 1);
    EXPECT_EQ(windows.modeSwitchEnabledWhileSolving, 0) << "the run locks the toolbar's mode switch";
    EXPECT_TRUE(form->findChild<QRadioButton*>(QStringLiteral("RzRadioGroup2_1"))->isEnabled());
    EXPECT_TRUE(form->findChild<QRadioButton*>(QStringLiteral("RzRadioGroup2_1"))->isChecked());
    EXPECT_TRUE(viewResults->isEnabled());
    EXPECT_TRUE(viewResults->styleSheet().contains(QStringLiteral("rgb(0, 85, 100)")));
    EXPECT_TRUE(form->findChild<QToolButton*>(QStringLiteral("rzbtn_preview"))->isEnabled());
    EXPECT_TRUE(run->isEnabled());
    EXPECT_TRUE(PanelResults[PanelField::Overturning].written);

    viewResults->click();
    EXPECT_EQ(LastRunEnd, RunEnd::Completed);
    EXPECT_EQ(windows.solving, 1) << "View Results shows no progress window";
    EXPECT_TRUE(ShowSolveProgress);

    // An input change clears the panel and takes "View Results" away again.
    ProjectUnchanged = false;
    InvalidateResults();
    EXPECT_FALSE(viewResults->isEnabled());
    EXPECT_FALSE(PanelResults[PanelField::Overturning].written);
    EXPECT_EQ(form->rzpanel_SF()->factorField(PanelField::Overturning)->text(), QStringLiteral("99.99"));
    ProjectUnchanged = true;
}

TEST_F(ProgramTest, ResultsGoEverywhereWhenTheStandardTheApproachOrTheUnitsChange) {
    WindowCount windows;
    answer_ = windows.answer();
    Start({Template("QX_02_Load_on_the_wall.qxs")}, true);
    TForm1* form = program_->Form1();
    NormativePanel* normative = form->normativePanel();
    auto* viewResults = form->findChild<QPushButton*>(QStringLiteral("RzBitBtn16"));
    auto* run = form->findChild<QToolButton*>(QStringLiteral("rzbtn_calculate"));
    SectionView* view = form->sectionView();
    ASSERT_NE(viewResults, nullptr);
    ASSERT_NE(run, nullptr);

    const auto tick = [normative](bool on) {
        normative->checkBox()->setChecked(on);
        normative->RzCheckBox5Click();
    };
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"another approach",
         [normative] {
             normative->designCombo()->setCurrentIndex(1);
             normative->RzComboBox2Change();
         }},
        {"standard unticked", [&tick] { tick(false); }},
        {"units", [form] { form->Tech1Click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->SI1Click();
        tick(true);
        ASSERT_TRUE(NormativeSelected);
        ASSERT_GE(normative->designCombo()->count(), 2);
        run->click();
        Drain();
        ASSERT_EQ(LastRunEnd, RunEnd::Completed);
        ASSERT_TRUE(PanelResults[PanelField::Overall].written);
        ASSERT_TRUE(viewResults->isEnabled());
        ASSERT_FALSE(form->rzpanel_AT()->ned_actforce()->text().isEmpty());
        const QImage withCircle = view->renderPicture();

        c.change();
        Drain();
        // The panel, the thrust (which its expand button would bring back), "View Results" and
        // its colour, and the circle with its factor on the section all go.
        for (PanelField f : {PanelField::Sliding, PanelField::Overturning, PanelField::Overall}) {
            EXPECT_FALSE(PanelResults[f].written) << static_cast<int>(f);
            EXPECT_EQ(form->rzpanel_SF()->factorField(f)->text(), QStringLiteral("99.99"));
        }
        EXPECT_TRUE(form->rzpanel_AT()->ned_actforce()->text().isEmpty());
        EXPECT_FALSE(viewResults->isEnabled());
        EXPECT_TRUE(viewResults->styleSheet().isEmpty());
        // What the view shows is what a fresh drawing of the current state shows: no circle.
        const QImage shown = view->renderPicture();
        EXPECT_NE(shown, withCircle);
        view->RedrawSection();
        EXPECT_EQ(shown, view->renderPicture()) << "the render view still showed the old circle";
    }
    form->SI1Click();
    tick(false);
}

TEST_F(ProgramTest, ProjectWithoutProductShowsTheProductWindowAndItsChoice) {
    const QString path = WriteProject(QStringLiteral("no_product.qxs"), "");
    int products = 0;
    QString chosen;
    answer_ = [&](QDialog& d) {
        auto* window = qobject_cast<Tfrm_gabion_ZMT*>(&d);
        if (window == nullptr) return d.result();
        ++products;
        EXPECT_TRUE(window->databaseLoaded());
        EXPECT_GT(window->visibleProductCount(), 0);
        window->RzBmpButton1Click();  // OK on the product shown first
        chosen = QString::fromStdString(ChosenProductName);
        return d.result();
    };
    Start({path, QStringLiteral("-x")}, true);
    EXPECT_EQ(products, 1);
    EXPECT_EQ(program_->frm_gabion_ZMT(), frm_gabion_ZMT);
    ASSERT_NE(frm_gabion_ZMT, nullptr);
    EXPECT_EQ(frm_gabion_ZMT->parentWidget(), program_->Form1());
    // OK shows the product's name in the side panel's product field.
    EXPECT_FALSE(chosen.isEmpty());
    EXPECT_EQ(program_->Form1()->findChild<QLineEdit*>(QStringLiteral("meshZMT_desc"))->text(), chosen);
}

// Opening a project that names no product ends with the product window; OK there completes the
// opening. The project counts as unchanged, and Save is not offered for it.
TEST_F(ProgramTest, ProductConfirmedWhileOpeningLeavesSaveOff) {
    const QString path = WriteProject(QStringLiteral("no_product.qxs"), "");
    int products = 0;
    answer_ = [&](QDialog& d) {
        auto* window = qobject_cast<Tfrm_gabion_ZMT*>(&d);
        if (window == nullptr) return d.result();
        ++products;
        window->RzBmpButton1Click();  // OK on the product shown first
        return d.result();
    };
    Start({path}, true);
    ASSERT_EQ(products, 1);
    EXPECT_TRUE(ProjectUnchanged);
    for (const char* name : {"rzbtn_save", "Menu_Save"}) {
        QObject* item = program_->Form1()->findChild<QObject*>(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        EXPECT_FALSE(item->property("enabled").toBool()) << name;
    }
}

TEST_F(ProgramTest, EachSidePanelAndOptionsItemOpensItsWindowOnce) {
    QStringList opened;
    answer_ = [&](QDialog& d) {
        opened << QString::fromLatin1(d.metaObject()->className());
        return d.result();
    };
    Start({}, true);
    TForm1* form = program_->Form1();
    auto* panel = form->findChild<QWidget*>(QStringLiteral("RzGroup16"));
    ASSERT_NE(panel, nullptr);
    const struct {
        const char* name;
        std::function<void()> press;
        const char* window;
    } items[] = {
        {"Ambient Setup", [panel] { panel->findChild<QPushButton*>(QStringLiteral("RzBitBtn1"))->click(); },
         "quarn::Tfrm_AmbientSetup"},
        {"hidden Ambient Setup", [panel] { panel->findChild<QPushButton*>(QStringLiteral("RzBitBtn4"))->click(); },
         "quarn::Tfrm_AmbientSetup"},
        {"side panel ?", [panel] { panel->findChild<QPushButton*>(QStringLiteral("btn_Help_RFAux"))->click(); },
         "quarn::Tfrm_HELP_RFAux"},
        {"Reduction Factor", [form] { form->action(QStringLiteral("dxBarButton65"))->trigger(); },
         "quarn::Tfrm_Help_RF"},
        {"EUROCODE", [form] { form->action(QStringLiteral("dxBarButton33"))->trigger(); },
         "quarn::Tfrm_EUROCODE"},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.name);
        opened.clear();
        item.press();
        EXPECT_EQ(opened.join(QStringLiteral(", ")).toStdString(), item.window);
    }
}

TEST_F(ProgramTest, ProductSetupPresetsTheProductWindowThenShowsIt) {
    int shown = 0;
    QStringList checkedCoatings;
    int aggressiveness = -1;
    answer_ = [&](QDialog& d) {
        auto* window = qobject_cast<Tfrm_gabion_ZMT*>(&d);
        if (window == nullptr) return d.result();
        ++shown;
        auto* coatings = window->findChild<QWidget*>(QStringLiteral("RzRadioGroup4"));
        EXPECT_NE(coatings, nullptr);
        if (coatings != nullptr) {
            const QList<QRadioButton*> items = coatings->findChildren<QRadioButton*>();
            EXPECT_EQ(items.size(), 5);
            for (int i = 0; i < items.size(); ++i)
                if (items[i]->isChecked()) checkedCoatings << QString::number(i);
        }
        aggressiveness = window->aggressiveness();
        return d.result();
    };
    Start({}, true);
    ProductListPosition = 7;  // past the five coatings: the last one
    AggressivenessIndex = 1;
    auto* button = program_->Form1()->findChild<QPushButton*>(QStringLiteral("RzBitBtn15"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Product Setup "));
    button->click();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(checkedCoatings, QStringList{QStringLiteral("4")});
    EXPECT_EQ(aggressiveness, 1);

    ProductListPosition = 2;
    AggressivenessIndex = 0;
    checkedCoatings.clear();
    button->click();
    EXPECT_EQ(checkedCoatings, QStringList{QStringLiteral("2")});
    EXPECT_EQ(aggressiveness, 0);
    ProductListPosition = 0;
    AggressivenessIndex = 0;
}

TEST_F(ProgramTest, ProjectNamingAProductTakesItsValuesWithoutTheWindow) {
    ASSERT_TRUE(ReadProjectFile(QUARN_SOURCE_DIR "/tests/fixtures/small_wall.qxs"));
    ChosenProductText = "Product A";
    MeshZmtText = "Mesh A 8x10";
    ZmtValueText = "1.25";
    const QString path = folder_ + QStringLiteral("/with_product.qxs");
    int cancelled = 1;
    ASSERT_TRUE(WriteProjectFile(path.toStdString(), cancelled));
    ResetProject();
    ZmtValue = ZmtValueDouble = -1.0;
    ChosenProductName.clear();
    int products = 0;
    answer_ = [&](QDialog& d) {
        if (qobject_cast<Tfrm_gabion_ZMT*>(&d)) ++products;
        return d.result();
    };
    Start({path}, true);
    EXPECT_EQ(products, 0);
    // The ZMT value is the project's text as a number, and twice it; the name is the mesh text.
    EXPECT_EQ(ZmtValue, 1.25);
    EXPECT_EQ(ZmtValueDouble, 2.5);
    EXPECT_EQ(ChosenProductName, "Mesh A 8x10");
    EXPECT_EQ(program_->Form1()->findChild<QLineEdit*>(QStringLiteral("meshZMT_desc"))->text(),
              QStringLiteral("Mesh A 8x10"));
}

TEST_F(ProgramTest, ExportItemWritesADxfThatAnotherReaderReads) {
    const std::filesystem::path out = std::filesystem::path(folder_.toStdString()).parent_path() / "section.dxf";
    std::filesystem::remove(out);
    int fileDialogs = 0;
    answer_ = [&](QDialog& d) {
        auto* files = qobject_cast<QFileDialog*>(&d);
        if (files == nullptr) return d.result();
        ++fileDialogs;
        files->selectNameFilter(ExportFilters().value(0));  // DXF
        files->selectFile(QString::fromStdString(out.string()));
        return int(QDialog::Accepted);
    };
    Start({Template("QX_04_Phreatic_Surface.qxs")}, true);
    QAction* item = program_->Form1()->action(QStringLiteral("ExportDXF1"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled()) << "the section was drawn";
    item->trigger();
    EXPECT_EQ(fileDialogs, 1);
    ASSERT_TRUE(std::filesystem::exists(out));

    testing_support::ReadBack back;
    std::string why;
    if (!testing_support::ReadWithEzdxf(out.string(), back, why)) QUARN_SKIP_UNLESS_CI(why);
    EXPECT_EQ(back.auditErrors, 0);
    EXPECT_FALSE(back.lines.empty());
}

// ---- Start-up message boxes and the start page ------------------------------------------------

struct StartupMessageCase {
    const char* name;
    bool english;        // txcat_en.so beside the program
    const char* mesh;    // mesh.dat (nullptr: none)
};
void PrintTo(const StartupMessageCase& c, std::ostream* os) { *os << c.name; }

class ProgramStartupMessageTest : public ProgramTest, public ::testing::WithParamInterface<StartupMessageCase> {};

// A message box during start-up runs its own event loop. The start page must not open inside
// it: what the user opens there would be reset when start-up goes on, with the caption still
// naming the template and the project counted as unchanged, so Save would write the empty
// project over the file.
TEST_P(ProgramStartupMessageTest, ATemplateOpenedOnTheStartPageKeepsItsValues) {
    const StartupMessageCase& c = GetParam();
    const char* const kTemplate = "QX_03_Additional_Layer_Foundation_and_Load_on_Backfill.qxs";
    ASSERT_TRUE(testing_support::LoadTemplateProject(kTemplate));
    const int layers = WallData.GabionLayerCount;
    const double baseWidth = WallData.baseWidth;  // m, the same in SI
    ASSERT_GT(layers, 0);
    ResetProject();

    testing::ProgramFolderContents contents;
    contents.english = c.english;
    contents.hasMesh = c.mesh != nullptr;
    if (c.mesh != nullptr) contents.mesh = c.mesh;
    folder_ = MakeProgramFolder(QStringLiteral("startup_message"), contents);
    ASSERT_TRUE(QFile::copy(Template(kTemplate), folder_ + QLatin1Char('/') + QString::fromLatin1(kTemplate)));

    int messageDepth = 0, messages = 0, startPages = 0, startPagesInsideAMessage = 0;
    answer_ = [&](QDialog& d) {
        if (d.objectName() == QStringLiteral("TMessageForm")) {
            // The box as the user sees it: its own event loop, until OK is pressed.
            ++messages;
            ++messageDepth;
            QTimer::singleShot(50, &d, [&d] { testing::Click(d, QStringLiteral("OK")); });
            const int result = d.exec();
            --messageDepth;
            return result;
        }
        if (auto* page = qobject_cast<Tfrm_Begin*>(&d)) {
            ++startPages;
            if (messageDepth > 0) ++startPagesInsideAMessage;
            page->RzBmpButtonClick(3);
            return d.result();
        }
        return d.result();  // the product window: closed as it is
    };
    Start({}, false, true);

    EXPECT_GE(messages, 1);
    EXPECT_EQ(startPages, 1);
    EXPECT_EQ(startPagesInsideAMessage, 0);
    EXPECT_EQ(CurrentFilePath, (folder_ + QLatin1Char('/') + QString::fromLatin1(kTemplate)).toStdString());
    EXPECT_EQ(WallData.GabionLayerCount, layers);
    EXPECT_NEAR(WallData.baseWidth, baseWidth, 1e-9);
    EXPECT_EQ(program_->Form1()->windowTitle(),
              QStringLiteral("Quarndex: ") + QFileInfo(QString::fromLatin1(kTemplate)).completeBaseName());
}

INSTANTIATE_TEST_SUITE_P(Installs, ProgramStartupMessageTest,
                         ::testing::Values(StartupMessageCase{"bad_mesh_list", true, "5 x 9\n"},
                                           StartupMessageCase{"missing_catalogue", false, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Settings, units and language on a command-line start --------------------------------------

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Start-up reads the settings whatever path it takes; a run that changes nothing leaves them
// as they were when the main window closes.
TEST_F(ProgramTest, ACommandLineStartReadsTheSettingsAndKeepsThemOnClose) {
    const QString path = WriteProject(QStringLiteral("project.qxs"), "Product A");
    const QByteArray saved = "[language]\r\nid=4\r\n[unit]\r\nsystem=2\r\n[global]\r\nactive=0\r\n[safety]\r\ntype=0\r\n";
    WriteFile(SettingsFile(), saved);
    Start({path});
    EXPECT_EQ(LanguageCode, 4);
    EXPECT_FALSE(AnalysisSelection.overallStability);
    EXPECT_FALSE(AnalysisSelection.factorsOfSafety);
    EXPECT_EQ(PreferredUnitSystem(), UnitImperial) << "a template chosen later is shown in the saved system";
    EXPECT_TRUE(program_->Form1()->close());
    EXPECT_EQ(ReadFile(SettingsFile()), saved);
}

// The model stays in the units the project file holds; every caption says so, and the texts
// are in the saved language.
TEST_F(ProgramTest, ACommandLineStartShowsCaptionsInTheUnitsAndLanguageInForce) {
    WriteFile(SettingsFile(), "[language]\r\nid=4\r\n");
    QString gridUnit;
    answer_ = [&](QDialog& d) {
        if (d.objectName() == QStringLiteral("frm_ZMT")) {
            d.show();
            Drain();
            if (auto* label = d.findChild<QLabel*>(QStringLiteral("RzLabel16"))) gridUnit = label->text();
            d.reject();
        }
        return d.result();
    };
    Start({Template("QX_04_Phreatic_Surface.qxs"), QStringLiteral("-x")}, true);
    const int system = ActiveUnitSystem();
    EXPECT_EQ(system, UnitTechnical);
    EXPECT_EQ(program_->Form1()->findChild<QLabel*>(QStringLiteral("RzLabel244"))->text(), QStringLiteral("Technical"));
    // Pressure and moment texts included: the serviceability grids and the workbook use them.
    EXPECT_EQ(UnitNames, UnitNamesOf(system));
    EXPECT_EQ(gridUnit, QStringLiteral("[tf/m²]"));

    EXPECT_EQ(LanguageCode, 4);
    ASSERT_NE(program_->Form1()->catalogue(), nullptr);
    EXPECT_EQ(program_->Form1()->catalogue()->fileName(), QStringLiteral("txcat_sp.so"));
    const auto legend = [this](const char* name) {
        auto* label = program_->Form1()->findChild<QLabel*>(QString::fromLatin1(name));
        return label != nullptr ? label->text() : QStringLiteral("(no label)");
    };
    // The Spanish catalogue's own texts for the legend's tags.
    EXPECT_EQ(legend("lb_leg"), QString::fromStdString(TranslateText("Legendas", 110800)));
    EXPECT_EQ(legend("lb_leg"), QStringLiteral("Leyenda"));
    EXPECT_EQ(legend("lb_leg2"), QStringLiteral("Relleno"));
}

// "quarn FILE -x" analyses with the product the file names: its ZMT is stored as text and must
// be a number before the run, or every row is checked against a mesh of no strength.
TEST_F(ProgramTest, AnXStartChecksServiceabilityWithTheProductOfTheFile) {
    ASSERT_TRUE(testing_support::LoadTemplateProject("QX_02_Load_on_the_wall.qxs"));
    ChosenProductText = "Product A";
    MeshZmtText = "Mesh A 8x10";
    ZmtValueText = "883";
    const QString path = folder_ + QStringLiteral("/with_product.qxs");
    int cancelled = 1;
    ASSERT_TRUE(WriteProjectFile(path.toStdString(), cancelled));
    ResetProject();
    ChosenProductText.clear();
    ZmtValueText.clear();
    ZmtValue = ZmtValueDouble = 0.0;

    struct Look {
        double zmt = -1.0;
        std::vector<double> factors;
        std::vector<double> pressures;
    };
    std::vector<Look> looks;
    int products = 0;
    answer_ = [&](QDialog& d) {
        if (qobject_cast<Tfrm_gabion_ZMT*>(&d)) ++products;
        if (d.objectName() == QStringLiteral("frm_ZMT")) {
            d.show();
            Drain();
            Look look;
            look.zmt = ZmtValue;
            for (int r = 1; r <= LayerRowCount; ++r) {
                look.factors.push_back(LayerZmtFactors[static_cast<size_t>(r)]);
                look.pressures.push_back(SlsLayerPressures[static_cast<size_t>(r)]);
            }
            looks.push_back(look);
            d.reject();
        }
        return d.result();
    };
    Start({path, QStringLiteral("-x")}, true);
    EXPECT_EQ(products, 0);
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0].zmt, 883.0);
    ASSERT_FALSE(looks[0].factors.empty());
    // A mesh of 883 under a positive pressure bulges by a finite amount: each such row has a
    // factor above 0 ("Not Applicable" is 0 or below).
    for (size_t r = 0; r < looks[0].factors.size(); ++r)
        if (looks[0].pressures[r] > 0.0) {
            EXPECT_GT(looks[0].factors[r], 0.0) << "row " << r + 1;
        }

    // The toolbar's Run on the project as it stands gives the same rows.
    program_->Form1()->findChild<QToolButton*>(QStringLiteral("rzbtn_calculate"))->click();
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_EQ(looks[1].zmt, 883.0);
    EXPECT_EQ(looks[1].factors, looks[0].factors);
}

}  // namespace
}  // namespace quarn

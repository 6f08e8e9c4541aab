// The program block as the user starts it: splash, main window, start page or command-line
// project, run of all analyses on -x, product window, and closing.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QWidget>

#include "app/program.h"
#include "model/catalogue.h"
#include "model/layer_serviceability.h"
#include "model/project.h"
#include "model/project_file.h"
#include "model/units.h"
#include "ui/analysis_commands.h"
#include "ui/main_window.h"
#include "ui/splash_window.h"
#include "ui/dialog_test_support.h"
#include "support/program_folder.h"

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
        testing::ForgetProgramFolder();
        DialogTest::TearDown();
    }

    /// Starts the program with instant pauses, counting the hooks' runs.
    void Start(const QStringList& parameters) {
        ProgramOptions options;
        options.pause = [](int) {};
        options.splashTimerMilliseconds = 0;
        options.installHostHooks = true;
        options.wireHooks = [this](Program& p) {
            MainWindowCommands& c = p.Form1()->commands();
            c.ShowStartPage = [this] { ++startPages_; };
            c.All1Click = [this] { ++runs_; };
            c.ShowProductWindow = [this] { ++productWindows_; };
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

}  // namespace
}  // namespace quarn

// The All command, Run and "View Results" in a small test host (a main window with the section
// view, the analysis commands' Cancel band, the two results panels and the items the run
// enables), offscreen through the dialog runner.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/analysis_drivers.h"
#include "model/layer_serviceability.h"
#include "model/normative_selection.h"
#include "model/parallel_runs.h"
#include "model/partial_factors.h"
#include "model/project.h"
#include "model/project_file.h"
#include "model/results.h"
#include "model/run_all.h"
#include "model/serviceability_rows.h"
#include "model/standards_database.h"
#include "tests/support/layered_walls.h"
#include "tests/support/partial_factor_fixture.h"
#include "tests/support/template_projects.h"
#include "tests/ui/analysis_run_support.h"
#include "tests/ui/dialog_test_support.h"
#include "ui/common/desktop_host.h"
#include "ui/common/message_dialogs.h"
#include "ui/common/progress_windows.h"
#include "ui/common/standards_loader.h"
#include "ui/main_window/analysis_commands.h"
#include "ui/main_window/results_panel.h"
#include "ui/main_window/run_all_command.h"
#include "ui/section/section_drawing.h"
#include "ui/section_view/section_view.h"

using namespace quarn;
using namespace quarn::testing;
using quarn::testing_support::FreshProject;
using quarn::testing_support::SameBits;
using quarn::testing_support::LoadTemplateProject;
using quarn::testing_support::TemplateNames;

namespace {

// The main window as far as the run needs one: the section view with the results panels over
// its left edge, the Cancel band, a Run and a "View Results" button, and report and Save items.
struct TestHost {
    QMainWindow window;
    SectionViewState state;
    SectionView* view = nullptr;
    ResultsPanel* panel = nullptr;
    ThrustPanel* thrust = nullptr;
    QPushButton* run = nullptr;
    QPushButton* viewResults = nullptr;
    QAction* preview = nullptr;
    QAction* save = nullptr;
    std::unique_ptr<AnalysisCommands> commands;
    std::unique_ptr<RunAllCommand> all;
    int serviceabilityWindows = 0;
    std::function<void()> insideServiceability;
    std::vector<int> pauses;

    TestHost() {
        auto* central = new QWidget(&window);
        auto* layout = new QHBoxLayout(central);
        auto* side = new QVBoxLayout;
        run = new QPushButton(QStringLiteral("Run"), central);
        viewResults = new QPushButton(QStringLiteral("View Results"), central);
        panel = new ResultsPanel(central);
        thrust = new ThrustPanel(central);
        thrust->hide();
        side->addWidget(run);
        side->addWidget(viewResults);
        side->addWidget(panel);
        side->addWidget(thrust);
        side->addStretch(1);
        view = new SectionView(&state, central);
        commands = std::make_unique<AnalysisCommands>(&window, view);
        layout->addLayout(side);
        layout->addWidget(commands->Panel1());
        layout->addWidget(view, 1);
        window.setCentralWidget(central);
        preview = new QAction(QStringLiteral("Preview"), &window);
        save = new QAction(QStringLiteral("Save"), &window);
        commands->setSolveProgressTiming([](int) {}, 0);

        all = std::make_unique<RunAllCommand>(&window, view, commands.get(), panel, thrust);
        all->bindRunItems({run});
        all->bindReportItems({preview});
        all->bindSaveItems({save});
        all->bindViewResultsButton(viewResults);
        all->setRunPause([this](int ms) { pauses.push_back(ms); });
        all->setSolveProgressTiming([](int) {}, 0);
        all->setServiceabilityWindow([this] {
            ++serviceabilityWindows;
            if (insideServiceability) insideServiceability();
        });
        QObject::connect(run, &QPushButton::clicked, all.get(), &RunAllCommand::rzbtn_calculateClick);
        QObject::connect(viewResults, &QPushButton::clicked, all.get(), &RunAllCommand::RzButton2Click);
        all->PanelResultsClear();
        window.resize(1000, 600);
        window.show();
        view->RedrawSection();
    }
    bool modeSwitchEnabled() const {
        for (QRadioButton* b : view->findChildren<QRadioButton*>())
            if (!b->isEnabled()) return false;
        return true;
    }
};

// Which pass runs, told from the model's flags under a selected standard: pass 2 holds the
// overturning flag, pass 3 the standard put aside.
int PassUnderStandard() {
    if (OverturningSetFlag) return 2;
    if (SavedNormativeSelected) return 3;
    return NormativeSelected ? 1 : 0;  // 1 or 4
}

class RunAllCommandTest : public AnalysisRunTest {
protected:
    void SetUp() override {
        AnalysisRunTest::SetUp();
        FreshProject();
        ClearPanelResults();
        LastRunEnd = RunEnd::None;
        ShowSolveProgress = true;
        previousRebuild_ = SetGeometryRebuildHook(&BuildAnalysisGeometry);
        // Some tests act inside a given pass (events, Cancel): the passes run in place, one
        // after another. Side by side: tests/threads.
        SetAnalysisWorkers(1);
    }
    void TearDown() override {
        SetAnalysisWorkers(0);
        ResetHostHooks();
        SetGeometryRebuildHook(std::move(previousRebuild_));
        ClearPanelResults();
        AnalysisAborted = false;
        AbortRequested = 0;
        ReportRunning = false;
        FreshProject();
        AnalysisRunTest::TearDown();
    }

    GeometryRebuildHook previousRebuild_;
};

// ---- A whole Run ------------------------------------------------------------------------------

TEST_F(RunAllCommandTest, RunShowsTheResultsAndEndsInRenderMode) {
    ASSERT_TRUE(LoadTemplateProject(TemplateNames[0]));
    TestHost host;
    InstallDesktopHostHooks();
    host.run->click();

    EXPECT_EQ(host.pauses, std::vector<int>{RunAllCommand::kRunPauseMilliseconds});
    EXPECT_EQ(progressWindows_, 1);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(LastRunEnd, RunEnd::Completed);
    EXPECT_EQ(host.serviceabilityWindows, 1);
    EXPECT_TRUE(host.state.RunCommandUsed);
    EXPECT_EQ(host.view->modeItem(), 1);
    EXPECT_TRUE(host.modeSwitchEnabled());
    EXPECT_TRUE(host.run->isEnabled());
    EXPECT_TRUE(host.preview->isEnabled());
    EXPECT_TRUE(host.save->isEnabled());
    EXPECT_TRUE(host.viewResults->isEnabled());
    EXPECT_TRUE(host.viewResults->styleSheet().contains(QStringLiteral("rgb(0, 85, 100)")));
    EXPECT_TRUE(host.thrust->isVisibleTo(&host.window));
    EXPECT_FALSE(host.commands->runLock().locked());
    EXPECT_FALSE(host.commands->Button1()->isVisible());

    // Every field shows the record with 2 decimals, in grey.
    const RunAllResult& r = host.all->lastResult();
    QLineEdit* sliding = host.panel->factorField(PanelField::Sliding);
    EXPECT_EQ(sliding->text(), QString::fromStdString(FixedDecimals(r.passes[4].summary[1], 2)));
    EXPECT_EQ(sliding->palette().color(QPalette::Text), kWrittenFieldColour);
    EXPECT_EQ(host.thrust->ned_actforce()->text(),
              QString::fromStdString(FixedDecimals(r.passes[4].wall.r[1], 2)));
    EXPECT_EQ(host.panel->verdictField(PanelField::Sliding)->text(), QStringLiteral("Not Satisfied"));
}

TEST_F(RunAllCommandTest, ViewResultsRunsWithoutProgressWindowOrTrialLines) {
    ASSERT_TRUE(LoadTemplateProject(TemplateNames[0]));
    AnalysisOptions.showRuptureSurfaces = true;
    TestHost host;
    host.run->click();
    ASSERT_EQ(progressWindows_, 1);
    ASSERT_TRUE(host.viewResults->isEnabled());

    int events = 0, withTrialLines = 0;
    InstallEventsScript([&] {
        ++events;
        if (AnalysisOptions.showRuptureSurfaces) ++withTrialLines;
    });
    host.viewResults->click();
    EXPECT_EQ(progressWindows_, 1);  // none this time
    EXPECT_GT(events, 0);
    EXPECT_EQ(withTrialLines, 0);
    EXPECT_TRUE(AnalysisOptions.showRuptureSurfaces);  // the option is back
    EXPECT_TRUE(ShowSolveProgress);
    EXPECT_EQ(LastRunEnd, RunEnd::Completed);
    EXPECT_EQ(host.serviceabilityWindows, 2);
}

// ---- The guard --------------------------------------------------------------------------------

TEST_F(RunAllCommandTest, AnExceptionLeavesTheModelAsItWasThroughRunAndThroughAllAlone) {
    struct Case {
        const char* name;
        bool throughRun;
        int pass;
        const char* message;
    };
    const Case cases[] = {
        {"Run, pass 2", true, 2, kWallLevelsWarning},
        {"Run, pass 3", true, 3, kWallLevelsWarning},
        {"All alone, pass 2", false, 2, "events failed"},
        {"All alone, pass 3", false, 3, "events failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(quarn::testing_support::TemplateUnderStandard());
        TestHost host;
        const CharacteristicValues before = CurrentCharacteristicValues();
        messages_.clear();
        bool thrown = false;
        InstallEventsScript([&] {
            if (!thrown && PassUnderStandard() == c.pass) {
                thrown = true;
                throw std::runtime_error("events failed");
            }
        });
        if (c.throughRun) {
            host.run->click();
        } else {
            host.all->All1Click();
        }
        ResetHostHooks();
        EXPECT_TRUE(thrown);
        EXPECT_EQ(messages_, std::vector<QString>{QString::fromLatin1(c.message)});
        EXPECT_TRUE(SameBits(CurrentCharacteristicValues(), before));
        EXPECT_TRUE(NormativeSelected);
        EXPECT_FALSE(SavedNormativeSelected);
        EXPECT_FALSE(OverturningSetFlag);
        EXPECT_EQ(LastRunEnd, RunEnd::Failed);
        EXPECT_TRUE(host.run->isEnabled());
        EXPECT_TRUE(host.modeSwitchEnabled());
        EXPECT_FALSE(host.commands->runLock().locked());
        EXPECT_FALSE(host.commands->Button1()->isVisible());
        EXPECT_FALSE(host.viewResults->isEnabled());
        EXPECT_EQ(host.serviceabilityWindows, 0);
        EXPECT_EQ(host.panel->factorField(PanelField::Sliding)->text(), QStringLiteral("99.99"));
    }
}

TEST_F(RunAllCommandTest, NoGabionLayerWarnsAndRunsNothing) {
    ASSERT_TRUE(LoadTemplateProject(TemplateNames[0]));
    WallData.GabionLayerCount = 0;
    TestHost host;
    InstallDesktopHostHooks();
    host.run->click();
    EXPECT_EQ(messages_, std::vector<QString>{QString::fromLatin1(kWallLevelsWarning)});
    EXPECT_EQ(progressWindows_, 0);
    EXPECT_EQ(host.serviceabilityWindows, 0);
    EXPECT_EQ(LastRunEnd, RunEnd::Refused);
    EXPECT_FALSE(host.viewResults->isEnabled());
    EXPECT_TRUE(host.run->isEnabled());
}

TEST_F(RunAllCommandTest, ARunWhoseInputIsRefusedOpensNoResultsWindow) {
    ASSERT_TRUE(LoadTemplateProject(TemplateNames[0]));
    TestHost host;
    InstallDesktopHostHooks();
    host.run->click();
    ASSERT_EQ(host.serviceabilityWindows, 1);
    ASSERT_TRUE(host.viewResults->isEnabled());

    // The base has no width: every pass refuses the input with the one notice.
    WallData.baseWidth = EmptyValue;
    InvalidateResults();
    messages_.clear();
    host.viewResults->setEnabled(true);  // as the old resize left it
    struct Case {
        const char* name;
        QPushButton* button;
    };
    for (const Case& c : {Case{"Run", host.run}, Case{"View Results", host.viewResults}}) {
        SCOPED_TRACE(c.name);
        c.button->click();
        EXPECT_EQ(messages_.back(), QStringLiteral("Wall base data incomplete"));
        EXPECT_EQ(host.serviceabilityWindows, 1) << "no results window over a wall that was not built";
        EXPECT_FALSE(host.viewResults->isEnabled());
        EXPECT_TRUE(host.viewResults->styleSheet().isEmpty());
        EXPECT_FALSE(host.preview->isEnabled()) << "no report of a refused run";
        EXPECT_EQ(host.view->modeItem(), 0) << "the section as it is being edited";
        EXPECT_EQ(host.panel->factorField(PanelField::Sliding)->text(), QStringLiteral("99.99"));
        EXPECT_TRUE(host.run->isEnabled());
        host.viewResults->setEnabled(true);
    }
}

// ---- Abort ------------------------------------------------------------------------------------

TEST_F(RunAllCommandTest, AbortYesInPassOneEndsTheRun) {
    ASSERT_TRUE(quarn::testing_support::TemplateUnderStandard());
    TestHost host;
    const CharacteristicValues before = CurrentCharacteristicValues();
    messageAnswer_ = kResultYes;
    int calls = 0, laterPasses = 0;
    InstallEventsScript([&] {
        if (PassUnderStandard() != 1) ++laterPasses;
        if (++calls == 2) host.commands->Button1()->click();  // Cancel during pass 1
    });
    host.run->click();
    ResetHostHooks();

    EXPECT_EQ(messages_, std::vector<QString>{QStringLiteral("Abort calculation?")});
    EXPECT_EQ(laterPasses, 0);  // no later search
    EXPECT_EQ(LastRunEnd, RunEnd::Aborted);
    EXPECT_EQ(host.serviceabilityWindows, 0);
    EXPECT_EQ(host.view->modeItem(), 0);  // the section as edited
    for (PanelField f : {PanelField::Sliding, PanelField::Overturning, PanelField::BaseStressLeft,
                         PanelField::BaseStressRight, PanelField::Overall}) {
        EXPECT_FALSE(PanelResults[f].written);
        EXPECT_EQ(host.panel->factorField(f)->text(), QStringLiteral("99.99"));
        EXPECT_EQ(host.panel->factorField(f)->palette().color(QPalette::Text), kClearedFieldColour);
        EXPECT_EQ(host.panel->verdictField(f)->text(), QStringLiteral("Not Satisfied"));
    }
    EXPECT_FALSE(PanelResults[PanelField::ActiveForce].written);
    EXPECT_FALSE(PanelResults.internalWritten);
    EXPECT_TRUE(SameBits(CurrentCharacteristicValues(), before));
    EXPECT_FALSE(host.viewResults->isEnabled());
    EXPECT_TRUE(host.run->isEnabled());
    EXPECT_TRUE(host.modeSwitchEnabled());
}

// ---- The progress of the passes ----------------------------------------------------------------

TEST(PassProgressText, NamesThePassOrThePassesUnderWay) {
    EXPECT_EQ(PassProgressText({}), QString());
    EXPECT_EQ(PassProgressText({2}), QStringLiteral("Solving... Pass 2 of 4"));
    EXPECT_EQ(PassProgressText({1, 3, 4}), QStringLiteral("Solving... Passes under way: 1, 3, 4 of 4"));
}

TEST_F(RunAllCommandTest, TheProgressTextNamesEachPassWhileItRunsInPlace) {
    ASSERT_TRUE(quarn::testing_support::TemplateUnderStandard());
    TestHost host;
    QString shown;
    QObject::connect(host.all.get(), &RunAllCommand::passProgressChanged,
                     [&](const QString& text) { shown = text; });
    std::vector<QString> seen;  // the text at each event of a pass, in order, without repeats
    int mismatches = 0;
    InstallEventsScript([&] {
        // Passes 1 and 4 share the flags: the text names one of them.
        const int pass = PassUnderStandard();
        const QString expected = QStringLiteral("Solving... Pass %1 of 4").arg(pass);
        if (pass == 1 ? shown != expected && shown != QStringLiteral("Solving... Pass 4 of 4")
                      : shown != expected)
            ++mismatches;
        if (seen.empty() || seen.back() != shown) seen.push_back(shown);
    });
    QString shownWithResults = QStringLiteral("not shown");
    host.insideServiceability = [&] { shownWithResults = shown; };
    host.run->click();
    ResetHostHooks();

    ASSERT_EQ(LastRunEnd, RunEnd::Completed);
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("Solving... Pass 1 of 4"),
                                          QStringLiteral("Solving... Pass 2 of 4"),
                                          QStringLiteral("Solving... Pass 3 of 4"),
                                          QStringLiteral("Solving... Pass 4 of 4")}));
    EXPECT_TRUE(shown.isEmpty());  // nothing under way once the run is over
    // ... and already so while the results window is open over the main window.
    EXPECT_TRUE(shownWithResults.isEmpty()) << shownWithResults.toStdString();
}

TEST_F(RunAllCommandTest, TheProgressTextNamesThePassesUnderWaySideBySide) {
    // Two soil layers: a run of a few tenths of a second, the four passes on workers.
    quarn::testing_support::SetLayeredWall({"progress", 2, EmptyValue, 0.0, 0.0, 0.0});
    TestHost host;
    SetAnalysisWorkers(8);
    std::vector<QString> texts;
    QObject::connect(host.all.get(), &RunAllCommand::passProgressChanged,
                     [&](const QString& text) { texts.push_back(text); });
    host.run->click();

    ASSERT_EQ(LastRunEnd, RunEnd::Completed);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_TRUE(texts.back().isEmpty());
    // While the workers run, the text names the passes still running: several at once, and
    // never again a pass it has stopped naming (that pass has ended).
    bool several = false;
    std::vector<int> before, ended;
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
        const QString& t = texts[i];
        if (t.isEmpty()) continue;  // the workers have ended; the passes are being taken in
        SCOPED_TRACE(t.toStdString());
        const QString prefix = t.startsWith(QStringLiteral("Solving... Passes under way: "))
                                   ? QStringLiteral("Solving... Passes under way: ")
                                   : QStringLiteral("Solving... Pass ");
        ASSERT_TRUE(t.startsWith(prefix) && t.endsWith(QStringLiteral(" of 4")));
        std::vector<int> passes;
        for (const QString& n : t.mid(prefix.size(), t.size() - prefix.size() - 5)
                                    .split(QStringLiteral(", ")))
            passes.push_back(n.toInt());
        several = several || passes.size() > 1;
        for (int p : before)
            if (std::find(passes.begin(), passes.end(), p) == passes.end()) ended.push_back(p);
        for (int p : passes) {
            EXPECT_GE(p, 1);
            EXPECT_LE(p, 4);
            EXPECT_EQ(std::find(ended.begin(), ended.end(), p), ended.end()) << p;
        }
        before = passes;
    }
    EXPECT_TRUE(several);
}

// Cancel with the passes on eight workers, as a person does it: the Cancel button while the
// window names the passes under way, then Yes to "Abort calculation?". The run ends as an
// abort does in place: nothing written, the project as it was to the last byte.
TEST_F(RunAllCommandTest, CancelDuringAParallelRunEndsItAsAnAbort) {
    // Three soil layers and water: searches of many seconds, so the run is surely under way.
    quarn::testing_support::SetLayeredWall({"cancel", 3, 2.0, 0.1, 0.0, 0.0});
    TestHost host;
    SetAnalysisWorkers(8);
    const std::string project = FormatProjectFile();
    const CharacteristicValues values = CurrentCharacteristicValues();
    const LoadsRecord loads = LoadsData;

    using Clock = std::chrono::steady_clock;
    Clock::time_point answered;
    const auto person = answer_;
    answer_ = [&](QDialog& dialog) {
        const int result = person(dialog);
        if (dialog.objectName() == QStringLiteral("TMessageForm")) answered = Clock::now();
        return result;
    };
    messageAnswer_ = kResultYes;
    QString shown;
    QObject::connect(host.all.get(), &RunAllCommand::passProgressChanged,
                     [&](const QString& text) { shown = text; });
    QString shownAtCancel;
    InstallEventsScript([&] {
        if (shownAtCancel.isEmpty() && shown.startsWith(QStringLiteral("Solving... Passes under way: "))) {
            shownAtCancel = shown;
            host.commands->Button1()->click();
        }
    });
    host.run->click();
    const Clock::time_point ended = Clock::now();
    ResetHostHooks();

    EXPECT_FALSE(shownAtCancel.isEmpty());
    EXPECT_EQ(messages_, std::vector<QString>{QStringLiteral("Abort calculation?")});
    EXPECT_EQ(LastRunEnd, RunEnd::Aborted);
    const auto afterYes = std::chrono::duration_cast<std::chrono::milliseconds>(ended - answered);
    RecordProperty("milliseconds_from_yes_to_the_end", static_cast<int>(afterYes.count()));
    // Nothing written: no field, no result, no serviceability window, no results to view.
    for (const PanelFieldValue& f : PanelResults.fields) EXPECT_FALSE(f.written);
    EXPECT_FALSE(PanelResults.internalWritten);
    for (const ResultRecord& rec : ResultRecords) EXPECT_FALSE(rec.computed[1]);
    EXPECT_EQ(host.serviceabilityWindows, 0);
    EXPECT_FALSE(host.viewResults->isEnabled());
    EXPECT_TRUE(shown.isEmpty());
    // The project as it was, bit for bit.
    EXPECT_TRUE(SameBits(CurrentCharacteristicValues(), values));
    EXPECT_EQ(std::memcmp(&LoadsData.kh, &loads.kh, sizeof loads.kh), 0);
    EXPECT_EQ(std::memcmp(&LoadsData.kv, &loads.kv, sizeof loads.kv), 0);
    EXPECT_EQ(FormatProjectFile(), project);
    // The window usable again.
    EXPECT_TRUE(host.run->isEnabled());
    EXPECT_TRUE(host.modeSwitchEnabled());
    EXPECT_EQ(host.view->modeItem(), 0);
}

// ---- The panel ----------------------------------------------------------------------------------

TEST_F(RunAllCommandTest, PanelShowsRoundedValuesAndTheClearedLookAfterAnInputChange) {
    TestHost host;
    PanelResults[PanelField::Sliding] = PanelFieldValue{true, RoundedToCents(-0.5)};
    PanelResults[PanelField::Overturning] = PanelFieldValue{true, RoundedToCents(1.125)};
    PanelResults[PanelField::ActiveForce] = PanelFieldValue{true, 12.345};
    PanelResults.internalWritten = true;
    PanelResults.internalText = "Ok";
    host.panel->Show(PanelResults);
    host.thrust->Show(PanelResults);
    EXPECT_EQ(host.panel->factorField(PanelField::Sliding)->text(), QStringLiteral("-0.50"));
    EXPECT_EQ(host.panel->factorField(PanelField::Overturning)->text(), QStringLiteral("1.13"));
    EXPECT_EQ(host.panel->factorField(PanelField::Overall)->text(), QStringLiteral("99.99"));
    EXPECT_EQ(host.panel->factorField(PanelField::Overall)->palette().color(QPalette::Text),
              kClearedFieldColour);
    EXPECT_EQ(host.thrust->ned_actforce()->text(), QStringLiteral("12.35"));
    EXPECT_EQ(host.panel->ed_SFInternal()->text(), QStringLiteral("Ok"));

    // An input change: the main window's half of discarding results clears the panel.
    SetInvalidateResultsHook([&] { host.all->PanelResultsClear(); });
    InvalidateResults();
    SetInvalidateResultsHook({});
    EXPECT_EQ(host.panel->factorField(PanelField::Sliding)->text(), QStringLiteral("99.99"));
    EXPECT_EQ(host.panel->factorField(PanelField::Sliding)->palette().color(QPalette::Text),
              kClearedFieldColour);
    EXPECT_EQ(host.thrust->ned_actforce()->text(), QString());
    EXPECT_EQ(host.panel->ed_SFInternal()->text(), QStringLiteral("Failed"));
    EXPECT_EQ(host.panel->ed_designInternal()->palette().color(QPalette::Base), kVerdictFieldColour);
    EXPECT_FALSE(PanelResults[PanelField::Sliding].written);
    EXPECT_FALSE(host.viewResults->isEnabled());
}

TEST_F(RunAllCommandTest, TheFieldsKeepTheirNames) {
    TestHost host;
    for (const char* name : {"ned_SFSliding", "ned_SFOverturning", "ned_SFBaseStressLeft",
                             "ned_SFBaseStressRight", "ned_SFOverall", "ed_SFInternal",
                             "ed_designSliding", "ed_designOverturning", "ed_designBaseStressLeft",
                             "ed_designBaseStressRight", "ed_designInternal", "ed_designOverall"}) {
        EXPECT_NE(host.panel->findChild<QLineEdit*>(QString::fromLatin1(name)), nullptr) << name;
    }
    EXPECT_EQ(host.panel->objectName(), QStringLiteral("rzpanel_SF"));
    EXPECT_EQ(host.thrust->objectName(), QStringLiteral("rzpanel_AT"));
    EXPECT_NE(host.thrust->findChild<QLineEdit*>(QStringLiteral("ned_actforce")), nullptr);
}

// ---- The serviceability window --------------------------------------------------------------------

TEST_F(RunAllCommandTest, ARunInsideTheServiceabilityWindowNestsAndRestores) {
    ASSERT_TRUE(quarn::testing_support::TemplateUnderStandard());
    TestHost host;
    const CharacteristicValues before = CurrentCharacteristicValues();
    int depthInside = 0;
    host.insideServiceability = [&] {
        depthInside = host.commands->runLock().depth();
        host.all->All1Click();  // the wall setup's OK from the window runs everything again
    };
    InstallDesktopHostHooks();
    host.run->click();
    EXPECT_EQ(depthInside, 1);
    EXPECT_EQ(host.serviceabilityWindows, 1);  // not shown again while showing
    EXPECT_EQ(progressWindows_, 2);
    EXPECT_EQ(LastRunEnd, RunEnd::Completed);
    EXPECT_TRUE(SameBits(CurrentCharacteristicValues(), before));
    EXPECT_TRUE(NormativeSelected);
    EXPECT_FALSE(host.commands->runLock().locked());
    EXPECT_TRUE(messages_.empty());
}

TEST_F(RunAllCommandTest, WhileAReportIsPreparedNoWindowIsShown) {
    ASSERT_TRUE(LoadTemplateProject(TemplateNames[0]));
    TestHost host;
    ReportRunning = true;
    host.run->click();
    EXPECT_EQ(progressWindows_, 0);
    EXPECT_EQ(host.serviceabilityWindows, 0);
    EXPECT_EQ(LastRunEnd, RunEnd::Completed);
}

// The serviceability verdict is drawn from this run's serviceability factors, not from those the
// serviceability window computed for the wall before: a wall changed from passing to failing
// gives "Failed" as soon as its run reaches the window.
TEST_F(RunAllCommandTest, TheServiceabilityVerdictIsThisRunsBeforeTheServiceabilityWindowOpens) {
    ASSERT_TRUE(LoadTemplateProject(TemplateNames[0], UnitSI));
    ZmtValue = 883.0;
    const ServiceabilityRefreshHook previous = InstallServiceabilityRefresh();
    TestHost host;
    QString shown;
    LayerRowValues factorsShown{};
    host.insideServiceability = [&] {
        shown = QString::fromStdString(PanelResults.serviceabilityText);
        factorsShown = LayerZmtFactors;
    };
    InstallDesktopHostHooks();
    host.run->click();
    EXPECT_EQ(shown, QStringLiteral("Ok"));
    for (int r = 1; r <= LayerRowCount; ++r)
        EXPECT_TRUE(factorsShown[r] == 0.0 || factorsShown[r] >= 1.4) << r;

    // A heavy load on the wall top: every row carries 300 kPa more.
    LoadsData.wallLoad = 300.0;
    InvalidateResults();
    host.run->click();
    EXPECT_EQ(shown, QStringLiteral("Failed"));
    // The top row carries the load alone. Five 1 m rows at a batter of 6°: the allowable bulge
    // is 0.1 + 5 cos 6° / 150 = 0.133151 m; 300 kPa on 883 / 1.44 bulges a 1 m row 0.111319 m
    // (bisection on the integrated arc), the search's step 0.1114: 1.1953 -> 1.20, amber.
    ASSERT_EQ(LayerRowCount, 5);
    ASSERT_EQ(WallData.batter, 6.0);
    for (int r = 1; r <= 5; ++r) ASSERT_EQ(LayerHeights[r], 1.0) << r;
    EXPECT_DOUBLE_EQ(SlsLayerPressures[5], 300.0);
    EXPECT_DOUBLE_EQ(factorsShown[5], 1.2);
    EXPECT_EQ(host.serviceabilityWindows, 2);
    SetServiceabilityRefreshHook(previous);
}

// ---- A picture to look at -----------------------------------------------------------------------

TEST_F(RunAllCommandTest, PictureOfThePanelsAfterARunWithDA2) {
    ASSERT_TRUE(LoadStandardsFile(QStringLiteral(QUARN_SOURCE_DIR "/data/QUARNDEX_.ovl")));
    ASSERT_TRUE(LoadTemplateProject(TemplateNames[0], UnitSI));  // no seismic action
    NormativeSwitchOn();
    int da2 = -1;
    for (size_t i = 0; i < NormativeLists.designs.size(); ++i)
        if (NormativeLists.designs[i].value == "DA2") da2 = static_cast<int>(i);
    ASSERT_GE(da2, 0);
    NormativeChooseDesign(da2);
    ASSERT_TRUE(NormativeSelected);
    ASSERT_EQ(PartialFactors.gamaRh, 1.1);
    TestHost host;
    InstallDesktopHostHooks();
    host.run->click();
    ASSERT_EQ(LastRunEnd, RunEnd::Completed);
    const QString dir = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/run_all");
    QDir().mkpath(dir);
    host.window.raise();
    host.window.activateWindow();
    EXPECT_TRUE(Picture(host.window).save(dir + "/results_panel_da2.png"));
    // The sliding factor shown is pass 4's under R2: R / 1.1 over the design thrust.
    const RunAllResult& r = host.all->lastResult();
    EXPECT_EQ(host.panel->factorField(PanelField::Sliding)->text(),
              QString::fromStdString(FixedDecimals(r.passes[4].summary[1], 2)));
    NormativeSwitchOff();
}

}  // namespace

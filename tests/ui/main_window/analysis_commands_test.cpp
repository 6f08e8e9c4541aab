// The analysis commands in a small test host (a main window with a menu, the section view and
// the Cancel band): Cancel during the searches, the run lock, and the search data and section
// chooser dialogs, all offscreen through the dialog runner.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

#include <string>
#include <vector>

#include "model/analysis_drivers.h"
#include "model/normative_selection.h"
#include "model/standards_database.h"
#include "model/project.h"
#include "model/results.h"
#include "model/search_events.h"
#include "model/thrust_reuse.h"
#include "tests/support/small_wall.h"
#include "tests/support/template_projects.h"
#include "tests/ui/analysis_run_support.h"
#include "tests/ui/dialog_test_support.h"
#include "ui/common/desktop_host.h"
#include "ui/common/message_dialogs.h"
#include "ui/common/progress_windows.h"
#include "ui/common/standards_loader.h"
#include "ui/dialogs/search_dialogs.h"
#include "ui/main_window/analysis_commands.h"
#include "ui/main_window/run_lock.h"
#include "ui/section/section_drawing.h"
#include "ui/section_view/section_view.h"

using namespace quarn;
using namespace quarn::testing;
using quarn::testing_support::FreshProject;
using quarn::testing_support::LoadTemplateProject;
using quarn::testing_support::TemplateNames;

namespace {

// A press and a release in the middle of the widget, as a person's click arrives.
void PostClick(QWidget* widget, QPoint at = QPoint(-1, -1)) {
    if (at.x() < 0) at = widget->rect().center();
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, local, global,
                                                        Qt::LeftButton, Qt::LeftButton,
                                                        Qt::NoModifier));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, local, global,
                                                        Qt::LeftButton, Qt::NoButton,
                                                        Qt::NoModifier));
}

// Counts the mouse presses that reach a widget.
class PressCounter : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) ++presses;
        return false;
    }
};

// The main window as far as the commands need one: a menu whose item runs the sliding
// command, the Cancel band beside the section view.
struct TestHost {
    QMainWindow window;
    SectionViewState state;
    SectionView* view = nullptr;
    QMenu* menu = nullptr;
    QAction* slidingAction = nullptr;
    std::unique_ptr<AnalysisCommands> commands;

    TestHost() {
        auto* central = new QWidget(&window);
        auto* layout = new QHBoxLayout(central);
        view = new SectionView(&state, central);
        commands = std::make_unique<AnalysisCommands>(&window, view);
        layout->addWidget(commands->Panel1());
        layout->addWidget(view, 1);
        window.setCentralWidget(central);
        menu = window.menuBar()->addMenu(QStringLiteral("&Analysis"));
        slidingAction = menu->addAction(QStringLiteral("Sliding"));
        QObject::connect(slidingAction, &QAction::triggered, commands.get(),
                         &AnalysisCommands::Sliding1Click);
        commands->setSolveProgressTiming([](int) {}, 0);
        window.resize(900, 560);
        window.show();
        view->RedrawSection();
    }
    QPoint menuTitle() const {
        return window.menuBar()->actionGeometry(menu->menuAction()).center();
    }
};

class AnalysisCommandsTest : public AnalysisRunTest {
protected:
    void SetUp() override {
        AnalysisRunTest::SetUp();
        FreshProject();
        previousRebuild_ = SetGeometryRebuildHook(&BuildAnalysisGeometry);
        // The scripts press Cancel at a counted batch of events: let them run at every step.
        previousInterval_ = SearchEventInterval();
        SetSearchEventInterval(std::chrono::microseconds::zero());
        ForgetKeptThrusts();  // every test searches afresh, so that its events run
        SetResultListingHook([this](const QString& caption, const QStringList& lines) {
            listings_.push_back({caption, lines});
        });
    }
    void TearDown() override {
        SetResultListingHook({});
        SetGeometryRebuildHook(std::move(previousRebuild_));
        SetSearchEventInterval(previousInterval_);
        FreshProject();
        AnalysisRunTest::TearDown();
    }

    struct Listing {
        QString caption;
        QStringList lines;
    };
    std::vector<Listing> listings_;
    GeometryRebuildHook previousRebuild_;
    std::chrono::microseconds previousInterval_{};
};

// ---- Cancel and the run lock -----------------------------------------------------------------

struct AbortCase {
    const char* name;
    int answer;
    bool listed;
};

TEST_F(AnalysisCommandsTest, CancelDuringSlidingAndTheLockMeanwhile) {
    for (const AbortCase& c : {AbortCase{"Yes", kResultYes, false}, AbortCase{"No", kResultNo, true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LoadTemplateProject(TemplateNames[0]));
        TestHost host;
        PressCounter sectionPresses;
        host.view->image1()->installEventFilter(&sectionPresses);
        listings_.clear();
        messages_.clear();
        progressWindows_ = 0;
        messageAnswer_ = c.answer;
        EXPECT_FALSE(host.commands->Button1()->isVisible());

        int calls = 0;
        bool cancelVisible = false, closed = true;
        InstallEventsScript([&] {
            if (++calls != 2) return;
            cancelVisible = host.commands->Button1()->isVisible();
            PostClick(host.window.menuBar(), host.menuTitle());
            PostClick(host.view->image1());
            closed = host.window.close();
            host.slidingAction->trigger();  // a second run while one runs: refused
            PostClick(host.commands->Button1());
        });
        host.commands->Sliding1Click();
        ResetHostHooks();

        EXPECT_TRUE(cancelVisible);
        EXPECT_FALSE(host.commands->Button1()->isVisible());
        EXPECT_FALSE(host.commands->Button1()->isEnabled());
        EXPECT_EQ(messages_, std::vector<QString>{QStringLiteral("Abort calculation?")});
        EXPECT_EQ(listings_.size(), c.listed ? 1u : 0u);
        if (c.listed) {
            EXPECT_EQ(listings_[0].caption, QStringLiteral("SLIDING ANALYSIS RESULT"));
        }
        EXPECT_EQ(ResultRecords[0].computed[1], c.listed);
        EXPECT_EQ(progressWindows_, 1);  // the refused second run showed nothing
        EXPECT_FALSE(closed);
        EXPECT_TRUE(host.window.isVisible());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);  // the menu did not open
        EXPECT_EQ(sectionPresses.presses, 0);
        EXPECT_FALSE(host.commands->runLock().locked());

        // The same clicks after the run reach the window: the checks above mean something.
        PostClick(host.view->image1());
        Drain();
        EXPECT_EQ(sectionPresses.presses, 1);
        PostClick(host.window.menuBar(), host.menuTitle());
        Drain();
        EXPECT_NE(QApplication::activePopupWidget(), nullptr);
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        AnalysisAborted = false;
    }
}

TEST_F(AnalysisCommandsTest, CancelDuringOverallStabilityWithoutRuptureSurfaces) {
    for (const AbortCase& c : {AbortCase{"Yes", kResultYes, false}, AbortCase{"No", kResultNo, true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LoadTemplateProject(TemplateNames[0]));
        AnalysisOptions.showRuptureSurfaces = false;
        TestHost host;
        listings_.clear();
        messages_.clear();
        messageAnswer_ = c.answer;
        dialogScript_ = [](QDialog& dialog) {
            static_cast<Toverstdata&>(dialog).Button2()->click();
            return dialog.result();
        };
        int calls = 0;
        InstallEventsScript([&] {
            if (++calls == 3) PostClick(host.commands->Button1());
        });
        host.commands->Overallstability1Click();
        ResetHostHooks();

        // Yes stops the search at once; No lets it go on to its end.
        if (c.listed) {
            EXPECT_GT(calls, 3);
        } else {
            EXPECT_EQ(calls, 3);
        }
        EXPECT_EQ(messages_, std::vector<QString>{QStringLiteral("Abort calculation?")});
        ASSERT_EQ(listings_.size(), c.listed ? 1u : 0u);
        if (c.listed) {
            EXPECT_EQ(listings_[0].caption, QStringLiteral("OVERALL STABILITY RESULT"));
            EXPECT_EQ(listings_[0].lines.last(),
                      QString::fromStdString("Fs = " + FixedDecimals(OverallSafetyFactor, 2)));
        }
        EXPECT_FALSE(host.commands->Button1()->isVisible());
        AnalysisAborted = false;
    }
}

TEST_F(AnalysisCommandsTest, TrialWedgesAppearOnTheSectionWhileTheSearchRuns) {
    ASSERT_TRUE(LoadTemplateProject(TemplateNames[0]));
    AnalysisOptions.showRuptureSurfaces = true;
    TestHost host;
    const QImage before = host.view->editPicture().convertToFormat(QImage::Format_RGB32);
    int calls = 0, changed = 0;
    InstallEventsScript([&] {
        ++calls;
        const QImage shown = host.view->image1()->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        if (shown != before) ++changed;
    });
    host.commands->Sliding1Click();
    ResetHostHooks();
    EXPECT_GT(calls, 0);
    EXPECT_GT(changed, 0);  // a trial wedge was on the screen
    ASSERT_EQ(listings_.size(), 1u);
    // The redraw at the end leaves the plain section.
    EXPECT_EQ(host.view->image1()->pixmap().toImage().convertToFormat(QImage::Format_RGB32), before);
}

TEST_F(AnalysisCommandsTest, TheLockNestsAndLeavesDialogsAlone) {
    QMainWindow window;
    auto* field = new QLineEdit(&window);
    window.setCentralWidget(field);
    window.show();
    QDialog dialog(&window);  // a dialog the run opens: a window of its own
    auto* answer = new QPushButton(QStringLiteral("Yes"), &dialog);
    dialog.show();
    int answered = 0;
    QObject::connect(answer, &QPushButton::clicked, [&] { ++answered; });
    PressCounter fieldPresses;
    field->installEventFilter(&fieldPresses);

    RunLock lock(&window);
    {
        RunLockScope outer(lock);
        {
            RunLockScope inner(lock);  // a run started inside another
            EXPECT_EQ(lock.depth(), 2);
        }
        EXPECT_TRUE(lock.locked());  // the outer run still holds the window
        PostClick(field);
        PostClick(answer);
        Drain();
        EXPECT_EQ(fieldPresses.presses, 0);
        EXPECT_EQ(answered, 1);
        EXPECT_FALSE(window.close());
    }
    EXPECT_FALSE(lock.locked());
    PostClick(field);
    Drain();
    EXPECT_EQ(fieldPresses.presses, 1);
    EXPECT_TRUE(window.close());
}

TEST_F(AnalysisCommandsTest, TheMainWindowMayBeFreedFirst) {
    auto window = std::make_unique<QMainWindow>();
    AnalysisCommands commands(window.get(), nullptr);
    ASSERT_NE(commands.overstdata(), nullptr);
    window.reset();  // frees the dialogs and the band with it
    EXPECT_EQ(commands.overstdata(), nullptr);
    EXPECT_EQ(commands.Panel1(), nullptr);
}

// ---- The search data dialog -------------------------------------------------------------------

TEST_F(AnalysisCommandsTest, SearchDataDefaultsOfANewProject) {
    // The small wall: base 3 × 1 with layers 2 × 1 and 1 × 1, ground in front at the base
    // level (h = 0). Left offset: 3/2 + 0 = 1.50; right: 1.5·H with H = 3 (top of layer 2 over
    // the heel at y = 0) = 4.50; depth 0; no maximum depth.
    quarn::testing_support::SetSmallHandCheckedWall();
    ASSERT_FALSE(BuildAnalysisGeometry());
    Toverstdata dialog;
    QStringList texts;
    bool maxEnabled = true;
    dialogScript_ = [&](QDialog&) {
        texts << dialog.leftoffedit()->text() << dialog.dephoffedit()->text()
              << dialog.rightoffedit()->text() << dialog.maxdephedit()->text();
        dialog.autosearchcheck()->click();  // off
        maxEnabled = dialog.maxdephedit()->isEnabled() || dialog.Label4()->isEnabled();
        dialog.Button1()->click();
        return dialog.result();
    };
    EXPECT_EQ(RunModalDialog(dialog), QDialog::Rejected);
    EXPECT_EQ(texts, (QStringList{"1.50", "0.00", "4.50", ""}));
    EXPECT_FALSE(maxEnabled);
    EXPECT_FALSE(IsSet(OverallSearchData.leftOffset));  // Cancel stores nothing
    EXPECT_TRUE(OverallSearchData.autosearch);
}

TEST_F(AnalysisCommandsTest, SearchDataMaximumDepth) {
    struct Case {
        const char* text;
        double stored;
    };
    for (const Case& c : {Case{"0.00", EmptyValue}, Case{"3", 3.0}, Case{"", EmptyValue}}) {
        SCOPED_TRACE(c.text);
        OverallSearchData.maxDepth = 1.0;
        Toverstdata dialog;
        dialogScript_ = [&](QDialog&) {
            dialog.leftoffedit()->setText("2");
            dialog.maxdephedit()->setText(QString::fromLatin1(c.text));
            dialog.Button2()->click();
            return dialog.result();
        };
        EXPECT_EQ(RunModalDialog(dialog), QDialog::Accepted);
        EXPECT_EQ(OverallSearchData.maxDepth, c.stored);
        EXPECT_EQ(OverallSearchData.leftOffset, 2.0);
    }
}

TEST_F(AnalysisCommandsTest, EnterWithTextThatIsNoNumberKeepsTheDialogOpen) {
    Toverstdata dialog;
    bool openAfterEnter = false;
    dialogScript_ = [&](QDialog&) {
        dialog.leftoffedit()->setText("abc");
        dialog.leftoffedit()->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog.leftoffedit(), &enter);
        Drain();
        openAfterEnter = dialog.isVisible() && dialog.result() != QDialog::Accepted;
        dialog.Button1()->click();
        return dialog.result();
    };
    EXPECT_EQ(RunModalDialog(dialog), QDialog::Rejected);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(messages_, std::vector<QString>{QStringLiteral("Invalid numeric format")});
    EXPECT_FALSE(IsSet(OverallSearchData.leftOffset));
}

TEST_F(AnalysisCommandsTest, OverallStabilityGivesOneFactorWhetherOrNotASearchRanBefore) {
    // The search data dialog shows the start offsets with two decimals. OK on what it shows
    // starts the search where a Run's search starts (the defaults of the section, not their
    // rounded texts), so that "Overall stability..." gives the same factor the first time, the
    // second time, and as the search with nothing run before. Each template without a
    // standard, and the external batter template under the shipped standard's DA1-C1, where
    // the rounded start gave 1.88 against 1.89.
    const StandardsDatabaseRecord shipped = StandardsDatabase;
    ASSERT_TRUE(LoadStandardsAtStart(QStringLiteral(QUARN_BIN_DIR)));
    struct Case {
        const char* name;
        const char* approach;  // part of the design approach's name, or none
    };
    std::vector<Case> cases;
    for (const char* name : TemplateNames) cases.push_back({name, nullptr});
    cases.push_back({"QX_06_External_Wall_Batter.qxs", "DA1-C1"});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.approach ? std::string(" ") + c.approach : ""));
        ASSERT_TRUE(LoadTemplateProject(c.name));
        ResetHostHooks();
        ASSERT_FALSE(BuildAnalysisGeometry());
        if (c.approach != nullptr) {
            UpdateSeismicFlag();
            NormativeSwitchOn();
            ASSERT_FALSE(NormativeLists.standards.empty());
            int item = -1;
            for (size_t d = 0; d < NormativeLists.designs.size(); ++d)
                if (NormativeLists.designs[d].text.find(c.approach) != std::string::npos)
                    item = static_cast<int>(d);
            ASSERT_GE(item, 0);
            NormativeChooseDesign(item);
            ASSERT_FALSE(BuildAnalysisGeometry());
        }
        AnalysisOptions.showRuptureSurfaces = false;
        // The search as a Run's overall pass makes it, nothing run before.
        NullCanvas canvas;
        ASSERT_EQ(AnalyseOverallStability(canvas, false), AnalysisOutcome::Done);
        const double first = OverallSafetyFactor;
        TestHost host;
        dialogScript_ = [](QDialog& dialog) {
            static_cast<Toverstdata&>(dialog).Button2()->click();  // OK on what it shows
            return dialog.result();
        };
        std::vector<double> factors;
        for (int time = 0; time < 2; ++time) {
            listings_.clear();
            host.commands->Overallstability1Click();
            ASSERT_EQ(listings_.size(), 1u);
            factors.push_back(OverallSafetyFactor);
        }
        EXPECT_EQ(factors[0], first);
        EXPECT_EQ(factors[1], first);
        // And the search again after the command's.
        ASSERT_EQ(AnalyseOverallStability(canvas, false), AnalysisOutcome::Done);
        EXPECT_EQ(OverallSafetyFactor, first);
        if (c.approach != nullptr) NormativeSwitchOff();
    }
    StandardsDatabase = shipped;
}

// ---- The section chooser ------------------------------------------------------------------------

TEST_F(AnalysisCommandsTest, ChooserAllListsEveryLayer) {
    ASSERT_TRUE(LoadTemplateProject(TemplateNames[1]));
    TestHost host;
    const int count = WallData.GabionLayerCount;
    ASSERT_GE(count, 2);
    int items = -1, selectedBefore = -1, selectedAfter = -1;
    dialogScript_ = [&](QDialog& dialog) {
        auto& chooser = static_cast<Tsectionq&>(dialog);
        items = chooser.ListBox1()->count();
        selectedBefore = static_cast<int>(chooser.ListBox1()->selectedItems().size());
        chooser.Button3()->click();  // All
        selectedAfter = static_cast<int>(chooser.ListBox1()->selectedItems().size());
        chooser.Button2()->click();
        return dialog.result();
    };
    host.commands->Inter1Click();
    EXPECT_EQ(items, count);
    EXPECT_EQ(selectedBefore, 0);
    EXPECT_EQ(selectedAfter, count);
    ASSERT_EQ(listings_.size(), 1u);
    EXPECT_EQ(listings_[0].caption, QStringLiteral("INTERNAL STRESS ANALYSIS"));
    for (int n = 1; n <= count; ++n) {
        EXPECT_TRUE(listings_[0].lines.contains(QStringLiteral("\t\tLayer %1").arg(n))) << n;
        EXPECT_TRUE(ResultRecords[static_cast<size_t>(n)].computed[1]) << n;
    }
}

TEST_F(AnalysisCommandsTest, ChooserWithoutSelectionListsNoLayerAndCancelRunsNothing) {
    ASSERT_TRUE(LoadTemplateProject(TemplateNames[1]));
    TestHost host;
    dialogScript_ = [](QDialog& dialog) {
        static_cast<Tsectionq&>(dialog).Button2()->click();
        return dialog.result();
    };
    host.commands->Inter1Click();
    ASSERT_EQ(listings_.size(), 1u);
    EXPECT_EQ(listings_[0].caption, QStringLiteral("INTERNAL STRESS ANALYSIS"));
    EXPECT_TRUE(listings_[0].lines.isEmpty());

    listings_.clear();
    dialogScript_ = [](QDialog& dialog) {
        static_cast<Tsectionq&>(dialog).Button1()->click();
        return dialog.result();
    };
    host.commands->Inter1Click();
    EXPECT_TRUE(listings_.empty());
    for (const ResultRecord& r : ResultRecords) EXPECT_FALSE(r.computed[1]);
}

TEST_F(AnalysisCommandsTest, RejectedInputStopsBeforeTheChooser) {
    ASSERT_TRUE(LoadTemplateProject(TemplateNames[1]));
    TestHost host;
    WallData.batter = -5.0;
    int choosers = 0;
    dialogScript_ = [&](QDialog& dialog) {
        ++choosers;
        static_cast<Tsectionq&>(dialog).Button2()->click();
        return dialog.result();
    };
    InstallDesktopHostHooks();
    host.commands->Inter1Click();
    EXPECT_EQ(choosers, 0);
    EXPECT_TRUE(listings_.empty());
    EXPECT_EQ(messages_, std::vector<QString>{QStringLiteral("Wall batter must be greater than or equal to zero")});
}

// ---- Pictures to look at ----------------------------------------------------------------------

TEST_F(AnalysisCommandsTest, PicturesOfBothDialogs) {
    ASSERT_TRUE(LoadTemplateProject(TemplateNames[1], UnitSI));
    TestHost host;
    const QString dir = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/analysis_commands");
    QDir().mkpath(dir);
    dialogScript_ = [&](QDialog& dialog) {
        dialog.raise();
        dialog.activateWindow();
        EXPECT_TRUE(Picture(dialog).save(dir + "/search_data.png"));
        return QDialog::Rejected;
    };
    host.commands->Overallstability1Click();
    dialogScript_ = [&](QDialog& dialog) {
        auto& chooser = static_cast<Tsectionq&>(dialog);
        chooser.ListBox1()->item(0)->setSelected(true);
        EXPECT_TRUE(Picture(dialog).save(dir + "/section_chooser.png"));
        return QDialog::Rejected;
    };
    host.commands->Inter1Click();
    EXPECT_TRUE(QFile::exists(dir + "/search_data.png"));
    EXPECT_TRUE(QFile::exists(dir + "/section_chooser.png"));
}

}  // namespace

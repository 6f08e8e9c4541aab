// The main window: its unit commands, the standards read at creation, closing a changed
// project, the menus and toolbar, the lock during a run, the key preview and the DPI rule.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <stdexcept>

#include "dialog_test_support.h"
#include "model/analysis_drivers.h"
#include "model/project_file.h"
#include "model/results.h"
#include "model/standards_database.h"
#include "model/units.h"
#include "tests/support/program_folder.h"
#include "ui/main_window/analysis_commands.h"
#include "ui/common/desktop_host.h"
#include "ui/common/dpi_rule.h"
#include "model/project_info.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/results_panel.h"
#include "ui/main_window/run_all_command.h"
#include "ui/main_window/normative_panel.h"
#include "ui/section_view/section_view.h"
#include "ui/common/standards_loader.h"
#include "ui/common/translate_form.h"

namespace quarn {
namespace {

using testing::DialogTest;
using testing::MakeProgramFolder;

// Fixture for the whole file. Open() builds a window on a fresh program folder, and the tests then
// drive it through its methods, actions and widgets found by object name. The message boxes a test
// provokes are read from shown_ and answered through answer_, both inherited. Much of what is
// checked (WallData, ResultsValid, ProjectUnchanged, StandardsDatabase) lives outside the window,
// so a test that needs a given starting value sets it itself.
class MainWindowTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        InstallDesktopHostHooks();
        // Pinned at 96 so that results do not depend on the machine's screen. A test that wants
        // another density replaces the source before calling Open().
        SetPixelsPerInchSource([] { return 96; });
    }
    void TearDown() override {
        // The window is destroyed first, while the pixel source and the program folder it was
        // opened on are still in place; the steps after this one take them away.
        form_.reset();
        SetPixelsPerInchSource({});
        testing::ForgetProgramFolder();
        DialogTest::TearDown();
    }

    /// Creates the window on a program folder and shows it (its first showing runs).
    TForm1& Open(const testing::ProgramFolderContents& contents = {}) {
        // The folder has to be ready before the constructor runs, because the standards files are
        // looked for while the window is being opened. For the same reason a test sets the globals
        // that opening reads or writes before it calls Open().
        folder_ = MakeProgramFolder(QStringLiteral("main"), contents);
        form_ = std::make_unique<TForm1>();
        form_->show();
        Drain();
        // The reference stays good until TearDown() resets form_ or a second Open() replaces the
        // window.
        return *form_;
    }

    QString folder_;
    std::unique_ptr<TForm1> form_;
};

// ---- Units ---------------------------------------------------------------------------------

TEST_F(MainWindowTest, ImperialSwitchConvertsTicksAndDiscardsResults) {
    TForm1& form = Open();
    // Puts SI in force first, so that the width set next counts as metres and the switch to
    // imperial has something to convert.
    form.SI1Click();
    WallData.baseWidth = 3.0;  // m
    // Set by hand, without a run, to give the switch results to discard.
    ResultsValid = true;
    form.Imp1Click();
    // The three unit actions act as one choice: after the switch only the imperial one may be
    // ticked.
    EXPECT_FALSE(form.action(QStringLiteral("SI1"))->isChecked());
    EXPECT_FALSE(form.action(QStringLiteral("Tech1"))->isChecked());
    EXPECT_TRUE(form.action(QStringLiteral("Imp1"))->isChecked());
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("RzLabel244"))->text(), QStringLiteral("Imperial"));
    // 3 m × 3.2808 ft/m, the program's stored length factor.
    EXPECT_NEAR(WallData.baseWidth, 9.8424, 1e-9);
    EXPECT_EQ(UnitSystem, UnitImperial);
    EXPECT_FALSE(ResultsValid);
    EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("RzBitBtn16"))->isEnabled());
}

// The overlays show the last run's stresses in the units of that run: after a switch, with
// nothing to save (so the panel keeps its texts), they must not stay up under the new unit names.
TEST_F(MainWindowTest, UnitSwitchHidesTheResultsOverlays) {
    TForm1& form = Open();
    form.rzpanel_SF()->show();
    form.rzpanel_AT()->show();
    ProjectUnchanged = true;
    form.Imp1Click();
    EXPECT_FALSE(form.rzpanel_SF()->isVisible());
    EXPECT_FALSE(form.rzpanel_AT()->isVisible());
    // The unit system is not a member of the window, so destroying the window does not undo the
    // switch; this goes back to SI.
    form.SI1Click();
}

// The status bar says which pass of a run is under way, in the language in force, and is
// empty again when the run ends.
TEST_F(MainWindowTest, StatusBarShowsThePassesUnderWay) {
    TForm1& form = Open();
    auto* status = form.findChild<QLabel*>(QStringLiteral("dxStatusBar1Panel2"));
    ASSERT_NE(status, nullptr);
    // The signal is emitted directly, so the path from the run command to the status label is
    // tested without solving anything. One pass in the list gives the "Pass 2 of 4" form; several
    // give the list form checked below.
    emit form.runAllCommand()->passProgressChanged(PassProgressText({2}));
    EXPECT_EQ(status->text(), QStringLiteral("Solving... Pass 2 of 4"));
    // The language changes between two messages. Each text is put together by PassProgressText()
    // when it is called, so the next one comes out in Spanish while the window stays as it is.
    BindSpanish();
    emit form.runAllCommand()->passProgressChanged(PassProgressText({1, 3, 4}));
    EXPECT_EQ(status->text(), QStringLiteral("Calculando... Pasos en curso: 1, 3, 4 de 4"));
    emit form.runAllCommand()->passProgressChanged(PassProgressText({4}));
    EXPECT_EQ(status->text(), QStringLiteral("Calculando... Paso 4 de 4"));
    // An empty text is the signal for the end of the run: the label is cleared and does not keep
    // the last pass.
    emit form.runAllCommand()->passProgressChanged(QString());
    EXPECT_TRUE(status->text().isEmpty());
}

TEST_F(MainWindowTest, UnitCaptionsFollowTheSwitchWithTheEnglishCatalogue) {
    TForm1& form = Open();
    // The captions compared below come from the catalogue, so the test stops here if none is
    // bound.
    ASSERT_NE(CatalogueModule, nullptr);
    QDialog window;
    auto* label = new QLabel(&window);
    // The tag is what links a widget to its catalogue text. The label starts with no text at all,
    // and TranslateForm() fills it in from the tag, with the unit name of the system in force.
    SetComponentTag(label, 11024);

    form.SI1Click();
    TranslateForm(&window);
    EXPECT_EQ(label->text(), QString::fromUtf8("Specific &weight [kN/m³]:"));
    form.Imp1Click();
    // This dialog belongs to the test and not to the main window, so it has to be translated again
    // by hand after the switch. The tag survives the first translation, which is why the second
    // can still find the text.
    TranslateForm(&window);
    EXPECT_EQ(label->text(), QString::fromUtf8("Specific &weight [lb/ft³]:"));

    // The program's own dialog is the other half of the check: the test does not translate it, yet
    // once shown after the switch it must already name feet.
    Toverstdata* data = form.analysisCommands()->overstdata();
    data->show();
    Drain();
    QLabel* left = nullptr;
    // The label is found by its tag, since its caption is the very thing under test.
    for (QLabel* l : data->findChildren<QLabel*>())
        if (ComponentTag(l) == 14106) left = l;
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->text(), QStringLiteral("&Left offset [ft]:"));
    data->hide();
}

// ---- Standards at creation ----------------------------------------------------------------

TEST_F(MainWindowTest, StandardsAreLoadedAndTheTemporaryFileDeleted) {
    // Emptied first, so that any standards found after Open() must have been loaded by this
    // opening. The two tests below do the same.
    StandardsDatabase = StandardsDatabaseRecord{};
    Open();
    EXPECT_TRUE(shown_.empty());
    EXPECT_FALSE(StandardsDatabase.standards.empty());
    EXPECT_FALSE(QFile::exists(UserDataFolder() + QStringLiteral("/QUARNDEX_TEMP.xml")));
}

TEST_F(MainWindowTest, WithoutTheStoredFileThePlainDocumentIsRead) {
    StandardsDatabase = StandardsDatabaseRecord{};
    testing::ProgramFolderContents contents;
    // Only the stored file is left out. The plain document is still in the folder, so the user
    // sees one message and the standards are loaded all the same.
    contents.storedStandards = false;
    Open(contents);
    ASSERT_EQ(shown_.size(), 1u);  // the decoder's message about the missing file
    EXPECT_FALSE(StandardsDatabase.standards.empty());
}

TEST_F(MainWindowTest, WithNeitherStandardsFileTheProgramGoesOnWithout) {
    StandardsDatabase = StandardsDatabaseRecord{};
    testing::ProgramFolderContents contents;
    contents.storedStandards = false;
    contents.plainStandards = false;
    TForm1& form = Open(contents);
    // Each of the two failed attempts gives its own message, in order, and it is the second that
    // must name the file. Neither failure is fatal: the list stays empty and the window is shown.
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_TRUE(shown_[1].message.contains(QStringLiteral("QUARNDEX_.ovl"))) << shown_[1].message.toStdString();
    EXPECT_TRUE(StandardsDatabase.standards.empty());
    EXPECT_TRUE(form.isVisible());
}

// ---- Closing -----------------------------------------------------------------------------

struct CloseCase {
    // One row for each answer to the question: the button pressed, what the save command reports,
    // and the expected outcome. Where saves is 0 the save command is not reached, so saveSucceeds
    // has no effect in that row.
    const char* name;
    const char* button;  // the answer to "Save before exit?"
    bool saveSucceeds;
    bool closes;
    int saves;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in a
// failure message in place of the raw bytes of the struct.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class MainWindowCloseTest : public MainWindowTest, public ::testing::WithParamInterface<CloseCase> {};

// Follows one close request from the question to its effects. With "yes_save_fails" the save
// command runs once and returns false, so close() returns false, the window stays visible, the
// settings are not saved and the catalogue stays bound. With "yes_saved" the same path goes
// through and all of these turn round.
TEST_P(MainWindowCloseTest, ChangedProject) {
    const CloseCase& c = GetParam();
    TForm1& form = Open();
    int saves = 0, settings = 0;
    // Stands in for the real save. Its return value decides whether the close goes on, so a failed
    // save cannot lose the project.
    form.commands().Save1Click = [&] {
        ++saves;
        return c.saveSucceeds;
    };
    form.commands().SaveSettings = [&] { ++settings; };
    ProjectUnchanged = false;
    // Drops whatever was recorded while the window opened, so that the count of one below is the
    // question alone.
    shown_.clear();
    answer_ = [&](QDialog& dialog) { return testing::Click(dialog, QString::fromLatin1(c.button)); };
    // Looked up before close(), because a close that goes through leaves CatalogueModule null.
    const QString question = QString::fromStdString(TranslateText("File not saved. Save before exit?", 11));

    EXPECT_EQ(form.close(), c.closes);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].message, question);
    EXPECT_EQ(saves, c.saves);
    EXPECT_EQ(form.isVisible(), !c.closes);
    // The settings are written once, and only when the window really closes; a cancelled close
    // must leave no trace.
    EXPECT_EQ(settings, c.closes ? 1 : 0);
    EXPECT_EQ(CatalogueModule != nullptr, !c.closes);
    EXPECT_EQ(form.MainWindowClosing(), c.closes);
}

// The last argument makes the row's name the end of the test's name, as in
// Answers/MainWindowCloseTest.ChangedProject/cancel. GoogleTest needs these names to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, MainWindowCloseTest,
    ::testing::Values(CloseCase{"cancel", "Cancel", true, false, 0},
                      CloseCase{"yes_save_fails", "Yes", false, false, 1},
                      CloseCase{"yes_saved", "Yes", true, true, 1},
                      CloseCase{"no", "No", true, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ProjectUnchanged is not touched here: a window that has just opened must already count as
// unchanged. The settings are still saved, as they do not depend on the project.
TEST_F(MainWindowTest, UnchangedProjectClosesWithoutAsking) {
    TForm1& form = Open();
    int settings = 0;
    form.commands().SaveSettings = [&] { ++settings; };
    shown_.clear();
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(settings, 1);
}

// ---- Menus and toolbar ---------------------------------------------------------------------

const char* const kHiddenItems[] = {"Addlayer1", "modifylayer", "Deletelayer4", "dxBarButton64", "All1",
                                    "Sliding1", "Overturning1", "Foundpressures1", "Inter1", "Report1",
                                    "Contents1", "dxBarButton67", "dxBarButton69", "dxBarButton33"};

// Shared by the tests that open, translate and update the menus. The ASSERT inside returns from
// this function only, so after a missing item the remaining names go unchecked but the calling
// test carries on.
void ExpectHiddenItemsHidden(TForm1& form) {
    for (const char* name : kHiddenItems) {
        QAction* item = form.action(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        // An item of a hidden submenu counts as hidden with it.
        const bool submenuHidden = item->parent() != nullptr && [&] {
            // A QAction does not report the state of the menu that holds it, so the submenu is
            // found by searching for the action whose menu contains the item. An item found in no
            // menu is judged by its own visibility alone.
            for (QAction* a : form.findChildren<QAction*>())
                if (a->menu() != nullptr && a->menu()->actions().contains(item)) return !a->isVisible();
            return false;
        }();
        EXPECT_TRUE(!item->isVisible() || submenuHidden) << name;
    }
}

TEST_F(MainWindowTest, MenusAndToolbarInOrder) {
    TForm1& form = Open();
    QStringList menus;
    for (QAction* a : form.menuBar()->actions())
        if (a->isVisible()) menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&View", "&Wall", "&Backfill", "&Foundation", "&Loads", "&Options",
                                  "&Analysis", "&Help"}));

    QStringList bar;
    auto* toolbar = form.findChild<QWidget*>(QStringLiteral("RzPanel3"));
    // The order is taken from the layout and not from the child list, which follows creation.
    // widget() is null for spacers and nested layouts, and isHidden() leaves out only what was
    // hidden explicitly.
    for (int i = 0; i < toolbar->layout()->count(); ++i)
        if (QWidget* w = toolbar->layout()->itemAt(i)->widget(); w != nullptr && !w->isHidden())
            bar << w->objectName();
    EXPECT_EQ(bar, (QStringList{"rzbtn_new", "rzbtn_open", "rzbtn_save", "rzbtn_preview", "rzbtn_print",
                                "rzbtn_pdf", "rzbtn_jpg", "rzbtn_about", "rzbtn_calculate", "RzPanelMode",
                                "RzBitBtn16", "RzPanelZoom", "RzLabel245", "RzLabel244"}));
    auto* mode = form.findChild<QWidget*>(QStringLiteral("RzRadioGroup2"));
    ASSERT_NE(mode, nullptr);
    EXPECT_NE(mode->findChild<QWidget*>(QStringLiteral("RzRadioGroup2_1")), nullptr);

    // The analysis menu shows only the overall stability; the start-up leaves it enabled.
    QStringList analysis;
    for (QAction* a : form.findChild<QMenu*>(QStringLiteral("dxBarSubItemAnalysis"))->actions())
        if (a->isVisible()) analysis << a->objectName();
    EXPECT_EQ(analysis, QStringList{"Overallstability1"});
    ExpectHiddenItemsHidden(form);
    EXPECT_FALSE(form.findChild<QWidget*>(QStringLiteral("Panel1"))->isVisible());
}

TEST_F(MainWindowTest, HiddenItemsStayHiddenAndUntaggedItemsKeepTheirCaptions) {
    TForm1& form = Open();
    BindSpanish();
    TranslateForm(&form);
    EXPECT_NE(form.action(QStringLiteral("PDF4"))->text(), QStringLiteral("&New"));
    // A tagged item takes its caption from its catalogue entry, here 1010, in the language in
    // force.
    EXPECT_EQ(form.action(QStringLiteral("PDF4"))->text(), QString::fromStdString(CatalogueText(1010)));
    // These items have no tag, so translating must leave their captions exactly as they were, down
    // to the space at the end of the Spanish one.
    EXPECT_EQ(form.action(QStringLiteral("dxBarButton35"))->text(), QStringLiteral("English (English)"));
    EXPECT_EQ(form.action(QStringLiteral("dxBarButton63"))->text(), QString::fromUtf8("Español (Spanish) "));
    EXPECT_EQ(form.action(QStringLiteral("bar_N501"))->text(), QStringLiteral("&50%"));
    ExpectHiddenItemsHidden(form);
    // Updating the layer menus sets the state of menu items again, so the check is repeated to
    // show that it brings no hidden item back.
    form.sectionView()->UpdateLayerMenus();
    ExpectHiddenItemsHidden(form);
}

TEST_F(MainWindowTest, AnalysisItemsRunTheAnalysisCommandsAndHooks) {
    TForm1& form = Open();
    int runs = 0, views = 0, wall = 0;
    // Counters replace the real commands, so each click or trigger is checked for reaching its own
    // hook, with no analysis started.
    form.commands().rzbtn_calculateClick = [&] { ++runs; };
    form.commands().RzButton2Click = [&] { ++views; };
    form.commands().Setup1Click = [&] { ++wall; };
    form.findChild<QToolButton*>(QStringLiteral("rzbtn_calculate"))->click();
    // There are no results yet, so the button is disabled, and click() does nothing on a disabled
    // button. It is enabled by hand to let the click through.
    form.findChild<QPushButton*>(QStringLiteral("RzBitBtn16"))->setEnabled(true);
    form.findChild<QPushButton*>(QStringLiteral("RzBitBtn16"))->click();
    form.action(QStringLiteral("Setup1"))->trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(views, 1);
    EXPECT_EQ(wall, 1);
}

TEST_F(MainWindowTest, OverallStabilityItemRunsItsCommand) {
    TForm1& form = Open();
    // A section that cannot be drawn (the empty new project) leaves the analyses disabled.
    EXPECT_FALSE(form.action(QStringLiteral("Overallstability1"))->isEnabled());
    ASSERT_TRUE(ReadProjectFile(QUARN_SOURCE_DIR "/tests/fixtures/small_wall.qxs"));
    // Reading the file fills the model only. It is the redraw that finds the section can be drawn
    // and enables the analysis, so the order of these two lines matters.
    form.sectionView()->RedrawSection();
    EXPECT_TRUE(form.action(QStringLiteral("Overallstability1"))->isEnabled());
    shown_.clear();
    // Every dialog is answered with Rejected, so none waits for a user; it is enough that one was
    // shown.
    answer_ = [](QDialog&) { return static_cast<int>(QDialog::Rejected); };
    form.action(QStringLiteral("Overallstability1"))->trigger();
    ASSERT_FALSE(shown_.empty());  // the search data dialog (or the input check's notice)
}

TEST_F(MainWindowTest, DiscardingResultsUpdatesTheWindow) {
    TForm1& form = Open();
    int clears = 0;
    form.commands().PanelResultsClear = [&] { ++clears; };
    auto* viewResults = form.findChild<QPushButton*>(QStringLiteral("RzBitBtn16"));
    // Enabled by hand, so that the checks after InvalidateResults() show a change and not merely
    // the starting state.
    viewResults->setEnabled(true);
    form.findChild<QToolButton*>(QStringLiteral("rzbtn_preview"))->setEnabled(true);
    ProjectUnchanged = false;
    // A free function that is not given the window, so this also tests that the window is told
    // when results are discarded. As the project has changed, Save must come on while preview, PDF
    // and print go off.
    InvalidateResults();
    EXPECT_FALSE(viewResults->isEnabled());
    EXPECT_FALSE(form.findChild<QToolButton*>(QStringLiteral("rzbtn_preview"))->isEnabled());
    EXPECT_FALSE(form.findChild<QToolButton*>(QStringLiteral("rzbtn_pdf"))->isEnabled());
    EXPECT_FALSE(form.action(QStringLiteral("Menu_Print"))->isEnabled());
    EXPECT_TRUE(form.findChild<QToolButton*>(QStringLiteral("rzbtn_save"))->isEnabled());
    EXPECT_TRUE(form.action(QStringLiteral("Menu_Save"))->isEnabled());
    EXPECT_TRUE(form.action(QStringLiteral("Save1"))->isEnabled());
    EXPECT_EQ(clears, 1);
    // An unchanged project (a standard or the units switched after opening it) has stale
    // results all the same: they go, and "View Results" loses its colour with its use.
    viewResults->setEnabled(true);
    RunAllCommand::SetViewResultsLook(viewResults, true);
    ProjectUnchanged = true;
    InvalidateResults();
    EXPECT_FALSE(form.findChild<QToolButton*>(QStringLiteral("rzbtn_save"))->isEnabled());
    EXPECT_EQ(clears, 2) << "the panel is cleared whether or not Save is on";
    EXPECT_FALSE(viewResults->isEnabled());
    EXPECT_TRUE(viewResults->styleSheet().isEmpty()) << "a disabled View Results keeps no colour";
}

TEST_F(MainWindowTest, ResizingKeepsViewResultsAsItIs) {
    TForm1& form = Open();
    auto* viewResults = form.findChild<QPushButton*>(QStringLiteral("RzBitBtn16"));
    ASSERT_FALSE(viewResults->isEnabled());
    for (const QSize size : {QSize(700, 500), QSize(1100, 760)}) {
        form.showNormal();
        form.resize(size);
        // Lets the pending resize be handled before the button is checked; a handler that enabled
        // it would otherwise go unnoticed.
        QCoreApplication::processEvents();
        EXPECT_FALSE(viewResults->isEnabled()) << "no run, no results to view";
    }
    // One call sets both the enabled state and the colour, and the resize below must keep both.
    RunAllCommand::SetViewResultsLook(viewResults, true);  // as after a completed Run
    form.resize(900, 640);
    QCoreApplication::processEvents();
    EXPECT_TRUE(viewResults->isEnabled());
    EXPECT_FALSE(viewResults->styleSheet().isEmpty()) << "the results of the run stay in view";
}

// ---- During a run ----------------------------------------------------------------------------

TEST_F(MainWindowTest, DuringARunOnlyCancelActs) {
    TForm1& form = Open();
    int runs = 0;
    form.commands().rzbtn_calculateClick = [&] { ++runs; };
    auto* run = form.findChild<QToolButton*>(QStringLiteral("rzbtn_calculate"));
    AnalysisCommands* commands = form.analysisCommands();
    AbortRequested = 0;
    {
        // The lock holds for as long as this object lives, so the inner braces mark the length of
        // the simulated run.
        RunLockScope lock(commands->runLock());
        commands->setCancelVisible(true);
        // Sent as a mouse event and not through click(), so that it takes the same way as a user's
        // click and the lock has the chance to stop it.
        QTest::mouseClick(run, Qt::LeftButton);
        EXPECT_EQ(runs, 0);
        EXPECT_FALSE(form.close());
        EXPECT_TRUE(form.isVisible());
        QTest::mouseClick(commands->Button1(), Qt::LeftButton);
        // Cancel only raises this flag. The lock is still held at this point and ends with the
        // block.
        EXPECT_EQ(AbortRequested, 1);
        commands->setCancelVisible(false);
    }
    QTest::mouseClick(run, Qt::LeftButton);
    EXPECT_EQ(runs, 1);

    // A run that ends in an exception must not leave the window locked. Unwinding destroys the
    // lock before the handler is entered, so the next click counts as run 2.
    try {
        RunLockScope lock(commands->runLock());
        throw std::runtime_error("search failed");
    } catch (const std::runtime_error&) {
    }
    QTest::mouseClick(run, Qt::LeftButton);
    EXPECT_EQ(runs, 2);
    AbortRequested = 0;
}

// ---- Key preview -----------------------------------------------------------------------------

TEST_F(MainWindowTest, KeysReachTheWindowFirst) {
    TForm1& form = Open();
    QList<int> keys;
    // The key is passed by reference, and setting it to 0 consumes it. The window sees both A and
    // B, but only A goes on to the edit field, whose text ends up as "a".
    form.commands().FormKeyDown = [&](int& key, Qt::KeyboardModifiers) {
        keys << key;
        if (key == Qt::Key_B) key = 0;
    };
    auto* title = form.findChild<QLineEdit*>(QStringLiteral("ed_title"));
    form.activateWindow();
    title->setFocus();
    QTest::keyClick(title, Qt::Key_A);
    QTest::keyClick(title, Qt::Key_B);
    EXPECT_EQ(keys, (QList<int>{Qt::Key_A, Qt::Key_B}));
    EXPECT_EQ(title->text(), QStringLiteral("a"));
}

// ---- Project information and the new project --------------------------------------------------

TEST_F(MainWindowTest, ProjectInformationEditsWriteTheModel) {
    TForm1& form = Open();
    auto* client = form.findChild<QLineEdit*>(QStringLiteral("ed_client"));
    client->setFocus();
    QTest::keyClicks(client, QStringLiteral("Town"));
    // The field still has the focus here, so the model is written as the text is typed and not
    // when the field is left.
    EXPECT_EQ(ProjectInfo[InfoField::Client], "Town");
    ProjectInfo[InfoField::Website] = "example.org";
    // The other direction is not automatic in this test: after the model is changed directly, this
    // call brings the fields up to date.
    form.ShowProjectInfo();
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("ed_website"))->text(), QStringLiteral("example.org"));
}

TEST_F(MainWindowTest, NewProjectResetsAndDisablesSave) {
    TForm1& form = Open();
    WallData.baseWidth = 4.0;
    CurrentFilePath = "/somewhere/wall.qxs";
    ProjectUnchanged = true;
    // A new project forgets the old path, so a later save cannot go to the previous file. The
    // title then shows the translated "Noname", and Save is off in the toolbar and both menus
    // because there is nothing to save yet.
    form.New1Click();
    EXPECT_TRUE(CurrentFilePath.empty());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Quarndex: ") + QString::fromStdString(TranslateText("Noname", 12)));
    EXPECT_FALSE(form.findChild<QToolButton*>(QStringLiteral("rzbtn_save"))->isEnabled());
    EXPECT_FALSE(form.action(QStringLiteral("Menu_Save"))->isEnabled());
    EXPECT_FALSE(form.action(QStringLiteral("Save1"))->isEnabled());
}

// ---- DPI rule --------------------------------------------------------------------------------

TEST_F(MainWindowTest, At96PixelsPerInchNothingIsRescaled) {
    // A marker that the computed values would overwrite: if both are still -1 after opening, the
    // rule did not run.
    DpiPercent = -1;
    DpiScale = -1;
    Open();
    EXPECT_EQ(DpiPercent, -1) << "ComputeDpiScale never ran";
    EXPECT_EQ(DpiScale, -1);
}

TEST_F(MainWindowTest, At120PixelsPerInchTheRuleRuns) {
    // Replaces the fixture's 96 before the window is opened, since opening is when the density is
    // read.
    SetPixelsPerInchSource([] { return 120; });
    Open();
    // round(120 · 100 / 96) = 125; round(120 · 125 / 100) + 7 = 157.
    EXPECT_EQ(DpiPercent, 125);
    EXPECT_EQ(DpiScale, 157);
}

}  // namespace
}  // namespace quarn

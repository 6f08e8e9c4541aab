// The start page and the settings file: first run, saved unit system and language, the blank
// project, showing the page again, the stored Booleans, and each template opening cleanly.
#include <QAction>
#include <QProcess>
#include <QStandardPaths>
#include <QScrollArea>
#include <QToolButton>

#include "file_commands_support.h"
#include "model/units.h"
#include "platform/ini_file.h"
#include "ui/common/settings_file.h"
#include "ui/common/translate_form.h"
#include "ui/section_view/section_view.h"

namespace quarn {
namespace {

using testing::FileCommandsTest;

class StartPageTest : public FileCommandsTest {
protected:
    void WriteSettings(const QByteArray& text) {
        QDir().mkpath(settings_);
        QFile file(SettingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray ReadSettings() {
        QFile file(SettingsFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    Tfrm_Begin& page() { return *files_->frm_Begin(); }
    void Choose(int button) {
        Script({{QString(), [button](Tfrm_Begin& p) { p.RzBmpButtonClick(button); }}});
        page().ShowModal();
    }
};

TEST(SettingsFolder, IsTheProgramsOwnConfigurationFolderNeverTheSharedPublicOne) {
    const QByteArray overridden = qgetenv("QUARN_SETTINGS_DIR");
    qunsetenv("QUARN_SETTINGS_DIR");
    const QString folder = SettingsFolder();
    if (!overridden.isEmpty()) qputenv("QUARN_SETTINGS_DIR", overridden);
    EXPECT_EQ(folder, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Quarn"));
    const QString publicFolder = QStandardPaths::writableLocation(QStandardPaths::PublicShareLocation);
    if (!publicFolder.isEmpty()) {
        EXPECT_FALSE(folder.startsWith(publicFolder)) << folder.toStdString();
    }
}

TEST_F(StartPageTest, FirstRunWritesTheDefaults) {
    ASSERT_FALSE(QFile::exists(SettingsFile()));
    Script({{QString()}});
    page().ShowModal();
    EXPECT_EQ(ReadSettings(), QByteArray("[language]\r\nid=0\r\n[unit]\r\nsystem=0\r\n[global]\r\nactive=-1\r\n"
                                         "[safety]\r\ntype=-1\r\n"));
    // A real ini reader agrees.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import configparser,sys\nc=configparser.ConfigParser()\nc.read(sys.argv[1])\n"
                                 "print(c.sections(), c['language']['id'], c['unit']['system'], "
                                 "c['global']['active'], c['safety']['type'])"),
                  SettingsFile()});
    ASSERT_TRUE(python.waitForFinished(20000));
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed(),
              QStringLiteral("['language', 'unit', 'global', 'safety'] 0 0 -1 -1"));
}

TEST_F(StartPageTest, SavedImperialConvertsTheTemplateWhenThePageCloses) {
    WriteSettings("[language]\r\nid=0\r\n[unit]\r\nsystem=2\r\n[global]\r\nactive=-1\r\n[safety]\r\ntype=-1\r\n");
    double shownWidth = 0.0;
    int systemOnThePage = -1;
    Script({{QString(), [&](Tfrm_Begin& p) {
                 p.RzBmpButtonClick(1);
                 shownWidth = WallData.baseWidth;
                 systemOnThePage = ActiveUnitSystem();
             }}});
    page().ShowModal();
    EXPECT_EQ(systemOnThePage, UnitSI);
    EXPECT_NEAR(shownWidth, 3.50, 1e-9);
    // 3.50 m / 0.3048 m per ft = 11.4829 ft; the program's factor 3.2808 gives 11.4828.
    EXPECT_EQ(ActiveUnitSystem(), UnitImperial);
    EXPECT_NEAR(WallData.baseWidth, 3.50 * 3.2808, 1e-3);
    EXPECT_EQ(productWindows_, 1);
}

TEST_F(StartPageTest, OpenStaysInSi) {
    WriteSettings("[unit]\r\nsystem=2\r\n");
    Script({{QString(), [](Tfrm_Begin& p) { p.RzToolbarButton7Click(); }},
            {folder_ + QStringLiteral("/QX_01_Stepped_inside_with_sloped_uphill.qxs")}});
    page().ShowModal();
    EXPECT_EQ(names_, (QStringList{QStringLiteral("frm_Begin"), QStringLiteral("OpenDialog1")}));
    EXPECT_EQ(ActiveUnitSystem(), UnitSI);
    EXPECT_NEAR(WallData.baseWidth, 3.50, 1e-9);
    EXPECT_EQ(caption(), QStringLiteral("Quarndex: QX_01_Stepped_inside_with_sloped_uphill.qxs"));
}

TEST_F(StartPageTest, LanguageCommands) {
    const struct {
        const char* name;
        const char* stored;
        bool english;
    } cases[] = {{"no command for 5", "5", true}, {"not a number", "x", true}, {"empty", "", true}, {"Spanish", "4", false}};
    for (const auto& c : cases) {
        form_->FirstStartPageShowing = true;
        english_ = 0;
        int spanish = 0;
        form_->commands().Spanish1Click = [&] { ++spanish; };
        WriteSettings(QByteArray("[language]\r\nid=") + c.stored + "\r\n");
        Script({{QString()}});
        page().ShowModal();
        EXPECT_EQ(english_, c.english ? 1 : 0) << c.name;
        EXPECT_EQ(spanish, c.english ? 0 : 1) << c.name;
    }
}

TEST_F(StartPageTest, BlankProject) {
    Choose(5);
    EXPECT_EQ(caption(), QStringLiteral("Quarndex: QX_00_Blank_Project"));
    EXPECT_FALSE(form_->findChild<QWidget*>(QStringLiteral("rzbtn_calculate"))->isEnabled());
    EXPECT_EQ(form_->sectionView()->modeItem(), 0);
    EXPECT_FALSE(form_->viewState().RenderMode);
    EXPECT_TRUE(ProjectUnchanged);
}

TEST_F(StartPageTest, ShowingAgainSwitchesToSiWithoutReadingTheSettings) {
    WriteSettings("[unit]\r\nsystem=1\r\n");
    Choose(2);
    EXPECT_EQ(ActiveUnitSystem(), UnitTechnical);
    WriteSettings("[unit]\r\nsystem=2\r\n");
    english_ = 0;
    int systemOnThePage = -1;
    Script({{QString(), [&](Tfrm_Begin&) { systemOnThePage = ActiveUnitSystem(); }}});
    form_->findChild<QToolButton*>(QStringLiteral("rzbtn_new"))->click();
    EXPECT_EQ(names_.last(), QStringLiteral("frm_Begin"));
    EXPECT_EQ(systemOnThePage, UnitSI);
    EXPECT_EQ(english_, 1);
    EXPECT_EQ(SavedUnitSystem, UnitTechnical);  // not the 2 now in the file
}

TEST_F(StartPageTest, StoredBooleans) {
    const struct {
        const char* name;
        const char* active;
        const char* type;
        bool overall;
        bool factors;
    } cases[] = {
        {"minus one", "-1", "-1", true, true}, {"zero", "0", "0", false, false},
        {"True/False", "True", "False", true, false}, {"other numbers", "2", "1", true, true},
        {"empty keeps true", "", "", true, true},
    };
    for (const auto& c : cases) {
        WriteSettings(QByteArray("[global]\r\nactive=") + c.active + "\r\n[safety]\r\ntype=" + c.type + "\r\n");
        SetAnalysisSelectionFlags(!c.overall, !c.factors);
        LoadSettings();
        EXPECT_EQ(AnalysisSelection.overallStability, c.overall) << c.name;
        EXPECT_EQ(AnalysisSelection.factorsOfSafety, c.factors) << c.name;
    }
}

TEST_F(StartPageTest, AClosedMainWindowRewritesTheChangedSettingsKeepingOtherSections) {
    WriteSettings("[extra]\r\nkeep=1\r\n[language]\r\nid=x\r\n[unit]\r\nsystem=y\r\n");
    Script({{QString()}});
    page().ShowModal();
    LanguageCode = 4;
    SetAnalysisSelectionFlags(false, true);
    EXPECT_TRUE(form_->close());
    // The language and the overall-stability flag changed; the unit system the page switched
    // to on its own is no choice of the user's, and the results type did not change.
    EXPECT_EQ(ReadSettings(), QByteArray("[extra]\r\nkeep=1\r\n[language]\r\nid=4\r\n[unit]\r\nsystem=y\r\n"
                                         "[global]\r\nactive=0\r\n"));
}

// What closing the main window writes back: only what the user changed in the run, whatever
// the start page did to the units and whichever way it was left.
TEST_F(StartPageTest, ClosingWritesBackOnlyWhatTheUserChanged) {
    const QByteArray saved = "[language]\r\nid=0\r\n[unit]\r\nsystem=2\r\n[global]\r\nactive=-1\r\n"
                             "[safety]\r\ntype=0\r\n";
    const struct {
        const char* name;
        int button;                      // project button on the start page (0: its close box)
        std::function<void(TForm1&)> user;  // what the user does before closing
        QByteArray expected;
    } cases[] = {
        {"close box, nothing changed", 0, {}, saved},
        {"template, nothing changed", 2, {}, saved},
        {"technical from the Units menu", 0,
         [](TForm1& f) { f.action(QStringLiteral("dxBarButton31"))->trigger(); },
         "[language]\r\nid=0\r\n[unit]\r\nsystem=1\r\n[global]\r\nactive=-1\r\n[safety]\r\ntype=0\r\n"},
        {"imperial, the system already saved", 2,
         [](TForm1& f) { f.action(QStringLiteral("Imp1"))->trigger(); }, saved},
        {"factors of safety from the options", 0, [](TForm1&) { SetAnalysisSelectionFlags(true, true); },
         "[language]\r\nid=0\r\n[unit]\r\nsystem=2\r\n[global]\r\nactive=-1\r\n[safety]\r\ntype=-1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new run of the program: a main window that has not read the settings yet.
        form_.reset();
        SetProgramDefaults();
        form_ = std::make_unique<TForm1>();
        files_ = BindFileCommands(*form_);
        form_->commands().ShowProductWindow = [] {};
        form_->show();
        Drain();
        WriteSettings(saved);
        if (c.button == 0) {
            Script({{QString()}});
            page().ShowModal();
        } else {
            Choose(c.button);
        }
        EXPECT_EQ(ActiveUnitSystem(), c.button == 0 ? UnitSI : UnitImperial);
        if (c.user) c.user(*form_);
        ProjectUnchanged = true;
        EXPECT_TRUE(form_->close());
        EXPECT_EQ(ReadSettings(), c.expected);
    }
}

// SI is the program's own default: a file that names no unit system gives it.
TEST_F(StartPageTest, ASettingsFileWithoutAUnitEntryGivesSi) {
    WriteSettings("[language]\r\nid=0\r\n");
    Choose(2);
    EXPECT_EQ(ActiveUnitSystem(), UnitSI);
    EXPECT_EQ(UnitNames, UnitNamesOf(UnitSI));
}

TEST_F(StartPageTest, AnUnwritableSettingsFolderIsReportedOnceAndClosingGoesOn) {
    // A plain file where the folder should be: the folder can be neither made nor written.
    QFile blocker(settings_);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Script({{QStringLiteral("OK")}, {QString()}});
    page().ShowModal();  // a first run: the write fails and is reported
    EXPECT_TRUE(steps_.empty());
    ASSERT_EQ(shown_.size(), 2u);  // the report (before the page: the first showing writes) and the page
    EXPECT_EQ(names_, (QStringList{QStringLiteral("TMessageForm"), QStringLiteral("frm_Begin")}));
    EXPECT_TRUE(shown_[0].message.contains(SettingsFile())) << shown_[0].message.toStdString();
    shown_.clear();
    EXPECT_TRUE(form_->close());  // the second failure is not reported again
    EXPECT_TRUE(shown_.empty());
    QFile::remove(settings_);
}

TEST_F(StartPageTest, EachButtonOpensItsFileWithoutAMessage) {
    const int buttons[] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int b : buttons) {
        shown_.clear();
        names_.clear();
        Choose(b);
        EXPECT_EQ(names_, QStringList{QStringLiteral("frm_Begin")}) << b;
        EXPECT_FALSE(CurrentFilePath.empty()) << b;
        EXPECT_TRUE(QFile::exists(QString::fromStdString(CurrentFilePath))) << b;
        EXPECT_FALSE(caption().contains(QStringLiteral("Noname"))) << b;
        if (b != 5) {  // 5: the blank project
            EXPECT_TRUE(IsSet(WallData.baseWidth)) << b;
        }
    }
}

TEST_F(StartPageTest, CaptionsByTag) {
    const struct {
        const char* name;
        int tag;
    } cases[] = {{"RzLabel1", 18000}, {"RzToolbarButton7", 18005}, {"RzLabel3", 18010}, {"RzLabel2", 18015},
                 {"RzLabel4", 18020}, {"RzLabel10", 18050}};
    for (const auto& c : cases) {
        QObject* o = page().findChild<QObject*>(QString::fromLatin1(c.name));
        ASSERT_NE(o, nullptr) << c.name;
        EXPECT_EQ(o->property("tag").toInt(), c.tag) << c.name;
    }
    EXPECT_EQ(page().size(), QSize(910, 500));
}

// "Open..." is a tool button showing a caption in words: the caption follows the language.
TEST_F(StartPageTest, TheOpenButtonFollowsTheLanguage) {
    BindSpanish();
    TranslateForm(&page());
    auto* open = page().findChild<QToolButton*>(QStringLiteral("RzToolbarButton7"));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text(), QStringLiteral("Abrir..."));
}

}  // namespace
}  // namespace quarn

namespace quarn {
namespace {

// Leaves pictures of the start page and of the main window after a template in the test
// output, to be looked at (also under a virtual X display with QT_QPA_PLATFORM=xcb).
TEST_F(StartPageTest, PicturesToLookAt) {
    page().show();
    Drain();
    // On the 800 x 600 test screen the page is narrower than its content, which scrolls: the
    // content is looked at whole.
    QWidget* whole = &page();
    if (auto* scroll = page().findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly)) whole = scroll->widget();
    const QImage start = whole->grab().toImage();
    EXPECT_EQ(start.size(), QSize(910, 500));
    EXPECT_TRUE(start.save(QStringLiteral(QUARN_TEST_OUTPUT_DIR "/start_page.png")));
    page().hide();
    Choose(1);
    form_->resize(1280, 800);
    Drain();
    EXPECT_TRUE(form_->grab().save(QStringLiteral(QUARN_TEST_OUTPUT_DIR "/main_window_after_template.png")));
}

}  // namespace
}  // namespace quarn

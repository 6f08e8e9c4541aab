// The splash window, the about box and the two progress windows, offscreen. Every pause is
// recorded instead of slept and the timers are fired by hand or set to zero, so nothing here
// waits for the real four seconds.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <clocale>
#include <memory>
#include <numeric>
#include <vector>

#include "model/catalogue.h"
#include "model/project.h"
#include "ui/common/catalogue_library.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/progress_windows.h"
#include "ui/common/splash_window.h"
#include "ui/common/translate_form.h"
#include "ui/dialogs/about_box.h"

using namespace quarn;

namespace {

int gArgc = 1;
char gArg0[] = "ui_tests";
char* gArgv[] = {gArg0, nullptr};

// Records every pause and the bar's value at that moment.
struct PauseLog {
    std::vector<int> pauses;
    std::vector<int> barValues;
    const QProgressBar* bar = nullptr;

    PauseFunction Recorder() {
        return [this](int ms) {
            pauses.push_back(ms);
            barValues.push_back(bar != nullptr ? bar->value() : -1);
        };
    }
    int Total() const { return std::accumulate(pauses.begin(), pauses.end(), 0); }
};

class SmallWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = std::make_unique<QApplication>(gArgc, gArgv);
        SetProgramDefaults();
        ResetProject();
        UnbindCatalogue();
        SplashFinished = 0;
    }
    void TearDown() override {
        UnbindCatalogue();
        catalogue_.reset();
        app_.reset();
    }

    void Bind(const char* file) {
        QString error;
        catalogue_ = CatalogueLibrary::LoadFrom(QStringLiteral(QUARN_BIN_DIR),
                                                QString::fromLatin1(file), &error);
        ASSERT_NE(catalogue_, nullptr) << error.toStdString();
        BindCatalogue(catalogue_->handle(), catalogue_->lookup());
    }

    std::unique_ptr<QApplication> app_;
    std::unique_ptr<CatalogueLibrary> catalogue_;
};

// ---- splash window ----------------------------------------------------------------------------

TEST_F(SmallWindowsTest, SplashCreationFixesTheNumberFormatAndShowsTheVersion) {
    // A system whose numbers use a decimal comma and a thousands dot.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));

    PauseLog log;
    SplashWindow splash(log.Recorder());
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral("."));
    EXPECT_EQ(QLocale().groupSeparator(), QStringLiteral(","));
    // Numbers as text carry no thousands separators, like the core's own number text.
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1234.5"));
    bool ok = false;
    EXPECT_DOUBLE_EQ(QLocale().toDouble(QStringLiteral("2.5"), &ok), 2.5);
    EXPECT_TRUE(ok);
    // The C library's numbers too (QApplication set them from the environment).
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    EXPECT_EQ(splash.versionLabel()->text(), QStringLiteral("QUARN 3.1 r3.1.06| 2023.10.16"));
    EXPECT_EQ(splash.width(), 686);
    EXPECT_EQ(splash.height(), 399);
    EXPECT_EQ(splash.progressBar()->width(), 667);
    EXPECT_EQ(splash.progressBar()->height(), 6);
    EXPECT_EQ(splash.progressBar()->value(), 0);
    EXPECT_FALSE(splash.programFolder().isEmpty());
    EXPECT_TRUE(log.pauses.empty());
}

TEST_F(SmallWindowsTest, SplashAnswersNoUntilItsTimerHasFiredThenAnimatesAndAnswersYes) {
    PauseLog log;
    SplashWindow splash(log.Recorder());
    log.bar = splash.progressBar();
    EXPECT_EQ(splash.timer()->interval(), 400);
    EXPECT_TRUE(splash.timer()->isActive());

    // Asked repeatedly before the timer fired: no, no animation, nothing finished.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(splash.MayClose());
    EXPECT_TRUE(log.pauses.empty());
    EXPECT_EQ(SplashFinished, 0);

    splash.Timer1Timer();  // the timer fires once and disables itself
    EXPECT_FALSE(splash.timer()->isActive());

    bool canClose = false;
    splash.FormCloseQuery(canClose);
    EXPECT_TRUE(canClose);
    // 100 steps of 10 ms, each after its step (1 %, 2 %, ... 100 %), then 3000 ms at 100 %:
    // 100 x 10 + 3000 = 4000 ms in all.
    ASSERT_EQ(log.pauses.size(), 101u);
    for (int step = 1; step <= 100; ++step) {
        EXPECT_EQ(log.pauses[step - 1], 10) << step;
        EXPECT_EQ(log.barValues[step - 1], step) << step;
    }
    EXPECT_EQ(log.pauses.back(), 3000);
    EXPECT_EQ(log.barValues.back(), 100);
    EXPECT_EQ(log.Total(), 4000);
    EXPECT_EQ(SplashFinished, 1);

    // A later query (closing the hidden window at exit) agrees without replaying it.
    EXPECT_TRUE(splash.MayClose());
    EXPECT_EQ(log.pauses.size(), 101u);
}

TEST_F(SmallWindowsTest, StartUpLoopEndsOnlyAfterTheAnimation) {
    // The start-up loop with a zero timer: process events, ask, until the splash agrees.
    PauseLog log;
    SplashWindow splash(log.Recorder());
    splash.timer()->setInterval(0);
    splash.show();
    bool agreed = false;
    int rounds = 0;
    for (; rounds < 1000 && !agreed; ++rounds) {
        QCoreApplication::processEvents();
        agreed = splash.MayClose();
        // Whenever it has not agreed, the animation has not run: the main window waits.
        if (!agreed) {
            EXPECT_EQ(SplashFinished, 0);
        }
    }
    ASSERT_TRUE(agreed);
    EXPECT_EQ(SplashFinished, 1);
    EXPECT_EQ(log.Total(), 4000);
    EXPECT_EQ(splash.progressBar()->value(), 100);
    splash.hide();
}

TEST_F(SmallWindowsTest, ClosingTheSplashEarlyIsRefused) {
    PauseLog log;
    SplashWindow splash(log.Recorder());
    splash.show();
    EXPECT_FALSE(splash.close());
    EXPECT_TRUE(splash.isVisible());
    splash.Timer1Timer();
    EXPECT_TRUE(splash.close());
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(SplashFinished, 1);
}

// ---- about box --------------------------------------------------------------------------------

TEST_F(SmallWindowsTest, AboutBoxShowsVersionAndSetsTheTitle) {
    SetApplicationTitle(QString::fromUtf8(kStartupApplicationTitle));
    EXPECT_EQ(ApplicationTitle(), QStringLiteral("QUARN WIN 3.0"));

    AboutBox about;
    EXPECT_EQ(about.width(), 737);
    EXPECT_EQ(about.height(), 545);
    EXPECT_EQ(ComponentTag(&about), 15000);
    EXPECT_EQ(about.versionLabel()->text(), QStringLiteral("QUARN 3.1 r3.1.06| 2023.10.16"));
    ASSERT_EQ(about.tabs()->count(), 1);
    EXPECT_EQ(about.tabs()->tabText(0), QStringLiteral("About"));
    EXPECT_EQ(about.okButton()->text(), QStringLiteral("Ok"));

    // The main window's first showing runs the showing step without showing the box.
    about.FormShow();
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(ApplicationTitle(), QStringLiteral("QUARN WIN"));
    EXPECT_EQ(about.hiddenVersionLabel()->text(), about.versionLabel()->text());
    EXPECT_FALSE(about.hiddenVersionLabel()->isVisibleTo(&about));
}

TEST_F(SmallWindowsTest, AboutBoxOpenedTwiceKeepsVersionAndTitleAndOkCloses) {
    AboutBox about;
    for (int round = 0; round < 2; ++round) {
        QTimer::singleShot(0, about.okButton(), &QAbstractButton::click);
        EXPECT_EQ(about.exec(), QDialog::Accepted) << round;
        EXPECT_FALSE(about.isVisible());
        EXPECT_EQ(about.versionLabel()->text(),
                  QStringLiteral("QUARN 3.1 r3.1.06| 2023.10.16"));
        EXPECT_EQ(about.hiddenVersionLabel()->text(), about.versionLabel()->text());
        EXPECT_EQ(ApplicationTitle(), QStringLiteral("QUARN WIN"));
    }
}

// ---- "Solving..." window ------------------------------------------------------------------------

TEST_F(SmallWindowsTest, SolveWindowLayoutAndTexts) {
    SolveProgressWindow window;
    EXPECT_EQ(window.width(), 444);
    EXPECT_EQ(window.height(), 123);
    EXPECT_EQ(window.timer()->interval(), 100);
    EXPECT_FALSE(window.timer()->isActive());  // counted from the showing
    EXPECT_EQ(ComponentTag(window.titleLabel()), 900);
    EXPECT_EQ(ComponentTag(window.infoLabel()), 905);
    EXPECT_EQ(window.titleLabel()->text(), QStringLiteral("Information"));
    EXPECT_EQ(window.infoLabel()->text(), QStringLiteral("Solving..."));
    EXPECT_EQ(window.progressBar()->value(), 0);
    // 3355392 = 0x333300: blue 0x33, green 0x33, red 0.
    EXPECT_EQ(window.infoLabel()->parentWidget()->palette().color(QPalette::Window),
              QColor(0, 51, 51));
}

TEST_F(SmallWindowsTest, SolveWindowRunsItsBarToTheEndAndCloses) {
    QWidget mainWindow;
    mainWindow.setGeometry(100, 80, 900, 700);
    mainWindow.show();

    PauseLog log;
    SolveProgressWindow window(&mainWindow, log.Recorder());
    log.bar = window.progressBar();
    window.timer()->setInterval(0);
    window.exec();  // returns once the window has closed itself

    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.progressBar()->value(), 100);
    EXPECT_NEAR(window.windowOpacity(), 200.0 / 255.0, 0.01);
    // 100 steps with 1 ms after each, 100 further 1 ms pauses, then 100 ms:
    // 100 + 100 + 100 = 300 ms.
    ASSERT_EQ(log.pauses.size(), 201u);
    for (int step = 1; step <= 100; ++step) EXPECT_EQ(log.barValues[step - 1], step) << step;
    for (std::size_t i = 0; i < 200; ++i) EXPECT_EQ(log.pauses[i], 1) << i;
    EXPECT_EQ(log.pauses.back(), 100);
    EXPECT_EQ(log.Total(), 300);
    // Centred on the main window.
    const QPoint offset = window.geometry().center() - mainWindow.geometry().center();
    EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << "," << offset.y();
}

TEST_F(SmallWindowsTest, EachRunGetsAFreshWindowStartingAtZero) {
    QWidget mainWindow;
    mainWindow.show();
    std::vector<int> firstValues;
    std::vector<const QWidget*> windows;
    int pauses = 0;
    auto recorder = [&](int) {
        // The first pause comes right after the first step of a fresh bar.
        if (pauses++ % 201 == 0) {
            auto* modal = qobject_cast<QWidget*>(QApplication::activeModalWidget());
            ASSERT_NE(modal, nullptr);
            windows.push_back(modal);
            firstValues.push_back(modal->findChild<QProgressBar*>()->value());
        }
    };
    RunSolveProgress(&mainWindow, recorder, 0);
    RunSolveProgress(&mainWindow, recorder, 0);
    EXPECT_EQ(pauses, 402);
    EXPECT_EQ(firstValues, (std::vector<int>{1, 1}));
    EXPECT_EQ(mainWindow.findChildren<SolveProgressWindow*>().size(), 0u);  // both freed
}

TEST_F(SmallWindowsTest, TheSolvingWindowRunsThroughTheDialogRunner) {
    QWidget mainWindow;
    int answered = 0;
    ScopedDialogRunnerHook hook([&](QDialog& d) {
        if (qobject_cast<SolveProgressWindow*>(&d)) ++answered;
        return static_cast<int>(QDialog::Accepted);
    });
    RunSolveProgress(&mainWindow, [](int) {}, 0);
    EXPECT_EQ(answered, 1);
}

// ---- run over all standards -------------------------------------------------------------------

TEST_F(SmallWindowsTest, SolveAllWindowShowingChangesNothing) {
    Bind("txcat_sp.so");
    QWidget mainWindow;
    SolveAllProgressWindow window(&mainWindow);
    EXPECT_EQ(window.width(), 444);
    EXPECT_EQ(window.height(), 158);
    window.show();
    EXPECT_EQ(window.titleLabel()->text(), QStringLiteral("Information"));
    EXPECT_EQ(window.infoLabel()->text(), QStringLiteral("Solving..."));
    EXPECT_EQ(window.progressBar()->value(), 0);
    // The run writes its labels and bar; the language commands translate it by tags.
    window.secondLabel()->setText(QStringLiteral("EC7 DA1"));
    window.progressBar()->setValue(40);
    TranslateForm(&window);
    EXPECT_EQ(window.titleLabel()->text(), QString::fromUtf8("Informaci\xC3\xB3n"));
    EXPECT_EQ(window.infoLabel()->text(), QStringLiteral("Calculando..."));
    EXPECT_EQ(window.secondLabel()->text(), QStringLiteral("EC7 DA1"));
    window.resize(600, 158);
    EXPECT_EQ(window.progressBar()->width(), 600 - 24);
    window.close();
}

// The approaches run side by side are listed together, and a standard's name can be long: the
// window shows every word of both texts, with the bar and Cancel below them and inside it.
TEST_F(SmallWindowsTest, SolveAllWindowShowsLongListsWhole) {
    QWidget mainWindow;
    SolveAllProgressWindow window(&mainWindow);
    window.show();
    const QString standard = QStringLiteral("Solving... EN 1997-1 (Eurocode 7): Geotechnical design, general rules");
    const QString approaches = QStringLiteral(
        "DA1-C1 (A1+M1+R1), DA1-C2 (A2+M2+R1), DA2 (A1+M1+R2), DA3 (A1|A2+M2+R3), "
        "DA1-C1-SEISMIC (M1+R1), DA1-C2-SEISMIC (M2+R1), DA2-SEISMIC (M1+R2), DA3-SEISMIC (M2+R3)");
    window.infoLabel()->setText(standard);
    window.secondLabel()->setText(approaches);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    for (QLabel* label : {window.infoLabel(), window.secondLabel()}) {
        SCOPED_TRACE(label->objectName().toStdString());
        // Every word drawn: on one line inside the label, or broken at its width within its height.
        const QFontMetrics fm(label->font());
        const QRect room = label->contentsRect();
        const QRect needed = fm.boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, label->text());
        EXPECT_TRUE(label->wordWrap() || fm.horizontalAdvance(label->text()) <= room.width());
        EXPECT_LE(needed.height(), room.height());
        EXPECT_LE(label->geometry().bottom(), window.progressBar()->geometry().top());
    }
    EXPECT_LT(window.progressBar()->geometry().bottom(), window.cancelButton()->geometry().top());
    // The window holds its panel and the panel its Cancel.
    const QWidget* panel = window.cancelButton()->parentWidget();
    EXPECT_LE(panel->geometry().bottom(), window.rect().bottom());
    EXPECT_LE(window.cancelButton()->geometry().bottom(), panel->rect().bottom());
    // Short texts again: back to the window's own height.
    window.infoLabel()->setText(QStringLiteral("Solving... EC7"));
    window.secondLabel()->setText(QStringLiteral("DA1"));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(window.height(), 158);
    window.close();
}

// ---- translation by tags ------------------------------------------------------------------------

struct TranslationCase {
    const char* name;
    const char* library;  // nullptr: no catalogue bound
    const char* aboutCaption;
    const char* title;
    const char* info;
};
// The case as the test lists name it: its name, not the bytes of the struct.
void PrintTo(const TranslationCase& c, std::ostream* os) { *os << c.name; }

class SmallWindowsTranslation : public SmallWindowsTest,
                                public ::testing::WithParamInterface<TranslationCase> {};

TEST_P(SmallWindowsTranslation, ShowingTranslatesByTags) {
    const TranslationCase& c = GetParam();
    if (c.library != nullptr) Bind(c.library);

    AboutBox about;
    about.FormShow();
    EXPECT_EQ(about.windowTitle(), QString::fromUtf8(c.aboutCaption));
    EXPECT_EQ(about.versionLabel()->text(), QStringLiteral("QUARN 3.1 r3.1.06| 2023.10.16"));

    PauseLog log;
    SolveProgressWindow window(nullptr, log.Recorder());
    window.timer()->setInterval(0);
    window.exec();
    EXPECT_EQ(window.titleLabel()->text(), QString::fromUtf8(c.title));
    EXPECT_EQ(window.infoLabel()->text(), QString::fromUtf8(c.info));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, SmallWindowsTranslation,
    ::testing::Values(
        TranslationCase{"NoCatalogue", nullptr, "About Quarndex", "Information", "Solving..."},
        TranslationCase{"English", "txcat_as.so", "About Quarndex", "Information", "Solving..."},
        TranslationCase{"Spanish", "txcat_sp.so", "Acerca de Quarndex", "Informaci\xC3\xB3n",
                        "Calculando..."}),
    [](const ::testing::TestParamInfo<TranslationCase>& info) { return info.param.name; });

// ---- pictures to look at ------------------------------------------------------------------------

// Not a picture comparison: writes what each window looks like beside the build so a person
// can look at it, and checks only that something was drawn.
TEST_F(SmallWindowsTest, WindowsRenderToImages) {
    const QString folder = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));

    PauseLog log;
    SplashWindow splash(log.Recorder());
    splash.progressBar()->setValue(60);
    AboutBox about;
    about.FormShow();
    SolveProgressWindow solve(nullptr, log.Recorder());
    solve.progressBar()->setValue(45);
    SolveAllProgressWindow solveAll;
    solveAll.secondLabel()->setText(QStringLiteral("EC7 DA1 - 3 of 8"));
    solveAll.progressBar()->setValue(30);

    const struct {
        QWidget* window;
        const char* file;
    } shots[] = {{&splash, "splash.png"},
                 {&about, "about.png"},
                 {&solve, "solving.png"},
                 {&solveAll, "solve_all.png"}};
    for (const auto& shot : shots) {
        const QImage image = shot.window->grab().toImage();
        ASSERT_FALSE(image.isNull()) << shot.file;
        EXPECT_EQ(image.size(), shot.window->size()) << shot.file;
        // More than one colour: the picture and the controls were drawn.
        const QRgb first = image.pixel(0, 0);
        bool varied = false;
        for (int y = 0; y < image.height() && !varied; y += 7)
            for (int x = 0; x < image.width() && !varied; x += 7)
                varied = image.pixel(x, y) != first;
        EXPECT_TRUE(varied) << shot.file;
        EXPECT_TRUE(image.save(folder + QLatin1Char('/') + QString::fromLatin1(shot.file)))
            << shot.file;
    }
}

}  // namespace

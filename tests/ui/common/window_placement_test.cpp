// Where windows open: wholly inside the work area of the main window's screen, on a laptop
// screen of 1366 x 768, whether they open at the pointer or centred on a main window that is
// small, partly off the screen or not yet enlarged to its maximised size.
#include "ui/common/window_placement.h"

#include <QCursor>
#include <QDialog>
#include <QFile>
#include <QSaveFile>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "file_commands_support.h"
#include "ui/common/progress_windows.h"
#include "ui/dialogs/wall_layer_dialogs.h"
#include "ui/dialogs/wall_setup_dialog.h"

namespace quarn {
namespace {

using testing::DialogTest;
using testing::FileCommandsTest;

const QRect kLaptop(0, 0, 1366, 768);

// The offscreen platform with one 1366 x 768 screen (its own default is 800 x 600, narrower
// than the start page), for the QApplication the fixture creates next.
class LaptopScreen {
public:
    LaptopScreen() : saved_(qgetenv("QT_QPA_PLATFORM")) {
        const QString config = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/laptop_screen.json");
        // Tests run side by side write the same file: written whole and renamed into place, so
        // no test's platform reads it half written.
        QSaveFile file(config);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
                          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            file.commit();
        }
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    }
    ~LaptopScreen() { qputenv("QT_QPA_PLATFORM", saved_); }

private:
    QByteArray saved_;
};

// The frame a window will have on the screen, known or not yet known to Qt.
QRect Frame(const QWidget& w) { return QRect(w.pos(), w.size().grownBy(ExpectedFrameMargins(&w))); }

std::string Text(const QRect& r) {
    return "(" + std::to_string(r.x()) + ", " + std::to_string(r.y()) + ") " + std::to_string(r.width()) +
           " x " + std::to_string(r.height());
}

TEST(FitFrameInto, MovesAFrameIntoTheAreaKeepingItsSize) {
    struct Case {
        const char* name;
        QRect frame;
        QRect fitted;
    };
    const Case cases[] = {
        {"inside stays", QRect(100, 100, 300, 200), QRect(100, 100, 300, 200)},
        {"past the bottom right corner", QRect(1300, 700, 300, 200), QRect(1066, 568, 300, 200)},
        {"above and left of the screen", QRect(-50, -120, 300, 200), QRect(0, 0, 300, 200)},
        {"wider than the area keeps its left edge", QRect(200, 10, 1500, 200), QRect(0, 10, 1500, 200)},
        {"taller than the area keeps its title bar", QRect(10, -40, 300, 900), QRect(10, 0, 300, 900)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitFrameInto(c.frame, kLaptop), c.fitted);
    }
}

class WindowPlacementTest : public DialogTest {
protected:
    void SetUp() override { DialogTest::SetUp(); }
    QRect area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // The platform posts the pointer's move as an input event: it runs here, while its
    // application lives, never at the next test's start.
    static void PointerAt(QPoint at) {
        QCursor::setPos(at);
        Drain();
    }

private:
    LaptopScreen screen_;  // before the fixture's QApplication
};

TEST_F(WindowPlacementTest, TheTestScreenIsALaptopScreen) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), kLaptop);
}

TEST_F(WindowPlacementTest, LayerDialogOpenedAtThePointerInTheBottomRightCornerIsWhollyOnTheScreen) {
    PointerAt(area().bottomRight() - QPoint(4, 4));
    TFormwdim dialog;
    dialog.show();
    EXPECT_TRUE(area().contains(Frame(dialog))) << Text(Frame(dialog));
    // Still beside the pointer where there is room.
    PointerAt(QPoint(200, 150));
    dialog.hide();
    dialog.show();
    EXPECT_EQ(dialog.pos(), QPoint(210, 150));
}

TEST_F(WindowPlacementTest, HeightChooserOpenedAtThePointerInTheBottomRightCornerIsWhollyOnTheScreen) {
    TFormwsetup setup;
    setup.setRowCount(2);
    setup.setCell(1, 1, QStringLiteral("3.00"));
    setup.setCell(1, 2, QStringLiteral("1.00"));
    setup.show();
    Drain();
    QRect chooser;
    answer_ = [&](QDialog& d) {
        d.show();
        chooser = Frame(d);
        d.hide();
        return int(QDialog::Rejected);
    };
    PointerAt(area().bottomRight() - QPoint(2, 2));
    LayerGrid* grid = setup.StringGridlayers();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(1, 2)).center());
    Drain();
    ASSERT_FALSE(chooser.isNull()) << "the height chooser did not open";
    EXPECT_TRUE(area().contains(chooser)) << Text(chooser);
}

TEST_F(WindowPlacementTest, WindowsCentredOnASmallOrPartlyHiddenMainWindowStayOnTheScreen) {
    struct Case {
        const char* name;
        QRect mainWindow;
    };
    const Case cases[] = {
        {"small, in the top left corner", QRect(0, 0, 160, 90)},
        {"partly above and left of the screen", QRect(-300, -200, 400, 260)},
        {"partly past the bottom right corner", QRect(1250, 700, 400, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMainWindow main;
        main.setGeometry(c.mainWindow);
        main.show();
        Drain();

        QDialog large(&main);
        large.setFixedSize(900, 600);
        CentreWindowOn(&large, &main);
        EXPECT_TRUE(area().contains(Frame(large))) << "helper: " << Text(Frame(large));

        SolveProgressWindow solving(&main);
        solving.show();
        EXPECT_TRUE(area().contains(Frame(solving))) << "\"Solving...\": " << Text(Frame(solving));
        solving.hide();

        SolveAllProgressWindow all(&main);
        all.show();
        EXPECT_TRUE(area().contains(Frame(all))) << "all standards: " << Text(Frame(all));
        all.hide();
    }
}

TEST_F(WindowPlacementTest, DialogsTheRunnerShowsAreCentredOnTheMaximisedMainWindowAtOnce) {
    // Shown right after the main window asked to be maximised, before it has been enlarged:
    // Qt's own centring would put the dialog over the small window in the corner.
    QMainWindow main;
    main.setGeometry(0, 0, 400, 300);
    main.show();
    Drain();
    main.setWindowState(Qt::WindowMaximized);
    QDialog dialog(&main);
    dialog.setFixedSize(500, 400);
    QRect shown;
    QTimer::singleShot(0, &dialog, [&] {
        shown = Frame(dialog);
        dialog.reject();
    });
    const DialogRunnerHook scripted = SetDialogRunnerHook({});  // the real modal run
    RunModalDialog(dialog);
    SetDialogRunnerHook(scripted);
    ASSERT_FALSE(shown.isNull()) << "the dialog did not show";
    EXPECT_LE(std::abs(shown.center().x() - area().center().x()), 1) << Text(shown);
    EXPECT_LE(std::abs(shown.center().y() - area().center().y()), 1) << Text(shown);
}

TEST_F(WindowPlacementTest, AWindowLargerThanTheScreenShrinksToItWhereItMay) {
    QMainWindow main;
    main.setGeometry(100, 100, 600, 400);
    main.show();
    Drain();
    QDialog tall(&main);
    tall.resize(700, 1200);
    tall.setMinimumSize(300, 300);
    CentreWindowOn(&tall, &main);
    EXPECT_TRUE(area().contains(Frame(tall))) << Text(Frame(tall));
    EXPECT_EQ(tall.width(), 700);
}

class StartPagePlacementTest : public FileCommandsTest {
private:
    LaptopScreen screen_;  // before the fixture's QApplication
};

TEST_F(StartPagePlacementTest, FirstShowingIsCentredOnTheMaximisedMainWindow) {
    // The first showing is posted when the main window is shown; the window manager has not
    // yet enlarged it to its maximised size: it is still small in the corner.
    form_->showNormal();
    form_->setGeometry(0, 0, 400, 300);
    Drain();
    form_->setWindowState(Qt::WindowMaximized);
    QRect page;
    Script({{QString(), [&](Tfrm_Begin& p) {
                 p.show();
                 page = Frame(p);
                 p.hide();
             }}});
    files_->frm_Begin()->ShowModal();
    ASSERT_FALSE(page.isNull()) << "the start page did not open";
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(page)) << Text(page);
    // Centred on the screen the maximised window fills, to the pixel of halving.
    EXPECT_LE(std::abs(page.center().x() - area.center().x()), 1) << Text(page);
    EXPECT_LE(std::abs(page.center().y() - area.center().y()), 1) << Text(page);
}

}  // namespace
}  // namespace quarn

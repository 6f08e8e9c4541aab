// The progress window of the run over all standards on a real X display. The run starts from
// the modal results window: its progress window must come up over that window, as the modal
// one, with its Cancel taking clicks. Read back from the X server (WM_TRANSIENT_FOR, the
// window manager's stacking list under openbox) and through the window system's own input path.
#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <memory>

#include "dialog_test_support.h"
#include "model/results.h"
#include "tests/support/ci_skip.h"
#include "ui/common/progress_windows.h"

using namespace quarn;
using quarn::testing::DialogTest;

namespace {

QString Xprop(const QStringList& arguments) {
    QProcess xprop;
    xprop.start(QStringLiteral(QUARN_XPROP), arguments);
    if (!xprop.waitForFinished(10000)) return QStringLiteral("(xprop did not finish)");
    return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

/// The window ids xprop prints after "#", in order ("0x1a00003, 0x1c00007").
QList<quint64> WindowIds(const QString& text) {
    QList<quint64> ids;
    const int hash = text.indexOf(QLatin1Char('#'));
    if (hash < 0) return ids;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto it = hex.globalMatch(text.mid(hash)); it.hasNext();)
        ids << it.next().captured().mid(2).toULongLong(nullptr, 16);
    return ids;
}

// Generous: the display is shared with a loaded machine, and the window manager maps each
// window into its frame first.
constexpr int kExposeMilliseconds = 20000;

bool WindowManagerRunning() {
    return !WindowIds(Xprop({QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})).isEmpty();
}

class ProgressStackingTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            QUARN_SKIP_UNLESS_CI("needs an X display (run through xvfb-run with QT_QPA_PLATFORM=xcb)");
        AbortRequested = 0;
    }
    void TearDown() override {
        AbortRequested = 0;
        if (windowManager_) {
            windowManager_->kill();
            windowManager_->waitForFinished(5000);
        }
        DialogTest::TearDown();
    }
    /// Starts openbox on the display when none runs (it stacks windows as a desktop does);
    /// false when there is none to start.
    bool StartWindowManager() {
#ifdef QUARN_OPENBOX
        if (WindowManagerRunning()) return true;
        windowManager_ = std::make_unique<QProcess>();
        windowManager_->start(QStringLiteral(QUARN_OPENBOX), {QStringLiteral("--sm-disable")});
        if (!windowManager_->waitForStarted(5000)) return false;
        for (int i = 0; i < 400 && !WindowManagerRunning(); ++i) QTest::qWait(50);
        // The manager names itself before it has taken over the screen: a window mapped in
        // between may never be shown.
        QTest::qWait(1500);
        return WindowManagerRunning();
#else
        return false;
#endif
    }
    std::unique_ptr<QProcess> windowManager_;
};

}  // namespace

TEST_F(ProgressStackingTest, RunProgressComesUpOverTheModalResultsWindowWithItsCancelInReach) {
    const bool managed = StartWindowManager();
    if (!managed) QUARN_SKIP_UNLESS_CI("openbox is not installed (run scripts/setup)");

    QWidget mainWindow;
    mainWindow.resize(800, 600);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow, kExposeMilliseconds));
    SolveAllProgressWindow progress(&mainWindow);
    QDialog results(&mainWindow);  // the serviceability window that starts the run
    results.resize(700, 500);

    bool checked = false;
    QTimer::singleShot(0, &results, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&results, kExposeMilliseconds));
        progress.ShowOnTop();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&progress, kExposeMilliseconds));
        checked = true;

        // Owned by the results window on the X server, and the modal window of the program.
        const QList<quint64> owner =
            WindowIds(Xprop({QStringLiteral("-id"), QString::number(progress.winId()),
                             QStringLiteral("WM_TRANSIENT_FOR")}));
        EXPECT_EQ(owner, QList<quint64>{static_cast<quint64>(results.winId())});
        EXPECT_EQ(QGuiApplication::modalWindow(), progress.windowHandle());

        // Above the results window in the window manager's stacking (bottom to top), once the
        // manager lists both.
        QList<quint64> stacking;
        for (int i = 0; i < 200; ++i) {
            stacking = WindowIds(Xprop({QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}));
            if (stacking.contains(static_cast<quint64>(results.winId())) &&
                stacking.contains(static_cast<quint64>(progress.winId())))
                break;
            QTest::qWait(50);
        }
        QTest::qWait(200);  // a last restack after the listing
        stacking = WindowIds(Xprop({QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}));
        const qsizetype below = stacking.indexOf(static_cast<quint64>(results.winId()));
        const qsizetype above = stacking.indexOf(static_cast<quint64>(progress.winId()));
        EXPECT_GE(below, 0);
        EXPECT_GT(above, below) << "the progress window is stacked under the results window";
        EXPECT_EQ(above, stacking.size() - 1) << "the progress window is not the top window";

        // A click through the window system's input path reaches Cancel.
        QTest::mouseClick(progress.cancelButton(), Qt::LeftButton);
        EXPECT_EQ(AbortRequested, 1) << "Cancel is blocked";

        progress.close();
        results.done(QDialog::Accepted);
    });
    results.exec();
    EXPECT_TRUE(checked);
    EXPECT_EQ(progress.parentWidget(), &mainWindow);
}

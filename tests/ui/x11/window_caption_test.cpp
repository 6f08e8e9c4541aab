// The captions of the program's own dialogs as the X server holds them. The toolkit appends
// the application display name to every caption it sends to X11; the program keeps its title
// in a value of its own, so a "Warning" dialog must read exactly "Warning" there.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <QTest>

#include "dialog_test_support.h"
#include "ui/common/app_title.h"
#include "products/excel_window.h"
#include "products/serviceability_window.h"
#include "ui/common/message_dialogs.h"
#include "ui/common/progress_windows.h"
#include "tests/support/ci_skip.h"

using namespace quarn;
using quarn::testing::Click;
using quarn::testing::DialogTest;

namespace {

// The window's _NET_WM_NAME as xprop prints it, e.g. `_NET_WM_NAME(UTF8_STRING) = "Warning"`.
QString NetWmName(const QWidget& window) {
    QProcess xprop;
    xprop.start(QStringLiteral(QUARN_XPROP),
                {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished(10000)) return QStringLiteral("(xprop did not finish)");
    return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

class WindowCaptionTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            QUARN_SKIP_UNLESS_CI("needs an X display (run through xvfb-run with QT_QPA_PLATFORM=xcb)");
        // Each dialog is shown on the display, its caption read back, then answered.
        answer_ = [this](QDialog& d) {
            d.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
            captions_ << NetWmName(d);
            const QString ok = QStringLiteral("OK");
            return Click(d, ok);
        };
    }
    QStringList captions_;
};

QString Expected(const char* caption) {
    return QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"%1\"").arg(QString::fromUtf8(caption));
}

}  // namespace

TEST_F(WindowCaptionTest, DialogCaptionsCarryNothingAppended) {
    SetApplicationTitle(QString::fromUtf8(kApplicationTitle));
    ShowMessageBox(QStringLiteral("The wall has no layers."), MessageType::Warning, kButtonsOk);
    ShowMessageBox(QStringLiteral("Solved."), MessageType::Information, kButtonsOk);
    ShowNotice(QStringLiteral("Saved."));
    QString value = QStringLiteral("Wall A");
    AskText(QStringLiteral("Rename"), QStringLiteral("New name:"), value);
    const QStringList expected = {Expected("Warning"), Expected("Information"), Expected("QUARN WIN"),
                                  Expected("Rename")};
    EXPECT_EQ(captions_.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

// Windows without a caption of their own read "quarn" (the program file's name) on X11. Each of
// these is read back as the X server holds it; the serviceability window's caption is set when
// it is made, so its native window is enough.
TEST_F(WindowCaptionTest, ProgressAndResultsWindowsCarryTheirOwnCaptions) {
    QStringList seen;
    {
        SolveProgressWindow solving(nullptr, [](int) {});
        solving.show();
        solving.timer()->stop();  // it would close itself before the caption is read
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&solving));
        seen << NetWmName(solving);
    }
    {
        SolveAllProgressWindow all;
        all.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&all));
        seen << NetWmName(all);
    }
    {
        Tfrm_excel results;
        results.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&results));
        seen << NetWmName(results);
    }
    {
        Tfrm_ZMT serviceability{ServiceabilityLinks{}};
        serviceability.winId();
        seen << NetWmName(serviceability);
    }
    const QStringList expected = {Expected("Information"), Expected("Information"), Expected("Results"),
                                  Expected("SLS Serviceability Limit State")};
    EXPECT_EQ(seen.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

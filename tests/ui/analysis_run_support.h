// Shared pieces of the tests of the analysis commands and the run of all analyses: the scripted
// person who answers the "Solving..." window and the message dialogs, a script run whenever a
// search lets events run, and the picture of a window as a person sees it.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

#include "platform/host.h"
#include "tests/ui/dialog_test_support.h"
#include "model/search_events.h"
#include "model/thrust_reuse.h"
#include "ui/common/desktop_host.h"
#include "ui/common/message_dialogs.h"
#include "ui/common/progress_windows.h"

namespace quarn::testing {

class AnalysisRunTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        answer_ = [this](QDialog& dialog) { return Answer(dialog); };
        // Scripts act at counted batches of events: events after every search step, and
        // every search runs anew.
        previousInterval_ = SearchEventInterval();
        SetSearchEventInterval(std::chrono::microseconds::zero());
        ForgetKeptThrusts();
    }
    void TearDown() override {
        SetSearchEventInterval(previousInterval_);
        ForgetKeptThrusts();
        DialogTest::TearDown();
    }
    std::chrono::microseconds previousInterval_{};

    // The scripted person: the progress window closes at once; message dialogs record their
    // text and give messageAnswer_; any other dialog is shown while dialogScript_ runs.
    int Answer(QDialog& dialog) {
        if (qobject_cast<SolveProgressWindow*>(&dialog) != nullptr) {
            ++progressWindows_;
            return QDialog::Accepted;
        }
        if (dialog.objectName() == QStringLiteral("TMessageForm")) {
            messages_.push_back(shown_.back().message);
            return messageAnswer_;
        }
        dialog.show();
        Drain();
        int result = QDialog::Rejected;
        if (dialogScript_) result = dialogScript_(dialog);
        dialog.hide();
        return result;
    }

    // The desktop's hooks, with a script run each time the search lets events run.
    void InstallEventsScript(std::function<void()> script) {
        InstallDesktopHostHooks();
        HostHooks hooks = CurrentHostHooks();
        hooks.processEvents = [script] {
            script();
            QCoreApplication::processEvents();
        };
        SetHostHooks(std::move(hooks));
    }

    std::vector<QString> messages_;
    int messageAnswer_ = kResultOk;
    int progressWindows_ = 0;
    std::function<int(QDialog&)> dialogScript_;
};

/// Under a real display (xvfb-run with QT_QPA_PLATFORM=xcb) the screen is grabbed as a person
/// sees it; offscreen the window draws itself.
inline QPixmap Picture(QWidget& window) {
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
        if (QScreen* screen = QGuiApplication::primaryScreen()) return screen->grabWindow(0);
    }
    return window.grab();
}

}  // namespace quarn::testing

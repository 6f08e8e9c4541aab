// Shared pieces of the file command and start page tests: a main window with its file
// commands on a program folder holding the templates, a settings folder of its own, and a
// scripted runner that answers file dialogs, the start page and message boxes.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileDialog>

#include <deque>
#include <memory>

#include "dialog_test_support.h"
#include "model/project.h"
#include "tests/support/program_folder.h"
#include "ui/common/desktop_host.h"
#include "ui/common/dpi_rule.h"
#include "ui/main_window/file_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/start_page.h"

namespace quarn::testing {

class FileCommandsTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        InstallDesktopHostHooks();
        SetPixelsPerInchSource([] { return 96; });
        folder_ = MakeProgramFolder(QStringLiteral("files"));
        for (const char* name : TemplateFileNames)
            QFile::copy(QStringLiteral(QUARN_SOURCE_DIR "/data/templates/") + QString::fromLatin1(name),
                        folder_ + QLatin1Char('/') + QString::fromLatin1(name));
        settings_ = QDir(folder_ + QStringLiteral("/../settings")).absolutePath();
        qputenv("QUARN_SETTINGS_DIR", settings_.toLocal8Bit());
        work_ = QDir(folder_ + QStringLiteral("/../work")).absolutePath();
        QDir().mkpath(work_);
        answer_ = [this](QDialog& dialog) { return Answer(dialog); };
        form_ = std::make_unique<TForm1>();
        files_ = BindFileCommands(*form_);
        MainWindowCommands& c = form_->commands();
        c.ShowProductWindow = [this] { ++productWindows_; };
        c.English1Click = [this] { ++english_; };
        form_->show();
        Drain();
        shown_.clear();
        names_.clear();
    }
    void TearDown() override {
        form_.reset();
        qunsetenv("QUARN_SETTINGS_DIR");
        SetPixelsPerInchSource({});
        ForgetProgramFolder();
        DialogTest::TearDown();
    }

    /// Answers the next dialogs in turn: a file dialog takes the path (empty: cancelled), a
    /// message box the named button, the start page runs the step.
    struct Step {
        Step(QString answer, std::function<void(Tfrm_Begin&)> run = {})
            : fileOrButton(std::move(answer)), onStartPage(std::move(run)) {}
        QString fileOrButton;
        std::function<void(Tfrm_Begin&)> onStartPage;
    };
public:
    void Script(std::initializer_list<Step> steps) { steps_.assign(steps.begin(), steps.end()); }

protected:
    int Answer(QDialog& dialog) {
        names_ << dialog.objectName();
        if (steps_.empty()) {
            ADD_FAILURE() << "unexpected dialog " << dialog.objectName().toStdString() << ": "
                          << shown_.back().message.toStdString();
            return QDialog::Rejected;
        }
        const Step step = steps_.front();
        steps_.pop_front();
        if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            if (step.fileOrButton.isEmpty()) return QDialog::Rejected;
            files->selectFile(step.fileOrButton);
            return QDialog::Accepted;
        }
        if (auto* page = qobject_cast<Tfrm_Begin*>(&dialog)) {
            if (step.onStartPage) step.onStartPage(*page);
            return page->result();
        }
        return Click(dialog, step.fileOrButton);
    }

    /// A changed project the tests can recognise.
    static constexpr double kMarkedWidth = 7.25;
    void MakeChangedProject(const std::string& path) {
        WallData.baseWidth = kMarkedWidth;
        CurrentFilePath = path;
        ProjectUnchanged = false;
    }

    QString caption() const { return form_->windowTitle(); }

public:
    TForm1* form() const { return form_.get(); }
    FileCommands* files() const { return files_; }

protected:

    QString folder_, settings_, work_;
    std::unique_ptr<TForm1> form_;
    FileCommands* files_ = nullptr;
    std::deque<Step> steps_;
    QStringList names_;
    int productWindows_ = 0;
    int english_ = 0;
};

}  // namespace quarn::testing

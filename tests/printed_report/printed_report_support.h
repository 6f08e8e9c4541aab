// Shared pieces of the printed report tests: the program started on a project as the user
// starts it, and the readers of the written files.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

#include "app/program.h"
#include "model/run_all.h"
#include "reports/printed_report.h"
#include "support/program_folder.h"
#include "ui/dialog_test_support.h"
#include "ui/main_window/main_window.h"

namespace quarn::testing {

/// Runs a reader and returns its standard output; fails the test when it cannot run (the
/// readers are installed by scripts/setup: a missing one is no silent skip).
inline QString RunReader(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << program.toStdString() << " did not run";
        return {};
    }
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

/// A folder of its own for one test's files.
inline QString TestOutputFolder() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = QStringLiteral("printed_report/%1_%2").arg(QString::fromLatin1(test->test_suite_name()),
                                                                 QString::fromLatin1(test->name()));
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString folder = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/") + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

/// The program started offscreen with instant pauses on `parameters`, the report bound as the
/// program binds it; the file dialogs answer with `file_` (empty: Cancel), the print dialog is
/// counted and accepted.
class PrintedReportProgramTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        folder_ = MakeProgramFolder(QStringLiteral("printed_report"));
        answer_ = [this](QDialog& dialog) {
            names_ << dialog.objectName();
            if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
                if (file_.isEmpty()) return int(QDialog::Rejected);
                files->selectFile(file_);
                return int(QDialog::Accepted);
            }
            if (dialog.objectName() == QLatin1String("PrintDialog")) return int(QDialog::Accepted);
            if (dialog.objectName() == QLatin1String("ppPreview")) {
                dialog.show();
                if (onPreview_) onPreview_(dialog);
                dialog.hide();
                return int(QDialog::Accepted);
            }
            return dialog.result();
        };
    }
    void TearDown() override {
        program_.reset();
        ClearPanelResults();
        LastRunEnd = RunEnd::None;
        ShowSolveProgress = true;
        ForgetProgramFolder();
        DialogTest::TearDown();
    }

    void Start(const QStringList& parameters) {
        ProgramOptions options;
        options.pause = [](int) {};
        options.splashTimerMilliseconds = 0;
        options.solveTimerMilliseconds = 0;
        options.wireHooks = [](Program& p) { p.Form1()->commands().ShowStartPage = [] {}; };
        program_ = std::make_unique<Program>(parameters, options);
        Drain();
        report_ = PrintedReportOf(*program_->Form1());
        ASSERT_NE(report_, nullptr);
        report_->setOpenDocument([this](const QString& path) { opened_ << path; });
    }

    QString folder_;
    QString file_;
    QStringList names_;
    QStringList opened_;
    std::function<void(QDialog&)> onPreview_;
    std::unique_ptr<Program> program_;
    PrintedReport* report_ = nullptr;
};

}  // namespace quarn::testing

// The sliding command's listing in the report window, as the program wires them: the listing
// hook is the report window's ShowText. Saves a picture to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTextEdit>

#include "model/analysis_drivers.h"
#include "model/units.h"
#include "reports/report_window.h"
#include "tests/support/template_projects.h"
#include "tests/ui/dialog_test_support.h"
#include "ui/common/progress_windows.h"
#include "ui/main_window/analysis_commands.h"
#include "ui/section/section_drawing.h"

using namespace quarn;
using namespace quarn::testing;

namespace {

// Runs the sliding command with its listing routed into a real report window, then checks the
// window's title and text. The command's dialogs go to the answer_ callback, which accepts the
// progress window at once and pictures any other dialog. The listing text is captured inside that
// callback, and the checks follow once the command returns.
class SlidingListingPictureTest : public DialogTest {};

TEST_F(SlidingListingPictureTest, TheReportWindowShowsTheSlidingListing) {
    ASSERT_TRUE(testing_support::LoadTemplateProject(testing_support::TemplateNames[0], UnitSI));
    const GeometryRebuildHook previous = SetGeometryRebuildHook(&BuildAnalysisGeometry);
    ReportWindow report;
    // The lambda holds a reference to the local report, so the hook must be cleared before report
    // goes out of scope.
    SetResultListingHook([&](const QString& caption, const QStringList& lines) {
        report.ShowText(caption, lines);
    });
    AnalysisCommands commands(nullptr, nullptr);
    commands.setSolveProgressTiming([](int) {}, 0);

    const QString dir = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/analysis_commands");
    QDir().mkpath(dir);
    QString shownText;
    answer_ = [&](QDialog& dialog) {
        if (qobject_cast<SolveProgressWindow*>(&dialog) != nullptr) return int(QDialog::Accepted);
        dialog.show();
        // Posted layout and paint events need several passes to settle before the grab.
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
        shownText = report.RichEdit1->toPlainText();
        QPixmap picture = dialog.grab();
        // On xcb the whole primary screen replaces the dialog's own grab; without a screen, that
        // grab stays.
        if (QGuiApplication::platformName() == QStringLiteral("xcb"))
            if (QScreen* screen = QGuiApplication::primaryScreen()) picture = screen->grabWindow(0);
        EXPECT_TRUE(picture.save(dir + "/sliding_listing.png"));
        dialog.hide();
        return int(QDialog::Accepted);
    };
    commands.Sliding1Click();
    SetResultListingHook({});
    SetGeometryRebuildHook(previous);

    EXPECT_EQ(report.windowTitle(), QStringLiteral("SLIDING ANALYSIS RESULT"));
    EXPECT_TRUE(shownText.contains(QStringLiteral("Active Thrust")));
    // The expected factor is read from the run's own summary, to three decimals.
    EXPECT_TRUE(shownText.contains(QString::fromStdString(
        "SLIDING FS = " + FixedDecimals(WallAnalysisSummary[1], 3))));
}

}  // namespace

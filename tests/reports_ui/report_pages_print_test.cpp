// The drawn report on analysed projects: page 3's numbers against the wall equilibrium's own
// results, a Run after drawing the pages that gives the same doubles, the report opened through
// its driver on a section view (complete and Small), and both printed into PDF files that
// poppler reads back.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/analysis_drivers.h"
#include "model/numtext.h"
#include "model/project.h"
#include "model/results.h"
#include "platform/canvas.h"
#include "tests/reports_ui/report_pages_fixture.h"
#include "tests/support/small_wall.h"
#include "tests/support/template_projects.h"
#include "ui/section/section_drawing.h"
#include "ui/section_view/section_view.h"
#include "tests/support/ci_skip.h"

using namespace quarn;
using namespace quarn::testing;

namespace {

// One run of the analyses as the Run command sequences them: the three wall checks, the
// internal stresses of every layer, a redraw, the slip-circle search and, on a view, the redraw
// that shows the critical circle.
void RunAnalyses(SectionView* view = nullptr) {
    NullCanvas canvas;
    for (int kind = 1; kind <= 3; ++kind)
        ASSERT_EQ(AnalyseWall(canvas, kind), AnalysisOutcome::Done) << kind;
    ChosenStressLayers = AllGabionLayers();
    ASSERT_EQ(AnalyseInternalStresses(canvas), AnalysisOutcome::Done);
    if (view)
        view->RedrawSection();
    else
        ASSERT_FALSE(BuildAnalysisGeometry());
    AnalyseOverallStability(canvas, false);
    if (view) view->RedrawSection();
}

// The section view as in the main window, which is maximised, on a full-HD screen: the
// section picture is 1914 x 971 pixels.
SectionViewHooks FullHdMaximised() {
    SectionViewHooks hooks;
    hooks.maximisedClientSize = [](int& width, int& height) {
        width = 1920;
        height = 1080;
        return true;
    };
    return hooks;
}

// Every number a run leaves, as bits.
std::vector<std::uint64_t> RunSnapshot() {
    std::vector<std::uint64_t> bits;
    const auto add = [&](double v) { bits.push_back(std::bit_cast<std::uint64_t>(v)); };
    for (const ResultRecord& r : ResultRecords) {
        for (double v : r.r) add(v);
        for (bool b : r.computed) bits.push_back(b);
    }
    for (double v : WallAnalysisSummary) add(v);
    for (double v : {SlidingDrivingForce, SlidingResistingForce, SlidingSafetyFactor,
                     BaseEccentricity, OverturningMoment, ResistingMoment, OverallSafetyFactor,
                     CriticalCircle.x, CriticalCircle.y, CriticalCircle.radius})
        add(v);
    bits.push_back(static_cast<std::uint64_t>(OverallSearchData.circleCount));
    return bits;
}

class AnalysedPagesTest : public ReportPagesTest {
protected:
    void SetUp() override {
        ReportPagesTest::SetUp();
        testing_support::FreshProject();
        InvalidateResultFlags();
        previousRebuild_ = SetGeometryRebuildHook(&BuildAnalysisGeometry);
    }
    void TearDown() override {
        SetGeometryRebuildHook(std::move(previousRebuild_));
        ReportPagesTest::TearDown();
    }

    /// A project with a backfill layer, a foundation layer and loads, analysed as the Run
    /// command does it on a view drawn as in the maximised main window.
    static void AnalyseOnMaximisedView(SectionView& view) {
        ASSERT_TRUE(testing_support::LoadTemplateProject(
            "QX_03_Additional_Layer_Foundation_and_Load_on_Backfill.qxs"));
        ProjectName = "Quay wall";
        view.setHooks(FullHdMaximised());
        view.RedrawSection();
        RunAnalyses(&view);
    }

    /// The value printed on the line of `label` (the text right before the unit), or empty.
    static std::string ValueOn(const DrawnPage& page, const std::string& label) {
        const PageText* l = page.find(label);
        if (!l) return {};
        const auto line = page.line(l->y);
        return line.size() >= 3 ? line[2] : std::string();
    }

private:
    GeometryRebuildHook previousRebuild_;
};

// ---- Page 3 against the wall equilibrium ------------------------------------------------------

struct BatterCase {
    const char* name;
    double batter;
};
void PrintTo(const BatterCase& c, std::ostream* os) { *os << c.name; }

class StabilityPageNumbersTest : public AnalysedPagesTest,
                                 public ::testing::WithParamInterface<BatterCase> {};

TEST_P(StabilityPageNumbersTest, ShearAndEccentricityAsTheWallChecksFoundThem) {
    testing_support::SetSmallHandCheckedWall();
    WallData.batter = GetParam().batter;
    NullCanvas canvas;
    ASSERT_EQ(AnalyseWall(canvas, 1), AnalysisOutcome::Done);
    ASSERT_EQ(AnalyseWall(canvas, 3), AnalysisOutcome::Done);
    const double driving = SlidingDrivingForce;
    const double eccentricity = BaseEccentricity;
    ASSERT_GT(driving, 0.0);

    const DrawnPage page = Draw(3);
    // Dry backfill, no ground in front: no passive thrust, so at batter 0 the resultant's
    // component along the base, R cos(beta + delta), is the driving force T of the sliding
    // check (computed there from the thrust and weight components).
    if (GetParam().batter == 0.0) {
        EXPECT_EQ(ValueOn(page, "Shear force on the base"), RealToStr(driving));
    }
    // B / 2 - X / cos(beta) against the equilibrium's B / 2 - (Ms - Mo) / N.
    EXPECT_EQ(ValueOn(page, "Eccentricity"), RealToStr(eccentricity));
    EXPECT_NE(RealToStr(eccentricity), RealToStr(0.0));
}

INSTANTIATE_TEST_SUITE_P(Batters, StabilityPageNumbersTest,
                         ::testing::Values(BatterCase{"Upright", 0.0}, BatterCase{"SixDegrees", 6.0}),
                         [](const ::testing::TestParamInfo<BatterCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- Drawing the pages never changes a later run --------------------------------------------

class RunAfterPagesTest : public AnalysedPagesTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(RunAfterPagesTest, GivesTheSameDoubles) {
    ASSERT_TRUE(testing_support::LoadTemplateProject(GetParam()));
    RunAnalyses();
    const std::vector<std::uint64_t> before = RunSnapshot();
    ASSERT_TRUE(ResultRecords[0].computed[3]);
    for (int p = 1; p <= 5; ++p) Draw(p);
    RunAnalyses();
    EXPECT_EQ(RunSnapshot(), before);
}

// Soil layers and phreatic surfaces: the lines whose starts the wedge base moves.
INSTANTIATE_TEST_SUITE_P(Templates, RunAfterPagesTest,
                         ::testing::Values("QX_03_Additional_Layer_Foundation_and_Load_on_Backfill.qxs",
                                           "QX_04_Phreatic_Surface.qxs",
                                           "QX_07_Sloped_uphill_and_phreatic_surface.qxs"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(0, 5);
                         });

// ---- The driver on a section view, on screen and on paper ----------------------------------------

std::optional<QString> RunTool(const char* tool, const QStringList& args) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (path.isEmpty()) return std::nullopt;
    QProcess p;
    p.start(path, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct ReportCase {
    const char* name;
    bool complete;
    std::vector<QString> headings;  // one per page, in page order
};
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class DrawnReportTest : public AnalysedPagesTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(DrawnReportTest, OpensThroughTheDriverAndPrintsIntoAPdf) {
    const ReportCase& c = GetParam();
    SectionView view;
    ASSERT_NO_FATAL_FAILURE(AnalyseOnMaximisedView(view));
    AnalysisOptions.completeReport = c.complete;
    const QString pdf =
        QStringLiteral(QUARN_TEST_OUTPUT_DIR "/drawn_report_%1.pdf").arg(QString::fromLatin1(c.name));
    QFile::remove(pdf);

    ReportWindow w;
    std::vector<std::string> firstHeadings;
    std::string sectionText;
    answer_ = [&](QDialog& dialog) {
        if (auto* print = dynamic_cast<QPrintDialog*>(&dialog)) {
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdf);
            print->setPrintRange(QAbstractPrintDialog::AllPages);
            return static_cast<int>(QDialog::Accepted);
        }
        // Page by page as Next shows them; page 1 shows the section's own texts.
        for (const DrawPrimitive& d : view.sectionMetafile().primitives())
            if (d.kind == DrawPrimitive::Kind::Text && sectionText.empty()) sectionText = d.text;
        for (size_t i = 0; i < c.headings.size(); ++i) {
            if (i > 0) w.Button4Click();
            bool found = false;
            for (const DrawPrimitive& d : w.pageMetafile()->primitives())
                found = found || d.text == c.headings[i].toStdString();
            EXPECT_TRUE(found) << c.headings[i].toStdString();
            if (i == 0 && !sectionText.empty()) {
                bool shown = false;
                for (const DrawPrimitive& d : w.pageMetafile()->primitives())
                    shown = shown || d.text == sectionText;
                EXPECT_TRUE(shown) << "the section's text " << sectionText;
            }
        }
        w.Button2Click();
        return 1;
    };
    ShowDrawnReport(w, view);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Analysis Report"));
    ASSERT_TRUE(QFile::exists(pdf));

    const auto info = RunTool("pdfinfo", {pdf});
    const auto text = RunTool("pdftotext", {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!info || !text) QUARN_SKIP_UNLESS_CI("poppler-utils is not installed: the PDF was not read back");
    const QRegularExpression pagesLine(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = pagesLine.match(*info);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(m.captured(1).toInt(), static_cast<int>(c.headings.size()));
    const QStringList pages = text->split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), static_cast<qsizetype>(c.headings.size()));
    qsizetype at = -1;
    for (size_t i = 0; i < c.headings.size(); ++i) {
        const qsizetype p = static_cast<qsizetype>(i);
        EXPECT_TRUE(pages[p].contains(c.headings[i])) << i;
        const qsizetype next = text->indexOf(c.headings[i]);
        EXPECT_GT(next, at) << "in page order: " << c.headings[i].toStdString();
        at = next;
    }
    // The section picture's texts are text in the PDF (drawn, not pasted as an image).
    if (!sectionText.empty()) {
        EXPECT_TRUE(pages[0].contains(QString::fromStdString(sectionText)));
    }
    EXPECT_FALSE(text->contains(QStringLiteral("Error in getmsg")));
}

INSTANTIATE_TEST_SUITE_P(
    Reports, DrawnReportTest,
    ::testing::Values(ReportCase{"Complete", true,
                                 {QStringLiteral("INPUT DATA"), QStringLiteral("Foundation data"),
                                  QStringLiteral("STABILITY ANALYSIS RESULTS"),
                                  QStringLiteral("Overall Stability"), QStringLiteral("SOIL DATA")}},
                      ReportCase{"Small", false,
                                 {QStringLiteral("INPUT DATA"), QStringLiteral("Foundation data"),
                                  QStringLiteral("SOIL DATA")}}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

// The preview as the window shows it, with the section drawn as in the maximised main window
// of a full-HD screen; the window's pictures are left in the test output folder for looking.
TEST_F(AnalysedPagesTest, PreviewShowsEachPageWithItsPicture) {
    SectionView view;
    ASSERT_NO_FATAL_FAILURE(AnalyseOnMaximisedView(view));
    ASSERT_EQ(ViewWindow.pixelWidth, 1914);
    ASSERT_EQ(ViewWindow.pixelHeight, 971);
    AnalysisOptions.completeReport = true;
    ReportWindow w;
    w.resize(820, 900);
    int pages = 0;
    answer_ = [&](QDialog&) {
        for (int page = 1; page <= 5; ++page) {
            if (page > 1) w.Button4Click();
            w.show();
            QCoreApplication::processEvents();
            w.grab().save(QStringLiteral(QUARN_TEST_OUTPUT_DIR "/drawn_report_window_%1.png").arg(page));
            w.previewImage().save(
                QStringLiteral(QUARN_TEST_OUTPUT_DIR "/drawn_report_preview_%1.png").arg(page));
            ++pages;
            if (page != 1 && page != 5) continue;
            // The section picture: drawing in a band of its rectangle where no text runs (page
            // 1: left half, 35 % to 50 % of the height; page 5: the middle, 15 % to 40 %).
            const QImage& img = w.previewImage();
            const ReportPageFrame& f = w.frame();
            const int x0 = page == 1 ? f.Lm : f.Lm + f.Q;
            const int x1 = page == 1 ? f.Mid : f.Rm - f.Q;
            const int y0 = static_cast<int>((page == 1 ? 0.35 : 0.15) * f.H);
            const int y1 = static_cast<int>((page == 1 ? 0.50 : 0.40) * f.H);
            int dark = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) dark += qGray(img.pixel(x, y)) < 128;
            EXPECT_GT(dark, 500) << page;
        }
        w.hide();
        return 1;
    };
    ShowDrawnReport(w, view);
    EXPECT_EQ(pages, 5);
}

}  // namespace

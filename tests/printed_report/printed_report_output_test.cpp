// The printed report's outputs as the user reaches them: the toolbar buttons, the save dialog,
// the preview and the printer, with the PDF and JPEG files read back by real readers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

#include <cmath>
#include <set>
#include <vector>

#include "model/catalogue.h"
#include "products/serviceability_wall_view.h"
#include "products/serviceability_window.h"
#include "ui/common/translate_form.h"
#include "model/project.h"
#include "model/project_info.h"
#include "model/results.h"
#include "model/units.h"
#include "platform/host.h"
#include "model/serviceability_rows.h"
#include "ui/common/desktop_host.h"
#include "ui/common/message_dialogs.h"
#include "ui/main_window/normative_panel.h"
#include "reports/report_window.h"
#include "ui/section_view/section_view.h"
#include "printed_report/printed_report_support.h"
#include "support/tall_wall.h"
#include "support/template_projects.h"

namespace quarn {
namespace {

using testing::PrintedReportProgramTest;
using testing::RunReader;

QString TemplatePath(const char* name) {
    return QString::fromStdString(testing_support::TemplateProjectPath(name));
}

int PdfPages(const QString& pdf) {
    const QString info = RunReader(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString PdfText(const QString& pdf) {
    return RunReader(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

/// The text as a reader searches it: ligatures ("\uFB01") as their letters.
QString PlainPdfText(const QString& pdf) { return PdfText(pdf).normalized(QString::NormalizationForm_KC); }

class PrintedReportOutputTest : public PrintedReportProgramTest {
protected:
    /// A full-HD maximised main window: the section picture is cut below its top 200 pixels.
    void Maximise() {
        TForm1* form = program_->Form1();
        form->sectionView()->hooks().maximisedClientSize = [](int& w, int& h) {
            w = 1920;
            h = 1017;
            return true;
        };
        form->resize(1920, 1017);
        Drain();
    }

    /// One internal stability row per layer, numbered 1 to n from the top: the number and ten
    /// more cells on one line.
    static void ExpectInternalRows(const QString& text, int layers) {
        for (int r = 1; r <= layers; ++r) {
            const QRegularExpression row(QStringLiteral("^\\s*%1(\\s+(-?\\d+\\.\\d\\d|N\\.A\\.|[\\d.]+)){10}\\s*$").arg(r),
                                         QRegularExpression::MultilineOption);
            EXPECT_TRUE(row.match(text).hasMatch()) << "row " << r;
        }
    }
};

TEST_F(PrintedReportOutputTest, TemplateWithoutStandardGivesThreePages) {
    Start({TemplatePath("QX_01_Stepped_inside_with_sloped_uphill.qxs")});
    Maximise();
    ASSERT_FALSE(NormativeSelected);
    const QString out = testing::TestOutputFolder();
    file_ = out + QStringLiteral("/qx01.pdf");
    program_->Form1()->commands().rzbtn_pdfClick();

    ASSERT_TRUE(QFileInfo::exists(file_));
    EXPECT_EQ(opened_, QStringList{file_});
    EXPECT_EQ(PdfPages(file_), 3);
    const QString fonts = RunReader(QStringLiteral("pdffonts"), {file_});
    // Every font line of pdffonts says "yes" in its "emb" column.
    const QStringList lines = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& line : lines) EXPECT_TRUE(line.contains(QStringLiteral(" yes "))) << line.toStdString();

    const QString text = PdfText(file_);
    EXPECT_TRUE(text.contains(QStringLiteral("STABILITY ANALYSIS RESULTS")));
    EXPECT_TRUE(text.contains(QStringLiteral("QUARN for Market Area: ")));
    EXPECT_FALSE(text.contains(QStringLiteral("Error in getmsg")));
    // Thrust and sliding force as RealToStr of record 0.
    EXPECT_TRUE(text.contains(QString::fromStdString(RealToStr(ResultRecords[0].r[1]))));
    EXPECT_TRUE(text.contains(QString::fromStdString(RealToStr(std::fabs(SlidingDrivingForce)))));
    EXPECT_EQ(text.contains(QStringLiteral("Warning: Not all base is used!")), ResultRecords[0].r[16] == 0.0);
    EXPECT_TRUE(text.contains(QStringLiteral("INPUT DATA")));
    EXPECT_TRUE(text.contains(QString::fromStdString(ProjectInfo[InfoField::Title]).left(40)));
    ExpectInternalRows(text, WallData.GabionLayerCount);
}

TEST_F(PrintedReportOutputTest, TemplateWithStandardGivesTheStandardPage) {
    Start({TemplatePath("QX_02_Load_on_the_wall.qxs")});
    Maximise();
    LoadsData.kh = 0.1;  // a seismic case
    NormativePanel* panel = program_->Form1()->normativePanel();
    ASSERT_NE(panel, nullptr);
    panel->checkBox()->click();
    ASSERT_TRUE(NormativeSelected);
    ASSERT_TRUE(SeismicFlag);
    const QString out = testing::TestOutputFolder();
    file_ = out + QStringLiteral("/qx02.pdf");
    program_->Form1()->commands().rzbtn_pdfClick();
    ASSERT_TRUE(QFileInfo::exists(file_));
    EXPECT_EQ(PdfPages(file_), 4);
    const QString text = PdfText(file_);
    EXPECT_FALSE(text.contains(QStringLiteral("Error in getmsg")));
    EXPECT_TRUE(text.contains(QStringLiteral("Seismic Condition")));
    EXPECT_FALSE(text.contains(QStringLiteral("No Seismic Condition")));
    EXPECT_TRUE(text.contains(panel->standardCombo()->currentText()));
    EXPECT_TRUE(text.contains(panel->designCombo()->currentText()));
    EXPECT_TRUE(text.contains(QStringLiteral("Partial Factors")));
    EXPECT_TRUE(text.contains(panel->factorEdit(0)->text()));
    ExpectInternalRows(text, WallData.GabionLayerCount);
}

// Additional backfill and foundation layers: their cells on page 1 and the "B" and "F" rows.
TEST_F(PrintedReportOutputTest, AdditionalLayersArePrinted) {
    Start({TemplatePath("QX_03_Additional_Layer_Foundation_and_Load_on_Backfill.qxs")});
    Maximise();
    ASSERT_GE(BackfillData.BackfillLayerCount + FoundationData.FoundationLayerCount, 1);
    const QString out = testing::TestOutputFolder();
    file_ = out + QStringLiteral("/qx03.pdf");
    program_->Form1()->commands().rzbtn_pdfClick();
    ASSERT_TRUE(QFileInfo::exists(file_));
    const QString text = PdfText(file_);
    EXPECT_FALSE(text.contains(QStringLiteral("Error in getmsg")));
    for (int i = 1; i <= BackfillData.BackfillLayerCount; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("B%1").arg(i))) << i;
    for (int i = 1; i <= FoundationData.FoundationLayerCount; ++i) {
        EXPECT_TRUE(text.contains(QStringLiteral("F%1").arg(i))) << i;
        EXPECT_TRUE(text.contains(QString::fromStdString(RealToStr(FoundationData.FoundationLayer[static_cast<size_t>(i)].depth))));
    }
}

// 25 layers: every internal row and both notes (they go on past the page's end onto a
// continuation page).
TEST_F(PrintedReportOutputTest, TwentyFiveLayersAreAllListed) {
    Start({TemplatePath("QX_01_Stepped_inside_with_sloped_uphill.qxs")});
    Maximise();
    WallData.GabionLayerCount = 25;
    for (int n = 1; n <= 25; ++n) WallData.GabionLayers[static_cast<size_t>(n)] = GabionLayer{3.0 - 0.08 * n, 0.3, 0.0};
    const QString out = testing::TestOutputFolder();
    file_ = out + QStringLiteral("/tall.pdf");
    program_->Form1()->commands().rzbtn_pdfClick();
    ASSERT_TRUE(QFileInfo::exists(file_));
    ASSERT_EQ(LayerRowCount, 26);
    const QString text = PdfText(file_);
    ExpectInternalRows(text, 25);
    EXPECT_TRUE(text.contains(QStringLiteral("(1) Allowable traction stress")));
    EXPECT_TRUE(text.contains(QStringLiteral("(2) Allowable compression stress")));
}

// The tall wall: its lower layers carry more normal stress than the fill allows. Page 3 of the
// PDF must not say "Internal stability Ok" above a table with factors below 1: the verdict is
// the layers' ("Failed"), and the serviceability (ZMT) verdict stands on its own line.
TEST_F(PrintedReportOutputTest, TallWallsInternalStabilityFailsBesideItsTable) {
    Start({TemplatePath("QX_01_Stepped_inside_with_sloped_uphill.qxs")});
    Maximise();
    testing_support::SetTallNarrowingLayers();
    // The built-in product (ZMT 883): the serviceability check has factors to judge, and its
    // faces pass where the layers fail.
    ZmtValue = 883.0;
    ZmtValueDouble = 1766.0;
    const QString out = testing::TestOutputFolder();
    file_ = out + QStringLiteral("/tall_narrowing.pdf");
    program_->Form1()->commands().rzbtn_pdfClick();
    ASSERT_TRUE(QFileInfo::exists(file_));
    ASSERT_EQ(LayerRowCount, 26);
    const QString text = PdfText(file_);
    ExpectInternalRows(text, 25);
    // The rows' factors (shear, then normal stress): the last two cells of each row.
    const QRegularExpression row(QStringLiteral("^\\s*(\\d+)\\s+(?:\\S+\\s+){6}(\\S+)\\s+\\S+\\s+\\S+\\s+(\\S+)\\s*$"),
                                 QRegularExpression::MultilineOption);
    int below = 0;
    for (auto it = row.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        for (int k : {2, 3}) {
            bool ok = false;
            const double factor = m.captured(k).toDouble(&ok);
            if (ok && factor < 1.0) ++below;
        }
    }
    EXPECT_GT(below, 0);
    const QRegularExpressionMatch verdict =
        QRegularExpression(QStringLiteral("Internal stability\\s+(\\S+)")).match(text);
    ASSERT_TRUE(verdict.hasMatch());
    EXPECT_EQ(verdict.captured(1), QStringLiteral("Failed"));
    const QRegularExpressionMatch zmt =
        QRegularExpression(QStringLiteral("Serviceability \\(ZMT\\)\\s+(\\S+)")).match(text);
    ASSERT_TRUE(zmt.hasMatch());
    ASSERT_TRUE(PanelResults.serviceabilityWritten);
    EXPECT_EQ(zmt.captured(1).toStdString(), PanelResults.serviceabilityText);
    ZmtValue = ZmtValueDouble = 0.0;
}

// A table is read with its headings: on every page that holds rows of the internal stability
// table of a 25-layer wall, the table's headings stand too (the table goes on over to the next
// page whole, or with its headings).
TEST_F(PrintedReportOutputTest, InternalTableRowsNeverStandWithoutTheirHeadings) {
    Start({TemplatePath("QX_01_Stepped_inside_with_sloped_uphill.qxs")});
    Maximise();
    WallData.GabionLayerCount = 25;
    for (int n = 1; n <= 25; ++n) WallData.GabionLayers[static_cast<size_t>(n)] = GabionLayer{3.0 - 0.08 * n, 0.3, 0.0};
    const QString out = testing::TestOutputFolder();
    file_ = out + QStringLiteral("/tall.pdf");
    program_->Form1()->commands().rzbtn_pdfClick();
    ASSERT_TRUE(QFileInfo::exists(file_));
    const int pages = PdfPages(file_);
    ASSERT_GE(pages, 3);
    static const QRegularExpression row(QStringLiteral("^\\s*\\d+(\\s+(-?\\d+\\.\\d\\d|N\\.A\\.|[\\d.]+)){10}\\s*$"),
                                        QRegularExpression::MultilineOption);
    int rows = 0;
    for (int page = 1; page <= pages; ++page) {
        const QString text = RunReader(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"),
                                                                     QString::number(page), QStringLiteral("-l"),
                                                                     QString::number(page), file_, QStringLiteral("-")});
        int count = 0;
        for (auto it = row.globalMatch(text); it.hasNext(); it.next()) ++count;
        if (count == 0) continue;
        rows += count;
        SCOPED_TRACE(page);
        EXPECT_TRUE(text.contains(QString::fromUtf8("\u03c3 adm (2)"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8("\u03c4 adm (1)")));
    }
    EXPECT_EQ(rows, 25);
}

// However many lines the description holds, no row of the page's load tables is left alone on
// a page: each table (its headings and all its rows) stands on one page.
TEST_F(PrintedReportOutputTest, DescriptionLinesNeverSplitATable) {
    Start({TemplatePath("QX_03_Additional_Layer_Foundation_and_Load_on_Backfill.qxs")});
    auto* description = program_->Form1()->findChild<QPlainTextEdit*>(QStringLiteral("m_description"));
    auto* comments = program_->Form1()->findChild<QPlainTextEdit*>(QStringLiteral("m_comments"));
    ASSERT_NE(description, nullptr);
    ASSERT_NE(comments, nullptr);
    report_->PrepareContents(true);
    const double body = kReportPageHeightMm - 2.0 * kReportMarginMm - kReportHeaderHeightMm - kReportFooterHeightMm;
    const std::vector<std::vector<const char*>> tables = {
        {"ppLabel275", "ppLabel276", "ppLabel277", "ppLabel281", "pp_ld_walllinedist"},                       // loads
        {"ppLabel282", "ppLabel283", "ppLabel285", "ppLabel286", "ppLabel287", "pp_bkfline31", "pp_bkfline32"},  // line loads
        {"ppLabel288", "ppLabel289", "pp_line01name", "pp_line01_10"},                                         // product
    };
    for (int lines = 1; lines <= 16; ++lines) {
        SCOPED_TRACE(lines);
        QStringList text;
        for (int k = 1; k <= lines; ++k) text << QStringLiteral("Line %1 of the description of the works").arg(k);
        description->setPlainText(text.join(QLatin1Char('\n')));
        comments->setPlainText(QStringLiteral("A comment on the survey"));
        report_->PrepareContents(false);
        report_->ppRep_QUARNBeforePrint();
        for (const auto& table : tables) {
            std::set<int> pages;
            for (const char* name : table) {
                const ReportItem* item = report_->layout().find(name);
                ASSERT_NE(item, nullptr) << name;
                if (!report_->layout().shown(*item)) continue;
                pages.insert(static_cast<int>(std::floor(report_->layout().placedTop(*item) / body + 1e-9)));
            }
            EXPECT_EQ(pages.size(), 1u) << table.front();

        }
    }
}

// A table without rows prints no headings: the additional backfill and foundation layers of
// projects with and without them.
TEST_F(PrintedReportOutputTest, AdditionalLayerTablesWithoutRowsPrintNoHeadings) {
    const QString out = testing::TestOutputFolder();
    int without = 0;
    for (const char* project : {"QX_01_Stepped_inside_with_sloped_uphill.qxs", "QX_02_Load_on_the_wall.qxs",
                                "QX_03_Additional_Layer_Foundation_and_Load_on_Backfill.qxs"}) {
        SCOPED_TRACE(project);
        program_.reset();
        Start({TemplatePath(project)});
        file_ = out + QStringLiteral("/%1.pdf").arg(QString::fromLatin1(project).left(5));
        program_->Form1()->commands().rzbtn_pdfClick();
        const QString text = PlainPdfText(file_);
        ASSERT_FALSE(text.isEmpty());
        without += (BackfillData.BackfillLayerCount == 0) + (FoundationData.FoundationLayerCount == 0);
        EXPECT_EQ(text.contains(QStringLiteral("Additional Backfill Layers")), BackfillData.BackfillLayerCount >= 1);
        EXPECT_EQ(text.contains(QStringLiteral("Additional Foundation Layers")), FoundationData.FoundationLayerCount >= 1);
    }
    EXPECT_GE(without, 1);  // the case is met
}

// The serviceability view the report pictures speaks the language in force: after Options >
// Language the report lays the view out again, so none of its tagged texts is left in the
// language it was last shown in.
TEST_F(PrintedReportOutputTest, ServiceabilityPictureFollowsTheLanguage) {
    Start({TemplatePath("QX_04_Phreatic_Surface.qxs")});
    auto previous = answer_;
    answer_ = [&](QDialog& dialog) {
        if (qobject_cast<Tfrm_ZMT*>(&dialog) != nullptr) {
            dialog.show();
            Drain();
            dialog.hide();
            return int(QDialog::Accepted);
        }
        return previous(dialog);
    };
    Maximise();
    const QString out = testing::TestOutputFolder();
    program_->Form1()->commands().rzbtn_calculateClick();
    Drain();
    file_ = out + QStringLiteral("/english.pdf");  // kept to be looked at
    program_->Form1()->commands().rzbtn_pdfClick();
    ASSERT_NE(frm_ZMT, nullptr);
    Tfrm_ZMT_Wall* view = frm_ZMT->wallView();
    ASSERT_NE(view, nullptr);
    std::vector<std::pair<QPointer<QLabel>, QString>> english;
    for (QLabel* label : view->findChildren<QLabel*>())
        if (ComponentTag(label) != 0 && !label->text().isEmpty()) english.emplace_back(label, label->text());
    ASSERT_FALSE(english.empty());

    program_->Form1()->commands().Spanish1Click();
    ASSERT_EQ(LanguageCode, 4);
    report_->PrepareContents(true);
    ASSERT_EQ(frm_ZMT->wallView(), view);  // the view pictured is the one shown, laid out anew
    int changed = 0;
    for (const auto& [label, text] : english) {
        ASSERT_FALSE(label.isNull());
        const QString spanish = QString::fromStdString(TaggedText(ComponentTag(label)));
        if (spanish == text) continue;
        ++changed;
        EXPECT_NE(label->text(), text) << label->objectName().toStdString();
    }
    EXPECT_GT(changed, 0);
    EXPECT_FALSE(report_->layout().find("ppImage5")->picture.empty());
    file_ = out + QStringLiteral("/spanish.pdf");
    program_->Form1()->commands().rzbtn_pdfClick();
    EXPECT_TRUE(QFileInfo::exists(file_));
}

// No program to show the written PDF: the person is told on screen, through the program's own
// message dialog, that the file was written and where it is.
TEST_F(PrintedReportOutputTest, UnopenedPdfIsReportedWithItsPath) {
    Start({TemplatePath("QX_01_Stepped_inside_with_sloped_uphill.qxs")});
    const QString out = testing::TestOutputFolder();
    QStringList tried;
    report_->setDocumentOpener([&tried](const QString& path) {
        tried << path;
        return false;
    });
    QStringList messages;
    answer_ = [&](QDialog& dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            files->selectFile(file_);
            return int(QDialog::Accepted);
        }
        if (auto* message = dialog.findChild<QLabel*>(QStringLiteral("Message"))) messages << message->text();
        return int(kResultOk);
    };
    InstallDesktopHostHooks();
    file_ = out + QStringLiteral("/report.pdf");
    program_->Form1()->commands().rzbtn_pdfClick();
    ASSERT_TRUE(QFileInfo::exists(file_));
    EXPECT_EQ(tried, QStringList{file_});
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(file_))) << messages[0].toStdString();

    // A program that opens it: nothing more is said.
    report_->setDocumentOpener([](const QString&) { return true; });
    messages.clear();
    program_->Form1()->commands().rzbtn_pdfClick();
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PrintedReportOutputTest, CancelledFileDialogsWriteAndShowNothing) {
    Start({TemplatePath("QX_01_Stepped_inside_with_sloped_uphill.qxs")});
    const QString out = testing::TestOutputFolder();
    file_.clear();  // Cancel
    names_.clear();
    shown_.clear();
    program_->Form1()->commands().rzbtn_pdfClick();
    program_->Form1()->commands().rzbtn_jpgClick();
    EXPECT_EQ(names_, (QStringList{QStringLiteral("SaveDialog3"), QStringLiteral("SaveDialog3")}));
    EXPECT_EQ(shown_.size(), 2u);  // the two file dialogs, no message
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(ReportRunning);
}

// A file export once turned the print dialog off for the rest of the run, which left a person
// without a printer no way to choose a PDF file: Print shows it every time.
TEST_F(PrintedReportOutputTest, AfterAFileExportPrintShowsItsDialogAgain) {
    Start({TemplatePath("QX_01_Stepped_inside_with_sloped_uphill.qxs")});
    const QString out = testing::TestOutputFolder();
    int printed = 0;
    report_->setPrinterSetup([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out + QStringLiteral("/printed%1.pdf").arg(++printed));
    });
    names_.clear();
    program_->Form1()->commands().rzbtn_printClick();
    EXPECT_EQ(names_, QStringList{QStringLiteral("PrintDialog")});
    EXPECT_EQ(PdfPages(out + QStringLiteral("/printed1.pdf")), 3);

    file_ = out + QStringLiteral("/export.pdf");
    program_->Form1()->commands().rzbtn_pdfClick();
    names_.clear();
    program_->Form1()->commands().rzbtn_printClick();
    EXPECT_EQ(names_, QStringList{QStringLiteral("PrintDialog")});
    EXPECT_EQ(PdfPages(out + QStringLiteral("/printed2.pdf")), 3);

    file_ = out + QStringLiteral("/export.jpg");
    program_->Form1()->commands().rzbtn_jpgClick();
    names_.clear();
    program_->Form1()->commands().rzbtn_printClick();
    EXPECT_EQ(names_, QStringList{QStringLiteral("PrintDialog")});
    EXPECT_EQ(PdfPages(out + QStringLiteral("/printed3.pdf")), 3);
}

// The report of a template as a reader of the PDF sees it, in English and in Spanish: no verdict
// the program did not reach, the comments typed, and the page counter in one language.
TEST_F(PrintedReportOutputTest, TemplateReportReadsAsTheProgramFoundIt) {
    Start({TemplatePath("QX_01_Stepped_inside_with_sloped_uphill.qxs")});
    auto* comments = program_->Form1()->findChild<QPlainTextEdit*>(QStringLiteral("m_comments"));
    ASSERT_NE(comments, nullptr);
    comments->setPlainText(QStringLiteral("Checked against the site survey"));
    const QString out = testing::TestOutputFolder();
    for (const char* language : {"English", "Spanish"}) {
        SCOPED_TRACE(language);
        const bool spanish = std::string(language) == "Spanish";
        if (spanish) program_->Form1()->commands().Spanish1Click();
        file_ = out + QStringLiteral("/%1.pdf").arg(QString::fromLatin1(language));
        program_->Form1()->commands().rzbtn_pdfClick();
        const QString text = PdfText(file_);
        ASSERT_FALSE(text.isEmpty());
        // The serviceability legend names its colours "Satisfied" / "Not Satisfied"; no factor
        // carries a verdict.
        const QString verdict = QRegularExpression::escape(QString::fromStdString(TranslateText("Not Satisfied", 112800)));
        const QRegularExpression besideFactor(QStringLiteral("(\\d+\\.\\d\\d|Ok|OK|Failed)\\s+(%1|Not Satisfied|Satisfied)").arg(verdict));
        EXPECT_FALSE(besideFactor.match(text).hasMatch()) << besideFactor.match(text).captured(0).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Checked against the site survey")));
        const QString counter = spanish ? QStringLiteral("P\u00e1gina 1 de 3") : QStringLiteral("Page 1 of 3");
        EXPECT_TRUE(text.contains(counter)) << counter.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("P\u00e1gina 1 of")));
    }
}

TEST_F(PrintedReportOutputTest, JpegPagesAt150Dpi) {
    Start({TemplatePath("QX_01_Stepped_inside_with_sloped_uphill.qxs")});
    const QString out = testing::TestOutputFolder();
    file_ = out + QStringLiteral("/report.jpg");
    program_->Form1()->commands().rzbtn_jpgClick();
    EXPECT_TRUE(opened_.isEmpty());  // a JPEG export is not opened
    const QStringList pages{out + QStringLiteral("/report.jpg"), out + QStringLiteral("/report_2.jpg"),
                            out + QStringLiteral("/report_3.jpg")};
    for (const QString& page : pages) {
        ASSERT_TRUE(QFileInfo::exists(page)) << page.toStdString();
        // 210 x 297 mm at 150 dpi.
        EXPECT_EQ(RunReader(QStringLiteral("identify-im6.q16"), {QStringLiteral("-format"), QStringLiteral("%m %w x %h"), page}),
                  QStringLiteral("JPEG 1240 x 1754"));
    }
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/report_4.jpg")));
}

TEST_F(PrintedReportOutputTest, UnwritableFileIsReportedAndNotOpened) {
    Start({TemplatePath("QX_01_Stepped_inside_with_sloped_uphill.qxs")});
    const QString out = testing::TestOutputFolder();
    std::vector<std::string> notices;
    HostHooks hooks;
    hooks.notify = [&notices](const std::string& text, MessageIcon) { notices.push_back(text); };
    SetHostHooks(hooks);
    file_ = out + QStringLiteral("/no_such_folder/report.pdf");
    program_->Form1()->commands().rzbtn_pdfClick();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].rfind("Printing failed", 0), 0u);
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_TRUE(QDir(out).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(PrintedReportOutputTest, PreviewShowsEveryPageMaximised) {
    Start({TemplatePath("QX_01_Stepped_inside_with_sloped_uphill.qxs")});
    const QString out = testing::TestOutputFolder();
    int pages = 0;
    onPreview_ = [&](QDialog& preview) {
        EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
        auto* label = preview.findChild<QLabel*>(QStringLiteral("lbl_page"));
        auto* picture = preview.findChild<QLabel*>(QStringLiteral("img_page"));
        ASSERT_NE(label, nullptr);
        ASSERT_NE(picture, nullptr);
        // 125 % of a 96 dpi screen: 210 mm at 120 dpi is 992 pixels.
        EXPECT_EQ(picture->pixmap().width(), 992);
        EXPECT_TRUE(label->text().endsWith(QStringLiteral("1 / 3")));
        preview.findChild<QPushButton*>(QStringLiteral("btn_last"))->click();
        EXPECT_TRUE(label->text().endsWith(QStringLiteral("3 / 3")));
        preview.findChild<QPushButton*>(QStringLiteral("btn_prior"))->click();
        EXPECT_TRUE(label->text().endsWith(QStringLiteral("2 / 3")));
        preview.grab().save(out + QStringLiteral("/preview.png"));
        // Under a real X server (xvfb-run with QT_QPA_PLATFORM=xcb) the whole screen as well.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
            QGuiApplication::primaryScreen()->grabWindow(0).save(out + QStringLiteral("/preview_screen.png"));
        }
        pages = 3;
    };
    program_->Form1()->commands().rzbtn_previewClick();
    EXPECT_EQ(pages, 3);
    EXPECT_TRUE(names_.contains(QStringLiteral("ppPreview")));
}

// In Spanish the preview's caption and its button are Spanish too.
TEST_F(PrintedReportOutputTest, PreviewFollowsTheLanguage) {
    Start({TemplatePath("QX_01_Stepped_inside_with_sloped_uphill.qxs")});
    program_->Form1()->commands().Spanish1Click();
    ASSERT_EQ(LanguageCode, 4);
    bool seen = false;
    onPreview_ = [&](QDialog& preview) {
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("Vista preliminar"));
        EXPECT_EQ(preview.findChild<QPushButton*>(QStringLiteral("btn_close"))->text(), QStringLiteral("&Cerrar"));
        seen = true;
    };
    program_->Form1()->commands().rzbtn_previewClick();
    EXPECT_TRUE(seen);
}

// The report menu command: the project name asked first; a new name marks the project changed,
// then the drawn report window opens on page 1.
TEST_F(PrintedReportOutputTest, ReportCommandAsksTheNameThenOpensTheDrawnReport) {
    Start({TemplatePath("QX_01_Stepped_inside_with_sloped_uphill.qxs")});
    ProjectName = "Old";
    ProjectUnchanged = true;
    QString answer = QStringLiteral("New name");
    int reportPage = -1;
    answer_ = [&](QDialog& dialog) {
        names_ << dialog.objectName();
        if (dialog.objectName() == QLatin1String("AskTextForm")) {
            if (answer.isEmpty()) return int(kResultCancel);
            dialog.findChild<QLineEdit*>(QStringLiteral("Edit"))->setText(answer);
            return int(kResultOk);
        }
        if (dialog.objectName() == QLatin1String("resform")) {
            reportPage = program_->resform()->currentpage;
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Analysis Report"));
        }
        return int(QDialog::Accepted);
    };
    names_.clear();
    program_->Form1()->commands().Report1Click();
    EXPECT_EQ(names_, (QStringList{QStringLiteral("AskTextForm"), QStringLiteral("resform")}));
    EXPECT_EQ(ProjectName, "New name");
    EXPECT_FALSE(ProjectUnchanged);
    EXPECT_EQ(reportPage, 1);

    // Cancel stops before the window.
    answer.clear();
    names_.clear();
    program_->Form1()->commands().Report1Click();
    EXPECT_EQ(names_, QStringList{QStringLiteral("AskTextForm")});
    EXPECT_EQ(ProjectName, "New name");
}

}  // namespace
}  // namespace quarn

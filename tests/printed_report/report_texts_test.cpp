// The printed report's texts as the engineer reads them: every label whole inside its box, in
// every language and unit system, and every number beside its unit.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDate>
#include <QLocale>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QFile>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <sstream>

#include "model/catalogue.h"
#include "model/project.h"
#include "model/results.h"
#include "model/units.h"
#include "platform/qt_canvas.h"
#include "reports/report_layout.h"
#include "reports/printed_report.h"
#include "reports/report_pages.h"
#include "reports/report_window.h"
#include "ui/section_view/section_view.h"
#include "ui/main_window/normative_panel.h"
#include "printed_report/printed_report_support.h"
#include "support/template_projects.h"

namespace quarn {
namespace {

using testing::PrintedReportProgramTest;

QString TemplatePath(const char* name) {
    return QString::fromStdString(testing_support::TemplateProjectPath(name));
}

/// A canvas that draws as the output does and remembers every text with its place, width and
/// size.
class MeasuringCanvas : public QtCanvas {
public:
    struct Drawn {
        int x, y, width, size;
        std::string text;
    };
    using QtCanvas::QtCanvas;
    void textOut(int x, int y, const std::string& utf8) override {
        drawn.push_back({x, y, textExtent(utf8).width, font_.size, utf8});
        QtCanvas::textOut(x, y, utf8);
    }
    std::vector<Drawn> drawn;
};

/// The words of a text, blanks collapsed: what a reader sees whatever the line breaks.
std::string Words(const std::string& text) {
    std::istringstream in(text);
    std::string word, out;
    while (in >> word) out += (out.empty() ? "" : " ") + word;
    return out;
}

/// The print resolution of the PDF writer's pages is finer; 300 dpi is what the preview and
/// a printer give, and where the rounding of pixel widths weighs most.
constexpr double kPixelsPerMm = 300.0 / 25.4;

struct LabelProblem {
    std::string name, text, drawnText;
    int size = 0;
};

/// Draws each shown label of the layout alone in its box and returns those not drawn whole
/// inside it, or drawn smaller than the smallest report size.
std::vector<LabelProblem> CutLabels(const ReportLayout& filled) {
    std::vector<LabelProblem> problems;
    for (const ReportItem& item : filled.items()) {
        if (item.kind != ReportItemKind::Label || !filled.shown(item) || filled.bandOf(item).empty()) continue;
        if (Words(item.text).empty()) continue;
        ReportLayout alone;
        ReportItem copy = item;
        copy.place = "ppDetailBand1";
        copy.top = 0.0;
        copy.visible = true;
        alone.add(copy);
        // Only the top of the page: the label alone sits at the top of the first band.
        QImage page(static_cast<int>(kReportPageWidthMm * kPixelsPerMm), static_cast<int>(60.0 * kPixelsPerMm),
                    QImage::Format_RGB32);
        page.fill(Qt::white);
        MeasuringCanvas canvas(page);
        alone.drawPage(canvas, 0, kPixelsPerMm, ReportPageContext{});
        const int left = static_cast<int>(std::lround((kReportMarginMm + item.left) * kPixelsPerMm));
        const int right = left + static_cast<int>(std::lround(item.width * kPixelsPerMm));
        std::string joined;
        int smallest = item.font.size;
        bool inside = true;
        for (const MeasuringCanvas::Drawn& d : canvas.drawn) {
            joined += (joined.empty() ? "" : " ") + d.text;
            smallest = std::min(smallest, d.size);
            inside = inside && d.x >= left && d.x + d.width <= right;
        }
        const int floor = std::min(item.font.size, kReportMinimumFontSize);
        if (Words(joined) != Words(item.text) || !inside || smallest < floor)
            problems.push_back({item.name, item.text, joined, smallest});
    }
    return problems;
}

class ReportTextsTest : public PrintedReportProgramTest {
protected:
    /// The program on a template with a design standard chosen (all four pages), analysed once
    /// as the report's preparation analyses it.
    void StartAnalysed(const char* project) {
        Start({TemplatePath(project)});
        NormativePanel* panel = program_->Form1()->normativePanel();
        ASSERT_NE(panel, nullptr);
        if (!NormativeSelected) panel->checkBox()->click();
        ASSERT_TRUE(NormativeSelected);
        report_->PrepareContents(true);
    }
    /// The report prepared and filled as it prints, in the given catalogue and unit system (-1:
    /// the project's own; a switch leaves no results, whose blanks are shorter than numbers).
    void Fill(const char* catalogue, int system = -1) {
        BindModule(QString::fromLatin1(catalogue));
        TForm1* form = program_->Form1();
        if (system < 0) system = UnitSystem;
        if (system != UnitSystem) {
            if (system == UnitSI) form->SI1Click();
            else if (system == UnitTechnical) form->Tech1Click();
            else form->Imp1Click();
        }
        ASSERT_EQ(UnitSystem, system);
        report_->PrepareContents(false);
        report_->ppRep_QUARNBeforePrint();
    }
    void TearDown() override {
        SwitchUnitSystem(UnitSI);
        PrintedReportProgramTest::TearDown();
    }
};

struct LanguageUnits {
    const char* catalogue;
    int system;
};

// No label of the printed report is cut: each shows its whole text inside its box (on more
// lines where its box is high enough, or a little smaller), in English and Spanish and in all
// three unit systems, whose unit names differ in length.
TEST_F(ReportTextsTest, EveryLabelWholeInsideItsBox) {
    ASSERT_NO_FATAL_FAILURE(StartAnalysed("QX_03_Additional_Layer_Foundation_and_Load_on_Backfill.qxs"));
    // The project's own units first, with the analysis's numbers in the value boxes.
    const LanguageUnits cases[] = {
        {"txcat_en.so", -1}, {"txcat_sp.so", -1}, {"txcat_as.so", -1},
        {"txcat_en.so", UnitSI}, {"txcat_sp.so", UnitSI},
        {"txcat_en.so", UnitTechnical}, {"txcat_sp.so", UnitTechnical},
        {"txcat_en.so", UnitImperial}, {"txcat_sp.so", UnitImperial},
    };
    for (const LanguageUnits& c : cases) {
        SCOPED_TRACE(std::string(c.catalogue) + " units " + std::to_string(c.system));
        ASSERT_NO_FATAL_FAILURE(Fill(c.catalogue, c.system));
        for (const LabelProblem& p : CutLabels(report_->layout()))
            ADD_FAILURE() << p.name << ": \"" << p.text << "\" drawn as \"" << p.drawnText << "\" at " << p.size << " pt";
    }
}

// A product or a standard of a long name prints every word of it: the boxes of the product line,
// the standard's captions and the legend grow to the lines the name needs.
TEST_F(ReportTextsTest, LongProductAndStandardNamesPrintWhole) {
    ASSERT_NO_FATAL_FAILURE(StartAnalysed("QX_03_Additional_Layer_Foundation_and_Load_on_Backfill.qxs"));
    NormativePanel* panel = program_->Form1()->normativePanel();
    ASSERT_NE(panel, nullptr);
    const QString standard = panel->captionLabel()->text() +
                             QStringLiteral(" with the National Annex of the Federal Republic and its Amendment 2");
    panel->captionLabel()->setText(standard);
    MeshZmtText = "8x10 KOVRELA 2.7 mm double twisted hexagonal mesh, heavily galvanised and polymer coated";
    for (const char* catalogue : {"txcat_en.so", "txcat_sp.so"}) {
        SCOPED_TRACE(catalogue);
        ASSERT_NO_FATAL_FAILURE(Fill(catalogue));
        ASSERT_EQ(report_->text("pp_EUROCODE2"), standard.toStdString());
        for (const LabelProblem& p : CutLabels(report_->layout()))
            ADD_FAILURE() << p.name << ": \"" << p.text << "\" drawn as \"" << p.drawnText << "\" at " << p.size << " pt";
    }
}

// What the engineer reads in the files: pdftotext of the printed report and of the drawn
// report of every template project in every delivered language holds no "Error in getmsg"
// and no unit bracket left open or closed without its other half.
class EveryReportTest : public ReportTextsTest, public ::testing::WithParamInterface<const char*> {
protected:
    /// The drawn report's five pages printed into a PDF through the report window's Print.
    void PrintDrawnReport(const QString& pdf) {
        AnalysisOptions.completeReport = true;
        ReportWindow window;
        auto previous = answer_;
        answer_ = [&](QDialog& dialog) {
            if (auto* print = dynamic_cast<QPrintDialog*>(&dialog)) {
                print->printer()->setOutputFormat(QPrinter::PdfFormat);
                print->printer()->setOutputFileName(pdf);
                print->setPrintRange(QAbstractPrintDialog::AllPages);
                return static_cast<int>(QDialog::Accepted);
            }
            if (&dialog == &window) {
                window.Button2Click();
                return 1;
            }
            return previous ? previous(dialog) : dialog.result();
        };
        ShowDrawnReport(window, *program_->Form1()->sectionView());
        answer_ = previous;
    }
};

/// Lines of a text with a "[" not closed, or a "]" not opened, on the same line.
QStringList OpenBrackets(const QString& text) {
    QStringList bad;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        int depth = 0;
        bool broken = false;
        for (const QChar c : line) {
            if (c == QLatin1Char('[')) ++depth;
            else if (c == QLatin1Char(']') && --depth < 0) broken = true;
        }
        if (broken || depth != 0) bad << line.trimmed();
    }
    return bad;
}

TEST_P(EveryReportTest, NoMissingTextNoCutUnit) {
    const QString out = testing::TestOutputFolder();
    ASSERT_NO_FATAL_FAILURE(StartAnalysed(GetParam()));
    for (const char* catalogue : {"txcat_en.so", "txcat_sp.so", "txcat_as.so"}) {
        SCOPED_TRACE(catalogue);
        ASSERT_NO_FATAL_FAILURE(Fill(catalogue));
        const QString printed = out + QStringLiteral("/printed_%1.pdf").arg(QLatin1String(catalogue));
        const QString drawn = out + QStringLiteral("/drawn_%1.pdf").arg(QLatin1String(catalogue));
        ASSERT_TRUE(report_->writePdf(printed));
        PrintDrawnReport(drawn);
        ASSERT_TRUE(QFile::exists(drawn));
        // The report holds the analysis's numbers (the active thrust of page 2).
        const QString thrust = QString::fromStdString(RealToStr(ResultRecords[0].r[1]));
        EXPECT_TRUE(testing::RunReader(QStringLiteral("pdftotext"), {printed, QStringLiteral("-")}).contains(thrust)) << thrust.toStdString();
        for (const QString& pdf : {printed, drawn}) {
            const QString text = testing::RunReader(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            ASSERT_FALSE(text.trimmed().isEmpty()) << pdf.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("Error in getmsg"))) << pdf.toStdString();
            for (const QString& line : OpenBrackets(text)) ADD_FAILURE() << pdf.toStdString() << ": cut unit in \"" << line.toStdString() << "\"";
            // A verdict the program did not reach never stands beside a factor.
            static const QRegularExpression verdict(QStringLiteral("\\d\\.\\d\\d\\s+(Not Satisfied|No cumple)"));
            EXPECT_FALSE(verdict.match(text).hasMatch()) << pdf.toStdString();
        }
    }
}

/// English words a Spanish report must not hold: the texts of the report and of the drawn pages
/// in English, the product and region words, the English month abbreviations (those that are no
/// Spanish ones) and the degree unit. Whole words, case kept: "General", "Variable" or "No" may
/// be Spanish.
const char* const kEnglishWords[] = {
    "Page", "Date", "Project", "File", "Title", "Client", "Designer", "Comments", "Description",
    "INPUT", "DATA", "Wall", "Backfill", "Foundation", "Water", "Loads", "Load", "Layer", "Layers",
    "Height", "Length", "Width", "Offset", "Depth", "Inclination", "Unit", "weight", "Cohesion",
    "Friction", "angle", "Porosity", "Geotextile", "Yes", "Seismic", "Condition", "Horizontal",
    "Vertical", "coefficient", "Thrust", "Active", "Passive", "Point", "application", "Direction",
    "SLIDING", "Sliding", "OVERTURNING", "Overturning", "moment", "Restoring", "Stresses",
    "stress", "Eccentricity", "Overall", "Stability", "Internal", "Safety", "Factor", "Factors",
    "Coefficient", "Allowable", "allowable", "Warning", "Summary", "Results", "Satisfied",
    "Legend", "Strong", "Diaphragm", "DIAPHRAGM", "Gabion", "gabion", "Mesh", "Product",
    "Aggressive", "Aggressivity", "Low", "High", "Market", "Area", "Design", "values", "Partial",
    "Permanent", "Favorable", "Unfavorable", "favourable", "unfavourable",
    "Serviceability", "Limit", "State", "Alternative", "Solving", "Radius", "Center", "Centre",
    "Number", "surfaces", "FoS", "Jan", "Apr", "Aug", "Dec", "deg", "deg.",
};

/// The English words of `text` from kEnglishWords, with the line each stands in.
QStringList EnglishWordsIn(const QString& pdfText) {
    // Ligatures ("\uFB01") read as their letters, as a reader searching the file finds them.
    const QString text = pdfText.normalized(QString::NormalizationForm_KC);
    QStringList found;
    for (const char* word : kEnglishWords) {
        const QRegularExpression re(QStringLiteral("(?<![\\w\\.])%1(?![\\w])").arg(QRegularExpression::escape(QString::fromLatin1(word))),
                                    QRegularExpression::UseUnicodePropertiesOption);
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (re.match(line).hasMatch()) found << QStringLiteral("\"%1\" in \"%2\"").arg(QString::fromLatin1(word), line.simplified());
    }
    return found;
}

// What a Spanish-speaking engineer reads: pdftotext of the printed report and of the drawn report
// of every template in Spanish holds no English word of the list (the project's own texts, typed
// by whoever made it, are left empty: they are the engineer's words, in any language), dates
// its pages in Spanish in both reports, sets every degree value apart from its unit, and prints
// no unit without its number.
TEST_P(EveryReportTest, SpanishReportsHoldNoEnglishWord) {
    const QString out = testing::TestOutputFolder();
    ASSERT_NO_FATAL_FAILURE(StartAnalysed(GetParam()));
    for (const char* name : {"ed_title", "ed_number", "ed_number2", "ed_client", "ed_designer"})
        if (auto* edit = program_->Form1()->findChild<QLineEdit*>(QLatin1String(name))) edit->clear();
    for (const char* name : {"m_description", "m_comments"})
        if (auto* memo = program_->Form1()->findChild<QPlainTextEdit*>(QLatin1String(name))) memo->clear();
    ProjectName.clear();  // the drawn pages' "Project:" line
    program_->Form1()->commands().Spanish1Click();
    ASSERT_EQ(LanguageCode, 4);
    ASSERT_NO_FATAL_FAILURE(Fill("txcat_sp.so"));
    const QString printed = out + QStringLiteral("/printed_sp.pdf");
    const QString drawn = out + QStringLiteral("/drawn_sp.pdf");
    ASSERT_TRUE(report_->writePdf(printed));
    PrintDrawnReport(drawn);
    ASSERT_TRUE(QFile::exists(drawn));
    const QDate date = QDate::currentDate();
    const QString today = QString::fromStdString(ReportHeaderDate(date.year(), date.month(), date.day()));
    static const QRegularExpression gluedDegrees(QStringLiteral("\\d\\.\\d\\d(grad|deg)"));
    static const QRegularExpression lonelyUnit(QStringLiteral(":\\s+(m|ft|kN/m|tf/m|kPa|tf/m\u00b2|kN/m\u00b2)\\s*$"),
                                               QRegularExpression::MultilineOption);
    for (const QString& pdf : {printed, drawn}) {
        SCOPED_TRACE(pdf.toStdString());
        const QString text = testing::RunReader(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_FALSE(text.trimmed().isEmpty());
        for (const QString& found : EnglishWordsIn(text)) ADD_FAILURE() << found.toStdString();
        // The drawn pages keep the system's short date format, their months in Spanish too.
        const QString expected = pdf == printed ? today
                                                : QLocale(QLocale::Spanish).toString(date, QLocale::system().dateFormat(QLocale::ShortFormat));
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
        EXPECT_FALSE(gluedDegrees.match(text).hasMatch()) << gluedDegrees.match(text).captured(0).toStdString();
        EXPECT_FALSE(lonelyUnit.match(text).hasMatch()) << lonelyUnit.match(text).captured(0).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Templates, EveryReportTest,
    ::testing::Values("QX_01_Stepped_inside_with_sloped_uphill.qxs", "QX_02_Load_on_the_wall.qxs",
                      "QX_03_Additional_Layer_Foundation_and_Load_on_Backfill.qxs", "QX_04_Phreatic_Surface.qxs",
                      "QX_05_Slope_in_front_of_the_wall.qxs", "QX_06_External_Wall_Batter.qxs",
                      "QX_07_Sloped_uphill_and_phreatic_surface.qxs"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param).substr(0, 5); });

}  // namespace
}  // namespace quarn

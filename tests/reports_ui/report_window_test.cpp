// The report window offscreen: text mode, page navigation, the page frame's pixel positions,
// printing into a PDF file, and the translated captions.
#include "reports/report_window.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "model/catalogue.h"
#include "model/numtext.h"
#include "model/project.h"
#include "platform/host.h"
#include "tests/ui/dialog_test_support.h"
#include "tests/support/ci_skip.h"

using namespace quarn;
using quarn::testing::DialogTest;

namespace {

struct TextAt {
    std::string text;
    int x = 0;
    int y = 0;
    int size = 0;
};

std::vector<TextAt> Texts(const RecordingCanvas& canvas) {
    std::vector<TextAt> out;
    for (const DrawPrimitive& p : canvas.primitives())
        if (p.kind == DrawPrimitive::Kind::Text) out.push_back({p.text, p.points[0].x, p.points[0].y, p.font.size});
    return out;
}

std::vector<DrawPrimitive> Lines(const RecordingCanvas& canvas) {
    std::vector<DrawPrimitive> out;
    for (const DrawPrimitive& p : canvas.primitives())
        if (p.kind == DrawPrimitive::Kind::Line) out.push_back(p);
    return out;
}

const TextAt* FindText(const std::vector<TextAt>& texts, const std::string& prefix) {
    for (const TextAt& t : texts)
        if (t.text.rfind(prefix, 0) == 0) return &t;
    return nullptr;
}

int WidthAt96(const std::string& text, int size, bool bold) {
    MeasuredRecordingCanvas measure(96);
    Font f;
    f.name = "Arial";
    f.size = size;
    f.bold = bold;
    measure.setFont(f);
    return measure.textExtent(text).width;
}

// Draws one marker line per page so the printed pages can be told apart.
void MarkerPage(ReportWindow& w, int page) {
    w.ReportSetFont("Arial", 10);
    w.ReportTextOut(w.frame().Lm, -1, "Body of page " + std::to_string(page), true);
}

class ReportWindowTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ProjectName = "Quay wall";
        CurrentFileName = "quay.qxs";
        UnitNames = {"", "m", "kN/m", "kPa", "kN/m\xC2\xB3", "kPa", "kN/m x m"};
    }
};

TEST_F(ReportWindowTest, TextModeShowsTheListingReadOnlyAndModally) {
    ReportWindow w;
    const QStringList lines{"Sliding check", "\tFs\t= 1.523", "", "End"};
    bool inspected = false;
    answer_ = [&](QDialog& dialog) {
        EXPECT_EQ(&dialog, &w);
        EXPECT_FALSE(w.RichEdit1->isHidden());
        EXPECT_TRUE(w.RichEdit1->isReadOnly());
        EXPECT_EQ(w.RichEdit1->lineWrapMode(), QTextEdit::NoWrap);
        EXPECT_TRUE(w.ScrollBox1->isHidden());
        EXPECT_TRUE(w.Button3->isHidden());
        EXPECT_TRUE(w.Button4->isHidden());
        EXPECT_TRUE(w.Button5->isHidden());
        EXPECT_EQ(w.RichEdit1->textCursor().position(), 0);
        EXPECT_EQ(w.helpContext, 10);
        // Page keys do nothing while the listing shows.
        EXPECT_FALSE(w.FormKeyDown(Qt::Key_PageDown, Qt::NoModifier));
        EXPECT_EQ(w.currentpage, 0);
        inspected = true;
        return 1;
    };
    EXPECT_EQ(w.ShowText(QStringLiteral("Sliding"), lines), 1);
    EXPECT_TRUE(inspected);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Sliding"));
    EXPECT_EQ(w.RichEdit1->toPlainText().split(QLatin1Char('\n')), lines);

    // A second listing replaces the first.
    answer_ = [](QDialog&) { return 1; };
    w.ShowText(QStringLiteral("Overturning"), {QStringLiteral("only line")});
    EXPECT_EQ(w.RichEdit1->toPlainText(), QStringLiteral("only line"));
}

struct NavCase {
    const char* name;
    bool small;
    int start;
    std::vector<int> nextSeq;  // pages after successive Next
    std::vector<int> prevSeq;  // pages after successive Previous from `start`... of the last Next
};
// The case as the test lists name it: its name, not the bytes of the struct.
void PrintTo(const NavCase& c, std::ostream* os) { *os << c.name; }

class NavigationTest : public ReportWindowTest, public ::testing::WithParamInterface<NavCase> {};

TEST_P(NavigationTest, NextAndPreviousStayWithinTheReport) {
    const NavCase& c = GetParam();
    ReportWindow w;
    AnalysisOptions.completeReport = !c.small;
    std::vector<int> drawn;
    w.setPageDrawer([&](ReportWindow&, int page) { drawn.push_back(page); });
    answer_ = [&](QDialog&) {
        EXPECT_EQ(w.currentpage, 1);
        EXPECT_TRUE(w.RichEdit1->isHidden());
        EXPECT_FALSE(w.Button3->isHidden());
        EXPECT_TRUE(w.Button5->isHidden());
        EXPECT_EQ(w.helpContext, 77);
        for (int expected : c.nextSeq) {
            w.Button4Click();
            EXPECT_EQ(w.currentpage, expected);
        }
        for (int expected : c.prevSeq) {
            w.Button3Click();
            EXPECT_EQ(w.currentpage, expected);
        }
        // The keys run the same handlers.
        EXPECT_TRUE(w.FormKeyDown(Qt::Key_PageDown, Qt::NoModifier));
        EXPECT_EQ(w.currentpage, 2);
        EXPECT_TRUE(w.FormKeyDown(Qt::Key_PageUp, Qt::NoModifier));
        EXPECT_EQ(w.currentpage, 1);
        return 1;
    };
    w.ShowPages(QStringLiteral("Report"));
    // Page 1 at showing; Next/Previous at a bound draw nothing.
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), 1);
    // The Small report never draws pages 3 and 4.
    if (c.small) {
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 3), 0);
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 4), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, NavigationTest,
    ::testing::Values(NavCase{"Complete", false, 1, {2, 3, 4, 5, 5}, {4, 3, 2, 1, 1}},
                      NavCase{"Small", true, 1, {2, 5, 5}, {2, 1, 1}}),
    [](const ::testing::TestParamInfo<NavCase>& info) { return std::string(info.param.name); });

TEST_F(ReportWindowTest, PageFramePositionsFollowTheLayoutRules) {
    ReportWindow w;
    w.setReportDate(QStringLiteral("17/12/2026"));
    answer_ = [&](QDialog&) {
        if (w.logicalDpiX() != 96) {
            ADD_FAILURE() << "hand numbers assume 96 dpi, window has " << w.logicalDpiX();
            return 1;
        }
        // Without a default printer the paper is 262 x 280 mm; preview = 0.75 of it at 96 dpi:
        // 262 / 25.4 * 96 * 0.75 = 742.68 -> 743; 280 / 25.4 * 96 * 0.75 = 793.70 -> 794.
        const int W = w.printerFound() ? -1 : 743;
        if (w.printerFound()) return 1;  // the numbers below hold for the fallback paper only
        EXPECT_EQ(w.Image1->width(), W);
        EXPECT_EQ(w.Image1->height(), 794);
        // Lm = 0.075 * 743 = 55.725 -> 56; Mid = 371.5 -> 372 (half to even); Rm = 687;
        // Q = (372 - 56) / 4 = 79; Fy = 0.95 * 794 = 754.3.
        EXPECT_EQ(w.frame().Lm, 56);
        EXPECT_EQ(w.frame().Mid, 372);
        EXPECT_EQ(w.frame().Rm, 687);
        EXPECT_EQ(w.frame().Q, 79);
        EXPECT_DOUBLE_EQ(w.frame().Fy, 754.3);

        const RecordingCanvas* page = w.pageMetafile();
        EXPECT_NE(page, nullptr);
        if (!page) return 1;
        const auto texts = Texts(*page);
        const auto lines = Lines(*page);
        // Header: Arial 12 bold -> 9 pt in preview, height 9 * 96 / 72 = 12 px. First line top
        // at round(0.05 * 794 = 39.7) = 40; line feed 1.265 * 12 = 15.18 -> 54.88; rule adds
        // 0.158125 * 12 = 1.8975 -> 56.78, drawn at 57, then 0.31625 * 12 = 3.795 -> 60.57.
        const TextAt* title = FindText(texts, "Quarndex Professional Edition | ZMT 2016 ");
        const TextAt* pageNo = FindText(texts, "Page 1");
        EXPECT_NE(title, nullptr);
        EXPECT_NE(pageNo, nullptr);
        if (!title || !pageNo) return 1;
        EXPECT_EQ(title->x, 56);
        EXPECT_EQ(title->y, 40);
        EXPECT_EQ(title->size, 9);
        EXPECT_EQ(pageNo->y, 40);
        EXPECT_EQ(pageNo->x + WidthAt96("Page 1", 9, true), 687);  // right-aligned at Rm
        // Arial 11 -> round(8.25) = 8 pt, height round(8 * 96 / 72 = 10.67) = 11 px.
        // Project top round(60.57) = 61; + 1.265 * 11 = 13.915 -> 74.49: File and Date at 74;
        // -> 88.40; rule + 1.739 -> 90.14 drawn at 90.
        const TextAt* project = FindText(texts, "Project: Quay wall");
        const TextAt* file = FindText(texts, "File: quay.qxs");
        const TextAt* date = FindText(texts, "Date: 17/12/2026");
        EXPECT_NE(project, nullptr);
        EXPECT_NE(file, nullptr);
        EXPECT_NE(date, nullptr);
        if (!project || !file || !date) return 1;
        EXPECT_EQ(project->y, 61);
        EXPECT_EQ(project->size, 8);
        EXPECT_EQ(file->y, 74);
        EXPECT_EQ(file->x, 56);
        EXPECT_EQ(date->y, 74);
        EXPECT_EQ(date->x + WidthAt96("Date: 17/12/2026", 8, false), 687);
        // Footer: Arial 8 -> 6 pt, height 8 px. 754.3 - 2 * 1.1 * 1.15 * 8 = 734.06; rule
        // + 1.265 -> 735.325 drawn at 735, + 2.53 -> 737.855: texts at 738, 748 (747.975),
        // 758 (758.095), then 768.215; rule + 1.265 -> 769.48 drawn at 769.
        std::vector<int> ruleYs;
        for (const DrawPrimitive& l : lines) {
            EXPECT_EQ(l.points[0].x, 56);
            EXPECT_EQ(l.points[1].x, 687);
            EXPECT_EQ(l.points[0].y, l.points[1].y);
            ruleYs.push_back(l.points[0].y);
        }
        EXPECT_EQ(ruleYs, (std::vector<int>{57, 90, 735, 769}));
        const char* footer[] = {"Vendraloni is not responsible for the drawings and the calculations",
                                "transmitted, since they should be intended as general design outlines and advice",
                                "aiming only to the best use of the products"};
        const int footerY[] = {738, 748, 758};
        for (int i = 0; i < 3; ++i) {
            const TextAt* t = FindText(texts, footer[i]);
            EXPECT_NE(t, nullptr) << footer[i];
            if (!t) continue;
            EXPECT_EQ(t->y, footerY[i]);
            EXPECT_EQ(t->size, 6);
            // centred on Mid: left = round(372 - width / 2)
            EXPECT_EQ(t->x, RoundPixel(372 - WidthAt96(footer[i], 6, false) / 2.0));
        }

        // Page 5 carries "Summary" in place of the page number.
        w.Button4Click();
        w.Button4Click();
        w.Button4Click();
        w.Button4Click();
        EXPECT_NE(FindText(Texts(*w.pageMetafile()), "Summary"), nullptr);
        EXPECT_EQ(FindText(Texts(*w.pageMetafile()), "Page"), nullptr);
        return 1;
    };
    w.ShowPages(QStringLiteral("Report"));
    EXPECT_EQ(w.pageMetafile(), nullptr);  // freed when the window closes
}

TEST_F(ReportWindowTest, ValueRowsPlaceLabelColonValueAndUnit) {
    ReportWindow w;
    w.setPageDrawer([](ReportWindow& r, int) {
        r.ReportSetFont("Arial", 10);
        const int colon = r.frame().Mid;
        const int value = r.frame().Mid + 2 * r.frame().Q;
        r.ValueRow("Height", colon, value, 12.5, ReportUnit::Length);
        r.ValueRow("Thrust", colon, value, EmptyValue, ReportUnit::ForcePerLength);
        r.ValueRow("Moment", colon, value, -3.25, ReportUnit::Moment);
        r.ValueRow("Ratio", colon, value, 0.5, ReportUnit::None);
    });
    answer_ = [&](QDialog&) {
        const auto texts = Texts(*w.pageMetafile());
        const int value = 372 + 2 * 79;
        auto row = [&](const std::string& label) {
            for (size_t i = 0; i < texts.size(); ++i)
                if (texts[i].text == label) return i;
            return texts.size();
        };
        size_t i = row("Height");
        EXPECT_LT(i + 3, texts.size());
        if (i + 3 >= texts.size()) return 1;
        EXPECT_EQ(texts[i].x, 56);
        EXPECT_EQ(texts[i + 1].text, ":");
        EXPECT_EQ(texts[i + 1].x, 372);
        EXPECT_EQ(texts[i + 2].text, "12.50");
        EXPECT_EQ(texts[i + 2].x + WidthAt96("12.50", 8, false), value);
        EXPECT_EQ(texts[i + 3].text, " m");
        EXPECT_EQ(texts[i + 3].x, value);
        // Next row one line feed lower: 10 pt -> 8 pt (7.5 half to even), 11 px; 1.265 * 11.
        i = row("Thrust");
        EXPECT_EQ(texts[i + 2].text, std::string(8, ' '));
        // No number, no unit: the row ends on its blank value (a unit alone reads as a value
        // gone missing).
        EXPECT_EQ(texts[i + 3].text, "Moment");
        EXPECT_EQ(texts[i].y - texts[row("Height")].y, 14);  // 13.915 between unrounded tops
        i = row("Moment");
        EXPECT_EQ(texts[i + 2].text, "-3.25");
        EXPECT_EQ(texts[i + 3].text, " kN/m x m");
        i = row("Ratio");
        EXPECT_EQ(texts[i + 2].text, "0.50");
        // A row without unit ends on the value.
        EXPECT_TRUE(i + 3 >= texts.size() || texts[i + 3].text.rfind(" ", 0) != 0);
        return 1;
    };
    w.ShowPages(QStringLiteral("Report"));
}

// Reads a PDF's text with pdftotext (poppler-utils); empty optional when the tool is missing.
std::optional<QString> PdfText(const QString& pdf) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return std::nullopt;
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The left edge, in points, of the first word of a PDF that equals `word` (pdftotext -bbox);
// empty when the tool is missing or the word is not there.
std::optional<double> PdfWordLeft(const QString& pdf, const QString& word) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return std::nullopt;
    QProcess p;
    p.start(tool, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    QXmlStreamReader xml(p.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("word")) {
            const double left = xml.attributes().value(QLatin1String("xMin")).toDouble();
            if (xml.readElementText() == word) return left;
        }
    }
    return std::nullopt;
}

int PdfPageObjects(const QString& pdf) {
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray data = f.readAll();
    return static_cast<int>(data.count("/Type /Page\n")) + static_cast<int>(data.count("/Type /Page\r"));
}

struct PrintCase {
    const char* name;
    bool small;
    bool selection;
    int startPage;
    std::vector<QString> pageMarks;  // what each printed page must show
};
void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

class PrintTest : public ReportWindowTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintTest, PrintsThePagesIntoAPdf) {
    const PrintCase& c = GetParam();
    const QString pdf = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/report_print_%1.pdf").arg(QString::fromLatin1(c.name));
    QFile::remove(pdf);
    ReportWindow w;
    AnalysisOptions.completeReport = !c.small;
    w.setPageDrawer(MarkerPage);
    answer_ = [&](QDialog& dialog) {
        if (auto* print = dynamic_cast<QPrintDialog*>(&dialog)) {
            EXPECT_TRUE(print->testOption(QAbstractPrintDialog::PrintSelection));
            EXPECT_EQ(print->minPage(), 1);
            EXPECT_EQ(print->maxPage(), 4);
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdf);
            print->setPrintRange(c.selection ? QAbstractPrintDialog::Selection : QAbstractPrintDialog::AllPages);
            return static_cast<int>(QDialog::Accepted);
        }
        for (int i = 1; i < c.startPage; ++i) w.Button4Click();
        const int before = w.currentpage;
        w.Button2Click();
        EXPECT_EQ(w.currentpage, before);  // restored after printing
        EXPECT_EQ(w.currentcanvas, 0);
        return 1;
    };
    w.ShowPages(QStringLiteral("Report"));
    ASSERT_TRUE(QFile::exists(pdf));
    const int pages = PdfPageObjects(pdf);
    if (pages >= 0) {
        EXPECT_EQ(pages, static_cast<int>(c.pageMarks.size()));
    }
    const auto text = PdfText(pdf);
    if (!text) {
        QUARN_SKIP_UNLESS_CI("pdftotext (poppler-utils) is not installed: PDF written and its "
                        "page count checked, its text not read back");
    }
    const QStringList printed = text->split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(printed.size(), static_cast<qsizetype>(c.pageMarks.size()));
    for (size_t i = 0; i < c.pageMarks.size(); ++i) {
        EXPECT_TRUE(printed[static_cast<qsizetype>(i)].contains(c.pageMarks[i])) << i;
        EXPECT_TRUE(printed[static_cast<qsizetype>(i)].contains(QStringLiteral("Quarndex Professional Edition")));
        EXPECT_TRUE(printed[static_cast<qsizetype>(i)].contains(QStringLiteral("aiming only to the best use")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, PrintTest,
    ::testing::Values(
        PrintCase{"Complete", false, false, 1,
                  {"Body of page 1", "Body of page 2", "Body of page 3", "Body of page 4", "Body of page 5"}},
        PrintCase{"Small", true, false, 1, {"Body of page 1", "Body of page 2", "Body of page 5"}},
        PrintCase{"Selection", false, true, 3, {"Body of page 3"}}),
    [](const ::testing::TestParamInfo<PrintCase>& info) { return std::string(info.param.name); });

// A sliding result listing laid out as the analysis commands write it: captions behind two
// tabs, values with two decimals and the current unit names, the factor of safety with three.
// The numbers are made up but consistent: the factor is the available resisting force over the
// tangential force under the base, 107.02 / 85.34 = 1.2540; below 1.3 it warns.
QStringList SlidingListingFixture() {
    const auto value = [](double v, int unit) {
        return QString::fromStdString(RealToStr(v) + " " + UnitNames[static_cast<size_t>(unit)]);
    };
    const auto deg = [](double v) { return QString::fromStdString(RealToStr(v) + " deg."); };
    QStringList lines;
    lines << QStringLiteral("\t\tActive Thrust") << QStringLiteral("Force = ") + value(92.41, 2)
          << QStringLiteral("Direction = ") + deg(20) << QStringLiteral("Application point:")
          << QStringLiteral("X = ") + value(2.35, 1) << QStringLiteral("Y = ") + value(1.42, 1) << QString();
    lines << QStringLiteral("\t\tPassive Thrust") << QStringLiteral("Force = ") + value(0, 2)
          << QStringLiteral("Direction = ") + deg(0) << QStringLiteral("Application point:")
          << QStringLiteral("X = ") + value(0, 1) << QStringLiteral("Y = ") + value(0, 1) << QString();
    lines << QStringLiteral("\t\tWall Loads") << QStringLiteral("Vertical = ") + value(185.6, 2)
          << QStringLiteral("Horizontal = ") + value(0, 2) << QString();
    lines << QStringLiteral("\t\tForce Under Base") << QStringLiteral("Normal Force = ") + value(217.2, 2)
          << QStringLiteral("Tang. Force = ") + value(85.34, 2) << QStringLiteral("Application point:")
          << QStringLiteral("X = ") + value(1.18, 1) << QStringLiteral("Y = ") + value(0, 1)
          << QStringLiteral("Available res. force = ") + value(107.02, 2) << QString();
    lines << QStringLiteral("\t\tSLIDING FS = ") + QString::fromStdString(FixedDecimals(107.02 / 85.34, 3))
          << QStringLiteral("WARNING: Minimum recommended FS = 1.3");
    return lines;
}

TEST_F(ReportWindowTest, TextModePrintsTheListing) {
    const QString pdf = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/report_print_listing.pdf");
    QFile::remove(pdf);
    ReportWindow w;
    answer_ = [&](QDialog& dialog) {
        if (auto* print = dynamic_cast<QPrintDialog*>(&dialog)) {
            EXPECT_FALSE(print->testOption(QAbstractPrintDialog::PrintSelection));
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdf);
            return static_cast<int>(QDialog::Accepted);
        }
        w.Button2Click();
        return 1;
    };
    QStringList lines = SlidingListingFixture();
    for (int i = 1; i <= 120; ++i) lines << QStringLiteral("Listing line %1").arg(i);
    w.ShowText(QStringLiteral("SLIDING ANALYSIS RESULT"), lines);
    ASSERT_TRUE(QFile::exists(pdf));
    const int pages = PdfPageObjects(pdf);
    if (pages >= 0) {
        EXPECT_GE(pages, 2);  // 120 lines do not fit one page
    }
    const auto text = PdfText(pdf);
    if (!text) {
        QUARN_SKIP_UNLESS_CI("pdftotext (poppler-utils) is not installed: listing text not read back");
    }
    // Every line once, none lost or doubled where a page ends.
    for (int i = 1; i <= 120; ++i) {
        const QRegularExpression line(QStringLiteral("^\\f?Listing line %1\\s*$").arg(i),
                                      QRegularExpression::MultilineOption);
        EXPECT_EQ(text->count(line), 1) << i;
    }
    // Two tab stops of half an inch on paper: "\t\tActive Thrust" starts one inch (72 pt)
    // right of "Force = ...", which starts at the line's left edge.
    const auto active = PdfWordLeft(pdf, QStringLiteral("Active"));
    const auto force = PdfWordLeft(pdf, QStringLiteral("Force"));
    ASSERT_TRUE(active && force);
    EXPECT_NEAR(*active - *force, 72.0, 0.5);
}

TEST_F(ReportWindowTest, CancelledPrintDialogPrintsNothing) {
    const QString pdf = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/report_print_cancelled.pdf");
    QFile::remove(pdf);
    ReportWindow w;
    answer_ = [&](QDialog& dialog) {
        if (auto* print = dynamic_cast<QPrintDialog*>(&dialog)) {
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdf);
            return static_cast<int>(QDialog::Rejected);
        }
        w.Button2Click();
        return 1;
    };
    w.ShowPages(QStringLiteral("Report"));
    EXPECT_FALSE(QFile::exists(pdf));
}

// The primitives' steps on each target, by hand. Preview: Arial 10 -> 7.5 -> 8 pt (half to
// even), height round(8 * 96 / 72 = 10.67) = 11 px; one line 1.1 * 1.15 * 11 = 13.915; a rule
// (0.158125 + 0.31625) * 11 = 5.218125. Printer at 1200 dpi: 10 pt, height round(166.67) = 167
// px; one line 1.15 * 167 = 192.05; a rule (0.14375 + 0.2875) * 167 = 72.01875.
TEST_F(ReportWindowTest, PrimitiveStepsOnPreviewAndPrinter) {
    struct Step {
        int canvas;
        int fontHeight;
        double line;
        double rule;
        double textLineFeed;
    };
    std::vector<Step> seen;
    ReportWindow w;
    w.setPageDrawer([&](ReportWindow& r, int) {
        r.ReportSetFont("Arial", 10);
        Step s{r.currentcanvas, r.FontHeight(), 0, 0, 0};
        double y = r.currenty;
        r.ReportAdvance(1);
        s.line = r.currenty - y;
        y = r.currenty;
        r.ReportRule(r.frame().Lm, r.frame().Rm);
        s.rule = r.currenty - y;
        y = r.currenty;
        r.ReportTextOut(r.frame().Lm, -1, "x", true);
        s.textLineFeed = r.currenty - y;
        seen.push_back(s);
    });
    answer_ = [&](QDialog& dialog) {
        if (auto* print = dynamic_cast<QPrintDialog*>(&dialog)) {
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(QStringLiteral(QUARN_TEST_OUTPUT_DIR "/report_print_steps.pdf"));
            print->printer()->setResolution(1200);
            print->setPrintRange(QAbstractPrintDialog::Selection);
            return static_cast<int>(QDialog::Accepted);
        }
        w.Button2Click();
        return 1;
    };
    w.ShowPages(QStringLiteral("Report"));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].canvas, 0);
    EXPECT_EQ(seen[0].fontHeight, 11);
    EXPECT_NEAR(seen[0].line, 13.915, 1e-9);
    EXPECT_NEAR(seen[0].rule, 5.218125, 1e-9);
    EXPECT_NEAR(seen[0].textLineFeed, 13.915, 1e-9);
    EXPECT_EQ(seen[1].canvas, 1);
    EXPECT_EQ(seen[1].fontHeight, 167);
    EXPECT_NEAR(seen[1].line, 192.05, 1e-9);
    EXPECT_NEAR(seen[1].rule, 72.01875, 1e-9);
    EXPECT_NEAR(seen[1].textLineFeed, 192.05, 1e-9);
}

TEST_F(ReportWindowTest, ShiftCtrlInsertCopiesThePagePicture) {
    ReportWindow w;
    answer_ = [&](QDialog&) {
        QApplication::clipboard()->clear();
        EXPECT_FALSE(w.FormKeyDown(Qt::Key_Insert, Qt::ControlModifier));  // not exactly Shift+Ctrl
        EXPECT_TRUE(w.FormKeyDown(Qt::Key_Insert, Qt::ShiftModifier | Qt::ControlModifier));
        const QImage copied = QApplication::clipboard()->image();
        EXPECT_EQ(copied.size(), w.previewImage().size());
        return 1;
    };
    w.ShowPages(QStringLiteral("Report"));
}

TEST_F(ReportWindowTest, CaptionsAndPageTextsAreTranslatedByTag) {
    BindSpanish();
    ReportWindow w;
    answer_ = [&](QDialog&) {
        EXPECT_EQ(w.Button1->text(), QStringLiteral("&Cerrar"));
        EXPECT_EQ(w.Button2->text(), QStringLiteral("&Imprimir..."));
        const auto texts = Texts(*w.pageMetafile());
        EXPECT_NE(FindText(texts, "P\xC3\xA1gina 1"), nullptr);
        EXPECT_NE(FindText(texts, "Vendraloni no se responsabiliza"), nullptr);
        return 1;
    };
    w.ShowPages(QStringLiteral("Informe"));
    // The window has no tag: its caption stays the caller's.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Informe"));
}

TEST_F(ReportWindowTest, RendersAPagePicture) {
    ReportWindow w;
    w.setPageDrawer([](ReportWindow& r, int page) {
        MarkerPage(r, page);
        r.ReportSetFont("Arial", 10);
        const int colon = r.frame().Mid;
        const int value = r.frame().Mid + 2 * r.frame().Q;
        r.ValueRow("Wall height", colon, value, 4.5, ReportUnit::Length);
        r.ValueRow("Friction angle", colon, value, 30, ReportUnit::Degrees);
        r.ValueRow("Surcharge", colon, value, EmptyValue, ReportUnit::Stress);
    });
    answer_ = [&](QDialog&) {
        const QImage& img = w.previewImage();
        EXPECT_EQ(img.size(), w.Image1->size());
        // Ink on the first header rule, white paper in the margin.
        EXPECT_EQ(img.pixelColor(w.frame().Mid, 57), QColor(Qt::black));
        EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::white));
        EXPECT_TRUE(img.save(QStringLiteral(QUARN_TEST_OUTPUT_DIR "/report_page_1.png")));
        return 1;
    };
    w.ShowPages(QStringLiteral("Report"));
}

// ---- a print that cannot be opened ------------------------------------------------------------

struct FailedPrintCase {
    const char* name;
    bool pageMode;
};
void PrintTo(const FailedPrintCase& c, std::ostream* os) { *os << c.name; }

class FailedPrintTest : public ReportWindowTest, public ::testing::WithParamInterface<FailedPrintCase> {};

TEST_P(FailedPrintTest, APdfInAMissingFolderGivesOneNoticeAndLeavesTheWindowAsItWas) {
    const FailedPrintCase& c = GetParam();
    const QString folder =
        QStringLiteral(QUARN_TEST_OUTPUT_DIR "/missing-folder-%1").arg(QString::fromLatin1(c.name));
    QDir(folder).removeRecursively();
    const QString pdf = folder + QStringLiteral("/report.pdf");
    std::vector<std::string> notices;
    HostHooks hooks;
    hooks.notify = [&](const std::string& text, MessageIcon) { notices.push_back(text); };
    SetHostHooks(hooks);

    ReportWindow w;
    w.setPageDrawer(MarkerPage);
    answer_ = [&](QDialog& dialog) {
        if (auto* print = dynamic_cast<QPrintDialog*>(&dialog)) {
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdf);
            return static_cast<int>(QDialog::Accepted);
        }
        const int page = w.currentpage;
        const int canvas = w.currentcanvas;
        w.Button2Click();
        EXPECT_EQ(w.currentpage, page);
        EXPECT_EQ(w.currentcanvas, canvas);
        if (c.pageMode) {
            // The preview still works: Next draws page 2 on the preview, not on a dead printer.
            w.Button4Click();
            EXPECT_EQ(w.currentpage, 2);
            const RecordingCanvas* drawn = w.pageMetafile();
            EXPECT_NE(drawn, nullptr);
            if (drawn) {
                const auto texts = Texts(*drawn);
                EXPECT_NE(FindText(texts, "Page 2"), nullptr);
                EXPECT_NE(FindText(texts, "Body of page 2"), nullptr);
            }
        }
        return 1;
    };
    if (c.pageMode)
        w.ShowPages(QStringLiteral("Report"));
    else
        w.ShowText(QStringLiteral("Sliding"), {QStringLiteral("\t\tActive Thrust")});

    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "Printing failed: " + pdf.toStdString());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(QDir(folder).exists());
}

INSTANTIATE_TEST_SUITE_P(Modes, FailedPrintTest,
                         ::testing::Values(FailedPrintCase{"PageMode", true}, FailedPrintCase{"TextMode", false}),
                         [](const ::testing::TestParamInfo<FailedPrintCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- header date ------------------------------------------------------------------------------

// The program makes the C locale Qt's default for its numbers; the header date still takes the
// system's short format. The suite runs this test a second time under a German system
// (QUARN_TEST_SYSTEM_LOCALE=de_DE with LANG and LC_ALL set to it), where the short format is
// day.month.two-digit-year, for example "17.12.26".
TEST_F(ReportWindowTest, HeaderDateUsesTheSystemShortDateFormat) {
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    const QDate today = QDate::currentDate();
    std::string dateText;
    ReportWindow w;
    answer_ = [&](QDialog&) {
        const auto texts = Texts(*w.pageMetafile());
        const TextAt* date = FindText(texts, "Date: ");
        EXPECT_NE(date, nullptr);
        if (date) dateText = date->text;
        return 1;
    };
    w.ShowPages(QStringLiteral("Report"));
    QLocale::setDefault(saved);
    // Midnight may pass while the page is drawn: either day's date is right then.
    const auto dated = [](const QDate& d) {
        return "Date: " + QLocale::system().toString(d, QLocale::ShortFormat).toStdString();
    };
    const QDate after = QDate::currentDate();
    if (after != today && dateText == dated(after)) return;
    EXPECT_EQ(dateText, dated(today));
    if (const char* system = std::getenv("QUARN_TEST_SYSTEM_LOCALE")) {
        ASSERT_EQ(QLocale::system().name().toStdString(), system);
        if (std::string(system) == "de_DE") {
            EXPECT_EQ(dateText, "Date: " + today.toString(QStringLiteral("dd.MM.yy")).toStdString());
        }
    }
}

// ---- text mode: tab stops and a picture ------------------------------------------------------

TEST_F(ReportWindowTest, ListingTabStopsAreHalfAnInch) {
    ReportWindow w;
    answer_ = [&](QDialog&) {
        const int dpi = w.logicalDpiX();
        EXPECT_DOUBLE_EQ(w.RichEdit1->tabStopDistance(), dpi / 2.0);
        // "\t\tActive Thrust": its first letter stands two stops, one inch, right of the line's
        // start, as Qt's own layout places it.
        const QTextBlock first = w.RichEdit1->document()->findBlockByNumber(0);
        QTextCursor start(first);
        QTextCursor afterTabs(first);
        afterTabs.setPosition(first.position() + 2);
        EXPECT_EQ(w.RichEdit1->cursorRect(afterTabs).left() - w.RichEdit1->cursorRect(start).left(), dpi);
        return 1;
    };
    w.ShowText(QStringLiteral("SLIDING ANALYSIS RESULT"), SlidingListingFixture());
}

// Not a picture comparison: writes what the listing looks like so a person can look at it.
TEST_F(ReportWindowTest, RendersAListingPicture) {
    ReportWindow w;
    answer_ = [&](QDialog&) {
        w.show();
        QCoreApplication::processEvents();
        const QImage image = w.grab().toImage();
        w.hide();
        EXPECT_EQ(image.size(), w.size());
        EXPECT_FALSE(w.RichEdit1->horizontalScrollBar()->isHidden());
        EXPECT_FALSE(w.RichEdit1->verticalScrollBar()->isHidden());
        EXPECT_TRUE(image.save(QStringLiteral(QUARN_TEST_OUTPUT_DIR "/report_listing_sliding.png")));
        return 1;
    };
    w.ShowText(QStringLiteral("SLIDING ANALYSIS RESULT"), SlidingListingFixture());
}

// Print always offers "Print to File", in both modes (setting the dialog's options replaces
// them all); without an installed printer the printer starts on a PDF file, so accepting the
// dialog as it comes prints. A print with neither printer nor file says so.
class PrintToFileTest : public ReportWindowTest, public ::testing::WithParamInterface<FailedPrintCase> {};

TEST_P(PrintToFileTest, PrintAlwaysOffersAPdfFile) {
    const FailedPrintCase& c = GetParam();
    const QString pdf = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/report_print_to_file_%1.pdf").arg(QString::fromLatin1(c.name));
    QFile::remove(pdf);
    std::vector<std::string> notices;
    HostHooks hooks;
    hooks.notify = [&](const std::string& text, MessageIcon) { notices.push_back(text); };
    SetHostHooks(hooks);
    const bool noPrinter = QPrinterInfo::availablePrinterNames().isEmpty();
    int dialogs = 0;
    bool chooseNothing = false;
    ReportWindow w;
    w.setPageDrawer(MarkerPage);
    answer_ = [&](QDialog& dialog) {
        if (auto* print = dynamic_cast<QPrintDialog*>(&dialog)) {
            ++dialogs;
            EXPECT_TRUE(print->testOption(QAbstractPrintDialog::PrintToFile));
            EXPECT_EQ(print->testOption(QAbstractPrintDialog::PrintSelection), c.pageMode);
            if (noPrinter) {
                EXPECT_EQ(print->printer()->outputFormat(), QPrinter::PdfFormat);
                EXPECT_TRUE(print->printer()->outputFileName().endsWith(QStringLiteral(".pdf")))
                    << print->printer()->outputFileName().toStdString();
            }
            if (chooseNothing) {
                print->printer()->setOutputFileName(QString());
                print->printer()->setPrinterName(QString());
            } else {
                print->printer()->setOutputFormat(QPrinter::PdfFormat);
                print->printer()->setOutputFileName(pdf);  // under the test folder, not the documents folder
            }
            return static_cast<int>(QDialog::Accepted);
        }
        w.Button2Click();
        if (noPrinter) {
            chooseNothing = true;
            w.Button2Click();
        }
        return 1;
    };
    if (c.pageMode)
        w.ShowPages(QStringLiteral("Report"));
    else
        w.ShowText(QStringLiteral("Sliding"), {QStringLiteral("\t\tActive Thrust")});
    EXPECT_EQ(dialogs, noPrinter ? 2 : 1);
    EXPECT_TRUE(QFile::exists(pdf));
    if (noPrinter) {
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0], "Printing failed: no printer is installed and no PDF file was chosen");
    } else {
        EXPECT_TRUE(notices.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PrintToFileTest,
                         ::testing::Values(FailedPrintCase{"PageMode", true}, FailedPrintCase{"TextMode", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

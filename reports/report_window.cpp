/*
 * Shows and prints either a text listing or a drawn report of up to five pages in one dialog.
 * ShowText and ShowPages set currentpage (0 for text, 1 to 5 for a page), and the viewing, key and
 * print code branches on it. RenderReportPage lays out a page for screen and printer alike: the
 * drawing methods write to whatever target() returns and move the shared cursor currenty down the
 * page. For the screen the page is recorded and replayed into an image; for paper printPages first
 * installs the printer's canvas and size.
 */
#include "reports/report_window.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/catalogue.h"
#include "model/numtext.h"
#include "model/project.h"
#include "platform/host.h"
#include "platform/qt_canvas.h"
#include "platform/scaled_canvas.h"
#include "reports/report_date.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/translate_form.h"

namespace quarn {

namespace {

// Auto-default is off because QDialog would otherwise make the focused button the one that Enter
// presses; Enter then stays with the button set as default.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, int tag) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    SetComponentTag(b, tag);
    return b;
}

// Preview pages are laid out at three quarters of the paper's size, with fonts scaled alike.
constexpr double kPreviewScale = 0.75;
// Line pitch as a multiple of the font height. The preview's is 1.1 times the printer's (1.1 x
// 1.15 = 1.265); ReportAdvance and ReportRule build on the same figures, so change them together.
constexpr double kLineFeedPrinter = 1.15;
constexpr double kLineFeedPreview = 1.265;

}  // namespace

// An output file wins over the printer's name, since the output goes to the file when one is set.
QString PrintTargetName(const QPrinter& printer) {
    if (!printer.outputFileName().isEmpty()) return QDir::toNativeSeparators(printer.outputFileName());
    if (!printer.printerName().isEmpty()) return printer.printerName();
    return QStringLiteral("no printer is installed and no PDF file was chosen");
}

void ReportPrintFailure(const QPrinter& printer) {
    HostNotify("Printing failed: " + PrintTargetName(printer).toStdString(), MessageIcon::Error);
}

// Without any installed printer the dialog would start with no usable target, so a PDF named after
// the project is preset in the documents folder, or in the home folder if there is none. An output
// file already chosen is kept.
void OfferPrintToFile(QPrinter& printer, QPrintDialog& dialog, bool selection) {
    // Setting the options replaces all of them: "Print to File" is named again each time.
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize;
    if (selection) options |= QAbstractPrintDialog::PrintSelection;
    dialog.setOptions(options);
    if (QPrinterInfo::availablePrinterNames().isEmpty() && printer.outputFileName().isEmpty()) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QString name = QString::fromStdString(ProjectName).trimmed();
        // These characters are not allowed in Windows file names: a project "Wall 3/4" gives "Wall
        // 3_4.pdf". A blank project name becomes "report.pdf".
        name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
        if (name.isEmpty()) name = QStringLiteral("report");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName((folder.isEmpty() ? QDir::homePath() : folder) + QLatin1Char('/') + name + QStringLiteral(".pdf"));
    }
}

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4. NaN
// and infinity become 0, because converting them to int is undefined.
int RoundPixel(double value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::nearbyint(value));
}

// The number is looked up only when a catalogue is loaded and its lookup function is set;
// otherwise the caller's default text stands.
std::string ReportCatalogueText(const std::string& defaultText, int number) {
    if (CatalogueModule != nullptr && CatalogueLookup != nullptr) return CatalogueText(number);
    return defaultText;
}

// Each text but the empty one starts with a blank, because TextRow draws the unit from the very x
// where the number ends.
std::string ReportUnitText(ReportUnit unit) {
    switch (unit) {
    case ReportUnit::None: return {};
    case ReportUnit::Length: return " " + UnitNames[1];
    case ReportUnit::ForcePerLength: return " " + UnitNames[2];
    case ReportUnit::Stress: return " " + UnitNames[3];
    case ReportUnit::UnitWeight: return " " + UnitNames[4];
    case ReportUnit::Degrees: {
        // The catalogues hold the unit without the blank that parts it from the number.
        std::string unit = ReportCatalogueText(" deg.", 508);
        // Strips leading blanks so that exactly one is put back, whether the text came from a
        // catalogue or is the default " deg."; a text of blanks alone becomes empty.
        unit.erase(0, unit.find_first_not_of(' ') == std::string::npos ? unit.size() : unit.find_first_not_of(' '));
        return " " + unit;
    }
    case ReportUnit::Percent: return " %";
    case ReportUnit::Moment: return " " + UnitNames[2] + " x " + UnitNames[1];
    }
    return {};
}

// Both views, the text box and the scroll area with the page image, are created here in the same
// layout; FormShow hides the one not in use.
ReportWindow::ReportWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("resform"));
    resize(800, 600);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(25);
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(2, 0, 2, 0);
    Button1 = MakeButton(Panel1, "Button1", "&Close", 14500);
    Button2 = MakeButton(Panel1, "Button2", "&Print...", 14505);
    Button3 = MakeButton(Panel1, "Button3", "&Previous", 14510);
    Button4 = MakeButton(Panel1, "Button4", "&Next", 14515);
    Button5 = MakeButton(Panel1, "Button5", "&Copy", 14520);
    Button1->setDefault(true);
    for (QPushButton* b : {Button1, Button2, Button3, Button4, Button5}) row->addWidget(b);
    row->addStretch(1);
    Button5->setVisible(false);
    layout->addWidget(Panel1);

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    // PrintRichText turns these 15 pixels into points for paper, so a change here needs the same
    // change there.
    mono.setPixelSize(15);
    RichEdit1->setFont(mono);
    layout->addWidget(RichEdit1, 1);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // Created without a parent: the scroll area takes ownership in setWidget.
    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1->setWidget(Image1);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(ScrollBox1, 1);

    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
}

ReportWindow::~ReportWindow() = default;

// Page number 0 is what marks text mode, and it has to be set before FormShow, which chooses the
// view by it.
int ReportWindow::ShowText(const QString& caption, const QStringList& lines) {
    setWindowTitle(caption);
    currentpage = 0;
    RichEdit1->clear();
    QTextCursor cursor(RichEdit1->document());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A break goes between lines and not after the last, so three lines make three paragraphs
        // with no empty one at the end.
        if (i > 0) cursor.insertBlock();
        cursor.insertText(lines[i]);
    }
    FormShow();
    const int result = RunModalDialog(*this);
    FormClose();
    return result;
}

// FormShow draws page 1 at once, so the drawing steps and the report date must be in place before
// this call.
int ReportWindow::ShowPages(const QString& caption) {
    setWindowTitle(caption);
    // The Small report (pages 1, 2 and 5) is what the analysis options ask for.
    smallReport = !AnalysisOptions.completeReport;
    currentpage = 1;
    FormShow();
    const int result = RunModalDialog(*this);
    FormClose();
    return result;
}

// Prepares the window for the mode in currentpage and clears what an earlier showing left behind.
// In page mode the order matters: the resolution gives the paper's pixel size, that sizes Image1,
// and RenderReportPage takes its frame from Image1.
void ReportWindow::FormShow() {
    TranslateForm(this);
    pageMetafile_ = std::make_unique<RecordingCanvas>();
    preview_ = QImage();
    previewDpi_ = logicalDpiX() > 0 ? logicalDpiX() : 96;
    // Tab stops every half inch, so the listings' tabbed columns line up.
    RichEdit1->setTabStopDistance(previewDpi_ / 2.0);
    if (currentpage <= 0) {
        Button3->setVisible(false);
        Button4->setVisible(false);
        Button5->setVisible(false);
        ScrollBox1->setVisible(false);
        RichEdit1->setVisible(true);
        RichEdit1->setFocus();
        helpContext = 10;
    } else {
        Button3->setVisible(true);
        Button4->setVisible(true);
        Button5->setVisible(false);
        RichEdit1->setVisible(false);
        // Kept visible without a printer too: the print dialog still offers a PDF file.
        Button2->setVisible(true);
        helpContext = 77;
        const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
        const QSizeF mm = printer.isNull() ? QSizeF() : printer.defaultPageSize().size(QPageSize::Millimeter);
        // A default printer that reports no page size counts as not found, and the fixed paper
        // size below is used.
        printerFound_ = !printer.isNull() && mm.width() > 0 && mm.height() > 0;
        paperWidthMm_ = printerFound_ ? mm.width() : 262.0;
        paperHeightMm_ = printerFound_ ? mm.height() : 280.0;
        // Millimetres to inches to screen pixels, then the preview scale: 210 mm at 96 dpi is 210
        // / 25.4 x 96 x 0.75 = 595 pixels.
        const int w = RoundPixel(paperWidthMm_ / 25.4 * previewDpi_ * kPreviewScale);
        const int h = RoundPixel(paperHeightMm_ / 25.4 * previewDpi_ * kPreviewScale);
        Image1->setFixedSize(w, h);
        currentcanvas = 0;
        RenderReportPage();
    }
    RichEdit1->moveCursor(QTextCursor::Start);
}

// Drops the recordings only; preview_ stays until the next FormShow replaces it.
void ReportWindow::FormClose() {
    pageMetafile_.reset();
    metafileCanvas_.reset();
}

// The printer comes first. metafileCanvas_ exists only while a preview page is being drawn,
// because RenderReportPage moves it away at the end.
Canvas& ReportWindow::target() {
    if (onPrinter()) return *printerCanvas_;
    if (metafileCanvas_) return *metafileCanvas_;
    return idle_;  // drawing outside a page goes nowhere
}

// Height in pixels of the current font on the current target: 12 points at 96 dpi give 16 pixels.
// In the preview the size has already been reduced by ReportSetFont, so no scale is applied here.
int ReportWindow::FontHeight() {
    const int dpi = onPrinter() ? printerDpi_ : previewDpi_;
    const int size = std::abs(target().font().size);
    return static_cast<int>(std::lround(size * static_cast<double>(dpi) / 72.0));
}

// Draws the page in currentpage from top to bottom; a number outside 1 to 5 does nothing. Header,
// body and footer follow each other on the same cursor, and the optional steps before the header
// and after the footer can draw on the same canvas. When printing, the image on screen is left
// alone.
void ReportWindow::RenderReportPage() {
    if (currentpage < 1 || currentpage > 5) return;
    currentx = 0;
    currenty = 0;
    const bool preview = !onPrinter();
    if (preview) {
        frame_.W = Image1->width();
        frame_.H = Image1->height();
        metafileCanvas_ = std::make_unique<MeasuredRecordingCanvas>(previewDpi_);
    } else {
        frame_.W = printerWidth_;
        frame_.H = printerHeight_;
    }
    // Margins are 7.5% of the width and Q is a quarter of the half between margin and middle. For
    // W = 743: Lm = 56, Mid = 372, Rm = 687, Q = 79.
    frame_.Lm = RoundPixel(0.075 * frame_.W);
    frame_.Mid = RoundPixel(0.5 * frame_.W);
    frame_.Rm = frame_.W - frame_.Lm;
    frame_.Q = RoundPixel((frame_.Mid - frame_.Lm) / 4.0);
    // The cursor starts 5% below the top edge, and the footer is placed from Fy, so the length of
    // the body does not move the footer.
    currenty = 0.05 * frame_.H;
    frame_.Fy = 0.95 * frame_.H;
    ScrollBox1->setVisible(true);

    if (steps_.beforeHeader) steps_.beforeHeader(*this, currentpage);
    DrawPageHeader(currentpage);
    if (steps_.body) steps_.body(*this, currentpage);
    DrawPageFooter();
    if (steps_.afterFooter) steps_.afterFooter(*this, currentpage);

    if (preview) {
        // The move also leaves metafileCanvas_ empty, which sends later drawing to the idle
        // canvas.
        pageMetafile_ = std::move(metafileCanvas_);
        // At least one pixel each way, since an image of zero size would be null and could not be
        // painted on.
        preview_ = QImage(std::max(frame_.W, 1), std::max(frame_.H, 1), QImage::Format_RGB32);
        // Dots per metre of the preview's resolution (96 dpi gives 3780), so that the image
        // carries the resolution the text was laid out with.
        const int dpm = static_cast<int>(std::lround(previewDpi_ / 0.0254));
        preview_.setDotsPerMeterX(dpm);
        preview_.setDotsPerMeterY(dpm);
        preview_.fill(Qt::white);
        {
            // The inner block ends this canvas before the image is made into a pixmap.
            QtCanvas canvas(preview_);
            pageMetafile_->replay(canvas);
        }
        Image1->setPixmap(QPixmap::fromImage(preview_));
    }
}

// Draws text at the cursor's height; alignment says which part of it sits at x: -1 its left edge,
// 0 its middle, 1 its right edge. With x = 687 and a width of 100, these start at 687, 637 and
// 587. Without lineFeed the cursor stays, so several calls can share one line.
void ReportWindow::ReportTextOut(int x, int alignment, const std::string& text, bool lineFeed) {
    const int width = ReportTextWidth(text);
    const int left = RoundPixel(x - (alignment / 2.0 + 0.5) * width);
    target().textOut(left, RoundPixel(currenty), text);
    if (lineFeed) currenty += (onPrinter() ? kLineFeedPrinter : kLineFeedPreview) * FontHeight();
}

// Leaves an eighth of a line above the rule and a quarter below it (1.15 / 8 = 0.14375 and 1.15 /
// 4 = 0.2875 on paper). The gaps follow the current font, so setting the font first changes them.
void ReportWindow::ReportRule(int x1, int x2) {
    const double fh = FontHeight();
    currenty += (onPrinter() ? 0.14375 : 0.158125) * fh;
    const int y = RoundPixel(currenty);
    target().drawLine({x1, y}, {x2, y});
    currenty += (onPrinter() ? 0.2875 : 0.31625) * fh;
}

// Starts from the target's current font, so the fields not named here, such as the colour, carry
// over. The preview rounds the reduced size to whole points: 11 becomes 8 and 12 becomes 9.
void ReportWindow::ReportSetFont(const std::string& name, int points, bool bold, bool italic) {
    Font f = target().font();
    f.name = name;
    f.size = onPrinter() ? points : RoundPixel(points * kPreviewScale);
    f.bold = bold;
    f.italic = italic;
    target().setFont(f);
}

int ReportWindow::ReportTextWidth(const std::string& text) { return target().textExtent(text).width; }

// Takes fractions of a line, and negative values move the cursor up, as the footer does.
void ReportWindow::ReportAdvance(double lines) {
    const double perLine = onPrinter() ? kLineFeedPrinter : 1.1 * kLineFeedPrinter;
    currenty += lines * perLine * FontHeight();
}

// Replays a recorded picture into the rectangle given in page pixels. The two directions scale
// separately, so the caller must keep the proportions if the picture is not to be distorted.
void ReportWindow::ReportStretchDraw(const RecordingCanvas& picture, int width, int height,
                                     int sourceDpi, int left, int top, int right, int bottom) {
    // Guards the divisions below; a picture without a size draws nothing.
    if (width <= 0 || height <= 0 || sourceDpi <= 0) return;
    Canvas& page = target();
    const Pen pen = page.pen();
    const Brush brush = page.brush();
    const Font font = page.font();
    const double scaleX = static_cast<double>(right - left) / width;
    const double scaleY = static_cast<double>(bottom - top) / height;
    const int targetDpi = onPrinter() ? printerDpi_ : previewDpi_;
    // A font of p points is p * sourceDpi / 72 source pixels high, scaleY times that on the
    // page, where a point is targetDpi / 72 pixels.
    ScaledCanvas stretched(page, left, top, scaleX, scaleY,
                           scaleY * sourceDpi / static_cast<double>(targetDpi));
    // The replay sets pens, brushes and fonts on the page itself, so the saved ones are put back
    // for the text that follows.
    picture.replay(stretched);
    page.setPen(pen);
    page.setBrush(brush);
    page.setFont(font);
}

void ReportWindow::DrawPageHeader(int page) {
    const ReportPageFrame& f = frame_;
    ReportSetFont("Arial", 12, true);
    // No line feed here, so the page title at the right margin shares this line; the file name and
    // the date below work the same way.
    ReportTextOut(f.Lm, -1, "Quarndex Professional Edition | ZMT 2016 ", false);
    const std::string right = page == 5 ? ReportCatalogueText("Summary", 615)
                                        : ReportCatalogueText("Page", 500) + " " + std::to_string(page);
    ReportTextOut(f.Rm, 1, right, true);
    ReportRule(f.Lm, f.Rm);
    ReportSetFont("Arial", 11, false);
    ReportTextOut(f.Lm, -1, ReportCatalogueText("Project: ", 502) + ProjectName, true);
    ReportTextOut(f.Lm, -1, ReportCatalogueText("File: ", 503) + CurrentFileName, false);
    // The system's short date format (the program's default locale is the C one, kept for
    // numbers), a month in words in the language in force.
    const QString date = reportDate_.isEmpty() ? QString::fromStdString(ReportTodayShortDate()) : reportDate_;
    ReportTextOut(f.Rm, 1, ReportCatalogueText("Date: ", 504) + date.toStdString(), true);
    ReportRule(f.Lm, f.Rm);
}

void ReportWindow::DrawPageFooter() {
    const ReportPageFrame& f = frame_;
    // Jumps to the foot wherever the body ended. The small font is set before stepping back two
    // lines, because the step is measured in it. Three lines and two rules then end 1.75 lines
    // below Fy: for H = 794 at 96 dpi in the preview, at about 772.
    currenty = f.Fy;
    ReportSetFont("Arial", 8, false);
    ReportAdvance(-2);
    ReportRule(f.Lm, f.Rm);
    ReportTextOut(f.Mid, 0,
                  ReportCatalogueText("Vendraloni is not responsible for the drawings and the calculations", 597),
                  true);
    ReportTextOut(f.Mid, 0,
                  ReportCatalogueText("transmitted, since they should be intended as general design outlines and advice", 598),
                  true);
    ReportTextOut(f.Mid, 0, ReportCatalogueText("aiming only to the best use of the products", 599), true);
    ReportRule(f.Lm, f.Rm);
}

// One row of label, colon, value and unit. The value ends at valueX and the unit begins there, so
// the numbers of successive rows line up on the right.
void ReportWindow::TextRow(const std::string& label, int colonX, int valueX, const std::string& value,
                           const std::string& unitText) {
    // A label longer than its column (a longer language, a longer unit) would run through the
    // colon and the value: it is set a point smaller at a time until it ends before the colon.
    const Font font = target().font();
    // Measured once in the regular font, with a blank kept free before the colon.
    const int room = colonX - frame_.Lm - ReportTextWidth(" ");
    Font smaller = font;
    // The floor is three fifths of the size, in whole points: 11 goes down to 6 at the least. A
    // label still too long at the floor is drawn at that size.
    while (ReportTextWidth(label) > room && smaller.size > std::max(1, font.size * 3 / 5)) {
        --smaller.size;
        target().setFont(smaller);
    }
    ReportTextOut(frame_.Lm, -1, label, false);
    // Back to the row's own font, so only the label shrinks.
    target().setFont(font);
    ReportTextOut(colonX, -1, ":", false);
    if (unitText.empty()) {
        ReportTextOut(valueX, 1, value, true);
    } else {
        ReportTextOut(valueX, 1, value, false);
        ReportTextOut(valueX, -1, unitText, true);
    }
}

// EmptyValue marks a number that was not computed; it, anything above it, NaN and infinity leave
// the value blank while the label stays.
void ReportWindow::ValueRow(const std::string& label, int colonX, int valueX, double value, ReportUnit unit) {
    // A unit stands only beside a number: alone it would read as a value gone missing.
    const bool blank = !std::isfinite(value) || value >= EmptyValue;
    TextRow(label, colonX, valueX, blank ? std::string(8, ' ') : RealToStr(value), blank ? std::string() : ReportUnitText(unit));
}

void ReportWindow::Button3Click() {
    if (currentpage <= 1) return;
    --currentpage;
    // The small report has no pages 3 and 4: stepping back from 5 gives 4, which turns into 2.
    if (smallReport && currentpage == 4) currentpage = 2;
    RenderReportPage();
}

void ReportWindow::Button4Click() {
    if (currentpage >= 5) return;
    ++currentpage;
    if (smallReport && currentpage == 3) currentpage = 5;
    RenderReportPage();
}

// In text mode preview_ is null, as FormShow clears it and no page is drawn, so nothing is copied.
void ReportWindow::Button5Click() {
    if (preview_.isNull()) return;
    if (QClipboard* clipboard = QApplication::clipboard()) clipboard->setImage(preview_);
}

// Returns true when the key was used. In text mode it takes none, so the listing keeps its own
// paging keys.
bool ReportWindow::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (!RichEdit1->isHidden()) return false;
    if (key == Qt::Key_PageUp) {
        Button3Click();
        return true;
    }
    if (key == Qt::Key_PageDown) {
        Button4Click();
        return true;
    }
    // Masks out other flags such as the keypad one, so Insert on the number pad works too; with
    // Alt held as well the shortcut does not match.
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key == Qt::Key_Insert && held == (Qt::ShiftModifier | Qt::ControlModifier)) {
        Button5Click();
        return true;
    }
    return false;
}

void ReportWindow::keyPressEvent(QKeyEvent* event) {
    if (FormKeyDown(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ReportWindow::Button2Click() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    dialog.setMinMax(1, 4);
    dialog.setFromTo(1, 4);
    // The selection (the page shown) in page mode, no range in text mode; a PDF file always.
    OfferPrintToFile(printer, dialog, currentpage > 0);
    if (RunModalDialog(dialog) != QDialog::Accepted) return;
    if (currentpage > 0)
        printPages(printer, dialog.printRange() == QAbstractPrintDialog::Selection);
    else
        PrintRichText(printer, windowTitle());
}

// Prints the page shown, or the whole report, by running RenderReportPage with the printer as
// target. The printer's size and resolution must be stored first, since the frame and the font
// heights come from them.
void ReportWindow::printPages(QPrinter& printer, bool selectionOnly) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        ReportPrintFailure(printer);
        return;
    }
    PainterCanvas canvas(painter, printer);
    printerCanvas_ = &canvas;
    printerDpi_ = printer.logicalDpiY();
    printerWidth_ = printer.width();
    printerHeight_ = printer.height();
    const int saved = currentpage;
    currentcanvas = 1;
    // Leaves the window in preview state whatever happens while drawing.
    struct Restore {
        ReportWindow* w;
        int page;
        // Being declared after the canvas, this object is destroyed before it, so printerCanvas_
        // is cleared while the canvas still exists.
        ~Restore() {
            w->currentpage = page;
            w->currentcanvas = 0;
            w->printerCanvas_ = nullptr;
        }
    } restore{this, saved};
    if (selectionOnly) {
        RenderReportPage();
    } else {
        for (int i = 1; i <= 5; ++i) {
            currentpage = i;
            // In the small report the third round prints page 5 and the break below ends the loop,
            // giving 1, 2, 5.
            if (smallReport && currentpage == 3) currentpage = 5;
            RenderReportPage();
            if (currentpage >= 5) break;
            // Comes after the break, so no blank sheet follows the last page.
            printer.newPage();
        }
    }
    if (!painter.end()) ReportPrintFailure(printer);
}

// Prints the listing page by page; false means that the output could not be opened or finished,
// which has already been reported. It works on a clone, so the new font and page size do not touch
// the text on screen.
bool ReportWindow::PrintRichText(QPrinter& printer, const QString& title) {
    printer.setDocName(title);
    // Opened here rather than inside QTextDocument::print, which gives up silently when the
    // printer or file cannot be opened.
    QPainter painter;
    if (!painter.begin(&printer)) {
        ReportPrintFailure(printer);
        return false;
    }
    std::unique_ptr<QTextDocument> document(RichEdit1->document()->clone());
    // The box's font is sized in screen pixels; on paper it keeps its size in points. Tab
    // stops are kept in screen units and scaled by the layout to the printer's resolution.
    QFont font = RichEdit1->font();
    const int dpi = RichEdit1->logicalDpiY() > 0 ? RichEdit1->logicalDpiY() : 96;
    // Pixels to points at the screen's resolution: 15 at 96 dpi are 11.25 points.
    font.setPointSizeF(15.0 * 72.0 / dpi);
    document->setDefaultFont(font);
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    // Set before the page size and the page count, so that lines are measured with the printer's
    // resolution and not the screen's.
    layout->setPaintDevice(&printer);
    // The whole printable page; the layout moves a line that would cross a page's foot to the
    // next page.
    const QRectF body(0, 0, printer.width(), printer.height());
    document->setPageSize(body.size());
    const int pages = document->pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0) printer.newPage();
        painter.save();
        // The document is one tall strip: page i is the slice from i x height down, shifted up to
        // the top of the sheet. With a height of 1000, the second page shows 1000 to 2000.
        painter.translate(0, -i * body.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, i * body.height(), body.width(), body.height());
        // Fixed to black, as the palette's text colour could be a light one under a dark theme.
        context.palette.setColor(QPalette::Text, Qt::black);
        // Set after the shift, so the clip is in document coordinates like context.clip; restore
        // undoes both before the next page.
        painter.setClipRect(context.clip);
        layout->draw(&painter, context);
        painter.restore();
    }
    if (!painter.end()) {
        ReportPrintFailure(printer);
        return false;
    }
    return true;
}

}  // namespace quarn

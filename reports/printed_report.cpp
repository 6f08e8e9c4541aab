// The printed report's outputs: preview, printer, PDF and JPEG files, and its binding into the
// main window.
#include "reports/printed_report.h"

#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

#include "model/catalogue.h"
#include "model/project.h"
#include "model/results.h"
#include "platform/host.h"
#include "platform/qt_canvas.h"
#include "platform/qt_painter_canvas.h"
#include "reports/report_pages.h"
#include "reports/report_window.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/message_dialogs.h"
#include "ui/main_window/main_window.h"
#include "ui/section_view/section_view.h"

namespace quarn {

namespace {

// Resolution of the JPEG pages: 150 dpi is 5.91 pixels per mm, so a 210 mm width comes out 1240
// pixels wide. Raising it grows each page image with the square of the resolution, and writeJpegs
// holds all the pages in memory at once.
constexpr int kJpegDpi = 150;
constexpr int kScreenDpi = 96;
// Multiplied with the screen resolution in preview(): 96 x 1.25 = 120 dpi. The pages are drawn at
// that size rather than enlarged afterwards, so text stays sharp.
constexpr double kPreviewZoom = 1.25;

// The page number is one-based here, while drawPage takes its page index from zero; callers pass i
// and i + 1 side by side.
ReportPageContext PageContext(int page, int count) {
    ReportPageContext context;
    context.page = page;
    context.pageCount = count;
    context.date = ReportTodayDate();
    context.pageWord = TranslateText("Page", 500);
    context.ofWord = TranslateText("of", 501);
    return context;
}

/// The report preview: one page at a time at 125 %, with page navigation.
class ReportPreview : public QDialog {
public:
    // Takes over pages that are already rendered, so turning a page only swaps the picture and
    // never draws the layout again.
    ReportPreview(std::vector<QImage> pages, QWidget* parent) : QDialog(parent), pages_(std::move(pages)) {
        setObjectName(QStringLiteral("ppPreview"));
        setWindowTitle(QString::fromStdString(TranslateText("Print Preview", 5270)));
        auto* layout = new QVBoxLayout(this);
        auto* bar = new QHBoxLayout;
        // The steps of 1000 mean "to the end" and rely on the clamping in showPage: from index 1
        // of 5 pages, ">|" asks for 1001 and gets 4, "|<" asks for -999 and gets 0.
        const struct { const char* name; const char* text; int step; } buttons[] = {
            {"btn_first", "|<", -1000}, {"btn_prior", "<", -1}, {"btn_next", ">", 1}, {"btn_last", ">|", 1000}};
        for (const auto& b : buttons) {
            auto* button = new QPushButton(QString::fromLatin1(b.text), this);
            button->setObjectName(QLatin1String(b.name));
            // Copied out of the loop so that the handler holds its own value; page_ is read
            // through this at the time of the click.
            const int step = b.step;
            connect(button, &QPushButton::clicked, this, [this, step] { showPage(page_ + step); });
            bar->addWidget(button);
        }
        pageLabel_ = new QLabel(this);
        pageLabel_->setObjectName(QStringLiteral("lbl_page"));
        bar->addWidget(pageLabel_);
        bar->addStretch();
        auto* close = new QPushButton(QString::fromStdString(TranslateText("&Close", 14500)), this);
        close->setObjectName(QStringLiteral("btn_close"));
        connect(close, &QPushButton::clicked, this, &QDialog::accept);
        bar->addWidget(close);
        layout->addLayout(bar);
        auto* scroll = new QScrollArea(this);
        scroll->setAlignment(Qt::AlignHCenter);
        scroll->setBackgroundRole(QPalette::Dark);
        picture_ = new QLabel(scroll);
        picture_->setObjectName(QStringLiteral("img_page"));
        scroll->setWidget(picture_);
        layout->addWidget(scroll, 1);
        // Maximised; the size too, for desktops without a window manager to apply the state.
        if (const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen())
            setGeometry(screen->availableGeometry());
        setWindowState(Qt::WindowMaximized);
        // Comes last because showPage writes to both picture_ and pageLabel_, which must exist by
        // then.
        showPage(0);
    }

    int page() const { return page_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }

    void showPage(int page) {
        // Without pages the upper limit below would be -1, and std::clamp is undefined when its
        // upper limit is under the lower one.
        if (pages_.empty()) return;
        page_ = std::clamp(page, 0, pageCount() - 1);
        picture_->setPixmap(QPixmap::fromImage(pages_[static_cast<size_t>(page_)]));
        // The scroll area does not resize its widget by default, so the label has to take the size
        // of the new pixmap itself.
        picture_->adjustSize();
        pageLabel_->setText(QStringLiteral("%1 %2 / %3")
                                .arg(QString::fromStdString(TranslateText("Page", 500)))
                                .arg(page_ + 1)
                                .arg(pageCount()));
    }

private:
    std::vector<QImage> pages_;
    // Zero-based and kept within the pages by showPage; the label shows it plus one.
    int page_ = 0;
    QLabel* picture_ = nullptr;
    QLabel* pageLabel_ = nullptr;
};

}  // namespace

PrintedReport::PrintedReport(TForm1& form, PrintedReportSources sources, QObject* parent)
    : QObject(parent), form_(form), sources_(std::move(sources)) {
    setObjectName(QStringLiteral("ppRep_QUARN"));
    // The result tells output() whether a program took the file; on false the person is told where
    // the PDF lies.
    openDocument_ = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
}

PrintedReport::~PrintedReport() = default;

// A name the layout does not hold is passed over silently, so the filling code can name items
// without checking for each one. The price is that a misspelt name shows up only as an item left
// unfilled.
void PrintedReport::setText(const std::string& name, const std::string& text) {
    if (ReportItem* item = layout_.find(name)) item->text = text;
}

void PrintedReport::setVisible(const std::string& name, bool visible) {
    if (ReportItem* item = layout_.find(name)) item->visible = visible;
}

// A missing item and an item with empty text give the same answer.
std::string PrintedReport::text(const std::string& name) const {
    const ReportItem* item = layout_.find(name);
    return item != nullptr ? item->text : std::string();
}

bool PrintedReport::visible(const std::string& name) const {
    const ReportItem* item = layout_.find(name);
    return item != nullptr && item->visible;
}

// The check comes before the destination is set: a click during a running report would otherwise
// redirect that report, since output() reads ReportDestination only at the very end.
void PrintedReport::rzbtn_previewClick() {
    if (ReportUnderWay()) return;
    ReportDestination = ReportToScreen;
    Prepare_Report();
}

void PrintedReport::rzbtn_printClick() {
    if (ReportUnderWay()) return;
    ReportDestination = ReportToPrinter;
    Prepare_Report();
}

void PrintedReport::rzbtn_pdfClick() {
    if (ReportUnderWay()) return;
    ReportDestination = ReportToPdf;
    Prepare_Report();
}

void PrintedReport::rzbtn_jpgClick() {
    if (ReportUnderWay()) return;
    ReportDestination = ReportToJpeg;
    Prepare_Report();
}

bool PrintedReport::ReportUnderWay() {
    // Set while a report runs the analyses and for the whole run over all standards: a report
    // prepared then would run inside a factored pass (its input page showing design values)
    // and end by clearing the flag the rest of that run relies on.
    return ReportRunning;
}

// Checks again because it is public and can be called without a toolbar handler. The contents must
// be complete before output(), which fills and draws the layout they leave behind.
void PrintedReport::Prepare_Report() {
    if (ReportUnderWay()) return;
    PrepareContents(true);
    output();
}

// Gives one image per page band of the layout, and an empty list when there are none. Items are
// drawn as they stand, so ppRep_QUARNBeforePrint has to run first.
std::vector<QImage> PrintedReport::renderPages(int dpi) const {
    const int count = static_cast<int>(layout_.pageBands().size());
    const double ppm = dpi / 25.4;
    std::vector<QImage> pages;
    for (int i = 0; i < count; ++i) {
        QImage page(static_cast<int>(std::lround(kReportPageWidthMm * ppm)),
                    static_cast<int>(std::lround(kReportPageHeightMm * ppm)), QImage::Format_RGB32);
        // Set before painting starts, because Qt sizes fonts given in points by the resolution of
        // the image. At 150 dpi this is 5906 dots per metre.
        const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
        page.setDotsPerMeterX(dpm);
        page.setDotsPerMeterY(dpm);
        // A new QImage holds undefined pixels until it is filled.
        page.fill(Qt::white);
        {
            // The canvas lives in its own block so that it is gone before the image it draws on is
            // moved into the list.
            QtCanvas canvas(page);
            layout_.drawPage(canvas, i, ppm, PageContext(i + 1, count));
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

bool PrintedReport::paintPages(QPaintDevice& device) const {
    // Null for a device without pages; a report of one page can still be painted there, a longer
    // one fails at its second page.
    auto* paged = dynamic_cast<QPagedPaintDevice*>(&device);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const int count = static_cast<int>(layout_.pageBands().size());
    // One scale serves both directions, in pixels per mm: 600 dpi gives 23.62.
    const double ppm = device.logicalDpiX() / 25.4;
    // A printer's page starts at its printable area; the layout's pixel (0, 0) is the paper's.
    if (auto* printer = dynamic_cast<QPrinter*>(&device)) {
        const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
        const QRectF page = printer->pageRect(QPrinter::DevicePixel);
        // If the paper starts at 0 and the printable area at 100 pixels, this shifts by -100, so
        // that what the layout puts 100 pixels from the paper's edge lands at the start of the
        // printable area.
        painter.translate(paper.left() - page.left(), paper.top() - page.top());
    }
    PainterCanvas canvas(painter, device);
    for (int i = 0; i < count; ++i) {
        // begin() has already opened the first page, so a new one is asked for only between pages;
        // asking before the first would put a blank sheet in front.
        if (i > 0 && (paged == nullptr || !paged->newPage())) return false;
        layout_.drawPage(canvas, i, ppm, PageContext(i + 1, count));
    }
    return painter.end();
}

bool PrintedReport::writePdf(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    bool painted = false;
    {
        // The writer keeps a pointer to the file, so its block ends before the file is committed
        // or cancelled.
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // The origin of a PDF page lies inside its margins, and paintPages corrects the offset
        // only for a QPrinter. With margins here the whole layout would be shifted.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // Matches kMeasureDpi in ppRep_QUARNBeforePrint, where the boxes are grown to their text.
        // Change both together, or lines may break differently from how they were measured.
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("QUARN"));
        writer.setTitle(QStringLiteral("QUARN report"));
        painted = paintPages(writer);
    }
    if (!painted) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// The first page keeps the chosen name exactly and the rest count from 2: "wall.jpg" with 3 pages
// gives wall.jpg, wall_2.jpg, wall_3.jpg. Only a ".jpg" ending is cut off, in either case, so
// "wall.jpeg" continues as wall.jpeg_2.jpg.
QStringList PrintedReport::JpegPageNames(const QString& path, int pages) {
    QStringList names{path};
    QString stem = path;
    if (stem.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)) stem.chop(4);
    for (int i = 2; i <= pages; ++i) names << QStringLiteral("%1_%2.jpg").arg(stem).arg(i);
    return names;
}

bool PrintedReport::writeJpegs(const QString& path) const {
    const std::vector<QImage> pages = renderPages(kJpegDpi);
    const QStringList names = JpegPageNames(path, static_cast<int>(pages.size()));
    // All pages are written to temporary files first and put in place together, so a failure
    // leaves no page of this export behind.
    std::vector<std::unique_ptr<QSaveFile>> files;
    for (size_t i = 0; i < pages.size(); ++i) {
        auto file = std::make_unique<QSaveFile>(names[static_cast<int>(i)]);
        // The format is named outright, so the content is JPEG whatever ending the person typed.
        // 90 is the quality on Qt's scale of 0 to 100.
        if (!file->open(QIODevice::WriteOnly) || !pages[i].save(file.get(), "JPG", 90)) {
            for (auto& f : files) f->cancelWriting();
            // The current file is not in the list yet and needs its own cancel, unless opening it
            // was what failed.
            if (file->isOpen()) file->cancelWriting();
            return false;
        }
        files.push_back(std::move(file));
    }
    for (auto& f : files)
        if (!f->commit()) return false;
    return true;
}

// An empty result means the person cancelled; output() then stops without a message.
QString PrintedReport::askFileName(const QString& defaultSuffix, const QString& filter) {
    QFileDialog SaveDialog3(&form_);
    SaveDialog3.setObjectName(QStringLiteral("SaveDialog3"));
    SaveDialog3.setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog3.setFileMode(QFileDialog::AnyFile);
    // Added only when the typed name has no suffix of its own.
    SaveDialog3.setDefaultSuffix(defaultSuffix);
    SaveDialog3.setNameFilters({filter, QStringLiteral("All files (*.*)")});
    if (RunModalDialog(SaveDialog3) != QDialog::Accepted) return {};
    // value(0) gives an empty name for an empty list, where indexing would be out of range.
    return SaveDialog3.selectedFiles().value(0);
}

void PrintedReport::preview() {
    // Must come before renderPages, which draws the items with whatever text they hold.
    ppRep_QUARNBeforePrint();
    const int dpi = static_cast<int>(std::lround(kScreenDpi * kPreviewZoom));
    ReportPreview window(renderPages(dpi), &form_);
    RunModalDialog(window);
}

void PrintedReport::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    // Runs after the defaults, so it can override them, and before the dialog, which works on the
    // same printer object.
    if (printerSetup_) printerSetup_(printer);
    // The dialog every time: it is where a person without a printer chooses a PDF file.
    QPrintDialog dialog(&printer, &form_);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    OfferPrintToFile(printer, dialog, false);
    if (RunModalDialog(dialog) != QDialog::Accepted) return;
    // Filled only once the dialog is accepted; cancelling leaves the items as they were.
    ppRep_QUARNBeforePrint();
    if (!paintPages(printer)) ReportPrintFailure(printer);
}

void PrintedReport::output() {
    switch (ReportDestination) {
    case ReportToScreen:
        preview();
        break;
    case ReportToPrinter:
        print();
        break;
    case ReportToPdf:
    case ReportToJpeg: {
        // PDF and JPEG share one path: ask for the name, fill the items, write, report a failure.
        // Only the PDF is opened afterwards.
        const bool pdf = ReportDestination == ReportToPdf;
        const QString path = pdf ? askFileName(QStringLiteral("pdf"), QStringLiteral("(*.pdf)"))
                                 : askFileName(QStringLiteral("jpg"), QStringLiteral("(*.jpg)"));
        if (path.isEmpty()) return;
        ppRep_QUARNBeforePrint();
        const bool written = pdf ? writePdf(path) : writeJpegs(path);
        if (!written) {
            HostNotify("Printing failed: " + QDir::toNativeSeparators(path).toStdString(), MessageIcon::Error);
            return;
        }
        // The file is written either way; without a program to show it, the person learns
        // where it is rather than seeing nothing happen.
        if (pdf && openDocument_ && !openDocument_(path))
            HostNotify(TranslateText("The report was written, but no program could open it. Open it with a PDF viewer: ", 162500) +
                           QDir::toNativeSeparators(path).toStdString(),
                       MessageIcon::Warning);
        break;
    }
    default:
        break;
    }
}

PrintedReport* BindPrintedReport(TForm1& form, ReportWindow* reportWindow, PrintedReportSources sources) {
    auto* report = new PrintedReport(form, std::move(sources), &form);
    MainWindowCommands& c = form.commands();
    // The toolbar commands hold a guarded pointer, so they do nothing once the report has been
    // destroyed.
    QPointer<PrintedReport> r(report);
    c.rzbtn_previewClick = [r] { if (r) r->rzbtn_previewClick(); };
    c.rzbtn_printClick = [r] { if (r) r->rzbtn_printClick(); };
    c.rzbtn_pdfClick = [r] { if (r) r->rzbtn_pdfClick(); };
    c.rzbtn_jpgClick = [r] { if (r) r->rzbtn_jpgClick(); };
    QPointer<ReportWindow> window(reportWindow);
    TForm1* f = &form;
    // Cancelling the name question ends the command with the project untouched and no window
    // opened.
    c.Report1Click = [window, f] {
        QString name = QString::fromStdString(ProjectName);
        if (!AskText(QString::fromStdString(TranslateText("Analysis Report", 54)),
                     QString::fromStdString(TranslateText("Project name", 55)), name))
            return;
        // Confirming the same name must not mark the project as changed.
        if (name.toStdString() != ProjectName) {
            ProjectName = name.toStdString();
            ProjectUnchanged = false;
            f->UpdateSaveItems();
        }
        // Handles waiting events before the report is drawn. They could also destroy the report
        // window, so its guarded pointer is tested only after this.
        QCoreApplication::processEvents();
        if (window && f->sectionView() != nullptr) {
            // The window is kept between uses and would otherwise reopen on the page last looked
            // at.
            window->currentpage = 1;
            ShowDrawnReport(*window, *f->sectionView());
        }
    };
    return report;
}

// The empty name matches children of any name, so the type alone decides. A report created with
// another parent is not found, and the result is then null.
PrintedReport* PrintedReportOf(const TForm1& form) {
    // BindPrintedReport makes it a direct child of the main window, the only one of its type.
    return form.findChild<PrintedReport*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace quarn

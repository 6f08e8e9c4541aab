// The printed report: the four toolbar outputs (preview, printer, PDF, JPEG), the preparation
// (Prepare_Report: layout, the run of all analyses, the serviceability picture, the run-time
// tables, the translation of the static labels, the output), the filling of the named items
// before the pages are drawn (ppRep_QUARNBeforePrint), and the report menu command that opens
// the drawn report window.
//
// The layout is ours (reports/report_layout.h); the items the cell writers make belong to it and
// each preparation removes the previous preparation's before making its own. The main window's
// fields, panels and the section view are read through its typed accessors, as the report shows
// what the person sees; the wall setup, the product selection window and the wall view come
// through hooks.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "reports/report_date.h"
#include "reports/report_layout.h"

class QPrinter;
class QWidget;

namespace quarn {

class ReportWindow;
class TForm1;

/// Where the printed report goes.
enum ReportDestinationKind : int { ReportToScreen = 0, ReportToPrinter = 1, ReportToPdf = 2, ReportToJpeg = 3 };

/// The parts of the serviceability wall view the report pictures and reads.
struct ReportWallView {
    /// The picture panel (RzPanel2); null while there is no wall view: the report's wall
    /// picture stays empty.
    QWidget* panel = nullptr;
    /// The panel right of the picture (RzPanel3), whose width the picture leaves out.
    QWidget* rightPanel = nullptr;
    /// The titles, buttons and option panels hidden while the panel is pictured (RzLabel18,
    /// RzLabel19, RzBmpButton1, RzPanel7, RzPanel8, btn_inf).
    std::vector<QWidget*> hiddenWhilePictured;
    /// The captions of the strong-face and diaphragm legend lines (RzLabel35, RzLabel36).
    QString strongFaceCaption;
    QString diaphragmCaption;
};

/// What the report reads from windows other than the main window. Every member may be empty.
struct PrintedReportSources {
    /// The serviceability wall view's parts; empty or without a panel while there is no view.
    std::function<ReportWallView()> wallView;
    /// The product selection window's chosen region (cb_Region) and aggressiveness
    /// (RzRadioGroup1 item).
    std::function<QString()> region;
    std::function<QString()> aggressiveness;
    /// The strong-face product chosen in the wall setup (cb_Strongface).
    std::function<QString()> strongFaceName;
    /// Lays the wall view out again from the run the report just made, in the language in
    /// force, before it is pictured (the view is otherwise as the serviceability window last
    /// showed it).
    std::function<void()> refreshWallView{};
};

/// The unit kind a report label Tag carries: for Tags of 100000 or more the fifth and sixth
/// digits (the last two of a six-digit Tag) when they name a unit kind 1..6, else 0.
int ReportLabelUnitTag(int tag);
/// A unit as the report prints it after a caption: "[" unit name of kind 1..6 "]", its blanks
/// no-break blanks; empty for other kinds.
std::string ReportUnitText(int kind);
/// The caption of a static label with that Tag: the catalogue text (" " without a catalogue),
/// followed by "[" unit name "]" for unit-coded Tags.
std::string ReportLabelCaption(int tag);

/// The bitmap of `rect` cut out of `source`. A picture not taller than the rectangle's top
/// would give nothing: then the whole picture is taken.
QImage CropBitmap(const QImage& source, const QRect& rect);

/// Working-rate text of a factor text: 1 / factor rounded to two decimals (halves away from
/// zero), in the shortest decimal form; "-" when the text is not a number or is 0.
std::string WorkingRateText(const std::string& factorText, int roundings = 1);

class PrintedReport : public QObject {
    Q_OBJECT
public:
    PrintedReport(TForm1& form, PrintedReportSources sources, QObject* parent = nullptr);
    ~PrintedReport() override;

    int ReportDestination = ReportToScreen;

    // The toolbar handlers.
    void rzbtn_previewClick();
    void rzbtn_printClick();
    void rzbtn_pdfClick();
    void rzbtn_jpgClick();

    /// The whole preparation and the output by ReportDestination.
    void Prepare_Report();
    /// Whether a report or the run over all standards is under way: the report commands and
    /// Prepare_Report then do nothing.
    static bool ReportUnderWay();
    /// Fills the named items from the model, the results and the main window's panels.
    void ppRep_QUARNBeforePrint();

    /// Steps 1 to 14 of the preparation without the run of the analyses and without output:
    /// what tests and the output step build on.
    void PrepareContents(bool runAnalyses);

    // The cell writers (positions in mm on their band or region).
    ReportItem& AddReportCell(int row, int column, const std::string& text, const std::string& cellName = {});
    void AddWallLayerCell(int row, int column, const std::string& text);
    void AddBackfillLayerCell(int row, int column, const std::string& text);
    void AddFoundationLayerCell(int row, int column, const std::string& text);
    void AddBackfillSoilCell(int row, int column, const std::string& text);
    void AddFoundationSoilCell(int row, int column, const std::string& text);

    /// Paints the wall view's panel into `bitmap` at (-130, 0) with its title and button
    /// controls (`hidden`) hidden meanwhile.
    static void CapturePanelToBitmap(QWidget* panel, const std::vector<QWidget*>& hidden, QImage& bitmap);

    ReportLayout& layout() { return layout_; }
    const ReportLayout& layout() const { return layout_; }
    /// The item's text ("" for none): for tests and the output.
    std::string text(const std::string& name) const;
    bool visible(const std::string& name) const;

    /// Draws every page at `dpi` (what the preview and the JPEG files show).
    std::vector<QImage> renderPages(int dpi) const;
    /// Paints every page on a printer or PDF writer; false when the device cannot be painted on.
    bool paintPages(QPaintDevice& device) const;
    /// Writes the report as a PDF file (through a temporary file: a failure leaves nothing).
    bool writePdf(const QString& path) const;
    /// Writes one JPEG per page at 150 dpi: the name, then "<name>_2.jpg", ...; false (and no
    /// file of this export left) when one cannot be written.
    bool writeJpegs(const QString& path) const;
    static QStringList JpegPageNames(const QString& path, int pages);

    // Test seams.
    /// Opens a written PDF (default: the desktop's program for it); always taken as opened.
    void setOpenDocument(std::function<void(const QString&)> open) {
        openDocument_ = [open = std::move(open)](const QString& path) {
            if (open) open(path);
            return true;
        };
    }
    /// Opens a written PDF and says whether a program took it: when none did, the person is
    /// told where the file is.
    void setDocumentOpener(std::function<bool(const QString&)> open) { openDocument_ = std::move(open); }
    /// The run the preparation makes (default: the main window's Run command).
    void setRunCommand(std::function<void()> run) { run_ = std::move(run); }
    /// Prints on the chosen printer (default: the system's); tests print into a file.
    void setPrinterSetup(std::function<void(QPrinter&)> setup) { printerSetup_ = std::move(setup); }
    /// The program folder the template file is looked for in (default: ProgramFolder()).
    void setProgramFolder(const QString& folder) { programFolder_ = folder; }

private:
    void output();
    void preview();
    void print();
    QString askFileName(const QString& defaultSuffix, const QString& filter);
    void loadLayout();
    void setText(const std::string& name, const std::string& text);
    void setVisible(const std::string& name, bool visible);
    ReportItem& addCell(ReportItem cell, bool atBack);
    void addSoilCell(const std::string& place, double left, double top, const std::string& text,
                     const std::string& table);
    void fillTables();
    void fillProductLines();
    void fillLegend(const ReportWallView& wallView);
    void translateLabels();
    void fillInputs();
    void fillAnalysisOptions();
    void fillResults();
    void fillChecks();
    void fillStandardPage();
    void fillInternalHeadings();

    TForm1& form_;
    PrintedReportSources sources_;
    ReportLayout layout_;
    bool templateReported_ = false;
    QString programFolder_;
    std::function<bool(const QString&)> openDocument_;
    std::function<void()> run_;
    std::function<void(QPrinter&)> printerSetup_;
};

/// Creates the printed report of the main window and binds the four toolbar buttons and the
/// report menu command (which opens `reportWindow` on the drawn pages). Returns the report
/// (owned by the main window).
PrintedReport* BindPrintedReport(TForm1& form, ReportWindow* reportWindow, PrintedReportSources sources);

/// The printed report bound into the main window, or nullptr.
PrintedReport* PrintedReportOf(const TForm1& form);

}  // namespace quarn

// The report window: in text mode the read-only results listing of the analysis commands, in
// page mode the drawn analysis report shown one page at a time (preview picture or printer).
// The pages' content comes from a page-drawing callback; this window gives it the drawing
// primitives, the page frame (margins, header, footer) and the row layout.
#pragma once

#include <QDialog>
#include <QImage>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/qt_painter_canvas.h"

class QPrintDialog;
class QFrame;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;
class QTextEdit;

namespace quarn {

class ReportWindow;

/// Draws the body of one page (1..5) through the window's primitives.
using ReportPageDrawer = std::function<void(ReportWindow& window, int page)>;

/// What a page draws around the window's header and footer: a step after the page's frame is
/// fixed and before the header (currenty at the page top), the body between header and
/// footer, and a step after the footer (what lies over the rest, such as a picture). Each may
/// be left empty.
struct ReportPageSteps {
    ReportPageDrawer beforeHeader;
    ReportPageDrawer body;
    ReportPageDrawer afterFooter;
};

/// Unit kinds of a value row.
enum class ReportUnit { None, Length, ForcePerLength, Stress, UnitWeight, Degrees, Percent, Moment };

/// Pixel positions of the page being drawn.
struct ReportPageFrame {
    int W = 0;      // page width
    int H = 0;      // page height
    int Lm = 0;     // left margin
    int Mid = 0;    // middle
    int Rm = 0;     // right edge
    int Q = 0;      // a quarter of the left half's text width
    double Fy = 0;  // footer position
};

/// Rounds to the nearest integer, halves to even (pixel positions).
int RoundPixel(double value);

/// The unit text a value row appends for a unit kind (empty for None).
std::string ReportUnitText(ReportUnit unit);

/// The printer or PDF file a print goes to, as the person chose it in the print dialog; a
/// sentence saying so when there is neither.
QString PrintTargetName(const QPrinter& printer);
/// "Printing failed: " and the target, through the host hook.
void ReportPrintFailure(const QPrinter& printer);
/// Sets a print dialog's options so that it always offers "Print to File" (with the selection
/// when asked), and, when no printer is installed, starts the printer on a PDF file named after
/// the project in the documents folder: a person without a printer can always print to a file.
void OfferPrintToFile(QPrinter& printer, QPrintDialog& dialog, bool selection);

/// The catalogue text of a number while a catalogue is bound, else the default text.
std::string ReportCatalogueText(const std::string& defaultText, int number);

class ReportWindow : public QDialog {
public:
    explicit ReportWindow(QWidget* parent = nullptr);
    ~ReportWindow() override;

    // Components (object names as the fields).
    QFrame* Panel1 = nullptr;
    QPushButton* Button1 = nullptr;  // Close
    QPushButton* Button2 = nullptr;  // Print...
    QPushButton* Button3 = nullptr;  // Previous
    QPushButton* Button4 = nullptr;  // Next
    QPushButton* Button5 = nullptr;  // Copy (never shown)
    QTextEdit* RichEdit1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* Image1 = nullptr;

    // State.
    int currentpage = 0;      // 0 or less: text mode; 1..5: the page shown
    double currentx = 0;
    double currenty = 0;      // top of the next text line, device pixels
    int currentcanvas = 0;    // 0 preview, 1 printer
    bool smallReport = false; // the Small report has pages 1, 2 and 5; set by ShowPages
    int helpContext = 0;

    /// The body of the pages; the steps before the header and after the footer are cleared.
    void setPageDrawer(ReportPageDrawer drawer) { steps_ = {{}, std::move(drawer), {}}; }
    void setPageSteps(ReportPageSteps steps) { steps_ = std::move(steps); }

    /// Text mode: caption, the listing's lines (tabs allowed), shown modally. Returns the
    /// modal result.
    int ShowText(const QString& caption, const QStringList& lines);
    /// Page mode from page 1, shown modally; the Small report when
    /// AnalysisOptions.completeReport is false.
    int ShowPages(const QString& caption);

    // Event handlers (public so the callers and tests can run them).
    void FormShow();
    void FormClose();
    void Button2Click();  // Print
    void Button3Click();  // Previous
    void Button4Click();  // Next
    void Button5Click();  // Copy
    /// Returns whether the key was handled.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

    /// Draws page `currentpage` on the current target; pages other than 1..5 draw nothing.
    void RenderReportPage();
    /// Prints the listing over as many printer pages as it needs. When the printer or its
    /// file cannot be opened, says "Printing failed: " with its name through the host hook and
    /// returns false.
    bool PrintRichText(QPrinter& printer, const QString& title);

    // Drawing primitives on the current target.
    void ReportTextOut(int x, int alignment, const std::string& text, bool lineFeed);
    void ReportRule(int x1, int x2);
    void ReportSetFont(const std::string& name, int points, bool bold = false, bool italic = false);
    int ReportTextWidth(const std::string& text);
    void ReportAdvance(double lines);
    /// Stretch-draws a recorded picture of width x height pixels, whose fonts were sized for
    /// sourceDpi dots per inch, into the rectangle (left, top)-(right, bottom) of the current
    /// target, primitive by primitive, so the printer and a PDF keep its lines and texts. The
    /// target's pen, brush and font are restored afterwards. Nothing for an empty size.
    void ReportStretchDraw(const RecordingCanvas& picture, int width, int height, int sourceDpi,
                           int left, int top, int right, int bottom);
    /// Absolute height of the current font in device pixels.
    int FontHeight();

    // Page frame.
    const ReportPageFrame& frame() const { return frame_; }
    /// Header of a page (page 5 carries "Summary" instead of the page number).
    void DrawPageHeader(int page);
    void DrawPageFooter();
    /// A value row: label at Lm, ":" at the colon column, the value right-aligned at the value
    /// column, the unit after it; a blank result (at or above EmptyValue) is eight blanks.
    void ValueRow(const std::string& label, int colonX, int valueX, double value, ReportUnit unit);
    /// The same with a value already as text.
    void TextRow(const std::string& label, int colonX, int valueX, const std::string& value,
                 const std::string& unitText);

    /// The last page drawn in preview, as recorded primitives and as the picture.
    const RecordingCanvas* pageMetafile() const { return pageMetafile_.get(); }
    const QImage& previewImage() const { return preview_; }
    /// Paper size the preview was laid out for, and whether a default printer was found.
    double paperWidthMm() const { return paperWidthMm_; }
    double paperHeightMm() const { return paperHeightMm_; }
    bool printerFound() const { return printerFound_; }
    /// The date printed in the header (today unless a test sets it).
    void setReportDate(const QString& date) { reportDate_ = date; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Canvas& target();
    bool onPrinter() const { return currentcanvas == 1 && printerCanvas_ != nullptr; }
    void printPages(QPrinter& printer, bool selectionOnly);

    ReportPageSteps steps_;
    ReportPageFrame frame_;
    std::unique_ptr<RecordingCanvas> pageMetafile_;
    std::unique_ptr<MeasuredRecordingCanvas> metafileCanvas_;
    PainterCanvas* printerCanvas_ = nullptr;
    NullCanvas idle_;
    int printerDpi_ = 300;
    int printerWidth_ = 0;
    int printerHeight_ = 0;
    int previewDpi_ = 96;
    QImage preview_;
    double paperWidthMm_ = 262;
    double paperHeightMm_ = 280;
    bool printerFound_ = false;
    QString reportDate_;
};

}  // namespace quarn

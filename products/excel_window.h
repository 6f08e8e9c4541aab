// The workbook window frm_excel: the results of the run over all standards in a table that
// mirrors the workbook (texts, fonts, colours, widths), a header bar with the serviceability
// window's title and "Results", and "Export Excel", which saves the workbook as
// "NORMATIVES_results.xls" into a folder the user picks.
#pragma once

#include <QDialog>

#include <functional>

#include "products/xls/workbook.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace quarn {

inline constexpr char kNormativesFileName[] = "NORMATIVES_results.xls";
inline constexpr char kNormativesSaved[] =
    "Excel file NORMATIVES_results.xls has been successfully saved!";

class Tfrm_excel : public QDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 1350;
    static constexpr int kClientHeight = 561;
    static constexpr int kTitleWidth = 700;
    static constexpr int kHeaderHeight = 50;
    /// The header's gradient, Windows colour values 3355392 and 7960832.
    static constexpr unsigned kGradientFrom = 3355392;
    static constexpr unsigned kGradientTo = 7960832;
    /// "Export Excel" sits this far left of the right edge.
    static constexpr int kExportFromRight = 195;

    /// mainWindow: the window it is centred on (and its parent).
    explicit Tfrm_excel(QWidget* mainWindow = nullptr);

    /// The workbook (its first and only sheet).
    xls::Sheet& sheet() { return sheet_; }
    const xls::Sheet& sheet() const { return sheet_; }

    /// Where FormShow takes the title from (the serviceability window's lb_title).
    void setTitleSource(std::function<QString()> source) { titleSource_ = std::move(source); }

    /// Shows the sheet's cells in the table.
    void ShowSheet();
    /// Enables "Export Excel" (once a run over all standards has finished).
    void EnableExport();

    /// The showing step: the title from the serviceability window, centred on the main window.
    void FormShow();
    /// "Export Excel": folder picker, save, message, close. Cancel saves nothing and closes.
    void RzBitBtn17Click();

    QLabel* lb_title() const { return lb_title_; }
    QPushButton* RzBitBtn17() const { return RzBitBtn17_; }
    QTableWidget* table() const { return table_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* mainWindow_ = nullptr;
    QWidget* header_ = nullptr;
    QLabel* lb_title_ = nullptr;
    QLabel* heading_ = nullptr;
    QPushButton* RzBitBtn17_ = nullptr;
    QTableWidget* table_ = nullptr;
    xls::Sheet sheet_;
    std::function<QString()> titleSource_;
};

/// The saving step of "Export Excel": the workbook as `folder` + "/NORMATIVES_results.xls".
/// False with the file and the reason in `message` on failure.
bool SaveNormativesWorkbook(const xls::Sheet& sheet, const QString& folder, QString& message);

}  // namespace quarn

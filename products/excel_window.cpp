/*
 * Shows a sheet of results in a read-only grid and exports it as a workbook. ShowSheet copies the
 * cells and styles of sheet_ into the table, so it has to run again after the sheet changes; the
 * export reads sheet_ itself, not the table. The export button starts disabled and waits for
 * EnableExport. Its click asks for a folder, saves through SaveNormativesWorkbook and closes the
 * window unless saving fails. The header's widgets are placed by hand, and resizeEvent keeps them
 * apart when the width changes.
 */
#include "products/excel_window.h"

#include <QBrush>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "products/xls/biff8_writer.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/message_dialogs.h"
#include "ui/common/window_placement.h"

namespace quarn {

namespace {

// Windows keeps red in the lowest byte: 0x804020 gives red 0x20, green 0x40 and blue 0x80.
QColor WindowsColour(unsigned bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

QColor Palette(int position) {
    const xls::Rgb c = xls::PaletteColour(position);
    return QColor(c.red, c.green, c.blue);
}

// The header bar: a gradient from the dark to the lighter teal, left to right.
class GradientBar : public QWidget {
public:
    explicit GradientBar(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Built from the current width at each paint, so both end colours stay at the edges after
        // a resize.
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, WindowsColour(Tfrm_excel::kGradientFrom));
        g.setColorAt(1, WindowsColour(Tfrm_excel::kGradientTo));
        p.fillRect(rect(), g);
    }
};

}  // namespace

Tfrm_excel::Tfrm_excel(QWidget* mainWindow) : QDialog(mainWindow), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("frm_excel"));
    // Captioned by its heading: the toolkit would otherwise fall back to the program file's name.
    setWindowTitle(QStringLiteral("Results"));
    setSizeGripEnabled(true);
    // Qt holds back the resize event of a hidden window until it is shown, so resizeEvent finds
    // the button and title already created.
    resize(kClientWidth, kClientHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    header_ = new GradientBar(this);
    header_->setObjectName(QStringLiteral("RzPanel1"));
    header_->setFixedHeight(kHeaderHeight);
    QFont titleFont = font();
    titleFont.setPointSize(12);
    titleFont.setBold(true);
    heading_ = new QLabel(QStringLiteral("Results"), header_);
    heading_->setObjectName(QStringLiteral("RzLabel1"));
    heading_->setFont(titleFont);
    heading_->setStyleSheet(QStringLiteral("color: white;"));
    heading_->setGeometry(12, 0, 90, kHeaderHeight);
    lb_title_ = new QLabel(header_);
    lb_title_->setObjectName(QStringLiteral("lb_title"));
    lb_title_->setFont(titleFont);
    lb_title_->setStyleSheet(QStringLiteral("color: white;"));
    lb_title_->setGeometry(104, 0, kTitleWidth, kHeaderHeight);
    RzBitBtn17_ = new QPushButton(QStringLiteral("Export Excel"), header_);
    RzBitBtn17_->setObjectName(QStringLiteral("RzBitBtn17"));
    RzBitBtn17_->setGeometry(kClientWidth - kExportFromRight, 10, 150, 30);
    RzBitBtn17_->setEnabled(false);
    connect(RzBitBtn17_, &QPushButton::clicked, this, &Tfrm_excel::RzBitBtn17Click);
    layout->addWidget(header_);

    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("cx_Italy_test"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setDefaultSectionSize(20);
    layout->addWidget(table_, 1);
    ShowSheet();
}

void Tfrm_excel::ShowSheet() {
    // Enough rows and columns to look like a sheet beyond the cells written.
    table_->clear();
    // Up to 25 used rows give 30; with 26 the sheet grows to 31. Columns work alike: up to 39 used
    // give 41, and 40 give 42.
    table_->setRowCount(std::max(sheet_.rowCount() + 5, 30));
    table_->setColumnCount(std::max(sheet_.columnCount() + 2, 41));
    QStringList letters;
    for (int c = 0; c < table_->columnCount(); ++c) {
        QString name;
        // Spreadsheet letters have no zero digit, hence the n - 1 in both places. Column 27 starts
        // with n = 28: 27 % 26 = 1 gives B, then n = 1 gives A in front, so the name is AB. The
        // last letter is found first, which is why each one is prepended.
        for (int n = c + 1; n > 0; n = (n - 1) / 26) name.prepend(QChar(u'A' + (n - 1) % 26));
        letters << name;
        const int width = sheet_.columnWidth(c);
        table_->setColumnWidth(c, width > 0 ? width : 64);
    }
    table_->setHorizontalHeaderLabels(letters);
    // The key is a row and column pair, both counted from 0 as in the table. Cells absent from the
    // sheet get no item.
    for (const auto& [key, cell] : sheet_.cells()) {
        auto* item = new QTableWidgetItem;
        if (cell.kind == xls::CellKind::Text) item->setText(QString::fromStdString(cell.text));
        // Stored as a number, not as text, so the view does the formatting. A cell that is neither
        // text nor number keeps its style but stays blank.
        if (cell.kind == xls::CellKind::Number) item->setData(Qt::DisplayRole, cell.number);
        QFont f = table_->font();
        f.setFamily(QStringLiteral("Arial"));
        f.setPointSize(cell.style.fontSize);
        f.setBold(cell.style.bold);
        item->setFont(f);
        item->setForeground(Palette(cell.style.fontColour));
        if (cell.style.background != xls::NoFill) item->setBackground(Palette(cell.style.background));
        // Centring wins over the kind of cell; otherwise numbers go right and the rest left.
        item->setTextAlignment(cell.style.centred ? Qt::AlignCenter
                               : cell.kind == xls::CellKind::Number ? Qt::AlignRight | Qt::AlignVCenter
                                                                     : Qt::AlignLeft | Qt::AlignVCenter);
        // The table takes ownership of the item, and the clear at the start of this method deletes
        // those of the previous run.
        table_->setItem(key.first, key.second, item);
    }
}

void Tfrm_excel::EnableExport() { RzBitBtn17_->setEnabled(true); }

void Tfrm_excel::FormShow() {
    // The source is optional and is asked at each show, so the title follows its current value.
    if (titleSource_) lb_title_->setText(titleSource_());
    // A main window smaller than this one must not push its title bar off the screen.
    if (mainWindow_ != nullptr) CentreWindowOn(this, mainWindow_);
}

void Tfrm_excel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void Tfrm_excel::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The button sits in no layout and keeps its distance from the right edge only through this
    // move. It must come before the title's room is worked out from the button's new position.
    RzBitBtn17_->move(width() - kExportFromRight, RzBitBtn17_->y());
    // Narrowed to fit a small screen, the title gives way to the export button instead of
    // running under it and out of the header.
    const int titleRoom = std::max(0, RzBitBtn17_->x() - 8 - lb_title_->x());
    // With the button at x = 500 and the title at 104, the room is 500 - 8 - 104 = 388, and the
    // title takes that or kTitleWidth, whichever is smaller. The room never falls below 0.
    lb_title_->resize(std::min(kTitleWidth, titleRoom), lb_title_->height());
}

// The folder is the caller's choice, the file name is fixed. The message is written only on
// failure, so it means something only when the result is false.
bool SaveNormativesWorkbook(const xls::Sheet& sheet, const QString& folder, QString& message) {
    const QString path = QDir(folder).filePath(QString::fromLatin1(kNormativesFileName));
    std::string error;
    if (xls::SaveXlsFile(sheet, QDir::toNativeSeparators(path).toStdString(), error)) return true;
    message = QStringLiteral("The workbook could not be saved as %1: %2")
                  .arg(QDir::toNativeSeparators(path), QString::fromStdString(error));
    return false;
}

// Cancelling the folder choice leaves the folder empty, which skips the saving but still closes
// the window. Only a failed save keeps it open.
void Tfrm_excel::RzBitBtn17Click() {
    QFileDialog picker(this);
    picker.setObjectName(QStringLiteral("FolderDialog"));
    picker.setOption(QFileDialog::DontUseNativeDialog, true);
    picker.setOption(QFileDialog::ShowDirsOnly, true);
    picker.setFileMode(QFileDialog::Directory);
    picker.setAcceptMode(QFileDialog::AcceptOpen);
    const bool chosen = RunModalDialog(picker) == QDialog::Accepted;
    // value(0) gives an empty string for an empty list, where a plain index would be out of range.
    const QString folder = chosen ? picker.selectedFiles().value(0) : QString();
    if (!folder.isEmpty()) {
        QString message;
        if (!SaveNormativesWorkbook(sheet_, folder, message)) {
            // The window stays open: it is the only way back to these results, so the user
            // can pick another folder.
            ShowMessageBox(message, MessageType::Error, kButtonsOk);
            return;
        }
        ShowNotice(QString::fromLatin1(kNormativesSaved));
    }
    accept();
}

}  // namespace quarn

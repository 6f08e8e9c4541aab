// The window with the fixed table of the partial factor sets of Eurocode 7 for GEO and EQU:
// labels only, untranslated, reached through the hidden "Normatives" submenu's "EUROCODE" item.
#pragma once

#include <QDialog>

#include <vector>

class QLabel;

namespace quarn {

class Tfrm_EUROCODE : public QDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 892;
    static constexpr int kClientHeight = 553;
    /// Table columns: parameter, symbol, A1, A2, M1, M2, R1, R2, R3, EQU.
    static constexpr int kColumns = 10;
    static constexpr int kRows = 16;

    explicit Tfrm_EUROCODE(QWidget* parent = nullptr);

    /// The label of one table cell (row 0..15 below the headers, column as above).
    QLabel* cell(int row, int column) const { return cells_[row * kColumns + column]; }
    /// The column of a header text ("A1", "EQU", ...), -1 when there is none.
    static int ColumnOf(const QString& header);
    /// The items of the "STATIC CONDITION" (0) and "DYNAMIC CONDITION" (1) lists.
    QStringList approaches(int list) const;

private:
    std::vector<QLabel*> cells_;
    std::vector<QLabel*> lists_[2];
};

}  // namespace quarn

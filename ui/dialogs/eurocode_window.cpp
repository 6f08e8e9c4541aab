/*
 * Shows a fixed table of Eurocode 7 partial factors, with the design approaches for static and
 * dynamic conditions listed below it. The constructor builds everything once from constant text
 * arrays, working downwards: titles, header bands, headings, rows, lists. Positions are absolute
 * pixels derived from one set of column widths and a row height, so a changed width moves all
 * columns to its right. The labels of the cells and lists are also kept in order, for reading
 * back. The factors are display text here; no calculation in this code uses them.
 */
#include "ui/dialogs/eurocode_window.h"

#include <QLabel>

#include "ui/common/dpi_rule.h"

namespace quarn {

namespace {

// Besides being headings, these strings are the keys of ColumnOf and part of the headings' object
// names. They are read as Latin-1, so they must stay within that character set.
const char* const kHeaders[Tfrm_EUROCODE::kColumns] = {"Parameter", "Symbol", "A1", "A2", "M1",
                                                       "M2",        "R1",     "R2", "R3", "EQU"};

// The table as printed in the standard's annex: "-" where the annex prints it, empty where it
// prints nothing. The symbols carry γ, φ and the prime as Unicode.
const char* const kTable[Tfrm_EUROCODE::kRows][Tfrm_EUROCODE::kColumns] = {
    {"Permanent action (G), Unfavourable", "\u03b3G;dst / \u03b3G;unfav", "1.35", "1.00", "", "", "", "", "", "1.10"},
    {"Permanent action (G), Favourable", "\u03b3G;stb / \u03b3G;fav", "1.00", "1.00", "", "", "", "", "", "0.90"},
    {"Variable action (Q), Unfavourable", "\u03b3Q", "1.50", "1.30", "", "", "", "", "", "1.50"},
    {"Variable action (Q), Favourable", "-", "-", "-", "", "", "", "", "", "-"},
    {"Accidental action (A), Unfavourable", "\u03b3A", "1.00", "1.00", "", "", "", "", "", "-"},
    {"Accidental action (A), Favourable", "-", "-", "-", "", "", "", "", "", "-"},
    {"Coefficient of shearing resistance (tan \u03c6')", "\u03b3\u03c6\u00b4", "", "", "1.00", "1.25", "", "", "", "1.25"},
    {"Effective cohesion (c\u00b4)", "\u03b3c\u00b4", "", "", "1.00", "1.25", "", "", "", "1.25"},
    {"Undrained shear strength (Cu)", "\u03b3cu", "", "", "1.00", "1.40", "", "", "", "1.40"},
    {"Unconfined compressive strength (qu)", "\u03b3qu", "", "", "1.00", "1.40", "", "", "", "-"},
    {"Weight density (\u03b3)", "\u03b3\u03b3", "", "", "1.00", "1.00", "", "", "", "-"},
    {"Bearing resistance (Rv)", "\u03b3Rv", "", "", "", "", "1.00", "1.40", "1.00", "-"},
    {"Sliding resistance (Rh)", "\u03b3Rh", "", "", "", "", "1.00", "1.10", "1.00", "-"},
    {"Earth internal resistance (Re, internal)", "\u03b3Re;internal", "", "", "", "", "1.00", "1.40", "1.00", "-"},
    {"Earth overall resistance (Re, overall)", "\u03b3Re;overall", "", "", "", "", "1.00", "1.10", "1.00", "-"},
    {"Overturning resistance", "-", "", "", "", "", "-", "-", "-", "1.00"},
};

const char* const kListTitles[2] = {"STATIC CONDITION", "DYNAMIC CONDITION"};
// The first index matches kListTitles: 0 static, 1 dynamic. The dynamic combinations name no A
// set.
const char* const kApproaches[2][4] = {
    {"DESIGN APPROACH 1: A1+M1+R1", "DESIGN APPROACH 1: A2+M2+R1", "DESIGN APPROACH 2: A1+M1+R2",
     "DESIGN APPROACH 3: A2+M2+R3"},
    {"DESIGN APPROACH 1: M1+R1", "DESIGN APPROACH 1: M2+R1", "DESIGN APPROACH 2: M1+R2",
     "DESIGN APPROACH 3: M2+R3"}};

// Geometry of the table: left edge, column widths, row height.
constexpr int kLeft = 10;
// The widths add up to 282 + 130 + 7 * 44 + 152 = 872, which puts the table's right edge at 882.
// The client width must be at least that for the last column to show in full.
constexpr int kWidths[Tfrm_EUROCODE::kColumns] = {282, 130, 44, 44, 44, 44, 44, 44, 44, 152};
constexpr int kCellFontPixels = 12;
constexpr int kRowHeight = 20;
// The subtitle ends at 38 + 20 = 58, which leaves a gap of 8 pixels above the table.
constexpr int kTableTop = 66;

QLabel* Cell(QWidget* parent, const QString& text, const QRect& at, bool bold, const QColor& fill) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(at);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    // Without this the label would not paint its own background and the fill colour set below
    // would not appear.
    label->setAutoFillBackground(true);
    QFont font = label->font();
    font.setPixelSize(kCellFontPixels);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, fill);
    // Set explicitly because the fills are light: the system palette's text colour could be light
    // as well.
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    if (bold) {
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// Adds up the widths to the left of the column: column 2 starts at 10 + 282 + 130 = 422 and column
// 9 at 422 + 7 * 44 = 730. Passing kColumns gives the table's right edge; anything larger would
// read past the widths.
int ColumnLeft(int column) {
    int x = kLeft;
    for (int c = 0; c < column; ++c) x += kWidths[c];
    return x;
}

}  // namespace

// Naming the window flags one by one leaves out the minimise and maximise buttons, in keeping with
// the fixed size.
Tfrm_EUROCODE::Tfrm_EUROCODE(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frm_EUROCODE"));
    setWindowTitle(QStringLiteral("EUROCODE"));
    setFixedSize(kClientWidth, kClientHeight);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* title = new QLabel(QStringLiteral("Eurocode 7 EN 1997-1"), this);
    title->setObjectName(QStringLiteral("lb_title"));
    title->setGeometry(kLeft, 8, kClientWidth - 2 * kLeft, 28);
    QFont big = title->font();
    big.setBold(true);
    big.setPixelSize(20);
    title->setFont(big);
    auto* subtitle = new QLabel(QStringLiteral("Partial factor sets for GEO."), this);
    subtitle->setObjectName(QStringLiteral("lb_subtitle"));
    subtitle->setGeometry(kLeft, 38, kClientWidth - 2 * kLeft, 20);

    // Two header bands over the factor columns, then the column headings.
    const QColor band(204, 221, 238);
    // The GEO band covers columns 2 to 8, from 422 to 730, and the EQU band covers column 9 alone.
    const int geoLeft = ColumnLeft(2);
    auto* geo = Cell(this, QStringLiteral("GEO - Partial factor sets"),
                     QRect(geoLeft, kTableTop, ColumnLeft(9) - geoLeft, kRowHeight), true, band);
    geo->setObjectName(QStringLiteral("lb_band_GEO"));
    auto* equ = Cell(this, QStringLiteral("EQU"), QRect(ColumnLeft(9), kTableTop, kWidths[9], kRowHeight), true, band);
    equ->setObjectName(QStringLiteral("lb_band_EQU"));
    for (int c = 0; c < kColumns; ++c) {
        // The band above column 9 already reads EQU, so its heading carries the explanation
        // instead, and not in bold.
        const QString text = c == 9 ? QStringLiteral("(Overturning resistance)") : QString::fromLatin1(kHeaders[c]);
        const bool spanning = c < 2;  // parameter and symbol headings take both header rows
        // A spanning heading starts at 66 and is 40 high; the others start at 86, below the bands,
        // and are 20 high. Both end at 106, where the rows begin.
        const int top = spanning ? kTableTop : kTableTop + kRowHeight;
        const int height = spanning ? 2 * kRowHeight : kRowHeight;
        auto* heading = Cell(this, text, QRect(ColumnLeft(c), top, kWidths[c], height), c != 9, band);
        // Named after kHeaders and not after the shown text, so column 9 is lb_head_EQU.
        heading->setObjectName(QStringLiteral("lb_head_%1").arg(QString::fromLatin1(kHeaders[c])));
    }

    const int firstRow = kTableTop + 2 * kRowHeight;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const QRect at(ColumnLeft(c), firstRow + r * kRowHeight, kWidths[c], kRowHeight);
            // The table holds Greek letters as UTF-8; reading it as Latin-1 like the headings
            // would garble them.
            QLabel* label = Cell(this, QString::fromUtf8(kTable[r][c]), at, false, Qt::white);
            label->setObjectName(QStringLiteral("lb_cell_%1_%2").arg(r).arg(c));
            if (c == 0) {
                label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                label->setIndent(4);
            }
            // Cells are stored row by row, so cell (r, c) is entry r * kColumns + c. With the ten
            // columns here, row 2, column 3 is entry 23, the 1.30 of set A2.
            cells_.push_back(label);
        }
    }

    const int listTop = firstRow + kRows * kRowHeight + 14;
    for (int list = 0; list < 2; ++list) {
        // For list 1 the two kLeft terms cancel, so it starts at exactly half the client width;
        // list 0 starts at kLeft.
        const int x = kLeft + list * (kClientWidth / 2 - kLeft);
        auto* heading = new QLabel(QString::fromLatin1(kListTitles[list]), this);
        heading->setObjectName(list == 0 ? QStringLiteral("lb_static") : QStringLiteral("lb_dynamic"));
        heading->setGeometry(x, listTop, 400, 20);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        for (int i = 0; i < 4; ++i) {
            auto* item = new QLabel(QString::fromLatin1(kApproaches[list][i]), this);
            item->setObjectName(QStringLiteral("lb_approach_%1_%2").arg(list).arg(i));
            // The items are indented by 12 and narrowed by the same amount, which keeps their
            // right edge in line with the 400 wide heading.
            item->setGeometry(x + 12, listTop + 22 + i * 18, 388, 18);
            lists_[list].push_back(item);
        }
    }

    ApplyDpiRule(this);
}

// The match is exact and case-sensitive: "A1" gives 2. The last column is found as "EQU", not by
// the text its heading shows. An unknown header gives -1, which must be tested before it is used
// as an index.
int Tfrm_EUROCODE::ColumnOf(const QString& header) {
    for (int c = 0; c < kColumns; ++c)
        if (header == QLatin1String(kHeaders[c])) return c;
    return -1;
}

// list must be 0 (static) or 1 (dynamic); it is not checked. The texts are read from the labels,
// in the order shown.
QStringList Tfrm_EUROCODE::approaches(int list) const {
    QStringList out;
    for (const QLabel* item : lists_[list]) out << item->text();
    return out;
}

}  // namespace quarn

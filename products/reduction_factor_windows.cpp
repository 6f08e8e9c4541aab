/*
 * Builds two fixed-size help dialogs, a table of partial reduction factors per coating and a drawn
 * picture of the filling and mesh factor, and hooks them to the main window together with the
 * ambient setup window. The table holds no data of its own between showings: each one copies the
 * product window's current list into a hidden combo box, scans those products for their coatings
 * and writes the result into a grid of labels. The picture is painted once per language when its
 * dialog is constructed. The binding function creates the windows and must run once the main
 * window's help button and command hooks exist.
 */
#include "products/reduction_factor_windows.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

#include "model/layer_serviceability.h"
#include "model/numtext.h"
#include "products/ambient_setup.h"
#include "products/product_window.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/dpi_rule.h"
#include "ui/common/message_dialogs.h"
#include "ui/common/translate_form.h"
#include "ui/common/translated_windows.h"
#include "ui/main_window/main_window.h"

namespace quarn {

namespace {

constexpr Qt::WindowFlags kSystemMenuOnly = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// The parent owns the label and the geometry is relative to that parent. Tag 0 means untagged, so
// such a label never gets a component tag.
QLabel* Label(QWidget* parent, const QString& name, const QString& text, QRect geometry, int tag = 0) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    if (tag != 0) SetComponentTag(label, tag);
    return label;
}

QLabel* Title(QWidget* parent, const char* text, int tag, QRect geometry) {
    QLabel* title = Label(parent, QStringLiteral("RzLabel1"), QString::fromLatin1(text), geometry, tag);
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 5);
    f.setBold(true);
    title->setFont(f);
    return title;
}

// Being the default button, it answers Enter. It does nothing until the caller connects its
// clicked signal.
QPushButton* OkButton(QDialog* window, QRect geometry) {
    auto* ok = new QPushButton(QStringLiteral("&Ok"), window);
    ok->setObjectName(QStringLiteral("RzBitBtn7"));
    ok->setGeometry(geometry);
    ok->setDefault(true);
    return ok;
}

// The palette alone does not paint a child widget's background, so auto fill is switched on as
// well. Children without a palette of their own inherit the black text.
void White(QWidget* window) {
    QPalette p = window->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    window->setPalette(p);
    window->setAutoFillBackground(true);
}

// The table's columns: left edge and width.
constexpr int kColumnLeft[kReductionFactorColumns] = {20, 140, 290, 430, 550, 690};
// Each column starts where the previous one ends, for example 140 + 150 = 290. The last ends at
// 690 + 42 = 732, which is also the right edge of the header band (16 + 716), so a changed width
// means moving the later columns and the band too.
constexpr int kColumnWidth[kReductionFactorColumns] = {120, 150, 140, 120, 140, 42};
constexpr int kHeaderTop = 78;
// The header band ends at 78 + 40 = 118, six pixels above the first row. Five rows would end at
// 124 + 4 * 24 + 22 = 242; a sixth would run into the factor line at 262.
constexpr int kFirstRowTop = 124;
constexpr int kRowPitch = 24;

}  // namespace

// ---- Tfrm_HELP_RFAux ------------------------------------------------------------------------

Tfrm_HELP_RFAux::Tfrm_HELP_RFAux(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_HELP_RFAux"));
    setWindowTitle(QStringLiteral("Reduction Factor"));
    setWindowFlags(kSystemMenuOnly);
    setModal(true);
    setFixedSize(kWidth, kHeight);
    White(this);
    Title(this, "Reduction Factor", 150500, QRect(20, 10, 590, 32));
    Label(this, QStringLiteral("RzLabel2"), QStringLiteral("Reduction factor (filling material + mesh properties) "),
          QRect(20, 46, 590, 22), 151300);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("RzPanel1"));
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(20, 76, 588, 340);
    Image1_ = Label(frame, QStringLiteral("Image1"), QString(), QRect(4, 4, 580, 332));
    Image1_->setAlignment(Qt::AlignCenter);
    const char* languages[3] = {"en", "pt", "es"};
    // Hidden one-pixel labels serve as storage, one finished picture per language. They are named
    // Image2 to Image4, so index 0 (English) is Image2.
    for (int i = 0; i < 3; ++i) {
        QLabel* stored = Label(this, QStringLiteral("Image%1").arg(i + 2), QString(), QRect(0, 0, 1, 1));
        stored->setPixmap(DrawPicture(languages[i]));
        stored->hide();
        stored_[static_cast<size_t>(i)] = stored;
    }
    // English is shown first. The visible label and the stored ones are handed over together
    // below, so all four must exist before that registration.
    Image1_->setPixmap(stored_[0]->pixmap());
    RzBitBtn7_ = OkButton(this, QRect(508, 436, 100, 32));
    connect(RzBitBtn7_, &QPushButton::clicked, this, &QDialog::accept);
    RegisterTranslatedWindow(QStringLiteral("frm_HELP_RFAux"), this);
    RegisterReductionFactorPictures(Image1_, stored_);
    ApplyDpiRule(this);
}

// Takes the number in the object name, not the array index: 3 gives stored_[1], the Portuguese
// picture. Any number outside 2 to 4 gives null.
QLabel* Tfrm_HELP_RFAux::storedPicture(int n) const {
    return n >= 2 && n <= 4 ? stored_[static_cast<size_t>(n - 2)] : nullptr;
}

QPixmap Tfrm_HELP_RFAux::DrawPicture(const char* language) {
    const QString lang = QString::fromLatin1(language);
    struct Captions {
        const char* fill;
        const char* mesh;
        const char* result;
    };
    // Any language other than "pt" and "es" falls back to the English captions.
    const Captions captions = lang == QLatin1String("pt")   ? Captions{"Material de enchimento", "Malha", "ZMT reduzido"}
                              : lang == QLatin1String("es") ? Captions{"Material de relleno", "Malla", "ZMT reducido"}
                                                            : Captions{"Filling material", "Mesh", "Reduced ZMT"};
    // Two pixels smaller on each side than the 580 by 332 label that shows it centred.
    QPixmap picture(576, 328);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // A gabion basket: stones behind a hexagonal-looking mesh.
    const QRect basket(40, 60, 240, 160);
    p.setPen(Qt::NoPen);
    const QColor stones[3] = {QColor(150, 150, 150), QColor(120, 120, 120), QColor(175, 170, 160)};
    int k = 0;
    // Rows start at y = 66 and step by 26, the same number the parity test divides by, so y / 26
    // runs 2, 3, 4 and so on and every second row shifts by 12 like brickwork. Changing only one
    // of the two 26s breaks this pattern. The colour counter runs on across rows.
    for (int y = basket.top() + 6; y < basket.bottom() - 14; y += 26)
        for (int x = basket.left() + 6 + (y / 26 % 2) * 12; x < basket.right() - 20; x += 30)
            p.setBrush(stones[k++ % 3]), p.drawEllipse(x, y, 28, 22);
    p.setPen(QPen(QColor(80, 80, 80), 1));
    // The two sets of lines lean ten pixels in opposite directions and cross to form the mesh.
    // They are drawn after the stones so that the wires lie on top.
    for (int x = basket.left(); x <= basket.right(); x += 20) p.drawLine(x, basket.top(), x + 10, basket.bottom());
    for (int x = basket.left() + 10; x <= basket.right() + 10; x += 20) p.drawLine(x, basket.top(), x - 10, basket.bottom());
    p.setPen(QPen(Qt::black, 2));
    // Without this the frame would be filled with the last stone's colour and cover the whole
    // basket.
    p.setBrush(Qt::NoBrush);
    p.drawRect(basket);
    // The two contributions and the reduced value.
    p.setPen(Qt::black);
    QFont f = p.font();
    f.setPointSize(11);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(40, 24, 240, 24), Qt::AlignCenter,
               QString::fromLatin1(captions.fill) + QStringLiteral(" + ") + QString::fromLatin1(captions.mesh));
    // The value is painted into the pixmap, from the same constant that the table window shows in
    // its field, so both agree to two decimals.
    p.drawText(QRect(320, 110, 240, 24), Qt::AlignLeft, QStringLiteral("RF = ") + QString::fromStdString(FixedDecimals(ZmtReductionFactor, 2)));
    p.drawText(QRect(320, 150, 240, 24), Qt::AlignLeft,
               QString::fromLatin1(captions.result) + QStringLiteral(" = ZMT / RF"));
    p.setPen(QPen(Qt::darkBlue, 2));
    // An arrow from the basket's right side to the text that starts at x = 320.
    p.drawLine(290, 140, 312, 140);
    p.drawLine(312, 140, 304, 134);
    p.drawLine(312, 140, 304, 146);
    return picture;
}

// ---- Tfrm_Help_RF ---------------------------------------------------------------------------

Tfrm_Help_RF::Tfrm_Help_RF(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_Help_RF"));
    setWindowTitle(QStringLiteral("Reduction Factors"));
    SetComponentTag(this, 150500);  // the caption follows the language, as the title does
    setWindowFlags(kSystemMenuOnly);
    setModal(true);
    setFixedSize(kWidth, kHeight);
    White(this);
    Title(this, "Reduction Factors", 150500, QRect(20, 8, 700, 32));
    Label(this, QStringLiteral("RzLabel2"),
          QStringLiteral("Partial reduction factors for the calculation of the ZMT value in gabion structures"),
          QRect(20, 42, 700, 22), 150600);

    // The header row on its coloured band; two headings run over two lines.
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("RzPanelHeader"));
    header->setGeometry(16, kHeaderTop, 716, 40);
    // The band's colour is painted only with auto fill on. The heading labels are children of the
    // band and take their white text from its palette.
    header->setAutoFillBackground(true);
    QPalette band = header->palette();
    band.setColor(QPalette::Window, QColor(0x1e, 0x5a, 0x8c));
    band.setColor(QPalette::WindowText, Qt::white);
    header->setPalette(band);
    // The entries follow the order of the column arrays. A null second line marks a one-line
    // heading; the halves of a two-line heading are separate labels with separate tags.
    const struct {
        const char* first;
        int tag;
        const char* second;
        int secondTag;
    } headings[kReductionFactorColumns] = {{"Revetment", 150700, nullptr, 0},
                                           {"Corrosion and", 150800, "Environmental effects", 5220},
                                           {"Installation damage", 150900, nullptr, 0},
                                           {"UV degradation", 151000, nullptr, 0},
                                           {"Indetermination and", 151100, "Man./extrap. of data", 5280},
                                           {"RF", 151200, nullptr, 0}};
    for (int c = 0; c < kReductionFactorColumns; ++c) {
        // The headings are positioned inside the band, which itself starts at x = 16. Column 1 is
        // therefore at 140 - 16 = 124 in the band and lines up with its cells at 140 in the
        // window.
        const int left = kColumnLeft[c] - 16;
        const bool twoLines = headings[c].second != nullptr;
        // A single line of height 18 is centred in the 40-pixel band at (40 - 18) / 2 = 11; two
        // lines sit at 2 and 20.
        Label(header, QStringLiteral("lbl_Head%1").arg(c), QString::fromLatin1(headings[c].first),
              QRect(left, twoLines ? 2 : 11, kColumnWidth[c], 18), headings[c].tag);
        if (twoLines)
            Label(header, QStringLiteral("lbl_Head%1b").arg(c), QString::fromLatin1(headings[c].second),
                  QRect(left, 20, kColumnWidth[c], 18), headings[c].secondTag);
    }
    for (int r = 0; r < kCoatingCount; ++r)
        for (int c = 0; c < kReductionFactorColumns; ++c)
            cells_[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                Label(this, QStringLiteral("lbl_RF_%1%2").arg(r).arg(c), QString(),
                      QRect(kColumnLeft[c], kFirstRowTop + kRowPitch * r, kColumnWidth[c], 22));

    // The filling material and mesh: the value the serviceability computation uses.
    Label(this, QStringLiteral("RzLabel3"), QStringLiteral("Reduction factor (filling material + mesh properties) "),
          QRect(20, 262, 420, 22), 151300);
    ned_RF_Aux_2_ = new QLineEdit(this);
    ned_RF_Aux_2_->setObjectName(QStringLiteral("ned_RF_Aux_2"));
    ned_RF_Aux_2_->setGeometry(450, 260, 70, 24);
    ned_RF_Aux_2_->setAlignment(Qt::AlignRight);
    // "#,0.00": no thousands separator can appear at this size.
    ned_RF_Aux_2_->setText(QString::fromStdString(FixedDecimals(ZmtReductionFactor, 2)));
    ned_RF_Aux_2_->setReadOnly(true);
    ned_RF_Aux_2_->setEnabled(false);
    btn_Help_RFAux_ = new QPushButton(QStringLiteral("?"), this);
    btn_Help_RFAux_->setObjectName(QStringLiteral("btn_Help_RFAux"));
    btn_Help_RFAux_->setGeometry(526, 260, 26, 24);
    // Keeps Enter with the OK button even while this button has the focus.
    btn_Help_RFAux_->setAutoDefault(false);
    connect(btn_Help_RFAux_, &QPushButton::clicked, this, &Tfrm_Help_RF::btn_Help_RFAuxClick);

    // Never visible: it carries the product names and IDs from FormShow to ScanRegionCoatings.
    RzComboBox1_ = new QComboBox(this);
    RzComboBox1_->setObjectName(QStringLiteral("RzComboBox1"));
    RzComboBox1_->hide();
    RzBitBtn7_ = OkButton(this, QRect(630, 326, 100, 32));
    connect(RzBitBtn7_, &QPushButton::clicked, this, &Tfrm_Help_RF::RzBitBtn7Click);

    // The global pointer is read at each call, not captured here, so the product window may be
    // created after this one. Until then the list is empty and the table stays blank.
    productList_ = [] {
        return frm_gabion_ZMT != nullptr ? frm_gabion_ZMT->productList() : std::vector<ProductListEntry>{};
    };
    // Must come after the grid is built, because it dereferences every cell.
    FormCreate();
    RegisterTranslatedWindow(QStringLiteral("frm_Help_RF"), this);
    ApplyDpiRule(this);
}

// Blanks every cell and resets the scan result. It runs at construction and again at the start of
// each showing.
void Tfrm_Help_RF::FormCreate() {
    for (auto& row : cells_)
        for (QLabel* cell : row) cell->clear();
    scan_ = CoatingScan{};
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored, and do not reload the table. The fill runs before the base class handles the event.
void Tfrm_Help_RF::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void Tfrm_Help_RF::FormShow() {
    // Every showing starts from an empty table: a list with fewer coatings than the last one
    // must not leave the rows of coatings none of its products has.
    FormCreate();
    // Without clearing, products from the previous showing would stay in the list and be scanned
    // again.
    RzComboBox1_->clear();
    if (productList_)
        for (const ProductListEntry& p : productList_()) RzComboBox1_->addItem(p.name, p.id);
    ScanRegionCoatings();
    // With no coating found the rows stay blank, as FormCreate left them.
    if (scan_.count > 0) FillReductionFactorRows();
}

// Rebuilds the product list from the hidden combo box, item text as name and item data as ID, and
// leaves the result in scan_ for FillReductionFactorRows.
void Tfrm_Help_RF::ScanRegionCoatings() {
    std::vector<ProductListEntry> products;
    for (int k = 0; k < RzComboBox1_->count(); ++k)
        products.push_back({RzComboBox1_->itemText(k), RzComboBox1_->itemData(k).toString()});
    scan_.failures = 0;
    // The namespace must be written out: inside the class the plain name finds this method, which
    // takes no arguments. The same holds for the call in FillReductionFactorRows.
    quarn::ScanRegionCoatings(ProductDatabase(), products, scan_);
    // One notice for the showing, however many entries could not be read.
    if (scan_.failures > 0) ShowPlatformMessage(QStringLiteral("float vazio"));
}

// Copies the cells into a table, lets the free function change it in place and writes everything
// back. Whatever that function leaves alone keeps its present text, which is why FormShow blanks
// the cells first.
void Tfrm_Help_RF::FillReductionFactorRows() {
    ReductionFactorTable table;
    for (int r = 0; r < kCoatingCount; ++r)
        for (int c = 0; c < kReductionFactorColumns; ++c) table[static_cast<size_t>(r)][static_cast<size_t>(c)] = cell(r, c)->text();
    quarn::FillReductionFactorRows(scan_, table);
    for (int r = 0; r < kCoatingCount; ++r)
        for (int c = 0; c < kReductionFactorColumns; ++c) cell(r, c)->setText(table[static_cast<size_t>(r)][static_cast<size_t>(c)]);
}

void Tfrm_Help_RF::btn_Help_RFAuxClick() {
    // Without a picture window set, the "?" button does nothing.
    if (pictureBox_ != nullptr) RunModalDialog(*pictureBox_);
}

void Tfrm_Help_RF::RzBitBtn7Click() { accept(); }

// ---- Binding --------------------------------------------------------------------------------

void BindAmbientAndReductionFactorWindows(TForm1& form) {
    // The side panel's help button has no command hook: the main window hands it over.
    QPushButton* help = form.reductionFactorHelpButton();
    // The main window is the parent and deletes these windows. The handlers hold guarded pointers,
    // which turn null on deletion, so a late click is ignored.
    QPointer<Tfrm_AmbientSetup> ambient = new Tfrm_AmbientSetup(&form);
    QPointer<Tfrm_Help_RF> table = new Tfrm_Help_RF(&form);
    QPointer<Tfrm_HELP_RFAux> picture = new Tfrm_HELP_RFAux(&form);
    // The "?" button of the table and the side panel's help button open this same picture window.
    table->setPictureBox(picture);
    MainWindowCommands& c = form.commands();
    c.AmbientSetupClick = [ambient] {
        if (ambient != nullptr) RunModalDialog(*ambient);
    };
    c.dxBarButton65Click = [table] {
        if (table != nullptr) RunModalDialog(*table);
    };
    // The picture is the connection's context object, so the connection also ends when that window
    // is destroyed.
    if (help != nullptr)
        QObject::connect(help, &QPushButton::clicked, picture, [picture] {
            if (picture != nullptr) RunModalDialog(*picture);
        });
}

}  // namespace quarn

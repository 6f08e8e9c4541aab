/*
 * Implements the wall's small modal dialogs, which exchange data as text. The layer dimension
 * dialog leaves its result in its line edits for the caller to read after OK, with a combo
 * standing in for the hidden height field. The height chooser is given a grid and a row before it
 * is shown, and writes the chosen height straight into that row. The information box refreshes its
 * title from another widget at each showing, and its wall version adds a picture painted in code.
 * All of them prepare themselves in FormShow, run from showEvent just before the window appears.
 */
#include "ui/dialogs/wall_layer_dialogs.h"

#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "model/project.h"
#include "model/units.h"
#include "ui/common/dpi_rule.h"
#include "ui/common/translate_form.h"
#include "ui/common/translated_windows.h"
#include "ui/common/window_placement.h"
#include "ui/dialogs/dialog_parts.h"

namespace quarn {

// ---- TFormwdim ---------------------------------------------------------------------------------

TFormwdim::TFormwdim(QWidget* parent) : EntryDialog(parent) {
    setObjectName(QStringLiteral("Formwdim"));
    setModal(true);
    auto* grid = new QGridLayout;
    auto* host = new QWidget(this);
    host->setLayout(grid);
    EditWidth_ = LabelledEdit(grid, 0, "Label1", "&Width (m): ", 10301, "EditWidth");
    QLabel* heightLabel = nullptr;
    EditHeight_ = LabelledEdit(grid, 1, "Label2", "&Height (m):", 10306, "EditHeight", &heightLabel);
    // This hidden field, not the combo, holds the height: the caller sets it, the combo writes to
    // it, and OK tests it.
    EditHeight_->setReadOnly(true);
    EditHeight_->hide();
    // The combo takes the height field's place; the field keeps the text the caller gave.
    RzComboBox1_ = new QComboBox(host);
    RzComboBox1_->setObjectName(QStringLiteral("RzComboBox1"));
    RzComboBox1_->addItems({QStringLiteral("1.00"), QStringLiteral("0.50")});
    // The label's Alt shortcut has to lead to the visible combo, since the field it was made for
    // is hidden.
    heightLabel->setBuddy(RzComboBox1_);
    grid->addWidget(RzComboBox1_, 1, 1);
    Editoffset_ = LabelledEdit(grid, 2, "Label3", "&Offset (m): ", 10311, "Editoffset");

    Button1_ = TaggedButton(this, "Button1", "OK", 11030);
    Button1_->setDefault(true);
    Button2_ = TaggedButton(this, "Button2", "Cancel", 11035);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1_);
    buttons->addWidget(Button2_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(host);
    layout->addLayout(buttons);

    for (QLineEdit* e : {EditWidth_, EditHeight_, Editoffset_}) AddNumericField(e);
    // No section is built from a block without a width; the height is the combo's.
    SetFieldRange(EditWidth_, kRequiredPositive);
    SetFieldRange(EditHeight_, kRequiredPositive);
    SetFieldRange(Editoffset_, kRequired);
    SetCancelButton(Button2_);
    connect(Button1_, &QPushButton::clicked, this, &TFormwdim::Button1Click);
    connect(Button2_, &QPushButton::clicked, this, &QDialog::reject);
    // Only a choice the person makes writes the height; FormShow sets the item quietly.
    connect(RzComboBox1_, &QComboBox::activated, this, &TFormwdim::RzComboBox1Change);
    ApplyDpiRule(this);
}

void TFormwdim::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Running FormShow then would move the dialog to the pointer again and take the
    // focus back to the width.
    if (!event->spontaneous()) FormShow();
    EntryDialog::showEvent(event);
}

void TFormwdim::FormShow() {
    // Beside the pointer, but wholly on the screen: a block low on the screen would otherwise
    // open the dialog past the bottom edge.
    PlaceWindowAt(this, QCursor::pos() + QPoint(10, 0));
    TranslateForm(this);
    EditWidth_->setFocus();
    const QSignalBlocker quiet(RzComboBox1_);
    RzComboBox1_->setCurrentIndex(EditHeight_->text() == QStringLiteral("1.00") ? 0 : 1);
}

void TFormwdim::RzComboBox1Change() {
    // Index 0 is "1.00", in the order the constructor adds the items. FormShow compares with
    // exactly this text, so the two spellings must stay the same.
    EditHeight_->setText(RzComboBox1_->currentIndex() == 0 ? QStringLiteral("1.00")
                                                           : QStringLiteral("0.50"));
}

void TFormwdim::Button1Click() {
    // Nothing is converted here: after accept the caller finds the three values as texts. The
    // emptiness test comes second, so a field with bad content is dealt with by the numeric check
    // first.
    if (!CheckNumericFields()) return;
    if (EditWidth_->text().isEmpty() || EditHeight_->text().isEmpty() ||
        Editoffset_->text().isEmpty()) {
        EditWidth_->setFocus();
        return;
    }
    accept();
}

// ---- Tfrm_layer_altura_fixa ----------------------------------------------------------------------

Tfrm_layer_altura_fixa::Tfrm_layer_altura_fixa(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_layer_altura_fixa"));
    setModal(true);
    RzButton2_ = TaggedButton(this, "RzButton2", "1.00 m", 0);
    RzButton3_ = TaggedButton(this, "RzButton3", "0.50 m", 0);
    // The radio group and its Ok lie outside the window's visible part.
    RzButton1_ = TaggedButton(this, "RzButton1", "Ok", 0);
    RzButton1_->hide();
    // Radio buttons with the same parent exclude each other, so checking one in setRadioItem
    // unchecks the other without a button group.
    item0_ = new QRadioButton(QStringLiteral("1.00"), this);
    item1_ = new QRadioButton(QStringLiteral("0.50"), this);
    item0_->hide();
    item1_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RzButton2_);
    layout->addWidget(RzButton3_);
    setFixedWidth(kWidth);
    connect(RzButton2_, &QPushButton::clicked, this, &Tfrm_layer_altura_fixa::RzButton2Click);
    connect(RzButton3_, &QPushButton::clicked, this, &Tfrm_layer_altura_fixa::RzButton3Click);
    connect(RzButton1_, &QPushButton::clicked, this, &Tfrm_layer_altura_fixa::RzButton1Click);
    ApplyDpiRule(this);
}

void Tfrm_layer_altura_fixa::setTarget(QTableWidget* grid, int row, const QString& width,
                                       const QString& offset) {
    // The grid is only borrowed. grid_ is a guarded pointer that turns null if the grid is
    // destroyed, and writeHeight tests it. The target stays set after closing, so it has to be
    // given anew before the chooser is opened for another row.
    grid_ = grid;
    row_ = row;
    width_ = width;
    offset_ = offset;
}

void Tfrm_layer_altura_fixa::setRadioItem(int item) {
    (item == 1 ? item1_ : item0_)->setChecked(true);
}

void Tfrm_layer_altura_fixa::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        // FormShow comes first because it changes the caption and button texts, and the placing
        // that follows has to keep the finished window on the screen. Without an opening point the
        // position is left to Qt. A point once set is used for later showings too, until another
        // replaces it.
        FormShow();
        if (openingPoint_) PlaceWindowAt(this, *openingPoint_);
    }
    QDialog::showEvent(event);
}

void Tfrm_layer_altura_fixa::setOpeningPoint(QPoint frameTopLeft) { openingPoint_ = frameTopLeft; }

void Tfrm_layer_altura_fixa::FormShow() {
    // The unit system is read at every showing, so a change of units between two showings reaches
    // the button texts. The click handlers read it again to write the matching number.
    const bool imperial = ActiveUnitSystem() == 2;
    const QString unit = imperial ? QStringLiteral("(ft)") : QStringLiteral("(m)");
    const bool altura = LanguageCode == 1 || LanguageCode == 2;
    setWindowTitle((altura ? QStringLiteral("Altura ") : QStringLiteral("Height ")) + unit);
    RzButton2_->setText(imperial ? QStringLiteral("3.0 ft") : QStringLiteral("1.00 m"));
    RzButton3_->setText(imperial ? QStringLiteral("1.5 ft") : QStringLiteral("0.50 m"));
    RzButton2_->setFocus();
}

void Tfrm_layer_altura_fixa::writeHeight(const QString& text) {
    // Row 0 holds the column headings, so only rows from 1 to the last one are written. With no
    // grid or a row outside that range nothing is written, but the chooser still closes as
    // accepted.
    if (grid_ != nullptr && row_ >= 1 && row_ < grid_->rowCount()) {
        QTableWidgetItem* item = grid_->item(row_, 2);
        // A table cell has no item until one is set, so an untouched cell needs one before it can
        // take text.
        if (item == nullptr) {
            item = new QTableWidgetItem;
            grid_->setItem(row_, 2, item);
        }
        item->setText(text);
    }
    accept();
}

void Tfrm_layer_altura_fixa::RzButton2Click() {
    // The cell gets the bare number in the active unit, without the unit shown on the button: the
    // "3.0 ft" button writes "3.00", the "1.00 m" button "1.00".
    writeHeight(ActiveUnitSystem() == 2 ? QStringLiteral("3.00") : QStringLiteral("1.00"));
}

void Tfrm_layer_altura_fixa::RzButton3Click() {
    writeHeight(ActiveUnitSystem() == 2 ? QStringLiteral("1.5") : QStringLiteral("0.50"));
}

void Tfrm_layer_altura_fixa::RzButton1Click() {
    writeHeight(item1_->isChecked() ? QStringLiteral("0.50") : QStringLiteral("1.00"));
}

// ---- Information boxes ---------------------------------------------------------------------------

InformationBox::InformationBox(const QString& title, int titleTag, const QString& text,
                               int textTag, QWidget* parent)
    : QDialog(parent) {
    setModal(true);
    RzLabel129_ = new QLabel(title, this);
    RzLabel129_->setObjectName(QStringLiteral("RzLabel129"));
    // A widget's font is returned as a copy, so the bold and larger version takes effect only
    // through setFont.
    QFont big = RzLabel129_->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 2);
    RzLabel129_->setFont(big);
    // The title appears twice. RzLabel129 is overwritten from the title source at each showing,
    // while this second label carries the message number and so keeps the box's own title.
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("RzLabel1"));
    if (titleTag != 0) SetComponentTag(heading, titleTag);
    Image1_ = new QLabel(this);
    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->setAlignment(Qt::AlignCenter);
    text_ = new QLabel(text, this);
    text_->setObjectName(QStringLiteral("RzLabel2"));
    text_->setWordWrap(true);
    if (textTag != 0) SetComponentTag(text_, textTag);
    RzBitBtn7_ = TaggedButton(this, "RzBitBtn7", "&Ok", 0);
    RzBitBtn7_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(RzBitBtn7_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RzLabel129_);
    layout->addWidget(heading);
    layout->addWidget(Image1_);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    connect(RzBitBtn7_, &QPushButton::clicked, this, &QDialog::accept);
}

void InformationBox::setPicture(const QPixmap& picture) { Image1_->setPixmap(picture); }
void InformationBox::setText(const QString& text) { text_->setText(text); }

void InformationBox::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void InformationBox::FormShow() {
    // Translation runs before the title is copied, so the copied text is the one that stays.
    // titleSource_ is a guarded pointer: if the source was destroyed or never set, both branches
    // below are skipped and the title keeps its text.
    TranslateForm(this);
    // A dialog's title label gives its text; a window without one gives its caption.
    if (auto* label = qobject_cast<QLabel*>(titleSource_.data())) RzLabel129_->setText(label->text());
    else if (titleSource_ != nullptr) RzLabel129_->setText(titleSource_->windowTitle());
    RzBitBtn7_->setFocus();
}

Tfrm_wallsetup_inf::Tfrm_wallsetup_inf(QWidget* parent)
    : InformationBox(QStringLiteral("Wall information"), 151900,
                     QStringLiteral(
                         "Enter the base block first, then the gabion layers from the bottom "
                         "up. Width and height are those of each layer; the offset is the "
                         "distance of the layer's front face from the front of the base block. "
                         "The batter tilts the whole wall towards the backfill. Porosity is the "
                         "share of voids in the rock fill, in percent. Mark a layer in the "
                         "\"Strong face\" column to build its face with the strong-face product."),
                     151400, parent) {
    setObjectName(QStringLiteral("frm_wallsetup_inf"));
    setWindowTitle(QStringLiteral("Wall information"));
    RegisterTranslatedWindow(QStringLiteral("frm_wallsetup_inf"), this);
    // The picture is painted once, when the box is built, and reused for every showing.
    setPicture(DrawWallInformationPicture());
    ApplyDpiRule(this);
}

QPixmap DrawWallInformationPicture() {
    QPixmap picture(360, 220);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Backfill behind the wall.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 190, 140));
    // Painted before the wall, so that the blocks drawn later cover its left edge. Later shapes
    // lie over earlier ones throughout this function.
    p.drawPolygon(QPolygon({QPoint(170, 40), QPoint(350, 30), QPoint(350, 180), QPoint(200, 180)}));
    // Foundation.
    p.setBrush(QColor(170, 150, 110));
    p.drawRect(0, 180, 360, 40);
    // Base block and three layers, stepped towards the backfill.
    const QColor stone(150, 150, 150);
    p.setPen(QPen(Qt::black, 1));
    struct Block { int x, y, w, h; };
    // Pixel coordinates with y growing downwards. Each block's y plus its height is the y of the
    // block below: 50 + 30 = 80, 80 + 30 = 110, 110 + 30 = 140, and the base ends at 140 + 40 =
    // 180, where the foundation starts. Keep these sums when changing a size, or gaps appear
    // between the layers.
    const Block blocks[] = {{40, 140, 160, 40}, {60, 110, 130, 30}, {80, 80, 110, 30}, {100, 50, 90, 30}};
    for (const Block& b : blocks) {
        p.setBrush(stone);
        p.drawRect(b.x, b.y, b.w, b.h);
        p.setPen(QPen(QColor(90, 90, 90), 1, Qt::DotLine));
        // Dotted verticals every 15 pixels, starting inside the left edge and stopping before the
        // right one: the base block gets them from x 55 to 190, its edge being at 200.
        for (int gx = b.x + 15; gx < b.x + b.w; gx += 15) p.drawLine(gx, b.y, gx, b.y + b.h);
        // Back to the solid pen, or the outline of the next block would be dotted.
        p.setPen(QPen(Qt::black, 1));
    }
    // Dimensions of the base block and the top layer.
    p.setPen(QPen(Qt::darkBlue, 1));
    // The dimension lines repeat the block numbers: x 40 to 200 is the base width of 160, y 140 to
    // 180 its height of 40. They do not follow by themselves when the blocks change.
    p.drawLine(40, 196, 200, 196);
    p.drawText(QRect(40, 198, 160, 16), Qt::AlignCenter, QStringLiteral("Width"));
    p.drawLine(28, 140, 28, 180);
    p.drawText(QRect(0, 120, 40, 16), Qt::AlignLeft, QStringLiteral("Height"));
    // Runs from the base block's front at x 40 to the top layer's front at x 100, an offset of 60.
    // The dashed red line below extends the base front upwards as the reference.
    p.drawLine(40, 44, 100, 44);
    p.drawText(QRect(40, 26, 70, 16), Qt::AlignLeft, QStringLiteral("Offset"));
    p.setPen(QPen(Qt::darkRed, 1, Qt::DashLine));
    p.drawLine(40, 180, 40, 40);
    p.drawText(QRect(210, 150, 140, 16), Qt::AlignLeft, QStringLiteral("Base"));
    p.drawText(QRect(200, 52, 140, 16), Qt::AlignLeft, QStringLiteral("Top"));
    return picture;
}

}  // namespace quarn

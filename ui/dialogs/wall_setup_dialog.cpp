/*
 * Runs the wall setup dialog: general wall data, a grid with one row per gabion layer, and the
 * strong-face product. Grid row 0 holds the headings, row 1 the base block and the rows after it
 * the layers from the bottom up. Clicks and Enter lead through the cells, open the height chooser
 * and add rows. The strong-face and diaphragm marks are working copies loaded by FormShow, and the
 * project's records are written only by OK, once every field and cell has converted. The product
 * database is borrowed and may be absent.
 */
#include "ui/dialogs/wall_setup_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDomDocument>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "model/catalogue.h"
#include "model/layer_edits.h"
#include "model/product_numbers.h"
#include "model/project.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/dpi_rule.h"
#include "ui/common/message_dialogs.h"
#include "ui/common/translate_form.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/wall_layer_dialogs.h"

namespace quarn {

namespace {

// The mark arrays have 21 elements so that a grid row number is also the index. In the project's
// flag records element 0 is no row but the "used" flag for the whole set.
constexpr int kMarkedRows = 20;  // rows 1..20 carry a strong-face and a diaphragm mark
// Where a cell keeps the model value it was filled with, and the text that showed it.
constexpr int kShownValueRole = Qt::UserRole + 1;
constexpr int kShownTextRole = Qt::UserRole + 2;

QString Tr(const char* text, int number) {
    return QString::fromStdString(TranslateText(text, number));
}

QString LengthUnit() { return QString::fromStdString(UnitNames[1]); }

}  // namespace

// ---- LayerGrid ---------------------------------------------------------------------------------

LayerGrid::LayerGrid(QWidget* parent) : QTableWidget(parent) {}

// Double clicks and clicks on a selected cell would open a text editor in the height column, where
// a click is meant to open the height chooser. Refusing only these two triggers leaves typing and
// the edit key working in that column.
bool LayerGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool byMouse = trigger == QAbstractItemView::SelectedClicked || trigger == QAbstractItemView::DoubleClicked;
    if (byMouse && index.column() == 2 && index.row() >= 1) return false;
    return QTableWidget::edit(index, trigger, event);
}

// Puts the text of a cell still being edited into the grid. Code that reads cells, adds rows or
// opens the chooser calls this first, since until then the cell still holds its old text.
void LayerGrid::commitOpenEditor() {
    if (state() != QAbstractItemView::EditingState) return;
    const QModelIndex index = currentIndex();
    QWidget* editor = indexWidget(index);
    if (editor == nullptr) {
        // An ordinary cell editor is not an index widget: it is the focused child.
        for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget()) {
            // Climbs from the focused widget to the direct child of the viewport, which is the
            // editor itself even when the focus is on a widget inside it.
            if (w->parentWidget() == viewport()) {
                editor = w;
                break;
            }
        }
    }
    if (editor == nullptr) return;
    // Commit before close: closing alone would drop the typed text. NoHint keeps the grid from
    // moving on to another cell, which the callers decide themselves.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void LayerGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepting the key keeps it from travelling up to the dialog, where Enter would press the
        // default OK button. The grid announces it instead, and StringGridlayersEnterKey moves
        // through the cells.
        event->accept();
        emit enterPressed();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

// ---- StrongFaceMarkDelegate ----------------------------------------------------------------------

StrongFaceMarkDelegate::StrongFaceMarkDelegate(const std::array<bool, 21>* marks,
                                               QTableWidget* grid)
    : QStyledItemDelegate(grid), marks_(marks), grid_(grid) {}

// Paints the check box of the strong-face column: image 0 is the box with a green tick, any other
// number the empty box.
QPixmap StrongFaceMarkDelegate::markPicture(int image) {
    QPixmap picture(14, 14);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(1, 1, 12, 12);
    if (image == 0) {
        p.setPen(QPen(QColor(0, 110, 40), 2.2));
        p.drawLine(QPointF(3.5, 7.5), QPointF(6, 10.5));
        p.drawLine(QPointF(6, 10.5), QPointF(11, 3.5));
    }
    return picture;
}

// The column width is tested before it is set, because setting it on every painting would ask for
// yet another painting.
void StrongFaceMarkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    // Every painting keeps the row numbers out of sight.
    if (grid_->columnWidth(0) != 0) grid_->setColumnWidth(0, 0);
    QStyledItemDelegate::paint(painter, option, index);
    if (index.column() == 4 && index.row() >= 1) {
        const int row = index.row();
        // The row limit is tested before the array is read, as the marks end at row 20. Rows
        // beyond it show an empty box.
        const bool marked = row <= kMarkedRows && (*marks_)[static_cast<size_t>(row)];
        painter->drawPixmap(option.rect.topLeft() + QPoint(25, 4), markPicture(marked ? 0 : 1));
    }
}

QWidget* StrongFaceMarkDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const {
    return QStyledItemDelegate::createEditor(parent, option, index);
}

// ---- TFormwsetup ---------------------------------------------------------------------------------

TFormwsetup::TFormwsetup(QWidget* parent) : EntryDialog(parent) {
    setObjectName(QStringLiteral("Formwsetup"));
    setWindowTitle(QStringLiteral("Wall Set Up"));
    SetComponentTag(this, kCaptionTag);
    setModal(true);

    // General wall data.
    auto* general = new QGroupBox(this);
    general->setObjectName(QStringLiteral("GroupBox1"));
    auto* form = new QGridLayout(general);
    Editbatter_ = LabelledEdit(form, 0, "Label1", "Wall &batter (deg.): ", 10015, "Editbatter");
    Editwspweight_ = LabelledEdit(form, 1, "Label2", "Unit &weight (tf/m³): ", 10019, "Editwspweight");
    Editporosity_ = LabelledEdit(form, 2, "Label3", "&Porosity (%): ", 10020, "Editporosity");
    Checkgeot1_ = new QCheckBox(QStringLiteral("&Geotextile in backfill"), general);
    Checkgeot1_->setObjectName(QStringLiteral("Checkgeot1"));
    SetComponentTag(Checkgeot1_, 10025);
    form->addWidget(Checkgeot1_, 3, 0, 1, 2);
    Editfreduc1_ = LabelledEdit(form, 4, "Labelfreduc1", "&Friction reduction (%): ", 10030,
                                "Editfreduc1", &Labelfreduc1_);
    Checkgeot2_ = new QCheckBox(QStringLiteral("Geo&textile under base"), general);
    Checkgeot2_->setObjectName(QStringLiteral("Checkgeot2"));
    SetComponentTag(Checkgeot2_, 10035);
    form->addWidget(Checkgeot2_, 5, 0, 1, 2);
    Editfreduc2_ = LabelledEdit(form, 6, "Labelfreduc2", "F&riction reduction (%): ", 10040,
                                "Editfreduc2", &Labelfreduc2_);
    auto* hiddenAggressive = new QCheckBox(QStringLiteral("&Aggressive environment"), general);
    hiddenAggressive->setObjectName(QStringLiteral("checkagressive"));
    SetComponentTag(hiddenAggressive, 10120);
    hiddenAggressive->hide();

    // The mesh choice the dialog does not offer.
    RzGroupBox1_ = new QGroupBox(this);
    RzGroupBox1_->setObjectName(QStringLiteral("RzGroupBox1"));
    SetComponentTag(RzGroupBox1_, 10115);
    auto* meshLayout = new QHBoxLayout(RzGroupBox1_);
    ComboBox1_ = new QComboBox(RzGroupBox1_);
    ComboBox1_->setObjectName(QStringLiteral("ComboBox1"));
    Editres_ = new QLineEdit(RzGroupBox1_);
    Editres_->setObjectName(QStringLiteral("Editres"));
    Editres_->setReadOnly(true);
    meshLayout->addWidget(ComboBox1_);
    meshLayout->addWidget(Editres_);
    RzGroupBox1_->hide();
    // activated is emitted only for a choice the person makes, not for setCurrentIndex. The same
    // holds for the strong-face combo below, so code that changes the index has to call the
    // handler itself.
    connect(ComboBox1_, &QComboBox::activated, this, &TFormwsetup::ComboBox1Change);

    // The layers grid.
    gridGroup_ = new QGroupBox(this);
    gridGroup_->setObjectName(QStringLiteral("GroupBox2"));
    auto* gridLayout = new QVBoxLayout(gridGroup_);
    grid_ = new LayerGrid(gridGroup_);
    grid_->setObjectName(QStringLiteral("StringGridlayers"));
    grid_->setColumnCount(6);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(24);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing edits a cell at once. Opening the editor on every selection, as the grid first
    // did, would swallow the click that selects a height cell, and the chooser must open then.
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    // The delegate gets a pointer to the dialog's own marks, not a copy, so a toggled mark shows
    // at the next painting. The grid owns the delegate.
    grid_->setItemDelegate(new StrongFaceMarkDelegate(&strongMarks_, grid_));
    grid_->setMinimumHeight(200);
    // Its context menu belongs to the main window and never pops up by itself.
    grid_->setContextMenuPolicy(Qt::NoContextMenu);
    gridLayout->addWidget(grid_);
    connect(grid_, &QTableWidget::cellClicked, this, &TFormwsetup::StringGridlayersClick);
    connect(grid_, &LayerGrid::enterPressed, this, &TFormwsetup::StringGridlayersEnterKey);
    // The filter shows the dialog the grid's focus events, from which eventFilter picks out entry
    // by Tab.
    grid_->installEventFilter(this);
    // The signal reports every focus change in the application, hence the tests. A cell editor is
    // a descendant of the grid and counts as inside it. isAncestorOf stops at window borders, so
    // opening the height chooser does not send the focus to OK, nor does switching to another
    // program, where the new widget is null.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const auto inGrid = [this](QWidget* w) { return w != nullptr && (w == grid_ || grid_->isAncestorOf(w)); };
        // Leaving the grid for another control of the dialog: OK takes the focus unless
        // Cancel has it.
        if (inGrid(old) && !inGrid(now) && now != nullptr && isAncestorOf(now) && now != Button2_)
            Button1_->setFocus();
    });

    // The strong-face product.
    RzPanel3_ = new QWidget(this);
    RzPanel3_->setObjectName(QStringLiteral("RzPanel3"));
    auto* strongLayout = new QGridLayout(RzPanel3_);
    auto* strongTitle = new QLabel(QStringLiteral("Strong face"), RzPanel3_);
    strongTitle->setObjectName(QStringLiteral("RzLabel1"));
    SetComponentTag(strongTitle, 114700);
    cb_Strongface_ = new QComboBox(RzPanel3_);
    cb_Strongface_->setObjectName(QStringLiteral("cb_Strongface"));
    auto* meshLabel = TaggedLabel(RzPanel3_, "RzLabel2", "Mesh", 150100);
    ed_strong_mesh_ = new QLineEdit(RzPanel3_);
    ed_strong_mesh_->setObjectName(QStringLiteral("ed_strong_mesh"));
    ed_strong_mesh_->setReadOnly(true);
    strongLayout->addWidget(strongTitle, 0, 0);
    strongLayout->addWidget(cb_Strongface_, 0, 1);
    strongLayout->addWidget(meshLabel, 1, 0);
    strongLayout->addWidget(ed_strong_mesh_, 1, 1);
    connect(cb_Strongface_, &QComboBox::activated, this, &TFormwsetup::cb_StrongfaceChange);

    // The dialog's own menu, attached to no control; only Add is reached.
    PopupMenu1_ = new QMenu(this);
    PopupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    Addlayer1_ = PopupMenu1_->addAction(QStringLiteral("&Add layer"));
    Addlayer1_->setObjectName(QStringLiteral("Addlayer1"));
    SetComponentTag(Addlayer1_, 10100);
    Insertlayer1_ = PopupMenu1_->addAction(QStringLiteral("&Insert layer"));
    Insertlayer1_->setObjectName(QStringLiteral("Insertlayer1"));
    SetComponentTag(Insertlayer1_, 10105);
    connect(Addlayer1_, &QAction::triggered, this, &TFormwsetup::Addlayer1Click);

    Button1_ = TaggedButton(this, "Button1", "OK", 10045);
    Button1_->setDefault(true);
    Button2_ = TaggedButton(this, "Button2", "Cancel", 10050);
    auto* help = TaggedButton(this, "Button5", "Help", 10055);
    help->hide();
    btn_inf_ = TaggedButton(this, "btn_inf", "?", 0);
    btn_inf_->setFixedWidth(28);
    RzBitBtn1_ = TaggedButton(this, "RzBitBtn1", "Info", 0);
    connect(Button1_, &QPushButton::clicked, this, &TFormwsetup::Button1Click);
    connect(Button2_, &QPushButton::clicked, this, &TFormwsetup::Button2Click);
    connect(btn_inf_, &QPushButton::clicked, this, &TFormwsetup::btn_infClick);
    connect(RzBitBtn1_, &QPushButton::clicked, this, &TFormwsetup::btn_infClick);
    // A click on a box runs its handler; FormShow's programmatic changes call it directly.
    connect(Checkgeot1_, &QCheckBox::clicked, this, &TFormwsetup::Checkgeot1Click);
    connect(Checkgeot2_, &QCheckBox::clicked, this, &TFormwsetup::Checkgeot2Click);

    auto* left = new QVBoxLayout;
    auto* infoRow = new QHBoxLayout;
    infoRow->addStretch(1);
    infoRow->addWidget(btn_inf_);
    left->addLayout(infoRow);
    left->addWidget(general);
    left->addWidget(RzGroupBox1_);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(gridGroup_, 1);
    right->addWidget(RzPanel3_);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(RzBitBtn1_);
    buttons->addStretch(1);
    buttons->addWidget(Button1_);
    buttons->addWidget(Button2_);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    for (QLineEdit* e : {Editbatter_, Editwspweight_, Editporosity_, Editfreduc1_, Editfreduc2_})
        AddNumericField(e);
    // What the analyses accept: a batter from 0 to below 90°, a porosity below 100 %,
    // reductions of a friction in percent.
    SetFieldRange(Editbatter_, kBatterRange);
    SetFieldRange(Editporosity_, kPorosityPercent);
    SetFieldRange(Editfreduc1_, kPercent);
    SetFieldRange(Editfreduc2_, kPercent);
    SetCancelButton(Button2_);

    heightChooser_ = new Tfrm_layer_altura_fixa(this);
    information_ = new Tfrm_wallsetup_inf(this);
    // The box copies this dialog's caption each time it shows, so its title follows the language.
    information_->setTitleSource(this);
    // Two rows are the least the grid can have, headings and base block. This also creates their
    // cell items, which later code uses without testing for null.
    setRowCount(2);
    ApplyDpiRule(this);
}

TFormwsetup::~TFormwsetup() {
    // Deleting the child widgets moves the focus; the watch must not run on a half-destroyed
    // dialog.
    disconnect(focusWatch_);
}

void TFormwsetup::showEvent(QShowEvent* event) {
    // Only showings asked for by the program reload the marks. A restore from the minimized state
    // is spontaneous and must not throw away marks the person has changed.
    if (!event->spontaneous()) FormShow();
    EntryDialog::showEvent(event);
}

bool TFormwsetup::eventFilter(QObject* watched, QEvent* event) {
    // Entering the grid from another control by the keyboard starts at the base width. A
    // mouse click selects the clicked cell instead (the first platform selected the base
    // width first and then the clicked cell, which ends the same).
    if (watched == grid_ && event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) StringGridlayersEnter();
    }
    return EntryDialog::eventFilter(watched, event);
}

// ---- Grid helpers --------------------------------------------------------------------------------

void TFormwsetup::setRowCount(int rows) {
    // A request outside the range is adjusted rather than refused: 0 gives 2 rows, and anything
    // above the limit gives kMaxRows.
    rows = std::clamp(rows, 2, kMaxRows);
    grid_->setRowCount(rows);
    // Existing items keep their texts, only missing ones are created. labelRows sets flags on the
    // items of every row without a null test, so this has to be finished before it runs.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 6; ++c)
            if (grid_->item(r, c) == nullptr) grid_->setItem(r, c, new QTableWidgetItem);
    labelRows();
}

int TFormwsetup::rowCount() const { return grid_->rowCount(); }

QString TFormwsetup::cell(int row, int column) const {
    const QTableWidgetItem* item = grid_->item(row, column);
    return item != nullptr ? item->text() : QString();
}

void TFormwsetup::setCell(int row, int column, const QString& text) {
    QTableWidgetItem* item = grid_->item(row, column);
    if (item == nullptr) {
        item = new QTableWidgetItem;
        grid_->setItem(row, column, item);
    }
    item->setText(text);
}

// Stores the exact value and the text shown for it beside the cell. As long as the text is
// unchanged, convertCell returns the stored value, so opening the dialog and pressing OK does not
// round the project's numbers to what the field displays.
void TFormwsetup::setCellValue(int row, int column, double value) {
    const QString text = FieldText(value);
    setCell(row, column, text);
    QTableWidgetItem* item = grid_->item(row, column);
    item->setData(kShownValueRole, value);
    item->setData(kShownTextRole, text);
}

void TFormwsetup::setDiaphragmMark(int row, bool mark) {
    // Rows without a mark of their own, the heading row included, are ignored.
    if (row >= 1 && row <= kMarkedRows) diaphragmMarks_[static_cast<size_t>(row)] = mark;
}

// Rewrites headings, row numbers, the Base and Top marks, cell flags and column widths from the
// current row count, language and length unit. It has to run after each change of any of these;
// setRowCount and FormShow both call it.
void TFormwsetup::labelRows() {
    const int rows = rowCount();
    const QString unit = QStringLiteral(" (") + LengthUnit() + QStringLiteral(")");
    setCell(0, 0, Tr("Layer", 10200));
    setCell(0, 1, Tr("Width", 10205) + unit);
    setCell(0, 2, Tr("Height", 10210) + unit);
    setCell(0, 3, Tr("Offset", 10215) + unit);
    setCell(0, 4, Tr("Strong face", 114700));
    setCell(0, 5, QString());
    setCell(1, 5, Tr("Base", 10220));
    for (int r = 1; r < rows; ++r) {
        setCell(r, 0, QString::number(r));
        // The last row is the top, so an added row takes the word over and the former top is
        // cleared. With 4 rows, row 1 is Base, row 2 blank and row 3 Top; with 2 rows there is
        // only the base.
        if (r >= 2) setCell(r, 5, r == rows - 1 ? Tr("Top", 10225) : QString());
    }
    // Fixed cells cannot be selected or edited. Columns 4 and 5 can be selected but not typed in,
    // because their marks change by clicks.
    const Qt::ItemFlags fixed = Qt::ItemIsEnabled;
    const Qt::ItemFlags editable = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    const Qt::ItemFlags readOnly = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const QBrush headerBrush(QColor(230, 230, 230));
    for (int c = 0; c < 6; ++c) {
        grid_->item(0, c)->setFlags(fixed);
        grid_->item(0, c)->setBackground(headerBrush);
    }
    for (int r = 1; r < rows; ++r) {
        grid_->item(r, 0)->setFlags(fixed);
        for (int c = 1; c <= 3; ++c) grid_->item(r, c)->setFlags(editable);
        grid_->item(r, 4)->setFlags(readOnly);
        grid_->item(r, 5)->setFlags(readOnly);
    }
    // The base block has no offset.
    grid_->item(1, 3)->setFlags(fixed);
    // Each column as wide as its header text + 5 pixels, plus the cell's own text margins,
    // which this grid draws and the first platform's did not.
    const QFontMetrics metrics(grid_->font());
    const int margins = 2 * (grid_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid_) + 4);
    int total = 0;
    for (int c = 1; c <= 4; ++c) {
        grid_->setColumnWidth(c, metrics.horizontalAdvance(cell(0, c)) + 5 + margins);
        total += grid_->columnWidth(c);
    }
    // Column 5 has an empty heading, so the word for the base in row 1 sets its width instead.
    grid_->setColumnWidth(5, metrics.horizontalAdvance(cell(1, 5)) + 5 + margins);
    total += grid_->columnWidth(5);
    grid_->setColumnWidth(0, 0);
    // The grid is 325 pixels wide, or as wide as its columns when the font needs more.
    const int frame = 2 * grid_->frameWidth() + grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    gridWidth_ = std::max(kGridWidth, total + frame);
    grid_->setFixedWidth(gridWidth_);
}

void TFormwsetup::selectCell(int row, int column) {
    // The focus goes to the grid first, so that typing lands in the selected cell even when a
    // button or another window had the focus.
    grid_->setFocus();
    grid_->setCurrentCell(row, column);
}

QPoint TFormwsetup::enterChooserPosition(int row, int column) const {
    // Adds the positions of dialog, group box and grid, then a fixed step for each column and row.
    // For row 2, column 1 the chooser opens 60 pixels right of the grid's corner and 2 * 27 + 27 =
    // 81 below it.
    return QPoint(x() + gridGroup_->x() + grid_->x() + 50 * column + 10,
                  y() + gridGroup_->y() + grid_->y() + 27 * row + 27);
}

void TFormwsetup::chooseHeight(int row, QPoint position) {
    // An open editor must be closed before the chooser opens: its text would otherwise be missed
    // here, and could later overwrite the height the chooser writes into the same row.
    grid_->commitOpenEditor();
    double height = 0.0;
    // The value is compared, not the text, so "0.5" and "0.50" both count as half. An empty or
    // unreadable cell selects the full height.
    const bool half = ParseRequiredNumber(cell(row, 2).toStdString(), height) && height == 0.5;
    heightChooser_->setTarget(grid_, row, cell(row, 1), cell(row, 3));
    heightChooser_->setRadioItem(half ? 1 : 0);
    heightChooser_->setFixedWidth(Tfrm_layer_altura_fixa::kWidth);
    heightChooser_->setOpeningPoint(position);
    // Modal, so when this returns the chooser has either written the cell itself or been dismissed
    // and left it alone. The callers go on to the next cell in both cases.
    RunModalDialog(*heightChooser_);
}

// ---- Showing --------------------------------------------------------------------------------------

void TFormwsetup::FormShow() {
    grid_->setFixedWidth(gridWidth_);
    // The panel opens on the stored "used" flag, before the row marks are loaded. From then on
    // updateStrongFacePanel keeps it in step with the marks.
    RzPanel3_->setEnabled(StrongFaceSetup.flags[0]);
    setStrongFaceSelection();
    for (int r = 1; r <= kMarkedRows; ++r) {
        const auto i = static_cast<size_t>(r);
        // Clicks change these copies only, so Cancel has nothing to undo and the next showing
        // starts from the project again.
        strongMarks_[i] = StrongFaceSetup.flags[i];
        // The diaphragms the project holds (from its file): OK keeps them unless a click
        // clears one.
        diaphragmMarks_[i] = DiaphragmFlags.flags[i];
    }
    // The language or the length unit may have changed since the last showing, and the headings
    // contain both.
    labelRows();
    TranslateForm(this);
    // The mesh chooser that would fill this is never shown.
    Editres_->setText(QString());
    grid_->viewport()->update();
}

// Brings the product combo in line with the panel: nothing chosen while it is disabled, the stored
// product while it is enabled, or the first product if none was stored.
void TFormwsetup::setStrongFaceSelection() {
    const QSignalBlocker quiet(cb_Strongface_);
    if (!RzPanel3_->isEnabled()) {
        cb_Strongface_->setCurrentIndex(-1);
        ed_strong_mesh_->clear();
        return;
    }
    if (StrongFaceSetup.productIndex == -1) {
        cb_Strongface_->setCurrentIndex(cb_Strongface_->count() > 0 ? 0 : -1);
        // Setting the index from code does not emit activated, so the handler that shows the
        // product's mesh is called directly.
        cb_StrongfaceChange();
    } else {
        // A stored index past the end of the present product list selects nothing.
        cb_Strongface_->setCurrentIndex(StrongFaceSetup.productIndex < cb_Strongface_->count()
                                            ? StrongFaceSetup.productIndex
                                            : -1);
    }
}

// Called after every click in the grid. The panel is enabled exactly while at least one row
// carries a strong-face mark.
void TFormwsetup::updateStrongFacePanel() {
    bool any = false;
    for (int r = 1; r <= kMarkedRows; ++r) any = any || strongMarks_[static_cast<size_t>(r)];
    // The selection is set again only when the panel opens or closes: a product the person
    // chose while it stays open is their choice, which a click elsewhere must not undo.
    if (any == RzPanel3_->isEnabled()) return;
    RzPanel3_->setEnabled(any);
    setStrongFaceSelection();
}

// ---- Grid events -----------------------------------------------------------------------------------

void TFormwsetup::StringGridlayersClick(int row, int column) {
    if (row >= 1) {
        if (column == 2) {
            // A height click opens the chooser beside the pointer, then moves on to where the next
            // entry belongs: the row's offset or, for a lone base block, the width of a newly
            // added first layer.
            chooseHeight(row, QCursor::pos() + QPoint(10, 0));
            if (row == 1) {
                if (rowCount() == 2) {
                    Addlayer1Click();
                    selectCell(2, 1);
                }
            } else {
                selectCell(row, 3);
            }
        } else if (column == 4 && row <= kMarkedRows) {
            bool& mark = strongMarks_[static_cast<size_t>(row)];
            mark = !mark;
            // The marks are kept outside the grid's cell data, so the grid does not notice the
            // change and has to be told to repaint.
            grid_->viewport()->update();
        } else if (column == 5 && row <= kMarkedRows) {
            // A click can only clear a diaphragm mark, never set one.
            diaphragmMarks_[static_cast<size_t>(row)] = false;
        }
    }
    updateStrongFacePanel();
}

// Enter leads through the input in order: width, height chooser, offset, then the width of the
// next row, with a new row added after the last one. The grid can so be filled from the bottom up
// without the mouse.
void TFormwsetup::StringGridlayersEnterKey() {
    grid_->commitOpenEditor();
    const int row = grid_->currentRow();
    const int column = grid_->currentColumn();
    if (row < 1) return;
    // Taken before a row can be added, since Addlayer1Click changes the row count.
    const bool lastRow = row == rowCount() - 1;
    if (row == 1) {
        // The base has no offset to enter, so once its width and height are given the selection
        // goes straight to the first layer in row 2.
        if (column == 1) chooseHeight(1, enterChooserPosition(row, column));
        if (column == 1 || column == 3) {
            if (lastRow) Addlayer1Click();
            if (rowCount() > 2) selectCell(2, 1);
        }
        return;
    }
    if (column == 1 || column == 2) {
        chooseHeight(row, enterChooserPosition(row, column));
        selectCell(row, 3);
    } else if (column == 3) {
        if (lastRow) Addlayer1Click();
        // At the row limit Addlayer1Click adds nothing, so there is no next row and the selection
        // stays where it is.
        if (row + 1 < rowCount()) selectCell(row + 1, 1);
    }
}

void TFormwsetup::StringGridlayersEnter() {
    grid_->setCurrentCell(1, 1);
}

// Adds an empty layer on top. With 2 rows the new row gets index 2, the old row count, and
// setRowCount moves the Top mark to it.
void TFormwsetup::Addlayer1Click() {
    const int rows = rowCount();
    if (rows >= kMaxRows) return;
    grid_->commitOpenEditor();
    setRowCount(rows + 1);
    for (int c = 1; c <= 3; ++c) setCell(rows, c, QString());
    // Both menu items are switched off once the last permitted row is in use.
    const bool room = rowCount() < kMaxRows;
    Addlayer1_->setEnabled(room);
    Insertlayer1_->setEnabled(room);
}

// ---- Other controls ----------------------------------------------------------------------------------

void TFormwsetup::Checkgeot1Click() {
    // A reduction belongs to its geotextile. While the box is unchecked, OK neither checks this
    // field nor reads it, and stores EmptyValue instead.
    Editfreduc1_->setEnabled(Checkgeot1_->isChecked());
    Labelfreduc1_->setEnabled(Checkgeot1_->isChecked());
}

void TFormwsetup::Checkgeot2Click() {
    Editfreduc2_->setEnabled(Checkgeot2_->isChecked());
    Labelfreduc2_->setEnabled(Checkgeot2_->isChecked());
}

void TFormwsetup::cb_StrongfaceChange() {
    // Without a product database there is no mesh to look up, and the displayed text stays.
    if (const QDomDocument* doc = document()) ShowStrongFaceMesh(*doc);
}

void TFormwsetup::btn_infClick() { RunModalDialog(*information_); }

void TFormwsetup::ComboBox1Change() {
    const int item = ComboBox1_->currentIndex();
    // Two indices are checked in turn: the combo item into the list of choices, and the number
    // found there into the mesh table, whose valid entries start at 1.
    if (item < 0 || item >= MeshChoices.count) return;
    const int mesh = MeshChoices.index[static_cast<size_t>(item)];
    if (mesh >= 1 && mesh <= MeshCount) Editres_->setText(FieldText(MeshTable[static_cast<size_t>(mesh)].strength));
}

const QDomDocument* TFormwsetup::document() const { return productDocument_; }

namespace {

/// The ProductList entries of a product database, in document order.
QList<QDomElement> ProductEntries(const QDomDocument& document) {
    QList<QDomElement> entries;
    // A missing element gives a null one, whose children are null as well. A database without this
    // path, or an empty document, therefore yields an empty list and no error.
    const QDomElement list = document.documentElement()
                                 .firstChildElement(QStringLiteral("DATABASE"))
                                 .firstChildElement(QStringLiteral("ProductList"));
    for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        entries.append(e);
    return entries;
}

}  // namespace

void TFormwsetup::ShowStrongFaceMesh(const QDomDocument& document) {
    // Each combo item carries the product's ID as its data. The lookup goes by that ID, so the
    // order of the combo and of the database need not agree.
    const QString id = cb_Strongface_->currentData().toString();
    if (cb_Strongface_->currentIndex() < 0 || id.isEmpty()) return;
    for (const QDomElement& e : ProductEntries(document)) {
        if (e.attribute(QStringLiteral("ID")) != id) continue;
        ed_strong_mesh_->setText(e.attribute(QStringLiteral("Mesh")));
        return;
    }
}

QString TFormwsetup::strongFaceProductName() const {
    // With strong face in use the stored index names the product, so a choice in the combo that OK
    // has not yet confirmed is not reported.
    if (!StrongFaceSetup.flags[0]) return cb_Strongface_->currentText();
    const int item = StrongFaceSetup.productIndex;
    return item >= 0 && item < cb_Strongface_->count() ? cb_Strongface_->itemText(item) : QString();
}

// Loads the chosen product's numbers into StrongFaceSetup. The record is written as a whole,
// either with one entry's values or with zeros, so numbers of two products never mix.
void TFormwsetup::ReadStrongFaceProduct(const QDomDocument& document) {
    const QString id = cb_Strongface_->currentIndex() >= 0 ? cb_Strongface_->currentData().toString()
                                                           : QString();
    StrongFaceRecord& s = StrongFaceSetup;
    if (id.isEmpty()) {
        s.zmtCalculated = s.zmtDouble = s.pu10 = s.pu05 = 0.0;
        return;
    }
    for (const QDomElement& e : ProductEntries(document)) {
        if (e.attribute(QStringLiteral("ID")) != id) continue;
        // All three numbers of one entry, or none of them; a ZMT value not above 0 cannot be
        // checked with and refuses the entry too.
        const char* const fields[] = {kZmtField, "PU10", "PU05"};
        double numbers[3] = {};
        bool usable = true;
        for (int k = 0; k < 3 && usable; ++k) {
            const std::string text = e.attribute(QString::fromLatin1(fields[k])).toStdString();
            // Only the first field, k == 0, is read under the stricter rule. The loop ends at the
            // first refused number, so one entry produces at most one message.
            const ProductNumberFault fault = ReadProductNumber(text, k == 0, numbers[k]);
            if (fault == ProductNumberFault::None) continue;
            usable = false;
            ShowPlatformMessage(QString::fromStdString(ProductRefusedText(
                cb_Strongface_->currentText().toStdString(), id.toStdString(), fields[k], text, fault)));
        }
        // The search goes on after a refused entry, so a later entry with the same ID can still
        // supply the numbers. If none does, the zeros after the loop apply.
        if (!usable) continue;
        s.zmtCalculated = numbers[0];
        // The double value is twice the calculated one: a ZMT of 40 gives 80.
        s.zmtDouble = 2.0 * numbers[0];
        s.pu10 = numbers[1];
        s.pu05 = numbers[2];
        return;
    }
    // A refused product lends no values, not even those of the product chosen before it.
    s.zmtCalculated = s.zmtDouble = s.pu10 = s.pu05 = 0.0;
}

// ---- OK and Cancel ---------------------------------------------------------------------------------

bool TFormwsetup::convertCell(int row, int column, double& value) {
    // Reads one cell as a number, preferring the exact value from setCellValue while the text is
    // still the one it wrote. If 0.984 was shown as "0.98", an untouched cell returns 0.984, while
    // a cell changed to "0.99" is parsed as 0.99.
    const QTableWidgetItem* item = grid_->item(row, column);
    const bool asShown = item != nullptr && item->data(kShownTextRole).isValid() &&
                         item->data(kShownTextRole).toString() == item->text();
    if (asShown) {
        value = item->data(kShownValueRole).toDouble();
        return true;
    }
    QString problem = Tr("Invalid numeric format", 13);
    if (ParseOptionalNumber(cell(row, column).toStdString(), value)) {
        // No block is built from a width or height of 0 or less: the analyses refuse it.
        const bool size = column == 1 || column == 2;
        // The offset may be any number, negative ones included. For a width or height only a set
        // value is held to the range; one that is not set passes.
        if (!size || WithinRange(value, kPositive) || !IsSet(value)) return true;
        const QString where = row == 1 ? Tr("Base", 10220) : Tr("Layer", 10200) + QStringLiteral(" ") + QString::number(row);
        problem = RangeMessage(cell(0, column) + QStringLiteral(", ") + where, kPositive);
    }
    // Selected once so the cell in question is marked while the notice shows, and again afterwards
    // so that the focus is back on it for the correction.
    selectCell(row, column);
    ShowNotice(problem);
    selectCell(row, column);
    return false;
}

void TFormwsetup::Button1Click() {
    // Convert everything before anything reaches the model: a refused OK followed by Cancel
    // must leave the project as it was.
    QVector<QLineEdit*> fields{Editbatter_, Editwspweight_, Editporosity_, Editres_};
    if (Checkgeot1_->isChecked()) fields.append(Editfreduc1_);
    if (Checkgeot2_->isChecked()) fields.append(Editfreduc2_);
    // The focus may still be in a cell editor when OK runs, and its text has to reach the grid
    // before the cells are read.
    grid_->commitOpenEditor();
    if (!CheckNumericFields(fields)) return;
    // Everything is collected in this local record. An early return below leaves WallSetupEdit
    // untouched.
    WallSetupRecord edit;
    edit.batter = FieldValue(Editbatter_);
    edit.rockfillUnitWeight = FieldValue(Editwspweight_);
    edit.porosity = FieldValue(Editporosity_);
    edit.spareStrength = FieldValue(Editres_);
    edit.reduction1 = Checkgeot1_->isChecked() ? FieldValue(Editfreduc1_) : EmptyValue;
    edit.reduction2 = Checkgeot2_->isChecked() ? FieldValue(Editfreduc2_) : EmptyValue;
    edit.geotextile1 = Checkgeot1_->isChecked();
    edit.geotextile2 = Checkgeot2_->isChecked();
    edit.plasticCoated = false;
    const int rows = rowCount();
    // The heading row and the base are not layers: 5 rows make 3 layers.
    edit.layerCount = rows - 2;
    if (!convertCell(1, 1, edit.baseWidth) || !convertCell(1, 2, edit.baseHeight)) return;
    for (int r = 2; r < rows; ++r) {
        // An empty offset counts as flush with the base front. The zero is written into the grid
        // too, so the person sees it if a later cell is refused.
        if (cell(r, 3).isEmpty()) setCell(r, 3, QStringLiteral("0.00"));
        // Grid row r is layer r - 1, so the first layer, in row 2, goes to element 1, and element
        // 0 is not filled here.
        GabionLayer& layer = edit.layers[static_cast<size_t>(r - 1)];
        if (!convertCell(r, 1, layer.width) || !convertCell(r, 2, layer.height) ||
            !convertCell(r, 3, layer.offset))
            return;
    }

    // From here on nothing is refused any more, so the project's records may be changed.
    bool anyDiaphragm = false, anyStrong = false, diaphragmsCleared = false;
    for (int r = 1; r <= kMarkedRows; ++r) {
        const auto i = static_cast<size_t>(r);
        StrongFaceSetup.flags[i] = strongMarks_[i];
        anyDiaphragm = anyDiaphragm || diaphragmMarks_[i];
        anyStrong = anyStrong || strongMarks_[i];
        // Compared with the project's flags before they are overwritten. As clicks only clear
        // marks, a difference means that one was removed.
        diaphragmsCleared = diaphragmsCleared || diaphragmMarks_[i] != DiaphragmFlags.flags[i];
    }
    // The diaphragm flags change only when the person cleared a mark: the file's own flags,
    // the "used" flag included, stay as they were read.
    if (diaphragmsCleared) {
        for (int r = 1; r <= kMarkedRows; ++r)
            DiaphragmFlags.flags[static_cast<size_t>(r)] = diaphragmMarks_[static_cast<size_t>(r)];
        // Recomputed from what is left: clearing one of two marks keeps the "used" flag set,
        // clearing the last one resets it.
        DiaphragmFlags.flags[0] = anyDiaphragm;
    }
    StrongFaceSetup.flags[0] = anyStrong;
    StrongFaceSetup.productIndex = cb_Strongface_->currentIndex();
    // With no database an empty document is passed, which holds no products, so the strong-face
    // numbers become zero. A refused product shows its message here, but OK still completes.
    ReadStrongFaceProduct(productDocument_ != nullptr ? *productDocument_ : QDomDocument());
    // Replaces the whole record in one step, after the strong-face data is in place and before
    // enableRun_ is called, so that the callback finds the new wall.
    WallSetupEdit = edit;
    if (enableRun_) enableRun_();
    accept();
}

void TFormwsetup::Button2Click() { reject(); }

// Cancel, the Escape key and the window's close button all end here, so the pending flag is
// cleared whichever way the dialog is given up. OK goes through accept and leaves the flag alone.
void TFormwsetup::reject() {
    ZmtWallSetupPending = false;
    EntryDialog::reject();
}

}  // namespace quarn

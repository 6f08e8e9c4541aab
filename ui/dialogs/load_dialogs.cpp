/*
 * Implements the modal entry dialogs for the foundation, the loads on the backfill, the loads on
 * the wall and the seismic coefficients. Each constructor builds the widgets once, and FormShow
 * refills them from the edit records whenever the program shows the dialog. OK checks the entries
 * first and returns with nothing stored if one fails; otherwise it writes the records and accepts.
 * The two load dialogs share LoadClassCodes, with 0 and 1 for the wall and 2 to 6 for the
 * backfill, and the seismic dialog also updates the working load data.
 */
#include "ui/dialogs/load_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "model/catalogue.h"
#include "model/entry_rules.h"
#include "model/layer_edits.h"
#include "model/project.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/dpi_rule.h"
#include "ui/common/message_dialogs.h"
#include "ui/common/translate_form.h"
#include "ui/common/translated_windows.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/field_information_boxes.h"
#include "ui/dialogs/numeric_edit.h"
#include "ui/section_view/section_view_state.h"

namespace quarn {

namespace {

// The item order is the meaning of the stored code: item index plus one is the class, so the order
// must not change even though the texts do. designedItem counts from 1 as well, so 4 preselects
// "Variable Unfavorable ".
QComboBox* LoadClassCombo(QWidget* parent, const char* name, int designedItem) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems({QStringLiteral("Permanent Favorable "), QStringLiteral("Permanent Unfavorable "),
                     QStringLiteral("Variable Favorable "), QStringLiteral("Variable Unfavorable ")});
    combo->setCurrentIndex(designedItem - 1);
    RegisterLoadClassBox(combo);  // its item texts follow the language
    return combo;
}

/// A stored load class (1..4) as a combo item; another value leaves the combo as it is.
void ShowClass(QComboBox* combo, int code) {
    // A code outside the range is not reset to a default: the box keeps its item, and with a
    // standard selected OK then stores that item as the class.
    if (code >= 1 && code <= 4) combo->setCurrentIndex(code - 1);
}

// QTableWidget returns null for a cell without an item, which reads as empty here, just like a
// cell holding only spaces.
QString GridText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item != nullptr ? item->text().trimmed() : QString();
}

/// A "Class" label over the load class boxes.
QLabel* ClassLabel(QWidget* parent, const char* name) { return TaggedLabel(parent, name, "Class", 13040); }

/// A stored line load as the grid shows it.
QString LineLoadText(double v) { return FieldText(v); }

/// A tagged text of a grid header (not a widget, so the form's translation does not reach it).
void TranslateHeader(QTableWidget* grid, int column, const char* text, int tag) {
    // Without a bound catalogue the English text given by the caller is used, so the header is
    // never left blank.
    const bool bound = CatalogueModule != nullptr && CatalogueLookup != nullptr;
    grid->horizontalHeaderItem(column)->setText(bound ? QString::fromStdString(TaggedText(tag))
                                                      : QString::fromUtf8(text));
}

}  // namespace

// ---- Tfoundationform -------------------------------------------------------------------------------

Tfoundationform::Tfoundationform(QWidget* parent) : EntryDialog(parent) {
    // labels_ and edits_ run in parallel: 0 to 2 are the top surface, 3 to 5 the soil and 6 and 7
    // the additional fields. FormShow, the information buttons and OK address the fields by these
    // positions.
    setObjectName(QStringLiteral("foundationform"));
    setWindowTitle(QStringLiteral("Foundation setup"));
    SetComponentTag(this, 12000);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitleLabel(this, "RzLabel4", "Foundation setup", 12000));
    auto* top = new QGroupBox(QStringLiteral("&Top surface"), this);
    SetComponentTag(top, 12005);
    auto* topGrid = new QGridLayout(top);
    // The initial height is a numeric edit limited by the wall's height; text that is not a
    // number is checked there as in every other field.
    labels_[0] = TaggedLabel(top, "Label1", "Initial &height (m): ", 12006);
    Edit1_ = new NumericEdit(top);
    Edit1_->setObjectName(QStringLiteral("Edit1"));
    Edit1_->setMinimumWidth(90);
    // The "&" in the caption gives a shortcut only through a buddy, which has to be set by hand
    // for this field because it is not made by LabelledEdit.
    labels_[0]->setBuddy(Edit1_);
    topGrid->addWidget(labels_[0], 0, 0);
    topGrid->addWidget(Edit1_, 0, 1);
    // The same widget is kept under two names: Edit1_ for its numeric value and limit, edits_[0]
    // so that the loops over the fields include it.
    edits_[0] = Edit1_;
    edits_[1] = LabelledEdit(topGrid, 1, "Label2", "&Length (m): ", 12011, "Edit2", &labels_[1]);
    edits_[2] = LabelledEdit(topGrid, 2, "Label3", "&Slope (deg.): ", 12015, "Edit3", &labels_[2]);
    QPushButton* info[4] = {};
    info[0] = MarkAndInfo(topGrid, 0, "RzLabel1", "[h]", "btn_inf");
    info[1] = MarkAndInfo(topGrid, 1, "RzLabel2", "[D]", "btn_inf2");
    info[2] = MarkAndInfo(topGrid, 2, "RzLabel3", "[ β1]", "btn_inf3");
    auto* soil = new QGroupBox(QStringLiteral("Soil &properties"), this);
    SetComponentTag(soil, 11020);
    auto* soilGrid = new QGridLayout(soil);
    edits_[3] = LabelledEdit(soilGrid, 0, "Label4", "Specific &weight (tf/m³): ", 11024, "Edit4", &labels_[3]);
    edits_[4] = LabelledEdit(soilGrid, 1, "Label5", "&Friction angle (deg.): ", 11025, "Edit5", &labels_[4]);
    edits_[5] = LabelledEdit(soilGrid, 2, "Label6", "&Cohesion (tf/m²): ", 11028, "Edit6", &labels_[5]);
    auto* extra = new QGroupBox(QStringLiteral("&Additional"), this);
    SetComponentTag(extra, 12050);
    auto* extraGrid = new QGridLayout(extra);
    edits_[6] = LabelledEdit(extraGrid, 0, "Label7", "&Max. pressure (tf/m²): ", 12053, "Edit7", &labels_[6]);
    edits_[7] = LabelledEdit(extraGrid, 1, "Label8", "&Water table height (m): ", 12056, "Edit8", &labels_[7]);
    // Placed by hand in the last column, since this field has no mark beside it as the top surface
    // fields do.
    info[3] = InfoButton(extra, "btn_inf4");
    extraGrid->addWidget(info[3], 1, 3);
    // The soil fields line up with the others.
    for (QGridLayout* g : {soilGrid, extraGrid}) g->setColumnMinimumWidth(3, 28);
    layout->addWidget(top);
    layout->addWidget(soil);
    layout->addWidget(extra);
    buttons_.build(this, layout);
    for (QLineEdit* e : edits_) AddNumericField(e);
    SetFieldRange(edits_[3], kPositive);  // the analyses refuse a unit weight of 0 or less
    connect(buttons_.ok, &QPushButton::clicked, this, &Tfoundationform::Button1Click);
    connect(info[0], &QPushButton::clicked, this, &Tfoundationform::btn_infClick);
    connect(info[1], &QPushButton::clicked, this, &Tfoundationform::btn_inf2Click);
    connect(info[2], &QPushButton::clicked, this, &Tfoundationform::btn_inf3Click);
    connect(info[3], &QPushButton::clicked, this, &Tfoundationform::btn_inf4Click);
    // The dialog is the parent of the box, so one box serves all four buttons and is deleted with
    // the dialog.
    information_ = new Tfrm_fndsetup_inf(this);
    information_->setTitleSource(findChild<QLabel*>(QStringLiteral("RzLabel4")));
    ApplyDpiRule(this);
}

// The numbers are those listed in Tfrm_fndsetup_inf, which start with the slope, so they run
// against the order of the fields here.
void Tfoundationform::btn_infClick() { information_->ShowField(4, labels_[0]); }
void Tfoundationform::btn_inf2Click() { information_->ShowField(3, labels_[1]); }
void Tfoundationform::btn_inf3Click() { information_->ShowField(2, labels_[2]); }
// The label index is 7, not 3: the fourth button belongs to the water table height, the last of
// the eight fields.
void Tfoundationform::btn_inf4Click() { information_->ShowField(5, labels_[7]); }

// A spontaneous show event comes from the window system, for example when a minimized window is
// restored. Refilling the fields then would throw away what the user has typed, so only a show
// made by the program loads the record.
void Tfoundationform::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FormShow();
    EntryDialog::showEvent(event);
}

void Tfoundationform::FormShow() {
    const FoundationRecord& f = FoundationEdit;
    // The old limit must not cut the new value before the new limit is known.
    Edit1_->setMaximum(EmptyValue);
    Edit1_->setValue(f.height);
    // Listed in the order of the fields, friction before cohesion. values[0] belongs to edits_[1],
    // because the initial height has been set separately above.
    const double values[7] = {f.length, f.slope, f.unitWeight, f.friction, f.cohesion, f.maxPressure, f.waterHeight};
    for (int i = 0; i < 7; ++i) ShowFieldValue(edits_[i + 1], values[i]);
    TranslateForm(this);
    Edit1_->setFocus();
    // Worked out from the wall at each show, so a wall changed since the last time gives a new
    // limit.
    Edit1_->setMaximum(FoundationHeightLimit(WallData));
}

// The queued call runs once control is back in the event loop, after the focus has settled. Qt
// drops it if the dialog is destroyed before then.
void Tfoundationform::FieldLeft(QLineEdit* field) {
    // The advice follows the fields below the initial height only, as it always has.
    if (field == Edit1_) return;
    // After the field's own check, which was posted first; a box opened inside the focus
    // change itself would take the focus from the field being entered.
    QMetaObject::invokeMethod(this, &Tfoundationform::adviseCoating, Qt::QueuedConnection);
}

void Tfoundationform::adviseCoating() {
    // The call was queued, so the dialog may have been closed in the meantime; the advice would
    // then appear without its form.
    if (!isVisible()) return;
    // Works on the texts as they stand in the fields, not on the record, so the advice follows
    // entries that OK has not stored yet.
    if (!CoatingAdviceDue(edits_[7]->text().toStdString(), Edit1_->text().toStdString(), CurrentCoating)) return;
    ShowPlatformMessage(QString::fromStdString(TranslateText(
        "Attention! Recommended to use gabion with polymer coating due to the presence of water in "
        "contact with the face of the wall.",
        19000)));
}

void Tfoundationform::Button1Click() {
    // All eight fields are checked before the first assignment, so a refused entry leaves the
    // record untouched and the dialog open.
    if (!CheckNumericFields(QVector<QLineEdit*>(std::begin(edits_), std::end(edits_)))) return;
    FoundationRecord& f = FoundationEdit;
    f.height = Edit1_->value();
    f.length = FieldValue(edits_[1]);
    f.slope = FieldValue(edits_[2]);
    f.unitWeight = FieldValue(edits_[3]);
    // The record holds cohesion before friction; the fields show friction first.
    f.friction = FieldValue(edits_[4]);
    f.cohesion = FieldValue(edits_[5]);
    f.maxPressure = FieldValue(edits_[6]);
    f.waterHeight = FieldValue(edits_[7]);
    // The view state is optional; without one the dialog still stores its values.
    if (viewState_ != nullptr) viewState_->RenderViewResetPending = false;
    accept();
}

// ---- Tbkloadsform ----------------------------------------------------------------------------------

Tbkloadsform::Tbkloadsform(QWidget* parent) : EntryDialog(parent) {
    setObjectName(QStringLiteral("bkloadsform"));
    setWindowTitle(QStringLiteral("Loads on backfill"));
    SetComponentTag(this, 13000);  // the caption follows the language, as the title does
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitleLabel(this, "RzLabel1", "Loads on backfill", 13000));
    auto* uniform = new QGroupBox(QStringLiteral("&Uniform loads"), this);
    SetComponentTag(uniform, 13005);
    auto* uniformGrid = new QGridLayout(uniform);
    // Row 0 of this grid is left for the "Class" heading over the boxes, so the loads start at row
    // 1.
    Edit1_ = LabelledEdit(uniformGrid, 1, "Label1", "&1st load (tf/m²): ", 13008, "Edit1", &Label1_);
    Edit2_ = LabelledEdit(uniformGrid, 2, "Label2", "&2nd load (tf/m²): ", 13013, "Edit2", &Label2_);
    auto* info1 = InfoButton(uniform, "btn_inf");
    auto* info2 = InfoButton(uniform, "btn_inf2");
    uniformGrid->addWidget(info1, 1, 2);
    uniformGrid->addWidget(info2, 2, 2);
    classWidgets_[0] = ClassLabel(uniform, "Label3");
    uniformGrid->addWidget(classWidgets_[0], 0, 3);
    // combos_ holds the two uniform loads first and the three line loads after them, the same
    // order as LoadClassCodes from index 2 on.
    combos_[0] = LoadClassCombo(uniform, "RzComboBox1", 4);
    combos_[1] = LoadClassCombo(uniform, "RzComboBox2", 4);
    uniformGrid->addWidget(combos_[0], 1, 3);
    uniformGrid->addWidget(combos_[1], 2, 3);

    auto* lines = new QGroupBox(this);
    auto* linesGrid = new QGridLayout(lines);
    RzLabel3_ = TaggedLabel(lines, "RzLabel3", "&Line loads", 13015);
    auto* info3 = InfoButton(lines, "btn_inf3");
    auto* heading = new QHBoxLayout;
    heading->addWidget(RzLabel3_);
    heading->addWidget(info3);
    heading->addStretch(1);
    linesGrid->addLayout(heading, 0, 0, 1, 2);
    linesGrid->addWidget(TaggedLabel(lines, "Label5", "Loads", 13020), 1, 0, Qt::AlignHCenter);
    StringGrid1_ = new QTableWidget(3, 3, lines);
    StringGrid1_->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1_->setHorizontalHeaderLabels({QString(), QStringLiteral("Value"), QStringLiteral("Offset")});
    StringGrid1_->verticalHeader()->hide();
    StringGrid1_->setColumnWidth(0, 24);
    StringGrid1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1_->horizontalHeader()->setStretchLastSection(true);
    StringGrid1_->verticalHeader()->setDefaultSectionSize(30);
    // Exactly three rows of 30 pixels, the header and the frame at top and bottom. The scroll bars
    // are switched off, so a smaller height would hide the last row.
    StringGrid1_->setFixedHeight(3 * 30 + StringGrid1_->horizontalHeader()->sizeHint().height() +
                                 2 * StringGrid1_->frameWidth());
    StringGrid1_->setMinimumWidth(220);
    RzLabel3_->setBuddy(StringGrid1_);
    linesGrid->addWidget(StringGrid1_, 2, 0);
    // The class panel beside the grid: one box per row.
    auto* panel = new QFrame(lines);
    panel->setObjectName(QStringLiteral("RzPanel1"));
    auto* panelGrid = new QGridLayout(panel);
    panelGrid->setContentsMargins(0, 0, 0, 0);
    panelGrid->addWidget(ClassLabel(panel, "Label6"), 0, 0);
    const int headerHeight = StringGrid1_->horizontalHeader()->sizeHint().height();
    // An empty row as tall as the grid's header, less 4 pixels, brings the first class box down to
    // the first load row.
    panelGrid->setRowMinimumHeight(1, headerHeight - 4);
    for (int r = 0; r < 3; ++r) {
        // Each cell gets its item here because FormShow writes through item() without a null
        // check.
        for (int c = 0; c < 3; ++c) StringGrid1_->setItem(r, c, new QTableWidgetItem);
        // Enabled but neither selectable nor editable: the first column only shows the row number.
        StringGrid1_->item(r, 0)->setFlags(Qt::ItemIsEnabled);
        combos_[2 + r] = LoadClassCombo(panel, r == 0 ? "RzComboBox3" : r == 1 ? "RzComboBox4" : "RzComboBox5", 4);
        combos_[2 + r]->setFixedHeight(28);
        panelGrid->addWidget(combos_[2 + r], 2 + r, 0);
    }
    // Qt disables children with their parent, so switching the panel off greys its heading and its
    // three boxes together.
    classWidgets_[1] = panel;
    linesGrid->addWidget(panel, 1, 1, 2, 1, Qt::AlignTop);
    layout->addWidget(uniform);
    layout->addWidget(lines);
    buttons_.build(this, layout);
    // Only the two line edits are registered as numeric fields; the cells of the grid are checked
    // at OK by ReadLineLoadRows.
    AddNumericField(Edit1_);
    AddNumericField(Edit2_);
    connect(buttons_.ok, &QPushButton::clicked, this, &Tbkloadsform::Button1Click);
    connect(info1, &QPushButton::clicked, this, &Tbkloadsform::btn_infClick);
    connect(info2, &QPushButton::clicked, this, &Tbkloadsform::btn_inf2Click);
    connect(info3, &QPushButton::clicked, this, &Tbkloadsform::btn_inf3Click);
    information_ = new Tfrm_bkloads_inf(this);
    information_->setTitleSource(findChild<QLabel*>(QStringLiteral("RzLabel1")));
    ApplyDpiRule(this);
}

// Pictures 2, 3 and 4 of Tfrm_bkloads_inf are the first uniform load, the second one and the line
// loads, so here the numbers follow the fields.
void Tbkloadsform::btn_infClick() { information_->ShowField(2, Label1_); }
void Tbkloadsform::btn_inf2Click() { information_->ShowField(3, Label2_); }
void Tbkloadsform::btn_inf3Click() { information_->ShowField(4, RzLabel3_); }

void Tbkloadsform::showEvent(QShowEvent* event) {
    // As in the foundation dialog, a restored window must keep the typed loads, so only the
    // program's own show reloads them.
    if (!event->spontaneous()) FormShow();
    EntryDialog::showEvent(event);
}

void Tbkloadsform::FormShow() {
    for (int i = 0; i < 5; ++i) {
        // Indices 0 and 1 belong to the loads on the wall, so the five classes of this dialog are
        // at 2 to 6.
        ShowClass(combos_[i], LoadClassCodes[static_cast<size_t>(2 + i)]);
        // The classes can be chosen only while a standard is selected; OK applies the same
        // condition before it stores them.
        combos_[i]->setEnabled(NormativeSelected);
    }
    for (QWidget* w : classWidgets_) w->setEnabled(NormativeSelected);
    const LoadsRecord& l = LoadsEdit;
    ShowFieldValue(Edit1_, l.backfillLoad1);
    ShowFieldValue(Edit2_, l.backfillLoad2);
    for (int r = 0; r < 3; ++r) {
        StringGrid1_->item(r, 0)->setText(QString::number(r + 1));
        const bool shown = r < l.LineLoadCount;
        // LineLoad is indexed from 1 while grid rows start at 0: row 0 shows LineLoad[1]. With a
        // count of 2 the third row stays blank whatever the record holds there.
        const LineLoad& load = l.LineLoad[static_cast<size_t>(r + 1)];
        StringGrid1_->item(r, 1)->setText(shown ? LineLoadText(load.value) : QString());
        StringGrid1_->item(r, 2)->setText(shown ? LineLoadText(load.distance) : QString());
        // A row OK finds as it was shown keeps its load exactly (the texts have two decimals).
        shownRows_[static_cast<size_t>(r)] = {shown, load, GridText(StringGrid1_, r, 1), GridText(StringGrid1_, r, 2)};
    }
    TranslateForm(this);
    // Has to be repeated at each show, so that the headers follow a language changed since the
    // last one.
    TranslateHeader(StringGrid1_, 1, "Value", 13022);
    TranslateHeader(StringGrid1_, 2, "Offset", 13021);
}

void Tbkloadsform::Button1Click() {
    // Covers the two uniform loads; the grid follows in its own step below. Both must pass before
    // the record changes.
    if (!CheckNumericFields()) return;
    // Every complete row is converted before anything is written.
    std::array<LineLoadRow, MaxLineLoads> rows;
    for (int r = 0; r < MaxLineLoads; ++r)
        rows[static_cast<size_t>(r)] = {GridText(StringGrid1_, r, 1).toStdString(),
                                        GridText(StringGrid1_, r, 2).toStdString()};
    LineLoadRows read = ReadLineLoadRows(rows);
    // badRow counts from 1 and 0 means that no row failed, hence the minus one for the table.
    // badColumn is used as it is, because the value and the offset stand in columns 1 and 2.
    if (read.badRow != 0) {
        ShowNotice(QString::fromStdString(TranslateText("Invalid numeric format", 13)));
        StringGrid1_->setCurrentCell(read.badRow - 1, read.badColumn);
        StringGrid1_->setFocus();
        return;
    }
    // A load's number can differ from its row, so fromRow tells where it was typed: if load 2 came
    // from the third row, fromRow[2] is 3 and r is 2. Its texts are compared with what that row
    // showed. A load stored as 1.234 and shown as 1.23 thus keeps 1.234 unless one of the row's
    // two texts was changed.
    for (int n = 1; n <= read.count; ++n) {
        const int r = read.fromRow[static_cast<size_t>(n)] - 1;
        // Guards the access to shownRows_, which has one entry per grid row.
        if (r < 0 || r >= MaxLineLoads) continue;
        const ShownLineLoad& was = shownRows_[static_cast<size_t>(r)];
        if (was.shown && was.value == GridText(StringGrid1_, r, 1) && was.offset == GridText(StringGrid1_, r, 2))
            read.loads[static_cast<size_t>(n)] = was.load;
    }
    LoadsRecord& l = LoadsEdit;
    l.backfillLoad1 = FieldValue(Edit1_);
    l.backfillLoad2 = FieldValue(Edit2_);
    // Loads past the count are emptied: the report pages print line loads by index.
    for (int n = 1; n <= MaxLineLoads; ++n) l.LineLoad[static_cast<size_t>(n)] = read.loads[static_cast<size_t>(n)];
    // Written from the same result as the loads above, so the count and the list agree.
    l.LineLoadCount = read.count;
    // Without a standard the boxes are disabled, and the codes chosen earlier stay as they are.
    if (NormativeSelected) {
        LoadClassCodes[2] = combos_[0]->currentIndex() + 1;
        LoadClassCodes[3] = combos_[1]->currentIndex() + 1;
        // The boxes are read by grid row but the loads are stored by their number. The classes
        // therefore pass through the same row mapping before they go to codes 4 to 6, so that a
        // class is not left behind when its load takes another number.
        std::array<int, MaxLineLoads> classes{};
        for (int r = 0; r < MaxLineLoads; ++r) classes[static_cast<size_t>(r)] = combos_[2 + r]->currentIndex() + 1;
        const auto moved = CompactedLineLoadClasses(read, classes);
        for (int r = 0; r < MaxLineLoads; ++r) LoadClassCodes[static_cast<size_t>(4 + r)] = moved[static_cast<size_t>(r)];
    }
    accept();
}

// ---- Twloadsform -----------------------------------------------------------------------------------

Twloadsform::Twloadsform(QWidget* parent) : EntryDialog(parent) {
    // The grid has a "Class" heading in row 0, the uniform load in row 1, the line load's heading
    // in row 2 and its value and offset in rows 3 and 4. The second class box stands beside the
    // line load's value.
    setObjectName(QStringLiteral("wloadsform"));
    setWindowTitle(QStringLiteral("Loads on wall"));
    SetComponentTag(this, 13030);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitleLabel(this, "RzLabel4", "Loads on wall", 13030));
    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    classLabels_[0] = ClassLabel(group, "Label4");
    grid->addWidget(classLabels_[0], 0, 3);
    edits_[0] = LabelledEdit(grid, 1, "RzLabel5", "&Uniform load (tf/m²)", 13033, "Edit1", &RzLabel5_);
    RzLabel1_ = TaggedLabel(group, "RzLabel1", "&Line load", 13035);
    grid->addWidget(RzLabel1_, 2, 0, 1, 2);
    edits_[1] = LabelledEdit(grid, 3, "Label2", "&Load (tf/m): ", 13037, "Edit2");
    // The line load's heading is no field itself; as its buddy, the load edit takes the focus when
    // the heading's shortcut is pressed.
    RzLabel1_->setBuddy(edits_[1]);
    edits_[2] = LabelledEdit(grid, 4, "Label3", "&Offset (m): ", 13041, "Edit3");
    auto* info1 = InfoButton(group, "btn_inf");
    auto* info2 = InfoButton(group, "btn_inf2");
    grid->addWidget(info1, 1, 2);
    grid->addWidget(info2, 2, 2);
    classLabels_[1] = ClassLabel(group, "Label5");
    grid->addWidget(classLabels_[1], 2, 3);
    // Both boxes start at item 3, "Variable Favorable ", while the backfill dialog starts at 4.
    // This shows only until a stored code from 1 to 4 replaces it.
    combos_[0] = LoadClassCombo(group, "RzComboBox1", 3);
    combos_[1] = LoadClassCombo(group, "RzComboBox2", 3);
    grid->addWidget(combos_[0], 1, 3);
    grid->addWidget(combos_[1], 3, 3);
    layout->addWidget(group);
    buttons_.build(this, layout);
    for (QLineEdit* e : edits_) AddNumericField(e);
    connect(buttons_.ok, &QPushButton::clicked, this, &Twloadsform::Button1Click);
    connect(info1, &QPushButton::clicked, this, &Twloadsform::btn_infClick);
    connect(info2, &QPushButton::clicked, this, &Twloadsform::btn_inf2Click);
    information_ = new Tfrm_wloads_inf(this);
    information_->setTitleSource(findChild<QLabel*>(QStringLiteral("RzLabel4")));
    ApplyDpiRule(this);
}

// Tfrm_wloads_inf lists the line load as 2 and the uniform load as 3, the reverse of the buttons.
void Twloadsform::btn_infClick() { information_->ShowField(3, RzLabel5_); }
void Twloadsform::btn_inf2Click() { information_->ShowField(2, RzLabel1_); }

void Twloadsform::showEvent(QShowEvent* event) {
    // Only a show made by the program reloads the record; a window restored by the system keeps
    // its entries.
    if (!event->spontaneous()) FormShow();
    EntryDialog::showEvent(event);
}

void Twloadsform::FormShow() {
    for (int i = 0; i < 2; ++i) {
        // The first two load classes are the wall's: 0 for the uniform load and 1 for the line
        // load.
        ShowClass(combos_[i], LoadClassCodes[static_cast<size_t>(i)]);
        combos_[i]->setEnabled(NormativeSelected);
        classLabels_[i]->setEnabled(NormativeSelected);
    }
    ShowFieldValue(edits_[0], LoadsEdit.wallLoad);
    ShowFieldValue(edits_[1], LoadsEdit.wallLineLoad);
    ShowFieldValue(edits_[2], LoadsEdit.wallLineOffset);
    TranslateForm(this);
}

void Twloadsform::Button1Click() {
    if (!CheckNumericFields()) return;
    // The offset text is rebuilt from the load and the offset together, after the check and before
    // the values are read. The stored offset is thus the one the field holds at the end.
    edits_[2]->setText(QString::fromStdString(
        WallLineOffsetText(edits_[1]->text().toStdString(), edits_[2]->text().toStdString())));
    LoadsEdit.wallLoad = FieldValue(edits_[0]);
    LoadsEdit.wallLineLoad = FieldValue(edits_[1]);
    LoadsEdit.wallLineOffset = FieldValue(edits_[2]);
    // As in the backfill dialog, the class codes change only while a standard is selected.
    if (NormativeSelected)
        for (int i = 0; i < 2; ++i) LoadClassCodes[static_cast<size_t>(i)] = combos_[i]->currentIndex() + 1;
    accept();
}

// ---- Tseismicform ----------------------------------------------------------------------------------

Tseismicform::Tseismicform(QWidget* parent) : EntryDialog(parent) {
    setObjectName(QStringLiteral("seismicform"));
    setWindowTitle(QStringLiteral("Seismic action"));
    SetComponentTag(this, 13050);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitleLabel(this, "RzLabel4", "Seismic action", 13050));
    auto* group = new QGroupBox(QStringLiteral("Acceleration coefs."), this);
    SetComponentTag(group, 13055);
    auto* grid = new QGridLayout(group);
    // The labels are kept as members because their captions, in the current language, become the
    // text of the information box.
    Edit1_ = LabelledEdit(grid, 0, "Label1", "&Horizontal: ", 13060, "Edit1", &Label1_);
    Edit2_ = LabelledEdit(grid, 1, "Label2", "&Vertical:", 13065, "Edit2", &Label2_);
    auto* info1 = MarkAndInfo(grid, 0, "RzLabel1", "[kh]", "btn_inf");
    auto* info2 = MarkAndInfo(grid, 1, "RzLabel2", "[kv]", "btn_inf2");
    layout->addWidget(group);
    buttons_.build(this, layout);
    AddNumericField(Edit1_);
    AddNumericField(Edit2_);
    SetFieldRange(Edit1_, kSeismicHorizontal);  // a coefficient of gravity's share
    connect(buttons_.ok, &QPushButton::clicked, this, &Tseismicform::Button1Click);
    connect(info1, &QPushButton::clicked, this, &Tseismicform::btn_infClick);
    connect(info2, &QPushButton::clicked, this, &Tseismicform::btn_inf2Click);
    // This box carries a translated note besides its pictures; it belongs to the dialog like the
    // boxes of the other forms.
    information_ = new Tfrm_seismic_inf(this);
    information_->setTitleSource(findChild<QLabel*>(QStringLiteral("RzLabel4")));
    ApplyDpiRule(this);
}

// Picture 2 is the horizontal action and 3 the vertical one, as listed in Tfrm_seismic_inf.
void Tseismicform::btn_infClick() { information_->ShowField(2, Label1_); }
void Tseismicform::btn_inf2Click() { information_->ShowField(3, Label2_); }

void Tseismicform::showEvent(QShowEvent* event) {
    // Skips the show events of the window system, so coefficients typed but not yet confirmed
    // survive minimizing and restoring.
    if (!event->spontaneous()) FormShow();
    EntryDialog::showEvent(event);
}

void Tseismicform::FormShow() {
    // An empty coefficient is stored as 0 at OK, as "0.00" typed would be.
    ShowFieldValue(Edit1_, IsSet(LoadsEdit.kh) ? LoadsEdit.kh : 0.0,
                   QString::fromStdString(SeismicCoefficientText(LoadsEdit.kh)));
    // The value and the displayed text are passed separately, so the field can show a formatted
    // text while the number keeps its own precision. An unset coefficient is replaced by 0 only in
    // the value; its text comes from SeismicCoefficientText.
    ShowFieldValue(Edit2_, IsSet(LoadsEdit.kv) ? LoadsEdit.kv : 0.0,
                   QString::fromStdString(SeismicCoefficientText(LoadsEdit.kv)));
    TranslateForm(this);
    Edit1_->setFocus();
}

void Tseismicform::Button1Click() {
    if (!CheckNumericFields()) return;
    // A field that still shows its stored value is read through FieldValue; a text the user has
    // changed is converted by SeismicCoefficient instead. Both coefficients follow the same rule.
    LoadsEdit.kh = ShowsStoredValue(Edit1_) ? FieldValue(Edit1_) : SeismicCoefficient(Edit1_->text().toStdString());
    LoadsEdit.kv = ShowsStoredValue(Edit2_) ? FieldValue(Edit2_) : SeismicCoefficient(Edit2_->text().toStdString());
    // One coefficient above zero is enough: kh = 0.1 with kv = 0 turns the seismic state on, and
    // two zeros turn it off.
    SeismicActive = LoadsEdit.kh > 0.0 || LoadsEdit.kv > 0.0;
    // The whole load record is copied, not just the two coefficients. Both this copy and
    // SeismicActive must be in place before the callback below runs, so that it works with the new
    // state; the callback may be empty and is then skipped.
    LoadsData = LoadsEdit;
    // The design approaches offered depend on the seismic state.
    if (reselectStandard_) reselectStandard_();
    accept();
}

}  // namespace quarn

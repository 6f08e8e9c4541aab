/*
 * Builds four modal entry dialogs and moves their values between the fields and the shared edit
 * records. Each one refills its fields from the model when the program shows it, and its OK
 * handler writes them back only once the numeric check has passed, then accepts the dialog. Until
 * then the records stay as they were. The backfill and wall dialogs also share the LoadClassCodes
 * array, each with its own range of slots, and touch it only while NormativeSelected is true. The
 * seismic dialog goes further: it copies LoadsEdit into LoadsData, sets SeismicActive and
 * refreshes the normative panel.
 */
#include "ui/load_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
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
#include "model/layer_edits.h"
#include "model/project.h"
#include "ui/dialog_parts.h"
#include "ui/dpi_rule.h"
#include "ui/message_dialogs.h"
#include "ui/normative_panel.h"
#include "ui/translate_form.h"
#include "ui/translated_windows.h"

namespace quarn {

namespace {

// The item order is the stored code order: code 1 is item 0 and code 4 is item 3, so the items
// must not be rearranged. designedItem counts from 1 as well; 4 preselects index 3, "Variable
// Unfavorable", and 3 preselects index 2, "Variable Favorable".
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
    if (code >= 1 && code <= 4) combo->setCurrentIndex(code - 1);
}

// A cell without an item reads as empty text, and so does a cell holding only spaces, because the
// text is trimmed. Callers can therefore test isEmpty() alone.
QString GridText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item != nullptr ? item->text().trimmed() : QString();
}

}  // namespace

// ---- Tfoundationform -------------------------------------------------------------------------------

Tfoundationform::Tfoundationform(QWidget* parent) : EntryDialog(parent) {
    setObjectName(QStringLiteral("foundationform"));
    setWindowTitle(QStringLiteral("Foundation setup"));
    SetComponentTag(this, 12000);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitleLabel(this, "RzLabel4", "Foundation setup", 12000));
    auto* top = new QGroupBox(QStringLiteral("&Top surface"), this);
    SetComponentTag(top, 12005);
    auto* topGrid = new QGridLayout(top);
    // The position in edits_ is what ties a field to its record member: 0 to 2 are the top
    // surface, 3 to 5 the soil, 6 and 7 the additional values. FormShow and Button1Click list the
    // members in this same order, so a new field has to be added in all three places.
    edits_[0] = LabelledEdit(topGrid, 0, "Label1", "Initial &height (m): ", 12006, "Edit1");
    edits_[1] = LabelledEdit(topGrid, 1, "Label2", "&Length (m): ", 12011, "Edit2");
    edits_[2] = LabelledEdit(topGrid, 2, "Label3", "&Slope (deg.): ", 12015, "Edit3");
    auto* soil = new QGroupBox(QStringLiteral("Soil &properties"), this);
    SetComponentTag(soil, 11020);
    auto* soilGrid = new QGridLayout(soil);
    edits_[3] = LabelledEdit(soilGrid, 0, "Label4", "Specific &weight (tf/m³): ", 11024, "Edit4");
    edits_[4] = LabelledEdit(soilGrid, 1, "Label5", "&Friction angle (deg.): ", 11025, "Edit5");
    edits_[5] = LabelledEdit(soilGrid, 2, "Label6", "&Cohesion (tf/m²): ", 11028, "Edit6");
    auto* extra = new QGroupBox(QStringLiteral("&Additional"), this);
    SetComponentTag(extra, 12050);
    auto* extraGrid = new QGridLayout(extra);
    edits_[6] = LabelledEdit(extraGrid, 0, "Label7", "&Max. pressure (tf/m²): ", 12053, "Edit7");
    edits_[7] = LabelledEdit(extraGrid, 1, "Label8", "&Water table height (m): ", 12056, "Edit8");
    layout->addWidget(top);
    layout->addWidget(soil);
    layout->addWidget(extra);
    buttons_.build(this, layout);
    for (QLineEdit* e : edits_) AddNumericField(e);
    connect(buttons_.ok, &QPushButton::clicked, this, &Tfoundationform::Button1Click);
    ApplyDpiRule(this);
}

// A spontaneous show event comes from the window system, for example when a minimized window is
// restored. Refilling the fields then would throw away what the person has typed, so only a show
// made by the program loads the record. The other dialogs here follow the same rule.
void Tfoundationform::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FormShow();
    EntryDialog::showEvent(event);
}

void Tfoundationform::FormShow() {
    const FoundationRecord& f = FoundationEdit;
    // The order must match edits_, since the loop below pairs value i with field i.
    const double values[8] = {f.height,   f.length,   f.slope,       f.unitWeight,
                              f.friction, f.cohesion, f.maxPressure, f.waterHeight};
    for (int i = 0; i < 8; ++i) edits_[i]->setText(FieldText(values[i]));
    TranslateForm(this);
    edits_[0]->setFocus();
}

void Tfoundationform::Button1Click() {
    // A failed check returns before the first assignment, so the dialog stays open and
    // FoundationEdit keeps all its old values.
    if (!CheckNumericFields()) return;
    FoundationRecord& f = FoundationEdit;
    f.height = FieldValue(edits_[0]);
    f.length = FieldValue(edits_[1]);
    f.slope = FieldValue(edits_[2]);
    f.unitWeight = FieldValue(edits_[3]);
    f.friction = FieldValue(edits_[4]);
    f.cohesion = FieldValue(edits_[5]);
    f.maxPressure = FieldValue(edits_[6]);
    f.waterHeight = FieldValue(edits_[7]);
    accept();
}

// ---- Tbkloadsform ----------------------------------------------------------------------------------

Tbkloadsform::Tbkloadsform(QWidget* parent) : EntryDialog(parent) {
    setObjectName(QStringLiteral("bkloadsform"));
    setWindowTitle(QStringLiteral("Loads on backfill"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitleLabel(this, "RzLabel1", "Loads on backfill", 13000));
    auto* uniform = new QGroupBox(QStringLiteral("&Uniform loads"), this);
    SetComponentTag(uniform, 13005);
    auto* uniformGrid = new QGridLayout(uniform);
    Edit1_ = LabelledEdit(uniformGrid, 0, "Label1", "&1st load (tf/m²): ", 13008, "Edit1");
    Edit2_ = LabelledEdit(uniformGrid, 1, "Label2", "&2nd load (tf/m²): ", 13013, "Edit2");
    combos_[0] = LoadClassCombo(uniform, "RzComboBox1", 4);
    combos_[1] = LoadClassCombo(uniform, "RzComboBox2", 4);
    uniformGrid->addWidget(combos_[0], 0, 2);
    uniformGrid->addWidget(combos_[1], 1, 2);
    auto* lines = new QGroupBox(QStringLiteral("&Line loads"), this);
    SetComponentTag(lines, 13015);
    auto* linesGrid = new QGridLayout(lines);
    StringGrid1_ = new QTableWidget(3, 3, lines);
    StringGrid1_->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1_->setHorizontalHeaderLabels({QString(), QStringLiteral("Value"), QStringLiteral("Offset")});
    StringGrid1_->verticalHeader()->hide();
    StringGrid1_->setColumnWidth(0, 24);
    StringGrid1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1_->horizontalHeader()->setStretchLastSection(true);
    StringGrid1_->verticalHeader()->setDefaultSectionSize(30);
    // Both scroll bars are switched off, so the table has to be tall enough for everything: three
    // rows of 30, which is 90, plus the header and the frame on both sides. A different row count
    // or row height must be changed here too.
    StringGrid1_->setFixedHeight(3 * 30 + StringGrid1_->horizontalHeader()->sizeHint().height() +
                                 2 * StringGrid1_->frameWidth());
    // The table spans three layout rows so that the three class combos can stand beside it in
    // column 1, one for each load.
    linesGrid->addWidget(StringGrid1_, 0, 0, 3, 1);
    for (int r = 0; r < 3; ++r) {
        // Every cell gets an item now because FormShow calls setText on the result of item()
        // without a null check.
        for (int c = 0; c < 3; ++c) StringGrid1_->setItem(r, c, new QTableWidgetItem);
        // Enabled without the editable flag: the first column only shows the row number, and
        // nobody can type into it.
        StringGrid1_->item(r, 0)->setFlags(Qt::ItemIsEnabled);
        combos_[2 + r] = LoadClassCombo(lines, r == 0 ? "RzComboBox3" : r == 1 ? "RzComboBox4" : "RzComboBox5", 4);
        linesGrid->addWidget(combos_[2 + r], r, 1);
    }
    layout->addWidget(uniform);
    layout->addWidget(lines);
    buttons_.build(this, layout);
    // Only the two uniform loads are registered as numeric fields. The grid cells are not, which
    // is why Button1Click parses them itself.
    AddNumericField(Edit1_);
    AddNumericField(Edit2_);
    connect(buttons_.ok, &QPushButton::clicked, this, &Tbkloadsform::Button1Click);
    ApplyDpiRule(this);
}

void Tbkloadsform::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FormShow();
    EntryDialog::showEvent(event);
}

void Tbkloadsform::FormShow() {
    for (int i = 0; i < 5; ++i) {
        // Codes 0 and 1 belong to the wall dialog, so the backfill starts at 2: combos 0 and 1
        // (uniform loads) use codes 2 and 3, combos 2 to 4 (line loads) use codes 4 to 6.
        // Button1Click writes with the same offset.
        ShowClass(combos_[i], LoadClassCodes[static_cast<size_t>(2 + i)]);
        combos_[i]->setEnabled(NormativeSelected);
    }
    const LoadsRecord& l = LoadsEdit;
    Edit1_->setText(FieldText(l.backfillLoad1));
    Edit2_->setText(FieldText(l.backfillLoad2));
    for (int r = 0; r < 3; ++r) {
        StringGrid1_->item(r, 0)->setText(QString::number(r + 1));
        const bool shown = r < l.LineLoadCount;
        // Line loads are stored from slot 1, so grid row 0 shows slot 1 and row 2 shows slot 3.
        // The reference is taken for hidden rows too, so slot 3 must exist whatever LineLoadCount
        // says.
        const LineLoad& load = l.LineLoad[static_cast<size_t>(r + 1)];
        StringGrid1_->item(r, 1)->setText(shown ? FieldText(load.value) : QString());
        StringGrid1_->item(r, 2)->setText(shown ? FieldText(load.distance) : QString());
    }
    TranslateForm(this);
}

void Tbkloadsform::Button1Click() {
    if (!CheckNumericFields()) return;
    // Every complete row is converted before anything is written.
    std::array<LineLoad, MaxLineLoads + 1> loads{};
    int count = 0;
    for (int r = 0; r < 3; ++r) {
        const QString value = GridText(StringGrid1_, r, 1);
        const QString offset = GridText(StringGrid1_, r, 2);
        // A row with only one of its two cells filled is skipped without a message, just like an
        // empty row.
        if (value.isEmpty() || offset.isEmpty()) continue;
        LineLoad load;
        for (int c : {1, 2}) {
            double v = 0.0;
            // The first cell that does not parse ends the whole OK: the notice appears, the cell
            // becomes current for correction, and neither the uniform loads nor the earlier rows
            // have been written yet.
            if (!ParseRequiredNumber((c == 1 ? value : offset).toStdString(), v)) {
                ShowNotice(QString::fromStdString(TranslateText("Invalid numeric format", 13)));
                StringGrid1_->setCurrentCell(r, c);
                StringGrid1_->setFocus();
                return;
            }
            (c == 1 ? load.value : load.distance) = v;
        }
        // count rises before it is used, so the first complete row lands in slot 1. Skipped rows
        // leave no gap: with grid rows 0 and 2 complete and row 1 empty, row 2 goes to slot 2 and
        // count ends at 2.
        loads[static_cast<size_t>(++count)] = load;
    }
    LoadsRecord& l = LoadsEdit;
    l.backfillLoad1 = FieldValue(Edit1_);
    l.backfillLoad2 = FieldValue(Edit2_);
    for (int n = 1; n <= count; ++n) l.LineLoad[static_cast<size_t>(n)] = loads[static_cast<size_t>(n)];
    // Slots above the new count keep their old contents. The count alone decides which loads
    // exist, and FormShow blanks the rows beyond it, so readers must respect it.
    l.LineLoadCount = count;
    // Without a selected standard the combos are disabled and the stored codes stay untouched. The
    // +1 turns the item index back into a code from 1 to 4.
    if (NormativeSelected)
        for (int i = 0; i < 5; ++i) LoadClassCodes[static_cast<size_t>(2 + i)] = combos_[i]->currentIndex() + 1;
    accept();
}

// ---- Twloadsform -----------------------------------------------------------------------------------

Twloadsform::Twloadsform(QWidget* parent) : EntryDialog(parent) {
    setObjectName(QStringLiteral("wloadsform"));
    setWindowTitle(QStringLiteral("Loads on wall"));
    SetComponentTag(this, 13030);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitleLabel(this, "RzLabel4", "Loads on wall", 13030));
    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    edits_[0] = LabelledEdit(grid, 0, "RzLabel5", "&Uniform load (tf/m²)", 13033, "Edit1");
    auto* lineLoad = TaggedLabel(group, "RzLabel1", "&Line load", 13035);
    grid->addWidget(lineLoad, 1, 0, 1, 2);
    edits_[1] = LabelledEdit(grid, 2, "Label2", "&Load (tf/m): ", 13037, "Edit2");
    // The heading has no field in its own row, so its shortcut letter is tied to the load field
    // below it.
    lineLoad->setBuddy(edits_[1]);
    edits_[2] = LabelledEdit(grid, 3, "Label3", "&Offset (m): ", 13041, "Edit3");
    combos_[0] = LoadClassCombo(group, "RzComboBox1", 3);
    combos_[1] = LoadClassCombo(group, "RzComboBox2", 3);
    // The combos go beside the uniform load in row 0 and the line load in row 2. The offset in row
    // 3 has no class of its own.
    grid->addWidget(combos_[0], 0, 2);
    grid->addWidget(combos_[1], 2, 2);
    layout->addWidget(group);
    buttons_.build(this, layout);
    for (QLineEdit* e : edits_) AddNumericField(e);
    connect(buttons_.ok, &QPushButton::clicked, this, &Twloadsform::Button1Click);
    ApplyDpiRule(this);
}

void Twloadsform::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FormShow();
    EntryDialog::showEvent(event);
}

void Twloadsform::FormShow() {
    for (int i = 0; i < 2; ++i) {
        // The wall owns the first two codes: 0 for the uniform load and 1 for the line load.
        ShowClass(combos_[i], LoadClassCodes[static_cast<size_t>(i)]);
        combos_[i]->setEnabled(NormativeSelected);
    }
    edits_[0]->setText(FieldText(LoadsEdit.wallLoad));
    edits_[1]->setText(FieldText(LoadsEdit.wallLineLoad));
    edits_[2]->setText(FieldText(LoadsEdit.wallLineOffset));
    TranslateForm(this);
}

void Twloadsform::Button1Click() {
    if (!CheckNumericFields()) return;
    // An empty line load counts as one here (its empty value is above zero).
    if (FieldValue(edits_[1]) > 0.0 && edits_[2]->text().isEmpty()) edits_[2]->setText(FieldText(0.0));
    LoadsEdit.wallLoad = FieldValue(edits_[0]);
    LoadsEdit.wallLineLoad = FieldValue(edits_[1]);
    LoadsEdit.wallLineOffset = FieldValue(edits_[2]);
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
    Edit1_ = LabelledEdit(grid, 0, "Label1", "&Horizontal: ", 13060, "Edit1");
    Edit2_ = LabelledEdit(grid, 1, "Label2", "&Vertical:", 13065, "Edit2");
    layout->addWidget(group);
    buttons_.build(this, layout);
    AddNumericField(Edit1_);
    AddNumericField(Edit2_);
    connect(buttons_.ok, &QPushButton::clicked, this, &Tseismicform::Button1Click);
    ApplyDpiRule(this);
}

void Tseismicform::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FormShow();
    EntryDialog::showEvent(event);
}

void Tseismicform::FormShow() {
    // A coefficient that was never set is shown as zero instead of its unset value.
    Edit1_->setText(FieldText(IsSet(LoadsEdit.kh) ? LoadsEdit.kh : 0.0));
    Edit2_->setText(FieldText(IsSet(LoadsEdit.kv) ? LoadsEdit.kv : 0.0));
    TranslateForm(this);
    Edit1_->setFocus();
}

void Tseismicform::Button1Click() {
    if (!CheckNumericFields()) return;
    // An empty field is stored as a real 0.0, not as the value FieldValue gives for empty text.
    // That value counts as above zero, so without this test a blank field would switch the seismic
    // state on in the next step.
    LoadsEdit.kh = Edit1_->text().isEmpty() ? 0.0 : FieldValue(Edit1_);
    LoadsEdit.kv = Edit2_->text().isEmpty() ? 0.0 : FieldValue(Edit2_);
    // One positive coefficient is enough: 0.1 and 0 give true, while 0 and 0 give false.
    SeismicActive = LoadsEdit.kh > 0.0 || LoadsEdit.kv > 0.0;
    // This copies the whole record, so pending changes from the backfill and wall dialogs reach
    // LoadsData along with kh and kv.
    LoadsData = LoadsEdit;
    if (panel_ != nullptr && panel_->checkBox()->isChecked()) {
        // The design approaches offered depend on the seismic state: rebuild the lists and
        // put the person's choices back where they still exist.
        const int standard = panel_->standardCombo()->currentIndex();
        // Both indexes are read before RzCheckBox5Click, because the rebuild may change the
        // current items.
        const int design = panel_->designCombo()->currentIndex();
        panel_->RzCheckBox5Click();
        // The order matters: the standard is restored and its change handler run before the design
        // index is set, so that the design choice is applied to the list for that standard. Both
        // are restored by position, not by text.
        panel_->standardCombo()->setCurrentIndex(standard);
        panel_->RzComboBox1Change();
        panel_->designCombo()->setCurrentIndex(design);
        panel_->RzComboBox2Change();
    }
    accept();
}

}  // namespace quarn

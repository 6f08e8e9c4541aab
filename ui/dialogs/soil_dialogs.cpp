/*
 * Three data-entry dialogs on top of EntryDialog, with a shared row of OK and Cancel buttons. The
 * backfill and phreatic dialogs load a global record (BackfillEdit, WaterEdit) into their fields
 * when shown and write it back at OK, after CheckNumericFields has passed the texts. The soil
 * layer dialog neither loads nor stores a record: its texts are set and read from outside, and its
 * OK only checks and completes them. In each dialog the position of a field in edits_ ties it to
 * its value, so the arrays must keep the same order.
 */
#include "ui/dialogs/soil_dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QHideEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>

#include "model/entry_rules.h"
#include "model/project.h"
#include "ui/common/dpi_rule.h"
#include "ui/common/translate_form.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/field_information_boxes.h"

namespace quarn {

// Makes the buttons, registers Cancel with the dialog so that leaving a field by clicking it skips
// the check, and connects it to reject. OK is left unconnected, because each dialog has its own
// checking and storing step to attach.
void EntryDialogButtons::build(EntryDialog* dialog, QLayout* into) {
    ok = TaggedButton(dialog, "Button1", "OK", 11030);
    ok->setDefault(true);
    cancel = TaggedButton(dialog, "Button2", "Cancel", 11035);
    auto* help = TaggedButton(dialog, "Button3", "Help", 10055);
    help->hide();
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    row->addWidget(help);
    // The row is placed only in a box layout, such as the QVBoxLayout each dialog here passes; the
    // call has to come after the group boxes are added for the buttons to stand below them.
    if (auto* box = qobject_cast<QBoxLayout*>(into)) box->addLayout(row);
    dialog->SetCancelButton(cancel);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

// ---- Tbksetupform --------------------------------------------------------------------------------

Tbksetupform::Tbksetupform(QWidget* parent) : EntryDialog(parent) {
    setObjectName(QStringLiteral("bksetupform"));
    setWindowTitle(QStringLiteral("Backfill setup"));
    SetComponentTag(this, 11000);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitleLabel(this, "RzLabel4", "Backfill setup", 11000));
    auto* top = new QGroupBox(QStringLiteral("&Top surface"), this);
    SetComponentTag(top, 11005);
    auto* topGrid = new QGridLayout(top);
    // Indices 0 to 5 are first slope, first length, second slope, unit weight, friction angle and
    // cohesion. FormShow and Button1Click use the same order, so a moved row must be moved in all
    // three places.
    edits_[0] = LabelledEdit(topGrid, 0, "Label1", "&1st  slope (deg.): ", 11010, "Edit1", &Label1_);
    edits_[1] = LabelledEdit(topGrid, 1, "Label2", "1st &length: ", 11011, "Edit2", &Label2_);
    edits_[2] = LabelledEdit(topGrid, 2, "Label3", "&2nd slope (deg.): ", 11015, "Edit3", &Label3_);
    btn_inf_ = MarkAndInfo(topGrid, 0, "RzLabel1", "[ β1]", "btn_inf");
    btn_inf2_ = MarkAndInfo(topGrid, 1, "RzLabel2", "[D]", "btn_inf2");
    btn_inf3_ = MarkAndInfo(topGrid, 2, "RzLabel3", "[ β2]", "btn_inf3");
    auto* soil = new QGroupBox(QStringLiteral("&Soil properties"), this);
    SetComponentTag(soil, 11020);
    auto* soilGrid = new QGridLayout(soil);
    edits_[3] = LabelledEdit(soilGrid, 0, "Label4", "Specific &weight (tf/m³): ", 11024, "Edit4");
    edits_[4] = LabelledEdit(soilGrid, 1, "Label5", "&Friction angle (deg.): ", 11025, "Edit5");
    edits_[5] = LabelledEdit(soilGrid, 2, "Label6", "&Cohesion (tf/m²): ", 11028, "Edit6");
    layout->addWidget(top);
    layout->addWidget(soil);
    buttons_.build(this, layout);
    for (QLineEdit* e : edits_) AddNumericField(e);
    // The range does not make the field required: "0" is refused and "1.8" passes, but an empty
    // text is still accepted.
    SetFieldRange(edits_[3], kPositive);  // the analyses refuse a unit weight of 0 or less
    connect(buttons_.ok, &QPushButton::clicked, this, &Tbksetupform::Button1Click);
    // textChanged is emitted for typing and for setText alike, so the second slope follows the
    // length at every keystroke and not only when the field is left.
    connect(edits_[1], &QLineEdit::textChanged, this, &Tbksetupform::Edit2Change);
    connect(btn_inf_, &QPushButton::clicked, this, &Tbksetupform::btn_infClick);
    connect(btn_inf2_, &QPushButton::clicked, this, &Tbksetupform::btn_inf2Click);
    connect(btn_inf3_, &QPushButton::clicked, this, &Tbksetupform::btn_inf3Click);
    information_ = new Tfrm_bksetup_inf(this);
    // The title label is not kept in a member, so it is found by its object name; changing that
    // name above without changing it here would leave the box without its title source.
    information_->setTitleSource(findChild<QLabel*>(QStringLiteral("RzLabel4")));
    ApplyDpiRule(this);
}

// The first argument is the information box's own field number, not the row: the length in row 1
// passes 4 and the second slope in row 2 passes 3.
void Tbksetupform::btn_infClick() { information_->ShowField(2, Label1_); }
void Tbksetupform::btn_inf2Click() { information_->ShowField(4, Label2_); }
void Tbksetupform::btn_inf3Click() { information_->ShowField(3, Label3_); }

void Tbksetupform::showEvent(QShowEvent* event) {
    // A restored window also gets a show event, a spontaneous one; reloading the record then would
    // discard the entries being typed.
    if (!event->spontaneous()) FormShow();
    EntryDialog::showEvent(event);
}

void Tbksetupform::FormShow() {
    const BackfillRecord& b = BackfillEdit;
    const double values[6] = {b.slope1, b.length1, b.slope2, b.unitWeight, b.friction, b.cohesion};
    for (int i = 0; i < 6; ++i) ShowFieldValue(edits_[i], values[i]);
    // Needed although textChanged is connected: that signal stays silent when the new text equals
    // the old one, as when an empty length is shown in an empty field.
    Edit2Change();
    TranslateForm(this);
}

// Decides from the raw text, so it also runs on half-typed input. Disabling the second slope keeps
// its text.
void Tbksetupform::Edit2Change() {
    const bool second = SecondSlopeEnabled(edits_[1]->text().toStdString());
    edits_[2]->setEnabled(second);
    Label3_->setEnabled(second);
}

// Runs whether or not the check passed and whichever field was left, so the enabled state matches
// the length once the check is over.
void Tbksetupform::AfterFieldValidated(QLineEdit*, bool) { Edit2Change(); }

void Tbksetupform::Button1Click() {
    // Nothing is written until every field has passed, so a refused entry leaves BackfillEdit
    // entirely as it was.
    if (!CheckNumericFields()) return;
    BackfillRecord& b = BackfillEdit;
    b.slope1 = FieldValue(edits_[0]);
    b.length1 = FieldValue(edits_[1]);
    // Stored even while the field is disabled, so a second slope is not lost when the length
    // currently switches it off.
    b.slope2 = FieldValue(edits_[2]);
    b.unitWeight = FieldValue(edits_[3]);
    b.friction = FieldValue(edits_[4]);
    b.cohesion = FieldValue(edits_[5]);
    accept();
}

// ---- TSoilLayerForm --------------------------------------------------------------------------------

TSoilLayerForm::TSoilLayerForm(QWidget* parent) : EntryDialog(parent) {
    setObjectName(QStringLiteral("SoilLayerForm"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // Starts empty, like the window title, which this constructor does not set: FormShow copies
    // the title into it at each showing.
    RzLabel4_ = TitleLabel(this, "RzLabel4", "", 0);
    layout->addWidget(RzLabel4_);
    auto* top = new QGroupBox(QStringLiteral("Layer top surface"), this);
    SetComponentTag(top, 11040);
    auto* topGrid = new QGridLayout(top);
    edits_[0] = LabelledEdit(topGrid, 0, "Label1", "&Initial height (m): ", 11041, "Edit1", &Label1_);
    edits_[1] = LabelledEdit(topGrid, 1, "Label2", "&Slope (deg.): ", 11045, "Edit2", &Label2_);
    btn_inf_ = MarkAndInfo(topGrid, 0, "RzLabel3", "[h]", "btn_inf", &RzLabel3_);
    btn_inf2_ = MarkAndInfo(topGrid, 1, "RzLabel1", "[ β]", "btn_inf2", &RzLabel1_);
    // The two marks and the second information button start hidden, and FormClose hides them
    // again. Nothing in this class shows them, so whoever wants them visible has to ask for it at
    // each opening.
    RzLabel3_->hide();
    RzLabel1_->hide();
    btn_inf2_->hide();
    auto* soil = new QGroupBox(QStringLiteral("Soil properties"), this);
    SetComponentTag(soil, 11020);
    auto* soilGrid = new QGridLayout(soil);
    edits_[2] = LabelledEdit(soilGrid, 0, "Label3", "Specific &weight (tf/m³): ", 11024, "Edit3");
    edits_[3] = LabelledEdit(soilGrid, 1, "Label4", "&Friction angle (deg.): ", 11025, "Edit4");
    edits_[4] = LabelledEdit(soilGrid, 2, "Label5", "&Cohesion (tf/m²): ", 11028, "Edit5");
    layout->addWidget(top);
    layout->addWidget(soil);
    buttons_.build(this, layout);
    for (QLineEdit* e : edits_) AddNumericField(e);
    // A layer is placed by its initial height (or depth): OK without one says so.
    SetFieldRange(edits_[0], kRequired);
    // Index 2 is the unit weight here, not 3 as in the backfill dialog, because this dialog has
    // two surface fields instead of three.
    SetFieldRange(edits_[2], kPositive);  // the analyses refuse a unit weight of 0 or less
    connect(buttons_.ok, &QPushButton::clicked, this, &TSoilLayerForm::Button1Click);
    connect(btn_inf_, &QPushButton::clicked, this, &TSoilLayerForm::btn_infClick);
    connect(btn_inf2_, &QPushButton::clicked, this, &TSoilLayerForm::btn_inf2Click);
    information_ = new Tfrm_bk2setup_inf(this);
    information_->setTitleSource(RzLabel4_);
    ApplyDpiRule(this);
}

void TSoilLayerForm::btn_infClick() {
    // A backfill layer's first field is its initial height, a foundation layer's its depth.
    information_->ShowField(edits_[1]->isHidden() ? 4 : 3, Label1_);
}

void TSoilLayerForm::btn_inf2Click() { information_->ShowField(2, Label2_); }

void TSoilLayerForm::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FormShow();
    EntryDialog::showEvent(event);
}

void TSoilLayerForm::FormShow() {
    // Taken before TranslateForm, which may replace the label's text. When firstLabelKept_ is set,
    // the wording chosen before the showing is put back.
    const QString kept = Label1_->text();
    TranslateForm(this);
    if (firstLabelKept_) Label1_->setText(kept);
    // Comes after the translation so that the heading repeats the window title as it finally
    // stands.
    RzLabel4_->setText(windowTitle());
    edits_[0]->setFocus();
}

void TSoilLayerForm::Button1Click() {
    // A hidden slope field (foundation layers) is not converted and not checked.
    QVector<QLineEdit*> fields{edits_[0], edits_[2], edits_[3], edits_[4]};
    // Inserted at position 1 to follow the order on the screen: height, slope, unit weight,
    // friction angle, cohesion. The check stops at the first bad text, so the person is sent to
    // the topmost one.
    if (!edits_[1]->isHidden()) fields.insert(1, edits_[1]);
    if (!CheckNumericFields(fields)) return;
    // An empty slope means level ground here. The text is filled in for a hidden slope field too,
    // so code reading the fields after OK finds a number in it.
    if (edits_[1]->text().isEmpty()) edits_[1]->setText(FieldText(0.0));
    // The slope has just been filled and the range set in the constructor already refuses an empty
    // height. This still keeps the dialog open, without a message, if that range has been cleared
    // or replaced.
    if (edits_[0]->text().isEmpty() || edits_[1]->text().isEmpty()) {
        edits_[0]->setFocus();
        return;
    }
    accept();
}

// Puts the optional parts back to their hidden starting state, so that one opening does not carry
// them over to the next.
void TSoilLayerForm::FormClose() {
    RzLabel3_->hide();
    RzLabel1_->hide();
    btn_inf2_->hide();
}

void TSoilLayerForm::hideEvent(QHideEvent* event) {
    // Minimizing sends a spontaneous hide event; the marks must survive that, because the same
    // entry goes on after the window is restored.
    if (!event->spontaneous()) FormClose();
    EntryDialog::hideEvent(event);
}

// ---- TPhreaticForm ----------------------------------------------------------------------------------

TPhreaticForm::TPhreaticForm(QWidget* parent) : EntryDialog(parent) {
    setObjectName(QStringLiteral("PhreaticForm"));
    setWindowTitle(QStringLiteral("Phreatic surface"));
    SetComponentTag(this, 11050);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitleLabel(this, "RzLabel6", "Phreatic surface", 11050));
    RzCheckBox1_ = new QCheckBox(QStringLiteral("No phreatic surface"), this);
    RzCheckBox1_->setObjectName(QStringLiteral("RzCheckBox1"));
    SetComponentTag(RzCheckBox1_, 153600);
    layout->addWidget(RzCheckBox1_);
    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    // One index runs through edits_, labels_, infoButtons_, PhreaticTexts and the values in
    // FormShow: initial height, first slope, first length, second slope, second length.
    edits_[0] = LabelledEdit(grid, 0, "Label1", "&Initial height (m): ", 11051, "Edit1", &labels_[0]);
    edits_[1] = LabelledEdit(grid, 1, "Label2", "&1st slope (deg.): ", 11055, "Edit2", &labels_[1]);
    edits_[2] = LabelledEdit(grid, 2, "Label3", "1&st length (m):", 11056, "Edit3", &labels_[2]);
    edits_[3] = LabelledEdit(grid, 3, "Label4", "&2nd slope (deg.): ", 11060, "Edit4", &labels_[3]);
    edits_[4] = LabelledEdit(grid, 4, "Label5", "2&nd length (m): ", 11061, "Edit5", &labels_[4]);
    infoButtons_[0] = MarkAndInfo(grid, 0, "RzLabel1", "[h]", "btn_Help_RFAux");
    infoButtons_[1] = MarkAndInfo(grid, 1, "RzLabel2", "[ β1]", "RzBitBtn1");
    infoButtons_[2] = MarkAndInfo(grid, 2, "RzLabel3", "[D1]", "RzBitBtn2");
    infoButtons_[3] = MarkAndInfo(grid, 3, "RzLabel4", "[ β2]", "RzBitBtn3");
    infoButtons_[4] = MarkAndInfo(grid, 4, "RzLabel5", "[D2]", "RzBitBtn4");
    layout->addWidget(group);
    buttons_.build(this, layout);
    for (QLineEdit* e : edits_) AddNumericField(e);
    connect(buttons_.ok, &QPushButton::clicked, this, &TPhreaticForm::Button1Click);
    // The properties are cleared here and not in RzCheckBox1Click, because FormShow calls that
    // method too, right after filling the fields, and the shown texts must stay remembered then.
    // Setting an invalid QVariant removes a dynamic property.
    connect(RzCheckBox1_, &QCheckBox::clicked, this, [this] {
        RzCheckBox1Click();
        // The person said whether there is a surface: what the fields show now is theirs.
        for (QLineEdit* e : edits_) e->setProperty("shownText", QVariant());
    });
    connect(infoButtons_[0], &QPushButton::clicked, this, &TPhreaticForm::btn_Help_RFAuxClick);
    connect(infoButtons_[1], &QPushButton::clicked, this, &TPhreaticForm::RzBitBtn1Click);
    connect(infoButtons_[2], &QPushButton::clicked, this, &TPhreaticForm::RzBitBtn2Click);
    connect(infoButtons_[3], &QPushButton::clicked, this, &TPhreaticForm::RzBitBtn3Click);
    connect(infoButtons_[4], &QPushButton::clicked, this, &TPhreaticForm::RzBitBtn4Click);
    information_ = new Tfrm_phsetup_inf(this);
    information_->setTitleSource(findChild<QLabel*>(QStringLiteral("RzLabel6")));
    ApplyDpiRule(this);
}

// From top to bottom the rows pass the field numbers 5, 2, 4, 3 and 6; the label passed with each
// must be the one of the same row.
void TPhreaticForm::btn_Help_RFAuxClick() { information_->ShowField(5, labels_[0]); }
void TPhreaticForm::RzBitBtn1Click() { information_->ShowField(2, labels_[1]); }
void TPhreaticForm::RzBitBtn2Click() { information_->ShowField(4, labels_[2]); }
void TPhreaticForm::RzBitBtn3Click() { information_->ShowField(3, labels_[3]); }
void TPhreaticForm::RzBitBtn4Click() { information_->ShowField(6, labels_[4]); }

// Copies the fields as typed, without checking or converting them, so half-typed text passes
// through unchanged.
PhreaticTexts TPhreaticForm::texts() const {
    PhreaticTexts t;
    for (size_t i = 0; i < t.size(); ++i) t[i] = edits_[i]->text().toStdString();
    return t;
}

void TPhreaticForm::setTexts(const PhreaticTexts& t) {
    for (size_t i = 0; i < t.size(); ++i) edits_[i]->setText(QString::fromStdString(t[i]));
}

void TPhreaticForm::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FormShow();
    EntryDialog::showEvent(event);
}

void TPhreaticForm::FormShow() {
    // The flag for "no surface" travels in the reserved member: Button1Click writes 1.0 for a
    // ticked box and 0.0 otherwise.
    RzCheckBox1_->setChecked(NoPhreaticSurface(WaterEdit.reserved));
    // An empty value the dialog shows as "0.00" stays empty unless the person types it: OK on
    // a project without a surface must not add one at height 0.
    const PhreaticTexts shown = PhreaticShownTexts(WaterEdit);
    const WaterRecord& w = WaterEdit;
    const double values[5] = {w.initialHeight, w.slope1, w.length1, w.slope2, w.length2};
    // Passes the stored value and the text to display separately, since the two can differ: an
    // empty height may be displayed as "0.00".
    for (size_t i = 0; i < shown.size(); ++i)
        ShowFieldValue(edits_[i], values[i], QString::fromStdString(shown[i]));
    // The box's handler runs after a programmatic change too.
    RzCheckBox1Click();
    TranslateForm(this);
}

// Takes all five texts out, lets ApplyNoPhreaticBox adjust them for the state of the box, and
// writes them back before enabling or disabling the fields. setText works on disabled fields too,
// so the order of the last two steps does not matter.
void TPhreaticForm::RzCheckBox1Click() {
    const bool none = RzCheckBox1_->isChecked();
    PhreaticTexts t = texts();
    ApplyNoPhreaticBox(none, t);
    setTexts(t);
    for (QLineEdit* e : edits_) e->setEnabled(!none);
}

// Leaving whichever field fills an empty first slope with zero, not just leaving the slope itself.
// It runs when the check has been posted but not yet handled, so the check already sees the filled
// text.
void TPhreaticForm::FieldLeft(QLineEdit*) {
    if (edits_[1]->text().isEmpty()) edits_[1]->setText(FieldText(0.0));
}

void TPhreaticForm::Button1Click() {
    // All five fields must pass before the first assignment, so WaterEdit never holds a mixture of
    // old and new values.
    if (!CheckNumericFields()) return;
    WaterRecord& w = WaterEdit;
    w.reserved = RzCheckBox1_->isChecked() ? 1.0 : 0.0;
    // The values are stored with the box ticked as well; they are then whatever the fields were
    // left holding when the box was applied.
    w.initialHeight = FieldValue(edits_[0]);
    w.slope1 = FieldValue(edits_[1]);
    w.length1 = FieldValue(edits_[2]);
    w.slope2 = FieldValue(edits_[3]);
    w.length2 = FieldValue(edits_[4]);
    accept();
}

}  // namespace quarn

/*
 * Two dialogs act on the analysis options and the partial factors. Values reach the model by two
 * routes: FormShow loads the first options and Button1Click stores them after its numeric check,
 * while the run boxes and the results mode store at each click. ShowSettingsFlags carries two
 * flags back from the model, also through a hook set when the program starts. The lock dialog
 * answers through its PartialFactorLock and the check box it was given, not through its dialog
 * result. The lock and the information boxes are handed in by setters, and a click that finds none
 * bound opens nothing.
 */
#include "ui/dialogs/analysis_options_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "model/analysis_drivers.h"
#include "model/project.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/dpi_rule.h"
#include "ui/common/message_dialogs.h"
#include "ui/common/settings_file.h"
#include "ui/common/translate_form.h"
#include "ui/common/translated_windows.h"
#include "ui/dialogs/admin_password.h"
#include "ui/dialogs/analysis_information_boxes.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/soil_dialogs.h"

namespace quarn {

// A QPointer turns null by itself when the dialog is destroyed, so a null test is enough before
// each use.
QPointer<Toptform> optform;

namespace {
// Setting the analysis flags (settings file, start page, commands) shows them in the dialog,
// wherever this file is linked: the settings file itself stays below the dialogs.
[[maybe_unused]] const bool kFlagsShownHookSet = [] {
    // This runs during static initialisation, before a dialog exists. The hook therefore captures
    // nothing and looks optform up at each call; with no dialog bound it does nothing.
    SetAnalysisFlagsShownHook([] {
        if (optform != nullptr) optform->ShowSettingsFlags();
    });
    // The value is not used. The constant exists so that its initialiser, and with it the hook
    // call, runs.
    return true;
}();
}  // namespace

namespace {

// The parent owns the box. A tag of 0 means no tag at all: SetComponentTag is then not called.
QCheckBox* TaggedCheckBox(QWidget* parent, const char* name, const char* text, int tag) {
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    if (tag != 0) SetComponentTag(box, tag);
    return box;
}

QRadioButton* TaggedRadio(QWidget* parent, const char* name, const char* text, int tag) {
    auto* radio = new QRadioButton(QString::fromUtf8(text), parent);
    radio->setObjectName(QString::fromLatin1(name));
    if (tag != 0) SetComponentTag(radio, tag);
    return radio;
}

// TaggedButton has switched autoDefault off, so this button does not take over Enter from OK.
// Unlike InfoButton it keeps the default focus policy.
QPushButton* InformationButton(QWidget* parent, const char* name) {
    QPushButton* button = TaggedButton(parent, name, "?", 0);
    button->setFixedWidth(28);
    return button;
}

// The run flags in the order of the boxes RzCheckBox1..RzCheckBox5.
bool AnalysisSelectionRecord::*const kRunFlags[5] = {
    &AnalysisSelectionRecord::overallStability, &AnalysisSelectionRecord::sliding,
    &AnalysisSelectionRecord::overturning, &AnalysisSelectionRecord::foundationStress,
    &AnalysisSelectionRecord::internalStability};

}  // namespace

// ---- Toptform -------------------------------------------------------------------------------

Toptform::Toptform(QWidget* parent) : EntryDialog(parent) {
    setObjectName(QStringLiteral("optform"));
    setWindowTitle(QStringLiteral("Analyses Options"));
    SetComponentTag(this, 16000);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    RzLabel4_ = TitleLabel(this, "RzLabel4", "Analysis Options", 16000);
    layout->addWidget(RzLabel4_);

    // The options OK writes.
    auto* options = new QWidget(this);
    // LabelledEdit takes its parent from the grid, so the grid has to sit on its widget before the
    // first field is added.
    auto* grid = new QGridLayout(options);
    grid->setContentsMargins(0, 0, 0, 0);
    CheckBox1_ = TaggedCheckBox(options, "CheckBox1", "&Show rupture surfaces", 16005);
    CheckBox2_ = TaggedCheckBox(options, "CheckBox2", "Allow &tension cracks (recommended)", 16010);
    btn_inf2_ = InformationButton(options, "btn_inf2");
    grid->addWidget(CheckBox1_, 0, 0, 1, 2);
    grid->addWidget(CheckBox2_, 1, 0, 1, 2);
    grid->addWidget(btn_inf2_, 1, 2);
    Edit1_ = LabelledEdit(grid, 2, "Label1", "&Passive thrust reduction (%):", 16015, "Edit1");
    btn_inf_ = InformationButton(options, "btn_inf");
    grid->addWidget(btn_inf_, 2, 2);
    QLabel* label2 = nullptr;
    // The label is fetched only to be hidden along with its field. The field itself stays in use:
    // FormShow fills it and Button1Click reads it back.
    Edit2_ = LabelledEdit(grid, 3, "Label2", "&Maximum backfill surface length (L/H):", 0, "Edit2", &label2);
    label2->hide();
    Edit2_->hide();
    layout->addWidget(options);

    // The report kind: a hidden group, still loaded and written.
    auto* report = new QGroupBox(this);
    report->setObjectName(QStringLiteral("GroupBoxReport"));
    auto* reportRow = new QHBoxLayout(report);
    reportRow->addWidget(TaggedLabel(report, "LabelReport", "&Report", 16020));
    RadioButton1_ = TaggedRadio(report, "RadioButton1", "Complete", 16025);
    RadioButton2_ = TaggedRadio(report, "RadioButton2", "Small", 16030);
    reportRow->addWidget(RadioButton1_);
    reportRow->addWidget(RadioButton2_);
    // Both radios have the same parent and so exclude each other; FormShow only has to check one
    // of them.
    RadioButton1_->setChecked(true);
    report->hide();
    layout->addWidget(report);

    // The checks to run.
    const struct {
        const char* name;
        const char* text;
        int tag;
    } runBoxes[5] = {{"RzCheckBox1", "&Run Global Stability", 153200},
                     {"RzCheckBox2", "Run &Sliding Check", 153900},
                     {"RzCheckBox3", "Run &Overturning Check", 154000},
                     {"RzCheckBox4", "Run Stress on Foundation Check", 154100},
                     {"RzCheckBox5", "Run Internal Stability Check", 154200}};
    for (int i = 0; i < 5; ++i) {
        QCheckBox* box = TaggedCheckBox(this, runBoxes[i].name, runBoxes[i].text, runBoxes[i].tag);
        runBoxes_[static_cast<size_t>(i)] = box;
        layout->addWidget(box);
        // The signal is clicked, not toggled: setChecked from code does not emit it, so showing a
        // flag never writes the model. The index is captured by value; i = 2 becomes
        // RunBoxClick(3), the overturning flag.
        connect(box, &QCheckBox::clicked, this, [this, i] { RunBoxClick(i + 1); });
    }

    // The results mode; its items' texts are set by code (the language switch sets them).
    auto* mode = new QGroupBox(QStringLiteral("Results Mode"), this);
    mode->setObjectName(QStringLiteral("RzGroupBoxResultsMode"));
    SetComponentTag(mode, 153300);
    auto* modeRow = new QHBoxLayout(mode);
    RzRadioGroup1_ = new QButtonGroup(this);
    const struct {
        const char* text;
        int number;
    } modes[2] = {{"Factor of Safety ", 153400}, {"Working Rate", 153500}};
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(QString::fromUtf8(modes[i].text), mode);
        item->setObjectName(QStringLiteral("RzRadioGroup1_%1").arg(i));
        // The id given here is the item index, which lets checkedId() serve directly as the chosen
        // item.
        RzRadioGroup1_->addButton(item, i);
        modeRow->addWidget(item);
        RegisterCodeText(item, modes[i].number, modes[i].text);
    }
    connect(RzRadioGroup1_, &QButtonGroup::idClicked, this, [this] { RzRadioGroup1Click(); });
    layout->addWidget(mode);

    // The administrator lock of the partial factors.
    auto* normative = new QGroupBox(QStringLiteral("Normative"), this);
    normative->setObjectName(QStringLiteral("RzGroupBoxNormative"));
    SetComponentTag(normative, 102500);
    auto* normativeRow = new QHBoxLayout(normative);
    rzcb_editnormatives_ = TaggedCheckBox(normative, "rzcb_editnormatives", "Edit Normatives", 5225);
    normativeRow->addWidget(rzcb_editnormatives_);
    layout->addWidget(normative);

    EntryDialogButtons buttons;
    buttons.build(this, layout);
    Button1_ = buttons.ok;
    Button2_ = buttons.cancel;
    AddNumericField(Edit1_);
    AddNumericField(Edit2_);
    SetFieldRange(Edit1_, kPercent);  // a reduction beyond 100 % would turn the passive thrust round
    connect(Button1_, &QPushButton::clicked, this, &Toptform::Button1Click);
    connect(rzcb_editnormatives_, &QCheckBox::clicked, this, &Toptform::rzcb_editnormativesClick);
    connect(btn_inf_, &QPushButton::clicked, this, &Toptform::btn_infClick);
    connect(btn_inf2_, &QPushButton::clicked, this, &Toptform::btn_inf2Click);

    // The run boxes and the results mode start as the model has them (all on, factors of
    // safety) and from then on keep their own state.
    for (int n = 1; n <= 5; ++n) RzCheckBox(n)->setChecked(AnalysisSelection.*kRunFlags[n - 1]);
    // Until this call neither results mode item is checked and RzRadioGroup1ItemIndex would give
    // -1.
    ShowSettingsFlags();
    ApplyDpiRule(this);
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored. Loading again at that point would throw away entries not yet confirmed.
void Toptform::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FormShow();
    EntryDialog::showEvent(event);
}

void Toptform::FormShow() {
    CheckBox1_->setChecked(AnalysisOptions.showRuptureSurfaces);
    CheckBox2_->setChecked(AnalysisOptions.allowTensionCracks);
    // ShowFieldValue also remembers the exact number, so a reduction of 12.345 that is left
    // untouched goes back as 12.345 and not as its two-decimal text.
    ShowFieldValue(Edit1_, AnalysisOptions.passiveReduction);
    ShowFieldValue(Edit2_, MaxBackfillLengthRatio);
    (AnalysisOptions.completeReport ? RadioButton1_ : RadioButton2_)->setChecked(true);
    TranslateForm(this);
}

void Toptform::Button1Click() {
    // Enter presses OK without leaving the field: check before converting anything.
    if (!CheckNumericFields({Edit1_})) return;
    // Nothing is written before the check has passed, so a refused reduction leaves all five
    // options as they were.
    AnalysisOptions.showRuptureSurfaces = CheckBox1_->isChecked();
    AnalysisOptions.allowTensionCracks = CheckBox2_->isChecked();
    // An empty reduction stays empty: the analyses read it as no reduction.
    AnalysisOptions.passiveReduction = FieldValue(Edit1_);
    // Relies on FormShow having filled the hidden field: its text is then unchanged and FieldValue
    // returns the stored ratio exactly. A field never filled is empty and would store EmptyValue.
    MaxBackfillLengthRatio = FieldValue(Edit2_);
    AnalysisOptions.completeReport = RadioButton1_->isChecked();
    accept();
}

// n runs from 1 to 5 and is not checked; it picks both the box and the member pointer at n - 1.
// For n = 2 the state of RzCheckBox2 goes to the sliding flag.
void Toptform::RunBoxClick(int n) { AnalysisSelection.*kRunFlags[n - 1] = RzCheckBox(n)->isChecked(); }

// Named entry points for code; a click on a box reaches RunBoxClick through the constructor's
// lambda instead.
void Toptform::RzCheckBox1Click() { RunBoxClick(1); }
void Toptform::RzCheckBox2Click() { RunBoxClick(2); }
void Toptform::RzCheckBox3Click() { RunBoxClick(3); }
void Toptform::RzCheckBox4Click() { RunBoxClick(4); }
void Toptform::RzCheckBox5Click() { RunBoxClick(5); }

void Toptform::RzRadioGroup1Click() { AnalysisSelection.factorsOfSafety = RzRadioGroup1ItemIndex() == 0; }

int Toptform::RzRadioGroup1ItemIndex() const { return RzRadioGroup1_->checkedId(); }

// The group returns null for an id it does not hold, and the cast passes that on, so an index
// other than 0 or 1 gives null.
QRadioButton* Toptform::RzRadioGroup1Item(int index) const {
    return qobject_cast<QRadioButton*>(RzRadioGroup1_->button(index));
}

// Checking one radio unchecks the other through the exclusive group. The other four run boxes are
// left alone.
void Toptform::ShowSettingsFlags() {
    RzCheckBox(1)->setChecked(AnalysisSelection.overallStability);
    RzRadioGroup1Item(AnalysisSelection.factorsOfSafety ? 0 : 1)->setChecked(true);
}

// The modal result is not looked at, because the lock itself unchecks the box when it refuses or
// is cancelled.
void Toptform::rzcb_editnormativesClick() {
    if (rzcb_editnormatives_->isChecked() && lock_ != nullptr) RunModalDialog(*lock_);
}

// The boxes are held by QPointer and not owned. Either may be null or be destroyed later; its
// button then does nothing.
void Toptform::setInformationBoxes(QDialog* passiveThrust, QDialog* tensionCrack) {
    passiveThrustBox_ = passiveThrust;
    tensionCrackBox_ = tensionCrack;
}

void Toptform::btn_infClick() {
    if (passiveThrustBox_ != nullptr) RunModalDialog(*passiveThrustBox_);
}

void Toptform::btn_inf2Click() {
    if (tensionCrackBox_ != nullptr) RunModalDialog(*tensionCrackBox_);
}

// ---- Tfrm_optadm ----------------------------------------------------------------------------

Tfrm_optadm::Tfrm_optadm(PartialFactorLock* factors, QCheckBox* editNormatives, QWidget* parent)
    : QDialog(parent), factors_(factors), factorsObject_(dynamic_cast<QObject*>(factors)),
      factorsWatched_(factorsObject_ != nullptr), editNormatives_(editNormatives) {
    setObjectName(QStringLiteral("frm_optadm"));
    setWindowTitle(QStringLiteral("Normative"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    RzLabel4_ = TitleLabel(this, "RzLabel4", "Normative", 102500);
    layout->addWidget(RzLabel4_);
    layout->addWidget(TaggedLabel(this, "lbl1", "To continue, type an administrator password", 0));
    edt1_ = new QLineEdit(this);
    edt1_->setObjectName(QStringLiteral("edt1"));
    edt1_->setEchoMode(QLineEdit::Password);
    layout->addWidget(edt1_);
    btn1_ = TaggedButton(this, "btn1", "OK", 0);
    // Enter in the password field presses OK. Both buttons have autoDefault off, so moving the
    // focus to Cancel does not make it the default.
    btn1_->setDefault(true);
    btn2_ = TaggedButton(this, "btn2", "Cancel", 0);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(btn1_);
    row->addWidget(btn2_);
    layout->addLayout(row);
    connect(btn1_, &QPushButton::clicked, this, &Tfrm_optadm::btn1Click);
    connect(btn2_, &QPushButton::clicked, this, &Tfrm_optadm::btn2Click);
}

void Tfrm_optadm::EmptyField() {
    // setText, not clear(): it also drops the field's undo history.
    edt1_->setText(QString());
}

void Tfrm_optadm::btn1Click() {
    // The comparison has to come before EmptyField, which removes the text it reads.
    const bool granted = AdminPasswordMatches(edt1_->text());
    EmptyField();
    if (granted) {
        UnlockNormativeFactors();
        EnableSave(true);
    } else {
        // setChecked does not emit clicked, so this does not run rzcb_editnormativesClick again.
        if (editNormatives_ != nullptr) editNormatives_->setChecked(false);
        EnableSave(false);
        ShowPlatformMessage(QStringLiteral("Invalid Password!"));
    }
    // The result is Accepted for a wrong password too, so a caller cannot tell the outcome from
    // it. A refusal also closes the dialog; another try starts by checking the box again.
    done(QDialog::Accepted);
}

void Tfrm_optadm::btn2Click() {
    EmptyField();
    EnableSave(false);
    if (editNormatives_ != nullptr) editNormatives_->setChecked(false);
    // done() is called directly because reject() is overridden to call this method, and going
    // through it would recurse without end.
    done(QDialog::Rejected);
}

// QDialog routes Esc and the close box through this virtual, so they clean up just as the Cancel
// button does.
void Tfrm_optadm::reject() { btn2Click(); }

// The QPointer is null both for an implementer that never was a QObject and for one that has been
// destroyed. factorsWatched_ tells the two apart: only in the second case is the raw pointer
// dangling and withheld.
PartialFactorLock* Tfrm_optadm::factors() const {
    // A QObject implementer may be freed before the lock: then the lock has nothing to open.
    return factorsWatched_ && factorsObject_ == nullptr ? nullptr : factors_;
}

void Tfrm_optadm::UnlockNormativeFactors() {
    if (PartialFactorLock* f = factors()) f->UnlockNormativeFactors();
}

// The pointer is fetched anew for each call, so factors destroyed while the lock is open turn this
// into a no-op.
void Tfrm_optadm::EnableSave(bool enabled) {
    if (PartialFactorLock* f = factors()) f->EnableFactorSave(enabled);
}

}  // namespace quarn

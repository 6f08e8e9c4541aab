/*
 * Builds two white overlay panels of read-only fields and fills them from a results record. Each
 * constructor creates its fields and then calls Show with the global PanelResults, so a new panel
 * starts with the current results; later calls to Show replace the texts and colours in place. In
 * ResultsPanel the fields sit in arrays indexed by PanelField, which ties each grid row to its
 * entry in the record. Verdict fields are created but kept hidden, as holders of text that other
 * code can read.
 */
#include "ui/main_window/results_panel.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "model/numtext.h"
#include "ui/common/translate_form.h"

namespace quarn {

namespace {

constexpr int kFieldWidth = 70;

// Read-only stops typing, and the missing focus policy keeps the field out of the tab order and
// away from clicks, so it behaves as a display.
QLineEdit* NewField(QWidget* parent, const char* name, const QString& text) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setFixedWidth(kFieldWidth);
    return field;
}

QLabel* NewLabel(QWidget* parent, const char* text, int tag, bool heading = false) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    SetComponentTag(label, tag);
    if (heading) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

// The panels lie over the section picture: white, like its paper.
void PaintWhite(QWidget* panel) {
    // A plain child widget does not paint its own background, so without this flag the white
    // Window colour would not show.
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, Qt::white);
    panel->setPalette(p);
}

// Starts from the field's own palette and changes only the Text role, so a background set through
// the Base role survives.
void SetTextColour(QLineEdit* field, const QColor& colour) {
    QPalette p = field->palette();
    p.setColor(QPalette::Text, colour);
    field->setPalette(p);
}

// A verdict field: "Not Satisfied" on the grey background, as a cleared panel shows it.
void ShowClearedVerdict(QLineEdit* field) {
    field->setText(QString::fromLatin1(kVerdictClearedText));
    QPalette p = field->palette();
    p.setColor(QPalette::Base, kVerdictFieldColour);
    field->setPalette(p);
}

// The written flag decides, not the number: a value of 1.456 shows as 1.46 when written, while an
// unwritten field ignores its value and shows the cleared one in the pale colour.
void ShowFactor(QLineEdit* field, const PanelFieldValue& v) {
    field->setText(v.written ? PanelValueText(v.value) : PanelValueText(PanelClearedValue));
    SetTextColour(field, v.written ? kWrittenFieldColour : kClearedFieldColour);
}

}  // namespace

QString PanelValueText(double value) { return QString::fromStdString(FixedDecimals(value, 2)); }

ResultsPanel::ResultsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rzpanel_SF"));
    PaintWhite(this);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);

    struct Row {
        PanelField field;
        const char* text;
        int tag;
        const char* factorName;
        const char* verdictName;
    };
    // The order here is the order on screen; the place in the arrays comes from the field member
    // instead, so rows can be moved without touching Show.
    const Row external[] = {
        {PanelField::Overturning, "Overturning check", kOverturningTag, "ned_SFOverturning",
         "ed_designOverturning"},
        {PanelField::Sliding, "Sliding check", kSlidingTag, "ned_SFSliding", "ed_designSliding"},
        {PanelField::BaseStressLeft, "Base normal stress (left)", kBaseStressLeftTag,
         "ned_SFBaseStressLeft", "ed_designBaseStressLeft"},
        {PanelField::BaseStressRight, "Base normal stress (right)", kBaseStressRightTag,
         "ned_SFBaseStressRight", "ed_designBaseStressRight"},
    };
    const Row overall{PanelField::Overall, "Overall stability check", kOverallCheckTag,
                      "ned_SFOverall", "ed_designOverall"};

    // Next free grid row, shared by headings and checks. The external heading takes 0 and its four
    // checks 1 to 4, then the overall heading takes 5 and its check 6.
    int line = 0;
    auto addRow = [&](const Row& r) {
        const auto i = static_cast<size_t>(r.field);
        factors_[i] = NewField(this, r.factorName, QString());
        // The verdict field never joins the grid, so it takes no space; having the panel as parent
        // keeps it alive and lets it be found by name.
        verdicts_[i] = NewField(this, r.verdictName, QString::fromLatin1(kVerdictClearedText));
        verdicts_[i]->hide();
        grid->addWidget(NewLabel(this, r.text, r.tag), line, 0);
        grid->addWidget(factors_[i], line, 1);
        ++line;
    };
    grid->addWidget(NewLabel(this, "External stability", kExternalStabilityTag, true), line++, 0,
                    1, 2);
    for (const Row& r : external) addRow(r);
    grid->addWidget(NewLabel(this, "Overall stability", kOverallStabilityTag, true), line++, 0,
                    1, 2);
    addRow(overall);

    // The internal verdict stays hidden; the report reads it.
    QLabel* internalHeading = NewLabel(this, "Internal stability", kInternalStabilityTag, true);
    QLabel* internalCheck = NewLabel(this, "Internal stability check", kInternalCheckTag);
    ed_SFInternal_ = NewField(this, "ed_SFInternal", QStringLiteral("Ok"));
    ed_designInternal_ =
        NewField(this, "ed_designInternal", QString::fromLatin1(kVerdictClearedText));
    // The casts give the list one element type, which the loop needs to mix labels and line edits.
    // None of the four is in the grid, and hiding them keeps them from being drawn at the panel's
    // corner.
    for (QWidget* w : {static_cast<QWidget*>(internalHeading), static_cast<QWidget*>(internalCheck),
                       static_cast<QWidget*>(ed_SFInternal_),
                       static_cast<QWidget*>(ed_designInternal_)})
        w->hide();

    Show(PanelResults);
}

// Gives null for ActiveForce, since no row here fills that slot; the same holds for verdictField.
QLineEdit* ResultsPanel::factorField(PanelField field) const {
    return factors_[static_cast<size_t>(field)];
}

QLineEdit* ResultsPanel::verdictField(PanelField field) const {
    return verdicts_[static_cast<size_t>(field)];
}

// Puts each verdict back to its cleared look whatever the record holds, so a verdict text set from
// elsewhere lasts only until the next Show. Anything that fills the verdicts has to run after it.
void ResultsPanel::Show(const PanelResultsRecord& record) {
    for (size_t i = 0; i < factors_.size(); ++i) {
        if (factors_[i] == nullptr) continue;  // the active thrust is on its own panel
        ShowFactor(factors_[i], record.fields[i]);
        ShowClearedVerdict(verdicts_[i]);
    }
    // The internal result arrives as ready text, not a number, so it skips PanelValueText; its
    // written flag picks only the colour.
    ed_SFInternal_->setText(QString::fromStdString(record.internalText));
    SetTextColour(ed_SFInternal_,
                  record.internalWritten ? kWrittenFieldColour : kClearedFieldColour);
    ShowClearedVerdict(ed_designInternal_);
}

ThrustPanel::ThrustPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rzpanel_AT"));
    PaintWhite(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(NewLabel(this, "Active thrust", kLabelTag));
    ned_actforce_ = NewField(this, "ned_actforce", QString());
    row->addWidget(ned_actforce_);
    Show(PanelResults);
}

void ThrustPanel::Show(const PanelResultsRecord& record) {
    const PanelFieldValue& v = record[PanelField::ActiveForce];
    // An active thrust of no run is no value at all: nothing is shown.
    ned_actforce_->setText(v.written ? PanelValueText(v.value) : QString());
    // One colour serves both cases, because a field that was not written is empty and has no text
    // to tint.
    SetTextColour(ned_actforce_, kWrittenFieldColour);
}

}  // namespace quarn

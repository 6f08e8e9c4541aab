/*
 * Builds the normative side panel with fixed coordinates and keeps its widgets in step with the
 * model's global selection and factor records. A click or list choice passes through
 * ChosenByPerson, whose handler calls the model and then Refresh, which redraws every widget from
 * NormativeLists and PartialFactors. Saving runs the other way: the edit texts go through the
 * numeric check and the model's factor rule, and after a save Refresh reads the stored values
 * back. The edits and the Save button start locked and are opened separately by
 * UnlockNormativeFactors and EnableFactorSave.
 */
#include "ui/main_window/normative_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVector>

#include "model/analysis_drivers.h"
#include "model/normative_selection.h"
#include "model/project_info.h"
#include "model/standards_database.h"
#include "ui/common/message_dialogs.h"
#include "ui/common/translate_form.h"
#include "ui/dialogs/numeric_fields.h"

namespace quarn {

namespace {

constexpr int kMargin = 10;
constexpr int kRowHeight = 26;
constexpr int kFirstRowTop = 222;
constexpr int kLabelWidth = 206;
constexpr int kEditWidth = 52;

// The row labels of the 15 factors (PartialFactorSet order) and their catalogue tags.
struct RowLabel {
    const char* text;
    int tag;
};
// A row number indexes both this table and PartialFactorSet::name, so reordering one alone would
// put labels beside the wrong factors. Each label serves two edits, factors row and row + 15. The
// Greek letters are why the constructor reads the texts as UTF-8, not Latin-1.
constexpr RowLabel kRowLabels[15] = {
    {"Soil friction angle γφ", 113100},        {"Effective cohesion γc", 113200},
    {"Undrained cohesion γcu", 113300},         {"Permanent unfavourable γG", 113400},
    {"Permanent favourable γG", 113500},        {"Variable unfavourable γQ", 113600},
    {"Variable favourable γQ", 113700},         {"Bearing resistance γRv", 113800},
    {"Sliding resistance γRh", 113900},         {"Gabion material γRm", 114000},
    {"Gabion shear resistance γR", 114100},     {"Gabion compression resistance γR", 114200},
    {"Overturning resistance γR", 153700},      {"Wall weight γG", 154300},
    {"Water pressure γQ", 154400},
};

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int tag, const QRect& g) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // Tag 0 means the label has no catalogue entry, as for the caption, whose text comes from the
    // model.
    if (tag != 0) SetComponentTag(label, tag);
    label->setGeometry(g);
    return label;
}

// Filling an empty combo box makes Qt select its first item, so the index is set after the items
// are in; -1 then leaves nothing selected. The blocker silences the index changes that clearing
// and filling cause.
void ShowList(QComboBox* combo, const std::vector<NormativeListItem>& items, int current, bool enabled) {
    const QSignalBlocker block(combo);
    combo->clear();
    for (const NormativeListItem& item : items)
        combo->addItem(QString::fromStdString(item.text), QString::fromStdString(item.value));
    combo->setCurrentIndex(current);
    combo->setEnabled(enabled);
}

}  // namespace

NormativePanel::NormativePanel(QWidget* parent) : QGroupBox(QStringLiteral("Normative"), parent) {
    setObjectName(QStringLiteral("RzGroup1"));
    SetComponentTag(this, kGroupTag);
    setFixedWidth(kWidth);
    const int inner = kWidth - 2 * kMargin;

    RzCheckBox5_ = new QCheckBox(QStringLiteral("Select Normative"), this);
    RzCheckBox5_->setObjectName(QStringLiteral("RzCheckBox5"));
    SetComponentTag(RzCheckBox5_, 102600);
    RzCheckBox5_->setGeometry(kMargin, 26, inner, 22);
    // clicked is emitted for a person's click but not for setChecked, so Refresh can set the box
    // without marking the project changed. The box already has its new state when the handler
    // runs.
    connect(RzCheckBox5_, &QCheckBox::clicked, this, [this] { ChosenByPerson(&NormativePanel::RzCheckBox5Click); });

    MakeLabel(this, "RzLabel10", QStringLiteral("Choose Design Approach"), 102700,
              QRect(kMargin, 54, inner, 18));
    RzComboBox1_ = new QComboBox(this);
    RzComboBox1_->setObjectName(QStringLiteral("RzComboBox1"));
    RzComboBox1_->setGeometry(kMargin, 74, inner, 26);
    // activated fires only on a person's choice, even when the current item is picked again;
    // ChosenByPerson sorts out the choices that alter nothing.
    connect(RzComboBox1_, &QComboBox::activated, this, [this] { ChosenByPerson(&NormativePanel::RzComboBox1Change); });
    RzComboBox2_ = new QComboBox(this);
    RzComboBox2_->setObjectName(QStringLiteral("RzComboBox2"));
    RzComboBox2_->setGeometry(kMargin, 106, inner, 26);
    connect(RzComboBox2_, &QComboBox::activated, this, [this] { ChosenByPerson(&NormativePanel::RzComboBox2Change); });

    RzLabel11_ = MakeLabel(this, "RzLabel11", QString(), 0, QRect(kMargin, 138, inner, 36));
    RzLabel11_->setWordWrap(true);
    QFont bold = RzLabel11_->font();
    bold.setBold(true);
    RzLabel11_->setFont(bold);

    QLabel* heading = MakeLabel(this, "RzLabel12", QStringLiteral("Partial Factors"), 128400,
                                QRect(kMargin, 186, kLabelWidth, 20));
    heading->setFont(bold);
    const int editLeft = kMargin + kLabelWidth + 6;
    const int ovLeft = editLeft + kEditWidth + 6;
    MakeLabel(this, "lb_ov", QStringLiteral("OV"), 0, QRect(ovLeft, 186, kEditWidth, 20))
        ->setAlignment(Qt::AlignCenter);

    // Made without a parent, so the unique_ptr alone owns it, while the widgets created with this
    // as parent are deleted by Qt.
    fieldCheck_ = std::make_unique<EntryDialog>();
    fieldCheck_->setObjectName(QStringLiteral("NormativeFieldCheck"));
    for (int row = 0; row < 15; ++row) {
        const int top = kFirstRowTop + row * kRowHeight;
        QLabel* label = MakeLabel(this, "", QString::fromUtf8(kRowLabels[row].text), kRowLabels[row].tag,
                                  QRect(kMargin, top, kLabelWidth, kRowHeight - 2));
        label->setObjectName(QStringLiteral("lb_") + QString::fromLatin1(PartialFactorSet::name(row)));
        for (int set = 0; set < 2; ++set) {
            // The first set fills factors 0 to 14 in the left column and the second fills 15 to 29
            // under OV. For example, row 2 of the second set is factor 17, placed at x = 280 and y
            // = 222 + 2 * 26 = 274.
            const int i = row + 15 * set;
            auto* edit = new QLineEdit(this);
            edit->setObjectName(QStringLiteral("ned_") + QString::fromLatin1(PartialFactorSet::name(i)));
            edit->setGeometry(set == 0 ? editLeft : ovLeft, top, kEditWidth, kRowHeight - 2);
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            edit->setReadOnly(true);
            edit->setEnabled(false);
            edits_[static_cast<size_t>(i)] = edit;
        }
    }

    btn_SaveNormatives_ = new QPushButton(QStringLiteral("Save"), this);
    btn_SaveNormatives_->setObjectName(QStringLiteral("btn_SaveNormatives"));
    SetComponentTag(btn_SaveNormatives_, 11030);
    // The button ends level with the OV column: ovLeft is 280, so the right edge is 332 and the
    // left edge 222, which is also where the first edit column starts. Its top is 222 + 15 * 26 +
    // 10 = 622, just below the last row.
    btn_SaveNormatives_->setGeometry(ovLeft + kEditWidth - 110, kFirstRowTop + 15 * kRowHeight + 10, 110, 30);
    btn_SaveNormatives_->setEnabled(false);
    connect(btn_SaveNormatives_, &QPushButton::clicked, this, &NormativePanel::btn_SaveNormativesClick);

    // Must come last, since Refresh touches every widget created above.
    Refresh();
}

// Defaulted here because deleting fieldCheck_ needs the full EntryDialog type, which the header
// only declares.
NormativePanel::~NormativePanel() = default;

// Overwrites all the edits from the model, so factor text typed but not saved is replaced, even
// when only a list choice led here. The enabled and read-only state of the edits is left alone.
void NormativePanel::Refresh() {
    const NormativeListsRecord& s = NormativeLists;
    {
        const QSignalBlocker block(RzCheckBox5_);
        RzCheckBox5_->setChecked(s.checked);
    }
    ShowList(RzComboBox1_, s.standards, s.standardItem, s.standardsEnabled);
    ShowList(RzComboBox2_, s.designs, s.designItem, s.designsEnabled);
    RzLabel11_->setText(QString::fromStdString(s.caption));
    RzLabel11_->setVisible(s.captionVisible);
    for (int i = 0; i < PartialFactorSet::Count; ++i)
        edits_[static_cast<size_t>(i)]->setText(QString::fromStdString(PartialFactorText(PartialFactors.at(i))));
    setFixedHeight(s.groupHeight);
}

void NormativePanel::ChosenByPerson(void (NormativePanel::*handler)()) {
    // The project file keeps the box, the two items and the load classes (unticking puts the
    // standard ones back): a choice that alters any of them leaves the project unsaved. Only
    // the person's own choices count; the file reader, the seismic dialog and the run over
    // all standards call the handlers directly.
    const StandardSelectionRecord selection = StandardSelection;
    // Both snapshots are copies, because the handler changes the globals in place and a reference
    // would compare equal to itself.
    const std::array<int, 7> loadClasses = LoadClassCodes;
    (this->*handler)();
    const bool same = selection.selected == StandardSelection.selected &&
                      selection.standardIndex == StandardSelection.standardIndex &&
                      selection.designIndex == StandardSelection.designIndex && loadClasses == LoadClassCodes;
    if (same) return;
    // Cleared before InvalidateResults, so the hook it runs already finds the project changed.
    ProjectUnchanged = false;
    InvalidateResults();  // the desktop's hook enables Save for a changed project
}

// Acts on the state the box shows, so a direct caller has to set the box before calling this.
void NormativePanel::RzCheckBox5Click() {
    if (RzCheckBox5_->isChecked())
        NormativeSwitchOn();
    else
        NormativeSwitchOff();
    Refresh();
}

// Takes the item from the combo box, so a direct caller sets the current index first; with nothing
// selected the model receives -1. Refresh then rebuilds both lists.
void NormativePanel::RzComboBox1Change() {
    NormativeChooseStandard(RzComboBox1_->currentIndex());
    Refresh();
}

void NormativePanel::RzComboBox2Change() {
    NormativeChooseDesign(RzComboBox2_->currentIndex());
    Refresh();
}

// Works in two stages: the field check looks at the widgets, then the model judges all the texts
// together. Either failure returns before Refresh, so the person's typing stays in the edits for
// correction.
bool NormativePanel::savenormativefactor() {
    const QVector<QLineEdit*> fields(edits_.begin(), edits_.end());
    if (!fieldCheck_->CheckNumericFields(fields)) return false;
    PartialFactorTexts texts;
    for (int i = 0; i < PartialFactorSet::Count; ++i)
        texts[static_cast<size_t>(i)] = edits_[static_cast<size_t>(i)]->text().toStdString();
    // The namespace prefix is needed because the member function of the same name hides the
    // model's function inside this class.
    const FactorSaveResult result = quarn::savenormativefactor(texts);
    if (!result.saved) {
        ShowNotice(QString::fromStdString(result.message));
        // badIndex uses the same factor order as edits_, so 17 would focus the OV edit of row 2.
        edits_[static_cast<size_t>(result.badIndex)]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Redraws the edits from the stored factors, so they show the model's own formatting of what
    // was typed.
    Refresh();
    return true;
}

void NormativePanel::btn_SaveNormativesClick() {
    if (savenormativefactor()) ShowNotice(QString::fromUtf8(kNormativeFactorsSaved));
}

// Both flags were set against typing in the constructor, so both have to be lifted. Refresh does
// not restore them, so the edits stay open through later choices.
void NormativePanel::UnlockNormativeFactors() {
    for (QLineEdit* edit : edits_) {
        edit->setEnabled(true);
        edit->setReadOnly(false);
    }
}

void NormativePanel::EnableFactorSave(bool enabled) { btn_SaveNormatives_->setEnabled(enabled); }

}  // namespace quarn

// The side panel "Normative": the "Select Normative" box, the standard and design approach
// lists, the caption of the choice, the 30 partial-factor edits and their Save button.
//
// The panel holds no state of its own: its handlers run the model's selection logic
// (model/normative_selection.h) and then show NormativeLists and PartialFactors. Refresh shows
// them after anything else changed them (a project read, the seismic dialog).
#pragma once

#include <QGroupBox>

#include <array>
#include <memory>

#include "model/project.h"
#include "ui/dialogs/analysis_options_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quarn {

class EntryDialog;

class NormativePanel : public QGroupBox, public PartialFactorLock {
    Q_OBJECT
public:
    static constexpr int kWidth = 340;
    static constexpr int kGroupTag = 102500;

    explicit NormativePanel(QWidget* parent = nullptr);
    ~NormativePanel() override;

    /// Shows the model's selection, lists, caption and all 30 factors.
    void Refresh();

    /// The handlers of the box and the two lists. The person's clicks and choices run them
    /// through ChosenByPerson; other callers (the seismic dialog, the run over all standards)
    /// call them directly.
    void RzCheckBox5Click();
    void RzComboBox1Change();
    void RzComboBox2Change();
    /// Copies the 30 edits into the partial factors. First the numeric-field check, then the
    /// factor rule; on a failure the edit gets the focus and nothing is copied. True when saved.
    bool savenormativefactor();
    /// "Save": savenormativefactor, then "Normative factors saved!".
    void btn_SaveNormativesClick();

    /// Makes the 30 edits enabled and writable (the administrator lock's unlock).
    void UnlockNormativeFactors() override;
    /// Enables or disables the Save button (the administrator lock's answer).
    void EnableFactorSave(bool enabled) override;

    QCheckBox* checkBox() const { return RzCheckBox5_; }
    QComboBox* standardCombo() const { return RzComboBox1_; }
    QComboBox* designCombo() const { return RzComboBox2_; }
    QLabel* captionLabel() const { return RzLabel11_; }
    QPushButton* saveButton() const { return btn_SaveNormatives_; }
    /// Edit of factor i (PartialFactorSet order; "ned_" + the factor's name).
    QLineEdit* factorEdit(int i) const { return edits_[static_cast<size_t>(i)]; }

private:
    /// Runs a handler for the person's own click or choice and marks the project changed
    /// when what the project file keeps of the selection changed.
    void ChosenByPerson(void (NormativePanel::*handler)());

    QCheckBox* RzCheckBox5_ = nullptr;
    QComboBox* RzComboBox1_ = nullptr;
    QComboBox* RzComboBox2_ = nullptr;
    QLabel* RzLabel11_ = nullptr;
    QPushButton* btn_SaveNormatives_ = nullptr;
    std::array<QLineEdit*, PartialFactorSet::Count> edits_{};
    // The entry dialogs' OK-time check of numeric fields, run over the 30 edits.
    std::unique_ptr<EntryDialog> fieldCheck_;
};

}  // namespace quarn

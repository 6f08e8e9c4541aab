// The "Analyses Options" dialog (Toptform) and the administrator lock of the partial factors
// (Tfrm_optadm).
//
// The dialog sets how the analyses run and report. Its first options (rupture surfaces,
// tension cracks, the passive thrust reduction, the hidden backfill length ratio and report
// kind) are loaded at every showing and written only on OK. The five run boxes and the results
// mode write the model at each click and keep their own state: a click holds even when the
// dialog is then cancelled. "Edit Normatives" opens the lock, which unlocks the 30 partial
// factor edits of the standards panel only for the provisioned administrator password.
#pragma once

#include <QDialog>
#include <QPointer>

#include <array>

#include "ui/dialogs/numeric_fields.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quarn {

class Tfrm_optadm;

class Toptform : public EntryDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 360;

    explicit Toptform(QWidget* parent = nullptr);

    /// Loads the options OK writes (not the run boxes and results mode), then translates.
    void FormShow();
    /// OK: the numeric check of the passive thrust reduction, then the five options into the
    /// model; the dialog stays open when the check fails.
    void Button1Click();
    /// The run boxes: each writes its flag of AnalysisSelection at once.
    void RzCheckBox1Click();
    void RzCheckBox2Click();
    void RzCheckBox3Click();
    void RzCheckBox4Click();
    void RzCheckBox5Click();
    /// The results mode: item 0 factors of safety, item 1 working rates; written at once.
    void RzRadioGroup1Click();
    /// Checked: shows the lock modally. Unchecked: nothing.
    void rzcb_editnormativesClick();
    void btn_infClick();
    void btn_inf2Click();

    /// Shows the model's two settings-file flags in RzCheckBox1 and RzRadioGroup1.
    void ShowSettingsFlags();

    void setAdminLock(Tfrm_optadm* lock) { lock_ = lock; }
    void setInformationBoxes(QDialog* passiveThrust, QDialog* tensionCrack);

    int helpContext() const { return kHelpContext; }
    QLabel* RzLabel4() const { return RzLabel4_; }
    QCheckBox* CheckBox1() const { return CheckBox1_; }
    QCheckBox* CheckBox2() const { return CheckBox2_; }
    QLineEdit* Edit1() const { return Edit1_; }
    QLineEdit* Edit2() const { return Edit2_; }
    QRadioButton* RadioButton1() const { return RadioButton1_; }
    QRadioButton* RadioButton2() const { return RadioButton2_; }
    /// Run box n (1..5).
    QCheckBox* RzCheckBox(int n) const { return runBoxes_[static_cast<size_t>(n - 1)]; }
    /// The chosen item of the results mode (0 or 1).
    int RzRadioGroup1ItemIndex() const;
    QRadioButton* RzRadioGroup1Item(int index) const;
    QCheckBox* rzcb_editnormatives() const { return rzcb_editnormatives_; }
    QPushButton* btn_inf() const { return btn_inf_; }
    QPushButton* btn_inf2() const { return btn_inf2_; }
    QPushButton* Button1() const { return Button1_; }
    QPushButton* Button2() const { return Button2_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RunBoxClick(int n);

    QLabel* RzLabel4_ = nullptr;
    QCheckBox* CheckBox1_ = nullptr;
    QCheckBox* CheckBox2_ = nullptr;
    QLineEdit* Edit1_ = nullptr;
    QLineEdit* Edit2_ = nullptr;
    QRadioButton* RadioButton1_ = nullptr;
    QRadioButton* RadioButton2_ = nullptr;
    std::array<QCheckBox*, 5> runBoxes_{};
    QButtonGroup* RzRadioGroup1_ = nullptr;
    QCheckBox* rzcb_editnormatives_ = nullptr;
    QPushButton* btn_inf_ = nullptr;
    QPushButton* btn_inf2_ = nullptr;
    QPushButton* Button1_ = nullptr;
    QPushButton* Button2_ = nullptr;
    QPointer<Tfrm_optadm> lock_;
    QPointer<QDialog> passiveThrustBox_;
    QPointer<QDialog> tensionCrackBox_;
};

/// What the administrator lock opens and closes: the 30 partial-factor edits and their save
/// button. The main window's standards panel implements it; an implementer that is a QObject
/// is watched, and the lock leaves it alone once it is gone.
class PartialFactorLock {
public:
    /// Enables the 30 partial-factor edits and makes them writable.
    virtual void UnlockNormativeFactors() = 0;
    /// Enables or disables the save button of the factors.
    virtual void EnableFactorSave(bool enabled) = 0;

protected:
    ~PartialFactorLock() = default;
};

/// The administrator lock: a masked password field, OK and Cancel. Not translated.
class Tfrm_optadm : public QDialog {
    Q_OBJECT
public:
    /// `factors`: the partial-factor edits and their save button (may be null); `editNormatives`
    /// is the options dialog's box that the lock unchecks when it refuses.
    Tfrm_optadm(PartialFactorLock* factors, QCheckBox* editNormatives, QWidget* parent = nullptr);

    /// OK: the typed text against the administrator password; the field is emptied either way.
    void btn1Click();
    /// Cancel (also Esc and the close box): empties the field, disables the save button and
    /// unchecks "Edit Normatives".
    void btn2Click();
    /// Enables the 30 partial-factor edits and makes them writable.
    void UnlockNormativeFactors();

    QLabel* RzLabel4() const { return RzLabel4_; }
    QLineEdit* edt1() const { return edt1_; }
    QPushButton* btn1() const { return btn1_; }
    QPushButton* btn2() const { return btn2_; }

    void reject() override;

private:
    void EmptyField();
    void EnableSave(bool enabled);
    /// The partial factors while they exist, else null.
    PartialFactorLock* factors() const;

    PartialFactorLock* factors_ = nullptr;
    QPointer<QObject> factorsObject_;
    bool factorsWatched_ = false;
    QPointer<QCheckBox> editNormatives_;
    QLabel* RzLabel4_ = nullptr;
    QLineEdit* edt1_ = nullptr;
    QPushButton* btn1_ = nullptr;
    QPushButton* btn2_ = nullptr;
};

/// The options dialog of the run, null until the main window binds it (BindAnalysisOptions).
extern QPointer<Toptform> optform;

}  // namespace quarn

// The backfill and water dialogs as the input commands use them: the backfill setup
// (Tbksetupform, edits BackfillEdit), the soil layer dialog (TSoilLayerForm, filled and read
// by the backfill and foundation layer commands) and the phreatic surface (TPhreaticForm,
// edits WaterEdit). Each OK runs the numeric-field check before it converts anything.
#pragma once

#include <QString>

#include "model/entry_rules.h"
#include "ui/dialogs/numeric_fields.h"

class QCheckBox;
class QHideEvent;
class QLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quarn {

class Tfrm_bksetup_inf;
class Tfrm_bk2setup_inf;
class Tfrm_phsetup_inf;

/// OK and Cancel at the bottom of an entry dialog, with the conventions every data-entry
/// dialog shares (OK default, Cancel registered for the field check, hidden Help).
class EntryDialogButtons {
public:
    /// Builds the row at the end of the dialog's box layout.
    void build(EntryDialog* dialog, QLayout* into);
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

class Tbksetupform : public EntryDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 130;
    explicit Tbksetupform(QWidget* parent = nullptr);

    /// The six fields from BackfillEdit; the 2nd slope is enabled only with a 1st length.
    void FormShow();
    /// The check, then the six fields into BackfillEdit.
    void Button1Click();
    void Edit2Change();
    /// The information buttons of the 1st slope, the 1st length and the 2nd slope.
    void btn_infClick();
    void btn_inf2Click();
    void btn_inf3Click();

    QLineEdit* Edit(int n) const { return edits_[n - 1]; }
    QLabel* Label3() const { return Label3_; }
    QPushButton* Button1() const { return buttons_.ok; }
    QPushButton* Button2() const { return buttons_.cancel; }
    Tfrm_bksetup_inf* informationBox() const { return information_; }

protected:
    void showEvent(QShowEvent* event) override;
    void AfterFieldValidated(QLineEdit* field, bool valid) override;

private:
    QLineEdit* edits_[6] = {};
    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* Label3_ = nullptr;
    QPushButton* btn_inf_ = nullptr;
    QPushButton* btn_inf2_ = nullptr;
    QPushButton* btn_inf3_ = nullptr;
    Tfrm_bksetup_inf* information_ = nullptr;
    EntryDialogButtons buttons_;
};

class TSoilLayerForm : public EntryDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 140;
    static constexpr int kFoundationAddHelpContext = 200;
    explicit TSoilLayerForm(QWidget* parent = nullptr);

    /// Translates (keeping a first-field label the command set), copies the caption into the
    /// title label, focus on Edit1.
    void FormShow();
    /// The check; an empty slope becomes "0.00"; Edit1 and Edit2 must be non-empty.
    void Button1Click();
    /// Hides the "[h]" and "[ β]" marks and the slope information button again.
    void FormClose();
    /// The first field's information: the initial height, or a foundation layer's depth.
    void btn_infClick();
    /// The slope's information.
    void btn_inf2Click();
    Tfrm_bk2setup_inf* informationBox() const { return information_; }

    /// While set, FormShow leaves Label1's text alone (a foundation command wrote it).
    /// Kept while a foundation command shows a layer: the first field is then its depth, which
    /// the analyses hold to 0 or more.
    void setFirstLabelKept(bool kept) {
        firstLabelKept_ = kept;
        SetFieldRange(edits_[0], kept ? kRequiredNotNegative : kRequired);
    }
    int helpContext() const { return helpContext_; }
    void setHelpContext(int context) { helpContext_ = context; }

    QLineEdit* Edit1() const { return edits_[0]; }
    QLineEdit* Edit2() const { return edits_[1]; }
    QLineEdit* Edit3() const { return edits_[2]; }
    QLineEdit* Edit4() const { return edits_[3]; }
    QLineEdit* Edit5() const { return edits_[4]; }
    QLabel* Label1() const { return Label1_; }
    QLabel* Label2() const { return Label2_; }
    QLabel* RzLabel1() const { return RzLabel1_; }
    QLabel* RzLabel3() const { return RzLabel3_; }
    QLabel* RzLabel4() const { return RzLabel4_; }
    QPushButton* btn_inf() const { return btn_inf_; }
    QPushButton* btn_inf2() const { return btn_inf2_; }
    QPushButton* Button1() const { return buttons_.ok; }
    QPushButton* Button2() const { return buttons_.cancel; }

protected:
    void showEvent(QShowEvent* event) override;
    /// Closing the dialog, however it closes, runs FormClose.
    void hideEvent(QHideEvent* event) override;

private:
    QLineEdit* edits_[5] = {};
    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* RzLabel1_ = nullptr;
    QLabel* RzLabel3_ = nullptr;
    QLabel* RzLabel4_ = nullptr;
    QPushButton* btn_inf_ = nullptr;
    QPushButton* btn_inf2_ = nullptr;
    Tfrm_bk2setup_inf* information_ = nullptr;
    EntryDialogButtons buttons_;
    bool firstLabelKept_ = false;
    int helpContext_ = kHelpContext;
};

class TPhreaticForm : public EntryDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 170;
    explicit TPhreaticForm(QWidget* parent = nullptr);

    /// The box from the record's first field, the five fields from WaterEdit.
    void FormShow();
    /// The box disables and empties the fields (1st slope "0.00"); unchecked fills "0.00".
    void RzCheckBox1Click();
    /// The check, then the box and the five fields into WaterEdit.
    void Button1Click();
    /// The information buttons of the initial height, 1st slope, 1st length, 2nd slope and
    /// 2nd length.
    void btn_Help_RFAuxClick();
    void RzBitBtn1Click();
    void RzBitBtn2Click();
    void RzBitBtn3Click();
    void RzBitBtn4Click();

    /// The five field texts, and setting them.
    PhreaticTexts texts() const;
    void setTexts(const PhreaticTexts& texts);

    QCheckBox* RzCheckBox1() const { return RzCheckBox1_; }
    QLineEdit* Edit(int n) const { return edits_[n - 1]; }
    Tfrm_phsetup_inf* informationBox() const { return information_; }
    QPushButton* Button1() const { return buttons_.ok; }
    QPushButton* Button2() const { return buttons_.cancel; }

protected:
    void showEvent(QShowEvent* event) override;
    void FieldLeft(QLineEdit* field) override;

private:
    QCheckBox* RzCheckBox1_ = nullptr;
    QLineEdit* edits_[5] = {};
    QLabel* labels_[5] = {};
    QPushButton* infoButtons_[5] = {};
    Tfrm_phsetup_inf* information_ = nullptr;
    EntryDialogButtons buttons_;
};

}  // namespace quarn

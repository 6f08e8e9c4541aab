// The foundation and loads dialogs as the input commands use them: the foundation setup
// (Tfoundationform, edits FoundationEdit), the loads on backfill and on the wall
// (Tbkloadsform, Twloadsform) and the seismic action (Tseismicform), all three editing
// LoadsEdit, each only its own fields. Every OK runs the numeric-field check first.
#pragma once

#include <array>
#include <functional>
#include <utility>

#include "ui/dialogs/soil_dialogs.h"

class QComboBox;
class QTableWidget;
class QWidget;

namespace quarn {

class NumericEdit;
struct SectionViewState;
class Tfrm_fndsetup_inf;
class Tfrm_bkloads_inf;
class Tfrm_wloads_inf;
class Tfrm_seismic_inf;

class Tfoundationform : public EntryDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 190;
    explicit Tfoundationform(QWidget* parent = nullptr);
    /// The section view whose blank-template lock OK releases (nullptr: none).
    void setViewState(SectionViewState* state) { viewState_ = state; }

    /// The eight fields from FoundationEdit, translated, focus on the initial height, whose
    /// maximum is set last from the wall (an empty initial height stays empty).
    void FormShow();
    /// The check (the initial height included), then the fields into FoundationEdit by meaning;
    /// releases the blank-template lock of the render view.
    void Button1Click();
    /// The information buttons of the initial height, the length, the slope and the water.
    void btn_infClick();
    void btn_inf2Click();
    void btn_inf3Click();
    void btn_inf4Click();

    NumericEdit* Edit1() const { return Edit1_; }
    /// Edit2..Edit8; Edit(1) is the numeric edit.
    QLineEdit* Edit(int n) const { return edits_[n - 1]; }
    QPushButton* Button1() const { return buttons_.ok; }
    QPushButton* Button2() const { return buttons_.cancel; }
    Tfrm_fndsetup_inf* informationBox() const { return information_; }

protected:
    void showEvent(QShowEvent* event) override;
    /// After the check is posted for Edit2..Edit8: the coating advice when it is due.
    void FieldLeft(QLineEdit* field) override;

private:
    void adviseCoating();

    NumericEdit* Edit1_ = nullptr;
    QLineEdit* edits_[8] = {};
    QLabel* labels_[8] = {};
    Tfrm_fndsetup_inf* information_ = nullptr;
    SectionViewState* viewState_ = nullptr;
    EntryDialogButtons buttons_;
};

class Tbkloadsform : public EntryDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 220;
    explicit Tbkloadsform(QWidget* parent = nullptr);
    /// Classes from LoadClassCodes (enabled only with a design standard), the loads, the grid.
    void FormShow();
    /// The two uniform loads, then the complete grid rows as the first line loads (the rest
    /// emptied); a cell that is not a number is reported and selected, and the dialog stays
    /// open. The load classes go straight into the model while a design standard is selected,
    /// each line load's class moving with its row.
    void Button1Click();
    void btn_infClick();
    void btn_inf2Click();
    void btn_inf3Click();
    QLineEdit* Edit1() const { return Edit1_; }
    QLineEdit* Edit2() const { return Edit2_; }
    QTableWidget* StringGrid1() const { return StringGrid1_; }
    QComboBox* classCombo(int n) const { return combos_[n - 1]; }
    QPushButton* Button1() const { return buttons_.ok; }
    QPushButton* Button2() const { return buttons_.cancel; }
    Tfrm_bkloads_inf* informationBox() const { return information_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* Edit1_ = nullptr;
    QLineEdit* Edit2_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* RzLabel3_ = nullptr;
    QTableWidget* StringGrid1_ = nullptr;
    QComboBox* combos_[5] = {};
    QWidget* classWidgets_[2] = {};  // the "Class" label of the uniform loads, the class panel
    Tfrm_bkloads_inf* information_ = nullptr;
    EntryDialogButtons buttons_;
    // Each grid row as FormShow filled it: the load and the texts that show it.
    struct ShownLineLoad {
        bool shown = false;
        LineLoad load{};
        QString value;
        QString offset;
    };
    std::array<ShownLineLoad, MaxLineLoads> shownRows_{};
};

class Twloadsform : public EntryDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 230;
    explicit Twloadsform(QWidget* parent = nullptr);
    void FormShow();
    /// A line load with an empty offset gets "0.00"; the three values into LoadsEdit; the two
    /// load classes into the model while a design standard is selected.
    void Button1Click();
    void btn_infClick();
    void btn_inf2Click();
    QLineEdit* Edit(int n) const { return edits_[n - 1]; }
    QComboBox* classCombo(int n) const { return combos_[n - 1]; }
    QPushButton* Button1() const { return buttons_.ok; }
    QPushButton* Button2() const { return buttons_.cancel; }
    Tfrm_wloads_inf* informationBox() const { return information_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* edits_[3] = {};
    QComboBox* combos_[2] = {};
    QLabel* classLabels_[2] = {};
    QLabel* RzLabel5_ = nullptr;
    QLabel* RzLabel1_ = nullptr;
    Tfrm_wloads_inf* information_ = nullptr;
    EntryDialogButtons buttons_;
};

class Tseismicform : public EntryDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 240;
    explicit Tseismicform(QWidget* parent = nullptr);
    /// Run by OK after the seismic state is set: the standard selection again, with the
    /// person's choices kept where the new lists have them (empty: nothing runs).
    void setStandardReselection(std::function<void()> hook) { reselectStandard_ = std::move(hook); }
    void FormShow();
    /// The check; kh and kv (empty: 0), SeismicActive, LoadsData := LoadsEdit, then the
    /// standard selection again with the person's choices kept where the new lists have them.
    void Button1Click();
    void btn_infClick();
    void btn_inf2Click();
    QLineEdit* Edit1() const { return Edit1_; }
    QLineEdit* Edit2() const { return Edit2_; }
    QPushButton* Button1() const { return buttons_.ok; }
    QPushButton* Button2() const { return buttons_.cancel; }
    Tfrm_seismic_inf* informationBox() const { return information_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* Edit1_ = nullptr;
    QLineEdit* Edit2_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    std::function<void()> reselectStandard_;
    Tfrm_seismic_inf* information_ = nullptr;
    EntryDialogButtons buttons_;
};

}  // namespace quarn

// The foundation and loads dialogs as the input commands use them: the foundation setup
// (Tfoundationform, edits FoundationEdit), the loads on backfill and on the wall
// (Tbkloadsform, Twloadsform) and the seismic action (Tseismicform), all three editing
// LoadsEdit, each only its own fields. Every OK runs the numeric-field check first.
#pragma once

#include "ui/soil_dialogs.h"

class QComboBox;
class QTableWidget;

namespace quarn {

class NormativePanel;

class Tfoundationform : public EntryDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 190;
    explicit Tfoundationform(QWidget* parent = nullptr);
    void FormShow();
    void Button1Click();
    QLineEdit* Edit(int n) const { return edits_[n - 1]; }
    QPushButton* Button1() const { return buttons_.ok; }
    QPushButton* Button2() const { return buttons_.cancel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* edits_[8] = {};
    EntryDialogButtons buttons_;
};

class Tbkloadsform : public EntryDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 220;
    explicit Tbkloadsform(QWidget* parent = nullptr);
    void FormShow();
    /// The two uniform loads, then the complete grid rows as the first line loads; a cell
    /// that is not a number is reported and selected, and the dialog stays open. The load
    /// classes go straight into the model while a design standard is selected.
    void Button1Click();
    QLineEdit* Edit1() const { return Edit1_; }
    QLineEdit* Edit2() const { return Edit2_; }
    QTableWidget* StringGrid1() const { return StringGrid1_; }
    QComboBox* classCombo(int n) const { return combos_[n - 1]; }
    QPushButton* Button1() const { return buttons_.ok; }
    QPushButton* Button2() const { return buttons_.cancel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* Edit1_ = nullptr;
    QLineEdit* Edit2_ = nullptr;
    QTableWidget* StringGrid1_ = nullptr;
    QComboBox* combos_[5] = {};
    EntryDialogButtons buttons_;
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
    QLineEdit* Edit(int n) const { return edits_[n - 1]; }
    QComboBox* classCombo(int n) const { return combos_[n - 1]; }
    QPushButton* Button1() const { return buttons_.ok; }
    QPushButton* Button2() const { return buttons_.cancel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* edits_[3] = {};
    QComboBox* combos_[2] = {};
    EntryDialogButtons buttons_;
};

class Tseismicform : public EntryDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 240;
    explicit Tseismicform(QWidget* parent = nullptr);
    /// The panel whose standard and design choice OK selects again (nullptr: none).
    void setNormativePanel(NormativePanel* panel) { panel_ = panel; }
    void FormShow();
    /// kh and kv (empty: 0), SeismicActive, LoadsData := LoadsEdit, then the standard
    /// selection again with the person's choices kept.
    void Button1Click();
    QLineEdit* Edit1() const { return Edit1_; }
    QLineEdit* Edit2() const { return Edit2_; }
    QPushButton* Button1() const { return buttons_.ok; }
    QPushButton* Button2() const { return buttons_.cancel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* Edit1_ = nullptr;
    QLineEdit* Edit2_ = nullptr;
    NormativePanel* panel_ = nullptr;
    EntryDialogButtons buttons_;
};

}  // namespace quarn

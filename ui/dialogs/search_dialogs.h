// The two small dialogs of the analysis commands: the start data of the critical slip circle
// search (Toverstdata) and the section chooser of the internal stresses (Tsectionq). Both are
// created once and reused.
#pragma once

#include <array>

#include <QDialog>

#include "ui/dialogs/numeric_fields.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quarn {

/// "Overall Stability": left, depth and right offsets of the start circle, the automatic
/// search and the maximum arc depth, edited in OverallSearchData.
class Toverstdata : public EntryDialog {
    Q_OBJECT
public:
    static constexpr int kCaptionTag = 14100;

    explicit Toverstdata(QWidget* parent = nullptr);

    /// The showing step: the stored values, or the defaults computed from the last drawn
    /// section (half the base width + the y2 of the foundation surface; 0; 1.5·H with H the
    /// height of the top layer's back top corner over the heel; an empty maximum depth).
    void FormShow();
    /// OK: checks the four fields, stores them and closes; "0.00" as maximum depth stores
    /// no limit. A field that is not a number keeps the dialog open. A field left as it was
    /// shown keeps the value it showed (a default stays the default, a stored value keeps its
    /// digits beyond the two shown), so that OK alone changes nothing the search starts from.
    void Button2Click();
    /// The maximum depth and its label follow the autosearch box.
    void autosearchcheckClick();

    QLineEdit* leftoffedit() const { return leftoffedit_; }
    QLineEdit* dephoffedit() const { return dephoffedit_; }
    QLineEdit* rightoffedit() const { return rightoffedit_; }
    QLineEdit* maxdephedit() const { return maxdephedit_; }
    QCheckBox* autosearchcheck() const { return autosearchcheck_; }
    QLabel* Label4() const { return Label4_; }
    QPushButton* Button2() const { return Button2_; }
    QPushButton* Button1() const { return Button1_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* leftoffedit_ = nullptr;
    QLineEdit* dephoffedit_ = nullptr;
    QLineEdit* rightoffedit_ = nullptr;
    QLineEdit* maxdephedit_ = nullptr;
    QCheckBox* autosearchcheck_ = nullptr;
    QLabel* Label4_ = nullptr;
    QPushButton* Button2_ = nullptr;
    QPushButton* Button1_ = nullptr;
    // The texts the showing step wrote: left offset, depth, right offset, maximum depth.
    std::array<QString, 4> shownTexts_;
};

/// "Section": the gabion layers whose internal stresses are listed. Its selection is also
/// kept in the model (ChosenStressLayers), written on OK and by FillLayers.
class Tsectionq : public QDialog {
    Q_OBJECT
public:
    static constexpr int kCaptionTag = 14000;

    explicit Tsectionq(QWidget* parent = nullptr);

    /// Refills the list with "1" to `count`, none or all selected, and ChosenStressLayers
    /// with the same selection.
    void FillLayers(int count, bool selectAll);
    /// The showing step: translate, focus on "All".
    void FormShow();
    /// "All": selects every layer.
    void Button3Click();

    QListWidget* ListBox1() const { return ListBox1_; }
    QPushButton* Button3() const { return Button3_; }
    QPushButton* Button2() const { return Button2_; }
    QPushButton* Button1() const { return Button1_; }

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void storeSelection();

    QListWidget* ListBox1_ = nullptr;
    QPushButton* Button3_ = nullptr;
    QPushButton* Button2_ = nullptr;
    QPushButton* Button1_ = nullptr;
};

}  // namespace quarn

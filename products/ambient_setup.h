// The ambient setup window: the user describes the environment of the wall (condition,
// working life, corrosivity class) and reads a description of the chosen class. The choices
// are shown only: nothing stores or uses them. A frameless window of fixed size, centred on
// the screen, not translated and not rescaled.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

#include <array>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace quarn {

class Tfrm_AmbientSetup : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 839;
    static constexpr int kHeight = 542;
    /// Windows colour values (blue-green-red) of the items: the others light grey
    /// RGB (204, 204, 204), the chosen one blue-green RGB (0, 204, 204).
    static constexpr int kItemColour = 13421772;
    static constexpr int kChosenItemColour = 13421568;

    explicit Tfrm_AmbientSetup(QWidget* parent = nullptr);

    /// The texts in the language in force, item 0 of each group, then the clicks of groups 3, 1
    /// and 2 in that order.
    void FormShow();
    /// Title, heading, group headings and items in the language in force (built-in English
    /// while no catalogue is bound).
    void ShowTexts();
    /// Paint the group's items (the chosen one bold in the chosen colour) and focus the group;
    /// group 3 also sets the description.
    void RzRadioGroup1Click();
    void RzRadioGroup2Click();
    void RzRadioGroup3Click();
    /// OK: closes.
    void RzBmpButton1Click();

    /// Group 1..3 and its chosen item.
    QButtonGroup* RzRadioGroup(int n) const { return groups_[static_cast<size_t>(n - 1)]; }
    QRadioButton* item(int group, int index) const;
    QLabel* RzLabel7() const { return RzLabel7_; }
    QPushButton* RzBmpButton1() const { return RzBmpButton1_; }

    /// The description of a corrosivity class item (0 C2 .. 3 C5), in the language in force.
    static QString CorrosivityDescription(int item);
    /// The background picture, drawn in code at the window's size.
    static QPixmap DrawBackground();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintGroup(int n);

    std::array<QButtonGroup*, 3> groups_{};
    QLabel* RzLabel7_ = nullptr;
    QPushButton* RzBmpButton1_ = nullptr;
    QPixmap background_;
};

}  // namespace quarn

// The about box: the program picture and the version text on one "About" tab, and "Ok".
//
// Its showing step (FormShow) translates the box by tags, sets the application title
// "QUARN WIN" and writes the version text into a label of a hidden panel. The main window's
// first showing runs that step too, without showing the box.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

#include "ui/common/app_title.h"

namespace quarn {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 737;
    static constexpr int kClientHeight = 545;
    static constexpr int kCaptionTag = 15000;

    /// Runs the creation step: the version text goes into RzLabel5.
    explicit AboutBox(QWidget* parent = nullptr);

    /// The showing step; showing the box runs it, and the main window runs it once itself.
    void FormShow();
    /// "Ok": closes the box.
    void RzBitBtn3Click();

    QLabel* versionLabel() const { return RzLabel5_; }
    QLabel* hiddenVersionLabel() const { return Label7_; }
    QPushButton* okButton() const { return RzBitBtn3_; }
    QTabWidget* tabs() const { return tabs_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTabWidget* tabs_ = nullptr;
    QLabel* img_about_ = nullptr;
    QLabel* RzLabel5_ = nullptr;
    QWidget* hiddenPanel_ = nullptr;
    QLabel* Label7_ = nullptr;
    QPushButton* RzBitBtn3_ = nullptr;
};

}  // namespace quarn

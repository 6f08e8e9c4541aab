/*
 * Builds three small dialogs in code and connects their buttons. The warning box has no behaviour
 * beyond closing. The tutorial page and the number window know nothing of the main window: each
 * holds a callback that is set from outside, and calls it only if one was set. A language item
 * runs the callback and then corrects the ticks, while the number window parses and range-checks
 * its field before it passes on a whole number.
 */
#include "ui/dialogs/unreached_windows.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

#include "model/numtext.h"
#include "ui/common/translated_windows.h"

namespace quarn {

WarningBox::WarningBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_AVISO"));
    setWindowTitle(QStringLiteral("ADVERTÊNCIA"));
    setFixedSize(360, 170);
    auto* title = new QLabel(QStringLiteral("AVISO!!!"), this);
    title->setObjectName(QStringLiteral("Label1"));
    title->setGeometry(16, 16, 328, 28);
    auto* text = new QLabel(QStringLiteral("VAI CAIR!!!"), this);
    text->setObjectName(QStringLiteral("Label2"));
    text->setGeometry(16, 56, 328, 28);
    // Index i gives both the name and the place: button 0 is "Button1" at x 16, button 2 is
    // "Button3" at x 240.
    for (int i = 0; i < 3; ++i) {
        buttons_[i] = new QPushButton(QStringLiteral("OK"), this);
        buttons_[i]->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        buttons_[i]->setGeometry(16 + i * 112, 120, 104, 32);
        connect(buttons_[i], &QPushButton::clicked, this, &QDialog::close);
    }
}

TutorialPage::TutorialPage(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_Tutorial"));
    RegisterTranslatedWindow(QStringLiteral("frm_Tutorial"), this);
    setWindowTitle(QStringLiteral("Welcome"));
    setFixedSize(480, 300);
    auto* welcome = new QLabel(QStringLiteral("Welcome"), this);
    welcome->setObjectName(QStringLiteral("lb_welcome"));
    welcome->setGeometry(16, 16, 448, 32);

    languageMenu_ = new QMenu(this);
    languageMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    auto item = [this](const char* name, const char* text, int code) {
        QAction* a = languageMenu_->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        // The item's own pointer and code are captured by value, because the parameters of this
        // lambda are gone when the item is clicked.
        connect(a, &QAction::triggered, this, [this, a, code] { LanguageItemClick(a, code); });
        return a;
    };
    english1_ = item("english1", "English", 1);
    portuguese1_ = item("portuguese1", "Portuguese", 2);
    spanish1_ = item("spanish1", "Spanish", 4);

    languageButton_ = new QToolButton(this);
    languageButton_->setObjectName(QStringLiteral("btn_language"));
    languageButton_->setGeometry(16, 250, 160, 32);
    languageButton_->setMenu(languageMenu_);
    languageButton_->setPopupMode(QToolButton::InstantPopup);

    nextButton_ = new QPushButton(QStringLiteral("Next"), this);
    nextButton_->setObjectName(QStringLiteral("btn_next"));
    nextButton_->setGeometry(360, 250, 104, 32);
    connect(nextButton_, &QPushButton::clicked, this, &QDialog::close);
}

void TutorialPage::TickOnly(QAction* item) {
    // A click on a checkable item has already toggled it, so clicking the ticked item would leave
    // it unticked without this. setChecked does not emit triggered, so no language command runs
    // from here.
    for (QAction* a : {english1_, portuguese1_, spanish1_}) a->setChecked(a == item);
}

void TutorialPage::LanguageItemClick(QAction* item, int languageCode) {
    if (languageCommand_) languageCommand_(languageCode);
    TickOnly(item);
}

PixelsPerInchWindow::PixelsPerInchWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form6"));
    setFixedSize(300, 110);
    field_ = new QLineEdit(QStringLiteral("96"), this);
    field_->setObjectName(QStringLiteral("RzNumericEdit1"));
    field_->setGeometry(16, 16, 120, 26);
    setButton_ = new QPushButton(QStringLiteral("Set PixelsPerInches"), this);
    setButton_->setObjectName(QStringLiteral("Button1"));
    setButton_->setGeometry(16, 60, 180, 32);
    connect(setButton_, &QPushButton::clicked, this, &PixelsPerInchWindow::SetPixelsPerInchClick);
}

void PixelsPerInchWindow::SetPixelsPerInchClick() {
    double v = 0.0;
    try {
        // Text that is no number throws, and the handler then ends before the setter is reached.
        v = StrToReal(field_->text().toStdString());
    } catch (const NumberFormatError&) {
        return;
    }
    // The range is tested before rounding and keeps the cast to int within bounds: 0.6 is refused
    // although it would round to 1, while 96.5 passes and becomes 97.
    if (!IsSet(v) || !std::isfinite(v) || v < 1.0 || v > 10000.0) return;
    if (setter_) setter_(static_cast<int>(RoundHalfAway(v)));
}

}  // namespace quarn

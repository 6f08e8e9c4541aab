/*
 * Builds a dialog of fixed size whose widgets are placed by hand from the two client dimensions,
 * and renews its texts and place when the program shows it. The constructor creates all the
 * widgets, so FormShow() can run on a box that was never shown. showEvent() calls FormShow()
 * first, then centres the box, then hands the event to QDialog.
 */
#include "ui/dialogs/about_box.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>

#include "ui/common/dpi_rule.h"
#include "ui/common/splash_window.h"
#include "ui/common/translate_form.h"
#include "ui/common/window_pictures.h"
#include "ui/common/window_placement.h"

namespace quarn {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Quarndex"));
    SetComponentTag(this, kCaptionTag);
    setFixedSize(kClientWidth, kClientHeight);
    // Only sets a property here; the widgets created below move into a scroll area when a later
    // placing finds the box too large.
    LetContentScroll(this);  // taller than a laptop's screen at 150 % text

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("RzPageControl1"));
    tabs_->setGeometry(8, 8, kClientWidth - 16, kClientHeight - 60);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    SetComponentTag(page, 5265);  // the tab shows the page's caption
    tabs_->addTab(page, QStringLiteral("About"));

    img_about_ = new QLabel(page);
    img_about_->setObjectName(QStringLiteral("img_about"));
    // Gives 701 by 415 pixels, ending at y 423, six above the version label at y 429. The picture
    // is drawn to the label's size, so the geometry has to be set first.
    img_about_->setGeometry(8, 8, kClientWidth - 36, kClientHeight - 130);
    img_about_->setPixmap(DrawAboutPicture(img_about_->size()));

    RzLabel5_ = new QLabel(page);
    RzLabel5_->setObjectName(QStringLiteral("RzLabel5"));
    RzLabel5_->setGeometry(8, kClientHeight - 116, kClientWidth - 36, 20);
    RzLabel5_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    hiddenPanel_ = new QWidget(this);
    hiddenPanel_->setObjectName(QStringLiteral("Panel1"));
    hiddenPanel_->setGeometry(8, kClientHeight - 44, 300, 30);
    Label7_ = new QLabel(hiddenPanel_);
    Label7_->setObjectName(QStringLiteral("Label7"));
    Label7_->setGeometry(0, 0, 300, 30);
    hiddenPanel_->hide();

    RzBitBtn3_ = new QPushButton(QStringLiteral("Ok"), this);
    RzBitBtn3_->setObjectName(QStringLiteral("RzBitBtn3"));
    RzBitBtn3_->setGeometry(kClientWidth - 108, kClientHeight - 44, 100, 32);
    RzBitBtn3_->setDefault(true);
    connect(RzBitBtn3_, &QPushButton::clicked, this, &AboutBox::RzBitBtn3Click);

    // Creation step: the splash window's version text.
    RzLabel5_->setText(QString::fromUtf8(kVersionText));
    ApplyDpiRule(this);
}

void AboutBox::FormShow() {
    TranslateForm(this);
    SetApplicationTitle(QString::fromUtf8(kApplicationTitle));
    Label7_->setText(QString::fromUtf8(kVersionText));
}

void AboutBox::RzBitBtn3Click() { accept(); }

void AboutBox::showEvent(QShowEvent* event) {
    // Spontaneous events come from the window system, as when a minimised box is restored;
    // skipping them leaves the box where the user moved it.
    if (!event->spontaneous()) {
        FormShow();
        // With no owner the box centres on the work area; a parent still decides which screen that
        // is.
        CentreWindowOn(this, nullptr);
    }
    QDialog::showEvent(event);
}

}  // namespace quarn

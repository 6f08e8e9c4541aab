// The two information boxes of the analysis options: the passive thrust reduction and the
// tension cracks. Each is a picture information box whose title label copies the options
// dialog's title at every showing; both are re-translated by the language switch.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QPointer>

#include "ui/dialogs/wall_layer_dialogs.h"

namespace quarn {

/// An information box whose title copies the text of a label of another window when shown.
class OptionInformationBox : public InformationBox {
    Q_OBJECT
public:
    OptionInformationBox(const char* name, const QString& title, int titleTag, const QString& text,
                         int textTag, QWidget* parent);
    /// The label whose text the title takes (the options dialog's RzLabel4).
    void setTitleLabel(QLabel* label) { titleLabel_ = label; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<QLabel> titleLabel_;
};

/// "Passive thrust reduction information" (frm_pasthrust_inf).
class Tfrm_pasthrust_inf : public OptionInformationBox {
    Q_OBJECT
public:
    explicit Tfrm_pasthrust_inf(QWidget* parent = nullptr);
};

/// "Tension crack information" (frm_tensioncrack_inf).
class Tfrm_tensioncrack_inf : public OptionInformationBox {
    Q_OBJECT
public:
    explicit Tfrm_tensioncrack_inf(QWidget* parent = nullptr);
};

/// The pictures, drawn in code: the wall with the ground in front and its reduced passive
/// pressure; the backfill with a tension crack at its top.
QPixmap DrawPassiveThrustPicture();
QPixmap DrawTensionCrackPicture();

}  // namespace quarn

#include "ui/numeric_fields.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>

#include <cmath>
#include <utility>

#include "model/catalogue.h"
#include "model/numtext.h"
#include "ui/message_dialogs.h"

namespace quarn {

bool IsValidNumericText(const QString& text) {
    if (text.isEmpty()) return true;
    try {
        const double v = StrToReal(text.toStdString());
        // An overflowing exponent ("1e999") is no usable value either.
        return std::isfinite(v);
    } catch (const NumberFormatError&) {
        return false;
    }
}

EntryDialog::EntryDialog(QWidget* parent) : QDialog(parent) {}

void EntryDialog::AddNumericField(QLineEdit* field) {
    if (field) field->installEventFilter(this);
}

bool EntryDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        auto* field = qobject_cast<QLineEdit*>(watched);
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a popup keeps the field's focus in the dialog.
        const bool leftTheField = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (field && leftTheField && !returningFocus_) {
            QCoreApplication::postEvent(this, new ValidateFieldEvent(field));
            FieldLeft(field);
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool EntryDialog::event(QEvent* event) {
    if (event->type() == ValidateFieldEvent::eventType()) {
        QLineEdit* field = static_cast<ValidateFieldEvent*>(event)->field();
        // A check still queued when the dialog has closed has nothing left to guard.
        if (field && isVisible()) {
            const bool valid = ValidateField(field);
            AfterFieldValidated(field, valid);
        }
        return true;
    }
    return QDialog::event(event);
}

void EntryDialog::FieldLeft(QLineEdit*) {}

bool EntryDialog::ValidateField(QLineEdit* field) {
    const QString text = field->text();
    if (text.isEmpty()) return true;  // a value not set
    if (cancelButton_ && cancelButton_->hasFocus()) return true;  // leaving through Cancel
    if (IsValidNumericText(text)) return true;
    ShowNotice(QString::fromStdString(TranslateText("Invalid numeric format", 13)));
    const bool wasReturning = std::exchange(returningFocus_, true);
    field->setFocus(Qt::OtherFocusReason);
    returningFocus_ = wasReturning;
    return false;
}

void EntryDialog::AfterFieldValidated(QLineEdit*, bool) {}

}  // namespace quarn

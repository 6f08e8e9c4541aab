#include "ui/dialogs/numeric_fields.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

#include <cmath>
#include <utility>

#include "model/catalogue.h"
#include "model/numtext.h"
#include "ui/common/message_dialogs.h"

namespace quarn {

bool IsValidNumericText(const QString& text) {
    double v = 0.0;
    return ReadTypedNumber(text.toStdString(), v);
}

EntryDialog::EntryDialog(QWidget* parent) : QDialog(parent) {}

void EntryDialog::AddNumericField(QLineEdit* field) {
    // Registering a field again changes nothing: it keeps its first place in the OK-time order.
    if (!field || fields_.contains(field)) return;
    field->installEventFilter(this);
    fields_.append(field);
}

QVector<QLineEdit*> EntryDialog::numericFields() const {
    QVector<QLineEdit*> out;
    for (const auto& f : fields_)
        if (f) out.append(f.data());
    return out;
}

bool EntryDialog::CheckNumericFields() { return CheckNumericFields(numericFields()); }

bool EntryDialog::CheckNumericFields(const QVector<QLineEdit*>& fields) {
    for (QLineEdit* field : fields) {
        if (!field || IsValidNumericText(field->text())) continue;
        QCoreApplication::removePostedEvents(this, ValidateFieldEvent::eventType());
        ShowNotice(QString::fromStdString(TranslateText("Invalid numeric format", 13)));
        // The notice's own loop may have queued a check again (the focus left the field).
        QCoreApplication::removePostedEvents(this, ValidateFieldEvent::eventType());
        FocusField(field);
        QCoreApplication::removePostedEvents(this, ValidateFieldEvent::eventType());
        return false;
    }
    return true;
}

void EntryDialog::FocusField(QLineEdit* field) {
    // Turning a page takes the focus off a field of the old page without the person leaving
    // it; like the focus handed back, that is no leave to check (two bad fields on two pages
    // would otherwise turn the pages and show the notice back and forth without end).
    const bool wasReturning = std::exchange(returningFocus_, true);
    // Bring forward every tab page or stacked page that holds the field.
    for (QWidget* w = field; w && w != this; w = w->parentWidget()) {
        QWidget* parent = w->parentWidget();
        if (auto* stack = qobject_cast<QStackedWidget*>(parent)) {
            stack->setCurrentWidget(w);
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(w);
        }
    }
    field->setFocus(Qt::OtherFocusReason);
    returningFocus_ = wasReturning;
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
    FocusField(field);
    return false;
}

void EntryDialog::AfterFieldValidated(QLineEdit*, bool) {}

}  // namespace quarn

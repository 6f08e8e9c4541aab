#include "ui/dialogs/numeric_fields.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QStackedWidget>
#include <QTabWidget>

#include <cmath>
#include <utility>

#include "model/catalogue.h"
#include "model/numtext.h"
#include "ui/common/message_dialogs.h"
#include "ui/dialogs/dialog_parts.h"

namespace quarn {

bool IsValidNumericText(const QString& text) {
    double v = 0.0;
    return ReadTypedNumber(text.toStdString(), v);
}

namespace {

QString Notice(const char* text, int number) { return QString::fromStdString(TranslateText(text, number)); }

QString Bound(double v) { return QString::fromStdString(RealToStr(v)); }

}  // namespace

QString FieldName(const QLineEdit* field) {
    QWidget* window = field->window();
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() != field) continue;
        QString name = label->text();
        name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        name = name.trimmed();
        while (name.endsWith(QLatin1Char(':'))) name.chop(1);
        return name.trimmed();
    }
    return field->accessibleName();
}

bool WithinRange(double value, const FieldRange& range) {
    if (IsSet(range.low) && (range.lowIncluded ? value < range.low : value <= range.low)) return false;
    if (IsSet(range.high) && (range.highIncluded ? value > range.high : value >= range.high)) return false;
    return true;
}

QString RangeMessage(const QString& name, const FieldRange& range) {
    QStringList parts;
    if (IsSet(range.low))
        parts << (range.lowIncluded ? QStringLiteral("at least ") : QStringLiteral("greater than ")) + Bound(range.low);
    if (IsSet(range.high))
        parts << (range.highIncluded ? QStringLiteral("at most ") : QStringLiteral("less than ")) + Bound(range.high);
    return name + QStringLiteral(": the value must be ") + parts.join(QStringLiteral(" and ")) + QStringLiteral(".");
}

QString RequiredMessage(const QString& name) { return name + QStringLiteral(": a value is required."); }

EntryDialog::EntryDialog(QWidget* parent) : QDialog(parent) {}

void EntryDialog::SetFieldRange(QLineEdit* field, const FieldRange& range) {
    if (field) ranges_.insert(field, range);
}

void EntryDialog::ClearFieldRange(QLineEdit* field) { ranges_.remove(field); }

QString EntryDialog::FieldProblem(const QLineEdit* field, bool atOk) const {
    const QString text = field->text();
    const auto range = ranges_.constFind(field);
    const bool ranged = range != ranges_.constEnd();
    if (text.isEmpty()) {
        // Leaving an empty field is allowed: the person may fill it later.
        return atOk && ranged && range->required ? RequiredMessage(FieldName(field)) : QString();
    }
    double value = 0.0;
    if (!ReadTypedNumber(text.toStdString(), value)) return Notice("Invalid numeric format", 13);
    // A value the dialog shows as it was stored is not the person's entry: a project may hold
    // one from before the limits, and OK must not be refused over it.
    if (ranged && !WithinRange(FieldValue(field), *range) && !ShowsStoredValue(field))
        return RangeMessage(FieldName(field), *range);
    return QString();
}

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
    // Text that is no number first, in every field: a value out of range or a required field
    // left empty is told only once the texts are numbers.
    QLineEdit* worst = nullptr;
    QString problem;
    for (QLineEdit* field : fields)
        if (field && !IsValidNumericText(field->text())) {
            worst = field;
            problem = Notice("Invalid numeric format", 13);
            break;
        }
    for (QLineEdit* field : fields) {
        if (worst != nullptr) break;
        if (!field) continue;
        problem = FieldProblem(field, true);
        if (!problem.isEmpty()) worst = field;
    }
    for (QLineEdit* field : {worst}) {
        if (!field) continue;
        QCoreApplication::removePostedEvents(this, ValidateFieldEvent::eventType());
        ShowNotice(problem);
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
    if (field->text().isEmpty()) return true;  // a value not set
    if (cancelButton_ && cancelButton_->hasFocus()) return true;  // leaving through Cancel
    const QString problem = FieldProblem(field, false);
    if (problem.isEmpty()) return true;
    ShowNotice(problem);
    FocusField(field);
    return false;
}

void EntryDialog::AfterFieldValidated(QLineEdit*, bool) {}

}  // namespace quarn

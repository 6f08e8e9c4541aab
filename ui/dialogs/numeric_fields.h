// The check of numeric fields in data-entry dialogs. When the focus leaves a numeric field,
// the field posts WM_VALIDATEFIELD to its dialog; the dialog checks the field's text when the
// event arrives, that is after the focus has moved. So a click on Cancel, which takes the focus
// first, skips the check, and the person can always leave a dialog holding half-typed text.
#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QVector>

#include <initializer_list>

#include "model/numtext.h"

namespace quarn {

/// The message number of the field check; it also fixes the event type below.
inline constexpr int WM_VALIDATEFIELD = 1124;  // the first user message + 100

/// The event a numeric field posts to its dialog when it loses the focus.
class ValidateFieldEvent : public QEvent {
public:
    static QEvent::Type eventType() { return static_cast<QEvent::Type>(QEvent::User + WM_VALIDATEFIELD); }
    explicit ValidateFieldEvent(QLineEdit* field) : QEvent(eventType()), field_(field) {}
    QLineEdit* field() const { return field_; }

private:
    QPointer<QLineEdit> field_;
};

/// Whether a field's text is an acceptable number: empty text (a value not set, EmptyValue)
/// or a number in the program's format ("." decimal, nothing else: "1,5" fails) within the
/// range the model holds ("1e308" fails): ReadTypedNumber.
bool IsValidNumericText(const QString& text);

/// The values an entry may hold, beyond being a number: the analyses refuse the others, and a
/// value refused when it is typed is one the person can still mend in the dialog. A bound
/// equal to EmptyValue is no bound.
struct FieldRange {
    double low = EmptyValue;
    bool lowIncluded = true;
    double high = EmptyValue;
    bool highIncluded = true;
    bool required = false;  // an empty text is refused at OK
};

/// The name a message gives a field: the text of the label whose buddy it is, without its
/// accelerator mark and closing colon ("&Passive thrust reduction (%):" gives "Passive thrust
/// reduction (%)"); the field's accessible name when it has no label.
QString FieldName(const QLineEdit* field);
/// "<name>: the value must be greater than 0.", "... at least 0 and at most 100." and so on.
QString RangeMessage(const QString& name, const FieldRange& range);
/// "<name>: a value is required."
QString RequiredMessage(const QString& name);
/// The ranges the analyses hold the entries to: refused outside them, with a message.
inline constexpr FieldRange kPositive{0.0, false, EmptyValue, true, false};             // > 0
inline constexpr FieldRange kPercent{0.0, true, 100.0, true, false};                    // 0..100
inline constexpr FieldRange kBatterRange{0.0, true, 90.0, false, false};               // 0 <= b < 90
inline constexpr FieldRange kPorosityPercent{0.0, true, 100.0, false, false};         // 0 <= p < 100
inline constexpr FieldRange kSeismicHorizontal{0.0, true, 1.0, true, false};          // 0..1
inline constexpr FieldRange kRequired{EmptyValue, true, EmptyValue, true, true};       // any number
inline constexpr FieldRange kRequiredPositive{0.0, false, EmptyValue, true, true};    // > 0, required
inline constexpr FieldRange kRequiredNotNegative{0.0, true, EmptyValue, true, true};  // >= 0, required

/// Whether a number lies within the range.
bool WithinRange(double value, const FieldRange& range);

/// Base of the data-entry dialogs. Register each numeric field with AddNumericField and the
/// Cancel button with SetCancelButton.
class EntryDialog : public QDialog {
    Q_OBJECT
public:
    explicit EntryDialog(QWidget* parent = nullptr);

    /// The field posts WM_VALIDATEFIELD to this dialog when it loses the focus to another
    /// widget of the dialog (not when the whole window is deactivated).
    void AddNumericField(QLineEdit* field);
    void SetCancelButton(QAbstractButton* button) { cancelButton_ = button; }
    QAbstractButton* cancelButton() const { return cancelButton_; }

    /// The OK-time check: every OK step calls it before it converts or stores anything, since
    /// Enter presses OK without moving the focus and so without the field's own check. Checks
    /// the registered fields in the order they were registered; on the first text that is not
    /// a number it drops the dialog's queued field checks (a click on OK has queued one, which
    /// would show a second notice inside the first), shows "Invalid numeric format", puts the
    /// focus on that field (bringing its tab page forward) and returns false.
    bool CheckNumericFields();
    /// The same over the fields this OK converts, in the order given (a dialog whose OK skips
    /// a hidden field leaves it out). A field not in the list is not checked.
    bool CheckNumericFields(const QVector<QLineEdit*>& fields);
    bool CheckNumericFields(std::initializer_list<QLineEdit*> fields) {
        return CheckNumericFields(QVector<QLineEdit*>(fields));
    }
    /// The registered numeric fields in registration order.
    QVector<QLineEdit*> numericFields() const;
    /// The values a registered field may hold: a number outside them is refused when the
    /// field is left and at OK, with a message naming the field and the range; a required
    /// field left empty is refused at OK, saying so.
    void SetFieldRange(QLineEdit* field, const FieldRange& range);
    void ClearFieldRange(QLineEdit* field);
    /// The problem with a field's text, or "" when it is acceptable (`atOk`: an empty
    /// required field counts).
    QString FieldProblem(const QLineEdit* field, bool atOk) const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    /// Called in the focus-leave event right after posting the check; dialogs that do more
    /// when a field is left override it.
    virtual void FieldLeft(QLineEdit* field);
    /// The handler of WM_VALIDATEFIELD. The default checks the text: empty is accepted;
    /// otherwise, unless the Cancel button has the focus, text that is not a number gives the
    /// notice "Invalid numeric format" and the focus goes back to the field. Returns false when
    /// the check failed. Then AfterFieldValidated runs.
    virtual bool ValidateField(QLineEdit* field);
    /// Dialog-specific follow-ups after the check (for example enabling a dependent field).
    virtual void AfterFieldValidated(QLineEdit* field, bool valid);

private:
    void FocusField(QLineEdit* field);

    QVector<QPointer<QLineEdit>> fields_;
    QHash<const QLineEdit*, FieldRange> ranges_;
    QPointer<QAbstractButton> cancelButton_;
    // Set while the focus is handed back to a field that failed its check: the field that
    // loses the focus then is not checked, or two fields holding bad text would hand the
    // focus and the notice back and forth without end.
    bool returningFocus_ = false;
};

}  // namespace quarn

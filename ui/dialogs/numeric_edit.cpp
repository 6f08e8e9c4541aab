/*
 * Keeps the exact number behind a rounded display. While the text equals shown_, value_ counts;
 * once edited, the text is parsed instead. Leaving the field or changing the limit ends in
 * setValue, which renews both, unless the text is no number.
 */
#include "ui/dialogs/numeric_edit.h"

#include <QFocusEvent>

#include "model/entry_rules.h"
#include "model/numtext.h"
#include "ui/dialogs/numeric_fields.h"

namespace quarn {

QString TwoOrThreeDecimals(double value) {
    if (!IsSet(value)) return QString();
    std::string text = FixedDecimals(value, 3);
    // Drops one zero at most: 5.000 becomes 5.00.
    if (!text.empty() && text.back() == '0') text.pop_back();
    return QString::fromStdString(text);
}

NumericEdit::NumericEdit(QWidget* parent)
    : QLineEdit(parent), value_(EmptyValue), maximum_(EmptyValue) {}

void NumericEdit::setValue(double value) {
    value_ = ClampFoundationHeight(value, maximum_);
    shown_ = TwoOrThreeDecimals(value_);
    setText(shown_);
}

double NumericEdit::value() const {
    // 2.9338 shows as 2.934 but still reads back as 2.9338.
    if (text() == shown_) return value_;
    double typed = EmptyValue;
    if (!ReadTypedNumber(text().toStdString(), typed)) return EmptyValue;
    return ClampFoundationHeight(typed, maximum_);
}

void NumericEdit::setMaximum(double maximum) {
    maximum_ = maximum;
    // Unedited text re-clamps value_; pending typing must go through commit, or the old value
    // would overwrite it.
    if (text() == shown_) setValue(value_);
    else commit();
}

void NumericEdit::commit() {
    if (text() != shown_ && !IsValidNumericText(text())) return;  // left for the OK check
    setValue(value());
}

void NumericEdit::focusOutEvent(QFocusEvent* event) {
    commit();
    QLineEdit::focusOutEvent(event);
}

}  // namespace quarn

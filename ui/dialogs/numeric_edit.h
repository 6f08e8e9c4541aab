// A numeric edit with an upper limit: the ground in front of the wall. It keeps an empty text
// as "not set", shows its value with two or three decimals ("0.00#") while it has no focus, and
// keeps a number within its maximum without a message, on leaving it and when read. Like every
// other field it keeps whatever is typed: text that is not a number stays as typed for the
// dialog's check ("Invalid numeric format"). Filtering the keys instead dropped a typed comma,
// so that "1,5" became 15 and then the limit.
#pragma once

#include <QLineEdit>

namespace quarn {

/// "0.00#": two decimals, a third one only when it is not zero ("2.95", "2.934", "5.00").
QString TwoOrThreeDecimals(double value);

class NumericEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumericEdit(QWidget* parent = nullptr);

    /// Sets the value (EmptyValue: empty text), kept within the maximum, and shows it.
    void setValue(double value);
    /// The value: the text as typed, or the exact value behind a shown rounded text; kept
    /// within the maximum. Empty text gives EmptyValue; text that is not a number, or is out
    /// of range (ReadTypedNumber), gives EmptyValue too (the dialog's OK check reports it
    /// before anything reads it).
    double value() const;
    /// The upper limit (EmptyValue: none). A value above it is brought down to it now.
    void setMaximum(double maximum);
    double maximum() const { return maximum_; }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    /// Takes the typed text as the value (when it is a number) and shows it formatted.
    void commit();

    double value_;
    double maximum_;
    QString shown_;  // the text last shown for value_
};

}  // namespace quarn

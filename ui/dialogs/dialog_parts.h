// Small builders shared by the data-entry dialogs: tagged labels and buttons, a labelled
// numeric field on a grid row, the OK/Cancel row, and the conversions between a field's text
// and a model value.
#pragma once

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QVariant>

#include "model/numtext.h"
#include "ui/common/translate_form.h"

namespace quarn {

inline QLabel* TaggedLabel(QWidget* parent, const char* name, const char* text, int tag) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    if (tag != 0) SetComponentTag(label, tag);
    return label;
}

/// The large bold title label at the top of an entry dialog.
inline QLabel* TitleLabel(QWidget* parent, const char* name, const char* text, int tag) {
    auto* title = TaggedLabel(parent, name, text, tag);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    title->setFont(big);
    return title;
}

inline QPushButton* TaggedButton(QWidget* parent, const char* name, const char* text, int tag) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    if (tag != 0) SetComponentTag(button, tag);
    button->setAutoDefault(false);
    return button;
}

/// A label and its edit on one row of a grid layout; the label's buddy is the edit.
inline QLineEdit* LabelledEdit(QGridLayout* grid, int row, const char* labelName,
                               const char* text, int tag, const char* editName,
                               QLabel** labelOut = nullptr) {
    QWidget* parent = grid->parentWidget();
    auto* label = TaggedLabel(parent, labelName, text, tag);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(editName));
    edit->setMinimumWidth(90);
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    if (labelOut != nullptr) *labelOut = label;
    return edit;
}

/// A mark naming a field's quantity in its information picture ("[h]", "[ β1]").
inline QLabel* MarkLabel(QWidget* parent, const char* name, const char* text) {
    auto* mark = new QLabel(QString::fromUtf8(text), parent);
    mark->setObjectName(QString::fromLatin1(name));
    return mark;
}

/// The small button beside a field that opens the dialog's information box.
inline QPushButton* InfoButton(QWidget* parent, const char* name) {
    auto* button = TaggedButton(parent, name, "?", 0);
    button->setFixedWidth(28);
    button->setFocusPolicy(Qt::NoFocus);  // a click keeps the focus in the field
    return button;
}

/// A mark and an information button in columns 2 and 3 of a field's grid row.
inline QPushButton* MarkAndInfo(QGridLayout* grid, int row, const char* markName, const char* mark,
                                const char* buttonName, QLabel** markOut = nullptr) {
    QWidget* parent = grid->parentWidget();
    QLabel* label = MarkLabel(parent, markName, mark);
    QPushButton* button = InfoButton(parent, buttonName);
    grid->addWidget(label, row, 2);
    grid->addWidget(button, row, 3);
    if (markOut != nullptr) *markOut = label;
    return button;
}

/// A model value as field text ("" for an empty value).
inline QString FieldText(double v) { return QString::fromStdString(RealToStr(v)); }

/// Shows a model value in a field (`text`, or FieldText of the value) and remembers both: while
/// the field still shows that text, FieldValue gives the value itself. A field shows two
/// decimals, a stored value may have more (a length in feet); a dialog the person only looked
/// at must not round what the project holds.
inline void ShowFieldValue(QLineEdit* edit, double v, const QString& text) {
    edit->setText(text);
    edit->setProperty("shownValue", v);
    edit->setProperty("shownText", text);
}
inline void ShowFieldValue(QLineEdit* edit, double v) { ShowFieldValue(edit, v, FieldText(v)); }

/// Whether the field shows the text ShowFieldValue gave it: the person has not edited it.
inline bool ShowsStoredValue(const QLineEdit* edit) {
    const QVariant shown = edit->property("shownText");
    return shown.isValid() && shown.toString() == edit->text();
}

/// Field text as a model value: empty text gives EmptyValue; a field that still shows its
/// stored value gives that value exactly. Only for texts the dialog's numeric-field check has
/// accepted (a text it refuses gives EmptyValue).
inline double FieldValue(const QLineEdit* edit) {
    if (ShowsStoredValue(edit)) return edit->property("shownValue").toDouble();
    double v = EmptyValue;
    return ReadTypedNumber(edit->text().toStdString(), v) ? v : EmptyValue;
}

}  // namespace quarn

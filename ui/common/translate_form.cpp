#include "ui/common/translate_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "model/catalogue.h"

namespace quarn {

std::int32_t ComponentTag(const QObject* object) {
    if (object == nullptr) return 0;
    const QVariant v = object->property(kTagProperty);
    if (!v.isValid()) return 0;
    bool ok = false;
    const int tag = v.toInt(&ok);
    return ok ? tag : 0;
}

void SetComponentTag(QObject* object, std::int32_t tag) {
    if (object != nullptr) object->setProperty(kTagProperty, tag);
}

namespace {

// A widget that is a window of its own owns its components; the walk does not enter it.
bool IsOtherWindow(const QObject* object) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    if (widget == nullptr) return false;
    if (widget->property(kOwnWindowProperty).toBool()) return true;
    return widget->isWindow() && qobject_cast<const QMenu*>(widget) == nullptr;
}

// Pre-order walk of the children in creation order, not entering other windows.
void CollectOwned(QObject* parent, std::vector<QObject*>& out) {
    for (QObject* child : parent->children()) {
        if (IsOtherWindow(child)) continue;
        out.push_back(child);
        CollectOwned(child, out);
    }
}

// A page of a tab widget shows its caption as the tab's text.
bool SetTabCaption(QWidget* page, const QString& text) {
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    if (stack == nullptr) return false;
    auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
    if (tabs == nullptr) return false;
    const int index = tabs->indexOf(page);
    if (index < 0) return false;
    tabs->setTabText(index, text);
    return true;
}

void ApplyText(QObject* object, const QString& text) {
    if (auto* action = qobject_cast<QAction*>(object)) {
        action->setText(text);  // bar buttons and menu items
        return;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) return;  // other kinds keep their texts
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
        menu->setTitle(text);  // sub-menus
    } else if (auto* tool = qobject_cast<QToolButton*>(widget)) {
        // A tool button's hint follows the catalogue, and so does the caption it shows in
        // words; a glyph caption ("+", "-") or a picture without caption stays as it is.
        tool->setToolTip(text);
        const QString shown = tool->text();
        if (std::any_of(shown.cbegin(), shown.cend(), [](QChar c) { return c.isLetter(); }))
            tool->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
        memo->setPlainText(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        rich->setPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (combo->isEditable()) combo->setEditText(text);
    } else {
        SetTabCaption(widget, text);
    }
}

}  // namespace

void TranslateForm(QWidget* window) {
    if (window == nullptr || CatalogueModule == nullptr || CatalogueLookup == nullptr) return;

    if (const std::int32_t own = ComponentTag(window); own != 0) {
        window->setWindowTitle(QString::fromStdString(CatalogueText(own)));
    }

    std::vector<QObject*> owned;
    CollectOwned(window, owned);
    for (QObject* object : owned) {
        const std::int32_t tag = ComponentTag(object);
        if (tag == 0) continue;
        ApplyText(object, QString::fromStdString(TaggedText(tag)));
    }
}

}  // namespace quarn

#include "ui/main_window/run_lock.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QWidget>

namespace quarn {

namespace {

// The events by which a person acts on a window.
bool IsInputEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

}  // namespace

RunLock::RunLock(QWidget* window, QObject* parent) : QObject(parent), window_(window) {}

RunLock::~RunLock() {
    if (depth_ > 0 && qApp != nullptr) qApp->removeEventFilter(this);
}

void RunLock::allow(QWidget* widget) { allowed_.push_back(widget); }

void RunLock::acquire() {
    if (depth_++ == 0 && qApp != nullptr) qApp->installEventFilter(this);
}

void RunLock::release() {
    if (depth_ == 0) return;
    if (--depth_ == 0 && qApp != nullptr) qApp->removeEventFilter(this);
}

bool RunLock::isAllowed(QObject* object) const {
    for (QObject* o = object; o != nullptr; o = o->parent())
        for (const QPointer<QWidget>& w : allowed_)
            if (w != nullptr && o == w) return true;
    return false;
}

// A widget of the main window itself, a popup menu opened from it, or one of its actions.
// Dialogs parented to the main window are windows of their own and do not belong.
bool RunLock::belongsToWindow(QObject* object) const {
    if (window_ == nullptr || object == nullptr) return false;
    QObject* start = object;
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        QWidget* top = widget->window();
        if (top == window_) return true;
        if (qobject_cast<QMenu*>(top) == nullptr) return false;
        start = top;  // a popup menu: follow its parents
    } else if (qobject_cast<QAction*>(object) == nullptr) {
        return false;
    }
    for (QObject* o = start; o != nullptr; o = o->parent())
        if (o == window_) return true;
    return false;
}

bool RunLock::eventFilter(QObject* watched, QEvent* event) {
    if (depth_ > 0) {
        if (event->type() == QEvent::Close && watched == window_) {
            event->ignore();
            return true;
        }
        if (IsInputEvent(event->type()) && belongsToWindow(watched) && !isAllowed(watched))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quarn

/*
 * Keeps the title in Qt's application display name.
 */
#include "ui/app_title.h"

#include <QGuiApplication>

namespace quarn {

void SetApplicationTitle(const QString& title) { QGuiApplication::setApplicationDisplayName(title); }

// Until a title is set, Qt returns the application name.
QString ApplicationTitle() { return QGuiApplication::applicationDisplayName(); }

}  // namespace quarn

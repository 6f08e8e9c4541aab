/*
 * Setter and getter share one string held here, apart from Qt.
 */
#include "ui/common/app_title.h"

namespace quarn {

namespace {

// Built on first call, so initialisation order cannot matter.
QString& Title() {
    static QString title = QString::fromUtf8(kStartupApplicationTitle);
    return title;
}

}  // namespace

void SetApplicationTitle(const QString& title) { Title() = title; }

QString ApplicationTitle() { return Title(); }

}  // namespace quarn

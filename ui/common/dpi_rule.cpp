#include "ui/common/dpi_rule.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quarn {

double DpiPercent = 100.0;
int DpiScale = 0;

namespace {

PixelsPerInchSource& Source() {
    static PixelsPerInchSource source;
    return source;
}

// value · ppi² / (96 · DpiScale), rounded as the platform's own scaling rounds (halves away
// from zero).
int Scaled(int value, int ppi) {
    const std::int64_t num = static_cast<std::int64_t>(value) * ppi * ppi;
    const std::int64_t den = 96LL * DpiScale;
    const std::int64_t half = den / 2;
    return static_cast<int>(num >= 0 ? (num + half) / den : -((-num + half) / den));
}

QSize ScaledSize(const QSize& s, int ppi) { return {Scaled(s.width(), ppi), Scaled(s.height(), ppi)}; }

void RescaleSizeLimits(QWidget* w, int ppi) {
    const QSize min = w->minimumSize();
    const QSize max = w->maximumSize();
    if (max.width() < QWIDGETSIZE_MAX) w->setMaximumWidth(Scaled(max.width(), ppi));
    if (max.height() < QWIDGETSIZE_MAX) w->setMaximumHeight(Scaled(max.height(), ppi));
    if (min.width() > 0 || min.height() > 0) w->setMinimumSize(ScaledSize(min, ppi));
}

void RescaleFont(QWidget* w, int ppi) {
    // Only a font the widget set itself: an inherited one follows its parent's.
    if (!w->testAttribute(Qt::WA_SetFont)) return;
    QFont font = w->font();
    if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(1, Scaled(font.pixelSize(), ppi)));
        w->setFont(font);
    }
}

}  // namespace

void ComputeDpiScale(int ppi) {
    DpiPercent = std::nearbyint(ppi * 100.0 / 96.0);
    DpiScale = static_cast<int>(std::nearbyint(ppi * DpiPercent / 100.0)) + 7;
}

int ScreenPixelsPerInch() {
    if (Source()) return Source()();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
}

void SetPixelsPerInchSource(PixelsPerInchSource source) { Source() = std::move(source); }

void ApplyDpiRule(QWidget* window) {
    if (window == nullptr) return;
    const int ppi = ScreenPixelsPerInch();
    if (ppi == 96 || ppi <= 0) return;
    ComputeDpiScale(ppi);
    // Children first, parents' sizes last, so a size limit never clips a child on the way.
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (QWidget* child : children) {
        RescaleSizeLimits(child, ppi);
        const QRect g = child->geometry();
        child->setGeometry(Scaled(g.x(), ppi), Scaled(g.y(), ppi), Scaled(g.width(), ppi),
                           Scaled(g.height(), ppi));
        RescaleFont(child, ppi);
        // A picture drawn for the old size follows its label.
        if (auto* label = qobject_cast<QLabel*>(child); label && !label->pixmap().isNull())
            label->setScaledContents(true);
    }
    RescaleSizeLimits(window, ppi);
    // A window laid out by its layout and given no size of its own has, until its showing,
    // only the platform's default size (640 x 480): the size it is drawn at is what its layout
    // asks for, so that is the size the rule scales.
    if (window->layout() != nullptr && !window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    window->resize(ScaledSize(window->size(), ppi));
    RescaleFont(window, ppi);
}

}  // namespace quarn

/*
 * Paints the splash, about box and band pictures with QPainter. Each public function takes a blank
 * pixmap from BlankPixmap and calls the shared helpers for the wall, the baskets and the name.
 * Most measures are fractions of the picture's size, so the scene scales with it, while a few
 * margins are fixed pixels. Later strokes cover earlier ones, so the order of the drawing calls
 * decides what stays visible.
 */
#include "ui/common/window_pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace quarn {

namespace {

// One wire-mesh basket: a stone-grey box with a diagonal mesh over it.
void DrawBasket(QPainter& p, const QRectF& box) {
    // The pen, brush and clip set below are undone by restore(), so a caller can draw baskets in a
    // row without resetting its painter.
    p.save();
    p.setPen(Qt::NoPen);
    QLinearGradient stone(box.topLeft(), box.bottomRight());
    stone.setColorAt(0.0, QColor(176, 168, 150));
    stone.setColorAt(1.0, QColor(120, 112, 98));
    p.setBrush(stone);
    p.drawRect(box);
    p.setClipRect(box);
    p.setPen(QPen(QColor(70, 70, 70, 160), 1.0));
    const double step = box.height() / 3.0;
    // The lines run at 45 degrees, as each covers the box height both across and down. Starting
    // one height to the left fills the left corners, and the clip cuts off what sticks out. A box
    // 45 wide and 30 high has a step of 10 and starts from -30 to 40, which gives 8 crossing
    // pairs.
    for (double x = box.left() - box.height(); x < box.right(); x += step) {
        p.drawLine(QPointF(x, box.bottom()), QPointF(x + box.height(), box.top()));
        p.drawLine(QPointF(x, box.top()), QPointF(x + box.height(), box.bottom()));
    }
    // The outline straddles the edge of the box, so with the clip still on its outer half would be
    // lost.
    p.setClipping(false);
    p.setPen(QPen(QColor(50, 50, 50), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    p.restore();
}

// Retained soil behind a stepped wall of baskets standing on the ground line.
void DrawWallScene(QPainter& p, const QRectF& area) {
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0.0, QColor(38, 74, 124));
    sky.setColorAt(1.0, QColor(140, 180, 220));
    p.fillRect(area, sky);

    // For an area 100 high the ground lies at 82 and a basket is 14 high, so four layers put the
    // top of the wall at 26.
    const double ground = area.top() + area.height() * 0.82;
    const double unit = area.height() * 0.14;  // basket height
    const double toe = area.left() + area.width() * 0.18;
    const int layers = 4;

    // Backfill: from the top of the wall back to the right edge, slightly rising.
    const double wallTop = ground - layers * unit;
    // Its front edge is hidden behind the baskets, so no soil shows in front of the face.
    const double hidden = toe + unit * 3.0;
    QPainterPath soil;
    // `hidden` is 3 units from the toe, which falls behind every layer: the lowest spans 0 to 6
    // units and the top one 1.8 to 6.3.
    soil.moveTo(hidden, wallTop);
    soil.lineTo(area.right(), wallTop - unit * 0.4);
    soil.lineTo(area.right(), area.bottom());
    soil.lineTo(area.left(), area.bottom());
    soil.lineTo(area.left(), ground);
    soil.lineTo(hidden, ground);
    soil.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 110, 60));
    p.drawPath(soil);

    // Each layer one basket length narrower at the front: the stepped face.
    for (int layer = 0; layer < layers; ++layer) {
        const double y = ground - (layer + 1) * unit;
        const double left = toe + layer * unit * 0.6;
        // Integer division gives 4, 4, 3 and 3 baskets from the bottom layer up.
        const int baskets = 4 - layer / 2;
        for (int b = 0; b < baskets; ++b)
            DrawBasket(p, QRectF(left + b * unit * 1.5, y, unit * 1.5, unit));
    }
}

void DrawName(QPainter& p, const QRectF& area, const QString& text, double pixelSize) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(static_cast<int>(pixelSize));
    p.setFont(font);
    p.setPen(QColor(0, 0, 0, 110));
    // The dark copy, shifted by 2 pixels, goes first so that the white text lies over its own
    // shadow.
    p.drawText(area.translated(2, 2), Qt::AlignRight | Qt::AlignTop, text);
    p.setPen(Qt::white);
    p.drawText(area, Qt::AlignRight | Qt::AlignTop, text);
}

QPixmap BlankPixmap(QSize size) {
    // At least 1 by 1, because a painter cannot draw on a null pixmap.
    QPixmap pixmap(size.expandedTo(QSize(1, 1)));
    pixmap.fill(Qt::white);
    return pixmap;
}

}  // namespace

QPixmap DrawSplashPicture(QSize size) {
    QPixmap pixmap = BlankPixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(pixmap.rect());
    DrawWallScene(p, area);
    DrawName(p, area.adjusted(0, area.height() * 0.08, -area.width() * 0.05, 0),
             QStringLiteral("QUARN"), area.height() * 0.2);
    return pixmap;
}

QPixmap DrawAboutPicture(QSize size) {
    QPixmap pixmap = BlankPixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(pixmap.rect());
    // The frame below is 3 wide and centred 6 pixels in, so it covers 4.5 to 7.5; an inset of 8
    // keeps the scene just inside it.
    DrawWallScene(p, area.adjusted(8, 8, -8, -8));
    p.setPen(QPen(QColor(38, 74, 124), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(area.adjusted(6, 6, -6, -6));
    DrawName(p, area.adjusted(0, area.height() * 0.08, -area.width() * 0.06, 0),
             QStringLiteral("QUARN WIN"), area.height() * 0.13);
    return pixmap;
}

QPixmap DrawBandPicture(QSize size) {
    QPixmap pixmap = BlankPixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(pixmap.rect());
    QLinearGradient band(area.topLeft(), area.topRight());
    band.setColorAt(0.0, QColor(38, 74, 124));
    band.setColorAt(1.0, QColor(140, 180, 220));
    p.fillRect(area, band);
    const double unit = area.height() * 0.6;
    const double y = area.center().y() - unit / 2.0;
    // Places the baskets from the right edge leftwards, 1.6 units apart and 1.5 wide. At a height
    // of 50 the unit is 30, so they are 45 wide with gaps of 3, and the first ends 9 pixels from
    // the edge.
    for (int b = 0; b < 3; ++b)
        DrawBasket(p, QRectF(area.right() - (b + 1) * unit * 1.6 - 6, y, unit * 1.5, unit));
    return pixmap;
}

}  // namespace quarn

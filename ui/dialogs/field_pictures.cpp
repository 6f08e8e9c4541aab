/*
 * Paints the explanatory pictures with QPainter from one set of fixed points. DrawFieldPicture
 * fills a white pixmap, lets DrawScene paint the ground and the wall, then lets DrawMark add the
 * single quantity asked for. The order matters, because the marks must lie on top and use the font
 * that DrawScene leaves in the painter. The helpers for arrows, dimensions, angles and loads set
 * their own pens, so a case that draws further lines after them has to set its pen again.
 */
#include "ui/dialogs/field_pictures.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace quarn {

namespace {

constexpr int kWidth = 340;
constexpr int kHeight = 210;
// With a height of 210 this leaves a strip of 50 pixels for the foundation below the wall.
constexpr double kBase = 160.0;  // the wall's base level

const QColor kMark(200, 0, 0);
const QColor kWater(30, 90, 200);

// The scene's fixed points (y down).
const QPointF kWallTopBack(160, 85);
// The first stretch rises 23 pixels over 80, the second 10 over 100, so the two slopes can be told
// apart.
const QPointF kSurface1(240, 62);  // end of the 1st backfill stretch
const QPointF kSurface2(340, 52);
const QPointF kGroundFront(100, 140);  // ground in front meets the wall
const QPointF kGroundEnd(45, 140);     // end of the level part in front
const QPointF kGroundFar(0, 122);
// x = 165 is the back face of the middle block (108 + 57), and y = 122 lies within its height of
// 110 to 135. The water surface starts on the same face.
const QPointF kLayerStart(165, 122);  // a backfill layer's top at the back of the wall
const QPointF kLayerEnd(340, 100);
const QPointF kWater0(165, 116);
const QPointF kWater1(252, 104);
// The second water stretch falls from y = 104 to 112, which gives Angle a slope below the
// horizontal to draw.
const QPointF kWater2(340, 112);

QPen MarkPen(double width = 2.0) { return QPen(kMark, width, Qt::SolidLine, Qt::RoundCap); }

// The line runs from the tip back along the shaft. Since setLength and setAngle keep a QLineF's
// first point, both strokes start at the tip, 7 pixels long and turned 25 degrees to either side.
void ArrowHead(QPainter& p, QPointF from, QPointF to) {
    const QLineF line(to, from);
    const double size = 7.0;
    QLineF a = line;
    a.setLength(size);
    a.setAngle(line.angle() + 25.0);
    QLineF b = line;
    b.setLength(size);
    b.setAngle(line.angle() - 25.0);
    p.drawLine(a);
    p.drawLine(b);
}

void Arrow(QPainter& p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    ArrowHead(p, from, to);
}

/// A dimension line with arrows at both ends and its name beside the middle.
void Dimension(QPainter& p, QPointF a, QPointF b, const QString& name, QPointF labelOffset) {
    p.setPen(MarkPen(1.5));
    p.drawLine(a, b);
    // Each call puts a head at its last argument, so the two calls with swapped ends give one head
    // at a and one at b.
    ArrowHead(p, b, a);
    ArrowHead(p, a, b);
    // The offset moves the start of the text's baseline: between (160, 30) and (240, 30) an offset
    // of (-4, -5) starts the name at (196, 25).
    p.drawText((a + b) / 2 + labelOffset, name);
}

/// The angle between the horizontal through `vertex` and the line to `towards`, named.
void Angle(QPainter& p, QPointF vertex, QPointF towards, const QString& name) {
    p.setPen(QPen(kMark, 1, Qt::DashLine));
    p.drawLine(vertex, vertex + QPointF(60, 0));
    p.setPen(MarkPen(1.5));
    const double degrees = QLineF(vertex, towards).angle();  // counter-clockwise, y up
    // QLineF gives angles from 0 up to 360, so a line that falls to the right comes out just under
    // 360. The second water stretch reads about 354.8 and becomes -5.2, which makes a short arc
    // below the horizontal instead of nearly a full circle.
    const double sweep = degrees > 180.0 ? degrees - 360.0 : degrees;
    const double r = 42.0;
    // drawArc counts in sixteenths of a degree from three o'clock, positive counter-clockwise. The
    // first backfill slope of about 16.04 degrees gives a span of 256.
    p.drawArc(QRectF(vertex.x() - r, vertex.y() - r, 2 * r, 2 * r), 0, static_cast<int>(sweep * 16));
    // The name goes on the bisector of the angle, 6 pixels outside the arc. The sine is negated
    // because y grows downwards, and the extra 4 pixels lower the baseline so that the text sits
    // about level with that point.
    const double mid = sweep / 2.0 * M_PI / 180.0;
    p.drawText(vertex + QPointF((r + 6) * std::cos(mid), -(r + 6) * std::sin(mid) + 4), name);
}

// Paints from back to front, so the blocks cover the edges of the soil behind them. The front
// ground is optional because only some pictures need it.
void DrawScene(QPainter& p, bool frontGround) {
    p.setRenderHint(QPainter::Antialiasing);
    // Foundation.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(196, 170, 120));
    p.drawRect(QRectF(0, kBase, kWidth, kHeight - kBase));
    // Backfill behind the wall.
    p.setBrush(QColor(222, 200, 150));
    // After the surface the outline goes down to the base and climbs the stepped back of the wall
    // at x = 170, 165 and 160. These steps must agree with the right edges of the blocks below, or
    // gaps show between soil and wall.
    p.drawPolygon(QPolygonF({kWallTopBack, kSurface1, kSurface2, QPointF(kWidth, kBase),
                             QPointF(170, kBase), QPointF(170, 135), QPointF(165, 135),
                             QPointF(165, 110), QPointF(160, 110)}));
    p.setPen(QPen(QColor(120, 90, 40), 1.5));
    p.drawPolyline(QPolygonF({kWallTopBack, kSurface1, kSurface2}));
    // Ground in front of the wall.
    if (frontGround) {
        p.setPen(Qt::NoPen);
        // Filled with the brush still set from the backfill, so a brush change in between would
        // recolour this ground too.
        p.drawPolygon(QPolygonF({kGroundFar, kGroundEnd, kGroundFront, QPointF(100, kBase),
                                 QPointF(0, kBase)}));
        p.setPen(QPen(QColor(120, 90, 40), 1.5));
        p.drawPolyline(QPolygonF({kGroundFar, kGroundEnd, kGroundFront}));
    }
    p.setPen(QPen(QColor(120, 90, 40), 1.5));
    p.drawLine(QPointF(0, kBase), QPointF(kWidth, kBase));
    // The gabion wall: base block and two layers, stepped back.
    struct Block { double x, y, w, h; };
    // Base block first. The front steps back by 8 pixels per layer (100, 108, 116) and the back by
    // 5 (170, 165, 160); the tops at 135, 110 and 85 meet without gaps.
    const Block blocks[] = {{100, 135, 70, 25}, {108, 110, 57, 25}, {116, 85, 44, 25}};
    for (const Block& b : blocks) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(160, 160, 160));
        p.drawRect(QRectF(b.x, b.y, b.w, b.h));
        p.setPen(QPen(QColor(95, 95, 95), 1, Qt::DotLine));
        // The strict comparison keeps a dotted line off the right edge: the top block, from 116 to
        // 160, gets lines at 128, 140 and 152.
        for (double gx = b.x + 12; gx < b.x + b.w; gx += 12) p.drawLine(QPointF(gx, b.y), QPointF(gx, b.y + b.h));
    }
    p.setBrush(Qt::NoBrush);
    // Set last and left in the painter, because the names drawn by DrawMark rely on it.
    QFont font = p.font();
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
}

/// Uniform load arrows along a segment.
void UniformLoad(QPainter& p, QPointF a, QPointF b, const QString& name) {
    p.setPen(MarkPen(1.5));
    const int n = 5;
    // Both ends are included, so n = 5 gives six arrows. The cast avoids an integer division that
    // would put all but the last arrow at a. On the first backfill stretch i = 2 has its foot at
    // (192, 75.8).
    for (int i = 0; i <= n; ++i) {
        const QPointF foot = a + (b - a) * (double(i) / n);
        Arrow(p, foot - QPointF(0, 26), foot - QPointF(0, 2));
    }
    p.drawLine(a - QPointF(0, 26), b - QPointF(0, 26));
    p.drawText((a + b) / 2 - QPointF(8, 32), name);
}

void LineLoadArrow(QPainter& p, QPointF foot, const QString& name) {
    p.setPen(MarkPen(2.5));
    Arrow(p, foot - QPointF(0, 40), foot - QPointF(0, 2));
    // Subtracting (-5, 30) moves the name 5 pixels to the right of the arrow and 30 above its
    // foot.
    p.drawText(foot - QPointF(-5, 30), name);
}

// Interpolates the surface height on the stretch that holds x: 205 gives t = 0.5625 and y of about
// 72.1, and 290 gives t = 0.5 and y = 57. It does not clamp, so x should stay between 160 and 340.
QPointF OnSurface(double x) {
    if (x <= kSurface1.x()) {
        const double t = (x - kWallTopBack.x()) / (kSurface1.x() - kWallTopBack.x());
        return kWallTopBack + (kSurface1 - kWallTopBack) * t;
    }
    const double t = (x - kSurface1.x()) / (kSurface2.x() - kSurface1.x());
    return kSurface1 + (kSurface2 - kSurface1) * t;
}

// There is no default branch, so a new FieldPicture without a case here would show the bare scene.
void DrawMark(QPainter& p, FieldPicture picture) {
    switch (picture) {
        case FieldPicture::BackfillSlope1:
            Angle(p, kWallTopBack, kSurface1, QStringLiteral("β1"));
            break;
        case FieldPicture::BackfillLength1:
            Dimension(p, QPointF(kWallTopBack.x(), 30), QPointF(kSurface1.x(), 30), QStringLiteral("D"),
                      QPointF(-4, -5));
            // Dimension has left its solid pen, so the dashed one is set after it. The extension
            // lines run 4 pixels past the dimension line at y = 30.
            p.setPen(QPen(kMark, 1, Qt::DashLine));
            p.drawLine(kWallTopBack, QPointF(kWallTopBack.x(), 26));
            p.drawLine(kSurface1, QPointF(kSurface1.x(), 26));
            break;
        case FieldPicture::BackfillSlope2:
            Angle(p, kSurface1, kSurface2, QStringLiteral("β2"));
            break;
        case FieldPicture::SoilLayerHeight:
        case FieldPicture::SoilLayerSlope:
            p.setPen(QPen(QColor(120, 90, 40), 1.5, Qt::DashLine));
            p.drawLine(kLayerStart, kLayerEnd);
            // The height is measured at x = 185, where the layer has already risen about 2.5
            // pixels from its start; the 3 pixels taken off let the arrow reach it there.
            if (picture == FieldPicture::SoilLayerHeight)
                Dimension(p, QPointF(185, kBase), QPointF(185, kLayerStart.y() - 3), QStringLiteral("h"),
                          QPointF(6, 4));
            else
                Angle(p, kLayerStart, kLayerEnd, QStringLiteral("β"));
            break;
        case FieldPicture::FoundationDepth:
            p.setPen(QPen(QColor(90, 60, 20), 1.5, Qt::DashLine));
            p.drawLine(QPointF(0, 190), QPointF(kWidth, 190));
            Dimension(p, QPointF(210, kBase), QPointF(210, 190), QStringLiteral("depth"), QPointF(6, 4));
            break;
        case FieldPicture::WaterHeight:
        case FieldPicture::WaterSlope1:
        case FieldPicture::WaterLength1:
        case FieldPicture::WaterSlope2:
        case FieldPicture::WaterLength2:
            // The whole water surface is drawn for all five water pictures; only the red mark
            // differs.
            p.setPen(QPen(kWater, 2));
            p.drawPolyline(QPolygonF({kWater0, kWater1, kWater2}));
            if (picture == FieldPicture::WaterHeight)
                Dimension(p, QPointF(180, kBase), QPointF(180, kWater0.y() + 1), QStringLiteral("h"), QPointF(6, 4));
            else if (picture == FieldPicture::WaterSlope1)
                Angle(p, kWater0, kWater1, QStringLiteral("β1"));
            else if (picture == FieldPicture::WaterSlope2)
                Angle(p, kWater1, kWater2, QStringLiteral("β2"));
            else {
                const bool first = picture == FieldPicture::WaterLength1;
                const QPointF a = first ? kWater0 : kWater1;
                const QPointF b = first ? kWater1 : kWater2;
                // The second stretch ends at the picture's right edge, so its dimension stops 2
                // pixels short to keep the arrow head visible.
                Dimension(p, QPointF(a.x(), 145), QPointF(b.x() - (first ? 0 : 2), 145),
                          first ? QStringLiteral("D1") : QStringLiteral("D2"), QPointF(-8, -5));
                p.setPen(QPen(kMark, 1, Qt::DashLine));
                p.drawLine(a, QPointF(a.x(), 150));
                p.drawLine(b, QPointF(b.x(), 150));
            }
            break;
        case FieldPicture::GroundHeight:
            Dimension(p, QPointF(75, kBase), QPointF(75, kGroundFront.y()), QStringLiteral("h"), QPointF(5, 5));
            break;
        case FieldPicture::GroundLength:
            Dimension(p, QPointF(kGroundEnd.x(), 130), QPointF(kGroundFront.x(), 130), QStringLiteral("D"),
                      QPointF(-4, -5));
            break;
        case FieldPicture::GroundSlope: {
            // The angle is measured from the horizontal away from the wall.
            p.setPen(QPen(kMark, 1, Qt::DashLine));
            p.drawLine(kGroundEnd, kGroundEnd - QPointF(45, 0));
            p.setPen(MarkPen(1.5));
            const double r = 34.0;
            // Angle only measures from the horizontal to the right, so this arc is made here. The
            // line to kGroundFar lies at about 158.2 degrees, which gives -21.8: the arc starts at
            // 180 degrees and turns clockwise up to the slope.
            const double rise = QLineF(kGroundEnd, kGroundFar).angle() - 180.0;
            p.drawArc(QRectF(kGroundEnd.x() - r, kGroundEnd.y() - r, 2 * r, 2 * r), 180 * 16,
                      static_cast<int>(rise * 16));
            p.drawText(kGroundEnd + QPointF(-r - 22, -4), QStringLiteral("β1"));
            break;
        }
        case FieldPicture::FrontWaterHeight:
            p.setPen(QPen(kWater, 2));
            p.drawLine(QPointF(0, 148), QPointF(100, 148));
            Dimension(p, QPointF(22, kBase), QPointF(22, 149), QStringLiteral("hw"), QPointF(5, -2));
            break;
        case FieldPicture::BackfillLoad1:
            UniformLoad(p, kWallTopBack, kSurface1, QStringLiteral("q1"));
            break;
        case FieldPicture::BackfillLoad2:
            // Ending 4 pixels before the edge leaves room for the last arrow head, which spreads
            // about 3 pixels to each side.
            UniformLoad(p, kSurface1, kSurface2 - QPointF(4, 0), QStringLiteral("q2"));
            break;
        case FieldPicture::BackfillLineLoads: {
            const QPointF foot1 = OnSurface(205);
            const QPointF foot2 = OnSurface(290);
            LineLoadArrow(p, foot1, QStringLiteral("P1"));
            LineLoadArrow(p, foot2, QStringLiteral("P2"));
            // Only the first load's offset is dimensioned, measured from the back edge of the wall
            // top.
            Dimension(p, QPointF(kWallTopBack.x(), 18), QPointF(foot1.x(), 18), QStringLiteral("x1"), QPointF(-6, -4));
            p.setPen(QPen(kMark, 1, Qt::DashLine));
            p.drawLine(kWallTopBack, QPointF(kWallTopBack.x(), 14));
            break;
        }
        case FieldPicture::WallUniformLoad:
            UniformLoad(p, QPointF(116, 85), kWallTopBack, QStringLiteral("q"));
            break;
        case FieldPicture::WallLineLoad:
            LineLoadArrow(p, QPointF(130, 85), QStringLiteral("P"));
            // The 57 pixels bring the second point to y = 28, level with the first. The offset
            // runs from the load to the back edge of the wall top.
            Dimension(p, QPointF(130, 28), kWallTopBack + QPointF(0, -57), QStringLiteral("x"), QPointF(-4, -4));
            p.setPen(QPen(kMark, 1, Qt::DashLine));
            p.drawLine(kWallTopBack, QPointF(kWallTopBack.x(), 24));
            break;
        case FieldPicture::SeismicHorizontal:
            p.setPen(MarkPen(2.5));
            // Points to the left, away from the backfill.
            Arrow(p, QPointF(95, 122), QPointF(40, 122));
            p.drawText(QPointF(30, 112), QStringLiteral("kh · W"));
            break;
        case FieldPicture::SeismicVertical:
            p.setPen(MarkPen(2.5));
            Arrow(p, QPointF(138, 30), QPointF(138, 80));
            p.drawText(QPointF(146, 45), QStringLiteral("kv · W"));
            break;
    }
}

}  // namespace

QPixmap DrawFieldPicture(FieldPicture picture) {
    QPixmap pixmap(kWidth, kHeight);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    // The four pictures that measure something in front of the wall need the ground there; the
    // others leave it out.
    const bool frontGround = picture == FieldPicture::GroundHeight || picture == FieldPicture::GroundLength ||
                             picture == FieldPicture::GroundSlope || picture == FieldPicture::FrontWaterHeight;
    DrawScene(p, frontGround);
    DrawMark(p, picture);
    return pixmap;
}

}  // namespace quarn

/*
 * Turns canvas calls into QPainter calls on the caller's device and measures texts with font
 * metrics for that same device. Each setter passes its value to the base class and also sets the
 * Qt form on the painter; textOut reads from both. MeasuredRecordingCanvas shares the font
 * conversion but takes its metrics from a small image, so it needs no painter.
 */
#include "platform/qt_painter_canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPolygon>
#include <QString>

#include <cmath>

#include "platform/qt_canvas.h"

namespace quarn {

namespace {

QString FromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

QFont ToQFont(const Font& font) {
    QFont f(QString::fromStdString(font.name));
    // A size of zero or below becomes 8, as Qt needs a positive point size.
    f.setPointSize(font.size > 0 ? font.size : 8);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return f;
}

PainterCanvas::PainterCanvas(QPainter& painter, QPaintDevice& device)
    : painter_(painter), device_(device) {
    // The painter may arrive with other settings, so the canvas's starting state is put on it at
    // once.
    setPen(pen_);
    setBrush(brush_);
    setFont(font_);
}

void PainterCanvas::setPen(const Pen& pen) {
    Canvas::setPen(pen);
    QPen p(ToQColor(pen.color));
    // Qt takes width 0 as a cosmetic pen that ignores the painter's scaling, so the least width
    // here is 1.
    p.setWidth(pen.width > 0 ? pen.width : 1);
    p.setStyle(ToQtStyle(pen.style));
    painter_.setPen(p);
}

void PainterCanvas::setBrush(const Brush& brush) {
    Canvas::setBrush(brush);
    // An assigned pattern fills every filled shape whatever the style (the section's stones).
    if (brush.pattern) {
        painter_.setBrush(QBrush(PatternImage(*brush.pattern)));
        painter_.setBrushOrigin(0, 0);
    } else if (brush.style == BrushStyle::Clear)
        painter_.setBrush(Qt::NoBrush);
    else if (brush.style == BrushStyle::Hatched)
        painter_.setBrush(QBrush(ToQColor(brush.color), Qt::VerPattern));
    else
        painter_.setBrush(QBrush(ToQColor(brush.color)));
}

void PainterCanvas::setFont(const Font& font) {
    Canvas::setFont(font);
    painter_.setFont(QFont(ToQFont(font), &device_));
}

void PainterCanvas::drawLine(PixelPoint from, PixelPoint to) {
    painter_.drawLine(from.x, from.y, to.x, to.y);
}

void PainterCanvas::polygon(const std::vector<PixelPoint>& points) {
    if (points.empty()) return;
    QPolygon poly;
    for (const PixelPoint& p : points) poly << QPoint(p.x, p.y);
    painter_.drawPolygon(poly);
}

void PainterCanvas::ellipse(int x1, int y1, int x2, int y2) {
    // x2 and y2 are exclusive while QRect takes inclusive corners: 0 to 10 gives a width of 10.
    painter_.drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void PainterCanvas::arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    const double pi = 3.14159265358979323846;
    // Angles run counterclockwise from the box's centre, with y negated because pixel rows grow
    // downwards. In the box 0,0 to 10,10, a start at (10,5) and an end at (5,0) give 0 and 90
    // degrees, passed to Qt in sixteenths as 0 and 1440. Equal rays give a span of 0, which
    // becomes the full 360.
    const double a0 = std::atan2(-(y3 - cy), x3 - cx) * 180.0 / pi;
    double span = std::atan2(-(y4 - cy), x4 - cx) * 180.0 / pi - a0;
    while (span <= 0) span += 360.0;
    while (span > 360.0) span -= 360.0;
    painter_.drawArc(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)),
                     static_cast<int>(std::lround(a0 * 16)), static_cast<int>(std::lround(span * 16)));
}

void PainterCanvas::textOut(int x, int y, const std::string& utf8) {
    const QString text = FromUtf8(utf8);
    const QFontMetrics fm(painter_.font(), &device_);
    if (brush_.style == BrushStyle::Solid)
        painter_.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), ToQColor(brush_.color));
    // The text colour goes through the painter's pen, so the pen for lines is kept and put back.
    const QPen pen = painter_.pen();
    painter_.setPen(ToQColor(font_.color));
    // drawText wants the baseline, but y is the top of the text.
    painter_.drawText(x, y + fm.ascent(), text);
    painter_.setPen(pen);
}

TextExtent PainterCanvas::textExtent(const std::string& utf8) {
    const QFontMetrics fm(painter_.font(), &device_);
    return {fm.horizontalAdvance(FromUtf8(utf8)), fm.height()};
}

TextExtent MeasuredRecordingCanvas::textExtent(const std::string& utf8) {
    // A one-pixel image carries the reference resolution for the font metrics.
    QImage reference(1, 1, QImage::Format_RGB32);
    // Qt counts dots per metre: 96 per inch becomes 3780.
    const int dpm = static_cast<int>(std::lround(dpi_ / 0.0254));
    reference.setDotsPerMeterX(dpm);
    reference.setDotsPerMeterY(dpm);
    const QFontMetrics fm(ToQFont(font_), &reference);
    return {fm.horizontalAdvance(FromUtf8(utf8)), fm.height()};
}

}  // namespace quarn

namespace quarn {

void PainterCanvas::drawPicture(const RgbaImage& picture, int x, int y, int width, int height) {
    if (picture.empty() || width <= 0 || height <= 0) return;
    painter_.drawImage(QRect(x, y, width, height), ToQImage(picture));
}

}  // namespace quarn

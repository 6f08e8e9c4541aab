/*
 * Draws canvas calls with a QPainter onto an image held by reference, which must outlive the
 * canvas. The pen, brush and font setters store the state in the Canvas base and then hand it to
 * the painter, while text and plain fills set the inverting mode aside for their own drawing.
 * After finish() the line, shape, text and fill calls do nothing, but text can still be measured.
 * Free functions convert colours, patterns, fonts and pictures between the program's types and
 * Qt's.
 */
#include "platform/qt_canvas.h"

#include <QFontMetrics>
#include <QPolygon>
#include <QString>
#include <cmath>

namespace quarn {

namespace {

double AngleDegrees(double cx, double cy, int x, int y) {
    // Pixel y grows downwards; angles count counter-clockwise on the screen.
    return std::atan2(-(y - cy), x - cx) * 180.0 / 3.14159265358979323846;
}

}  // namespace

QColor ToQColor(Color c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

Qt::PenStyle ToQtStyle(PenStyle s) {
    switch (s) {
    case PenStyle::Solid: return Qt::SolidLine;
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::Clear: return Qt::NoPen;
    }
    return Qt::SolidLine;
}

QImage PatternImage(const BrushPattern& pattern) {
    QImage img(8, 8, QImage::Format_RGB32);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            // The highest bit is the leftmost pixel, as in the metafile bitmap, but here the rows
            // run from the top down.
            const bool ink = (pattern.rows[r] >> (7 - c)) & 1;
            img.setPixel(c, r, ToQColor(ink ? pattern.ink : pattern.paper).rgb());
        }
    return img;
}

QtCanvas::QtCanvas(QImage& image) : image_(image), painter_(&image) {
    // Shapes get hard edges, so their pixels take the plain pen or brush colour with no blended
    // shades; text is still smoothed.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    // The painter starts with Qt's own pen, brush and font. These calls replace them with the
    // canvas defaults before anything is drawn.
    applyPen();
    applyBrush();
    painter_.setFont(qfont());
}

QtCanvas::~QtCanvas() { finish(); }

void QtCanvas::finish() {
    // The check lets finish() be called early and again from the destructor.
    if (painter_.isActive()) painter_.end();
}

void QtCanvas::setPen(const Pen& pen) {
    // The base must store the pen first, because applyPen() reads it back from pen_. setBrush()
    // and setFont() rely on the same order.
    Canvas::setPen(pen);
    applyPen();
}

void QtCanvas::setBrush(const Brush& brush) {
    Canvas::setBrush(brush);
    applyBrush();
}

void QtCanvas::setFont(const Font& font) {
    Canvas::setFont(font);
    painter_.setFont(qfont());
}

void QtCanvas::applyPen() {
    if (!painter_.isActive()) return;
    QPen p(ToQColor(pen_.color));
    // A width of zero or less is drawn one pixel wide.
    p.setWidth(pen_.width > 0 ? pen_.width : 1);
    p.setStyle(ToQtStyle(pen_.style));
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(p);
    // Inverting: every touched pixel is inverted (the pen colour does not matter), so a second
    // identical stroke restores it.
    painter_.setCompositionMode(pen_.mode == PenMode::Invert
                                    ? QPainter::RasterOp_NotDestination
                                    : QPainter::CompositionMode_SourceOver);
}

void QtCanvas::applyBrush() {
    if (!painter_.isActive()) return;
    // A pattern wins over the style, as it does in the metafile writers.
    if (brush_.pattern) {
        QBrush b(PatternImage(*brush_.pattern));
        painter_.setBrush(b);
        // Tiles are counted from the image corner, not from the shape, so neighbouring shapes with
        // the same pattern join without a seam.
        painter_.setBrushOrigin(0, 0);
        return;
    }
    switch (brush_.style) {
    case BrushStyle::Solid: painter_.setBrush(QBrush(ToQColor(brush_.color))); break;
    case BrushStyle::Clear: painter_.setBrush(Qt::NoBrush); break;
    case BrushStyle::Hatched:
        painter_.setBrush(QBrush(ToQColor(brush_.color), Qt::VerPattern));
        break;
    }
}

QFont CanvasFont(const Font& font) {
    QFont f(QString::fromStdString(font.name));
    f.setPointSize(font.size > 0 ? font.size : 8);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return f;
}

QFont QtCanvas::qfont() const { return CanvasFont(font_); }

std::vector<int> CanvasTextAdvances(const Font& font, std::string_view utf8) {
    // A one-pixel image serves as the measuring device, so widths follow an image's resolution
    // rather than a screen's or printer's.
    const QImage device(1, 1, QImage::Format_RGB32);
    const QFontMetricsF fm(CanvasFont(font), &device);
    // Working in code points gives one advance per character even where QString needs a surrogate
    // pair, which is the count the metafile replay checks for.
    const QList<uint> codePoints =
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUcs4();
    // Each character's share of the prefix widths, so kerning is kept and the advances add
    // up to the width of the whole text.
    std::vector<int> advances;
    QString prefix;
    int placed = 0;
    for (uint c : codePoints) {
        const char32_t one = static_cast<char32_t>(c);
        prefix += QString::fromUcs4(&one, 1);
        // Rounding the running width keeps errors from piling up. Prefixes of 6.4, 12.8 and 19.2
        // end at 6, 13 and 19, so the advances are 6, 7 and 6; rounding each 6.4 alone would total
        // 18.
        const int end = static_cast<int>(std::lround(fm.horizontalAdvance(prefix)));
        advances.push_back(end - placed);
        placed = end;
    }
    return advances;
}

void QtCanvas::drawLine(PixelPoint from, PixelPoint to) {
    if (!painter_.isActive()) return;
    painter_.drawLine(from.x, from.y, to.x, to.y);
}

void QtCanvas::polygon(const std::vector<PixelPoint>& points) {
    if (!painter_.isActive() || points.empty()) return;
    QPolygon poly;
    for (const PixelPoint& p : points) poly << QPoint(p.x, p.y);
    painter_.drawPolygon(poly);
}

void QtCanvas::ellipse(int x1, int y1, int x2, int y2) {
    if (!painter_.isActive()) return;
    // QRect includes both of its corner points, while the canvas excludes the right and bottom
    // edges, hence the minus one. A box from 10 to 20 covers pixels 10 to 19.
    painter_.drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void QtCanvas::arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (!painter_.isActive()) return;
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    const double a0 = AngleDegrees(cx, cy, x3, y3);
    // The arc runs counter-clockwise from the third point to the fourth, so the span is brought
    // above 0 and up to 360. A start at 90 and an end at 0 give -90, which becomes 270; equal
    // angles give the full ellipse.
    double span = AngleDegrees(cx, cy, x4, y4) - a0;
    while (span <= 0) span += 360.0;
    while (span > 360.0) span -= 360.0;
    // Qt takes angles in sixteenths of a degree, so 90 degrees is passed as 1440.
    painter_.drawArc(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)),
                     static_cast<int>(std::lround(a0 * 16)), static_cast<int>(std::lround(span * 16)));
}

void QtCanvas::textOut(int x, int y, const std::string& utf8) {
    if (!painter_.isActive()) return;
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    const QFontMetrics fm(painter_.font(), &image_);
    const int w = fm.horizontalAdvance(text);
    const QPainter::CompositionMode mode = painter_.compositionMode();
    // Text is painted normally even while an inverting pen is set; the mode is put back at the
    // end.
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // A solid brush fills the box behind the text first. With another style the drawing below
    // shows between the letters.
    if (brush_.style == BrushStyle::Solid)
        painter_.fillRect(QRect(x, y, w, fm.height()), ToQColor(brush_.color));
    // Qt draws text in the pen's colour, so the shape pen is saved here and restored afterwards.
    const QPen pen = painter_.pen();
    painter_.setPen(ToQColor(font_.color));
    // The caller gives the top of the text but Qt wants the baseline, so the ascent is added.
    painter_.drawText(x, y + fm.ascent(), text);
    painter_.setPen(pen);
    painter_.setCompositionMode(mode);
}

TextExtent QtCanvas::textExtent(const std::string& utf8) {
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // The font comes from the stored state rather than the painter, so measuring does not depend
    // on an active painter.
    const QFontMetrics fm(qfont(), &image_);
    return {fm.horizontalAdvance(text), fm.height()};
}

void QtCanvas::fillRect(int x, int y, int width, int height, Color color) {
    if (!painter_.isActive()) return;
    const QPainter::CompositionMode mode = painter_.compositionMode();
    // A plain fill must lay down the given colour, so the inverting mode is suspended while it is
    // drawn.
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.fillRect(QRect(x, y, width, height), ToQColor(color));
    painter_.setCompositionMode(mode);
}

}  // namespace quarn

namespace quarn {

QImage ToQImage(const RgbaImage& picture) {
    if (picture.empty()) return {};
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Pixels are copied unchanged, so the picture must hold them in QRgb order, alpha in the
        // top byte, then red, green and blue.
        for (int x = 0; x < picture.width; ++x) line[x] = picture.at(x, y);
    }
    return image;
}

RgbaImage ToRgbaImage(const QImage& image) {
    if (image.isNull()) return {};
    // Converting first lets the loop read a line as 32-bit QRgb values, whatever format the image
    // came in.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    RgbaImage picture(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) picture.at(x, y) = line[x];
    }
    return picture;
}

void QtCanvas::drawPicture(const RgbaImage& picture, int x, int y, int width, int height) {
    if (picture.empty() || width <= 0 || height <= 0) return;
    // The picture is stretched or shrunk to fill the target rectangle; its proportions are not
    // kept.
    painter_.drawImage(QRect(x, y, width, height), ToQImage(picture));
}

}  // namespace quarn

/*
 * Draws small pictures in code with QPainter or pixel by pixel, and converts between QColor and
 * integers that hold red in the lowest byte. The curves, the legend bar and the verdict square
 * pass their integer colours through WindowsColour before painting, while the other pictures use
 * fixed colours. Each picture is built afresh on every call and returned by value.
 */
#include "products/zmt_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "model/layer_serviceability.h"

namespace quarn {

// Red sits in bits 0 to 7, green in 8 to 15 and blue in 16 to 23, the reverse of QRgb: 0x0000FF is
// pure red here.
QColor WindowsColour(int value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int WindowsColourValue(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

void FillBackground(QWidget* widget, const QColor& colour) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
    // Without this flag a plain child widget would not paint its Window colour.
    widget->setAutoFillBackground(true);
}

QImage NeutralGabionPicture() {
    QImage image(21, 110, QImage::Format_RGB32);
    // Stones: a few shades that never equal the mesh grey.
    const QRgb stones[] = {qRgb(150, 132, 110), qRgb(122, 112, 98), qRgb(176, 164, 146),
                           qRgb(104, 96, 90)};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, stones[((x / 4) + (y / 5) * 3 + (x * y) % 3) % 4]);
    // The wire mesh: a diamond lattice and the frame.
    const QRgb mesh = qRgb(80, 80, 80);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool frame = x == 0 || x == image.width() - 1 || y == 0 || y == image.height() - 1;
            // Adding 100 keeps the left side positive and, as a multiple of 10, does not change
            // which pixels match.
            const bool diagonal = (x + y) % 10 == 0 || (y - x + 100) % 10 == 0;
            if (frame || diagonal) image.setPixel(x, y, mesh);
        }
    return image;
}

QImage ColourCurvesPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(WindowsColour(ZmtGreenColour));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor red = WindowsColour(ZmtRedColour);
    const QColor green = WindowsColour(ZmtGreenColour);
    const int steps = 8;
    // Runs from the largest ellipse to the smallest, so each one leaves a ring of the one before
    // visible. For a 100 by 100 picture the radii shrink from 100 and 50 in red to 10 and 10 in
    // green.
    for (int i = 0; i < steps; ++i) {
        const double t = static_cast<double>(i) / (steps - 1);
        const QColor c = QColor::fromRgbF(red.redF() + (green.redF() - red.redF()) * t,
                                          red.greenF() + (green.greenF() - red.greenF()) * t,
                                          red.blueF() + (green.blueF() - red.blueF()) * t);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // Centred on the face (left edge): the face bulges most.
        const double rx = width * (1.0 - t * 0.9);
        const double ry = height * (0.5 - t * 0.4);
        p.drawEllipse(QPointF(0.0, height / 2.0), rx, ry);
    }
    return image;
}

QImage LegendBarPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const int colours[10] = {ZmtGreenColour, ZmtGreenColour, ZmtGreenColour, ZmtGreenColour,
                             ZmtAmberColour, ZmtAmberColour, ZmtRedColour,   ZmtRedColour,
                             ZmtRedColour,   ZmtRedColour};
    for (int i = 0; i < 10; ++i) {
        // Both edges come from the same formula, so rounding leaves no gap between bands: a height
        // of 25 puts the edges at 0, 2, 5, 7, 10 and so on, ending at 25.
        const int top = height * i / 10, bottom = height * (i + 1) / 10;
        p.fillRect(QRect(0, top, width, bottom - top), WindowsColour(colours[i]));
        p.setPen(Qt::white);
        p.drawLine(0, bottom - 1, width, bottom - 1);
    }
    return image;
}

QImage SeismicSymbolPicture() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 102, 104), 2.0));
    QPainterPath wave;
    wave.moveTo(1, 16);
    const int ys[] = {16, 10, 22, 4, 28, 8, 24, 12, 20, 16};
    // Starts at 1 because moveTo has already placed the first point; the last lands at x = 30.7,
    // just inside the 32 pixels.
    for (int i = 1; i < 10; ++i) wave.lineTo(1 + i * 3.3, ys[i]);
    p.drawPath(wave);
    p.drawLine(1, 30, 31, 30);
    return image;
}

QPixmap InformationGlyph(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 102, 104));
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(size * 2 / 3);
    p.setFont(font);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("i"));
    return pixmap;
}

QPixmap WallSetupGlyph(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const QColor dark(0, 102, 104);
    p.setPen(QPen(dark, 1));
    p.setBrush(QColor(200, 200, 190));
    // Three stepped blocks.
    const int u = size / 6;
    p.drawRect(u, size - 2 * u - 1, 4 * u, 2 * u);
    p.drawRect(u, size - 4 * u - 1, 3 * u, 2 * u);
    // Starts one pixel lower and is one shorter than the pattern below it, so the outline stays
    // inside: at size 24, u is 4 and the top edge is 0 instead of -1.
    p.drawRect(u, size - 6 * u, 2 * u, 2 * u - 1);
    // A pencil across the corner.
    p.setPen(QPen(dark, 2));
    p.drawLine(size - u, u, size - 3 * u, 3 * u);
    return pixmap;
}

QPixmap VerdictSquare(int windowsColour, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(WindowsColour(windowsColour));
    QPainter p(&pixmap);
    p.setPen(QColor(90, 90, 90));
    // A one-pixel outline reaches one pixel beyond the given width and height, hence size - 1.
    p.drawRect(0, 0, size - 1, size - 1);
    return pixmap;
}

}  // namespace quarn

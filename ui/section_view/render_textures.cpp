#include "ui/section_view/render_textures.h"

#include <QColor>
#include <QPainter>

#include <cstdint>

namespace quarn {

namespace {

// A small fixed-seed generator so the stones look the same on every run and machine.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : state_(seed) {}
    int next(int bound) {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(bound));
    }

private:
    std::uint32_t state_;
};

}  // namespace

QImage GabionTexture() {
    QImage image(21, 110, QImage::Format_RGB32);
    image.fill(QColor(72, 72, 72));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    Lcg rng(20241);
    // Rows of rounded stones, each a grey of its own, offset from row to row like laid stone.
    int y = 1;
    int row = 0;
    while (y < 108) {
        const int h = 9 + rng.next(6);
        int x = (row % 2 == 0) ? 1 : -5;
        while (x < 21) {
            const int w = 8 + rng.next(5);
            const int g = 140 + rng.next(60);
            p.setBrush(QColor(g, g, g));
            p.drawEllipse(x, y, w - 1, h - 1);
            // Wrap the stone that runs off the right edge so the tiles join.
            if (x + w > 21) p.drawEllipse(x - 21, y, w - 1, h - 1);
            if (x < 0) p.drawEllipse(x + 21, y, w - 1, h - 1);
            x += w;
        }
        y += h;
        ++row;
    }
    p.end();
    return image;
}

namespace {

// A basket weave: 15-pixel cells, strands horizontal and vertical in turn; 75 is five cells,
// so the tiles join.
QImage BasketWeave(const QColor& base, const QColor& strand) {
    QImage image(75, 75, QImage::Format_RGB32);
    image.fill(base);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(strand);
    for (int cy = 0; cy < 5; ++cy) {
        for (int cx = 0; cx < 5; ++cx) {
            const bool horizontal = (cx + cy) % 2 == 0;
            for (int k = 2; k < 15; k += 4) {
                if (horizontal)
                    p.drawLine(cx * 15, cy * 15 + k, cx * 15 + 14, cy * 15 + k);
                else
                    p.drawLine(cx * 15 + k, cy * 15, cx * 15 + k, cy * 15 + 14);
            }
        }
    }
    p.end();
    return image;
}

}  // namespace

QImage BackfillTexture() { return BasketWeave(QColor(224, 198, 152), QColor(196, 166, 116)); }

QImage DarkBasketTexture() { return BasketWeave(QColor(92, 60, 34), QColor(60, 36, 18)); }

QImage SoilLayerTexture() {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(QColor(238, 150, 62));
    const QRgb line = QColor(196, 104, 34).rgb();
    // Diagonals every 8 pixels; 64 is a multiple of 8 so the tiles join.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((x + y) % 8 == 0) image.setPixel(x, y, line);
    return image;
}

}  // namespace quarn

#include "products/zmt_textures.h"

#include "model/layer_serviceability.h"

namespace quarn {

namespace {

constexpr QRgb kNeutralGrey = qRgb(80, 80, 80) & RGB_MASK;  // colour only, any alpha

}  // namespace

QRgb FromWindowsColour(int colour) {
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QImage MakeZmtTexture(const QImage& neutral, int windowsColour) {
    if (neutral.isNull()) return {};
    const QRgb paint = FromWindowsColour(windowsColour);
    // A palette picture keeps its format: only the palette entries of the grey change, so
    // exactly the grey pixels change colour.
    if (neutral.format() == QImage::Format_Indexed8) {
        QImage out = neutral.copy();
        QList<QRgb> table = out.colorTable();
        for (QRgb& entry : table)
            if ((entry & RGB_MASK) == kNeutralGrey) entry = (entry & ~RGB_MASK) | (paint & RGB_MASK);
        out.setColorTable(table);
        return out;
    }
    QImage out = neutral.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & RGB_MASK) == kNeutralGrey) line[x] = (line[x] & ~RGB_MASK) | (paint & RGB_MASK);
    }
    return out;
}

QImage RedTexture(const QImage& neutral) { return MakeZmtTexture(neutral, ZmtRedColour); }
QImage GreenTexture(const QImage& neutral) { return MakeZmtTexture(neutral, ZmtGreenColour); }

}  // namespace quarn

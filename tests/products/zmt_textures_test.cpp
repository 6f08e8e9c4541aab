// The verdict textures: exactly the grey mesh pixels (RGB 80, 80, 80) take the colour.
#include "products/zmt_textures.h"

#include <gtest/gtest.h>

#include "model/layer_serviceability.h"

using namespace quarn;

namespace {

// A 21 × 110 picture like the neutral gabion: mesh grey on a light stone colour, with near-grey
// pixels one step off in each channel and a half-transparent grey pixel.
QImage NeutralPicture(QImage::Format format) {
    QImage img(21, 110, QImage::Format_ARGB32);
    img.fill(qRgb(200, 190, 170));
    for (int y = 0; y < 110; y += 5)
        for (int x = 0; x < 21; ++x) img.setPixel(x, y, qRgb(80, 80, 80));
    img.setPixel(3, 1, qRgb(81, 80, 80));
    img.setPixel(4, 1, qRgb(80, 79, 80));
    img.setPixel(5, 1, qRgb(80, 80, 81));
    img.setPixel(6, 2, qRgba(80, 80, 80, 128));
    if (format != QImage::Format_Indexed8) return img.convertToFormat(format);
    // The same picture with a palette, built entry by entry (a conversion would dither).
    const QList<QRgb> table{qRgb(200, 190, 170), qRgb(80, 80, 80), qRgb(81, 80, 80), qRgb(80, 79, 80)};
    QImage indexed(img.size(), QImage::Format_Indexed8);
    indexed.setColorTable(table);
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const qsizetype i = table.indexOf(img.pixel(x, y) | 0xFF000000u);
            indexed.setPixel(x, y, static_cast<uint>(i < 0 ? 0 : i));
        }
    }
    return indexed;
}

TEST(ZmtTextures, OnlyTheGreyMeshTakesTheColour) {
    struct Case {
        const char* name;
        QImage::Format format;
        int colour;
        QRgb expected;
    };
    const Case cases[] = {
        {"red, true colour", QImage::Format_ARGB32, ZmtRedColour, qRgb(254, 0, 8)},
        {"green, true colour", QImage::Format_ARGB32, ZmtGreenColour, qRgb(55, 189, 55)},
        {"red, RGB32", QImage::Format_RGB32, ZmtRedColour, qRgb(254, 0, 8)},
        {"green, palette", QImage::Format_Indexed8, ZmtGreenColour, qRgb(55, 189, 55)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage neutral = NeutralPicture(c.format);
        const QImage out = MakeZmtTexture(neutral, c.colour);
        ASSERT_EQ(out.size(), QSize(21, 110));
        int changed = 0;
        for (int y = 0; y < 110; ++y) {
            for (int x = 0; x < 21; ++x) {
                const QRgb before = neutral.pixel(x, y), after = out.pixel(x, y);
                if (qRed(before) == 80 && qGreen(before) == 80 && qBlue(before) == 80) {
                    EXPECT_EQ(after & RGB_MASK, c.expected & RGB_MASK) << x << "," << y;
                    EXPECT_EQ(qAlpha(after), qAlpha(before));
                    ++changed;
                } else {
                    EXPECT_EQ(after, before) << x << "," << y;
                }
            }
        }
        EXPECT_GE(changed, 22 * 21);  // at least the 22 mesh lines of 21 pixels
    }
    EXPECT_EQ(RedTexture(NeutralPicture(QImage::Format_ARGB32)).pixel(0, 0) & RGB_MASK,
              qRgb(254, 0, 8) & RGB_MASK);
    EXPECT_EQ(GreenTexture(NeutralPicture(QImage::Format_ARGB32)).pixel(0, 0) & RGB_MASK,
              qRgb(55, 189, 55) & RGB_MASK);
    EXPECT_TRUE(MakeZmtTexture(QImage(), ZmtRedColour).isNull());
}

}  // namespace

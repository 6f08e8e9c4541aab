// The QPainter canvas: the inverting pen, the pattern brush rule and text backgrounds.
#include <QImage>
#include <gtest/gtest.h>

#include "platform/qt_canvas.h"

namespace quarn {
namespace {

// A picture with every pixel different from its neighbours, so a missed or doubled pixel shows.
QImage Busy(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 7 + y * 3) & 0xFF, (x * 13) & 0xFF, (y * 11 + x) & 0xFF));
    return img;
}

struct StrokeCase {
    const char* name;
    PenStyle style;
    int width;
};

void PrintTo(const StrokeCase& c, std::ostream* os) { *os << c.name; }

class InvertingPenTest : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(InvertingPenTest, SecondStrokeRestoresEveryPixel) {
    QImage img = Busy(200, 150);
    {
        // Some ordinary drawing first, as on a section picture.
        QtCanvas canvas(img);
        canvas.moveTo(5, 5);
        canvas.lineTo(190, 140);
    }
    const QImage before = img.copy();
    auto strokes = [&] {
        QtCanvas canvas(img);
        Pen pen;
        pen.style = GetParam().style;
        pen.width = GetParam().width;
        pen.mode = PenMode::Invert;
        canvas.setPen(pen);
        canvas.moveTo(10, 140);
        canvas.lineTo(180, 12);   // diagonal
        canvas.lineTo(180, 120);  // vertical, sharing an end
        canvas.moveTo(3, 70);
        canvas.lineTo(197, 70);   // horizontal, crossing the diagonal
    };
    strokes();
    EXPECT_NE(img, before);
    // One stroke inverts: a pixel on the horizontal line away from crossings is the inverse.
    const QRgb was = before.pixel(40, 70), now = img.pixel(40, 70);
    if (GetParam().style == PenStyle::Solid) {
        EXPECT_EQ(qRed(now), 255 - qRed(was));
        EXPECT_EQ(qGreen(now), 255 - qGreen(was));
        EXPECT_EQ(qBlue(now), 255 - qBlue(was));
    }
    strokes();
    ASSERT_EQ(img.size(), before.size());
    int differing = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != (before.pixel(x, y) & 0xFFFFFF)) ++differing;
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Strokes, InvertingPenTest,
                         ::testing::Values(StrokeCase{"Solid1", PenStyle::Solid, 1},
                                           StrokeCase{"Dashed1", PenStyle::Dash, 1},
                                           StrokeCase{"Solid3", PenStyle::Solid, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QtCanvasTest, AssignedPatternStaysOverLaterStyleAndColour) {
    QImage img(64, 64, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QtCanvas canvas(img);
        Brush b;
        b.pattern = BrushPattern{{0x08, 0x36, 0xC1, 0x80, 0x80, 0xC1, 0x36, 0x08}, kBlack, kWhite};
        canvas.setBrush(b);
        canvas.setBrushStyle(BrushStyle::Clear);
        canvas.setBrushColor(0xFF0000);
        canvas.setPenStyle(PenStyle::Clear);
        canvas.polygon({{0, 0}, {64, 0}, {64, 64}, {0, 64}});
    }
    // Inside, away from the edge: pixel (x, y) is black exactly where bit 7 - x%8 of row y%8
    // is set (pattern anchored at the image origin).
    const unsigned rows[8] = {0x08, 0x36, 0xC1, 0x80, 0x80, 0xC1, 0x36, 0x08};
    int mismatches = 0;
    for (int y = 8; y < 56; ++y)
        for (int x = 8; x < 56; ++x) {
            const bool ink = (rows[y % 8] >> (7 - x % 8)) & 1;
            if ((img.pixel(x, y) & 0xFFFFFF) != (ink ? 0x000000u : 0xFFFFFFu)) ++mismatches;
        }
    EXPECT_EQ(mismatches, 0);
}

TEST(QtCanvasTest, HatchedWithoutPatternDrawsVerticalLines) {
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QtCanvas canvas(img);
        canvas.setBrushStyle(BrushStyle::Hatched);
        canvas.setBrushColor(kBlack);
        canvas.setPenStyle(PenStyle::Clear);
        canvas.polygon({{0, 0}, {32, 0}, {32, 32}, {0, 32}});
    }
    // Every column is either all ink or all paper inside.
    int inkColumns = 0;
    for (int x = 2; x < 30; ++x) {
        const QRgb top = img.pixel(x, 2);
        for (int y = 2; y < 30; ++y) ASSERT_EQ(img.pixel(x, y), top) << x << "," << y;
        if ((top & 0xFFFFFF) == 0) ++inkColumns;
    }
    EXPECT_GT(inkColumns, 0);
    EXPECT_LT(inkColumns, 28);
}

int InkPixels(const QImage& img, QRect r, QRgb paper) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != (paper & 0xFFFFFF)) ++n;
    return n;
}

TEST(QtCanvasTest, TextBackgroundOnlyWithSolidBrush) {
    QImage solid(120, 40, QImage::Format_RGB32), clear(120, 40, QImage::Format_RGB32);
    solid.fill(Qt::white);
    clear.fill(Qt::white);
    TextExtent e;
    {
        QtCanvas canvas(solid);
        canvas.setBrushColor(0x00FF00);
        e = canvas.textExtent("B");
        canvas.textOut(10, 5, "B");
    }
    {
        QtCanvas canvas(clear);
        canvas.setBrushColor(0x00FF00);
        canvas.setBrushStyle(BrushStyle::Clear);
        canvas.textOut(10, 5, "B");
    }
    ASSERT_GT(e.width, 0);
    ASSERT_GT(e.height, 0);
    const QRect box(10, 5, e.width, e.height);
    auto count = [&](const QImage& img, QRgb colour) {
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
        return n;
    };
    // Solid: the whole box is background or letter, no paper shows through.
    EXPECT_GT(count(solid, 0x00FF00), 0);
    EXPECT_EQ(count(solid, 0xFFFFFF), 0);
    // Clear: no background at all, the letter on the paper.
    EXPECT_EQ(count(clear, 0x00FF00), 0);
    EXPECT_GT(InkPixels(clear, box, qRgb(255, 255, 255)), 0);
    EXPECT_GT(count(clear, 0xFFFFFF), 0);
}

}  // namespace
}  // namespace quarn

namespace quarn {
namespace {

// A 2 x 2 picture of four distinct colours stretched into a 40 x 20 rectangle: each quarter of
// the rectangle takes one pixel's colour, and nothing outside the rectangle is touched.
TEST(QtCanvasPicture, StretchesThePictureIntoTheRectangle) {
    RgbaImage picture(2, 2);
    picture.at(0, 0) = 0xFFFF0000u;
    picture.at(1, 0) = 0xFF00FF00u;
    picture.at(0, 1) = 0xFF0000FFu;
    picture.at(1, 1) = 0xFF000000u;
    QImage img(100, 60, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QtCanvas canvas(img);
        canvas.drawPicture(picture, 10, 20, 40, 20);
    }
    EXPECT_EQ(img.pixel(15, 25), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(45, 25), qRgb(0, 255, 0));
    EXPECT_EQ(img.pixel(15, 35), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(45, 35), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(9, 25), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(50, 25), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(15, 40), qRgb(255, 255, 255));
}

TEST(QtCanvasPicture, RoundTripsThroughQImage) {
    RgbaImage picture(3, 1);
    picture.at(0, 0) = 0xFF102030u;
    picture.at(1, 0) = 0x80FFFFFFu;
    picture.at(2, 0) = 0x00000000u;
    EXPECT_EQ(ToRgbaImage(ToQImage(picture)), picture);
    EXPECT_TRUE(ToQImage(RgbaImage{}).isNull());
}

}  // namespace
}  // namespace quarn

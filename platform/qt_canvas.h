// The Canvas on a QImage through QPainter: the section view's picture, and through it the
// printer and PDF pages.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>

#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace quarn {

/// A canvas colour (0xRRGGBB) as a Qt colour, and a canvas pen style as Qt's.
QColor ToQColor(Color c);
Qt::PenStyle ToQtStyle(PenStyle s);

/// Draws on an image the caller owns (it must outlive the canvas). No antialiasing, so lines
/// land on whole pixels as the section editor's pixel records expect. The inverting pen is a
/// raster operation: every pixel under the line becomes its inverse, so drawing the same line
/// twice gives back the picture exactly. An assigned brush pattern fills every filled shape
/// whatever the brush style and colour; without a pattern Solid fills with the brush colour,
/// Hatched with vertical lines in it, Clear not at all. Text backgrounds are filled with the
/// brush colour only while the brush style is Solid.
class QtCanvas : public Canvas {
public:
    explicit QtCanvas(QImage& image);
    ~QtCanvas() override;
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    void setPen(const Pen& pen) override;
    void setBrush(const Brush& brush) override;
    void setFont(const Font& font) override;

    void drawLine(PixelPoint from, PixelPoint to) override;
    void polygon(const std::vector<PixelPoint>& points) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void textOut(int x, int y, const std::string& utf8) override;
    TextExtent textExtent(const std::string& utf8) override;
    void drawPicture(const RgbaImage& picture, int x, int y, int width, int height) override;

    /// Fills a pixel rectangle with a plain colour (the white ground of a new drawing).
    void fillRect(int x, int y, int width, int height, Color color);

    /// Ends painting; the image is complete afterwards (also done by the destructor).
    void finish();

private:
    void applyPen();
    void applyBrush();
    QFont qfont() const;

    QImage& image_;
    QPainter painter_;
};

/// The Qt font a canvas draws a Font with.
QFont CanvasFont(const Font& font);

/// The advance of each character (code point) of a text in a canvas font on a picture of the
/// default resolution (as the section picture), in pixels: what metafile readers need to
/// place the characters as on the screen.
std::vector<int> CanvasTextAdvances(const Font& font, std::string_view utf8);

/// A plain picture as a Qt image and back (any Qt image format is converted).
QImage ToQImage(const RgbaImage& picture);
RgbaImage ToRgbaImage(const QImage& image);

/// The 8 x 8 pattern as an image (set bits in ink, others in paper).
QImage PatternImage(const BrushPattern& pattern);

}  // namespace quarn

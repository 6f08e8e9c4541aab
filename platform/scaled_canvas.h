// A canvas that passes every drawing call on to another canvas through a scale and an offset:
// a recorded drawing replayed through it lands stretched into a rectangle of the target
// (a picture placed on a page), and its lines, shapes and texts stay lines, shapes and texts
// there, so a vector target (a PDF) keeps them as vectors.
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace quarn {

class ScaledCanvas : public Canvas {
public:
    /// A source point (x, y) lands on (left + x * scaleX, top + y * scaleY), rounded to the
    /// nearest pixel (halves to even). Font sizes are multiplied by fontScale (target points per
    /// source point: the pixel scale times the source's dots per inch over the target's) and
    /// pen widths by the smaller pixel scale; both stay at least 1. Brush patterns keep their
    /// 8 x 8 pixel cells, as a pattern brush does on any device.
    ScaledCanvas(Canvas& target, double left, double top, double scaleX, double scaleY,
                 double fontScale);

    void setPen(const Pen& pen) override;
    void setBrush(const Brush& brush) override;
    void setFont(const Font& font) override;

    void drawLine(PixelPoint from, PixelPoint to) override;
    void polygon(const std::vector<PixelPoint>& points) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void textOut(int x, int y, const std::string& utf8) override;
    /// The target's extent of the text in the scaled font, brought back to source pixels.
    TextExtent textExtent(const std::string& utf8) override;
    void drawPicture(const RgbaImage& picture, int x, int y, int width, int height) override;

    /// Where a source point lands on the target.
    PixelPoint map(PixelPoint p) const;

private:
    Canvas& target_;
    double left_;
    double top_;
    double scaleX_;
    double scaleY_;
    double fontScale_;
};

}  // namespace quarn

/*
 * Maps coordinates by an offset and a scale per axis and forwards the drawing to the target
 * canvas. The setters give the base class the unscaled value, and the target a scaled pen width
 * and font size, while textExtent converts the target's measure back, so callers work in their own
 * units.
 */
#include "platform/scaled_canvas.h"

#include <algorithm>
#include <cmath>

namespace quarn {

namespace {

// Casting NaN or infinity to int is undefined, so they become 0. Halves go to the even neighbour
// in the default rounding mode: 12.5 gives 12.
int Nearest(double v) { return std::isfinite(v) ? static_cast<int>(std::nearbyint(v)) : 0; }

}  // namespace

ScaledCanvas::ScaledCanvas(Canvas& target, double left, double top, double scaleX,
                           double scaleY, double fontScale)
    : target_(target), left_(left), top_(top), scaleX_(scaleX), scaleY_(scaleY),
      fontScale_(fontScale) {
    // Copied into the fields without the setters, so wrapping a canvas doesn't rescale the
    // target's current pen or font.
    pen_ = target.pen();
    brush_ = target.brush();
    font_ = target.font();
}

PixelPoint ScaledCanvas::map(PixelPoint p) const {
    return {Nearest(left_ + p.x * scaleX_), Nearest(top_ + p.y * scaleY_)};
}

void ScaledCanvas::setPen(const Pen& pen) {
    Canvas::setPen(pen);
    Pen scaled = pen;
    // The smaller scale decides: width 3 at scales 2 and 0.5 gives 1.5, rounded to 2.
    scaled.width = std::max(1, Nearest(pen.width * std::min(scaleX_, scaleY_)));
    target_.setPen(scaled);
}

void ScaledCanvas::setBrush(const Brush& brush) {
    Canvas::setBrush(brush);
    target_.setBrush(brush);
}

void ScaledCanvas::setFont(const Font& font) {
    Canvas::setFont(font);
    Font scaled = font;
    scaled.size = std::max(1, Nearest(font.size * fontScale_));
    target_.setFont(scaled);
}

void ScaledCanvas::drawLine(PixelPoint from, PixelPoint to) {
    target_.drawLine(map(from), map(to));
}

void ScaledCanvas::polygon(const std::vector<PixelPoint>& points) {
    std::vector<PixelPoint> mapped;
    mapped.reserve(points.size());
    for (const PixelPoint& p : points) mapped.push_back(map(p));
    target_.polygon(mapped);
}

void ScaledCanvas::ellipse(int x1, int y1, int x2, int y2) {
    const PixelPoint a = map({x1, y1});
    const PixelPoint b = map({x2, y2});
    target_.ellipse(a.x, a.y, b.x, b.y);
}

void ScaledCanvas::arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    const PixelPoint a = map({x1, y1});
    const PixelPoint b = map({x2, y2});
    const PixelPoint s = map({x3, y3});
    const PixelPoint e = map({x4, y4});
    target_.arc(a.x, a.y, b.x, b.y, s.x, s.y, e.x, e.y);
}

void ScaledCanvas::textOut(int x, int y, const std::string& utf8) {
    const PixelPoint at = map({x, y});
    target_.textOut(at.x, at.y, utf8);
}

TextExtent ScaledCanvas::textExtent(const std::string& utf8) {
    const TextExtent e = target_.textExtent(utf8);
    // A scale of zero or below gives an extent of 0 instead of a division.
    return {scaleX_ > 0 ? Nearest(e.width / scaleX_) : 0,
            scaleY_ > 0 ? Nearest(e.height / scaleY_) : 0};
}

}  // namespace quarn

namespace quarn {

void ScaledCanvas::drawPicture(const RgbaImage& picture, int x, int y, int width, int height) {
    const PixelPoint a = map({x, y});
    // Both corners are mapped, not the size, so pictures that share an edge still meet after
    // rounding.
    const PixelPoint b = map({x + width, y + height});
    target_.drawPicture(picture, a.x, a.y, b.x - a.x, b.y - a.y);
}

}  // namespace quarn

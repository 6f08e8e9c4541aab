/*
 * Stores each drawing call as a primitive holding its points and a copy of the pen, brush and font
 * then set, and replays the list in order onto another canvas. The draw methods append through
 * add, and replay relies on the number and order of points each of them stores for its kind.
 */
#include "platform/recording_canvas.h"

#include <utility>

namespace quarn {

void RecordingCanvas::add(DrawPrimitive::Kind kind, std::vector<PixelPoint> points,
                          std::string text) {
    DrawPrimitive p;
    p.kind = kind;
    p.points = std::move(points);
    p.text = std::move(text);
    p.pen = pen_;
    p.brush = brush_;
    p.font = font_;
    primitives_.push_back(std::move(p));
}

void RecordingCanvas::drawLine(PixelPoint from, PixelPoint to) {
    add(DrawPrimitive::Kind::Line, {from, to});
}

void RecordingCanvas::polygon(const std::vector<PixelPoint>& points) {
    add(DrawPrimitive::Kind::Polygon, points);
}

void RecordingCanvas::ellipse(int x1, int y1, int x2, int y2) {
    add(DrawPrimitive::Kind::Ellipse, {{x1, y1}, {x2, y2}});
}

void RecordingCanvas::arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    add(DrawPrimitive::Kind::Arc, {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}});
}

void RecordingCanvas::textOut(int x, int y, const std::string& utf8) {
    add(DrawPrimitive::Kind::Text, {{x, y}}, utf8);
}

void RecordingCanvas::drawPicture(const RgbaImage& picture, int x, int y, int width, int height) {
    if (picture.empty() || width <= 0 || height <= 0) return;
    add(DrawPrimitive::Kind::Picture, {{x, y}, {x + width, y + height}});
    // add has just appended the entry, so back() is this picture's. The pixels are copied here, so
    // later changes to the caller's picture don't reach the recording.
    primitives_.back().picture = std::make_shared<const RgbaImage>(picture);
}

TextExtent RecordingCanvas::textExtent(const std::string& utf8) {
    NullCanvas measure;
    measure.setFont(font_);
    return measure.textExtent(utf8);
}

void RecordingCanvas::replay(Canvas& target) const {
    for (const DrawPrimitive& p : primitives_) {
        // State is set anew before each primitive, so the target ends with the last one's pen,
        // brush and font.
        target.setPen(p.pen);
        target.setBrush(p.brush);
        target.setFont(p.font);
        const auto& q = p.points;
        switch (p.kind) {
        case DrawPrimitive::Kind::Line: target.drawLine(q[0], q[1]); break;
        case DrawPrimitive::Kind::Polygon: target.polygon(q); break;
        case DrawPrimitive::Kind::Ellipse: target.ellipse(q[0].x, q[0].y, q[1].x, q[1].y); break;
        case DrawPrimitive::Kind::Arc:
            target.arc(q[0].x, q[0].y, q[1].x, q[1].y, q[2].x, q[2].y, q[3].x, q[3].y);
            break;
        case DrawPrimitive::Kind::Text: target.textOut(q[0].x, q[0].y, p.text); break;
        case DrawPrimitive::Kind::Picture:
            // The size is recovered from the exclusive corner: x 5 and width 20 were stored as 5
            // and 25.
            if (p.picture) target.drawPicture(*p.picture, q[0].x, q[0].y, q[1].x - q[0].x, q[1].y - q[0].y);
            break;
        }
    }
}

}  // namespace quarn

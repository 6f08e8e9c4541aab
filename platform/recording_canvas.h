// A canvas that keeps the drawing as a list of primitives with the pen, brush and font each
// was drawn with: for tests, and for replaying a drawing on a printer or into a metafile.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace quarn {

struct DrawPrimitive {
    enum class Kind { Line, Polygon, Ellipse, Arc, Text, Picture };
    Kind kind = Kind::Line;
    /// Line: from, to. Polygon: the corners. Ellipse: the two box corners. Arc: box corners,
    /// then the start and end ray points. Text: the top-left corner. Picture: the rectangle's
    /// top-left and bottom-right (exclusive) corners.
    std::vector<PixelPoint> points;
    std::string text;
    /// Picture: the picture drawn (shared, as recordings are copied).
    std::shared_ptr<const RgbaImage> picture;
    Pen pen;
    Brush brush;
    Font font;
};

class RecordingCanvas : public Canvas {
public:
    void drawLine(PixelPoint from, PixelPoint to) override;
    void polygon(const std::vector<PixelPoint>& points) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void textOut(int x, int y, const std::string& utf8) override;
    /// The same fixed-pitch estimate as the null canvas, so layouts are reproducible.
    TextExtent textExtent(const std::string& utf8) override;
    void drawPicture(const RgbaImage& picture, int x, int y, int width, int height) override;

    const std::vector<DrawPrimitive>& primitives() const { return primitives_; }
    void clear() { primitives_.clear(); }
    /// Draws every kept primitive, with its pen, brush and font, onto another canvas.
    void replay(Canvas& target) const;

private:
    void add(DrawPrimitive::Kind kind, std::vector<PixelPoint> points, std::string text = {});
    std::vector<DrawPrimitive> primitives_;
};

}  // namespace quarn

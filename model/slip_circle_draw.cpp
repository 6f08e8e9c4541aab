// Drawing of slip circles on the section view: trial arcs with the inverting pen (drawn twice
// they vanish) and the critical arc in the current pen. Pixels follow the ViewWindow.
#include <cmath>

#include "model/results.h"
#include "model/slip_circle.h"
#include "platform/host.h"

namespace quarn {

thread_local std::array<int, 4> SlipArcPixelEnds{};

namespace {

struct ArcPixels {
    PixelPoint centre, start, end;
    int radius = 0;
};

int RoundPixel(double v) { return static_cast<int>(std::nearbyint(v)); }

// The arc's pixels, its ends moved onto the view's side edges when they lie beyond them; false
// when nothing can be drawn (no window, an arc wholly outside it, a radius beyond 65 535).
bool ArcToPixels(Point centre, Point p1, Point p3, double radius, ArcPixels& out) {
    const ViewWindowRecord& v = ViewWindow;
    const double w = v.xMax - v.xMin, h = v.yBottom - v.yTop;
    if (!(std::fabs(w) > 0.0) || !(std::fabs(h) > 0.0) || !(radius > 0.0)) return false;
    if (p1.x < v.xMin) {
        double y = 0.0;
        if (!CircleLowerY(centre, y, v.xMin, radius)) return false;
        p1 = {v.xMin, y};
    }
    if (p3.x > v.xMax) {
        double y = 0.0;
        if (!CircleLowerY(centre, y, v.xMax, radius)) return false;
        p3 = {v.xMax, y};
    }
    const double pr = radius / w * v.pixelWidth;
    if (!(pr <= 65535.0)) return false;
    const auto px = [&](double x) { return (x - v.xMin) / w * v.pixelWidth; };
    const auto py = [&](double y) { return (y - v.yTop) / h * v.pixelHeight; };
    const double values[] = {px(centre.x), py(centre.y), px(p1.x), py(p1.y), px(p3.x), py(p3.y)};
    for (double d : values)
        if (!(std::fabs(d) < 1e9)) return false;
    out.centre = {RoundPixel(values[0]), RoundPixel(values[1])};
    out.start = {RoundPixel(values[2]), RoundPixel(values[3])};
    out.end = {RoundPixel(values[4]), RoundPixel(values[5])};
    out.radius = RoundPixel(pr);
    return true;
}

// The dashed arc counter-clockwise from the start to the end (the lower part of the circle on
// the screen) and the solid centre cross; the pen is left as it was found.
void DrawArcFigure(Canvas& canvas, const ArcPixels& a) {
    const Pen saved = canvas.pen();
    Pen pen = saved;
    pen.style = PenStyle::Dash;
    canvas.setPen(pen);
    canvas.arc(a.centre.x - a.radius, a.centre.y - a.radius, a.centre.x + a.radius,
               a.centre.y + a.radius, a.start.x, a.start.y, a.end.x, a.end.y);
    pen.style = PenStyle::Solid;
    canvas.setPen(pen);
    const int d = ViewWindow.pixelWidth / 100;
    canvas.moveTo(a.centre.x - d, a.centre.y);
    canvas.lineTo(a.centre.x + d, a.centre.y);
    canvas.moveTo(a.centre.x, a.centre.y - d);
    canvas.lineTo(a.centre.x, a.centre.y + d);
    canvas.setPen(saved);
}

}  // namespace

void XorSlipCircle(Canvas& canvas, Point centre, Point p1, Point p3, double radius) {
    ArcPixels a;
    if (ArcToPixels(centre, p1, p3, radius, a)) {
        const Pen saved = canvas.pen();
        Pen pen = saved;
        pen.mode = PenMode::Invert;
        canvas.setPen(pen);
        DrawArcFigure(canvas, a);
        canvas.setPen(saved);
    }
    HostProcessEvents();
}

void DrawSlipCircle(Canvas& canvas, Point centre, Point p1, Point p3, double radius) {
    ArcPixels a;
    if (!ArcToPixels(centre, p1, p3, radius, a)) return;
    DrawArcFigure(canvas, a);
    SlipArcPixelEnds = {a.start.x, a.start.y, a.end.x, a.end.y};
}

}  // namespace quarn

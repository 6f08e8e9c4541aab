#include "ui/section_view/render_section.h"

#include <QApplication>
#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/catalogue.h"
#include "model/critical_circle.h"
#include "model/numtext.h"
#include "model/project.h"
#include "model/results.h"
#include "model/section_geometry.h"
#include "model/slip_circle.h"
#include "platform/qt_canvas.h"
#include "ui/section/hot_spots.h"
#include "ui/section/section_helpers.h"
#include "ui/section/slip_circle_hook.h"
#include "ui/section_view/render_textures.h"

namespace quarn {

namespace {

// Far enough outside any picture that a polygon edge through it is never seen.
constexpr int Far = 100000;
// Pixel distance within which a line end counts as lying on another line.
constexpr double Touch = 2.5;

struct PixelSegment {
    QPoint a;  // the end with the smaller x, as the clipping leaves it
    QPoint b;
};

QPoint Q(PixelPoint p) { return {p.x, p.y}; }

QPoint Corner(int block, int k) { return Q(LayerScreenQuads[4 * block + k - 1]); }

bool SameMaterial(const HotSpotRecord& r, const char* material) { return r.material == material; }

// The segment records of one material in recording order, those that the clipping reduced to
// a point left out.
std::vector<PixelSegment> SegmentsOf(const char* material) {
    std::vector<PixelSegment> out;
    const int count = std::min(HotSpotSegmentCount, HotSpotCapacity);
    for (int i = 1; i <= count; ++i) {
        const HotSpotRecord& r = HotSpotList[static_cast<std::size_t>(i)];
        if (!SameMaterial(r, material)) continue;
        out.push_back({QPoint(r.segX1, r.segY1), QPoint(r.segX2, r.segY2)});
    }
    return out;
}

bool IsPoint(const PixelSegment& s) { return s.a == s.b; }

double DistanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF d = b - a;
    const double len2 = d.x() * d.x() + d.y() * d.y();
    double t = 0.0;
    if (len2 > 0.0) t = std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0);
    const QPointF q = a + t * d;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

bool Touches(QPoint p, const std::vector<PixelSegment>& segments, const PixelSegment* skip) {
    for (const PixelSegment& s : segments) {
        if (&s == skip || IsPoint(s)) continue;
        if (DistanceToSegment(p, s.a, s.b) <= Touch) return true;
    }
    return false;
}

// How many of the first "aterro" records are the backfill surface (the rest are soil layer
// lines): the kept surface segments 0 and 1 that are more than a point were drawn.
int SurfaceRecordCount() {
    int n = 0;
    for (int i = 0; i < 2; ++i)
        if (BackfillSurface[static_cast<std::size_t>(i)].x1 !=
            BackfillSurface[static_cast<std::size_t>(i)].x2)
            ++n;
    return n;
}

void FillPath(QPainter& p, const QPainterPath& path, const QImage& texture) {
    p.setBrush(QBrush(texture));
    p.drawPath(path);
}

QPainterPath PathOf(const QPolygon& polygon) {
    QPainterPath path;
    path.addPolygon(QPolygonF(polygon));
    path.closeSubpath();
    return path;
}

// The backfill: up the wall's back face from the heel, along the surface, on to the right
// beyond the picture and back at the heel's level.
QPolygon BackfillPolygon(int blocks, const std::vector<PixelSegment>& surface) {
    QPolygon poly;
    for (int i = 0; i < blocks; ++i) poly << Corner(i, 2) << Corner(i, 3);
    for (const PixelSegment& s : surface)
        if (!IsPoint(s)) poly << s.a << s.b;
    const QPoint last = poly.last();
    const QPoint heel = Corner(0, 2);
    poly << QPoint(Far, last.y()) << QPoint(Far, heel.y());
    return poly;
}

// Everything below one soil layer line, left and right bounded by where the line ends: a line
// ending on the surface leaves all under the surface to its right below it; a line ending on
// an earlier line or at the heel's level hands over to that line; a line that runs out of the
// picture goes on level.
QPolygon BelowLayerLine(const PixelSegment& line, const std::vector<PixelSegment>& surface,
                        const std::vector<PixelSegment>& layers, int heelY, int pictureWidth) {
    QPolygon poly;
    poly << QPoint(-Far, line.a.y()) << line.a << line.b;
    const QPoint e = line.b;
    if (e.x() >= pictureWidth - 2) {
        poly << QPoint(Far, e.y()) << QPoint(Far, Far);
    } else if (Touches(e, surface, nullptr)) {
        poly << QPoint(e.x(), -Far) << QPoint(Far, -Far) << QPoint(Far, Far);
    } else if (Touches(e, layers, &line) || std::abs(e.y() - heelY) <= Touch) {
        poly << QPoint(e.x(), Far);
    } else {
        poly << QPoint(Far, e.y()) << QPoint(Far, Far);
    }
    poly << QPoint(-Far, Far);
    return poly;
}

void FillRegions(QImage& picture) {
    const std::vector<PixelSegment> gabion = SegmentsOf("gabion");
    if (gabion.empty()) return;
    const int blocks = std::clamp(static_cast<int>(std::lround(gabion.size() / 4.0)), 1, 26);
    const QPoint heel = Corner(0, 2);

    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);

    // Backfill and its soil layers.
    const std::vector<PixelSegment> backfill = SegmentsOf("aterro");
    if (!backfill.empty()) {
        const std::size_t nSurface =
            std::min(backfill.size(), static_cast<std::size_t>(SurfaceRecordCount()));
        const std::vector<PixelSegment> surface(backfill.begin(),
                                                backfill.begin() + static_cast<long>(nSurface));
        const std::vector<PixelSegment> layers(backfill.begin() + static_cast<long>(nSurface),
                                               backfill.end());
        const QPainterPath region = PathOf(BackfillPolygon(blocks, surface));
        FillPath(p, region, BackfillTexture());
        QPainterPath soil;
        for (const PixelSegment& line : layers) {
            if (IsPoint(line)) continue;
            soil = soil.united(PathOf(
                BelowLayerLine(line, surface, layers, heel.y(), picture.width())));
        }
        if (!soil.isEmpty()) FillPath(p, region.intersected(soil), SoilLayerTexture());
    }

    // Foundation: the ground in front, the heel line, down and back along the bottom, up to
    // the sloping ground's start. Its first three records are the front ground, the heel line
    // and the sloping ground when the front ground was drawn.
    const std::vector<PixelSegment> foundation = SegmentsOf("fundação");
    if (FrontSurface.x2 < EmptyValue && foundation.size() >= 3) {
        const PixelSegment& front = foundation[0];
        const PixelSegment& slope = foundation[2];
        QPolygon poly;
        if (!IsPoint(slope)) poly << slope.a << slope.b;
        if (!IsPoint(front)) poly << front.a << front.b;
        poly << Corner(0, 1) << heel << QPoint(Far, heel.y()) << QPoint(Far, Far);
        const QPoint first = poly.first();
        const int left = first.x() <= 0 ? -Far : first.x();
        poly << QPoint(left, Far);
        if (left == -Far) poly << QPoint(-Far, first.y());
        FillPath(p, PathOf(poly), BackfillTexture());
    }

    // The wall last, over the edges of the regions beside it.
    const QImage stones = GabionTexture();
    for (int i = 0; i < blocks; ++i) {
        QPolygon quad;
        quad << Corner(i, 1) << Corner(i, 2) << Corner(i, 3) << Corner(i, 4);
        FillPath(p, PathOf(quad), stones);
    }
    p.end();
}

Color HighlightColor() {
    const QColor c = QApplication::palette().color(QPalette::Highlight);
    return (static_cast<Color>(c.red()) << 16) | (static_cast<Color>(c.green()) << 8) |
           static_cast<Color>(c.blue());
}

void RedrawLines(QtCanvas& canvas) {
    const Color highlight = HighlightColor();
    const int count = std::min(HotSpotSegmentCount, HotSpotCapacity);
    for (int i = 1; i <= count; ++i) {
        const HotSpotRecord& r = HotSpotList[static_cast<std::size_t>(i)];
        canvas.setPen(Pen{SameMaterial(r, "water") ? kBlack : highlight, 2, PenStyle::Solid,
                          PenMode::Normal});
        canvas.drawLine({r.segX1, r.segY1}, {r.segX2, r.segY2});
    }
}

void RedrawLabels(QtCanvas& canvas) {
    Font font;
    font.name = "Sans Serif";
    font.size = 11;  // about 14 pixels on a 96 dpi picture
    canvas.setFont(font);
    canvas.setPen(Pen{HighlightColor(), 1, PenStyle::Solid, PenMode::Normal});
    const int circles = std::min(HotSpotCircleCount, HotSpotCapacity);
    for (int i = 1; i <= circles; ++i) {
        const HotSpotRecord& r = HotSpotList[static_cast<std::size_t>(i)];
        // The larger text would spill out of the recorded circle: it grows with the text.
        const TextExtent e = canvas.textExtent(r.circledText);
        const int radius = std::max(
            r.circledRadius,
            static_cast<int>(RoundHalfEven(std::max(e.width, e.height) * 1.25 / 2.0)));
        canvas.setBrush(Brush{kWhite, BrushStyle::Solid, std::nullopt});
        canvas.ellipse(r.circledX - radius, r.circledY - radius, r.circledX + radius,
                       r.circledY + radius);
        canvas.setBrush(Brush{kWhite, BrushStyle::Clear, std::nullopt});
        canvas.textOut(r.circledX - static_cast<int>(RoundHalfEven(e.width / 2.0)),
                       r.circledY - static_cast<int>(RoundHalfEven(e.height / 2.0)),
                       r.circledText);
    }
    font.size = 12;  // 16 pixels
    canvas.setFont(font);
    const int labels = std::min(HotSpotLabelCount, HotSpotCapacity);
    for (int i = 1; i <= labels; ++i) {
        const HotSpotRecord& r = HotSpotList[static_cast<std::size_t>(i)];
        if (r.plainText.empty()) continue;
        const TextExtent e = canvas.textExtent(r.plainText);
        canvas.textOut(r.plainX - static_cast<int>(RoundHalfEven(e.width / 2.0)),
                       r.plainY - static_cast<int>(RoundHalfEven(e.height / 2.0)), r.plainText);
    }
}

int Px(double v) { return static_cast<int>(RoundHalfEven(v)); }

void DrawMarker(QtCanvas& canvas, const DimensionMarker& m) {
    canvas.drawLine({m.x1, m.y1}, {m.x2, m.y2});
    const bool vertical = m.x1 == m.x2;
    for (const PixelPoint end : {PixelPoint{m.x1, m.y1}, PixelPoint{m.x2, m.y2}}) {
        if (vertical)
            canvas.drawLine({end.x - m.tick, end.y}, {end.x + m.tick, end.y});
        else
            canvas.drawLine({end.x, end.y - m.tick}, {end.x, end.y + m.tick});
    }
    const TextExtent e = canvas.textExtent(m.label);
    const int mx = (m.x1 + m.x2) / 2;
    const int my = (m.y1 + m.y2) / 2;
    // Markers in front of the wall are labelled on their left, those behind it on their right.
    if (vertical && m.x1 < Corner(0, 1).x())
        canvas.textOut(mx - std::abs(m.tick) - e.width - 2, my - e.height / 2, m.label);
    else if (vertical)
        canvas.textOut(mx + std::abs(m.tick) + 2, my - e.height / 2, m.label);
    else
        canvas.textOut(mx - e.width / 2, my - std::abs(m.tick) - e.height, m.label);
}

void DrawResults(QtCanvas& canvas) {
    canvas.setPen(Pen{0xFF0000, 2, PenStyle::Solid, PenMode::Normal});
    if (AnalysisSelection.overallStability) DrawCriticalCircle(canvas);
    // Counting circles is not enough: a search can evaluate circles and still end on the
    // no-valid-circle value, which must not appear as a factor of safety.
    if (DxfMode || !CriticalCircleIsValid()) return;

    const double k = AnnotationScale(YPan);
    canvas.setPen(Pen{kBlack, 1, PenStyle::Solid, PenMode::Normal});
    Font font;
    font.name = "Tahoma";
    font.size = 8;
    canvas.setFont(font);
    canvas.setBrush(Brush{kWhite, BrushStyle::Clear, std::nullopt});
    const std::vector<DimensionMarker> markers = ResultMarkers(k);
    for (const DimensionMarker& m : markers) DrawMarker(canvas, m);

    // The factor beside the depth marker, 10 pixels above its middle.
    const QPoint heel = Corner(0, 2);
    int middle = heel.y();
    for (const DimensionMarker& m : markers)
        if (m.what == "depth") middle = (m.y1 + m.y2) / 2;
    font.size = 12;
    font.bold = true;
    font.color = 0xFF0000;
    canvas.setFont(font);
    canvas.setBrush(Brush{kWhite, BrushStyle::Solid, std::nullopt});
    const int x = heel.x() + Px(k * 10.0 * Zoom) + 50;
    canvas.textOut(x, middle - 10,
                   SafetyLabelText(OverallSafetyFactor, AnalysisSelection.factorsOfSafety));
    font.bold = false;
    font.color = kBlack;
    canvas.setFont(font);
    canvas.setBrush(Brush{kWhite, BrushStyle::Clear, std::nullopt});
}

}  // namespace

std::vector<DimensionMarker> ResultMarkers(double k) {
    std::vector<DimensionMarker> out;
    if (HotSpotGabionOrdinal < 4) return out;
    const int blocks = std::clamp(static_cast<int>(std::lround(HotSpotGabionOrdinal / 4.0)), 1, 26);
    const double kz = k * Zoom;
    const QPoint top = Corner(blocks - 1, 3);
    const QPoint heel = Corner(0, 2);
    const QPoint toe = Corner(0, 1);
    const int tick = Px(5.0 * kz);
    const int vtick = Px(6.0 * kz);
    // The arc's end on the backfill side.
    const bool firstIsRight = SlipArcPixelEnds[0] > SlipArcPixelEnds[2];
    const QPoint arcEnd(firstIsRight ? SlipArcPixelEnds[0] : SlipArcPixelEnds[2],
                        firstIsRight ? SlipArcPixelEnds[1] : SlipArcPixelEnds[3]);
    const bool auto_ = OverallSearchData.autosearch;
    const double right = auto_ ? BestSearchVertex.rightOffset : OverallSearchData.rightOffset;
    const double depth = auto_ ? BestSearchVertex.depth : OverallSearchData.depthOffset;
    const auto between = [](double v) { return v > 0.0 && v < EmptyValue; };
    const bool loads = between(LoadsData.backfillLoad1) || between(LoadsData.backfillLoad2) ||
                       between(LoadsData.wallLoad) || between(LoadsData.wallLineLoad);

    // Right offset, above the higher of the wall's upper back corner and the arc's end, and
    // above the load blocks when there are loads.
    const int above = std::min(top.y(), arcEnd.y()) - Px((loads ? 130.0 : 30.0) * kz);
    if (right < EmptyValue)
        out.push_back({top.x(), above, arcEnd.x(), above, tick, FixedDecimals(right, 2), "right offset"});
    // Depth below the heel, just behind it.
    if (depth < EmptyValue) {
        const int x = heel.x() + Px(10.0 * kz);
        const Point heelWorld = LayerQuads[0][1];
        out.push_back({x, heel.y(), x, WorldToPixelY(heelWorld.y - depth), vtick,
                       FixedDecimals(depth, 2), "depth"});
    }
    const int base = WorldToPixelY(0.0);
    // Ground in front of the wall and the foundation layers, in front of the toe.
    if (FoundationData.height < EmptyValue && FoundationData.height != 0.0) {
        const int x = toe.x() - Px(120.0 * kz);
        out.push_back({x, base, x, WorldToPixelY(FoundationData.height), vtick,
                       FixedDecimals(FoundationData.height, 2), "front ground"});
    }
    for (int n = 1; n <= std::min(FoundationData.FoundationLayerCount, MaxFoundationLayers); ++n) {
        const double d = FoundationData.FoundationLayer[static_cast<std::size_t>(n)].depth;
        if (!(d < EmptyValue)) continue;
        const int x = toe.x() - Px((120.0 + 60.0 * n) * kz);
        out.push_back({x, base, x, WorldToPixelY(-d), vtick, FixedDecimals(d, 2), "foundation layer"});
    }
    // Water behind the wall and the foundation's water table.
    if (WaterData.initialHeight >= 0.0 && WaterData.initialHeight < EmptyValue) {
        const int x = heel.x() + Px(330.0 * kz);
        out.push_back({x, base, x, WorldToPixelY(WaterData.initialHeight), vtick,
                       FixedDecimals(WaterData.initialHeight, 2), "water"});
    }
    if (FoundationData.waterHeight < EmptyValue) {
        const int x = toe.x() - Px(30.0 * kz);
        out.push_back({x, base, x, WorldToPixelY(FoundationData.waterHeight), vtick,
                       FixedDecimals(std::fabs(FoundationData.waterHeight), 2),
                       "water table"});
    }
    return out;
}

double AnnotationScale(double ypan) {
    if (ypan == 0.0) return 1.5;
    if (ypan < 0.0) return std::fabs(ypan);
    if (ypan > 1.5) return -1.5;
    return ypan;
}

std::string SafetyLabelText(double factor, bool asFactorsOfSafety) {
    // In the language in force, as the results name it; the report pictures this label too.
    if (asFactorsOfSafety) return TranslateText("FoS", 5260) + " = " + FixedDecimals(factor, 2);
    // A factor of 0 has no working rate: the label then shows no number rather than "inf".
    const double rate = 1.0 / factor;
    if (!std::isfinite(rate)) return "\u03bc = ";
    return "\u03bc = " + FixedDecimals(rate, 2);
}

QImage RenderSection(const QImage& editPicture, bool showResults, bool renderModeShown,
                     const SectionViewHooks& hooks) {
    const double savedYPan = YPan;
    QImage picture = editPicture.convertToFormat(QImage::Format_RGB32);
    FillRegions(picture);
    {
        QtCanvas canvas(picture);
        RedrawLines(canvas);
        RedrawLabels(canvas);
        if (showResults) DrawResults(canvas);
        canvas.setBrush(Brush{kWhite, BrushStyle::Solid, std::nullopt});
        canvas.finish();
    }
    YPan = savedYPan;
    if (hooks.listRecordedGeometry) hooks.listRecordedGeometry();
    if (hooks.showLegend) hooks.showLegend(renderModeShown);
    return picture;
}

}  // namespace quarn

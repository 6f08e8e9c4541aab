// The section drawing: the wall blocks, the backfill surface and soil layer lines, the
// phreatic surface, the ground in front, the foundation layers and water table, then the loads
// and region labels (section_loads.cpp, section_labels.cpp). Every segment is both drawn and
// kept as world geometry for the analyses.
#include "ui/section/section_drawing.h"

#include <algorithm>
#include <cmath>

#include "model/model_state.h"
#include "model/numtext.h"
#include "model/plane.h"
#include "model/project.h"
#include "model/results.h"
#include "ui/section/hot_spots.h"
#include "ui/section/section_helpers.h"
#include "ui/section/section_internal.h"
#include "ui/section/slip_circle_hook.h"

namespace quarn {

thread_local double SavedBaseWidth = EmptyValue;
thread_local double SavedBaseHeight = EmptyValue;

namespace section_detail {

thread_local Canvas* ActiveCanvas = nullptr;
thread_local double XShift = 0.0;
thread_local double BaseHeight = 0.0;
thread_local double WallTopHeight = 0.0;

const char* DxfLayerOf(const std::string& material) {
    if (material == "gabion") return "WALL";
    if (material == "aterro") return "BACKFILL";
    if (material == "water") return "WATER";
    if (material == "fundação") return "FOUNDATION";
    return "LOADS";
}

void EmitSegment(double x1, double y1, double x2, double y2, const std::string& material) {
    if (DxfMode) {
        SectionDxfLine(DxfLayerOf(material), x1, y1, x2, y2);
        return;
    }
    ClipSegment(x1, y1, x2, y2);
    const PixelPoint a{WorldToPixelX(x1), WorldToPixelY(y1)};
    const PixelPoint b{WorldToPixelX(x2), WorldToPixelY(y2)};
    if (ActiveCanvas) {
        ActiveCanvas->moveTo(a.x, a.y);
        ActiveCanvas->lineTo(b.x, b.y);
    }
    RecordSegment(a, b, material);
}

bool InsideWindow(Point p) {
    const ViewWindowRecord& v = ViewWindow;
    return p.x >= v.xMin && p.x <= v.xMax && p.y >= v.yBottom && p.y <= v.yTop;
}

bool StrictlyInsideWindow(Point p) {
    const ViewWindowRecord& v = ViewWindow;
    return p.x > v.xMin && p.x < v.xMax && p.y > v.yBottom && p.y < v.yTop;
}

}  // namespace section_detail

using namespace section_detail;

namespace {

// True while BuildAnalysisGeometry draws at the reference view.
thread_local bool BuildingReference = false;

// The drawing's working values go with a copy of the model to a worker thread: the geometry
// rebuild of an analysis on that thread reads and puts back the same values as on this one.
struct SectionRecords {
    double savedBaseWidth, savedBaseHeight, xShift, baseHeight, wallTopHeight;
    SectionScaleRecord scale;
    std::array<HotSpotRecord, HotSpotCapacity + 1> hotSpots;
    int segments, circles, labels, ordBackfill, ordGabion, ordFoundation;
    std::array<PixelPoint, 104> layerScreen;
    std::array<PixelPoint, 12> loadScreen;
};

[[maybe_unused]] const bool kSectionRecordsTravel = RegisterModelStatePart({
    [] {
        return std::any(SectionRecords{SavedBaseWidth, SavedBaseHeight, XShift, BaseHeight,
                                       WallTopHeight, SectionScale, HotSpotList,
                                       HotSpotSegmentCount, HotSpotCircleCount, HotSpotLabelCount,
                                       HotSpotBackfillOrdinal, HotSpotGabionOrdinal,
                                       HotSpotFoundationOrdinal, LayerScreenQuads,
                                       LoadScreenQuads});
    },
    [](const std::any& part) {
        const auto* r = std::any_cast<SectionRecords>(&part);
        if (r == nullptr) return;
        SavedBaseWidth = r->savedBaseWidth;
        SavedBaseHeight = r->savedBaseHeight;
        XShift = r->xShift;
        BaseHeight = r->baseHeight;
        WallTopHeight = r->wallTopHeight;
        SectionScale = r->scale;
        HotSpotList = r->hotSpots;
        HotSpotSegmentCount = r->segments;
        HotSpotCircleCount = r->circles;
        HotSpotLabelCount = r->labels;
        HotSpotBackfillOrdinal = r->ordBackfill;
        HotSpotGabionOrdinal = r->ordGabion;
        HotSpotFoundationOrdinal = r->ordFoundation;
        LayerScreenQuads = r->layerScreen;
        LoadScreenQuads = r->loadScreen;
    },
});

constexpr double kPi = 3.14159265358979323846;
constexpr double kFar = 1e10;

void Emit(const Segment& s, const char* material) { EmitSegment(s.x1, s.y1, s.x2, s.y2, material); }

// The window and the scale. Returns false (failed) without touching anything when the
// base is not valid.
bool SetUpWindow(double zoom, double ypan, double xpan) {
    const double B = WallData.baseWidth;
    const double H = WallData.baseHeight;
    if (!(B > 0 && B < EmptyValue && H > 0 && H < EmptyValue)) return false;
    ViewWindowRecord& v = ViewWindow;
    const double W = v.pixelWidth;
    const double P = v.pixelHeight;
    double xshift, yshift, s;
    if (!(zoom > 0)) {
        // Keeping the window needs a window to keep: before the first drawing (or after a
        // broken one) draw at zoom 1 instead of dividing by a zero extent.
        const double sx = W / (v.xMax - v.xMin), sy = P / (v.yTop - v.yBottom);
        if (!(std::isfinite(sx) && std::isfinite(sy) && sx > 0 && sy > 0)) zoom = 1.0;
    }
    if (zoom > 0) {
        xshift = B / zoom;
        yshift = 3 * H / zoom;
        s = P / (15 * H);
        if (W / (4 * B) > s) {
            s = W / (4 * B);
            yshift = 1.5 * H / zoom;
        }
        v.xMin = -xshift - xpan;
        v.yTop = P / s / zoom - yshift - ypan;
        v.xMax = W / s / zoom - xshift - xpan;
        v.yBottom = -yshift - ypan;
    } else {
        xshift = -v.xMin - xpan;
        yshift = -v.yBottom - ypan;
        const double sy = P / (v.yTop - v.yBottom);
        const double sx = W / (v.xMax - v.xMin);
        if (sx < sy) {
            s = sx;
            yshift = yshift - (v.yTop - P / s + yshift + ypan) * 0.5;
            v.yBottom = -yshift - ypan;
            v.yTop = P / s - yshift - ypan;
        } else {
            s = sy;
            xshift = xshift - (v.xMax - W / s + xshift + xpan) * 0.5;
            v.xMin = -xshift - xpan;
            v.xMax = W / s - xshift - xpan;
        }
        zoom = 1.0;
    }
    SectionScale = {xshift, yshift, xpan, ypan, s, zoom, static_cast<int>(P)};
    XShift = xshift;
    return true;
}

void RestoreBaseWidth() {
    if (SavedBaseWidth > 0 && SavedBaseWidth < EmptyValue) WallData.baseWidth = SavedBaseWidth;
}

int LayerCount() { return std::clamp(WallData.GabionLayerCount, 0, MaxGabionLayers); }

// The wall blocks.
void DrawWall() {
    const double B = WallData.baseWidth;
    const double H = WallData.baseHeight;
    const int count = LayerCount();
    for (Quad& q : LayerQuads) q = Quad{};
    // A DXF export leaves the screen's pixel records as the last screen drawing left them.
    if (!DxfMode) LayerScreenQuads.fill(PixelPoint{});
    LayerQuads[0] = {Point{0, 0}, RotatePoint(B, 0), RotatePoint(B, H), RotatePoint(0, H)};
    double y = H;
    for (int n = 1; n <= count; ++n) {
        const GabionLayer& g = WallData.GabionLayers[n];
        Quad& q = LayerQuads[n];
        q[0] = RotatePoint(g.offset, y);
        q[1] = RotatePoint(g.width + g.offset, y);
        y += g.height;
        q[2] = RotatePoint(g.width + g.offset, y);
        q[3] = RotatePoint(g.offset, y);
    }
    WallTopHeight = y;
    for (int i = 0; i <= count; ++i) {
        const Quad& q = LayerQuads[i];
        std::vector<PixelPoint> pix(4);
        for (int k = 0; k < 4; ++k) {
            pix[k] = {WorldToPixelX(q[k].x), WorldToPixelY(q[k].y)};
            if (!DxfMode) LayerScreenQuads[4 * i + k] = pix[k];
        }
        for (int k = 0; k < 4; ++k) {
            const Point& a = q[k];
            const Point& b = q[(k + 1) % 4];
            EmitSegment(a.x, a.y, b.x, b.y, "gabion");
        }
        if (ActiveCanvas && !DxfMode) ActiveCanvas->polygon(pix);
    }
    if (ActiveCanvas) ActiveCanvas->setPenWidth(1);
}

// The backfill surface, three segments from the back top corner of the top block.
void DrawBackfillSurface() {
    const Point top = LayerQuads[LayerCount()][2];
    for (Segment& s : BackfillSurface) s = Segment{top.x, top.y, top.x, top.y, nullptr};
    const double b1 = BackfillData.slope1;
    const double L1 = BackfillData.length1;
    const double b2 = BackfillData.slope2;
    const double r = MaxBackfillLengthRatio;
    const double htop = WallTopHeight;
    Segment& s0 = BackfillSurface[0];
    Segment& s1 = BackfillSurface[1];
    Segment& s2 = BackfillSurface[2];
    bool linked = false;
    if (L1 > 0 && L1 < EmptyValue && b1 < 90) {
        s0.x2 = s0.x1 + L1;
        s0.y2 = s0.y1 + TanDeg(b1) * L1;
        s0.next = &s1;
        Emit(s0, "aterro");
        s1 = Segment{s0.x2, s0.y2, s0.x2, s0.y2, nullptr};
        // No second slope given counts as level ground: the second stretch exists, so the
        // wedges reaching past the first stretch weigh their soil and a load on the second
        // stretch has ground to stand on. A typed slope of 90 or more still ends the surface.
        const double slope2 = b2 < EmptyValue ? b2 : 0.0;
        if (slope2 < 90) {
            const double m = TanDeg(slope2);
            EmitSegment(s1.x1, s1.y1, s1.x1 + 5 * XShift, s1.y1 + m * 5 * XShift, "aterro");
            s1.x2 = s1.x1 + r * htop;
            s1.y2 = s1.y1 + m * r * htop;
            s1.next = &s2;
            linked = true;
        }
    } else if (b1 < 90) {
        const double m = TanDeg(b1);
        EmitSegment(s0.x1, s0.y1, s0.x1 + 10 * XShift, s0.y1 + m * 10 * XShift, "aterro");
        // The kept stretch has the drawn slope, so what the analyses read is what is shown.
        s0.x2 = s0.x1 + r * htop;
        s0.y2 = s0.y1 + m * r * htop;
        s0.next = &s2;
        s1 = Segment{s0.x2, s0.y2, s0.x2, s0.y2, nullptr};
        linked = true;
    }
    if (linked) s2 = Segment{s1.x2, s1.y2, kFar, s1.y2, nullptr};
}

// The slope of the second stretch's line as the layer lines meet it (an empty slope is level).
double SecondStretchTangent() {
    const double b2 = BackfillData.slope2;
    return b2 < EmptyValue ? TanDeg(b2) : 0.0;
}

// The upper boundaries of the backfill soil layers.
void DrawBackfillLayerLines() {
    for (Segment& s : BackfillLayerLines) s = Segment{};
    const int count = std::clamp(BackfillData.BackfillLayerCount, 0, MaxBackfillLayers);
    std::array<bool, MaxBackfillLayers + 1> built{};
    const Point corner2 = LayerQuads[0][1];
    const Segment& s0 = BackfillSurface[0];
    const Segment& s1 = BackfillSurface[1];
    for (int n = 1; n <= count; ++n) {
        SoilLayer& layer = BackfillData.SoilLayer[n];
        if (!(layer.slope < 90)) layer.slope = 0.0;
        const double h = layer.initialHeight;
        Point start = corner2;
        if (h > corner2.y) {
            const double x = WallBackXAtHeight(h);
            if (!(x < EmptyValue)) continue;
            start = {x, h};
        }
        const double m = TanDeg(layer.slope);
        Segment& line = BackfillLayerLines[n];
        line = Segment{start.x, start.y, start.x + 30 * XShift, start.y + m * 30 * XShift, nullptr};
        if (layer.slope < 0) {
            const double x = LineCrossingX(line.x1, line.y1, m, 0.0, corner2.y, 0.0);
            line.x2 = x;
            line.y2 = corner2.y;
        } else if (layer.slope > 0) {
            double x = LineCrossingX(line.x1, line.y1, m, s0.x1, s0.y1, TanDeg(BackfillData.slope1));
            if (x >= s0.x1 && x <= s0.x2) {
                line.next = &BackfillSurface[0];
            } else {
                x = LineCrossingX(line.x1, line.y1, m, s1.x1, s1.y1, SecondStretchTangent());
                if (x >= s1.x1 && x <= s1.x2) {
                    line.next = &BackfillSurface[1];
                } else {
                    x = LineCrossingX(line.x1, line.y1, m, s1.x2, s1.y2, 0.0);
                    line.next = &BackfillSurface[2];
                }
            }
            line.x2 = x;
            line.y2 = line.next == &BackfillSurface[2] ? s1.y2 : line.y1 + m * (x - line.x1);
        }
        for (int k = 1; k < n; ++k) {
            if (!built[k]) continue;
            const SoilLayer& other = BackfillData.SoilLayer[k];
            if ((layer.slope - other.slope) * (h - other.initialHeight) >= 0) continue;
            const Segment& lk = BackfillLayerLines[k];
            const double x = LineCrossingX(line.x1, line.y1, m, lk.x1, lk.y1, TanDeg(other.slope));
            if (x < line.x2) {
                line.x2 = x;
                line.y2 = line.y1 + m * (x - line.x1);
                line.next = &BackfillLayerLines[k];
            }
        }
        built[n] = true;
        Emit(line, "aterro");
    }
}

bool StretchMissing(double slope, double length) {
    return slope == 0 || !(slope < EmptyValue) || length == 0 || !(length < EmptyValue);
}

// The phreatic surface in the backfill.
void DrawPhreaticSurface() {
    for (Segment& s : PhreaticLines) s = Segment{};
    const double h0 = WaterData.initialHeight;
    if (!(h0 >= 0 && h0 < EmptyValue)) return;
    const double x0 = WallBackXAtHeight(h0);
    if (!(x0 < EmptyValue)) {
        WaterData.initialHeight = EmptyValue;
        return;
    }
    if (ActiveCanvas) ActiveCanvas->setPenStyle(PenStyle::Dash);
    Segment& l0 = PhreaticLines[0];
    Segment& l1 = PhreaticLines[1];
    Segment& l2 = PhreaticLines[2];
    const WaterRecord& w = WaterData;
    if (StretchMissing(w.slope1, w.length1)) {
        l0 = Segment{x0, h0, x0 + 30 * XShift, h0, nullptr};
        Emit(l0, "water");
        l1 = l0;
        l2 = l0;
    } else {
        l0 = Segment{x0, h0, x0 + w.length1, h0 + TanDeg(w.slope1) * w.length1, &l1};
        Emit(l0, "water");
        if (StretchMissing(w.slope2, w.length2)) {
            l1 = Segment{l0.x2, l0.y2, l0.x2 + 30 * XShift, l0.y2, nullptr};
            Emit(l1, "water");
            l2 = l1;
        } else {
            l1 = Segment{l0.x2, l0.y2, l0.x2 + w.length2, l0.y2 + TanDeg(w.slope2) * w.length2, &l2};
            Emit(l1, "water");
            l2 = Segment{l1.x2, l1.y2, l1.x2 + 30 * XShift, l1.y2, nullptr};
            Emit(l2, "water");
        }
    }
    if (ActiveCanvas) ActiveCanvas->setPenStyle(PenStyle::Solid);
}

// The ground in front of the wall.
void DrawFrontGround() {
    FrontSurface = Segment{};
    FoundationSurface = Segment{};
    const double h = FoundationData.height;
    const double x = WallFrontXAtHeight(h);
    FrontSurface.x2 = x;
    FrontSurface.y2 = h;
    FrontSurface.next = &FoundationSurface;
    if (!(x < EmptyValue)) return;
    const double D = FoundationData.length;
    FrontSurface.x1 = D < EmptyValue ? -D : 0.0;
    FrontSurface.y1 = h;
    Emit(FrontSurface, "fundação");
    const Point corner2 = LayerQuads[0][1];
    EmitSegment(corner2.x, corner2.y, corner2.x + 30 * XShift, corner2.y, "fundação");
    const double slope = FoundationData.slope;
    FoundationSurface.x2 = FrontSurface.x1;
    FoundationSurface.y2 = FrontSurface.y1;
    FoundationSurface.x1 = FoundationSurface.x2 - 40 * XShift;
    FoundationSurface.y1 = slope < EmptyValue ? FoundationSurface.y2 - TanDeg(slope) * 40 * XShift
                                              : FoundationSurface.y2;
    Emit(FoundationSurface, "fundação");
}

// The upper boundaries of the foundation layers.
void DrawFoundationLayerLines() {
    for (Segment& s : FoundationLayerLines) s = Segment{};
    const int count = std::clamp(FoundationData.FoundationLayerCount, 0, MaxFoundationLayers);
    const Point corner2 = LayerQuads[0][1];
    const double slope = FoundationData.slope;
    for (int n = 1; n <= count; ++n) {
        const double y = -FoundationData.FoundationLayer[n].depth;
        double x2 = 40 * XShift;
        if (y >= corner2.y) {
            const double x = LineCrossingX(0.0, 0.0, BatterSin / BatterCos, 0.0, y, 0.0);
            // A boundary level with the unbattered base has no crossing: it runs on under
            // the wall like a deeper one.
            if (x < EmptyValue) x2 = x;
        }
        double x1 = -40 * XShift;
        if (slope > 0 && slope < EmptyValue) {
            const double x = LineCrossingX(FoundationSurface.x2, FoundationSurface.y2,
                                           TanDeg(slope), 0.0, y, 0.0);
            if (x < EmptyValue) x1 = x;
        }
        if (x1 < -40 * XShift) x1 = -40 * XShift;
        FoundationLayerLines[n] = Segment{x1, y, x2, y, nullptr};
        Emit(FoundationLayerLines[n], "fundação");
    }
}

// The water table in front of the wall.
void DrawFoundationWater() {
    WaterSurface = Segment{};
    WaterTablePoint = Point{};
    const double hw = FoundationData.waterHeight;
    if (!(hw < EmptyValue)) return;
    WaterSurface.y2 = hw;
    if (hw >= 0) {
        WaterSurface.x2 = WallFrontXAtHeight(hw);
        WaterTablePoint = Point{WallBackXAtHeight(hw), hw};
    } else {
        WaterSurface.x2 = 40 * XShift;
    }
    WaterSurface.x1 = -40 * XShift;
    WaterSurface.y1 = hw;
    if (hw < 0 || WaterSurface.x2 < EmptyValue) {
        if (ActiveCanvas) ActiveCanvas->setPenStyle(PenStyle::Dash);
        Emit(WaterSurface, "water");
        if (ActiveCanvas) ActiveCanvas->setPenStyle(PenStyle::Solid);
    }
}

}  // namespace

void DrawSection(Canvas* canvas, bool& failed, double zoom, double ypan, double xpan) {
    failed = !SetUpWindow(zoom, ypan, xpan);
    RestoreBaseWidth();
    if (failed) return;
    ActiveCanvas = DxfMode ? nullptr : canvas;
    // A failed DXF write throws out of the drawing; no canvas may stay behind.
    struct ForgetCanvas {
        ~ForgetCanvas() { ActiveCanvas = nullptr; }
    } forget;
    BaseHeight = WallData.baseHeight;

    // The batter rotation, a = -batter.
    const double batter = WallData.batter < EmptyValue ? WallData.batter : 0.0;
    const double a = -batter * kPi / 180.0;
    BatterCos = std::cos(a);
    BatterSin = std::sin(a);

    DrawWall();
    DrawBackfillSurface();
    DrawBackfillLayerLines();
    DrawPhreaticSurface();
    DrawFrontGround();
    DrawFoundationLayerLines();
    DrawFoundationWater();

    // The style of the loads and labels.
    if (ActiveCanvas) {
        ActiveCanvas->setPenStyle(PenStyle::Solid);
        ActiveCanvas->setBrushStyle(BrushStyle::Hatched);
        ActiveCanvas->setBrushColor(kBlack);
        Font f = ActiveCanvas->font();
        f.name = "Arial";
        f.size = 10;
        ActiveCanvas->setFont(f);
    }
    if (!DxfMode) LoadScreenQuads.fill(PixelPoint{});
    DrawLoads();
    if (ActiveCanvas) {
        DrawRegionLabels();
        ActiveCanvas->setPenColor(kWhite);
        // The reference drawing for the analyses leaves the circle (and whatever its drawer
        // keeps of the screen's arc) alone.
        if (!BuildingReference) DrawCriticalCircle(*ActiveCanvas);
    }
}

bool DrawSectionAsViewOnly(Canvas* canvas, double zoom, double ypan, double xpan) {
    SavedBaseWidth = WallData.baseWidth;
    SavedBaseHeight = WallData.baseHeight;
    double total = WallData.baseHeight;
    const int count = LayerCount();
    for (int n = 1; n <= count; ++n) total += WallData.GabionLayers[n].height;
    // Only a wall whose heights are all given can widen the view.
    if (total < EmptyValue && WallData.baseWidth < total) WallData.baseWidth = total;
    WallData.baseHeight = SavedBaseHeight;
    // The real width comes back on every way out, a failed DXF write included.
    struct RestoreWidth {
        double width;
        ~RestoreWidth() { WallData.baseWidth = width; }
    } restore{SavedBaseWidth};
    bool failed = true;
    DrawSection(canvas, failed, zoom, ypan, xpan);
    return failed;
}

bool BuildAnalysisGeometry() {
    // The screen's state is put back afterwards: trial wedges and circles are drawn on the
    // screen with its window, and the editor and render view read its pixel records.
    const ViewWindowRecord window = ViewWindow;
    const SectionScaleRecord scale = SectionScale;
    const auto hotSpots = HotSpotList;
    const int segments = HotSpotSegmentCount, circles = HotSpotCircleCount,
              labels = HotSpotLabelCount;
    const int ordBackfill = HotSpotBackfillOrdinal, ordGabion = HotSpotGabionOrdinal,
              ordFoundation = HotSpotFoundationOrdinal;
    const auto layerScreen = LayerScreenQuads;
    const auto loadScreen = LoadScreenQuads;
    const double savedWidth = SavedBaseWidth, savedHeight = SavedBaseHeight;
    const bool dxf = DxfMode;

    DxfMode = false;
    ViewWindow.pixelWidth = 600;
    ViewWindow.pixelHeight = 400;
    HotSpotSegmentCount = HotSpotCircleCount = HotSpotLabelCount = 0;
    ClearHotSpots();
    NullCanvas canvas;
    BuildingReference = true;
    const bool failed = DrawSectionAsViewOnly(&canvas, 1.0, 0.0, 0.0);
    BuildingReference = false;

    DxfMode = dxf;
    SavedBaseWidth = savedWidth;
    SavedBaseHeight = savedHeight;
    ViewWindow = window;
    SectionScale = scale;
    HotSpotList = hotSpots;
    HotSpotSegmentCount = segments;
    HotSpotCircleCount = circles;
    HotSpotLabelCount = labels;
    HotSpotBackfillOrdinal = ordBackfill;
    HotSpotGabionOrdinal = ordGabion;
    HotSpotFoundationOrdinal = ordFoundation;
    LayerScreenQuads = layerScreen;
    LoadScreenQuads = loadScreen;
    return failed;
}

bool DrawSectionAsView(Canvas* canvas, double zoom, double ypan, double xpan) {
    const bool failed = DrawSectionAsViewOnly(canvas, zoom, ypan, xpan);
    // The world geometry left behind is always the reference view's, so an analysis never
    // reads lengths that depend on the user's zoom; the screen's pixel records stay. A DXF
    // export drew at the screen's zoom too, so it is followed by the same rebuild (which
    // writes nothing to the DXF file).
    if (!failed) BuildAnalysisGeometry();
    return failed;
}

}  // namespace quarn

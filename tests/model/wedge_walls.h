// Walls for the earth thrust tests and benchmarks, set in code, and the section geometry the
// analyses read, built by hand for builds without the section drawing.
//
// BuildGeometryByHand stores what the section drawing stores for the records these walls use:
// the rotated blocks, the three backfill surface segments (the second one ending at
// MaxBackfillLengthRatio times the wall height from the back top, with the second slope), soil
// layer lines from the wall's back (flat ones running 30 base widths, falling ones ending at
// the heel level, rising ones ending on the first stretch), and a flat phreatic surface. Soil
// layers and water are only built by hand on unbattered walls.
#pragma once

#include <algorithm>
#include <cmath>

#include "model/earth_thrust.h"
#include "model/project.h"
#include "model/results.h"
#include "model/section_geometry.h"

namespace quarn::testing {

inline constexpr double kDeg = M_PI / 180.0;

inline Point Rotated(double x, double y, double batterDeg) {
    const double a = -batterDeg * kDeg;
    return {x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a)};
}

/// The back x of the (unbattered) wall at height y: the back of the block that holds y, or of
/// the block below when y lies in a step.
inline double HandWallBackX(double y) {
    const int n = WallData.GabionLayerCount;
    for (int i = 0; i <= n; ++i) {
        if (LayerQuads[i][1].y <= y && y <= LayerQuads[i][2].y) return LayerQuads[i][2].x;
    }
    for (int i = 0; i < n; ++i) {
        if (LayerQuads[i][2].y <= y && y <= LayerQuads[i + 1][1].y) return LayerQuads[i][2].x;
    }
    return EmptyValue;
}

inline void BuildGeometryByHand() {
    const double batter = WallData.batter < EmptyValue ? WallData.batter : 0.0;
    const double B = WallData.baseWidth;
    const double Hb = WallData.baseHeight;
    LayerQuads = {};
    LayerQuads[0] = {Rotated(0, 0, batter), Rotated(B, 0, batter), Rotated(B, Hb, batter),
                     Rotated(0, Hb, batter)};
    double y = Hb;
    for (int n = 1; n <= WallData.GabionLayerCount; ++n) {
        const GabionLayer& g = WallData.GabionLayers[n];
        const Point c1 = Rotated(g.offset, y, batter);
        const Point c2 = Rotated(g.width + g.offset, y, batter);
        y += g.height;
        LayerQuads[n] = {c1, c2, Rotated(g.width + g.offset, y, batter), Rotated(g.offset, y, batter)};
    }
    const double Htop = y;
    const Point top = LayerQuads[WallData.GabionLayerCount][2];
    const double xshift = std::max(B, Htop);  // the drawing raises the base width to the wall height
    const double r = MaxBackfillLengthRatio;

    for (Segment& s : BackfillSurface) s = Segment{top.x, top.y, top.x, top.y, nullptr};
    const double b1 = BackfillData.slope1, b2 = BackfillData.slope2, L1 = BackfillData.length1;
    Segment& s0 = BackfillSurface[0];
    Segment& s1 = BackfillSurface[1];
    Segment& s2 = BackfillSurface[2];
    if (L1 > 0 && L1 < EmptyValue && b1 < 90) {
        s0.x2 = top.x + L1;
        s0.y2 = top.y + std::tan(b1 * kDeg) * L1;
        s0.next = &s1;
        s1 = Segment{s0.x2, s0.y2, s0.x2, s0.y2, nullptr};
        if (b2 < 90) {
            s1.x2 = top.x + r * Htop;
            s1.y2 = top.y + std::tan(b2 * kDeg) * r * Htop;
            s1.next = &s2;
            s2 = Segment{s1.x2, s1.y2, 1e10, s1.y2, nullptr};
        }
    } else if (b1 < 90) {
        s0.x2 = top.x + r * Htop;
        s0.y2 = top.y + std::tan(b2 * kDeg) * r * Htop;
        s0.next = &s2;
        s1 = Segment{s0.x2, s0.y2, s0.x2, s0.y2, nullptr};
        s2 = Segment{s1.x2, s1.y2, 1e10, s1.y2, nullptr};
    }

    for (Segment& s : BackfillLayerLines) s = Segment{};
    const Point corner = LayerQuads[0][1];
    for (int n = 1; n <= BackfillData.BackfillLayerCount; ++n) {
        SoilLayer& layer = BackfillData.SoilLayer[n];
        if (!(layer.slope < 90)) layer.slope = 0;
        Segment& line = BackfillLayerLines[n];
        const double h = layer.initialHeight;
        if (h > corner.y) {
            line.x1 = HandWallBackX(h);
            line.y1 = h;
        } else {
            line.x1 = corner.x;
            line.y1 = corner.y;
        }
        const double m = std::tan(layer.slope * kDeg);
        line.x2 = line.x1 + 30 * xshift;
        line.y2 = line.y1 + m * 30 * xshift;
        if (layer.slope < 0) {
            line.x2 = line.x1 + (corner.y - line.y1) / m;
            line.y2 = corner.y;
        } else if (layer.slope > 0) {
            // Only the first stretch is met in these tests.
            const double m0 = std::tan(b1 * kDeg);
            line.x2 = (top.y - m0 * top.x - line.y1 + m * line.x1) / (m - m0);
            line.y2 = line.y1 + m * (line.x2 - line.x1);
            line.next = &s0;
        }
    }

    for (Segment& s : PhreaticLines) s = Segment{};
    const double h0 = WaterData.initialHeight;
    if (h0 >= 0 && h0 < EmptyValue) {
        const double x0 = HandWallBackX(h0);
        if (x0 >= EmptyValue) {
            WaterData.initialHeight = EmptyValue;
        } else {
            PhreaticLines[0] = Segment{x0, h0, x0 + 30 * xshift, h0, nullptr};
            PhreaticLines[1] = PhreaticLines[0];
            PhreaticLines[2] = PhreaticLines[0];
        }
    }

    ViewWindow.xMin = -xshift;
    ViewWindow.xMax = 3 * Htop + B;
    ViewWindow.yBottom = -1.5 * Hb;
    ViewWindow.yTop = Htop * 1.5;
    ViewWindow.pixelWidth = 800;
    ViewWindow.pixelHeight = 600;
}

/// A wall of one block (base width B, height H, batter in degrees) with a dry backfill of
/// unit weight gamma and friction angle phi, a plane surface of slope beta, and no loads.
inline void SetSimpleWall(double B, double H, double batter, double gamma, double phi,
                          double beta) {
    SetProgramDefaults();
    ResetProject();
    WallData.baseWidth = B;
    WallData.baseHeight = H;
    WallData.batter = batter;
    WallData.rockfillUnitWeight = 2.5;
    WallData.porosity = 0.3;
    BackfillData.unitWeight = gamma;
    BackfillData.friction = phi;
    BackfillData.cohesion = 0;
    // A first stretch with the second slope equal to the first makes one plane surface.
    BackfillData.slope1 = beta;
    BackfillData.length1 = 30 * H;
    BackfillData.slope2 = beta;
    FoundationData.unitWeight = 1.8;
    FoundationData.friction = 30;
    FoundationData.cohesion = 0;
    AnalysisOptions.allowTensionCracks = true;
    AbortRequested = 0;
    AnalysisAborted = false;
    TrialWedgeDepth = 0;
}

/// Prepares the whole wall's back line and runs the search on it headless.
inline WedgeResult RunWholeWall(Segment* backOut = nullptr, bool draw = false,
                                Canvas* canvas = nullptr) {
    NullCanvas none;
    Segment back;
    PrepareWedgeBase(0, back);
    if (backOut != nullptr) *backOut = back;
    WedgeResult result;
    TrialWedgeDepth = 0;
    TrialWedgeThrust(canvas != nullptr ? *canvas : none, back, result, draw);
    return result;
}

/// Walls for the benchmarks: a stepped wall with a surcharge; a battered wall on a rising
/// backfill with seismic action; a wall on a layered, cohesive and wet backfill with a line load.
inline constexpr int InCodeWallCount = 3;
inline const char* InCodeWallName(int k) {
    static const char* names[] = {"stepped, surcharge", "battered, rising, seismic",
                                  "layered, cohesive, water, line load"};
    return names[k];
}

inline void SetInCodeWall(int k) {
    SetSimpleWall(3.0, 1.0, k == 1 ? 6.0 : 0.0, 1.8, 30, k == 1 ? 10 : 0);
    WallData.GabionLayerCount = 4;
    WallData.GabionLayers[1] = GabionLayer{2.5, 1, 0};
    WallData.GabionLayers[2] = GabionLayer{2.0, 1, 0};
    WallData.GabionLayers[3] = GabionLayer{1.5, 1, 0};
    WallData.GabionLayers[4] = GabionLayer{1.0, 1, 0};
    if (k == 0) LoadsData.backfillLoad1 = 1.0;
    if (k == 1) LoadsData.kh = 0.1;
    if (k == 2) {
        BackfillData.cohesion = 0.2;
        BackfillData.BackfillLayerCount = 2;
        BackfillData.SoilLayer[1] = SoilLayer{3.0, 0, 1.9, 0.5, 28};
        BackfillData.SoilLayer[2] = SoilLayer{1.2, 0, 2.0, 1.0, 26};
        WaterData.initialHeight = 2.0;
        LoadsData.LineLoadCount = 1;
        LoadsData.LineLoad[1] = LineLoad{3.0, 1.5};
    }
}

}  // namespace quarn::testing

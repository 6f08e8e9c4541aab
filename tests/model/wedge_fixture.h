// Walls for the earth thrust tests: set the project records in code and build the section
// geometry the analyses read.
//
// When the section drawing is part of the build, the geometry comes from it (drawn headless at
// the reference view). Without it, BuildGeometryByHand stores what the drawing stores for the
// records these tests use: the rotated blocks, the three backfill surface segments (the second
// one ending at MaxBackfillLengthRatio times the wall height from the back top, with the second
// slope), soil layer lines from the wall's back (flat ones running 30 base widths, falling ones
// ending at the heel level, rising ones ending on the surface), and a flat phreatic surface.
// Soil layers and water are only built by hand on unbattered walls.
#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include "model/earth_thrust.h"
#include "model/project.h"
#include "model/results.h"
#include "model/section_geometry.h"

#if __has_include("ui/section/section_drawing.h")
#include "ui/section/section_drawing.h"
#define QUARN_WEDGE_TESTS_DRAWN 1
#endif

namespace quarn::testing {

inline constexpr double kDeg = M_PI / 180.0;

inline Point Rotated(double x, double y, double batterDeg) {
    const double a = -batterDeg * kDeg;
    return {x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a)};
}

/// The back x of the (unbattered) wall at height y: the back of the block that holds y, or of
/// the block below when y lies in a step.
inline double WallBackXAtHeight(double y) {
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
    const double xshift = B;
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
            line.x1 = WallBackXAtHeight(h);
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
        const double x0 = WallBackXAtHeight(h0);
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

/// The geometry the analyses read, from the section drawing when it is built in.
inline void BuildGeometry() {
#ifdef QUARN_WEDGE_TESTS_DRAWN
    ASSERT_FALSE(BuildAnalysisGeometry());
#else
    BuildGeometryByHand();
#endif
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

}  // namespace quarn::testing

/*
 * Converts mouse distances into whole steps and steps into new model values for the section
 * editor. A drag first gets its count from one of the step functions, which all pass through Count
 * and TruncatedCount; the count then feeds a value function such as TopGripHeight and a pixel
 * function that tells how far the reference point advances. Slope and batter drags work with
 * angles instead and report through their result whether anything changed. Only ApplyLayerMove
 * touches shared state, the global WallData, besides the view window it is given.
 */
#include "ui/section/drag_rules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "model/numtext.h"
#include "model/project.h"

namespace quarn {

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

int Count(double v) {
    int n = 0;
    return TruncatedCount(v, n) ? n : 0;
}

double Width(const ViewWindowRecord& v) { return v.xMax - v.xMin; }
// Negative: the world's y grows upwards, the pixels' downwards.
double Height(const ViewWindowRecord& v) { return v.yBottom - v.yTop; }

}  // namespace

bool TruncatedCount(double v, int& n) {
    if (!std::isfinite(v)) return false;
    // Truncation comes before the range test so that a value such as INT_MAX + 0.5 still counts as
    // fitting; the test comes before the cast because converting an out-of-range double to int is
    // undefined.
    const double t = std::trunc(v);
    if (t < static_cast<double>(INT_MIN) || t > static_cast<double>(INT_MAX)) return false;
    n = static_cast<int>(t);
    return true;
}

int LayerMoveSteps(int dx, const ViewWindowRecord& view, double batterCos, double f2) {
    // With a window 10 units wide on 500 pixels, and both cosine and multiplier 1, dx = 12 is 0.24
    // units or 4.8 steps, which gives 4.
    return Count(Width(view) * dx / LayerMoveStep / view.pixelWidth / batterCos / f2);
}

int WallHeightSteps(int dy, const ViewWindowRecord& view, double batterCos, double f) {
    // Height is negative for a window whose y grows upwards, so an upward movement (negative dy)
    // yields a positive count.
    return Count(Height(view) * dy / WallStep / view.pixelHeight / batterCos / f);
}

int WallWidthSteps(int dx, const ViewWindowRecord& view, double batterCos, double f) {
    return Count(Width(view) * dx / WallStep / view.pixelWidth / batterCos / f);
}

int SoilStepsX(int dx, const ViewWindowRecord& view) {
    return Count(Width(view) * dx / SoilStep / view.pixelWidth);
}

int SoilStepsY(int dy, const ViewWindowRecord& view) {
    return Count(Height(view) * dy / SoilStep / view.pixelHeight);
}

int WallHeightStepPixels(int n, const ViewWindowRecord& view, double batterCos, double f) {
    // The inverse of WallHeightSteps, with the same sign rule: two steps at height -10 on 500
    // pixels, cosine and f both 1, give -50, that is 50 pixels up.
    return Count(view.pixelHeight * n * WallStep * batterCos * f / Height(view));
}

int WallWidthStepPixels(int n, const ViewWindowRecord& view, double batterCos, double f) {
    return Count(view.pixelWidth * n * WallStep * batterCos * f / Width(view));
}

int WaterLevelStepPixels(int ny, const ViewWindowRecord& view) {
    const double v = view.pixelHeight * ny * SoilStep / Height(view);
    if (!std::isfinite(v) || std::fabs(v) > INT_MAX) return 0;
    return static_cast<int>(RoundHalfEven(v));
}

double TopGripHeight(double height, int n, double f, double limit) {
    const double candidate = height + n * WallStep * f;
    // A candidate above the limit is dropped, not clipped: 0.8 plus one step of 0.5 with limit 1.0
    // stays 0.8.
    if (candidate <= limit) height = candidate;
    return std::max(height, WallStep * f);
}

double RightGripWidth(double width, int n, double f) { return std::max(width + n * WallStep * f, WallStep * f); }

void LeftGripChange(double& width, double& offset, int n, double f, bool layer) {
    width = std::max(width - n * WallStep * f, WallStep * f);
    if (layer) offset += n * WallStep * f;
}

void ApplyLayerMove(int selected, int n, double f2, double batterCos, double batterSin, ViewWindowRecord& view) {
    const double l = n * LayerMoveStep * f2;
    WallRecord& w = WallData;
    const int count = std::clamp(w.GabionLayerCount, 0, MaxGabionLayers);
    if (selected == 0) {
        for (int k = 1; k <= count; ++k) w.GabionLayers[static_cast<size_t>(k)].offset -= l;
        // Moving the window by -l makes a point with unchanged coordinates appear shifted by +l,
        // which is how the base seems to move although no base position is altered.
        view.xMin -= l * batterCos;
        view.xMax -= l * batterCos;
        view.yTop -= l * batterSin;
        view.yBottom -= l * batterSin;
    } else if (selected >= 1 && selected <= count) {
        w.GabionLayers[static_cast<size_t>(selected)].offset += l;
    }
}

double PixelLineAngle(double dx, double dy) { return dx == 0.0 ? 90.0 : std::atan(dy / dx) * kDegrees; }

bool BatterDragDegrees(int dragDx, double h, double batterDeg, double batterCos, double batterSin, int& g) {
    if (h == 0.0) return false;
    const double arg = dragDx / h * batterCos - batterSin;
    // Written as a negated range test so that a NaN argument is rejected too.
    if (!(arg >= -1.0 && arg <= 1.0)) return false;
    int steps = 0;
    if (!TruncatedCount((std::asin(arg) - batterDeg / kDegrees) * kDegrees, steps)) return false;
    if (std::abs(steps) < 1) return false;
    // The sign is the opposite of the change: from batter 0 with dragDx = -10 and h = 100 the
    // arcsine is -5.74 degrees, g becomes -5, and NewBatter returns 5.
    g = steps;
    return true;
}

double NewBatter(double batterDeg, int g) { return std::clamp(batterDeg - g, 0.0, BatterLimit); }

bool SlopeDrag(double thetaDeg, int dragDy, double D, double rise, double& newTheta) {
    if (D == 0.0) return false;
    const double theta = thetaDeg / kDegrees;
    const double arg = std::cos(theta) * dragDy / D - std::sin(theta);
    if (!(arg >= -1.0 && arg <= 1.0)) return false;
    int steps = 0;
    // The count only decides whether the mouse has moved by at least one whole degree; the new
    // slope comes from rise and D below, so it need not be a whole number. A rise of 50 over D =
    // 20 gives 68.2 degrees, held to 60.
    if (!TruncatedCount((std::asin(arg) - theta) * kDegrees, steps) || steps == 0) return false;
    double t = std::atan(rise / D) * kDegrees;
    if (!std::isfinite(t)) return false;
    // Beyond the limit the slope takes the limit with its own sign; a level result stays 0.
    if (std::fabs(t) > SlopeLimit) t = SlopeLimit * t / std::fabs(t);
    newTheta = t;
    return true;
}

}  // namespace quarn

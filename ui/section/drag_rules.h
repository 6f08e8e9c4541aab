// The step rules of the section editor's drags: how many fixed steps a mouse movement in pixels
// is worth, how far the drag's reference point moves with the steps taken, and the new model
// values with their limits. Pixel distances, the view window, the rotation terms of the batter
// and the multipliers go in; nothing here reads the mouse.
//
// A step count is the pixel distance in model units divided by the step, truncated toward
// zero. A count that is not finite or does not fit an int (a zero divisor, a batter near 90
// degrees) is no step at all: the rules then change nothing.
#pragma once

#include "model/section_geometry.h"

namespace quarn {

inline constexpr double WallStep = 0.5;          ///< width, offset and height by the grips
inline constexpr double LayerMoveStep = 0.05;    ///< offset when a selected layer is dragged
inline constexpr double SoilStep = 0.05;         ///< every soil, foundation and water grip
inline constexpr double PanStepX = 0.023;        ///< divided by Zoom
inline constexpr double PanStepY = 0.01111;      ///< divided by Zoom
inline constexpr double BatterLimit = 45.0;      ///< the batter stays within 0..45
inline constexpr double SlopeLimit = 60.0;       ///< backfill and foundation slopes within ±60

/// v truncated toward zero; false when v is not finite or outside the int range.
bool TruncatedCount(double v, int& n);

/// Wall multiplier f: 3 while the imperial menu item is checked, else 1.
inline double WallMultiplier(bool imperialItem) { return imperialItem ? 3.0 : 1.0; }
/// The layer move's multiplier: 2 while the imperial menu item is checked, else 1.
inline double LayerMoveMultiplier(bool imperialItem) { return imperialItem ? 2.0 : 1.0; }
/// The highest height the top grip gives: 3.0 in imperial units, else 1.0.
inline double WallHeightLimit(bool imperialUnits) { return imperialUnits ? 3.0 : 1.0; }

// ---- Step counts from pixel distances (0: no step) ----------------------------------------------

/// A selected wall quad dragged sideways by dx image pixels.
int LayerMoveSteps(int dx, const ViewWindowRecord& view, double batterCos, double f2);
/// The top grip moved by dy pixels (positive down): positive counts make the quad higher.
int WallHeightSteps(int dy, const ViewWindowRecord& view, double batterCos, double f);
/// The left or right grip moved by dx pixels.
int WallWidthSteps(int dx, const ViewWindowRecord& view, double batterCos, double f);
/// Soil and water grips: horizontal steps, and vertical steps positive when the mouse goes up.
int SoilStepsX(int dx, const ViewWindowRecord& view);
int SoilStepsY(int dy, const ViewWindowRecord& view);

// ---- How far the reference point follows the steps taken ------------------------------------------

/// Pixels of n height steps (the vertical remainder stays in the reference point).
int WallHeightStepPixels(int n, const ViewWindowRecord& view, double batterCos, double f);
/// Pixels of n width steps.
int WallWidthStepPixels(int n, const ViewWindowRecord& view, double batterCos, double f);
/// Pixels of ny water level steps (rounded, halves to even).
int WaterLevelStepPixels(int ny, const ViewWindowRecord& view);

// ---- New model values --------------------------------------------------------------------------

/// The top grip: the new height is taken only while it does not exceed the limit; a height
/// below one step becomes one step.
double TopGripHeight(double height, int n, double f, double limit);
/// The right grip: width plus n steps, at least one step.
double RightGripWidth(double width, int n, double f);
/// The left grip: width minus n steps (at least one step); a layer's offset moves by the whole
/// n steps, even where the width was held at its minimum.
void LeftGripChange(double& width, double& offset, int n, double f, bool layer);
/// Moves the selected wall quad of WallData by n layer steps (l = n * 0.05 * f2): a layer's
/// offset grows by l; for the base block every layer's offset shrinks by l and the view window
/// moves by l along the battered base (l * cos in x, l * sin in y).
void ApplyLayerMove(int selected, int n, double f2, double batterCos, double batterSin, ViewWindowRecord& view);

/// The angle in degrees of the line dx right and dy up (screen pixels): 90 when dx is 0.
double PixelLineAngle(double dx, double dy);

/// The batter drag of the top quad's bottom grip. dragDx: reference x minus cursor x; h: pixel
/// height from the base's lower face corner to the top quad's upper face corner. True with the
/// whole degrees g (|g| >= 1) the batter decreases by; false when nothing changes (h 0, an
/// arcsine argument outside -1..1).
bool BatterDragDegrees(int dragDx, double h, double batterDeg, double batterCos, double batterSin, int& g);
/// batter - g within 0..45.
double NewBatter(double batterDeg, int g);

/// The slope drag of a backfill or foundation bottom grip. theta: the current slope in
/// degrees; dragDy: reference y minus cursor y; D: bottom grip left minus top grip left; rise:
/// top grip top minus bottom grip top minus the cursor's dy. True with the new slope, limited to
/// ±60; false when the movement counts for nothing or a divisor or an arcsine argument is bad.
bool SlopeDrag(double thetaDeg, int dragDy, double D, double rise, double& newTheta);

}  // namespace quarn

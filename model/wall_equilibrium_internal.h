// Small shared helpers of the wall equilibrium sources (not part of the model's interface).
#pragma once

namespace quarn {

/// The wall batter in radians (0 when empty).
double WallBatter();

/// v when it is set, else 0.
double SetOrZero(double v);

/// y of the top of the wall (corner 4 of the top block), where the horizontal force acts.
double WallTopY();

}  // namespace quarn

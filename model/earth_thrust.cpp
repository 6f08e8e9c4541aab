#include "model/earth_thrust.h"

namespace quarn {

std::array<int, 9> WedgeLayerOrder{-1, 0, -1, -1, -1, -1, -1, -1, -1};
int TrialWedgeDepth = 0;

}  // namespace quarn
